// The school's place: one settings row per value under a group of its own, added the
// first time a place is set, so a folder that never had one reads as having none.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/write_transaction.h"
#include "core/program_values.h"

namespace {
// Settings groups in use: 0 (the clock's address), 4 (list columns).
constexpr int Place_Group = 7;

const QString Latitude_Name = QStringLiteral("latitude");
const QString Longitude_Name = QStringLiteral("longitude");
const QString Utc_Offset_Name = QStringLiteral("utc_offset");
const QString Daylight_Saving_Name = QStringLiteral("dst");
const QString Method_Name_Row = QStringLiteral("method");
const QString Asr_Name = QStringLiteral("asr");

std::optional<double> Number(const QMap<QString, QString>& rows, const QString& name)
{
    bool ok = false;
    const double value = rows.value(name).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
}  // namespace

std::optional<TPlace> TRemarks::Get_Place()
{
    QMap<QString, QString> rows;
    TQuery& query = Data_Module.Query_Temp;
    Data_Module.Open_Temp_Query(
        QStringLiteral("Select config_name, config_value From config Where parent_id = ?"), {Place_Group});
    for (query.First(); !query.Eof(); query.Next())
        rows.insert(query.Field(0).toString().trimmed().toLower(), query.Field(1).toString().trimmed());

    const auto latitude = Number(rows, Latitude_Name), longitude = Number(rows, Longitude_Name),
               offset = Number(rows, Utc_Offset_Name), method = Number(rows, Method_Name_Row);
    if (!latitude || !longitude || !offset || !method)
        return std::nullopt;
    TPlace place;
    place.Latitude = *latitude;
    place.Longitude = *longitude;
    place.Utc_Offset = *offset;
    place.Method = int(*method);
    place.Daylight_Saving = rows.value(Daylight_Saving_Name) == QLatin1String("1");
    place.Asr_School = rows.value(Asr_Name) == QLatin1String("hanafi") ? TAsr_School::Hanafi : TAsr_School::Shafii;
    // Rows edited by hand into nonsense count as no place rather than as wrong times.
    if (Place_Refusal(place, false).Tells())
        return std::nullopt;
    return place;
}

TNotice TRemarks::Set_Place(const TPlace& place)
{
    if (TNotice refusal = Place_Refusal(place, Is_Arabic); refusal.Tells())
        return refusal;
    const QList<std::pair<QString, QString>> values = {
        {Latitude_Name, QString::number(place.Latitude, 'g', 10)},
        {Longitude_Name, QString::number(place.Longitude, 'g', 10)},
        {Utc_Offset_Name, QString::number(place.Utc_Offset, 'g', 6)},
        {Daylight_Saving_Name, place.Daylight_Saving ? QStringLiteral("1") : QStringLiteral("0")},
        {Method_Name_Row, QString::number(place.Method)},
        {Asr_Name, place.Asr_School == TAsr_School::Hanafi ? QStringLiteral("hanafi") : QStringLiteral("shafii")},
    };
    TWrite_Transaction transaction(Data_Module);
    for (const auto& [name, value] : values) {
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Delete From config Where parent_id = ? and lower(config_name) = ?"), {Place_Group, name});
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Insert Into config (parent_id, config_name, config_value) Values (?, ?, ?)"),
            {Place_Group, name, value});
    }
    transaction.Commit();
    return {};
}
