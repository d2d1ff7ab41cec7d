// Sound file preparation: the stored sound of every scheduled alarm, copied in table
// order into one folder of consecutively numbered files for the clock's flash memory.

#include "remarks.h"

#include "data_module.h"
#include "../core/desktop.h"
#include "../core/path_case.h"
#include "../core/program_values.h"
#include "../core/progress_indicator.h"
#include "../core/prompts.h"
#include "../core/time_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

bool Remove_Folder_Tree(TDesktop* desktop, const QString& folder)
{
    if (desktop == nullptr)
        return QDir(folder).removeRecursively();
    // The trash first, so an operator who removed the wrong files can get them back.
    return desktop->Move_To_Trash(folder) || desktop->Delete_Tree(folder);
}

bool Copy_Replacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        QFile::remove(to);
    return QFile::copy(from, to);
}

}  // namespace

bool TRemarks::Copy_Files_Lessons()
{
    File_Names.clear();
    QString missing_report;

    const QString profiles = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Profiles"));
    QDir().mkpath(profiles);
    const QString sounds = Find_Path_Ignoring_Case(profiles, QStringLiteral("Sounds"));
    if (QFileInfo::exists(sounds) && (!Remove_Folder_Tree(Desktop, sounds) || QFileInfo::exists(sounds))) {
        Prompts.Show_Message(TMessage_Kind::Error,
                             QStringLiteral(u"يجب أن يتم حذف الملفات الصوتية القديمة ... إذا كنت متأكداً قم بحذف المجلد ")
                                 + QStringLiteral("Sounds"));
        if (Desktop)
            Desktop->Open_Path(profiles);
        return false;
    }

    Resort_AlarmGroup();
    const QString target = profiles + QStringLiteral("/Sounds/010");
    QDir().mkpath(target);

    TQuery& rows = Data_Module.Query_Temp;
    Data_Module.Open_Temp_Query(QStringLiteral(
        "select t.* from tbl_time t, profiles p where p.id = t.profile_id and "
        "(day1 or day2 or day3 or day4 or day5 or day6 or day7) Order by p.sort_id, t.id"));
    const int row_count = rows.Record_Count();
    int counter = 1;
    int copied = 0;
    for (rows.First(); !rows.Eof(); rows.Next(), ++counter) {
        const QString id = rows.Field(QStringLiteral("id")).toString();
        const QString extension = rows.Field(QStringLiteral("extension")).toString();
        File_Names.append(id);
        const QString source = Find_Path_Ignoring_Case(Data_Folder_Path, QStringLiteral("Songs/") + id + QLatin1Char('.') + extension);
        const QString numbered = QStringLiteral("%1.%2").arg(counter, 5, 10, QLatin1Char('0')).arg(extension);
        if (Copy_Replacing(source, target + QLatin1Char('/') + numbered)) {
            ++copied;
        } else {
            const QTime start = QTime::fromString(rows.Field(QStringLiteral("run_time")).toString(), QStringLiteral("HH:mm:ss"));
            missing_report += QStringLiteral(u"الملف الصوتي ") + QLatin1Char('"')
                + rows.Field(QStringLiteral("description")).toString() + QLatin1Char('"') + QStringLiteral(u" في التوقيت ")
                + QLatin1Char('"') + Long_Time_Text(start) + QLatin1Char('"') + QStringLiteral(u" غير موجود")
                + QLatin1Char('\r');
        }
        if (Progress_bar)
            Progress_bar->Set_Position(int(std::lround(counter * 100.0 / row_count)));
    }
    if (!missing_report.isEmpty())
        Prompts.Show_Message(TMessage_Kind::Warning, missing_report);
    // A clock whose flash lacks one of its sounds is not ready to be programmed.
    return row_count > 0 && copied == row_count;
}
