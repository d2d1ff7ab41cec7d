// Listing, testing, creating and copying data folders, with names inside a data folder
// matched without regard to letter case; imports killed at each step and exports onto a
// real full disk.

#include "core/path_case.h"
#include "core/program_values.h"
#include "core/progress_indicator.h"
#include "store/data_folders.h"
#include "store/database_error.h"
#include "store/folder_backup.h"
#include "store/folder_work_copy.h"
#include "support/fixtures.h"
#include "support/recording_desktop.h"
#include "support/scripted_prompts.h"
#include "support/mounted_disk.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Notes the data folders that are listed while a folder's tree is being deleted.
class TListing_Desktop : public TRecording_Desktop
{
public:
    explicit TListing_Desktop(QString root) : Root(std::move(root)) {}
    bool Delete_Tree(const QString& path) override
    {
        Listed_While_Deleting = List_Data_Folders(Root);
        Marked_While_Deleting = Is_Own_Work_Folder(path);
        return TRecording_Desktop::Delete_Tree(path);
    }
    QString Root;
    QStringList Listed_While_Deleting;
    bool Marked_While_Deleting = false;
};

// Deletes a little of the tree, then dies with SIGKILL, as a delete killed half-way.
class TDying_Desktop : public TRecording_Desktop
{
public:
    bool Delete_Tree(const QString& path) override
    {
        QDir(path + QStringLiteral("/Profiles")).removeRecursively();
        ::kill(::getpid(), SIGKILL);
        return false;
    }
};

// Every file under `folder` with a digest of its bytes, and every folder, hidden ones too.
QStringList Tree(const QString& folder)
{
    QStringList tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        tree << (it.fileInfo().isDir() ? name + QLatin1Char('/')
                                       : name + QLatin1Char(' ')
                                             + QString::fromLatin1(QCryptographicHash::hash(Read_File(path),
                                                                                            QCryptographicHash::Md5)
                                                                       .toHex()));
    }
    tree.sort();
    return tree;
}

// A data folder elsewhere to import: database, placeholder, Profiles with a prepared
// sound, three stored sounds: six files in three trees.
QString Import_Source(const QString& dir)
{
    const QString source = Make_Data_Root(dir + QStringLiteral("/elsewhere"), {QStringLiteral("Annex")})
                           + QStringLiteral("Annex");
    Write_File(source + QStringLiteral("/Profiles/Sounds/00001.mp3"), QByteArray(3000, 'p'));
    for (int id = 1; id <= 3; ++id)
        Write_File(source + QStringLiteral("/Songs/%1.mp3").arg(id), QByteArray(5000 * id, char('0' + id)));
    return source;
}

// Steps of a copy that the kill tests reach: each file's caption and position, and the
// end of each tree (three for an import: data, Profiles, Songs; one for an export).
constexpr int Import_Progress_Steps = 6 * 2 + 3;
constexpr int Export_Progress_Steps = 6 * 2 + 1;

// Follows a copy's progress and dies with SIGKILL at step `Kill_At` (1 = the first).
class TKilling_Progress : public TProgress_Indicator
{
public:
    explicit TKilling_Progress(int kill_at) : Kill_At(kill_at) {}
    void Set_Position(int) override { Step(); }
    void Set_Caption(const QString&) override { Step(); }

private:
    void Step()
    {
        if (++Steps == Kill_At)
            ::kill(::getpid(), SIGKILL);
    }
    int Kill_At;
    int Steps = 0;
};

// Imports `source` into the data root `place` as "Imported", or exports it into `place`.
TFolder_Result Copy_Data_Folder(bool import, const QString& place, const QString& source,
                                TProgress_Indicator* progress = nullptr)
{
    TScripted_Prompts prompts;
    TRecording_Desktop desktop;
    desktop.Prompts = &prompts;
    const TFolder_Result result = import
                                      ? Import_Data_Folder(place, source, QStringLiteral("Imported"), desktop, progress)
                                      : Export_Data_Folder(source, place, prompts, desktop, progress);
    // A copy into a fresh place asks nothing.
    return prompts.Asked.isEmpty() ? result : TFolder_Result::Failed;
}

