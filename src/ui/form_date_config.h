#pragma once
// The clock's date and time dialog: the clock's present settings as a status read
// found them, beside the computer's clock, and the new calendar settings to send.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class TTime_Source;
struct TClock_Status;

class TForm_DateConfig : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_DateConfig(const TTime_Source& time_source, QWidget* parent = nullptr);

    // ---- Fields ----
    bool Is_Form_English = false;
    // The Hijri day shift to send: its size in bits 0-6, bit 7 set when negative.
    std::uint8_t Time_Shift = 0;
    // The clock's time of day minus the computer's, in whole seconds, at the status read.
    std::int32_t Seconds_Difference = 0;
    // The operator closed the dialog with OK.
    bool Can_Send = false;

    // ---- Controls ----
    QGroupBox* GroupBox_Info = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label_Melady = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label_Hijri = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label_DateType = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label_TimePanel = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label_TimeType = nullptr;
    QGroupBox* GroupBox_Config = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label_TimeComputer = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox_Time = nullptr;
    QLabel* Label_TimeShift = nullptr;
    QLabel* Label_HijriPreview = nullptr;
    // The same date with its month's name, in the operator's language.
    QLabel* Label_HijriPreviewName = nullptr;
    QComboBox* ComboBox_TimeShift = nullptr;
    QLabel* Label8 = nullptr;
    QCheckBox* CheckBox_TimeType = nullptr;
    QPushButton* Button_Ok = nullptr;
    QPushButton* Button_Cancel = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Handlers ----
    void FormCreate();
    void FormShow();
    void FormClose();
    void Button_OkClick();
    void Button_CancelClick();
    void ComboBox_TimeClick();
    void ComboBox_TimeShiftChange();
    void Timer1Timer();
    void Update_Hijri_Preview();

    // Fills the clock's side from a status read; dropped once the dialog has closed.
    void Show_Status(const TClock_Status& status, int seconds_difference);
    // A status read is about to start: a failure of an earlier one no longer counts.
    void Expect_Status();
    // The status read failed: the dialog closes, now or as soon as it appears.
    void Status_Failed();

    // Closing by any way runs FormClose.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key is consumed.
    bool FormKeyPress(const QKeyEvent* event);
    bool ComboBox_TimeShiftKeyPress(const QKeyEvent* event);
    void Set_Captions();
    QList<QLabel*> Value_Labels() const;

    const TTime_Source& Time_Source;
    bool Close_When_Shown = false;
};
