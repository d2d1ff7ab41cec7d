#include "store/data_folders.h"

#include "store/database_error.h"
#include "store/folder_work_copy.h"
#include "store/schema.h"
#include "store/settings_file.h"
#include "store/stored_files.h"
#include "core/desktop.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/progress_indicator.h"
#include "core/prompts.h"
#include "core/texts.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstring>
#include <functional>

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

TFolder_Name_Refusal Folder_Name_Refusal(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return TFolder_Name_Refusal::Not_One_Name;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return TFolder_Name_Refusal::Not_One_Name;
    }
    // Every work folder and work file of the program begins with "." (Work_Folder_Prefix,
    // the stored files' work names): a data folder of such a name would vanish from the
    // list and could be taken for one of them.
    if (name.startsWith(QLatin1Char('.')))
        return TFolder_Name_Refusal::Hidden;
    if (name.compare(QStringLiteral("Config.ini"), Qt::CaseInsensitive) == 0)
        return TFolder_Name_Refusal::Reserved;
    return TFolder_Name_Refusal::None;
}

bool Is_Acceptable_Folder_Name(const QString& name)
{
    return Folder_Name_Refusal(name) == TFolder_Name_Refusal::None;
}

QString Folder_Name_Refused_Message(const QString& name)
{
    switch (Folder_Name_Refusal(name)) {
    case TFolder_Name_Refusal::None:
        return {};
    case TFolder_Name_Refusal::Not_One_Name:
        break;
    case TFolder_Name_Refusal::Hidden:
        return Lang_Text(QStringLiteral(u"لا يصلح \"%1\" اسماً لمجلد بيانات: الاسم الذي يبدأ بنقطة (.) يخفي المجلد من "
                                        u"القائمة، وهذه الأسماء محجوزة لملفات البرنامج المؤقتة. أدخل اسماً لا يبدأ بنقطة."),
                         QStringLiteral("\"%1\" cannot name a data folder: a name that begins with \".\" hides the "
                                        "folder from the list, and such names are kept for the program's work files. "
                                        "Enter a name that does not begin with \".\"."))
            .arg(name);
    case TFolder_Name_Refusal::Reserved:
        return Lang_Text(QStringLiteral(u"لا يصلح \"%1\" اسماً لمجلد بيانات: هذا اسم ملف إعدادات البرنامج في مجلد "
                                        u"البيانات الرئيسي. أدخل اسماً آخر."),
                         QStringLiteral("\"%1\" cannot name a data folder: it is the name of the program's settings "
                                        "file in the data root. Enter another name."))
            .arg(name);
    }
    return Lang_Text(QStringLiteral(u"اسم مجلد البيانات غير صالح: \"%1\". أدخل اسماً غير فارغ لا يحتوي على / أو \\ وليس . أو .."),
                     QStringLiteral("\"%1\" is not a valid data folder name. Enter a name that is not empty, "
                                    "holds no / or \\ and is not . or .."))
        .arg(name);
}

