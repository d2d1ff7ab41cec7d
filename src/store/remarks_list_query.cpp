// The alarm list's query: one row per alarm that passes the filters, with the columns
// that turn stored times, flags and durations into text in the current language.

#include "store/remarks.h"

#include "store/data_module.h"
#include "store/schema.h"
#include "core/program_values.h"
#include "core/texts.h"

#include <memory>
#include <optional>

namespace {

// Builds the SQL of the alarm list and keeps its loaded rows current after one alarm changes.
// Filter_Lessons turns the filters into a select, a condition and an order, keeps these as text in
// members, and opens Query_Time with them. Refresh_List_Row reuses that text to read one alarm
// alone, then takes its old row out and puts the new one where the SQL order would have it. The
// order therefore exists twice, in the "order by" text and in TList_Key, and both must change
// together. Where the two cannot be matched, the list is read again in full.
struct TWords
{
    const char16_t* Arabic;
    const char* English;
};

// The index is the hour part of a relative stored time: 02:15 means Dhuhr with an offset of 15
// minutes. Reordering the entries would change the meaning of stored alarms.
const TWords Anchor_Words[6] = {{u"وقت الفجر", "Fajr"},       {u"وقت شروق الشمس", "Shuruq"},
                                {u"وقت الظهر", "Dhuhr"},      {u"وقت العصر", "Asr"},
                                {u"وقت المغرب", "Maghrib"}, {u"وقت العشاء", "Isha"}};
// The index is the stored alarm_type, and the end-time formula in Filter_Lessons branches on the
// same numbers.
const TWords Alarm_Type_Words[4] = {{u"صوت", "Sound"},
                                    {u"تحكم", "Control"},
                                    {u"تحكم ثم صوت", "Control => Sound"},
                                    {u"صوت ثم تحكم", "Sound => Control"}};

QString Word(const TWords& words)
{
    // Quotes are doubled so that a word holding an apostrophe stays one SQL literal.
    QString text = Lang_Text(words.Arabic, words.English);
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// Nested iif that maps `value` 0, 1, ... to the words; the last word also takes any other value.
template <std::size_t Count>
QString Words_Expression(const QString& value, const TWords (&words)[Count])
{
    QString expression = Word(words[Count - 1]);
    // Built from the inside out, so 0 ends up as the outermost test. The word and the inner
    // expression go in with one arg call, so a percent marker inside the word is not taken for a
    // placeholder.
    for (int i = int(Count) - 2; i >= 0; --i)
        expression = QStringLiteral("iif(%1 = %2, %3, %4)").arg(value).arg(i).arg(Word(words[i]), expression);
    return expression;
}

// SQL for a time as text: with anchor Dhuhr, minutes '15' and the negative flag set it yields
// "Dhuhr -15"; without the relative flag it yields the clock time.
QString Relative_Or_Fixed(const QString& relative_flag, const QString& negative_flag, const QString& words,
                          const QString& minutes, const QString& time)
{
    return QStringLiteral("iif(%1, %2 || ' ' || iif(%3, '-', '+') || %4, format(%5, 'hh:nn:ss'))")
        .arg(relative_flag, words, negative_flag, minutes, time);
}

}  // namespace

// The current language and Sound_Delay are written into the statement as text, so a change of
// either reaches the list with the next call, not with a reopening of the query.
void TRemarks::Filter_Lessons(const BooleanArray& Days, const std::array<bool, 8>& Outputs, bool Lessons_Only,
                              bool Priority_Only, bool Display_Off_Only, int current_profile_id)
{
    // These three stay in members because Prepare_Print_Lessons puts them into its own select,
    // which must supply rh and lh too.
    Select_AlarmType = Words_Expression(QStringLiteral("alarm_type"), Alarm_Type_Words);
    R_Time = Words_Expression(QStringLiteral("rh"), Anchor_Words);
    L_FinishTime = Words_Expression(QStringLiteral("lh"), Anchor_Words);

    // SQLite cannot use a column alias inside the select list that defines it, so the
    // derived values are computed one level down: times and lengths, then the end.
    const QString parts = QStringLiteral(
        "select t.*, hour(run_time) as rh, substr('0' || minute(run_time), -2) as rm, "
        "hour(lesson_finish_time) as lh, substr('0' || minute(lesson_finish_time), -2) as lm, "
        "round(timevalue(run_time) * 86400) as t1, round(file_duration / 1000.0) as ts, "
        "control_duration as tc from tbl_time t");
    // Seconds are added up and divided by 86400 to give a fraction of a day. Type 0 starting at
    // 07:30:00 (t1 = 27000) with 12 seconds of sound and a delay of 3 ends at 27015, shown as
    // 07:30:15.
    const QString with_end = QStringLiteral(
        "select p.*, format((t1 + iif(alarm_type = 0, ts + %1, iif(alarm_type = 1, tc, "
        "iif(alarm_type = 2, ts + tc, ts + tc + %1)))) / 86400.0, 'hh:nn:ss') as af from (%2) p")
                                 .arg(Sound_Delay)
                                 .arg(parts);

    QStringList columns{QStringLiteral("rh"), QStringLiteral("rm"), QStringLiteral("lh"), QStringLiteral("lm")};
    columns << Relative_Or_Fixed(QStringLiteral("is_lesson_start_relative"), QStringLiteral("is_lesson_start_negative"),
                                 R_Time, QStringLiteral("rm"), QStringLiteral("run_time"))
                   + QStringLiteral(" as r_time");
    columns << QStringLiteral("iif(is_alarm_lesson, %1, null) as lesson_finish_time1")
                   .arg(Relative_Or_Fixed(QStringLiteral("is_lesson_end_relative"), QStringLiteral("is_lesson_end_negative"),
                                          L_FinishTime, QStringLiteral("lm"), QStringLiteral("lesson_finish_time")));
    // A relative start holds an anchor number in its hour, so its af is no clock time and
    // a_finishtime is left empty.
    columns << QStringLiteral("t1") << QStringLiteral("ts") << QStringLiteral("tc") << QStringLiteral("af")
            << QStringLiteral("iif(is_lesson_start_relative, '', af) as a_finishtime")
            << Select_AlarmType + QStringLiteral(" as AlarmType")
            << QStringLiteral("iif(alarm_type = 1, '', file_name) as a_filename")
            << QStringLiteral("iif(alarm_type = 1, '', format(round(file_duration / 1000.0) / 86400.0, 'hh:nn:ss')) as F_Duration")
            << QStringLiteral("iif(alarm_type = 0, '', format(control_duration / 86400.0, 'hh:nn:ss')) as C_Duration");
    for (int i = 1; i <= 7; ++i)
        columns << QStringLiteral("iif(day%1, '*', '') as d%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        columns << QStringLiteral("iif(output%1, '*', '') as o%1").arg(i);
    columns << QStringLiteral("iif(is_alarm_lesson and has_priority, '*', '') as hasPriority")
            << QStringLiteral("iif(is_alarm_lesson and is_display_off, '*', '') as isDisplayOff");
    // Refresh_List_Row looks up id and the two lesson start flags by name. None of them is
    // selected above under its own name; without them it rereads the whole list.
    columns << Required_Columns(QStringLiteral("tbl_time"));

    const bool everything = std::all_of(Days.begin(), Days.end(), [](bool b) { return b; })
        && std::all_of(Outputs.begin(), Outputs.end(), [](bool b) { return b; });
    QString where;
    // With every day and output ticked there is no test at all, so alarms without a day or an
    // output are listed too. Otherwise an alarm needs at least one ticked day and one ticked
    // output.
    if (everything) {
        where = QStringLiteral(" 1");
    } else {
        where = QStringLiteral(" (0 ");
        // The leading 0 lets each term start with "or": days 1 and 3 give "(0 or day1 or day3)".
        // With no day ticked, "(0 )" lets nothing through.
        for (int i = 0; i < 7; ++i) {
            if (Days[i])
                where += QStringLiteral(" or day%1").arg(i + 1);
        }
        where += QStringLiteral(") and (0 ");
        for (int i = 0; i < 8; ++i) {
            if (Outputs[i])
                where += QStringLiteral(" Or output%1").arg(i + 1);
        }
        where += QStringLiteral(")");
    }
    if (Lessons_Only || Priority_Only || Display_Off_Only)
        where += QStringLiteral(" and is_alarm_lesson ");
    if (Priority_Only)
        where += QStringLiteral(" and has_priority ");
    if (Display_Off_Only)
        where += QStringLiteral(" and is_display_off ");
    where += QStringLiteral(" and profile_id = %1").arg(current_profile_id);
    // Kept before the order is added, so that Refresh_List_Row can append its test on the id.
    List_Condition = where;
    // Relative starts (-1) come first, by anchor and signed offset; then fixed starts by
    // minute of the day. The id only makes equal keys come out the same every time.
    where += QStringLiteral(
        " order by is_lesson_start_relative, iif(is_lesson_start_negative,hour(run_time)*60-minute(run_time),"
        "hour(run_time)*60+minute(run_time)), id");
    SQL_Where = where;

    List_Select = QStringLiteral("select %1 from (%2) where").arg(columns.join(QStringLiteral(", ")), with_end);
    Data_Module.Open_Query(*Query_Time, List_Select + SQL_Where);
}

namespace {

// The list's order of a row (see Filter_Lessons): the relative flag, the signed minute
// of the day (none for a time that cannot be read, which SQLite puts first), the id.
struct TList_Key
{
    qint64 Relative = 0;
    std::optional<qint64> Minute;
    qint64 Id = 0;

    // Must agree with the "order by" text above. A relative start 15 minutes before Fajr has the
    // key (-1, -15), and one 15 minutes after it (-1, 15).
    bool operator<(const TList_Key& other) const
    {
        if (Relative != other.Relative)
            return Relative < other.Relative;
        if (Minute != other.Minute)
            return !Minute || (other.Minute && *Minute < *other.Minute);
        return Id < other.Id;
    }
};

// SQLite sorts numbers before text, so a text value converted to a number here could land in a
// different place than in the query.
bool Is_Integer(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::ULongLong
        || type == QMetaType::UInt;
}

// Column positions found by name, with -1 for a missing one. They serve both the list and the
// single row, as both come from List_Select.
struct TKey_Columns
{
    int Relative = -1, Negative = -1, Hour = -1, Minute = -1, Id = -1;
    bool Found() const { return Relative >= 0 && Negative >= 0 && Hour >= 0 && Minute >= 0 && Id >= 0; }
};

// Nothing when a value is of a kind whose SQL order is not simply that of an integer.
// `value` gives a column's value of the row.
template <typename Value>
std::optional<TList_Key> Key_Of(const Value& value, const TKey_Columns& columns)
{
    const QVariant relative = value(columns.Relative);
    const QVariant negative = value(columns.Negative);
    const QVariant hour = value(columns.Hour);
    const QVariant id = value(columns.Id);
    if (!Is_Integer(relative) || !Is_Integer(negative) || !Is_Integer(id))
        return std::nullopt;
    TList_Key key{relative.toLongLong(), std::nullopt, id.toLongLong()};
    if (!hour.isNull()) {
        bool is_number = false;
        // rm is text such as '05', so it is parsed instead of being tested with Is_Integer. Hour
        // 1, minute '20' and a negative flag give 60 - 20 = 40, as in the SQL.
        const qint64 minute = value(columns.Minute).toString().toLongLong(&is_number);
        if (!Is_Integer(hour) || !is_number)
            return std::nullopt;
        key.Minute = hour.toLongLong() * 60 + (negative.toLongLong() != 0 ? -minute : minute);
    }
    return key;
}

}  // namespace

// Covers an alarm that was added, changed, deleted or no longer passes the filters. Other rows
// keep the values they were loaded with.
void TRemarks::Refresh_List_Row(int id)
{
    TQuery& list = *Query_Time;
    const QString statement = list.SQL();
    if (!list.Active() || statement == TForm_DataModule::Empty_List_Statement())
        return;
    const auto read_again = [&] { list.Reopen(); };
    // The stored texts describe the loaded rows only while the open statement is exactly their
    // sum.
    if (List_Select.isEmpty() || statement != List_Select + SQL_Where) {
        read_again();
        return;
    }
    const TKey_Columns columns{list.Field_Index(QStringLiteral("is_lesson_start_relative")),
                               list.Field_Index(QStringLiteral("is_lesson_start_negative")),
                               list.Field_Index(QStringLiteral("rh")), list.Field_Index(QStringLiteral("rm")),
                               list.Field_Index(QStringLiteral("id"))};
    if (!columns.Found()) {
        read_again();
        return;
    }
    const std::unique_ptr<TQuery> alone(Data_Module.New_Query());
    alone->Set_SQL(List_Select + List_Condition + QStringLiteral(" and id = %1").arg(id));
    // When nothing comes back, the key stays empty and the old row is just taken out.
    const bool passes = alone->Open();
    if (alone->Field_Count() != list.Field_Count()) {
        read_again();
        return;
    }
    std::optional<TList_Key> key;
    if (passes) {
        key = Key_Of([&](int column) { return alone->Value(0, column); }, columns);
        if (!key) {
            read_again();
            return;
        }
    }
    // Where the row is now, and where it goes; every other row keeps its place.
    int old_row = -1;
    // Starts past the last row, which is the right place when no other row sorts after this one.
    int new_row = list.Record_Count();
    bool found_place = false;
    for (int row = 0; row < list.Record_Count(); ++row) {
        const QVariant row_id = list.Value(row, columns.Id);
        // The alarm's own loaded row holds its old values and must not take part in the
        // comparison.
        if (row_id.toLongLong() == id && Is_Integer(row_id)) {
            old_row = row;
            continue;
        }
        // The walk goes on after the place is found, because the old row may lie further down.
        if (!key || found_place)
            continue;
        const std::optional<TList_Key> other = Key_Of([&](int column) { return list.Value(row, column); }, columns);
        if (!other) {
            read_again();
            return;
        }
        if (*key < *other) {
            new_row = row;
            found_place = true;
        }
    }
    if (old_row >= 0) {
        list.Remove_Row(old_row);
        // Removing a row above the target moves the target up by one: from row 2 to place 5 means
        // inserting at 4, while from row 5 to place 2 needs no change.
        if (new_row > old_row)
            --new_row;
    }
    if (key)
        list.Insert_Row(new_row, alone->Row(0));
}
