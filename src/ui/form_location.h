#pragma once
// The school's place for the prayer times of the day view: position, time zone or UTC
// offset and daylight saving, the reckoning method, the Asr school, the
// high-latitude rule and minutes added to each prayer time. Picking a city from the
// list fills the position, zone and method, since operators know their city rather
// than its latitude.

#include "store/alarm.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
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
    QGroupBox* Group_City = nullptr;
    QLineEdit* Edit_CitySearch = nullptr;
    QListWidget* List_Cities = nullptr;
    QLabel* Label_TimeZone = nullptr;
    // First entry: a fixed UTC offset (the offset box and daylight saving apply); then
    // the zones this computer knows, found by typing part of the name.
    QComboBox* ComboBox_TimeZone = nullptr;
    QLabel* Label_HighLatitude = nullptr;
    QComboBox* ComboBox_HighLatitude = nullptr;
    QGroupBox* Group_Adjust = nullptr;
    // In anchor order: SpinBox_Adjust_Fajr .. SpinBox_Adjust_Isha.
    std::array<QLabel*, Prayer_Anchor_Count> Label_Adjust{};
    std::array<QSpinBox*, Prayer_Anchor_Count> SpinBox_Adjust{};
    QPushButton* Button_Ok = nullptr;
    QPushButton* Button_Cancel = nullptr;

private:
    void Set_Captions();
    // Lists the cities matching the search box, in the current language.
    void Fill_Cities();
    void City_Chosen();
    void Show_Zone(const QString& zone);
    void Zone_Changed();

    TRemarks& Store;
    TPrompts& Prompts;
};
