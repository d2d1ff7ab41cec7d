#include "data_folders.h"

#include "database_error.h"
#include "schema.h"
#include "../core/path_case.h"
#include "../core/texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// A new data folder is built under this hidden name and renamed when complete.
const QString Building_Prefix = QStringLiteral(".jaras-new-");
// Building a folder takes seconds; one untouched this long belongs to a run that was
// killed half-way.
constexpr qint64 Abandoned_After_Seconds = 60 * 60;
}  // namespace

QStringList List_Data_Folders(const QString& root_path)
{
    // Sorted by name so that "the first folder" is the same on every file system.
    QStringList folders = QDir(root_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The schedule's text dump falls back to Profiles in the data root when the program's
    // own folder is read-only; that folder holds no data.
    folders.removeIf([&](const QString& name) {
        return name.compare(QStringLiteral("Profiles"), Qt::CaseInsensitive) == 0
            && !Is_Valid_Data_Folder(QDir(root_path).filePath(name));
    });
    return folders;
}

bool Is_Valid_Data_Folder(const QString& folder_path)
{
    return QFileInfo(Find_Path_Ignoring_Case(folder_path, QStringLiteral("data/Bell_Periods.mdb"))).isFile()
        && QFileInfo(Find_Path_Ignoring_Case(folder_path, QStringLiteral("data/port.mp3"))).isFile()
        && QFileInfo(Find_Path_Ignoring_Case(folder_path, QStringLiteral("Profiles"))).isDir();
}

bool Is_Acceptable_Folder_Name(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

namespace {

bool Name_Taken(const QString& root_path, const QString& name)
{
    const QStringList entries = QDir(root_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Fills a fresh folder with what an empty data folder holds; false with `detail` on failure.
bool Fill_New_Folder(const QString& folder, QString& detail)
{
    const QString data = folder + QStringLiteral("/data");
    if (!QDir().mkpath(data) || !QDir().mkpath(folder + QStringLiteral("/Profiles"))
        || !QDir().mkpath(folder + QStringLiteral("/Songs"))) {
        detail = QStringLiteral("cannot create folders in ") + QDir::toNativeSeparators(folder);
        return false;
    }
    try {
        Create_Database(data + QStringLiteral("/Bell_Periods.mdb"));
    } catch (const TDatabase_Error& error) {
        detail = error.Details.isEmpty() ? error.Text : error.Text + QLatin1Char(' ') + error.Details;
        return false;
    }
    const QString placeholder = data + QStringLiteral("/port.mp3");
    if (!QFile::copy(QStringLiteral(":/port.mp3"), placeholder)) {
        detail = QStringLiteral("cannot write ") + QDir::toNativeSeparators(placeholder);
        return false;
    }
    // Files copied from the program's resources arrive read-only.
    QFile::setPermissions(placeholder, QFile::permissions(placeholder) | QFile::WriteOwner | QFile::WriteUser);
    return true;
}

}  // namespace

int Remove_Abandoned_Building_Folders(const QString& root_path, const QDateTime& now)
{
    int removed = 0;
    const QFileInfoList entries = QDir(root_path).entryInfoList({Building_Prefix + QLatin1Char('*')},
                                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || entry.lastModified().secsTo(now) < Abandoned_After_Seconds)
            continue;
        if (QDir(entry.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

TCreate_Folder_Result Create_Data_Folder(const QString& root_path, const QString& name, QString* detail)
{
    QString cause;
    const auto fail = [&](TCreate_Folder_Result result) {
        if (detail)
            *detail = cause;
        return result;
    };
    Remove_Abandoned_Building_Folders(root_path, QDateTime::currentDateTimeUtc());
    if (!Is_Acceptable_Folder_Name(name))
        return fail(TCreate_Folder_Result::Bad_Name);
    if (Name_Taken(root_path, name))
        return fail(TCreate_Folder_Result::Already_Exists);
    if (!QDir().mkpath(root_path)) {
        cause = QStringLiteral("cannot create ") + QDir::toNativeSeparators(root_path);
        return fail(TCreate_Folder_Result::Failed);
    }
    // Built under a hidden name and renamed at the end, so that a failure never leaves a
    // half-made data folder that the program would list.
    QTemporaryDir building(QDir(root_path).filePath(Building_Prefix + QStringLiteral("XXXXXX")));
    if (!building.isValid()) {
        cause = building.errorString();
        return fail(TCreate_Folder_Result::Failed);
    }
    if (!Fill_New_Folder(building.path(), cause))
        return fail(TCreate_Folder_Result::Failed);
    if (!QDir().rename(building.path(), QDir(root_path).filePath(name))) {
        cause = QStringLiteral("cannot rename the new folder to ") + name;
        return fail(Name_Taken(root_path, name) ? TCreate_Folder_Result::Already_Exists : TCreate_Folder_Result::Failed);
    }
    building.setAutoRemove(false);
    // The hidden building folder was private to its maker; a data folder is not.
    QFile::setPermissions(QDir(root_path).filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                            | QFile::ExeOther);
    return TCreate_Folder_Result::Created;
}

QString Describe_Create_Folder_Result(TCreate_Folder_Result result, const QString& name, const QString& root_path)
{
    switch (result) {
    case TCreate_Folder_Result::Created:
        return {};
    case TCreate_Folder_Result::Bad_Name:
        return Lang_Text(QStringLiteral(u"اسم مجلد البيانات غير صالح: \"%1\". أدخل اسماً غير فارغ لا يحتوي على / أو \\ وليس . أو .."),
                         QStringLiteral("\"%1\" is not a valid data folder name. Enter a name that is not empty, "
                                        "holds no / or \\ and is not . or .."))
            .arg(name);
    case TCreate_Folder_Result::Already_Exists:
        return Lang_Text(QStringLiteral(u"يوجد مجلد بيانات بالاسم \"%1\". أدخل اسماً مختلفاً"),
                         QStringLiteral("A data folder named \"%1\" already exists. Please enter a different name"))
            .arg(name);
    case TCreate_Folder_Result::Failed:
        return Lang_Text(QStringLiteral(u"تعذر إنشاء مجلد البيانات \"%1\" في:\n%2\nربما يكون القرص ممتلئاً، أو لا يُسمح "
                                        u"للبرنامج بالكتابة في هذا المجلد."),
                         QStringLiteral("The data folder \"%1\" could not be created in:\n%2\nThe disk may be full, or "
                                        "the program may not be allowed to write in this folder."))
            .arg(name, QDir::toNativeSeparators(root_path));
    }
    return {};
}
