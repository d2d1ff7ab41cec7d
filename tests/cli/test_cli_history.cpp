// jaras-cli's record of clock jobs: "program" keeps the image the clock received and
// "diff" follows the edits made since, ring by ring on their weekdays; "history" lists
// every job with its outcome; a damaged record, a newer program's record, a work file left
// by a killed write, a full disk and a pipe or device under a record's name each leave the
// operator told and the run's outcome as it was.

#include "cli_data_root.h"
#include "device/clock_record.h"
#include "device/record_file.h"
#include "support/device_nodes.h"
#include "support/mounted_disk.h"
#include "support/simulator_thread.h"

#include <QDir>

#include <QtTest>

#include <sys/stat.h>

namespace {

constexpr int Test_Read_Timeout_Ms = 300;

TCli_Seams Quick_Seams()
{
    TCli_Seams seams;
    seams.Read_Timeout_Ms = Test_Read_Timeout_Ms;
    return seams;
}

// Table Morning: Bell (Saturday and Monday, 07:30) and Lesson (Saturday 08:15, sound then
// control on output 1, a lesson until 09:00). Table Evening: Adhan (Friday, Dhuhr + 5)
// and Noon (Thursday 12:00). Every sound is stored.
struct TSchedule_Root : TCli_Data_Root
{
    TSchedule_Root()
    {
        Rows(QStringLiteral(
            "insert into profiles (id, profile_name, sort_id, is_active) values (1, 'Morning', 1, -1), (2, 'Evening', 2, 0)"));
        Rows(QStringLiteral(
            "insert into tbl_time (id, profile_id, run_time, is_lesson_start_relative, lesson_finish_time, alarm_type, "
            "controlport_number, control_duration, file_duration, extension, description, task_name, day1, day3, day6, day7, "
            "output1, is_alarm_lesson) values "
            "(1, 1, '07:30:00', 0, '00:00:00', 0, 1, 0, 2000, 'mp3', 'Bell', '', -1, -1, 0, 0, 0, 0), "
            "(2, 1, '08:15:00', 0, '09:00:00', 3, 1, 10, 3000, 'mp3', 'Lesson', '', -1, 0, 0, 0, -1, -1), "
            "(3, 2, '02:05:00', -1, '00:00:00', 0, 1, 0, 4000, 'mp3', 'Adhan', '', 0, 0, 0, -1, 0, 0), "
            "(5, 2, '12:00:00', 0, '00:00:00', 0, 1, 0, 1000, 'mp3', 'Noon', '', 0, 0, -1, 0, 0, 0)"));
        for (const char* id : {"1", "2", "3", "5"})
            Write_File(Songs_File(QString::fromLatin1(id), QStringLiteral("mp3")), QByteArray("sound ") + id);
    }

    TCli_Result Program(quint16 port) const
    {
        return Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("program"),
                    QStringLiteral("--ip=127.0.0.1"), QStringLiteral("--port"), QString::number(port)},
                   Quick_Seams());
    }
    TCli_Result Diff(const QString& format = QStringLiteral("text")) const
    {
        return Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("diff"), QStringLiteral("--format"), format});
    }
    TCli_Result History() const
    {
        return Run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("history"), QStringLiteral("--format"),
                    QStringLiteral("tsv")});
    }
    QString Data_File(const QString& name) const { return Folder() + QStringLiteral("/data/") + name; }
    // Replaces a stored sound as the store does: a new file renamed over the old one.
    void Replace_Sound(const QString& id, const QByteArray& content) const
    {
        const QString work = Songs_File(id, QStringLiteral("new"));
        Write_File(work, content);
        QFile::remove(Songs_File(id, QStringLiteral("mp3")));
        QFile::rename(work, Songs_File(id, QStringLiteral("mp3")));
    }
};

