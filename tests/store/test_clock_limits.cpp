// What the clock can take: a day section's length in 16 bits (5461 records), a table's
// number in one byte, a file's number in two. The rule alone on figures at and past each
// limit; the same rule counted on a folder's tables before anything is prepared, and on
// the compiled image when the tables change during the preparation; and adding or
// changing an alarm on a weekday the clock has no more room for.

#include "support/crowded_schedule.h"
#include "support/fixtures.h"
#include "support/store_fixture.h"
#include "core/progress_indicator.h"
#include "store/query.h"
#include "store/image_limits.h"

#include <QDir>
#include <QtTest>

#include <functional>

namespace {

using TDays = std::array<int, 7>;

// The seven counts run from Saturday at index 0 to Friday at index 6, so Monday is index 2. The
// rows below depend on that order.
TDays Every_Day(int count)
{
    // Declared without an initialiser, the array holds indeterminate values until fill writes all
    // seven.
    TDays days;
    days.fill(count);
    return days;
}

// Statements run in list order, since later ones edit rows that earlier ones inserted: a delete or
// update appended to a Crowded_Schedule list needs the schedule to be there first.
void Run_All(TStore_Fixture& fixture, const QStringList& statements)
{
    for (const QString& statement : statements)
        fixture.Data_Module.Exec_Temp_Query(statement);
}

// Runs `work` once, at the preparation's first file: another program's change while
// the sound files are being copied.
class TMeanwhile : public TProgress_Indicator
{
public:
    // An empty function means there is nothing left to do, which is also the state after the first
    // call.
    std::function<void()> Work;
    void Set_Position(int) override
    {
        // The exchange empties Work before the call, so neither a later position nor one reported
        // while the work itself runs can start it a second time. The moved-out function lives
        // until the call returns.
        if (Work)
            std::exchange(Work, nullptr)();
    }
    void Set_Caption(const QString&) override {}
};

}  // namespace

// Qt Test keeps column values in QVariant, so a type of our own needs this declaration before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(TDays)
Q_DECLARE_METATYPE(TImage_Limit)
Q_DECLARE_METATYPE(TImage_Limits)

