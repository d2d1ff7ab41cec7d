/*
 * Decides whether a file can serve as the program's database and turns what was found, or a later
 * SQLite error, into a message for the operator. The header check looks at the bare file before
 * SQLite opens it; the open checks then run on the connection, stop at the first finding and hand
 * it back as a TDatabase_Check instead of throwing. Errors thrown by statements are caught inside
 * the checks and sorted by whether a read or a write failed. Engine codes pass through
 * Classify_Sqlite_Code, and the finer findings of the checks are reduced by Failure_Of to the
 * kinds that a statement's failure can carry.
 */
#include "store/database_check.h"

#include "store/schema.h"
#include "store/sqlite_statement.h"
#include "core/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace {

// The length is given because the terminating zero byte belongs to the signature: 15 characters
// plus that zero make 16. Built from the literal alone, the array would end before the zero and a
// file without it would pass.
const QByteArray Sqlite_Header("SQLite format 3\0", 16);

// Both names are exactly 15 characters, so a file shorter than 19 bytes gives a shorter piece and
// matches neither.
bool Is_Access_Header(const QByteArray& head)
{
    // Access files carry their engine's name at offset 4.
    const QByteArray name = head.mid(4, 15);
    return name == "Standard Jet DB" || name == "Standard ACE DB";
}

// Where the first read failed: a lock, the disk, or the file itself.
TDatabase_Failure Read_Problem(sqlite3* handle, const TDatabase_Error& error)
{
    // These causes lie outside the file's content, so they keep their own name and are not
    // reported as damage.
    switch (error.Failure) {
    case TDatabase_Failure::In_Use:
    case TDatabase_Failure::Disk_Full:
    case TDatabase_Failure::Disk_Error:
    case TDatabase_Failure::Cannot_Open:
        return error.Failure;
    case TDatabase_Failure::Read_Only:
        // A journal left by a killed writer that cannot be rolled back here.
        return sqlite3_db_readonly(handle, "main") == 1 ? TDatabase_Failure::Read_Only_File
                                                         : TDatabase_Failure::Read_Only_Folder;
    // Whatever else stops a plain read, including codes that Classify_Sqlite_Code gives as Other,
    // is taken as a fault in the file itself.
    default:
        return TDatabase_Failure::Damaged;
    }
}

// Where a write failed whose file SQLite opened for writing: the lock, the disk, or
// the folder, where the journal could not be made.
TDatabase_Failure Write_Problem(const TDatabase_Error& error)
{
    // Damaged is passed on here by name, while an unclassified error becomes Cannot_Open;
    // Read_Problem treats that last case differently and reports damage.
    switch (error.Failure) {
    case TDatabase_Failure::In_Use:
    case TDatabase_Failure::Disk_Full:
    case TDatabase_Failure::Disk_Error:
    case TDatabase_Failure::Damaged:
        return error.Failure;
    case TDatabase_Failure::Read_Only:
    // The main file is already open and was found writable before this is used, so a refusal to
    // open or write something now points to the folder.
    case TDatabase_Failure::Cannot_Open:
        return TDatabase_Failure::Read_Only_Folder;
    default:
        return TDatabase_Failure::Cannot_Open;
    }
}

// Every row's first `columns` values of a statement that only reads, as text.
QList<QStringList> Read_Rows(sqlite3* handle, const QString& statement, int columns)
{
    // An engine error while preparing or stepping leaves as an exception, which callers catch to
    // build their result; rows read up to then are dropped. A null value becomes an empty string,
    // so each row still has `columns` entries and can be indexed without a length test.
    TSqlite_Statement rows(handle, statement);
    QList<QStringList> read;
    while (rows.Step()) {
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << rows.Value(column).toString();
        read << values;
    }
    return read;
}

