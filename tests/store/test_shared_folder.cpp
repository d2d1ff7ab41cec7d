// Two programs on one data folder, and states that a change killed or raced halfway
// leaves behind. The second program is a real jaras-cli process: once at a fixed point
// between this program's read and its change (the change must look again under its
// lock), and in rounds of two jaras-cli processes started together. The repairs at the
// opening of a writing connection are shown on folders damaged as those races and older
// versions damaged them, opened by jaras-cli.

#include "support/crowded_schedule.h"
#include "support/fixtures.h"
#include "support/plain_sql.h"
#include "support/store_fixture.h"

#include "store/schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

struct TRun
{
    int Status = -1;
    QString Out;
    QString Err;
};

QProcess* Start_Cli(const QString& root, const QStringList& args)
{
    auto* process = new QProcess;
    process->start(QStringLiteral(JARAS_CLI), QStringList{QStringLiteral("--root"), root} + args);
    return process;
}

TRun Finish(QProcess* process)
{
    TRun run;
    // A guard against a hung child, not a measure of time.
    if (process->waitForFinished(120000) && process->exitStatus() == QProcess::NormalExit)
        run.Status = process->exitCode();
    run.Out = QString::fromUtf8(process->readAllStandardOutput());
    run.Err = QString::fromUtf8(process->readAllStandardError());
    delete process;
    return run;
}

TRun Cli(const QString& root, const QStringList& args)
{
    return Finish(Start_Cli(root, args));
}

// Read as another tool would, without the program's own opening (which would repair
// what the test looks for).
QStringList Rows(const QString& folder, const QString& statement)
{
    return Plain_Sql_Rows(folder, statement);
}

