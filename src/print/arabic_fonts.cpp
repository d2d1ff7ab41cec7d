#include "print/arabic_fonts.h"

#include <QFontDatabase>

QStringList Arabic_Capable_Families(const QStringList& preferred)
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
    return families;
}