// Table and column names compare without regard to case, as the statements write them.
TDatabase_Check Check_Schema(sqlite3* handle)
{
    // Stops at the first gap, so the operator is told of one missing table or column even when
    // several are absent. Extra tables and columns are not looked for and do no harm. On a
    // connection for reading only this is the first check to read the file, so a lock or damage
    // shows up here too.
    for (const QString& table : Required_Tables()) {
        QSet<QString> present;
        try {
            // table_info gives one row per column with the column's name second, hence two values
            // are read and index 1 is taken.
            for (const QStringList& column : Read_Rows(handle, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), 2))
                present.insert(column[1].toLower());
        } catch (const TDatabase_Error& error) {
            return {Read_Problem(handle, error), {}, error.Details};
        }
        // SQLite answers table_info for an unknown table with no rows, not with an error, so an
        // empty set means the table is missing.
        if (present.isEmpty())
            return {TDatabase_Failure::Wrong_Schema, table, {}};
        for (const QString& column : Required_Columns(table)) {
            if (!present.contains(column.toLower()))
                return {TDatabase_Failure::Wrong_Schema, table + QLatin1Char('.') + column, {}};
        }
    }
    return {};
}

// Gives the number stored in the database header, which SQLite leaves at 0 until a program sets
// it. A database that never had one therefore counts as older than any positive Schema_Version and
// passes the version check.
int User_Version(sqlite3* handle)
{
    TSqlite_Statement version(handle, QStringLiteral("PRAGMA user_version"));
    return version.Step() ? version.Int(0) : 0;
}

// A database that a later version made keeps its version number; this version knows
// only its own and the ones before it.
TDatabase_Check Check_Version(sqlite3* handle)
{
    int version = 0;
    try {
        version = User_Version(handle);
    } catch (const TDatabase_Error& error) {
        return {Read_Problem(handle, error), {}, error.Details};
    }
    // Equal and lower numbers pass: were Schema_Version 3, then 0 to 3 would be accepted and 4
    // refused. Both numbers go into the details, not into the operator's sentence.
    if (version > Schema_Version)
        return {TDatabase_Failure::Newer_Schema, {},
                QStringLiteral("user_version %1, this version writes %2").arg(version).arg(Schema_Version)};
    return {};
}

// `pragma` is quick_check, or integrity_check, which also matches every index to its table.
TDatabase_Check Check_Pages(sqlite3* handle, const QString& pragma)
{
    QStringList verdict;
    try {
        for (const QStringList& row : Read_Rows(handle, QStringLiteral("PRAGMA ") + pragma, 1))
            verdict << row[0];
    } catch (const TDatabase_Error& error) {
        return {Read_Problem(handle, error), {}, error.Details};
    }
    // A sound database answers with the single row "ok"; otherwise each row describes one problem.
    // Comparing the whole list also refuses an answer with no rows or one where "ok" is mixed with
    // other lines.
    if (verdict != QStringList{QStringLiteral("ok")})
        return {TDatabase_Failure::Damaged, {}, pragma + QStringLiteral(": ") + verdict.join(QLatin1Char('\n'))};
    return {};
}

TDatabase_Check Check_Integrity(sqlite3* handle)
{
    return Check_Pages(handle, QStringLiteral("quick_check"));
}

// A write begun and rolled back: it takes the write lock (waiting out another
// program's) and makes the journal beside the file, as every later change will.
TDatabase_Check Check_Writable(sqlite3* handle)
{
    // SQLite falls back to reading when the system denies writing to the file, and the open still
    // succeeds. Asking here separates a protected file from a protected folder, which shows only
    // when a write is tried.
    if (sqlite3_db_readonly(handle, "main") == 1)
        return {TDatabase_Failure::Read_Only_File, {}, QStringLiteral("SQLite opened the file read-only")};
    // If the read below fails this stays 0; that is harmless because the transaction that writes
    // it is rolled back.
    int version = 0;
    try {
        version = User_Version(handle);
    } catch (const TDatabase_Error&) {
        // Read by Check_Version before; the rewrite below reports what is wrong.
    }
    try {
        // IMMEDIATE asks for the write lock now. A plain BEGIN would put it off until the first
        // write, and a lock held by another program would appear only at the next statement.
        TSqlite_Statement::Execute(handle, QStringLiteral("BEGIN IMMEDIATE"));
        // Writes back the value just read, so the content would be unchanged even without the
        // rollback, yet SQLite must go through a real page write. The lock alone would not show
        // whether the journal can be made.
        TSqlite_Statement::Execute(handle, QStringLiteral("PRAGMA user_version = %1").arg(version));
        TSqlite_Statement::Execute(handle, QStringLiteral("ROLLBACK"));
    } catch (const TDatabase_Error& error) {
        // Autocommit is off only while a transaction is open. When BEGIN itself failed, for
        // instance on a lock, there is nothing to roll back; when the write failed, the
        // transaction must end here or the connection would keep its lock.
        if (!sqlite3_get_autocommit(handle)) {
            try {
                TSqlite_Statement::Execute(handle, QStringLiteral("ROLLBACK"));
            } catch (const TDatabase_Error&) {
                // The engine rolls back by itself what it cannot keep.
            }
        }
        // Reports the failure that was caught first; a failed rollback above does not replace it.
        return {Write_Problem(error), {}, error.Details};
    }
    return {};
}

