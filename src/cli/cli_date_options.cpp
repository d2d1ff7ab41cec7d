/*
 * Reads the --date and --shift values from arguments that are already parsed, filling in a default
 * when the option is absent and putting a usage error text in `error` when its value is wrong.
 */
#include "cli/cli_date_options.h"

#include "cli/cli_clock_link.h"

bool Read_Date_Option(TCli_Context& context, const TCommand_Arguments& parsed, QDate& date, QString& error)
{
    date = Computer_Now(context).date();
    if (!parsed.Values.contains(QStringLiteral("--date")))
        return true;
    const QString text = parsed.Values.value(QStringLiteral("--date"));
    // A day that the calendar lacks, such as 2023-02-30, is invalid just like misspelt text;
    // `date` then no longer holds today.
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        error = QStringLiteral("the date is YYYY-MM-DD, not \"%1\"").arg(text);
    return date.isValid();
}

bool Read_Shift_Option(const TCommand_Arguments& parsed, int& shift, QString& error)
{
    // The shift's size travels in 7 bits with its sign in the eighth.
    constexpr int Largest_Shift = 127;
    const QString text = parsed.Values.value(QStringLiteral("--shift"), QStringLiteral("0"));
    bool number = false;
    // "128" converts but exceeds the limit, so it is refused with `shift` left at 128; callers
    // must go by the return value.
    shift = text.toInt(&number);
    if (number && shift >= -Largest_Shift && shift <= Largest_Shift)
        return true;
    error = QStringLiteral("--shift must be a whole number from -127 to 127, not \"%1\"").arg(text);
    return false;
}
