// The Print button under the filter box: Qt's print preview of the selected table's week,
// in the window's language and direction, switched to every table from its tool bar; and
// the message when there is no table to print.

#include "window_fixture.h"

#include "ui/form_print_preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

class TTest_Print_Button : public QObject
{
    Q_OBJECT

    // What the preview showed while it was open.
    struct TSeen
    {
        bool Opened = false;
        Qt::LayoutDirection Direction = Qt::LeftToRight;
        int Selected_Table = 0;
        int Pages = 0;
        int Pages_Of_All = 0;
        QString Title;
    };

    // Presses Print (or its key) and looks at the preview from inside its own loop, then
    // closes it.
    static TSeen Press_Print(TWindow_Fixture& fixture, bool by_key = false)
    {
        TSeen seen;
        // Active before the look is scheduled: waiting for it runs the queued calls.
        if (by_key) {
            fixture.Window->activateWindow();
            if (!QTest::qWaitForWindowActive(fixture.Window.get()))
                return seen;
        }
        QTimer::singleShot(0, [&seen] {
            auto* preview = qobject_cast<TForm_Print_Preview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            seen.Opened = true;
            seen.Direction = preview->layoutDirection();
            seen.Title = preview->windowTitle();
            auto* tables = preview->findChild<QComboBox*>(QStringLiteral("ComboBox_PrintTable"));
            seen.Selected_Table = tables->currentData().toInt();
            // The preview paints when it is shown; once more here, so it is done now.
            preview->findChild<QCheckBox*>(QStringLiteral("CheckBox_PrintWeek"))->toggle();
            seen.Pages = preview->Page_Count();
            tables->setCurrentIndex(tables->count() - 1);
            seen.Pages_Of_All = preview->Page_Count();
            preview->reject();
        });
        if (by_key) {
            QTest::keyClick(fixture.Window.get(), Qt::Key_P, Qt::ControlModifier);
        } else {
            fixture.Click("SpeedButton_Print");
        }
        return seen;
    }

private slots:
    void Preview_Of_The_Selected_Table_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("by_key");
        QTest::newRow("Arabic") << true << false;
        QTest::newRow("English") << false << false;
        QTest::newRow("Ctrl+P") << false << true;
    }

    void Preview_Of_The_Selected_Table()
    {
        QFETCH(bool, arabic);
        QFETCH(bool, by_key);
        TWindow_Fixture fixture(arabic);
        const int first = fixture.Add_Table(QStringLiteral("Term"));
        fixture.Add_Alarm(first, QTime(7, 0));
        const int second = fixture.Add_Table(QStringLiteral("Ramadan"));
        fixture.Add_Alarm(second, QTime(9, 0));
        fixture.Refresh();
        // The operator picks the second table.
        auto* groups = fixture.Find<QComboBox>("ComboBox_Groups");
        groups->setCurrentIndex(1);
        emit groups->activated(1);

        const TSeen seen = Press_Print(fixture, by_key);
        QVERIFY(seen.Opened);
        QCOMPARE(seen.Direction, arabic ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(seen.Title, arabic ? QStringLiteral(u"طباعة جدول الأسبوع") : QStringLiteral("Print the week's timetable"));
        QCOMPARE(seen.Selected_Table, second);
        QCOMPARE(seen.Pages, 1);
        QCOMPARE(seen.Pages_Of_All, 2);
        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
    }

    // A PDF chosen in the print dialog is written as jaras-cli writes one: whole, read back
    // by pdfinfo; a named pipe under the chosen name is refused with a message and left
    // as it was (Qt's own PDF output would have written into it).
    void Pdf_Chosen_In_The_Print_Dialog_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a new file") << false;
        QTest::newRow("a named pipe") << true;
    }

    void Pdf_Chosen_In_The_Print_Dialog()
    {
        QFETCH(bool, fifo);
        TWindow_Fixture fixture(false);
        fixture.Add_Alarm(fixture.Add_Table(QStringLiteral("Term")), QTime(7, 0));
        fixture.Refresh();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("week.pdf"));
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0644), 0);
        QTimer::singleShot(0, [&pdf] {
            auto* preview = qobject_cast<TForm_Print_Preview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            // What the print dialog sets when the operator prints to a PDF file.
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            preview->findChild<QPrintPreviewWidget*>()->print();
            preview->reject();
        });
        fixture.Click("SpeedButton_Print");
        if (fifo) {
            QCOMPARE(fixture.Prompts.Messages().size(), 1);
            QVERIFY2(fixture.Prompts.Messages().first().contains(QStringLiteral("is a named pipe (FIFO), not a regular file")),
                     qPrintable(fixture.Prompts.Messages().first()));
            QVERIFY(QFileInfo(pdf).exists() && !QFileInfo(pdf).isFile());
        } else {
            QCOMPARE(fixture.Prompts.Messages(), QStringList());
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY(info.waitForFinished(60000));
            const QString said = QString::fromUtf8(info.readAllStandardOutput() + info.readAllStandardError());
            QVERIFY2(info.exitCode() == 0 && said.contains(QStringLiteral("Pages:")), qPrintable(said));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("week.pdf")});
        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
    }

    void No_Table_To_Print()
    {
        TWindow_Fixture fixture(false);
        fixture.Refresh();
        fixture.Click("SpeedButton_Print");
        QCOMPARE(fixture.Prompts.Messages(), QStringList{QStringLiteral("There is no alarm table to print")});
        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
    }
};

QTEST_MAIN(TTest_Print_Button)
#include "test_print_button.moc"
