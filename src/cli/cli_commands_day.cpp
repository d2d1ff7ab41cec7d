/*
 * Keeps the place that prayer times are reckoned from, prints those times, and lists what the
 * clock will ring on a date. The place stored by the first command feeds the other two: one needs
 * it and refuses without it, the other then leaves prayer-relative starts unresolved. Arguments
 * are checked in full before the data folder is opened, and the work is done in a lambda while the
 * store is open. Only storing a place asks for a connection that may change data. Listing a day
 * goes from the compiled image to decoded rings, then to a view with names, times and conflicts,
 * and last to one of two writers.
 */
#include "cli/cli_commands_day.h"

#include "cli/cli_clock_link.h"
#include "cli/cli_date_options.h"
#include "cli/cli_place_options.h"
#include "cli/cli_prompts.h"
#include "cli/cli_store.h"
#include "core/texts.h"
#include "schedule/day_view.h"
#include "schedule/prayer_times.h"

#include <QTextStream>

QList<TCli_Command> Day_Commands()
{
    // The limits, defaults and column names in these texts are prose that nothing checks against
    // the code. A new option, another default or another tsv column has to be written here as well
    // as in the function that handles it.
    return {
        {QStringLiteral("place"),
         QStringLiteral("[--city NAME | --lat D --lon D] [--tz ZONE | --utc H] [OPTION...]"),
         QStringLiteral("show or set the school's place for prayer times"),
         QStringLiteral("Without options, prints the data folder's place (exit status 1 when it has none).\n"
                        "Options: --lat DEG, --lon DEG, --utc HOURS, --dst on|off, --tz ZONE, --city NAME,\n"
                        "--method N, --asr shafii|hanafi, --adjust PRAYER=MIN,..., --high-lat RULE.\n"
                        "With options, stores the values given and keeps the others; a folder without a\n"
                        "place needs --lat, --lon and --utc or --tz, or --city. Defaults of a new place:\n"
                        "daylight saving off, method 5, Asr Shafi'i, no adjustments, rule angle.\n"
                        "--city NAME takes latitude, longitude, time zone and (unless --method is given)\n"
                        "the method its country mostly uses from the list of cities: English or Arabic\n"
                        "name, \"NAME, COUNTRY\" when several share it (see the `cities` command).\n"
                        "--tz ZONE (an IANA name such as Asia/Riyadh) takes each date's offset and\n"
                        "daylight saving from the zone's rules; --utc or --dst makes it a fixed-offset\n"
                        "place again. --adjust adds minutes (-59..59) to the times, e.g.\n"
                        "fajr=+2,isha=-1 (fajr, shuruq, dhuhr, asr, maghrib, isha; =0 clears one; the\n"
                        "others keep theirs). --high-lat RULE is where the sun never reaches the method's\n"
                        "angle: angle (its share of the night), seventh or middle (of the night).\n"
                        "N is the reckoning method:\n"
                        "1 Egyptian General Authority of Survey, 2 Karachi (Shafi'i), 3 Karachi (Hanafi),\n"
                        "4 Islamic Society of North America, 5 Muslim World League, 6 Umm Al-Qurra,\n"
                        "7 fixed Isha interval, 8 Egyptian (Egypt), 9 Umm Al-Qurra Ramadan,\n"
                        "10 Moonsighting Committee, 11 Morocco Awqaf. A latitude outside -90..90, a\n"
                        "longitude outside -180..180, a UTC offset outside -12..14, an unknown method,\n"
                        "zone (one of the IANA zones this computer lists) or city, or an adjustment\n"
                        "outside -59..59 is refused (exit status 1) and nothing is stored; an empty\n"
                        "--tz or --adjust is a usage error. A zone or offset more than two hours from\n"
                        "the longitude's own time (longitude / 15) is stored with a warning on stderr.\n"),
         &Run_Place},
        {QStringLiteral("prayers"), QStringLiteral("[--date YYYY-MM-DD]"),
         QStringLiteral("print the six prayer times of the place for a date"),
         QStringLiteral("Prints Fajr, Shuruq, Dhuhr, Asr, Maghrib and Isha of the data folder's place for\n"
                        "the date (default today), one \"Name<TAB>HH:MM\" line each. Where the sun does not\n"
                        "reach a method's Fajr or Isha angle (high latitudes in summer) the place's\n"
                        "high-latitude rule counts a part of the night from sunrise and sunset instead;\n"
                        "where it does not rise or set at all, Shuruq and Maghrib are those of latitude\n"
                        "48.5 degrees. stderr says when a time came from the rule. Exit status 1 when no\n"
                        "place is set, and for a date outside the years 1900 to 2100, which the sun's\n"
                        "model is made for.\n"),
         &Run_Prayers},
        {QStringLiteral("day"),
         // Its options are listed in its help: written out here they would not fit on a line.
         QStringLiteral("[options]"),
         QStringLiteral("what the clock will ring on a date, from the compiled image"),
         QStringLiteral("Options: [--date YYYY-MM-DD] [--format text|tsv]\n"
                        "         [--table NAME | --table-id N | --all-tables] [--conflicts]\n\n"
                        "Compiles the schedule image as `program` would (no sound file is copied) and lists\n"
                        "the records of the date's weekday (default today) of one table (default the\n"
                        "active one) or, with --all-tables, of every table grouped by table. Prayer-relative\n"
                        "starts are resolved with the place's prayer times (approximate: the clock\n"
                        "reckons its own); without a place they stay as \"Dhuhr -12\" and come after the\n"
                        "fixed ones. Rings of one table that overlap on one output, or whose sounds\n"
                        "overlap, are conflicts (`*`). --format tsv prints a header line and the columns\n"
                        "start, end, table, description, type, file_number, outputs, conflict,\n"
                        "control_port, duration, lesson_end, priority, display_off, name.\n"
                        "--conflicts lists only the conflicting rings and exits with status 1 when there\n"
                        "are any. A date outside the years 1900 to 2100 is refused (exit status 1).\n"),
         &Run_Day},
    };
}

