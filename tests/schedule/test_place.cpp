// The school's place in the data folder's settings: none until set, stored whole,
// refused whole when a value is out of range, in the operator's language.

#include "core/program_values.h"
#include "schedule/place.h"
#include "schedule/prayer_times.h"
#include "support/store_fixture.h"

#include <QtTest>

// Checks how a place travels between TPlace and the rows of the config table, and how it is put
// into words. Three slots take their rows from the slot of the same name ending in _data, which Qt
// Test runs first; the metatype declared here lets a whole TPlace be a column of such a table. The
// storage tests go through a TStore_Fixture: they write with Set_Place, or straight into config by
// SQL, then compare what Get_Place returns. The wording tests call Place_Refusal and Place_Text
// directly, with the language as an argument.
Q_DECLARE_METATYPE(TPlace)

class TTest_Place : public QObject
{
    Q_OBJECT

private slots:
    void Stored_And_Read_Back()
    {
        TStore_Fixture fixture;
        // Counted before the first read, so the second count shows that asking for a place that
        // was never set adds no rows.
        const QString rows_before = fixture.Value(QStringLiteral("select count(*) from config"));
        QVERIFY(!fixture.Store->Get_Place());
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from config")), rows_before);

        TPlace place;
        place.Latitude = 24.7136;
        place.Longitude = 46.6753;
        place.Utc_Offset = 3;
        place.Method = 6;
        place.Asr_School = TAsr_School::Hanafi;
        QVERIFY(!fixture.Store->Set_Place(place).Tells());
        // The expected side is wrapped in an optional because QCOMPARE wants both sides of one
        // type; an empty result then fails the comparison instead of being dereferenced.
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(place));
        // Set again: the rows are replaced, not added beside the old ones.
        place.Utc_Offset = 5.5;
        // Together with the half-hour offset this changes both a number with a fraction and a
        // flag, so a row left over from the first Set_Place would show.
        place.Daylight_Saving = true;
        QVERIFY(!fixture.Store->Set_Place(place).Tells());
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(place));
        // The zone, the six adjustments and the rule come back as they went in.
        place.Time_Zone = QStringLiteral("Asia/Riyadh");
        // The values stand in anchor order, Fajr first and Isha last. 59 and -59 are the ends of
        // the accepted range: 60 and -60 are refused below.
        place.Adjust_Minutes = {2, 0, -59, 0, 59, -1};
        place.High_Latitude = THigh_Latitude_Rule::Middle_Of_Night;
        QVERIFY(!fixture.Store->Set_Place(place).Tells());
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(place));
        // Nine rows hold a place: latitude, longitude, utc_offset, dst, method, asr, time_zone,
        // adjust and high_latitude. After three calls of Set_Place the count has grown by 9, not
        // 27.
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from config")).toInt(), rows_before.toInt() + 9);
        // The rows of the other settings keep their ids.
        QCOMPARE(fixture.Value(QStringLiteral("select config_name from config where id = 21")), QStringLiteral("IP"));
    }

    void Out_Of_Range_Is_Refused_data()
    {
        QTest::addColumn<TPlace>("place");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        // The default place is itself accepted, as Damaged_Rows_Read_As_No_Place stores it. Each
        // row starts again from it and spoils one field, so the refusal can only come from that
        // field.
        TPlace good;
        TPlace p = good;
        p.Latitude = 90.5;
        QTest::newRow("latitude") << p << QStringLiteral("latitude") << QStringLiteral(u"خط العرض");
        p = good;
        p.Longitude = -181;
        QTest::newRow("longitude") << p << QStringLiteral("longitude") << QStringLiteral(u"خط الطول");
        p = good;
        p.Utc_Offset = 14.5;
        QTest::newRow("UTC offset") << p << QStringLiteral("UTC offset") << QStringLiteral(u"فرق التوقيت");
        p = good;
        // Comparisons with NaN are false, so a check written as "below -90 or above 90" would let
        // it through.
        p.Latitude = std::nan("");
        QTest::newRow("not a number") << p << QStringLiteral("latitude") << QStringLiteral(u"خط العرض");
        p = good;
        p.Method = 12;
        QTest::newRow("unknown method") << p << QStringLiteral("method 12") << QStringLiteral(u"طريقة الحساب 12");
        p = good;
        p.Time_Zone = QStringLiteral("Mars/Olympus_Mons");
        QTest::newRow("unknown zone") << p << QStringLiteral("\"Mars/Olympus_Mons\" is not known")
                                      << QStringLiteral(u"المنطقة الزمنية \"Mars/Olympus_Mons\" غير معروفة");
        p = good;
        p.Adjust_Minutes[Isha] = 60;
        QTest::newRow("adjustment of an hour") << p << QStringLiteral("not 60") << QStringLiteral(u"وليس 60");
        p = good;
        p.Adjust_Minutes[Fajr] = -60;
        QTest::newRow("adjustment of minus an hour") << p << QStringLiteral("not -60") << QStringLiteral(u"وليس -60");
        p = good;
        // The cast is needed because an unknown rule has no enumerator to name it.
        p.High_Latitude = THigh_Latitude_Rule(4);
        QTest::newRow("unknown rule") << p << QStringLiteral("high-latitude rule") << QStringLiteral(u"قاعدة خطوط العرض");
    }

    void Out_Of_Range_Is_Refused()
    {
        QFETCH(TPlace, place);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QVERIFY(Place_Refusal(place, false).Text.contains(english));
        QVERIFY(Place_Refusal(place, false).Text.endsWith(QStringLiteral("nothing was stored")));
        QVERIFY(Place_Refusal(place, true).Text.contains(arabic));

        TStore_Fixture fixture;
        TPlace stored;
        // A valid place goes in first, so the last check catches a refusal that overwrote or
        // cleared part of what was there.
        stored.Latitude = 21.5;
        QVERIFY(!fixture.Store->Set_Place(stored).Tells());
        // Set_Place takes no language argument; its notice follows the global Is_Arabic. The old
        // value is put back before the next QVERIFY, because a failing QVERIFY returns from the
        // function and would leave later tests in Arabic.
        const bool arabic_before = Is_Arabic;
        Is_Arabic = true;
        const TNotice refusal = fixture.Store->Set_Place(place);
        Is_Arabic = arabic_before;
        QVERIFY(refusal.Tells() && refusal.Text.contains(arabic));
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(stored));
    }

    // Rows changed by hand into something that is no place read as no place.
    void Damaged_Rows_Read_As_No_Place_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("value");
        QTest::newRow("latitude a word") << "latitude" << "north";
        QTest::newRow("five adjustments") << "adjust" << "1,2,3,4,5";
        QTest::newRow("adjustment a word") << "adjust" << "0,0,soon,0,0,0";
        QTest::newRow("adjustment out of range") << "adjust" << "0,0,0,0,0,90";
        QTest::newRow("unknown rule") << "high_latitude" << "sometimes";
        QTest::newRow("unknown zone") << "time_zone" << "Mars/Olympus_Mons";
    }

    void Damaged_Rows_Read_As_No_Place()
    {
        QFETCH(QString, row);
        QFETCH(QString, value);
        TStore_Fixture fixture;
        // The update below needs existing rows to change, so a whole valid place is stored first.
        QVERIFY(!fixture.Store->Set_Place(TPlace()).Tells());
        // The list binds in the order of the question marks: the new value first, then the name of
        // the row.
        fixture.Data_Module.Exec_Temp_Query(
            QStringLiteral("update config set config_value = ? where parent_id = 7 and config_name = ?"), {value, row});
        // One bad row voids the whole place; the field does not fall back to its default while the
        // other eight are kept.
        QVERIFY(!fixture.Store->Get_Place());
    }

    // A folder whose place was stored before zones and adjustments existed has only the
    // six first rows: it reads as the same offset place, nothing added.
    void Place_Of_Six_Rows_Reads_As_Before()
    {
        TStore_Fixture fixture;
        // Only the first pair is spelled out: the list's element type is deduced from it, and the
        // other braces are converted to that type.
        for (const auto& [name, value] : {std::pair{"latitude", "51.5"}, {"longitude", "-0.13"}, {"utc_offset", "0"},
                                          {"dst", "1"}, {"method", "3"}, {"asr", "hanafi"}})
            fixture.Data_Module.Exec_Temp_Query(
                QStringLiteral("insert into config (parent_id, config_name, config_value) values (7, ?, ?)"),
                {QString::fromLatin1(name), QString::fromLatin1(value)});
        // The offset, zone, adjustments and rule keep the defaults of TPlace. The stored "0" must
        // equal the default offset, and the three missing rows must read as the other defaults.
        TPlace expected;
        expected.Latitude = 51.5;
        expected.Longitude = -0.13;
        expected.Daylight_Saving = true;
        expected.Method = 3;
        expected.Asr_School = TAsr_School::Hanafi;
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(expected));
    }

    void Place_Text_Names_Zone_Adjustments_And_Rule_data()
    {
        QTest::addColumn<TPlace>("place");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("absent");
        TPlace london;
        london.Latitude = 51.5;
        london.Time_Zone = QStringLiteral("Europe/London");
        // London's clocks went forward on 30 March 2025, so this day and the 31st fall on either
        // side of the change. The same place must read UTC+0 here and UTC+1 in the next row. With
        // no minutes adjusted, the word "adjustments" must not appear.
        QTest::newRow("zone in winter") << london << QDate(2025, 3, 29) << false
                                        << QStringList{"time zone Europe/London (UTC+0 on 2025-03-29)",
                                                       "high latitudes: the angle's share of the night"}
                                        << "adjustments";
        // A zone carries its own summer time, so the text must not mention the separate daylight
        // saving setting.
        QTest::newRow("zone in summer") << london << QDate(2025, 3, 31) << false
                                        << QStringList{"(UTC+1 on 2025-03-31)"} << "daylight saving";
        TPlace moved = london;
        // With the zone cleared, the text goes by the fixed offset and the daylight saving flag
        // instead.
        moved.Time_Zone.clear();
        moved.Utc_Offset = 3;
        // Only Fajr and Isha get minutes, so Shuruq, left at zero, must be absent from the list.
        // The plus sign is written out: "+2", not "2".
        moved.Adjust_Minutes[Fajr] = 2;
        moved.Adjust_Minutes[Isha] = -1;
        moved.High_Latitude = THigh_Latitude_Rule::One_Seventh;
        QTest::newRow("adjusted") << moved << QDate(2025, 3, 31) << false
                                  << QStringList{"UTC+3, daylight saving off", "adjustments in minutes: Fajr +2, Isha -1",
                                                 "one seventh of the night"}
                                  << "Shuruq";
        // The absent word is the English "Isha", which catches a prayer name left untranslated in
        // the Arabic text.
        QTest::newRow("adjusted, Arabic") << moved << QDate(2025, 3, 31) << true
                                          << QStringList{QStringLiteral(u"تعديل الأوقات بالدقائق: ") + Prayer_Name(Fajr, true) + " +2",
                                                         Prayer_Name(Isha, true) + " -1", QStringLiteral(u"سُبع الليل")}
                                          << "Isha";
    }

    void Place_Text_Names_Zone_Adjustments_And_Rule()
    {
        QFETCH(TPlace, place);
        QFETCH(QDate, date);
        QFETCH(bool, arabic);
        QFETCH(QStringList, parts);
        QFETCH(QString, absent);
        // The date matters for a place with a zone, whose offset is the one in force on that day.
        const QString text = Place_Text(place, arabic, date);
        for (const QString& part : parts)
            QVERIFY2(text.contains(part), qPrintable(text));
        QVERIFY2(!text.contains(absent), qPrintable(text));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included after
// the class because Q_OBJECT is used in a source file, not a header.
QTEST_GUILESS_MAIN(TTest_Place)
#include "test_place.moc"
