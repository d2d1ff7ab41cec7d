// The window program: start-up, splash, the main window and the message loop.

#include "ui/form_alarm.h"
#include "ui/form_progress.h"
#include "ui/mouse_wheel_rule.h"
#include "ui/qt_desktop.h"
#include "ui/qt_prompts.h"
#include "ui/startup.h"
#include "ui/ui_fonts.h"
#include "ui/window_memory.h"
#include "core/time_source.h"
#include "store/data_module.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
// How long after showing the main window a screenshot is taken, so that the clock
// display has its first whole second.
constexpr int Screenshot_Delay = 1500;

// Maximising is the window manager's work: on a display without one (a bare X server,
// a kiosk) nothing maximises the window. A window manager has maximised it by the time
// it first appears, so a window that appears smaller than the screen's free area takes
// that area itself.
class TMaximise_Without_Window_Manager : public QObject
{
public:
    explicit TMaximise_Without_Window_Manager(QWidget& window) : QObject(&window), Window(window)
    {
        Window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && Window.windowHandle()->isExposed()) {
            const QRect free_area = Window.screen()->availableGeometry();
            const QSize size = Window.frameGeometry().size();
            if (size.width() < free_area.width() || size.height() < free_area.height())
                Window.setGeometry(free_area);
            Window.windowHandle()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& Window;
};
}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Jaras"));
    // The installed menu entry is jaras.desktop, its icon "jaras"; a build tree has the
    // icon built in.
    QApplication::setDesktopFileName(QStringLiteral("jaras"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("jaras"), QIcon(QStringLiteral(":/jaras.png"))));
    app.installEventFilter(new TMouse_Wheel_Rule(&app));
    // The questions and messages read in the main window's font, with its Arabic letters.
    QApplication::setFont(Window_Font());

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

    // Where the operator left it last time, when that is still on a screen; maximised at first.
    if (Restore_Window_Placement(*main_window) == TWindow_Placement::Normal) {
        main_window->show();
    } else {
        main_window->showMaximized();
        new TMaximise_Without_Window_Manager(*main_window);
    }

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
    // A screenshot run leaves the operator's placement as it was.
    if (screenshot.isEmpty() && !Remember_Window_Placement(*main_window))
        qWarning("Could not keep the window's place in %s", qPrintable(Window_Memory_File()));
    main_window.reset();
    return status;
}