namespace {

// An empty result has two meanings: the option was not given, and error is left alone, or its
// value is no number, and error is set. Callers therefore look at error before they take an empty
// result as "keep the stored value". The range of the number is not tested here.
std::optional<double> Number_Option(const TCommand_Arguments& parsed, const QString& name, QString& error)
{
    if (!parsed.Values.contains(name))
        return std::nullopt;
    bool ok = false;
    // This conversion reads the C locale's form whatever the computer's language, so "24.5" is a
    // number and "24,5" is not.
    const double value = parsed.Values.value(name).toDouble(&ok);
    if (!ok)
        error = QStringLiteral("%1 takes a number, not \"%2\"").arg(name, parsed.Values.value(name));
    return ok ? std::optional<double>(value) : std::nullopt;
}

// One refusal shared by the commands that cannot go on without a place; its return value is the
// exit status they pass on.
int No_Place(TCli_Context& context)
{
    return context.Refuse(Lang_Text(u"لم يُحدَّد موقع المدرسة في مجلد البيانات بعد: استخدم الأمر place",
                                     u"The data folder has no place yet: set one with the place command"));
}

// A date the sun's model is not made for: its times would be wrong without a sign.
int Unreckoned_Date(TCli_Context& context, QDate date)
{
    // Both texts go in through one call of arg, so a percent sign and digit inside the first could
    // not be taken for the place of the second.
    return context.Refuse(Lang_Text(u"%1، والتاريخ %2 خارجها", u"%1, and %2 is not one of them")
                              .arg(Unreckoned_Date_Text(Is_Arabic), date.toString(QStringLiteral("yyyy-MM-dd"))));
}

void Warn_Extreme(TCli_Context& context, const TPlace& place, const TPrayer_Times& times)
{
    // Tells the user and nothing more: the times stay as reckoned and the command goes on to its
    // usual output and exit status.
    if (times.Any_Extreme())
        context.Message(Lang_Text(u"بعض أوقات الصلاة في هذا اليوم لا تُحسب من موقع الشمس، فأُخذت من قاعدة خطوط العرض "
                                  u"العالية (%1)، وحيث لا شروق ولا غروب يؤخذ الشروق والغروب من خط العرض 48.5 درجة",
                                  u"Some prayer times of this day cannot be reckoned from the sun; the high-latitude "
                                  u"rule (%1) gave them, and where the sun does not rise or set, Shuruq and Maghrib "
                                  u"of latitude 48.5 degrees")
                            .arg(High_Latitude_Name(place.High_Latitude, Is_Arabic)));
}

}  // namespace

