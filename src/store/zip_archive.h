#pragma once
// Standard .zip archives, written and read through libarchive: the one place that talks
// to it. Writing streams each member through a fixed buffer, so memory stays flat in the
// size of a sound; reading goes by the archive's central directory, as other zip tools
// do, so a member hidden from that directory is never seen.

#include <QString>

#include <memory>

struct archive;

// A writer of one zip archive into a file the caller opened (and syncs and closes).
class TZip_Writer
{
public:
    explicit TZip_Writer(int file_handle);
    ~TZip_Writer();
    TZip_Writer(const TZip_Writer&) = delete;
    TZip_Writer& operator=(const TZip_Writer&) = delete;

    // A folder member ("Songs"); false when it could not be written.
    bool Add_Folder(const QString& path, qint64 modified_secs);
    // Starts a file member of exactly `size` bytes. Sounds are already compressed and are
    // stored as they are (`compress` false); the database and small texts are deflated.
    bool Begin_File(const QString& path, qint64 size, qint64 modified_secs, bool compress);
    bool Write(const char* data, qint64 size);
    // Writes the central directory; the archive is complete only when this succeeds.
    bool Close();

    // The system's error number of the failed step (0 when not known) and libarchive's text.
    int Error_Number() const;
    QString Error_Text() const;

private:
    bool Check(int result);
    archive* Archive = nullptr;
    bool Open = false;
};

// What one member of an archive is, as its central directory says.
struct TZip_Member
{
    // The member's name as stored, a folder's with its trailing "/".
    QString Raw_Path;
    bool Is_File = false;
    bool Is_Folder = false;
    // A symbolic or hard link, a device, or anything but a file or folder.
    bool Is_Other = false;
    bool Is_Encrypted = false;
    qint64 Size = 0;
};

class TZip_Reader
{
public:
    TZip_Reader();
    ~TZip_Reader();
    TZip_Reader(const TZip_Reader&) = delete;
    TZip_Reader& operator=(const TZip_Reader&) = delete;

    // Opens the archive and finds its central directory: false for a file that is no
    // zip, or one cut short before its end.
    bool Open(const QString& path);
    enum class TNext { Member, End, Failed };
    TNext Next(TZip_Member& member);
    // Reads the current member's data: the bytes read, 0 at its end, -1 on failure (a
    // damaged member, whose checksum does not match).
    qint64 Read(char* buffer, qint64 size);

    int Error_Number() const;
    QString Error_Text() const;

private:
    archive* Archive = nullptr;
};