QByteArray Read_All(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first two columns (day and change) of each tsv line of "diff".
QStringList Days_And_Changes(const QString& tsv)
{
    QStringList rows;
    for (const QString& line : tsv.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << line.section(QLatin1Char('\t'), 0, 1);
    return rows;
}

}  // namespace

class TTest_Cli_History : public QObject
{
    Q_OBJECT

private slots:
    void diff_follows_the_edits_between_programming_runs()
    {
        TSchedule_Root data;
        const TCli_Result never = data.Diff();
        QCOMPARE(never.Status, 1);
        QCOMPARE(never.Out, QStringLiteral("Not yet programmed from this data folder\n"));

        const TSimulator_Thread clock(TSimulator_Options{});
        QCOMPARE(data.Program(clock.Port()).Status, 0);
        // The image kept is the one the clock received, byte for byte.
        const TProgrammed_Record kept = TClock_Record(data.Folder()).Read_Programmed();
        QCOMPARE(kept.State, TRecord_State::Read);
        QCOMPARE(kept.Image->Image, clock.Image());
        QCOMPARE(kept.Image->Address, QStringLiteral("127.0.0.1:%1").arg(clock.Port()));

        const TCli_Result same = data.Diff();
        QCOMPARE(same.Status, 0);
        QVERIFY2(same.Out.contains(QStringLiteral("The clock has these tables (programmed ")), qPrintable(same.Out));
        QCOMPARE(data.Diff(QStringLiteral("tsv")).Out, QString());

        // A new alarm before Evening's (which moves their file numbers), a start moved, an alarm deleted.
        data.Rows(QStringLiteral(
            "insert into tbl_time (id, profile_id, run_time, lesson_finish_time, alarm_type, file_duration, extension, "
            "description, task_name, day2, day4) values (6, 1, '10:00:00', '00:00:00', 0, 1000, 'mp3', 'Break', '', -1, -1)"));
        Write_File(data.Songs_File(QStringLiteral("6"), QStringLiteral("mp3")), "break");
        data.Rows(QStringLiteral("update tbl_time set run_time = '07:35:00' where id = 1"));
        data.Rows(QStringLiteral("delete from tbl_time where id = 5"));

        const TCli_Result changed = data.Diff(QStringLiteral("tsv"));
        QCOMPARE(changed.Status, 1);
        QCOMPARE(Days_And_Changes(changed.Out),
                 (QStringList{QStringLiteral("Saturday\tchanged"), QStringLiteral("Sunday\tadded"),
                              QStringLiteral("Monday\tchanged"), QStringLiteral("Tuesday\tadded"),
                              QStringLiteral("Thursday\tremoved")}));
        QVERIFY2(changed.Out.contains(QStringLiteral("start: 07:30:00 -> 07:35:00")), qPrintable(changed.Out));
        const TCli_Result text = data.Diff();
        QCOMPARE(text.Status, 1);
        QVERIFY2(text.Out.contains(QStringLiteral(": 2 rings added, 1 removed, 2 changed")), qPrintable(text.Out));
        QVERIFY2(text.Out.contains(QStringLiteral("\nThursday\n  - 12:00:00 Noon")), qPrintable(text.Out));

        QCOMPARE(data.Program(clock.Port()).Status, 0);
        QCOMPARE(data.Diff().Status, 0);
        QCOMPARE(TClock_Record(data.Folder()).Read_Programmed().Image->Image, clock.Image());
    }

    void sounds_to_copy_again()
    {
        TSchedule_Root data;
        const TSimulator_Thread clock(TSimulator_Options{});
        QCOMPARE(data.Program(clock.Port()).Status, 0);

        // A folder prepared again holds what the clock's tables name, but must be copied.
        QCOMPARE(data.Run({QStringLiteral("prepare")}).Status, 0);
        const TCli_Result prepared = data.Diff();
        QCOMPARE(prepared.Status, 0);
        QVERIFY2(prepared.Out.contains(QStringLiteral("The prepared sound folder was made again")), qPrintable(prepared.Out));
        QVERIFY(prepared.Out.contains(QStringLiteral("must be copied to the clock's USB (Flash Memory) again")));

        data.Replace_Sound(QStringLiteral("2"), "another lesson sound");
        const TCli_Result replaced = data.Diff(QStringLiteral("tsv"));
        QCOMPARE(replaced.Status, 1);
        QVERIFY2(replaced.Out.contains(QStringLiteral("sound\tchanged\tLesson\n")), qPrintable(replaced.Out));

        QCOMPARE(data.Program(clock.Port()).Status, 0);
        const TCli_Result after = data.Diff();
        QCOMPARE(after.Status, 0);
        QVERIFY(!after.Out.contains(QStringLiteral("copied")));
    }

    void history_lists_every_job_newest_first()
    {
        TSchedule_Root data;
        const TSimulator_Thread clock(TSimulator_Options{});
        QCOMPARE(data.Program(clock.Port()).Status, 0);
        const quint16 closed = Closed_Port();
        const TCli_Result failed = data.Program(closed);
        QCOMPARE(failed.Status, 1);
        QCOMPARE(data.Run({QStringLiteral("status"), QStringLiteral("--ip=127.0.0.1"), QStringLiteral("--port"),
                           QString::number(closed)}, Quick_Seams()).Status, 1);

        // The text as the operator read it, its line break a blank on the tsv line.
        const QString Connection_Failed = QStringLiteral("Connection failed. Make sure of the right IP The address tried was 127.0.0.1.");
        QVERIFY2(failed.Err.contains(QStringLiteral("Connection failed. Make sure of the right IP\nThe address tried was 127.0.0.1.")),
                 qPrintable(failed.Err));
        const TCli_Result history = data.History();
        QCOMPARE(history.Status, 0);
        const QStringList lines = history.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        const auto fields = [&lines](int line) { return lines[line].split(QLatin1Char('\t')); };
        QCOMPARE(fields(0).mid(1, 6), (QStringList{QStringLiteral("status"), QStringLiteral("tcp"),
                                                    QStringLiteral("127.0.0.1:%1").arg(closed), QStringLiteral("School"),
                                                    QStringLiteral("failed"),
                                                    Connection_Failed}));
        QCOMPARE(fields(1).mid(1, 5), (QStringList{QStringLiteral("program"), QStringLiteral("tcp"),
                                                    QStringLiteral("127.0.0.1:%1").arg(closed), QStringLiteral("School"),
                                                    QStringLiteral("failed")}));
        QCOMPARE(fields(1)[6], Connection_Failed);
        QCOMPARE(fields(2)[5], QStringLiteral("ok"));
        QVERIFY(fields(2)[6].startsWith(QStringLiteral("Process done successfully")));
        // Per day, Saturday first; the highest table; the sound delay of a new folder.
        QCOMPARE(fields(2).mid(7, 3), (QStringList{QStringLiteral("2,0,1,0,0,1,1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(fields(2)[10], Hash_Hex(clock.Image()));
        QCOMPARE(fields(2)[11].size(), 64);

        const TCli_Result last = data.Run({QStringLiteral("history"), QStringLiteral("--last"), QStringLiteral("1")});
        QVERIFY2(last.Out.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))), qPrintable(last.Out));
        QVERIFY(last.Out.contains(QStringLiteral("Status read")) && !last.Out.contains(QStringLiteral("Programming")));
        // A failed run leaves the clock's last image as the one to compare with.
        QCOMPARE(data.Diff().Status, 0);
    }

    // Edits that leave most of the image's bytes as they were are each seen all the same.
    void diff_sees_edits_that_keep_the_bytes_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("description") << QStringLiteral("update tbl_time set description = 'Morning bell' where id = 1")
                                     << QStringList{QStringLiteral("Saturday\tchanged"), QStringLiteral("Monday\tchanged")};
        // Noon, alone on Thursday, moves to Friday ahead of Adhan: the same bytes in the
        // same order, in other day sections.
        QTest::newRow("weekday") << QStringLiteral("update tbl_time set day6 = 0, day7 = -1 where id = 5")
                                 << QStringList{QStringLiteral("Thursday\tremoved"), QStringLiteral("Friday\tadded")};
        // Every alarm under another file number and table number.
        QTest::newRow("tables' order") << QStringLiteral("update profiles set sort_id = 3 - sort_id")
                                       << QStringList{QStringLiteral("Saturday\tchanged"), QStringLiteral("Saturday\tchanged"),
                                                      QStringLiteral("Monday\tchanged"), QStringLiteral("Thursday\tchanged"),
                                                      QStringLiteral("Friday\tchanged")};
    }

    void diff_sees_edits_that_keep_the_bytes()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, changes);
        TSchedule_Root data;
        const TSimulator_Thread clock(TSimulator_Options{});
        QCOMPARE(data.Program(clock.Port()).Status, 0);
        QCOMPARE(data.Diff().Status, 0);
        data.Rows(edit);
        const TCli_Result diff = data.Diff(QStringLiteral("tsv"));
        QCOMPARE(diff.Status, 1);
        QCOMPARE(Days_And_Changes(diff.Out), changes);
    }

    void damaged_record_is_no_record()
    {
        TSchedule_Root data;
        const TSimulator_Thread clock(TSimulator_Options{});
        QCOMPARE(data.Program(clock.Port()).Status, 0);
        for (const QString& name : {QStringLiteral("Clock_Programmed.txt"), QStringLiteral("Clock_Jobs.txt")}) {
            QByteArray bytes = Read_All(data.Data_File(name));
            bytes.replace("School", "Schoot");  // a hand edit
            Write_File(data.Data_File(name), bytes);
        }
        const TCli_Result diff = data.Diff();
        QCOMPARE(diff.Status, 1);
        QVERIFY2(diff.Err.contains(QStringLiteral("damaged or was edited by hand")), qPrintable(diff.Err));
        QCOMPARE(diff.Out, QStringLiteral("Not yet programmed from this data folder (the record of the last programming is damaged)\n"));
        const TCli_Result history = data.History();
        QCOMPARE(history.Status, 1);
        QVERIFY(history.Err.contains(QStringLiteral("damaged")));
        QCOMPARE(history.Out, QString());

        // The next run begins a new record and keeps the damaged one aside.
        QCOMPARE(data.Program(clock.Port()).Status, 0);
        QCOMPARE(data.History().Out.count(QLatin1Char('\n')), 1);
        QVERIFY(QFile::exists(data.Data_File(QStringLiteral("Clock_Jobs.txt.damaged"))));
        QCOMPARE(data.Diff().Status, 0);
    }

    void newer_record_is_left_alone()
    {
        TSchedule_Root data;
        const QByteArray newer = "Jaras programmed image\t3\t0123\n{\"more\": true}\n";
        Write_File(data.Data_File(QStringLiteral("Clock_Programmed.txt")), newer);
        const TCli_Result diff = data.Diff();
        QCOMPARE(diff.Status, 1);
        QVERIFY2(diff.Err.contains(QStringLiteral("written by a newer Jaras")), qPrintable(diff.Err));

        const TSimulator_Thread clock(TSimulator_Options{});
        const TCli_Result run = data.Program(clock.Port());
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Out.startsWith(QStringLiteral("Process done successfully")));
        QVERIFY2(run.Err.contains(QStringLiteral("newer Jaras and is left as it is")), qPrintable(run.Err));
        QCOMPARE(Read_All(data.Data_File(QStringLiteral("Clock_Programmed.txt"))), newer);
    }

    void work_file_of_a_killed_write_is_ignored()
    {
        TSchedule_Root data;
        const TSimulator_Thread clock(TSimulator_Options{});
        QCOMPARE(data.Program(clock.Port()).Status, 0);
        // What a write killed half-way leaves: its work files, the records themselves untouched.
        for (const QString& name : {QStringLiteral("Clock_Programmed.txt"), QStringLiteral("Clock_Jobs.txt")})
            Write_File(Record_Work_Path(data.Data_File(name)), "Jaras clock jobs\t1\tabc\n2026-12-14 08:0");
        QCOMPARE(data.History().Out.count(QLatin1Char('\n')), 1);
        QCOMPARE(data.Diff().Status, 0);
        QCOMPARE(data.Program(clock.Port()).Status, 0);
        QCOMPARE(data.History().Out.count(QLatin1Char('\n')), 2);
        QVERIFY(!QFile::exists(Record_Work_Path(data.Data_File(QStringLiteral("Clock_Jobs.txt")))));
    }

    void full_disk_keeps_the_runs_outcome()
    {
        TSchedule_Root data;
        // Descriptions long enough that the record of the run does not fit in the room
        // left on the disk, while the database's own small changes do.
        data.Rows(QStringLiteral("update tbl_time set description = description || hex(zeroblob(20000))"));
        // The folder's data/ on a small disk of its own, filled but for 64 KB.
        const QString data_folder = data.Folder() + QStringLiteral("/data");
        const QString aside = data.Dir.filePath(QStringLiteral("data-aside"));
        QVERIFY(QDir().rename(data_folder, aside));
        QString error;
        const auto disk = TMounted_Disk::Small(data_folder, 4 * 1024 * 1024, error);
        if (!disk) {
            QDir().rename(aside, data_folder);
            QSKIP(qPrintable(error));
        }
        for (const QString& name : QDir(aside).entryList(QDir::Files))
            QVERIFY(QFile::copy(aside + QLatin1Char('/') + name, data_folder + QLatin1Char('/') + name));
        QVERIFY(disk->Fill(64 * 1024));

        const TSimulator_Thread clock(TSimulator_Options{});
        const TCli_Result run = data.Program(clock.Port());
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Out.startsWith(QStringLiteral("Process done successfully")));
        QVERIFY2(run.Err.contains(QStringLiteral("could not be written because the disk is full")), qPrintable(run.Err));
        QCOMPARE(clock.Image().size(), 60);
        // Nothing half-written is taken for the clock's image, and no work file is left.
        QVERIFY(!QFile::exists(data.Data_File(QStringLiteral("Clock_Programmed.txt"))));
        QVERIFY(!QFile::exists(Record_Work_Path(data.Data_File(QStringLiteral("Clock_Programmed.txt")))));
        QCOMPARE(data.Diff().Status, 1);
    }

    // A named pipe or a link to a device as /dev/zero is under the records' names (left by a tool, a
    // mistake or an attack) reads at once as no record: "diff" and "history" neither wait
    // on the pipe nor read the device without end. A run says its record could not be
    // written and leaves them as they are; the run's own outcome stands.
    void records_that_are_not_files_data()
    {
        QTest::addColumn<QString>("special");
        QTest::newRow("named pipes") << "fifo";
        QTest::newRow("links to a zero device") << "zero";
    }

    void records_that_are_not_files()
    {
        QFETCH(QString, special);
        TSchedule_Root data;
        QStringList before;
        for (const QString& name : {QStringLiteral("Clock_Programmed.txt"), QStringLiteral("Clock_Jobs.txt")}) {
            const QString path = data.Data_File(name);
            if (special == QLatin1String("fifo"))
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
            else
                QVERIFY(Make_Zero_Device(path + QStringLiteral(".zero")) && QFile::link(path + QStringLiteral(".zero"), path));
            before << QFileInfo(path).symLinkTarget() + QString::number(QFileInfo(path).isFile());
        }
        const TCli_Result diff = data.Diff();
        QCOMPARE(diff.Status, 1);
        QVERIFY2(diff.Err.contains(QStringLiteral("not a regular file")), qPrintable(diff.Err));
        QCOMPARE(diff.Out, QStringLiteral("Not yet programmed from this data folder (the record of the last programming is damaged)\n"));
        const TCli_Result history = data.History();
        QCOMPARE(history.Status, 1);
        QVERIFY2(history.Err.contains(QStringLiteral("not a regular file")), qPrintable(history.Err));

        const TSimulator_Thread clock(TSimulator_Options{});
        const TCli_Result run = data.Program(clock.Port());
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Out.startsWith(QStringLiteral("Process done successfully")));
        QVERIFY2(run.Err.contains(QStringLiteral("is not a regular file (a folder, device, pipe or link)")), qPrintable(run.Err));
        QStringList after;
        for (const QString& name : {QStringLiteral("Clock_Programmed.txt"), QStringLiteral("Clock_Jobs.txt")}) {
            const QString path = data.Data_File(name);
            QVERIFY(QFileInfo(path).isSymLink() || QFileInfo(path).exists());
            after << QFileInfo(path).symLinkTarget() + QString::number(QFileInfo(path).isFile());
        }
        QCOMPARE(after, before);
        if (special == QLatin1String("fifo"))
            QVERIFY(!QFileInfo(data.Data_File(QStringLiteral("Clock_Jobs.txt"))).isFile());
    }
};

QTEST_GUILESS_MAIN(TTest_Cli_History)
#include "test_cli_history.moc"
