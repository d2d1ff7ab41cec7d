// jaras-cli: the data folders of Jaras from the command line, for scripts, tests and
// installations without a display. Everything happens in Run_Cli.

#include "cli/cli_run.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("jaras-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = Run_Cli(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
