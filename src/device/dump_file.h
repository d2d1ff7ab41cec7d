#pragma once
// Where the text dump of the schedule image ("Data.txt") is written, and what the
// operator is told when the first place does not take it.

#include "device/frames.h"
#include "store/store_result.h"

#include <QString>

// A dump written, or why not.
struct TDump_Written
{
    // The written file's absolute path; empty when no place took it.
    QString Path;
    // What the operator is told: why a place refused it, and where it went instead.
    TNotices Notices;
};

// Writes the dump to `path`.
TDump_Written Write_Dump_File(const QString& path, const TByte_Buffer& image);

// Writes the dump to Profiles/Data.txt in `program_folder`, as the window does; when that
// folder cannot be created or written, to Profiles/Data.txt in `data_root`, saying where
// it went and why.
TDump_Written Write_Dump_To_Default_Place(const TByte_Buffer& image, const QString& program_folder,
                                          const QString& data_root);
