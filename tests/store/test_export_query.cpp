// The export query: its 25 columns and their titles in both languages, the
// values of its edge cases as one table, and the rows and order of the list's filter.

#include "support/store_fixture.h"

#include "store/query.h"

#include <QtTest>

namespace {

// The columns a case row sets, after profile_id.
const QString Case_Columns = QStringLiteral(
    "run_time, is_lesson_start_relative, is_lesson_start_negative, lesson_finish_time, is_lesson_end_relative, "
    "is_lesson_end_negative, is_alarm_lesson, alarm_type, file_duration, control_duration, file_name, task_name, "
    "day1, day2, day3, day4, day5, day6, day7, output1, output2");

// Every value of a row of Query_Temp, "|"-joined; a null shows as NULL, an empty text as nothing.
QString Row_Text(const TQuery& query, int row)
{
    QStringList values;
    for (int column = 0; column < query.Field_Count(); ++column) {
        const QVariant value = query.Value(row, column);
        // toString() gives an empty string for a null as well as for an empty text, so the null is
        // asked for first. The "control only" row depends on it: its file name is empty text and
        // its sound length is null.
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    }
    return values.join(QLatin1Char('|'));
}

// Joins the field names in column order, so a single comparison covers spelling, language and
// order of the titles.
QString Titles(const TQuery& query)
{
    QStringList titles;
    for (int column = 0; column < query.Field_Count(); ++column)
        titles << query.Field_Name(column);
    return titles.join(QLatin1Char('|'));
}

// As a filter this keeps an alarm that rings on at least one of the chosen days: "asr" below has
// only day1 set and still passes.
BooleanArray All_Days()
{
    BooleanArray days;
    days.fill(true);
    return days;
}

// Works like All_Days(): "seven" has only the first output and "nine" only the second, and both
// pass this filter.
OutputArray All_Outputs()
{
    OutputArray outputs;
    outputs.fill(true);
    return outputs;
}

}  // namespace

// Each test builds its own TStore_Fixture, puts alarms into tbl_time, fills the list with
// List_All() or Filter_Lessons(), calls Prepare_Print_Lessons() and reads the export from
// Query_Temp. Is_Arabic and Sound_Delay live outside the fixture and are set before the export is
// prepared.
class TTest_Export_Query : public QObject
{
    Q_OBJECT

    static void Insert(TStore_Fixture& fixture, int table, const QString& values)
    {
        // The values must be 21 SQL literals in the order of Case_Columns, with texts already in
        // quotes. They are put in by the last arg(), so a percent sign in them cannot be taken for
        // a place marker.
        fixture.Data_Module.Exec_Temp_Query(
            QStringLiteral("insert into tbl_time (profile_id, %1) values (%2, %3)").arg(Case_Columns).arg(table).arg(values));
    }

private slots:
    // Qt Test calls init() before each test function and again before each data row, so the reset
    // also runs between two rows of the same table.
    void init() { Reset_Program_Values(); }

