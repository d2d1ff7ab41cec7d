// Sound file preparation: the stored sound of every scheduled alarm, copied in table
// order into one folder of consecutively numbered files for the clock's flash memory.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/stored_files.h"
#include "store/stored_time.h"
#include "core/desktop.h"
#include "core/path_case.h"
#include "core/program_values.h"
#include "core/progress_indicator.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "core/time_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

bool Remove_Folder_Tree(TDesktop* desktop, const QString& folder)
{
    if (desktop == nullptr)
        return QDir(folder).removeRecursively();
    // The trash first, so an operator who removed the wrong files can get them back.
    return desktop->Move_To_Trash(folder) || desktop->Delete_Tree(folder);
}

// The line of the missing-file report for one alarm. A stored time that holds nothing
// readable is quoted as it is stored, so the operator can still find the alarm.
QString Missing_File_Line(const QString& description, const QVariant& run_time)
{
    const std::optional<QTime> start = Read_Stored_Time(run_time);
    const QString quoted_name = QLatin1Char('"') + description + QLatin1Char('"');
    const QString quoted_time
        = QLatin1Char('"') + (start ? Long_Time_Text(*start) : run_time.toString()) + QLatin1Char('"');
    return Lang_Text(QStringLiteral(u"الملف الصوتي ") + quoted_name + QStringLiteral(u" في التوقيت ") + quoted_time
                         + QStringLiteral(u" غير موجود"),
                     QStringLiteral("The sound file ") + quoted_name + QStringLiteral(" at ") + quoted_time
                         + QStringLiteral(" is missing"))
        + QLatin1Char('\r');
}

}  // namespace

TPrepared_Sounds TRemarks::Copy_Files_Lessons()
{
    TPrepared_Sounds prepared;
    QString missing_report;

    const QString profiles = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Profiles"));
    const QString sounds = Find_Path_Ignoring_Case(profiles, QStringLiteral("Sounds"));
    if (QFileInfo::exists(sounds) && (!Remove_Folder_Tree(Desktop, sounds) || QFileInfo::exists(sounds))) {
        prepared.Notices.append(
            {TMessage_Kind::Error,
             Lang_Text(QStringLiteral(u"يجب أن يتم حذف الملفات الصوتية القديمة ... إذا كنت متأكداً قم بحذف المجلد "),
                       QStringLiteral("The old sound files must be deleted first ... If you are sure, delete the folder "))
                 + QStringLiteral("Sounds")});
        if (Desktop)
            Desktop->Open_Path(profiles);
        return prepared;
    }

    Resort_AlarmGroup();
    // Profiles, Sounds and 010 in one go. When they cannot be made (no rights, a file of
    // that name, a full disk), no copy can succeed: every alarm goes into the report below.
    const QString target = profiles + QStringLiteral("/Sounds/010");
    const bool target_made = QDir().mkpath(target);

    TQuery& rows = Data_Module.Query_Temp;
    Data_Module.Open_Temp_Query(QStringLiteral(
        "select t.* from tbl_time t, profiles p where p.id = t.profile_id and "
        "(day1 or day2 or day3 or day4 or day5 or day6 or day7) Order by p.sort_id, t.id"));
    const int row_count = rows.Record_Count();
    const int id_column = rows.Field_Index(QStringLiteral("id"));
    const int extension_column = rows.Field_Index(QStringLiteral("extension"));
    // The stored files' folder is looked up once. A stored file is tried under its exact
    // name first and searched for without regard to case only when that is missing: a
    // search costs two look-ups on the disk for every one of a thousand files.
    const QString songs = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Songs"));
    int counter = 1;
    int copied = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++counter) {
        const QString id = rows.Field(id_column).toString();
        const QString extension = rows.Field(extension_column).toString();
        prepared.File_Names.append(id);
        const QString stored_name = id + QLatin1Char('.') + extension;
        const QString numbered = target + QLatin1Char('/')
                               + QStringLiteral("%1.%2").arg(counter, 5, 10, QLatin1Char('0')).arg(extension);
        // The folder is new and empty: nothing of that name can be in the way. A second
        // name of the stored file where the file system allows it, else a copy; both are
        // synced all at once below, before anything is reported as prepared.
        bool placed = false;
        if (target_made) {
            const TFile_Outcome exact = Link_Or_Copy(songs + QLatin1Char('/') + stored_name, numbered);
            placed = exact.Ok()
                  || (exact.Error == ENOENT && Link_Or_Copy(Find_Path_Ignoring_Case(songs, stored_name), numbered).Ok());
        }
        if (placed)
            ++copied;
        else
            missing_report += Missing_File_Line(rows.Field(QStringLiteral("description")).toString(),
                                                rows.Field(QStringLiteral("run_time")));
        if (Progress_bar)
            Progress_bar->Set_Position(int(std::lround(counter * 100.0 / row_count)));
    }
    if (!missing_report.isEmpty())
        prepared.Notices.append({TMessage_Kind::Warning, missing_report});
    // One sync for every copy and the new folders' names, before the preparation counts
    // as done: a power cut can then lose nothing that was reported as prepared.
    bool synced = true;
    if (copied > 0) {
        const TFile_Outcome sync = Sync_File_System(target);
        synced = sync.Ok();
        if (!synced)
            prepared.Notices.append({TMessage_Kind::Error,
                                     Lang_Text(QStringLiteral(u"تعذرت كتابة الملفات الصوتية على القرص: %1"),
                                               QStringLiteral("The sound files could not be written to the disk: %1"))
                                         .arg(QString::fromLocal8Bit(std::strerror(sync.Error)))});
    }
    // A clock whose flash lacks one of its sounds is not ready to be programmed.
    prepared.Ready = row_count > 0 && copied == row_count && synced;
    return prepared;
}
