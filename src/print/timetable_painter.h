#pragma once
// Puts week timetables on pages: the header (table, data folder, week, date printed) and
// the weekday heads on every page, rows that flow onto the next page when a table does
// not fit, each table from a new page, and "Page N of M" under each. Any paged device
// takes them: the print preview's printer as well as a PDF writer.

#include "reports/week_timetable.h"

#include <QPageLayout>
#include <QPageSize>
#include <QVector>

class QPagedPaintDevice;

struct TTimetable_Paper
{
    QPageSize::PageSizeId Size = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
};

// The paper with the margins a timetable is printed with.
QPageLayout Timetable_Page_Layout(const TTimetable_Paper& paper);

// Paints the timetables on `device` as its page layout stands; the number of pages
// painted, or 0 when the device could not be painted on.
int Paint_Timetables(QPagedPaintDevice& device, const QVector<TWeek_Timetable>& timetables);
