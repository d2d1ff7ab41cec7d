// The alarm list's columns and their stored visibility: one config row of group 4 per
// column the operator has ever switched, named by the column's index.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/grid_columns.h"
#include "core/texts.h"

namespace {
// Column choices are kept as differences from a fixed table. Grid_Columns gives the order and the
// starting visibility, Read_GridColumns_State turns the config rows of this group into index and
// flag pairs, and Grid_Column_Visibility lays those pairs over the starting values.
// Save_GridColumn_State writes one pair back. The position in the table is the key they share, so
// both statements that look up rows and the one that inserts them must use the same group number.
constexpr int Column_Group = 4;
}

const QVector<TGrid_Column>& Grid_Columns()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Positions run from 0 to 24 and are what the database stores: a row named 19
    // means o3. Add new columns at the end, since inserting or reordering would make stored rows
    // apply to other columns.
    static const QVector<TGrid_Column> columns = {
        {"isDisplayOff", QStringLiteral(u"إطفاء الشاشة"), QStringLiteral("Display Off"), 100, true, true},
        {"hasPriority", QStringLiteral(u"أولوية في الظهور"), QStringLiteral("Has Priority"), 100, true, true},
        {"AlarmType", QStringLiteral(u"نوع التنبيه"), QStringLiteral("Alarm Type"), 140, false, true},
        {"r_time", QStringLiteral(u"بدء التنبيه والدرس"), QStringLiteral("Alarm/Lesson Start"), 150, true, true},
        {"a_finishtime", QStringLiteral(u"انتهاء التنبيه"), QStringLiteral("Alarm End"), 88, true, true},
        {"lesson_finish_time1", QStringLiteral(u"انتهاء الدرس"), QStringLiteral("Lesson End"), 150, true, true},
        {"task_name", QStringLiteral(u"اسم التنبيه"), QStringLiteral("Alarm Name"), 154, false, true},
        {"a_filename", QStringLiteral(u"اسم الملف"), QStringLiteral("File Name"), 132, false, true},
        {"f_duration", QStringLiteral(u"مدة الصوت"), QStringLiteral("Audio Duration"), 117, true, true},
        {"C_Duration", QStringLiteral(u"مدة التحكم"), QStringLiteral("Control Duration"), 119, true, true},
        {"d1", QStringLiteral(u"السبت"), QStringLiteral("Sa"), 48, true, true},
        {"d2", QStringLiteral(u"الأحد"), QStringLiteral("Su"), 48, true, true},
        {"d3", QStringLiteral(u"الاثنين"), QStringLiteral("Mo"), 48, true, true},
        {"d4", QStringLiteral(u"الثلاثاء"), QStringLiteral("Tu"), 48, true, true},
        {"d5", QStringLiteral(u"الأربعاء"), QStringLiteral("We"), 48, true, true},
        {"d6", QStringLiteral(u"الخميس"), QStringLiteral("Th"), 48, true, true},
        {"d7", QStringLiteral(u"الجمعة"), QStringLiteral("Fr"), 48, true, true},
        {"o1", QStringLiteral(u"م1"), QStringLiteral("O1"), 35, true, true},
        {"o2", QStringLiteral(u"م2"), QStringLiteral("O2"), 35, true, true},
        // The clock has two outputs; these show only when a stored row asks for them.
        {"o3", QStringLiteral(u"م3"), QStringLiteral("O3"), 35, true, false},
        {"o4", QStringLiteral(u"م4"), QStringLiteral("O4"), 35, true, false},
        {"o5", QStringLiteral(u"م5"), QStringLiteral("O5"), 35, true, false},
        {"o6", QStringLiteral(u"م6"), QStringLiteral("O6"), 35, true, false},
        {"o7", QStringLiteral(u"م7"), QStringLiteral("O7"), 35, true, false},
        {"o8", QStringLiteral(u"م8"), QStringLiteral("O8"), 35, true, false},
    };
    return columns;
}

QString Grid_Column_Title(int index)
{
    // The index must be within the table: at() does no fallback for one outside it.
    const TGrid_Column& column = Grid_Columns().at(index);
    return Lang_Text(column.Arabic_Title, column.English_Title);
}

// The result has one entry per column, in table order. With no stored pairs it is the starting
// state: 0 to 18 shown, 19 to 24 hidden.
QVector<bool> Grid_Column_Visibility(const QVector<QPair<int, bool>>& stored)
{
    QVector<bool> shown;
    for (const TGrid_Column& column : Grid_Columns())
        shown << column.Shown_At_Start;
    for (const auto& [index, visible] : stored) {
        // An index outside the table is skipped, so {19, true} shows o3 while {25, true} changes
        // nothing. If an index comes twice, the later pair wins.
        if (index >= 0 && index < shown.size())
            shown[index] = visible;
    }
    return shown;
}

QVector<QPair<int, bool>> TRemarks::Read_GridColumns_State()
{
    QVector<QPair<int, bool>> rows;
    // A reference to the shared temporary query, read only after the call below opens it. The rows
    // are copied out, so the caller does not depend on its cursor.
    TQuery& query = Data_Module.Query_Temp;
    Data_Module.Open_Temp_Query(
        QStringLiteral("Select config_name as i, config_value as v From config Where parent_id = %1").arg(Column_Group));
    for (query.First(); !query.Eof(); query.Next()) {
        bool is_number = false;
        // Spaces around the number are accepted, and an empty name fails the conversion. A
        // negative number passes here and is dropped by Grid_Column_Visibility. For the value,
        // only 1 means shown; other text, or none, means hidden.
        const int index = query.Field(0).toString().trimmed().toInt(&is_number);
        // A row that names no column was not written by the chooser: it has nothing to apply.
        if (is_number)
            rows.append({index, query.Field(1).toString().trimmed() == QLatin1String("1")});
    }
    return rows;
}

// The index is stored as given, without a range check.
void TRemarks::Save_GridColumn_State(int i, bool v)
{
    // Only numbers enter these statements: the index and the flag are composed as digits.
    const int rows = Data_Module
                         .Get_Query_Value(QStringLiteral("Select count(*) From config Where parent_id = %1 "
                                                         "and config_name = '%2'")
                                              .arg(Column_Group)
                                              .arg(i))
                         .toInt();
    // Counting first keeps repeated switches of a column on its existing row: hiding column 19
    // inserts '19' with '0', and showing it again updates that row to '1'.
    if (rows == 0)
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Insert Into config (parent_id, config_name, config_value) Values (%1, '%2', '%3')")
                .arg(Column_Group)
                .arg(i)
                .arg(v ? 1 : 0));
    else
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Update config set config_value = '%1' Where parent_id = %2 and config_name = '%3'")
                .arg(v ? 1 : 0)
                .arg(Column_Group)
                .arg(i));
}
