#pragma once
// The settings dialog: the sound delay, the whole seconds the clock waits after playing
// a sound. One list of 1 .. 10 and an OK button; the close box discards the choice.
// The main window runs OK under its own error reporting and re-filters its list after
// the delay is stored, so the end times it shows follow the new delay at once.

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TRemarks;

class TForm_Config : public QDialog
{
    Q_OBJECT
public:
    // `list_refresh` runs after a delay is stored and before the dialog closes.
    TForm_Config(TRemarks& store, std::function<void()> list_refresh, QWidget* parent = nullptr);

    // The language the dialog's layout has now; it is designed right to left for Arabic.
    bool Is_Form_English = false;

    QLabel* Label_Sound = nullptr;
    QComboBox* ComboBox_SoundDuration = nullptr;
    QPushButton* Button_Ok = nullptr;

    void FormCreate();
    // Applies the interface language and selects the in-memory delay.
    void FormShow();
    // Stores the list's text (empty when nothing is selected), lets the list refresh,
    // and closes. Throws TDatabase_Error; the dialog then stays open.
    void Button_OkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Set_Captions();

    TRemarks& Store;
    std::function<void()> List_Refresh;
};
