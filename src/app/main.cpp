// The window program: start-up, splash, the main window and the message loop.

#include "ui/form_alarm.h"
#include "ui/form_progress.h"
#include "ui/mouse_wheel_rule.h"
#include "ui/qt_desktop.h"
#include "ui/qt_prompts.h"
#include "ui/startup.h"
#include "core/time_source.h"
#include "store/data_module.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {
// How long after showing the main window a screenshot is taken, so that the clock
// display has its first whole second.
constexpr int Screenshot_Delay = 1500;
}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jaras"));
    app.installEventFilter(new TMouse_Wheel_Rule(&app));

    TForm_DataModule data_module;
    TQt_Prompts prompts;
    TQt_Desktop desktop(prompts);
    const TSystem_Time_Source time_source;

    std::unique_ptr<TForm_Alarm> main_window;
    if (const int status = Run_Startup(data_module, prompts, desktop, time_source, main_window); status != 0)
        return status;

    {
        TForm_Progress splash;
        splash.exec();
    }
    // The dialogs of the date and time and of the alarm tables' order belong to the main
    // window, which creates them; the column chooser and the settings dialog are created
    // here as their work arrives.

    main_window->showMaximized();

    // For machines without a display: a picture of the main window, then a normal close.
    const QString screenshot = qEnvironmentVariable("JARAS_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QPointer<TForm_Alarm> window = main_window.get();
        QTimer::singleShot(Screenshot_Delay, window, [window, screenshot] {
            if (!window->grab().save(screenshot, "PNG"))
                qWarning("Could not save the screenshot to %s", qPrintable(screenshot));
            window->close();
        });
    }

    const int status = QApplication::exec();
    main_window.reset();
    return status;
}
