#pragma once
// The rows of the fault table: every jaras-cli command that writes or replaces something,
// and the readers of the clock's records, with where each writes, how its result is read
// back, and what a second process does at once. A new command joins by adding its line
// here; the faults that apply follow from where it writes (Faults_Of).

#include "fault_injection.h"

#include <QList>
#include <QString>
#include <QStringList>

// Where a command writes: the data root; an output file or folder given with --out (or as
// DEST); the clock, recording the job in the data folder; or nowhere (the readers).
enum class TTarget { Data_Root, Output, Clock, Reader };

// How a command's result is read back.
enum class TCheck {
    Folder_Named, Folder_Exported, Folder_Gone, Folder_Current, Backup, Table_Named, Table_Renamed, Table_Gone,
    Table_First, Alarm_Added, Alarm_Edited, Alarm_Gone, Alarm_Flagged, Place_Zone, Delay_Set, Column_Hidden, Lang_Set,
    Prepared, Dump, Doc, Xlsx, Pdf, Programmed, Status_Read, Time_Set, History_Read, Diff_Read
};

struct TCommand
{
    QString Name;
    TTarget Target;
    // {name} {out} {source} {backup} {sound} {port} are filled in for each run.
    QStringList Args;
    TCheck Check;
    QString Name_Given;  // what {name} is unless a hostile name is tried; empty: it takes no name
    QString Twin;        // a letter-case twin of a name that exists, for the hostile rows
    QString Out_Name;    // the output's own name, for an Output command
    // The race: the same command again, or this one; `Unique` when at most one of two
    // processes doing the same may succeed, `Undone` when the other may undo this one.
    QStringList Opposite;
    bool Unique = false;
    bool Undone = false;
    // Paths under the data root that the command may change even when it fails: the
    // prepared sounds it removes first, the record of a failed clock job.
    QStringList May_Change;
};

inline const QString Sound_Arg = QStringLiteral("{sound}");

