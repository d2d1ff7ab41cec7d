#pragma once
// The schedule image as text: one line per 12-byte record, each byte in decimal
// followed by a tab, lines ended by CR LF. Used to check an image by eye or by tool.

#include "device/frames.h"

#include <QString>

QByteArray Image_Dump_Text(const TByte_Buffer& image);
// Replaces `path` with the dump. Returns the system's reason when it cannot be written,
// empty text when it was.
QString Write_Image_Dump(const QString& path, const TByte_Buffer& image);
