#pragma once
// What the clock will ring on a chosen date: the weekday's records of the image the next
// programming run would send, with the place's prayer times at the top.

#include "store/remarks.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;
class TRemarks;

class TForm_DayView : public QDialog
{
    Q_OBJECT

public:
    TForm_DayView(TRemarks& store, QWidget* parent = nullptr);

    // Compiles the weekday of `date` afresh and shows it (the table box on the table with
    // this id), the dialog wide enough for every column where the screen allows.
    void FormShow(QDate date, int active_profile_id);
    // Shows the chosen date and table, compiling its weekday when another one is chosen.
    void Refresh();

    QDateEdit* DateEdit_Day = nullptr;
    QComboBox* ComboBox_Table = nullptr;
    QLabel* Label_Prayers = nullptr;
    QLabel* Label_Note = nullptr;
    QTableWidget* Grid_Day = nullptr;

private:
    void Set_Captions();
    void Fit_Width_To_Columns();

    TRemarks& Store;
    TRemarks::TDay_View_Source Source;
    std::optional<TPlace> Place;
};
