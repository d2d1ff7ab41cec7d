// The keys of the daily actions, and the tooltips that name them.
//
// A key presses its button, so the button's own handler runs and nothing can happen by key
// that the click would refuse. A shortcut is live only while its owner is shown and enabled
// and, for the window-wide ones, while the window is the active one: a key does nothing
// while the editor hides the list (its buttons are hidden then), while a clock job has
// disabled the button (the click on a disabled button is ignored), or while a modal dialog
// is open (the dialog is the active window then).

#include "ui/form_alarm.h"

#include "ui/alarm_list_filters.h"
#include "ui/clock_bars.h"
#include "core/texts.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>

namespace {

const QKeySequence New_Alarm_Key(Qt::CTRL | Qt::Key_N);
const QKeySequence Edit_Alarm_Key(Qt::CTRL | Qt::Key_E);
const QKeySequence Delete_Alarm_Key(Qt::Key_Delete);
// Ctrl+L: no line edit, list or box of the window uses it.
const QKeySequence Switch_Language_Key(Qt::CTRL | Qt::Key_L);
// Not Ctrl+P: that prints in most programs, and an operator who reaches for it to print
// the list must not start writing to the clock instead.
const QKeySequence Program_Clock_Key(Qt::Key_F9);
const QKeySequence Refresh_Key(Qt::Key_F5);
const QKeySequence Print_Key(Qt::CTRL | Qt::Key_P);

QShortcut* Make_Shortcut(QWidget* owner, const QKeySequence& key, Qt::ShortcutContext context)
{
    auto* shortcut = new QShortcut(key, owner);
    shortcut->setContext(context);
    return shortcut;
}

void Press_On_Key(QWidget* owner, const QKeySequence& key, QPushButton* button,
                  Qt::ShortcutContext context = Qt::WindowShortcut)
{
    QObject::connect(Make_Shortcut(owner, key, context), &QShortcut::activated, button, &QPushButton::click);
}

QString Key_Name(const QKeySequence& key)
{
    return key.toString(QKeySequence::PortableText);
}

// "New alarm (Ctrl+N)": the keys as printed on the keyboard, in both languages.
QString Key_Tip(bool arabic, QAnyStringView arabic_text, QAnyStringView english_text, const QString& keys)
{
    return Lang_Text(arabic, arabic_text, english_text) + QStringLiteral(" (") + keys + QLatin1Char(')');
}

}  // namespace

void TForm_Alarm::Connect_Keys()
{
    Press_On_Key(Button_Add, New_Alarm_Key, Button_Add);
    Press_On_Key(Button_Edit, Edit_Alarm_Key, Button_Edit);
    // Enter and Delete act on the alarm under the cursor only while the list has the focus:
    // elsewhere they belong to the control that has it.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        Press_On_Key(DBGrid1, QKeySequence(enter), Button_Edit, Qt::WidgetShortcut);
    Press_On_Key(DBGrid1, Delete_Alarm_Key, Button_Delete, Qt::WidgetShortcut);
    Press_On_Key(Button_Programming, Program_Clock_Key, Button_Programming);
    // One key for both buttons: it presses the one of the language not shown. The buttons
    // are hidden while the editor is open, and the key with them.
    connect(Make_Shortcut(Clock_Bars->Language_Buttons(), Switch_Language_Key, Qt::WindowShortcut),
            &QShortcut::activated, this, [this] { Clock_Bars->Language_Button(!Is_Arabic)->click(); });
    QToolButton* print = List_Filters->Print_Button();
    connect(Make_Shortcut(print, Print_Key, Qt::WindowShortcut), &QShortcut::activated, print, &QToolButton::click);
    // The list as the window's showing refreshes it: the tables, then the alarms.
    connect(Make_Shortcut(Panel_View, Refresh_Key, Qt::WindowShortcut), &QShortcut::activated, this, [this] {
        Run_Reporting_Errors([this] { Refresh_Alarm_Tables(); });
        Run_Reporting_Errors([this] { CheckBox1Click(); });
    });
}

void TForm_Alarm::Set_Key_Tips(bool arabic)
{
    Button_Add->setToolTip(Key_Tip(arabic, u"تنبيه جديد", "New alarm", Key_Name(New_Alarm_Key)));
    Button_Edit->setToolTip(Key_Tip(arabic, u"تعديل التنبيه المحدد", "Edit the selected alarm",
                                    QStringLiteral("Enter, ") + Key_Name(Edit_Alarm_Key)));
    Button_Delete->setToolTip(Key_Tip(arabic, u"حذف التنبيه المحدد", "Delete the selected alarm",
                                      Key_Name(Delete_Alarm_Key)));
    Button_Programming->setToolTip(Key_Tip(arabic, u"برمجة الساعة", "Program the clock", Key_Name(Program_Clock_Key)));
    List_Filters->Print_Button()->setToolTip(Key_Tip(arabic, u"طباعة جدول الأسبوع أو حفظه ملف PDF",
                                                     "Print the week's timetable, or save it as a PDF",
                                                     Key_Name(Print_Key)));
    for (const bool language : {true, false})
        Clock_Bars->Language_Button(language)->setToolTip(
            Key_Tip(arabic, u"تبديل اللغة", "Switch the language", Key_Name(Switch_Language_Key)));
}
