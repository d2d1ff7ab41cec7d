// Commands that show the alarm list as the window's list does: its rows under the
// filter boxes' choices, the panel flags of the pop-up menu, and the column chooser.

#include "cli/cli_commands_list.h"

#include "cli/cli_alarm_entry.h"
#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "store/grid_columns.h"

#include <QTextStream>

#include <limits>

// The two-word names are whole entries of their own, and "columns" is both a command and the first
// word of two others. The field list in the help of "alarm list" follows List_Columns and must
// change with it.
QList<TCli_Command> List_Commands()
{
    return {
        {QStringLiteral("alarm list"), QStringLiteral("[--table NAME | --table-id N] [filters]"),
         QStringLiteral("list the alarms of a table as the window's list does"),
         QStringLiteral("Prints the alarms of the alarm table (default: the active one; --table-id N for the\n"
                        "table with the id N, where a NAME is shared) that pass the window's\n"
                        "filter boxes, in the window's list order, under a header line. The filters, as the\n"
                        "window shows them at start when none is given:\n"
                        "  --days LIST     the ticked weekdays: sat,sun,mon,tue,wed,thu,fri or all (default all)\n"
                        "  --outputs LIST  the ticked outputs: 1 to 8, e.g. 1,2, or all (default all)\n"
                        "  --lessons       lesson alarms only\n"
                        "  --priority      lesson alarms with priority only\n"
                        "  --display-off   lesson alarms that switch the panel off only\n"
                        "With every day and output ticked every alarm is listed; otherwise an alarm is listed\n"
                        "when one of its weekdays and one of its outputs are ticked, so an alarm with no\n"
                        "weekday or no output is not. An empty LIST ticks nothing. Tab-separated fields: id,\n"
                        "r_time, a_finishtime, lesson_finish_time1, AlarmType, task_name, a_filename,\n"
                        "F_Duration, C_Duration, d1 ... d7 (Saturday ... Friday), o1, o2, hasPriority,\n"
                        "isDisplayOff. Prayer names and alarm types are in the --lang language.\n"),
         &Run_Alarm_List},
        {QStringLiteral("alarm flag"), QStringLiteral("ID priority|display-off"),
         QStringLiteral("switch a lesson alarm's panel flag"),
         QStringLiteral("Switches the priority or the display-off flag of the lesson alarm ID, as the window's\n"
                        "pop-up menu does, and prints its new state: on or off. Refused (exit status 1) for\n"
                        "an alarm that is not shown on the panel as a lesson, and for an id that no alarm has.\n"),
         &Run_Alarm_Flag},
        {QStringLiteral("columns"), QString(), QStringLiteral("list the alarm list's columns, shown or hidden"),
         QStringLiteral("Prints the 19 columns the window's column chooser offers, one a line, tab-separated:\n"
                        "index (0 to 18), title in the --lang language, and shown or hidden.\n"),
         &Run_Columns},
        {QStringLiteral("columns show"), QStringLiteral("N..."), QStringLiteral("show the alarm list's columns N..."),
         QStringLiteral("Shows the columns with these indexes (0 to 18, see columns) in the window's alarm\n"
                        "list and stores that, as ticking them in the column chooser does.\n"),
         &Run_Columns_Show},
        {QStringLiteral("columns hide"), QStringLiteral("N..."), QStringLiteral("hide the alarm list's columns N..."),
         QStringLiteral("Hides the columns with these indexes (0 to 18, see columns) in the window's alarm\n"
                        "list and stores that, as unticking them in the column chooser does.\n"),
         &Run_Columns_Hide},
    };
}

namespace {

// These names serve twice, as the printed header and as the field names looked up in Query_Time. A
// renamed or added entry must therefore exist in that query, and a new order moves the columns
// that scripts read. The 20 entries are separate from the columns the chooser counts.
const char* const List_Columns[] = {"id",          "r_time",      "a_finishtime", "lesson_finish_time1", "AlarmType",
                                    "task_name",   "a_filename",  "F_Duration",   "C_Duration",          "d1",
                                    "d2",          "d3",          "d4",           "d5",                  "d6",
                                    "d7",          "o1",          "o2",           "hasPriority",         "isDisplayOff"};

// Prints whatever rows Query_Time holds at the moment, so Filter_List has to run first. If no
// alarm passes the filter, the header line is still printed and nothing follows it.
void Write_Listed_Alarms(TCli_Store& store)
{
    // The converted names are kept in a list because the row loop uses them again for its lookups.
    QStringList header;
    for (const char* column : List_Columns)
        header << QString::fromLatin1(column);
    QTextStream& out = store.Context.Out;
    out << header.join(QLatin1Char('\t')) << '\n';
    TQuery& rows = *store.Store->Query_Time;
    // This moves the store's own cursor, not a copy, so afterwards the query stands past its last
    // row.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList fields;
        for (const QString& column : header) {
            const QVariant value = rows.Field(column);
            // A null becomes an empty field instead of being skipped, which keeps 19 tabs in every
            // row.
            fields << (value.isNull() ? QString() : Field_Text(value.toString()));
        }
        out << fields.join(QLatin1Char('\t')) << '\n';
    }
}

