// jaras-cli's commands that write a file the operator names — print, dump, export doc and
// xlsx, folder backup — under real faults: a FIFO, a device as /dev/full is, a folder or a
// link to a device as /dev/zero is (nodes of the test's own) under the name is refused before anything is written and stays as it was; a
// full disk (a small tmpfs) ends in exit 1 naming the disk, the old file kept and no work
// file left, and no success said; a link to a regular file is followed and the file it
// leads to comes out whole (pdfinfo reads the PDF). And names holding control characters
// print escaped, never as escape sequences for the terminal.

#include "cli_data_root.h"

#include "device/clock_record.h"
#include "support/device_nodes.h"
#include "support/mounted_disk.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every file and folder under `root` with the digest of each file; the prepared sound
// folder left out when `without_prepared` (dump prepares it before it writes).
QStringList Tree(const QString& root, bool without_prepared = false)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (without_prepared && relative.contains(QStringLiteral("Profiles/Sounds"), Qt::CaseInsensitive))
            continue;
        lines << relative + QLatin1Char(' ')
                     + (it.fileInfo().isDir() ? QStringLiteral("dir")
                                              : QString::fromLatin1(QCryptographicHash::hash(Read_File(path),
                                                                                             QCryptographicHash::Md5)
                                                                        .toHex()));
    }
    lines.sort();
    return lines;
}

QString Tool_Output(const QString& tool, const QStringList& args, int& status)
{
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(60000);
    status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Whether the file written by `command` at `path` is whole, read back with a tool of its kind.
bool Whole(const QString& command, const QString& path, QString& why)
{
    int status = 0;
    if (command == QLatin1String("print")) {
        why = Tool_Output(QStringLiteral("pdfinfo"), {path}, status);
        return status == 0 && why.contains(QStringLiteral("Pages:"));
    }
    if (command == QLatin1String("export xlsx") || command == QLatin1String("folder backup")) {
        why = Tool_Output(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}, status);
        return status == 0;
    }
    const QByteArray bytes = Read_File(path);
    why = QString::fromUtf8(bytes.left(200));
    if (command == QLatin1String("export doc"))
        return bytes.startsWith("<!doctype html>") && bytes.endsWith("</body></html>\r\n");
    return !bytes.isEmpty() && bytes.endsWith("\t\r\n");
}

const char* const Writing_Commands[] = {"print", "dump", "export doc", "export xlsx", "folder backup"};

}  // namespace

