// "export --format doc|xlsx --out FILE": the rows of the export query for the
// alarms that "alarm list" lists under the same options, written as the window's Word
// button writes its page, or as its Excel button fills its workbook.

#include "cli/cli_commands_export.h"

#include "cli/cli_commands_list.h"
#include "cli/cli_store.h"
#include "core/output_file.h"
#include "core/texts.h"
#include "reports/html_export.h"
#include "reports/workbook_export.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

// The help spells the filters out by hand, while Run_Export takes them from
// List_Filter_Value_Options and List_Filter_Flag_Options. A filter added to those lists is
// accepted here at once, and only this text has to follow.
QList<TCli_Command> Export_Commands()
{
    return {
        {QStringLiteral("export"),
         QStringLiteral("--format doc|xlsx --out FILE [filters]"),
         QStringLiteral("write the alarm list as a page for Word or as a workbook"),
         QStringLiteral("Writes the alarms that 'alarm list' lists under the same options (--table NAME or\n"
                        "--table-id N, default the active table, and the filters --days, --outputs, --lessons,\n"
                        "--priority and --display-off; see 'alarm list --help'), in the list's order, to FILE:\n"
                        "  --format doc   the web page of the window's Word button, byte for byte: UTF-8, CR LF\n"
                        "                 line ends, the window's caption in the --lang language as its title,\n"
                        "                 the 17 schedule columns and t1, tc, ts, af and rh. FILE is taken as\n"
                        "                 given; the window adds \".doc\" to the name chosen, this does not.\n"
                        "  --format xlsx  the workbook of the window's Excel button: a title row, then one row\n"
                        "                 per alarm in the 17 schedule columns; empty values are empty cells.\n"
                        "Titles, alarm types and prayer names are in the --lang language. An existing FILE is\n"
                        "replaced, never half written; a folder, device or pipe of that name is refused, a\n"
                        "link followed only to a regular file. Prints the path written. Exit status 1, with\n"
                        "the window's message, when no alarm is listed, and when FILE cannot be written.\n"),
         &Run_Export},
    };
}

// Usage errors are all found before FILE is looked at, and FILE is checked before Run_With_Store
// is reached, so a mistyped command costs no reading of the store.
int Run_Export(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    TList_Filter filter;
    const QString format_option = QStringLiteral("--format");
    const QString out_option = QStringLiteral("--out");
    // Read_Filter runs only when the parse succeeded, since it reads what the parse filled in;
    // whichever of the two fails leaves its message in error.
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error,
                                 List_Filter_Value_Options() << format_option << out_option, List_Filter_Flag_Options())
        || !Read_Filter(parsed, filter, error))
        return context.Usage_Error(error);
    // Lower case is for the comparison only: "DOC" is accepted, while "PDF" is quoted back as
    // typed. A missing option also reads as empty text here, so contains() tells "not given" from
    // "wrong".
    const QString format = parsed.Values.value(format_option).toLower();
    if (!parsed.Values.contains(format_option))
        return context.Usage_Error(QStringLiteral("--format doc or --format xlsx is needed"));
    if (format != QLatin1String("doc") && format != QLatin1String("xlsx"))
        return context.Usage_Error(
            QStringLiteral("the format is doc or xlsx, not \"%1\"").arg(parsed.Values.value(format_option)));
    // A missing --out and an empty one both read as empty text and get the same answer.
    const QString out = parsed.Values.value(out_option);
    if (out.isEmpty())
        return context.Usage_Error(QStringLiteral("--out FILE is needed"));
    TTable_Choice table;
    if (!Read_Table_Choice(parsed, parsed.Values.value(QStringLiteral("--table")), table, error))
        return context.Usage_Error(error);

    // A folder, device or pipe of that name is refused before the list is read.
    if (const TOutput_Target target = Check_Output_File(out); !target.Ok())
        return context.Refuse(target.Refusal);

    // Only doc and xlsx get this far, so false means the workbook.
    const bool page = format == QLatin1String("doc");
    return Run_With_Store(context, [&](TCli_Store& store) {
        const int profile_id = store.Resolve_Table(table);
        if (profile_id < 0)
            return int(Exit_Failed);
        // The query result is read only after both calls, by reference, so the rows are not
        // copied.
        Filter_List(store, filter, profile_id);
        store.Store->Prepare_Print_Lessons();
        const TQuery& result = store.Data_Module.Query_Temp;
        // Leaving here, before an exporter runs, keeps an existing FILE as it was when no alarm is
        // listed.
        if (!result.Active() || result.Is_Empty()) {
            store.Context.Prompts.Show_Message(TMessage_Kind::Error, No_Results_Text());
            // The column counts are taken back from the end of the query. The help promises 22
            // columns on the page (17 and t1, tc, ts, af, rh) and 17 in the workbook, which fits a
            // query of 25 fields: 25 - 3 = 22 and 25 - 8 = 17. A field added to the query moves
            // both counts.
            return int(Exit_Failed);
        }
        // The window's caption, as the Word button puts it on its page, in the --lang language.
        const TExport_Outcome outcome = page ? Export_To_Html(out, Application_Title(), QString(), result,
                                                              result.Field_Count() - 3)
                                             : Export_To_Workbook(out, result, result.Field_Count() - 8, Is_Arabic);
        if (!outcome.Written) {
            store.Context.Prompts.Show_Message(TMessage_Kind::Error, outcome.Text, outcome.Details);
            return int(Exit_Failed);
        }
        // A relative FILE is printed as its full path, and only once it is written, so output on
        // this stream means success.
        store.Context.Out << Field_Text(QDir::toNativeSeparators(QFileInfo(out).absoluteFilePath())) << '\n';
        return int(Exit_Done);
    }, TConnect_Purpose::Reading_Only);
}