    void Titles_In_Each_Language_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("titles");
        // The first 17 titles change with the language; the last eight, t1 to lm, are the same in
        // both rows.
        QTest::newRow("English") << false
                                 << "Alarm Type|Alarm/Lesson Start|Alarm End|Lesson End|Alarm Name|File Name|"
                                    "Autdio Duration|Control Duration|Saturday|Sunday|Monday|Tuesday|Wednesday|"
                                    "Thursday|Friday|Output1|Output2|t1|tc|ts|af|rh|rm|lh|lm";
        QTest::newRow("Arabic") << true
                                << QString::fromUtf8("نوع التنبيه|بدء التنبيه والدرس|انتهاء التنبيه|انتهاء الدرس|"
                                                     "اسم التنبيه|اسم الملف|مدة الصوت|مدة التحكم|السبت|الأحد|"
                                                     "الاثنين|الثلاثاء|الأربعاء|الخميس|الجمعة|المخرج1|المخرج2|"
                                                     "t1|tc|ts|af|rh|rm|lh|lm");
    }

    void Titles_In_Each_Language()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, titles);
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        // The titles are the column names of the result itself, so the language has to be set
        // before Prepare_Print_Lessons() builds it.
        Is_Arabic = arabic;
        fixture.List_All(table);
        fixture.Store->Prepare_Print_Lessons();
        // An empty list: the columns are there, no row is.
        const TQuery& result = fixture.Data_Module.Query_Temp;
        // An open result shows that the zero rows below come from an empty list and not from a
        // statement that failed.
        QVERIFY(result.Active());
        QCOMPARE(result.Record_Count(), 0);
        QCOMPARE(result.Field_Count(), 25);
        QCOMPARE(Titles(result), titles);
    }

    // One alarm per case, exported alone; the sound delay is 3 s.
    void Edge_Cases_data()
    {
        // In the values, -1 is a set flag and 0 a cleared one, and file_duration is in
        // milliseconds while control_duration is in seconds. In the expected row, t1 is the start
        // in seconds, tc and ts are the control and sound lengths in seconds, and the last four
        // are hour and minute of start and lesson end, the minute with two digits.
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("row");
        // Covers day1 to day7 only; each row adds its two output flags after it.
        const QString every_day = QStringLiteral("-1, -1, -1, -1, -1, -1, -1");

        // A relative start has no alarm end, but af is still a time: 00:05 + 20 s + 3 s.
        QTest::newRow("Fajr -05") << false
                                  << "'00:05:00', -1, -1, '00:00:00', 0, 0, 0, 0, 20000, 0, 'adhan.mp3', 'Fajr bell', "
                                         + every_day + ", -1, 0"
                                  << "Sound|Fajr -05|NULL|NULL|Fajr bell|adhan.mp3|00:00:20|NULL|*|*|*|*|*|*|*|*||"
                                     "300|0|20|00:05:23|0|05|0|00";
        // The same alarm as in the row before. Only the alarm type and the prayer's name are
        // translated; the offset, the times and the numbers stay as they are.
        QTest::newRow("Fajr -05 in Arabic")
            << true
            << "'00:05:00', -1, -1, '00:00:00', 0, 0, 0, 0, 20000, 0, 'adhan.mp3', 'Fajr bell', " + every_day + ", -1, 0"
            << QString::fromUtf8("صوت|وقت الفجر -05|NULL|NULL|Fajr bell|adhan.mp3|00:00:20|NULL|*|*|*|*|*|*|*|*||"
                                 "300|0|20|00:05:23|0|05|0|00");
        // Control only: the file name is empty text, the sound length null, the control length shown.
        QTest::newRow("control only") << false
                                      << "'08:00:00', 0, 0, '00:00:00', 0, 0, 0, 1, 1500, 30, 'port.mp3', 'Gate', "
                                             "-1, 0, -1, 0, 0, 0, 0, 0, -1"
                                      << "Control|08:00:00|08:00:30|NULL|Gate||NULL|00:00:30|*||*||||||*|"
                                         "28800|30|2|08:00:30|8|00|0|00";
        // 23:59:50 + 20 s of sound + 3 s of delay passes midnight.
        QTest::newRow("midnight wrap") << false
                                       << "'23:59:50', 0, 0, '00:00:00', 0, 0, 0, 0, 20000, 0, 'late.mp3', 'Late', "
                                              + every_day + ", -1, -1"
                                       << "Sound|23:59:50|00:00:13|NULL|Late|late.mp3|00:00:20|NULL|*|*|*|*|*|*|*|*|*|"
                                          "86390|0|20|00:00:13|23|59|0|00";
        // Control then sound: no delay; sound then control: the delay too. 2.5 s rounds to 2.
        QTest::newRow("control then sound") << false
                                            << "'09:00:00', 0, 0, '00:00:00', 0, 0, 0, 2, 2500, 10, 'a.mp3', 'Both', "
                                                   + every_day + ", 0, -1"
                                            << "Control => Sound|09:00:00|09:00:12|NULL|Both|a.mp3|00:00:02|00:00:10|"
                                               "*|*|*|*|*|*|*||*|32400|10|2|09:00:12|9|00|0|00";
        // 3.5 s becomes 4 here while 2.5 s became 2 above, so a half goes to the even number. The
        // end is 09:00:00 + 4 s + 10 s + 3 s of delay = 09:00:17.
        QTest::newRow("sound then control") << false
                                            << "'09:00:00', 0, 0, '00:00:00', 0, 0, 0, 3, 3500, 10, 'a.mp3', 'Both', "
                                                   + every_day + ", 0, -1"
                                            << "Sound => Control|09:00:00|09:00:17|NULL|Both|a.mp3|00:00:04|00:00:10|"
                                               "*|*|*|*|*|*|*||*|32400|10|4|09:00:17|9|00|0|00";
        // A lesson: its end, fixed or relative; an empty name stays empty text.
        QTest::newRow("lesson, fixed end") << false
                                           << "'07:30:00', 0, 0, '08:15:00', 0, 0, -1, 0, 1000, 0, 'b.mp3', '', "
                                                  + every_day + ", -1, 0"
                                           << "Sound|07:30:00|07:30:04|08:15:00||b.mp3|00:00:01|NULL|*|*|*|*|*|*|*|*||"
                                              "27000|0|1|07:30:04|7|30|8|15";
        // For a relative time the hour picks the prayer and the minutes are the offset: 02:10
        // without the negative flag reads as Dhuhr +10, and 03:07 with it as Asr -07. The number
        // columns still treat it as a plain time: t1 is 2 * 3600 + 10 * 60 = 7800.
        QTest::newRow("lesson, end before Asr")
            << true << "'02:10:00', -1, 0, '03:07:00', -1, -1, -1, 0, 1000, 0, 'b.mp3', 'Study', " + every_day + ", -1, 0"
            << QString::fromUtf8("صوت|وقت الظهر +10|NULL|وقت العصر -07|Study|b.mp3|00:00:01|NULL|*|*|*|*|*|*|*|*||"
                                 "7800|0|1|02:10:04|2|10|3|07");
        // An unknown type behaves as the last one; an end flag without a lesson shows nothing.
        QTest::newRow("unknown type, no lesson") << false
                                                 << "'10:00:00', 0, 0, '11:00:00', -1, 0, 0, 7, 4000, 5, 'c.mp3', 'Odd', "
                                                        "0, 0, 0, 0, 0, 0, -1, -1, -1"
                                                 << "Sound => Control|10:00:00|10:00:12|NULL|Odd|c.mp3|00:00:04|00:00:05|"
                                                    "||||||*|*|*|36000|5|4|10:00:12|10|00|11|00";
    }

    void Edge_Cases()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, values);
        QFETCH(QString, row);
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        Insert(fixture, table, values);
        Is_Arabic = arabic;
        // A delay other than zero shows which types add it: sound alone, sound then control and
        // the unknown type do, control alone and control then sound do not.
        Sound_Delay = 3;
        fixture.List_All(table);
        fixture.Store->Prepare_Print_Lessons();
        const TQuery& result = fixture.Data_Module.Query_Temp;
        // Checked before row 0 is read, so a lost or doubled alarm is reported as a wrong count.
        QCOMPARE(result.Record_Count(), 1);
        // The whole row is compared as one text, so a value that slips into a neighbouring column
        // fails as well.
        QCOMPARE(Row_Text(result, 0), row);
    }

    // The rows and order are the list's, under its last filter, including the output
    // filter whose column names the titles Output1 and Output2 resemble.
    void Rows_And_Order_Of_The_List()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term"));
        const int other = fixture.Add_Table(QStringLiteral("Other"));
        // The ten values between run_time and task_name, the same for each alarm at a fixed time.
        const QString tail = QStringLiteral("0, 0, '00:00:00', 0, 0, 0, 0, 1000, 0, 'a.mp3', ");
        // The alarms go in with the latest time first, so the order of insertion cannot pass for
        // the sorted one.
        Insert(fixture, table, "'09:00:00', " + tail + "'nine', -1, -1, -1, -1, -1, -1, -1, 0, -1");
        Insert(fixture, table, "'07:00:00', " + tail + "'seven', -1, -1, -1, -1, -1, -1, -1, -1, 0");
        Insert(fixture, table, "'03:10:00', -1, -1, '00:00:00', 0, 0, 0, 0, 1000, 0, 'a.mp3', 'asr', "
                               "-1, 0, 0, 0, 0, 0, 0, 0, -1");
        // This alarm has all days and both outputs set, so nothing but its table keeps it out of
        // the lists below.
        Insert(fixture, other, "'08:00:00', " + tail + "'elsewhere', -1, -1, -1, -1, -1, -1, -1, -1, -1");
        // Prepares the export anew on each call, so it reflects the filter set just before. The
        // name is read by position, column 4, because its title changes with the language.
        const auto names = [&fixture] {
            fixture.Store->Prepare_Print_Lessons();
            const TQuery& result = fixture.Data_Module.Query_Temp;
            QStringList listed;
            for (int row = 0; row < result.Record_Count(); ++row)
                listed << result.Value(row, 4).toString();
            return listed.join(QLatin1Char(' '));
        };
        // Reads the names from the list's own query, so that the export can be compared with what
        // the list holds and not just with a fixed text.
        const auto list_names = [&fixture] {
            QStringList listed;
            TQuery& list = *fixture.Store->Query_Time;
            for (int row = 0; row < list.Record_Count(); ++row)
                listed << list.Value(row, list.Field_Index(QStringLiteral("task_name"))).toString();
            return listed.join(QLatin1Char(' '));
        };

        fixture.List_All(table);
        QCOMPARE(names(), QStringLiteral("asr seven nine"));
        QCOMPARE(names(), list_names());

        // The braces clear all outputs, and index 1 is the second one. "seven" has only the first
        // output and drops out.
        OutputArray output2{};
        output2[1] = true;
        fixture.Store->Filter_Lessons(All_Days(), output2, false, false, false, table);
        QCOMPARE(names(), QStringLiteral("asr nine"));
        // Index 1 is day2, which the titles call Sunday, as the week starts with Saturday. "asr"
        // has only day1 and drops out.
        BooleanArray sunday{};
        sunday[1] = true;
        fixture.Store->Filter_Lessons(sunday, All_Outputs(), false, false, false, table);
        QCOMPARE(names(), QStringLiteral("seven nine"));
        QCOMPARE(names(), list_names());
        fixture.Store->Filter_Lessons(All_Days(), All_Outputs(), true, false, false, table);
        // With no rows the joined names are an empty string, which QCOMPARE takes as equal to a
        // null QString.
        QCOMPARE(names(), QString());
    }

    // Names and table names the operator typed stay out of the statement.
    void Operator_Text_Stays_Out()
    {
        TStore_Fixture fixture;
        // The quote would end a text literal and the rest would become part of the condition if
        // this name were pasted into a statement.
        const QString table_name = QStringLiteral("T' or 1=1 --");
        const int table = fixture.Add_Table(table_name);
        const QString name = QStringLiteral("it's \"<b>\" & '; drop table tbl_time; --");
        // The texts are bound to the question marks, so they reach the table unchanged; Insert()
        // would need them written as SQL literals.
        fixture.Data_Module.Exec_Temp_Query(
            QStringLiteral("insert into tbl_time (profile_id, run_time, lesson_finish_time, task_name, file_name, day1, "
                           "output1) values (?, '07:00:00', '00:00:00', ?, ?, -1, -1)"),
            {table, name, name});
        fixture.List_All(table);
        fixture.Store->Prepare_Print_Lessons();
        const TQuery& result = fixture.Data_Module.Query_Temp;
        QCOMPARE(result.Record_Count(), 1);
        QCOMPARE(result.Value(0, 4).toString(), name);
        QCOMPARE(result.Value(0, 5).toString(), name);
        // The piece searched for contains no quote, so it would also be found if the name had been
        // pasted in with its quotes doubled.
        QVERIFY(!result.SQL().contains(QStringLiteral("drop table")));
        QVERIFY(!result.SQL().contains(table_name));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TTest_Export_Query)
#include "test_export_query.moc"
