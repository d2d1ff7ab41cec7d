#include "cli/cli_clock_link.h"

#include "cli/cli_prompts.h"
#include "core/program_values.h"
#include "core/time_source.h"
#include "device/job_recording.h"
#include "device/libftdi_driver.h"
#include "store/data_folders.h"

#include <QTextStream>

namespace {

const QString Ip_Option = QStringLiteral("--ip");
const QString Port_Option = QStringLiteral("--port");
const QString Panel_Option = QStringLiteral("--panel");
const QString Usb_Option = QStringLiteral("--usb");

// Messages are written for message boxes, where a lone CR breaks the line.
QString As_Lines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

bool Read_Address_Option(const TCommand_Arguments& parsed, QString& error)
{
    // The window's empty box falls back to the clock's own access point; a script that
    // passes an empty variable means no such thing, and would dial an address it never named.
    if (!parsed.Values.contains(Ip_Option) || !parsed.Values.value(Ip_Option).trimmed().isEmpty())
        return true;
    error = QStringLiteral("--ip needs an address (leave --ip out to use the data folder's stored one)");
    return false;
}

QStringList Link_Value_Options()
{
    return {Ip_Option, Port_Option, Panel_Option};
}

QStringList Link_Flag_Options()
{
    return {Usb_Option};
}

bool Read_Port_Option(const TCommand_Arguments& parsed, quint16& port, QString& error)
{
    if (!parsed.Values.contains(Port_Option))
        return true;
    const QString given = parsed.Values.value(Port_Option);
    bool number = false;
    const uint value = given.toUInt(&number);
    if (!number || value < 1 || value > 65535) {
        error = QStringLiteral("--port must be a whole number from 1 to 65535, not \"%1\"").arg(given);
        return false;
    }
    port = quint16(value);
    return true;
}

bool Read_Link_Options(const TCommand_Arguments& parsed, TCli_Link_Options& link, QString& error)
{
    link = {};
    link.Usb = parsed.Flags.contains(Usb_Option);
    link.Address_Given = parsed.Values.contains(Ip_Option);
    link.Address = parsed.Values.value(Ip_Option);
    if (!Read_Address_Option(parsed, error) || !Read_Port_Option(parsed, link.Port, error))
        return false;
    // An option of the other link would be ignored silently; say so instead, since the
    // operator meant something by it.
    if (link.Usb && (link.Address_Given || parsed.Values.contains(Port_Option))) {
        error = QStringLiteral("--ip and --port are for the wireless link, not --usb");
        return false;
    }
    if (parsed.Values.contains(Panel_Option)) {
        if (!link.Usb) {
            error = QStringLiteral("--panel needs --usb: wireless frames always carry address 0");
            return false;
        }
        const QString given = parsed.Values.value(Panel_Option);
        bool number = false;
        const uint value = given.toUInt(&number);
        if (!number || value < 1 || value > 255) {
            error = QStringLiteral("--panel must be a whole number from 1 to 255, not \"%1\"").arg(given);
            return false;
        }
        link.Panel_Number = std::uint8_t(value);
    }
    return true;
}

QString Link_Options_Usage()
{
    return QStringLiteral(
        "  --ip ADDR     the clock's address: four numbers from 0 to 255 joined by points, or a\n"
        "                host name (default: the one stored in the data folder; an empty ADDR\n"
        "                is refused)\n"
        "  --port N      the TCP port, 1 to 65535 (default 5566)\n"
        "  --usb         use the USB link (the clock's FTDI adapter) instead of Wi-Fi\n"
        "  --panel N     with --usb: the clock's address byte, 1 to 255 (default 0)\n");
}

QDateTime Computer_Now(const TCli_Context& context)
{
    return context.Seams.Clock ? context.Seams.Clock->Now() : QDateTime::currentDateTime();
}

TCli_Clock_Job::TCli_Clock_Job(TCli_Context& context, const TCli_Link_Options& link) : Context(context)
{
    Input.Wireless = !link.Usb;
    Input.Address = link.Address;
    Input.Dialer = context.Seams.Dialer;
    Input.Port = link.Port;
    Input.Connect_Timeout_Ms = Clock_Connect_Timeout_Ms;
    Input.Read_Timeout_Ms = context.Seams.Read_Timeout_Ms;
    Input.Panel_Number = link.Panel_Number;
    if (link.Usb) {
        Input.Usb_Driver = context.Seams.Usb_Driver;
        if (!Input.Usb_Driver) {
            Own_Driver = std::make_unique<TLibftdi_Driver>();
            Input.Usb_Driver = Own_Driver.get();
        }
    }
    Input.Data_Folder_Name = Data_Folder_Name;
    Input.Arabic = Is_Arabic;
    Input.Clock = context.Seams.Clock;
    Input.Sleep_Ms = context.Seams.Sleep_Ms;
}

TCli_Clock_Job::~TCli_Clock_Job() = default;

int TCli_Clock_Job::Run()
{
    const TClock_Job_Outcome outcome = TClock_Job(Input, Events).Execute();
    // As the window's end handler: the outcome text is shown once, whatever the outcome.
    const QString& text = outcome.Message;
    if (outcome.Succeeded) {
        if (!text.isEmpty())
            Context.Out << As_Lines(text) << '\n';
        Context.Out.flush();
    } else if (!text.isEmpty()) {
        Context.Prompts.Show_Message(TMessage_Kind::Error, text);
    }
    Record(outcome);
    Context.Err.flush();
    return outcome.Succeeded ? Exit_Done : Exit_Failed;
}

void TCli_Clock_Job::Record(const TClock_Job_Outcome& outcome)
{
    // A job that needed no data folder (an address given) is recorded in the one that
    // start-up would choose, when there is one; with none, there is nowhere to record it.
    QString folder_path = Data_Folder_Path;
    if (folder_path.isEmpty()) {
        QString folder;
        QString error;
        if (!Choose_Current_Folder(Context.Options, List_Data_Folders(Context.Options.Root), folder, error))
            return;
        folder_path = Context.Options.Root + folder;
        if (Input.Data_Folder_Name.isEmpty())
            Input.Data_Folder_Name = folder;
    }
    // The run's outcome stands whatever happens here: a record that cannot be written is
    // only told.
    const TRecord_Write written =
        Record_Clock_Job(folder_path, Input, outcome, outcome.Message, Computer_Now(Context));
    if (!written.Written)
        Context.Prompts.Show_Message(TMessage_Kind::Warning, written.Problem.In(Input.Arabic));
}
