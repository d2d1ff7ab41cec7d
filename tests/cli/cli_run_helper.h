#pragma once
// Runs a jaras-cli command line in-process and keeps what it wrote.

#include "cli_run.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct TCli_Result
{
    int Status = -1;
    QString Out;
    QString Err;
};

inline TCli_Result Run_Command_Line(const QStringList& args, const TCli_Seams& seams = {})
{
    TCli_Result result;
    QTextStream out(&result.Out);
    QTextStream err(&result.Err);
    result.Status = Run_Cli(args, out, err, seams);
    out.flush();
    err.flush();
    return result;
}
