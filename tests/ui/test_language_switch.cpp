// The language buttons as the operator presses them: the choice stored in Config.ini
// with the data folder kept, the window mirrored once per change and not again for the
// same language, the list's computed words and the captions of every window following,
// and a settings file that cannot be written.

#include "window_fixture.h"

#include "core/program_values.h"
#include "store/settings_file.h"
#include "ui/form_check_list.h"
#include "ui/form_date_config.h"
#include "ui/form_profile.h"
#include "ui/panels.h"
#include "ui/radio_group.h"
#include "ui/status_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <functional>

using TCaption_Reader = std::function<QString(TWindow_Fixture&)>;
// The readers travel through addColumn, the data rows and QFETCH as meta-type values, so the
// function type has to be declared to Qt. The macro specializes a Qt template and must therefore
// stand in the global namespace, before the unnamed one opens and before the first use.
Q_DECLARE_METATYPE(TCaption_Reader)

namespace {

// Where every control of the main window (not of its dialogs) stands, by name.
QMap<QString, QRect> Control_Places(TForm_Alarm& window)
{
    // Keyed by object name, so two controls of one name would share an entry and the later one
    // found would win. The map is sorted, which gives the report of Moved_Controls a fixed order.
    QMap<QString, QRect> places;
    // The search is recursive and would also find the controls of a dialog parented to the window;
    // those report the dialog as their window() and are passed over.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // The day-and-time label is placed by its text at every tick of the clock.
        if (control->objectName().isEmpty() || control->window() != &window
            || control == Named<QLabel>(window, "Label_Time"))
            continue;
        // Mapped to the window and not to the parent: a control that keeps its place inside a
        // panel still counts as moved when the panel changes sides.
        places.insert(control->objectName(), QRect(control->mapTo(&window, QPoint(0, 0)), control->size()));
    }
    return places;
}

// The controls whose place differs between two records, with both places.
QString Moved_Controls(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after)
{
    // Driven by the earlier record: a control missing from the later one gets the default QRect
    // and is reported as now at 0,0 0x0, while a control found only in the later record goes
    // unreported. A button that went from x 10 to x 400 reads "Name (10,20 80x30 -> 400,20
    // 80x30)".
    QStringList moved;
    for (auto place = before.cbegin(); place != before.cend(); ++place) {
        const QRect now = after.value(place.key());
        if (now != place.value())
            moved << QStringLiteral("%1 (%2,%3 %4x%5 -> %6,%7 %8x%9)")
                         .arg(place.key())
                         .arg(place.value().x()).arg(place.value().y())
                         .arg(place.value().width()).arg(place.value().height())
                         .arg(now.x()).arg(now.y()).arg(now.width()).arg(now.height());
    }
    // Empty when nothing moved. The tests compare the text with QString() instead of checking a
    // flag, so a failure prints which controls moved and where to.
    return moved.join(QStringLiteral(", "));
}

// Every text the list shows, row by row.
QStringList List_Texts(TForm_Alarm& window)
{
    QStringList texts;
    // Read from the model, not the view, so neither scrolling nor a column hidden in the view
    // leaves a text out.
    const QAbstractItemModel* model = List_Of(window).DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->index(row, column).data().toString();
    }
    return texts;
}

// Use this and not the fixture's Click wherever places or captions are read next; a record by
// Control_Places taken before the layouts have run would hold old positions.
void Press(TWindow_Fixture& fixture, const char* button)
{
    fixture.Click(button);
    // Layouts settle when their posted requests run.
    QApplication::processEvents();
}

// Shows a dialog as the window does, so that it runs its own language step, and closes it.
template <class Dialog>
QString Shown_Text(Dialog* dialog, const std::function<QString(Dialog&)>& read)
{
    // show() returns at once, unlike exec(), so the reader runs while the dialog is open. Hiding
    // it afterwards matters for the next call: show() on a dialog already visible sends no new
    // show event.
    dialog->show();
    const QString text = read(*dialog);
    dialog->hide();
    return text;
}

}  // namespace

