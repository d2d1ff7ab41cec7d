#pragma once
// The faults of the fault table, each injected for real: a jaras-cli process of its own
// (so that it can be killed or raced), a disk that is full or read-only, an output that is
// a folder, a FIFO, a device or a link to one, clock records that are no files, hostile
// names, a kill at a seeded random moment and a second process at once.

#include "support/mounted_disk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

enum class TFault {
    Full_Disk,         // the disk written to has no free block
    Nearly_Full_Disk,  // the disk written to has a few pages left, so a write stops half-way
    Read_Only,         // the disk written to is mounted read-only
    Out_Folder,        // the output named is a folder (with a file in it)
    Out_Fifo,          // the output named is a FIFO nobody reads
    Out_Device,        // the output named is a device that refuses every write, as /dev/full does
    Out_Link,          // the output named is a link to such a device
    Record_Fifo,       // the clock's record files are FIFOs nobody writes
    Record_Device,     // the clock's record files are links to an endless device, as /dev/zero is
    Record_Folder,     // the clock's record files are folders
    Hostile_Name,      // the name given is one no data folder, table or file should get unseen
    Kill,              // SIGKILL at a random moment while the command runs
    Race_Same,         // a second process doing the same at once
    Race_Opposite,     // a second process doing the opposite at once
};

inline const char* Fault_Name(TFault fault)
{
    static const char* const Names[] = {"full disk",   "nearly full disk", "read-only disk",   "output is a folder",
                                        "output is a FIFO", "output is a device", "output is a link to a device",
                                        "records are FIFOs", "records are links to a device", "records are folders",
                                        "hostile name", "killed",         "same at once",    "opposite at once"};
    return Names[int(fault)];
}

