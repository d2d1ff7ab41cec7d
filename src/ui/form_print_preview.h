#pragma once
// The print preview of the week timetables: Qt's preview with its printer and PDF choice,
// paper and orientation, and in its tool bar which table (or all of them) and which week.
// It only paints what the window's callback lays out.

#include "reports/week_timetable.h"

#include <QDate>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVector>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;

class TForm_Print_Preview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    struct TTable
    {
        int Id = -1;
        QString Name;
    };
    // The timetables of the table `table_id` (-1 for all), for `week` when one is chosen.
    using TLayout = std::function<QVector<TWeek_Timetable>(int table_id, std::optional<QDate> week)>;

    // `printer` outlives the dialog; its paper is set here. `selected` is the table shown
    // first; a week is chosen from the start when `week_first` (the folder has a place,
    // so the week's prayer times can be shown).
    TForm_Print_Preview(QPrinter& printer, QWidget* parent, const QVector<TTable>& tables, int selected, QDate today,
                        bool week_first, TLayout layout);

    // Pages of the preview as it stands.
    int Page_Count() const;

    // Told why a PDF chosen in the print dialog was not written (the operator's sentence
    // and the system's words).
    std::function<void(const QString& text, const QString& details)> On_Pdf_Not_Written;

private:
    void Paint(QPrinter* printer);
    void Refresh();

    TLayout Layout;
    QComboBox* ComboBox_PrintTable = nullptr;
    QCheckBox* CheckBox_PrintWeek = nullptr;
    QDateEdit* DateEdit_PrintWeek = nullptr;
};
