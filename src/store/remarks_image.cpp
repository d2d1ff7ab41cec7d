// The clock's schedule image: seven day sections, Saturday first, of one 12-byte
// record per alarm of every table that runs on that day.

#include "remarks.h"

#include "data_module.h"
#include "jet_functions.h"
#include "../core/program_values.h"

#include <QTime>

#include <algorithm>
#include <vector>

namespace {

struct TRecord
{
    int Table_Order;  // sort key 1, and byte 9
    int Hour;         // sort key 2
    int Minute_Key;   // sort key 3: the minute, negated before a prayer anchor
    std::array<std::uint8_t, 12> Bytes;
};

// Alarm length the clock keeps switched: sound and delay, control, or both.
int Duration_Seconds(int type, int file_duration_ms, int control_seconds)
{
    const int sound = int(Jet_Round(file_duration_ms / 1000.0));
    switch (type) {
    case 0:
        return sound + Sound_Delay;
    case 1:
    case 2:
        // The clock starts the sound of a type 2 alarm itself after the control time.
        return control_seconds;
    default:
        return sound + control_seconds + Sound_Delay;
    }
}

int Alarm_Value(int type, int port)
{
    switch (type) {
    case 1:
        return 64;
    case 2:
        return 128 + port;
    case 3:
        return 192 + port;
    default:
        return 0;
    }
}

}  // namespace

QByteArray TRemarks::Generate_Alarm_Data_Lessons()
{
    Alarm_Array.clear();
    Max_Table_Order = 0;

    TQuery& rows = Data_Module.Query_Temp;
    Data_Module.Open_Temp_Query(QStringLiteral(
        "select t.*, p.sort_id as s_id from tbl_time t, profiles p where p.id = t.profile_id order by t.id"));
    std::array<std::vector<TRecord>, 7> sections;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const auto number = [&](const char* column) { return rows.Field(QString::fromLatin1(column)).toInt(); };
        const auto flag = [&](const QString& column) { return rows.Field(column).toInt() != 0; };
        const QTime start = QTime::fromString(rows.Field(QStringLiteral("run_time")).toString(), QStringLiteral("HH:mm:ss"));
        const QTime end = QTime::fromString(rows.Field(QStringLiteral("lesson_finish_time")).toString(), QStringLiteral("HH:mm:ss"));
        const bool negative = flag(QStringLiteral("is_lesson_start_negative"));
        const int h = start.hour() + (flag(QStringLiteral("is_lesson_start_relative")) ? 24 : 0);
        const int m = start.minute() + (negative ? 128 : 0);
        const int file_number = int(File_Names.indexOf(QString::number(number("id")))) + 1;
        const int duration = Duration_Seconds(number("alarm_type"), number("file_duration"), number("control_duration"));
        int outputs_off = 0;
        for (int k = 0; k < 8; ++k) {
            if (!flag(QStringLiteral("output%1").arg(k + 1)))
                outputs_off |= 1 << k;
        }
        int h2 = 255, m2 = 255;
        if (flag(QStringLiteral("is_alarm_lesson"))) {
            h2 = end.hour() + (flag(QStringLiteral("is_lesson_end_relative")) ? 24 : 0)
                + (flag(QStringLiteral("has_priority")) ? 128 : 0) + (flag(QStringLiteral("is_display_off")) ? 64 : 0);
            m2 = end.minute() + (flag(QStringLiteral("is_lesson_end_negative")) ? 128 : 0);
        }
        const int table_order = number("s_id");
        const int values[12] = {h,
                                m,
                                file_number / 256,
                                file_number % 256,
                                (duration / 3600) % 24,
                                (duration / 60) % 60,
                                duration % 60,
                                Alarm_Value(number("alarm_type"), number("controlport_number")),
                                outputs_off,
                                table_order,
                                h2,
                                m2};
        TRecord record{table_order, h, negative ? -m : m, {}};
        for (int i = 0; i < 12; ++i)
            record.Bytes[i] = std::uint8_t(values[i] & 0xFF);
        for (int day = 0; day < 7; ++day) {
            if (flag(QStringLiteral("day%1").arg(day + 1)))
                sections[day].push_back(record);
        }
    }

    for (auto& section : sections) {
        std::stable_sort(section.begin(), section.end(), [](const TRecord& a, const TRecord& b) {
            return std::tie(a.Table_Order, a.Hour, a.Minute_Key) < std::tie(b.Table_Order, b.Hour, b.Minute_Key);
        });
        for (const TRecord& record : section) {
            Alarm_Array.append(reinterpret_cast<const char*>(record.Bytes.data()), 12);
            Max_Table_Order = std::max(Max_Table_Order, unsigned(std::max(0, record.Table_Order)));
        }
    }
    return Alarm_Array;
}

AlarmsInDay TRemarks::GetAlarmCountDays_Lessons()
{
    AlarmsInDay counts{};
    for (int day = 0; day < 7; ++day)
        counts[day] = std::uint16_t(
            Data_Module.Get_Query_Value(QStringLiteral("select count(ID) as times from tbl_time where day%1").arg(day + 1)).toInt());
    return counts;
}
