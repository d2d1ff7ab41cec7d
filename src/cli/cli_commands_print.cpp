/*
 * Turns the alarms of one table, or of every table, into a single PDF of weekly timetables. The
 * options are checked first, then the store is opened for reading, a timetable is built for each
 * chosen table, and all of them go to the PDF writer in one call. Painting needs fonts, and so a
 * QGuiApplication; Command_Paints_Pages tells from the raw arguments whether one is needed, and
 * Run_Print refuses to go on without it.
 */
#include "cli/cli_commands_print.h"

#include "cli/cli_clock_link.h"
#include "cli/cli_store.h"
#include "core/program_values.h"
#include "core/texts.h"
#include "print/timetable_pdf.h"

#include <QGuiApplication>
#include <QTextStream>

QList<TCli_Command> Print_Commands()
{
    return {
        {QStringLiteral("print"),
         // Its options are listed in its help: written out here they would not fit on a line.
         QStringLiteral("[options] --out FILE.pdf"),
         QStringLiteral("write the week's timetable of an alarm table as a PDF"),
         QStringLiteral("Options: [--table NAME | --table-id N | --all-tables] [--week YYYY-MM-DD]\n"
                        "         [--paper a4|letter] [--landscape] --out FILE.pdf\n\n"
                        "Writes a page per alarm table (default the active one; every table with\n"
                        "--all-tables) with its week as posted on a wall: a column per weekday, Saturday to\n"
                        "Friday (right to left in Arabic), each day's rings in time order with start, end or\n"
                        "lesson end, name and the marks L lesson, P priority, D display off; rings of all\n"
                        "seven days in bands across the columns; prayer-relative rings as \"Dhuhr −10\".\n"
                        "--week takes any day of the week to show (Saturday to Friday): its dates head the\n"
                        "columns, and with the data folder's place the prayer-relative rings also show the\n"
                        "times they fall at that week (~, approximate). Paper A4 (default) or Letter,\n"
                        "portrait unless --landscape; a table that does not fit one page goes on over more\n"
                        "with the header repeated. The file is written under a work name and takes its name\n"
                        "only when whole; an unknown table or a file that cannot be written is refused\n"
                        "(exit status 1) and no file is left. Only a regular file is written: a folder,\n"
                        "device or pipe of that name is refused, a link followed only to a regular file.\n"
                        "The path written is printed.\n"),
         &Run_Print},
    };
}

// Compares the first word left after the global options with "print". Arguments that do not parse,
// or that leave no word, give false: value(0) of an empty list is an empty string. The parsed
// options and the error text are dropped, as only the answer matters here.
bool Command_Paints_Pages(const QStringList& args)
{
    TCli_Options options;
    QString error;
    return Parse_Global_Options(args, options, error) && options.Rest.value(0) == QLatin1String("print");
}

namespace {

// Pairs a table's id with its name, so that one table and all tables can feed the same loop.
struct TPrint_Table
{
    // The value -1 stands for no table, as in TTable_Choice.
    int Id = -1;
    QString Name;
};

}  // namespace

