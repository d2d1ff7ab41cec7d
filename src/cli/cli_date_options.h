#pragma once
// Options that several commands read alike: the day they are about and the Hijri shift,
// so that each command refuses a wrong value with the same words.

#include "cli/cli_command.h"

#include <QDate>
#include <QString>

// --date YYYY-MM-DD, or today by the computer's clock when it is not given.
bool Read_Date_Option(TCli_Context& context, const TCommand_Arguments& parsed, QDate& date, QString& error);

// --shift N, the days added to the Hijri date, -127 to 127 as the clock takes it (0 when
// not given).
bool Read_Shift_Option(const TCommand_Arguments& parsed, int& shift, QString& error);