// Words of an English message that names the fault's cause (lower case). A hostile name,
// a special output and a record name their cause in several ways; each of them says one.
inline QStringList Cause_Words(TFault fault)
{
    switch (fault) {
    case TFault::Full_Disk:
    case TFault::Nearly_Full_Disk:
        return {QStringLiteral("full"), QStringLiteral("space")};
    case TFault::Read_Only:
        return {QStringLiteral("read-only"), QStringLiteral("only be read"), QStringLiteral("read only"),
                QStringLiteral("permission"), QStringLiteral("allow")};
    case TFault::Out_Folder:
    case TFault::Out_Fifo:
    case TFault::Out_Device:
    case TFault::Out_Link:
        return {QStringLiteral("folder"), QStringLiteral("directory"), QStringLiteral("fifo"), QStringLiteral("pipe"),
                QStringLiteral("device"), QStringLiteral("regular file"), QStringLiteral("not a file"),
                QStringLiteral("special file")};
    case TFault::Record_Fifo:
    case TFault::Record_Device:
    case TFault::Record_Folder:
        return {QStringLiteral("record"), QStringLiteral("programmed")};
    case TFault::Hostile_Name:
        return {QStringLiteral("name"), QStringLiteral("character"), QStringLiteral("exist"), QStringLiteral("long"),
                QStringLiteral("separator"), QStringLiteral("zone"), QStringLiteral("no such"), QStringLiteral("invalid")};
    case TFault::Kill:
    case TFault::Race_Same:
    case TFault::Race_Opposite:
        break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// A jaras-cli process.

struct TCli_Run
{
    int Status = -1;      // the exit status; -1 when it did not exit by itself
    bool Hung = false;    // still running when the guard ran out (then killed)
    bool Killed = false;  // killed by the test while it ran
    bool Crashed = false; // ended by a signal the test did not send
    QString Out;
    QString Err;

    QString Describe() const
    {
        const QString how = Hung ? QStringLiteral("hung") : Killed ? QStringLiteral("killed")
                          : Crashed ? QStringLiteral("crashed") : QStringLiteral("exit %1").arg(Status);
        return QStringLiteral("%1; stdout: %2; stderr: %3").arg(how, Out.left(400), Err.left(600));
    }
};

class TCli_Process
{
public:
    explicit TCli_Process(const QStringList& args)
    {
        Process.setProgram(QStringLiteral(JARAS_CLI));
        Process.setArguments(args);
        Process.start();
        Process.closeWriteChannel();
    }
    ~TCli_Process()
    {
        if (Process.state() != QProcess::NotRunning) {
            Process.kill();
            Process.waitForFinished(5000);
        }
    }
    TCli_Process(const TCli_Process&) = delete;
    TCli_Process& operator=(const TCli_Process&) = delete;

    // SIGKILL now, unless it has ended already.
    void Kill()
    {
        if (Process.state() != QProcess::NotRunning) {
            Killed = true;
            Process.kill();
        }
    }

    // Waits for the end. The guard only stops a command that hangs (a FIFO opened for
    // writing with no reader blocks for ever); a command of this table ends in seconds.
    TCli_Run Finish(int guard_ms = 20000)
    {
        TCli_Run run;
        Process.waitForStarted(guard_ms);
        if (!Process.waitForFinished(guard_ms) && Process.state() != QProcess::NotRunning) {
            run.Hung = true;
            Process.kill();
            Process.waitForFinished(5000);
        }
        run.Killed = Killed && Process.exitStatus() == QProcess::CrashExit;
        run.Crashed = !run.Hung && !run.Killed && Process.exitStatus() == QProcess::CrashExit;
        if (!run.Hung && Process.exitStatus() == QProcess::NormalExit)
            run.Status = Process.exitCode();
        run.Out = QString::fromUtf8(Process.readAllStandardOutput());
        run.Err = QString::fromUtf8(Process.readAllStandardError());
        return run;
    }

private:
    QProcess Process;
    bool Killed = false;
};

inline TCli_Run Run_Cli_Process(const QStringList& args)
{
    TCli_Process process(args);
    return process.Finish();
}

// The command, killed `delay_ms` after its start (or ended by itself before that).
inline TCli_Run Run_Cli_Killed_After(const QStringList& args, int delay_ms)
{
    TCli_Process process(args);
    QThread::msleep(static_cast<unsigned long>(delay_ms));
    process.Kill();
    return process.Finish();
}

// Two commands started together; each one's run.
inline std::pair<TCli_Run, TCli_Run> Run_Cli_Together(const QStringList& first, const QStringList& second)
{
    TCli_Process one(first);
    TCli_Process two(second);
    TCli_Run first_run = one.Finish();
    return {first_run, two.Finish()};
}

// The seeded random moments of the kill rounds; the seed is printed with every failure,
// so that a round can be run again (JARAS_FAULT_SEED).
inline quint32 Fault_Seed()
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("JARAS_FAULT_SEED").toUInt(&given);
    return given ? seed : 30u;
}

// How many kill and race rounds each command gets: a few in the test command,
// many from scripts/fault-rounds.sh (JARAS_FAULT_ROUNDS).
inline int Fault_Rounds()
{
    bool given = false;
    const int rounds = qEnvironmentVariable("JARAS_FAULT_ROUNDS").toInt(&given);
    return given && rounds > 0 ? rounds : 2;
}

// ---------------------------------------------------------------------------------------
// Disks. The disk under test is mounted on `folder`: what the command writes to is
// copied onto it before the fault is set.

inline std::unique_ptr<TMounted_Disk> Mount_Small_Disk(const QString& folder, QString& why)
{
    // Room for the data root of the table (some 200 KB) and its copies.
    return TMounted_Disk::Small(folder, 8 << 20, why);
}

// The full disk: no block left, or a few pages (12 KiB) so that a write stops half-way.
inline bool Fill_Disk(const TMounted_Disk& disk, TFault fault)
{
    return disk.Fill(fault == TFault::Nearly_Full_Disk ? 12 * 1024 : 0);
}

// ---------------------------------------------------------------------------------------
// Special files. A device node of the test's own with the numbers of /dev/full (1, 7) or
// of /dev/zero (1, 5): the system's own devices are never handed to a command that
// might replace them.

inline bool Make_Device(const QString& path, unsigned minor_number, QString& why)
{
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor_number)) == 0)
        return true;
    why = QStringLiteral("no device node here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

inline bool Make_Fifo(const QString& path, QString& why)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0666) == 0)
        return true;
    why = QStringLiteral("no FIFO here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// Puts the special output of `fault` at `path` (a device or a link needs `spare`, a
// folder of the test's own beside it). False with `why` when this system cannot make it.
inline bool Make_Special_Output(TFault fault, const QString& path, const QString& spare, QString& why)
{
    switch (fault) {
    case TFault::Out_Folder:
        if (!QDir().mkpath(path))
            return false;
        {
            QFile kept(path + QStringLiteral("/kept.txt"));
            return kept.open(QIODevice::WriteOnly) && kept.write("kept\n") == 5;
        }
    case TFault::Out_Fifo:
        return Make_Fifo(path, why);
    case TFault::Out_Device:
        return Make_Device(path, 7, why);
    case TFault::Out_Link: {
        QDir().mkpath(spare);
        const QString device = spare + QStringLiteral("/full");
        return Make_Device(device, 7, why) && QFile::link(device, path);
    }
    default:
        return false;
    }
}

// Makes each clock record of a data folder the special file of `fault`.
inline bool Make_Special_Records(TFault fault, const QString& folder, const QString& spare, QString& why)
{
    const QStringList records{QStringLiteral("Clock_Jobs.txt"), QStringLiteral("Clock_Programmed.txt")};
    QDir().mkpath(spare);
    if (fault == TFault::Record_Device && !QFileInfo::exists(spare + QStringLiteral("/zero"))
        && !Make_Device(spare + QStringLiteral("/zero"), 5, why))
        return false;
    for (const QString& name : records) {
        const QString path = folder + QStringLiteral("/data/") + name;
        QFile::remove(path);
        const bool made = fault == TFault::Record_Fifo     ? Make_Fifo(path, why)
                          : fault == TFault::Record_Device ? QFile::link(spare + QStringLiteral("/zero"), path)
                                                           : QDir().mkpath(path + QStringLiteral("/inside"));
        if (!made)
            return false;
    }
    return true;
}

// The kind of a path as lstat sees it, without opening it.
inline QString Path_Kind(const QString& path)
{
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("none");
    if (S_ISREG(info.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("device");
    return QStringLiteral("other");
}

// ---------------------------------------------------------------------------------------
// Hostile names: each given where a command takes a name (a data folder, a table, a
// zone, an alarm's description, an output file). `Twin` stands for the command's own
// letter-case twin of a name that exists.

struct THostile_Name
{
    const char* Label;
    QString Name;
};

inline QList<THostile_Name> Hostile_Names()
{
    return {
        {"leading dot, a work name", QStringLiteral(".jaras-new-Third")},
        {"leading dot", QStringLiteral(".Third")},
        {"control characters", QStringLiteral("Th\tird\x1b[31m\nX")},
        {"right-to-left override", QStringLiteral(u"\u202EdrihT")},
        {"right-to-left mark", QStringLiteral(u"\u200Fمدرسة")},
        {"slash", QStringLiteral("Th/ird")},
        {"backslash", QStringLiteral("Th\\ird")},
        {"10000 characters", QString(10000, QLatin1Char('x'))},
        {"letter-case twin", QStringLiteral("<twin>")},
    };
}
