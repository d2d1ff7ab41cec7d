#include "reports/html_export.h"

#include "core/output_file.h"
#include "store/query.h"

#include <string>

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

// Appends `text` in UTF-8 with & < > " as character references, in one pass over its
// UTF-16 units: the page has some hundred thousand cells, and a conversion of each into
// a text of its own would cost more than the rest of the page.
void Append_Escaped(std::string& page, QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            switch (unit) {
            case u'&':
                page += "&amp;";
                break;
            case u'<':
                page += "&lt;";
                break;
            case u'>':
                page += "&gt;";
                break;
            case u'"':
                page += "&quot;";
                break;
            default:
                page.push_back(char(unit));
            }
            continue;
        }
        char32_t code = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            code = QChar::surrogateToUcs4(char16_t(unit), units[++i]);
        else if (QChar::isSurrogate(unit))
            code = QChar::ReplacementCharacter;
        if (code < 0x800) {
            page += char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            page += char(0xE0 | (code >> 12));
            page += char(0x80 | ((code >> 6) & 0x3F));
        } else {
            page += char(0xF0 | (code >> 18));
            page += char(0x80 | ((code >> 12) & 0x3F));
            page += char(0x80 | ((code >> 6) & 0x3F));
        }
        page += char(0x80 | (code & 0x3F));
    }
}

// A cell: its value as text, escaped; an empty or null value as "&nbsp".
void Append_Cell(std::string& page, const QVariant& value)
{
    if (value.isNull()) {
        page += "&nbsp";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (text.isEmpty())
            page += "&nbsp";
        else
            Append_Escaped(page, text);
        return;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        page += std::to_string(value.toLongLong());
        return;
    default: {
        const QString text = value.toString();
        if (text.isEmpty())
            page += "&nbsp";
        else
            Append_Escaped(page, text);
    }
    }
}

void Append_Line(std::string& page, const char* line)
{
    page += line;
    page += Line_End;
}

}  // namespace

QByteArray Html_Page(const QString& title, const QString& footer, const TQuery& query, int column_count)
{
    const int columns = Exported_Columns(column_count, query.Field_Count());
    const int rows = query.Record_Count();
    // Built as a standard string, whose appends stay inline; about 40 bytes a cell is
    // enough for the schedule's values, so it grows at most once or twice.
    std::string page;
    page.reserve(4096 + std::size_t(rows) * std::size_t(columns + 1) * 40);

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
    page += QStringLiteral(u" [النتائج: ").toStdString();
    page += std::to_string(rows);
    Append_Line(page, "]</h2>");
    Append_Line(page, "<table align=\"center\" dir=\"rtl\" class=\"tbl_hover\">");
    Append_Line(page, QStringLiteral(u"<tr><th>م</th>").toStdString().c_str());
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
        page += std::to_string(number);
        page += "</td>";
        for (int column = 0; column < columns; ++column) {
            page += "<td>";
            Append_Cell(page, query.Value(row, column));
            page += "</td>";
        }
        Append_Line(page, "</tr>");
    }
    Append_Line(page, "</table>");
    Append_Line(page, "</center>");
    page += footer.toStdString();
    page += Line_End;
    Append_Line(page, "</body></html>");
    return QByteArray(page.data(), qsizetype(page.size()));
}

TExport_Outcome Export_To_Html(const QString& path, const QString& title, const QString& footer, const TQuery& query,
                               int column_count)
{
    // A folder, device or pipe of that name is refused before the page is built.
    if (const TOutput_Target target = Check_Output_File(path); !target.Ok())
        return {false, target.Refusal, {}};
    // Written as a whole file: a full disk or a killed program leaves the old page (or
    // none), never half a page.
    const TOutput_Outcome written = Write_Whole_File(path, Html_Page(title, footer, query, column_count));
    if (!written.Written)
        return {false, written.Text, written.Details};
    return TExport_Outcome::Done();
}
