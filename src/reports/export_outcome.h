#pragma once
// What writing an export file did: written, or the operator's sentence (in the current
// language, naming the file) and what the system reported, kept apart as details.

#include <QString>

struct TExport_Outcome
{
    bool Written = false;
    QString Text;
    QString Details;

    static TExport_Outcome Done() { return {true, {}, {}}; }
    // "The file X could not be written", with the system's words as details.
    static TExport_Outcome Not_Written(const QString& path, const QString& details);
};

// Told when the list to export is empty, by the window and the command line alike.
QString No_Results_Text();

// The number of columns an export writes: `column_count`, unless it is below 1 or above
// the `available` columns, which means all of them.
int Exported_Columns(int column_count, int available);