class TTest_Cli_Outputs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    // A table with one alarm that needs no sound, so that every command has something to write.
    void Make_Table()
    {
        QCOMPARE(Data->Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Winter")}).Status, 0);
        QCOMPARE(Data->Run(QStringLiteral("--yes alarm add --table Winter --prayer dhuhr --offset -10 --type control "
                                          "--control 00:00:20 --days sun --outputs 1 --name Prayer")
                               .split(QLatin1Char(' ')))
                     .Status,
                 0);
    }

    static QStringList Command_Line(const QString& command, const QString& out)
    {
        QStringList line{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--yes")};
        if (command == QLatin1String("print"))
            line << QStringLiteral("print") << QStringLiteral("--table") << QStringLiteral("Winter");
        else if (command == QLatin1String("dump"))
            line << QStringLiteral("dump");
        else if (command.startsWith(QLatin1String("export")))
            line << QStringLiteral("export") << QStringLiteral("--table") << QStringLiteral("Winter")
                 << QStringLiteral("--format") << command.section(QLatin1Char(' '), 1);
        else
            line << QStringLiteral("folder") << QStringLiteral("backup");
        return line << QStringLiteral("--out") << out;
    }

private slots:
    void init()
    {
        Data = std::make_unique<TCli_Data_Root>();
        Make_Table();
    }
    void cleanup() { Data.reset(); }

    void Special_Files_Are_Refused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("special");
        for (const char* command : Writing_Commands) {
            for (const char* special : {"fifo", "a full device", "folder", "a link to a zero device"})
                QTest::addRow("%s into %s", command, special) << QString::fromLatin1(command) << QString::fromLatin1(special);
        }
    }

    void Special_Files_Are_Refused()
    {
        QFETCH(QString, command);
        QFETCH(QString, special);
        const QString folder = Data->Dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        QString out = folder + QStringLiteral("/schedule.out");
        if (special == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0644), 0);
        else if (special == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(out));
        else if (special == QLatin1String("a full device"))
            QVERIFY2(Make_Full_Device(out), "no device nodes here");
        else if (!Make_Zero_Device(folder + QStringLiteral("/zero")) || !QFile::link(folder + QStringLiteral("/zero"), out))
            QFAIL("no device nodes here");
        const QString before = What_Stands(out);
        const QStringList entries = Entries(folder);
        const QStringList data = Tree(Data->Root);

        const TCli_Result result = Data->Run(Command_Line(command, out));
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QVERIFY2(result.Err.contains(QStringLiteral("not a regular file")), qPrintable(result.Err));
        QVERIFY2(result.Err.contains(out), qPrintable(result.Err));
        QCOMPARE(What_Stands(out), before);
        QCOMPARE(Entries(folder), entries);
        QCOMPARE(Tree(Data->Root), data);
    }

    void Full_Disk_Fails_Naming_It_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("old_file");
        // The backup's own writing is tested with the backup.
        for (const char* command : {"print", "dump", "export doc", "export xlsx"}) {
            QTest::addRow("%s, a new file", command) << QString::fromLatin1(command) << false;
            QTest::addRow("%s, replacing a file", command) << QString::fromLatin1(command) << true;
        }
    }

    void Full_Disk_Fails_Naming_It()
    {
        QFETCH(QString, command);
        QFETCH(bool, old_file);
        const QString mount = Data->Dir.filePath(QStringLiteral("disk"));
        QString error;
        // 12 KB, as a nearly full USB stick: the files of a small folder do not fit.
        const auto disk = TMounted_Disk::Small(mount, 12 * 1024, error);
        if (!disk)
            QSKIP(qPrintable(error));
        const QString out = mount + QStringLiteral("/schedule.out");
        if (old_file)
            Write_File(out, "the old file");
        QVERIFY(disk->Fill());
        const QStringList entries = Entries(mount);
        const QStringList data = Tree(Data->Root, true);

        const TCli_Result result = Data->Run(Command_Line(command, out));
        QCOMPARE(result.Status, 1);
        QCOMPARE(result.Out, QString());
        QVERIFY2(result.Err.contains(QStringLiteral("the disk \"%1\" is full").arg(mount)), qPrintable(result.Err));
        QVERIFY2(!result.Err.contains(QStringLiteral("successfully")), qPrintable(result.Err));
        QCOMPARE(Entries(mount), entries);
        if (old_file)
            QCOMPARE(Read_File(out), QByteArray("the old file"));
        QCOMPARE(Tree(Data->Root, true), data);
    }

    // The 12 KB disk as it was found, not filled first: the PDF does not fit and is not
    // renamed into place half written.
    void Print_On_A_Small_Disk()
    {
        const QString mount = Data->Dir.filePath(QStringLiteral("disk"));
        QString error;
        const auto disk = TMounted_Disk::Small(mount, 12 * 1024, error);
        if (!disk)
            QSKIP(qPrintable(error));
        const QString out = mount + QStringLiteral("/x.pdf");
        const TCli_Result result = Data->Run(Command_Line(QStringLiteral("print"), out));
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Err.contains(QStringLiteral("is full")), qPrintable(result.Err));
        QVERIFY2(!result.Err.contains(QStringLiteral("Pages:")), qPrintable(result.Err));
        QCOMPARE(Entries(mount), QStringList());
    }

    // A link to a regular file: that file is replaced with the whole result, the link stays.
    void A_Link_To_A_File_Is_Followed_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : Writing_Commands)
            QTest::newRow(command) << QString::fromLatin1(command);
    }

    void A_Link_To_A_File_Is_Followed()
    {
        QFETCH(QString, command);
        const QString real = Data->Dir.filePath(QStringLiteral("real.out"));
        const QString link = Data->Dir.filePath(QStringLiteral("link.out"));
        Write_File(real, "old");
        QVERIFY(QFile::link(real, link));
        const TCli_Result result = Data->Run(Command_Line(command, link));
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QVERIFY(QFileInfo(link).isSymLink());
        QString why;
        QVERIFY2(Whole(command, real, why), qPrintable(why));
        if (command == QLatin1String("dump"))
            QVERIFY2(result.Err.endsWith(QStringLiteral("Process done successfully\n")), qPrintable(result.Err));
    }

    // Names holding an escape sequence, a C1 control and a line break print escaped on one
    // line, in every listing that shows them; tab-separated lines keep their fields.
    void Names_Print_Escaped_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("fields");  // of every tab-separated line, or 0 for text
        QTest::newRow("tables") << "tables" << 5;
        QTest::newRow("alarm list") << "alarm list --table-id %1" << 20;
        QTest::newRow("day") << "day --date 2024-03-17 --table-id %1" << 0;
        QTest::newRow("history") << "history" << 0;
        QTest::newRow("history tsv") << "history --format tsv" << 12;
    }

    void Names_Print_Escaped()
    {
        QFETCH(QString, line);
        QFETCH(int, fields);
        const QString hostile = QStringLiteral("Bad\x1b[2J\x1b]0;pwned\x07") + QChar(0x9b) + QStringLiteral("31m\nname");
        const int id = Data->Value(QStringLiteral("select id from profiles where profile_name = 'Winter'")).toInt();
        // The same name spelt in SQL, as another tool would store it.
        const QString sql_hostile = QStringLiteral("'Bad' || char(27) || '[2J' || char(27) || ']0;pwned' || char(7) || "
                                                   "char(155) || '31m' || char(10) || 'name'");
        Data->Rows(QStringLiteral("update profiles set profile_name = %1 where id = %2").arg(sql_hostile).arg(id));
        Data->Rows(QStringLiteral("update tbl_time set task_name = %1, description = %1").arg(sql_hostile));
        QCOMPARE(Data->Value(QStringLiteral("select profile_name from profiles where id = %1").arg(id)), hostile);
        TJob_Entry job;
        job.When = QDateTime(QDate(2026, 12, 14), QTime(8, 3, 0));
        job.Kind = TJob_Kind::Read_Status;
        job.Address = QStringLiteral("127.0.0.1:5566");
        job.Folder = hostile;
        job.Text = hostile;
        QVERIFY(TClock_Record(Data->Folder()).Add(job).Written);

        const TCli_Result result = Data->Run(QStringList{QStringLiteral("--lang"), QStringLiteral("en")}
                                             + line.arg(id).split(QLatin1Char(' ')));
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QVERIFY2(result.Out.contains(QStringLiteral("Bad\\x1b[2J\\x1b]0;pwned\\x07\\x9b31m name")), qPrintable(result.Out));
        for (const QChar c : result.Out) {
            const char16_t unit = c.unicode();
            QVERIFY2(unit == u'\t' || unit == u'\n' || (unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit <= 0x9F)),
                     qPrintable(QStringLiteral("control U+%1 in:\n%2").arg(uint(unit), 4, 16, QLatin1Char('0')).arg(result.Out)));
        }
        if (fields > 0) {
            for (const QString& row : result.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                QCOMPARE(row.count(QLatin1Char('\t')) + 1, fields);
        }
    }
};

QTEST_MAIN(TTest_Cli_Outputs)
#include "test_cli_outputs.moc"
