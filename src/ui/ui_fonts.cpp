#include "ui/ui_fonts.h"

#include "print/arabic_fonts.h"

QFont Arabic_Capable_Font(const QStringList& preferred, int pixel_size, bool bold)
{
    QFont font;
    font.setFamilies(Arabic_Capable_Families(preferred));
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
