#pragma once
// Where the text dump of the schedule image ("Data.txt") is written, and what the
// operator is told when the first place does not take it.

#include "device/frames.h"

#include <QString>

class TPrompts;

// Writes the dump to `path`. Returns the written file's absolute path, or empty after
// telling the operator why it could not be written.
QString Write_Dump_File(const QString& path, const TByte_Buffer& image, TPrompts& prompts);

// Writes the dump to Profiles/Data.txt in `program_folder`, as the window does; when that
// folder cannot be created or written, to Profiles/Data.txt in `data_root`, saying where
// it went and why. Returns the written file's absolute path, or empty (after telling the
// operator why) when neither place takes it.
QString Write_Dump_To_Default_Place(const TByte_Buffer& image, const QString& program_folder,
                                    const QString& data_root, TPrompts& prompts);