// Accepts the text only if all of it is a whole number that fits an int: "12" passes, "12a" does
// not. On failure id is left at 0, so the result must be tested before id is used. Negative
// numbers pass here and are left to the lookup.
bool Read_Id(const QString& text, int& id)
{
    bool number = false;
    id = text.toInt(&number);
    return number;
}

// Does the work of both "columns show" and "columns hide", which differ only in the value of
// shown. At least one index is required, with no practical upper limit. The stored choice does not
// affect "alarm list", whose fields are fixed in List_Columns.
int Store_Column_Visibility(TCli_Context& context, const QStringList& args, bool shown)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 1, std::numeric_limits<int>::max(), parsed, error))
        return context.Usage_Error(error);
    // Every index is checked before any is stored, so a typo changes nothing.
    QVector<int> columns;
    // For "columns hide 3 99" the loop accepts 3, refuses 99 and returns, so the store is not even
    // opened.
    for (const QString& text : parsed.Positionals) {
        bool number = false;
        const int column = text.toInt(&number);
        // The number test is needed beside the range test: a failed conversion yields 0, and a
        // mistyped word would otherwise pass as column 0.
        if (!number || column < 0 || column >= Chooser_Column_Count)
            return context.Usage_Error(
                QStringLiteral("N must be a column index from 0 to %1, not \"%2\"").arg(Chooser_Column_Count - 1).arg(text));
        columns << column;
    }
    // The columns are captured by reference, so this function must run to its end within
    // Run_With_Store. No read-only purpose is given because the lambda writes.
    return Run_With_Store(context, [&columns, shown](TCli_Store& store) {
        // An index given twice is saved twice with the same value, which leaves the same state as
        // giving it once.
        for (const int column : columns)
            store.Store->Save_GridColumn_State(column, shown);
        return int(Exit_Done);
    });
}

}  // namespace

bool Read_Filter(const TCommand_Arguments& parsed, TList_Filter& filter, QString& error)
{
    // At start the window ticks every day and output box and no kind box.
    filter.Days.fill(true);
    // Filling both groups first covers the options that are absent; the readers below are called
    // only for a group whose option was given.
    filter.Outputs.fill(true);
    const QString days = QStringLiteral("--days");
    const QString outputs = QStringLiteral("--outputs");
    // An empty list ticks nothing, as unticking every box of the group in the window does.
    if (parsed.Values.contains(days) && !Read_Day_List(days, parsed.Values.value(days), filter.Days, error))
        return false;
    // A failure here can leave filter partly changed, with the days already read, so a caller must
    // not use it after false.
    if (parsed.Values.contains(outputs) && !Read_Output_List(outputs, parsed.Values.value(outputs), filter.Outputs, error))
        return false;
    // The three kinds are plain switches: being named on the command line is all that sets them.
    filter.Lessons = parsed.Flags.contains(QStringLiteral("--lessons"));
    filter.Priority = parsed.Flags.contains(QStringLiteral("--priority"));
    filter.Display_Off = parsed.Flags.contains(QStringLiteral("--display-off"));
    return true;
}

// Options that take a value are listed apart from the bare flags because the argument parser
// receives them as separate lists. The spellings must match those that Read_Filter and the table
// choice look up.
QStringList List_Filter_Value_Options()
{
    return {QStringLiteral("--table"), QStringLiteral("--table-id"), QStringLiteral("--days"), QStringLiteral("--outputs")};
}

// The counterpart for options without a value; each of these three is looked up in parsed.Flags by
// Read_Filter.
QStringList List_Filter_Flag_Options()
{
    return {QStringLiteral("--lessons"), QStringLiteral("--priority"), QStringLiteral("--display-off")};
}

// Returns nothing: the outcome is the set of rows in the store's Query_Time, which
// Write_Listed_Alarms then walks.
void Filter_List(TCli_Store& store, const TList_Filter& filter, int profile_id)
{
    // The words follow Is_Arabic, which --lang (or Config.ini) has set.
    store.Store->Filter_Lessons(filter.Days, filter.Outputs, filter.Lessons, filter.Priority, filter.Display_Off,
                                profile_id);
}