namespace {

// A name of a data folder that is already there, as the list shows it: one folder name,
// not hidden. A folder that an older version let take the settings file's name stays
// reachable, to be renamed or deleted.
bool Is_Listed_Folder_Name(const QString& name)
{
    const TFolder_Name_Refusal refusal = Folder_Name_Refusal(name);
    return refusal == TFolder_Name_Refusal::None || refusal == TFolder_Name_Refusal::Reserved;
}

bool Name_Taken(const QString& root_path, const QString& name)
{
    const QStringList entries = QDir(root_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Fills a fresh folder with what an empty data folder holds: Created, or Failed with the
// cause in Details (the operator's sentence is the caller's, who knows the name).
TCreate_Folder_Outcome Fill_New_Folder(const QString& folder)
{
    const auto failed = [](const QString& cause) {
        return TCreate_Folder_Outcome{TCreate_Folder_Result::Failed, {}, cause};
    };
    const QString data = folder + QStringLiteral("/data");
    if (!QDir().mkpath(data) || !QDir().mkpath(folder + QStringLiteral("/Profiles"))
        || !QDir().mkpath(folder + QStringLiteral("/Songs")))
        return failed(QStringLiteral("cannot create folders in ") + QDir::toNativeSeparators(folder));
    try {
        Create_Database(data + QStringLiteral("/Bell_Periods.mdb"));
    } catch (const TDatabase_Error& error) {
        return failed(error.Details.isEmpty() ? error.Text : error.Text + QLatin1Char(' ') + error.Details);
    }
    const QString placeholder = data + QStringLiteral("/port.mp3");
    if (!QFile::copy(QStringLiteral(":/port.mp3"), placeholder))
        return failed(QStringLiteral("cannot write ") + QDir::toNativeSeparators(placeholder));
    // Files copied from the program's resources arrive read-only.
    QFile::setPermissions(placeholder, QFile::permissions(placeholder) | QFile::WriteOwner | QFile::WriteUser);
    return {TCreate_Folder_Result::Created};
}

}  // namespace

int Remove_Abandoned_Building_Folders(const QString& root_path, const QDateTime& now)
{
    return Remove_Abandoned_Work_Folders(root_path, TWork_Purpose::New_Data_Folder, now)
           + Remove_Abandoned_Work_Folders(root_path, TWork_Purpose::Deleted_Data_Folder, now);
}

TCreate_Folder_Outcome Create_Data_Folder(const QString& root_path, const QString& name)
{
    QString cause;
    const auto fail = [&](TCreate_Folder_Result result) {
        return TCreate_Folder_Outcome{result, Describe_Create_Folder_Result(result, name, root_path), cause};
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
    int error = 0;
    const QString building = Make_Hidden_Work_Folder(root_path, TWork_Purpose::New_Data_Folder, error);
    if (building.isEmpty()) {
        cause = QStringLiteral("cannot create a folder in %1: %2")
                    .arg(QDir::toNativeSeparators(root_path), QString::fromLocal8Bit(std::strerror(error)));
        return fail(TCreate_Folder_Result::Failed);
    }
    TWork_Folder remove_building(building);
    if (const TCreate_Folder_Outcome filled = Fill_New_Folder(building); !filled.Is(TCreate_Folder_Result::Created)) {
        cause = filled.Details;
        return fail(TCreate_Folder_Result::Failed);
    }
    if (!QDir().rename(building, QDir(root_path).filePath(name))) {
        cause = QStringLiteral("cannot rename the new folder to ") + name;
        return fail(Name_Taken(root_path, name) ? TCreate_Folder_Result::Already_Exists : TCreate_Folder_Result::Failed);
    }
    remove_building.Release();
    Remove_Work_Marker(QDir(root_path).filePath(name));
    // The hidden building folder was private to its maker; a data folder is not.
    QFile::setPermissions(QDir(root_path).filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                            | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                            | QFile::ExeOther);
    return {TCreate_Folder_Result::Created};
}

QString Describe_Create_Folder_Result(TCreate_Folder_Result result, const QString& name, const QString& root_path)
{
    switch (result) {
    case TCreate_Folder_Result::Created:
        return {};
    case TCreate_Folder_Result::Bad_Name:
        return Folder_Name_Refused_Message(name);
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

}  // namespace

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
                                  TDesktop& desktop, TProgress_Indicator* progress, TCopy_Outcome* failure)
{
    using TStep = TCopy_Outcome::TStep;
    Remove_Abandoned_Building_Folders(root_path, QDateTime::currentDateTimeUtc());
    if (!Is_Valid_Data_Folder(source))
        return TFolder_Result::Not_Data_Folder;
    if (!Is_Acceptable_Folder_Name(name))
        return TFolder_Result::Bad_Name;
    if (Name_Taken(root_path, name))
        return TFolder_Result::Name_Taken;
    const auto fail = [&](const TCopy_Outcome& outcome) {
        if (failure)
            *failure = outcome;
        return TFolder_Result::Failed;
    };
    const QString target = QDir(root_path).filePath(name);
    if (const TFile_Outcome made = Make_Folder(root_path); !made.Ok())
        return fail({TStep::Make_Folder, root_path, QFileInfo(root_path).path(), made.Error});
    // Built under a hidden name, as a new folder is, and renamed at the end: a copy that
    // fails or is killed half-way leaves nothing that is listed, refused or opened as a
    // data folder, and the next creation or import removes what is left of it.
    int error = 0;
    const QString building = Make_Hidden_Work_Folder(root_path, TWork_Purpose::New_Data_Folder, error);
    if (building.isEmpty())
        return fail({TStep::Make_Folder, target, root_path, error});
    TWork_Folder remove_building(building);
    QStringList parts{Find_Path_Ignoring_Case(source, QStringLiteral("data")),
                      Find_Path_Ignoring_Case(source, QStringLiteral("Profiles"))};
    const QString songs = Find_Path_Ignoring_Case(source, QStringLiteral("Songs"));
    if (QFileInfo(songs).isDir())
        parts << songs;
    for (const QString& part : parts) {
        if (const TCopy_Outcome copied = desktop.Copy_Tree(part, building, progress); !copied)
            return fail(Shown_At(copied, building, target));
    }
    if (const TFile_Outcome synced = Sync_File_System(building); !synced.Ok())
        return fail({TStep::Write_Out, target, root_path, synced.Error});
    if (Name_Taken(root_path, name))
        return TFolder_Result::Name_Taken;
    if (const TFile_Outcome moved = Rename_Replacing(building, target); !moved.Ok())
        return fail({TStep::Rename, target, root_path, moved.Error});
    remove_building.Release();
    Remove_Work_Marker(target);
    Sync_Folder(root_path);
    // The hidden building folder was private to its maker; a data folder is not.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    return TFolder_Result::Done;
}

TFolder_Outcome Rename_Data_Folder(const QString& root_path, const QString& old_name, const QString& new_name)
{
    if (!Is_Acceptable_Folder_Name(new_name) || !Is_Listed_Folder_Name(old_name))
        return {TFolder_Result::Bad_Name};
    const QString old_path = QDir(root_path).filePath(old_name);
    const QString new_path = QDir(root_path).filePath(new_name);
    const auto fail = [&] { return TFolder_Outcome{TFolder_Result::Failed, {}, Describe_Remains(old_path)}; };
    // Only a change of letter case may meet the old folder under the new name; any other
    // folder or file of that name stays as it is, even where the system would replace it.
    const bool case_only = old_name.compare(new_name, Qt::CaseInsensitive) == 0;
    if (!case_only && Name_Taken(root_path, new_name))
        return fail();
    if (!QFileInfo(old_path).isDir())
        return fail();
    if (!QDir(root_path).rename(old_name, new_name))
        return fail();
    return {TFolder_Result::Done};
}

TFolder_Outcome Rename_Data_Folder_Remembered(const QString& root_path, const QString& old_name,
                                              const QString& new_name,
                                              const std::function<void(const QString&)>& remember)
{
    const TFolder_Outcome renamed = Rename_Data_Folder(root_path, old_name, new_name);
    if (!renamed.Is(TFolder_Result::Done))
        return renamed;
    try {
        remember(new_name);
        return renamed;
    } catch (const TDatabase_Error& error) {
        // The settings still name the old folder: the folder goes back to that name, so
        // that the next start opens it rather than another one. The settings file was
        // replaced whole or not at all, so it needs no repair.
        const bool undone = QDir(root_path).rename(new_name, old_name);
        return {undone ? TFolder_Result::Undone : TFolder_Result::Not_Remembered,
                Rename_Not_Remembered_Message(old_name, new_name, undone, error.Text), error.Details};
    }
}

QString Rename_Not_Remembered_Message(const QString& old_name, const QString& new_name, bool undone,
                                      const QString& settings_failure)
{
    const QString text
        = undone ? Lang_Text(QStringLiteral(u"أعيدت تسمية مجلد البيانات \"%1\" إلى \"%2\"، لكن تعذر حفظ ملف الإعدادات "
                                            u"الذي يحفظ مجلد البيانات الحالي، لذلك أُعيد إلى المجلد اسمه \"%1\" ولم "
                                            u"يتغير شيء. وفّر مساحة على القرص ثم أعد التسمية."),
                             QStringLiteral("The data folder \"%1\" was renamed to \"%2\", but the settings file that "
                                            "remembers the current data folder could not be saved, so the folder keeps "
                                            "its name \"%1\" and nothing has changed. Free some space on the disk and "
                                            "rename it again."))
                 : Lang_Text(QStringLiteral(u"أصبح اسم مجلد البيانات \"%1\" الآن \"%2\"، لكن تعذر حفظ ملف الإعدادات "
                                            u"الذي يحفظ مجلد البيانات الحالي وما زال يذكر الاسم \"%1\". عند تشغيل "
                                            u"البرنامج في المرة القادمة سيُفتح مجلد بيانات آخر: اختر \"%2\" من القائمة."),
                             QStringLiteral("The data folder \"%1\" is now named \"%2\", but the settings file that "
                                            "remembers the current data folder could not be saved and still names "
                                            "\"%1\". The next time the program starts it opens another data folder: "
                                            "choose \"%2\" in the list."));
    return text.arg(old_name, new_name) + QLatin1Char('\n') + settings_failure;
}

QString Rename_Failed_Message()
{
    return Lang_Text(QStringLiteral(u"لم تنجح عملية إعادة التسمية لذلك سيتم إغلاق البرنامج كي تتمكن من إعادة تسمية مجلد "
                                    u"البيانات بشكل يدوي. بعد ذلك قم بإعادة تشغيل البرنامج من جديد."),
                     QStringLiteral("The data folder could not be renamed. The program will be closed so that you can "
                                    "rename the folder by hand. Run the program again when you finish."));
}

QString Folder_Not_Renamed_Message(const QString& root_path, const QString& old_name, const QString& new_name)
{
    const QString taken = Data_Folder_Name_Taken(root_path, new_name)
                              ? Lang_Text(QStringLiteral(u"يوجد في مجلد البيانات الرئيسي مجلد أو ملف باسم \"%1\"."),
                                          QStringLiteral("The data root already holds a folder or file named \"%1\"."))
                                    .arg(new_name)
                              : QString();
    return Lang_Text(QStringLiteral(u"تعذرت إعادة تسمية مجلد البيانات \"%1\" إلى \"%2\"."),
                     QStringLiteral("The data folder \"%1\" could not be renamed to \"%2\"."))
               .arg(old_name, new_name)
        + (taken.isEmpty() ? QString() : QLatin1Char(' ') + taken);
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

QString Folder_Not_Deleted_Message(const QString& name)
{
    return Lang_Text(QStringLiteral(u"تعذر حذف مجلد البيانات \"%1\"."),
                     QStringLiteral("The data folder \"%1\" could not be deleted."))
        .arg(name);
}

QString Last_Folder_Message()
{
    return Lang_Text(QStringLiteral(u"لا يمكن حذف مجلد البيانات الأخير."),
                     QStringLiteral("The last data folder cannot be deleted."));
}

bool Is_Last_Data_Folder(const QString& root_path)
{
    return List_Data_Folders(root_path).size() <= 1;
}

TFolder_Outcome Delete_Data_Folder(const QString& root_path, const QString& name, TDesktop& desktop)
{
    if (!Is_Listed_Folder_Name(name))
        return {TFolder_Result::Bad_Name};
    if (Is_Last_Data_Folder(root_path))
        return {TFolder_Result::Last_Folder};
    const QString path = QDir(root_path).filePath(name);
    // Out of the list in one step before anything in it goes: a deletion killed half-way,
    // or another program renaming the folder meanwhile, never leaves half a data folder
    // under a listed name.
    // (Without the folder's own name, which may already be as long as a name can be.)
    const QString aside = Work_Folder_Prefix(TWork_Purpose::Deleted_Data_Folder)
                          + QString::number(QRandomGenerator::global()->generate64(), 36);
    QDir root(root_path);
    if (!root.rename(name, aside))
        return {TFolder_Result::Failed, {}, Describe_Remains(path)};
    // Marked as ours under its new name, so that the clean-up of the data root finishes a
    // deletion killed half-way. Without the marker (the disk refused it) the deletion
    // still goes on: a leftover without it is only kept, never lost.
    const bool marked = Mark_Work_Folder(root.filePath(aside), TWork_Purpose::Deleted_Data_Folder) == 0;
    const bool deleted = desktop.Delete_Tree(root.filePath(aside));
    if (deleted && !QFileInfo::exists(root.filePath(aside)))
        return {TFolder_Result::Done};
    // What could not be deleted goes back under its name, listed with what is left, and
    // without the marker, which would say it is a folder being deleted.
    if (marked)
        Remove_Work_Marker(root.filePath(aside));
    root.rename(aside, name);
    return {deleted ? TFolder_Result::Still_There : TFolder_Result::Failed, {}, Describe_Remains(path)};
}

QString Folder_After_Delete(const QString& root_path)
{
    return List_Data_Folders(root_path).value(0);
}

void Remember_Current_Folder(const QString& folder)
{
    const QString path = Config_File_Path();
    const QStringList lines = Read_Config_Lines(path);
    const bool arabic = lines.value(0) == QLatin1String("ar");
    Write_Config_Lines(path, {arabic ? QStringLiteral("ar") : QStringLiteral("en"), folder});
}
