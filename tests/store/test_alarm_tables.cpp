// Alarm tables: numbering, names compared without case, deletion with alarms and
// sound files, ordering, renumbering and the active table.

#include "support/store_fixture.h"

#include <QFileInfo>
#include <QtTest>

// Lets Name_Rules_data use the enum as a column type and Name_Rules fetch it.
Q_DECLARE_METATYPE(TTable_Name_Check)

class TTest_Alarm_Tables : public QObject
{
    Q_OBJECT

    static QString Tables(TStore_Fixture& fixture)
    {
        // Puts the whole profiles table into one string of name:sort_id:is_active in id order, so
        // a single comparison also catches a change to a table that should have been left alone.
        // The inner select sets the order before the rows are joined. "A:1:0 B:2:-1" means that B
        // is active, as true is stored as -1.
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
        // Leaves a gap in the numbering on purpose: the next table must get 6, one more than the
        // highest sort_id, and not 4, which counting the tables would give.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("insert into profiles (profile_name, sort_id, is_active) values ('C', 5, 0)"));
        fixture.Add_Table(QStringLiteral("D"));
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0 B:2:0 C:5:0 D:6:0"));
    }

    void Names_Are_Parameters_And_Compared_Without_Case()
    {
        TStore_Fixture fixture;
        // Pasted into a statement, this name would close the string and drop the table. It must be
        // stored and found as plain text, and the reads of profiles further down would fail if the
        // table were gone.
        const QString tricky = QStringLiteral("Term 1'); drop table profiles; --");
        const int id = fixture.Add_Table(tricky);
        QVERIFY(id > 0);
        QCOMPARE(fixture.Store->Find_Profile_Id(QStringLiteral("TERM 1'); DROP TABLE PROFILES; --")), id);
        QCOMPARE(fixture.Store->Find_Profile_Id(QStringLiteral("Term 2")), -1);
        // The new name replaces the tricky one under the same id, and its letter case is kept as
        // typed although lookups ignore case.
        QVERIFY(Told(fixture.Prompts, fixture.Store->Update_AlarmGroup(id, QStringLiteral("term 1"))).Stored());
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
        // The second alarm starts at 09:00 to stay clear of the first one in the same table.
        entry.Start.Time = QTime(9, 0);
        const int doomed_alarm2 = fixture.Add_Alarm(doomed, entry);
        const int kept_alarm = fixture.Add_Alarm(kept, entry);

        QVERIFY(Told(fixture.Prompts, fixture.Store->Delete_AlarmGroup(doomed)).Deleted);
        QVERIFY(fixture.Prompts.Messages().isEmpty());
        // The table that is left keeps its sort_id of 2: deleting closes no gap in the numbering.
        QCOMPARE(Tables(fixture), QStringLiteral("Kept:2:0"));
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(id) from tbl_time")), QString::number(kept_alarm));
        // All three alarms were made from the same tone, but their files are found by alarm id.
        // Deletion has to go by the table's alarms, so the kept alarm's copy stays.
        QVERIFY(!QFileInfo::exists(fixture.Songs_File(doomed_alarm, QStringLiteral("mp3"))));
        QVERIFY(!QFileInfo::exists(fixture.Songs_File(doomed_alarm2, QStringLiteral("mp3"))));
        QVERIFY(QFileInfo::exists(fixture.Songs_File(kept_alarm, QStringLiteral("mp3"))));
    }

