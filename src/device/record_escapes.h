#pragma once
// A field of a record line: tabs, line breaks and backslashes written as escapes ("\t",
// "\n", "\r", "\\"), so that every entry is one line whatever its text holds.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

QString Record_Escaped(const QString& text);
// Nothing when a backslash does not begin one of the four escapes.
std::optional<QString> Record_Unescaped(const QString& field);
// The same on a field's UTF-8 bytes (the escapes are single bytes, so they read alike).
std::optional<QByteArray> Record_Unescaped_Bytes(QByteArrayView field);
