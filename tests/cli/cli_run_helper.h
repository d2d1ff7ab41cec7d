#pragma once
// Runs a jaras-cli command line in-process and keeps what it wrote.

#include "cli/cli_run.h"
#include "support/loopback_dialer.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct TCli_Result
{
    int Status = -1;
    QString Out;
    QString Err;
};

// Without a dialer of the test's own, the clock's link dials the loopback address only and
// the test fails when it is asked for any other.
inline TCli_Result Run_Command_Line(const QStringList& args, const TCli_Seams& seams = {})
{
    TCli_Result result;
    QTextStream out(&result.Out);
    QTextStream err(&result.Err);
    const TLoopback_Dialer loopback;
    TCli_Seams used = seams;
    if (!used.Dialer)
        used.Dialer = &loopback;
    result.Status = Run_Cli(args, out, err, used);
    out.flush();
    err.flush();
    return result;
}