// Works in three stages: read all the options and refuse contradictions, lay the given values over
// the stored or default place, then store the result and print it. Nothing is written before
// Set_Place, so leaving at an earlier point keeps the folder's place as it was.
int Run_Place(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    const QStringList options{QStringLiteral("--lat"),    QStringLiteral("--lon"),    QStringLiteral("--utc"),
                              QStringLiteral("--dst"),    QStringLiteral("--method"), QStringLiteral("--asr"),
                              QStringLiteral("--tz"),     QStringLiteral("--city"),   QStringLiteral("--adjust"),
                              QStringLiteral("--high-lat")};
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, options))
        return context.Usage_Error(error);
    // The readers down to --high-lat share one error, looked at once after the last of them. When
    // several values are bad, a later reader's message replaces an earlier one.
    const auto latitude = Number_Option(parsed, QStringLiteral("--lat"), error);
    const auto longitude = Number_Option(parsed, QStringLiteral("--lon"), error);
    const auto offset = Number_Option(parsed, QStringLiteral("--utc"), error);
    const auto method = Number_Option(parsed, QStringLiteral("--method"), error);
    // Empty when the option is missing, which is how the merge below knows to keep the stored
    // value. The same goes for the Asr school.
    const QString dst = parsed.Values.value(QStringLiteral("--dst"));
    const QString asr = parsed.Values.value(QStringLiteral("--asr"));
    const bool has_zone = parsed.Values.contains(QStringLiteral("--tz"));
    const bool has_city = parsed.Values.contains(QStringLiteral("--city"));
    // --dst counts as an offset too, even without --utc: daylight saving switched by hand
    // contradicts a zone that brings its own rules, so either option takes the zone away.
    const bool has_offset = parsed.Values.contains(QStringLiteral("--utc")) || parsed.Values.contains(QStringLiteral("--dst"));
    // An empty slot means the prayer was not named, while a slot holding 0 clears its adjustment.
    // The two must stay apart for the merge further down.
    std::array<std::optional<int>, Prayer_Anchor_Count> adjustments;
    if (parsed.Values.contains(QStringLiteral("--adjust")))
        Read_Adjustments(parsed.Values.value(QStringLiteral("--adjust")), adjustments, error);
    std::optional<THigh_Latitude_Rule> high_latitude;
    if (parsed.Values.contains(QStringLiteral("--high-lat"))) {
        // No result here means a word that is no rule, because the option is known to be present.
        // It must become an error, or the merge would quietly keep the stored rule.
        high_latitude = Read_High_Latitude(parsed.Values.value(QStringLiteral("--high-lat")));
        if (!high_latitude)
            error = QStringLiteral("--high-lat is angle, seventh or middle, not \"%1\"")
                        .arg(parsed.Values.value(QStringLiteral("--high-lat")));
    }
    if (!error.isEmpty())
        return context.Usage_Error(error);
    // Asks whether the option is present rather than whether the text is empty, so an empty value
    // is refused instead of passing for an option that was not given.
    if (parsed.Values.contains(QStringLiteral("--dst")) && dst != QLatin1String("on") && dst != QLatin1String("off"))
        return context.Usage_Error(QStringLiteral("--dst is on or off, not \"%1\"").arg(dst));
    if (parsed.Values.contains(QStringLiteral("--asr")) && asr != QLatin1String("shafii") && asr != QLatin1String("hanafi"))
        return context.Usage_Error(QStringLiteral("--asr is shafii or hanafi, not \"%1\"").arg(asr));
    // 5 and 5.0 both pass as method 5, while 5.5 is refused rather than cut to 5 by the cast in
    // the merge.
    if (method && *method != int(*method))
        return context.Usage_Error(QStringLiteral("--method takes a whole number"));
    // An empty zone would quietly make the place a fixed-offset one at whatever offset it
    // kept; --utc says that, and says which offset.
    if (has_zone && parsed.Values.value(QStringLiteral("--tz")).trimmed().isEmpty())
        return context.Usage_Error(QStringLiteral("--tz needs a zone name such as Asia/Riyadh (see --help); "
                                                  "a fixed offset is --utc HOURS"));
    if (has_zone && has_offset)
        return context.Usage_Error(QStringLiteral("--tz goes without --utc and --dst: the zone gives both"));
    // The method, Asr school, adjustments and high-latitude rule are not in this list, so they may
    // be given along with a city.
    if (has_city && (latitude || longitude || has_zone || has_offset))
        return context.Usage_Error(QStringLiteral("--city goes without --lat, --lon, --tz, --utc and --dst: the city gives them"));

    // The lambda takes the parsed options by reference, which holds because it runs before
    // Run_With_Store returns. The purpose passed at its end follows the same test as the first
    // branch inside: with no options there is only reading to do.
    return Run_With_Store(context, [&](TCli_Store& store) {
        const QDate today = Computer_Now(context).date();
        // Empty when the folder has no place yet; this decides both what may be printed and which
        // options are required.
        const std::optional<TPlace> stored = store.Store->Get_Place();
        if (parsed.Values.isEmpty()) {
            if (!stored)
                return No_Place(context);
            context.Out << Place_Text(*stored, Is_Arabic, today) << '\n';
            // The cast gives this return the type int like the others; a lambda without a stated
            // return type needs them all to agree.
            return int(Exit_Done);
        }
        // Checked before the defaults come in, since a new TPlace would otherwise lend its own
        // values to whatever is missing. --lat 21.4 --lon 39.8 alone is refused in an empty
        // folder, and passes with --utc 3 added. With a stored place, any one option is enough.
        if (!stored && !has_city && (!latitude || !longitude || !(offset || has_zone)))
            return context.Refuse(Lang_Text(u"موقع جديد يحتاج خط العرض وخط الطول وفرق التوقيت أو المنطقة الزمنية (--lat و --lon و --utc أو --tz)، أو المدينة (--city)، لم يُحفظ شيء",
                                             u"A new place needs its latitude, longitude and UTC offset or time zone (--lat, --lon, "
                                             u"--utc or --tz), or its city (--city); nothing was stored"));
        // From here on place is a working copy: options not given keep what the folder had, or the
        // defaults for a new place.
        TPlace place = stored.value_or(TPlace());
        // The city comes before the single options so that they can override it. With --city and
        // --method 3, the city's method is put in first and then replaced by 3.
        if (has_city) {
            const TCity* city = Resolve_City(context, parsed.Values.value(QStringLiteral("--city")));
            // Nothing has been stored when the name leads to no city, so the command can simply
            // stop with the failure status.
            if (!city)
                return int(Exit_Failed);
            place.Latitude = city->Latitude;
            place.Longitude = city->Longitude;
            place.Time_Zone = city->Time_Zone;
            place.Method = city->Method;
        }
        // For a city these two change nothing, because --lat and --lon were refused beside it;
        // otherwise a given value replaces the stored one.
        place.Latitude = latitude.value_or(place.Latitude);
        place.Longitude = longitude.value_or(place.Longitude);
        place.Utc_Offset = offset.value_or(place.Utc_Offset);
        // An offset given makes the place a fixed-offset one again; a zone given leaves the
        // stored offset as it was, unused, for the day the zone is taken away.
        if (has_offset)
            place.Time_Zone.clear();
        if (has_zone)
            place.Time_Zone = parsed.Values.value(QStringLiteral("--tz"));
        // The whole-number test above makes this cast exact.
        if (method)
            place.Method = int(*method);
        if (!dst.isEmpty())
            place.Daylight_Saving = dst == QLatin1String("on");
        if (!asr.isEmpty())
            place.Asr_School = asr == QLatin1String("hanafi") ? TAsr_School::Hanafi : TAsr_School::Shafii;
        // Merges prayer by prayer. If Fajr has 2 and Isha 3 stored, isha=-1 leaves Fajr at 2 and
        // makes Isha -1.
        for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor)
            place.Adjust_Minutes[anchor] = adjustments[anchor].value_or(place.Adjust_Minutes[anchor]);
        place.High_Latitude = high_latitude.value_or(place.High_Latitude);
        // Latitude, longitude and the other limits are not tested in this function; the store
        // decides, and the text of its refusal is shown as it comes. The place is printed only
        // after this has passed, so the output never shows one that was refused.
        if (const TNotice refusal = store.Store->Set_Place(place); refusal.Tells())
            return context.Refuse(refusal.Text);
        context.Out << Place_Text(place, Is_Arabic, today) << '\n';
        // Told after the place it speaks of, on stderr: the place is stored all the same.
        Show(context.Prompts, Place_Doubt(place, Is_Arabic, today));
        return int(Exit_Done);
    }, parsed.Values.isEmpty() ? TConnect_Purpose::Reading_Only : TConnect_Purpose::Changes);
}

