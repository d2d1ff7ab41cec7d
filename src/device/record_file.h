#pragma once
// One file of the clock-job record: a first line naming the kind of file, its format
// version and a checksum of the body, then the body. Format 1 carries the body's MD5
// digest; from format 2 on, its CRC-32 (in hex), which catches damage and hand edits as
// well and is read several times faster: "diff" checks the whole programmed image each
// time it runs. Written whole under a hidden work
// name beside it, synced and renamed over the old file, so a kill leaves the old file or
// the new one and never half of either.

#include <QByteArray>
#include <QString>

// The largest record file read or written. The history keeps 1,000 jobs of some hundred
// bytes each; the largest programmed image (7 days of 5,461 rings, 458,724 bytes) comes
// with one line per file number, at most 38,227 lines of an alarm's description, sound
// file name and stamp (under a kilobyte for names a person types): some 40 MB at most.
// A file larger than this is no record of ours, whatever it holds.
constexpr qsizetype Record_File_Ceiling = qsizetype(256) * 1024 * 1024;

// What Write_Record_File returns when something other than a regular file (a pipe, a
// device, a link, a folder) stands under the record's name: it is not replaced.
constexpr int Record_Not_A_File = -1;

struct TRecord_File_Read
{
    enum TState { Missing, Read, Damaged, Newer } State = Missing;
    int Version = 0;  // the file's own format, once read
    QByteArray Body;
};

// Reads `path` as a file of `kind`; the body only when its checksum holds and its version
// is at most `version`. Only a regular file of at most Record_File_Ceiling bytes is read,
// checked on the opened file without waiting on it; anything else reads as Damaged.
TRecord_File_Read Read_Record_File(const QString& path, const QByteArray& kind, int version);

// Writes `body` as a file of `kind` and `version` over `path`. 0, or the system's error
// number of the step that failed, or Record_Not_A_File (the old file is then as it was).
int Write_Record_File(const QString& path, const QByteArray& kind, int version, const QByteArray& body);

// The hidden work name a write uses for `path`.
QString Record_Work_Path(const QString& path);
