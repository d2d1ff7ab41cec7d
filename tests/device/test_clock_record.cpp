// The file that keeps the last programmed image: what is written reads back the same,
// awkward texts and every byte value included; a file of the earlier format still reads;
// a file whose parts disagree reads as damaged, a newer one as newer.

#include "device/clock_record.h"
#include "device/record_file.h"

#include "support/device_nodes.h"
#include "support/fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QByteArray Kind = QByteArrayLiteral("Jaras programmed image");

// Every byte value, '\n' and '\r' among them, in 64 records: 60 on Saturday, 4 on Friday.
TProgrammed_Image Awkward_Image()
{
    TProgrammed_Image image;
    image.When = QDateTime(QDate(2026, 12, 14), QTime(8, 3, 0));
    image.Address = QStringLiteral("127.0.0.1:5566");
    image.Folder = QStringLiteral(u"مدرسة\tالنور");
    for (int i = 0; i < 3 * 256; ++i)
        image.Image.append(char(i % 256));
    image.Counts = {60, 0, 0, 0, 0, 0, 4};
    image.Max_Table_Order = 2;
    image.Sound_Delay = 3;
    image.Image_Hash = Hash_Hex(image.Image);
    image.Prepared_Stamp = QStringLiteral("4096:1765700580123456789");
    image.Table_Names = {{1, QStringLiteral("Morning")}, {2, QStringLiteral("Back\\slash")}};
    image.Alarms.Append(QStringLiteral("12"), QStringLiteral("Bell\tring\nnow"), QStringLiteral("12.mp3"),
                        QStringLiteral("5:6"));
    image.Alarms.Append(QStringLiteral("007"), QStringLiteral(u"أذان \\ الظهر"), QString(), QString());
    image.Alarms.Append(QStringLiteral("-3"), QString(), QStringLiteral("-3.wav"), QStringLiteral("7:8"));
    return image;
}

struct TRecord_Folder
{
    QTemporaryDir Dir;
    TRecord_Folder() { QDir(Dir.path()).mkpath(QStringLiteral("data")); }
    QString Folder() const { return Dir.path(); }
    TClock_Record Record() const { return TClock_Record(Folder()); }
    QString Path() const { return Record().Programmed_Path(); }
    QByteArray Body() const
    {
        QFile file(Path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = file.readAll();
        return all.mid(all.indexOf('\n') + 1);
    }
};

TJob_Entry Programming_Entry()
{
    TJob_Entry entry;
    entry.When = QDateTime(QDate(2026, 12, 14), QTime(8, 3, 0));
    entry.Succeeded = true;
    entry.Text = QStringLiteral("done");
    return entry;
}


// Puts `special` under `path`: "fifo" a named pipe, "zero" a link to a device as /dev/zero
// is (a node of the test's own, beside it), "folder"
// a folder, "huge" a regular file (sparse) one byte over the ceiling of a record.
bool Make_Special(const QString& path, const QString& special)
{
    const QByteArray native = QFile::encodeName(path);
    if (special == QLatin1String("fifo"))
        return ::mkfifo(native.constData(), 0644) == 0;
    if (special == QLatin1String("zero"))
        return Make_Zero_Device(path + QStringLiteral(".zero")) && QFile::link(path + QStringLiteral(".zero"), path);
    if (special == QLatin1String("folder"))
        return QDir().mkdir(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(Record_File_Ceiling + 1);
}

}  // namespace

class TTest_Clock_Record : public QObject
{
    Q_OBJECT

private slots:
    void programmed_image_reads_back_as_written()
    {
        const TRecord_Folder folder;
        const TProgrammed_Image written = Awkward_Image();
        QVERIFY(folder.Record().Add(Programming_Entry(), &written).Written);
        const TProgrammed_Record read = folder.Record().Read_Programmed();
        QCOMPARE(read.State, TRecord_State::Read);
        const TProgrammed_Image& image = *read.Image;
        QCOMPARE(image.Image, written.Image);
        QCOMPARE(image.Counts, written.Counts);
        QCOMPARE(image.When, written.When);
        QCOMPARE(image.Folder, written.Folder);
        QCOMPARE(image.Prepared_Stamp, written.Prepared_Stamp);
        QCOMPARE(image.Table_Names, written.Table_Names);
        QCOMPARE(image.Alarms.Size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(image.Alarms.Id(i), written.Alarms.Id(i));
            QCOMPARE(image.Alarms.Description(i), written.Alarms.Description(i));
            QCOMPARE(image.Alarms.Sound_File(i), written.Alarms.Sound_File(i));
            QCOMPARE(image.Alarms.Sound_Stamp(i), written.Alarms.Sound_Stamp(i));
        }
        QCOMPARE(image.Alarms.Description(0), QStringLiteral("Bell\tring\nnow"));
        // Ids as the preparation spells them stand for alarms by number; "007" does not.
        QCOMPARE(image.Alarms.Id_Number(0), std::optional<qint64>(12));
        QCOMPARE(image.Alarms.Id_Number(1), std::nullopt);
        QCOMPARE(image.Alarms.Id_Number(2), std::optional<qint64>(-3));
        // A description compared with a stored one's bytes, escapes or not.
        QVERIFY(image.Alarms.Description_Is(0, "Bell\tring\nnow"));
        QVERIFY(!image.Alarms.Description_Is(0, "Bell"));
        QVERIFY(image.Alarms.Description_Is(1, QStringLiteral(u"أذان \\ الظهر").toStdString()));
        QVERIFY(image.Alarms.Description_Is(2, ""));

        // An image of no alarm at all is an image too.
        TProgrammed_Image empty = Awkward_Image();
        empty.Image.clear();
        empty.Counts = {};
        QVERIFY(folder.Record().Add(Programming_Entry(), &empty).Written);
        const TProgrammed_Record read_empty = folder.Record().Read_Programmed();
        QCOMPARE(read_empty.State, TRecord_State::Read);
        QVERIFY(read_empty.Image->Image.isEmpty());
    }

