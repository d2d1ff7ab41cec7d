// Changes that move rows and their sound files, under faults: another connection holding
// the database, a full disk (a real file size limit), a file that cannot be moved, a Songs
// folder that allows no changes, a chosen sound that cannot be read, the program killed
// at each step, two programs adding at once. Every case ends, after the
// data folder is opened again, with the rows and Songs/ of before the change or of after
// it, never a row without its file or a file without its row.

#include "support/fixtures.h"
#include "support/mounted_disk.h"
#include "support/plain_sql.h"
#include "support/store_fixture.h"

#include "store/database_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace {

enum class TOperation { Insert, Replace, Delete, Delete_All, Delete_Table };
enum class TFault { Writer_Lock, Reader_Lock, Disk_Full, Copy_Disk_Full, Name_Blocked, Songs_Immutable, Sound_Unreadable };

const QString Save_Failed = QStringLiteral("Saving failed, please try again");
const QString Replace_Failed = QStringLiteral("Replacing the sound file failed. Close the open file, then try again");
const QString Delete_Failed = QStringLiteral("Deleting failed. Make sure the file is closed, then try again (error %1)");
const QString File_Busy = QStringLiteral("The file of \"bell\" cannot be deleted. Close the sound file first");
// The reaction of a change that the store leaves to its caller.
const QString Threw = QStringLiteral("database error");
// Failures the operator can act on, in the operator's language; <path> is the Songs folder
// or the chosen sound, whichever is at fault.
const QString Too_Large = QStringLiteral("The sound file is too large for the disk that holds the sound files, so the "
                                         "alarm was not %1:\n<path>\nChoose a smaller sound file, then try again.");
const QString No_Changes = QStringLiteral("The folder of the sound files does not allow changes, so the alarm was not %1:\n"
                                          "<path>\nAllow changes to this folder (or ask the computer's administrator to), "
                                          "then try again.");
const QString Unreadable = QStringLiteral("The chosen sound file could not be read, so the alarm was not %1:\n<path>\n"
                                          "Check that the file is still there and can be opened, then try again.");

// Sounds of 1 MiB, larger than the file size limit of a nearly full disk.
QString Sound(const QString& folder, const char* name, char fill)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (!QFileInfo::exists(path))
        Write_File(path, QByteArray(1 << 20, fill));
    return path;
}

// Table A (id 1, active) with alarms 1 and 2, table B (id 2) with alarm 3; each with its sound.
// The sounds the changes bring in are made beside the data root, before any fault.
void Build_Folder(TStore_Fixture& fixture)
{
    Sound(fixture.Dir.path(), "new.mp3", 'i');
    Sound(fixture.Dir.path(), "new.wma", 'r');
    const int a = fixture.Add_Table(QStringLiteral("A"));
    const int b = fixture.Add_Table(QStringLiteral("B"));
    // A is the active table, as the window and jaras-cli leave the one chosen last.
    fixture.Store->Save_Group_ID(a);
    TTest_Alarm alarm;
    alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
    fixture.Add_Alarm(a, alarm);
    alarm.Start.Time = QTime(8, 0);
    fixture.Add_Alarm(a, alarm);
    alarm.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"));
    fixture.Add_Alarm(b, alarm);
}

// The change under test, as the window or jaras-cli makes it. `sounds` holds the sounds
// it brings in.
void Run_Operation(TRemarks& store, TScripted_Prompts& prompts, TOperation operation, const QString& sounds)
{
    switch (operation) {
    case TOperation::Insert: {
        TTest_Alarm alarm;
        alarm.Start.Time = QTime(10, 0);
        alarm.Profile_Id = 1;
        alarm.Description = QStringLiteral("new");
        alarm.Sound_Path = Sound(sounds, "new.mp3", 'i');
        Told(prompts, store.Insert_Into_DB_Lessons(alarm));
        break;
    }
    case TOperation::Replace: {
        store.Select_Alarm(1);
        TAlarm alarm = store.Current_Alarm();
        alarm.Sound_Path = Sound(sounds, "new.wma", 'r');
        alarm.File_Duration = 2000;
        Told(prompts, store.Edit_Inside_DB_Lessons(true, alarm));
        break;
    }
    case TOperation::Delete:
        store.Select_Alarm(1);
        prompts.Answer_Ok_Cancel(true);
        Told(prompts, store.Delete());
        break;
    case TOperation::Delete_All:
        // The list of table A: alarms 1 and 2.
        store.Select_Alarm(1);
        prompts.Answer_Ok_Cancel(true);
        prompts.Answer_Ok_Cancel(true);
        Told(prompts, store.Delete_All());
        break;
    case TOperation::Delete_Table:
        Told(prompts, store.Delete_AlarmGroup(1));
        break;
    }
}

