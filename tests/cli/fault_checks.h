#pragma once
// What the fault table reads back: a snapshot of a tree (to say "byte for byte as
// before") and the checks that a command's result is whole, each read as another program
// would read it: the database by SQLite's own integrity check, a PDF by pdfinfo, a
// workbook by unzip, a backup by our own restore. Each check gives an empty text when
// the result is whole, else what is wrong.

#include "fault_injection.h"

#include "store/data_folders.h"
#include "support/fixtures.h"
#include "support/plain_sql.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Every folder and file under `top`: its path below `top`, its kind, and for a file its
// size and hash, for a device its numbers, for a link its target. Names beginning with
// "." are the program's work files and folders (and the disk's filler), which a kill or a
// failure may leave for the next run to clear; they and what they hold are left out.
inline QStringList Tree_Snapshot(const QString& top)
{
    QStringList entries;
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(top.size() + 1);
        bool hidden = false;
        for (const QString& part : relative.split(QLatin1Char('/')))
            hidden = hidden || part.startsWith(QLatin1Char('.'));
        if (hidden)
            continue;
        struct stat info{};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        QString line = Path_Kind(path) + QLatin1Char(' ') + relative;
        if (S_ISREG(info.st_mode)) {
            QFile file(path);
            QCryptographicHash hash(QCryptographicHash::Sha1);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            line += QStringLiteral(" %1 %2").arg(info.st_size).arg(QString::fromLatin1(hash.result().toHex().left(12)));
        } else if (S_ISCHR(info.st_mode)) {
            line += QStringLiteral(" %1:%2").arg(major(info.st_rdev)).arg(minor(info.st_rdev));
        } else if (S_ISLNK(info.st_mode)) {
            line += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        }
        entries << line;
    }
    entries.sort();
    return entries;
}

// What changed between two snapshots, as "-entry" and "+entry" (empty when nothing did).
inline QString Snapshot_Change(const QStringList& before, const QStringList& after)
{
    QStringList change;
    const QSet<QString> was(before.cbegin(), before.cend());
    const QSet<QString> is(after.cbegin(), after.cend());
    for (const QString& entry : before) {
        if (!is.contains(entry))
            change << QLatin1Char('-') + entry;
    }
    for (const QString& entry : after) {
        if (!was.contains(entry))
            change << QLatin1Char('+') + entry;
    }
    return change.join(QStringLiteral("; ")).left(1500);
}

inline QString Database_Whole(const QString& folder)
{
    const QString database = folder + QStringLiteral("/data/Bell_Periods.mdb");
    if (!QFileInfo(database).isFile())
        return QStringLiteral("no database in ") + folder;
    try {
        const QStringList check = Plain_Sql_Rows(folder, QStringLiteral("PRAGMA integrity_check"));
        if (check != QStringList{QStringLiteral("ok")})
            return QStringLiteral("integrity_check of %1: %2").arg(folder, check.join(QLatin1Char(' ')).left(300));
    } catch (const std::exception& error) {
        return QStringLiteral("database of %1 unreadable: %2").arg(folder, QString::fromUtf8(error.what()));
    }
    return {};
}

