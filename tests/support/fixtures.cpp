/*
 * Prepares and reads back real files for tests. Setup that goes wrong throws std::runtime_error,
 * while a failed read is returned as bytes that the test can compare.
 */
#include "fixtures.h"

#include "store/data_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

QString Make_Data_Root(const QString& root, const QStringList& names)
{
    QDir().mkpath(root);
    for (const QString& name : names) {
        const TCreate_Folder_Outcome created = Create_Data_Folder(root, name);
        if (!created.Is(TCreate_Folder_Result::Created))
            throw std::runtime_error(("cannot create data folder " + name + ": " + created.Details).toStdString());
    }
    // "/tmp/a" comes back as "/tmp/a/", and a root that already ends in a slash is unchanged, so
    // callers can append names directly.
    return root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

QByteArray Read_File(const QString& path, const QByteArray& when_missing)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : when_missing;
}

QByteArray Read_File(const QString& path)
{
    return Read_File(path, "<cannot read " + path.toUtf8() + '>');
}

void Write_File(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write throws just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}