// The tables (the active one marked), the alarms' sound columns and every file of Songs/
// with a digest of its bytes.
QStringList State(TForm_DataModule& module)
{
    QStringList state;
    TQuery& rows = module.Query_Temp;
    module.Open_Temp_Query(QStringLiteral(
        "select id || ' ' || profile_name || iif(is_active, ' active', '') from profiles order by id"));
    for (rows.First(); !rows.Eof(); rows.Next())
        state << QStringLiteral("table ") + rows.Field(0).toString();
    module.Open_Temp_Query(QStringLiteral("select id || ' ' || profile_id || ' ' || file_name || ' ' || extension || ' ' "
                                          "|| file_duration || ' ' || description from tbl_time order by id"));
    for (rows.First(); !rows.Eof(); rows.Next())
        state << QStringLiteral("alarm ") + rows.Field(0).toString();
    const QDir songs(Data_Folder_Path + QStringLiteral("/Songs"));
    for (const QString& name : songs.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        QFile file(songs.filePath(name));
        file.open(QIODevice::ReadOnly);
        state << QStringLiteral("file %1 %2").arg(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().left(8));
    }
    return state;
}

// Rows whose stored file is missing and files of Songs/ that no row names.
QStringList Unpaired(const QStringList& state)
{
    QSet<QString> stored_names;
    QStringList unpaired;
    for (const QString& line : state) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("alarm"))
            stored_names << words[1] + QLatin1Char('.') + words[4];
    }
    QSet<QString> files;
    for (const QString& line : state) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words[0] != QLatin1String("file"))
            continue;
        files << words[1];
        if (!stored_names.contains(words[1]))
            unpaired << QStringLiteral("file without row: ") + words[1];
    }
    for (const QString& name : stored_names) {
        if (!files.contains(name))
            unpaired << QStringLiteral("row without file: ") + name;
    }
    return unpaired;
}

// The state after the change on an identical folder with nothing in the way.
QStringList State_After(TOperation operation)
{
    TStore_Fixture twin;
    Build_Folder(twin);
    Run_Operation(*twin.Store, twin.Prompts, operation, twin.Dir.path());
    return State(twin.Data_Module);
}

// Opens the folder's database again, as the next start of the program does.
void Reopen(TStore_Fixture& fixture)
{
    fixture.Store.reset();
    fixture.Data_Module.Close_Database();
    fixture.Data_Module.Connect_Database();
    fixture.Store = std::make_unique<TRemarks>(fixture.Data_Module, fixture.Prompts);
}

// A second connection to the same database, holding its lock until destroyed.
class TLock_Holder
{
public:
    TLock_Holder(const QString& database, const QStringList& statements) : Db(database)
    {
        QVERIFY2(Db.Is_Open(), qPrintable(Db.Error()));
        for (const QString& statement : statements)
            QVERIFY2(Db.Exec(statement), qPrintable(Db.Error()));
    }
    ~TLock_Holder() { Db.Exec(QStringLiteral("ROLLBACK")); }

private:
    TPlain_Sql Db;
};

// A full disk for this process's writes to files, lifted when destroyed.
class TFile_Size_Limit
{
public:
    explicit TFile_Size_Limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFile_Size_Limit() { setrlimit(RLIMIT_FSIZE, &Saved); }

private:
    rlimit Saved{};
};

const char* Operation_Name(TOperation operation)
{
    static const char* const Names[] = {"insert", "replace", "delete", "delete-all", "delete-table"};
    return Names[int(operation)];
}

TOperation Operation_Named(const QString& name)
{
    for (int i = 0; i < 5; ++i) {
        if (name == QLatin1String(Operation_Name(TOperation(i))))
            return TOperation(i);
    }
    return TOperation::Insert;
}

// The child of the kill tests: makes the change on the folder and dies with SIGKILL when
// the store reaches `step`. Exit status 3 says the step was never reached.
int Run_Child(const QStringList& args)
{
    const QString folder = args.value(2);
    Reset_Program_Values();
    Data_Root_Path = QFileInfo(folder).absolutePath() + QLatin1Char('/');
    Data_Folder_Name = QFileInfo(folder).fileName();
    Data_Folder_Path = folder;
    TForm_DataModule module;
    module.Connect_Database();
    TScripted_Prompts prompts;
    TRemarks store(module, prompts);
    const auto step = TFile_Step(args.value(4).toInt());
    store.Step_Reached = [step](TFile_Step reached) {
        if (reached == step)
            ::kill(::getpid(), SIGKILL);
    };
    Run_Operation(store, prompts, Operation_Named(args.value(3)), args.value(5));
    return 3;
}

}  // namespace

