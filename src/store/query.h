#pragma once
// A query object with a static cursor: opening it runs the statement and keeps every
// row, so the list can move freely and the store can read and drop the current row.
// It prepares, binds, steps and reads only through TSqlite_Statement (the one way to
// run a statement, sqlite_statement.h), and keeps the values in a form of its own.

#include "store/database_error.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class TForm_DataModule;
class TSqlite_Statement;

class TQuery : public QObject
{
    Q_OBJECT
public:
    explicit TQuery(QObject* parent = nullptr);
    ~TQuery() override;

    // The data module whose connection the statements run on.
    void Set_Data_Module(const TForm_DataModule* data_module) { Module = data_module; }

    // Replaces the whole statement; `parameters` bind to its "?" placeholders in order.
    void Set_SQL(const QString& statement, const QVariantList& parameters = {});
    QString SQL() const { return Statement; }

    // Runs the statement and keeps its rows; the first row becomes current.
    // Returns true when there is at least one row. Throws TDatabase_Error.
    bool Open();
    // Runs a statement that returns no rows. Throws TDatabase_Error.
    void Exec();
    // The row id that the last statement run by Exec() inserted; invalid when it inserted none.
    QVariant Last_Insert_Id() const { return Inserted_Id; }
    // Closes and opens again with the same statement.
    bool Reopen();
    void Close();
    bool Active() const { return Is_Active; }
    // Finalizes the compiled statement kept for the next run of the same text. A
    // connection does not close while one of its statements is kept: call before closing.
    void Release_Statement();

    int Record_Count() const { return int(Rows.size()); }
    bool Is_Empty() const { return Rows.isEmpty(); }
    // Index of the current row, -1 when there is none.
    int Rec_No() const { return Current; }
    bool Eof() const { return Past_End || Rows.isEmpty(); }
    void First();
    void Next();
    void Prior();
    void Last();
    void Move_To(int row);
    // Makes the first row whose `field` equals `value` current; false when none does.
    bool Locate(const QString& field, const QVariant& value);

    int Field_Count() const { return Columns.size(); }
    QString Field_Name(int index) const { return Columns.value(index); }
    // Index of a column by name, compared without regard to case; -1 when absent.
    int Field_Index(const QString& name) const;
    // Values of the current row. Throws TDatabase_Error for an unknown column or no row.
    QVariant Field(const QString& name) const;
    QVariant Field(int index) const;
    // Any cell, for views of the whole data set.
    QVariant Value(int row, int column) const;

    // Drops the current row from the kept rows after the caller deleted it from its
    // table; the next row becomes current (the previous one at the end).
    void Remove_Current();

    // One kept row's values, one per column; empty when there is no such row.
    QVariantList Row(int row) const { return row >= 0 && row < Rows.size() ? Values_Of(Rows[row]) : QVariantList(); }
    // Keeps `values` (one per column) as row `row` (0 .. Record_Count()), for a row the
    // caller added to its table; the current row stays the same row.
    void Insert_Row(int row, const QVariantList& values);
    // Drops row `row` from the kept rows; the current row stays the same row, or the
    // next one (the previous one at the end) when it was this one.
    void Remove_Row(int row);

signals:
    // The rows were replaced: opened, closed or a row removed.
    void Rows_Reset();
    // Another row became current.
    void Current_Changed(int row);

private:
    void Set_Current(int row);
    // Runs the statement, keeping its rows when asked; returns the column names.
    QStringList Run(bool keep_rows);
    // The compiled statement for Statement: the kept one when it is of the same text and
    // connection, else a new one that is kept. Throws TDatabase_Error.
    TSqlite_Statement& Prepared();
    // A failure that the engine did not report: no connection, no such column or row.
    TDatabase_Error Failure(TDatabase_Failure failure, const QString& details) const;

    // One kept value, without a QVariant (and a QString of its own) for every cell: the
    // list keeps some 70 columns of every alarm. Text lies in Text; any other kind of
    // value than the engine's (rows put in by Insert_Row) in Others.
    struct TCell
    {
        enum TKind : quint8 { Null, Integer, Real, Text_Span, Other };
        union {
            qint64 Integer_Value;
            double Real_Value;
            struct
            {
                qint32 Offset;
                qint32 Length;
            } Span;
            qint64 Other_Index;
        };
        TKind Kind = Null;
    };
    using TRow = QVector<TCell>;
    // Keeps a text value of the current row in Text, as `cell`.
    void Keep_Text(const TSqlite_Statement& statement, int column, TCell& cell);
    QVariant Value_Of(const TCell& cell) const;
    TCell Cell_Of(const QVariant& value);
    QVariantList Values_Of(const TRow& row) const;

    const TForm_DataModule* Module = nullptr;
    QVariant Inserted_Id;
    QString Statement;
    QVariantList Parameters;
    QStringList Columns;
    QVector<TRow> Rows;
    QString Text;
    // The last run's size of Text: the list is read again and again at much the same size.
    qsizetype Text_Size_Hint = 0;
    QVector<QVariant> Others;
    // The list's statement is long; compiling it again for every refresh cost as much as
    // reading a table of a hundred alarms. Kept between runs of the same text.
    std::unique_ptr<TSqlite_Statement> Kept_Statement;
    // The data module's Connection_Number() the kept statement was prepared on.
    quint64 Kept_On = 0;
    int Current = -1;
    bool Past_End = false;
    bool Is_Active = false;
};