// Each test builds its own window in Arabic, so the first press of the English button is a real
// change of language and not a repeat.
class TTest_Language_Switch : public QObject
{
    Q_OBJECT

private slots:
    // Records the places in Arabic, then presses each language twice. The second press must move
    // nothing, and the return to Arabic must give exactly the first record, so a shift of even one
    // pixel per switch fails.
    void round_trip_stores_the_choice_and_mirrors_once_per_change()
    {
        TWindow_Fixture fixture(true);
        TForm_Alarm& window = *fixture.Window;
        // Lets the first layout finish; the record below is the reference for the whole test.
        QApplication::processEvents();
        const QString config = fixture.Root + QStringLiteral("Config.ini");
        const QMap<QString, QRect> arabic_places = Control_Places(window);
        // The left edge of the side panel decides: in a window 1000 wide it must be at 500 or more
        // in Arabic and below 500 in English.
        const int right_half = window.width() / 2;
        QVERIFY(window.Side_Panel->mapTo(&window, QPoint(0, 0)).x() >= right_half);

        Press(fixture, "ButtonGroup_Language_En");
        // The language is the first line and the data folder the second. Comparing the whole list
        // also catches a lost folder or an extra line.
        QCOMPARE(Read_Config_Lines(config), QStringList({QStringLiteral("en"), QStringLiteral("Default")}));
        QVERIFY(!Is_Arabic);
        // The window keeps a language flag of its own beside Is_Arabic; the two must agree after a
        // switch.
        QVERIFY(window.Is_Form_English);
        QVERIFY(window.isVisible());
        QCOMPARE(window.layoutDirection(), Qt::LeftToRight);
        QVERIFY(Named<QPushButton>(window, "ButtonGroup_Language_En")->isChecked());
        // Mirrored once: the side bar is now at the left, not back where it was.
        QVERIFY(window.Side_Panel->mapTo(&window, QPoint(0, 0)).x() < right_half);
        const QMap<QString, QRect> english_places = Control_Places(window);

        Press(fixture, "ButtonGroup_Language_En");
        QCOMPARE(Read_Config_Lines(config), QStringList({QStringLiteral("en"), QStringLiteral("Default")}));
        QCOMPARE(Moved_Controls(english_places, Control_Places(window)), QString());

        Press(fixture, "ButtonGroup_Language_Ar");
        QCOMPARE(Read_Config_Lines(config), QStringList({QStringLiteral("ar"), QStringLiteral("Default")}));
        QVERIFY(Is_Arabic);
        QCOMPARE(window.layoutDirection(), Qt::RightToLeft);
        // Compared with the record from before any press, not with a fresh one, so this covers the
        // full round trip.
        QCOMPARE(Moved_Controls(arabic_places, Control_Places(window)), QString());

        Press(fixture, "ButtonGroup_Language_Ar");
        QCOMPARE(Moved_Controls(arabic_places, Control_Places(window)), QString());
        QVERIFY(fixture.Prompts.Messages().isEmpty());
    }

