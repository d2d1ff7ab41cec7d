// The main window's placement kept between runs in the user's configuration folder:
// kept and given back, refused when no screen shows it now, and nothing on a first run.

#include "ui/window_memory.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

// Exercises the store, the restore and the screen check with real widgets and a real settings
// file. Qt Test runs a slot once for each row of the slot with the same name plus _data. Where the
// window must stay as it was, both the returned value and the geometry are compared, so a restore
// that says Not_Remembered and moves the window anyway still fails.
class TTest_Window_Memory : public QObject
{
    Q_OBJECT

private slots:
    // The user's own configuration is never read nor written by a test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every test function and every data row, so no row finds what an earlier one
    // stored. The first-run test depends on the file being absent.
    void init() { QFile::remove(Window_Memory_File()); }
    void cleanupTestCase() { QFile::remove(Window_Memory_File()); }

    void kept_in_the_users_configuration_folder()
    {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The slash belongs to the prefix, so a sibling folder whose name only begins the same way
        // does not pass.
        QVERIFY(Window_Memory_File().startsWith(config + QLatin1Char('/')));
    }

    void first_run_leaves_the_window_alone()
    {
        QWidget window;
        window.setGeometry(10, 20, 300, 200);
        QCOMPARE(Restore_Window_Placement(window), TWindow_Placement::Not_Remembered);
        QCOMPARE(window.geometry(), QRect(10, 20, 300, 200));
    }

    void placement_comes_back_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("ordinary window") << false;
        QTest::newRow("maximised window") << true;
    }

    void placement_comes_back()
    {
        QFETCH(bool, maximised);
        const QRect free_area = QGuiApplication::primaryScreen()->availableGeometry();
        // Counted from the free area, not from the screen's corner: with a free area starting at
        // (0, 25) the window goes to (40, 55), clear of a panel at the top.
        const QRect chosen(free_area.topLeft() + QPoint(40, 30), QSize(320, 240));
        {
            // This window is destroyed before the next one is restored, as it would be between two
            // runs.
            QWidget window;
            window.setGeometry(chosen);
            if (maximised)
                window.showMaximized();
            else
                window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.isMaximized(), maximised);
            QVERIFY(Remember_Window_Placement(window));
        }
        QWidget next_run;
        QCOMPARE(Restore_Window_Placement(next_run),
                 maximised ? TWindow_Placement::Maximised : TWindow_Placement::Normal);
        // Un-maximising goes back to the size the operator chose.
        QCOMPARE(next_run.geometry(), chosen);
    }

    void placement_no_screen_shows_is_refused_data()
    {
        QTest::addColumn<QRect>("kept");
        const QRect free_area = QGuiApplication::primaryScreen()->availableGeometry();
        // Left on a second screen that is no longer connected.
        QTest::newRow("on a screen that is gone") << QRect(free_area.right() + 100, free_area.top(), 300, 200);
        // right() is the last column inside the area: if that is 1919, the window covers columns
        // 1819 to 2118 and shows only 101 of its 300.
        QTest::newRow("half off the screen") << QRect(free_area.right() - 100, free_area.top(), 300, 200);
        QTest::newRow("above the screen") << QRect(free_area.left(), free_area.top() - 500, 300, 200);
        QTest::newRow("larger than the screen") << QRect(free_area.topLeft(), free_area.size() + QSize(1, 0));
        // Lies wholly on the screen, so size alone refuses it: the test gives the window a minimum
        // of 100 by 100.
        QTest::newRow("smaller than the window can be") << QRect(free_area.topLeft(), QSize(50, 50));
    }

    void placement_no_screen_shows_is_refused()
    {
        QFETCH(QRect, kept);
        {
            // The block destroys the settings object before the restore reads the file; its
            // destructor writes out what is still pending.
            QSettings settings(Window_Memory_File(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Main_Window/Geometry"), kept);
            settings.setValue(QStringLiteral("Main_Window/Maximised"), true);
        }
        QWidget window;
        window.setMinimumSize(100, 100);
        window.setGeometry(10, 20, 300, 200);
        QCOMPARE(Restore_Window_Placement(window), TWindow_Placement::Not_Remembered);
        QCOMPARE(window.geometry(), QRect(10, 20, 300, 200));
    }

    void fits_a_screen_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("fits");
        QTest::newRow("on the first screen") << QRect(100, 100, 800, 600) << true;
        QTest::newRow("on the second screen") << QRect(2000, 100, 800, 600) << true;
        // Columns 1500 to 2299 cross the edge at 1920. Every part is on some screen, yet one free
        // area must hold the whole window.
        QTest::newRow("across both screens") << QRect(1500, 100, 800, 600) << false;
        QTest::newRow("where no screen is") << QRect(4000, 100, 800, 600) << false;
        // Rows 500 to 1099 run past 1039, the last free row of the first screen.
        QTest::newRow("under the task bar") << QRect(100, 500, 800, 600) << false;
    }

    void fits_a_screen()
    {
        QFETCH(QRect, geometry);
        QFETCH(bool, fits);
        // Two screens side by side, each with a task bar of 40 pixels at the bottom.
        const QList<QRect> free_areas{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1366, 728)};
        QCOMPARE(Fits_A_Screen(geometry, free_areas), fits);
    }
};

QTEST_MAIN(TTest_Window_Memory)
#include "test_window_memory.moc"
