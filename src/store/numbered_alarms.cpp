#include "store/numbered_alarms.h"

#include "store/sqlite_statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <tuple>

void TNumbered_Alarms::Find_Columns(const TSqlite_Statement& rows)
{
    Id_Column = rows.Column_Index(QStringLiteral("id"));
    Table_Column = rows.Column_Index(QStringLiteral("s_id"));
    Description_Column = rows.Column_Index(QStringLiteral("description"));
    Name_Column = rows.Column_Index(QStringLiteral("task_name"));
}

TNumbered_Alarms::TSpan TNumbered_Alarms::Add_Text(const TSqlite_Statement& rows, int column)
{
    const int type = rows.Type(column);
    const TSpan span{Texts.size(), 0};
    // Text as the day view's labels read it (a number as QVariant spells it), in UTF-8.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        Texts += rows.Value(column).toString().toStdString();
    else
        Texts += rows.Bytes(column);
    return {span.Start, Texts.size() - span.Start};
}

void TNumbered_Alarms::Add_Row(const TSqlite_Statement& rows, int sound_seconds, bool scheduled)
{
    TRow row;
    const bool whole_id = rows.Type(Id_Column) == SQLITE_INTEGER;
    row.Id = rows.Int64(Id_Column);
    row.Table_Order = rows.Int64(Table_Column);
    row.Whole_Numbers = whole_id && rows.Type(Table_Column) == SQLITE_INTEGER;
    row.Scheduled = scheduled;
    row.Sound_Seconds = sound_seconds;
    row.Description = Add_Text(rows, Description_Column);
    row.Task_Name = Add_Text(rows, Name_Column);
    if (!whole_id)
        row.Id_Text = rows.Value(Id_Column).toString();
    Rows.push_back(std::move(row));
}

bool TNumbered_Alarms::Number_In_Table_Order()
{
    struct TPlace
    {
        qint64 Table_Order;
        qint64 Id;
        size_t Row;
    };
    std::vector<TPlace> order;
    order.reserve(Rows.size());
    // The compile reads the rows by id: whole-number ids come one larger than the other.
    bool ids_ascending = true;
    for (size_t row = 0; row < Rows.size(); ++row) {
        if (!Rows[row].Scheduled)
            continue;
        if (!Rows[row].Whole_Numbers)
            return false;
        ids_ascending = ids_ascending && (order.empty() || order.back().Id < Rows[row].Id);
        order.push_back({Rows[row].Table_Order, Rows[row].Id, row});
    }
    // Rows in id order need only keep it within each table.
    if (ids_ascending)
        std::stable_sort(order.begin(), order.end(), [](const TPlace& a, const TPlace& b) { return a.Table_Order < b.Table_Order; });
    else
        std::sort(order.begin(), order.end(), [](const TPlace& a, const TPlace& b) {
            return std::tie(a.Table_Order, a.Id) < std::tie(b.Table_Order, b.Id);
        });
    Given.reset();
    Numbers_Given = int(order.size());
    Row_Numbers.assign(Rows.size(), 0);
    Row_Of_Number.resize(order.size());
    for (size_t place = 0; place < order.size(); ++place) {
        Row_Numbers[order[place].Row] = int(place + 1);
        Row_Of_Number[place] = order[place].Row;
    }
    // By id: in row order that is id order already.
    Number_By_Id.clear();
    Number_By_Id.reserve(order.size());
    for (size_t row = 0; row < Rows.size(); ++row) {
        if (Row_Numbers[row] > 0)
            Number_By_Id.emplace_back(Rows[row].Id, Row_Numbers[row]);
    }
    if (!ids_ascending)
        std::sort(Number_By_Id.begin(), Number_By_Id.end());
    Index_Dense_Ids();
    // An id the list holds twice keeps its first number, for every row of that id, as the
    // compile reads a row's number by its id; ids are unique in the program's own tables,
    // where each row simply has its place.
    if (!ids_ascending)
        Number_Rows();
    return true;
}

