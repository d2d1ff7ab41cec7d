// Connecting to a data folder's database: every kind of unusable file is refused with a
// message that names it; faults made for real (a writer killed mid-transaction, a lock
// held by another process, a read-only file or folder, a damaged page) are each told
// for what they are, and never taken for damage; a failed statement reads as a plain
// sentence with the engine's words apart. A database written elsewhere with the same
// schema is accepted, and the two settings rows the program keeps behave.
//
// The test program is also its own helper process: "--child MODE FILE [MS]" writes or
// locks the database as another program would (see Run_Child).

#include "core/program_values.h"
#include "store/data_module.h"
#include "store/database_check.h"
#include "store/database_error.h"
#include "store/remarks.h"
#include "store/schema.h"
#include "support/file_access.h"
#include "support/fixtures.h"
#include "support/plain_sql.h"
#include "support/scripted_prompts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// Another program's work on the database, run in a child process:
// "write-killed": writes rows inside a transaction until its pages have reached the
//   file, says "written" and waits to be killed;
// "hold-lock": takes the exclusive lock with a row written under it, says "locked",
//   holds it for MS milliseconds (until its input closes when MS is negative), then
//   rolls back.
int Run_Child(const char* mode, const char* path, int milliseconds)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error here, so the child never makes a
    // database of its own. The exit codes tell the steps apart: 3 for opening, 4 for the setup
    // statements, 5 for a row of the long write, 2 for an unknown mode.
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path, &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 3;
    const auto exec = [handle](const char* statement) {
        return sqlite3_exec(handle, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    if (std::strcmp(mode, "write-killed") == 0) {
        // A small page cache spills the changed pages into the file before the commit.
        if (!exec("PRAGMA cache_size = 10") || !exec("BEGIN"))
            return 4;
        // 200 rows of 3000 characters make about 600 000 bytes, while ten cached pages of 4096
        // bytes hold about 40 000. SQLite must therefore write changed pages to the file, and
        // their originals to the journal, long before the loop ends.
        for (int row = 0; row < 200; ++row) {
            if (!exec("INSERT INTO profiles (profile_name, sort_id, is_active) VALUES (printf('%.3000c', 'x'), 9, 0)"))
                return 5;
        }
        // Standard output is a pipe here and so is buffered in blocks; without the flush the line
        // would stay in this process and Start_Child would wait until its guard runs out.
        std::puts("written");
        std::fflush(stdout);
        // The transaction has to stay open until the kill. Returning from here would let the
        // process end in its own way, and the test wants a journal nobody tidied up.
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (std::strcmp(mode, "hold-lock") == 0) {
        // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, so other
        // connections can neither read nor write from here on. The single small row fits in the
        // page cache and does not reach the file.
        if (!exec("BEGIN EXCLUSIVE") || !exec("INSERT INTO profiles (profile_name) VALUES ('from the other program')"))
            return 4;
        std::puts("locked");
        std::fflush(stdout);
        if (milliseconds >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        } else {
            // What is read does not matter, just the end of input: the parent ends the hold by
            // closing its write channel.
            while (std::fgetc(stdin) != EOF) {
            }
        }
        // After the rollback the file has the same bytes as before, which the parent checks by
        // comparing hashes. Exit code 0 tells it that the lock was held and given up as planned.
        exec("ROLLBACK");
        sqlite3_close(handle);
        return 0;
    }
    return 2;
}

// Starts the child and waits for its first line, which says its work is in place.
bool Start_Child(QProcess& child, const QString& mode, const QString& path, int milliseconds, const QByteArray& says)
{
    // The helper is this same executable; main() sees "--child" and calls Run_Child in place of
    // the tests. MS is passed every time, though "write-killed" makes no use of it.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), mode, path, QString::number(milliseconds)});
    // A guard against a child that hangs, not a measure of time.
    while (!child.canReadLine()) {
        // The limit counts for one wait and starts anew whenever output arrives. The call also
        // returns false when the child has ended without a line, for instance after one of its
        // error exit codes, so a failed child is noticed at once.
        if (!child.waitForReadyRead(60000))
            return false;
    }
    // trimmed() takes off the line ending that puts() adds, so the caller names the bare word.
    return child.readLine().trimmed() == says;
}

// A file that can't be opened gives an empty array, which differs from any real hash of 32 bytes.
// Comparing two results therefore means something only while the file is readable.
QByteArray File_Hash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// How many of this process's open files are `path`.
int Open_Descriptors_Of(const QString& path)
{
    // The links under /proc/self/fd point to resolved absolute paths, so `path` is resolved too; a
    // temporary folder reached through a symbolic link would otherwise match nothing. The file
    // must exist, as canonicalFilePath() is empty for one that doesn't.
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // QDir::System adds the entries that don't lead to an ordinary file, such as pipes and
    // sockets; the comparison passes over them. On a system with no /proc the list is empty and
    // the count is 0.
    for (const QString& entry : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(entry)).symLinkTarget() == target)
            ++count;
    }
    return count;
}

