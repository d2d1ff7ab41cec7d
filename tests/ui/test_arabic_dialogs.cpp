// What Qt draws itself and the dialogs' sizes follow the language: Qt's Arabic words in
// standard buttons, pop-ups read right to left, drop-downs as wide as their longest entry
// after a switch, and every dialog's words whole in both languages.

#include "window_fixture.h"

#include "core/program_values.h"
#include "ui/form_check_list.h"
#include "ui/form_config.h"
#include "ui/form_date_config.h"
#include "ui/form_day_view.h"
#include "ui/form_location.h"
#include "ui/form_profile.h"
#include "ui/qt_language.h"
#include "ui/radio_group.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

using TDialog_Opener = std::function<QWidget*(TWindow_Fixture&)>;
// Makes the opener type known to Qt's metatype system, through which a test data column carries a
// std::function from its row to QFETCH.
Q_DECLARE_METATYPE(TDialog_Opener)

namespace {

// Clicks, then delivers the events the click posted, so that relayouts and repolishing are done
// before the caller measures or compares anything.
void Press(TWindow_Fixture& fixture, const char* button)
{
    fixture.Click(button);
    QApplication::processEvents();
}

bool Has_Arabic_Letter(const QString& text)
{
    // One character of the Arabic block, U+0600 to U+06FF, is enough, and its digits and
    // punctuation count too. "Cancel" gives false, and so does an empty text.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// The texts Qt gives the standard buttons of a new box, as a picker or a box made by
// Qt itself would show them.
QStringList Standard_Button_Texts()
{
    // Both boxes are built anew at each call, so their words come from the translator installed at
    // that moment. Neither is shown.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel | QMessageBox::Yes);
    // The order is fixed, so two results can be compared as whole lists.
    return {buttons.button(QDialogButtonBox::Cancel)->text(), buttons.button(QDialogButtonBox::Yes)->text(),
            box.button(QMessageBox::Cancel)->text(), box.button(QMessageBox::Yes)->text()};
}

// Every control of `dialog` whose words do not fit the room it was given, with both widths.
QString Cut_Controls(QWidget& dialog)
{
    QStringList cut;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        // Asks whether the control would show along with the dialog. Controls on a tab page that
        // is not in front are hidden and are skipped, as they may not have been laid out yet.
        if (!control->isVisibleTo(&dialog))
            continue;
        // Stays 0 for a kind of control not measured below, which can then never be reported. A
        // label that wraps is among those: its words can go on to the next line.
        int wanted = 0;
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap() && !label->text().isEmpty())
            wanted = label->sizeHint().width();
        else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QGroupBox*>(control)
                 || qobject_cast<QComboBox*>(control))
            wanted = control->minimumSizeHint().width();
        // Words only: a picture button's room is its designer's choice.
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->text().isEmpty())
            continue;
        // An exact fit passes. A control 80 wide that needs 95 is listed as "name (80 < 95)".
        if (wanted > control->width())
            cut << QStringLiteral("%1 (%2 < %3)").arg(control->objectName()).arg(control->width()).arg(wanted);
    }
    // Empty when nothing is cut, which is what the caller waits for. Otherwise the text names each
    // control in the failure message.
    return cut.join(QStringLiteral(", "));
}

}  // namespace

// Each test builds its own window in a chosen language and switches with the window's language
// buttons, then looks at Qt's state or at measured widths. No test relies on what another left
// behind.
class TTest_Arabic_Dialogs : public QObject
{
    Q_OBJECT

private slots:
    void qt_words_and_reading_order_follow_the_switch()
    {
        // Qt's own Arabic catalogue has to be on the machine. Without it the test stops here with
        // the path, not later with puzzling English buttons.
        const QString words = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ar.qm");
        QVERIFY2(QFileInfo::exists(words), qPrintable(words + QStringLiteral(" is missing (qt6-translations-l10n)")));
        TWindow_Fixture fixture(false);
        QVERIFY(!Qt_Arabic_Words_Installed());
        // Kept for the end of the test, where the words after the way back must equal these
        // exactly.
        const QStringList english = Standard_Button_Texts();
        for (const QString& text : english)
            QVERIFY2(!Has_Arabic_Letter(text), qPrintable(text));

        Press(fixture, "ButtonGroup_Language_Ar");
        // Words and direction are checked separately, since a translator can be installed without
        // the layout direction changing, and the other way round.
        QVERIFY(Qt_Arabic_Words_Installed());
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        for (const QString& text : Standard_Button_Texts())
            QVERIFY2(Has_Arabic_Letter(text), qPrintable(text));

        Press(fixture, "ButtonGroup_Language_En");
        QVERIFY(!Qt_Arabic_Words_Installed());
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        // Stronger than finding no Arabic letters: all four texts must be the ones seen before the
        // switch.
        QCOMPARE(Standard_Button_Texts(), english);
    }

