#include "ui/window_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QString Geometry_Key = QStringLiteral("Main_Window/Geometry");
const QString Maximised_Key = QStringLiteral("Main_Window/Maximised");

QList<QRect> Free_Areas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

}  // namespace

QString Window_Memory_File()
{
    // Named "jaras" whatever the program's own name, as the user's data folder is.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/jaras/window.conf");
}

bool Remember_Window_Placement(const QWidget& window)
{
    const QString file = Window_Memory_File();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    // A maximised window's own geometry is the whole screen; the one it goes back to when
    // un-maximised is what the operator chose.
    const bool maximised = window.isMaximized();
    settings.setValue(Geometry_Key, maximised ? window.normalGeometry() : window.geometry());
    settings.setValue(Maximised_Key, maximised);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

TWindow_Placement Restore_Window_Placement(QWidget& window)
{
    const QSettings settings(Window_Memory_File(), QSettings::IniFormat);
    const QRect geometry = settings.value(Geometry_Key).toRect();
    if (settings.status() != QSettings::NoError || !geometry.isValid() || !Fits_A_Screen(geometry, Free_Areas()))
        return TWindow_Placement::Not_Remembered;
    // A window cannot be made smaller than its parts allow; one that would not keep the
    // remembered size would not keep its place on the screen either.
    if (geometry.width() < window.minimumWidth() || geometry.height() < window.minimumHeight())
        return TWindow_Placement::Not_Remembered;
    window.setGeometry(geometry);
    return settings.value(Maximised_Key).toBool() ? TWindow_Placement::Maximised : TWindow_Placement::Normal;
}

bool Fits_A_Screen(const QRect& geometry, const QList<QRect>& free_areas)
{
    for (const QRect& area : free_areas)
        if (area.contains(geometry))
            return true;
    return false;
}
