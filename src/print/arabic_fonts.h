#pragma once
// Families that have Arabic letters, for the windows and the printed pages alike.

#include <QStringList>

// The first installed family of `preferred`, followed by DejaVu Sans for the Latin
// letters that an Arabic-only family lacks (and whose own Arabic letters serve where
// none of `preferred` is installed).
QStringList Arabic_Capable_Families(const QStringList& preferred);
