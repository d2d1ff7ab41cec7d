#pragma once
// The alarms behind the file numbers of an image compiled read-only, numbered as the next
// preparation will number their sound files (every alarm that runs on some weekday, by
// its table's order, then its id), with what the day view shows of each. Collected from
// the compile's own rows, so that the whole image and the alarm behind each of its
// numbers take one pass over the alarms.

#include "store/file_numbers.h"
#include "store/ring_labels.h"
#include "store/programming_run.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSqlite_Statement;

class TNumbered_Alarms
{
public:
    // The columns this reads from the compile's statement: "id", "s_id" (the table's
    // order), "description", "task_name".
    void Find_Columns(const TSqlite_Statement& rows);
    // The statement's current row, the next in the compile's order; `scheduled`: it runs
    // on some weekday, so the preparation gives it a file.
    void Add_Row(const TSqlite_Statement& rows, int sound_seconds, bool scheduled);

    // Numbers the rows in table order, then id, when every alarm that runs has a whole
    // number for both, as the program writes them; false when one does not (the order of
    // mixed types is then SQLite's, and Number_As gives the preparation's own numbers).
    bool Number_In_Table_Order();
    void Number_As(const TFile_Numbers& numbers);

    // After numbering. Row: its place in the order of Add_Row. 0: no number.
    int Number_Of_Row(qsizetype row) const { return Row_Numbers[size_t(row)]; }
    // How many numbers were given.
    int Count() const { return Numbers_Given; }
    int Number_Of_Id(qint64 id) const;
    // An id stored as text: a number when it reads as one, else its text.
    int Number_Of_Text(const QString& id) const;
    // What is known of the alarm behind a number; the number must be one given.
    std::string_view Description(int number) const;
    TRing_Labels::TAlarm_Label Label(int number) const;

private:
    struct TSpan
    {
        size_t Start = 0;
        size_t Size = 0;
    };
    struct TRow
    {
        qint64 Id = 0;
        qint64 Table_Order = 0;
        bool Whole_Numbers = false;  // the id and the table order
        bool Scheduled = false;
        int Sound_Seconds = 0;
        TSpan Description;
        TSpan Task_Name;
        QString Id_Text;  // only for an id that is not a whole number
    };
    TSpan Add_Text(const TSqlite_Statement& rows, int column);
    std::string_view Text(TSpan span) const { return std::string_view(Texts).substr(span.Start, span.Size); }
    void Number_Rows();
    void Index_Dense_Ids();

    int Id_Column = -1, Table_Column = -1, Description_Column = -1, Name_Column = -1;
    std::vector<TRow> Rows;
    // The texts of every row, back to back: one buffer, not a string each.
    std::string Texts;
    int Numbers_Given = 0;
    std::vector<int> Row_Numbers;
    std::vector<size_t> Row_Of_Number;  // by number - 1
    // By id, the first number it was given (the table-order numbering)...
    std::vector<std::pair<qint64, int>> Number_By_Id;
    // The same in a table by id - First_Dense_Id, when the ids fill most of their range.
    std::vector<int> Number_By_Dense_Id;
    qint64 First_Dense_Id = 0;
    // ... or the preparation's own numbers.
    std::optional<TFile_Numbers> Given;
};

// The whole image the next programming run would send, compiled read-only (no sound file
// copied, no table renumbered), with the alarm behind each of its file numbers and the
// tables' names.
struct TNumbered_Image
{
    TSchedule_Image Image;
    TNumbered_Alarms Alarms;
    TRing_Labels Tables;  // Table_Names and Table_Order_By_Id
};
