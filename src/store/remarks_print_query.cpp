// The export query: the alarms the list shows, in its order, as a readable
// schedule of 17 columns titled in the interface language, followed by the 8 working
// values they are computed from. The Word page and the workbook write its rows.

#include "store/remarks.h"

#include "store/data_module.h"
#include "core/program_values.h"
#include "core/texts.h"

#include <array>

namespace {

struct TTitle
{
    const char16_t* Arabic;
    const char* English;
};

// Columns 1 .. 17. "Autdio Duration" is the product's own spelling.
const std::array<TTitle, 17> Titles = {{
    {u"نوع التنبيه", "Alarm Type"},
    {u"بدء التنبيه والدرس", "Alarm/Lesson Start"},
    {u"انتهاء التنبيه", "Alarm End"},
    {u"انتهاء الدرس", "Lesson End"},
    {u"اسم التنبيه", "Alarm Name"},
    {u"اسم الملف", "File Name"},
    {u"مدة الصوت", "Autdio Duration"},
    {u"مدة التحكم", "Control Duration"},
    {u"السبت", "Saturday"},
    {u"الأحد", "Sunday"},
    {u"الاثنين", "Monday"},
    {u"الثلاثاء", "Tuesday"},
    {u"الأربعاء", "Wednesday"},
    {u"الخميس", "Thursday"},
    {u"الجمعة", "Friday"},
    {u"المخرج1", "Output1"},
    {u"المخرج2", "Output2"},
}};

// A title as a quoted identifier. The titles are the program's own words and hold no
// double quote; every one is quoted, the single words too, which changes nothing.
QString Alias(const TTitle& title)
{
    return QLatin1String(" as \"") + Lang_Text(title.Arabic, title.English) + QLatin1Char('"');
}

}  // namespace

void TRemarks::Prepare_Print_Lessons()
{
    // The list's words for alarm types and anchors refer to `rh` and `lh`, and the
    // lengths and the end to `t1`, `ts` and `tc`. SQLite cannot use a column alias in the
    // select list that defines it, so these come from one level down, a select over
    // tbl_time that keeps its name, every column and so the list's condition and order.
    const QString working = QStringLiteral(
        "select *, hour(run_time) as rh, substr('0' || minute(run_time), -2) as rm, "
        "hour(lesson_finish_time) as lh, substr('0' || minute(lesson_finish_time), -2) as lm, "
        "round(timevalue(run_time) * 86400) as t1, round(file_duration / 1000.0) as ts, "
        "control_duration as tc from tbl_time");
    // End seconds by alarm type; the delay is a whole number held in memory now.
    const QString end_seconds = QStringLiteral(
        "(t1 + iif(alarm_type = 0, ts + %1, iif(alarm_type = 1, tc, iif(alarm_type = 2, ts + tc, ts + tc + %1))))")
                                    .arg(Sound_Delay);
    const QString end_time = QStringLiteral("format(%1 / 86400.0, 'hh:nn:ss')").arg(end_seconds);
    const auto relative_or_fixed = [](const QString& relative, const QString& negative, const QString& words,
                                      const QString& minutes, const QString& time) {
        return QStringLiteral("iif(%1, %2 || ' ' || iif(%3, '-', '+') || %4, format(%5, 'hh:nn:ss'))")
            .arg(relative, words, negative, minutes, time);
    };

    QStringList columns;
    columns << Select_AlarmType + Alias(Titles[0]);
    columns << relative_or_fixed(QStringLiteral("is_lesson_start_relative"), QStringLiteral("is_lesson_start_negative"),
                                 R_Time, QStringLiteral("rm"), QStringLiteral("run_time"))
                   + Alias(Titles[1]);
    columns << QStringLiteral("iif(is_lesson_start_relative, null, %1)").arg(end_time) + Alias(Titles[2]);
    columns << QStringLiteral("iif(is_alarm_lesson, %1, null)")
                       .arg(relative_or_fixed(QStringLiteral("is_lesson_end_relative"),
                                              QStringLiteral("is_lesson_end_negative"), L_FinishTime,
                                              QStringLiteral("lm"), QStringLiteral("lesson_finish_time")))
                   + Alias(Titles[3]);
    columns << QStringLiteral("task_name") + Alias(Titles[4]);
    columns << QStringLiteral("iif(alarm_type = 1, '', file_name)") + Alias(Titles[5]);
    columns << QStringLiteral("iif(alarm_type = 1, null, format(ts / 86400.0, 'hh:nn:ss'))") + Alias(Titles[6]);
    columns << QStringLiteral("iif(alarm_type = 0, null, format(tc / 86400.0, 'hh:nn:ss'))") + Alias(Titles[7]);
    for (int day = 1; day <= 7; ++day)
        columns << QStringLiteral("iif(day%1, '*', '')").arg(day) + Alias(Titles[std::size_t(7 + day)]);
    for (int output = 1; output <= 2; ++output)
        columns << QStringLiteral("iif(output%1, '*', '')").arg(output) + Alias(Titles[std::size_t(14 + output)]);
    columns << QStringLiteral("t1") << QStringLiteral("tc") << QStringLiteral("ts")
            << end_time + QStringLiteral(" as af") << QStringLiteral("rh") << QStringLiteral("rm")
            << QStringLiteral("lh") << QStringLiteral("lm");

    // Before the list's first filter there is no list, and so nothing to export.
    const QString where = SQL_Where.isEmpty() ? QStringLiteral(" 0") : SQL_Where;
    Data_Module.Open_Temp_Query(QStringLiteral("select %1 from (%2) as tbl_time where ")
                                    .arg(columns.join(QStringLiteral(", ")), working)
                                + where);
}
