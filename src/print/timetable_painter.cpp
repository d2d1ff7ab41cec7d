/*
 * Lays out week timetables on a paged device in two passes. The first measures each row with the
 * device's own font metrics and splits the rows into pages; the second paints those pages in
 * order. The same height helpers serve both passes, so what is drawn takes the room that was
 * reserved for it. A pointer to the current timetable is shared state: it selects the font order
 * and supplies the header and footer texts, so it must be set before anything is measured or
 * drawn.
 */
#include "print/timetable_painter.h"

#include "print/arabic_fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr int Days_In_Week = 7;
// Sizes in points: small enough that a school day of some twenty rings fits one A4
// page in portrait, large enough to read on a wall.
constexpr double Margin_Mm = 10;
// Lengths here are in points and must go through Points() before they meet device coordinates;
// font sizes stay in points.
constexpr double Padding = 2;
constexpr double Line_Width = 0.5;
constexpr int Most_Name_Lines = 2;

// A half-open range of rows of one timetable: First_Row 0 with End_Row 2 holds rows 0 and 1. Equal
// ends mean a page without rows.
struct TPage
{
    int Timetable = 0;
    int First_Row = 0;
    int End_Row = 0;
};

// Keeps references to the device and the list, and a pointer into that list while working, so both
// must outlive it and the list must not change meanwhile.
class TTimetable_Pages
{
public:
    TTimetable_Pages(QPagedPaintDevice& device, const QVector<TWeek_Timetable>& timetables)
        : Device(device), Timetables(timetables), Unit(device.logicalDpiY() / 72.0)
    {
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        // Only the size of the paint rectangle is kept: the painter's origin already lies inside
        // the margins, so keeping the offset would apply them twice.
        Area = QRectF(QPointF(0, 0), QSizeF(paint.size()));
        Column_Width = Area.width() / Days_In_Week;
        // The language's own letters first, so that a line is set in one face; the
        // other family fills in names written in the other language.
        Arabic_First = Arabic_Capable_Families(
            {QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Noto Sans Arabic")});
        Latin_First = Arabic_First;
        // Removed before being prepended, so that the family stands in the list once, in front:
        // {Tahoma, DejaVu Sans} becomes {DejaVu Sans, Tahoma}.
        Latin_First.removeAll(QStringLiteral("DejaVu Sans"));
        Latin_First.prepend(QStringLiteral("DejaVu Sans"));
    }

    int Paint()
    {
        // Must come before painting, since each footer prints the total number of pages. Measuring
        // needs only the device, not an active painter.
        Arrange();
        if (!Painter.begin(&Device))
            return 0;
        for (size_t i = 0; i < Pages.size(); ++i) {
            // Beginning to paint already provides the first page, so a new one is asked for only
            // from the second on.
            if (i > 0 && !Device.newPage())
                return 0;
            Paint_Page(Pages[i], int(i) + 1);
        }
        // The PDF writer finishes its document here; a device that did not take it is no page.
        if (!Painter.end())
            return 0;
        return int(Pages.size());
    }

private:
    QFont Font(double points, bool bold = false, bool italic = false) const
    {
        // The same size can measure differently for two timetables, because the order of families
        // follows the current one's language. Without a current timetable the Latin order is used.
        const bool arabic = Current && Current->Arabic;
        QFont font;
        const QStringList& families = arabic ? Arabic_First : Latin_First;
        font.setFamilies(families);
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    }
    QFont Title_Font() const { return Font(12, true); }
    QFont Info_Font() const { return Font(8); }
    QFont Head_Font() const { return Font(8.5, true); }
    QFont Time_Font() const { return Font(7.5, true); }
    QFont Text_Font() const { return Font(7.5); }
    QFont Resolved_Font() const { return Font(7, false, true); }
    QFont Footer_Font() const { return Font(7); }

    double Points(double points) const { return points * Unit; }

    // Height of `text` wrapped to `width`; at most `most_lines` lines when given.
    double Text_Height(const QFont& font, const QString& text, double width, int most_lines = 0) const
    {
        if (text.isEmpty())
            return 0;
        const QFontMetricsF metrics(font, &Device);
        // The huge height leaves the width as the only limit, so the result is the full wrapped
        // height.
        double height = metrics.boundingRect(QRectF(0, 0, width, 1e9), Text_Flags(), text).height();
        // Caps the height without shortening the text: a name that wraps to three lines gets the
        // room of two, and drawing clips the rest at the rectangle's edge.
        if (most_lines > 0)
            height = std::min(height, metrics.lineSpacing() * most_lines);
        return height;
    }

    int Text_Flags() const
    {
        // Leading edge: the painter's direction mirrors it to the right in Arabic.
        return int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    }

    struct TCell_Lines
    {
        QString Time;
        QString Resolved;
        QString Name;
    };

    // In a band the name joins the time's line, so it is set in the bold time font and is not held
    // to the limit on name lines. The empty third line then takes no height.
    static TCell_Lines Lines_Of(const TTimetable_Cell& cell, bool band)
    {
        QString time = cell.Time + (cell.Marks.isEmpty() ? QString() : QStringLiteral("  ") + cell.Marks);
        if (band)
            return {time + QStringLiteral("   ") + cell.Name, cell.Resolved, QString()};
        return {time, cell.Resolved, cell.Name};
    }

    double Cell_Height(const TTimetable_Cell& cell, bool band, double width) const
    {
        const TCell_Lines lines = Lines_Of(cell, band);
        return Text_Height(Time_Font(), lines.Time, width) + Text_Height(Resolved_Font(), lines.Resolved, width)
               + Text_Height(Text_Font(), lines.Name, width, Most_Name_Lines) + 2 * Points(Padding);
    }

    // A band spans the page and is measured at full width; otherwise the tallest day cell decides.
    // The widths less padding must equal the inner width Draw_Cell uses, or text would wrap
    // differently from what was measured.
    double Row_Height(const TTimetable_Row& row) const
    {
        if (row.Band)
            return Cell_Height(row.Band_Cell, true, Area.width() - 2 * Points(Padding));
        double height = 0;
        for (const auto& cell : row.Days) {
            if (cell)
                height = std::max(height, Cell_Height(*cell, false, Column_Width - 2 * Points(Padding)));
        }
        return height;
    }

    // Must add up to what Paint_Header advances by, the gap of 4 points included, or the rows
    // would not fit the room computed for them.
    double Header_Height() const
    {
        return Text_Height(Title_Font(), Current->Title, Area.width())
               + Text_Height(Info_Font(), Info_Line(), Area.width()) + Points(4) + Day_Head_Height();
    }

    double Day_Head_Height() const
    {
        const QFontMetricsF head(Head_Font(), &Device);
        const QFontMetricsF date(Info_Font(), &Device);
        // The first day's date decides for the whole week: when it is empty, no line is reserved
        // for dates.
        return head.lineSpacing() + (Current->Day_Dates[0].isEmpty() ? 0 : date.lineSpacing()) + 2 * Points(Padding);
    }

    // The extra 4 points are the gap kept between the last row and the legend.
    double Footer_Height() const
    {
        return Text_Height(Footer_Font(), Current->Legend, Area.width()) + QFontMetricsF(Footer_Font(), &Device).lineSpacing()
               + Points(4);
    }

    QString Info_Line() const
    {
        return QStringList{Current->Folder_Line, Current->Week_Line, Current->Printed_Line}.join(QStringLiteral("     "));
    }

    // Which rows go on which page: each table from a new page, as many rows as the room
    // under the header takes, and never a page without a row unless the table has none.
    void Arrange()
    {
        Pages.clear();
        Row_Heights.clear();
        for (int t = 0; t < Timetables.size(); ++t) {
            Current = &Timetables[t];
            std::vector<double> heights;
            for (const TTimetable_Row& row : Current->Rows)
                heights.push_back(Row_Height(row));
            // One entry per timetable, even one without rows, so that a page's Timetable index
            // also finds its heights.
            Row_Heights.push_back(heights);
            const double room = Area.height() - Header_Height() - Footer_Height();
            TPage page{t, 0, 0};
            double used = 0;
            for (int r = 0; r < int(heights.size()); ++r) {
                // With a room of 100 and three rows of 40, the third would reach 120, so the page
                // closes with rows 0 and 1 and the next starts at row 2. A row taller than the
                // room still gets placed, as the first on its page.
                if (used + heights[r] > room && page.End_Row > page.First_Row) {
                    Pages.push_back(page);
                    page = TPage{t, r, r};
                    used = 0;
                }
                used += heights[r];
                page.End_Row = r + 1;
            }
            // Closes the last page, and gives a timetable without rows the one page that shows its
            // empty text.
            Pages.push_back(page);
        }
    }

    double Column_X(int day) const
    {
        // Columns are mirrored by hand, because the painter's layout direction affects text and
        // not rectangles: in Arabic day 0 goes to column 6, the rightmost.
        const int column = Current->Arabic ? Days_In_Week - 1 - day : day;
        return Area.left() + column * Column_Width;
    }

    void Draw_Text(const QFont& font, const QRectF& rect, const QString& text)
    {
        Painter.setFont(font);
        Painter.drawText(rect, Text_Flags(), text);
    }

    // Draws the cell's lines from the top of `rect`.
    void Draw_Cell(const TTimetable_Cell& cell, bool band, const QRectF& rect)
    {
        const TCell_Lines lines = Lines_Of(cell, band);
        const QRectF inner = rect.adjusted(Points(Padding), Points(Padding), -Points(Padding), -Points(Padding));
        double y = inner.top();
        // Each line starts where the one before ended; an empty text has no height and leaves no
        // gap.
        const auto line = [&](const QFont& font, const QString& text, int most_lines = 0) {
            const double height = Text_Height(font, text, inner.width(), most_lines);
            Draw_Text(font, QRectF(inner.left(), y, inner.width(), height), text);
            y += height;
        };
        line(Time_Font(), lines.Time);
        Painter.setPen(QColor(70, 70, 70));
        line(Resolved_Font(), lines.Resolved);
        Painter.setPen(Qt::black);
        line(Text_Font(), lines.Name, Most_Name_Lines);
    }

    double Paint_Header()
    {
        double y = Area.top();
        const double title = Text_Height(Title_Font(), Current->Title, Area.width());
        Draw_Text(Title_Font(), QRectF(Area.left(), y, Area.width(), title), Current->Title);
        y += title;
        const double info = Text_Height(Info_Font(), Info_Line(), Area.width());
        Draw_Text(Info_Font(), QRectF(Area.left(), y, Area.width(), info), Info_Line());
        y += info + Points(4);

        const double head = Day_Head_Height();
        // Filled before the texts and the grid, which would otherwise be covered.
        Painter.fillRect(QRectF(Area.left(), y, Area.width(), head), QColor(225, 225, 225));
        const QFontMetricsF head_metrics(Head_Font(), &Device);
        for (int day = 0; day < Days_In_Week; ++day) {
            const QRectF cell(Column_X(day), y, Column_Width, head);
            const QRectF inner = cell.adjusted(Points(Padding), Points(Padding), -Points(Padding), -Points(Padding));
            Painter.setFont(Head_Font());
            Painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), head_metrics.lineSpacing()),
                             int(Qt::AlignHCenter | Qt::AlignTop), Current->Day_Names[day]);
            Painter.setFont(Info_Font());
            Painter.drawText(QRectF(inner.left(), inner.top() + head_metrics.lineSpacing(), inner.width(),
                                    inner.height() - head_metrics.lineSpacing()),
                             int(Qt::AlignHCenter | Qt::AlignTop), Current->Day_Dates[day]);
        }
        Draw_Grid_Box(y, head, true);
        return y + head;
    }

    // The row's outline, and the lines between the day columns unless it is a band.
    void Draw_Grid_Box(double y, double height, bool columns)
    {
        Painter.setPen(QPen(QColor(110, 110, 110), Points(Line_Width)));
        Painter.drawRect(QRectF(Area.left(), y, Area.width(), height));
        if (columns) {
            // Only the six inner lines; the rectangle above has drawn both outer edges.
            for (int column = 1; column < Days_In_Week; ++column) {
                const double x = Area.left() + column * Column_Width;
                Painter.drawLine(QPointF(x, y), QPointF(x, y + height));
            }
        }
        // Text is drawn with the pen too, so black is restored for whatever follows the grid.
        Painter.setPen(Qt::black);
    }

    void Paint_Footer(int page_number)
    {
        const QFontMetricsF metrics(Footer_Font(), &Device);
        const double page_line = metrics.lineSpacing();
        const double legend = Text_Height(Footer_Font(), Current->Legend, Area.width());
        // Placed upwards from the bottom edge, so the footer stays at the same height however few
        // rows the page has.
        const double bottom = Area.bottom();
        Draw_Text(Footer_Font(), QRectF(Area.left(), bottom - page_line - legend, Area.width(), legend), Current->Legend);
        Painter.setFont(Footer_Font());
        // Numbering runs through all timetables: one of two pages and one of a single page give
        // pages 1 to 3 of 3.
        Painter.drawText(QRectF(Area.left(), bottom - page_line, Area.width(), page_line), int(Qt::AlignHCenter | Qt::AlignTop),
                         Timetable_Page_Text(page_number, int(Pages.size()), Current->Arabic));
    }

    void Paint_Page(const TPage& page, int page_number)
    {
        // Arrange left this at the last timetable, so it is set again before anything of the page
        // is measured or drawn.
        Current = &Timetables[page.Timetable];
        Painter.setLayoutDirection(Current->Arabic ? Qt::RightToLeft : Qt::LeftToRight);
        double y = Paint_Header();
        if (Current->Rows.isEmpty()) {
            const double height = Text_Height(Text_Font(), Current->Empty_Text, Area.width()) + 2 * Points(Padding);
            Draw_Text(Text_Font(), QRectF(Area.left(), y + Points(Padding), Area.width(), height), Current->Empty_Text);
        }
        const std::vector<double>& heights = Row_Heights[size_t(page.Timetable)];
        for (int r = page.First_Row; r < page.End_Row; ++r) {
            const TTimetable_Row& row = Current->Rows[r];
            const double height = heights[size_t(r)];
            if (row.Band) {
                Painter.fillRect(QRectF(Area.left(), y, Area.width(), height), QColor(240, 240, 240));
                Draw_Cell(row.Band_Cell, true, QRectF(Area.left(), y, Area.width(), height));
            } else {
                for (int day = 0; day < Days_In_Week; ++day) {
                    if (row.Days[day])
                        Draw_Cell(*row.Days[day], false, QRectF(Column_X(day), y, Column_Width, height));
                }
            }
            // Drawn after the band's fill and the cells, so that the lines stay on top.
            Draw_Grid_Box(y, height, !row.Band);
            y += height;
        }
        Paint_Footer(page_number);
    }

    QPagedPaintDevice& Device;
    const QVector<TWeek_Timetable>& Timetables;
    // Device units per point: at 144 dots per inch it is 2, and a padding of 2 points becomes 4
    // units.
    const double Unit;
    QRectF Area;
    double Column_Width = 0;
    QStringList Arabic_First;
    QStringList Latin_First;
    QPainter Painter;
    const TWeek_Timetable* Current = nullptr;
    std::vector<TPage> Pages;
    std::vector<std::vector<double>> Row_Heights;
};

}  // namespace

QPageLayout Timetable_Page_Layout(const TTimetable_Paper& paper)
{
    // The unit is named because QPageLayout otherwise reads margins as points.
    return QPageLayout(QPageSize(paper.Size), paper.Orientation, QMarginsF(Margin_Mm, Margin_Mm, Margin_Mm, Margin_Mm),
                       QPageLayout::Millimeter);
}

int Paint_Timetables(QPagedPaintDevice& device, const QVector<TWeek_Timetable>& timetables)
{
    // An empty list returns before the painter begins, so the device is left untouched.
    if (timetables.isEmpty())
        return 0;
    TTimetable_Pages pages(device, timetables);
    return pages.Paint();
}
