// The web page for Word: its exact bytes in each language against golden files written
// from the page's definition of its lines (golden/make_golden.py), the column count rule, and a
// file that cannot be written.

#include "support/fixtures.h"
#include "export_list.h"

#include "core/texts.h"
#include "reports/html_export.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray Golden(const QString& name)
{
    QFile file(QStringLiteral(JARAS_GOLDEN "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The lines of a page that differ from the golden one, for a readable failure.
QString First_Difference(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        if (a.value(i) != e.value(i))
            return QStringLiteral("line %1:\n  actual   %2\n  expected %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.value(i)), QString::fromUtf8(e.value(i)));
    }
    return {};
}

}  // namespace

class TTest_Html_Export : public QObject
{
    Q_OBJECT

private slots:
    void init() { Reset_Program_Values(); }

    void Page_Bytes_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("golden");
        QTest::newRow("English") << false << "word_page_en.doc";
        QTest::newRow("Arabic") << true << "word_page_ar.doc";
    }

    // What the Word button writes: the caption as title, no footer, 25 - 3 columns.
    void Page_Bytes()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, golden);
        TExport_List list;
        const TQuery& result = list.Prepare(arabic);
        const QByteArray expected = Golden(golden);
        QVERIFY(!expected.isEmpty());

        const QByteArray page = Html_Page(Application_Title(), QString(), result, result.Field_Count() - 3);
        QVERIFY2(page == expected, qPrintable(First_Difference(page, expected)));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.doc"));
        QVERIFY(Export_To_Html(path, Application_Title(), QString(), result, 22).Written);
        QCOMPARE(Read_File(path), expected);
        // The cursor of the scratch query stays where it was.
        QCOMPARE(result.Rec_No(), 0);
    }

    void Column_Count_Rule()
    {
        TExport_List list;
        const TQuery& result = list.Prepare(false);
        const QByteArray all = Html_Page(QStringLiteral("T"), QString(), result, 25);
        QVERIFY(all.contains("<th>lm</th></tr>"));
        QCOMPARE(Html_Page(QStringLiteral("T"), QString(), result, 0), all);
        QCOMPARE(Html_Page(QStringLiteral("T"), QString(), result, 26), all);
        const QByteArray two = Html_Page(QStringLiteral("T"), QStringLiteral("<p>end</p>"), result, 2);
        QVERIFY(two.contains("<tr><th>\xd9\x85</th>\r\n<th>Alarm Type</th><th>Alarm/Lesson Start</th></tr>\r\n"));
        QVERIFY(two.contains("<td>3</td><td>Control</td><td>12:30:00</td></tr>\r\n"));
        // The footer is the caller's own markup, on its own line.
        QVERIFY(two.endsWith("</center>\r\n<p>end</p>\r\n</body></html>\r\n"));
    }

    void Unwritable_Path()
    {
        TExport_List list;
        const TQuery& result = list.Prepare(false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no such folder/report.doc"));
        const TExport_Outcome outcome = Export_To_Html(path, QStringLiteral("T"), QString(), result, 22);
        QVERIFY(!outcome.Written);
        QVERIFY2(outcome.Text.contains(path), qPrintable(outcome.Text));
        QVERIFY(!outcome.Details.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TTest_Html_Export)
#include "test_html_export.moc"