inline const QList<TCommand>& Commands()
{
    static const QList<TCommand> commands = [] {
        const QStringList add_alarm{"--yes", "alarm", "add", "--table", "Term 1", "--at", "10:00", "--sound", "{sound}",
                                    "--description", "Raced"};
        const QStringList prepared{"School/Profiles"};
        const QStringList job_record{"School/Profiles", "School/data/Clock_Jobs.txt"};
        QList<TCommand> list{
            {"init", TTarget::Data_Root, {"init", "{name}"}, TCheck::Folder_Named, "Third", "school"},
            {"folder import", TTarget::Data_Root, {"folder", "import", "{source}", "--name", "{name}"}, TCheck::Folder_Named,
             "Library", "SCHOOL"},
            {"folder export", TTarget::Output, {"--yes", "folder", "export", "{out}"}, TCheck::Folder_Exported, {}, {}, "usb"},
            {"folder rename", TTarget::Data_Root, {"folder", "rename", "Annex", "{name}"}, TCheck::Folder_Named, "Annex2",
             "school", {}, {"--yes", "folder", "delete", "Annex"}},
            {"folder delete", TTarget::Data_Root, {"--yes", "folder", "delete", "Annex"}, TCheck::Folder_Gone, {}, {}, {},
             {"folder", "rename", "Annex", "Annex2"}},
            {"folder use", TTarget::Data_Root, {"folder", "use", "Annex"}, TCheck::Folder_Current, {}, {}, {},
             {"folder", "use", "School"}},
            {"folder backup", TTarget::Output, {"--yes", "folder", "backup", "School", "--out", "{out}"}, TCheck::Backup, {},
             {}, "school.zip", add_alarm},
            {"folder restore", TTarget::Data_Root, {"folder", "restore", "{backup}", "--name", "{name}"},
             TCheck::Folder_Named, "Restored", "SCHOOL"},
            {"table add", TTarget::Data_Root, {"table", "add", "{name}"}, TCheck::Table_Named, "Term 3", "term 1"},
            {"table rename", TTarget::Data_Root, {"table", "rename", "Term 2", "{name}"}, TCheck::Table_Renamed, "Term 9",
             "TERM 1", {}, {"--yes", "table", "delete", "Term 2"}},
            {"table delete", TTarget::Data_Root, {"--yes", "table", "delete", "Term 2"}, TCheck::Table_Gone},
            {"table move", TTarget::Data_Root, {"table", "move", "Term 2", "1"}, TCheck::Table_First, {}, {}, {},
             {"table", "move", "Term 1", "1"}},
            {"alarm add", TTarget::Data_Root, {"--yes", "alarm", "add", "--table", "Term 1", "--at", "10:00", "--sound",
                                               "{sound}", "--description", "{name}"},
             TCheck::Alarm_Added, "Added"},
            {"alarm edit", TTarget::Data_Root, {"--yes", "alarm", "edit", "1", "--description", "Edited"},
             TCheck::Alarm_Edited, {}, {}, {}, {"--yes", "alarm", "delete", "1"}},
            {"alarm delete", TTarget::Data_Root, {"--yes", "alarm", "delete", "1"}, TCheck::Alarm_Gone},
            {"alarm flag", TTarget::Data_Root, {"alarm", "flag", "2", "priority"}, TCheck::Alarm_Flagged},
            {"place", TTarget::Data_Root, {"place", "--tz", "{name}"}, TCheck::Place_Zone, "Asia/Riyadh", "asia/riyadh", {},
             {"place", "--utc", "2", "--dst", "off"}},
            {"delay", TTarget::Data_Root, {"delay", "5"}, TCheck::Delay_Set, {}, {}, {}, {"delay", "0"}},
            {"columns hide", TTarget::Data_Root, {"columns", "hide", "3"}, TCheck::Column_Hidden, {}, {}, {},
             {"columns", "show", "3"}},
            {"lang", TTarget::Data_Root, {"lang", "ar"}, TCheck::Lang_Set, {}, {}, {}, {"lang", "en"}},
            {"prepare", TTarget::Data_Root, {"prepare"}, TCheck::Prepared},
            {"dump", TTarget::Output, {"dump", "--out", "{out}"}, TCheck::Dump, {}, {}, "data.txt"},
            {"export doc", TTarget::Output, {"export", "--format", "doc", "--table", "Term 1", "--out", "{out}"},
             TCheck::Doc, {}, {}, "list.doc"},
            {"export xlsx", TTarget::Output, {"export", "--format", "xlsx", "--table", "Term 1", "--out", "{out}"},
             TCheck::Xlsx, {}, {}, "list.xlsx"},
            {"print", TTarget::Output, {"print", "--table", "Term 1", "--out", "{out}"}, TCheck::Pdf, {}, {}, "week.pdf"},
            {"program", TTarget::Clock, {"program", "--ip", "127.0.0.1", "--port", "{port}"}, TCheck::Programmed, {}, {}, {},
             add_alarm},
            {"status", TTarget::Clock, {"status", "--ip", "127.0.0.1", "--port", "{port}"}, TCheck::Status_Read},
            {"set-time", TTarget::Clock, {"set-time", "--ip", "127.0.0.1", "--port", "{port}"}, TCheck::Time_Set},
            {"history", TTarget::Reader, {"history"}, TCheck::History_Read, {}, {}, {},
             {"program", "--ip", "127.0.0.1", "--port", "{port}"}},
            {"diff", TTarget::Reader, {"diff"}, TCheck::Diff_Read, {}, {}, {}, add_alarm},
        };
        for (TCommand& command : list) {
            const QString& name = command.Name;
            command.Unique = name == QLatin1String("init") || name == QLatin1String("folder import")
                             || name == QLatin1String("folder restore") || name == QLatin1String("table add")
                             || name == QLatin1String("folder rename");
            // Toggles and settings: the other process may set it back after this one.
            command.Undone = !command.Opposite.isEmpty() || name == QLatin1String("alarm flag");
            if (name == QLatin1String("prepare") || name == QLatin1String("dump"))
                command.May_Change = prepared;
            if (command.Target == TTarget::Clock)
                command.May_Change = job_record;
        }
        return list;
    }();
    return commands;
}

inline const TCommand& Command_Named(const QString& name)
{
    for (const TCommand& command : Commands()) {
        if (command.Name == name)
            return command;
    }
    qFatal("no command %s in the table", qPrintable(name));
}

inline QList<TFault> Faults_Of(const TCommand& command)
{
    QList<TFault> faults{TFault::Full_Disk, TFault::Nearly_Full_Disk, TFault::Read_Only};
    if (command.Target == TTarget::Output) {
        if (command.Check != TCheck::Folder_Exported)
            faults << TFault::Out_Folder;
        faults << TFault::Out_Fifo << TFault::Out_Device << TFault::Out_Link;
    }
    if (command.Target == TTarget::Clock || command.Target == TTarget::Reader)
        faults << TFault::Record_Fifo << TFault::Record_Device << TFault::Record_Folder;
    if (!command.Name_Given.isEmpty() || command.Target == TTarget::Output)
        faults << TFault::Hostile_Name;
    if (command.Target != TTarget::Reader)
        faults << TFault::Kill;
    faults << (command.Opposite.isEmpty() ? TFault::Race_Same : TFault::Race_Opposite);
    return faults;
}

inline bool Is_Race(TFault fault)
{
    return fault == TFault::Race_Same || fault == TFault::Race_Opposite;
}
