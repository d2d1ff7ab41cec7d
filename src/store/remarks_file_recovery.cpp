// Putting Songs/ back in step with the rows after a change was killed halfway (a crash,
// a power cut, kill -9): the work files it left tell what it was doing, and the rows,
// rolled back or committed by SQLite, tell how far it got.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/database_error.h"
#include "store/files_aside.h"
#include "store/schema.h"
#include "store/stored_files.h"
#include "store/write_transaction.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/prompts.h"
#include "core/texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QHash>

#include <cstring>
#include <limits>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The id at the start of a stored file's name ("12.mp3"); -1 for any other name.
int Id_Of_Stored_Name(const QString& name)
{
    bool number = false;
    const int id = name.section(QLatin1Char('.'), 0, 0).toInt(&number);
    return number && id > 0 && name.count(QLatin1Char('.')) == 1 ? id : -1;
}

// The names of the entries of `folder` that `wanted` picks and that are files (or
// links that lead to none, as QDir lists them), sorted by name.
template <typename Wanted>
QStringList Files_Named_In(const QString& folder, Wanted wanted)
{
    QStringList names;
    const QByteArray native = QFile::encodeName(folder);
    DIR* directory = ::opendir(native.constData());
    if (directory == nullptr)
        return names;
    while (const dirent* entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.' && (entry->d_name[1] == '\0' || (entry->d_name[1] == '.' && entry->d_name[2] == '\0')))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (!wanted(name))
            continue;
        if (entry->d_type != DT_REG) {
            const QByteArray path = native + '/' + QByteArray(entry->d_name);
            struct stat status {};
            if (::stat(path.constData(), &status) == 0) {
                if (!S_ISREG(status.st_mode))
                    continue;
            } else if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
                continue;
            }
        }
        names << name;
    }
    ::closedir(directory);
    names.sort();
    return names;
}

// The id of a name of the stored form "<id>.<extension>" (digits without a leading
// zero, one dot, an extension), else -1.
qint64 Stored_Form_Id(const char* name)
{
    if (name[0] < '1' || name[0] > '9')
        return -1;
    qint64 id = 0;
    const char* c = name;
    for (; *c >= '0' && *c <= '9'; ++c) {
        if (id > (std::numeric_limits<qint64>::max() - 9) / 10)
            return -1;
        id = id * 10 + (*c - '0');
    }
    if (*c != '.' || c[1] == '\0' || std::strchr(c + 1, '.') != nullptr)
        return -1;
    return id;
}

// Removes the files of `songs` whose names have the stored form and are not among
// `named` ("<id>.<ext>/<id>.<ext>/..."), letter case ignored as the program matches
// names inside a data folder. Works on the bytes of the names: a folder of thousands of
// stored sounds is read at every opening.
void Remove_Unnamed_Stored_Files(const QString& songs, const QByteArray& named)
{
    QHash<qint64, QByteArray> extension_of;
    extension_of.reserve(named.count('/') + 1);
    for (const QByteArray& entry : named.split('/')) {
        const int dot = entry.indexOf('.');
        bool number = false;
        const qint64 id = entry.left(dot).toLongLong(&number);
        if (dot > 0 && number)
            extension_of.insert(id, entry.mid(dot + 1));
    }
    const QByteArray native = QFile::encodeName(songs);
    DIR* directory = ::opendir(native.constData());
    if (directory == nullptr)
        return;
    QList<QByteArray> unnamed;
    while (const dirent* entry = ::readdir(directory)) {
        const qint64 id = Stored_Form_Id(entry->d_name);
        if (id < 0)
            continue;
        const char* extension = std::strchr(entry->d_name, '.') + 1;
        const auto row = extension_of.constFind(id);
        if (row != extension_of.constEnd()
            && (qstricmp(row->constData(), extension) == 0
                || QString::fromUtf8(*row).compare(QFile::decodeName(extension), Qt::CaseInsensitive) == 0))
            continue;
        const QByteArray path = native + '/' + QByteArray(entry->d_name);
        struct stat status {};
        if (entry->d_type == DT_REG || (::lstat(path.constData(), &status) == 0 && !S_ISDIR(status.st_mode)))
            unnamed << path;
    }
    ::closedir(directory);
    for (const QByteArray& path : unnamed)
        Remove_File(QFile::decodeName(path));
}

}  // namespace

