/*
 * Runs one SQL statement at a time through a compiled statement kept between runs, and holds the
 * whole result in memory behind a movable cursor. Open and Exec both go through Run, which takes
 * the statement from Prepared, binds the parameters and steps it; Open also packs the rows into
 * small cells. Text cells are offsets into one shared string and unusual values are indexes into a
 * side list, so Rows, Text and Others are filled and cleared together. Reading a cell builds a
 * fresh QVariant, and edits to the kept rows adjust the cursor without touching the database.
 */
#include "store/query.h"

#include "store/data_module.h"
#include "store/database_check.h"
#include "store/sqlite_statement.h"

TQuery::TQuery(QObject* parent) : QObject(parent) {}

// Defined here because the header only forward-declares TSqlite_Statement, and the unique_ptr
// needs the complete type to destroy it.
TQuery::~TQuery()
{
    Release_Statement();
}

void TQuery::Release_Statement()
{
    Kept_Statement.reset();
    Kept_On = 0;
}

TDatabase_Error TQuery::Failure(TDatabase_Failure failure, const QString& details) const
{
    const QString file = Database_File_Of(Module ? Module->Connection() : nullptr);
    return TDatabase_Error(Describe_Database_Failure(failure, file), details + QLatin1Char('\n') + Statement, failure);
}

void TQuery::Set_SQL(const QString& statement, const QVariantList& parameters)
{
    // The compiled statement and the kept rows stay as they are: Prepared compares the text at the
    // next run and compiles again only when it differs.
    Statement = statement;
    Parameters = parameters;
}

namespace {

// Puts a kept statement back to its start whichever way a run ends, so that it holds no
// read transaction between runs.
struct TStatement_Reset
{
    // The destructor runs when Run returns and also when binding or stepping throws.
    TSqlite_Statement& Statement;
    ~TStatement_Reset() { Statement.Reset(); }
};

bool Is_Ascii(std::string_view bytes)
{
    // A byte of 0x80 or more leaves its top bit set in the OR of them all, so one comparison after
    // the loop decides. Empty text counts as ASCII.
    unsigned char any = 0;
    for (const char byte : bytes)
        any |= static_cast<unsigned char>(byte);
    return any < 0x80;
}

}  // namespace

TSqlite_Statement& TQuery::Prepared()
{
    sqlite3* handle = Module ? Module->Connection() : nullptr;
    if (handle == nullptr)
        throw Not_Connected_Error(Statement);
    // New parameters alone do not force a compile, as they are bound at each run. The connection
    // number must match too, since a statement belongs to the connection it was prepared on.
    if (Kept_Statement && Kept_On == Module->Connection_Number() && Kept_Statement->Text() == Statement)
        return *Kept_Statement;
    // The old statement goes first, so if compiling the new one throws, nothing is kept and the
    // next run starts afresh.
    Release_Statement();
    Kept_Statement = std::make_unique<TSqlite_Statement>(handle, Statement);
    Kept_On = Module->Connection_Number();
    return *Kept_Statement;
}

