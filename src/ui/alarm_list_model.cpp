/*
 * Presents the rows of a list query as a table whose columns follow Grid_Columns. When the query
 * resets, the map from column to query field is rebuilt, and cell values are then read straight
 * from the query through it, so no rows are copied here. Titles and column backgrounds are kept in
 * the model and survive a reset. The query is not owned; once it is destroyed the model reports no
 * rows.
 */
#include "ui/alarm_list_model.h"

#include "store/query.h"

#include <QColor>

TAlarm_List_Model::TAlarm_List_Model(TQuery& query, QObject* parent)
    : QAbstractTableModel(parent), Query(&query), Backgrounds(Grid_Columns().size())
{
    Set_Titles(true);
    Rows_Replaced();
    // The map is rebuilt inside the reset, so no view reads new rows through old field positions.
    connect(&query, &TQuery::Rows_Reset, this, [this] {
        beginResetModel();
        Rows_Replaced();
        endResetModel();
    });
}

void TAlarm_List_Model::Rows_Replaced()
{
    Field_Index.clear();
    for (const TGrid_Column& column : Grid_Columns())
        Field_Index << (Query ? Query->Field_Index(QString::fromLatin1(column.Field)) : -1);
}

void TAlarm_List_Model::Set_Titles(bool arabic)
{
    Titles.clear();
    for (const TGrid_Column& column : Grid_Columns())
        Titles << (arabic ? column.Arabic_Title : column.English_Title);
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TAlarm_List_Model::Set_Column_Background(int column, const QColor& colour)
{
    // An unchanged colour stops here and causes no repaint.
    if (column < 0 || column >= Backgrounds.size() || Backgrounds[column] == colour)
        return;
    Backgrounds[column] = colour;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
}

int TAlarm_List_Model::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a table have no children.
    return parent.isValid() || !Query ? 0 : Query->Record_Count();
}

int TAlarm_List_Model::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Grid_Columns().size());
}

QVariant TAlarm_List_Model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !Query)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // A column whose field the query lacks stays in place and shows empty cells.
        const int field = Field_Index.value(index.column(), -1);
        return field < 0 ? QVariant() : Query->Value(index.row(), field);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Grid_Columns()[index.column()].Centred ? Qt::AlignCenter
                                                                           : Qt::AlignVCenter | Qt::AlignLeading);
    case Qt::BackgroundRole:
        return Backgrounds[index.column()].isValid() ? QVariant(Backgrounds[index.column()]) : QVariant();
    default:
        return {};
    }
}

QVariant TAlarm_List_Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return Titles.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}