// "<lead>:\n<file>\n<hint>", or "<lead>." when no file is known.
QString Sentence(const QString& lead, const QString& path, const QString& hint = {})
{
    // With lead "X", path "C:/d/a.db" and hint "Y", Windows shows "X:", then "C:\d\a.db", then
    // "Y", each on its own line. With an empty path it is "X." followed by "Y". Leads are
    // therefore passed without closing punctuation.
    QString text = path.isEmpty() ? lead + QLatin1Char('.') : lead + QStringLiteral(":\n") + QDir::toNativeSeparators(path);
    if (!hint.isEmpty())
        text += QLatin1Char('\n') + hint;
    return text;
}

// Shared by the message for a failed connection and the one for a failed statement, so both give
// the same advice; the same holds for the two hints below.
QString Wait_Or_Close_Hint()
{
    return Lang_Text(u"أغلق البرنامج الآخر أو انتظر حتى ينتهي من عمله، ثم حاول مرة أخرى.",
                     u"Close the other program, or wait until it has finished its work, then try again.");
}

QString Free_Space_Hint()
{
    return Lang_Text(u"أفرغ بعض المساحة على هذا القرص، ثم حاول مرة أخرى.",
                     u"Free some space on this disk, then try again.");
}

QString Check_Disk_Hint()
{
    return Lang_Text(u"افحص القرص (أو ذاكرة USB) ثم حاول مرة أخرى.",
                     u"Check the disk (or the USB stick), then try again.");
}

}  // namespace

// Accepts plain and extended result codes alike, since the low byte of an extended code is its
// primary code. SQLITE_IOERR_READ is 266, and 266 & 0xFF is 10, SQLITE_IOERR, so it becomes
// Disk_Error.
TDatabase_Failure Classify_Sqlite_Code(int code)
{
    switch (code & 0xFF) {
    case SQLITE_BUSY:
        return TDatabase_Failure::In_Use;
    case SQLITE_FULL:
        return TDatabase_Failure::Disk_Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return TDatabase_Failure::Read_Only;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TDatabase_Failure::Damaged;
    case SQLITE_IOERR:
        return TDatabase_Failure::Disk_Error;
    case SQLITE_CANTOPEN:
        return TDatabase_Failure::Cannot_Open;
    default:
        // SQLITE_LOCKED is a lock inside this program, not another program's.
        return TDatabase_Failure::Other;
    }
}

// Works without SQLite, so it can run before a connection exists and name cases the engine would
// blur. A result without a problem means only that the file starts like an SQLite database; its
// pages and tables are judged after opening.
TDatabase_Check Check_Database_Header(const QString& path)
{
    const QFileInfo info(path);
    // Asked first because a folder exists but is not a file, so the next test would call it
    // missing.
    if (info.isDir())
        return {TDatabase_Failure::Is_Folder, {}, {}};
    if (!info.exists() || !info.isFile())
        return {TDatabase_Failure::Missing, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TDatabase_Failure::Cannot_Open, {}, file.errorString()};
    // 100 bytes is the size of SQLite's file header; a shorter file simply gives fewer bytes, and
    // the comparisons below then fail to match.
    const QByteArray head = file.read(100);
    file.close();
    // SQLite accepts a file of zero length as a new, empty database, so it has to be turned away
    // here to get this clear answer.
    if (head.isEmpty())
        return {TDatabase_Failure::Not_Sqlite, {}, QStringLiteral("the file is empty")};
    // Tested before the SQLite signature, because such a file would fail that test too and get the
    // less helpful message. The engine name found is kept for the details.
    if (Is_Access_Header(head))
        return {TDatabase_Failure::Access_File, {}, QString::fromLatin1(head.mid(4, 15))};
    if (!head.startsWith(Sqlite_Header))
        return {TDatabase_Failure::Not_Sqlite, {}, {}};
    return {};
}