void TQuery::Keep_Text(const TSqlite_Statement& statement, int column, TCell& cell)
{
    // Most of the list's texts are ASCII (times, marks, numbers): widened here straight
    // from the engine's UTF-8, they need no UTF-16 copy made by the engine for each cell.
    const std::string_view bytes = statement.Text_Utf8(column);
    cell.Kind = TCell::Text_Span;
    // The cell stores an offset, not a pointer, because Text may move in memory as it grows. With
    // 10 characters already in Text, "07:30" becomes offset 10, length 5, and Text grows to 15.
    const qsizetype offset = Text.size();
    if (Is_Ascii(bytes)) {
        const int length = int(bytes.size());
        cell.Span = {qint32(offset), qint32(length)};
        if (length == 0)
            return;
        Text.resize(offset + length);
        QChar* out = Text.data() + offset;
        for (int i = 0; i < length; ++i)
            out[i] = QChar(char16_t(static_cast<unsigned char>(bytes[std::size_t(i)])));
        return;
    }
    // Outside ASCII the byte count is not the length in UTF-16 units, which is what the span
    // counts, so the length is taken from the UTF-16 text.
    const std::u16string_view text = statement.Text_Utf16(column);
    cell.Span = {qint32(offset), qint32(text.size())};
    Text.append(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// Values are kept as the engine gives them (the same types as TSqlite_Statement::Value,
// NULL as a null text), without a QVariant for every value.
QStringList TQuery::Run(bool keep_rows)
{
    TSqlite_Statement& statement = Prepared();
    const TStatement_Reset reset{statement};
    statement.Bind(Parameters);
    const int column_count = statement.Column_Count();
    QStringList names;
    names.reserve(column_count);
    for (int i = 0; i < column_count; ++i)
        names << statement.Column_Name(i);
    // This first step does the whole work for Exec, which keeps no rows. It must come before the
    // inserted row id is read.
    bool row = statement.Step();
    const qint64 inserted = statement.Inserted_Row_Id();
    // Zero stands for no inserted row and is turned into an invalid QVariant.
    Inserted_Id = inserted != 0 ? QVariant(inserted) : QVariant();
    if (keep_rows) {
        Text.reserve(Text_Size_Hint);
        for (; row; row = statement.Step()) {
            TRow cells(column_count);
            for (int i = 0; i < column_count; ++i) {
                TCell& cell = cells[i];
                switch (statement.Type(i)) {
                case SQLITE_INTEGER:
                    cell.Kind = TCell::Integer;
                    cell.Integer_Value = statement.Int64(i);
                    break;
                case SQLITE_FLOAT:
                    cell.Kind = TCell::Real;
                    cell.Real_Value = statement.Double(i);
                    break;
                case SQLITE_TEXT:
                    Keep_Text(statement, i, cell);
                    break;
                case SQLITE_BLOB:
                    cell = Cell_Of(statement.Value(i));
                    break;
                default:
                    cell.Kind = TCell::Null;
                    break;
                }
            }
            Rows.append(std::move(cells));
        }
        Text_Size_Hint = Text.size();
    }
    return names;
}

bool TQuery::Open()
{
    Close();
    Columns = Run(true);
    Is_Active = true;
    // Set directly, without Current_Changed: Rows_Reset below announces the new rows and the new
    // current row together.
    Current = Rows.isEmpty() ? -1 : 0;
    Past_End = false;
    emit Rows_Reset();
    return !Rows.isEmpty();
}

void TQuery::Exec()
{
    Close();
    Run(false);
}

bool TQuery::Reopen()
{
    return Open();
}

void TQuery::Close()
{
    // Tells whether the query was open, not whether it had rows: closing an open but empty result
    // also emits Rows_Reset.
    const bool had_rows = Is_Active;
    Rows.clear();
    Text.clear();
    Others.clear();
    Columns.clear();
    Current = -1;
    Past_End = false;
    Is_Active = false;
    if (had_rows)
        emit Rows_Reset();
}

void TQuery::Set_Current(int row)
{
    // Cleared before the early return, so that Last() after running past the end resets Eof() even
    // though the row is the same.
    Past_End = false;
    if (row == Current)
        return;
    Current = row;
    emit Current_Changed(row);
}

void TQuery::First()
{
    Set_Current(Rows.isEmpty() ? -1 : 0);
}

void TQuery::Last()
{
    Set_Current(Rows.isEmpty() ? -1 : int(Rows.size()) - 1);
}

void TQuery::Next()
{
    // The last row stays current when stepping past it. With 3 rows, two calls reach row 2 and the
    // third only makes Eof() true.
    if (Current + 1 < Rows.size())
        Set_Current(Current + 1);
    else
        Past_End = true;
}

void TQuery::Prior()
{
    if (Current > 0)
        Set_Current(Current - 1);
}

void TQuery::Move_To(int row)
{
    if (row >= 0 && row < Rows.size())
        Set_Current(row);
}

bool TQuery::Locate(const QString& field, const QVariant& value)
{
    const int column = Field_Index(field);
    if (column < 0)
        return false;
    for (int row = 0; row < Rows.size(); ++row) {
        // A row put in by Insert_Row may have fewer values than there are columns, hence the check
        // on the row's own size.
        if (column < Rows[row].size() && Value_Of(Rows[row][column]) == value) {
            Set_Current(row);
            return true;
        }
    }
    return false;
}

int TQuery::Field_Index(const QString& name) const
{
    for (int i = 0; i < Columns.size(); ++i) {
        if (Columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TQuery::Field(const QString& name) const
{
    const int column = Field_Index(name);
    if (column < 0)
        throw Failure(TDatabase_Failure::Other, QStringLiteral("no column named ") + name);
    return Field(column);
}

QVariant TQuery::Field(int index) const
{
    // A missing row throws, while a column index out of range gives an invalid QVariant.
    if (Current < 0 || Current >= Rows.size())
        throw Failure(TDatabase_Failure::Other, QStringLiteral("no current row"));
    return index >= 0 && index < Rows[Current].size() ? Value_Of(Rows[Current][index]) : QVariant();
}

QVariant TQuery::Value(int row, int column) const
{
    if (row < 0 || row >= Rows.size())
        return {};
    return column >= 0 && column < Rows[row].size() ? Value_Of(Rows[row][column]) : QVariant();
}

void TQuery::Remove_Current()
{
    if (Current < 0 || Current >= Rows.size())
        return;
    Rows.removeAt(Current);
    // The index now names the following row. Removing row 2 of 3 steps back to row 1, and removing
    // the only row gives -1.
    if (Current >= Rows.size())
        Current = int(Rows.size()) - 1;
    emit Rows_Reset();
}

void TQuery::Insert_Row(int row, const QVariantList& values)
{
    if (!Is_Active || row < 0 || row > Rows.size())
        return;
    TRow cells;
    cells.reserve(values.size());
    for (const QVariant& value : values)
        cells.append(Cell_Of(value));
    Rows.insert(row, std::move(cells));
    // Rows from the insertion point on move down by one, and the current index follows its row:
    // inserting at 1 turns 2 into 3. In an empty result the new row becomes current.
    if (Current >= row)
        ++Current;
    else if (Current < 0)
        Current = 0;
    emit Rows_Reset();
}

void TQuery::Remove_Row(int row)
{
    if (row < 0 || row >= Rows.size())
        return;
    Rows.removeAt(row);
    // With 4 rows and row 3 current, removing row 1 or row 3 gives 2 either way. Removing the
    // current row elsewhere leaves the index on the next one.
    if (Current > row || Current >= Rows.size())
        --Current;
    emit Rows_Reset();
}

QVariant TQuery::Value_Of(const TCell& cell) const
{
    switch (cell.Kind) {
    case TCell::Integer:
        return QVariant(qlonglong(cell.Integer_Value));
    case TCell::Real:
        return QVariant(cell.Real_Value);
    case TCell::Text_Span:
        // Empty text is not a null string, as the engine's empty text is not NULL.
        return QVariant(cell.Span.Length == 0 ? QString(QLatin1String(""))
                                              : QString(Text.constData() + cell.Span.Offset, cell.Span.Length));
    case TCell::Other:
        return Others.value(cell.Other_Index);
    default:
        // The engine's NULL, as a null text.
        return QVariant(QMetaType::fromType<QString>());
    }
}

// Not const, because text is appended to Text and other types to Others. Only a 64-bit integer
// becomes an Integer cell; a plain int goes to Others and keeps its type.
TQuery::TCell TQuery::Cell_Of(const QVariant& value)
{
    TCell cell;
    switch (value.typeId()) {
    case QMetaType::LongLong:
        cell.Kind = TCell::Integer;
        cell.Integer_Value = value.toLongLong();
        return cell;
    case QMetaType::Double:
        cell.Kind = TCell::Real;
        cell.Real_Value = value.toDouble();
        return cell;
    case QMetaType::QString:
        if (value.isNull()) {
            cell.Kind = TCell::Null;
        } else {
            const QString text = value.toString();
            cell.Kind = TCell::Text_Span;
            // The offset is the size of Text before the append below, so the order of these two
            // lines matters.
            cell.Span = {qint32(Text.size()), qint32(text.size())};
            Text.append(text);
        }
        return cell;
    default:
        cell.Kind = TCell::Other;
        cell.Other_Index = Others.size();
        Others.append(value);
        return cell;
    }
}

QVariantList TQuery::Values_Of(const TRow& row) const
{
    QVariantList values;
    values.reserve(row.size());
    for (const TCell& cell : row)
        values.append(Value_Of(cell));
    return values;
}
