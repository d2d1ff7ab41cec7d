/*
 * Builds the dialog once, then refills it on each showing: FormShow applies the language, and
 * Show_Status puts a status read beside the computer's clock. The owner calls Expect_Status before
 * a read, then Show_Status or Status_Failed with its outcome. From then until closing, Timer1
 * redraws both times of day from Seconds_Difference. OK packs the day shift into Time_Shift and
 * sets Can_Send, and done() clears the read values whichever way the dialog closes. An event
 * filter on the child widgets handles Enter and limits what can be typed as a shift.
 */
#include "ui/form_date_config.h"

#include "ui/control_factory.h"
#include "ui/ui_fonts.h"
#include "ui/window_placement.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "core/time_source.h"
#include "core/time_text.h"
#include "device/clock_texts.h"
#include "device/frames.h"
#include "schedule/hijri_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int Client_Width = 320;
constexpr int Client_Height = 464;
// Milliseconds: redrawing ten times a second keeps the shown second at most about a tenth behind
// the real one.
constexpr int Display_Interval = 100;
// The largest size that fits bits 0-6 of Time_Shift, leaving bit 7 for the sign.
constexpr int Largest_Shift = 127;

// Shown by the value labels until a status arrives and again after closing, and by the preview
// when no Hijri date can be given.
const QString Nothing_Read = QStringLiteral("---");

// Qt reports the main Enter key and the keypad's as two different keys.
bool Is_Enter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A key that types a character; keys without one (arrows, Home, Delete) only move or
// delete within the text.
bool Types_Character(const QKeyEvent* event)
{
    // Delete can carry a control character as its text, so it is ruled out by its key code.
    return !event->text().isEmpty() && event->key() != Qt::Key_Delete;
}

QLabel* Value_Label(QWidget* parent, const char* name)
{
    QLabel* label = Make_Label(parent, name, Nothing_Read);
    label->setStyleSheet(QStringLiteral("color: #1d4f91; font-weight: bold;"));
    return label;
}
}  // namespace

