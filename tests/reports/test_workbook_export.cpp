// The workbook: written with libxlsxwriter and read back here by unzipping its sheet XML,
// as another spreadsheet reader would: the title row, number, text and empty cells, the
// row count, the frozen title row and the sheet's direction in each language.

#include "export_list.h"

#include "reports/workbook_export.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

QByteArray Unzip(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

struct TCell
{
    QString Type;  // "s" shared text, "n" number, or what the file says
    QString Value;
};

// The sheet as read back: cells by reference (A1 ...), with shared texts resolved.
struct TSheet
{
    QByteArray Xml;
    QMap<QString, TCell> Cells;
    int Rows = 0;
    QSet<QString> Styled;

    explicit TSheet(const QString& path)
    {
        QStringList shared;
        QXmlStreamReader strings(Unzip(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!strings.atEnd()) {
            if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
                shared << QString();
            else if (strings.isStartElement() && strings.name() == QLatin1String("t"))
                shared.last() += strings.readElementText();
        }
        Xml = Unzip(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QXmlStreamReader sheet(Xml);
        QString reference;
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (!sheet.isStartElement())
                continue;
            if (sheet.name() == QLatin1String("row")) {
                ++Rows;
            } else if (sheet.name() == QLatin1String("c")) {
                reference = sheet.attributes().value(QLatin1String("r")).toString();
                const QString type = sheet.attributes().value(QLatin1String("t")).toString();
                Cells[reference].Type = type.isEmpty() ? QStringLiteral("n") : type;
                if (sheet.attributes().hasAttribute(QLatin1String("s")))
                    Styled << reference;
            } else if (sheet.name() == QLatin1String("v")) {
                TCell& cell = Cells[reference];
                const QString value = sheet.readElementText();
                cell.Value = cell.Type == QLatin1String("s") ? shared.value(value.toInt()) : value;
            }
        }
    }

    QString Text(const QString& reference) const { return Cells.value(reference).Value; }
    QString Row(int row, int columns) const
    {
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << Text(QString(QChar(u'A' + column)) + QString::number(row));
        return values.join(QLatin1Char('|'));
    }
};

}  // namespace

class TTest_Workbook_Export : public QObject
{
    Q_OBJECT

private slots:
    void init() { Reset_Program_Values(); }

    // What the Excel button writes: the first 25 - 8 columns.
    void Schedule_Columns()
    {
        TExport_List list;
        const TQuery& result = list.Prepare(false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.xlsx"));
        const TExport_Outcome outcome = Export_To_Workbook(path, result, result.Field_Count() - 8, false);
        QVERIFY2(outcome.Written, qPrintable(outcome.Text + QLatin1Char(' ') + outcome.Details));
        const TSheet sheet(path);
        QVERIFY(!sheet.Xml.isEmpty());

        // The title row, bold, and nothing past the 17th column.
        QCOMPARE(sheet.Row(1, 17),
                 QStringLiteral("Alarm Type|Alarm/Lesson Start|Alarm End|Lesson End|Alarm Name|File Name|"
                                "Autdio Duration|Control Duration|Saturday|Sunday|Monday|Tuesday|Wednesday|"
                                "Thursday|Friday|Output1|Output2"));
        QVERIFY(sheet.Styled.contains(QStringLiteral("A1")) && sheet.Styled.contains(QStringLiteral("Q1")));
        QVERIFY(!sheet.Styled.contains(QStringLiteral("A2")));
        QVERIFY(!sheet.Cells.contains(QStringLiteral("R1")));
        // One row per alarm, in the list's order.
        QCOMPARE(sheet.Rows, 4);
        QCOMPARE(sheet.Row(2, 17), QStringLiteral("Sound => Control|Fajr +15||06:00:00|Fajr|adhan.mp3|00:00:05|00:00:10|"
                                                  "*|*|*|*|*|*|*|*|*"));
        QCOMPARE(sheet.Row(4, 17), QStringLiteral("Control|12:30:00|12:30:45|||||00:00:45|*||||||||*"));
        // A text cell stays the text, markup and all, and is no formula.
        QCOMPARE(sheet.Cells.value(QStringLiteral("E3")).Type, QStringLiteral("s"));
        QCOMPARE(sheet.Text(QStringLiteral("E3")), QStringLiteral("Break <10 min> & \"rest\""));
        QCOMPARE(sheet.Text(QStringLiteral("B3")), QStringLiteral("07:00:00"));
        // Nulls and empty texts are empty cells: the relative start's end, the empty name,
        // the control-only file name and sound length, an unticked day.
        for (const char* empty : {"C2", "D3", "E4", "F4", "G4", "J4"})
            QVERIFY2(!sheet.Cells.contains(QString::fromLatin1(empty)), empty);
        // The title row stays in view; an English sheet reads left to right.
        QVERIFY(sheet.Xml.contains("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
        QVERIFY(!sheet.Xml.contains("rightToLeft"));
    }

    // Numbers stay numbers: every column written, the working values among them.
    void Number_Cells()
    {
        TExport_List list;
        const TQuery& result = list.Prepare(true);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.xlsx"));
        QVERIFY(Export_To_Workbook(path, result, 0, true).Written);
        const TSheet sheet(path);
        QCOMPARE(sheet.Text(QStringLiteral("R1")), QStringLiteral("t1"));
        QCOMPARE(sheet.Text(QStringLiteral("Y1")), QStringLiteral("lm"));
        QCOMPARE(sheet.Cells.value(QStringLiteral("R2")).Type, QStringLiteral("n"));
        QCOMPARE(sheet.Text(QStringLiteral("R2")), QStringLiteral("900"));
        QCOMPARE(sheet.Cells.value(QStringLiteral("S4")).Type, QStringLiteral("n"));
        QCOMPARE(sheet.Text(QStringLiteral("S4")), QStringLiteral("45"));
        // rm is text with its leading zero.
        QCOMPARE(sheet.Cells.value(QStringLiteral("W3")).Type, QStringLiteral("s"));
        QCOMPARE(sheet.Text(QStringLiteral("W3")), QStringLiteral("00"));
        // Arabic titles and words, on a sheet that reads right to left.
        QCOMPARE(sheet.Text(QStringLiteral("A1")), QString::fromUtf8("نوع التنبيه"));
        QCOMPARE(sheet.Text(QStringLiteral("B2")), QString::fromUtf8("وقت الفجر +15"));
        QVERIFY(sheet.Xml.contains("rightToLeft=\"1\""));
    }

    void Unwritable_Path()
    {
        TExport_List list;
        const TQuery& result = list.Prepare(false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no such folder/list.xlsx"));
        const TExport_Outcome outcome = Export_To_Workbook(path, result, 17, false);
        QVERIFY(!outcome.Written);
        QVERIFY2(outcome.Text.contains(path), qPrintable(outcome.Text));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TTest_Workbook_Export)
#include "test_workbook_export.moc"