// Prints the times for one day of the stored place, read without any change to the folder. The
// order of the checks is date, place, then result, each with its own refusal, so the lines appear
// only when all six times can be given.
int Run_Prayers(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    QDate date;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error, {QStringLiteral("--date")})
        || !Read_Date_Option(context, parsed, date, error))
        return context.Usage_Error(error);
    // Needs no place, so it is settled before the data folder is opened.
    if (!Is_Reckoned_Date(date))
        return Unreckoned_Date(context, date);
    return Run_With_Store(context, [&](TCli_Store& store) {
        const std::optional<TPlace> place = store.Store->Get_Place();
        if (!place)
            return No_Place(context);
        const TPrayer_Times times = Prayer_Times_For(*place, date);
        // Tested before a single time is read, so that a script gets either the full set of lines
        // or a refusal and no lines.
        if (!times.Valid)
            return context.Refuse(Lang_Text(u"تعذّر حساب أوقات الصلاة لهذا الموقع في هذا اليوم",
                                             u"The prayer times of this place cannot be reckoned for this day"));
        Warn_Extreme(context, *place, times);
        // Names in English whatever the language: the lines are for scripts.
        for (int anchor = 0; anchor < Prayer_Count; ++anchor)
            context.Out << Prayer_Name(anchor, false) << '\t' << times.Time(anchor).toString(QStringLiteral("HH:mm"))
                        << '\n';
        return int(Exit_Done);
    }, TConnect_Purpose::Reading_Only);
}

