// "jaras-cli export": the same page bytes as the Word button (the golden pages of
// tests/reports), the workbook, the filters, and the failures: no alarm listed, a file
// that cannot be written, a wrong format.

#include "support/fixtures.h"
#include "cli_data_root.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// The command line runs in English here.
const QString No_Results = QStringLiteral("There must be results first");

}  // namespace

// The slots check the export command from outside: Run starts it on a data root that init builds
// anew, and the slot then looks at the exit status, the printed text and the file. Qt Test calls a
// slot once for each row of the slot named with "_data" added, with init and cleanup around each
// row, so rows share no files.
class TTest_Cli_Export : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    TCli_Result Run(const QString& lang, const QStringList& args)
    {
        return Data->Run(QStringList{QStringLiteral("--lang"), lang, QStringLiteral("export")} + args);
    }
    QString Out(const QString& name) const { return Data->Dir.filePath(name); }

private slots:
    // Gives each test the table "Term" with three alarms that differ in outputs, days and type, so
    // that a filter can tell them apart.
    void init()
    {
        Data = std::make_unique<TCli_Data_Root>();
        const TCli_Result table = Data->Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term")});
        // The rows below carry profile_id 1, so the table is added before them. A failure here
        // keeps the test itself from running and shows the command's stderr.
        QVERIFY2(table.Status == 0, qPrintable(table.Err));
        // The three alarms of tests/reports/export_list.h; the new data folder's delay is 3 s.
        const QString insert = QStringLiteral(
            "insert into tbl_time (profile_id, run_time, is_lesson_start_relative, is_lesson_start_negative, "
            "lesson_finish_time, is_lesson_end_relative, is_lesson_end_negative, is_alarm_lesson, alarm_type, "
            "file_duration, control_duration, file_name, task_name, day1, day2, day3, day4, day5, day6, day7, "
            "output1, output2) values (1, %1)");
        Data->Rows(insert.arg(
            "'00:15:00', -1, 0, '06:00:00', 0, 0, -1, 3, 5000, 10, 'adhan.mp3', 'Fajr', -1, -1, -1, -1, -1, -1, -1, -1, -1"));
        // This alarm has output1 set and output2 at 0, so "--outputs 2" drops it. Its names hold
        // &, <, > and quotes, which page markup has to escape.
        Data->Rows(insert.arg("'07:00:00', 0, 0, '00:00:00', 0, 0, 0, 0, 2000, 0, 'a&b.mp3', "
                              "'Break <10 min> & \"rest\"', -1, -1, -1, -1, -1, -1, -1, -1, 0"));
        // The reverse case: output2 only, a single day (day1) and an empty task name.
        Data->Rows(insert.arg(
            "'12:30:00', 0, 0, '00:00:00', 0, 0, 0, 1, 1500, 45, 'port.mp3', '', -1, 0, 0, 0, 0, 0, 0, 0, -1"));
    }
    void cleanup() { Data.reset(); }

    void Page_Bytes_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("golden");
        QTest::newRow("English") << "en" << "word_page_en.doc";
        QTest::newRow("Arabic") << "ar" << "word_page_ar.doc";
    }

    // FILE as given, no ".doc" added; the caption in the --lang language as title.
    void Page_Bytes()
    {
        QFETCH(QString, lang);
        QFETCH(QString, golden);
        const QString out = Out(QStringLiteral("page.html"));
        const TCli_Result result = Run(lang, {QStringLiteral("--format"), QStringLiteral("doc"), QStringLiteral("--out"), out});
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        // The command prints the path it wrote; trimming takes off the line end before the
        // comparison.
        QCOMPARE(result.Out.trimmed(), out);
        QCOMPARE(Read_File(out), Read_File(QStringLiteral(JARAS_GOLDEN "/") + golden));
    }

    // The filters of "alarm list" choose the rows; an existing file is replaced.
    void Workbook_With_Filters()
    {
        const QString out = Out(QStringLiteral("list.xlsx"));
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        // Closing flushes the three bytes, so the export meets a finished file that is no longer
        // open here.
        old.close();
        const TCli_Result result = Run(QStringLiteral("en"), {QStringLiteral("--format"), QStringLiteral("xlsx"),
                                                              QStringLiteral("--out"), out, QStringLiteral("--outputs"),
                                                              QStringLiteral("2")});
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QProcess unzip;
        // An xlsx file is a zip archive, and "-p" writes one member to standard output. If unzip
        // cannot be started, the wait below returns false and the test fails.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), out, QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(unzip.waitForFinished(30000));
        const QByteArray texts = unzip.readAllStandardOutput();
        // The first alarm is stored as 00:15:00 relative to its start with the negative flag at 0,
        // hence "+15" after its name.
        QVERIFY(texts.contains("<t>Fajr +15</t>"));
        QVERIFY(texts.contains("<t>Control</t>"));
        // On an empty text this check would pass by itself; the two before it show that the
        // strings were really read.
        QVERIFY(!texts.contains("Break"));
    }

    // "--priority" matches none of the three alarms, which counts as a failure (status 1) and
    // leaves no empty page behind.
    void Nothing_Listed()
    {
        const QString out = Out(QStringLiteral("none.doc"));
        const TCli_Result result = Run(QStringLiteral("en"), {QStringLiteral("--format"), QStringLiteral("doc"),
                                                              QStringLiteral("--out"), out, QStringLiteral("--priority")});
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Err.contains(No_Results), qPrintable(result.Err));
        QVERIFY(!QFile::exists(out));
    }

    void Unwritable_Path_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("doc") << "doc";
        QTest::newRow("xlsx") << "xlsx";
    }

    void Unwritable_Path()
    {
        QFETCH(QString, format);
        // Nothing creates the folder "missing", so opening the file has to fail whatever rights
        // the user has.
        const QString out = Out(QStringLiteral("missing/list.") + format);
        const TCli_Result result = Run(QStringLiteral("en"), {QStringLiteral("--format"), format, QStringLiteral("--out"), out});
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Err.contains(QStringLiteral("The file \"%1\" could not be written: the folder \"%2\" does not exist.").arg(out, Out(QStringLiteral("missing")))), qPrintable(result.Err));
        QVERIFY(result.Out.isEmpty());
    }

    // A faulty command line gives status 2, apart from the 1 of an export that fails: here no
    // format, an unknown format and no output file.
    void Usage()
    {
        QCOMPARE(Run(QStringLiteral("en"), {QStringLiteral("--out"), Out(QStringLiteral("x"))}).Status, 2);
        QCOMPARE(Run(QStringLiteral("en"), {QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"),
                                            Out(QStringLiteral("x"))})
                     .Status,
                 2);
        QCOMPARE(Run(QStringLiteral("en"), {QStringLiteral("--format"), QStringLiteral("doc")}).Status, 2);
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Export)
#include "test_cli_export.moc"
