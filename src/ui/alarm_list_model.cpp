#include "alarm_list_model.h"

#include "store/query.h"

#include <QColor>

const QVector<TGrid_Column>& Grid_Columns()
{
    static const QVector<TGrid_Column> columns = {
        {"isDisplayOff", QStringLiteral(u"إطفاء الشاشة"), QStringLiteral("Display Off"), 100, true},
        {"hasPriority", QStringLiteral(u"أولوية في الظهور"), QStringLiteral("Has Priority"), 100, true},
        {"AlarmType", QStringLiteral(u"نوع التنبيه"), QStringLiteral("Alarm Type"), 140, false},
        {"r_time", QStringLiteral(u"بدء التنبيه والدرس"), QStringLiteral("Alarm/Lesson Start"), 150, true},
        {"a_finishtime", QStringLiteral(u"انتهاء التنبيه"), QStringLiteral("Alarm End"), 88, true},
        {"lesson_finish_time1", QStringLiteral(u"انتهاء الدرس"), QStringLiteral("Lesson End"), 150, true},
        {"task_name", QStringLiteral(u"اسم التنبيه"), QStringLiteral("Alarm Name"), 154, false},
        {"a_filename", QStringLiteral(u"اسم الملف"), QStringLiteral("File Name"), 132, false},
        {"f_duration", QStringLiteral(u"مدة الصوت"), QStringLiteral("Audio Duration"), 117, true},
        {"C_Duration", QStringLiteral(u"مدة التحكم"), QStringLiteral("Control Duration"), 119, true},
        {"d1", QStringLiteral(u"السبت"), QStringLiteral("Sa"), 48, true},
        {"d2", QStringLiteral(u"الأحد"), QStringLiteral("Su"), 48, true},
        {"d3", QStringLiteral(u"الاثنين"), QStringLiteral("Mo"), 48, true},
        {"d4", QStringLiteral(u"الثلاثاء"), QStringLiteral("Tu"), 48, true},
        {"d5", QStringLiteral(u"الأربعاء"), QStringLiteral("We"), 48, true},
        {"d6", QStringLiteral(u"الخميس"), QStringLiteral("Th"), 48, true},
        {"d7", QStringLiteral(u"الجمعة"), QStringLiteral("Fr"), 48, true},
        {"o1", QStringLiteral(u"م1"), QStringLiteral("O1"), 35, true},
        {"o2", QStringLiteral(u"م2"), QStringLiteral("O2"), 35, true},
        {"o3", QStringLiteral(u"م3"), QStringLiteral("O3"), 0, true},
        {"o4", QStringLiteral(u"م4"), QStringLiteral("O4"), 0, true},
        {"o5", QStringLiteral(u"م5"), QStringLiteral("O5"), 0, true},
        {"o6", QStringLiteral(u"م6"), QStringLiteral("O6"), 0, true},
        {"o7", QStringLiteral(u"م7"), QStringLiteral("O7"), 0, true},
        {"o8", QStringLiteral(u"م8"), QStringLiteral("O8"), 0, true},
    };
    return columns;
}

TAlarm_List_Model::TAlarm_List_Model(TQuery& query, QObject* parent)
    : QAbstractTableModel(parent), Query(&query), Backgrounds(Grid_Columns().size())
{
    Set_Titles(true);
    Rows_Replaced();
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
    if (column < 0 || column >= Backgrounds.size() || Backgrounds[column] == colour)
        return;
    Backgrounds[column] = colour;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
}

int TAlarm_List_Model::rowCount(const QModelIndex& parent) const
{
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
