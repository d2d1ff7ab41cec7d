// A file the operator names is written whole or not at all, and only as a regular file:
// what stands at the name is refused when it is a folder, device, pipe, socket or a link
// to any of them (and left as it was); a full or read-only disk is named as such, leaves
// the old file and no work file. And the texts printed from a data folder show their
// control characters instead of obeying them.

#include "core/output_file.h"
#include "core/program_values.h"
#include "core/shown_text.h"

#include "support/device_nodes.h"
#include "support/fixtures.h"
#include "support/mounted_disk.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

// A socket bound at `path`; its descriptor, or -1.
int Bind_Socket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (fd < 0 || size_t(native.size()) >= sizeof(address.sun_path))
        return -1;
    // The structure starts zeroed and the name is shorter than sun_path, so at least one zero byte
    // is left behind it as the terminator.
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    // The caller closes the descriptor. Closing does not remove the socket's name from the folder.
    return fd;
}

// The folder's entries, hidden ones included.
QStringList Entries(const QString& folder)
{
    // QDir::System is what brings in pipes, sockets, devices and links that lead nowhere; without
    // it those rows would compare lists that lack the very entry under test. Sorting by name lets
    // two listings be compared with ==.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// The writing tests judge Write_Whole_File from two sides: the outcome it returns and what is on
// the disk afterwards. Entries() is compared with the names from before the call or with the
// expected ones, so a leftover work file shows whatever it is called.
class TTest_Output_File : public QObject
{
    Q_OBJECT

private slots:
    // Is_Arabic is program-wide and one disk row sets it to true. This runs before each row, so
    // the English texts expected by the other rows do not depend on the order.
    void init() { Is_Arabic = false; }

    void refuses_what_is_no_regular_file_data()
    {
        // The first column also picks how the test builds the thing at the path; the second is
        // only a part of the message.
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("said");
        QTest::newRow("a folder") << "folder" << "is a folder, not a regular file";
        QTest::newRow("a named pipe") << "fifo" << "is a named pipe (FIFO), not a regular file";
        QTest::newRow("a socket") << "socket" << "is a socket, not a regular file";
        QTest::newRow("a device (as /dev/full)") << "full" << "is a device, not a regular file";
        // The expected part begins with the end of the quoted target path, so the message must
        // name where the link leads and not only the link.
        QTest::newRow("a link to a device (as /dev/zero)") << "zero" << "/zero\", which is a device";
        QTest::newRow("a link to a folder") << "link-folder" << "which is a folder";
        QTest::newRow("a link that leads nowhere") << "dangling" << "is a link that leads to no existing file";
    }

    void refuses_what_is_no_regular_file()
    {
        QFETCH(QString, special);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        // It stays at -1 in the rows without a socket, so that the close further down touches only
        // a descriptor opened here.
        int socket = -1;
        if (special == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else if (special == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (special == QLatin1String("socket"))
            QVERIFY((socket = Bind_Socket(path)) >= 0);
        else if (special == QLatin1String("full"))
            QVERIFY2(Make_Full_Device(path), "no device nodes here");
        else if (special == QLatin1String("zero"))
            QVERIFY(Make_Zero_Device(dir.filePath(QStringLiteral("zero"))) && QFile::link(dir.filePath(QStringLiteral("zero")), path));
        else if (special == QLatin1String("link-folder"))
            QVERIFY(QFile::link(dir.path(), path));
        else if (special == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone/away.pdf")), path));
        // Both snapshots are taken after the special file is made and before the first call under
        // test.
        const QString before = What_Stands(path);
        const QStringList entries = Entries(dir.path());

        // The check has to refuse by itself, and the write has to refuse again when it is called
        // regardless of that answer.
        QVERIFY(!Check_Output_File(path).Ok());
        const TOutput_Outcome outcome = Write_Whole_File(path, "%PDF-1.4 whatever");
        // Closed ahead of the checks, since a failing one returns from the test. The name stays in
        // the folder, so the comparison with `before` still finds a socket.
        if (socket >= 0)
            ::close(socket);
        QVERIFY(!outcome.Written);
        QVERIFY2(outcome.Text.contains(said), qPrintable(outcome.Text));
        QVERIFY2(outcome.Text.contains(QDir::toNativeSeparators(path)), qPrintable(outcome.Text));
        QCOMPARE(What_Stands(path), before);
        QCOMPARE(Entries(dir.path()), entries);
    }

    // A link to a regular file: the file it leads to is replaced, the link stays.
    void follows_a_link_to_a_regular_file()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("real.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        Write_File(file, "old");
        QVERIFY(QFile::link(file, link));
        const TOutput_Outcome outcome = Write_Whole_File(link, "new");
        QVERIFY2(outcome.Written, qPrintable(outcome.Text));
        // The outcome names the file that was really written, not the link that was passed in.
        QCOMPARE(outcome.Path, file);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Read_File(file), QByteArray("new"));
        QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("link.txt"), QStringLiteral("real.txt")}));
    }

    // A disk that fills up (all of it, or all but a page) or is read-only: nothing is
    // renamed into place, the old file stays, no work file is left, and the operator reads
    // which disk is full.
    void full_and_read_only_disks_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("old_file");
        QTest::addColumn<QString>("said");
        QTest::newRow("full, a new file") << "full" << false << "is full";
        QTest::newRow("full, replacing a file") << "full" << true << "is full";
        QTest::newRow("a page left, a new file") << "page" << false << "is full";
        QTest::newRow("a page left, replacing a file") << "page" << true << "is full";
        QTest::newRow("read-only, replacing a file") << "read-only" << true << "can only be read";
        QTest::newRow("full, in Arabic") << "full-ar" << true << QStringLiteral(u"ممتلئ");
    }

    void full_and_read_only_disks()
    {
        QFETCH(QString, fault);
        QFETCH(bool, old_file);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString mount = dir.filePath(QStringLiteral("disk"));
        QString error;
        // Without a disk the row is skipped with the reason given in `error`, instead of counting
        // as a failure.
        const auto disk = TMounted_Disk::Small(mount, 256 * 1024, error);
        if (!disk)
            QSKIP(qPrintable(error));
        const QString path = mount + QStringLiteral("/out.pdf");
        // The old file has to be there before the disk is filled or made read-only, because
        // afterwards it could not be written.
        if (old_file)
            Write_File(path, "the old file");
        Is_Arabic = fault == QLatin1String("full-ar");
        if (fault == QLatin1String("read-only"))
            QVERIFY(disk->Make_Read_Only());
        else
            QVERIFY(disk->Fill(fault == QLatin1String("page") ? 4096 : 0));
        // Listed after the filling, so whatever the filling left on the disk stands in both lists.
        const QStringList entries = Entries(mount);

        // 64 KiB is sixteen pages of 4096 bytes. In the "page" rows a write can therefore begin
        // and run out of space partway, which is a different path from failing at the first byte.
        const TOutput_Outcome outcome = Write_Whole_File(path, QByteArray(64 * 1024, 'x'));
        QVERIFY(!outcome.Written);
        QVERIFY2(outcome.Text.contains(said), qPrintable(outcome.Text));
        // The message must quote the disk's mount point, not just the file.
        QVERIFY2(outcome.Text.contains(QStringLiteral("\"%1\"").arg(mount)), qPrintable(outcome.Text));
        QCOMPARE(Entries(mount), entries);
        if (old_file)
            QCOMPARE(Read_File(path), QByteArray("the old file"));
    }

    void shown_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");  // Field_Text
        QTest::addColumn<QString>("shown");  // Shown_Text
        QTest::newRow("plain") << "Winter 2" << "Winter 2" << "Winter 2";
        // Each control character becomes a backslash, an x and two lower-case hex digits, so ESC
        // reads \x1b. In the input literal the Z can follow \x07 directly because it is no hex
        // digit.
        QTest::newRow("escape sequence") << "A\x1b[2J\x1b]0;x\x07Z" << "A\\x1b[2J\\x1b]0;x\\x07Z" << "A\\x1b[2J\\x1b]0;x\\x07Z";
        // U+009B is a single character that terminals may take as ESC and [ together, so escaping
        // only the characters below 32 would let it through.
        QTest::newRow("C1 control sequence introducer") << QStringLiteral(u"A\u009b31mZ") << "A\\x9b31mZ" << "A\\x9b31mZ";
        // The NUL is joined on as a QChar because a plain string literal would end there when
        // converted.
        QTest::newRow("NUL, DEL and backspace") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b\x7f\x08"))
                                              << "a\\x00b\\x7f\\x08" << "a\\x00b\\x7f\\x08";
        // Field_Text keeps to one line: tab, CR and LF each become a space, hence two spaces
        // before the c. Shown_Text keeps tab and LF but spells out CR, which would send the cursor
        // back over text already printed.
        QTest::newRow("tabs and line breaks") << "a\tb\r\nc" << "a b  c" << "a\tb\\x0d\nc";
        QTest::newRow("Unicode line separators") << QStringLiteral(u"a\u2028b\u2029c") << "a b c" << QStringLiteral(u"a\u2028b\u2029c");
        // Direction marks are format characters, not control characters. Both functions must keep
        // them, or mixed Arabic and digits could be displayed in another order.
        QTest::newRow("Arabic with direction marks") << QStringLiteral(u"\u200fجدول الصباح\u200e 1")
                                                     << QStringLiteral(u"\u200fجدول الصباح\u200e 1")
                                                     << QStringLiteral(u"\u200fجدول الصباح\u200e 1");
    }

    void shown_text()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QCOMPARE(Field_Text(text), field);
        QCOMPARE(Shown_Text(text), shown);
    }
};

QTEST_GUILESS_MAIN(TTest_Output_File)
#include "test_output_file.moc"
