#pragma once
// The link options shared by the commands that talk to the clock (--ip, --port, --usb,
// --panel), the job input they lead to, and how a job's outcome is reported on the
// command line: as the window's end handler shows it, but on stdout or stderr.

#include "cli/cli_command.h"
#include "device/clock_job.h"

#include <cstdint>
#include <memory>

class TFtdi_Driver;

struct TCli_Link_Options
{
    bool Usb = false;
    // --ip given (an empty address too, which means the clock's own access point).
    bool Address_Given = false;
    QString Address;
    quint16 Port = Clock_Port;
    std::uint8_t Panel_Number = 0;

    // Only the wireless link without --ip needs the address stored in the data folder.
    bool Needs_Stored_Address() const { return !Usb && !Address_Given; }
};

// For Parse_Command_Arguments.
QStringList Link_Value_Options();
QStringList Link_Flag_Options();
// Reads the link options of a parsed command line; false with `error` on wrong usage.
bool Read_Link_Options(const TCommand_Arguments& parsed, TCli_Link_Options& link, QString& error);
// Refuses an --ip given empty; false with `error` then.
bool Read_Address_Option(const TCommand_Arguments& parsed, QString& error);
// Reads --port (1 to 65535) when given; false with `error` on a value that is not a port.
bool Read_Port_Option(const TCommand_Arguments& parsed, quint16& port, QString& error);
// Help lines of the link options.
QString Link_Options_Usage();

// One clock job run on the command's own thread: nothing else happens meanwhile, so no
// worker is needed, and the link is closed before Run returns.
class TCli_Clock_Job
{
public:
    TCli_Clock_Job(TCli_Context& context, const TCli_Link_Options& link);
    ~TCli_Clock_Job();
    TCli_Clock_Job(const TCli_Clock_Job&) = delete;
    TCli_Clock_Job& operator=(const TCli_Clock_Job&) = delete;

    // Link, language, data folder and clock already filled in; the address given or stored.
    TClock_Job_Input Input;
    TClock_Job_Events Events;

    // Runs the job and reports its outcome text: after success on stdout (when there is
    // one), after failure on stderr. Returns Exit_Done or Exit_Failed.
    int Run();

private:
    // Adds the ended job to the data folder's record of clock jobs.
    void Record(const TClock_Job_Outcome& outcome);

    TCli_Context& Context;
    std::unique_ptr<TFtdi_Driver> Own_Driver;
};

// The computer's present time, through the seam when tests set one.
QDateTime Computer_Now(const TCli_Context& context);
