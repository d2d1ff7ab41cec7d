// jaras-cli print: the week's timetable written as a PDF and read back with poppler's
// pdftotext and pdfinfo, in both languages, on one page or flowing onto more with the
// header repeated; the paper asked for; and refusals that leave no file behind.

#include "cli_data_root.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

QStringList Args(const QString& line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Output of a poppler tool, or a failed check when it is not installed or fails.
QString Poppler(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the PDF's pages `first` .. `last` (all pages without them). pdftotext gives
// Arabic words in their letters' order but as the joined shapes the font drew (the
// presentation forms), between embedding marks: compatibility normalisation turns the
// shapes back into letters, and the marks go.
QString Pdf_Text(const QString& pdf, int first = 0, int last = 0)
{
    QStringList args;
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    QString text = Poppler(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    text = text.normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}

QString Pdf_Info(const QString& pdf, const QString& field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(Poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

int Pdf_Pages(const QString& pdf)
{
    return Pdf_Info(pdf, QStringLiteral("Pages")).toInt();
}

}  // namespace

class TTest_Cli_Print : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    QString Out(const QString& name) const { return Data->Dir.path() + QLatin1Char('/') + name; }

    // Alarms written straight into the table `table_id`, as another tool could: one row
    // per entry of `rows` "HH:MM|days 1..7 as 0/1|name|lesson end or empty".
    void Insert_Alarms(int table_id, const QStringList& rows)
    {
        for (const QString& row : rows) {
            const QStringList f = row.split(QLatin1Char('|'));
            QStringList days;
            for (int day = 0; day < 7; ++day)
                days << (f[1][day] == QLatin1Char('1') ? QStringLiteral("-1") : QStringLiteral("0"));
            const bool lesson = !f[3].isEmpty();
            Data->Rows(QStringLiteral("insert into tbl_time (profile_id, run_time, lesson_finish_time, alarm_type, "
                                      "file_duration, file_name, extension, description, task_name, day1, day2, day3, "
                                      "day4, day5, day6, day7, output1, is_alarm_lesson) values (%1, '%2:00', '%3', 0, "
                                      "5000, 'bell.mp3', 'mp3', 'bell', '%4', %5, -1, %6)")
                           .arg(table_id)
                           .arg(f[0], lesson ? f[3] + QStringLiteral(":00") : QStringLiteral("00:00:00"), f[2],
                                days.join(QLatin1Char(',')))
                           .arg(lesson ? -1 : 0));
        }
    }

    int Table_Id(const QString& name) const
    {
        return Data->Value(QStringLiteral("select id from profiles where profile_name = '%1'").arg(name)).toInt();
    }

    // A school week: five lessons Saturday to Wednesday, a shorter Thursday, an assembly
    // every day, and a ring ten minutes before Dhuhr on Sunday.
    void Make_School_Table()
    {
        QCOMPARE(Data->Run(Args(QStringLiteral("table add Winter"))).Status, 0);
        Insert_Alarms(Table_Id(QStringLiteral("Winter")),
                      {QStringLiteral("07:00|1111111|Assembly|"), QStringLiteral("07:30|1111100|Lesson 1|08:15"),
                       QStringLiteral("08:20|1111100|Lesson 2|09:05"), QStringLiteral("09:30|1111100|Lesson 3|10:15"),
                       QStringLiteral("07:30|0000010|Thursday club|09:00"),
                       QStringLiteral(u"10:20|1111100|الحصة الرابعة|11:05")});
        QCOMPARE(Data->Run(Args(QStringLiteral("--yes alarm add --table Winter --prayer dhuhr --offset -10 --type control "
                                               "--control 00:00:20 --days sun --outputs 1 --name Prayer")))
                     .Status,
                 0);
    }

private slots:
    void init() { Data = std::make_unique<TCli_Data_Root>(); }
    void cleanup() { Data.reset(); }

    void English_Week_On_One_Page()
    {
        Make_School_Table();
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 24.7136 --lon 46.6753 --utc 3 --method 6"))).Status, 0);
        const QString pdf = Out(QStringLiteral("winter.pdf"));
        const TCli_Result result
            = Data->Run(Args(QStringLiteral("--lang en print --table Winter --week 2024-03-18 --out ")) << pdf);
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QCOMPARE(Pdf_Pages(pdf), 1);
        QVERIFY2(Pdf_Info(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")),
                 qPrintable(Pdf_Info(pdf, QStringLiteral("Page size"))));
        const QString text = Pdf_Text(pdf);
        for (const QString& expected :
             {QStringLiteral("Alarm table: Winter"), QStringLiteral("Data folder: School"),
              QStringLiteral("Week: 2024-03-16 – 2024-03-22"), QStringLiteral("Printed: "), QStringLiteral("Saturday"),
              QStringLiteral("Friday"), QStringLiteral("2024-03-17"), QStringLiteral("Assembly"),
              QStringLiteral("07:30 – 08:15"), QStringLiteral("Lesson 1"), QStringLiteral("Thursday club"),
              QStringLiteral("Dhuhr −10"), QStringLiteral("L lesson"), QStringLiteral("Page 1 of 1")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        // Sunday's Dhuhr in Riyadh that week is about 12:05: the ring's own time.
        QVERIFY2(QRegularExpression(QStringLiteral("~11:5\\d")).match(text).hasMatch(), qPrintable(text));
        // Lesson 1 is printed once a day, Saturday to Wednesday; the assembly once, as a band.
        QCOMPARE(text.count(QStringLiteral("Lesson 1")), 5);
        QCOMPARE(text.count(QStringLiteral("Assembly")), 1);
        // Nothing but the PDF is left in the folder: the work name became its name.
        QCOMPARE(QDir(Data->Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("winter.pdf")});
    }

    void Arabic_Week()
    {
        Make_School_Table();
        const QString pdf = Out(QStringLiteral("arabic.pdf"));
        const TCli_Result result = Data->Run(Args(QStringLiteral("--lang ar print --table Winter --out ")) << pdf);
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        // Arabic letters come back as their letters, not their joined shapes: the font's
        // glyphs map back to text. Word order within a line may be visual, so words are
        // looked for one by one.
        const QString text = Pdf_Text(pdf);
        for (const QString& expected : {QStringLiteral(u"جدول"), QStringLiteral(u"التنبيهات"), QStringLiteral(u"مجلد"),
                                        QStringLiteral(u"السبت"), QStringLiteral(u"الجمعة"), QStringLiteral(u"الظهر"),
                                        QStringLiteral(u"الرابعة"), QStringLiteral(u"أسبوع"), QStringLiteral(u"صفحة"),
                                        QStringLiteral("Winter"), QStringLiteral("Lesson 1")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        QVERIFY2(!text.contains(QStringLiteral("Saturday")), qPrintable(text));
    }

    void Long_Table_Flows_With_Its_Header()
    {
        QCOMPARE(Data->Run(Args(QStringLiteral("table add Long"))).Status, 0);
        QStringList rows;
        for (int i = 0; i < 80; ++i)
            rows << QStringLiteral("%1|1000000|Ring %2|").arg(QTime(6, 0).addSecs(i * 600).toString(QStringLiteral("HH:mm"))).arg(i + 1);
        Insert_Alarms(Table_Id(QStringLiteral("Long")), rows);
        const QString pdf = Out(QStringLiteral("long.pdf"));
        const TCli_Result result = Data->Run(
            Args(QStringLiteral("--lang en print --table Long --paper letter --landscape --out ")) << pdf);
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        const int pages = Pdf_Pages(pdf);
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        QVERIFY(Pdf_Info(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("792 x 612")));
        const QString second = Pdf_Text(pdf, 2, 2);
        for (const QString& expected : {QStringLiteral("Alarm table: Long"), QStringLiteral("Data folder: School"),
                                        QStringLiteral("Saturday"), QStringLiteral("Page 2 of %1").arg(pages)})
            QVERIFY2(second.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + second));
        // Every ring printed once, none lost at a page break.
        const QString text = Pdf_Text(pdf);
        for (int i = 1; i <= 80; ++i)
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\bRing %1\\b").arg(i))), 1);
    }

    void All_Tables_Each_From_A_New_Page()
    {
        Make_School_Table();
        QCOMPARE(Data->Run(Args(QStringLiteral("table add Empty"))).Status, 0);
        const QString pdf = Out(QStringLiteral("all.pdf"));
        const TCli_Result result = Data->Run(Args(QStringLiteral("--lang en print --all-tables --out ")) << pdf);
        QVERIFY2(result.Status == 0, qPrintable(result.Err));
        QCOMPARE(Pdf_Pages(pdf), 2);
        QVERIFY(Pdf_Text(pdf, 1, 1).contains(QStringLiteral("Alarm table: Winter")));
        const QString second = Pdf_Text(pdf, 2, 2);
        QVERIFY(second.contains(QStringLiteral("Alarm table: Empty")));
        QVERIFY(second.contains(QStringLiteral("This table has no alarms")));
        QVERIFY(second.contains(QStringLiteral("Page 2 of 2")));
    }

    void Refusals_Leave_No_File_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown table") << QStringLiteral("--lang en print --table Summer --out OUT") << 1 << QStringLiteral("Summer");
        QTest::newRow("unknown table, Arabic") << QStringLiteral("--lang ar print --table Summer --out OUT") << 1 << QStringLiteral(u"غير موجود");
        QTest::newRow("unknown table id") << QStringLiteral("--lang en print --table-id 99 --out OUT") << 1 << QStringLiteral("99");
        QTest::newRow("a week that is no date") << QStringLiteral("print --week 2024-02-30 --out OUT") << 2 << QStringLiteral("--week");
        QTest::newRow("paper") << QStringLiteral("print --paper a3 --out OUT") << 2 << QStringLiteral("a4 or letter");
        QTest::newRow("no --out") << QStringLiteral("print --table Winter") << 2 << QStringLiteral("--out");
        QTest::newRow("all tables and one") << QStringLiteral("print --all-tables --table Winter --out OUT") << 2 << QStringLiteral("--all-tables");
        QTest::newRow("folder that does not exist") << QStringLiteral("--lang en print --out MISSING/x.pdf") << 1 << QStringLiteral("could not be written: the folder");
        QTest::newRow("folder that does not exist, Arabic") << QStringLiteral("--lang ar print --out MISSING/x.pdf") << 1 << QStringLiteral(u"تعذرت كتابة الملف");
        QTest::newRow("a folder where the file goes") << QStringLiteral("--lang en print --out DIR") << 1 << QStringLiteral("is a folder, not a regular file");
    }

    void Refusals_Leave_No_File()
    {
        QFETCH(QString, line);
        Make_School_Table();
        QVERIFY(QDir(Data->Dir.path()).mkdir(QStringLiteral("taken")));
        const QString out = Out(QStringLiteral("out.pdf"));
        QStringList args = Args(line);
        for (QString& arg : args) {
            arg.replace(QStringLiteral("OUT"), out);
            arg.replace(QStringLiteral("MISSING"), Out(QStringLiteral("missing")));
            arg.replace(QStringLiteral("DIR"), Out(QStringLiteral("taken")));
        }
        const TCli_Result result = Data->Run(args);
        QTEST(result.Status, "status");
        QFETCH(QString, message);
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        QCOMPARE(QDir(Data->Dir.path()).entryList(QDir::Files), QStringList());
        QVERIFY(!QFileInfo::exists(Out(QStringLiteral("missing"))));
    }

#ifdef JARAS_CLI
    // The program itself paints without a display, whatever platform the environment names.
    void Program_Prints_Without_A_Display()
    {
        Make_School_Table();
        const QString pdf = Out(QStringLiteral("program.pdf"));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(JARAS_CLI),
                      {QStringLiteral("--root"), Data->Root, QStringLiteral("print"), QStringLiteral("--out"), pdf});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QVERIFY(Pdf_Text(pdf).contains(QStringLiteral("Lesson 1")));
    }
#endif
};

QTEST_MAIN(TTest_Cli_Print)
#include "test_cli_print.moc"
