#include "store/files_aside.h"

#include "core/texts.h"

#include <QFileInfo>

#include <utility>

TFiles_Aside::TFiles_Aside(std::function<void()> moved) : On_Moved(std::move(moved))
{
}

TFile_Outcome TFiles_Aside::Move_Aside(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    const QString aside = info.absolutePath() + QLatin1Char('/') + Deleted_Work_Name(info.fileName());
    const TFile_Outcome outcome = Rename_Replacing(file, aside);
    if (!outcome.Ok())
        return outcome;
    Moved.append({file, aside});
    if (On_Moved)
        On_Moved();
    return outcome;
}

void TFiles_Aside::Put_Back()
{
    // Nothing is left to tell when one cannot go back: the next writer puts back a
    // moved-aside file whose row is still there.
    for (const TMoved& file : std::as_const(Moved))
        Rename_Replacing(file.Aside, file.File);
    Moved.clear();
}

QStringList TFiles_Aside::Remove()
{
    QStringList left;
    for (const TMoved& file : std::as_const(Moved)) {
        if (!Remove_File(file.Aside).Ok())
            left << file.Aside;
    }
    Moved.clear();
    return left;
}

QString File_Not_Moved_Text(const TFile_Outcome& outcome)
{
    // The Arabic text runs straight into the system's error number, as it always has.
    return Lang_Text(QStringLiteral(u"فشلت عملية الحذف. تأكد من إغلاق الملف ثم عاود المحاولة مرة أخرى")
                         + QString::number(outcome.Error),
                     QStringLiteral("Deleting failed. Make sure the file is closed, then try again (error %1)")
                         .arg(outcome.Error));
}
