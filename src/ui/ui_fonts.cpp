#include "ui/ui_fonts.h"

#include <QFontDatabase>

QFont Arabic_Capable_Font(const QStringList& preferred, int pixel_size, bool bold)
{
    QStringList families;
    for (const QString& family : preferred) {
        if (QFontDatabase::hasFamily(family)) {
            families << family;
            break;
        }
    }
    // Asking fontconfig for a missing family gives whatever it substitutes, which may
    // have no Arabic glyphs at all; so a missing family is never requested.
    const QString latin = QStringLiteral("DejaVu Sans");
    if (!families.contains(latin))
        families << latin;
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

QFont Window_Font()
{
    // Not Noto Sans Arabic: its lines are 28 pixels high at 13 (Tahoma's are 16), which
    // makes every control so tall that the window no longer fits a laptop's screen. Its
    // UI cut has the same letters on compact lines; DejaVu Sans has Arabic letters too.
    return Arabic_Capable_Font({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic UI")}, 13);
}