// The time source is kept by reference and must outlive the dialog. Controls are made with empty
// captions, which Set_Captions fills at the end.
TForm_DateConfig::TForm_DateConfig(const TTime_Source& time_source, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Time_Source(time_source)
{
    setObjectName(QStringLiteral("Form_DateConfig"));
    // Application-modal whenever it is shown, whether by exec() or by show().
    setModal(true);
    setFont(Window_Font());
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(Client_Width, Client_Height);

    auto* column = new QVBoxLayout(this);
    // Narrow margins: the dialog keeps its designed width as long as its words fit.
    column->setContentsMargins(8, 10, 8, 10);
    column->setSpacing(12);

    GroupBox_Info = Make_Group_Box(this, "GroupBox_Info", QString());
    auto* info = new QGridLayout(GroupBox_Info);
    info->setContentsMargins(8, 14, 8, 12);
    info->setHorizontalSpacing(6);
    info->setVerticalSpacing(12);
    info->setColumnStretch(1, 1);
    Label1 = Make_Label(GroupBox_Info, "Label1", QString());
    Label_Melady = Value_Label(GroupBox_Info, "Label_Melady");
    Label4 = Make_Label(GroupBox_Info, "Label4", QString());
    Label_Hijri = Value_Label(GroupBox_Info, "Label_Hijri");
    Label5 = Make_Label(GroupBox_Info, "Label5", QString());
    Label_DateType = Value_Label(GroupBox_Info, "Label_DateType");
    Label6 = Make_Label(GroupBox_Info, "Label6", QString());
    Label_TimePanel = Value_Label(GroupBox_Info, "Label_TimePanel");
    Label7 = Make_Label(GroupBox_Info, "Label7", QString());
    Label_TimeType = Value_Label(GroupBox_Info, "Label_TimeType");
    const QList<QPair<QLabel*, QLabel*>> info_rows
        = {{Label1, Label_Melady}, {Label4, Label_Hijri}, {Label5, Label_DateType}, {Label6, Label_TimePanel},
           {Label7, Label_TimeType}};
    for (int row = 0; row < info_rows.size(); ++row) {
        info->addWidget(info_rows[row].first, row, 0);
        info->addWidget(info_rows[row].second, row, 1);
    }
    column->addWidget(GroupBox_Info);

    GroupBox_Config = Make_Group_Box(this, "GroupBox_Config", QString());
    auto* config = new QGridLayout(GroupBox_Config);
    config->setContentsMargins(8, 14, 8, 12);
    config->setHorizontalSpacing(6);
    config->setVerticalSpacing(10);
    config->setColumnStretch(1, 1);
    Label9 = Make_Label(GroupBox_Config, "Label9", QString());
    Label_TimeComputer = Value_Label(GroupBox_Config, "Label_TimeComputer");
    Label2 = Make_Label(GroupBox_Config, "Label2", QString());
    // Three empty items fix the count; Set_Captions gives them their words. Item 1 is the
    // Gregorian calendar alone, which ComboBox_TimeClick relies on.
    ComboBox_Time = Make_Combo_Box(GroupBox_Config, "ComboBox_Time", {QString(), QString(), QString()});
    ComboBox_Time->setCurrentIndex(0);
    Label_TimeShift = Make_Label(GroupBox_Config, "Label_TimeShift", QString());
    ComboBox_TimeShift = Make_Combo_Box(GroupBox_Config, "ComboBox_TimeShift",
                                        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1"),
                                         QStringLiteral("2"), QStringLiteral("-2"), QStringLiteral("3"),
                                         QStringLiteral("-3")});
    // Has to come before the lines below: a combo box has no line edit, and takes no completer,
    // until it is editable.
    ComboBox_TimeShift->setEditable(true);
    // What is typed stays as typed: no completion from the items, no new items.
    ComboBox_TimeShift->setCompleter(nullptr);
    ComboBox_TimeShift->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_TimeShift->setEditText(QStringLiteral("0"));
    // Keeps the minus sign in front of its digits inside a right-to-left dialog.
    ComboBox_TimeShift->lineEdit()->setLayoutDirection(Qt::LeftToRight);
    ComboBox_TimeShift->setToolTip(
        QStringLiteral(u"الإزاحة: وهي عدد الأيام التي تضاف أو تطرح من أجل ضبط التاريخ الهجري"));
    Label8 = Make_Label(GroupBox_Config, "Label8", QString());
    CheckBox_TimeType = Make_Check_Box(GroupBox_Config, "CheckBox_TimeType", QString());
    // Beside the shift: the Hijri date it gives today, so the shift is not chosen blind;
    // under it the same date with its month's name, which is read at a glance. The name
    // takes the whole row: "29 Jumada al-Akhirah 1452" is wider than the value column.
    Label_HijriPreview = Value_Label(GroupBox_Config, "Label_HijriPreview");
    Label_HijriPreview->setLayoutDirection(Qt::LeftToRight);
    Label_HijriPreviewName = Value_Label(GroupBox_Config, "Label_HijriPreviewName");
    // The position in this list is the grid row. A null caption lets its value span all three
    // columns.
    const QList<QPair<QLabel*, QWidget*>> config_rows
        = {{Label9, Label_TimeComputer}, {Label2, ComboBox_Time}, {Label_TimeShift, ComboBox_TimeShift},
           {nullptr, Label_HijriPreviewName}, {Label8, CheckBox_TimeType}};
    for (int row = 0; row < config_rows.size(); ++row) {
        const auto [caption, value] = config_rows[row];
        if (caption) {
            config->addWidget(caption, row, 0);
            config->addWidget(value, row, 1);
        } else {
            config->addWidget(value, row, 0, 1, 3);
        }
    }
    // Row 2 is the shift's place in config_rows, so this number must follow if the rows are
    // reordered.
    config->addWidget(Label_HijriPreview, 2, 2);
    column->addWidget(GroupBox_Config);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    Button_Ok = Make_Button(this, "Button_Ok", QString());
    Button_Cancel = Make_Button(this, "Button_Cancel", QString());
    for (QPushButton* button : {Button_Ok, Button_Cancel}) {
        button->setMinimumSize(100, 30);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Left stopped here: there is no time difference to show until Show_Status starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(Display_Interval);

    connect(Button_Ok, &QPushButton::clicked, this, &TForm_DateConfig::Button_OkClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &TForm_DateConfig::Button_CancelClick);
    // Connected after the first index and text were set, so building the dialog runs neither
    // handler.
    connect(ComboBox_Time, &QComboBox::currentIndexChanged, this, &TForm_DateConfig::ComboBox_TimeClick);
    connect(ComboBox_TimeShift, &QComboBox::editTextChanged, this, &TForm_DateConfig::ComboBox_TimeShiftChange);
    connect(Timer1, &QTimer::timeout, this, &TForm_DateConfig::Timer1Timer);
    // Keys previewed: the dialog sees every key before the control that has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Needs every label, button and item made above, since it writes to all of them.
    Set_Captions();
    FormCreate();
}

void TForm_DateConfig::FormCreate()
{
    Is_Form_English = false;
}

// Runs again on each showing, because the interface language may have changed in between.
void TForm_DateConfig::Set_Captions()
{
    setWindowTitle(Lang_Text(u"إعدادات التوقيت", "Calendar Settings"));
    GroupBox_Info->setTitle(Lang_Text(u"حالة ساعة التنبيه المبرمج", " Alarm Clock Info "));
    Label1->setText(Lang_Text(u"التاريخ الميلادي :", "Gregorian :"));
    Label4->setText(Lang_Text(u"التاريخ الهجري :", "Hijri Date :"));
    Label5->setText(Lang_Text(u"نمط عرض التاريخ :", "Hijri Date Mode :"));
    Label6->setText(Lang_Text(u"وقت الساعة :", "Device Time :"));
    Label7->setText(Lang_Text(u"نمط الوقت :", "Time Mode :"));
    GroupBox_Config->setTitle(Lang_Text(u" الإعدادات الجديدة ", " New Settings "));
    Label9->setText(Lang_Text(u"وقت الحاسب :", "Computer Time :"));
    Label2->setText(Lang_Text(u"نمط عرض التاريخ :", "Date Mode :"));
    // Texts are replaced in place, not cleared and added again, so the chosen item stays chosen.
    for (int item = 0; item < ComboBox_Time->count(); ++item)
        ComboBox_Time->setItemText(item, Calendar_Item_Text(item));
    Label_TimeShift->setText(Lang_Text(u"إزاحة التاريخ الهجري :", "Hijri Date Shifting :"));
    Label8->setText(Lang_Text(u"نظام 12 ساعة :", "12 Hours Mode :"));
    Button_Ok->setText(Lang_Text(u"موافق", "Ok"));
    Button_Cancel->setText(Lang_Text(u"إلغاء الأمر", "Cancel"));
}

void TForm_DateConfig::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, such as a restore after minimising. Running
    // FormShow then would move the focus and reset the dialog's state in the middle of its use.
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Sized to the language's words first, then centred at that size.
    FormShow();
    Centre_On_Screen(*this);
    // A status read that failed before the dialog appeared closes it at once.
    if (Close_When_Shown)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TForm_DateConfig::FormShow()
{
    // Layouts mirror the controls by the reading order; only the words change here.
    setLayoutDirection(Is_Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // A label aligns its text by the text's own direction, which would put a date of
    // digits at the far side while Arabic words sit by their captions: every value starts
    // at the caption's side, in one column.
    const Qt::Alignment leading = (Is_Arabic ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    // AlignAbsolute in this value stops Qt from swapping left and right in a right-to-left widget,
    // which would undo the choice.
    for (QLabel* label : Value_Labels())
        label->setAlignment(leading);
    // Aligned apart because it is not in Value_Labels, whose members FormClose overwrites with the
    // placeholder.
    Label_HijriPreviewName->setAlignment(leading);
    // Captions and preview are written before the fit, which has to measure the final words.
    Set_Captions();
    Update_Hijri_Preview();
    Fit_Fixed_Dialog(*this, QSize(Client_Width, Client_Height));
    Is_Form_English = !Is_Arabic;
    // An OK from an earlier showing must not count for this one; closing by the title bar leaves
    // it false.
    Can_Send = false;
    ComboBox_Time->setFocus();
}

void TForm_DateConfig::done(int result)
{
    // Runs before the base call, which hides the dialog and ends exec(). The new settings,
    // Time_Shift and Can_Send are left alone, so they can still be read afterwards.
    FormClose();
    QDialog::done(result);
}

void TForm_DateConfig::FormClose()
{
    // Stopped first, as a later tick would write times over the placeholders.
    Timer1->stop();
    for (QLabel* label : Value_Labels())
        label->setText(Nothing_Read);
}

// The labels filled by a status or by the timer. The two preview labels stay out because they
// depend on the typed shift, not on a read.
QList<QLabel*> TForm_DateConfig::Value_Labels() const
{
    return {Label_Melady, Label_Hijri, Label_DateType, Label_TimePanel, Label_TimeType, Label_TimeComputer};
}

void TForm_DateConfig::Button_OkClick()
{
    bool is_number = false;
    // Text that is no number, such as an empty box or a lone minus, is sent as no shift.
    int shift = ComboBox_TimeShift->currentText().toInt(&is_number);
    if (!is_number)
        shift = 0;
    const int size = std::min(std::abs(shift), Largest_Shift);
    // Size plus sign bit, not two's complement: 3 gives 3, -3 gives 3 + 128 = 131, -127 gives 255.
    // Zero never carries the sign bit.
    Time_Shift = std::uint8_t(size + (shift < 0 ? 128 : 0));
    // Set before accept(), so whatever runs on closing already sees it.
    Can_Send = true;
    accept();
}

void TForm_DateConfig::Button_CancelClick()
{
    Can_Send = false;
    reject();
}

void TForm_DateConfig::ComboBox_TimeClick()
{
    // The shift corrects the Hijri date only: not offered for the Gregorian calendar alone.
    const bool hijri_shown = ComboBox_Time->currentIndex() != 1;
    ComboBox_TimeShift->setVisible(hijri_shown);
    Label_TimeShift->setVisible(hijri_shown);
    Label_HijriPreview->setVisible(hijri_shown);
    Label_HijriPreviewName->setVisible(hijri_shown);
}

void TForm_DateConfig::ComboBox_TimeShiftChange()
{
    bool is_number = false;
    // Unfinished text such as "-" must stay in the box while it is being typed, so it is given a
    // value inside the range that triggers no rewrite.
    int shift = ComboBox_TimeShift->currentText().toInt(&is_number);
    if (!is_number)
        shift = -1;
    // Typing 128 turns into 127, and -200 into -127. Setting the text calls this handler again,
    // but the new value is in range, so it goes no deeper.
    if (shift > Largest_Shift)
        ComboBox_TimeShift->setEditText(QString::number(Largest_Shift));
    else if (shift < -Largest_Shift)
        ComboBox_TimeShift->setEditText(QString::number(-Largest_Shift));
    Update_Hijri_Preview();
}

void TForm_DateConfig::Update_Hijri_Preview()
{
    // The shift as OK would send it: 0 when the text is not a number.
    const int shift = std::clamp(ComboBox_TimeShift->currentText().toInt(), -Largest_Shift, Largest_Shift);
    // Uses the computer's date of today, not the date read from the clock.
    const std::optional<THijri_Date> preview = Hijri_Preview(Time_Source.Now().date(), shift);
    Label_HijriPreview->setText(preview ? preview->Text() : Nothing_Read);
    Label_HijriPreviewName->setText(preview ? Hijri_Long_Text(*preview, Is_Arabic) : QString());
}

void TForm_DateConfig::Timer1Timer()
{
    // One reading serves both labels, so they differ by exactly Seconds_Difference.
    const QTime now = Time_Source.Now().time();
    // addSecs wraps at midnight: with the clock 120 seconds ahead, 23:59:30 is shown as 00:01:30.
    Label_TimePanel->setText(Long_Time_Text(now.addSecs(Seconds_Difference)));
    Label_TimeComputer->setText(Long_Time_Text(now));
}

// Besides showing the clock's state, it presets the calendar and 12-hour choices from it, so that
// OK without changes keeps them. The shift box is not touched.
void TForm_DateConfig::Show_Status(const TClock_Status& status, int seconds_difference)
{
    if (!isVisible())
        return;
    Label_Melady->setText(QStringLiteral("%1/%2/%3").arg(status.Year).arg(status.Month).arg(status.Day));
    Label_Hijri->setText(
        QStringLiteral("%1/%2/%3").arg(status.Hijri_Year).arg(status.Hijri_Month).arg(status.Hijri_Day));
    // Stored before the direct call to Timer1Timer, which uses it and spares the wait for the
    // first tick.
    Seconds_Difference = seconds_difference;
    Timer1->start();
    Timer1Timer();
    Label_DateType->setText(Calendar_Mode_Text(status.Calendar_Mode));
    ComboBox_Time->setCurrentIndex(Calendar_Item_Of_Code(status.Calendar_Mode));
    Label_TimeType->setText(Hour_System_Text(status.Hour_System));
    CheckBox_TimeType->setChecked(status.Hour_System == 12);
    // Called directly because setCurrentIndex signals nothing when the index stays the same.
    ComboBox_TimeClick();
}

// showEvent acts on the flag without clearing it, so this is the only reset. Skipping the call
// would let an old failure close the next showing.
void TForm_DateConfig::Expect_Status()
{
    Close_When_Shown = false;
}

// A failure that arrives after closing also lands in the flag. showEvent queues the reject so that
// the dialog is not closed from inside its own show event.
void TForm_DateConfig::Status_Failed()
{
    if (isVisible())
        reject();
    else
        Close_When_Shown = true;
}

// Returning true keeps the key from the control. Enter is tried first for every watched child,
// then the shift box's own rule.
bool TForm_DateConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyPress(key))
            return true;
        // The box passes its keys to its text field directly: both are watched.
        const bool shift_box = watched == ComboBox_TimeShift || watched == ComboBox_TimeShift->lineEdit();
        if (shift_box && ComboBox_TimeShiftKeyPress(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Enter steps to the next control like Tab. Consuming it also keeps it from QDialog, which would
// press the default button.
bool TForm_DateConfig::FormKeyPress(const QKeyEvent* event)
{
    // A button takes Enter as its own press.
    if (!Is_Enter(event) || qobject_cast<QPushButton*>(focusWidget()))
        return false;
    focusNextChild();
    return true;
}

// Digits and minus pass, and a letter is consumed. The minus is not tied to the front, so "3-" can
// be typed; it is no number and counts as 0.
bool TForm_DateConfig::ComboBox_TimeShiftKeyPress(const QKeyEvent* event)
{
    if (!Types_Character(event) || Is_Enter(event) || event->key() == Qt::Key_Backspace)
        return false;
    // Types_Character has already ruled out an empty text, so position 0 exists.
    const QChar typed = event->text().at(0);
    return !((typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || typed == QLatin1Char('-'));
}
