// The two export buttons under the filter box: the message for an empty list, the page
// for Word written where the operator says with ".doc" added and opened, the workbook
// written to a temporary file and opened, and what the operator is told when the file
// cannot be written or no program opens it.

#include "support/fixtures.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

namespace {

QString No_Results(bool arabic)
{
    return arabic ? QString::fromUtf8("يجب أن يكون هناك نتائج أولاً") : QStringLiteral("There must be results first");
}

}  // namespace

class TTest_Export_Buttons : public QObject
{
    Q_OBJECT

    // A window in English with two alarms listed.
    static std::unique_ptr<TWindow_Fixture> Listed_Window(bool arabic = false)
    {
        auto fixture = std::make_unique<TWindow_Fixture>(arabic);
        const int table = fixture->Add_Table(QStringLiteral("Term"));
        fixture->Add_Alarm(table, QTime(7, 0));
        fixture->Add_Alarm(table, QTime(8, 0));
        fixture->Refresh();
        return fixture;
    }

private slots:
    void Empty_List_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("button");
        for (const bool arabic : {true, false}) {
            for (const char* button : {"SpeedButton_Word", "SpeedButton5"})
                QTest::addRow("%s %s", arabic ? "Arabic" : "English", button) << arabic << QString::fromLatin1(button);
        }
    }

    // The message, in the window's language, and nothing else: no file name asked,
    // nothing written or opened.
    void Empty_List()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, button);
        TWindow_Fixture fixture(arabic);
        fixture.Add_Table(QStringLiteral("Term"));
        fixture.Refresh();
        fixture.Click(button.toLatin1().constData());
        QCOMPARE(fixture.Prompts.Messages(), QStringList{No_Results(arabic)});
        QCOMPARE(fixture.Prompts.Asked.size(), 1);
        QVERIFY(fixture.Prompts.Unexpected.isEmpty());
        QVERIFY(fixture.Desktop.Opened.isEmpty());
    }

    // "report.doc" becomes report.doc.doc; the page carries the window's caption.
    void Word_Page_Written_And_Opened()
    {
        const auto fixture = Listed_Window(true);
        QTemporaryDir dir;
        fixture->Prompts.Answer_Path(dir.filePath(QStringLiteral("report.doc")));
        fixture->Click("SpeedButton_Word");
        const QString written = dir.filePath(QStringLiteral("report.doc.doc"));
        QCOMPARE(fixture->Desktop.Opened, QStringList{written});
        QVERIFY(fixture->Prompts.Messages().isEmpty());
        QVERIFY(fixture->Prompts.All_Answers_Used());
        const QByteArray page = Read_File(written);
        QVERIFY(page.startsWith("<!doctype html><html dir=\"rtl\"><head>\r\n"));
        const QByteArray heading = "<h2>" + fixture->Window->windowTitle().toUtf8() + QString::fromUtf8(" [النتائج: 2]</h2>\r\n").toUtf8();
        QVERIFY(page.contains(heading));
        QVERIFY(page.contains("<title>" + fixture->Window->windowTitle().toUtf8() + "</title>\r\n"));
        QCOMPARE(page.count("<tr class=\"alt\">\r\n"), 1);
        QCOMPARE(page.count("<tr>\r\n"), 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    void Word_Page_Cancelled()
    {
        const auto fixture = Listed_Window();
        fixture->Prompts.Answer_Path(QString());
        fixture->Click("SpeedButton_Word");
        QVERIFY(fixture->Prompts.Messages().isEmpty());
        QVERIFY(fixture->Desktop.Opened.isEmpty());
    }

    // A clear message naming the file, the cursor back, nothing opened.
    void Word_Page_Not_Writable()
    {
        const auto fixture = Listed_Window();
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("gone/report"));
        fixture->Prompts.Answer_Path(chosen);
        fixture->Click("SpeedButton_Word");
        QCOMPARE(fixture->Prompts.Messages().size(), 1);
        QVERIFY2(fixture->Prompts.Messages().first().contains(chosen + QStringLiteral(".doc")),
                 qPrintable(fixture->Prompts.Messages().first()));
        QVERIFY(!fixture->Prompts.Asked.last().Details.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(fixture->Desktop.Opened.isEmpty());
    }

    // No program for ".doc": the page is still there, and the operator is told where.
    void Word_Page_Without_A_Program()
    {
        const auto fixture = Listed_Window();
        fixture->Desktop.Fail_Open = true;
        QTemporaryDir dir;
        fixture->Prompts.Answer_Path(dir.filePath(QStringLiteral("report")));
        fixture->Click("SpeedButton_Word");
        const QString written = dir.filePath(QStringLiteral("report.doc"));
        QVERIFY(QFile::exists(written));
        QCOMPARE(fixture->Prompts.Messages().size(), 1);
        QVERIFY(fixture->Prompts.Messages().first().contains(written));
    }

    // A fresh .xlsx in the temporary folder, opened unsaved; the list stays as it was.
    void Workbook_Written_And_Opened()
    {
        const auto fixture = Listed_Window();
        TQuery& list = fixture->Data_Module.Query_Time;
        list.Move_To(1);
        fixture->Click("SpeedButton5");
        QCOMPARE(fixture->Desktop.Opened.size(), 1);
        const QString path = fixture->Desktop.Opened.first();
        const auto remove = qScopeGuard([&path] { QFile::remove(path); });
        QVERIFY(fixture->Prompts.Messages().isEmpty());
        QVERIFY(path.endsWith(QStringLiteral(".xlsx")));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(Read_File(path).startsWith("PK"));
        QCOMPARE(list.Record_Count(), 2);
        QCOMPARE(list.Rec_No(), 1);
        QVERIFY(List_Of(*fixture->Window).DBGrid1->updatesEnabled());
        QVERIFY(!QApplication::overrideCursor());

        // Each export is a file of its own.
        fixture->Click("SpeedButton5");
        QCOMPARE(fixture->Desktop.Opened.size(), 2);
        QVERIFY(fixture->Desktop.Opened.at(1) != path);
        QFile::remove(fixture->Desktop.Opened.at(1));
    }

    void Workbook_Without_A_Program()
    {
        const auto fixture = Listed_Window();
        fixture->Desktop.Fail_Open = true;
        fixture->Click("SpeedButton5");
        QCOMPARE(fixture->Desktop.Opened.size(), 1);
        const QString path = fixture->Desktop.Opened.first();
        const auto remove = qScopeGuard([&path] { QFile::remove(path); });
        QVERIFY(QFile::exists(path));
        QCOMPARE(fixture->Prompts.Messages().size(), 1);
        QVERIFY(fixture->Prompts.Messages().first().contains(path));
    }
};

QTEST_MAIN(TTest_Export_Buttons)
#include "test_export_buttons.moc"
