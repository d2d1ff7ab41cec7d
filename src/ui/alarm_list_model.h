#pragma once
// The alarm list's columns over the list query: the grid shows the query's rows in a
// fixed column order whose indexes the column chooser, the stored visibility and
// today's highlight rely on.

#include "store/grid_columns.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStringList>

class TQuery;

class TAlarm_List_Model : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TAlarm_List_Model(TQuery& query, QObject* parent = nullptr);

    // Column titles in the given language.
    void Set_Titles(bool arabic);
    // Background of whole columns (today's highlight); an invalid colour clears it.
    void Set_Column_Background(int column, const QColor& colour);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Rows_Replaced();

    QPointer<TQuery> Query;
    QStringList Titles;
    // Index of each column's field in the query, -1 when the query lacks it.
    QVector<int> Field_Index;
    QVector<QColor> Backgrounds;
};
