// jaras-clock-sim: a simulated bell clock on TCP, for trying Jaras without a clock, for
// training, and for tests of the links and jobs.

#include "clock-sim/clock_simulator.h"
#include "device/image_dump.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// Reads one numeric option into `value` and says whether it was usable. An option that was not
// given counts as success and leaves `value` alone, so the defaults of TSimulator_Options stay in
// force.
bool Read_Int(const QCommandLineParser& parser, const QString& name, int& value)
{
    // isSet is false when only a declared default applies. The "3" and "24" declared for
    // --calendar and --hours are therefore never read here and must agree with Calendar_Mode and
    // Hour_System in the struct.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    value = parser.value(name).toInt(&ok);
    // Zero is accepted because it is the "off" value of the faults; text such as "abc" and
    // negative numbers are refused.
    return ok && value >= 0;
}

// "POS=VALUE,..." with positions 0-18 of the status reply and byte values.
bool Read_Status_Bytes(const QString& text, QMap<int, int>& bytes)
{
    // Traced: "8=2,9=31" gives {8: 2, 9: 31}. Empty parts are kept by the split, so a trailing
    // comma makes an empty pair and the whole text is refused.
    for (const QString& pair : text.split(QLatin1Char(','))) {
        bool position_ok = false;
        bool value_ok = false;
        const int position = pair.section(QLatin1Char('='), 0, 0).trimmed().toInt(&position_ok);
        // Base 0 lets the value be written as 152 or 0x98; a leading 0 means octal, so 010 is 8.
        // Everything after the first '=' is taken, so "2=1=5" fails as a number.
        const int value = pair.section(QLatin1Char('='), 1).trimmed().toInt(&value_ok, 0);
        // The upper limit keeps the last two bytes of the reply out of reach.
        if (!position_ok || !value_ok || !pair.contains(QLatin1Char('=')) || position < 0
            || position >= Status_Reply_Length - 2 || value < 0 || value > 255)
            return false;
        // Inserting replaces an earlier entry, so the last of two pairs with the same position
        // wins. Pairs read before a bad one stay in the map, which is harmless only because the
        // caller exits on false.
        bytes.insert(position, value);
    }
    return !bytes.isEmpty();
}

}  // namespace

