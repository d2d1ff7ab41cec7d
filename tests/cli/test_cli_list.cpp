// jaras-cli's commands on the alarm list: "alarm list" under the filter boxes' choices,
// "alarm flag" as the pop-up menu switches a lesson's panel flags, and "columns" as the
// column chooser shows and stores the list's columns.

#include "cli_data_root.h"

#include <QtTest>

#include <memory>

// Drives the alarm list and column commands through Run and checks both what they print and what
// the database then holds. Before each test, init builds a new data root with one table and five
// alarms, and cleanup drops it, so a test may change rows freely. The expected ids 1 to 5 are the
// order of the inserts in init; a new alarm belongs at the end, and the expected lists need
// checking against it.
class TTest_Cli_List : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    // The language is always given, so the expected texts do not hang on the machine's locale. It
    // stands before args, where a "--" among them cannot affect it.
    TCli_Result Run(const QStringList& args, const QString& lang = QStringLiteral("en"))
    {
        return Data->Run(QStringList{QStringLiteral("--lang"), lang} + args);
    }

    // An alarm of table 1 at `start`, named `name`; `columns` and `values` set the rest.
    void Insert(const QString& start, const QString& name, const QString& columns, const QString& values)
    {
        // The texts go into the statement as they are, so a name must not hold a single quote.
        // Flags are stored as -1 for on; columns left out keep their defaults, which
        // Flag_Toggles_As_The_Menu_Does reads back as 0.
        Data->Rows(QStringLiteral("insert into tbl_time (profile_id, run_time, lesson_finish_time, task_name, %1) "
                                  "values (1, '%2', '00:00:00', '%3', %4)")
                       .arg(columns, start, name, values));
    }

    // The ids that "alarm list" printed, in its order.
    static QString Listed_Ids(const TCli_Result& result)
    {
        QStringList ids;
        const QStringList lines = result.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // mid(1) skips the heading line. An output without alarms gives an empty string, and so
        // does no output at all, which is why List_Filters checks the heading separately.
        for (const QString& line : lines.mid(1))
            ids << line.section(QLatin1Char('\t'), 0, 0);
        return ids.join(QLatin1Char(' '));
    }

    // Stored column choices as "index|shown", in the order their rows were added: "0|0 7|1" means
    // column 0 hidden and 7 shown. Empty when nothing was ever stored.
    QString Column_Rows() const
    {
        return Data->Rows(QStringLiteral("select config_name, config_value from config where parent_id = 4 order by id"))
            .join(QLatin1Char(' '));
    }

