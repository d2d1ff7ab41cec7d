// jaras-cli's alarm-table commands: numbering and the active mark, names unique without
// regard to letter case, moving a table to a position, and deleting a table with its
// alarms and stored sound files while other tables keep theirs.

#include "cli_data_root.h"

#include <QDir>
#include <QtTest>

#include <memory>

// Every data row starts from its own new data root, and the tests count on that: ids are given
// from 1 in the order tables and alarms are added, and the expected texts hold those ids. Tables
// are made through the program itself; SQL is used where a test needs a state that "table add"
// does not produce, such as a gap in the numbering or two names that differ only in case. One
// command is then run and its status, its messages and the stored rows and files are compared.
class TTest_Cli_Tables : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCli_Data_Root> Data;

    // Adds the tables in the order given, which settles their ids and their numbering. The last
    // one added also becomes the active table, which Delete() relies on.
    void Add_Tables(const QStringList& names)
    {
        for (const QString& name : names) {
            const TCli_Result result = Data->Run({QStringLiteral("table"), QStringLiteral("add"), name});
            QVERIFY2(result.Status == 0, qPrintable(result.Err));
        }
    }

    // The id breaks ties between equal sort_id values, so the order is the same on every run.
    // Joining with a blank stays readable because Move() uses one-letter names.
    QString Names_By_Order() const
    {
        return Data->Rows(QStringLiteral("select profile_name from profiles order by sort_id, id")).join(QLatin1Char(' '));
    }

