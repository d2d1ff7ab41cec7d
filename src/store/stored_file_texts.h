#pragma once
// What the operator reads when a sound could not be put into a data folder's Songs/
// folder for a reason the operator can act on (a full or read-only disk, a folder that
// allows no changes, an unreadable chosen file), in the current language.

#include "store/stored_files.h"

#include <QString>

enum class TSound_Change { Add, Replace };

// The message for the failed step `failure` of adding or replacing an alarm's sound;
// empty when its error is none of those (the store's own texts apply then). `songs` is
// the Songs folder and `sound` the chosen file, each named in the message it concerns.
QString Sound_Not_Stored_Text(TSound_Change change, const TFile_Outcome& failure, const QString& songs,
                              const QString& sound);
