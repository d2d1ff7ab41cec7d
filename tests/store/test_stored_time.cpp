// A stored time reads the same everywhere: the spellings another tool may leave in
// run_time, each read by the reader of stored times, by the SQL functions, by the alarm
// list, by the editor's loading of the alarm, by the schedule image and by the report of
// missing sound files.

#include "support/store_fixture.h"
#include "core/time_text.h"
#include "store/query.h"
#include "store/stored_time.h"

#include <QtTest>

namespace {

const QString Time_Format = QStringLiteral("HH:mm:ss");

}  // namespace

class TTest_Stored_Time : public QObject
{
    Q_OBJECT

private slots:
    void Spellings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("time");  // empty: no time is read

        QTest::newRow("as the program writes it") << QVariant(QStringLiteral("07:31:00")) << "07:31:00";
        QTest::newRow("hour without its leading zero") << QVariant(QStringLiteral("7:05:00")) << "07:05:00";
        QTest::newRow("without seconds") << QVariant(QStringLiteral("7:05")) << "07:05:00";
        QTest::newRow("date in front, as Access-era tools write a time")
            << QVariant(QStringLiteral("1899-12-30 07:31:00")) << "07:31:00";
        QTest::newRow("ISO date and time") << QVariant(QStringLiteral("2024-05-01T13:45:30")) << "13:45:30";
        QTest::newRow("minutes past 59 carry into the hour") << QVariant(QStringLiteral("7:75:00")) << "08:15:00";
        QTest::newRow("past midnight wraps") << QVariant(QStringLiteral("25:10:00")) << "01:10:00";
        QTest::newRow("hour alone") << QVariant(QStringLiteral("7")) << "";
        QTest::newRow("hour and colon") << QVariant(QStringLiteral("7:")) << "";
        QTest::newRow("words") << QVariant(QStringLiteral("noon")) << "";
        QTest::newRow("empty text") << QVariant(QString(QStringLiteral(""))) << "";
        QTest::newRow("NULL") << QVariant() << "";
    }

    void Spellings()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, time);
        const std::optional<QTime> expected
            = time.isEmpty() ? std::nullopt : std::optional<QTime>(QTime::fromString(time, Time_Format));

        const std::optional<QTime> read = Read_Stored_Time(stored);
        QCOMPARE(read.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(*read, *expected);

        TStore_Fixture fixture;
        QCOMPARE(fixture.Data_Module.Get_Query_Value(QStringLiteral("select format(?, 'hh:nn:ss')"), {stored}), time);

        const int table = fixture.Add_Table(QStringLiteral("Term"));
        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        entry.Description = QStringLiteral("bell");
        const int id = fixture.Add_Alarm(table, entry);
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("update tbl_time set run_time = ? where id = ?"), {stored, id});

        fixture.List_All(table);
        QCOMPARE(fixture.Store->Query_Time->Field(QStringLiteral("r_time")).toString(), time);
        // The editor shows an unreadable time as midnight, as the SQL Hour and Minute read it.
        const QTime midnight(0, 0);
        QCOMPARE(fixture.Store->Current_Alarm().Start.Time, expected.value_or(midnight));

        const TSchedule_Image image = fixture.Store->Generate_Alarm_Data_Lessons({}, 3);
        QCOMPARE(int(std::uint8_t(image.Alarm_Array.at(0))), expected.value_or(midnight).hour());
        QCOMPARE(int(std::uint8_t(image.Alarm_Array.at(1))), expected.value_or(midnight).minute());

        // The report quotes the time in the user's format, or as stored when it holds none.
        QVERIFY(QFile::remove(fixture.Songs_File(id, QStringLiteral("mp3"))));
        QVERIFY(!Told(fixture.Prompts, fixture.Store->Copy_Files_Lessons()).Ready);
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("The sound file \"bell\" at \"%1\" is missing\r")
                                 .arg(expected ? Long_Time_Text(*expected) : stored.toString())});
    }

    // Numbers are days, their fraction the time of day, as the SQL functions read them.
    void Numbers_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("time");
        QTest::newRow("seven thirty") << QVariant(0.3125) << "07:30:00";
        QTest::newRow("a date and a time") << QVariant(45000.75) << "18:00:00";
        QTest::newRow("before the epoch") << QVariant(-1.25) << "06:00:00";
        QTest::newRow("whole days") << QVariant(qlonglong(3)) << "00:00:00";
        QTest::newRow("half a second before midnight") << QVariant(0.99999999) << "00:00:00";
    }

    void Numbers()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, time);
        const std::optional<QTime> read = Read_Stored_Time(stored);
        QVERIFY(read.has_value());
        QCOMPARE(read->toString(Time_Format), time);
        TStore_Fixture fixture;
        QCOMPARE(fixture.Data_Module.Get_Query_Value(QStringLiteral("select format(?, 'hh:nn:ss')"), {stored}), time);
    }
};

QTEST_GUILESS_MAIN(TTest_Stored_Time)
#include "test_stored_time.moc"
