#include "html_export.h"

#include "store/query.h"

#include <QFile>

namespace {

const char* const Line_End = "\r\n";

const char* const Style_Sheet =
    ".tbl_hover {border-collapse:collapse; font-family: \"Trebuchet MS\", Arial, Helvetica, sans-serif} "
    ".tbl_hover td, .tbl_hover th{padding:3px 7px 2px 7px; border:#98bf21 1px solid; font-size:1em;text-align:center; } "
    ".tbl_hover th {font-size:1.4em; background-color:#5e7527; color:#fff; padding-top:5px; padding-bottom:4px;} "
    ".tbl_hover th A:link, .tbl_hover th A:visited{COLOR: #FFFFFF; TEXT-DECORATION: none; } "
    ".tbl_hover th A:active ,.tbl_hover th A:hover{COLOR: #d8df44; TEXT-DECORATION: underline;} "
    ".tbl_hover tr.alt {background-color:#F7FBFB;/*eaf2d3*/ color:#000;} "
    ".tbl_hover th.current A{direction:rtl; COLOR: #d8df44; TEXT-DECORATION: underline; padding-left:13px; "
    "background:url(images/solidDownW.gif) left center no-repeat;} "
    ".tbl_hover tr.error {background-color:#F00;/*eaf2d3*/ color:#fff;} "
    ".tbl_hover input, .tbl_hover select, .tbl_hover textarea {font-family: Arial, Helvetica, sans-serif; font-size: 16px;} "
    ".tbl_hover input[type=\"text\"], .tbl_hover select, .tbl_hover textarea{width: 100%;} "
    ".tbl_hover tr:hover{background-color:#334C78; color:#FFFFFF;} "
    ".tbl_hover tr:hover a{color:yellow;}";

bool Needs_Escape(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || u == u'"')
            return true;
    }
    return false;
}

// Appends `text` in UTF-8, escaped.
void Append_Escaped(QByteArray& page, const QString& text)
{
    page += (Needs_Escape(text) ? Html_Escaped(text) : text).toUtf8();
}

void Append_Line(QByteArray& page, const char* line)
{
    page += line;
    page += Line_End;
}

}  // namespace

QString Html_Escaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QByteArray Html_Page(const QString& title, const QString& footer, const TQuery& query, int column_count)
{
    const int columns = Exported_Columns(column_count, query.Field_Count());
    const int rows = query.Record_Count();
    QByteArray page;
    // About 40 bytes a cell is enough for the schedule's values, so the page grows at most once or twice.
    page.reserve(4096 + qsizetype(rows) * (columns + 1) * 40);

    Append_Line(page, "<!doctype html><html dir=\"rtl\"><head>");
    Append_Line(page, "<meta charset=\"utf-8\">");
    page += "<title>";
    Append_Escaped(page, title);
    Append_Line(page, "</title>");
    Append_Line(page, "<style>");
    Append_Line(page, Style_Sheet);
    Append_Line(page, "</style>");
    Append_Line(page, "</head>");
    Append_Line(page, "<body><center>");
    page += "<h2>";
    Append_Escaped(page, title);
    page += QStringLiteral(u" [النتائج: ").toUtf8();
    page += QByteArray::number(rows);
    Append_Line(page, "]</h2>");
    Append_Line(page, "<table align=\"center\" dir=\"rtl\" class=\"tbl_hover\">");
    Append_Line(page, QStringLiteral(u"<tr><th>م</th>").toUtf8().constData());
    for (int column = 0; column < columns; ++column) {
        page += "<th>";
        Append_Escaped(page, query.Field_Name(column));
        page += "</th>";
    }
    Append_Line(page, "</tr>");
    for (int row = 0; row < rows; ++row) {
        const int number = row + 1;
        Append_Line(page, number % 2 == 1 ? "<tr class=\"alt\">" : "<tr>");
        page += "<td>";
        page += QByteArray::number(number);
        page += "</td>";
        for (int column = 0; column < columns; ++column) {
            const QVariant value = query.Value(row, column);
            const QString text = value.isNull() ? QString() : value.toString();
            page += "<td>";
            if (text.isEmpty())
                page += "&nbsp";
            else
                Append_Escaped(page, text);
            page += "</td>";
        }
        Append_Line(page, "</tr>");
    }
    Append_Line(page, "</table>");
    Append_Line(page, "</center>");
    page += footer.toUtf8();
    page += Line_End;
    Append_Line(page, "</body></html>");
    return page;
}

TExport_Outcome Export_To_Html(const QString& path, const QString& title, const QString& footer, const TQuery& query,
                               int column_count)
{
    const QByteArray page = Html_Page(title, footer, query, column_count);
    // Created or replaced in place, as the product does; a read-only file or a missing
    // folder is refused before anything is written.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return TExport_Outcome::Not_Written(path, file.errorString());
    if (file.write(page) != page.size() || !file.flush()) {
        const QString details = file.errorString();
        file.close();
        return TExport_Outcome::Not_Written(path, details);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return TExport_Outcome::Not_Written(path, file.errorString());
    return TExport_Outcome::Done();
}
