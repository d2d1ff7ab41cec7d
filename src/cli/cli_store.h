#pragma once
// The store as the commands on alarms and alarm tables use it: the current data folder's
// database, connected once per command, and the lookups those commands share.

#include "cli_command.h"
#include "cli_desktop.h"
#include "cli_prompts.h"
#include "store/data_module.h"
#include "store/remarks.h"

#include <functional>
#include <memory>

class TCli_Store
{
public:
    explicit TCli_Store(TCli_Context& context) : Context(context) {}

    TCli_Context& Context;
    // Removes the old prepared sound folder and names folders the operator must open.
    TCli_Desktop Desktop{Context.Prompts};
    TForm_DataModule Data_Module;
    std::unique_ptr<TRemarks> Store;

    // First column of the first row as text; empty when there is none.
    QString Value(const QString& statement, const QVariantList& parameters = {})
    {
        return Data_Module.Get_Query_Value(statement, parameters);
    }

    // The table named `name` (letter case ignored), or the active one when `name` is empty.
    // -1 after telling the operator why there is none.
    int Resolve_Table(const QString& name);
    // The stored spelling of a table's name.
    QString Table_Name(int profile_id);
};

// Picks the data folder, connects to its database and reads the sound delay, then runs
// `body`. A database error, which the store leaves to its caller, ends the command with
// its text and exit status 1, as the window shows it in a message box.
int Run_With_Store(TCli_Context& context, const std::function<int(TCli_Store&)>& body);

// A value printed as one tab-separated field: tabs and line breaks inside it would split
// the line, so they become blanks.
QString Field_Text(const QString& value);