// Ids given one after another, as the database gives them, fill most of their range: a
// table by id then answers each look-up at once ("diff" looks up every programmed alarm).
void TNumbered_Alarms::Index_Dense_Ids()
{
    Number_By_Dense_Id.clear();
    if (Number_By_Id.empty())
        return;
    const qint64 first = Number_By_Id.front().first;
    const qint64 last = Number_By_Id.back().first;
    // As unsigned numbers: the span of any two ids, however far apart, without overflow.
    const quint64 span = quint64(last) - quint64(first);
    if (span >= 4 * quint64(Number_By_Id.size()) + 64)
        return;
    First_Dense_Id = first;
    Number_By_Dense_Id.assign(size_t(span + 1), 0);
    // Sorted by id, then number: an id's first number comes first and stays.
    for (const auto& [id, number] : Number_By_Id) {
        int& slot = Number_By_Dense_Id[size_t(quint64(id) - quint64(first))];
        if (slot == 0)
            slot = number;
    }
}

void TNumbered_Alarms::Number_As(const TFile_Numbers& numbers)
{
    Given = numbers;
    Number_By_Id.clear();
    Number_By_Dense_Id.clear();
    Numbers_Given = int(numbers.By_Id.size() + numbers.By_Name.size());
    Number_Rows();
}

void TNumbered_Alarms::Number_Rows()
{
    Row_Numbers.assign(Rows.size(), 0);
    Row_Of_Number.assign(size_t(Numbers_Given), Rows.size());
    for (size_t row = 0; row < Rows.size(); ++row) {
        const TRow& alarm = Rows[row];
        // Each row by its id, as the compile looks a record's number up.
        const int number = alarm.Id_Text.isNull() ? Number_Of_Id(alarm.Id) : Number_Of_Text(alarm.Id_Text);
        Row_Numbers[row] = number;
        // The last row of a number labels it, as the day view's labels are made.
        if (number > 0 && number <= Numbers_Given)
            Row_Of_Number[size_t(number - 1)] = row;
    }
}

int TNumbered_Alarms::Number_Of_Id(qint64 id) const
{
    if (Given)
        return Given->Of_Id(id);
    if (!Number_By_Dense_Id.empty()) {
        const quint64 index = quint64(id) - quint64(First_Dense_Id);  // an id below the first wraps to past the end
        return index < Number_By_Dense_Id.size() ? Number_By_Dense_Id[size_t(index)] : 0;
    }
    const auto found = std::lower_bound(Number_By_Id.begin(), Number_By_Id.end(), std::pair<qint64, int>(id, 0));
    return found != Number_By_Id.end() && found->first == id ? found->second : 0;
}

int TNumbered_Alarms::Number_Of_Text(const QString& id) const
{
    if (Given)
        return Given->Of_Text(id);
    // Numbered in table order, every alarm that runs has a whole-number id.
    bool is_number = false;
    const qint64 value = id.toLongLong(&is_number);
    return is_number && QString::number(value) == id ? Number_Of_Id(value) : 0;
}

std::string_view TNumbered_Alarms::Description(int number) const
{
    const size_t row = number > 0 && number <= Numbers_Given ? Row_Of_Number[size_t(number - 1)] : Rows.size();
    return row < Rows.size() ? Text(Rows[row].Description) : std::string_view();
}

TRing_Labels::TAlarm_Label TNumbered_Alarms::Label(int number) const
{
    const size_t row = number > 0 && number <= Numbers_Given ? Row_Of_Number[size_t(number - 1)] : Rows.size();
    if (row >= Rows.size())
        return {};
    const TRow& alarm = Rows[row];
    const auto text = [this](TSpan span) {
        const std::string_view bytes = Text(span);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    };
    return {text(alarm.Description), text(alarm.Task_Name), alarm.Sound_Seconds};
}