    // What the earlier format wrote (an MD5 check, the image in base64) reads as it did.
    void earlier_format_still_reads()
    {
        const TRecord_Folder folder;
        const QByteArray image_bytes = QByteArray::fromHex("073000010000050001020101ff");
        const QByteArray body = "when\t2026-12-14 08:03:00\naddress\t127.0.0.1:5566\nfolder\tSchool\n"
                                "counts\t1,0,0,0,0,0,0\nmax_table\t1\nsound_delay\t3\nimage_hash\tabc\nsounds_hash\tdef\n"
                                "prepared_stamp\t1:2\nsongs_stamp\t3:4\nimage\t"
                              + image_bytes.left(12).toBase64()
                              + "\ntable\t1\tMorning\nalarm\t7\tBell\\tring\t7.mp3\t5:6\n";
        Write_File(folder.Path(), Kind + "\t1\t" + QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex() + '\n' + body);
        const TProgrammed_Record read = folder.Record().Read_Programmed();
        QCOMPARE(read.State, TRecord_State::Read);
        QCOMPARE(read.Image->Image, image_bytes.left(12));
        QCOMPARE(read.Image->Table_Names.value(1), QStringLiteral("Morning"));
        QCOMPARE(read.Image->Alarms.Size(), 1);
        QCOMPARE(read.Image->Alarms.Description(0), QStringLiteral("Bell\tring"));
        QCOMPARE(read.Image->Alarms.Sound_Stamp(0), QStringLiteral("5:6"));

        // The next programming run writes the current format over it.
        const TProgrammed_Image image = Awkward_Image();
        QVERIFY(folder.Record().Add(Programming_Entry(), &image).Written);
        QFile file(folder.Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readLine().startsWith(Kind + "\t2\t"));
    }

    // Bodies whose check holds but whose parts disagree: never compared with.
    void disagreeing_parts_read_as_damaged_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("image longer than said") << QByteArray("image\t768\n") << QByteArray("image\t767\n");
        QTest::newRow("image shorter than said") << QByteArray("image\t768\n") << QByteArray("image\t769\n");
        QTest::newRow("no image line") << QByteArray("image\t768\n") << QByteArray("mage\t768\n");
        QTest::newRow("counts against the image") << QByteArray("counts\t60,") << QByteArray("counts\t59,");
        QTest::newRow("alarm with three fields") << QByteArray("\t12.mp3\t5:6\n") << QByteArray("\t12.mp3\n");
        QTest::newRow("alarm with five fields") << QByteArray("\t12.mp3\t5:6\n") << QByteArray("\t12.mp3\t5:6\tx\n");
        QTest::newRow("no such escape") << QByteArray("Bell\\tring") << QByteArray("Bell\\qring");
        QTest::newRow("escape cut short") << QByteArray("Bell\\tring\\nnow") << QByteArray("Bell\\tring\\nnow\\");
        QTest::newRow("time unreadable") << QByteArray("when\t2026-12-14") << QByteArray("when\t2026-13-14");
    }