private slots:
    void init() { Data = std::make_unique<TCli_Data_Root>(); }
    void cleanup() { Data.reset(); }

    void Add_Numbers_After_Highest_And_Lists_Tables()
    {
        const TCli_Result first = Data->Run({QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term 1")});
        QCOMPARE(first.Status, 0);
        QCOMPARE(first.Out, QStringLiteral("1\n"));
        Add_Tables({QStringLiteral("B"), QStringLiteral("C")});
        // Moves C from 3 to 5, so that the highest number and the count of tables differ. D must
        // then get 5 + 1 = 6; numbering by count would give 4.
        Data->Rows(QStringLiteral("update profiles set sort_id = 5 where profile_name = 'C'"));
        Add_Tables({QStringLiteral("D")});
        // The table is named "b" but stored as "B", so this also checks that --table ignores
        // letter case. A control alarm is used because it needs no sound file on the command line.
        const TCli_Result alarm = Data->Run({QStringLiteral("alarm"), QStringLiteral("add"), QStringLiteral("--table"),
                                             QStringLiteral("b"), QStringLiteral("--at"), QStringLiteral("07:00"),
                                             QStringLiteral("--type"), QStringLiteral("control"),
                                             QStringLiteral("--outputs"), QStringLiteral("1")});
        QVERIFY2(alarm.Status == 0, qPrintable(alarm.Err));

        // After 1, 2 and 5 comes 6; the table added last is the one the window would show.
        const TCli_Result tables = Data->Run({QStringLiteral("tables")});
        QCOMPARE(tables.Status, 0);
        // The first column is the stored sort_id, as C's 5 shows, the fourth is the number of
        // alarms and the last is the active mark. The tab before the mark stays when the mark is
        // absent, so each line splits into five columns. Adding the alarm to B has not moved the
        // mark away from D.
        QCOMPARE(tables.Out, QStringLiteral("1\t1\tTerm 1\t0\t\n"
                                            "2\t2\tB\t1\t\n"
                                            "5\t3\tC\t0\t\n"
                                            "6\t4\tD\t0\t*\n"));
    }

    void Names_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The table names expected afterwards, by id and joined with "|". Where a command is
        // refused this is the starting list, which shows that nothing was changed.
        QTest::addColumn<QString>("names");

        const QString used = QStringLiteral("This name was already existed, please try another one");
        QTest::newRow("add: name of another table in other case")
            << QStringList{QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("EXAMS")} << 1 << used
            << QStringLiteral("Exams|Term 1");
        // Names() puts "--lang en" in front of these arguments, so this row also needs the later
        // --lang to win.
        QTest::newRow("add: refusal in Arabic")
            << QStringList{QStringLiteral("--lang"), QStringLiteral("ar"), QStringLiteral("table"), QStringLiteral("add"),
                           QStringLiteral("exams")}
            << 1 << QStringLiteral(u"الاسم الذي أدخلته موجود مسبقاً، من فضلك أدخل اسماً آخر") << QStringLiteral("Exams|Term 1");
        QTest::newRow("add: empty name") << QStringList{QStringLiteral("table"), QStringLiteral("add"), QString()} << 1
                                         << QStringLiteral("must not be empty") << QStringLiteral("Exams|Term 1");
        QTest::newRow("rename: to another table's name")
            << QStringList{QStringLiteral("table"), QStringLiteral("rename"), QStringLiteral("Term 1"), QStringLiteral("exams")}
            << 1 << used << QStringLiteral("Exams|Term 1");
        // The check for a used name must leave out the table being renamed: "term 1" equals its
        // own "Term 1" when case is ignored, and would otherwise be refused.
        QTest::newRow("rename: own name in other case")
            << QStringList{QStringLiteral("table"), QStringLiteral("rename"), QStringLiteral("Term 1"), QStringLiteral("term 1")}
            << 0 << QString() << QStringLiteral("Exams|term 1");
        QTest::newRow("rename: old name found ignoring case")
            << QStringList{QStringLiteral("table"), QStringLiteral("rename"), QStringLiteral("EXAMS"), QStringLiteral("Finals")}
            << 0 << QString() << QStringLiteral("Finals|Term 1");
        QTest::newRow("rename: to an empty name")
            << QStringList{QStringLiteral("table"), QStringLiteral("rename"), QStringLiteral("Exams"), QString()} << 1
            << QStringLiteral("must not be empty") << QStringLiteral("Exams|Term 1");
        QTest::newRow("add: only blanks") << QStringList{QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("   ")}
                                          << 1 << QStringLiteral("must not be empty") << QStringLiteral("Exams|Term 1");
        // The "tables" command prints one line for each table with tabs between the columns, so a
        // tab in a name would shift the columns and a line break would split the line.
        const QString control = QStringLiteral("must not hold a tab, a line break or another control character");
        QTest::newRow("add: a tab inside")
            << QStringList{QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term\t2")} << 1 << control
            << QStringLiteral("Exams|Term 1");
        // The line break must be refused, not trimmed: trimming would leave "Finals", a free name,
        // and the rename would succeed.
        QTest::newRow("rename: a line break at the end")
            << QStringList{QStringLiteral("table"), QStringLiteral("rename"), QStringLiteral("Exams"), QStringLiteral("Finals\n")}
            << 1 << control << QStringLiteral("Exams|Term 1");
        QTest::newRow("rename: unknown table")
            << QStringList{QStringLiteral("table"), QStringLiteral("rename"), QStringLiteral("Nope"), QStringLiteral("X")}
            << 1 << QStringLiteral("The alarm table \"Nope\" does not exist") << QStringLiteral("Exams|Term 1");
    }

    void Names()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, names);
        Add_Tables({QStringLiteral("Exams"), QStringLiteral("Term 1")});

        // Fixes the language of the messages, since the expected texts are English unless a row
        // asks for another.
        const TCli_Result result = Data->Run(QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + args);
        QCOMPARE(result.Status, status);
        // Rows that succeed have an empty message, which every text contains, so for them the
        // status and the stored names decide.
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        QCOMPARE(Data->Rows(QStringLiteral("select profile_name from profiles order by id")).join(QLatin1Char('|')), names);
    }

    // A copied database may hold "Exams" and "exams": a name that matches both is refused
    // with their ids, and --table-id picks one.
    void Shared_Name_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tables");
        QTest::addColumn<QString>("alarms");

        // "EXAMS" is the exact spelling of neither table, so both match only when case is ignored.
        // The message must list both ids, because they are what the user needs for --table-id.
        const QString refused = QStringLiteral("The name \"EXAMS\" matches more than one alarm table, with the ids 1, 2; "
                                               "choose one with --table-id");
        const QString tables = QStringLiteral("1 Exams|2 exams|3 Term");
        // One entry for each alarm: its id, the id of its table, and whether its sound file is in
        // Songs/. "2 2 yes" is alarm 2 in table 2 with its file present.
        const QString alarms = QStringLiteral("1 1 yes|2 2 yes");
        const QStringList add_alarm{QStringLiteral("alarm"), QStringLiteral("add"), QStringLiteral("--at"),
                                    QStringLiteral("09:00"), QStringLiteral("--type"), QStringLiteral("control"),
                                    QStringLiteral("--outputs"), QStringLiteral("1")};
        // Splits at each blank, so it serves only for arguments without blanks of their own.
        const auto words = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };

        QTest::newRow("delete by a shared name") << words("table delete EXAMS") << 1 << refused << tables << alarms;
        QTest::newRow("rename by a shared name") << words("table rename EXAMS Finals") << 1 << refused << tables << alarms;
        QTest::newRow("move by a shared name") << words("table move EXAMS 3") << 1 << refused << tables << alarms;
        QTest::newRow("add an alarm by a shared name")
            << add_alarm + words("--table EXAMS") << 1 << refused << tables << alarms;
        // Even a command that only reads is refused, so that no list is shown for a table picked
        // by chance.
        QTest::newRow("list by a shared name") << words("alarm list --table EXAMS") << 1 << refused << tables << alarms;

        // Only table 2 and its alarm may go. Table 1, whose name differs only in case, keeps its
        // alarm and its file.
        QTest::newRow("delete by id") << words("table delete --table-id 2") << 0 << QString()
                                      << QStringLiteral("1 Exams|3 Term") << QStringLiteral("1 1 yes");
        // With --table-id the old name drops out, so the one remaining word is the new name.
        QTest::newRow("rename by id") << words("table rename --table-id 2 Finals") << 0 << QString()
                                      << QStringLiteral("1 Exams|2 Finals|3 Term") << alarms;
        // The new alarm gets id 3. It is a control alarm added without --sound, and "yes" is still
        // expected: such an alarm has a stored file too.
        QTest::newRow("add an alarm by id") << add_alarm + words("--table-id 2") << 0 << QString() << tables
                                            << alarms + QStringLiteral("|3 2 yes");
        // A well-formed id that matches no table ends with 1, while "two" in the next row is a
        // usage error and ends with 2.
        QTest::newRow("unknown id") << words("table delete --table-id 9") << 1
                                    << QStringLiteral("There is no alarm table with the id 9") << tables << alarms;
        QTest::newRow("id that is not a number") << words("table move --table-id two 1") << 2
                                                 << QStringLiteral("--table-id takes a table's id") << tables << alarms;
        // Term is the table with id 3, so name and id agree here; giving both is refused even
        // then.
        QTest::newRow("name and id together") << words("table delete Term --table-id 3") << 2
                                              << QStringLiteral("--table-id N takes the place of the table's name")
                                              << tables << alarms;
        QTest::newRow("--table and --table-id together") << words("alarm list --table Term --table-id 3") << 2
                                                         << QStringLiteral("by name or by --table-id, not both") << tables
                                                         << alarms;
        QTest::newRow("an alarm stays in its table") << words("alarm edit 1 --table-id 2") << 2 << QStringLiteral("--table-id")
                                                     << tables << alarms;
    }

    void Shared_Name()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, tables);
        QFETCH(QString, alarms);
        Add_Tables({QStringLiteral("Exams")});
        // The second spelling goes in by SQL because "table add" refuses a name that differs only
        // in case. It has to come between the two calls of Add_Tables, so that the ids are 1 for
        // Exams, 2 for exams and 3 for Term.
        Data->Rows(QStringLiteral("insert into profiles (profile_name, sort_id) values ('exams', 2)"));
        Add_Tables({QStringLiteral("Term")});
        // The alarms are added by table id, since the name "Exams" would match both tables and be
        // refused. They get the ids 1 and 2, each with its own stored copy of the sound.
        for (const char* table : {"1", "2"}) {
            const TCli_Result added = Data->Run({QStringLiteral("alarm"), QStringLiteral("add"), QStringLiteral("--table-id"),
                                                 QLatin1String(table), QStringLiteral("--at"), QStringLiteral("07:00"),
                                                 QStringLiteral("--sound"), TCli_Data_Root::Sound(QStringLiteral("tone_1500ms.mp3"))});
            QVERIFY2(added.Status == 0, qPrintable(added.Err));
        }

        // --yes answers the question that "table delete" asks, so a refused row fails for its name
        // or id and not for want of an answer.
        const TCli_Result result = Data->Run(QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--yes")} + args);
        QCOMPARE(result.Status, status);
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        QCOMPARE(Data->Rows(QStringLiteral("select id || ' ' || profile_name from profiles order by id")).join(QLatin1Char('|')),
                 tables);
        QStringList stored;
        // Each row comes back as one text with "|" between the columns: id, table id and
        // extension. The id and the extension together lead to the alarm's file in Songs/.
        for (const QString& row : Data->Rows(QStringLiteral("select id, profile_id, extension from tbl_time order by id"))) {
            const QStringList columns = row.split(QLatin1Char('|'));
            stored << columns[0] + QLatin1Char(' ') + columns[1] + QLatin1Char(' ')
                          + (QFileInfo::exists(Data->Songs_File(columns[0], columns[2])) ? QStringLiteral("yes")
                                                                                        : QStringLiteral("no"));
        }
        QCOMPARE(stored.join(QLatin1Char('|')), alarms);
        // Nothing but the stored files of the alarms is left in Songs/.
        QCOMPARE(QDir(Data->Folder() + QStringLiteral("/Songs")).entryList(QDir::Files | QDir::Hidden).size(),
                 int(Data->Value(QStringLiteral("select count(*) from tbl_time where extension = 'mp3'")).toInt()));
    }

    void Move_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("order");

        // A position is the place the table has after the move, counted from 1. Taking A out
        // leaves B C D, and place 4 is then behind D.
        QTest::newRow("first to last") << "A" << "4" << 0 << "B C D A";
        QTest::newRow("last to first") << "D" << "1" << 0 << "D A B C";
        // Taking A out leaves B C D, and A becomes the third: B C A D. Putting it in front of the
        // table that was third before the move would give B A C D.
        QTest::newRow("into the middle, name in other case") << "a" << "3" << 0 << "B C A D";
        // The order stays, but the command still succeeds and Move() then expects the numbers 1 to
        // 4, so D's 9 has to be rewritten even here.
        QTest::newRow("to its own position") << "B" << "2" << 0 << "A B C D";
        QTest::newRow("position 0") << "A" << "0" << 2 << "A B C D";
        // The limit is the number of tables, 4, and not the highest sort_id: Move() sets D's to 9,
        // and 5 is still refused.
        QTest::newRow("past the last") << "A" << "5" << 2 << "A B C D";
        QTest::newRow("not a number") << "A" << "last" << 2 << "A B C D";
        // The position is valid and only the table is missing, so this ends with 1 and not with
        // the 2 of a usage error.
        QTest::newRow("unknown table") << "E" << "1" << 1 << "A B C D";
    }

    void Move()
    {
        QFETCH(QString, name);
        QFETCH(QString, position);
        QFETCH(int, status);
        QFETCH(QString, order);
        Add_Tables({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        // A gap in the numbering, as tables deleted in between leave it.
        Data->Rows(QStringLiteral("update profiles set sort_id = 9 where profile_name = 'D'"));

        const TCli_Result result = Data->Run({QStringLiteral("table"), QStringLiteral("move"), name, position});
        QCOMPARE(result.Status, status);
        QCOMPARE(Names_By_Order(), order);
        if (status == 0) {
            // Stored as the ordering dialog stores it: positions 1, 2, 3, 4.
            QCOMPARE(Data->Rows(QStringLiteral("select sort_id from profiles order by sort_id")).join(QLatin1Char(' ')),
                     QStringLiteral("1 2 3 4"));
        }
    }

    void Delete_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("yes");
        // The question must come out in each row, also when --yes has answered it beforehand. It
        // names the table as stored, "Exams", although Delete() passes "exams".
        QTest::addColumn<QString>("question");

        QTest::newRow("declined, English")
            << "en" << false
            << "Are you sure you want to delete the alarm table \"Exams\"?\n"
               "All alarms inside it will be deleted and can not be restored\n";
        QTest::newRow("declined, Arabic") << "ar" << false
                                          << QStringLiteral(u"هل تريد فعلاً حذف جدول التنبيهات \"Exams\"؟\n"
                                                            u"سيتم حذف كافة التنبيهات الموجودة فيه ولا يمكن التراجع عنها\n");
        QTest::newRow("accepted with --yes")
            << "en" << true
            << "Are you sure you want to delete the alarm table \"Exams\"?\n"
               "All alarms inside it will be deleted and can not be restored\n";
    }

    void Delete()
    {
        QFETCH(QString, lang);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        // Term 1 gets id 1 and Exams id 2. Exams is added last and so is the active table, which
        // lets the end of the test check what happens to the mark when it goes.
        Add_Tables({QStringLiteral("Term 1"), QStringLiteral("Exams")});
        const QString mp3 = TCli_Data_Root::Sound(QStringLiteral("tone_1500ms.mp3"));
        const QString wma = TCli_Data_Root::Sound(QStringLiteral("tone_2000ms.wma"));
        // The order gives the alarm ids: 1 belongs to Term 1, while 2 and 3 belong to Exams. The
        // two in Exams are of different kinds and have files with different extensions, so a
        // delete that looked for one extension only would leave a file behind.
        const QStringList alarms[] = {
            {QStringLiteral("--table"), QStringLiteral("Term 1"), QStringLiteral("--at"), QStringLiteral("07:00"),
             QStringLiteral("--sound"), mp3},
            {QStringLiteral("--table"), QStringLiteral("Exams"), QStringLiteral("--at"), QStringLiteral("08:00"),
             QStringLiteral("--sound"), wma},
            {QStringLiteral("--table"), QStringLiteral("Exams"), QStringLiteral("--at"), QStringLiteral("09:00"),
             QStringLiteral("--type"), QStringLiteral("control"), QStringLiteral("--outputs"), QStringLiteral("1")},
        };
        for (const QStringList& alarm : alarms) {
            const TCli_Result added = Data->Run(QStringList{QStringLiteral("alarm"), QStringLiteral("add")} + alarm);
            QVERIFY2(added.Status == 0, qPrintable(added.Err));
        }
        // Both files are checked before the delete; otherwise their absence afterwards would prove
        // nothing.
        QVERIFY(QFileInfo::exists(Data->Songs_File(QStringLiteral("2"), QStringLiteral("wma"))));
        // Alarm 3 is the control alarm. It was given no sound, yet it has an mp3 file in Songs/
        // that has to go with its table.
        QVERIFY(QFileInfo::exists(Data->Songs_File(QStringLiteral("3"), QStringLiteral("mp3"))));

        QStringList args{QStringLiteral("--lang"), lang};
        if (yes)
            args << QStringLiteral("--yes");
        const TCli_Result result = Data->Run(args + QStringList{QStringLiteral("table"), QStringLiteral("delete"),
                                                                QStringLiteral("exams")});
        // The question goes to the error output, which keeps it out of the command's normal
        // output. Only the start is compared, so more text may follow it.
        QVERIFY2(result.Err.startsWith(question), qPrintable(result.Err));
        // Declining ends with 1, so a script can tell that the table is still there.
        QCOMPARE(result.Status, yes ? 0 : 1);
        // Term 1's alarm and its file stay in every case; Exams goes only when accepted.
        QVERIFY(QFileInfo::exists(Data->Songs_File(QStringLiteral("1"), QStringLiteral("mp3"))));
        QCOMPARE(QFileInfo::exists(Data->Songs_File(QStringLiteral("2"), QStringLiteral("wma"))), !yes);
        QCOMPARE(QFileInfo::exists(Data->Songs_File(QStringLiteral("3"), QStringLiteral("mp3"))), !yes);
        // The rows must agree with the files: after the delete only alarm 1 is left, and after
        // declining all three are.
        QCOMPARE(Data->Rows(QStringLiteral("select id from tbl_time order by id")).join(QLatin1Char(' ')),
                 yes ? QStringLiteral("1") : QStringLiteral("1 2 3"));
        // The deleted table was the active one: the first remaining one takes its place.
        QCOMPARE(Data->Run({QStringLiteral("tables")}).Out,
                 yes ? QStringLiteral("1\t1\tTerm 1\t1\t*\n") : QStringLiteral("1\t1\tTerm 1\t1\t\n2\t2\tExams\t2\t*\n"));
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_Tables)
#include "test_cli_tables.moc"
