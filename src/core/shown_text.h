#pragma once
// Names and texts that came from a data folder (table and alarm names, folder names,
// recorded outcomes) as jaras-cli prints them: a terminal obeys control characters, so
// a name holding ESC could recolour, move or clear the operator's screen, and a tab or
// line break would break a tab-separated line apart.
//
// C0 controls (U+0000-U+001F), DEL (U+007F) and C1 controls (U+0080-U+009F) are shown
// escaped as \xHH ("\x1b"); what they would do is not done. Everything else stays as it
// is: Arabic and every other script, and the direction marks Arabic text needs (U+200E,
// U+200F and the embedding marks), which a terminal shows rather than obeys. The escape
// is for reading only: a name that itself holds "\x1b" prints the same.

#include <QString>

// One field of a line: tabs and line breaks (CR, LF, U+2028, U+2029) become spaces, so a
// tab-separated line keeps its fields and a text line stays one line; other controls escaped.
QString Field_Text(const QString& value);

// A text of several lines (a message): tabs and line feeds kept, other controls escaped.
QString Shown_Text(const QString& text);