int Run_Alarm_List(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    TList_Filter filter;
    // The checks run in order and stop at the first failure, so error describes that one. All of
    // them precede the opening of the store.
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, List_Filter_Value_Options(), List_Filter_Flag_Options())
        || !Read_Filter(parsed, filter, error))
        return context.Usage_Error(error);
    TTable_Choice table;
    if (!Read_Table_Choice(parsed, parsed.Values.value(QStringLiteral("--table")), table, error))
        return context.Usage_Error(error);

    return Run_With_Store(context, [&table, &filter](TCli_Store& store) {
        // A negative id means no table could be settled on, and the command ends before any header
        // is printed.
        const int profile_id = store.Resolve_Table(table);
        if (profile_id < 0)
            return int(Exit_Failed);
        Filter_List(store, filter, profile_id);
        Write_Listed_Alarms(store);
        return int(Exit_Done);
    }, TConnect_Purpose::Reading_Only);
}

// Toggles instead of setting: running the same command twice brings the flag back to where it was.
// The printed word is therefore the only sign of which state was reached.
int Run_Alarm_Flag(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 2, 2, parsed, error))
        return context.Usage_Error(error);
    int id = 0;
    if (!Read_Id(parsed.Positionals.at(0), id))
        return context.Usage_Error(QStringLiteral("ID must be a whole number, not \"%1\"").arg(parsed.Positionals.at(0)));
    // The word is compared in lower case, so "Priority" is accepted, while the error text quotes
    // it as typed.
    const QString word = parsed.Positionals.at(1).toLower();
    if (word != QLatin1String("priority") && word != QLatin1String("display-off"))
        return context.Usage_Error(
            QStringLiteral("the flag is priority or display-off, not \"%1\"").arg(parsed.Positionals.at(1)));
    // Only two words get past the test above, so anything other than priority is display-off here.
    const TLesson_Flag flag = word == QLatin1String("priority") ? TLesson_Flag::Priority : TLesson_Flag::Display_Off;

    return Run_With_Store(context, [id, flag](TCli_Store& store) {
        TRemarks& remarks = *store.Store;
        // The selection must come first, because Invert_Lesson_Flag takes no id and acts on the
        // current alarm.
        if (!remarks.Select_Alarm(id))
            return No_Such_Alarm(store.Context, id);
        // A false result is reported as an alarm that is not a lesson on the panel, and the
        // command ends without printing a state.
        if (!remarks.Invert_Lesson_Flag(flag)) {
            store.Context.Prompts.Show_Message(
                TMessage_Kind::Error,
                Lang_Text(QStringLiteral(u"التنبيه %1 لا يظهر على اللوحة: الأولوية وإطفاء الشاشة لتنبيهات الحصص فقط"),
                          QStringLiteral("Alarm %1 is not shown on the panel: priority and display off are for "
                                         "lesson alarms only"))
                    .arg(id));
            return int(Exit_Failed);
        }
        // Read back from the database: what is printed is what was stored.
        remarks.Select_Alarm(id);
        const TAlarm alarm = remarks.Current_Alarm();
        // Reads the same flag that was toggled; the other one is not reported.
        const bool on = flag == TLesson_Flag::Priority ? alarm.Has_Priority : alarm.Is_Display_Off;
        // The words stay English in either language, so a script can compare them.
        store.Context.Out << (on ? "on" : "off") << '\n';
        return int(Exit_Done);
    });
}

int Run_Columns(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error))
        return context.Usage_Error(error);

    return Run_With_Store(context, [](TCli_Store& store) {
        // Turns the stored state into one bool per column. The vector must cover every index below
        // Chooser_Column_Count, since the loop reads it without a check of its own.
        const QVector<bool> shown = Grid_Column_Visibility(store.Store->Read_GridColumns_State());
        for (int column = 0; column < Chooser_Column_Count; ++column)
            store.Context.Out << column << '\t' << Field_Text(Grid_Column_Title(column)) << '\t'
                              << (shown[column] ? "shown" : "hidden") << '\n';
        return int(Exit_Done);
    }, TConnect_Purpose::Reading_Only);
}

int Run_Columns_Show(TCli_Context& context, const QStringList& args)
{
    return Store_Column_Visibility(context, args, true);
}

int Run_Columns_Hide(TCli_Context& context, const QStringList& args)
{
    return Store_Column_Visibility(context, args, false);
}
