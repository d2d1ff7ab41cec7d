#include "data_folders.h"

#include "database_error.h"
#include "schema.h"
#include "settings_file.h"
#include "../core/desktop.h"
#include "../core/path_case.h"
#include "../core/program_values.h"
#include "../core/progress_indicator.h"
#include "../core/prompts.h"
#include "../core/texts.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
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

bool Data_Folder_Name_Taken(const QString& root_path, const QString& name)
{
    return Name_Taken(root_path, name);
}

namespace {

constexpr QDir::Filters Tree_Entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// What is left of a folder after a failed rename or delete: its top-level entries, so
// the operator knows what to finish by hand.
QString Describe_Remains(const QString& path)
{
    if (!QFileInfo::exists(path))
        return Lang_Text(QStringLiteral(u"لم يبقَ شيء في \"%1\"."), QStringLiteral("Nothing is left of \"%1\"."))
            .arg(QDir::toNativeSeparators(path));
    QStringList entries = QDir(path).entryList(Tree_Entries, QDir::Name | QDir::DirsFirst);
    if (entries.isEmpty())
        return Lang_Text(QStringLiteral(u"بقي المجلد \"%1\" فارغاً."), QStringLiteral("The folder \"%1\" remains, empty."))
            .arg(QDir::toNativeSeparators(path));
    return Lang_Text(QStringLiteral(u"بقي في \"%1\": %2"), QStringLiteral("Still in \"%1\": %2"))
        .arg(QDir::toNativeSeparators(path), entries.join(QStringLiteral(", ")));
}

// A path made comparable: absolute, clean, links resolved where they exist.
QString Comparable_Path(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool Is_Same_Or_Inside(const QString& path, const QString& folder)
{
    const QString inner = Comparable_Path(path);
    const QString outer = Comparable_Path(folder);
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

}  // namespace

int Count_Tree_Files(const QString& folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

bool Copy_Folder_Tree(const QString& source, const QString& destination_parent, TPrompts& prompts,
                      TProgress_Indicator* progress)
{
    const QDir source_dir(source);
    const QString target = QDir(destination_parent).filePath(QFileInfo(QDir::cleanPath(source)).fileName());
    if (!QDir().mkpath(target))
        return false;

    const int total = progress ? Count_Tree_Files(source) : 0;
    int done = 0;
    bool all_copied = true;
    QDirIterator it(source, Tree_Entries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = QDir(target).filePath(source_dir.relativeFilePath(from));
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink()) {
            all_copied &= QDir().mkpath(to);
            continue;
        }
        if (progress) {
            progress->Set_Caption(QDir::toNativeSeparators(source_dir.relativeFilePath(from)));
            progress->Set_Position(total > 0 ? done * 100 / total : 0);
        }
        ++done;
        if (QFileInfo::exists(to)) {
            const QString question
                = Lang_Text(QStringLiteral(u"الملف \"%1\" موجود مسبقاً.\rهل تريد استبداله؟"),
                            QStringLiteral("The file \"%1\" already exists.\rDo you want to replace it?"))
                      .arg(QDir::toNativeSeparators(to));
            if (!prompts.Ask_Yes_No(question))
                continue;
            // A copied read-only file would otherwise refuse to be replaced.
            QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
            if (!QFile::remove(to)) {
                all_copied = false;
                continue;
            }
        }
        all_copied &= QFile::copy(from, to);
    }
    if (progress)
        progress->Set_Position(100);
    return all_copied;
}

QString Not_Data_Folder_Message()
{
    return Lang_Text(QStringLiteral(u"المجلد المختار لا يحقق المعايير المطلوبة. يجب أن يحتوي بداخله على المجلدات التالية "),
                     QStringLiteral("The selected folder is not right. It must contains the following folders:"))
        + QStringLiteral("\r\rdata\rprofiles");
}

QString Name_Taken_Message()
{
    return Lang_Text(QStringLiteral(u"يوجد نسخة سابقة من البيانات تحمل نفس الوصف. أدخل وصفاً مختلفاً"),
                     QStringLiteral("There is a data folder with the name. Please enter a different description"));
}

TFolder_Result Import_Data_Folder(const QString& root_path, const QString& source, const QString& name,
                                  TDesktop& desktop, TProgress_Indicator* progress)
{
    if (!Is_Valid_Data_Folder(source))
        return TFolder_Result::Not_Data_Folder;
    if (!Is_Acceptable_Folder_Name(name))
        return TFolder_Result::Bad_Name;
    if (Name_Taken(root_path, name))
        return TFolder_Result::Name_Taken;
    const QString target = QDir(root_path).filePath(name);
    if (!QDir().mkpath(root_path) || !QDir(root_path).mkdir(name))
        return TFolder_Result::Failed;
    // The copies report their own troubles; the new folder stays whatever they brought.
    desktop.Copy_Tree(Find_Path_Ignoring_Case(source, QStringLiteral("data")), target, progress);
    desktop.Copy_Tree(Find_Path_Ignoring_Case(source, QStringLiteral("Profiles")), target, progress);
    const QString songs = Find_Path_Ignoring_Case(source, QStringLiteral("Songs"));
    if (QFileInfo(songs).isDir())
        desktop.Copy_Tree(songs, target, progress);
    return TFolder_Result::Done;
}

QString Export_Inside_Source_Message(const QString& folder_path)
{
    return Lang_Text(QStringLiteral(u"لا يمكن تصدير مجلد البيانات \"%1\" إلى داخله. اختر مجلداً آخر."),
                     QStringLiteral("The data folder \"%1\" cannot be exported into itself. Choose another folder."))
        .arg(QDir::toNativeSeparators(folder_path));
}

TFolder_Result Export_Data_Folder(const QString& folder_path, const QString& destination, TPrompts& prompts,
                                  TDesktop& desktop, TProgress_Indicator* progress)
{
    const QString name = QFileInfo(QDir::cleanPath(folder_path)).fileName();
    const QString target = QDir(destination).filePath(name);
    // A copy into itself would never end; one onto itself would replace each file by itself.
    if (Is_Same_Or_Inside(destination, folder_path) || Is_Same_Or_Inside(target, folder_path))
        return TFolder_Result::Inside_Source;
    if (QFileInfo::exists(target)) {
        const QString question
            = Lang_Text(QStringLiteral(u"يوجد في \"%1\" مجلد باسم \"%2\".\rسيتم نسخ مجلد البيانات إليه واستبدال ما "
                                       u"يشترك فيه من ملفات بعد سؤالك عن كل ملف.\rهل تريد المتابعة؟"),
                        QStringLiteral("\"%1\" already holds a folder named \"%2\".\rThe data folder will be copied "
                                       "into it, asking before each file it replaces.\rDo you want to continue?"))
                  .arg(QDir::toNativeSeparators(destination), name);
        if (!prompts.Ask_Yes_No(question, TMessage_Kind::Warning, TDefault_Button::Negative))
            return TFolder_Result::Declined;
    }
    desktop.Copy_Tree(folder_path, destination, progress);
    return TFolder_Result::Done;
}

TFolder_Result Rename_Data_Folder(const QString& root_path, const QString& old_name, const QString& new_name,
                                  QString* remains)
{
    if (!Is_Acceptable_Folder_Name(new_name) || !Is_Acceptable_Folder_Name(old_name))
        return TFolder_Result::Bad_Name;
    const QString old_path = QDir(root_path).filePath(old_name);
    const QString new_path = QDir(root_path).filePath(new_name);
    const auto fail = [&] {
        if (remains)
            *remains = Describe_Remains(old_path);
        return TFolder_Result::Failed;
    };
    // Only a change of letter case may meet the old folder under the new name; any other
    // folder or file of that name stays as it is, even where the system would replace it.
    const bool case_only = old_name.compare(new_name, Qt::CaseInsensitive) == 0;
    if (!case_only && Name_Taken(root_path, new_name))
        return fail();
    if (!QFileInfo(old_path).isDir())
        return fail();
    if (!QDir(root_path).rename(old_name, new_name))
        return fail();
    return TFolder_Result::Done;
}

QString Rename_Failed_Message()
{
    return Lang_Text(QStringLiteral(u"لم تنجح عملية إعادة التسمية لذلك سيتم إغلاق البرنامج كي تتمكن من إعادة تسمية مجلد "
                                    u"البيانات بشكل يدوي. بعد ذلك قم بإعادة تشغيل البرنامج من جديد."),
                     QStringLiteral("The data folder could not be renamed. The program will be closed so that you can "
                                    "rename the folder by hand. Run the program again when you finish."));
}

QString Delete_Folder_Question(const QString& name)
{
    return Lang_Text(QStringLiteral(u"سيتم حذف مجلد البيانات \r%1\rهل تريد المتابعة؟"),
                     QStringLiteral("The data folder \r%1\rwill be deleted with all contents. Do you want to continue?"))
        .arg(name);
}

QString Delete_Failed_Message()
{
    return Lang_Text(QStringLiteral(u"لم تنجح عملية الحذف لذلك سيتم إغلاق البرنامج كي تتمكن من حذف مجلد البيانات بشكل "
                                    u"يدوي. بعد ذلك قم بإعادة تشغيل البرنامج من جديد."),
                     QStringLiteral("The process was not successful. The program will be closed to enable you to "
                                    "delete the folder manually. you can run the program again when you finish"));
}

QString Last_Folder_Message()
{
    return Lang_Text(QStringLiteral(u"لا يمكن حذف مجلد البيانات الأخير."),
                     QStringLiteral("The last data folder cannot be deleted."));
}

TFolder_Result Delete_Data_Folder(const QString& root_path, const QString& name, TDesktop& desktop, QString* remains)
{
    if (!Is_Acceptable_Folder_Name(name))
        return TFolder_Result::Bad_Name;
    const QString path = QDir(root_path).filePath(name);
    if (!desktop.Delete_Tree(path)) {
        if (remains)
            *remains = Describe_Remains(path);
        return TFolder_Result::Failed;
    }
    if (QFileInfo::exists(path)) {
        if (remains)
            *remains = Describe_Remains(path);
        return TFolder_Result::Name_Taken;
    }
    return TFolder_Result::Done;
}

void Remember_Current_Folder(const QString& folder)
{
    const QString path = Config_File_Path();
    const QStringList lines = Read_Config_Lines(path);
    const bool arabic = lines.value(0) == QLatin1String("ar");
    Write_Config_Lines(path, {arabic ? QStringLiteral("ar") : QStringLiteral("en"), folder});
}
