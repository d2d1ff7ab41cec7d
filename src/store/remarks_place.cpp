// The school's place: one settings row per value under a group of its own, added the
// first time a place is set, so a folder that never had one reads as having none.
// The zone, adjustment and high-latitude rows came later: a folder without them reads
// as an offset place with no adjustments and the angle-based rule, as it always did.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/write_transaction.h"
#include "core/program_values.h"

namespace {
// Settings groups in use: 0 (the clock's address), 4 (list columns).
constexpr int Place_Group = 7;

// The names must be lower case: Get_Place lowers the stored names before the lookup, and Set_Place
// compares them with lower(config_name).
const QString Latitude_Name = QStringLiteral("latitude");
const QString Longitude_Name = QStringLiteral("longitude");
const QString Utc_Offset_Name = QStringLiteral("utc_offset");
const QString Daylight_Saving_Name = QStringLiteral("dst");
const QString Method_Name_Row = QStringLiteral("method");
const QString Asr_Name = QStringLiteral("asr");
const QString Time_Zone_Name = QStringLiteral("time_zone");
const QString Adjust_Name = QStringLiteral("adjust");  // six minutes, "2,0,0,0,0,-1"
const QString High_Latitude_Name = QStringLiteral("high_latitude");

// The rule's stored words, in enum order.
const QString High_Latitude_Words[] = {QStringLiteral("angle"), QStringLiteral("seventh"), QStringLiteral("middle")};

// A missing row reads as empty text, which does not parse, so missing and unreadable values both
// give nothing.
std::optional<double> Number(const QMap<QString, QString>& rows, const QString& name)
{
    bool ok = false;
    const double value = rows.value(name).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A missing row means zero for each anchor, but a row that is there and malformed gives nothing,
// which makes Get_Place report no place.
std::optional<std::array<int, Prayer_Anchor_Count>> Adjustments(const QMap<QString, QString>& rows)
{
    std::array<int, Prayer_Anchor_Count> minutes{};
    if (!rows.contains(Adjust_Name))
        return minutes;
    const QStringList fields = rows.value(Adjust_Name).split(QLatin1Char(','));
    if (fields.size() != Prayer_Anchor_Count)
        return std::nullopt;
    // An empty field still counts in the split, so "2,,0,0,0,0" passes the size test and is turned
    // down here.
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor) {
        bool ok = false;
        minutes[anchor] = fields[anchor].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return minutes;
}

std::optional<THigh_Latitude_Rule> High_Latitude(const QMap<QString, QString>& rows)
{
    if (!rows.contains(High_Latitude_Name))
        return THigh_Latitude_Rule::Angle_Based;
    // The rule's enum values start at 1 while the words start at 0: "seventh" at index 1 becomes
    // rule 2. Set_Place subtracts the 1 again. An unknown word gives nothing, unlike a missing
    // row.
    for (int index = 0; index < int(std::size(High_Latitude_Words)); ++index)
        if (rows.value(High_Latitude_Name).toLower() == High_Latitude_Words[index])
            return THigh_Latitude_Rule(index + 1);
    return std::nullopt;
}
}  // namespace

// Latitude, longitude, offset and method must be present and readable, while the remaining rows
// have defaults. It runs on the shared Query_Temp, so a caller still walking that query loses its
// rows.
std::optional<TPlace> TRemarks::Get_Place()
{
    QMap<QString, QString> rows;
    TQuery& query = Data_Module.Query_Temp;
    Data_Module.Open_Temp_Query(
        QStringLiteral("Select config_name, config_value From config Where parent_id = ?"), {Place_Group});
    // Names and values are trimmed, and of two rows with the same name the one read last counts.
    for (query.First(); !query.Eof(); query.Next())
        rows.insert(query.Field(0).toString().trimmed().toLower(), query.Field(1).toString().trimmed());

    const auto latitude = Number(rows, Latitude_Name), longitude = Number(rows, Longitude_Name),
               offset = Number(rows, Utc_Offset_Name), method = Number(rows, Method_Name_Row);
    const auto adjustments = Adjustments(rows);
    const auto high_latitude = High_Latitude(rows);
    if (!latitude || !longitude || !offset || !method || !adjustments || !high_latitude)
        return std::nullopt;
    TPlace place;
    place.Latitude = *latitude;
    place.Longitude = *longitude;
    place.Utc_Offset = *offset;
    place.Method = int(*method);
    // Any value but "1", or no row, means no daylight saving; in the same way any school but
    // "hanafi" reads as Shafii.
    place.Daylight_Saving = rows.value(Daylight_Saving_Name) == QLatin1String("1");
    place.Asr_School = rows.value(Asr_Name) == QLatin1String("hanafi") ? TAsr_School::Hanafi : TAsr_School::Shafii;
    place.Time_Zone = rows.value(Time_Zone_Name);
    place.Adjust_Minutes = *adjustments;
    place.High_Latitude = *high_latitude;
    // Rows edited by hand into nonsense count as no place rather than as wrong times.
    if (Place_Refusal(place, false).Tells())
        return std::nullopt;
    return place;
}

// Returns an empty notice on success. A refused place is reported before anything is written, so
// the stored one stays as it was.
TNotice TRemarks::Set_Place(const TPlace& place)
{
    if (TNotice refusal = Place_Refusal(place, Is_Arabic); refusal.Tells())
        return refusal;
    QList<std::pair<QString, QString>> values = {
        {Latitude_Name, QString::number(place.Latitude, 'g', 10)},
        {Longitude_Name, QString::number(place.Longitude, 'g', 10)},
        {Utc_Offset_Name, QString::number(place.Utc_Offset, 'g', 6)},
        {Daylight_Saving_Name, place.Daylight_Saving ? QStringLiteral("1") : QStringLiteral("0")},
        {Method_Name_Row, QString::number(place.Method)},
        {Asr_Name, place.Asr_School == TAsr_School::Hanafi ? QStringLiteral("hanafi") : QStringLiteral("shafii")},
    };
    QStringList minutes;
    for (const int adjust : place.Adjust_Minutes)
        minutes << QString::number(adjust);
    // Takes the rule's value back to its index in the words, so a rule added to the enum needs its
    // word at the matching position.
    values << std::pair{Time_Zone_Name, place.Time_Zone} << std::pair{Adjust_Name, minutes.join(QLatin1Char(','))}
           << std::pair{High_Latitude_Name, High_Latitude_Words[int(place.High_Latitude) - 1]};
    // Get_Place needs several of these rows together. Replacing them in one transaction keeps a
    // reader from finding a new latitude beside an old longitude.
    TWrite_Transaction transaction(Data_Module);
    for (const auto& [name, value] : values) {
        // Deleting first and then inserting serves a folder that lacks the row as well as one that
        // has it, and clears duplicates and names stored in other letter case.
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Delete From config Where parent_id = ? and lower(config_name) = ?"), {Place_Group, name});
        Data_Module.Exec_Temp_Query(
            QStringLiteral("Insert Into config (parent_id, config_name, config_value) Values (?, ?, ?)"),
            {Place_Group, name, value});
    }
    transaction.Commit();
    return {};
}
