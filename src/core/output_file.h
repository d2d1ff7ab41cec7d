#pragma once
// A file the operator names for the program to write (a PDF, the image dump, an export,
// a backup archive): where it may go, and how it is written so that it is either whole
// or not there.
//
// Where: only a regular file is written, a new one or one that replaces a regular file.
// A folder, a device (/dev/full, a disk), a named pipe or a socket is refused before
// anything is written: writing "into" one would block, fill a disk or hand the bytes to
// whatever reads there, and renaming over one would take away something that is not
// ours. A link is followed only when it leads to a regular file, which is then the
// file replaced (the link stays and shows the new file); a link that leads nowhere or
// to anything else is refused.
//
// How: under a hidden work name beside the file; every write is checked, the work file
// synced and closed, and only then renamed over the file's name (and the folder synced).
// Any failure removes the work file and leaves the old file, or none, as it was; the
// operator reads why in plain words, a full disk named as such.

#include <QByteArrayView>
#include <QString>

// Where a named file may be written.
struct TOutput_Target
{
    // The file to write: the absolute path given, or the regular file a link leads to.
    QString Path;
    // Why nothing may be written there, in the current language; empty when it may.
    QString Refusal;
    bool Ok() const { return Refusal.isEmpty(); }
};

// Looks at what stands at `path` (without opening it) and decides as described above.
TOutput_Target Check_Output_File(const QString& path);

// What writing a file did.
struct TOutput_Outcome
{
    bool Written = false;
    // The file written (absolute; a link's regular file when a link was named).
    QString Path;
    // Why not, in the current language, naming the file, and the disk when it is full.
    QString Text;
    // The system's words and the step that failed, for a details line.
    QString Details;
    // The system's error number of the step that failed (0 for a refusal).
    int Error = 0;
};

// The operator's sentence for a failed write of `path` with the system's `error`: "the
// disk "/media/usb" is full", "can only be read", "no permission" and the like.
QString Output_Failure_Text(const QString& path, int error);

// A file being written under its work name. Make it, write, then Commit(); destroyed
// without a successful Commit() it removes its work file.
class TOutput_File
{
public:
    // Checks `path` (Check_Output_File) and makes the work file beside it; see Failed().
    explicit TOutput_File(const QString& path);
    ~TOutput_File();
    TOutput_File(const TOutput_File&) = delete;
    TOutput_File& operator=(const TOutput_File&) = delete;

    // The work file's path, for a writer that opens the file by name itself (it must
    // write it in place, not replace it). Empty when it could not be made.
    QString Work_Path() const { return Work; }

    // Appends `bytes`; false (and Outcome() says why) when not all of them were written.
    bool Write(QByteArrayView bytes);
    // Syncs and closes the work file, checks the target again and renames the work file
    // over it. False, with the work file removed, when any step failed.
    bool Commit();
    // Gives up: the work file is removed, with `text` and `details` as the outcome.
    void Fail(const QString& text, const QString& details = {});

    bool Failed() const { return !Result.Text.isEmpty(); }
    const TOutput_Outcome& Outcome() const { return Result; }

private:
    void Fail_With(const char* step, int error);
    void Remove_Work();

    QString Target;
    QString Work;
    int Handle = -1;
    bool Committed = false;
    TOutput_Outcome Result;
};

// Writes `bytes` as the whole file `path`, as TOutput_File does.
TOutput_Outcome Write_Whole_File(const QString& path, QByteArrayView bytes);