    void list_words_and_clock_follow_at_once()
    {
        TWindow_Fixture fixture(true);
        TForm_Alarm& window = *fixture.Window;
        const int table = fixture.Add_Table(QStringLiteral("School"));
        TAlarm alarm;
        alarm.Profile_Id = table;
        // A start tied to a prayer with an offset of -10 has no fixed clock time to show: the list
        // has to build its text from the prayer's name in the current language and the number.
        alarm.Start = TAlarm_Time::Prayer(Asr, -10);
        alarm.Days.fill(true);
        alarm.Outputs[0] = true;
        alarm.Sound_Path = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
        alarm.Description = QStringLiteral("bell");
        alarm.File_Duration = 1500;
        // Stored straight in the database, past the editor, so the list shows it only after
        // Refresh().
        QVERIFY(window.db->Insert_Into_DB_Lessons(alarm).Stored());
        fixture.Refresh();
        // contains() on a string list matches a whole cell, so the text must be exactly this.
        QVERIFY2(List_Texts(window).contains(QStringLiteral(u"وقت العصر -10")), qPrintable(List_Texts(window).join('|')));
        // Called directly instead of waiting for the timer. The checks on the label hold only
        // while the fixture's day is a Saturday.
        window.Update_Time_Display();
        QVERIFY(Named<QLabel>(window, "Label_Time")->text().startsWith(QStringLiteral(u"السبت")));

        Press(fixture, "ButtonGroup_Language_En");
        // No Refresh() in between: the language button itself has to renew the words in the list.
        QVERIFY2(List_Texts(window).contains(QStringLiteral("Asr -10")), qPrintable(List_Texts(window).join('|')));
        // Joined first, so that the search finds the Arabic words even as part of a longer cell.
        QVERIFY(!List_Texts(window).join('|').contains(QStringLiteral(u"وقت العصر")));
        // The display changes with its next tick.
        window.Update_Time_Display();
        QVERIFY2(Named<QLabel>(window, "Label_Time")->text().startsWith(QStringLiteral("Saturday")),
                 qPrintable(Named<QLabel>(window, "Label_Time")->text()));

        Press(fixture, "ButtonGroup_Language_Ar");
        QVERIFY(List_Texts(window).contains(QStringLiteral(u"وقت العصر -10")));
    }

