#include "database_check.h"

#include "schema.h"
#include "../core/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace {

const QByteArray Sqlite_Header("SQLite format 3\0", 16);

bool Is_Access_Header(const QByteArray& head)
{
    // Access files carry their engine's name at offset 4.
    const QByteArray name = head.mid(4, 15);
    return name == "Standard Jet DB" || name == "Standard ACE DB";
}

QString Sqlite_Error(sqlite3* handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// Table and column names compare without regard to case, as the statements write them.
TDatabase_Check Check_Schema(sqlite3* handle)
{
    for (const QString& table : Required_Tables()) {
        const QByteArray statement = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(handle, statement.constData(), -1, &query, nullptr) != SQLITE_OK)
            return {TDatabase_Problem::Damaged, Sqlite_Error(handle)};
        QSet<QString> present;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(query)) == SQLITE_ROW)
            present.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 1))).toLower());
        sqlite3_finalize(query);
        if (step != SQLITE_DONE)
            return {TDatabase_Problem::Damaged, Sqlite_Error(handle)};
        if (present.isEmpty())
            return {TDatabase_Problem::Wrong_Schema, table};
        for (const QString& column : Required_Columns(table)) {
            if (!present.contains(column.toLower()))
                return {TDatabase_Problem::Wrong_Schema, table + QLatin1Char('.') + column};
        }
    }
    return {};
}

TDatabase_Check Check_Sqlite_File(const QString& path)
{
    sqlite3* handle = nullptr;
    const QByteArray native = QFile::encodeName(path);
    if (sqlite3_open_v2(native.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString error = handle ? Sqlite_Error(handle) : QStringLiteral("cannot open");
        sqlite3_close(handle);
        return {TDatabase_Problem::Damaged, error};
    }
    TDatabase_Check result;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &query, nullptr) != SQLITE_OK) {
        result = {TDatabase_Problem::Damaged, Sqlite_Error(handle)};
    } else {
        const int step = sqlite3_step(query);
        const QString verdict = step == SQLITE_ROW
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)))
            : Sqlite_Error(handle);
        sqlite3_finalize(query);
        if (verdict != QLatin1String("ok"))
            result = {TDatabase_Problem::Damaged, verdict};
        else
            result = Check_Schema(handle);
    }
    sqlite3_close(handle);
    return result;
}

}  // namespace

TDatabase_Check Check_Database_File(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {TDatabase_Problem::Missing, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TDatabase_Problem::Damaged, file.errorString()};
    const QByteArray head = file.read(100);
    file.close();
    if (head.isEmpty())
        return {TDatabase_Problem::Not_Sqlite, QStringLiteral("empty")};
    if (Is_Access_Header(head))
        return {TDatabase_Problem::Access_File, QString::fromLatin1(head.mid(4, 15))};
    if (!head.startsWith(Sqlite_Header))
        return {TDatabase_Problem::Not_Sqlite, {}};
    return Check_Sqlite_File(path);
}

QString Describe_Database_Problem(const TDatabase_Check& check, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (check.Problem) {
    case TDatabase_Problem::None:
        return {};
    case TDatabase_Problem::Missing:
        return Lang_Text(QStringLiteral(u"لم يتم العثور على ملف قاعدة البيانات:\n%1"),
                         QStringLiteral("The database file was not found:\n%1"))
            .arg(file);
    case TDatabase_Problem::Access_File:
        return Lang_Text(QStringLiteral(u"الملف التالي قاعدة بيانات Access من إصدار سابق للبرنامج، "
                                        u"ولا يستطيع هذا الإصدار فتحها:\n%1"),
                         QStringLiteral("This file is an Access database from an older installation, "
                                        "which this version cannot open:\n%1"))
            .arg(file);
    case TDatabase_Problem::Not_Sqlite:
        return Lang_Text(QStringLiteral(u"الملف التالي ليس قاعدة بيانات لهذا البرنامج:\n%1"),
                         QStringLiteral("This file is not a database of this program:\n%1"))
            .arg(file);
    case TDatabase_Problem::Damaged:
        return Lang_Text(QStringLiteral(u"قاعدة البيانات التالية تالفة ولا يمكن فتحها:\n%1\n(%2)"),
                         QStringLiteral("This database is damaged and cannot be opened:\n%1\n(%2)"))
            .arg(file, check.Detail);
    case TDatabase_Problem::Wrong_Schema:
        return Lang_Text(QStringLiteral(u"قاعدة البيانات التالية لا تحتوي على جداول التنبيهات كاملة:\n%1\n(ينقصها: %2)"),
                         QStringLiteral("This database does not hold the complete alarm tables:\n%1\n(missing: %2)"))
            .arg(file, check.Detail);
    }
    return {};
}