QString TRemarks::Sound_Fingerprint(int id)
{
    // Only the sound columns: other changes to the row (a flag from the list, a plain
    // edit) must not make a replacement look undone.
    if (!Data_Module.Open_Temp_Query(
            QStringLiteral("select file_name, extension, file_duration from tbl_time where id = %1").arg(id)))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int column = 0; column < Data_Module.Query_Temp.Field_Count(); ++column) {
        const QVariant value = Data_Module.Query_Temp.Field(column);
        hash.addData(QByteArray(value.isNull() ? "\x01" : "\x02"));
        hash.addData(value.toString().toUtf8());
        hash.addData(QByteArray("\x1f", 1));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

void TRemarks::Recover_Stored_Files()
{
    if (Data_Folder_Path.isEmpty())
        return;
    // Recovery and repairs write, and change the data folder's Songs/: only on a
    // connection for changes to that folder's own database. A command that only reads
    // changes nothing (the database may be a newer version's, whose work files are not
    // ours to judge), and a tool may connect to another file.
    const QString connected = QFileInfo(Data_Module.Connected_File()).canonicalFilePath();
    if (Data_Module.Connected_Purpose() != TConnect_Purpose::Changes || connected.isEmpty()
        || connected != QFileInfo(Database_File_Path(Data_Folder_Path)).canonicalFilePath())
        return;
    // Only a look: a program that holds the lock is alive, and its work files are its own.
    QString waited;
    try {
        waited = Data_Module.Get_Query_Value(QStringLiteral("PRAGMA busy_timeout"));
        Data_Module.Exec_Temp_Query(QStringLiteral("PRAGMA busy_timeout = 0"));
        TWrite_Transaction transaction(Data_Module);
        Data_Module.Exec_Temp_Query(QStringLiteral("PRAGMA busy_timeout = %1").arg(waited.toInt()));
        waited.clear();
        Tidy_Stored_Files();
        Repair_Data_Folder();
        transaction.Commit();
    } catch (const TDatabase_Error&) {
        // Locked or read-only: left for the next change, which tidies with the lock held,
        // and for the next opening, which repairs.
    }
    if (!waited.isEmpty()) {
        try {
            Data_Module.Exec_Temp_Query(QStringLiteral("PRAGMA busy_timeout = %1").arg(waited.toInt()));
        } catch (const TDatabase_Error&) {
        }
    }
}

void TRemarks::Tidy_Stored_Files()
{
    const QString songs = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Songs"));
    if (!QFileInfo(songs).isDir())
        return;
    const auto path = [&songs](const QString& name) { return songs + QLatin1Char('/') + name; };
    const auto row_exists = [this](int id) {
        return !Data_Module.Get_Query_Value(QStringLiteral("select id from tbl_time where id = %1").arg(id)).isEmpty();
    };
    // An insert that never committed took the id after the highest ever committed (it is
    // rolled back with it), and the next insert takes it again. Only that id is looked at,
    // so that files of any other origin stay. A database without the sequence table (made
    // by another tool) gets no such guess.
    qint64 highest_id = std::numeric_limits<qint64>::max() - 1;
    if (!Data_Module.Get_Query_Value(QStringLiteral("select name from sqlite_master where name = 'sqlite_sequence'")).isEmpty())
        highest_id = Data_Module.Get_Query_Value(QStringLiteral("select seq from sqlite_sequence where name = 'tbl_time'"))
                         .toLongLong();

    // Only work names and the one stored name that an uncommitted insert can have left
    // are of interest: the folder is read once, without sorting or looking at the
    // thousands of other stored files.
    const QString suspect_prefix = QString::number(highest_id + 1) + QLatin1Char('.');
    const QStringList names = Files_Named_In(songs, [&suspect_prefix](const QString& name) {
        return name.startsWith(QLatin1Char('.')) || name.startsWith(suspect_prefix);
    });
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1Char('.'))) {
            const int id = Id_Of_Stored_Name(name);
            if (id == highest_id + 1 && !row_exists(id))
                Remove_File(path(name));
            continue;
        }
        const QStringList parts = name.mid(1).split(QLatin1Char('.'));
        const QString kind = parts.last();
        if (kind == QLatin1String("new") && parts.size() == 3) {
            Remove_File(path(name));
        } else if (kind == QLatin1String("deleted") && parts.size() == 3) {
            const QString stored = parts[0] + QLatin1Char('.') + parts[1];
            const int id = Id_Of_Stored_Name(stored);
            if (id < 0)
                continue;
            if (row_exists(id))
                Rename_Replacing(path(name), path(stored));
            else
                Remove_File(path(name));
        } else if ((kind == QLatin1String("old") || kind == QLatin1String("none")) && parts.size() == 5) {
            const QString stored = parts[0] + QLatin1Char('.') + parts[1];
            const int id = Id_Of_Stored_Name(stored);
            if (id < 0)
                continue;
            const QString new_file = Find_Path_Ignoring_Case(songs, QStringLiteral("%1.%2").arg(id).arg(parts[2]));
            const QString fingerprint = Sound_Fingerprint(id);
            if (fingerprint.isEmpty()) {
                // The alarm has gone since: neither file has a row.
                Remove_File(new_file);
            } else if (fingerprint != parts[3]) {
                // The row kept its old values: so does its file.
                const bool same_name = parts[2].compare(parts[1], Qt::CaseInsensitive) == 0;
                if (kind == QLatin1String("old")) {
                    if (!same_name)
                        Remove_File(new_file);
                    Rename_Replacing(path(name), path(stored));
                    continue;
                }
                Remove_File(new_file);
            }
            Remove_File(path(name));
        }
    }
}

