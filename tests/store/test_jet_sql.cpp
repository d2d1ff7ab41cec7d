// The SQL features the store's statements rely on give the results they gave on the
// Access engine: rounding halves to even, time parts and formats, Yes/No as -1 and 0.

#include "core/program_values.h"
#include "store/data_module.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QtTest>

// Each slot works on the one database file made in initTestCase, and Qt Test runs the slots in the
// order they are declared, so rows a test adds are still there for the tests after it.
class TTest_Jet_Sql : public QObject
{
    Q_OBJECT

    QTemporaryDir Dir;
    // Declared after Dir so that it is destroyed first: the module is gone before the folder
    // holding its database is removed.
    TForm_DataModule Data_Module;

private slots:
    // Runs once, before the first test. The file is created with its tables first, since
    // connecting needs it to be there.
    void initTestCase()
    {
        Create_Database(Dir.filePath(QStringLiteral("test.mdb")));
        Data_Module.Connect_Database_File(Dir.filePath(QStringLiteral("test.mdb")));
    }

    // Expression runs once for each row here. Both columns are text, so a result has to match in
    // its form too: 2 passes where 2.0 would fail.
    void Expression_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");

        QTest::newRow("Round 2.5 to even") << "round(2.5)" << "2";
        QTest::newRow("Round 3.5 to even") << "round(3.5)" << "4";
        QTest::newRow("Round -2.5 to even") << "round(-2.5)" << "-2";
        QTest::newRow("Round 0.5") << "round(0.5)" << "0";
        QTest::newRow("Round above half") << "round(2.51)" << "3";
        // The .0 keeps the division fractional. Cut to whole seconds, 91500 / 1000 would be 91 and
        // the tie in the next row would never reach round.
        QTest::newRow("Round sound of 90.5 s") << "round(90500 / 1000.0)" << "90";
        QTest::newRow("Round sound of 91.5 s") << "round(91500 / 1000.0)" << "92";
        // 1.125 is exact in binary, so this is a true tie between 1.12 and 1.13, and the even last
        // digit wins.
        QTest::newRow("Round to two digits") << "round(1.125, 2)" << "1.12";
        QTest::newRow("Round null") << "round(null) is null" << "1";
        QTest::newRow("Hour") << "hour('13:04:05')" << "13";
        QTest::newRow("Minute") << "minute('13:04:05')" << "4";
        QTest::newRow("Second") << "second('13:04:05')" << "5";
        QTest::newRow("Hour of a date and time") << "hour('1899-12-30 02:12:00')" << "2";
        // A number is read as a part of a day: 0.75 * 24 = 18.
        QTest::newRow("Hour of a day fraction") << "hour(0.75)" << "18";
        QTest::newRow("Hour and minute without seconds") << "hour('7:05') * 100 + minute('7:05')" << "705";
        // A colon alone doesn't make a time. The answer is null, not hour 0, which would pass for
        // midnight.
        QTest::newRow("No time in the text") << "hour('no time: here') is null" << "1";
        QTest::newRow("TimeValue is a day fraction") << "timevalue('06:00:00')" << "0.25";
        // 7 * 3600 + 1 * 60 + 33 = 25293. The round removes the small error left by the day
        // fraction.
        QTest::newRow("TimeValue in seconds") << "round(timevalue('07:01:33') * 86400)" << "25293";
        QTest::newRow("last characters") << "substr('abcdef', -2)" << "ef";
        // substr has to count letters, not bytes: an Arabic letter takes two bytes in UTF-8, so
        // the last two bytes would be a single letter.
        QTest::newRow("last characters of Arabic text") << "substr('جرس', -2)" << "رس";
        QTest::newRow("two-digit minutes") << "substr('0' || minute('02:05:00'), -2)" << "05";
        QTest::newRow("Format hh:mm:ss") << "format('07:05:09', 'hh:mm:ss')" << "07:05:09";
        QTest::newRow("Format hh:nn:ss") << "format('07:05:09', 'hh:nn:ss')" << "07:05:09";
        QTest::newRow("Format hh:nn:00") << "format('07:05:09', 'hh:nn:00')" << "07:05:00";
        // After hh, mm means minutes, the same as nn.
        QTest::newRow("Format hh:mm") << "format('07:05:09', 'hh:mm')" << "07:05";
        QTest::newRow("Format h") << "format('07:05:09', 'h')" << "7";
        QTest::newRow("Format h of midnight") << "format('00:12:00', 'h')" << "0";
        QTest::newRow("Format a day fraction") << "format(0.5, 'hh:nn:ss')" << "12:00:00";
        QTest::newRow("Format seconds as a day fraction") << "format(25293 / 86400.0, 'hh:nn:ss')" << "07:01:33";
        // 86461 seconds is one day and 61 seconds. The whole day is dropped and 61 seconds show as
        // 00:01:01.
        QTest::newRow("Format wraps past midnight") << "format((86400 + 61) / 86400.0, 'hh:nn:ss')" << "00:01:01";
        QTest::newRow("Format null stays null") << "format(null, 'hh:nn:ss') is null" << "1";
        QTest::newRow("iif") << "iif(1 = 1, 'yes', 'no')" << "yes";
        QTest::newRow("nested iif") << "iif(0, 'a', iif(-1, 'b', 'c'))" << "b";
        QTest::newRow("Yes/No true is a condition") << "iif(-1, 'true', 'false')" << "true";
        // A true comparison gives 1, and the minus sign turns it into the stored Yes, -1.
        QTest::newRow("comparison stored as Yes/No") << "-(3 = 3)" << "-1";
        QTest::newRow("false comparison stored as Yes/No") << "-(3 = 4)" << "0";
        QTest::newRow("is null") << "iif(null is null, 1, 0)" << "1";
        QTest::newRow("text joined") << "'Dhuhr' || ' ' || '+' || '05'" << "Dhuhr +05";
        // The two rows are equal, so a plain union would merge them and count 1.
        QTest::newRow("union all") << "(select count(*) from (select 1 union all select 1))" << "2";
    }

    void Expression()
    {
        QFETCH(QString, expression);
        QFETCH(QString, result);
        QCOMPARE(Data_Module.Get_Query_Value(QStringLiteral("select ") + expression), result);
    }

    void Yes_No_Columns_Store_Minus_One_And_Sort_True_First()
    {
        // The new rows must get ids 1, 2 and 3, since the update picks B by id 2. The last check,
        // on the highest id, confirms it.
        for (const char* name : {"A", "B", "C"})
            Data_Module.Exec_Temp_Query(QStringLiteral("insert into profiles (profile_name, sort_id) values (?, 1)"),
                                        {QString::fromLatin1(name)});
        // Without the minus sign B would hold 1 and sort after the zeros, giving ACB below.
        Data_Module.Exec_Temp_Query(QStringLiteral("update profiles set is_active = -(id = 2)"));
        QCOMPARE(Data_Module.Get_Query_Value(QStringLiteral("select group_concat(is_active) from (select is_active from profiles order by id)")),
                 QStringLiteral("0,-1,0"));
        QCOMPARE(Data_Module.Get_Query_Value(QStringLiteral("select profile_name from profiles where is_active")), QStringLiteral("B"));
        // -1 is less than 0, so an ascending sort puts B first, then A and C by id.
        QCOMPARE(Data_Module.Get_Query_Value(QStringLiteral("select group_concat(profile_name, '') from "
                                                            "(select profile_name from profiles order by is_active, id)")),
                 QStringLiteral("BAC"));
        QCOMPARE(Data_Module.Get_Query_Value(QStringLiteral("select max(id) from profiles")), QStringLiteral("3"));
    }

    void Aliases_Joins_And_Backquoted_Arabic_Names()
    {
        // The alias in the first select names the column for the whole union, so the bare 7 is
        // found under the Arabic name. The join has to give no rows here, or 7 would not be the
        // first.
        Data_Module.Open_Temp_Query(QString::fromUtf8("select t.id as `رقم`, p.profile_name from tbl_time t, profiles p "
                                                      "where p.id = t.profile_id union all select 7, 'x'"));
        QCOMPARE(Data_Module.Query_Temp.Field_Name(0), QString::fromUtf8("رقم"));
        QCOMPARE(Data_Module.Query_Temp.Field(QString::fromUtf8("رقم")).toInt(), 7);
    }

    void Settings_Rows_Added_Without_Id_Skip_The_Reserved_Ids()
    {
        QCOMPARE(Data_Module.Get_Query_Value(QStringLiteral("select count(*) from config where id in (1, 21)")), QStringLiteral("2"));
        // With 21 free, the new row must still get 22: a reserved id is not handed out again even
        // when its row is gone.
        Data_Module.Exec_Temp_Query(QStringLiteral("delete from config where id = 21"));
        Data_Module.Exec_Temp_Query(QStringLiteral("insert into config (parent_id, config_name, config_value) values (4, '0', '1')"));
        QCOMPARE(Data_Module.Get_Query_Value(QStringLiteral("select max(id) from config")), QStringLiteral("22"));
    }
};

QTEST_GUILESS_MAIN(TTest_Jet_Sql)
#include "test_jet_sql.moc"
