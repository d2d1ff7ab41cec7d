#pragma once
// Week timetables written to a PDF file: under a work name beside it, renamed to the
// file's name only when the whole document is written, so a full disk or a killed
// program never leaves half a PDF where the operator expects one.

#include "print/timetable_painter.h"

#include <QString>

struct TPdf_Result
{
    bool Written = false;
    int Pages = 0;
    // Why it was not written, in the language asked for; names the file.
    QString Message;
};

TPdf_Result Write_Timetable_Pdf(const QString& path, const QVector<TWeek_Timetable>& timetables,
                                const TTimetable_Paper& paper, bool arabic);
