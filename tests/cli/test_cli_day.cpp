// jaras-cli place, prayers and day: the place stored or refused whole, the six times,
// and the day's rings read back from the compiled image, with a relative alarm that
// will ring on top of a fixed one of its table flagged.

#include "cli_data_root.h"
#include "support/crowded_schedule.h"
#include "schedule/prayer_times.h"

#include <QtTest>

#include <memory>

namespace {
// The weekday matters: the alarms below are added with --days sat and would not ring on another
// day.
const QString Date = QStringLiteral("2024-03-16");  // a Saturday

// Splits at blanks and knows no quotes. Runs of blanks count as one, so pieces of a command line
// can be joined freely, but a value that is empty or holds a blank must be passed as a list of its
// own.
QStringList Args(const QString& line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The given columns of every line after the header.
QStringList Columns(const QString& tsv, const QStringList& names)
{
    QStringList lines = tsv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line names the columns, so they are found by name and not by position. The text
    // must have at least this line, as takeFirst() needs one.
    const QStringList header = lines.takeFirst().split(QLatin1Char('\t'));
    QStringList rows;
    for (const QString& line : lines) {
        // Empty fields are kept here, unlike empty lines, or the fields after one would slip under
        // the wrong header.
        const QStringList fields = line.split(QLatin1Char('\t'));
        QStringList picked;
        // A name missing from the header gives index -1, for which value() returns an empty
        // string. A misspelt column therefore shows as an empty field, not as an error.
        for (const QString& name : names)
            picked << fields.value(header.indexOf(name));
        // An empty last column leaves a closing bar: "07:00:00|07:00:20|Term|1|2|1|" is a ring
        // without a conflict mark.
        rows << picked.join(QLatin1Char('|'));
    }
    return rows;
}
}  // namespace

// Exit statuses checked throughout: 0 for done, 1 for a request that was understood but cannot be
// met, 2 for a usage error.
class TTest_Cli_Day : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    // A stored place is nine rows under parent 7 and a missing one is none, so any other count
    // would mean a place stored in part.
    QString Place_Rows() const { return Data->Value(QStringLiteral("select count(*) from config where parent_id = 7")); }

private slots:
    // Qt Test calls this before each test function and again for each data row, so every row
    // starts from a new data folder and may count on no place being stored.
    void init() { Data = std::make_unique<TCli_Data_Root>(); }
    // Drops the folder once a row ends, also when a check in it failed and returned early.
    void cleanup() { Data.reset(); }

    void Place_Shown_Set_Or_Refused()
    {
        // Asking for the place when none is stored is a failure, not an empty answer.
        QCOMPARE(Data->Run({QStringLiteral("place")}).Status, 1);
        // A new place needs its position and offset; nothing is stored without them.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 21.4"))).Status, 1);
        // A single value is not kept for later: the place is stored complete or not at all.
        QCOMPARE(Place_Rows(), QStringLiteral("0"));

        TCli_Result set = Data->Run(Args(QStringLiteral("--lang en place --lat 21.4225 --lon 39.8262 --utc 3 --method 6")));
        QVERIFY2(set.Status == 0, qPrintable(set.Err));
        QVERIFY(set.Out.contains(QStringLiteral("method 6 (Umm Al-Qurra, Saudi Arabia)")));
        QCOMPARE(Place_Rows(), QStringLiteral("9"));
        // One value changed, the others kept.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --asr hanafi"))).Status, 0);
        // The latitude given earlier is still there, although the call before this one named
        // nothing but the Asr rule.
        QVERIFY(Data->Run(Args(QStringLiteral("--lang en place"))).Out.contains(QStringLiteral("latitude 21.4225")));

        // The printed place serves as a snapshot: after the refusals it must read exactly the
        // same.
        const QString before = Data->Run(Args(QStringLiteral("--lang en place"))).Out;
        // One value out of range in each line: just below -90 degrees, beyond 180 degrees, below
        // the offsets accepted, and a method number that does not exist. The stored place would
        // supply everything else.
        for (const QString& line : {QStringLiteral("--lang en place --lat -90.01"), QStringLiteral("--lang en place --lon 180.5"),
                                    QStringLiteral("--lang en place --utc -13"), QStringLiteral("--lang en place --method 0")}) {
            const TCli_Result refused = Data->Run(Args(line));
            // These are readable numbers with impossible values, hence 1; a word that is no number
            // at all gives 2 further down.
            QCOMPARE(refused.Status, 1);
            QVERIFY2(refused.Err.contains(QStringLiteral("nothing was stored")), qPrintable(refused.Err));
        }
        const TCli_Result arabic = Data->Run(Args(QStringLiteral("--lang ar place --lat 91")));
        QVERIFY(arabic.Err.contains(QStringLiteral(u"لم يُحفظ شيء")));
        // Taken after the Arabic refusal too, so it covers all five attempts.
        QCOMPARE(Data->Run(Args(QStringLiteral("--lang en place"))).Out, before);
        // Words that are no values are usage errors.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --dst maybe"))).Status, 2);
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat north"))).Status, 2);
    }