int Run_Print(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    TTable_Choice choice;
    // The empty ranges 0, 0 mean that no positional argument is taken, so the file name must come
    // through --out.
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error,
                                 {QStringLiteral("--table"), QStringLiteral("--table-id"), QStringLiteral("--week"),
                                  QStringLiteral("--paper"), QStringLiteral("--out")},
                                 {QStringLiteral("--all-tables"), QStringLiteral("--landscape")})
        || !Read_Table_Choice(parsed, parsed.Values.value(QStringLiteral("--table")), choice, error))
        return context.Usage_Error(error);
    const bool all_tables = parsed.Flags.contains(QStringLiteral("--all-tables"));
    // An empty name together with the id -1 is the state of a choice in which no table was named.
    if (all_tables && (!choice.Name.isEmpty() || choice.Id != -1))
        return context.Usage_Error(QStringLiteral("--all-tables goes without --table and --table-id"));
    const QString out = parsed.Values.value(QStringLiteral("--out"));
    // A missing option and an empty value look alike here, and both are refused.
    if (out.isEmpty())
        return context.Usage_Error(QStringLiteral("print needs --out FILE.pdf"));
    // Left empty when no week is asked for, which Build_Week_Timetable receives as it is.
    std::optional<QDate> week;
    if (parsed.Values.contains(QStringLiteral("--week"))) {
        const QString text = parsed.Values.value(QStringLiteral("--week"));
        week = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        // The optional already holds a value at this point even if the text was wrong, so the date
        // itself must be tested. Text of another form and days that do not exist, such as February
        // 30, both give an invalid date.
        if (!week->isValid())
            return context.Usage_Error(QStringLiteral("--week takes a date YYYY-MM-DD, not \"%1\"").arg(text));
    }
    TTimetable_Paper paper;
    const QString paper_name = parsed.Values.value(QStringLiteral("--paper"), QStringLiteral("a4")).toLower();
    // For a4 nothing is set, so the size TTimetable_Paper starts with is used; a change of that
    // default would change what a4 means.
    if (paper_name == QLatin1String("letter"))
        paper.Size = QPageSize::Letter;
    else if (paper_name != QLatin1String("a4"))
        return context.Usage_Error(
            QStringLiteral("the paper is a4 or letter, not \"%1\"").arg(parsed.Values.value(QStringLiteral("--paper"))));
    if (parsed.Flags.contains(QStringLiteral("--landscape")))
        paper.Orientation = QPageLayout::Landscape;
    // Fonts belong to Qt's GUI application; main() makes one for this command.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return context.Refuse(Lang_Text(u"تعذّر تحميل الخطوط اللازمة للطباعة", u"The fonts needed to print cannot be loaded"));

    return Run_With_Store(context, [&](TCli_Store& store) {
        QVector<TPrint_Table> tables;
        if (all_tables) {
            for (const TRemarks::TProfile_Row& row : store.Store->Profile_Rows())
                tables.push_back({row.Id, row.Name});
        } else {
            const int id = store.Resolve_Table(choice);
            // A table that cannot be resolved ends the command before the output file is touched.
            if (id < 0)
                return int(Exit_Failed);
            tables.push_back({id, store.Table_Name(id)});
        }
        // Only --all-tables can arrive here with an empty list, since the other branch adds
        // exactly one table or returns.
        if (tables.isEmpty())
            return context.Refuse(Lang_Text(u"لا توجد جداول تنبيهات في مجلد البيانات", u"The data folder has no alarm table"));
        const std::optional<TPlace> place = store.Store->Get_Place();
        // Taken once, like the place, so every timetable in the file carries the same printing
        // time.
        const QDateTime now = Computer_Now(context);
        QVector<TWeek_Timetable> timetables;
        // The pages follow the order of tables, which for --all-tables is the order of
        // Profile_Rows.
        for (const TPrint_Table& table : tables) {
            TTimetable_Source source;
            source.Folder_Name = Data_Folder_Name;
            source.Table_Name = table.Name;
            // The alarms are fetched by id, while the name serves only as text, so tables that
            // share a name are not mixed up.
            source.Alarms = store.Store->Table_Alarms(table.Id);
            source.Sound_Delay = Sound_Delay;
            source.Place = place;
            source.Week = week;
            source.Printed = now;
            source.Arabic = Is_Arabic;
            timetables.push_back(Build_Week_Timetable(source));
        }
        // Every timetable is complete before the writer is called, so a failure while reading the
        // tables cannot leave half a file.
        const TPdf_Result written = Write_Timetable_Pdf(out, timetables, paper, Is_Arabic);
        if (!written.Written)
            return context.Refuse(written.Message);
        // The path written, as export prints it; the pages for the operator.
        context.Out << Field_Text(out) << '\n';
        // The page count goes through Message, so that Out holds nothing but the path.
        context.Message(Lang_Text(u"عدد الصفحات: %1", u"Pages: %1").arg(written.Pages));
        return int(Exit_Done);
    }, TConnect_Purpose::Reading_Only);
}
