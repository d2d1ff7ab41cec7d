// Adding, changing and deleting alarms: the overlap warning, the weekday limit, the
// stored sound file kept in step with its row, and the failure paths.

#include "support/fixtures.h"
#include "support/store_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>

namespace {
// These tests run in English.
const QString Overlap_Question =
    QStringLiteral("A sound of this length at this time overlaps other alarms. Do you want to continue?");

// Builds a week with one day set, counted from 0 for Saturday as in the day column below. A
// negative index leaves the whole week clear, which is how a row asks for an alarm without a
// weekday. The upper end is not checked, so the caller must pass at most 6.
BooleanArray Only_Day(int index)
{
    BooleanArray days{};
    if (index >= 0)
        days[index] = true;
    return days;
}
}  // namespace

// Each test builds its own TStore_Fixture, so no test depends on rows or files of another. Answers
// to questions are queued in fixture.Prompts before the call that asks them; afterwards Asked
// shows which questions came and Messages what the operator was told. Results are then read back
// with plain SQL and from the Songs folder, so that the row and its file are checked apart from
// what the store returned.
class TTest_Alarms : public QObject
{
    Q_OBJECT

private slots:
    void Overlap_When_Adding_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("duration_ms");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("day");  // 0 Saturday .. 6 Friday, -1 none
        QTest::addColumn<bool>("other_table");
        QTest::addColumn<bool>("warned");