namespace {

// Writes the header and one line for each ring, in the order given. The header and the fields list
// below are matched by position alone: a column added to one must go into the other at the same
// place.
void Write_Tsv(QTextStream& out, const std::vector<const TRing*>& rings)
{
    out << "start\tend\ttable\tdescription\ttype\tfile_number\toutputs\tconflict\tcontrol_port\tduration\t"
           "lesson_end\tpriority\tdisplay_off\tname\n";
    for (const TRing* ring : rings) {
        // A value that does not apply becomes an empty field rather than being left out, so that
        // every line keeps its fourteen columns. A control port of 0 is written empty, and so are
        // the lesson end, priority and display columns of a ring that is no lesson. Times are
        // asked for in English whatever the language, since this form is for scripts.
        const QStringList fields{Ring_Time_Text(ring->Start, false),
                                 Ring_End_Text(*ring),
                                 Field_Text(ring->Table_Name),
                                 Field_Text(ring->Description),
                                 QString::number(ring->Alarm_Type),
                                 QString::number(ring->File_Number),
                                 Outputs_Text(ring->Outputs),
                                 ring->Conflict ? QStringLiteral("*") : QString(),
                                 ring->Control_Port ? QString::number(ring->Control_Port) : QString(),
                                 Seconds_Text(ring->Duration_Seconds),
                                 ring->Is_Lesson ? Ring_Time_Text(ring->Lesson_End, false) : QString(),
                                 ring->Has_Priority && ring->Is_Lesson ? QStringLiteral("1") : QString(),
                                 ring->Is_Display_Off && ring->Is_Lesson ? QStringLiteral("1") : QString(),
                                 Field_Text(ring->Task_Name)};
        out << fields.join(QLatin1Char('\t')) << '\n';
    }
}

// Writes the date, a line of prayer times and then the rings under table headings. It does no
// sorting, so the rings must come with those of one table together, or a table's heading would be
// repeated.
void Write_Text(QTextStream& out, QDate date, const std::optional<TPrayer_Times>& prayers,
                const std::vector<const TRing*>& rings)
{
    const bool arabic = Is_Arabic;
    out << date.toString(QStringLiteral("yyyy-MM-dd")) << '\n';
    if (prayers) {
        QStringList times;
        for (int anchor = 0; anchor < Prayer_Count; ++anchor)
            times << Prayer_Name(anchor, arabic) + QLatin1Char(' ') + prayers->Time(anchor).toString(QStringLiteral("HH:mm"));
        out << times.join(QStringLiteral("  ")) << '\n';
    } else {
        out << Lang_Text(u"لا يوجد موقع: الأوقات النسبية غير محسوبة", u"No place set: relative times are not resolved") << '\n';
    }
    // Stands for "no table yet": the first ring's order differs from it and so brings the first
    // heading. Rings with the orders 0, 0 and 2 give two headings, one before the first ring and
    // one before the third.
    int table = -1;
    for (const TRing* ring : rings) {
        if (ring->Table_Order != table) {
            table = ring->Table_Order;
            out << '\n' << Lang_Text(u"الجدول", u"Table") << ": " << Field_Text(ring->Table_Name) << '\n';
        }
        // A blank where others have "~", so the times stay in one column.
        QStringList parts{(Is_Approximate(*ring) ? QString() : QStringLiteral(" ")) + Ring_Start_Text(*ring, arabic),
                          Ring_End_Text(*ring),
                          Alarm_Type_Text(ring->Alarm_Type, arabic), QStringLiteral("#%1").arg(ring->File_Number),
                          // One ring a line, as in the tsv form: a tab or line break typed
                          // into a description would otherwise start a line of its own.
                          Field_Text(ring->Description)};
        // The port is shown by alarm type here, so types 2 and up have the part even when the port
        // is 0, unlike the tsv form, which goes by the port itself.
        if (ring->Alarm_Type >= 2)
            parts << Lang_Text(u"منفذ التحكم %1", u"control port %1").arg(ring->Control_Port);
        parts << Lang_Text(u"المخارج %1", u"outputs %1").arg(Outputs_Text(ring->Outputs));
        // The lesson and conflict parts come last and only when they apply, so the columns before
        // them are not moved by them.
        if (ring->Is_Lesson)
            parts << Lang_Text(u"حصة حتى %1", u"lesson until %1").arg(Lesson_Text(*ring, arabic));
        if (ring->Conflict)
            parts << Lang_Text(u"* تعارض", u"* conflict");
        out << parts.join(QStringLiteral("  ")) << '\n';
    }
}

}  // namespace