class TTest_Clock_Limits : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every data row, so each one starts from the same global delay
    // whatever an earlier one left there.
    void init() { Sound_Delay = 3; }

    void The_Rule_data()
    {
        QTest::addColumn<TDays>("days");
        QTest::addColumn<int>("table_order");
        QTest::addColumn<int>("files");
        QTest::addColumn<TImage_Limit>("broken");

        QTest::newRow("an empty image") << TDays{} << 0 << 0 << TImage_Limit::Fits;
        // The three figures are independent arguments: seven days of 5461 make 38227 records, and
        // the rule does not compare that with the 65535 files. Each figure sits exactly on its
        // limit, so a comparison that is off by one fails here.
        QTest::newRow("every limit reached, none passed") << Every_Day(5461) << 255 << 65535 << TImage_Limit::Fits;
        // One past the day limit on a single day, with the table and the files inside theirs, so
        // only the day can be the reason.
        QTest::newRow("5462 records on Monday") << TDays{0, 0, 5462, 0, 0, 0, 0} << 1 << 5462 << TImage_Limit::Day_Too_Full;
        // 65536 records would read as 0 in 16 bits, not as little.
        QTest::newRow("65536 records on Friday") << TDays{0, 0, 0, 0, 0, 0, 65536} << 1 << 65536
                                                 << TImage_Limit::Day_Too_Full;
        QTest::newRow("table 256") << TDays{1, 0, 0, 0, 0, 0, 0} << 256 << 1 << TImage_Limit::Table_Order_Too_High;
        // 5000 a day and table 13 are within their limits, which leaves the file count, one past
        // 65535, as the only thing broken.
        QTest::newRow("65536 files") << Every_Day(5000) << 13 << 65536 << TImage_Limit::Too_Many_Files;
        // All three limits are passed here, but Broken holds a single value, so the order of the
        // checks shows: the day comes first.
        QTest::newRow("a full day is told before the table") << Every_Day(5462) << 300 << 70000 << TImage_Limit::Day_Too_Full;
    }

    void The_Rule()
    {
        QFETCH(TDays, days);
        QFETCH(int, table_order);
        QFETCH(int, files);
        QFETCH(TImage_Limit, broken);
        const TImage_Limits limits = Check_Image_Limits(days, table_order, files);
        QCOMPARE(limits.Broken, broken);
        QCOMPARE(limits.Fits(), broken == TImage_Limit::Fits);
        // The text is empty exactly when the image fits, in both languages, so a caller may treat
        // an empty message as nothing to tell.
        QCOMPARE(Image_Limits_Message(limits, false).isEmpty(), limits.Fits());
        QCOMPARE(Image_Limits_Message(limits, true).isEmpty(), limits.Fits());
    }

    void Messages_data()
    {
        QTest::addColumn<TImage_Limits>("limits");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");

        // Both overfull days must be named, in week order, each with its own count: 6000 at index
        // 0 is Saturday and 5462 at index 6 is Friday. The five empty days between them stay out
        // of the sentence.
        QTest::newRow("two full days") << Check_Image_Limits({6000, 0, 0, 0, 0, 0, 5462}, 2, 6000)
                                       << "The clock cannot take these alarms: Saturday holds 6000 alarms, Friday holds 5462 "
                                          "alarms, and the clock takes at most 5461 alarms a day, of all tables together. "
                                          "Delete some of them or move them to a less crowded day."
                                       << QStringLiteral(u"لا تتسع الساعة لهذه التنبيهات: يوم السبت فيه 6000 تنبيهاً، ويوم "
                                                         u"الجمعة فيه 5462 تنبيهاً، وأقصى ما تأخذه الساعة 5461 تنبيهاً في اليوم "
                                                         u"من كل الجداول معاً. احذف بعضها أو انقلها إلى يوم أقل ازدحاماً.");
        QTest::newRow("table 256") << Check_Image_Limits({1, 0, 0, 0, 0, 0, 0}, 256, 256)
                                   << "The clock cannot take these alarms: alarm table number 256 has alarms, and the clock "
                                      "takes at most 255 alarm tables. Delete or merge some tables."
                                   << QStringLiteral(u"لا تتسع الساعة لهذه التنبيهات: فيها تنبيهات في الجدول رقم 256، وأقصى "
                                                     u"ما تأخذه الساعة 255 جدولاً. احذف بعض الجداول أو ادمجها.");
        QTest::newRow("65536 files") << Check_Image_Limits(Every_Day(5000), 13, 65536)
                                     << "The clock cannot take these alarms: they need 65536 sound files, and the clock takes "
                                        "at most 65535. Delete some alarms."
                                     << QStringLiteral(u"لا تتسع الساعة لهذه التنبيهات: تحتاج 65536 ملفاً صوتياً، وأقصى ما "
                                                       u"تأخذه الساعة 65535 ملفاً. احذف بعض التنبيهات.");
    }

    void Messages()
    {
        QFETCH(TImage_Limits, limits);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QCOMPARE(Image_Limits_Message(limits, false), english);
        QCOMPARE(Image_Limits_Message(limits, true), arabic);
    }

    // Counted before anything is prepared: the tables as the preparation will number
    // them, the alarms as the compile will select them.
    void Counted_On_The_Tables_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<TImage_Limit>("broken");
        QTest::addColumn<TDays>("days");
        QTest::addColumn<int>("table_order");
        QTest::addColumn<int>("files");

        // 24 tables of 512 alarms make 12288. Each alarm runs on all seven days, so every day
        // counts 12288, while the file count stays 12288 because an alarm needs one file however
        // many days it runs.
        QTest::newRow("24 tables of 512 on every weekday")
            << Crowded_Schedule(24, 512) << TImage_Limit::Day_Too_Full << Every_Day(12288) << 24 << 12288;
        // 44 tables of 127 would hold 5588 alarms. Keeping ids up to 5461 fills exactly 43 tables,
        // as 43 * 127 = 5461, so table 44 is left empty and the highest table that counts is 43.
        QTest::newRow("5461 on Saturday") << Crowded_Schedule(44, 127, QStringLiteral("day1")) + QStringList{
                                                 QStringLiteral("delete from tbl_time where id > 5461")}
                                          << TImage_Limit::Fits << TDays{5461, 0, 0, 0, 0, 0, 0} << 43 << 5461;
        // One alarm more than the row above: it is the first of table 44, so the day count passes
        // its limit and the table order moves from 43 to 44 together.
        QTest::newRow("5462 on Saturday") << Crowded_Schedule(44, 127, QStringLiteral("day1")) + QStringList{
                                                 QStringLiteral("delete from tbl_time where id > 5462")}
                                          << TImage_Limit::Day_Too_Full << TDays{5462, 0, 0, 0, 0, 0, 0} << 44 << 5462;
        // A table numbered 2560 is the 256th once renumbered; an empty last table adds no record.
        QTest::newRow("256 tables") << Crowded_Schedule(256, 1, QStringLiteral("day3")) + QStringList{
                                           QStringLiteral("update profiles set sort_id = id * 10")}
                                    << TImage_Limit::Table_Order_Too_High << TDays{0, 0, 256, 0, 0, 0, 0} << 256 << 256;
        // Table 256 still exists but its only alarm is deleted, so the highest table with a record
        // is 255, which fits.
        QTest::newRow("256 tables, the last one without alarms")
            << Crowded_Schedule(256, 1, QStringLiteral("day3")) + QStringList{QStringLiteral("delete from tbl_time where id = 256")}
            << TImage_Limit::Fits << TDays{0, 0, 255, 0, 0, 0, 0} << 255 << 255;
        // The stored numbers reach 2550, far past one byte, yet the image fits because the limit
        // applies to a table's place in the order, here 255 at most.
        QTest::newRow("255 tables numbered 10, 20 ... 2550")
            << Crowded_Schedule(255, 1, QStringLiteral("day3")) + QStringList{QStringLiteral("update profiles set sort_id = id * 10")}
            << TImage_Limit::Fits << TDays{0, 0, 255, 0, 0, 0, 0} << 255 << 255;
        // Neither a file nor a record: an alarm on no weekday, and one whose table is gone.
        QTest::newRow("alarms that are not sent")
            << Crowded_Schedule(2, 3, QStringLiteral("day2")) + QStringList{
                   QStringLiteral("update tbl_time set day2 = 0 where id = 1"),
                   QStringLiteral("update tbl_time set profile_id = 99 where id = 2")}
            << TImage_Limit::Fits << TDays{0, 4, 0, 0, 0, 0, 0} << 2 << 4;
    }

    void Counted_On_The_Tables()
    {
        QFETCH(QStringList, statements);
        QFETCH(TImage_Limit, broken);
        QFETCH(TDays, days);
        QFETCH(int, table_order);
        QFETCH(int, files);
        TStore_Fixture fixture;
        Run_All(fixture, statements);
        // This test writes no sound files, so the file count has to come from the alarm rows and
        // not from what is on disk.
        const TImage_Limits limits = fixture.Store->Programming_Limits();
        QCOMPARE(limits.Broken, broken);
        QCOMPARE(limits.Day_Counts, days);
        QCOMPARE(limits.Table_Order, table_order);
        QCOMPARE(limits.File_Count, files);
    }

    void Refused_Before_The_Preparation()
    {
        TStore_Fixture fixture;
        Run_All(fixture, Crowded_Schedule(24, 512));
        // Reverses the table order: id 1 gets 25 - 1 = 24, the value read back at the end of the
        // test.
        Run_All(fixture, {QStringLiteral("update profiles set sort_id = 25 - id")});
        const QString last_run = Data_Folder_Path + QStringLiteral("/Profiles/Sounds/010/00001.mp3");
        // A marker from an earlier preparation. Clearing or refilling the folder would remove it,
        // overwrite it or put other files beside it.
        Write_File(last_run, "last run's sound");
        Is_Arabic = false;

        // The refusal must be the same with either value of dump, so the schedule is compiled
        // twice on one fixture.
        for (const bool dump : {false, true}) {
            const TProgramming_Run run = Told(fixture.Prompts, fixture.Store->Compile_Programming_Run(Sound_Delay, dump));
            QVERIFY(!run.Ready_To_Send());
            QCOMPARE(run.Limits.Broken, TImage_Limit::Day_Too_Full);
            QVERIFY(!run.Compiled);
            QVERIFY(run.Alarm_Array.isEmpty());
        }
        // One message for each of the two passes, with the same figures the rule gives for 24
        // tables and 12288 alarms a day.
        QCOMPARE(fixture.Prompts.Messages(), QStringList(2, Image_Limits_Message(Check_Image_Limits(Every_Day(12288), 24, 12288))));
        // The last prepared folder is as it was, and the tables keep their numbers.
        QCOMPARE(QDir(Data_Folder_Path + QStringLiteral("/Profiles/Sounds/010")).entryList(QDir::Files),
                 QStringList{QStringLiteral("00001.mp3")});
        // The listing alone would miss a file rewritten under the same name, so the bytes are
        // compared too.
        QCOMPARE(Read_File(last_run), QByteArray("last run's sound"));
        QCOMPARE(fixture.Value(QStringLiteral("select sort_id from profiles where id = 1")), QStringLiteral("24"));
    }

    // Alarms added by another program while the sounds are copied reach the compiled
    // image, which is checked again before anything is sent.
    void Checked_Again_On_The_Compiled_Image()
    {
        TStore_Fixture fixture;
        Run_All(fixture, Crowded_Schedule(1, 3, QStringLiteral("day1")));
        // Each of the three alarms needs its sound in place, or the run could not reach
        // Sounds_Ready and the second check would go untested.
        for (int id = 1; id <= 3; ++id)
            Write_File(fixture.Songs_File(id, QStringLiteral("mp3")), "tone");
        // The store is given the address of this local object, so it has to stay alive until
        // Compile_Programming_Run returns.
        TMeanwhile meanwhile;
        meanwhile.Work = [&fixture] {
            // On a query of its own: the preparation is walking the scratch query.
            const std::unique_ptr<TQuery> other(fixture.Data_Module.New_Query());
            // The recursion yields 5459 rows. With the three alarms already there, Saturday
            // reaches 5462, one past the limit, although the count taken before the preparation
            // was only 3.
            fixture.Data_Module.Exec_Query(*other, QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5459) "
                "insert into tbl_time (profile_id, run_time, day1) select 1, '09:00:00', -1 from n"));
        };
        fixture.Store->Progress_bar = &meanwhile;
        Is_Arabic = false;

        const TProgramming_Run run = Told(fixture.Prompts, fixture.Store->Compile_Programming_Run(Sound_Delay));
        // Sounds ready and an image compiled, yet not ready to send: this tells the late refusal
        // from the early one, where Compiled stays false.
        QVERIFY(run.Sounds_Ready);
        QVERIFY(run.Compiled);
        QVERIFY(!run.Ready_To_Send());
        QCOMPARE(run.Limits.Broken, TImage_Limit::Day_Too_Full);
        QCOMPARE(run.Limits.Day_Counts[0], 5462);
        QCOMPARE(fixture.Prompts.Messages().size(), 1);
        QVERIFY2(fixture.Prompts.Messages()[0].contains(QStringLiteral("Saturday holds 5462 alarms")),
                 qPrintable(fixture.Prompts.Messages()[0]));
    }

    // The folder holds 5460 or 5461 Saturday alarms in 15 tables of at most 364 (each far
    // under the store's 512), plus table 16 with one alarm on Saturday and one on Sunday.
    void A_Weekday_With_No_More_Room_data()
    {
        QTest::addColumn<int>("saturday");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("changed");  // 0 adds to table 16; else the alarm changed
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");

        const QString english = QStringLiteral(
            "No alarm can be added to Saturday: it holds 5461 alarms of all tables, the most the clock takes in a day");
        // The new alarm becomes the 5461st, the last one that fits.
        QTest::newRow("adding to 5460") << 5460 << false << 0 << false << QString();
        QTest::newRow("adding to 5461") << 5461 << false << 0 << true << english;
        QTest::newRow("adding to 5461, Arabic")
            << 5461 << true << 0 << true
            << QStringLiteral(u"من غير المسموح إضافة تنبيه إلى يوم السبت: فيه 5461 تنبيهاً من كل الجداول، وهو أقصى ما تأخذه الساعة في اليوم");
        // Alarm 1 is already among Saturday's 5461, so keeping it there adds no record and a full
        // day does not refuse it.
        QTest::newRow("changing an alarm that runs on Saturday") << 5461 << false << 1 << false << QString();
        // Alarm 2 runs on Sunday only, so ticking Saturday would make it the 5462nd there.
        QTest::newRow("changing an alarm to run on Saturday") << 5461 << false << 2 << true << english;
        QTest::newRow("changing an alarm to run on Saturday, room left") << 5460 << false << 2 << false << QString();
    }

    void A_Weekday_With_No_More_Room()
    {
        QFETCH(int, saturday);
        QFETCH(bool, arabic);
        QFETCH(int, changed);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        TStore_Fixture fixture;
        Run_All(fixture, Crowded_Schedule(15, 364, QStringLiteral("day1")));
        // 15 * 364 gives 5460 Saturday alarms. Alarm 2 then moves to table 16 and from Saturday to
        // Sunday, which makes it the one alarm that can be changed to run on Saturday.
        Run_All(fixture, {QStringLiteral("insert into profiles (id, profile_name, sort_id) values (16, 'Last', 16)"),
                          QStringLiteral("update tbl_time set profile_id = 16, day1 = 0, day2 = -1 where id = 2")});
        // 5459 left on Saturday after moving alarm 2 away: one or two more from table 16.
        for (int i = 5459; i < saturday; ++i)
            Run_All(fixture, {QStringLiteral("insert into tbl_time (profile_id, run_time, day1) values (16, '10:00:00', -1)")});
        // Confirms the starting count first, so that a wrong setup is not mistaken for a wrong
        // answer from the checks below.
        QCOMPARE(fixture.Store->Programming_Limits().Day_Counts[0], saturday);
        Is_Arabic = arabic;

        // Saturday and Sunday are ticked. The check edits this array in place, so the outcome is
        // read from it afterwards.
        BooleanArray days{true, true, false, false, false, false, false};
        // Zero can stand for adding because the alarms here are numbered from 1.
        if (changed == 0)
            Told(fixture.Prompts, fixture.Store->CheckAddAlarm(days, 16));
        else
            Told(fixture.Prompts, fixture.Store->CheckEditAlarm(days, changed));
        QCOMPARE(days[0], !refused);
        // A full Saturday clears its own tick only; Sunday has room and must stay ticked.
        QVERIFY(days[1]);
        QCOMPARE(fixture.Prompts.Messages(), refused ? QStringList{message} : QStringList{});
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TTest_Clock_Limits)
#include "test_clock_limits.moc"
