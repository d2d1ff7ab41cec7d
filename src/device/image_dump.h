#pragma once
// The schedule image as text: one line per 12-byte record, each byte in decimal
// followed by a tab, lines ended by CR LF. Used to check an image by eye or by tool.

#include "core/output_file.h"
#include "device/frames.h"

#include <QString>

QByteArray Image_Dump_Text(const TByte_Buffer& image);
// Replaces `path` with the dump as a whole file (core/output_file.h): only a regular
// file, every write checked and synced before it takes the name.
TOutput_Outcome Write_Image_Dump(const QString& path, const TByte_Buffer& image);