// Settles every option first, then builds the whole day for all tables and picks out the rings to
// show. Choosing the table, filtering for conflicts and choosing the writer are separate steps, so
// they combine freely.
int Run_Day(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    QDate date;
    TTable_Choice choice;
    if (!Parse_Command_Arguments(args, 0, 0, parsed, error,
                                 {QStringLiteral("--date"), QStringLiteral("--format"), QStringLiteral("--table"),
                                  QStringLiteral("--table-id")},
                                 {QStringLiteral("--all-tables"), QStringLiteral("--conflicts")})
        || !Read_Date_Option(context, parsed, date, error)
        || !Read_Table_Choice(parsed, parsed.Values.value(QStringLiteral("--table")), choice, error))
        return context.Usage_Error(error);
    // Only a missing option gives "text"; an empty value is kept and then refused by the check
    // below.
    const QString format = parsed.Values.value(QStringLiteral("--format"), QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("tsv"))
        return context.Usage_Error(QStringLiteral("the format is text or tsv, not \"%1\"").arg(format));
    const bool all_tables = parsed.Flags.contains(QStringLiteral("--all-tables"));
    // An empty name together with an id of -1 means that no table was chosen. Either one set would
    // contradict --all-tables.
    if (all_tables && (!choice.Name.isEmpty() || choice.Id != -1))
        return context.Usage_Error(QStringLiteral("--all-tables goes without --table and --table-id"));
    const bool only_conflicts = parsed.Flags.contains(QStringLiteral("--conflicts"));
    if (!Is_Reckoned_Date(date))
        return Unreckoned_Date(context, date);

    return Run_With_Store(context, [&](TCli_Store& store) {
        // Empty means all tables. Otherwise it holds two things in turn: first the table's id,
        // then, once the labels have been read, its order in the image, which is what the rings
        // carry.
        std::optional<int> table_order;
        if (!all_tables) {
            // A negative id means that no table was found for the choice, and the command ends
            // before the image is compiled.
            const int profile_id = store.Resolve_Table(choice);
            if (profile_id < 0)
                return int(Exit_Failed);
            table_order = profile_id;
        }
        // Left empty when there is no place, which is how the view and the text writer learn that
        // relative starts cannot be turned into times of day.
        std::optional<TPrayer_Times> prayers;
        if (const std::optional<TPlace> place = store.Store->Get_Place()) {
            prayers = Prayer_Times_For(*place, date);
            Warn_Extreme(context, *place, *prayers);
        }
        // The image is compiled for the weekday of the date, not for the date itself; the date
        // matters again only for the prayer times.
        const TRemarks::TDay_View_Source source = store.Store->Day_View_Source(Sound_Delay, Image_Day_Index(date));
        // Changes the id into the order that the filter compares with. An id missing from the
        // labels becomes -1, so that it is not mistaken for the order of some other table.
        if (table_order)
            table_order = source.Labels.Table_Order_By_Id.value(*table_order, -1);
        // Decodes the day's records of all tables, even if one was chosen; the choice is applied
        // after the view is built.
        std::vector<TRing> rings = Decode_Day_Section(source.Image.Alarm_Array, source.Counts, source.Day_Index);
        // Has to come before the loop, which relies on the table order and conflict mark of each
        // ring, and before pointers to the rings are taken.
        Build_Day_View(rings, source.Labels, prayers);

        // Points into rings instead of copying them, so rings must not grow, shrink or be sorted
        // from here until the writer is done.
        std::vector<const TRing*> shown;
        bool any_conflict = false;
        for (const TRing& ring : rings) {
            if (table_order && ring.Table_Order != *table_order)
                continue;
            // Counted after the table filter and before the conflict filter, so a conflict in a
            // table that was not asked for does not affect the exit status.
            any_conflict = any_conflict || ring.Conflict;
            if (!only_conflicts || ring.Conflict)
                shown.push_back(&ring);
        }
        if (format == QLatin1String("tsv"))
            Write_Tsv(context.Out, shown);
        else
            Write_Text(context.Out, date, prayers && prayers->Valid ? prayers : std::nullopt, shown);
        // Conflicts make the command fail only under --conflicts, where a script can use the
        // status as a test. A plain listing ends with Exit_Done even when some of its rings are
        // marked.
        return int(only_conflicts && any_conflict ? Exit_Failed : Exit_Done);
    }, TConnect_Purpose::Reading_Only);
}
