#include "print/timetable_pdf.h"

#include "core/output_file.h"
#include "core/texts.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>

TPdf_Result Write_Timetable_Pdf(const QString& path, const QVector<TWeek_Timetable>& timetables,
                                const TTimetable_Paper& paper, bool arabic)
{
    return Write_Timetable_Pdf(path, timetables, Timetable_Page_Layout(paper), arabic);
}

TPdf_Result Write_Timetable_Pdf(const QString& path, const QVector<TWeek_Timetable>& timetables,
                                const QPageLayout& layout, bool arabic)
{
    TPdf_Result result;
    // A folder, device or pipe of that name is refused before anything is drawn.
    const TOutput_Target target = Check_Output_File(path);
    if (!target.Ok()) {
        result.Message = target.Refusal;
        return result;
    }
    // Drawn in memory (a timetable's PDF is some ten kilobytes a page): the writer's own
    // device writes are not checked by it, and the file is then written in one checked step.
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Jaras"));
        if (!timetables.isEmpty())
            writer.setTitle(timetables.first().Title);
        result.Pages = Paint_Timetables(writer, timetables);
    }
    if (result.Pages == 0 || document.isEmpty()) {
        result.Pages = 0;
        result.Message = Lang_Text(arabic, u"تعذّر رسم صفحات الملف %1", u"The pages of %1 could not be drawn")
                             .arg(QDir::toNativeSeparators(target.Path));
        return result;
    }
    const TOutput_Outcome written = Write_Whole_File(target.Path, document);
    if (!written.Written) {
        result.Pages = 0;
        result.Message = written.Text;
        result.Details = written.Details;
        return result;
    }
    result.Written = true;
    return result;
}