    void qt_words_in_arabic_from_the_start()
    {
        // No button is pressed, so this covers the start of the window and not the switch.
        TWindow_Fixture fixture(true);
        QVERIFY(Qt_Arabic_Words_Installed());
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    }

    void pop_ups_read_in_the_window_order_data()
    {
        // Both rows reach Arabic first, by different ways, and the test then goes on to English.
        QTest::addColumn<bool>("start_arabic");
        QTest::newRow("Arabic from the start") << true;
        QTest::newRow("English, then Arabic") << false;
    }

    void pop_ups_read_in_the_window_order()
    {
        QFETCH(bool, start_arabic);
        TWindow_Fixture fixture(start_arabic);
        if (!start_arabic)
            Press(fixture, "ButtonGroup_Language_Ar");
        auto* menu = fixture.Find<QMenu>("PopupMenu_Main");
        QVERIFY(menu);
        auto* prayer = fixture.Find<QComboBox>("ComboBox_Run_Hour");
        // A dialog's drop-down, as the dialog shows it in the language in force.
        TForm_DateConfig& dialog = *fixture.Window->Form_DateConfig;
        auto* calendar = fixture.Find<QComboBox>("ComboBox_Time", &dialog);
        // Each call shows the dialog afresh and reads five directions: the main menu, then the
        // pop-up window and the list inside it for each of the two drop-downs. The pop-up is asked
        // separately because it is a window of its own, and Qt does not hand a widget's direction
        // down to child windows.
        const auto directions = [&] {
            dialog.show();
            QApplication::processEvents();
            const QList<Qt::LayoutDirection> seen{menu->layoutDirection(), prayer->view()->window()->layoutDirection(),
                                                  prayer->view()->layoutDirection(),
                                                  calendar->view()->window()->layoutDirection(),
                                                  calendar->view()->layoutDirection()};
            // Hidden again so that the next call opens it in the language then in force.
            dialog.hide();
            return seen;
        };
        // Five equal values, one for each direction read, so a single pop-up left behind fails the
        // comparison.
        QCOMPARE(directions(), QList<Qt::LayoutDirection>(5, Qt::RightToLeft));

        Press(fixture, "ButtonGroup_Language_En");
        QCOMPARE(directions(), QList<Qt::LayoutDirection>(5, Qt::LeftToRight));
    }

