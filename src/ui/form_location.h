#pragma once
// The school's place for the prayer times of the day view: position, UTC offset,
// daylight saving, the prayer-time library's method and the Asr school.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TPrompts;
class TRemarks;

class TForm_Location : public QDialog
{
    Q_OBJECT

public:
    TForm_Location(TRemarks& store, TPrompts& prompts, QWidget* parent = nullptr);

    // Reads the stored place into the controls, in the current language.
    void FormShow();
    // Stores the place; a refusal is shown and the dialog stays open with nothing stored.
    void Button_OkClick();

    QLabel* Label_Latitude = nullptr;
    QDoubleSpinBox* Edit_Latitude = nullptr;
    QLabel* Label_Longitude = nullptr;
    QDoubleSpinBox* Edit_Longitude = nullptr;
    QLabel* Label_UtcOffset = nullptr;
    QDoubleSpinBox* Edit_UtcOffset = nullptr;
    QCheckBox* CheckBox_DaylightSaving = nullptr;
    QLabel* Label_Method = nullptr;
    QComboBox* ComboBox_Method = nullptr;
    QLabel* Label_Asr = nullptr;
    QComboBox* ComboBox_Asr = nullptr;
    QPushButton* Button_Ok = nullptr;
    QPushButton* Button_Cancel = nullptr;

private:
    void Set_Captions();

    TRemarks& Store;
    TPrompts& Prompts;
};