TDatabase_Check Check_Open_Database(sqlite3* handle, TConnect_Purpose purpose)
{
    // Reading needs only the tables and columns. Skipping the rest lets a database with a newer
    // version number, or one on write-protected media, still be listed.
    if (purpose == TConnect_Purpose::Reading_Only)
        return Check_Schema(handle);
    // The order matters, as the first finding is returned. Pages are examined before the schema is
    // read from them, and the trial write comes last, so a damaged, foreign or newer database is
    // refused before any write to it is begun.
    for (const auto check : {Check_Integrity, Check_Schema, Check_Version, Check_Writable}) {
        TDatabase_Check result = check(handle);
        if (result.Problem != TDatabase_Failure::None)
            return result;
    }
    return {};
}

// The thorough variant for an open connection. It leaves out the trial write, so a good result
// says nothing about whether changes can be saved.
TDatabase_Check Check_Whole_Database(sqlite3* handle)
{
    TDatabase_Check result = Check_Pages(handle, QStringLiteral("integrity_check"));
    if (result.Problem == TDatabase_Failure::None)
        result = Check_Schema(handle);
    if (result.Problem == TDatabase_Failure::None)
        result = Check_Version(handle);
    return result;
}

// Reduces a finding to the kinds that statement errors use, so code catching a TDatabase_Error has
// fewer cases to tell apart: Read_Only_Folder becomes Read_Only, Missing becomes Cannot_Open.
// Kinds already in that set come back unchanged, so applying it twice does no harm. None becomes
// Other, because an error that is thrown must carry some failure.
TDatabase_Failure Failure_Of(TDatabase_Failure found)
{
    switch (found) {
    case TDatabase_Failure::None:
    case TDatabase_Failure::Access_File:
    case TDatabase_Failure::Not_Sqlite:
    case TDatabase_Failure::Wrong_Schema:
    case TDatabase_Failure::Is_Folder:
    case TDatabase_Failure::Newer_Schema:
        return TDatabase_Failure::Other;
    case TDatabase_Failure::Missing:
        return TDatabase_Failure::Cannot_Open;
    case TDatabase_Failure::Read_Only_File:
    case TDatabase_Failure::Read_Only_Folder:
        return TDatabase_Failure::Read_Only;
    case TDatabase_Failure::Other:
    case TDatabase_Failure::In_Use:
    case TDatabase_Failure::Disk_Full:
    case TDatabase_Failure::Read_Only:
    case TDatabase_Failure::Damaged:
    case TDatabase_Failure::Disk_Error:
    case TDatabase_Failure::Cannot_Open:
    case TDatabase_Failure::Not_Connected:
        return found;
    }
    // There is no default above, so a compiler can warn when a new kind is left out; this line
    // serves values outside the listed ones.
    return TDatabase_Failure::Other;
}

