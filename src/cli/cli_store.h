#pragma once
// The store as the commands on alarms and alarm tables use it: the current data folder's
// database, connected once per command, and the lookups those commands share.

#include "core/shown_text.h"
#include "cli/cli_command.h"
#include "cli/cli_desktop.h"
#include "cli/cli_prompts.h"
#include "store/data_module.h"
#include "store/remarks.h"

#include <functional>
#include <memory>

// How a command names its alarm table: by --table-id, by name (--table or a word of the
// command), or neither for the active table.
struct TTable_Choice
{
    QString Name;
    // From --table-id; -1 when it was not given.
    int Id = -1;
};

// Takes --table-id from `parsed`, else `name`. False with a usage error text when the id
// is not a whole number or comes together with a name.
bool Read_Table_Choice(const TCommand_Arguments& parsed, const QString& name, TTable_Choice& choice, QString& error);

class TCli_Store
{
public:
    explicit TCli_Store(TCli_Context& context) : Context(context) {}

    TCli_Context& Context;
    // Removes the old prepared sound folder and names folders the operator must open.
    TCli_Desktop Desktop{Context.Prompts};
    TForm_DataModule Data_Module;
    std::unique_ptr<TRemarks> Store;

    // The table with the chosen id, else the one table with the chosen name (letter case
    // ignored), else the active one. -1 after telling the operator why there is none, or
    // which ids share the name when more than one table has it.
    int Resolve_Table(const TTable_Choice& choice);
    // The stored spelling of a table's name.
    QString Table_Name(int profile_id);
};

// Tells the operator that no alarm has this id; returns Exit_Failed.
int No_Such_Alarm(TCli_Context& context, int id);

// Picks the data folder, connects to its database and reads the sound delay, then runs
// `body`. A database error, which the store leaves to its caller, ends the command with
// its text and exit status 1, as the window shows it in a message box. A command that
// only reads says so: it then works on a read-only folder too, and cannot change a thing.
int Run_With_Store(TCli_Context& context, const std::function<int(TCli_Store&)>& body,
                   TConnect_Purpose purpose = TConnect_Purpose::Changes);