Q_DECLARE_METATYPE(TOperation)
Q_DECLARE_METATYPE(TFault)
Q_DECLARE_METATYPE(TFile_Step)

class TTest_Store_Faults : public QObject
{
    Q_OBJECT

private slots:
    void Change_Under_A_Fault_data()
    {
        QTest::addColumn<TOperation>("operation");
        QTest::addColumn<TFault>("fault");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("reaction");

        const QString blocked_delete = Delete_Failed.arg(EISDIR);
        struct TRow
        {
            const char* Name;
            TOperation Operation;
            TFault Fault;
            bool Changed;
            QString Reaction;
        };
        const TRow rows[] = {
            {"insert, another writer", TOperation::Insert, TFault::Writer_Lock, false, Save_Failed},
            {"insert, a reader blocks the commit", TOperation::Insert, TFault::Reader_Lock, false, Save_Failed},
            {"insert, disk full", TOperation::Insert, TFault::Disk_Full, false, Save_Failed},
            {"insert, disk full during the copy", TOperation::Insert, TFault::Copy_Disk_Full, false, Too_Large.arg("added")},
            {"insert, work name blocked", TOperation::Insert, TFault::Name_Blocked, false, Save_Failed},
            {"insert, Songs allows no changes", TOperation::Insert, TFault::Songs_Immutable, false, No_Changes.arg("added")},
            {"insert, chosen sound unreadable", TOperation::Insert, TFault::Sound_Unreadable, false, Unreadable.arg("added")},
            {"replace, another writer", TOperation::Replace, TFault::Writer_Lock, false, Threw},
            {"replace, a reader blocks the commit", TOperation::Replace, TFault::Reader_Lock, false, Threw},
            {"replace, disk full", TOperation::Replace, TFault::Disk_Full, false, Threw},
            {"replace, disk full during the copy", TOperation::Replace, TFault::Copy_Disk_Full, false, Too_Large.arg("changed")},
            {"replace, work name blocked", TOperation::Replace, TFault::Name_Blocked, false, Replace_Failed},
            {"replace, Songs allows no changes", TOperation::Replace, TFault::Songs_Immutable, false, No_Changes.arg("changed")},
            {"replace, chosen sound unreadable", TOperation::Replace, TFault::Sound_Unreadable, false, Unreadable.arg("changed")},
            {"delete, another writer", TOperation::Delete, TFault::Writer_Lock, false, Threw},
            {"delete, a reader blocks the commit", TOperation::Delete, TFault::Reader_Lock, false, Threw},
            {"delete, disk full", TOperation::Delete, TFault::Disk_Full, false, Threw},
            {"delete, nearly full disk", TOperation::Delete, TFault::Copy_Disk_Full, true, QString()},
            {"delete, file cannot be moved", TOperation::Delete, TFault::Name_Blocked, false, blocked_delete},
            {"delete all, another writer", TOperation::Delete_All, TFault::Writer_Lock, false, Threw},
            {"delete all, a reader blocks the commit", TOperation::Delete_All, TFault::Reader_Lock, false, Threw},
            {"delete all, disk full", TOperation::Delete_All, TFault::Disk_Full, false, Threw},
            {"delete all, nearly full disk", TOperation::Delete_All, TFault::Copy_Disk_Full, true, QString()},
            {"delete all, first file cannot be moved", TOperation::Delete_All, TFault::Name_Blocked, false, File_Busy},
            {"delete table, another writer", TOperation::Delete_Table, TFault::Writer_Lock, false, Threw},
            {"delete table, a reader blocks the commit", TOperation::Delete_Table, TFault::Reader_Lock, false, Threw},
            {"delete table, disk full", TOperation::Delete_Table, TFault::Disk_Full, false, Threw},
            {"delete table, nearly full disk", TOperation::Delete_Table, TFault::Copy_Disk_Full, true, QString()},
            {"delete table, a file cannot be moved", TOperation::Delete_Table, TFault::Name_Blocked, false, blocked_delete},
        };
        for (const TRow& row : rows)
            QTest::newRow(row.Name) << row.Operation << row.Fault << row.Changed << row.Reaction;
    }

