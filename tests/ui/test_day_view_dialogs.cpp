// The Location dialog and the day view, opened from the programming panel, in both
// languages: the place stored as the command line stores it, the day's rings of the
// active table with the place's prayer times above them.

#include "window_fixture.h"

#include "support/crowded_schedule.h"
#include "schedule/prayer_times.h"

#include "ui/form_day_view.h"
#include "ui/form_location.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

class TTest_Day_View_Dialogs : public QObject
{
    Q_OBJECT

private slots:
    void Location_Is_Stored_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << false << QStringLiteral("Location");
        QTest::newRow("Arabic") << true << QStringLiteral(u"موقع المدرسة");
    }

    void Location_Is_Stored()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, title);
        TWindow_Fixture fixture(arabic);
        fixture.Click("Button_Location");
        auto* dialog = fixture.Window->findChild<TForm_Location*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(dialog->ComboBox_Method->count(), 11);
        QVERIFY(dialog->ComboBox_Method->itemText(5).startsWith(QStringLiteral("6 - ")));
        // The boxes keep values in range: a latitude of 95 cannot be typed in.
        dialog->Edit_Latitude->setValue(95);
        QCOMPARE(dialog->Edit_Latitude->value(), 90.0);
        dialog->Edit_Latitude->setValue(24.7136);
        dialog->Edit_Longitude->setValue(46.6753);
        dialog->Edit_UtcOffset->setValue(3);
        dialog->ComboBox_Method->setCurrentIndex(5);
        dialog->ComboBox_Asr->setCurrentIndex(1);
        fixture.Click("Button_Ok", dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(fixture.Value(QStringLiteral("select config_value from config where parent_id = 7 and config_name = 'method'")),
                 QStringLiteral("6"));
        QCOMPARE(fixture.Value(QStringLiteral("select config_value from config where parent_id = 7 and config_name = 'asr'")),
                 QStringLiteral("hanafi"));
        // Opened again, it shows what is stored.
        fixture.Click("Button_Location");
        QCOMPARE(dialog->Edit_Longitude->value(), 46.6753);
        QCOMPARE(dialog->ComboBox_Asr->currentIndex(), 1);
        fixture.Click("Button_Cancel", dialog);
    }

    // A city picked from the list fills position, zone and method; the zone, the
    // adjustments and the rule are stored with the rest and shown again.
    void Location_From_A_City_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << false << "makkah" << "Mecca — Saudi Arabia";
        QTest::newRow("Arabic") << true << QStringLiteral(u"مكه") << QStringLiteral(u"مكة — المملكة العربية السعودية");
    }

    void Location_From_A_City()
    {
        QFETCH(bool, arabic);
        QFETCH(QString, search);
        QFETCH(QString, shown);
        TWindow_Fixture fixture(arabic);
        fixture.Click("Button_Location");
        auto* dialog = fixture.Window->findChild<TForm_Location*>();
        QVERIFY(dialog && dialog->isVisible());
        // A new place is a fixed-offset one: the offset box is there to fill.
        QCOMPARE(dialog->ComboBox_TimeZone->currentIndex(), 0);
        QVERIFY(dialog->Edit_UtcOffset->isEnabled());
        QCOMPARE(dialog->Label_Adjust[Isha]->text().startsWith(Prayer_Name(Isha, arabic)), true);

        dialog->Edit_CitySearch->setText(search);  // as typed: the list follows each change
        QVERIFY(dialog->List_Cities->count() >= 1);
        QListWidgetItem* first = dialog->List_Cities->item(0);
        QCOMPARE(first->text(), shown);
        dialog->List_Cities->setCurrentItem(first);
        QTest::mouseClick(dialog->List_Cities->viewport(), Qt::LeftButton, {},
                          dialog->List_Cities->visualItemRect(first).center());
        QCOMPARE(dialog->Edit_Latitude->value(), 21.4267);
        QCOMPARE(dialog->Edit_Longitude->value(), 39.8261);
        QCOMPARE(dialog->ComboBox_TimeZone->currentText(), QStringLiteral("Asia/Riyadh"));
        QVERIFY(!dialog->Edit_UtcOffset->isEnabled() && !dialog->CheckBox_DaylightSaving->isEnabled());
        QCOMPARE(dialog->ComboBox_Method->currentData().toInt(), 6);
        dialog->findChild<QSpinBox*>(QStringLiteral("SpinBox_Adjust_Isha"))->setValue(-1);
        dialog->SpinBox_Adjust[Fajr]->setValue(99);  // kept in range by the box
        dialog->ComboBox_HighLatitude->setCurrentIndex(1);
        fixture.Click("Button_Ok", dialog);
        QVERIFY(!dialog->isVisible());
        const auto row = [&](const char* name) {
            return fixture.Value(QStringLiteral("select config_value from config where parent_id = 7 and config_name = '%1'")
                                     .arg(QLatin1String(name)));
        };
        QCOMPARE(row("time_zone"), QStringLiteral("Asia/Riyadh"));
        QCOMPARE(row("adjust"), QStringLiteral("59,0,0,0,0,-1"));
        QCOMPARE(row("high_latitude"), QStringLiteral("seventh"));
        QCOMPARE(row("method"), QStringLiteral("6"));

        // Opened again, it shows what is stored; back to a fixed offset clears the zone.
        fixture.Click("Button_Location");
        QCOMPARE(dialog->ComboBox_TimeZone->currentText(), QStringLiteral("Asia/Riyadh"));
        QCOMPARE(dialog->SpinBox_Adjust[Isha]->value(), -1);
        QCOMPARE(dialog->ComboBox_HighLatitude->currentIndex(), 1);
        dialog->ComboBox_TimeZone->setCurrentIndex(0);
        QVERIFY(dialog->Edit_UtcOffset->isEnabled());
        fixture.Click("Button_Ok", dialog);
        QCOMPARE(row("time_zone"), QString());

        // A zone typed that this computer does not know is refused; nothing is stored.
        fixture.Click("Button_Location");
        dialog->ComboBox_TimeZone->setEditText(QStringLiteral("Asia/Atlantis"));
        fixture.Click("Button_Ok", dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY2(fixture.Prompts.Messages().join('\n').contains(QStringLiteral("Asia/Atlantis")),
                 qPrintable(fixture.Prompts.Messages().join('\n')));
        QCOMPARE(row("time_zone"), QString());
        fixture.Click("Button_Cancel", dialog);
    }

    void Day_View_Shows_The_Active_Table()
    {
        TWindow_Fixture fixture(false);
        const int first = fixture.Add_Table(QStringLiteral("First"));
        fixture.Add_Alarm(first, QTime(7, 0));
        const int second = fixture.Add_Table(QStringLiteral("Second"));
        fixture.Add_Alarm(second, QTime(9, 30));
        fixture.Window->db->Save_Group_ID(second);
        fixture.Refresh();

        fixture.Click("Button_DayView");
        auto* dialog = fixture.Window->findChild<TForm_DayView*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->DateEdit_Day->date(), fixture.Time.Time.date());
        QCOMPARE(dialog->ComboBox_Table->currentText(), QStringLiteral("Second"));
        QCOMPARE(dialog->Grid_Day->rowCount(), 1);
        QCOMPARE(dialog->Grid_Day->item(0, 0)->text(), QStringLiteral("09:30:00"));
        QVERIFY(dialog->Label_Prayers->text().contains(QStringLiteral("No location")));

        // All tables, grouped by table in table order.
        dialog->ComboBox_Table->setCurrentIndex(dialog->ComboBox_Table->count() - 1);
        QCOMPARE(dialog->Grid_Day->rowCount(), 2);
        QCOMPARE(dialog->Grid_Day->item(0, 2)->text(), QStringLiteral("First"));
        dialog->reject();

        // With a place, the six times of the chosen date head the view.
        TPlace place;
        place.Latitude = 24.7136;
        place.Longitude = 46.6753;
        place.Utc_Offset = 3;
        QVERIFY(!fixture.Window->db->Set_Place(place).Tells());
        fixture.Click("Button_DayView");
        dialog->DateEdit_Day->setDate(QDate(2024, 3, 20));
        const QString dhuhr = Prayer_Times_For(place, QDate(2024, 3, 20)).Time(2).toString(QStringLiteral("HH:mm"));
        QVERIFY2(dialog->Label_Prayers->text().contains(QStringLiteral("Dhuhr ") + dhuhr), qPrintable(dialog->Label_Prayers->text()));
        // Outside the sun's model's years the view says so rather than showing times.
        for (const QDate& outside : {QDate(1899, 12, 31), QDate(2101, 1, 1)}) {
            dialog->DateEdit_Day->setDate(outside);
            QCOMPARE(dialog->Label_Prayers->text(), QStringLiteral("Prayer times are reckoned only for the years 1900 to 2100: "
                                                                   "relative times are not resolved for this date"));
        }
        dialog->reject();
    }

    // A zone far from the longitude's own time is stored, and the dialog says so, naming both.
    void Location_Far_From_Its_Zone_Is_Told()
    {
        TWindow_Fixture fixture(false);
        fixture.Click("Button_Location");
        auto* dialog = fixture.Window->findChild<TForm_Location*>();
        dialog->Edit_Latitude->setValue(24.7136);
        dialog->Edit_Longitude->setValue(180);
        dialog->ComboBox_TimeZone->setCurrentIndex(dialog->ComboBox_TimeZone->findData(QStringLiteral("Asia/Riyadh")));
        fixture.Click("Button_Ok", dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(fixture.Prompts.Messages(),
                 QStringList{QStringLiteral("The place was stored, but the time zone Asia/Riyadh (UTC+3) and longitude 180.0000 "
                                            "(the sun's time there, UTC+12) are 9 hours apart: check the longitude and the "
                                            "zone, a slip in either moves every prayer time")});
        QCOMPARE(fixture.Value(QStringLiteral("select config_value from config where parent_id = 7 and config_name = 'longitude'")),
                 QStringLiteral("180"));

        // At its own longitude nothing is said.
        fixture.Prompts.Asked.clear();
        fixture.Click("Button_Location");
        dialog->Edit_Longitude->setValue(46.6753);
        fixture.Click("Button_Ok", dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(fixture.Prompts.Messages(), QStringList{});
    }

    // The date reads year-month-day in both languages, also when the view is first made
    // in an Arabic window (a right-to-left box turns the sections of its format round).
    void Day_View_Date_Reads_Year_First_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("English") << false;
        QTest::newRow("Arabic") << true;
    }

    void Day_View_Date_Reads_Year_First()
    {
        QFETCH(bool, arabic);
        TWindow_Fixture fixture(arabic);
        fixture.Click("Button_DayView");
        auto* dialog = fixture.Window->findChild<TForm_DayView*>();
        QVERIFY(dialog && dialog->isVisible());
        dialog->DateEdit_Day->setDate(QDate(2024, 1, 6));
        QCOMPARE(dialog->DateEdit_Day->text(), QStringLiteral("2024-01-06"));
        dialog->reject();
    }

    // More alarms a day than the clock takes: the view still shows them all, since it
    // is where the operator finds the crowded day.
    void Day_View_Of_A_Folder_Too_Full_For_The_Clock()
    {
        TWindow_Fixture fixture(false);
        for (const QString& statement : Crowded_Schedule(24, 512))
            fixture.Data_Module.Exec_Temp_Query(statement);
        fixture.Refresh();

        fixture.Click("Button_DayView");
        auto* dialog = fixture.Window->findChild<TForm_DayView*>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->ComboBox_Table->currentText(), QStringLiteral("Table 1"));
        QCOMPARE(dialog->Grid_Day->rowCount(), 512);
        dialog->ComboBox_Table->setCurrentIndex(dialog->ComboBox_Table->count() - 1);
        QCOMPARE(dialog->Grid_Day->rowCount(), 24 * 512);
        QCOMPARE(dialog->Grid_Day->item(24 * 512 - 1, 2)->text(), QStringLiteral("Table 24"));
        dialog->reject();
    }
};

QTEST_MAIN(TTest_Day_View_Dialogs)
#include "test_day_view_dialogs.moc"