QStringList Songs(const QString& folder)
{
    return QDir(folder + QStringLiteral("/Songs")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Stored names the rows give ("<id>.<extension>"), sorted.
QStringList Named_Files(const QString& folder)
{
    QStringList names = Rows(folder, QStringLiteral("select id || '.' || extension from tbl_time"));
    names.sort();
    return names;
}

// What no single change may leave: an alarm of no table, a file of Songs/ that no row
// names (work names included), a row without its file, tables with none active.
QStringList Broken(const QString& folder)
{
    QStringList broken;
    for (const QString& row :
         Rows(folder, QStringLiteral("select id from tbl_time where profile_id not in (select id from profiles)")))
        broken << QStringLiteral("alarm of no table: ") + row;
    const QStringList files = Songs(folder);
    const QStringList named = Named_Files(folder);
    for (const QString& file : files) {
        if (!named.contains(file))
            broken << QStringLiteral("file without row: ") + file;
    }
    for (const QString& name : named) {
        if (!files.contains(name))
            broken << QStringLiteral("row without file: ") + name;
    }
    if (Rows(folder, QStringLiteral("select count(*) from profiles where is_active")).value(0)
            == QLatin1String("0")
        && Rows(folder, QStringLiteral("select count(*) from profiles")).value(0) != QLatin1String("0"))
        broken << QStringLiteral("tables with none active");
    return broken;
}

const QString Alarm_Gone_Words = QStringLiteral("no longer exists");

enum class TRace { Edit_With_Sound, Edit_Without_Sound, Delete_Alarm, Add_To_Table, Delete_Table, Rename_Table };

}  // namespace

Q_DECLARE_METATYPE(TRace)

class TTest_Shared_Folder : public QObject
{
    Q_OBJECT

private slots:
    // This program has read the alarm (or chosen the table); jaras-cli deletes it; then
    // this program makes its change. Nothing is stored, no file is left, and the operator
    // reads, in the interface language, that the alarm or table no longer exists.
    void Change_After_Another_Program_Deleted_Its_Row_data()
    {
        QTest::addColumn<TRace>("race");
        QTest::addColumn<bool>("arabic");
        const struct
        {
            const char* Name;
            TRace Race;
        } rows[] = {
            {"edit with a new sound after alarm delete", TRace::Edit_With_Sound},
            {"edit without a sound after alarm delete", TRace::Edit_Without_Sound},
            {"alarm delete after alarm delete", TRace::Delete_Alarm},
            {"alarm add after table delete", TRace::Add_To_Table},
            {"table delete after table delete", TRace::Delete_Table},
            {"table rename after table delete", TRace::Rename_Table},
        };
        for (const auto& row : rows) {
            QTest::addRow("%s, English", row.Name) << row.Race << false;
            QTest::addRow("%s, Arabic", row.Name) << row.Race << true;
        }
    }

    void Change_After_Another_Program_Deleted_Its_Row()
    {
        QFETCH(TRace, race);
        QFETCH(bool, arabic);
        TStore_Fixture fixture;
        const int doomed = fixture.Add_Table(QStringLiteral("Doomed"));
        const int other = fixture.Add_Table(QStringLiteral("Other"));
        fixture.Store->Save_Group_ID(doomed);
        TTest_Alarm alarm;
        alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        alarm.File_Duration = 1500;
        const int id = fixture.Add_Alarm(doomed, alarm);
        fixture.Add_Alarm(other, alarm);
        QVERIFY(id > 0);
        const QString root = Data_Root_Path;
        const bool table_race = race == TRace::Add_To_Table || race == TRace::Delete_Table || race == TRace::Rename_Table;

        // This program's read, as the window's list or a command's lookup makes it.
        QVERIFY(fixture.Store->Select_Alarm(id));
        TAlarm changed = fixture.Store->Current_Alarm();
        changed.Description = QStringLiteral("changed");
        changed.Start.Time = QTime(9, 0);
        changed.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"));
        changed.File_Duration = 2000;
        const TRun other_program = table_race
            ? Cli(root, {QStringLiteral("--yes"), QStringLiteral("table"), QStringLiteral("delete"), QStringLiteral("Doomed")})
            : Cli(root, {QStringLiteral("--yes"), QStringLiteral("alarm"), QStringLiteral("delete"), QString::number(id)});
        QVERIFY2(other_program.Status == 0, qPrintable(other_program.Err));
        const QStringList files_before = Songs(Data_Folder_Path);

        Is_Arabic = arabic;
        bool stored = true;
        switch (race) {
        case TRace::Edit_With_Sound:
            stored = Told(fixture.Prompts, fixture.Store->Edit_Inside_DB_Lessons(true, changed)).Stored();
            break;
        case TRace::Edit_Without_Sound:
            stored = Told(fixture.Prompts, fixture.Store->Edit_Inside_DB_Lessons(false, changed)).Stored();
            break;
        case TRace::Delete_Alarm:
            fixture.Prompts.Answer_Ok_Cancel(true);
            stored = Told(fixture.Prompts, fixture.Store->Delete()).Deleted;
            break;
        case TRace::Add_To_Table:
            changed.Profile_Id = doomed;
            stored = Told(fixture.Prompts, fixture.Store->Insert_Into_DB_Lessons(changed)).Stored();
            break;
        case TRace::Delete_Table:
            stored = Told(fixture.Prompts, fixture.Store->Delete_AlarmGroup(doomed)).Deleted;
            break;
        case TRace::Rename_Table: {
            const TTable_Result renamed = Told(fixture.Prompts, fixture.Store->Update_AlarmGroup(doomed, QStringLiteral("Renamed")));
            QCOMPARE(renamed.Check, TTable_Name_Check::Gone);
            stored = renamed.Stored();
            break;
        }
        }
        QVERIFY(!stored);
        const QString told = fixture.Prompts.Messages().join(QLatin1Char('\n'));
        const QString words = table_race ? (arabic ? QStringLiteral(u"جدول التنبيهات رقم %1 لم يعد موجوداً")
                                                   : QStringLiteral("The alarm table with the id %1 no longer exists"))
                                                 .arg(doomed)
                                         : (arabic ? QStringLiteral(u"التنبيه رقم %1 لم يعد موجوداً")
                                                   : QStringLiteral("The alarm with the id %1 no longer exists"))
                                                 .arg(id);
        QVERIFY2(told.contains(words), qPrintable(told));
        QCOMPARE(fixture.Prompts.Messages().size(), 1);
        // Nothing came in: no row, no file, not even for a moment's work name.
        QCOMPARE(Songs(Data_Folder_Path), files_before);
        QCOMPARE(Rows(Data_Folder_Path, QStringLiteral("select count(*) from tbl_time where id = %1 or profile_id = %2")
                                            .arg(id)
                                            .arg(doomed)),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(Broken(Data_Folder_Path), QStringList());
        // The list no longer shows an alarm that has gone.
        if (!table_race)
            QVERIFY(!fixture.Store->Query_Time->Locate(QStringLiteral("id"), id));
    }

    // This program's list read the alarm with its MP3; jaras-cli then gave it a WMA;
    // deleting it here must take the file the row names now, not the one the list shows.
    void Delete_After_Another_Program_Changed_Its_Sound()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("Morning"));
        fixture.Store->Save_Group_ID(table);
        TTest_Alarm alarm;
        alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        alarm.File_Duration = 1500;
        const int id = fixture.Add_Alarm(table, alarm);
        QVERIFY(fixture.Store->Select_Alarm(id));
        const TRun edited = Cli(Data_Root_Path, {QStringLiteral("--yes"), QStringLiteral("alarm"), QStringLiteral("edit"),
                                                 QString::number(id), QStringLiteral("--sound"),
                                                 TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"))});
        QVERIFY2(edited.Status == 0, qPrintable(edited.Err));
        QCOMPARE(Songs(Data_Folder_Path), QStringList{QStringLiteral("%1.wma").arg(id)});

        fixture.Prompts.Answer_Ok_Cancel(true);
        QVERIFY(Told(fixture.Prompts, fixture.Store->Delete()).Deleted);

        QCOMPARE(Songs(Data_Folder_Path), QStringList());
        QCOMPARE(Broken(Data_Folder_Path), QStringList());
    }

    // Two jaras-cli processes started together, round after round. Whichever wins, what
    // each says is true: an exit status 0 is a change that was made; a refusal names the
    // alarm or table that has gone; and neither leaves a file or row that nothing shows.
    void Two_Programs_Racing_data()
    {
        QTest::addColumn<bool>("on_a_table");
        QTest::newRow("alarm edit --sound racing alarm delete") << false;
        QTest::newRow("alarm add --table racing table delete") << true;
    }

    void Two_Programs_Racing()
    {
        QFETCH(bool, on_a_table);
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.path() + QStringLiteral("/root"), {QStringLiteral("School")});
        const QString folder = root + QStringLiteral("School");
        const QString first_sound = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        const QString second_sound = TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"));
        QCOMPARE(Cli(root, {QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Keep")}).Status, 0);

        const int rounds = 20;
        int refused = 0;
        int under_lock = 0;
        QStringList broken_rounds;
        QStringList seen_broken;
        for (int round = 0; round < rounds; ++round) {
            const QString table = QStringLiteral("T%1").arg(round);
            QCOMPARE(Cli(root, {QStringLiteral("table"), QStringLiteral("add"), table}).Status, 0);
            const TRun added = Cli(root, {QStringLiteral("alarm"), QStringLiteral("add"), QStringLiteral("--table"), table,
                                          QStringLiteral("--at"), QStringLiteral("07:00"), QStringLiteral("--sound"),
                                          first_sound});
            QCOMPARE(added.Status, 0);
            const QString id = added.Out.trimmed();

            QProcess* change = nullptr;
            QProcess* deletion = nullptr;
            if (on_a_table) {
                change = Start_Cli(root, {QStringLiteral("--yes"), QStringLiteral("alarm"), QStringLiteral("add"),
                                          QStringLiteral("--table"), table, QStringLiteral("--at"),
                                          QStringLiteral("09:00"), QStringLiteral("--sound"), second_sound});
                deletion = Start_Cli(root, {QStringLiteral("--yes"), QStringLiteral("table"), QStringLiteral("delete"), table});
            } else {
                change = Start_Cli(root, {QStringLiteral("--yes"), QStringLiteral("alarm"), QStringLiteral("edit"), id,
                                          QStringLiteral("--sound"), second_sound});
                deletion = Start_Cli(root, {QStringLiteral("--yes"), QStringLiteral("alarm"), QStringLiteral("delete"), id});
            }
            const TRun changed = Finish(change);
            const TRun deleted = Finish(deletion);
            QVERIFY2(deleted.Status == 0, qPrintable(deleted.Err));
            if (changed.Status != 0) {
                ++refused;
                under_lock += changed.Err.contains(Alarm_Gone_Words) ? 1 : 0;
                // Gone before the change looked (under its lock, or at its first read).
                QVERIFY2(changed.Err.contains(Alarm_Gone_Words) || changed.Err.contains(QStringLiteral("does not exist"))
                             || changed.Err.contains(QStringLiteral("There is no alarm with the id")),
                         qPrintable(changed.Err));
                QCOMPARE(changed.Status, 1);
            }
            // Looked at before any later program opens the folder and repairs it.
            QStringList broken = Broken(folder);
            for (const QString& earlier : seen_broken)
                broken.removeAll(earlier);
            seen_broken << broken;
            if (!broken.isEmpty())
                broken_rounds << QStringLiteral("round %1 (%2 exit %3): ").arg(round).arg(id).arg(changed.Status)
                                     + broken.join(QStringLiteral(", "));
        }
        qInfo("%d of %d changes found their row gone, %d of them under their lock", refused, rounds, under_lock);
        QVERIFY2(broken_rounds.isEmpty(), qPrintable(broken_rounds.join(QStringLiteral("; "))));
    }

    // Programs adding to the last free place of a Saturday at the same moment, or moving
    // an alarm of theirs onto it: the count and the insert or change are one write
    // transaction, so one of them takes the place and the others are refused whole,
    // whatever runs beside.
    void Parallel_Adds_Keep_The_Day_Limits_data()
    {
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("per_table");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("edit");
        QTest::newRow("the clock's 5461 a day, over 15 tables") << 15 << 364 << 5461 << false;
        QTest::newRow("a table's 512 a day") << 1 << 511 << 512 << false;
        // A change counts only the clock's limit: a table's 512 binds new alarms.
        QTest::newRow("edits onto the clock's 5461 a day") << 15 << 364 << 5461 << true;
    }

    void Parallel_Adds_Keep_The_Day_Limits()
    {
        QFETCH(int, tables);
        QFETCH(int, per_table);
        QFETCH(int, limit);
        QFETCH(bool, edit);
        const int rounds = 3;
        const int programs = 4;
        for (int round = 0; round < rounds; ++round) {
            QTemporaryDir dir;
            const QString root = Make_Data_Root(dir.path() + QStringLiteral("/root"), {QStringLiteral("School")});
            const QString folder = root + QStringLiteral("School");
            Rows(folder, QStringLiteral("delete from profiles"));
            for (const QString& statement : Crowded_Schedule(tables, per_table, QStringLiteral("day1")))
                Rows(folder, statement);
            // For the edits: one alarm each on Sunday only, late in the evening of table 1.
            const int first_moved = tables * per_table + 1;
            if (edit)
                Rows(folder, QStringLiteral("insert into tbl_time (id, profile_id, run_time, lesson_finish_time, "
                                            "file_duration, file_name, extension, description, task_name, output1, day2) "
                                            "select id + %1, 1, printf('23:%02d:00', id), '00:00:00', 1000, file_name, "
                                            "extension, 'Moved ' || id, '', -1, -1 from tbl_time where id <= %2")
                                 .arg(first_moved - 1)
                                 .arg(programs));
            QCOMPARE(Rows(folder, QStringLiteral("select count(*) from tbl_time where day1")),
                     QStringList{QString::number(limit - 1)});

            QList<QProcess*> running;
            for (int program = 0; program < programs; ++program)
                running << Start_Cli(root, edit ? QStringList{QStringLiteral("--lang"), QStringLiteral("en"),
                                                              QStringLiteral("--yes"), QStringLiteral("alarm"),
                                                              QStringLiteral("edit"),
                                                              QString::number(first_moved + program),
                                                              QStringLiteral("--days"), QStringLiteral("sat")}
                                                : QStringList{QStringLiteral("--lang"), QStringLiteral("en"),
                                                              QStringLiteral("alarm"), QStringLiteral("add"),
                                                              QStringLiteral("--table-id"), QStringLiteral("1"),
                                                              QStringLiteral("--at"), QStringLiteral("23:50"),
                                                              QStringLiteral("--type"), QStringLiteral("control"),
                                                              QStringLiteral("--outputs"), QStringLiteral("1"),
                                                              QStringLiteral("--days"), QStringLiteral("sat")});
            int stored = 0;
            for (QProcess* process : running) {
                const TRun run = Finish(process);
                if (run.Status == 0) {
                    ++stored;
                    continue;
                }
                QCOMPARE(run.Status, 1);
                QVERIFY2(run.Err.contains(QStringLiteral("None of the days chosen has room for the alarm; nothing was stored")),
                         qPrintable(run.Err));
                QVERIFY2(run.Err.contains(QStringLiteral("Saturday")), qPrintable(run.Err));
            }
            QCOMPARE(Rows(folder, QStringLiteral("select count(*) from tbl_time where day1")), QStringList{QString::number(limit)});
            QCOMPARE(stored, 1);
            // No alarm of the refused ones stayed behind without its days; the refused
            // changes left their alarms on Sunday.
            QCOMPARE(Rows(folder, QStringLiteral("select count(*) from tbl_time")),
                     QStringList{QString::number(edit ? limit - 1 + programs : limit)});
            QCOMPARE(Rows(folder, QStringLiteral("select count(*) from tbl_time where day2")),
                     QStringList{QString::number(edit ? programs - 1 : 0)});
        }
    }

    // A kill between a table delete's commit and the choice of the next active table,
    // as an older version left it, and the other damage that races and older versions
    // left: a writing jaras-cli command repairs it at its opening, a listing one does not
    // write, and files of other names stay.
    void Opening_Repairs_What_Nothing_Else_Does_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("broken_result");
        QTest::addColumn<QString>("repaired_result");

        const QStringList add{QStringLiteral("alarm"), QStringLiteral("add"), QStringLiteral("--type"),
                              QStringLiteral("control"), QStringLiteral("--at"), QStringLiteral("12:00"),
                              QStringLiteral("--outputs"), QStringLiteral("1")};
        const QStringList tables{QStringLiteral("tables")};
        const QString active = QStringLiteral("select group_concat(profile_name) from profiles where is_active");
        const QString index = QStringLiteral(
            "select count(*) from pragma_index_list('tbl_time') l, pragma_index_info(l.name) i "
            "where i.seqno = 0 and lower(i.name) = 'profile_id'");
        const QString strays = QStringLiteral("select count(*) from tbl_time where profile_id not in (select id from profiles)");
        const QString none_active = QStringLiteral("update profiles set is_active = 0");
        QTest::newRow("no active table, alarm add") << none_active << add << active << "" << "A";
        QTest::newRow("no active table, tables reads only") << none_active << tables << active << "" << "";
        QTest::newRow("no index, alarm add") << QStringLiteral("drop index tbl_time_profile") << add << index << "0" << "1";
        QTest::newRow("no index, tables reads only") << QStringLiteral("drop index tbl_time_profile") << tables << index << "0"
                                                     << "0";
        QTest::newRow("alarms of a deleted table, alarm add") << QStringLiteral("delete from profiles where profile_name = 'B'")
                                                              << add << strays << "1" << "0";
    }

    void Opening_Repairs_What_Nothing_Else_Does()
    {
        QFETCH(QString, damage);
        QFETCH(QStringList, command);
        QFETCH(QString, check);
        QFETCH(QString, broken_result);
        QFETCH(QString, repaired_result);
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.path() + QStringLiteral("/root"), {QStringLiteral("School")});
        const QString folder = root + QStringLiteral("School");
        for (const char* table : {"A", "B"})
            QCOMPARE(Cli(root, {QStringLiteral("table"), QStringLiteral("add"), QLatin1String(table)}).Status, 0);
        const QString sound = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        for (const char* table : {"A", "B"})
            QCOMPARE(Cli(root, {QStringLiteral("alarm"), QStringLiteral("add"), QStringLiteral("--table"),
                                QLatin1String(table), QStringLiteral("--at"), QStringLiteral("07:00"),
                                QStringLiteral("--sound"), sound})
                         .Status,
                     0);
        QCOMPARE(Rows(folder, damage), QStringList());
        QCOMPARE(Rows(folder, check).value(0), broken_result);
        const QByteArray before = Read_File(folder + QStringLiteral("/data/Bell_Periods.mdb"));

        const TRun run = Cli(root, command);
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QCOMPARE(Rows(folder, check).value(0), repaired_result);
        if (command.first() == QLatin1String("tables")) {
            QCOMPARE(Read_File(folder + QStringLiteral("/data/Bell_Periods.mdb")), before);
            return;
        }
        QCOMPARE(Broken(folder), QStringList());
        // The active table's list, which a folder with none active refused for good.
        const TRun listed = Cli(root, {QStringLiteral("alarm"), QStringLiteral("list")});
        QVERIFY2(listed.Status == 0, qPrintable(listed.Err));
    }

    // Files named like stored sounds that no row names are removed at the opening; names
    // of any other form are the operator's and stay.
    void Opening_Removes_Only_Stored_Names_Without_A_Row()
    {
        TStore_Fixture fixture;
        const int table = fixture.Add_Table(QStringLiteral("A"));
        TTest_Alarm alarm;
        alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        const int id = fixture.Add_Alarm(table, alarm);
        QCOMPARE(id, 1);
        const QString songs = Data_Folder_Path + QStringLiteral("/Songs/");
        // Row 1 is "1.mp3"; its name in capitals is the same file on the operator's system.
        QVERIFY(QFile::rename(songs + QStringLiteral("1.mp3"), songs + QStringLiteral("1.MP3")));
        for (const char* name : {"1.wma", "77.mp3", "notes.txt", "077.mp3", "7.mp3.bak", "readme", "0.mp3", "x7.mp3"})
            Write_File(songs + QLatin1String(name), "x");
        fixture.Store.reset();
        fixture.Data_Module.Close_Database();
        const TRun run = Cli(Data_Root_Path, {QStringLiteral("--yes"), QStringLiteral("alarm"), QStringLiteral("edit"),
                                              QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("kept")});
        QVERIFY2(run.Status == 0, qPrintable(run.Err));
        QCOMPARE(Songs(Data_Folder_Path), (QStringList{QStringLiteral("0.mp3"), QStringLiteral("077.mp3"),
                                                        QStringLiteral("1.MP3"), QStringLiteral("7.mp3.bak"),
                                                        QStringLiteral("notes.txt"), QStringLiteral("readme"),
                                                        QStringLiteral("x7.mp3")}));
    }

    // A database that a newer version made is listed but never changed, and the
    // operator is told why; a folder where the database file should be is named as such.
    void Newer_Database_Is_Listed_Not_Changed()
    {
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.path() + QStringLiteral("/root"), {QStringLiteral("School")});
        const QString folder = root + QStringLiteral("School");
        QCOMPARE(Cli(root, {QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Morning")}).Status, 0);
        QCOMPARE(Rows(folder, QStringLiteral("PRAGMA user_version = %1").arg(Schema_Version + 1)), QStringList());
        const QString database = folder + QStringLiteral("/data/Bell_Periods.mdb");
        const QByteArray before = Read_File(database);

        const TRun listed = Cli(root, {QStringLiteral("tables")});
        QCOMPARE(listed.Status, 0);
        QVERIFY2(listed.Out.contains(QStringLiteral("Morning")), qPrintable(listed.Out));
        for (const QStringList& change : {QStringList{QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Evening")},
                                          QStringList{QStringLiteral("--yes"), QStringLiteral("table"),
                                                      QStringLiteral("delete"), QStringLiteral("Morning")}}) {
            const TRun refused = Cli(root, change);
            QCOMPARE(refused.Status, 1);
            QVERIFY2(refused.Err.contains(QStringLiteral("made by a newer version of Jaras")), qPrintable(refused.Err));
        }
        QCOMPARE(Read_File(database), before);
    }
};

QTEST_GUILESS_MAIN(TTest_Shared_Folder)

#include "test_shared_folder.moc"