    void Change_Under_A_Fault()
    {
        QFETCH(TOperation, operation);
        QFETCH(TFault, fault);
        QFETCH(bool, changed);
        QFETCH(QString, reaction);
        const QStringList after = State_After(operation);

        TStore_Fixture fixture;
        Build_Folder(fixture);
        const QStringList before = State(fixture.Data_Module);
        QVERIFY(before != after);
        // The wait for a lock is the connection's; a short one keeps the test quick.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("PRAGMA busy_timeout = 100"));
        if (fault == TFault::Reader_Lock
            && fixture.Value(QStringLiteral("PRAGMA journal_mode")).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
            QSKIP("readers do not hold up a commit in WAL mode");
        const QString database = Data_Folder_Path + QStringLiteral("/data/Bell_Periods.mdb");
        if (fault == TFault::Name_Blocked) {
            // A folder where the change's work file must go: it cannot be written or renamed over.
            const QString work = operation == TOperation::Insert    ? QStringLiteral(".4.mp3.new")
                                 : operation == TOperation::Replace ? QStringLiteral(".1.wma.new")
                                                                    : QStringLiteral(".1.mp3.deleted");
            Write_File(Data_Folder_Path + QStringLiteral("/Songs/") + work + QStringLiteral("/x"), "x");
        }
        const QString songs = Data_Folder_Path + QStringLiteral("/Songs");
        const QString chosen = fixture.Dir.filePath(operation == TOperation::Insert ? QStringLiteral("new.mp3")
                                                                                     : QStringLiteral("new.wma"));
        QString why;
        if (fault == TFault::Songs_Immutable && !TMounted_Disk::Set_Immutable(songs, true, why))
            QSKIP(qPrintable(why));
        // Lifted whatever happens, so the folder can be removed; the checks below lift it
        // first, since reopening the folder tidies Songs/.
        struct TLift
        {
            QString Songs;
            ~TLift()
            {
                QString unused;
                if (!Songs.isEmpty())
                    TMounted_Disk::Set_Immutable(Songs, false, unused);
            }
        } lift{fault == TFault::Songs_Immutable ? songs : QString()};
        if (fault == TFault::Sound_Unreadable) {
            // A folder where the chosen file was: it opens, but reading it fails.
            QVERIFY(QFile::remove(chosen) && QDir().mkdir(chosen));
        }

        bool threw = false;
        {
            std::unique_ptr<TLock_Holder> lock;
            std::unique_ptr<TFile_Size_Limit> limit;
            if (fault == TFault::Writer_Lock)
                lock = std::make_unique<TLock_Holder>(database, QStringList{QStringLiteral("BEGIN IMMEDIATE")});
            if (fault == TFault::Reader_Lock)
                lock = std::make_unique<TLock_Holder>(
                    database, QStringList{QStringLiteral("BEGIN"), QStringLiteral("select count(*) from tbl_time")});
            // The database is some 30 KiB: a limit of 2 KiB fails its journal, one of
            // 256 KiB only the copy of a 1 MiB sound.
            if (fault == TFault::Disk_Full || fault == TFault::Copy_Disk_Full)
                limit = std::make_unique<TFile_Size_Limit>(fault == TFault::Disk_Full ? 2048 : 256 * 1024);
            try {
                Run_Operation(*fixture.Store, fixture.Prompts, operation, fixture.Dir.path());
            } catch (const TDatabase_Error&) {
                threw = true;
            }
        }

        if (fault == TFault::Songs_Immutable)
            TMounted_Disk::Set_Immutable(songs, false, why);
        const QString at_fault = QDir::toNativeSeparators(fault == TFault::Sound_Unreadable ? chosen : songs);
        QCOMPARE(threw ? Threw : fixture.Prompts.Messages().value(0), QString(reaction).replace(QStringLiteral("<path>"), at_fault));
        QCOMPARE(State(fixture.Data_Module), changed ? after : before);
        Reopen(fixture);
        QCOMPARE(State(fixture.Data_Module), changed ? after : before);
    }

    void Killed_At_Each_Step_data()
    {
        QTest::addColumn<TOperation>("operation");
        QTest::addColumn<TFile_Step>("step");
        const QList<QPair<TOperation, QList<TFile_Step>>> steps = {
            {TOperation::Insert,
             {TFile_Step::Row_Written, TFile_Step::File_Copied, TFile_Step::File_Renamed, TFile_Step::Committed}},
            {TOperation::Replace,
             {TFile_Step::Row_Written, TFile_Step::File_Copied, TFile_Step::File_Moved_Aside, TFile_Step::File_Renamed,
              TFile_Step::Committed}},
            {TOperation::Delete, {TFile_Step::File_Moved_Aside, TFile_Step::Row_Written, TFile_Step::Committed}},
            {TOperation::Delete_All, {TFile_Step::File_Moved_Aside, TFile_Step::Row_Written, TFile_Step::Committed}},
            {TOperation::Delete_Table, {TFile_Step::File_Moved_Aside, TFile_Step::Row_Written, TFile_Step::Committed}},
        };
        const char* const step_names[] = {"row written", "file copied", "file moved aside", "file renamed", "committed"};
        for (const auto& [operation, operation_steps] : steps) {
            for (const TFile_Step step : operation_steps)
                QTest::addRow("%s, killed at %s", Operation_Name(operation), step_names[int(step)]) << operation << step;
        }
    }

    void Killed_At_Each_Step()
    {
        QFETCH(TOperation, operation);
        QFETCH(TFile_Step, step);
        const QStringList after = State_After(operation);

        TStore_Fixture fixture;
        Build_Folder(fixture);
        const QStringList before = State(fixture.Data_Module);
        fixture.Store.reset();
        fixture.Data_Module.Close_Database();

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), Data_Folder_Path, QLatin1String(Operation_Name(operation)),
                     QString::number(int(step)), fixture.Dir.path()});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        Reopen(fixture);
        const QStringList state = State(fixture.Data_Module);
        QCOMPARE(Unpaired(state), QStringList());
        QCOMPARE(state, step == TFile_Step::Committed ? after : before);
        // A table delete killed right after its commit still leaves a table active: a
        // command without --table works on it.
        QCOMPARE(state.filter(QRegularExpression(QStringLiteral("^table .* active$"))).size(), 1);
    }

    // Each program's printed id is the alarm it stored, with its own sound under that id.
    void Two_Programs_Adding_At_Once()
    {
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.path() + QStringLiteral("/root"), {QStringLiteral("School")});
        {
            QProcess table;
            table.start(QStringLiteral(JARAS_CLI), {QStringLiteral("--root"), root, QStringLiteral("table"),
                                                     QStringLiteral("add"), QStringLiteral("Term")});
            QVERIFY(table.waitForFinished(60000));
            QCOMPARE(table.exitCode(), 0);
        }
        // jaras-cli measures its sounds: real ones, one for each program.
        const QString sounds[2] = {TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3")),
                                   TStore_Fixture::Fixture_File(QStringLiteral("tone_2000ms.wma"))};
        const int runs = 8;
        QMap<int, int> program_of_id;
        QStringList failures;
        QProcess programs[2];
        int started[2] = {0, 0};
        const auto start = [&](int program) {
            programs[program].start(QStringLiteral(JARAS_CLI),
                                    {QStringLiteral("--root"), root, QStringLiteral("--yes"), QStringLiteral("alarm"),
                                     QStringLiteral("add"), QStringLiteral("--at"), QStringLiteral("07:00"),
                                     QStringLiteral("--sound"), sounds[program], QStringLiteral("--description"),
                                     QStringLiteral("p%1").arg(program)});
            ++started[program];
        };
        start(0);
        start(1);
        while (programs[0].state() != QProcess::NotRunning || programs[1].state() != QProcess::NotRunning
               || started[0] < runs || started[1] < runs) {
            for (int program = 0; program < 2; ++program) {
                QProcess& process = programs[program];
                if (process.state() == QProcess::NotRunning)
                    continue;
                if (!process.waitForFinished(10))
                    continue;
                const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
                if (process.exitCode() != 0)
                    failures << QString::fromUtf8(process.readAllStandardError());
                else
                    program_of_id.insert(out.toInt(), program);
                if (started[program] < runs)
                    start(program);
            }
        }
        QCOMPARE(failures, QStringList());
        // Every printed id is a different alarm.
        QCOMPARE(program_of_id.size(), 2 * runs);

        TStore_Fixture reader;
        Data_Root_Path = root;
        Data_Folder_Path = root + QStringLiteral("School");
        Reopen(reader);
        const QStringList state = State(reader.Data_Module);
        QCOMPARE(Unpaired(state), QStringList());
        for (auto it = program_of_id.cbegin(); it != program_of_id.cend(); ++it) {
            QCOMPARE(reader.Value(QStringLiteral("select description from tbl_time where id = %1").arg(it.key())),
                     QStringLiteral("p%1").arg(it.value()));
            QFile stored(Data_Folder_Path + QStringLiteral("/Songs/%1.%2").arg(it.key()).arg(it.value() == 0 ? "mp3" : "wma"));
            QFile source(sounds[it.value()]);
            QVERIFY(stored.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
            QCOMPARE(stored.readAll(), source.readAll());
        }
    }
};

int main(int argc, char** argv)
{
    // A write past the file size limit fails with EFBIG instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child"))
        return Run_Child(args);
    TTest_Store_Faults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_store_faults.moc"
