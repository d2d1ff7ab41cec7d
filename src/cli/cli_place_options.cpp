/*
 * Turns what the operator types about a place into values: prayer time adjustments, the rule for
 * high latitudes, and a city from the built-in list. Nothing is stored here; callers receive the
 * value or learn of the failure, through an error text, an empty optional or a null pointer.
 * Naming a city needs a single match, while the cities command shows whatever a looser search
 * finds. Both put names in the language set in Is_Arabic, so that has to be settled beforehand.
 */
#include "cli/cli_place_options.h"

#include "core/program_values.h"
#include "core/texts.h"
#include "schedule/place.h"
#include "schedule/prayer_times.h"

#include <QTextStream>

namespace {
// So many suggestions fit a screen and still help find the spelling.
constexpr int Suggestion_Count = 8;

// One indented suggestion line: the name in the message language, then the other language's name
// in brackets, the country and the time zone.
QString City_Line(const TCity& city)
{
    return QStringLiteral("  %1 (%2) — %3 — %4")
        .arg(city.Name(Is_Arabic), city.Name(!Is_Arabic), city.Country(Is_Arabic), city.Time_Zone);
}
}  // namespace

// Writes only the prayers that `text` names and leaves the other entries of `minutes` as they
// were. `error` must be empty on entry, because the final result is read from it. After a failure,
// pairs before the wrong one have already been written.
bool Read_Adjustments(const QString& text, std::array<std::optional<int>, Prayer_Anchor_Count>& minutes,
                      QString& error)
{
    QStringList names;
    // A name's index in this list is its anchor number, so the lookup below gives the index into
    // `minutes` directly.
    for (int anchor = 0; anchor < Prayer_Anchor_Count; ++anchor)
        names << Prayer_Name(anchor, false).toLower();
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = item.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = item.section(QLatin1Char('='), 1).trimmed();
        const int anchor = names.indexOf(name);
        bool ok = false;
        const int number = value.toInt(&ok);  // takes "+2" as well as "-1"
        // "fajr=+2" passes. "fajr" has no sign, "fajr=1=2" leaves "1=2" as its value, which is no
        // number, and "=5" has an empty name, so these are refused.
        if (anchor < 0 || !item.contains(QLatin1Char('=')) || !ok) {
            error = QStringLiteral("--adjust takes PRAYER=MINUTES pairs split by commas, PRAYER one of %1, "
                                   "not \"%2\"").arg(names.join(QLatin1Char('|')), item);
            return false;
        }
        // A prayer given twice keeps its last value.
        minutes[anchor] = number;
    }
    // Nothing but commas and blanks would change nothing, and say nothing of it.
    if (text.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QString()).trimmed().isEmpty())
        error = QStringLiteral("--adjust takes PRAYER=MINUTES pairs, e.g. fajr=+2,isha=-1");
    return error.isEmpty();
}

// Matches the three words exactly; other text, including other letter case or nothing at all,
// gives nullopt for the caller to handle.
std::optional<THigh_Latitude_Rule> Read_High_Latitude(const QString& text)
{
    if (text == QLatin1String("angle"))
        return THigh_Latitude_Rule::Angle_Based;
    if (text == QLatin1String("seventh"))
        return THigh_Latitude_Rule::One_Seventh;
    if (text == QLatin1String("middle"))
        return THigh_Latitude_Rule::Middle_Of_Night;
    return std::nullopt;
}

// Returns a city only when exactly one matches. On nullptr the operator has already been told why,
// so the caller needs no message of its own.
const TCity* Resolve_City(TCli_Context& context, const QString& name)
{
    const TCity_List& cities = TCity_List::Cities();
    const QList<const TCity*> found = cities.Find(name);
    if (found.size() == 1)
        return found.front();
    QStringList lines;
    if (found.size() > 1) {
        lines << Lang_Text(u"عدة مدن تحمل الاسم \"%1\"، أضف البلد بعد فاصلة (\"المدينة، البلد\")، لم يُحفظ شيء:",
                           u"Several cities are called \"%1\"; add the country after a comma (\"City, Country\"); "
                           u"nothing was stored:")
                     .arg(name);
        for (const TCity* city : found)
            lines << City_Line(*city);
        context.Refuse(lines.join(QLatin1Char('\n')));
        return nullptr;
    }
    lines << Lang_Text(u"لا توجد مدينة باسم \"%1\" في قائمة المدن، لم يُحفظ شيء",
                       u"No city called \"%1\" is in the list of cities; nothing was stored")
                 .arg(name);
    // The part after a comma is dropped for the search, so a wrong country in "City, Country" does
    // not hide cities whose name does match.
    QList<const TCity*> close = cities.Search(name.section(QLatin1Char(','), 0, 0), Is_Arabic);
    if (!close.isEmpty()) {
        lines << Lang_Text(u"أقرب الأسماء:", u"The closest names:");
        // Fewer matches than the limit are simply all shown, as mid() stops at the end of the
        // list.
        for (const TCity* city : close.mid(0, Suggestion_Count))
            lines << City_Line(*city);
    } else {
        lines << Lang_Text(u"اعرض القائمة بالأمر: jaras-cli cities جزء-من-الاسم",
                           u"See the list with: jaras-cli cities PART-OF-THE-NAME");
    }
    context.Refuse(lines.join(QLatin1Char('\n')));
    return nullptr;
}

QList<TCli_Command> City_Commands()
{
    return {
        {QStringLiteral("cities"), QStringLiteral("[TEXT]"),
         QStringLiteral("list the cities `place --city` knows"),
         QStringLiteral("Lists the cities whose name (English, Arabic or another spelling) starts with or\n"
                        "contains TEXT, those starting with it first; every city without TEXT. Case,\n"
                        "Arabic vowel marks and hamza forms do not matter. One tab-separated line each:\n"
                        "name in the --lang language, English name, country, latitude, longitude, time\n"
                        "zone, method. Exit status 1 when none matches.\n"),
         &Run_Cities},
    };
}

int Run_Cities(TCli_Context& context, const QStringList& args)
{
    TCommand_Arguments parsed;
    QString error;
    if (!Parse_Command_Arguments(args, 0, 1, parsed, error))
        return context.Usage_Error(error);
    // Without TEXT, value(0) gives an empty string instead of failing on the empty list, and the
    // search then runs with no text to narrow it. The list is read without Run_With_Store, so this
    // command needs no data folder.
    const QList<const TCity*> found = TCity_List::Cities().Search(parsed.Positionals.value(0), Is_Arabic);
    if (found.isEmpty())
        return context.Refuse(Lang_Text(u"لا توجد مدينة بهذا الاسم", u"No city has such a name"));
    // Coordinates are written with four decimals and a point whatever the system's locale, so that
    // scripts can split and read the fields.
    for (const TCity* city : found)
        context.Out << QStringList{city->Name(Is_Arabic), city->English, city->Country(Is_Arabic),
                                   QString::number(city->Latitude, 'f', 4), QString::number(city->Longitude, 'f', 4),
                                   city->Time_Zone, QString::number(city->Method)}
                           .join(QLatin1Char('\t'))
                    << '\n';
    return int(Exit_Done);
}