private slots:
    void init()
    {
        Data = std::make_unique<TCli_Data_Root>();
        // The first table of a new root gets id 1, the profile_id that Insert writes.
        const TCli_Result table = Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term")});
        QVERIFY2(table.Status == 0, qPrintable(table.Err));
        const QString all_days = QStringLiteral("day1, day2, day3, day4, day5, day6, day7");
        const QString on_all_days = QStringLiteral("-1, -1, -1, -1, -1, -1, -1");
        // 1: no weekday. 2: no output. 3: a lesson with priority. 4: priority on an alarm
        // that is no lesson. 5: a Saturday lesson on output 2 that switches the panel off.
        Insert(QStringLiteral("07:00:00"), QStringLiteral("no days"), QStringLiteral("output1"), QStringLiteral("-1"));
        Insert(QStringLiteral("08:00:00"), QStringLiteral("no outputs"), all_days, on_all_days);
        Insert(QStringLiteral("09:00:00"), QStringLiteral("lesson"), all_days + QStringLiteral(", output1, is_alarm_lesson, has_priority"),
               on_all_days + QStringLiteral(", -1, -1, -1"));
        Insert(QStringLiteral("10:00:00"), QStringLiteral("flagged"), all_days + QStringLiteral(", output2, has_priority"),
               on_all_days + QStringLiteral(", -1, -1"));
        // day1 is Saturday: the "sat" filter finds this alarm and "sun" does not.
        Insert(QStringLiteral("11:00:00"), QStringLiteral("dark lesson"),
               QStringLiteral("day1, output2, is_alarm_lesson, is_display_off"), QStringLiteral("-1, -1, -1, -1"));
    }
    void cleanup() { Data.reset(); }

    void List_Filters_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("ids");

        // With no box unticked, even alarms 1 and 2, which lack a weekday or an output, are
        // listed.
        QTest::newRow("as at start: every alarm") << QStringList{} << "1 2 3 4 5";
        QTest::newRow("every box given") << QStringList{"--days", "all", "--outputs", "all"} << "1 2 3 4 5";
        QTest::newRow("every day by name") << QStringList{"--days", "Sat,sun,mon,tue,wed,thu,fri"} << "1 2 3 4 5";
        // One missing day makes both groups of boxes count: alarm 1 matches no ticked day, and
        // alarm 2 goes for want of an output although --outputs was not given.
        QTest::newRow("one day unticked hides no weekday and no output")
            << QStringList{"--days", "sat,sun,mon,tue,wed,thu"} << "3 4 5";
        QTest::newRow("Sunday") << QStringList{"--days", "sun"} << "3 4";
        // Alarm 1 rings on output 1 but has no weekday, so it is hidden although --days was not
        // given.
        QTest::newRow("outputs 1 and 2 leave 3 to 8 unticked") << QStringList{"--outputs", "1,2"} << "3 4 5";
        QTest::newRow("output 2") << QStringList{"--outputs", "2"} << "4 5";
        // An empty day list is a valid choice that matches nothing: exit 0 and the heading alone.
        QTest::newRow("no day ticked") << QStringList{"--days", ""} << "";
        QTest::newRow("lessons") << QStringList{"--lessons"} << "3 5";
        // Alarm 4 has priority as well, but is no lesson and stays out.
        QTest::newRow("priority alone: lessons with priority") << QStringList{"--priority"} << "3";
        QTest::newRow("display off") << QStringList{"--display-off"} << "5";
        // The two flags must both hold: alarm 3 has only priority, alarm 5 only display off.
        QTest::newRow("priority and display off") << QStringList{"--priority", "--display-off"} << "";
        // Alarm 4 also rings on Saturday on output 2; --lessons is what removes it.
        QTest::newRow("lessons on Saturday's output 2") << QStringList{"--days", "sat", "--outputs", "2", "--lessons"} << "5";
    }

    void List_Filters()
    {
        QFETCH(QStringList, filters);
        QFETCH(QString, ids);
        const TCli_Result result = Run(QStringList{QStringLiteral("alarm"), QStringLiteral("list")} + filters);
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QVERIFY(result.Out.startsWith(QLatin1String("id\tr_time\t")));
        QCOMPARE(Listed_Ids(result), ids);
    }

    void Flag_Toggles_As_The_Menu_Does()
    {
        const QString priority = QStringLiteral("select has_priority from tbl_time where id = 3");
        // Alarm 3 starts with priority on, so the first call switches it off and the second on
        // again.
        for (const QString& expected : {QStringLiteral("off"), QStringLiteral("on")}) {
            const TCli_Result result = Run({QStringLiteral("alarm"), QStringLiteral("flag"), QStringLiteral("3"), QStringLiteral("priority")});
            QVERIFY2(result.Status == 0, qPrintable(result.Err));
            QCOMPARE(result.Out, expected + QLatin1Char('\n'));
            QCOMPARE(Data->Value(priority), expected == QLatin1String("on") ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        const TCli_Result dark = Run({QStringLiteral("alarm"), QStringLiteral("flag"), QStringLiteral("5"), QStringLiteral("display-off")});
        QCOMPARE(dark.Status, 0);
        QCOMPARE(dark.Out, QStringLiteral("off\n"));
        // Only that flag of that alarm changed.
        QCOMPARE(Data->Rows(QStringLiteral("select id, has_priority, is_display_off from tbl_time order by id")).join(QLatin1Char(' ')),
                 QStringLiteral("1|0|0 2|0|0 3|-1|0 4|-1|0 5|0|0"));
    }

    void Flag_Refusals_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");

        // Alarm 4 has has_priority set, yet is refused because is_alarm_lesson is not.
        QTest::newRow("not a lesson alarm") << "en" << "4" << "Alarm 4 is not shown on the panel";
        QTest::newRow("not a lesson alarm, Arabic") << "ar" << "4" << QStringLiteral(u"التنبيه 4 لا يظهر على اللوحة");
        QTest::newRow("no such alarm") << "en" << "9" << "There is no alarm with the id 9";
    }

    void Flag_Refusals()
    {
        QFETCH(QString, lang);
        QFETCH(QString, id);
        QFETCH(QString, message);
        // Whole rows are kept, so a change to any column of any alarm would show.
        const QStringList before = Data->Rows(QStringLiteral("select * from tbl_time order by id"));
        const TCli_Result result = Run({QStringLiteral("alarm"), QStringLiteral("flag"), id, QStringLiteral("priority")}, lang);
        // A well-formed command that cannot be carried out exits with 1; Usage_Errors expects 2
        // for a malformed one.
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        QVERIFY(result.Out.isEmpty());
        QCOMPARE(Data->Rows(QStringLiteral("select * from tbl_time order by id")), before);
    }

    void Columns_As_The_Chooser_Stores_Them()
    {
        const TCli_Result start = Run({QStringLiteral("columns")});
        QVERIFY2(start.Status == 0, qPrintable(start.Err));
        const QStringList lines = start.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Indexes run from 0 to 18, which makes 19 the first one refused in Usage_Errors_data.
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines.first(), QStringLiteral("0\tDisplay Off\tshown"));
        QCOMPARE(lines.at(3), QStringLiteral("3\tAlarm/Lesson Start\tshown"));
        QCOMPARE(lines.last(), QStringLiteral("18\tO2\tshown"));

        QCOMPARE(Run({QStringLiteral("columns"), QStringLiteral("hide"), QStringLiteral("0"), QStringLiteral("7")}).Status, 0);
        QCOMPARE(Column_Rows(), QStringLiteral("0|0 7|0"));
        // Column 7 keeps its place before 18 because its row is updated, not deleted and added
        // anew. Column 18 gets a row although it was shown already.
        QCOMPARE(Run({QStringLiteral("columns"), QStringLiteral("show"), QStringLiteral("7"), QStringLiteral("18")}).Status, 0);
        // One row per column: shown again, its row changes.
        QCOMPARE(Column_Rows(), QStringLiteral("0|0 7|1 18|1"));

        // Only the titles are translated; the index and the words "shown" and "hidden" stay the
        // same in both languages.
        const TCli_Result arabic = Run({QStringLiteral("columns")}, QStringLiteral("ar"));
        const QStringList arabic_lines = arabic.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(arabic_lines.first(), QStringLiteral(u"0\tإطفاء الشاشة\thidden"));
        QCOMPARE(arabic_lines.at(7), QStringLiteral(u"7\tاسم الملف\tshown"));
    }

    void Usage_Errors_data()
    {
        QTest::addColumn<QStringList>("args");

        // Index 3 is valid and comes first, so storing while still reading the arguments would
        // leave a row behind.
        QTest::newRow("index 19") << QStringList{"columns", "hide", "3", "19"};
        // The "--" ends the options, so "-1" arrives as an index and not as an unknown option.
        QTest::newRow("negative index") << QStringList{"columns", "show", "--", "-1"};
        QTest::newRow("not a number") << QStringList{"columns", "hide", "three"};
        QTest::newRow("no index") << QStringList{"columns", "show"};
        QTest::newRow("columns with a stray word") << QStringList{"columns", "3"};
        QTest::newRow("unknown weekday") << QStringList{"alarm", "list", "--days", "sat,sunday"};
        QTest::newRow("output 9") << QStringList{"alarm", "list", "--outputs", "1,9"};
        // Alarm 3 exists and is a lesson, so here and in the next row only the flag's name can be
        // the cause.
        QTest::newRow("flag without its name") << QStringList{"alarm", "flag", "3"};
        QTest::newRow("unknown flag") << QStringList{"alarm", "flag", "3", "bell"};
        QTest::newRow("flag id not a number") << QStringList{"alarm", "flag", "third", "priority"};
    }

    void Usage_Errors()
    {
        QFETCH(QStringList, args);
        const TCli_Result result = Run(args);
        QCOMPARE(result.Status, 2);
        QVERIFY(!result.Err.isEmpty());
        // Nothing is stored when one index of several is wrong.
        QCOMPARE(Column_Rows(), QString());
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_List)
#include "test_cli_list.moc"
