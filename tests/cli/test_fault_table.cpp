// One fault table for every jaras-cli command that writes or replaces something, and for
// the readers of the clock's records. Each row runs the real program (a process of its
// own) on a copy of one data root, with one fault injected for real (a full or read-only
// tmpfs, an output or record that is a folder, FIFO, device or link, a hostile name, a
// SIGKILL at a seeded random moment, a second process at once), and checks one rule:
//   exit 0   => the result is whole, read back as another program would read it;
//   exit != 0 => the data root (and the output's folder) is byte for byte as before, our
//               own hidden work files aside, and the message names the cause;
//   killed   => either of the two;
// and never a hang, a crash, or a data root that `folders` or SQLite would not read.
// A new command joins by adding its line to Commands() (fault_table_commands.h). The rounds of the kills and races
// are few here; scripts/fault-rounds.sh runs many (JARAS_FAULT_ROUNDS, JARAS_FAULT_SEED).

#include "fault_checks.h"
#include "fault_injection.h"
#include "fault_table_commands.h"

#include "support/fixtures.h"
#include "support/simulator_thread.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// One run's places: the data root, the output, and what the command was given.
struct TPlace
{
    QString Root;
    QString Out_Folder;
    QString Out;
    QString Name;
    QString Scratch;
    quint16 Port = 0;
    std::shared_ptr<TSimulator_Thread> Clock;
};

