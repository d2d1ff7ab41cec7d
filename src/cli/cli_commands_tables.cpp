/*
 * Carries out the commands that list, create, rename, delete and reorder alarm tables, and
 * describes them for the command list. A run first parses its words and ends with a usage error
 * when they are malformed; only then does it hand a lambda to Run_With_Store, which supplies the
 * store to work on. Rename, delete and move share one reader for the name or --table-id form, and
 * turn that choice into an id inside the lambda, where the store is at hand. The lambda shows the
 * store's refusals and notices as messages and returns the exit status.
 */
#include "cli/cli_commands_tables.h"

#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/texts.h"

#include <QTextStream>

// Each entry gives the command's words, its argument pattern, a one-line summary, the long help
// and the function to run. The help describes how those functions behave, such as exit status 1
// for a declined delete, so text and function have to change together.
QList<TCli_Command> Table_Commands()
{
    return {
        {QStringLiteral("tables"), QString(), QStringLiteral("list the alarm tables; * marks the active one"),
         QStringLiteral("Prints one line per alarm table in the order of the window's alarm-table box, with\n"
                        "tab-separated fields: sort_id, id, name, number of alarms, and \"*\" for the active\n"
                        "table (empty for the others).\n"),
         &Run_Tables},
        {QStringLiteral("table add"), QStringLiteral("NAME"), QStringLiteral("create the alarm table NAME"),
         QStringLiteral("Creates the alarm table NAME at the end of the order and makes it the active table,\n"
                        "as the window's button does. Prints its id. Refuses a NAME that is empty, only\n"
                        "blanks, or holds a tab, a line break or another control character, and a name that\n"
                        "another table has, letter case ignored.\n"),
         &Run_Table_Add},
        {QStringLiteral("table rename"), QStringLiteral("OLD NEW | --table-id N NEW"),
         QStringLiteral("rename the alarm table OLD to NEW"),
         QStringLiteral("Gives the alarm table OLD (letter case ignored), or the table with the id N, the name\n"
                        "NEW. Refuses NEW as table add refuses a name; changing only the letter case of the\n"
                        "table's own name is allowed. When OLD matches more than one table (names that\n"
                        "differ only in letter case, as a copied database may hold), nothing changes and\n"
                        "their ids are listed: choose one with --table-id.\n"),
         &Run_Table_Rename},
        {QStringLiteral("table delete"), QStringLiteral("NAME | --table-id N"),
         QStringLiteral("delete the alarm table NAME and its alarms"),
         QStringLiteral("Deletes the alarm table NAME (or the table with the id N) with all its alarms and\n"
                        "their stored sound files. It asks first: without --yes the answer is Cancel and\n"
                        "nothing is deleted (exit status 1). When the active table is deleted, the first\n"
                        "remaining table becomes active, as in the window. A NAME that matches more than one\n"
                        "table deletes nothing: their ids are listed, for --table-id.\n"),
         &Run_Table_Delete},
        {QStringLiteral("table move"), QStringLiteral("NAME POSITION | --table-id N POSITION"),
         QStringLiteral("move the alarm table NAME to POSITION"),
         QStringLiteral("Moves the alarm table NAME (or the table with the id N) to POSITION (1 is the first)\n"
                        "of the order, the others keeping their order, and stores the order 1, 2, 3 ... as\n"
                        "the ordering dialog does.\n"),
         &Run_Table_Move},
    };
}

namespace {

// The window ends silently on an empty answer; a command line that gave one is told why.
// Returns Exit_Failed.
int Name_Refused(TCli_Context& context, TTable_Name_Check check)
{
    if (check == TTable_Name_Check::Gone)
        return Exit_Failed;  // The rename's notice has said that the table no longer exists.
    context.Prompts.Show_Message(check == TTable_Name_Check::Used ? TMessage_Kind::Warning : TMessage_Kind::Error,
                                 Table_Name_Check_Message(check));
    return Exit_Failed;
}

// A command's table as its first word, or --table-id in that word's place, followed by
// `rest_count` more words. False with a usage error text.
bool Read_Table_Words(const QStringList& args, int rest_count, TCommand_Arguments& parsed, TTable_Choice& choice,
                      QStringList& rest, QString& error)
{
    // The parser gets a range wide enough for both forms; which count is right depends on
    // --table-id and is settled below.
    if (!Parse_Command_Arguments(args, rest_count, rest_count + 1, parsed, error, {QStringLiteral("--table-id")}))
        return false;
    const bool by_id = parsed.Values.contains(QStringLiteral("--table-id"));
    // With rest_count 1, as for rename, "OLD NEW" gives 2 words against 1 + 1 and "--table-id 3
    // NEW" gives 1 against 1 + 0, so both pass. "NEW" alone gives 1 against 2 and is told that the
    // table is missing; "--table-id 3 OLD NEW" gives 2 against 1 and is told that the id replaces
    // the name.
    if (parsed.Positionals.size() != rest_count + (by_id ? 0 : 1)) {
        error = by_id ? QStringLiteral("--table-id N takes the place of the table's name")
                      : QStringLiteral("the alarm table is missing: give its name or --table-id N");
        return false;
    }
    // The count check leaves exactly rest_count words here, which is why rename and move take
    // rest.first() without testing for an empty list.
    rest = parsed.Positionals.mid(by_id ? 0 : 1);
    return Read_Table_Choice(parsed, by_id ? QString() : parsed.Positionals.first(), choice, error);
}

// Lists the table ids in the order of Fill_Profile_List, which is the order that POSITION of table
// move counts in.
QVector<int> Table_Ids_In_Order(TRemarks& store)
{
    QVector<int> ids;
    for (const TList_Entry& entry : store.Fill_Profile_List(false).Entries)
        ids << entry.Id;
    return ids;
}

}  // namespace

