#include "installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

QString Default_Data_Root()
{
    QString root = qEnvironmentVariable("JARAS_DATA_ROOT");
    if (root.isEmpty())
        root = QCoreApplication::applicationDirPath() + QStringLiteral("/All_Data");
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
