// jaras-cli: the data folders of Jaras from the command line, for scripts, tests and
// installations without a display. Everything happens in Run_Cli.

#include "cli/cli_run.h"

#include "cli/cli_commands_print.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // Painting pages needs fonts, which only Qt's GUI application has; on the offscreen
    // platform it needs no display. Other commands stay a plain application.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> application;
    if (Command_Paints_Pages(args)) {
        // Never a window, so never a display: a platform asked for by the environment
        // (or a display that is gone) must not abort the command.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("jaras-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = Run_Cli(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