int Run_Tables(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error))
        return context.Usage_Error(error);

    return Run_With_Store(context, [](TCli_Store& store) {
        for (const TRemarks::TProfile_Row& row : store.Store->Profile_Rows())
            store.Context.Out << row.Sort_Id << '\t' << row.Id << '\t' << Field_Text(row.Name) << '\t'
                              << row.Alarm_Count << '\t' << (row.Active ? "*" : "") << '\n';
        return int(Exit_Done);
    }, TConnect_Purpose::Reading_Only);
}

int Run_Table_Add(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, 1, parsed, error))
        return context.Usage_Error(error);
    const QString name = parsed.Positionals.first();

    return Run_With_Store(context, [&name](TCli_Store& store) {
        const TTable_Result added = store.Store->AddNewConfiguration(name);
        if (!added.Stored())
            return Name_Refused(store.Context, added.Check);
        store.Context.Out << added.Id << '\n';
        // The casts to int give the lambda's returns one type, which the deduction of its return
        // type requires.
        return int(Exit_Done);
    });
}

int Run_Table_Rename(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    TTable_Choice choice;
    QStringList rest;
    QString error;
    if (!Read_Table_Words(args, 1, parsed, choice, rest, error))
        return context.Usage_Error(error);
    const QString new_name = rest.first();

    return Run_With_Store(context, [&](TCli_Store& store) {
        const int id = store.Resolve_Table(choice);
        if (id < 0)
            return int(Exit_Failed);
        const TTable_Result renamed = store.Store->Update_AlarmGroup(id, new_name);
        // Shown before the outcome is looked at, because notices can come with a failure too.
        // Name_Refused stays silent when the table is gone and relies on this line having told the
        // operator.
        Show(store.Context.Prompts, renamed.Notices);
        return renamed.Stored() ? int(Exit_Done) : Name_Refused(store.Context, renamed.Check);
    });
}

int Run_Table_Delete(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    TTable_Choice choice;
    QStringList rest;
    QString error;
    if (!Read_Table_Words(args, 0, parsed, choice, rest, error))
        return context.Usage_Error(error);

    return Run_With_Store(context, [&choice](TCli_Store& store) {
        const int id = store.Resolve_Table(choice);
        if (id < 0)
            return int(Exit_Failed);
        // The question names the table found by its id, so an operator who typed only --table-id
        // still sees which table is meant. Any answer but OK ends here, before the store is
        // changed.
        if (!store.Context.Prompts.Ask_Ok_Cancel(Delete_Table_Question(store.Table_Name(id)), TMessage_Kind::Warning))
            return int(Exit_Failed);
        // A sound file that cannot be moved keeps the whole table; its notice says so.
        // The first remaining table becomes active with the delete, as in the window.
        const TDelete_Result deleted = store.Store->Delete_AlarmGroup(id);
        Show(store.Context.Prompts, deleted.Notices);
        return int(deleted.Deleted ? Exit_Done : Exit_Failed);
    });
}

int Run_Table_Move(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    TTable_Choice choice;
    QStringList rest;
    QString error;
    if (!Read_Table_Words(args, 1, parsed, choice, rest, error))
        return context.Usage_Error(error);
    // Whether POSITION is a number can be told without the store, so that is refused first; its
    // upper limit is the number of tables and has to wait until the store is there.
    bool number = false;
    const int position = rest.first().toInt(&number);
    if (!number)
        return context.Usage_Error(QStringLiteral("POSITION must be a whole number, not \"%1\"").arg(rest.first()));

    return Run_With_Store(context, [&](TCli_Store& store) {
        const int id = store.Resolve_Table(choice);
        if (id < 0)
            return int(Exit_Failed);
        QVector<int> ids = Table_Ids_In_Order(*store.Store);
        if (position < 1 || position > ids.size())
            return store.Context.Usage_Error(
                QStringLiteral("POSITION must be from 1 to %1, not %2").arg(ids.size()).arg(position));
        // The table is taken out before it is put back, so that position - 1 is its final index.
        // With ids 5, 7, 9, 12, moving 5 to position 3 leaves 7, 9, 12 and then gives 7, 9, 5, 12.
        // The last position, 4, inserts at index 3 of the three remaining ids, which appends.
        ids.removeOne(id);
        ids.insert(position - 1, id);
        // The store gets the complete list of ids, not just the moved one, since the other tables'
        // places shift with it.
        store.Store->Update_Profile_Order(ids);
        return int(Exit_Done);
    });
}