    void disagreeing_parts_read_as_damaged()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        const TRecord_Folder folder;
        const TProgrammed_Image image = Awkward_Image();
        QVERIFY(folder.Record().Add(Programming_Entry(), &image).Written);
        QByteArray body = folder.Body();
        QVERIFY2(body.contains(from), from.constData());
        body.replace(body.indexOf(from), from.size(), to);
        // Written with a check that holds: only the parts themselves can tell.
        QCOMPARE(Write_Record_File(folder.Path(), Kind, TClock_Record::Format_Version, body), 0);
        QCOMPARE(folder.Record().Read_Programmed().State, TRecord_State::Damaged);
    }

    void check_and_version_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("state");
        QTest::newRow("check holds") << QByteArray() << int(TRecord_State::Read);
        QTest::newRow("check of other bytes") << QByteArray("Jaras programmed image\t2\t00000000") << int(TRecord_State::Damaged);
        QTest::newRow("format 1 with the check of 2") << QByteArray("Jaras programmed image\t1\t") << int(TRecord_State::Damaged);
        QTest::newRow("a newer format") << QByteArray("Jaras programmed image\t3\t0123") << int(TRecord_State::Newer);
        QTest::newRow("another kind") << QByteArray("Jaras clock jobs\t2\t") << int(TRecord_State::Damaged);
    }

    void check_and_version()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, state);
        const TRecord_Folder folder;
        const TProgrammed_Image image = Awkward_Image();
        QVERIFY(folder.Record().Add(Programming_Entry(), &image).Written);
        QFile file(folder.Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written_header = file.readLine().chopped(1);
        const QByteArray body = file.readAll();
        file.close();
        // A header ending in a tab takes the written check.
        QByteArray new_header = header.isEmpty() ? written_header : header;
        if (new_header.endsWith('\t'))
            new_header += written_header.mid(written_header.lastIndexOf('\t') + 1);
        Write_File(folder.Path(), new_header + '\n' + body);
        QCOMPARE(int(folder.Record().Read_Programmed().State), state);
    }

    // A pipe, a device or a folder under a record's name (left by a tool, an attack or a
    // mistake) reads at once as no record, without waiting on the pipe or reading the
    // device without end, as does a file too large to be a record; and a write never
    // replaces one that is not a regular file, saying so.
    void records_that_are_not_files_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("special");
        for (const bool history : {true, false}) {
            for (const char* special : {"fifo", "zero", "folder", "huge"})
                QTest::addRow("%s %s", history ? "history" : "programmed image", special) << history << QString::fromLatin1(special);
        }
    }

    void records_that_are_not_files()
    {
        QFETCH(bool, history);
        QFETCH(QString, special);
        const TRecord_Folder folder;
        const TClock_Record record = folder.Record();
        const QString path = history ? record.History_Path() : record.Programmed_Path();
        QVERIFY(Make_Special(path, special));
        const QString before = What_Stands(path);

        const TRecord_State read = history ? record.Read_History().State : record.Read_Programmed().State;
        QCOMPARE(int(read), int(TRecord_State::Damaged));

        const TProgrammed_Image image = Awkward_Image();
        const TRecord_Write written = record.Add(Programming_Entry(), &image);
        if (special == QLatin1String("huge")) {
            // A regular file, only too large: replaced (the history kept aside), as a damaged one is.
            QVERIFY2(written.Written, qPrintable(written.Problem.English));
            QCOMPARE(int(history ? record.Read_History().State : record.Read_Programmed().State), int(TRecord_State::Read));
            return;
        }
        QVERIFY(!written.Written);
        QVERIFY2(written.Problem.English.contains(QStringLiteral("not a regular file")), qPrintable(written.Problem.English));
        QVERIFY2(written.Problem.English.contains(QDir::toNativeSeparators(path)), qPrintable(written.Problem.English));
        QCOMPARE(What_Stands(path), before);
    }

    // A work name left by a killed run is made anew, never written through: a pipe there
    // would hold the writer, a link would carry the record into the file it leads to.
    void work_names_are_never_written_through_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("a named pipe") << "fifo";
        QTest::newRow("a link to another file") << "link";
    }

    void work_names_are_never_written_through()
    {
        QFETCH(QString, left);
        const TRecord_Folder folder;
        const TClock_Record record = folder.Record();
        const QString work = Record_Work_Path(record.History_Path());
        const QString outside = folder.Folder() + QStringLiteral("/outside.txt");
        Write_File(outside, "keep me");
        if (left == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(work).constData(), 0644), 0);
        else
            QVERIFY(QFile::link(outside, work));

        const TRecord_Write written = record.Add(Programming_Entry());
        QVERIFY2(written.Written, qPrintable(written.Problem.English));
        QCOMPARE(record.Read_History().Jobs.size(), 1);
        QCOMPARE(Read_File(outside), QByteArray("keep me"));
        QVERIFY(!QFileInfo(work).exists() && !QFileInfo(work).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TTest_Clock_Record)
#include "test_clock_record.moc"