// A database as the program makes it, with three alarm tables.
void Write_Small_Database(const QString& path)
{
    // Callers pass paths such as data/Bell_Periods.mdb inside a fresh temporary folder, where
    // "data" does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    Create_Database(path);
    sqlite3* handle = nullptr;
    QVERIFY(sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
    // Several tests count on exactly these rows: the count of 3, the sort ids 1,2,3, and the order
    // Morning, Friday, Exams. Changing them means changing those expectations as well.
    QCOMPARE(sqlite3_exec(handle,
                          "INSERT INTO profiles (profile_name, sort_id, is_active) VALUES "
                          "('Morning', 1, -1), ('Friday', 2, 0), ('Exams', 3, 0)",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // Open_Descriptors_Of counts the files of the whole process, so a handle left open here would
    // be counted against the data module.
    sqlite3_close(handle);
}

void Overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    // ReadWrite keeps the present content; WriteOnly alone would cut the file to nothing before
    // the bytes are written.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Looks for one character from U+0600 to U+06FF, the basic Arabic block. That is enough to tell an
// Arabic message from an English one even when it contains a Latin file path.
bool Has_Arabic(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
    }
    return false;
}

// The conditions that Faults_At_Opening_Are_Told_For_What_They_Are brings about. Its switch turns
// each value into a real state of the file, the folder or a second process, so a new value needs a
// case there and at least one data row.
enum class TFault { Killed_Writer, Lock_Waited_Out, Lock_Past_The_Wait, Read_Only_File, Read_Only_Folder, Damaged_Page };

// A database as another program might write it: the same tables and columns, other
// spelling, no AUTOINCREMENT sequence for settings, and only settings row 1.
void Write_Foreign_Database(const QString& path, const QStringList& extra_statements = {})
{
    {
        // The inner block ends the life of this connection before the caller connects the data
        // module to the same file.
        TPlain_Sql db(path);
        QVERIFY(db.Is_Open());
        // Builds Day1 to Day7 and Output1 to Output8, fifteen columns that go into the middle of
        // the TBL_TIME statement.
        QStringList day_columns;
        for (int i = 1; i <= 7; ++i)
            day_columns << QStringLiteral("Day%1 INTEGER").arg(i);
        for (int i = 1; i <= 8; ++i)
            day_columns << QStringLiteral("Output%1 INTEGER").arg(i);
        // SQLite compares table and column names without regard to case, so "Profiles" here
        // answers to "profiles" in the program's statements. Code that compared names exactly
        // would refuse this file.
        const QStringList statements{
            QStringLiteral("CREATE TABLE Profiles (ID INTEGER PRIMARY KEY AUTOINCREMENT, Profile_Name TEXT, Sort_ID INTEGER, Is_Active INTEGER)"),
            QStringLiteral("CREATE TABLE TBL_TIME (ID INTEGER PRIMARY KEY AUTOINCREMENT, Profile_ID INTEGER, Run_Time TEXT, "
                           "Is_Lesson_Start_Relative INTEGER, Is_Lesson_Start_Negative INTEGER, Lesson_Finish_Time TEXT, "
                           "Is_Lesson_End_Relative INTEGER, Is_Lesson_End_Negative INTEGER, Alarm_Type INTEGER, "
                           "ControlPort_Number INTEGER, Control_Duration INTEGER, File_Duration INTEGER, File_Name TEXT, "
                           "Extension TEXT, Description TEXT, Task_Name TEXT, ")
                + day_columns.join(QStringLiteral(", "))
                + QStringLiteral(", Is_Alarm_Lesson INTEGER, Has_Priority INTEGER, Is_Display_Off INTEGER)"),
            QStringLiteral("CREATE TABLE Config (ID INTEGER PRIMARY KEY AUTOINCREMENT, Parent_ID INTEGER, Config_Name TEXT, Config_Value TEXT)"),
            QStringLiteral("INSERT INTO Config (ID, Parent_ID, Config_Name, Config_Value) VALUES (1, 0, 'delay', '4')"),
        };
        // The extra statements run last, so they can alter or drop what the fixed ones made; one
        // test removes TBL_TIME this way.
        for (const QString& statement : statements + extra_statements)
            QVERIFY2(db.Exec(statement), qPrintable(statement));
    }
}

}  // namespace

// The data tables carry these enums as column values, and QTest::addColumn and QFETCH need the
// types registered for that.
Q_DECLARE_METATYPE(TFault)
Q_DECLARE_METATYPE(TDatabase_Failure)
Q_DECLARE_METATYPE(TConnect_Purpose)

class TTest_Database_Connection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again for each data row. The tests assign
    // program-wide values such as Is_Arabic, so a row must not start with what the last one left.
    void init() { Reset_Program_Values(); }

    // Qt Test runs this function first and then the test of the same name without "_data", once
    // for each row.
    void Unusable_Database_Is_Refused_With_Its_Name_data()
    {
        QTest::addColumn<QByteArray>("content");  // "<missing>": no file at all; "<folder>": a folder
        QTest::addColumn<QString>("english_words");

        // 100 zero bytes with the 15 characters of the Jet signature laid over bytes 4 to 18;
        // replacing 15 bytes by 15 keeps the length at 100.
        QByteArray access(100, '\0');
        access.replace(4, 15, "Standard Jet DB");
        // The literal has 15 characters, and the length 16 takes in its closing zero byte, because
        // SQLite's file signature includes it. The file thus begins as a real database does and
        // goes wrong afterwards, which sets "damaged" apart from "not a database".
        QByteArray damaged("SQLite format 3", 16);
        damaged += QByteArray(4000, '\x5A');
        QTest::newRow("missing") << QByteArray("<missing>") << "not found";
        QTest::newRow("folder in its place") << QByteArray("<folder>") << "is a folder, not a database file";
        QTest::newRow("Access file") << access << "Access database";
        QTest::newRow("text file") << QByteArray("just some text\r\n") << "not a database";
        // SQLite itself opens an empty file as a new, empty database, so this refusal can't be
        // left to the engine.
        QTest::newRow("empty file") << QByteArray() << "not a database";
        QTest::newRow("damaged") << damaged << "damaged";
    }

    void Unusable_Database_Is_Refused_With_Its_Name()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, english_words);
        QTemporaryDir dir;
        // For the "missing" row nothing is created, so even the data folder is absent. The file
        // name is the same for all rows, so the content alone has to decide the message.
        const QString path = dir.filePath(QStringLiteral("data/Bell_Periods.mdb"));
        if (content == "<folder>")
            QVERIFY(QDir().mkpath(path));
        else if (content != "<missing>")
            Write_File(path, content);

        // Both languages run against the same file, each with a new data module, so the second
        // attempt owes nothing to the first.
        for (const bool arabic : {false, true}) {
            Is_Arabic = arabic;
            TForm_DataModule data_module;
            try {
                data_module.Connect_Database_File(path);
                QFAIL("connected to an unusable database");
            } catch (const TDatabase_Error& error) {
                // The path is compared with the platform's own separators, the form in which an
                // operator knows it. In the Arabic round the English phrase must be absent, which
                // shows that the sentence itself was translated.
                QVERIFY2(error.Text.contains(QDir::toNativeSeparators(path)), qPrintable(error.Text));
                if (!arabic)
                    QVERIFY2(error.Text.contains(english_words), qPrintable(error.Text));
                else
                    QVERIFY2(!error.Text.contains(english_words), qPrintable(error.Text));
            }
            QVERIFY(!data_module.Is_Connected());
        }
    }

    void Database_Without_The_Alarm_Tables_Is_Refused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.db"));
        // All the other tables stay, so the file is a sound SQLite database and can be refused
        // just for the missing table.
        Write_Foreign_Database(path, {QStringLiteral("DROP TABLE TBL_TIME")});
        Is_Arabic = false;
        TForm_DataModule data_module;
        // This macro checks the type of the exception but doesn't hand it over, so the connection
        // is tried again below to read the message. The second refusal also shows that the first
        // left nothing behind that changes the outcome.
        QVERIFY_THROWS_EXCEPTION(TDatabase_Error, data_module.Connect_Database_File(path));
        try {
            data_module.Connect_Database_File(path);
        } catch (const TDatabase_Error& error) {
            // The table was created as TBL_TIME and is gone, so the lower-case name can't come
            // from the file; it is the program's own spelling of what it needs.
            QVERIFY2(error.Text.contains(QStringLiteral("tbl_time")), qPrintable(error.Text));
        }
    }

    void Faults_At_Opening_Are_Told_For_What_They_Are_data()
    {
        QTest::addColumn<TFault>("fault");
        // Other: the database opens.
        QTest::addColumn<TDatabase_Failure>("failure");
        // An empty text marks a row in which the database must open; the test takes its branch
        // from this and not from `failure`.
        QTest::addColumn<QString>("english_words");
        // `failure` is what the exception carries, `problem` what is handed to
        // Describe_Database_Problem for the Arabic text. They differ where the description is
        // finer: a read-only file is reported as Read_Only but described as Read_Only_File.
        QTest::addColumn<TDatabase_Failure>("problem");
        QTest::addColumn<TConnect_Purpose>("purpose");

        const auto opens = TDatabase_Failure::Other;
        const auto none = TDatabase_Failure::None;
        const auto changes = TConnect_Purpose::Changes;
        const auto reading = TConnect_Purpose::Reading_Only;
        QTest::newRow("journal of a writer killed mid-transaction is rolled back")
            << TFault::Killed_Writer << opens << QString() << none << changes;
        QTest::newRow("exclusive lock held for 2 s by another process is waited out")
            << TFault::Lock_Waited_Out << opens << QString() << none << changes;
        QTest::newRow("lock held past the wait: in use, nothing changed")
            << TFault::Lock_Past_The_Wait << TDatabase_Failure::In_Use
            << "The database is in use by another program" << TDatabase_Failure::In_Use << changes;
        QTest::newRow("read-only database file") << TFault::Read_Only_File << TDatabase_Failure::Read_Only
                                                 << "The database file is read-only" << TDatabase_Failure::Read_Only_File
                                                 << changes;
        QTest::newRow("read-only data folder") << TFault::Read_Only_Folder << TDatabase_Failure::Read_Only
                                               << "does not allow changes" << TDatabase_Failure::Read_Only_Folder
                                               << changes;
        QTest::newRow("damaged page") << TFault::Damaged_Page << TDatabase_Failure::Damaged << "damaged"
                                      << TDatabase_Failure::Damaged << changes;
        // A connection that only reads: a read-only file or folder is no obstacle, the
        // leftover journal is still rolled back, and damage is found by the read that meets it.
        QTest::newRow("reading only: journal of a killed writer is rolled back")
            << TFault::Killed_Writer << opens << QString() << none << reading;
        QTest::newRow("reading only: read-only database file") << TFault::Read_Only_File << opens << QString() << none
                                                               << reading;
        QTest::newRow("reading only: read-only data folder") << TFault::Read_Only_Folder << opens << QString() << none
                                                             << reading;
        QTest::newRow("reading only: lock held past the wait")
            << TFault::Lock_Past_The_Wait << TDatabase_Failure::In_Use
            << "The database is in use by another program" << TDatabase_Failure::In_Use << reading;
        QTest::newRow("reading only: damaged page") << TFault::Damaged_Page << TDatabase_Failure::Damaged << "damaged"
                                                    << TDatabase_Failure::Damaged << reading;
    }

    void Faults_At_Opening_Are_Told_For_What_They_Are()
    {
        QFETCH(TFault, fault);
        QFETCH(TDatabase_Failure, failure);
        QFETCH(QString, english_words);
        QFETCH(TDatabase_Failure, problem);
        QFETCH(TConnect_Purpose, purpose);
        const bool opens = english_words.isEmpty();

        QTemporaryDir dir;
        // Declared after `dir` and so destroyed before it, while the folder still exists. Some
        // rows set the folder to 0555, and files can't be deleted from a folder in that state.
        const TWritable_Again writable_again(dir.path());
        const QString folder = dir.filePath(QStringLiteral("data"));
        const QString path = folder + QStringLiteral("/Bell_Periods.mdb");
        const QString journal = path + QStringLiteral("-journal");
        Write_Small_Database(path);
        // Used in two ways: for the killed writer the hash must have changed, which proves the
        // fault, and for the lock and read-only rows it must be the same at the end.
        const QByteArray before = File_Hash(path);

        Is_Arabic = false;
        TForm_DataModule data_module;
        // Pins the default wait of five seconds before some cases replace it.
        QCOMPARE(data_module.Busy_Wait_Ms(), 5000);
        QProcess child;
        std::unique_ptr<TOrdinary_User_Access> ordinary_user;
        switch (fault) {
        case TFault::Killed_Writer:
            QVERIFY(Start_Child(child, QStringLiteral("write-killed"), path, 0, "written"));
            // kill() gives the child no chance to roll back or remove its journal. The wait makes
            // sure that it is gone, and its locks with it, before the files are looked at.
            child.kill();
            QVERIFY(child.waitForFinished());
            // The fault is real: uncommitted pages are in the file, their originals in the journal.
            QVERIFY(QFileInfo(journal).size() > 0);
            QVERIFY(File_Hash(path) != before);
            break;
        case TFault::Lock_Waited_Out:
            QVERIFY(Start_Child(child, QStringLiteral("hold-lock"), path, 2000, "locked"));
            // Long enough that only the other program's release ends the wait.
            data_module.Set_Busy_Wait_Ms(120000);
            break;
        case TFault::Lock_Past_The_Wait:
            // With -1 the child holds the lock until its input closes, which happens after the
            // checks below. The 300 ms therefore run out first on a machine of any speed.
            QVERIFY(Start_Child(child, QStringLiteral("hold-lock"), path, -1, "locked"));
            data_module.Set_Busy_Wait_Ms(300);
            break;
        case TFault::Read_Only_File:
        case TFault::Read_Only_Folder:
            // An account such as root writes in spite of the permission bits; the fault would then
            // not exist, so the row is skipped rather than passed.
            if (!TOrdinary_User_Access::Possible())
                QSKIP("permission bits do not bind for this account here");
            Open_To_Everybody(dir.path());
            // 0444 lets everybody read the file and nobody write it. 0555 lets everybody list and
            // enter the folder but create nothing in it: the database file stays writable, yet
            // SQLite can't create the journal it needs for a change.
            QVERIFY(Set_Mode(fault == TFault::Read_Only_File ? path : folder,
                             fault == TFault::Read_Only_File ? 0444 : 0555));
            ordinary_user = std::make_unique<TOrdinary_User_Access>();
            break;
        // Pages count from 1, so with pages of 4096 bytes offset 4096 is the first byte of page 2.
        // Page 1, with the file header and the schema, stays whole; the file still looks like a
        // database and the fault shows when page 2 is read.
        case TFault::Damaged_Page:
            // Page 2 holds the alarm tables' rows; a page type no B-tree has.
            Overwrite(path, 4096, QByteArray(8, '\xFF'));
            break;
        }

        if (opens) {
            try {
                data_module.Connect_Database_File(path, purpose);
            } catch (const TDatabase_Error& error) {
                QFAIL(qPrintable(error.Text + QLatin1Char('\n') + error.Details));
            }
            QVERIFY(data_module.Is_Connected());
            // After the killed writer this is the proof of the rollback: up to 200 more rows were
            // on their way into the file, and the three committed ones are left.
            QCOMPARE(data_module.Get_Query_Value(QStringLiteral("select count(*) from profiles")), QStringLiteral("3"));
            QCOMPARE(data_module.Get_Query_Value(QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
            // A leftover journal must have been played back and removed, even by a connection that
            // only reads; in the other rows that open, none may remain either.
            QVERIFY(!QFileInfo::exists(journal));
            if (purpose == TConnect_Purpose::Reading_Only) {
                // Being able to open is half of the promise. The delete must fail with Read_Only,
                // also where the file itself could be written, and the count afterwards shows that
                // the rows are still there.
                try {
                    data_module.Exec_Temp_Query(QStringLiteral("delete from profiles"));
                    QFAIL("a connection for reading changed the data");
                } catch (const TDatabase_Error& error) {
                    QCOMPARE(error.Failure, TDatabase_Failure::Read_Only);
                }
                QCOMPARE(data_module.Get_Query_Value(QStringLiteral("select count(*) from profiles")), QStringLiteral("3"));
            }
        } else {
            try {
                data_module.Connect_Database_File(path, purpose);
                // Reading only, damage is found by the first read of the damaged page.
                data_module.Get_Query_Value(QStringLiteral("select count(*) from profiles"));
                QFAIL("connected and read despite the fault");
            } catch (const TDatabase_Error& error) {
                // The kind of failure is what code can branch on; the text is for the operator.
                // Both are checked, so that a correct sentence can't hide a wrong kind.
                QCOMPARE(error.Failure, failure);
                QVERIFY2(error.Text.contains(english_words), qPrintable(error.Text));
                QVERIFY2(error.Text.contains(QDir::toNativeSeparators(path)), qPrintable(error.Text));
                // The engine's words are details, never the operator's message.
                QVERIFY2(!error.Text.contains(QLatin1String("SQLite")) && !error.Text.contains(QLatin1String("quick_check")),
                         qPrintable(error.Text));
                QVERIFY2(!error.Details.isEmpty(), qPrintable(error.Text));
            }
            // A refused connection is closed; a read that met damage leaves its connection as it was.
            if (purpose == TConnect_Purpose::Changes || fault != TFault::Damaged_Page)
                QVERIFY(!data_module.Is_Connected());
            Is_Arabic = true;
            // The description is called directly with the finer `problem`, and with the other two
            // members empty, so the Arabic sentence has to stand without any words from the
            // engine.
            const QString arabic = Describe_Database_Problem({problem, {}, {}}, path);
            QVERIFY2(Has_Arabic(arabic) && arabic.contains(QDir::toNativeSeparators(path)), qPrintable(arabic));
        }
        ordinary_user.reset();
        // True just for a lock holder that still runs: the killed writer was waited for, and in
        // the other rows no child was started. Closing the channel ends its read loop; exit code 0
        // shows that it reached its rollback.
        if (child.state() != QProcess::NotRunning) {
            child.closeWriteChannel();
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitCode(), 0);
        }
        // Those two faults change the file's bytes themselves. In the other rows the file must be
        // identical, so connecting, even for changes, may not write to it.
        if (fault != TFault::Killed_Writer && fault != TFault::Damaged_Page)
            QCOMPARE(File_Hash(path), before);
    }

    void Failed_Statements_Read_Plainly_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<TDatabase_Failure>("failure");
        QTest::addColumn<QString>("english_words");
        QTest::addColumn<QString>("engine_words");
        // The last two columns are a pair: the first must be in the operator's text, the second
        // must be missing there and present in the details.
        QTest::newRow("another connection holds the lock")
            << "lock" << TDatabase_Failure::In_Use << "in use by another program" << "database is locked";
        // The hyphen matters: the program's sentence says "read-only" while SQLite's message says
        // "readonly", so one text can contain the first without the second.
        QTest::newRow("the folder became read-only after connecting")
            << "read-only folder" << TDatabase_Failure::Read_Only << "read-only" << "readonly";
        QTest::newRow("a statement the schema does not allow")
            << "no such column" << TDatabase_Failure::Other << "could not do this work" << "no such column";
    }

    void Failed_Statements_Read_Plainly()
    {
        QFETCH(QString, cause);
        QFETCH(TDatabase_Failure, failure);
        QFETCH(QString, english_words);
        QFETCH(QString, engine_words);
        QTemporaryDir dir;
        const TWritable_Again writable_again(dir.path());
        const QString path = dir.filePath(QStringLiteral("data/Bell_Periods.mdb"));
        Write_Small_Database(path);
        Is_Arabic = false;
        TForm_DataModule data_module;
        data_module.Connect_Database_File(path);

        std::unique_ptr<TOrdinary_User_Access> ordinary_user;
        // Touches every row, so a partial run would show: the closing check expects 1,2,3, and a
        // completed update would give 2,3,4.
        QString statement = QStringLiteral("update profiles set sort_id = sort_id + 1");
        {
            TPlain_Sql other(path);
            QVERIFY(other.Is_Open());
            if (cause == QLatin1String("lock")) {
                other.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
                // The delete is not committed. It makes the other program's transaction a real
                // write, and the ROLLBACK below brings the rows back for the last check.
                QVERIFY(other.Exec(QStringLiteral("delete from profiles")));
                // The lock is not released until the statement has failed, so a longer wait would
                // just make the test slower.
                data_module.Set_Busy_Wait_Ms(100);
            } else if (cause == QLatin1String("read-only folder")) {
                if (!TOrdinary_User_Access::Possible())
                    QSKIP("permission bits do not bind for this account here");
                Open_To_Everybody(dir.path());
                // The mode changes after the connection is made, so the failure comes from the
                // update, which can't create its journal, and not from the checks at opening.
                QVERIFY(Set_Mode(dir.filePath(QStringLiteral("data")), 0555));
                ordinary_user = std::make_unique<TOrdinary_User_Access>();
            } else {
                statement = QStringLiteral("update profiles set no_such_column = 1");
            }
            try {
                data_module.Exec_Temp_Query(statement);
                QFAIL("the statement ran");
            } catch (const TDatabase_Error& error) {
                QCOMPARE(error.Failure, failure);
                QVERIFY2(error.Text.contains(english_words), qPrintable(error.Text));
                QVERIFY2(error.Text.contains(QDir::toNativeSeparators(path)), qPrintable(error.Text));
                QVERIFY2(!error.Text.contains(engine_words) && !error.Text.contains(statement), qPrintable(error.Text));
                QVERIFY2(error.Details.contains(engine_words) && error.Details.contains(statement), qPrintable(error.Details));
            }
            ordinary_user.reset();
            // Needed by the lock case alone. In the other two no transaction is open, SQLite
            // reports an error, and the result is deliberately not checked.
            other.Exec(QStringLiteral("ROLLBACK"));
        }
        // Nothing was half done: the rows are as they were.
        QCOMPARE(data_module.Get_Query_Value(QStringLiteral("select group_concat(sort_id) from profiles")),
                 QStringLiteral("1,2,3"));
    }

    void Database_Written_Elsewhere_Is_Used()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bell_Periods.mdb"));
        Write_Foreign_Database(path);
        TForm_DataModule data_module;
        data_module.Connect_Database_File(path);
        // Connecting also opens the list query; a foreign spelling of the columns must not hinder
        // it.
        QVERIFY(data_module.Query_Time.Active());

        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        // The 4 is the text Write_Foreign_Database put into settings row 1.
        QCOMPARE(store.Get_Sound_Delay(), 4);
        // The address row is created on first read, with the documented values.
        QCOMPARE(store.Get_IP(), QStringLiteral("192.168.1.50"));
        // Reads the new row back past the store: parent 0 and name "IP" joined as "0|IP", under
        // the fixed id 21.
        QCOMPARE(data_module.Get_Query_Value(QStringLiteral("select parent_id || '|' || config_name from config where id = 21")),
                 QStringLiteral("0|IP"));
        // Settings rows added later never take a reserved id, whatever the old sequence was.
        data_module.Exec_Temp_Query(QStringLiteral("delete from config where id = 21"));
        data_module.Exec_Temp_Query(QStringLiteral("insert into config (parent_id, config_name, config_value) values (4, '3', '0')"));
        // With AUTOINCREMENT SQLite doesn't reuse an id once given out. Row 21 existed and was
        // deleted, so the new row gets at least 22; a plain "largest id plus one" could have
        // handed out 21 again.
        QVERIFY(data_module.Get_Query_Value(QStringLiteral("select max(id) from config")).toInt() > 21);
        // None of these steps may put a question to the operator.
        QVERIFY(prompts.Asked.isEmpty());
    }

    void Sound_Delay_Row_data()
    {
        QTest::addColumn<QString>("stored");  // "<none>": no row 1
        QTest::addColumn<int>("read");
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("empty text reads 0") << "" << 0;
        QTest::newRow("not a number reads 0") << "abc" << 0;
        QTest::newRow("missing row reads 0") << "<none>" << 0;
    }

    void Sound_Delay_Row()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        QTemporaryDir dir;
        Create_Database(dir.filePath(QStringLiteral("db")));
        TForm_DataModule data_module;
        data_module.Connect_Database_File(dir.filePath(QStringLiteral("db")));
        if (stored == QLatin1String("<none>"))
            data_module.Exec_Temp_Query(QStringLiteral("delete from config where id = 1"));
        else
            data_module.Exec_Temp_Query(QStringLiteral("update config set config_value = ? where id = 1"), {stored});
        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        QCOMPARE(store.Get_Sound_Delay(), read);

        store.Set_Sound_Delay(QStringLiteral("5"));
        // The value in memory follows the call even when row 1 is missing. Reading through the
        // store then still gives 0, because the update found no row to change.
        QCOMPARE(Sound_Delay, 5);
        // The row is updated, never inserted.
        QCOMPARE(store.Get_Sound_Delay(), stored == QLatin1String("<none>") ? 0 : 5);
        // A null text counts as 0, like the empty and non-numeric texts among the stored values.
        store.Set_Sound_Delay(QString());
        QCOMPARE(Sound_Delay, 0);
    }

    // The list's statement is kept compiled between runs of the same text: a run again
    // reads the rows and parameters of now, any text (Arabic, empty, ASCII) as stored,
    // and the kept statement does not keep the file open once the connection closes.
    void Statement_Run_Again_Reads_What_Is_There_Now()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bell_Periods.mdb"));
        Write_Small_Database(path);
        TForm_DataModule data_module;
        data_module.Connect_Database_File(path);
        TQuery& query = data_module.Query_Time;
        const QString statement = QStringLiteral("select profile_name, ? as mark from profiles where sort_id >= ? order by sort_id");
        // Each call sets the same statement text with other parameters, which is the case where
        // the compiled statement is used again. Rows come back as "name|mark".
        const auto names = [&](const QVariantList& parameters) {
            query.Set_SQL(statement, parameters);
            query.Open();
            QStringList read;
            for (int row = 0; row < query.Record_Count(); ++row) {
                // NULL gets a word of its own, because toString() gives the same empty text for
                // NULL and for an empty string and would hide a mix-up of the two.
                const QVariant mark = query.Value(row, 1);
                read << query.Value(row, 0).toString() + QLatin1Char('|')
                        + (mark.isNull() ? QStringLiteral("NULL") : mark.toString());
            }
            return read;
        };
        QCOMPARE(names({QStringLiteral("x"), 1}),
                 QStringList({QStringLiteral("Morning|x"), QStringLiteral("Friday|x"), QStringLiteral("Exams|x")}));
        // The change goes through another query of the same connection; the next run must show the
        // new name of row 2 and not the rows it read before.
        data_module.Exec_Temp_Query(QStringLiteral("update profiles set profile_name = ? where sort_id = 2"),
                                    {QStringLiteral(u"جمعة 2")});
        // QString(QLatin1String("")) is empty but not null, so the expected mark is nothing after
        // the bar, not "NULL". The limit of 2 drops Morning and leaves two rows.
        QCOMPARE(names({QString(QLatin1String("")), 2}),
                 QStringList({QStringLiteral(u"جمعة 2|"), QStringLiteral("Exams|")}));
        QCOMPARE(names({QStringLiteral(u"ب"), 3}), QStringList({QStringLiteral(u"Exams|ب")}));

        // SQLite can't fully close a connection while a compiled statement on it is alive, and the
        // file would stay open. The count of 0 shows that the kept statement was let go first.
        data_module.Close_Database();
        QCOMPARE(Open_Descriptors_Of(path), 0);
        // A compiled statement belongs to its connection, so the same text has to be compiled
        // afresh after reconnecting; the run below fails if the old one is still used.
        data_module.Connect_Database_File(path);
        QCOMPARE(names({QStringLiteral("y"), 3}), QStringList({QStringLiteral("Exams|y")}));
    }

    void Clock_Address_Round_Trip()
    {
        QTemporaryDir dir;
        Create_Database(dir.filePath(QStringLiteral("db")));
        TForm_DataModule data_module;
        data_module.Connect_Database_File(dir.filePath(QStringLiteral("db")));
        TScripted_Prompts prompts;
        TRemarks store(data_module, prompts);
        QCOMPARE(store.Get_IP(), QStringLiteral("192.168.1.50"));
        // The quote would end a text literal if the address were pasted into the statement.
        // Getting the same text back shows that it was stored as plain data.
        store.Set_IP(QStringLiteral("10.0.0.7'; drop table config; --"));
        QCOMPARE(store.Get_IP(), QStringLiteral("10.0.0.7'; drop table config; --"));
        // Counts through the table itself, so it fails if the table was dropped, and shows that
        // saving changed row 21 and left exactly one.
        QCOMPARE(data_module.Get_Query_Value(QStringLiteral("select count(*) from config where id = 21")), QStringLiteral("1"));
    }
};

int main(int argc, char* argv[])
{
    // Checked before Qt sees the arguments, since QTest::qExec would reject "--child". Four
    // arguments are the program, "--child", the mode and the file; without a fifth the time is -1,
    // which means hold until the input closes.
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0)
        return Run_Child(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : -1);
    // Needed before the tests run: Start_Child asks it for the path of this executable.
    QCoreApplication application(argc, argv);
    TTest_Database_Connection test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_database_connection.moc"
