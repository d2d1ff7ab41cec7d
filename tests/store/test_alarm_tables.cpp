// Alarm tables: numbering, names compared without case, deletion with alarms and
// sound files, ordering, renumbering and the active table.

#include "support/store_fixture.h"

#include <QFileInfo>
#include <QtTest>

class TTest_Alarm_Tables : public QObject
{
    Q_OBJECT

    static QString Tables(TStore_Fixture& fixture)
    {
        return fixture.Value(QStringLiteral(
            "select group_concat(profile_name || ':' || sort_id || ':' || is_active, ' ') from "
            "(select * from profiles order by id)"));
    }

private slots:
    void New_Tables_Go_To_The_End()
    {
        TStore_Fixture fixture;
        fixture.Add_Table(QStringLiteral("A"));
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0"));
        fixture.Add_Table(QStringLiteral("B"));
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("insert into profiles (profile_name, sort_id, is_active) values ('C', 5, 0)"));
        fixture.Add_Table(QStringLiteral("D"));
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0 B:2:0 C:5:0 D:6:0"));
    }

    void Names_Are_Parameters_And_Compared_Without_Case()
    {
        TStore_Fixture fixture;
        const QString tricky = QStringLiteral("Term 1'); drop table profiles; --");
        const int id = fixture.Add_Table(tricky);
        QVERIFY(id > 0);
        QCOMPARE(fixture.Store->Find_Profile_Id(QStringLiteral("TERM 1'); DROP TABLE PROFILES; --")), id);
        QCOMPARE(fixture.Store->Find_Profile_Id(QStringLiteral("Term 2")), -1);
        fixture.Store->Update_AlarmGroup(tricky, QStringLiteral("term 1"));
        QCOMPARE(Tables(fixture), QStringLiteral("term 1:1:0"));
        const int arabic = fixture.Add_Table(QStringLiteral(u"الفصل الأول"));
        QCOMPARE(fixture.Store->Find_Profile_Id(QStringLiteral(u"الفصل الأول")), arabic);
    }

    void Deleting_A_Table_Takes_Its_Alarms_And_Files_Only()
    {
        TStore_Fixture fixture;
        const int doomed = fixture.Add_Table(QStringLiteral("Old"));
        const int kept = fixture.Add_Table(QStringLiteral("Kept"));
        TTest_Alarm entry;
        entry.Sound_Path = TStore_Fixture::Fixture_File(QStringLiteral("tone_1500ms.mp3"));
        const int doomed_alarm = fixture.Add_Alarm(doomed, entry);
        entry.Start.Time = QTime(9, 0);
        const int doomed_alarm2 = fixture.Add_Alarm(doomed, entry);
        const int kept_alarm = fixture.Add_Alarm(kept, entry);

        fixture.Store->Delete_AlarmGroup(QStringLiteral("old"));
        QCOMPARE(Tables(fixture), QStringLiteral("Kept:2:0"));
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(id) from tbl_time")), QString::number(kept_alarm));
        QVERIFY(!QFileInfo::exists(fixture.Songs_File(doomed_alarm, QStringLiteral("mp3"))));
        QVERIFY(!QFileInfo::exists(fixture.Songs_File(doomed_alarm2, QStringLiteral("mp3"))));
        QVERIFY(QFileInfo::exists(fixture.Songs_File(kept_alarm, QStringLiteral("mp3"))));
    }

    void Renumbering_Keeps_The_Order()
    {
        TStore_Fixture fixture;
        for (const char* row : {"('A', 5)", "('B', 2)", "('C', 9)", "('D', 2)"})
            fixture.Data_Module.Exec_Temp_Query(QStringLiteral("insert into profiles (profile_name, sort_id) values ") + QLatin1String(row));
        fixture.Store->Resort_AlarmGroup();
        QCOMPARE(Tables(fixture), QStringLiteral("A:3:0 B:1:0 C:4:0 D:2:0"));

        // The order dialog stores positions 1 .. n in its list's order.
        fixture.Store->Update_Profile_Order({fixture.Store->Find_Profile_Id(QStringLiteral("C")),
                                             fixture.Store->Find_Profile_Id(QStringLiteral("A")),
                                             fixture.Store->Find_Profile_Id(QStringLiteral("D")),
                                             fixture.Store->Find_Profile_Id(QStringLiteral("B"))});
        QCOMPARE(Tables(fixture), QStringLiteral("A:2:0 B:4:0 C:1:0 D:3:0"));
    }

    void Active_Table_Is_Selected()
    {
        TStore_Fixture fixture;
        QCOMPARE(fixture.Store->Fill_Profile_List(true).Selected, -1);
        const int a = fixture.Add_Table(QStringLiteral("A"));
        const int b = fixture.Add_Table(QStringLiteral("B"));
        // No active table: a drop-down selects its first entry, a list box none.
        QCOMPARE(fixture.Store->Fill_Profile_List(true).Selected, 0);
        QCOMPARE(fixture.Store->Fill_Profile_List(false).Selected, -1);

        fixture.Store->Save_Group_ID(b);
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0 B:2:-1"));
        const TRemarks::TProfile_List list = fixture.Store->Fill_Profile_List(false);
        QCOMPARE(list.Entries, (QVector<TList_Entry>{{QStringLiteral("A"), a}, {QStringLiteral("B"), b}}));
        QCOMPARE(list.Selected, 1);

        fixture.Store->Save_Group_ID(-1);
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0 B:2:0"));
    }
};

QTEST_GUILESS_MAIN(TTest_Alarm_Tables)
#include "test_alarm_tables.moc"
