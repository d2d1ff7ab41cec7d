#pragma once
// The alarm list's columns in their fixed order. The column chooser, the stored
// visibility (config rows of group 4) and today's highlight address them by index, so
// the order never changes; the window and jaras-cli read the same table.

#include <QPair>
#include <QString>
#include <QVector>

struct TGrid_Column
{
    // The list query's column shown here.
    const char* Field;
    QString Arabic_Title;
    QString English_Title;
    int Width;
    // Cell text centred; the long texts (alarm type, alarm name, file name) are not.
    bool Centred;
    // Visibility before the operator has switched it.
    bool Shown_At_Start;
};

// The 25 columns in their fixed order.
const QVector<TGrid_Column>& Grid_Columns();

// The chooser offers columns 0 .. 18; the outputs 3 .. 8 after them never are.
constexpr int Chooser_Column_Count = 19;
constexpr int Alarm_Type_Column = 2;
// d1 (Saturday); d2 .. d7 follow.
constexpr int First_Day_Column = 10;

// The column's title in the current language.
QString Grid_Column_Title(int index);

// Whether each column is shown: the visibility at start, with the stored rows (column
// index, shown) applied over it. A stored index of a column that does not exist is ignored.
QVector<bool> Grid_Column_Visibility(const QVector<QPair<int, bool>>& stored);