    // No window exists yet when the rows are built, so each row carries a function that is handed
    // the fixture later, together with the caption expected in each language.
    void captions_of_every_window_data()
    {
        QTest::addColumn<TCaption_Reader>("read");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("english");
        // Taking a TCaption_Reader turns each lambda into the column's declared type; streamed
        // directly, a lambda would have a type of its own that does not match the column.
        const auto row = [](const char* name, TCaption_Reader read, const char16_t* arabic, const char* english) {
            QTest::newRow(name) << read << QString::fromUtf16(arabic) << QString::fromUtf8(english);
        };
        row("window caption", [](TWindow_Fixture& f) { return f.Window->windowTitle(); },
            u"جرس — برمجة ساعة التنبيه", "Jaras — Bell Clock Programmer");
        row("status panel 1", [](TWindow_Fixture& f) { return f.Window->Clock_Bars->Status_Bar()->Panel_Text(1); },
            u"لم تبرمج الساعة بعد من مجلد البيانات هذا", "Not yet programmed from this data folder");
        row("data folder panel",
            [](TWindow_Fixture& f) { return f.Find<QPushButton>("Button_DataRename")->text(); }, u"إعادة تسمية",
            "Rename");
        row("filter box", [](TWindow_Fixture& f) { return f.Find<QGroupBox>("GroupBox1")->title(); }, u"عرض حسب",
            "Filter By");
        row("day filter", [](TWindow_Fixture& f) { return Filters_Of(*f.Window).CheckBox3->text(); }, u"الاثنين",
            "Monday");
        row("programming button", [](TWindow_Fixture& f) { return Side_Of(*f.Window).Button_Programming->text(); },
            u"برمجة الساعة", "Programming device");
        row("date and time button", [](TWindow_Fixture& f) { return Side_Of(*f.Window).Button_SetTimeDate->text(); },
            u"ضبط الوقت والتاريخ", "Adjust Date and Time");
        row("delete shown alarms", [](TWindow_Fixture& f) { return List_Of(*f.Window).Button_DeleteAll->text(); },
            u"حذف التنبيهات المعروضة", "Delete Viewed Alarms");
        row("list menu", [](TWindow_Fixture& f) { return List_Of(*f.Window).N_Stop->text(); }, u"إيقاف / متابعة",
            "Pause / Resume");
        row("display-off filter",
            [](TWindow_Fixture& f) { return Filters_Of(*f.Window).CheckBox_DisplayOff_Filter->text(); },
            u"إطفاء الشاشة", "Display Off");
        row("grid title",
            [](TWindow_Fixture& f) {
                return List_Of(*f.Window).DBGrid1->model()->headerData(3, Qt::Horizontal).toString();
            },
            u"بدء التنبيه والدرس", "Alarm/Lesson Start");
        row("word export hint", [](TWindow_Fixture& f) { return Filters_Of(*f.Window).SpeedButton_Word->toolTip(); },
            u"يستحسن أن يتم استعراض صفحة الوورد بنمط الويب - الأيقونة في الشريط السفلي لبرنامج الوورد",
            "It is recommended that you preview the result file in WEB LAYOUT in the bottom tool tip of MS-WORD");
        // itemText reads an entry by position without selecting it, so the row also pins the
        // order: 3 is the fourth entry.
        row("editor alarm type",
            [](TWindow_Fixture& f) { return Editor_Of(*f.Window).ComboBox_AlarmType->itemText(3); },
            u"تشيغل الملف الصوتي ثم منفذ التحكم", "Audio then Control");
        row("editor anchor",
            [](TWindow_Fixture& f) { return Editor_Of(*f.Window).ComboBox_LessonFinish_Hour->itemText(5); },
            u"وقت العشاء", "Isha'");
        // The comparison is exact, outer spaces included: the English title has one at both ends,
        // the Arabic one only at its end.
        row("editor start group",
            [](TWindow_Fixture& f) { return Editor_Of(*f.Window).RadioGroup_Alarm_Start->title(); },
            u"بدء التنبيه / الدرس ", " Alarm / Lesson Start ");
        row("editor sound group", [](TWindow_Fixture& f) { return Editor_Of(*f.Window).GroupBox_Sound->title(); },
            u" الملف الصوتي ", " Audio File ");
        row("editor cancel", [](TWindow_Fixture& f) { return Editor_Of(*f.Window).Button_Cancel->text(); },
            u"إلغاء الأمر", "Cancel");
        row("date dialog",
            [](TWindow_Fixture& f) {
                // The dialog type is written out because a lambda cannot be deduced as a
                // std::function argument.
                return Shown_Text<TForm_DateConfig>(f.Window->Form_DateConfig,
                                                    [](TForm_DateConfig& d) { return d.Label1->text(); });
            },
            u"التاريخ الميلادي :", "Gregorian :");
        row("ordering dialog",
            [](TWindow_Fixture& f) {
                return Shown_Text<TForm_Profile>(f.Window->Form_Profile,
                                                 [](TForm_Profile& d) { return d.windowTitle(); });
            },
            u"ترتيب جداول التنبيهات", "Sorting Alarm Tables");
        row("column chooser",
            [](TWindow_Fixture& f) {
                return Shown_Text<TForm_CheckList>(f.Window->Form_CheckList,
                                                   [](TForm_CheckList& d) { return d.ch->item(4)->text(); });
            },
            u"انتهاء التنبيه", "Alarm End");
    }

    // Runs once per row, with a new window each time. The third reading catches a caption that
    // changes to English but does not come back.
    void captions_of_every_window()
    {
        QFETCH(TCaption_Reader, read);
        QFETCH(QString, arabic);
        QFETCH(QString, english);
        TWindow_Fixture fixture(true);
        QCOMPARE(read(fixture), arabic);
        Press(fixture, "ButtonGroup_Language_En");
        QCOMPARE(read(fixture), english);
        Press(fixture, "ButtonGroup_Language_Ar");
        QCOMPARE(read(fixture), arabic);
    }