// Explains why connecting failed, with the finer kinds kept apart so the advice fits: a protected
// file and a protected folder get different hints. The engine's own text is not included; callers
// pass it on separately as details.
QString Describe_Database_Problem(const TDatabase_Check& check, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (check.Problem) {
    case TDatabase_Failure::None:
        return {};
    case TDatabase_Failure::Missing:
        return Lang_Text(QStringLiteral(u"لم يتم العثور على ملف قاعدة البيانات:\n%1"),
                         QStringLiteral("The database file was not found:\n%1"))
            .arg(file);
    case TDatabase_Failure::Is_Folder:
        return Lang_Text(QStringLiteral(u"المسار التالي مجلد وليس ملف قاعدة بيانات:\n%1"),
                         QStringLiteral("This path is a folder, not a database file:\n%1"))
            .arg(file);
    case TDatabase_Failure::Newer_Schema:
        return Lang_Text(QStringLiteral(u"قاعدة البيانات التالية أنشأها إصدار أحدث من جرس، ولذلك لا يغيّر هذا الإصدار "
                                        u"فيها شيئاً؛ يمكن عرض محتواها فقط:\n%1\nاستخدم الإصدار الأحدث من جرس لتغييرها."),
                         QStringLiteral("This database was made by a newer version of Jaras, so this version changes "
                                        "nothing in it; its contents can only be listed:\n%1\nUse the newer Jaras to "
                                        "change it."))
            .arg(file);
    case TDatabase_Failure::Access_File:
        return Lang_Text(QStringLiteral(u"الملف التالي قاعدة بيانات Access من إصدار سابق للبرنامج، "
                                        u"ولا يستطيع هذا الإصدار فتحها:\n%1"),
                         QStringLiteral("This file is an Access database from an older installation, "
                                        "which this version cannot open:\n%1"))
            .arg(file);
    case TDatabase_Failure::Not_Sqlite:
        return Lang_Text(QStringLiteral(u"الملف التالي ليس قاعدة بيانات لهذا البرنامج:\n%1"),
                         QStringLiteral("This file is not a database of this program:\n%1"))
            .arg(file);
    case TDatabase_Failure::Damaged:
        return Lang_Text(QStringLiteral(u"قاعدة البيانات التالية تالفة ولا يمكن فتحها:\n%1"),
                         QStringLiteral("This database is damaged and cannot be opened:\n%1"))
            .arg(file);
    // Both values go into one arg call, which fills the places in a single pass. Chained calls
    // would search the inserted path again, and a path containing "%2" would receive the missing
    // part.
    case TDatabase_Failure::Wrong_Schema:
        return Lang_Text(QStringLiteral(u"قاعدة البيانات التالية لا تحتوي على جداول التنبيهات كاملة:\n%1\n(ينقصها: %2)"),
                         QStringLiteral("This database does not hold the complete alarm tables:\n%1\n(missing: %2)"))
            .arg(file, check.Missing_Part);
    case TDatabase_Failure::In_Use:
        return Sentence(Lang_Text(u"قاعدة البيانات مستخدمة من قبل برنامج آخر، ولم يتمكن البرنامج من فتحها",
                                  u"The database is in use by another program and could not be opened"),
                        path, Wait_Or_Close_Hint());
    case TDatabase_Failure::Read_Only_File:
        return Sentence(Lang_Text(u"ملف قاعدة البيانات للقراءة فقط، ولا يستطيع البرنامج حفظ أي تغيير فيه",
                                  u"The database file is read-only, so the program cannot save any change in it"),
                        path,
                        Lang_Text(u"اسمح بالتعديل على هذا الملف (أو اطلب ذلك من مسؤول الجهاز)، ثم حاول مرة أخرى.",
                                  u"Allow changes to this file (or ask the computer's administrator to), then try again."));
    case TDatabase_Failure::Read_Only_Folder:
        return Sentence(Lang_Text(u"المجلد الذي يحتوي ملف قاعدة البيانات لا يسمح بالتعديل، ولا يستطيع البرنامج "
                                  u"حفظ أي تغيير في قاعدة البيانات",
                                  u"The folder that holds the database file does not allow changes, so the program "
                                  u"cannot save any change in the database"),
                        path,
                        Lang_Text(u"اسمح بالتعديل على هذا المجلد (أو اطلب ذلك من مسؤول الجهاز)، ثم حاول مرة أخرى.",
                                  u"Allow changes to this folder (or ask the computer's administrator to), then try again."));
    case TDatabase_Failure::Disk_Full:
        return Sentence(Lang_Text(u"القرص الذي يحتوي قاعدة البيانات ممتلئ، ولم يتمكن البرنامج من فتحها",
                                  u"The disk that holds the database is full, so the database could not be opened"),
                        path, Free_Space_Hint());
    case TDatabase_Failure::Disk_Error:
        return Sentence(Lang_Text(u"تعذرت قراءة قاعدة البيانات لأن القرص أبلغ عن خطأ",
                                  u"The database could not be read because the disk reported an error"),
                        path, Check_Disk_Hint());
    case TDatabase_Failure::Cannot_Open:
        return Sentence(Lang_Text(u"تعذر فتح ملف قاعدة البيانات، وقد لا يكون للبرنامج إذن بقراءته",
                                  u"The database file could not be opened; the program may not be allowed to read it"),
                        path);
    case TDatabase_Failure::Other:
    case TDatabase_Failure::Read_Only:
    case TDatabase_Failure::Not_Connected:
        // No check finds these; a statement's failure has its own sentence.
        return Describe_Database_Failure(check.Problem, path);
    }
    return {};
}

