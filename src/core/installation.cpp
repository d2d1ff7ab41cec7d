#include "core/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString User_Data_Folder()
{
    // QStandardPaths names AppDataLocation after the asking application; jaras and
    // jaras-cli have names of their own, so both ask as "jaras" (and no organisation).
    const QString own_name = QCoreApplication::applicationName();
    const QString own_organisation = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(QStringLiteral("jaras"));
    QCoreApplication::setOrganizationName(QString());
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(own_organisation);
    QCoreApplication::setApplicationName(own_name);
    return QDir::cleanPath(location);
}

bool Keeps_Data_Beside_Program(const QString& program_folder)
{
    const QString folder = QDir::cleanPath(QDir(program_folder).absolutePath());
    // The Filesystem Hierarchy Standard keeps /usr read-only: a program installed there
    // writes nothing beside itself, not even when root runs it.
    if (folder == QLatin1String("/usr") || folder.startsWith(QLatin1String("/usr/")))
        return false;
    const QFileInfo info(folder);
    const QFileDevice::Permissions anyone_writes
        = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isDir() && info.isWritable() && (info.permissions() & anyone_writes);
}

QString Program_Data_Folder()
{
    const QString program_folder = QCoreApplication::applicationDirPath();
    return Keeps_Data_Beside_Program(program_folder) ? QDir::cleanPath(program_folder) : User_Data_Folder();
}

QString Default_Data_Root()
{
    QString root = qEnvironmentVariable("JARAS_DATA_ROOT");
    if (root.isEmpty())
        root = Program_Data_Folder() + QStringLiteral("/All_Data");
    root = QDir::cleanPath(QDir(root).absolutePath());
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QString Database_Password()
{
    if (qEnvironmentVariableIsSet("JARAS_DATABASE_PASSWORD"))
        return qEnvironmentVariable("JARAS_DATABASE_PASSWORD");
    const QSettings settings(QCoreApplication::applicationDirPath() + QStringLiteral("/jaras.conf"),
                             QSettings::IniFormat);
    return settings.value(QStringLiteral("Database/Password")).toString();
}
