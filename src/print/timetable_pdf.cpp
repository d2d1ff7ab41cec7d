#include "print/timetable_pdf.h"

#include "core/texts.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

TPdf_Result Write_Timetable_Pdf(const QString& path, const QVector<TWeek_Timetable>& timetables,
                                const TTimetable_Paper& paper, bool arabic)
{
    TPdf_Result result;
    const QString shown = QDir::toNativeSeparators(path);
    // QSaveFile writes beside the file under a name of its own and renames on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.Message = Lang_Text(arabic, u"تعذّرت كتابة الملف %1: %2", u"Cannot write the file %1: %2")
                             .arg(shown, file.errorString());
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(Timetable_Page_Layout(paper));
        writer.setCreator(QStringLiteral("Jaras"));
        if (!timetables.isEmpty())
            writer.setTitle(timetables.first().Title);
        result.Pages = Paint_Timetables(writer, timetables);
    }
    if (result.Pages == 0) {
        file.cancelWriting();
        result.Message = Lang_Text(arabic, u"تعذّر رسم صفحات الملف %1", u"The pages of %1 could not be drawn").arg(shown);
        return result;
    }
    if (!file.commit()) {
        result.Message = Lang_Text(arabic, u"تعذّرت كتابة الملف %1: %2", u"Cannot write the file %1: %2")
                             .arg(shown, file.errorString());
        result.Pages = 0;
        return result;
    }
    result.Written = true;
    return result;
}