// Explains why work on a database failed, as opposed to a refused connection. The kind is reduced
// first, so a finding of the checks may be passed as well: Read_Only_File gets the Read_Only
// sentence. An empty path is allowed and leaves the file out.
QString Describe_Database_Failure(TDatabase_Failure failure, const QString& path)
{
    switch (Failure_Of(failure)) {
    case TDatabase_Failure::In_Use:
        return Sentence(Lang_Text(u"قاعدة البيانات مستخدمة من قبل برنامج آخر، ولذلك تعذر إتمام هذا العمل",
                                  u"The database is in use by another program, so this work could not be done"),
                        path, Wait_Or_Close_Hint());
    case TDatabase_Failure::Disk_Full:
        return Sentence(Lang_Text(u"القرص الذي يحتوي قاعدة البيانات ممتلئ، ولذلك تعذر حفظ التغيير",
                                  u"The disk that holds the database is full, so the change could not be saved"),
                        path, Free_Space_Hint());
    case TDatabase_Failure::Read_Only:
        return Sentence(Lang_Text(u"قاعدة البيانات للقراءة فقط، ولذلك تعذر حفظ التغيير",
                                  u"The database is read-only, so the change could not be saved"),
                        path,
                        Lang_Text(u"اسمح بالتعديل على الملف وعلى المجلد الذي يحتويه، ثم حاول مرة أخرى.",
                                  u"Allow changes to the file and to the folder that holds it, then try again."));
    case TDatabase_Failure::Damaged:
        return Sentence(Lang_Text(u"قاعدة البيانات تالفة، ولذلك تعذر إتمام هذا العمل",
                                  u"The database is damaged, so this work could not be done"),
                        path);
    case TDatabase_Failure::Disk_Error:
        return Sentence(Lang_Text(u"تعذرت القراءة من قاعدة البيانات أو الكتابة فيها لأن القرص أبلغ عن خطأ",
                                  u"The database could not be read or written because the disk reported an error"),
                        path, Check_Disk_Hint());
    case TDatabase_Failure::Cannot_Open:
        return Sentence(Lang_Text(u"تعذر فتح ملف قاعدة البيانات، فربما نُقل أو حُذف",
                                  u"The database file could not be opened; it may have been moved or deleted"),
                        path);
    // The path is ignored, since without a connection there is no file to name.
    case TDatabase_Failure::Not_Connected:
        return Lang_Text(u"لا توجد قاعدة بيانات مفتوحة. اختر مجلد بيانات ثم حاول مرة أخرى.",
                         u"No database is open. Choose a data folder, then try again.");
    default:
        break;
    }
    return Sentence(Lang_Text(u"تعذر على قاعدة البيانات إتمام هذا العمل", u"The database could not do this work"), path);
}

// Gives an empty string for a null connection, and also for a database without a file, such as one
// in memory; the sentences then leave the path out.
QString Database_File_Of(sqlite3* connection)
{
    const char* name = connection ? sqlite3_db_filename(connection, "main") : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

// Call it directly after the failed call, before anything else uses or closes the connection,
// because the code and text are read from the connection's latest error. A null connection is
// allowed, as sqlite3_open_v2 gives none when memory runs out; the passed code then decides alone.
TDatabase_Error Engine_Error(sqlite3* connection, int code, const QString& statement)
{
    const int extended = connection ? sqlite3_extended_errcode(connection) : 0;
    // The connection's code is preferred because it can be the more exact one; 0 means it holds no
    // error, so the caller's code stands.
    if (extended != 0)
        code = extended;
    const TDatabase_Failure failure = Classify_Sqlite_Code(code);
    const QString engine_text = connection ? QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(connection)))
                                           : QString::fromUtf8(sqlite3_errstr(code));
    // A lock on a select gives "SQLite 5: database is locked" with the statement on the next line.
    // This goes into the details, while the operator's sentence is built from the classified kind.
    QString details = QStringLiteral("SQLite %1: %2").arg(code).arg(engine_text);
    if (!statement.isEmpty())
        details += QLatin1Char('\n') + statement;
    return TDatabase_Error(Describe_Database_Failure(failure, Database_File_Of(connection)), details, failure);
}

// Stands in for Engine_Error when there is no connection to ask for a code or text; the statement
// that could not run is kept in the details.
TDatabase_Error Not_Connected_Error(const QString& statement)
{
    return TDatabase_Error(Describe_Database_Failure(TDatabase_Failure::Not_Connected, QString()),
                           QStringLiteral("no open database connection\n") + statement,
                           TDatabase_Failure::Not_Connected);
}
