#pragma once
// The workbook: the rows of a query as a real .xlsx file, written with
// libxlsxwriter, for the system's spreadsheet program to open.

#include "reports/export_outcome.h"

#include <QString>

class TQuery;

// Writes one sheet to `path`: row 1 the titles of the first `column_count` columns of
// `query` in bold, then one row per record in order. Values keep their type: numbers
// as numbers, texts as texts (never read as formulas), nulls and empty texts as empty
// cells. A count below 1, or above the query's columns, means all columns. The columns
// are as wide as their longest text, the title row stays in view when scrolling, and
// `right_to_left` turns the sheet for Arabic. The query's cursor stays.
TExport_Outcome Export_To_Workbook(const QString& path, const TQuery& query, int column_count, bool right_to_left);

// A fresh, empty file in the system's temporary folder, named "<stem>-XXXXXX.xlsx",
// that nobody else has: where a workbook goes that the operator has not saved yet.
// When none could be made, Path is empty and Outcome says so (not written).
struct TTemporary_Workbook
{
    QString Path;
    TExport_Outcome Outcome;
};
TTemporary_Workbook New_Temporary_Workbook(const QString& stem);
