// The real Qt dialogs of the prompts: which answer Enter and Escape give in each
// question, the name box that asks a question standing in its title alone, and the
// message that offers a path for the clipboard.

#include "core/program_values.h"
#include "core/texts.h"
#include "ui/qt_prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Selects which of the two prompt methods a row calls.
enum class TQuestion { Yes_No, Ok_Cancel };

// Runs `answer` on the modal dialog once it is open, from inside its own event loop.
// A dialog that never opens fails the test instead of waiting for ever.
void When_Dialog_Opens(std::function<void(QDialog&)> answer)
{
    // Must be called before the prompt, which blocks until its dialog closes: the zero timer is
    // then served by the dialog's own event loop. The function is captured by copy because this
    // one returns before the timer fires. Locals that a caller captures by reference stay valid,
    // as the caller is waiting inside the prompt.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            QFAIL("no dialog opened");
        answer(*dialog);
        // A QVERIFY that fails inside the answer only leaves the answer and not the test, so the
        // dialog may still be open. Rejecting it lets the blocked prompt return. An answer can
        // also rely on this to cancel.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// A key pressed as on the keyboard: it goes to the control that has the focus.
void Press(QDialog& dialog, Qt::Key key)
{
    // The focus decides what Enter does, so the key must not go to the dialog itself while one of
    // its controls has the focus.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}
}  // namespace

// The test table keeps its columns as QVariant, so both enums have to be registered as metatypes
// before they can be columns.
Q_DECLARE_METATYPE(TQuestion)
Q_DECLARE_METATYPE(TDefault_Button)

class TTest_Qt_Prompts : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row. Is_Arabic is a global that the tests overwrite, so without this a
    // language would leak into the next one.
    void cleanup() { Is_Arabic = true; }

    void enter_and_escape_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<TQuestion>("question");
        QTest::addColumn<TDefault_Button>("default_button");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("answer");
        // The caption of the default button, checked apart from the answer: in the Escape rows the
        // default is still Yes or OK while the answer is false.
        QTest::addColumn<QString>("default_text");
        // Seven rows for each language, 14 in all. The captions are written out here, so a wrong
        // translation fails as well as a wrong default.
        for (const bool arabic : {true, false}) {
            const char* language = arabic ? "Arabic" : "English";
            const QString yes = arabic ? QStringLiteral(u"نعم") : QStringLiteral("Yes");
            const QString no = arabic ? QStringLiteral(u"لا") : QStringLiteral("No");
            const QString ok = arabic ? QStringLiteral(u"موافق") : QStringLiteral("OK");
            const QString cancel = arabic ? QStringLiteral(u"إلغاء الأمر") : QStringLiteral("Cancel");
            QTest::addRow("%s, Yes/No: Enter answers Yes", language)
                << arabic << TQuestion::Yes_No << TDefault_Button::Affirmative << Qt::Key_Return << true << yes;
            QTest::addRow("%s, deleting Yes/No: Enter answers No", language)
                << arabic << TQuestion::Yes_No << TDefault_Button::Negative << Qt::Key_Return << false << no;
            // The keypad's Enter is a key code of its own in Qt, so a dialog could treat it
            // differently from Return.
            QTest::addRow("%s, deleting Yes/No: keypad Enter answers No", language)
                << arabic << TQuestion::Yes_No << TDefault_Button::Negative << Qt::Key_Enter << false << no;
            QTest::addRow("%s, OK/Cancel: Enter answers OK", language)
                << arabic << TQuestion::Ok_Cancel << TDefault_Button::Affirmative << Qt::Key_Return << true << ok;
            QTest::addRow("%s, deleting OK/Cancel: Enter answers Cancel", language)
                << arabic << TQuestion::Ok_Cancel << TDefault_Button::Negative << Qt::Key_Return << false << cancel;
            // Escape must mean No even when Yes is the default; otherwise dismissing the box would
            // agree to the question.
            QTest::addRow("%s, Yes/No: Escape answers No", language)
                << arabic << TQuestion::Yes_No << TDefault_Button::Affirmative << Qt::Key_Escape << false << yes;
            QTest::addRow("%s, OK/Cancel: Escape answers Cancel", language)
                << arabic << TQuestion::Ok_Cancel << TDefault_Button::Affirmative << Qt::Key_Escape << false << ok;
        }
    }

    void enter_and_escape()
    {
        QFETCH(bool, arabic);
        QFETCH(TQuestion, question);
        QFETCH(TDefault_Button, default_button);
        QFETCH(Qt::Key, key);
        QFETCH(bool, answer);
        QFETCH(QString, default_text);
        Is_Arabic = arabic;
        TQt_Prompts prompts;
        // Filled while the dialog is open and compared after the prompt has returned, when the
        // dialog may no longer exist and a failed check ends the test itself.
        QString shown_default;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        When_Dialog_Opens([&](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            QVERIFY(box);
            direction = box->layoutDirection();
            // A box without a default button yields an empty text, which matches no row and so
            // fails below instead of crashing here.
            shown_default = box->defaultButton() ? box->defaultButton()->text() : QString();
            Press(dialog, key);
        });
        const QString text = QStringLiteral("Delete the alarm?");
        // Only the method differs between the two kinds; text, icon and default button are passed
        // alike, so a differing result comes from the method.
        const bool given = question == TQuestion::Yes_No ? prompts.Ask_Yes_No(text, TMessage_Kind::Warning, default_button)
                                                         : prompts.Ask_Ok_Cancel(text, TMessage_Kind::Warning, default_button);
        QCOMPARE(given, answer);
        QCOMPARE(shown_default, default_text);
        QCOMPARE(direction, arabic ? Qt::RightToLeft : Qt::LeftToRight);
    }

    void name_box_asks_its_title_question_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("question");
        QTest::newRow("Arabic") << true << QStringLiteral(u"من فضلك أدخل اسم جدول التنبيهات");
        QTest::newRow("English") << false << QStringLiteral("Please, Enter the name of the alarm table");
    }

    // The alarm tables' name box asks its question in the title, with no prompt line.
    void name_box_asks_its_title_question()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, question);
        Is_Arabic = arabic;
        TQt_Prompts prompts;
        QString label_text;
        int dialog_width = 0;
        int title_width = 0;
        When_Dialog_Opens([&](QDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), question);
            const auto* label = dialog.findChild<QLabel*>();
            QVERIFY(label);
            label_text = label->text();
            dialog_width = dialog.width();
            // Measured in bold, as a title bar may draw its text that way and bold needs more room
            // than the dialog's own font.
            QFont bold = dialog.font();
            bold.setBold(true);
            title_width = QFontMetrics(bold).horizontalAdvance(question);
            auto* edit = dialog.findChild<QLineEdit*>();
            QVERIFY(edit);
            // Without the selection the typed text could be added to the name already there,
            // giving "OldRamadan".
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Ramadan"));
            Press(dialog, Qt::Key_Return);
        });
        // Goes in as the suggested name and comes back as the typed one.
        QString value = QStringLiteral("Old");
        QVERIFY(prompts.Input_Box(question, QString(), value));
        QCOMPARE(value, QStringLiteral("Ramadan"));
        // The prompt passed was empty, so the label has to repeat the title's question instead of
        // staying blank.
        QCOMPARE(label_text, question);
        // Room for the whole question in a title bar, beside its icon and buttons.
        QVERIFY2(dialog_width >= title_width + 100,
                 qPrintable(QStringLiteral("%1 px wide for a title of %2 px").arg(dialog_width).arg(title_width)));
    }

    void path_message_copies_only_when_asked_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("button_text");
        QTest::newRow("English, Copy the Path") << false << true << QStringLiteral("Copy the Path");
        QTest::newRow("Arabic, Copy the Path") << true << true << QStringLiteral(u"نسخ المسار");
        // The caption is needed here too: the row proves that the copy button was offered and that
        // Enter did not press it.
        QTest::newRow("English, Enter closes without copying") << false << false << QStringLiteral("Copy the Path");
    }

    void path_message_copies_only_when_asked()
    {
        QFETCH(bool, arabic);
        QFETCH(bool, copy);
        QFETCH(QString, button_text);
        Is_Arabic = arabic;
        TQt_Prompts prompts;
        // A known text, so that an untouched clipboard can be told from one that was emptied or
        // overwritten.
        QGuiApplication::clipboard()->setText(QStringLiteral("what was there"));
        const QString path = QStringLiteral("/data/Profiles/Sounds");
        QStringList buttons;
        QString shown;
        When_Dialog_Opens([&](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            QVERIFY(box);
            shown = box->text();
            // Found by its caption, not its position, because the order of a message box's buttons
            // depends on the platform's style.
            QAbstractButton* copy_button = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                if (button->text() == button_text)
                    copy_button = button;
            }
            QVERIFY(copy_button);
            if (copy)
                copy_button->click();
            else
                Press(dialog, Qt::Key_Return);
        });
        prompts.Show_Path_Message(TMessage_Kind::Warning, QStringLiteral("Ready:\r") + path, path);
        // The program's texts break lines with \r; the dialog must show them as \n, while the path
        // for the clipboard is passed separately and stays as it is.
        QCOMPARE(shown, QStringLiteral("Ready:\n") + path);
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.contains(arabic ? QStringLiteral(u"موافق") : QStringLiteral("OK")));
        QCOMPARE(QGuiApplication::clipboard()->text(), copy ? path : QStringLiteral("what was there"));
    }

    // Qt's own picker in Arabic: the buttons' texts whole (no icon to push them out of
    // their buttons) and the places list wide enough for its names; the chosen folder
    // or file is what the picker gives back, and Cancel gives nothing.
    void pickers_show_whole_texts_and_give_the_choice_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<int>("picker");  // 0 folder, 1 open, 2 save
        QTest::addColumn<bool>("accept");
        // Four rows for each language; cancelling is tried on the folder picker alone.
        for (const bool arabic : {true, false}) {
            const char* language = arabic ? "arabic" : "english";
            QTest::addRow("%s folder", language) << arabic << 0 << true;
            QTest::addRow("%s open", language) << arabic << 1 << true;
            QTest::addRow("%s save", language) << arabic << 2 << true;
            QTest::addRow("%s folder cancelled", language) << arabic << 0 << false;
        }
    }

    void pickers_show_whole_texts_and_give_the_choice()
    {
        QFETCH(bool, arabic);
        QFETCH(int, picker);
        QFETCH(bool, accept);
        Is_Arabic = arabic;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bell.mp3"));
        // The open picker needs a file that really exists before it can be accepted.
        QFile made(file);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        // A new name for saving: an existing one would ask whether to replace it.
        const QString chosen = picker == 0 ? dir.path() : picker == 1 ? file : dir.filePath(QStringLiteral("new.mp3"));
        When_Dialog_Opens([&](QDialog& dialog) {
            // The cast is unchecked, so it relies on the prompts using Qt's own QFileDialog and
            // not the platform's native one, which would also lack the child widgets searched
            // below.
            auto& files = static_cast<QFileDialog&>(dialog);
            QCOMPARE(files.isRightToLeft(), arabic);
            if (arabic) {
                for (QAbstractButton* button : files.findChild<QDialogButtonBox*>()->buttons())
                    QVERIFY(button->icon().isNull());
            }
            auto* places = files.findChild<QSplitter*>();
            // The splitter may get its final sizes only after the dialog has been laid out, so
            // events are processed until the first pane, the places list, reaches 150 px. value(0)
            // gives 0 while there are no sizes yet.
            QVERIFY(QTest::qWaitFor([&] { return places->sizes().value(0) >= 150; }));
            // Returning with the dialog still open is the cancel: When_Dialog_Opens then rejects
            // it.
            if (!accept)
                return;
            // The folder comes first, because selectFile gets a bare name that is looked up in the
            // current directory. For the folder picker this directory is already the choice.
            files.setDirectory(dir.path());
            if (picker != 0)
                files.selectFile(QFileInfo(chosen).fileName());
            dialog.accept();
        });
        TQt_Prompts prompts;
        QString result;
        if (picker == 0)
            result = prompts.Pick_Folder(QStringLiteral("Folder"));
        else if (picker == 1)
            result = prompts.Open_File(QStringLiteral("Sound"), QStringLiteral("Sounds|*.mp3"));
        else
            result = prompts.Save_File(QStringLiteral("Save"), QStringLiteral("Sounds (*.mp3)"), QStringLiteral("x.mp3"));
        // A cancelled picker gives an empty string, so callers can tell it from a choice without a
        // separate flag.
        QCOMPARE(result, accept ? chosen : QString());
    }

    void name_box_cancelled_keeps_the_value()
    {
        Is_Arabic = false;
        TQt_Prompts prompts;
        When_Dialog_Opens([](QDialog& dialog) {
            // Something is typed before Escape, so the test would notice a box that hands back its
            // edited text although it was cancelled.
            QTest::keyClicks(dialog.findChild<QLineEdit*>(), QStringLiteral("x"));
            Press(dialog, Qt::Key_Escape);
        });
        QString value = QStringLiteral("Old");
        QVERIFY(!prompts.Input_Box(QStringLiteral("Name?"), QString(), value));
        // The caller's variable is written only on acceptance; the false result alone would not
        // show that.
        QCOMPARE(value, QStringLiteral("Old"));
    }
};

QTEST_MAIN(TTest_Qt_Prompts)
#include "test_qt_prompts.moc"
