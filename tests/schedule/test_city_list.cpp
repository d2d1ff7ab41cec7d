// The compiled-in cities: each one a place the store would take, found by the names
// operators type in either language, with several cities of one name told apart by
// their country.

#include "schedule/city_list.h"
#include "store/place_value.h"

#include <QTimeZone>
#include <QCollator>
#include <QtTest>

// Checks two kinds of list: the shared one from Cities(), whose rows go through the store's own
// place check and are then looked up with Find and Search, and a small one parsed from text inside
// the test. Find is held to whole names, optionally followed by a country, while Search also takes
// part of a name and returns its matches in display order.
class TTest_City_List : public QObject
{
    Q_OBJECT

private slots:
    void Every_City_Is_A_Place_The_Store_Takes()
    {
        const TCity_List& cities = TCity_List::Cities();
        QVERIFY2(cities.All().size() > 500, "the list is compiled in");
        for (const TCity& city : cities.All()) {
            // Only the four values a city supplies are set; the rest of the place keeps its
            // defaults, so a refusal here points at the row named in the message.
            TPlace place;
            place.Latitude = city.Latitude;
            place.Longitude = city.Longitude;
            place.Time_Zone = city.Time_Zone;
            place.Method = city.Method;
            QVERIFY2(!Place_Refusal(place, false).Tells(), qPrintable(city.English + ' ' + city.Time_Zone));
            // The two-letter code matters beyond display: Find accepts it after a comma, as in the
            // "sn" row below.
            QVERIFY2(!city.English.isEmpty() && !city.Arabic.isEmpty() && city.Country_Code.size() == 2,
                     qPrintable(city.English));
        }
    }

    void Found_By_Name_data()
    {
        QTest::addColumn<QString>("name");
        // The order counts too, since the lists are compared element by element: for the shared
        // Arabic name, Dar el Beida must come before Casablanca.
        QTest::addColumn<QStringList>("found");  // English name and country code of each
        QTest::newRow("English") << "Riyadh" << QStringList{"Riyadh SA"};
        QTest::newRow("any case") << "MECCA" << QStringList{"Mecca SA"};
        QTest::newRow("another spelling") << "Makkah" << QStringList{"Mecca SA"};
        QTest::newRow("Arabic") << QStringLiteral(u"مكة") << QStringList{"Mecca SA"};
        QTest::newRow("Arabic, full name") << QStringLiteral(u"مكة المكرمة") << QStringList{"Mecca SA"};
        // The typed word ends in haa where the usual spelling has taa marbuta; both must lead to
        // the same city.
        QTest::newRow("haa for taa marbuta") << QStringLiteral(u"مكه") << QStringList{"Mecca SA"};
        QTest::newRow("with tashkeel") << QStringLiteral(u"مَكَّة") << QStringList{"Mecca SA"};
        QTest::newRow("bare alef for hamza") << QStringLiteral(u"ابها") << QStringList{"Abha SA"};
        QTest::newRow("yaa for alef maqsura") << QStringLiteral(u"مرسي مطروح") << QStringList{"Marsa Matruh EG"};
        QTest::newRow("accents and apostrophes") << "ar'ar" << QStringList{"'Ar'ar SA"};
        QTest::newRow("shared by two countries") << QStringLiteral(u"الدار البيضاء")
                                                 << QStringList{"Dar el Beida DZ", "Casablanca MA"};
        QTest::newRow("told apart by country") << QStringLiteral(u"الدار البيضاء, Morocco") << QStringList{"Casablanca MA"};
        // The Arabic comma parts name from country just as the Latin one does.
        QTest::newRow("by Arabic country") << QStringLiteral(u"الدار البيضاء، الجزائر") << QStringList{"Dar el Beida DZ"};
        QTest::newRow("by country code") << QStringLiteral(u"سان لويس, sn") << QStringList{"Saint-Louis SN"};
        // The comma here belongs to the name, so text after a comma can't always be taken for a
        // country.
        QTest::newRow("comma of its own") << "Beulah, North Dakota" << QStringList{"Beulah, North Dakota US"};
        QTest::newRow("unknown") << "Atlantis" << QStringList{};
        QTest::newRow("part of a name") << "Riy" << QStringList{};
    }

    void Found_By_Name()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, found);
        QStringList names;
        for (const TCity* city : TCity_List::Cities().Find(name))
            names << city->English + ' ' + city->Country_Code;
        QCOMPARE(names, found);
    }

    void Search_Puts_Names_Starting_With_The_Text_First()
    {
        const QList<const TCity*> found = TCity_List::Cities().Search(QStringLiteral("riyad"), false);
        // A failed check leaves the test function, so front() is never called on an empty list.
        QVERIFY(!found.isEmpty());
        QCOMPARE(found.front()->English, QStringLiteral("Riyadh"));
        // "dam" starts Damascus and is inside Ad Dammam: the latter comes after.
        QStringList names;
        for (const TCity* city : TCity_List::Cities().Search(QStringLiteral("dam"), false))
            names << city->English;
        // indexOf gives -1 for a missing name; as Damascus must be at 0 or later, a greater index
        // for Ad Dammam proves that both were found.
        QVERIFY2(names.indexOf("Damascus") >= 0 && names.indexOf("Ad Dammam") > names.indexOf("Damascus"),
                 qPrintable(names.join(',')));
        // Empty text filters nothing out, which the ordering check below relies on to walk the
        // list.
        QCOMPARE(TCity_List::Cities().Search(QString(), false).size(), qsizetype(TCity_List::Cities().All().size()));
        // Listed by name in the language asked for, not by country code.
        for (const bool arabic : {false, true}) {
            // The collator compares by the rules of the language shown; plain string comparison
            // would go by character codes instead.
            QCollator collator(QLocale(arabic ? QLocale::Arabic : QLocale::English));
            const QList<const TCity*> every = TCity_List::Cities().Search(QString(), arabic);
            // Starts at 1 because each name is compared with the one before it; equal neighbours
            // pass, as cities may share a name.
            for (qsizetype i = 1; i < every.size(); ++i)
                QVERIFY2(collator.compare(every[i - 1]->Name(arabic), every[i]->Name(arabic)) <= 0,
                         qPrintable(every[i - 1]->Name(arabic) + " / " + every[i]->Name(arabic)));
        }
    }

    // A hand-made list: lines that are not rows are passed over, not read as cities.
    void Rows_Of_Other_Shapes_Are_Passed_Over()
    {
        // The one valid row has ten tab-separated fields, and its empty third field doesn't
        // disqualify it. The comment, the two-field row and the blank line must add nothing.
        const TCity_List cities(QStringLiteral("# a comment\n"
                                               "Here\tهنا\t\tXX\tNowhere\tلا مكان\t1.5\t2.5\tUTC\t5\n"
                                               "short\trow\n"
                                               "\n"));
        QCOMPARE(cities.All().size(), size_t(1));
        // 2.5 is the eighth field, after the latitude 1.5, so swapped coordinates would show here.
        QCOMPARE(cities.All().front().Longitude, 2.5);
        QCOMPARE(cities.Find(QStringLiteral("هنا")).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TTest_City_List)
#include "test_city_list.moc"