void TRemarks::Repair_Data_Folder()
{
    // A table deleted while another program added an alarm to it (before that program
    // checked again under the lock), or rows written by another tool: alarms that no
    // table shows and that would still reach nothing. Their files go with the sweep below.
    Data_Module.Exec_Temp_Query(
        QStringLiteral("delete from tbl_time where profile_id is null or profile_id not in (select id from profiles)"));
    // A program killed between deleting the active table and choosing the next one (as an
    // older version did it) left tables with none active, which a command without
    // --table cannot work with.
    Keep_A_Table_Active();
    // Every list and count looks alarms up by table; without this index each of them
    // reads the whole of tbl_time.
    const QString indexed = Data_Module.Get_Query_Value(QStringLiteral(
        "select count(*) from pragma_index_list('tbl_time') l, pragma_index_info(l.name) i "
        "where i.seqno = 0 and lower(i.name) = 'profile_id'"));
    if (indexed.toInt() == 0)
        Data_Module.Exec_Temp_Query(QStringLiteral("create index if not exists tbl_time_profile on tbl_time (profile_id)"));

    // Stored files that no row names: a sound whose change another program undid, or an
    // alarm deleted with its table by an older version. Only names of our own form are
    // looked at; any other file in Songs/ is the operator's.
    const QString songs = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Songs"));
    if (!QFileInfo(songs).isDir())
        return;
    // One text from the database rather than a row per alarm: thousands of alarms are
    // read at every opening. A file name cannot hold "/".
    const QByteArray named = Data_Module.Get_Query_Value(
        QStringLiteral("select group_concat(id || '.' || extension, '/') from tbl_time")).toUtf8();
    Remove_Unnamed_Stored_Files(songs, named);
}

TNotice TRemarks::Files_Left_Notice(const QStringList& files)
{
    if (files.isEmpty())
        return {};
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    return {
        TMessage_Kind::Warning,
        Lang_Text(QStringLiteral(u"تم الحذف، لكن تعذّر حذف الملفات الصوتية التالية، وستُحذف في المرة القادمة:"),
                  QStringLiteral("The deletion is done, but these sound files could not be removed; they will be "
                                 "removed next time:"))
            + QLatin1Char('\r') + shown.join(QLatin1Char('\r'))};
}

TDelete_Result TRemarks::Delete_With_Files(const std::function<bool(TFiles_Aside&)>& delete_rows,
                                 const std::function<void()>& committed)
{
    TFiles_Aside files([this] { Reach(TFile_Step::File_Moved_Aside); });
    {
        TWrite_Transaction transaction(Data_Module);
        Tidy_Stored_Files();
        try {
            if (!delete_rows(files)) {
                // Back while the lock is still held: no other writer sees them aside.
                files.Put_Back();
                transaction.Rollback();
                return {};
            }
            transaction.Commit();
        } catch (const TDatabase_Error&) {
            files.Put_Back();
            throw;
        }
    }
    Reach(TFile_Step::Committed);
    const QStringList left = files.Remove();
    if (committed)
        committed();
    TDelete_Result result{true};
    if (const TNotice files_left = Files_Left_Notice(left); files_left.Tells())
        result.Notices.append(files_left);
    return result;
}
