#pragma once
// The web page for Word: the rows of a query as an HTML table, written as
// text in UTF-8 with CR LF line ends, which Word opens from a file named ".doc".

#include "reports/export_outcome.h"

#include <QByteArray>
#include <QString>

class TQuery;

// The page's bytes: `title` in the heading and the page title (both escaped), the
// first `column_count` columns of every row of `query` numbered from 1 (odd rows of
// class "alt"), an empty or null value as "&nbsp", and `footer` as it is (the caller's
// own markup) on the line after the table. A count below 1, or above the query's
// columns, means all columns. Column titles and values are HTML-escaped (& < > "),
// so that a name such as "<b>" or "Q&A" shows as typed. The query's cursor stays.
QByteArray Html_Page(const QString& title, const QString& footer, const TQuery& query, int column_count);

// Writes Html_Page to `path`, creating or replacing the file as a whole. Not written: a
// missing folder, a read-only file or folder, a disk that fills (the message names the file).
TExport_Outcome Export_To_Html(const QString& path, const QString& title, const QString& footer, const TQuery& query,
                               int column_count);