    void picture_buttons_say_what_they_do_in_the_current_language()
    {
        TWindow_Fixture fixture(true);
        TForm_Alarm& window = *fixture.Window;
        // Reads the hints afresh at each call, so the same function serves before and after the
        // switch. The ordering dialog has to be shown for its part, since it sets its words when
        // it opens.
        const auto hints = [&] {
            QStringList texts;
            for (QToolButton* button : {Filters_Of(window).SpeedButton2, Filters_Of(window).SpeedButton_Word,
                                        Filters_Of(window).SpeedButton5, Editor_Of(window).SpeedButton1})
                texts << button->toolTip();
            window.Form_Profile->show();
            // Searched inside the dialog, because the editor has a SpeedButton1 too.
            for (const char* name : {"SpeedButton_Up", "SpeedButton_Down", "SpeedButton1"})
                texts << fixture.Find<QToolButton>(name, window.Form_Profile)->toolTip();
            window.Form_Profile->hide();
            return texts;
        };
        // The range is Unicode's Arabic block. One such letter is enough, and an empty hint fails
        // the Arabic check by itself.
        const QRegularExpression arabic_letter(QStringLiteral(u"[\u0600-\u06FF]"));
        for (const QString& hint : hints())
            QVERIFY2(hint.contains(arabic_letter), qPrintable(hint));
        // In English an empty hint would pass as free of Arabic letters, so it is ruled out
        // separately.
        Press(fixture, "ButtonGroup_Language_En");
        for (const QString& hint : hints())
            QVERIFY2(!hint.isEmpty() && !hint.contains(arabic_letter), qPrintable(hint));
    }

    void date_dialog_values_stand_in_one_column()
    {
        TWindow_Fixture fixture(true);
        TForm_DateConfig& dialog = *fixture.Window->Form_DateConfig;
        for (const char* button : {"", "ButtonGroup_Language_En"}) {
            if (*button)
                Press(fixture, button);
            dialog.show();
            // A date of digits and a word, as the clock reports them.
            dialog.Label_Melady->setText(QStringLiteral("2024/01/06"));
            // The word stays Arabic in the English pass as well. It differs from the digits in
            // width and direction, so the starts agree only if both labels are aligned to the same
            // side.
            dialog.Label_DateType->setText(QStringLiteral(u"هجري"));
            QApplication::processEvents();
            // Where the text begins when read: its right end in Arabic, its left end in English.
            const auto text_start = [&](QLabel* label) {
                const int width = label->fontMetrics().horizontalAdvance(label->text());
                const QRect area = label->contentsRect();
                const bool from_right = label->alignment() & Qt::AlignRight;
                // With an area from 0 to 199 and a text 60 wide, right alignment gives left 139
                // and an Arabic start of 139 + 60 = 199; left alignment gives an English start of
                // 0.
                const int left = from_right ? area.right() - width : area.left();
                // Mapped to the dialog, since positions inside two different labels cannot be
                // compared.
                return label->mapTo(&dialog, QPoint(Is_Arabic ? left + width : left, 0)).x();
            };
            QCOMPARE(text_start(dialog.Label_Melady), text_start(dialog.Label_DateType));
            // Hidden so that the show() of the next pass runs the dialog's language step again.
            dialog.hide();
        }
    }

    void unwritable_settings_file_is_told_and_the_language_still_switches()
    {
        TWindow_Fixture fixture(true);
        const QString config = fixture.Root + QStringLiteral("Config.ini");
        // A folder where the file should be: nothing can replace it.
        QVERIFY(QFile::remove(config));
        // mkdir needs the name to be free, so the file goes first; its checked removal also proves
        // that the fixture had made one.
        QVERIFY(QDir().mkdir(config));

        Press(fixture, "ButtonGroup_Language_En");
        const QStringList messages = fixture.Prompts.Messages();
        // Told once, and already in English: the language has changed by the time the message is
        // worded.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("The settings file could not be saved")),
                 qPrintable(messages[0]));
        // A failed save must not stop the switch half way: flag, direction and captions are each
        // checked.
        QVERIFY(!Is_Arabic);
        QCOMPARE(fixture.Window->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(Side_Of(*fixture.Window).Button_Programming->text(), QStringLiteral("Programming device"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TTest_Language_Switch)
#include "test_language_switch.moc"