// Every option is checked before the port is opened. The exit code is 2 for a wrong option value,
// 1 when listening fails, and otherwise what the event loop returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("jaras-clock-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated bell clock: answers every frame as the clock does and prints one line per frame."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("listen"), QStringLiteral("Address and port to listen on (port 0 picks a free one)."), QStringLiteral("ADDR:PORT"), QStringLiteral("127.0.0.1:5566")},
        {QStringLiteral("dump"), QStringLiteral("Write each received image to FILE as text lines."), QStringLiteral("FILE")},
        {QStringLiteral("date"), QStringLiteral("Clock date reported (default: the computer's)."), QStringLiteral("YYYY-MM-DD")},
        {QStringLiteral("time"), QStringLiteral("Clock time reported (default: the computer's)."), QStringLiteral("HH:MM:SS")},
        {QStringLiteral("hijri"), QStringLiteral("Hijri date reported."), QStringLiteral("YYYY-MM-DD"), QStringLiteral("1448-06-24")},
        {QStringLiteral("calendar"), QStringLiteral("Calendar mode reported: 1 Gregorian, 2 Hijri, 3 both."), QStringLiteral("N"), QStringLiteral("3")},
        {QStringLiteral("hours"), QStringLiteral("Hour system reported: 12 or 24."), QStringLiteral("N"), QStringLiteral("24")},
        {QStringLiteral("silent-from"), QStringLiteral("Answer no frame from frame N of a connection on."), QStringLiteral("N")},
        {QStringLiteral("delay-ms"), QStringLiteral("Answer every frame MS milliseconds late."), QStringLiteral("MS")},
        {QStringLiteral("corrupt-reply"), QStringLiteral("Change one byte of the reply to frame N."), QStringLiteral("N")},
        {QStringLiteral("short-reply"), QStringLiteral("Leave the last byte off the reply to frame N."), QStringLiteral("N")},
        {QStringLiteral("drop-after"), QStringLiteral("Close the connection after frame N."), QStringLiteral("N")},
        {QStringLiteral("refuse"), QStringLiteral("Close every connection at once.")},
        {QStringLiteral("bogus-status"), QStringLiteral("Answer the status request with a well-formed reply whose date "
                                                        "and time cannot be: 2049/32/52 25:61:61, Hijri 1466/97/100.")},
        {QStringLiteral("status-bytes"), QStringLiteral("Set bytes of the status reply before its checksum is made, "
                                                        "e.g. 2=152 (another command) or 8=2,9=31 (February 31st)."),
         QStringLiteral("POS=VALUE,...")},
        {QStringLiteral("status-bad-checksum"), QStringLiteral("Send the status reply with a wrong checksum.")},
        {QStringLiteral("status-raw"), QStringLiteral("Answer the status request with exactly these bytes, in hex."),
         QStringLiteral("HEX")},
        {QStringLiteral("once"), QStringLiteral("Stop after one complete programming run.")},
        {QStringLiteral("max-seconds"), QStringLiteral("Stop after S seconds."), QStringLiteral("S")},
    });
    // On --help or an unknown option this call ends the process itself, so the code below sees
    // only known options.
    parser.process(app);

    QTextStream err(stderr);
    TSimulator_Options options;
    int max_seconds = 0;
    const QString listen = parser.value(QStringLiteral("listen"));
    // The last colon separates the port, so an IPv6 address keeps its own: "::1:5566" becomes
    // address "::1" and port 5566.
    const int colon = listen.lastIndexOf(QLatin1Char(':'));
    bool port_ok = false;
    // With no colon, or with nothing before it as in ":5566", port_ok stays false and the value is
    // refused below.
    const int port = colon > 0 ? listen.mid(colon + 1).toInt(&port_ok) : 0;
    const QDate hijri = QDate::fromString(parser.value(QStringLiteral("hijri")), QStringLiteral("yyyy-MM-dd"));
    bool numbers_ok = Read_Int(parser, QStringLiteral("silent-from"), options.Silent_From)
        && Read_Int(parser, QStringLiteral("delay-ms"), options.Delay_Ms)
        && Read_Int(parser, QStringLiteral("corrupt-reply"), options.Corrupt_Reply)
        && Read_Int(parser, QStringLiteral("short-reply"), options.Short_Reply)
        && Read_Int(parser, QStringLiteral("drop-after"), options.Drop_After)
        && Read_Int(parser, QStringLiteral("calendar"), options.Calendar_Mode)
        && Read_Int(parser, QStringLiteral("hours"), options.Hour_System)
        && Read_Int(parser, QStringLiteral("max-seconds"), max_seconds);
    // The range check must come before the cast to quint16 further down: 65536 would wrap to 0
    // there and silently pick a free port.
    if (!port_ok || port < 0 || port > 65535 || !numbers_ok || !hijri.isValid()) {
        err << "jaras-clock-sim: wrong option value; see --help\n";
        return 2;
    }
    // A Hijri date is not a Gregorian one, but the three numbers parse the same way.
    options.Hijri_Year = hijri.year();
    options.Hijri_Month = hijri.month();
    options.Hijri_Day = hijri.day();
    options.Refuse = parser.isSet(QStringLiteral("refuse"));
    // The positions follow the order of the help text: 7-9 year, month and day, 10-12 the time,
    // 13-15 the Hijri date. Years are given by their last two digits, 49 for 2049 and 66 for 1466.
    if (parser.isSet(QStringLiteral("bogus-status")))
        options.Status_Bytes = {{7, 49}, {8, 32}, {9, 52}, {10, 25}, {11, 61}, {12, 61}, {13, 66}, {14, 97}, {15, 100}};
    // This runs after --bogus-status on the same map, so both can be combined: adding 8=2 changes
    // only the month and keeps the other impossible values.
    if (parser.isSet(QStringLiteral("status-bytes"))
        && !Read_Status_Bytes(parser.value(QStringLiteral("status-bytes")), options.Status_Bytes)) {
        err << "jaras-clock-sim: --status-bytes takes POS=VALUE pairs, POS 0-18, VALUE 0-255\n";
        return 2;
    }
    options.Status_Bad_Checksum = parser.isSet(QStringLiteral("status-bad-checksum"));
    if (parser.isSet(QStringLiteral("status-raw"))) {
        const QByteArray hex = parser.value(QStringLiteral("status-raw")).toLatin1();
        options.Status_Raw = QByteArray::fromHex(hex);
        // fromHex skips characters that are not hex and pads an odd digit count, so converting
        // back and comparing finds both: "abc" comes back as "0abc". An empty result is refused
        // because an empty Status_Raw means the option is off.
        if (options.Status_Raw.isEmpty() || options.Status_Raw.toHex() != hex.toLower()) {
            err << "jaras-clock-sim: --status-raw takes bytes in hex, two digits each\n";
            return 2;
        }
    }
    // One of the two options is enough; the other half comes from the computer, so --time 08:00:00
    // alone means today at eight. With neither, Clock stays invalid, which selects the computer's
    // clock.
    if (parser.isSet(QStringLiteral("date")) || parser.isSet(QStringLiteral("time"))) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate date = parser.isSet(QStringLiteral("date"))
            ? QDate::fromString(parser.value(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd")) : now.date();
        const QTime time = parser.isSet(QStringLiteral("time"))
            ? QTime::fromString(parser.value(QStringLiteral("time")), QStringLiteral("HH:mm:ss")) : now.time();
        if (!date.isValid() || !time.isValid()) {
            err << "jaras-clock-sim: wrong --date or --time; see --help\n";
            return 2;
        }
        options.Clock = QDateTime(date, time);
    }

    TClock_Simulator simulator(options);
    if (!simulator.Listen(listen.left(colon), quint16(port))) {
        err << "jaras-clock-sim: cannot listen on " << listen << "\n";
        return 1;
    }
    // Prints the port really in use, which a caller that asked for port 0 can learn only here. The
    // flush matters when stdout is a pipe, where the line would otherwise wait in the buffer.
    std::printf("PORT %d\n", int(simulator.Port()));
    std::fflush(stdout);
    // Connecting after Listen loses no line, since connections are served only once the event loop
    // runs.
    QObject::connect(&simulator, &TClock_Simulator::Frame_Logged, [](const QString& line) {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    });
    const QString dump = parser.value(QStringLiteral("dump"));
    const bool once = parser.isSet(QStringLiteral("once"));
    // The captures by reference hold because everything captured lives in main until exec returns.
    QObject::connect(&simulator, &TClock_Simulator::Programming_Finished, [&] {
        const QString why = dump.isEmpty() ? QString() : Write_Image_Dump(dump, simulator.Image).Text;
        if (!why.isEmpty())
            err << "jaras-clock-sim: cannot write " << dump << ": " << why << "\n";
        // The short wait keeps the event loop running after the last frame, so socket work still
        // pending can finish before the program quits.
        if (once)
            QTimer::singleShot(100, &app, &QCoreApplication::quit);
    });
    // Without --max-seconds the value is 0 and no timer is set, so only --once or an outside stop
    // ends the run.
    if (max_seconds > 0)
        QTimer::singleShot(max_seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
