/*
 * Words the exports' shared messages in the current language and settles how many columns they
 * write.
 */
#include "reports/export_outcome.h"

#include "core/texts.h"

#include <QDir>

TExport_Outcome TExport_Outcome::Not_Written(const QString& path, const QString& details)
{
    return {false,
            Lang_Text(QStringLiteral(u"تعذرت كتابة الملف \"%1\"."), QStringLiteral("The file \"%1\" could not be written."))
                .arg(QDir::toNativeSeparators(path)),
            details};
}

QString No_Results_Text()
{
    return Lang_Text(u"يجب أن يكون هناك نتائج أولاً", u"There must be results first");
}

int Exported_Columns(int column_count, int available)
{
    // With 5 available, 3 stays 3 while 0 and 9 both give 5.
    return column_count < 1 || column_count > available ? available : column_count;
}