    void editor_boxes_fit_their_longest_entry_after_a_switch_data()
    {
        QTest::addColumn<QString>("box_name");
        // The box's object name serves as both row name and value, so a failure names the box.
        for (const char* name : {"ComboBox_AlarmType", "ComboBox_Run_Hour", "ComboBox_LessonFinish_Hour"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void editor_boxes_fit_their_longest_entry_after_a_switch()
    {
        QFETCH(QString, box_name);
        TWindow_Fixture fixture(false);
        const TAlarm_Editor_Controls editor = Editor_Of(*fixture.Window);
        // A new alarm, with a relative start and lesson end: the prayer boxes show.
        fixture.Add_Table(QStringLiteral("Term"));
        // The table was added behind the window's back, so the window has to reload before an
        // alarm can be added to it.
        fixture.Refresh();
        Press(fixture, "Button_Add");
        editor.CheckBox_Is_AlarmLesson->click();
        editor.RadioGroup_Alarm_Start->Item(1)->click();
        editor.RadioGroup_Lesson_End->Item(1)->click();
        QApplication::processEvents();
        auto* box = fixture.Find<QComboBox>(box_name.toLatin1().constData());
        QVERIFY(box);
        // A hidden box gets no room from its layout, so its width would prove nothing.
        QVERIFY2(box->isVisible(), qPrintable(box_name));

        Press(fixture, "ButtonGroup_Language_Ar");
        // Measured after the switch, over the entries as they now read and in the box's own font.
        int longest = 0;
        for (int i = 0; i < box->count(); ++i)
            longest = std::max(longest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        // Guards the measurement: had the entries stayed English, the width checks could pass
        // without testing Arabic at all.
        QVERIFY2(Has_Arabic_Letter(box->itemText(0)), qPrintable(box->itemText(0)));
        QVERIFY2(box->width() >= longest, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(longest)));
        // The check before counts the bare text only. The box's own minimum also allows for its
        // frame and arrow.
        QVERIFY2(box->width() >= box->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(box->minimumSizeHint().width())));
    }

    void dialogs_show_their_words_whole_data()
    {
        // "arabic" is the language under test, and "switched" says that the window starts in the
        // other one.
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<TDialog_Opener>("open");
        QTest::addColumn<bool>("mirrors");
        // The first four openers show a dialog the window already holds. The last two press a
        // button and look the dialog up by type, which gives null if none was made, so the test
        // checks the result.
        const QList<QPair<const char*, TDialog_Opener>> dialogs = {
            {"date", [](TWindow_Fixture& f) -> QWidget* { f.Window->Form_DateConfig->show(); return f.Window->Form_DateConfig; }},
            {"settings", [](TWindow_Fixture& f) -> QWidget* { f.Window->Form_Config->show(); return f.Window->Form_Config; }},
            {"columns", [](TWindow_Fixture& f) -> QWidget* { f.Window->Form_CheckList->show(); return f.Window->Form_CheckList; }},
            {"table order", [](TWindow_Fixture& f) -> QWidget* { f.Window->Form_Profile->show(); return f.Window->Form_Profile; }},
            {"location", [](TWindow_Fixture& f) -> QWidget* {
                 f.Click("Button_Location");
                 return f.Window->findChild<TForm_Location*>();
             }},
            {"day view", [](TWindow_Fixture& f) -> QWidget* {
                 f.Click("Button_DayView");
                 return f.Window->findChild<TForm_DayView*>();
             }},
        };
        for (const auto& [name, open] : dialogs) {
            // The table order is placed by hand for one reading order: a list of names
            // and picture buttons, with no words of its own.
            const bool mirrors = qstrcmp(name, "table order") != 0;
            // Six dialogs with four rows each make 24 rows. The opener is copied into each row.
            QTest::addRow("%s, English", name) << false << false << open << mirrors;
            QTest::addRow("%s, Arabic", name) << true << false << open << mirrors;
            QTest::addRow("%s, Arabic after English", name) << true << true << open << mirrors;
            QTest::addRow("%s, English after Arabic", name) << false << true << open << mirrors;
        }
    }

    void dialogs_show_their_words_whole()
    {
        QFETCH(bool, arabic);
        QFETCH(bool, switched);
        QFETCH(TDialog_Opener, open);
        QFETCH(bool, mirrors);
        // For "Arabic after English" both flags are true, so the window starts with false, in
        // English, and the Arabic button is pressed below.
        TWindow_Fixture fixture(switched ? !arabic : arabic);
        if (switched) {
            // Shown once in the other language first, as an operator who switches does.
            QWidget* before = open(fixture);
            QVERIFY(before);
            QApplication::processEvents();
            before->hide();
            Press(fixture, arabic ? "ButtonGroup_Language_Ar" : "ButtonGroup_Language_En");
        }
        // After a switch this is the second opening, so sizes kept from the first language would
        // show up as cut words.
        QWidget* dialog = open(fixture);
        QVERIFY(dialog);
        QApplication::processEvents();
        if (mirrors)
            QCOMPARE(dialog->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // A dialog that sizes itself as it opens settles its layout with the events
        // posted by its showing, before it is first painted.
        QTRY_COMPARE(Cut_Controls(*dialog), QString());
        dialog->hide();
    }
};

QTEST_MAIN(TTest_Arabic_Dialogs)
#include "test_arabic_dialogs.moc"