        // The existing alarm plays on Saturday from second 90 to second 100 of the day.
        QTest::newRow("starts where the other ends") << QTime(0, 1, 40) << 0 << 0 << 0 << false << true;
        // Both ends of a sound count as playing. Second 100 is still taken by the existing alarm,
        // so a start there warns, while second 101 is free.
        QTest::newRow("starts a second later") << QTime(0, 1, 41) << 0 << 0 << 0 << false << false;
        // The same edge from the other side: 80 s plus 10 s ends at second 90, just where the
        // existing alarm starts. The next row starts at 79 s, ends at 89 and is free.
        QTest::newRow("ends where the other starts") << QTime(0, 1, 20) << 10000 << 0 << 0 << false << true;
        QTest::newRow("ends a second earlier") << QTime(0, 1, 19) << 10000 << 0 << 0 << false << false;
        // 10500 ms is 10.5 s, which rounds to the even 10, so the sound ends at 79 + 10 = 89 and
        // does not touch second 90. Rounding halves up would give 11 s, an end at 90 and a
        // warning.
        QTest::newRow("length rounds half to even") << QTime(0, 1, 19) << 10500 << 0 << 0 << false << false;
        QTest::newRow("inside") << QTime(0, 1, 35) << 1000 << 3 << 0 << false << true;
        // From here on the start stays at second 95, inside the existing alarm, so what keeps the
        // warning away is the table, the weekday or the type and not the time.
        QTest::newRow("other table") << QTime(0, 1, 35) << 1000 << 0 << 0 << true << false;
        QTest::newRow("other weekday") << QTime(0, 1, 35) << 1000 << 0 << 1 << false << false;
        QTest::newRow("no weekday") << QTime(0, 1, 35) << 1000 << 0 << -1 << false << false;
        QTest::newRow("control only is not checked") << QTime(0, 1, 35) << 0 << 1 << 0 << false << false;
    }

    void Overlap_When_Adding()
    {
        QFETCH(QTime, start);
        QFETCH(int, duration_ms);
        QFETCH(int, type);
        QFETCH(int, day);
        QFETCH(bool, other_table);
        QFETCH(bool, warned);

        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        const int other = fixture.Add_Table(QStringLiteral("Term 2"));
        TTest_Alarm existing;
        existing.Start.Time = QTime(0, 1, 30);
        existing.File_Duration = 10000;
        existing.Days = Only_Day(0);
        QVERIFY(fixture.Add_Alarm(table, existing) > 0);

        TTest_Alarm added;
        added.Start.Time = start;
        added.File_Duration = duration_ms;
        added.Alarm_Type = TAlarm_Type(type);
        added.Days = Only_Day(day);
        // The answer is queued only for rows that expect the question. In the other rows the count
        // of questions below must stay at 0.
        if (warned)
            fixture.Prompts.Answer_Yes_No(false);
        // Add_Alarm gives a positive id only when the row was stored, so answering No must give no
        // such id.
        QCOMPARE(fixture.Add_Alarm(other_table ? other : table, added) > 0, !warned);
        QCOMPARE(fixture.Prompts.Asked.size(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(fixture.Prompts.Asked[0].Text, Overlap_Question);
        // The count covers both tables: the existing alarm alone after a No, or both alarms, also
        // when the second one went into the other table.
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), warned ? QStringLiteral("1") : QStringLiteral("2"));

        // Answering Yes stores the alarm all the same.
        if (warned) {
            fixture.Prompts.Answer_Yes_No(true);
            QVERIFY(fixture.Add_Alarm(table, added) > 0);
        }
    }

    // Two alarms share the time but not the day: the sound plays on Saturday from 08:00:00 to
    // 08:00:30, the control-only alarm is at 08:00:10 on Sunday. Moving the second to Saturday
    // creates the overlap. Adding and changing differ here: the type that is not checked when
    // added is checked when changed.
    void Overlap_When_Changing()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm sound;
        sound.Start.Time = QTime(8, 0);
        sound.File_Duration = 30000;
        sound.Days = Only_Day(0);
        const int sound_id = fixture.Add_Alarm(table, sound);
        TTest_Alarm control;
        control.Alarm_Type = TAlarm_Type(1);
        control.Start.Time = QTime(8, 0, 10);
        control.Days = Only_Day(1);
        const int control_id = fixture.Add_Alarm(table, control);
        // This alters only the local entry. The stored row stays on Sunday until the change is
        // saved, so the clash first arises in the edit below.
        control.Days = Only_Day(0);
        QVERIFY(fixture.Prompts.Asked.isEmpty());  // a new control-only alarm is not checked

        // The false says that no new sound file comes with the edit. Closes_Editor is false after
        // a No, so the operator can go on editing.
        const auto change = [&](int id, const TTest_Alarm& entry) {
            return fixture.Edit_Alarm(id, false, entry).Closes_Editor();
        };
        // A change to the control-only alarm is checked, and No keeps the row as it was.
        fixture.Prompts.Answer_Yes_No(false);
        QVERIFY(!change(control_id, control));
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        QCOMPARE(fixture.Value(QStringLiteral("select description from tbl_time where id = %1").arg(control_id)), QStringLiteral("bell"));
        // The alarm never overlaps itself.
        sound.Description = QStringLiteral("changed");
        // The time and day are unchanged, so the alarm's own row would match if the check did not
        // leave it out. No answer is queued, and the count of questions must stay at 1.
        QVERIFY(change(sound_id, sound));
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        QCOMPARE(fixture.Value(QStringLiteral("select description from tbl_time where id = %1").arg(sound_id)), QStringLiteral("changed"));
        // After the save the open list must stand on the edited alarm, because later actions such
        // as Delete work on the current row.
        QCOMPARE(fixture.Store->Query_Time->Field(QStringLiteral("id")).toInt(), sound_id);
    }

    // Pins the form in which a row is written: true is -1 and false is 0, the time has seconds,
    // and the file name is kept without its folder. Code that reads these columns relies on it.
    // The sound file is copied into Songs even though the alarm is of the control-only type.
    void Stored_Encoding_Of_A_Relative_Start()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm entry;
        entry.Start.Time = QTime(2, 12);  // Dhuhr, 12 minutes before
        entry.Start.Relative = true;
        entry.Start.Negative = true;
        entry.Alarm_Type = TAlarm_Type(1);
        entry.Sound_Path = Data_Folder_Path + QStringLiteral("/data/port.mp3");
        entry.Description = QStringLiteral("Control");
        const int id = fixture.Add_Alarm(table, entry);
        // Joining the columns checks them in one comparison. In SQL, joining with a null gives
        // null, so a column left unset would also fail it.
        QCOMPARE(fixture.Value(QStringLiteral("select run_time || '|' || is_lesson_start_relative || '|' || is_lesson_start_negative "
                                              "|| '|' || file_name || '|' || extension || '|' || file_duration || '|' || day1 "
                                              "|| '|' || output2 from tbl_time where id = %1").arg(id)),
                 QStringLiteral("02:12:00|-1|-1|port.mp3|mp3|0|-1|0"));
        QVERIFY(QFileInfo::exists(fixture.Songs_File(id, QStringLiteral("mp3"))));
    }

    void Weekday_Limit_data()
    {
        QTest::addColumn<int>("already");
        QTest::addColumn<bool>("refused");
        // The two rows stand on either side of the limit of 512 alarms for one weekday in one
        // table: with 511 present the 512th is still accepted, with 512 present a 513th is
        // refused.
        QTest::newRow("511 accept one more") << 511 << false;
        QTest::newRow("512 refuse") << 512 << true;
    }

    void Weekday_Limit()
    {
        QFETCH(int, already);
        QFETCH(bool, refused);
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        const int other = fixture.Add_Table(QStringLiteral("Term 2"));
        // The recursive query counts i from 1 to the wanted number and inserts one row for each,
        // so 511 gives exactly 511 rows. Writing them straight into the table avoids hundreds of
        // saves and the overlap question, as they all share 07:00:00.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
            "insert into tbl_time (profile_id, run_time, day1) select %2, '07:00:00', -1 from n").arg(already).arg(table));
        // 600 is above the limit on purpose: if the count were not confined to one table, Sunday
        // would be refused below.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
            "insert into tbl_time (profile_id, run_time, day2) select %1, '07:00:00', -1 from n").arg(other));

        BooleanArray days{true, true, false, false, false, false, false};
        // The array is both request and answer: CheckAddAlarm clears a day that is full and leaves
        // the others set, so one full weekday does not block the rest.
        Told(fixture.Prompts, fixture.Store->CheckAddAlarm(days, table));
        QCOMPARE(days[0], !refused);
        QVERIFY(days[1]);  // the other table's full Sunday does not count
        QCOMPARE(fixture.Prompts.Messages(),
                 refused ? QStringList{QStringLiteral("Adding an alarm is not allowed on Saturday")} : QStringList{});
    }

    void Replacing_An_Mp3_By_A_Wma()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        entry.File_Duration = 1567;
        const int id = fixture.Add_Alarm(table, entry);
        QVERIFY(QFileInfo::exists(fixture.Songs_File(id, QStringLiteral("mp3"))));

        // Each call starts again from the first entry, so an edit differs from it only in the
        // values set here.
        const auto edit = [&](bool replace, const QString& file, int duration) {
            TTest_Alarm changed = entry;
            changed.Sound_Path = file;
            changed.File_Duration = duration;
            changed.Description = QStringLiteral("new");
            changed.Start.Time = QTime(9, 0);
            return fixture.Edit_Alarm(id, replace, changed).Stored();
        };
        // Without a new file the sound columns and the stored file stay as they are.
        QVERIFY(edit(false, {}, 999));
        // The duration of 999 passed with the edit must be ignored, since it belongs to no new
        // sound: the row still says 1567.
        QCOMPARE(fixture.Value(QStringLiteral("select file_name || '|' || extension || '|' || file_duration from tbl_time")),
                 QStringLiteral("tone_1500ms.mp3|mp3|1567"));
        QVERIFY(QFileInfo::exists(fixture.Songs_File(id, QStringLiteral("mp3"))));

        QVERIFY(edit(true, TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma")), 2042));
        QCOMPARE(fixture.Value(QStringLiteral("select file_name || '|' || extension || '|' || file_duration || '|' || run_time from tbl_time")),
                 QStringLiteral("tone_2000ms.wma|wma|2042|09:00:00"));
        // The extension is part of the stored name, so the new file does not overwrite the old
        // one. The mp3 has to be removed as a step of its own or it would stay behind without a
        // row.
        QVERIFY(!QFileInfo::exists(fixture.Songs_File(id, QStringLiteral("mp3"))));
        QVERIFY(QFileInfo::exists(fixture.Songs_File(id, QStringLiteral("wma"))));
        QVERIFY(fixture.Prompts.Messages().isEmpty());
        // No work file is left beside it.
        QCOMPARE(QDir(Data_Folder_Path + QStringLiteral("/Songs")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("%1.wma").arg(id)});
    }

    // The stored file is the sound chosen: it is copied before it moves aside, so it stays.
    void Replacing_A_Sound_By_Its_Own_Stored_File()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        entry.File_Duration = 1567;
        const int id = fixture.Add_Alarm(table, entry);
        const QString stored = fixture.Songs_File(id, QStringLiteral("mp3"));

        // Source and target are now the same path. Moving the stored file aside before reading it
        // would take away the very sound that is to be copied.
        entry.Sound_Path = stored;
        QVERIFY(fixture.Edit_Alarm(id, true, entry).Stored());
        QVERIFY(fixture.Prompts.Messages().isEmpty());
        QFile copy(stored);
        QFile original(TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3")));
        QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        // Comparing the bytes catches a file that exists but came out empty or cut short.
        QCOMPARE(copy.readAll(), original.readAll());
        // Hidden files are listed too, because names that begin with a dot, like the .deleted ones
        // used when an alarm is deleted, would otherwise go unseen.
        QCOMPARE(QDir(Data_Folder_Path + QStringLiteral("/Songs")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("%1.mp3").arg(id)});
    }

    // The Arabic text is the product's own, word for word; English gets the same meaning.
    void Failed_Save_Leaves_No_Row_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("message");
        QTest::newRow("english") << false << QStringLiteral("Saving failed, please try again");
        // The space at the end belongs to the expected text; the comparison is exact, so trimming
        // it makes this row fail.
        QTest::newRow("arabic") << true << QStringLiteral(u"فشلت عملية الحفظ, عاود المحاولة مرة آخرى ");
    }

    void Failed_Save_Leaves_No_Row()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, message);
        TStore_Fixture fixture;
        Is_Arabic = arabic;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        // A file where the Songs folder should be: the folder cannot be made.
        QDir(Data_Folder_Path + QStringLiteral("/Songs")).removeRecursively();
        Write_File(Data_Folder_Path + QStringLiteral("/Songs"), "in the way");
        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        // The store is called directly here and not through Add_Alarm, so the table must be set by
        // hand.
        entry.Profile_Id = table;
        const TSave_Result result = Told(fixture.Prompts, fixture.Store->Insert_Into_DB_Lessons(entry));
        QCOMPARE(result.Outcome, TSave_Outcome::Failed);
        // A failed save closes the editor, unlike a No to the overlap question, which keeps it
        // open.
        QVERIFY(result.Closes_Editor());
        QCOMPARE(fixture.Prompts.Messages(), QStringList{message});
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("0"));
    }

    // Three deletes in turn: one cancelled, one that fails on the file, one that succeeds. Delete
    // takes the current row of Query_Time, which after List_All is the first alarm, so the first
    // two attempts concern that one.
    void Delete_One_Alarm()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        const int first = fixture.Add_Alarm(table, entry);
        entry.Start.Time = QTime(8, 0);
        const int second = fixture.Add_Alarm(table, entry);
        fixture.List_All(table);

        fixture.Prompts.Answer_Ok_Cancel(false);
        Told(fixture.Prompts, fixture.Store->Delete());
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("2"));
        QCOMPARE(fixture.Prompts.Asked[0].Text,
                 QStringLiteral("Are you sure you want to delete the selected alarm?\r\rbell"));

        // A stored file that cannot be moved out of the way (a folder holds its place) keeps
        // its row and stays where it is; the message ends with the system's error number.
        const QString blocker = Data_Folder_Path + QStringLiteral("/Songs/.%1.mp3.deleted").arg(first);
        // Writing a file below the blocker's path makes the blocker a folder. A file cannot be
        // renamed onto a folder, and the system reports EISDIR for it, the number expected in the
        // message.
        Write_File(blocker + QStringLiteral("/inside"), "x");
        fixture.Prompts.Answer_Ok_Cancel(true);
        QVERIFY(!Told(fixture.Prompts, fixture.Store->Delete()).Deleted);
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("Deleting failed. Make sure the file is closed, then try again (error %1)").arg(EISDIR)});
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("2"));
        QVERIFY(QFileInfo::exists(fixture.Songs_File(first, QStringLiteral("mp3"))));
        QDir(blocker).removeRecursively();

        // Moves the current row to the second alarm, as Delete has no id to go by.
        fixture.Store->Query_Time->Locate(QStringLiteral("id"), second);
        fixture.Prompts.Answer_Ok_Cancel(true);
        Told(fixture.Prompts, fixture.Store->Delete());
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(id) from tbl_time")), QString::number(first));
        QVERIFY(!QFileInfo::exists(fixture.Songs_File(second, QStringLiteral("mp3"))));
        // The open list must have followed the delete and not only the table.
        QCOMPARE(fixture.Store->Query_Time->Record_Count(), 1);
        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
    }

    // Once the row is gone, a stored file that cannot be removed (here a folder in its place)
    // is named to the operator rather than left in silence; the next delete goes ahead.
    void Delete_Reports_What_It_Could_Not_Remove()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        TTest_Alarm entry;
        const int odd = fixture.Add_Alarm(table, entry);
        entry.Start.Time = QTime(8, 0);
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        const int next = fixture.Add_Alarm(table, entry);
        // The folder can be renamed to its .deleted name, but it is not empty and cannot be
        // removed as a file. The failure therefore comes after the row is gone, unlike the blocked
        // rename in Delete_One_Alarm.
        Write_File(fixture.Songs_File(odd, QStringLiteral("mp3")) + QStringLiteral("/inside"), "x");
        // The alarm was added without a sound, so its extension is set by hand to make the store
        // look for an mp3 under its id.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("update tbl_time set extension = 'mp3' where id = %1").arg(odd));
        fixture.List_All(table);

        fixture.Prompts.Answer_Ok_Cancel(true);
        QVERIFY(Told(fixture.Prompts, fixture.Store->Delete()).Deleted);
        QCOMPARE(fixture.Prompts.Messages().size(), 1);
        QVERIFY2(fixture.Prompts.Messages()[0].contains(QStringLiteral("/Songs/.%1.mp3.deleted").arg(odd)),
                 qPrintable(fixture.Prompts.Messages()[0]));

        // Nothing is listed or located again: after the first delete the current row must already
        // be the next alarm.
        fixture.Prompts.Answer_Ok_Cancel(true);
        QVERIFY(Told(fixture.Prompts, fixture.Store->Delete()).Deleted);
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("0"));
        QVERIFY(!QFileInfo::exists(fixture.Songs_File(next, QStringLiteral("mp3"))));
        // Still the one message from the first delete; the second adds none.
        QCOMPARE(fixture.Prompts.Messages().size(), 1);
    }

    // Delete_All must remove what the filter shows and nothing else. Of ten alarms, i = 0 to 2
    // fall on Monday (index 2) and the other seven on Saturday, so three go and seven stay, each
    // with its file.
    void Delete_All_Under_A_Filter()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Term 1"));
        QList<int> monday, others;
        for (int i = 0; i < 10; ++i) {
            TTest_Alarm entry;
            entry.Start.Time = QTime(7, i);
            entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
            entry.Days = Only_Day(i < 3 ? 2 : 0);
            (i < 3 ? monday : others) << fixture.Add_Alarm(table, entry);
        }
        std::array<bool, 8> outputs;
        // A std::array of bool declared without a value holds undefined contents, so it is filled
        // before use. All eight are on, so that the weekday is what narrows the list.
        outputs.fill(true);
        fixture.Store->Filter_Lessons(Only_Day(2), outputs, false, false, false, table);
        QCOMPARE(fixture.Store->Query_Time->Record_Count(), 3);

        fixture.Prompts.Answer_Ok_Cancel(true);
        // Delete_All asks twice. A Cancel at the second question must still keep all ten rows.
        fixture.Prompts.Answer_Ok_Cancel(false);
        Told(fixture.Prompts, fixture.Store->Delete_All());
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("10"));

        fixture.Prompts.Answer_Ok_Cancel(true);
        fixture.Prompts.Answer_Ok_Cancel(true);
        Told(fixture.Prompts, fixture.Store->Delete_All());
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from tbl_time")), QStringLiteral("7"));
        for (int id : monday)
            QVERIFY(!QFileInfo::exists(fixture.Songs_File(id, QStringLiteral("mp3"))));
        for (int id : others)
            QVERIFY(QFileInfo::exists(fixture.Songs_File(id, QStringLiteral("mp3"))));
        // Each run asked two questions, so index 3 is the second question of the second run, the
        // last one before the rows go, and it carries the error icon.
        QCOMPARE(fixture.Prompts.Asked[3].Icon, TMessage_Kind::Error);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TTest_Alarms)
#include "test_alarms.moc"
