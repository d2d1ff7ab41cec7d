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

struct TRecord_File_Read
{
    enum TState { Missing, Read, Damaged, Newer } State = Missing;
    int Version = 0;  // the file's own format, once read
    QByteArray Body;
};

// Reads `path` as a file of `kind`; the body only when its checksum holds and its version
// is at most `version`.
TRecord_File_Read Read_Record_File(const QString& path, const QByteArray& kind, int version);

// Writes `body` as a file of `kind` and `version` over `path`. 0, or the system's error
// number of the step that failed (the old file is then as it was).
int Write_Record_File(const QString& path, const QByteArray& kind, int version, const QByteArray& body);

// The hidden work name a write uses for `path`.
QString Record_Work_Path(const QString& path);