    void Name_Rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TTable_Name_Check>("check");
        QTest::newRow("empty") << QString() << TTable_Name_Check::Empty;
        QTest::newRow("only spaces") << QStringLiteral("   ") << TTable_Name_Check::Empty;
        QTest::newRow("only no-break spaces") << QStringLiteral(u"\u00a0\u00a0") << TTable_Name_Check::Empty;
        QTest::newRow("tab") << QStringLiteral("Term\t1") << TTable_Name_Check::Control_Character;
        QTest::newRow("line break") << QStringLiteral("Term 1\n") << TTable_Name_Check::Control_Character;
        QTest::newRow("C1 control") << QStringLiteral(u"Term\u00851") << TTable_Name_Check::Control_Character;
        // The mark cannot be seen on screen, so a name holding it would look just like "Exams" and
        // yet be a different one.
        QTest::newRow("right-to-left mark") << QStringLiteral(u"\u200fExams") << TTable_Name_Check::Control_Character;
        // U+E0001 lies above U+FFFF and takes two QChars, a surrogate pair. A check that looked at
        // one QChar at a time would not see the format character.
        QTest::newRow("format character beyond the first plane")
            << QString::fromUcs4(U"Exams\U000E0001") << TTable_Name_Check::Control_Character;
        QTest::newRow("another table's name in other case") << QStringLiteral("EXAMS") << TTable_Name_Check::Used;
        // Spaces at either end are allowed, and Name_Rules expects the name to be stored with
        // them, not trimmed.
        QTest::newRow("Arabic with spaces inside") << QStringLiteral(u" الفصل الأول ") << TTable_Name_Check::Passed;
    }

    // One rule for creating and renaming: a refused name changes nothing.
    void Name_Rules()
    {
        QFETCH(QString, name);
        QFETCH(TTable_Name_Check, check);
        TStore_Fixture fixture;
        const int exams = fixture.Add_Table(QStringLiteral("Exams"));
        const int term = fixture.Add_Table(QStringLiteral("Term"));

        // The rename comes first, and the add below relies on it: it tells by the row's verdict
        // whether the name is taken by now.
        const TTable_Result renamed = Told(fixture.Prompts, fixture.Store->Update_AlarmGroup(term, name));
        QCOMPARE(renamed.Check, check);
        // A name that passed is by now the renamed table's, so adding it is refused too.
        const TTable_Result added = fixture.Store->AddNewConfiguration(name);
        QCOMPARE(added.Check, check == TTable_Name_Check::Passed ? TTable_Name_Check::Used : check);
        QCOMPARE(fixture.Store->Find_Profile_Id(QStringLiteral("Exams")), exams);
        // Holds for each row, since the add is refused either way: for the rule that was broken or
        // because the name is now used.
        QCOMPARE(fixture.Value(QStringLiteral("select count(*) from profiles")), QStringLiteral("2"));
        QCOMPARE(fixture.Value(QStringLiteral("select profile_name from profiles where id = %1").arg(term)),
                 check == TTable_Name_Check::Passed ? name : QStringLiteral("Term"));
    }

    // Names that differ in letter case only come with copied databases: no guessing.
    void Names_Shared_By_Two_Tables()
    {
        TStore_Fixture fixture;
        const int upper = fixture.Add_Table(QStringLiteral("Exams"));
        // The row is written straight into the database because the store itself would refuse the
        // name as used.
        fixture.Data_Module.Exec_Temp_Query(QStringLiteral("insert into profiles (profile_name, sort_id) values ('exams', 2)"));
        const int lower = fixture.Value(QStringLiteral("select max(id) from profiles")).toInt();
        QCOMPARE(fixture.Store->Find_Profile_Ids(QStringLiteral("EXAMS")), (QVector<int>{upper, lower}));
        // -1 stands for no match and also for more than one. Find_Profile_Ids is the call that
        // tells the two apart.
        QCOMPARE(fixture.Store->Find_Profile_Id(QStringLiteral("EXAMS")), -1);
        // Each may still take its own name in another case, by id.
        QVERIFY(!Told(fixture.Prompts, fixture.Store->Update_AlarmGroup(lower, QStringLiteral("EXAMS"))).Stored());
        QVERIFY(Told(fixture.Prompts, fixture.Store->Update_AlarmGroup(upper, QStringLiteral("Finals"))).Stored());
        QVERIFY(Told(fixture.Prompts, fixture.Store->Update_AlarmGroup(lower, QStringLiteral("EXAMS"))).Stored());
        QCOMPARE(fixture.Value(QStringLiteral("select group_concat(profile_name, '|') from profiles")), QStringLiteral("Finals|EXAMS"));
    }

    void Renumbering_Keeps_The_Order()
    {
        TStore_Fixture fixture;
        for (const char* row : {"('A', 5)", "('B', 2)", "('C', 9)", "('D', 2)"})
            fixture.Data_Module.Exec_Temp_Query(QStringLiteral("insert into profiles (profile_name, sort_id) values ") + QLatin1String(row));
        fixture.Store->Resort_AlarmGroup();
        // B and D share sort_id 2, and the lower id goes first: B gets 1, D 2, then A with 5 gets
        // 3 and C with 9 gets 4.
        QCOMPARE(Tables(fixture), QStringLiteral("A:3:0 B:1:0 C:4:0 D:2:0"));

        // The order dialog stores positions 1 .. n in its list's order.
        fixture.Store->Update_Profile_Order({fixture.Store->Find_Profile_Id(QStringLiteral("C")),
                                             fixture.Store->Find_Profile_Id(QStringLiteral("A")),
                                             fixture.Store->Find_Profile_Id(QStringLiteral("D")),
                                             fixture.Store->Find_Profile_Id(QStringLiteral("B"))});
        QCOMPARE(Tables(fixture), QStringLiteral("A:2:0 B:4:0 C:1:0 D:3:0"));
    }

    // Both faces go on in a table they have just created; the store makes it active in
    // the same transaction, and a refused name leaves the active table alone.
    void A_New_Table_Becomes_Active()
    {
        TStore_Fixture fixture;
        const TTable_Result first = fixture.Store->AddNewConfiguration(QStringLiteral("A"));
        QCOMPARE(fixture.Store->Active_Profile_Id(), first.Id);
        const TTable_Result second = fixture.Store->AddNewConfiguration(QStringLiteral("B"));
        QCOMPARE(fixture.Store->Active_Profile_Id(), second.Id);
        // Making B active has cleared A, so at most one table is active at a time.
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0 B:2:-1"));
        QCOMPARE(fixture.Store->AddNewConfiguration(QStringLiteral("a")).Check, TTable_Name_Check::Used);
        QCOMPARE(fixture.Store->Active_Profile_Id(), second.Id);
        // The caller can opt out: C is added at the end and B stays active.
        fixture.Store->AddNewConfiguration(QStringLiteral("C"), TTable_Activation::Left_As_Is);
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0 B:2:-1 C:3:0"));
    }

    void Active_Table_Is_Selected()
    {
        TStore_Fixture fixture;
        // With no tables there is no first entry, so even a drop-down selects nothing.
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
        // Selected is a position in Entries counted from 0, not a table's id.
        QCOMPARE(list.Selected, 1);

        // No table has the id -1, so this call clears the active mark and leaves none set.
        fixture.Store->Save_Group_ID(-1);
        QCOMPARE(Tables(fixture), QStringLiteral("A:1:0 B:2:0"));
    }
};

QTEST_GUILESS_MAIN(TTest_Alarm_Tables)
#include "test_alarm_tables.moc"
