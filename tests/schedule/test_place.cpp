// The school's place in the data folder's settings: none until set, stored whole,
// refused whole when a value is out of range, in the operator's language.

#include "core/program_values.h"
#include "support/store_fixture.h"

#include <QtTest>

Q_DECLARE_METATYPE(TPlace)

class TTest_Place : public QObject
{
    Q_OBJECT

private slots:
    void Stored_And_Read_Back()
    {
        TStore_Fixture fixture;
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
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(place));
        // Set again: the rows are replaced, not added beside the old ones.
        place.Utc_Offset = 5.5;
        place.Daylight_Saving = true;
        QVERIFY(!fixture.Store->Set_Place(place).Tells());
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(place));
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from config")).toInt(), rows_before.toInt() + 6);
        // The rows of the other settings keep their ids.
        QCOMPARE(fixture.Value(QStringLiteral("select config_name from config where id = 21")), QStringLiteral("IP"));
    }

    void Out_Of_Range_Is_Refused_data()
    {
        QTest::addColumn<TPlace>("place");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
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
        p.Latitude = std::nan("");
        QTest::newRow("not a number") << p << QStringLiteral("latitude") << QStringLiteral(u"خط العرض");
        p = good;
        p.Method = 12;
        QTest::newRow("unknown method") << p << QStringLiteral("method 12") << QStringLiteral(u"طريقة الحساب 12");
    }

    void Out_Of_Range_Is_Refused()
    {
        QFETCH(TPlace, place);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        QVERIFY(Place_Refusal(place, false).Text.contains(english));
        QVERIFY(Place_Refusal(place, true).Text.contains(arabic));

        TStore_Fixture fixture;
        TPlace stored;
        stored.Latitude = 21.5;
        QVERIFY(!fixture.Store->Set_Place(stored).Tells());
        const bool arabic_before = Is_Arabic;
        Is_Arabic = true;
        const TNotice refusal = fixture.Store->Set_Place(place);
        Is_Arabic = arabic_before;
        QVERIFY(refusal.Tells() && refusal.Text.contains(arabic));
        QCOMPARE(fixture.Store->Get_Place(), std::optional<TPlace>(stored));
    }

    // Rows changed by hand into something that is no place read as no place.
    void Damaged_Rows_Read_As_No_Place()
    {
        TStore_Fixture fixture;
        QVERIFY(!fixture.Store->Set_Place(TPlace()).Tells());
        fixture.Data_Module.Exec_Temp_Query(
            QStringLiteral("update config set config_value = 'north' where config_name = 'latitude'"));
        QVERIFY(!fixture.Store->Get_Place());
    }
};

QTEST_GUILESS_MAIN(TTest_Place)
#include "test_place.moc"