    void Prayers()
    {
        // Without a place there is nothing to reckon from, so the command must fail and not fall
        // back on some default place.
        QCOMPARE(Data->Run(Args(QStringLiteral("prayers --date 2024-03-20"))).Status, 1);
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 21.4225 --lon 39.8262 --utc 3 --method 5"))).Status, 0);
        const TCli_Result printed = Data->Run(Args(QStringLiteral("prayers --date 2024-03-20")));
        QCOMPARE(printed.Status, 0);
        const QStringList lines = printed.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        // In the order of the printed lines, which is also that of the prayer indexes used further
        // down: 0 for Fajr, 2 for Dhuhr, 5 for Isha.
        const QStringList names{"Fajr", "Shuruq", "Dhuhr", "Asr", "Maghrib", "Isha"};
        // Checks the form alone, a name, a tab and HH:MM; the values are checked by other tests on
        // days picked for them.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(QRegularExpression(QStringLiteral("^%1\t\\d\\d:\\d\\d$").arg(names[i])).match(lines[i]).hasMatch(),
                     qPrintable(lines[i]));
        // February 2024 has 29 days, so the 30th is no date and counts as a usage error.
        QCOMPARE(Data->Run(Args(QStringLiteral("prayers --date 2024-02-30"))).Status, 2);
    }

    // A zone place takes each date's offset from the zone's rules: London's clocks go
    // forward on 30 March 2025, and Dhuhr with them.
    void Zone_Place_Follows_The_Zone()
    {
        // The position is complete here, so the unknown zone is the one reason for the refusal,
        // and again no part of the place may be stored.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 51.5 --lon -0.13 --tz Europe/Atlantis"))).Status, 1);
        QCOMPARE(Place_Rows(), QStringLiteral("0"));
        const TCli_Result set = Data->Run(Args(QStringLiteral("--lang en place --lat 51.5 --lon -0.13 --tz Europe/London")));
        QVERIFY2(set.Status == 0, qPrintable(set.Err));
        // The check stops after "UTC+" because London's offset is 0 or 1 depending on the season
        // in which the test runs.
        QVERIFY2(set.Out.contains(QStringLiteral("time zone Europe/London (UTC+")), qPrintable(set.Out));
        // Near longitude 0 the sun is highest shortly after 12:00 UTC. Two days later summer time
        // has begun and the same moment reads 13:00 and some minutes.
        QVERIFY(Data->Run(Args(QStringLiteral("prayers --date 2025-03-29"))).Out.contains(QStringLiteral("Dhuhr\t12:")));
        QVERIFY(Data->Run(Args(QStringLiteral("prayers --date 2025-03-31"))).Out.contains(QStringLiteral("Dhuhr\t13:")));

        // A zone and an offset together say two things: a usage error.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --tz Europe/London --utc 1"))).Status, 2);
        // Daylight saving clashes with a zone as an offset does, since the zone's own rules
        // already decide it.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --tz Europe/London --dst on"))).Status, 2);
        const TCli_Result unknown = Data->Run(Args(QStringLiteral("--lang ar place --tz Europe/Atlantis")));
        // An unknown zone is status 1, while a zone together with an offset is 2: the first is a
        // readable request, the second contradicts itself.
        QCOMPARE(unknown.Status, 1);
        QVERIFY(unknown.Err.contains(QStringLiteral(u"لم يُحفظ شيء")));
        // An offset makes it a fixed-offset place again: no more summer hour.
        QVERIFY(Data->Run(Args(QStringLiteral("--lang en place --utc 0"))).Out.contains(QStringLiteral("UTC+0, daylight saving off")));
        // The same date that gave 13 o'clock under the zone gives 12 again, so the zone's rules
        // must be gone and not merely hidden.
        QVERIFY(Data->Run(Args(QStringLiteral("prayers --date 2025-03-31"))).Out.contains(QStringLiteral("Dhuhr\t12:")));
    }

    // Words the time-zone library would read as rules of their own (most as UTC+0) are
    // no zones of this computer's list: refused, and nothing is stored over the place.
    void Junk_Zone_Or_Adjustment_Stores_Nothing_data()
    {
        // Lists and not command lines, because some values are empty or consist of blanks, which
        // Args() would drop.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        const QString unknown = QStringLiteral("is not known to this computer; nothing was stored");
        // Some of these come close to a real zone: a name in the wrong case, a path that leads to
        // one, a file kept beside them. The name has to match the list exactly, so they are
        // refused like the invented ones.
        for (const char* zone : {"Mars", "Foo", "XYZ", "AAAA", "<+99>-99", "UTC+99", "asia/riyadh", "../zoneinfo/CET", "/usr/share/zoneinfo/CET", "zone.tab"})
            QTest::addRow("--tz %s", zone) << QStringList{"place", "--tz", zone} << 1 << unknown;
        QTest::newRow("--tz of 10,000 letters") << QStringList{"place", "--tz", QString(10000, QLatin1Char('A'))} << 1 << unknown;
        // No name at all is a usage error with status 2, and blanks count as none; a name that is
        // merely unknown gives 1.
        QTest::newRow("empty --tz") << QStringList{"place", "--tz", ""} << 2 << "--tz needs a zone name";
        QTest::newRow("--tz of blanks") << QStringList{"place", "--tz", "  "} << 2 << "--tz needs a zone name";
        // Commas alone hold no pair, so the option would change nothing; it is refused and not
        // taken as an empty list.
        QTest::newRow("--adjust of commas") << QStringList{"place", "--adjust", ",,,"} << 2 << "--adjust takes PRAYER=MINUTES pairs";
        QTest::newRow("empty --adjust") << QStringList{"place", "--adjust", ""} << 2 << "--adjust takes PRAYER=MINUTES pairs";
    }

    void Junk_Zone_Or_Adjustment_Stores_Nothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, err);
        // A full place comes first, with an adjustment, so that a wrongly accepted value would
        // have something to overwrite.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 24.7136 --lon 46.6753 --tz Asia/Riyadh --adjust fajr=2"))).Status, 0);
        // Joins the place's names and values into one string, so a single comparison notices a
        // changed, added or lost row.
        const QString rows = Data->Value(QStringLiteral("select group_concat(config_name || '=' || config_value) from config "
                                                        "where parent_id = 7"));
        // Despite its name this holds the whole output, all six times, so a change to any of them
        // is noticed.
        const QString dhuhr = Data->Run(Args(QStringLiteral("prayers --date 2025-06-01"))).Out;

        const TCli_Result refused = Data->Run(QStringList{"--lang", "en"} + args);
        QCOMPARE(refused.Status, status);
        // The message is cut to 300 characters for the test log, as a failing row could otherwise
        // print thousands of letters.
        QVERIFY2(refused.Err.contains(err), qPrintable(refused.Err.left(300)));
        // A name too long to read is cut in the message.
        QVERIFY(status != 1 || refused.Err.size() < 500);
        QCOMPARE(Data->Value(QStringLiteral("select group_concat(config_name || '=' || config_value) from config "
                                            "where parent_id = 7")),
                 rows);
        QCOMPARE(Data->Run(Args(QStringLiteral("prayers --date 2025-06-01"))).Out, dhuhr);
    }

    // A zone or offset hours away from the sun's time at the longitude is more often a
    // slip than a place: stored, with a warning naming both. The date line is crossed
    // the short way round.
    void Zone_Far_From_The_Longitude_Is_Told_data()
    {
        // A plain command line is enough here, as no value holds a blank.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("warning");  // empty: none
        // The sun's time is the longitude divided by 15: 180 / 15 = 12, and 12 - 3 = 9 hours
        // apart.
        QTest::newRow("Riyadh's zone at longitude 180")
            << "--lang en place --lat 24.7 --lon 180 --tz Asia/Riyadh"
            << "The place was stored, but the time zone Asia/Riyadh (UTC+3) and longitude 180.0000 (the sun's time "
               "there, UTC+12) are 9 hours apart: check the longitude and the zone, a slip in either moves every prayer time\n";
        // -74 / 15 is about -4.93, printed as -4.9. The gap to +3 is 7.93 hours, printed as 7.9,
        // so it is rounded once from the full value.
        QTest::newRow("Arabic, a fixed offset at longitude -74")
            << "--lang ar place --lat 40.7 --lon -74 --utc 3"
            << QStringLiteral(u"حُفظ الموقع، لكن فرق التوقيت UTC+3 وخط الطول -74.0000 (توقيت الشمس فيه UTC-4.9) بينهما 7.9 ساعة: "
                              u"تحقّق من خط الطول ومن المنطقة الزمنية، فخطأ في أحدهما يُزيح أوقات الصلاة كلها\n");
        // 46.7 / 15 is about 3.1, so the zone's +3 lies a few minutes from the sun's time and
        // nothing is said.
        QTest::newRow("Riyadh at its own longitude") << "--lang en place --lat 24.7 --lon 46.7 --tz Asia/Riyadh" << "";
        // Exactly two hours is still accepted in silence: the limit lies above it.
        QTest::newRow("two hours apart, no more") << "--lang en place --lat 0 --lon 0 --utc 2" << "";
        // -157.4 / 15 is about -10.5, which looks 24.5 hours away from +14. Going round the date
        // line takes off 24, and half an hour is left.
        QTest::newRow("Kiritimati, UTC+14 at longitude -157") << "--lang en place --lat 1.9 --lon -157.4 --tz Pacific/Kiritimati"
                                                                << "";
        // Its summer hour is not counted: the standard offset is what the sun is set against.
        QTest::newRow("London, the longitude of Greenwich") << "--lang en place --lat 51.5 --lon -0.13 --tz Europe/London" << "";
        // An older name the zone database keeps beside its listed ones (the city list gives
        // it to Pristina): a zone all the same.
        QTest::newRow("Pristina's CET") << "--lang en place --lat 42.67 --lon 21.17 --tz CET" << "";
    }

    void Zone_Far_From_The_Longitude_Is_Told()
    {
        QFETCH(QString, line);
        QFETCH(QString, warning);
        const TCli_Result set = Data->Run(Args(line));
        // The warning does not turn the command into a failure: the status stays 0 while the text
        // goes to stderr.
        QCOMPARE(set.Status, 0);
        QCOMPARE(set.Err, warning);
        // The place is complete in the rows with a warning as well as in those without.
        QCOMPARE(Place_Rows(), QStringLiteral("9"));
    }

    // The sun's model is made for 1900 to 2100; outside, times are refused, not guessed.
    void Dates_Outside_The_Model_Are_Refused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("status");
        // Both commands must share the limits, so each gets the last day refused and the first
        // accepted at either end of the range.
        for (const char* command : {"prayers", "day"}) {
            QTest::addRow("%s, 1899-12-31", command) << command << "1899-12-31" << 1;
            QTest::addRow("%s, 1900-01-01", command) << command << "1900-01-01" << 0;
            QTest::addRow("%s, 2100-12-31", command) << command << "2100-12-31" << 0;
            QTest::addRow("%s, 2101-01-01", command) << command << "2101-01-01" << 1;
            QTest::addRow("%s, 9999-01-01", command) << command << "9999-01-01" << 1;
        }
    }

    void Dates_Outside_The_Model_Are_Refused()
    {
        QFETCH(QString, command);
        QFETCH(QString, date);
        QFETCH(int, status);
        // The place is valid, so a refusal can come from the date alone.
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 21.4225 --lon 39.8262 --utc 3"))).Status, 0);
        QStringList args{QStringLiteral("--lang"), QStringLiteral("en"), command, QStringLiteral("--date"), date};
        if (command == QLatin1String("day"))
            args << QStringLiteral("--all-tables");  // the folder has no table to be the active one
        const TCli_Result result = Data->Run(args);
        QCOMPARE(result.Status, status);
        // Accepted dates need no more than a sign of the times in the output; what follows is for
        // the refused ones.
        if (status == 0) {
            QVERIFY2(result.Out.contains(QStringLiteral("Dhuhr")), qPrintable(result.Out));
            return;
        }
        QCOMPARE(result.Out, QString());
        // The whole text is compared, with the date as it was typed, and stdout must be empty, so
        // no partial list of times comes before the refusal.
        QCOMPARE(result.Err, QStringLiteral("Prayer times are reckoned only for the years 1900 to 2100, and %1 is not one of them\n")
                                 .arg(date));
    }

    void Place_From_A_City_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // Pieces that must appear in the output, in any order; the rest of the text is left open.
        QTest::addColumn<QStringList>("said");  // on stdout when done, else on stderr
        // The city supplies position, zone and method together, though none of them was given.
        QTest::newRow("English") << QStringList{"--lang", "en", "place", "--city", "Makkah"} << 0
                                 << QStringList{"latitude 21.4267", "Asia/Riyadh", "method 6"};
        QTest::newRow("Arabic") << QStringList{"--lang", "ar", "place", "--city", QStringLiteral(u"مكة المكرمة")} << 0
                                << QStringList{QStringLiteral(u"خط العرض 21.4267"), "Asia/Riyadh", QStringLiteral(u"الطريقة 6")};
        // A method may be given beside a city, unlike a position or a zone, which the last two
        // rows refuse.
        QTest::newRow("with the method given") << QStringList{"--lang", "en", "place", "--city", "Cairo", "--method", "5"} << 0
                                               << QStringList{"Africa/Cairo", "method 5"};
        // A name shared by several cities is not decided by the command. It lists them with
        // country and zone, so the user can tell them apart, and stores nothing.
        QTest::newRow("shared name") << QStringList{"--lang", "en", "place", "--city", QStringLiteral(u"الدار البيضاء")} << 1
                                     << QStringList{"Several cities", "Casablanca", "Morocco", "Africa/Casablanca",
                                                    "Algeria", "Africa/Algiers", "nothing was stored"};
        QTest::newRow("shared name, Arabic") << QStringList{"--lang", "ar", "place", "--city", QStringLiteral(u"سان لويس")} << 1
                                             << QStringList{QStringLiteral(u"عدة مدن"), QStringLiteral(u"السنغال"), "America/Argentina/San_Luis"};
        // The name is not corrected silently: the close one is offered in both spellings, and the
        // user has to type it.
        QTest::newRow("unknown, close names") << QStringList{"--lang", "en", "place", "--city", "Riyad"} << 1
                                              << QStringList{"No city called \"Riyad\"", "Riyadh (الرياض)"};
        // With nothing close to offer, the message points to the command that searches the list.
        QTest::newRow("unknown, nothing close") << QStringList{"--lang", "en", "place", "--city", "Qqqq"} << 1
                                                << QStringList{"jaras-cli cities"};
        // No language is set here, so the row looks just for the option's name, which is the same
        // in both.
        QTest::newRow("city and position") << QStringList{"place", "--city", "Makkah", "--lat", "21"} << 2 << QStringList{"--city"};
        QTest::newRow("city and zone") << QStringList{"place", "--city", "Makkah", "--tz", "Asia/Riyadh"} << 2 << QStringList{"--city"};
    }

    void Place_From_A_City()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QStringList, said);
        const TCli_Result result = Data->Run(args);
        QCOMPARE(result.Status, status);
        // The stream is picked by the status; on a mismatch both are shown, so text sent to the
        // wrong one is easy to spot.
        for (const QString& part : said)
            QVERIFY2((status == 0 ? result.Out : result.Err).contains(part), qPrintable(result.Out + result.Err));
        // The folder starts empty, so a refused city must leave no row and an accepted one the
        // full nine.
        QCOMPARE(Place_Rows(), status == 0 ? QStringLiteral("9") : QStringLiteral("0"));
    }

    void Cities_Lists_Spellings()
    {
        // Searched with a final heh where the listed name has a teh marbuta; the two are often
        // swapped in writing, and the search must still find the city.
        const TCli_Result found = Data->Run({QStringLiteral("--lang"), QStringLiteral("ar"), QStringLiteral("cities"),
                                             QStringLiteral(u"مكه")});
        QCOMPARE(found.Status, 0);
        // One line for a city, with tabs between the fields: two spellings, country, latitude,
        // longitude, zone and method. Just the start is checked, so further finds may follow it.
        QVERIFY2(found.Out.startsWith(QStringLiteral(u"مكة\tMecca\tالمملكة العربية السعودية\t21.4267\t39.8261\tAsia/Riyadh\t6\n")),
                 qPrintable(found.Out));
        QCOMPARE(Data->Run(Args(QStringLiteral("cities Qqqq"))).Status, 1);
        // The two words arrive as two arguments, and the command takes one name.
        QCOMPARE(Data->Run(Args(QStringLiteral("cities a b"))).Status, 2);
    }

    void Adjustments_Shown_And_Applied()
    {
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 21.4225 --lon 39.8262 --utc 3"))).Status, 0);
        // Times before the change, one line for each prayer in index order, so the lines can be
        // picked with Fajr, Dhuhr and Isha below.
        const QStringList plain = Data->Run(Args(QStringLiteral("prayers --date 2024-03-20"))).Out.split('\n');
        TCli_Result set = Data->Run(Args(QStringLiteral("--lang en place --adjust fajr=+2,isha=-1 --high-lat seventh")));
        QVERIFY2(set.Status == 0, qPrintable(set.Err));
        QVERIFY2(set.Out.contains(QStringLiteral("adjustments in minutes: Fajr +2, Isha -1, high latitudes: one seventh")),
                 qPrintable(set.Out));
        const QStringList moved = Data->Run(Args(QStringLiteral("prayers --date 2024-03-20"))).Out.split('\n');
        // Reads the part after the tab as a time of day, so that two outputs can be compared in
        // seconds.
        const auto minutes = [](const QString& line) { return QTime::fromString(line.section('\t', 1), "HH:mm"); };
        // +2 minutes is 120 seconds and -1 is -60, while Dhuhr stays put. The high-latitude rule
        // was set in the same call and must not move Fajr or Isha at latitude 21, or these exact
        // differences would not hold.
        QCOMPARE(minutes(plain[Fajr]).secsTo(minutes(moved[Fajr])), 120);
        QCOMPARE(minutes(plain[Dhuhr]).secsTo(minutes(moved[Dhuhr])), 0);
        QCOMPARE(minutes(plain[Isha]).secsTo(minutes(moved[Isha])), -60);

        // =0 clears one; the others keep theirs.
        QVERIFY(Data->Run(Args(QStringLiteral("--lang en place --adjust fajr=0,asr=5"))).Out.contains(
            QStringLiteral("adjustments in minutes: Asr +5, Isha -1")));
        const QString before = Data->Run(Args(QStringLiteral("--lang en place"))).Out;
        // 60 is a readable number but more than an adjustment may be, so the answer is 1 and not
        // 2.
        const TCli_Result hour = Data->Run(Args(QStringLiteral("--lang ar place --adjust maghrib=60")));
        QCOMPARE(hour.Status, 1);
        QVERIFY(hour.Err.contains(QStringLiteral(u"لم يُحفظ شيء")));
        // The four usage errors: a prayer that does not exist, a pair without its minutes, minutes
        // that are no number, and an unknown high-latitude rule.
        for (const QString& line : {QStringLiteral("place --adjust noon=1"), QStringLiteral("place --adjust fajr"),
                                    QStringLiteral("place --adjust fajr=soon"), QStringLiteral("place --high-lat often")})
            QCOMPARE(Data->Run(Args(line)).Status, 2);
        QCOMPARE(Data->Run(Args(QStringLiteral("--lang en place"))).Out, before);
    }

    // Makkah, 8 March 2025: the sun's upper edge leaves the horizon at 18:27:40, so
    // Maghrib is called at 18:28 and an alarm ten minutes before it rings at 18:18.
    void Maghrib_Is_Not_Called_Before_Sunset()
    {
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 21.4225 --lon 39.8262 --utc 3 --method 6"))).Status, 0);
        const TCli_Result printed = Data->Run(Args(QStringLiteral("prayers --date 2025-03-08")));
        QCOMPARE(printed.Status, 0);
        // The time is rounded up to the next whole minute: cut to 18:27, it would call the prayer
        // before the sun has set.
        QVERIFY2(printed.Out.contains(QStringLiteral("Maghrib\t18:28\n")), qPrintable(printed.Out));

        QCOMPARE(Data->Run(Args(QStringLiteral("table add Term"))).Status, 0);
        QCOMPARE(Data->Run(Args(QStringLiteral("--yes alarm add --prayer maghrib --offset -10 --type control "
                                               "--control 00:00:20 --days sat --outputs 1")))
                     .Status,
                 0);
        // 8 March 2025 is a Saturday, the day the alarm was added for.
        const TCli_Result day = Data->Run(Args(QStringLiteral("day --format tsv --date 2025-03-08")));
        QCOMPARE(day.Status, 0);
        // The offset is counted from the called time, 18:28, and not from the sunset itself, which
        // would give 18:17:40.
        QCOMPARE(Columns(day.Out, {"start"}), QStringList{"18:18:00"});
    }

    void Day_With_A_Relative_Alarm_On_A_Fixed_One()
    {
        QCOMPARE(Data->Run(Args(QStringLiteral("table add Term"))).Status, 0);
        // Begins and ends with a blank, so it can be put between a time and an output number. It
        // names a day as well, which matters where --days is given again below.
        const QString control = QStringLiteral(" --type control --control 00:00:20 --days sat --outputs ");
        // Added first and so given file number 1; the 07:00 alarm after it gets 2. The rows below
        // tell the alarms apart by these numbers.
        QCOMPARE(Data->Run(Args(QStringLiteral("--yes alarm add --prayer dhuhr --offset -12") + control + QStringLiteral("1"))).Status, 0);
        QCOMPARE(Data->Run(Args(QStringLiteral("alarm add --at 07:00") + control + QStringLiteral("1"))).Status, 0);

        // Without a place: the relative ring as the list writes it, after the fixed one.
        const QStringList columns{"start", "end", "table", "type", "file_number", "outputs", "conflict"};
        TCli_Result day = Data->Run(Args(QStringLiteral("day --format tsv --date ") + Date));
        QCOMPARE(day.Status, 0);
        // The relative ring has no clock time yet, so its start is the rule, its end is empty, and
        // it cannot be marked as a conflict.
        QCOMPARE(Columns(day.Out, columns),
                 (QStringList{"07:00:00|07:00:20|Term|1|2|1|", "Dhuhr -12||Term|1|1|1|"}));

        // With the place, a fixed alarm where Dhuhr -12 will ring is a conflict.
        TPlace place;
        // The same position and offset as the place stored below, and no method in either, so the
        // test reckons the same Dhuhr as the command.
        place.Latitude = 24.7136;
        place.Longitude = 46.6753;
        place.Utc_Offset = 3;
        QCOMPARE(Data->Run(Args(QStringLiteral("place --lat 24.7136 --lon 46.6753 --utc 3"))).Status, 0);
        // Index 2 is Dhuhr, after Fajr and Shuruq.
        const QTime dhuhr = Prayer_Times_For(place, QDate::fromString(Date, Qt::ISODate)).Time(2);
        const QString at = dhuhr.addSecs(-12 * 60).toString(QStringLiteral("HH:mm"));
        // File number 3, on Saturday and output 1, at the very minute of the relative alarm.
        QCOMPARE(Data->Run(Args(QStringLiteral("--yes alarm add --at ") + at + control + QStringLiteral("1"))).Status, 0);
        // File number 4. Its line holds --days twice, sat from control and then sun, and the later
        // one counts: the Saturday list below does not show this alarm.
        QCOMPARE(Data->Run(Args(QStringLiteral("--yes alarm add --at ") + at + control + QStringLiteral("2") + QStringLiteral(" --days sun"))).Status, 0);
        day = Data->Run(Args(QStringLiteral("day --format tsv --date ") + Date));
        // The star in the last column marks the conflict. It is expected on both rings, since each
        // lies on top of the other.
        const QString ring = at + QStringLiteral(":00|") + at + QStringLiteral(":20|Term|1|%1|1|*");
        QCOMPARE(Columns(day.Out, columns), (QStringList{"07:00:00|07:00:20|Term|1|2|1|", ring.arg(3), ring.arg(1)}));  // the fixed one first, as in the image
        const TCli_Result conflicts = Data->Run(Args(QStringLiteral("day --conflicts --format tsv --date ") + Date));
        // With --conflicts the status carries the answer, 1 when there are some and 0 when there
        // are none, so a script need not read the output.
        QCOMPARE(conflicts.Status, 1);
        QCOMPARE(Columns(conflicts.Out, {"file_number"}), (QStringList{"3", "1"}));
        // On Sunday the fixed alarm is on output 2: no conflict.
        QCOMPARE(Data->Run(Args(QStringLiteral("day --conflicts --date 2024-03-17"))).Status, 0);

        // One table at a time, or all grouped by table.
        QCOMPARE(Data->Run(Args(QStringLiteral("table add Other"))).Status, 0);
        // At 06:00, earlier than any ring of Term, so that the order of the grouped list below
        // tells grouping apart from sorting by time.
        QCOMPARE(Data->Run(Args(QStringLiteral("alarm add --table Other --at 06:00") + control + QStringLiteral("1"))).Status, 0);
        QCOMPARE(Columns(Data->Run(Args(QStringLiteral("day --format tsv --date ") + Date)).Out, {"table"}),
                 QStringList{"Other"});  // the active table is the one added last
        // Names a table that is no longer the active one and gets its three Saturday rings.
        QCOMPARE(Columns(Data->Run(Args(QStringLiteral("day --format tsv --table Term --date ") + Date)).Out, {"start"}).size(), 3);
        // Other comes last although it rings first: rings are grouped by table and not sorted by
        // time across tables.
        QCOMPARE(Columns(Data->Run(Args(QStringLiteral("day --format tsv --all-tables --date ") + Date)).Out, {"table"}),
                 (QStringList{"Term", "Term", "Term", "Other"}));
        // One table and all tables contradict each other, so this is a usage error, as is the
        // unknown format after it.
        QCOMPARE(Data->Run(Args(QStringLiteral("day --all-tables --table Term"))).Status, 2);
        QCOMPARE(Data->Run(Args(QStringLiteral("day --format xml"))).Status, 2);
    }

    // A description or table name made elsewhere may hold tabs and line breaks; the text
    // form keeps one ring a line, as the tsv form does.
    void Day_Text_Keeps_One_Ring_A_Line_data()
    {
        // An SQL statement run straight on the database, which can put characters into a text that
        // a command-line word could not easily carry.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("line");
        // The expected line of the text form, with the description in place of %1.
        const QString ring = QStringLiteral(" 07:00:00  07:00:20  Control  #1  %1  outputs 1");
        QTest::newRow("tab in the description") << "update tbl_time set description = 'Bell' || char(9) || 'one'"
                                                << ring.arg(QStringLiteral("Bell one"));
        QTest::newRow("line feed in the description") << "update tbl_time set description = 'Bell' || char(10) || 'one'"
                                                      << ring.arg(QStringLiteral("Bell one"));
        // Each control character becomes a blank of its own, so CR LF leaves two between the
        // words.
        QTest::newRow("CR LF in the description") << "update tbl_time set description = 'Bell' || char(13, 10) || 'one'"
                                                  << ring.arg(QStringLiteral("Bell  one"));
        QTest::newRow("line break in the table name") << "update profiles set profile_name = 'Te' || char(13) || 'rm'"
                                                      << QStringLiteral("Table: Te rm");
    }

    void Day_Text_Keeps_One_Ring_A_Line()
    {
        QFETCH(QString, change);
        QFETCH(QString, line);
        QCOMPARE(Data->Run(Args(QStringLiteral("table add Term"))).Status, 0);
        QCOMPARE(Data->Run(Args(QStringLiteral("alarm add --at 07:00 --type control --control 00:00:20 --days sat "
                                               "--outputs 1 --description Bell"))).Status, 0);
        // The statements have no where clause, which is fine as long as the folder holds one table
        // and one alarm.
        Data->Rows(change);

        const TCli_Result day = Data->Run(Args(QStringLiteral("--lang en day --date ") + Date));
        QCOMPARE(day.Status, 0);
        // The date, the place line, a blank, the table, its one ring.
        const QStringList lines = day.Out.split(QLatin1Char('\n'));
        // Five lines and the empty piece after the last newline. A line break that got through
        // from the database would make it more.
        QCOMPARE(lines.size(), 6);
        // Compares whole lines and not a part of one, so stray characters around the ring or the
        // table name would fail too.
        QVERIFY2(lines.contains(line), qPrintable(day.Out));
        QVERIFY(!day.Out.contains(QLatin1Char('\t')) && !day.Out.contains(QLatin1Char('\r')));
    }

    // 24 tables of 512 alarms every day: more than the clock takes, and the day view is
    // how the operator finds the crowded day, so it keeps working.
    void Day_Of_A_Folder_Too_Full_For_The_Clock()
    {
        // The rows are written straight into the database with prepared statements, because
        // thousands of separate alarm commands would take far longer.
        for (const QString& statement : Crowded_Schedule(24, 512))
            Data->Rows(statement);
        const TCli_Result all = Data->Run(Args(QStringLiteral("day --format tsv --all-tables --date ") + Date));
        QCOMPARE(all.Status, 0);
        const QStringList rows = Columns(all.Out, {"start", "table", "description", "file_number"});
        // 12288 rings, so the view neither stops at what the clock can hold nor drops a table.
        QCOMPARE(rows.size(), 24 * 512);
        QCOMPARE(rows.first(), QStringLiteral("00:00:00|Table 1|Tone 1|1"));
        // The 512 alarms of a table lie one minute apart from 00:00, so the last is at minute 511,
        // which is 08:31. File numbers run on through the tables: 24 x 512 = 12288.
        QCOMPARE(rows.last(), QStringLiteral("08:31:00|Table 24|Tone 12288|12288"));
        // The active table alone.
        QCOMPARE(Columns(Data->Run(Args(QStringLiteral("day --format tsv --date ") + Date)).Out, {"table"}),
                 QStringList(512, QStringLiteral("Table 1")));
    }
};

// Runs without a window system, which a command-line program does not need. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TTest_Cli_Day)
#include "test_cli_day.moc"
