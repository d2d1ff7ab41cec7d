#pragma once
// Fonts the windows are designed in, or an Arabic-capable stand-in where the
// platform lacks them (Tahoma and Traditional Arabic are Windows fonts).

#include <QFont>
#include <QStringList>

// The first installed family of `preferred`, followed by DejaVu Sans for the Latin
// letters that an Arabic-only family lacks.
QFont Arabic_Capable_Font(const QStringList& preferred, int pixel_size, bool bold = false);

// The window font: Tahoma 13 px, or a stand-in with lines as compact as Tahoma's.
QFont Window_Font();
