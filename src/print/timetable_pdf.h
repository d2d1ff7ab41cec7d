#pragma once
// Week timetables written to a PDF file: drawn whole in memory first, then written as
// the whole file (core/output_file.h): under a work name beside it, every write checked,
// synced, and renamed to the file's name only then, so a full disk or a killed program
// never leaves half a PDF where the operator expects one, and a folder, device or pipe
// of that name is refused before anything is drawn.

#include "print/timetable_painter.h"

#include <QString>

struct TPdf_Result
{
    bool Written = false;
    int Pages = 0;
    // Why it was not written, in the language asked for; names the file (and the disk
    // when it is full).
    QString Message;
    // The system's words, for a details line.
    QString Details;
};

TPdf_Result Write_Timetable_Pdf(const QString& path, const QVector<TWeek_Timetable>& timetables,
                                const TTimetable_Paper& paper, bool arabic);
// The same on the page layout given (the print dialog's).
TPdf_Result Write_Timetable_Pdf(const QString& path, const QVector<TWeek_Timetable>& timetables,
                                const QPageLayout& layout, bool arabic);