// The child of the kill tests: "import" or "export", the place, the source, and the step
// at which it dies, or "after" to die once the copy is done; or "delete", the data root
// and the folder, to die while its tree goes. Exit status 3 says the step
// was never reached.
int Run_Child(const QStringList& args)
{
    if (args.value(2) == QLatin1String("delete")) {
        TDying_Desktop desktop;
        Delete_Data_Folder(args.value(3), args.value(4), desktop);
        return 3;
    }
    const bool after = args.value(5) == QLatin1String("after");
    TKilling_Progress progress(after ? 0 : args.value(5).toInt());
    const TFolder_Result result
        = Copy_Data_Folder(args.value(2) == QLatin1String("import"), args.value(3), args.value(4), &progress);
    if (after && result == TFolder_Result::Done)
        ::kill(::getpid(), SIGKILL);
    return 3;
}

bool Set_Modified(const QString& path, const QDateTime& when)
{
    const timespec time{when.toSecsSinceEpoch(), 0};
    const timespec times[2] = {time, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// The same for a folder and everything in it.
bool Set_Tree_Modified(const QString& folder, const QDateTime& when)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (!Set_Modified(it.next(), when))
            return false;
    }
    return Set_Modified(folder, when);
}

}  // namespace

Q_DECLARE_METATYPE(TFolder_Result)

class TTest_Data_Folders : public QObject
{
    Q_OBJECT

private slots:
    void init() { Reset_Program_Values(); }

    void Valid_Data_Folder_data()
    {
        QTest::addColumn<QStringList>("files");    // relative paths of files to create
        QTest::addColumn<QStringList>("folders");  // relative paths of folders to create
        QTest::addColumn<bool>("valid");

        const QString db = QStringLiteral("data/Bell_Periods.mdb"), port = QStringLiteral("data/port.mp3");
        QTest::newRow("complete") << QStringList{db, port} << QStringList{"Profiles"} << true;
        QTest::newRow("no Songs needed") << QStringList{db, port} << QStringList{"Profiles"} << true;
        QTest::newRow("other letter case") << QStringList{"DATA/bell_periods.MDB", "DATA/Port.MP3"}
                                           << QStringList{"profiles"} << true;
        QTest::newRow("no database") << QStringList{port} << QStringList{"Profiles"} << false;
        QTest::newRow("no port.mp3") << QStringList{db} << QStringList{"Profiles"} << false;
        QTest::newRow("no Profiles") << QStringList{db, port} << QStringList{} << false;
        QTest::newRow("Profiles is a file") << QStringList{db, port, "Profiles"} << QStringList{} << false;
        QTest::newRow("database is a folder") << QStringList{port} << QStringList{"Profiles", db} << false;
    }

