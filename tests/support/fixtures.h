#pragma once
// Small fixture builders: a data root with data folders made as the program makes them.

#include <QString>
#include <QStringList>

// Creates data folders `names` under `root` (created when missing) and returns `root`
// with a trailing separator. Fails the calling test through QVERIFY-like checks in the caller.
QString Make_Data_Root(const QString& root, const QStringList& names);

// Writes `content` to `path` as raw bytes, creating the folders on the way.
void Write_File(const QString& path, const QByteArray& content);

// The bytes of the file at `path`. A file that cannot be read gives "<cannot read PATH>",
// which equals neither an empty file nor what another missing file gives, or
// `when_missing` where a test names the absence itself.
QByteArray Read_File(const QString& path);
QByteArray Read_File(const QString& path, const QByteArray& when_missing);