// Rows whose stored sound is missing from Songs/ and stored names that no row has.
inline QString Sounds_Paired(const QString& folder)
{
    QStringList unpaired;
    try {
        const QStringList named = Plain_Sql_Rows(folder, QStringLiteral("select id || '.' || extension from tbl_time"));
        const QStringList files = QDir(folder + QStringLiteral("/Songs")).entryList(QDir::Files);
        const QRegularExpression stored_name(QStringLiteral("^[1-9][0-9]*\\.[A-Za-z0-9]+$"));
        for (const QString& name : named) {
            if (!files.contains(name))
                unpaired << QStringLiteral("row without its sound: ") + name;
        }
        for (const QString& file : files) {
            if (stored_name.match(file).hasMatch() && !named.contains(file))
                unpaired << QStringLiteral("sound without its row: ") + file;
        }
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return unpaired.join(QStringLiteral(", "));
}

// What every data root must be after any command: each listed data folder valid with a
// whole database and its sounds paired with its rows, no two listed names that differ
// only in letter case, and `jaras-cli folders` one line per listed folder.
inline QString Data_Root_Sane(const QString& root)
{
    const QStringList listed = List_Data_Folders(root);
    QSet<QString> folded;
    for (const QString& name : listed) {
        if (folded.contains(name.toCaseFolded()))
            return QStringLiteral("two data folders differ only in letter case: ") + name;
        folded << name.toCaseFolded();
        const QString folder = root + QLatin1Char('/') + name;
        if (!Is_Valid_Data_Folder(folder))
            return QStringLiteral("listed but not valid: ") + name;
        const QString database = Database_Whole(folder);
        if (!database.isEmpty())
            return database;
        const QString paired = Sounds_Paired(folder);
        if (!paired.isEmpty())
            return name + QStringLiteral(": ") + paired;
    }
    const TCli_Run folders = Run_Cli_Process({QStringLiteral("--root"), root, QStringLiteral("--lang"),
                                              QStringLiteral("en"), QStringLiteral("folders")});
    if (folders.Status != 0 || folders.Out.count(QLatin1Char('\n')) != listed.size())
        return QStringLiteral("folders does not give one line per data folder (%1 listed): %2")
            .arg(listed.size())
            .arg(folders.Describe());
    return {};
}

// The data folder `name` is whole: listed under exactly that name, valid, its database whole.
inline QString Folder_Listed(const QString& root, const QString& name)
{
    if (!List_Data_Folders(root).contains(name))
        return QStringLiteral("\"%1\" is not listed among %2").arg(name.left(80), List_Data_Folders(root).join(QLatin1Char(',')));
    const QString sane = Data_Root_Sane(root);
    return sane.isEmpty() ? Database_Whole(root + QLatin1Char('/') + name) : sane;
}

inline QString Config_Lines(const QString& root)
{
    QFile file(root + QStringLiteral("/Config.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no Config.ini>");
    return QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n"))).mid(0, 2).join(QLatin1Char('|'));
}

// A tool's exit status 0 and its stdout, or a text starting with "<" when it failed.
inline QString Tool_Output(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2%3>")
            .arg(tool, QString::fromUtf8(process.readAllStandardError()).left(300), process.errorString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString Regular_File(const QString& path)
{
    const QString kind = Path_Kind(path);
    return kind == QLatin1String("file") ? QString() : QStringLiteral("the output is a %1, not a file").arg(kind);
}

inline QString Pdf_Whole(const QString& path)
{
    if (const QString not_file = Regular_File(path); !not_file.isEmpty())
        return not_file;
    const QString info = Tool_Output(QStringLiteral("pdfinfo"), {path});
    const QRegularExpression pages(QStringLiteral("^Pages:\\s*([1-9][0-9]*)"), QRegularExpression::MultilineOption);
    return pages.match(info).hasMatch() ? QString() : QStringLiteral("pdfinfo does not read it: ") + info.left(300);
}

inline QString Zip_Tested(const QString& path)
{
    if (const QString not_file = Regular_File(path); !not_file.isEmpty())
        return not_file;
    const QString tested = Tool_Output(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    return tested.startsWith(QLatin1Char('<')) ? QStringLiteral("unzip -t refuses it: ") + tested.left(300) : QString();
}

// A backup is whole when our own restore accepts it: restored into a scratch data root.
inline QString Backup_Restores(const QString& path, const QString& scratch_root)
{
    if (const QString not_file = Regular_File(path); !not_file.isEmpty())
        return not_file;
    QDir(scratch_root).removeRecursively();
    const TCli_Run restored = Run_Cli_Process({QStringLiteral("--root"), scratch_root, QStringLiteral("--lang"),
                                               QStringLiteral("en"), QStringLiteral("folder"), QStringLiteral("restore"),
                                               path, QStringLiteral("--name"), QStringLiteral("Checked")});
    if (restored.Status != 0)
        return QStringLiteral("our restore refuses it: ") + restored.Describe();
    return Folder_Listed(scratch_root, QStringLiteral("Checked"));
}

inline QString Same_Bytes(const QString& path, const QByteArray& expected)
{
    if (const QString not_file = Regular_File(path); !not_file.isEmpty())
        return not_file;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    const QByteArray bytes = file.readAll();
    return bytes == expected ? QString()
                             : QStringLiteral("%1 bytes, %2 lines; a whole one has %3 bytes, %4 lines")
                                   .arg(bytes.size())
                                   .arg(bytes.count('\n'))
                                   .arg(expected.size())
                                   .arg(expected.count('\n'));
}

// A whole dump: as many lines as `expected` has, each twelve bytes in decimal, each
// followed by a tab, ended by CR LF. (Its bytes differ from `expected` when another
// program's preparation ran at the same time: a failed preparation does not stop it.)
inline QString Dump_Whole(const QString& path, const QByteArray& expected)
{
    if (const QString not_file = Regular_File(path); !not_file.isEmpty())
        return not_file;
    const QByteArray bytes = Read_File(path);
    static const QRegularExpression record(QStringLiteral("^(?:(?:25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9])\t){12}\r$"));
    const QList<QByteArray> lines = bytes.split('\n');
    bool whole = bytes.endsWith("\r\n") && lines.size() == expected.count('\n') + 1;
    for (qsizetype line = 0; whole && line + 1 < lines.size(); ++line)
        whole = record.match(QString::fromLatin1(lines[line])).hasMatch();
    return whole ? QString()
                 : QStringLiteral("%1 bytes, %2 lines, not all records; a whole one has %3 lines")
                       .arg(bytes.size())
                       .arg(bytes.count('\n'))
                       .arg(expected.count('\n'));
}

// The files of `copy` are those of `original` (a folder export), nothing more or less.
inline QString Same_Tree(const QString& copy, const QString& original)
{
    if (!Is_Valid_Data_Folder(copy))
        return QStringLiteral("the copy is not a valid data folder: ") + copy;
    const QString change = Snapshot_Change(Tree_Snapshot(original), Tree_Snapshot(copy));
    return change.isEmpty() ? QString() : QStringLiteral("the copy differs: ") + change;
}
