#pragma once
// Names inside a data folder are matched without regard to letter case: data folders
// written on Windows spell "Songs" and "songs", "Profiles" and "profiles" alike.

#include <QString>

// Returns base/relative with every component replaced by the spelling that exists on
// disk, compared without regard to letter case. Components that do not exist keep the
// spelling given, so the result is also the path to create.
QString Find_Path_Ignoring_Case(const QString& base, const QString& relative);