    void Valid_Data_Folder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(bool, valid);
        QTemporaryDir dir;
        for (const QString& file : files)
            Write_File(dir.filePath(file), "x");
        for (const QString& folder : folders)
            QDir().mkpath(dir.filePath(folder));
        QCOMPARE(Is_Valid_Data_Folder(dir.path()), valid);
    }

    void Paths_Resolve_Without_Regard_To_Case()
    {
        QTemporaryDir dir;
        Write_File(dir.filePath(QStringLiteral("songs/17.MP3")), "x");
        QCOMPARE(Find_Path_Ignoring_Case(dir.path(), QStringLiteral("Songs/17.mp3")), dir.filePath(QStringLiteral("songs/17.MP3")));
        QCOMPARE(Find_Path_Ignoring_Case(dir.path() + QLatin1Char('/'), QStringLiteral("SONGS\\18.wma")),
                 dir.filePath(QStringLiteral("songs/18.wma")));
        QCOMPARE(Find_Path_Ignoring_Case(dir.path(), QStringLiteral("Profiles/Sounds")), dir.filePath(QStringLiteral("Profiles/Sounds")));
    }

    void Listing_Leaves_Out_Files_And_Hidden_Folders()
    {
        QTemporaryDir dir;
        for (const char* name : {"beta", "Alpha", ".hidden", "Gamma", "profiles/Data.txt"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(name)));
        Write_File(dir.filePath(QStringLiteral("Config.ini")), "en\r\nAlpha\r\n");
        QCOMPARE(List_Data_Folders(dir.path()), (QStringList{"Alpha", "beta", "Gamma"}));
        QCOMPARE(List_Data_Folders(dir.filePath(QStringLiteral("missing"))), QStringList());
    }

    void New_Data_Folder_Holds_What_A_Data_Folder_Needs()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("All_Data"));
        QCOMPARE(Create_Data_Folder(root, QString::fromUtf8("مدرسة")).Kind, TCreate_Folder_Result::Created);
        const QString folder = root + QString::fromUtf8("/مدرسة");
        QVERIFY(Is_Valid_Data_Folder(folder));
        QVERIFY(QFileInfo(folder + QStringLiteral("/Songs")).isDir());
        QVERIFY(QFileInfo(folder + QStringLiteral("/data/port.mp3")).size() > 0);
        QVERIFY(QFileInfo(folder + QStringLiteral("/data/port.mp3")).isWritable());
        QCOMPARE(List_Data_Folders(root), QStringList{QString::fromUtf8("مدرسة")});
    }

    // Whoever asks, the root keeps one data folder: the program cannot start without one.
    void The_Last_Data_Folder_Is_Never_Deleted()
    {
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("All_Data")) + QLatin1Char('/');
        QCOMPARE(Create_Data_Folder(root, QStringLiteral("A")).Kind, TCreate_Folder_Result::Created);
        QVERIFY(Is_Last_Data_Folder(root));
        QCOMPARE(Create_Data_Folder(root, QStringLiteral("B")).Kind, TCreate_Folder_Result::Created);
        QVERIFY(!Is_Last_Data_Folder(root));
        TRecording_Desktop desktop;
        QCOMPARE(Delete_Data_Folder(root, QStringLiteral("A"), desktop).Kind, TFolder_Result::Done);
        QVERIFY(Is_Last_Data_Folder(root));
        QCOMPARE(Delete_Data_Folder(root, QStringLiteral("B"), desktop).Kind, TFolder_Result::Last_Folder);
        QCOMPARE(List_Data_Folders(root), QStringList{QStringLiteral("B")});
        QVERIFY(Is_Valid_Data_Folder(root + QStringLiteral("B")));
    }

    // What a delete says when the desktop fails, or claims success and leaves the folder:
    // its own outcome each, with what is left for the operator to finish by hand.
    void Delete_Says_What_Is_Left_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<TFolder_Result>("result");
        QTest::newRow("deleted") << false << false << TFolder_Result::Done;
        QTest::newRow("desktop failed") << true << false << TFolder_Result::Failed;
        QTest::newRow("reported deleted, still there") << false << true << TFolder_Result::Still_There;
    }

    void Delete_Says_What_Is_Left()
    {
        QFETCH(bool, fail);
        QFETCH(bool, keep);
        QFETCH(TFolder_Result, result);
        Is_Arabic = false;
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")),
                                            {QStringLiteral("A"), QStringLiteral("B")});
        // A marker that a build killed after its rename into place left, naming its own
        // work folder: replaced while the folder goes, gone when it comes back.
        const QString marker = root + QStringLiteral("A/") + Work_Marker_Name();
        Write_File(marker, "jaras work folder\npurpose: new data folder\nfolder: .jaras-new-Ab12Cd\n");
        TListing_Desktop desktop(root);
        desktop.Fail_Delete = fail;
        desktop.Keep_Deleted = keep;
        const TFolder_Outcome deleted = Delete_Data_Folder(root, QStringLiteral("A"), desktop);
        QCOMPARE(deleted.Kind, result);
        // Out of the list before anything in it goes: a deletion killed half-way, or a
        // rename by another program meanwhile, leaves no half data folder under its name,
        // and what it leaves is marked as the program's, under its hidden name.
        QCOMPARE(desktop.Listed_While_Deleting, QStringList{QStringLiteral("B")});
        QVERIFY(desktop.Marked_While_Deleting);
        // What could not be deleted is listed again, under its own name and unmarked.
        QCOMPARE(List_Data_Folders(root).contains(QStringLiteral("A")), result != TFolder_Result::Done);
        QVERIFY(!QFileInfo::exists(marker));
        // The faces choose the sentence; the store says only what is left.
        QVERIFY(deleted.Text.isEmpty());
        if (result == TFolder_Result::Done) {
            QVERIFY(deleted.Details.isEmpty());
            QVERIFY(!QFileInfo::exists(root + QStringLiteral("A")));
        } else {
            QVERIFY2(deleted.Details.contains(QDir::toNativeSeparators(root + QStringLiteral("A"))),
                     qPrintable(deleted.Details));
            QVERIFY2(deleted.Details.contains(QStringLiteral("Profiles")), qPrintable(deleted.Details));
        }
    }

    void Refused_Names_Create_Nothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TCreate_Folder_Result>("result");
        QTest::newRow("empty") << "" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("blank") << "  " << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("dot") << "." << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("dot dot") << ".." << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("slash") << "a/b" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("backslash") << "a\\b" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("existing") << "School" << TCreate_Folder_Result::Already_Exists;
        QTest::newRow("existing in other case") << "SCHOOL" << TCreate_Folder_Result::Already_Exists;
        // Hidden from the list, and the shape of the program's own work folders, which
        // its clean-up removes.
        QTest::newRow("a building folder's name") << ".jaras-new-School" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("an export's work name") << ".jaras-export-Ab12Cd" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("a backup's work name") << ".jaras-backup-Ab12Cd" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("hidden") << ".School" << TCreate_Folder_Result::Bad_Name;
        QTest::newRow("the settings file's name") << "config.INI" << TCreate_Folder_Result::Bad_Name;
    }

    void Refused_Names_Create_Nothing()
    {
        QFETCH(QString, name);
        QFETCH(TCreate_Folder_Result, result);
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.path(), {QStringLiteral("School")});
        QCOMPARE(Create_Data_Folder(root, name).Kind, result);
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"School"});
        for (const bool arabic : {false, true}) {
            Is_Arabic = arabic;
            const QString text = Describe_Create_Folder_Result(result, name, {});
            QVERIFY(text.contains(name));
            // Each refusal says its own reason.
            if (name.startsWith(QLatin1Char('.')) && name.size() > 2)
                QVERIFY2(text.contains(arabic ? QStringLiteral(u"لا يبدأ بنقطة") : QStringLiteral("does not begin with \".\"")),
                         qPrintable(text));
            if (name.startsWith(QLatin1String("config")))
                QVERIFY2(text.contains(arabic ? QStringLiteral(u"ملف إعدادات") : QStringLiteral("settings file")),
                         qPrintable(text));
        }
        Is_Arabic = false;
    }

    void Clean_Up_Removes_Only_Its_Own_Marked_Work_Folders_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char* operation : {"create", "import", "restore"})
            QTest::newRow(operation) << QString::fromLatin1(operation);
    }

    // A hidden folder of the building shape is removed only when the program made it (its
    // marker names it) and nobody has touched it for an hour: a data folder renamed to
    // such a name by hand, or by an older version, stays, however old.
    void Clean_Up_Removes_Only_Its_Own_Marked_Work_Folders()
    {
        QFETCH(QString, operation);
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Default")});
        const QString archive = dir.filePath(QStringLiteral("Default.zip"));
        QVERIFY(Backup_Data_Folder(root + QStringLiteral("Default"), archive).Is(TBackup_Result::Done));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto age = [&](const QString& folder, qint64 seconds) {
            QVERIFY(Set_Tree_Modified(folder, now.addSecs(-seconds)));
        };
        const auto marked = [&](const QString& name_to) {
            int error = 0;
            const QString made = Make_Hidden_Work_Folder(root, TWork_Purpose::New_Data_Folder, error);
            Write_File(made + QStringLiteral("/data/Bell_Periods.mdb"), "half");
            if (name_to.isEmpty())
                return made;
            QDir().rename(made, root + name_to);
            return root + name_to;
        };
        // A whole data folder under a hidden name, three days old, without the marker.
        const QString renamed_by_hand = root + QStringLiteral(".jaras-new-School");
        QVERIFY(QDir().rename(Make_Data_Root(dir.filePath(QStringLiteral("elsewhere")), {QStringLiteral("School")})
                                  + QStringLiteral("School"),
                              renamed_by_hand));
        age(renamed_by_hand, 3 * 24 * 3600);
        const QString abandoned = marked({});
        age(abandoned, 2 * 3600);
        const QString recent = marked({});
        age(recent, 30 * 60);
        // Touched inside ten minutes ago: a long copy still at work.
        const QString at_work = marked({});
        age(at_work, 2 * 3600);
        QVERIFY(Set_Modified(at_work + QStringLiteral("/data"), now.addSecs(-600)));
        // A marker that names another folder proves nothing.
        const QString moved = marked(QStringLiteral(".jaras-new-Moved1"));
        age(moved, 2 * 3600);
        // A marker that is no file is not read, and not waited on.
        const QString fifo = root + QStringLiteral(".jaras-new-Fifo12");
        QVERIFY(QDir().mkpath(fifo));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo + QLatin1Char('/') + Work_Marker_Name()).constData(), 0644), 0);
        age(fifo, 2 * 3600);

        if (operation == QLatin1String("create")) {
            QCOMPARE(Create_Data_Folder(root, QStringLiteral("Third")).Kind, TCreate_Folder_Result::Created);
        } else if (operation == QLatin1String("import")) {
            TRecording_Desktop desktop;
            QCOMPARE(Import_Data_Folder(root, Import_Source(dir.path()), QStringLiteral("Third"), desktop),
                     TFolder_Result::Done);
        } else {
            const TRestore_Outcome restored = Restore_Data_Folder(root, archive, QStringLiteral("Third"));
            QVERIFY2(restored.Is(TRestore_Result::Done), qPrintable(restored.Text));
        }

        QVERIFY(!QFileInfo::exists(abandoned));
        for (const QString& stays : {recent, at_work, moved, fifo})
            QVERIFY2(QFileInfo::exists(stays), qPrintable(stays));
        QVERIFY(Is_Valid_Data_Folder(renamed_by_hand));
        // The new folder carries no marker of its own: it was left behind in its work folder.
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("Third/") + Work_Marker_Name()));
        QCOMPARE(List_Data_Folders(root), (QStringList{QStringLiteral("Default"), QStringLiteral("Third")}));
    }

    // A delete killed while its tree goes leaves the rest aside under a hidden name, out of
    // the list and marked as the program's: the next clean-up of the data root removes it
    // once nobody has touched it for an hour. A look-alike without the mark stays.
    void Killed_Delete_Is_Finished_By_The_Next_Clean_Up()
    {
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")),
                                            {QStringLiteral("A"), QStringLiteral("B")});
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("delete"), root, QStringLiteral("A")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(List_Data_Folders(root), QStringList{QStringLiteral("B")});
        const QStringList left = QDir(root).entryList({QStringLiteral(".jaras-deleting-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(left.size(), 1);
        const QString aside = root + left.first();
        QVERIFY(QFileInfo::exists(aside + QStringLiteral("/data")));
        // A whole data folder renamed by hand to the same shape, three days old.
        const QString look_alike = root + QStringLiteral(".jaras-deleting-Kept");
        QVERIFY(QDir().rename(Make_Data_Root(dir.filePath(QStringLiteral("elsewhere")), {QStringLiteral("C")})
                                  + QStringLiteral("C"),
                              look_alike));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(Set_Tree_Modified(look_alike, now.addSecs(-3 * 24 * 3600)));

        // Touched a moment ago: a delete that may still be at work.
        QCOMPARE(Create_Data_Folder(root, QStringLiteral("Third")).Kind, TCreate_Folder_Result::Created);
        QVERIFY(QFileInfo::exists(aside));
        QVERIFY(Set_Tree_Modified(aside, now.addSecs(-2 * 3600)));
        QCOMPARE(Create_Data_Folder(root, QStringLiteral("Fourth")).Kind, TCreate_Folder_Result::Created);
        QVERIFY(!QFileInfo::exists(aside));
        QVERIFY(Is_Valid_Data_Folder(look_alike));
        QCOMPARE(List_Data_Folders(root),
                 (QStringList{QStringLiteral("B"), QStringLiteral("Fourth"), QStringLiteral("Third")}));
    }

    // A folder that an older version let take the settings file's name: listed, and
    // renamed or deleted like any other, though no new folder may take that name.
    void A_Folder_Named_As_The_Settings_File_Stays_Reachable()
    {
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.path(), {QStringLiteral("School"), QStringLiteral("Old"), QStringLiteral("Older")});
        QVERIFY(QDir(root).rename(QStringLiteral("Old"), QStringLiteral("config.ini")));
        QVERIFY(QDir(root).rename(QStringLiteral("Older"), QStringLiteral("CONFIG.INI")));
        QCOMPARE(Rename_Data_Folder(root, QStringLiteral("config.ini"), QStringLiteral("Legacy")).Kind, TFolder_Result::Done);
        TRecording_Desktop desktop;
        QCOMPARE(Delete_Data_Folder(root, QStringLiteral("CONFIG.INI"), desktop).Kind, TFolder_Result::Done);
        QCOMPARE(List_Data_Folders(root), (QStringList{QStringLiteral("Legacy"), QStringLiteral("School")}));
        QCOMPARE(Rename_Data_Folder(root, QStringLiteral("Legacy"), QStringLiteral("Config.ini")).Kind,
                 TFolder_Result::Bad_Name);
    }

    void Failed_Creation_Leaves_No_Half_Folder()
    {
        QTemporaryDir dir;
        // A root that is a file cannot hold folders.
        Write_File(dir.filePath(QStringLiteral("root")), "not a folder");
        const TCreate_Folder_Outcome created = Create_Data_Folder(dir.filePath(QStringLiteral("root")), QStringLiteral("Default"));
        QCOMPARE(created.Kind, TCreate_Folder_Result::Failed);
        QVERIFY(!created.Details.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"root"});
    }

    void Copy_Killed_At_Each_Step_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("kill_at");
        for (const bool import : {true, false}) {
            const char* operation = import ? "import" : "export";
            const int steps = import ? Import_Progress_Steps : Export_Progress_Steps;
            for (int step = 1; step <= steps; ++step)
                QTest::addRow("%s killed at copy step %d of %d", operation, step, steps) << import << QString::number(step);
            QTest::addRow("%s killed once the folder is in place", operation) << import << QStringLiteral("after");
        }
    }

    // Killed anywhere, an import or export leaves its place as it was (a hidden work folder
    // aside) or holding the whole folder: never a folder with files missing, which an import
    // would list, refuse to import again and open without its sounds. An hour later the
    // next copy into the same place clears the work folder the killed one left.
    void Copy_Killed_At_Each_Step()
    {
        QFETCH(bool, import);
        QFETCH(QString, kill_at);
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("Default")});
        const QString place = import ? root : dir.filePath(QStringLiteral("usb")) + QLatin1Char('/');
        QDir().mkpath(place);
        const QString source = Import_Source(dir.path());
        const QString copy = place + (import ? QStringLiteral("Imported") : QStringLiteral("Annex"));
        const QStringList whole = Tree(source);
        const QStringList before = QDir(place).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        const QStringList after = QStringList(before + QStringList{QFileInfo(copy).fileName()});

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), import ? QStringLiteral("import") : QStringLiteral("export"), place,
                     source, kill_at});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QStringList shown = QDir(place).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        if (kill_at == QLatin1String("after")) {
            QCOMPARE(shown, after);
            QCOMPARE(Tree(copy), whole);
            return;
        }
        QCOMPARE(shown, before);
        if (import)
            QCOMPARE(List_Data_Folders(root), QStringList{QStringLiteral("Default")});
        const QStringList left = QDir(place).entryList({QStringLiteral(".jaras-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(left.size(), 1);
        // Two hours pass: nothing in it changes any more.
        QVERIFY(Set_Tree_Modified(place + left.first(), QDateTime::currentDateTimeUtc().addSecs(-2 * 3600)));
        QCOMPARE(Copy_Data_Folder(import, place, source), TFolder_Result::Done);
        QCOMPARE(Tree(copy), whole);
        QCOMPARE(QDir(place).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), after);
    }

    void Rename_That_Settings_Cannot_Follow_data()
    {
        QTest::addColumn<QString>("settings");  // "saved", "fail", "fail, old name taken"
        QTest::addColumn<TFolder_Result>("result");
        QTest::addColumn<QString>("folder_after");
        QTest::addColumn<QString>("message_has");
        QTest::newRow("settings saved") << "saved" << TFolder_Result::Done << "Term2" << "";
        QTest::newRow("settings not saved: renamed back")
            << "fail" << TFolder_Result::Undone << "School" << "keeps its name \"School\"";
        QTest::newRow("settings not saved, old name taken meanwhile: kept and said")
            << "fail, old name taken" << TFolder_Result::Not_Remembered << "Term2" << "choose \"Term2\" in the list";
    }

    // The settings and the folder agree after a rename, or the operator reads both what
    // became of the folder and why the settings could not follow.
    void Rename_That_Settings_Cannot_Follow()
    {
        QFETCH(QString, settings);
        QFETCH(TFolder_Result, result);
        QFETCH(QString, folder_after);
        QFETCH(QString, message_has);
        Is_Arabic = false;
        QTemporaryDir dir;
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("School")});
        QString remembered;
        const TFolder_Outcome outcome = Rename_Data_Folder_Remembered(
            root, QStringLiteral("School"), QStringLiteral("Term2"),
            [&](const QString& folder) {
                if (settings == QLatin1String("saved")) {
                    remembered = folder;
                    return;
                }
                // Another program takes the old name before the rename back.
                if (settings.contains(QLatin1String("taken")))
                    QDir().mkpath(root + QStringLiteral("School/x"));
                throw TDatabase_Error(QStringLiteral("The settings file could not be saved"), QStringLiteral("No space"));
            });
        const TFolder_Result renamed = outcome.Kind;
        const QString& message = outcome.Text;
        const QString& details = outcome.Details;

        QCOMPARE(renamed, result);
        QVERIFY(Is_Valid_Data_Folder(root + folder_after));
        QCOMPARE(remembered, settings == QLatin1String("saved") ? QStringLiteral("Term2") : QString());
        if (message_has.isEmpty()) {
            QCOMPARE(message, QString());
            return;
        }
        QVERIFY2(message.contains(message_has), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("The settings file could not be saved")), qPrintable(message));
        QCOMPARE(details, QStringLiteral("No space"));
        Is_Arabic = true;
        QVERIFY(Rename_Not_Remembered_Message(QStringLiteral("School"), QStringLiteral("Term2"), renamed == TFolder_Result::Undone, {})
                    .contains(QStringLiteral("\"Term2\"")));
    }

    // An export onto an older copy that the disk cannot hold as well: the older copy stays
    // as it was, file for file, and the operator learns which file and why.
    void Export_Over_An_Older_Copy_On_A_Full_Disk()
    {
        QTemporaryDir dir;
        const QString usb = dir.filePath(QStringLiteral("usb"));
        QString why;
        const std::unique_ptr<TMounted_Disk> disk = TMounted_Disk::Small(usb, 512 * 1024, why);
        if (!disk)
            QSKIP(qPrintable(why));
        const QString root = Make_Data_Root(dir.filePath(QStringLiteral("All_Data")), {QStringLiteral("School")});
        Write_File(root + QStringLiteral("School/Songs/1.mp3"), QByteArray(1 << 20, 'n'));
        Write_File(usb + QStringLiteral("/School/Songs/1.mp3"), QByteArray(300 * 1024, 'o'));
        Write_File(usb + QStringLiteral("/School/data/Bell_Periods.mdb"), "older");
        const QStringList older = Tree(usb);

        TScripted_Prompts prompts;
        prompts.Answer_Yes_No(true);  // copy into the folder of that name
        TRecording_Desktop desktop;
        desktop.Prompts = &prompts;
        TCopy_Outcome failure;
        QCOMPARE(Export_Data_Folder(root + QStringLiteral("School"), usb, prompts, desktop, nullptr, &failure),
                 TFolder_Result::Failed);

        QVERIFY(prompts.Unexpected.isEmpty());
        QCOMPARE(prompts.Asked.size(), 1);
        QCOMPARE(Tree(usb), older);
        QCOMPARE(failure.Error, ENOSPC);
        // The file named is the one that did not fit; the folder is the one it was going to.
        QCOMPARE(failure.Path, root + QStringLiteral("School/Songs/1.mp3"));
        QCOMPARE(failure.Target_Folder, usb + QStringLiteral("/School/Songs"));
        for (const bool arabic : {false, true}) {
            Is_Arabic = arabic;
            const QString text = Export_Failed_Message(root + QStringLiteral("School"), usb, failure);
            QVERIFY2(text.contains(QDir::toNativeSeparators(failure.Path)), qPrintable(text));
            QVERIFY2(text.contains(arabic ? QStringLiteral(u"القرص \"%1\" ممتلئ").arg(usb)
                                          : QStringLiteral("the disk \"%1\" is full").arg(usb)),
                     qPrintable(text));
        }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child"))
        return Run_Child(args);
    TTest_Data_Folders test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_data_folders.moc"