// A snapshot of the data root without the paths a command may change even when it fails.
QStringList Root_Snapshot(const QString& root, const QStringList& may_change)
{
    QStringList entries = Tree_Snapshot(root);
    entries.removeIf([&](const QString& entry) {
        const QString path = entry.section(QLatin1Char(' '), 1, 1);
        for (const QString& prefix : may_change) {
            if (path == prefix || path.startsWith(prefix + QLatin1Char('/')))
                return true;
        }
        return false;
    });
    return entries;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString School_Value(const TPlace& place, const QString& statement)
{
    try {
        return Plain_Sql_Rows(place.Root + QStringLiteral("/School"), statement).value(0);
    } catch (const std::exception& error) {
        return QStringLiteral("<%1>").arg(QString::fromUtf8(error.what()));
    }
}

TCli_Run Cli_On(const TPlace& place, const QStringList& args)
{
    return Run_Cli_Process(QStringList{QStringLiteral("--root"), place.Root, QStringLiteral("--lang"), QStringLiteral("en")}
                           + args);
}

// Table names: `name` exactly once, no two that differ only in letter case, and `tables`
// one line per table.
QString Tables_Whole(const TPlace& place, const QString& name)
{
    if (School_Value(place, QStringLiteral("select count(*) from profiles where profile_name = ") + Quoted(name))
        != QLatin1String("1"))
        return QStringLiteral("the table \"%1\" is not there once").arg(name.left(80));
    QStringList names;
    try {
        names = Plain_Sql_Rows(place.Root + QStringLiteral("/School"), QStringLiteral("select profile_name from profiles"));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    QSet<QString> folded;
    for (const QString& table : names) {
        if (folded.contains(table.toCaseFolded()))
            return QStringLiteral("two tables differ only in letter case: ") + table.left(80);
        folded << table.toCaseFolded();
    }
    const TCli_Run tables = Cli_On(place, {QStringLiteral("tables")});
    if (tables.Status != 0 || tables.Out.count(QLatin1Char('\n')) != names.size())
        return QStringLiteral("tables does not give one line per table (%1): %2").arg(names.size()).arg(tables.Describe());
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(TFault)

class TTest_Fault_Table : public QObject
{
    Q_OBJECT

    QTemporaryDir Work;
    QString Template;      // the data root every run starts from
    QString Source;        // a data folder outside it, to import
    QString Backup_File;   // a backup of School, to restore
    QString Sound;         // a sound to add
    QByteArray Dump_Bytes; // what a whole dump and a whole Word page of the template hold
    QByteArray Doc_Bytes;
    QHash<QString, int> Run_Ms;  // how long each command runs unhindered, for the kill moments
    QRandomGenerator Random{Fault_Seed()};

    static QStringList Global(const QString& root)
    {
        return {QStringLiteral("--root"), root, QStringLiteral("--lang"), QStringLiteral("en")};
    }

    QStringList Filled(const QStringList& args, const TPlace& place) const
    {
        QStringList filled = Global(place.Root);
        for (QString arg : args) {
            if (arg == QLatin1String("{name}"))
                arg = place.Name;
            arg.replace(QStringLiteral("{out}"), place.Out)
                .replace(QStringLiteral("{source}"), Source)
                .replace(QStringLiteral("{backup}"), Backup_File)
                .replace(Sound_Arg, Sound)
                .replace(QStringLiteral("{port}"), QString::number(place.Port));
            filled << arg;
        }
        return filled;
    }

    static void Must(const TCli_Run& run, const char* what)
    {
        if (run.Status != 0)
            qFatal("the fault table's template: %s failed: %s", what, qPrintable(run.Describe()));
    }

    // Lays out one run in `dir`: the data root copied from the template, the output's
    // folder, and the fault, on a disk of its own where the fault is the disk's. Null
    // place with `why` when this system cannot inject the fault.
    std::optional<TPlace> Lay_Out(const TCommand& command, TFault fault, const QString& hostile, const QString& dir,
                                  std::unique_ptr<TMounted_Disk>& disk, QString& why)
    {
        TPlace place;
        const bool disk_fault = fault == TFault::Full_Disk || fault == TFault::Nearly_Full_Disk || fault == TFault::Read_Only;
        const QString disk_folder = dir + QStringLiteral("/disk");
        if (disk_fault && !(disk = Mount_Small_Disk(disk_folder, why)))
            return std::nullopt;
        const bool output_on_disk = disk_fault && command.Target == TTarget::Output;
        place.Root = (disk_fault && !output_on_disk ? disk_folder : dir) + QStringLiteral("/root");
        place.Out_Folder = (output_on_disk ? disk_folder : dir) + QStringLiteral("/out");
        place.Scratch = dir + QStringLiteral("/scratch");
        QDir().mkpath(place.Out_Folder);
        if (Tool_Output(QStringLiteral("cp"), {QStringLiteral("-a"), Template, place.Root}).startsWith(QLatin1Char('<'))) {
            why = QStringLiteral("cannot copy the template");
            return std::nullopt;
        }
        const bool named = fault == TFault::Hostile_Name;
        const QString given = hostile == QLatin1String("<twin>") ? command.Twin : hostile;
        place.Name = named && !command.Name_Given.isEmpty() ? given : command.Name_Given;
        place.Out = place.Out_Folder + QLatin1Char('/') + (named && command.Name_Given.isEmpty() ? given : command.Out_Name);
        if (named && hostile == QLatin1String("<twin>") && command.Name_Given.isEmpty()) {
            // The output's letter-case twin beside a file of the plain name.
            place.Out = place.Out_Folder + QLatin1Char('/') + command.Out_Name.toUpper();
            Write_File(place.Out_Folder + QLatin1Char('/') + command.Out_Name, "an older file\n");
        }
        if (command.Target == TTarget::Clock || command.Args.contains(QStringLiteral("{port}"))
            || command.Opposite.contains(QStringLiteral("{port}"))) {
            place.Clock = std::make_shared<TSimulator_Thread>(TSimulator_Options{});
            place.Port = place.Clock->Port();
        }
        const QString spare = dir + QStringLiteral("/spare");
        bool made = true;
        if (fault == TFault::Full_Disk || fault == TFault::Nearly_Full_Disk)
            made = Fill_Disk(*disk, fault) || (why = QStringLiteral("the disk did not fill up"), false);
        else if (fault == TFault::Read_Only)
            made = disk->Make_Read_Only(why);
        else if (fault >= TFault::Out_Folder && fault <= TFault::Out_Link)
            made = Make_Special_Output(fault, place.Out, spare, why);
        else if (fault >= TFault::Record_Fifo && fault <= TFault::Record_Folder)
            made = Make_Special_Records(fault, place.Root + QStringLiteral("/School"), spare, why);
        if (!made)
            return std::nullopt;
        return place;
    }

    // Empty when the command's result is whole, else what is wrong with it.
    QString Whole(const TCommand& command, const TPlace& place, const TCli_Run& run)
    {
        const QString school = place.Root + QStringLiteral("/School");
        switch (command.Check) {
        case TCheck::Folder_Named:
            return Folder_Listed(place.Root, place.Name);
        case TCheck::Folder_Exported:
            return Same_Tree(place.Out + QStringLiteral("/School"), school);
        case TCheck::Folder_Gone:
            if (QFileInfo::exists(place.Root + QStringLiteral("/Annex")) || List_Data_Folders(place.Root).contains(QStringLiteral("Annex")))
                return QStringLiteral("Annex is still there");
            return Data_Root_Sane(place.Root);
        case TCheck::Folder_Current:
            return Config_Lines(place.Root) == QLatin1String("en|Annex") ? QString()
                                                                         : QStringLiteral("Config.ini: ") + Config_Lines(place.Root);
        case TCheck::Lang_Set:
            return Config_Lines(place.Root) == QLatin1String("ar|School") ? QString()
                                                                          : QStringLiteral("Config.ini: ") + Config_Lines(place.Root);
        case TCheck::Backup:
            return Backup_Restores(place.Out, place.Scratch);
        case TCheck::Table_Named:
            return Tables_Whole(place, place.Name);
        case TCheck::Table_Renamed:
            if (place.Name.compare(QLatin1String("Term 2"), Qt::CaseInsensitive) != 0
                && School_Value(place, QStringLiteral("select count(*) from profiles where profile_name = 'Term 2'")) != QLatin1String("0"))
                return QStringLiteral("Term 2 is still there");
            return Tables_Whole(place, place.Name);
        case TCheck::Table_Gone:
            if (School_Value(place, QStringLiteral("select count(*) from profiles where profile_name = 'Term 2'")) != QLatin1String("0")
                || School_Value(place, QStringLiteral("select count(*) from tbl_time where id = 3")) != QLatin1String("0"))
                return QStringLiteral("Term 2 or its alarm is still there");
            if (School_Value(place, QStringLiteral("select count(*) from profiles where is_active")) != QLatin1String("1"))
                return QStringLiteral("not one active table");
            return Sounds_Paired(school);
        case TCheck::Table_First:
            return School_Value(place, QStringLiteral("select profile_name from profiles order by sort_id limit 1")) == QLatin1String("Term 2")
                       ? QString()
                       : QStringLiteral("Term 2 is not first");
        case TCheck::Alarm_Added: {
            const QString count = School_Value(place, QStringLiteral("select count(*) from tbl_time where description = ") + Quoted(place.Name));
            if (count.toInt() < 1)
                return QStringLiteral("no alarm \"%1\" (%2)").arg(place.Name.left(80), count);
            const TCli_Run list = Cli_On(place, {QStringLiteral("alarm"), QStringLiteral("list"), QStringLiteral("--table"), QStringLiteral("Term 1")});
            const int rows = School_Value(place, QStringLiteral("select count(*) from tbl_time where profile_id = 1")).toInt();
            if (list.Status != 0 || list.Out.count(QLatin1Char('\n')) != rows + 1)
                return QStringLiteral("alarm list does not give one line per alarm (%1): %2").arg(rows).arg(list.Describe());
            return Sounds_Paired(school);
        }
        case TCheck::Alarm_Edited:
            return School_Value(place, QStringLiteral("select description from tbl_time where id = 1")) == QLatin1String("Edited")
                       ? QString()
                       : QStringLiteral("alarm 1 is not edited");
        case TCheck::Alarm_Gone:
            if (School_Value(place, QStringLiteral("select count(*) from tbl_time where id = 1")) != QLatin1String("0"))
                return QStringLiteral("alarm 1 is still there");
            return Sounds_Paired(school);
        case TCheck::Alarm_Flagged:
            return School_Value(place, QStringLiteral("select has_priority from tbl_time where id = 2")).toInt() != 0
                       ? QString()
                       : QStringLiteral("alarm 2 has no priority");
        case TCheck::Place_Zone: {
            const QString zone = School_Value(place, QStringLiteral("select config_value from config where parent_id = 7 and config_name = 'time_zone'"));
            if (zone != place.Name || !QTimeZone::isTimeZoneIdAvailable(zone.toUtf8()))
                return QStringLiteral("the place's zone is \"%1\", asked \"%2\"").arg(zone.left(80), place.Name.left(80));
            const TCli_Run prayers = Cli_On(place, {QStringLiteral("prayers"), QStringLiteral("--date"), QStringLiteral("2026-03-01")});
            return prayers.Status == 0 ? QString() : QStringLiteral("prayers: ") + prayers.Describe();
        }
        case TCheck::Delay_Set: {
            const TCli_Run delay = Cli_On(place, {QStringLiteral("delay")});
            return delay.Out.trimmed() == QLatin1String("5") ? QString() : QStringLiteral("delay: ") + delay.Describe();
        }
        case TCheck::Column_Hidden: {
            const TCli_Run columns = Cli_On(place, {QStringLiteral("columns")});
            const QString line = columns.Out.split(QLatin1Char('\n')).value(3);
            return line.startsWith(QLatin1String("3\t")) && line.endsWith(QLatin1String("\thidden")) ? QString()
                                                                                                    : QStringLiteral("columns: ") + columns.Describe();
        }
        case TCheck::Prepared: {
            // The prepared sounds are the stored ones, and the stored ones are as they were.
            QString change = Snapshot_Change(Tree_Snapshot(Template + QStringLiteral("/School/Songs")),
                                             Tree_Snapshot(school + QStringLiteral("/Songs")));
            if (!change.isEmpty())
                return QStringLiteral("stored sounds changed: ") + change;
            change = Snapshot_Change(Tree_Snapshot(Template + QStringLiteral("/School/Profiles")),
                                     Tree_Snapshot(school + QStringLiteral("/Profiles")));
            return change.isEmpty() ? QString() : QStringLiteral("prepared sounds differ: ") + change;
        }
        case TCheck::Dump:
            return Dump_Whole(place.Out, Dump_Bytes);
        case TCheck::Doc:
            return Same_Bytes(place.Out, Doc_Bytes);
        case TCheck::Xlsx:
            return Zip_Tested(place.Out);
        case TCheck::Pdf:
            return Pdf_Whole(place.Out);
        case TCheck::Programmed: {
            if (place.Clock->Image().isEmpty())
                return QStringLiteral("the clock got no image");
            // The clock has it; the record says so, unless the run said it could not write it.
            const TCli_Run diff = Cli_On(place, {QStringLiteral("diff")});
            return diff.Status == 0 || run.Err.contains(QStringLiteral("could not be written")) ? QString()
                                                                                               : QStringLiteral("diff: ") + diff.Describe();
        }
        case TCheck::Status_Read:
            return run.Out.contains(QStringLiteral("Device Time")) ? QString() : QStringLiteral("no status printed");
        case TCheck::Time_Set:
            // The outcome after the Hijri preview, and the clock's side of the exchange.
            return run.Out.count(QLatin1Char('\n')) >= 2 && !place.Clock->Log().isEmpty()
                       ? QString()
                       : QStringLiteral("no outcome printed, or the clock heard nothing");
        case TCheck::History_Read:
            return run.Out.contains(QStringLiteral("Programming")) || run.Out.contains(QStringLiteral("No clock job"))
                       ? QString()
                       : QStringLiteral("history printed neither jobs nor their absence");
        case TCheck::Diff_Read:
            return run.Out.isEmpty() ? QStringLiteral("diff printed nothing") : QString();
        }
        return QStringLiteral("no check");
    }

    // The next program that opens the data folder for a change finishes or undoes what
    // a killed change left (its journal, a sound moved aside): here one whose change is
    // then refused (the table exists), so that it changes nothing else.
    static void Recover_After_Kill(const TPlace& place)
    {
        Run_Cli_Process(Global(place.Root) + QStringList{QStringLiteral("table"), QStringLiteral("add"), QStringLiteral("Term 1")});
    }

    // The one rule, for a run that ended by itself or was killed. Empty when it holds.
    QString Rule(const TCommand& command, TFault fault, const TPlace& place, const TCli_Run& run,
                 const QStringList& root_before, const QStringList& out_before, const QString& out_kind_before)
    {
        if (run.Hung || run.Crashed)
            return run.Describe();
        const bool reader = command.Target == TTarget::Reader;
        const QStringList may_change = reader ? QStringList() : command.May_Change;
        const auto as_before = [&]() -> QString {
            QStringList root_after = Root_Snapshot(place.Root, may_change);
            // A journal that SQLite left without a transaction in it (killed while it was
            // being made) is its work file and changes nothing.
            if (run.Killed)
                root_after.removeIf([](const QString& entry) { return entry.contains(QStringLiteral(".mdb-journal ")); });
            QString change = Snapshot_Change(root_before, root_after);
            if (!change.isEmpty())
                return QStringLiteral("the data root changed: ") + change;
            change = Snapshot_Change(out_before, Tree_Snapshot(place.Out_Folder));
            return change.isEmpty() ? QString() : QStringLiteral("the output's folder changed: ") + change;
        };
        QString broken;
        if (run.Killed) {
            Recover_After_Kill(place);
            const QString whole = Whole(command, place, run);
            const QString before = as_before();
            if (!whole.isEmpty() && !before.isEmpty())
                broken = QStringLiteral("killed, neither whole (%1) nor as before (%2)").arg(whole, before);
        } else if (run.Status == 0) {
            broken = Whole(command, place, run);
            const bool folder_out = command.Check == TCheck::Folder_Exported;
            if (command.Target == TTarget::Output && out_kind_before != QLatin1String("none")
                && out_kind_before != (folder_out ? QLatin1String("folder") : QLatin1String("file")))
                broken = QStringLiteral("said done over a %1 given as the output").arg(out_kind_before);
            if (broken.isEmpty() && reader)
                broken = as_before();
        } else {
            broken = as_before();
            const QString said = run.Err.toLower();
            const QStringList words = Cause_Words(fault);
            bool named = words.isEmpty() ? !said.trimmed().isEmpty() : false;
            for (const QString& word : words)
                named = named || said.contains(word);
            if (!named)
                broken += QStringLiteral(" the message does not name the cause (%1)").arg(words.join(QLatin1Char('/')));
        }
        const QString sane = Data_Root_Sane(place.Root);
        if (!sane.isEmpty())
            broken += QStringLiteral(" the data root afterwards: ") + sane;
        return broken.isEmpty() ? QString() : broken + QStringLiteral(" [") + run.Describe() + QLatin1Char(']');
    }

    // A fresh run of the command under the fault; its rule's verdict. Skips with the
    // reason where the fault cannot be injected here.
    QString Run_Once(const TCommand& command, TFault fault, const QString& hostile, int kill_ms, bool& skipped, QString& why)
    {
        QTemporaryDir dir;
        std::unique_ptr<TMounted_Disk> disk;
        const std::optional<TPlace> laid = Lay_Out(command, fault, hostile, dir.path(), disk, why);
        if (!laid) {
            skipped = true;
            return {};
        }
        const TPlace& place = *laid;
        const QStringList may_change = command.Target == TTarget::Reader ? QStringList() : command.May_Change;
        const QStringList root_before = Root_Snapshot(place.Root, may_change);
        const QStringList out_before = Tree_Snapshot(place.Out_Folder);
        const QString out_kind_before = Path_Kind(place.Out);
        const QStringList args = Filled(command.Args, place);
        QString verdict;
        if (Is_Race(fault)) {
            const QStringList other = fault == TFault::Race_Same ? args : Filled(command.Opposite, place);
            const auto [first, second] = Run_Cli_Together(args, other);
            for (const TCli_Run* run : {&first, &second}) {
                if (run->Hung || run->Crashed || (run->Status != 0 && run->Err.trimmed().isEmpty()))
                    verdict += QStringLiteral(" a failure without its cause: ") + run->Describe();
            }
            if (command.Unique && fault == TFault::Race_Same && first.Status == 0 && second.Status == 0)
                verdict += QStringLiteral(" both said done: ") + first.Describe() + QStringLiteral(" / ") + second.Describe();
            // A setting or a toggle that the other process set back after it is not lost.
            const bool undone = command.Undone && second.Status == 0;
            if ((first.Status == 0 || (fault == TFault::Race_Same && second.Status == 0)) && !undone) {
                const QString whole = Whole(command, place, first.Status == 0 ? first : second);
                if (!whole.isEmpty())
                    verdict += QStringLiteral(" said done, not whole: ") + whole;
            }
            const QString sane = Data_Root_Sane(place.Root);
            if (!sane.isEmpty())
                verdict += QStringLiteral(" the data root afterwards: ") + sane;
            return verdict;
        }
        const TCli_Run run = fault == TFault::Kill ? Run_Cli_Killed_After(args, kill_ms) : Run_Cli_Process(args);
        return Rule(command, fault, place, run, root_before, out_before, out_kind_before);
    }

    // How long the command takes unhindered, measured once: the kill moments fall in it.
    int Unhindered_Ms(const TCommand& command)
    {
        if (!Run_Ms.contains(command.Name)) {
            QTemporaryDir dir;
            std::unique_ptr<TMounted_Disk> none;
            QString why;
            const std::optional<TPlace> place = Lay_Out(command, TFault::Kill, QString(), dir.path(), none, why);
            QElapsedTimer timer;
            timer.start();
            if (place)
                Run_Cli_Process(Filled(command.Args, *place));
            Run_Ms.insert(command.Name, int(qMax<qint64>(5, timer.elapsed())));
        }
        return Run_Ms.value(command.Name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Work.isValid());
        Template = Work.filePath(QStringLiteral("template"));
        Sound = QStringLiteral(JARAS_TEST_FIXTURES "/tone_1500ms.mp3");
        const QString root = Template;
        const auto cli = [&](const QStringList& args, const char* what) { Must(Run_Cli_Process(Global(root) + args), what); };
        cli({"init", "School"}, "init School");
        cli({"init", "Annex"}, "init Annex");
        cli({"folder", "use", "School"}, "folder use");
        cli({"lang", "en"}, "lang");
        cli({"table", "add", "Term 1"}, "table add");
        cli({"table", "add", "Term 2"}, "table add");
        cli({"--yes", "alarm", "add", "--table", "Term 1", "--at", "07:00", "--sound", Sound, "--description", "Bell"}, "alarm 1");
        cli({"--yes", "alarm", "add", "--table", "Term 1", "--at", "07:30", "--lesson", "--end", "08:15", "--sound",
             QStringLiteral(JARAS_TEST_FIXTURES "/tone_2000ms.wma"), "--description", "Lesson"},
            "alarm 2");
        cli({"--yes", "alarm", "add", "--table", "Term 2", "--at", "12:00", "--sound", Sound, "--description", "Noon"}, "alarm 3");
        cli({"place", "--lat", "24.7136", "--lon", "46.6753", "--utc", "3", "--method", "6"}, "place");
        {
            const TSimulator_Thread clock{TSimulator_Options{}};
            cli({"program", "--ip", "127.0.0.1", "--port", QString::number(clock.Port())}, "program");
        }
        const QString other = Work.filePath(QStringLiteral("other"));
        Must(Run_Cli_Process(Global(other) + QStringList{"init", "Library"}), "init Library");
        Source = other + QStringLiteral("/Library");
        Backup_File = Work.filePath(QStringLiteral("school.zip"));
        cli({"folder", "backup", "School", "--out", Backup_File}, "backup");
        // What a whole dump and Word page hold, written from a copy (a dump prepares sounds).
        const QString copy = Work.filePath(QStringLiteral("reference"));
        QVERIFY(!Tool_Output(QStringLiteral("cp"), {QStringLiteral("-a"), Template, copy}).startsWith(QLatin1Char('<')));
        Must(Run_Cli_Process(Global(copy) + QStringList{"dump", "--out", Work.filePath("data.txt")}), "dump");
        Must(Run_Cli_Process(Global(copy) + QStringList{"export", "--format", "doc", "--table", "Term 1", "--out",
                                                        Work.filePath("list.doc")}),
             "export");
        Dump_Bytes = Read_File(Work.filePath(QStringLiteral("data.txt")));
        Doc_Bytes = Read_File(Work.filePath(QStringLiteral("list.doc")));
        QVERIFY(Dump_Bytes.count('\n') > 0 && !Doc_Bytes.isEmpty());
        qInfo("kill and race rounds: %d, seed %u", Fault_Rounds(), Fault_Seed());
    }

    void Every_Writing_Command_Under_Every_Fault_data()
    {
        QTest::addColumn<QString>("command_name");
        QTest::addColumn<TFault>("fault");
        QTest::addColumn<QString>("hostile");
        for (const TCommand& command : Commands()) {
            for (const TFault fault : Faults_Of(command)) {
                if (fault != TFault::Hostile_Name) {
                    QTest::addRow("%s, %s", qPrintable(command.Name), Fault_Name(fault)) << command.Name << fault << QString();
                    continue;
                }
                for (const THostile_Name& hostile : Hostile_Names()) {
                    if (hostile.Name == QLatin1String("<twin>") && command.Twin.isEmpty() && command.Target != TTarget::Output)
                        continue;
                    QTest::addRow("%s, %s: %s", qPrintable(command.Name), Fault_Name(fault), hostile.Label)
                        << command.Name << fault << hostile.Name;
                }
            }
        }
    }

    void Every_Writing_Command_Under_Every_Fault()
    {
        QFETCH(QString, command_name);
        QFETCH(TFault, fault);
        QFETCH(QString, hostile);
        const TCommand& command = Command_Named(command_name);
        const int rounds = fault == TFault::Kill || Is_Race(fault) ? Fault_Rounds() : 1;
        QStringList broken;
        for (int round = 0; round < rounds; ++round) {
            const int kill_ms = fault == TFault::Kill ? int(Random.bounded(Unhindered_Ms(command) + 1)) : 0;
            bool skipped = false;
            QString why;
            const QString verdict = Run_Once(command, fault, hostile, kill_ms, skipped, why);
            if (skipped)
                QSKIP(qPrintable(why));
            if (!verdict.isEmpty())
                broken << QStringLiteral("round %1%2:%3")
                              .arg(round)
                              .arg(fault == TFault::Kill ? QStringLiteral(" (killed at %1 ms, seed %2)").arg(kill_ms).arg(Fault_Seed())
                                                         : QString(),
                                   verdict.startsWith(QLatin1Char(' ')) ? verdict : QLatin1Char(' ') + verdict);
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TTest_Fault_Table)
#include "test_fault_table.moc"
