/*
 * Writes and reads zip archives on libarchive handles, each made in an object's constructor and
 * freed in its destructor. A writer is set up fully by its constructor, then takes its members in
 * turn: a header for a folder, or a header followed by data for a file, until Close() ends the
 * sequence. A reader is opened on a path, steps from header to header with Next() and hands out
 * the data of the member it stands on. Results are plain values, while the handle keeps the error
 * details for Error_Number() and Error_Text().
 */
#include "store/zip_archive.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

namespace {

// Large blocks: a thousand sounds go out in few writes.
constexpr int Block_Bytes = 256 * 1024;

// An empty string covers both a handle that could not be created and one with no error text.
QString Archive_Text(archive* handle)
{
    const char* text = handle ? archive_error_string(handle) : nullptr;
    return text ? QString::fromLocal8Bit(text) : QString();
}

// Frees the entry on every way out of a method; a copy would free it twice, so copying is deleted.
class TEntry
{
public:
    TEntry() : Entry(archive_entry_new()) {}
    ~TEntry() { archive_entry_free(Entry); }
    TEntry(const TEntry&) = delete;
    TEntry& operator=(const TEntry&) = delete;
    archive_entry* Entry;
};

}  // namespace

// The chain stops at the first step that fails, leaving Open false, so that adding members and
// closing are refused from then on. Even a warning counts as failure here.
TZip_Writer::TZip_Writer(int file_handle) : Archive(archive_write_new())
{
    Open = Archive && archive_write_set_format_zip(Archive) == ARCHIVE_OK
        // Names travel as UTF-8, flagged so, for every zip tool to read them alike.
        && archive_write_set_format_option(Archive, "zip", "hdrcharset", "UTF-8") == ARCHIVE_OK
        && archive_write_set_bytes_per_block(Archive, Block_Bytes) == ARCHIVE_OK
        // No padding after the central directory: the file ends where the zip does.
        && archive_write_set_bytes_in_last_block(Archive, 1) == ARCHIVE_OK
        && archive_write_open_fd(Archive, file_handle) == ARCHIVE_OK;
}

// Freeing a handle that was not closed makes libarchive close it first, which may still write, so
// the caller's file handle has to outlive the writer.
TZip_Writer::~TZip_Writer()
{
    if (Archive)
        archive_write_free(Archive);
}

// Warnings pass: ARCHIVE_WARN is -20, so -20 is accepted and ARCHIVE_FAILED, -25, is not.
bool TZip_Writer::Check(int result)
{
    return Open && result >= ARCHIVE_WARN;
}

bool TZip_Writer::Add_Folder(const QString& path, qint64 modified_secs)
{
    if (!Open)
        return false;
    TEntry entry;
    archive_entry_set_pathname_utf8(entry.Entry, (path + QLatin1Char('/')).toUtf8().constData());
    archive_entry_set_filetype(entry.Entry, AE_IFDIR);
    archive_entry_set_perm(entry.Entry, 0755);
    archive_entry_set_mtime(entry.Entry, modified_secs, 0);
    return Check(archive_write_header(Archive, entry.Entry));
}

bool TZip_Writer::Begin_File(const QString& path, qint64 size, qint64 modified_secs, bool compress)
{
    if (!Open)
        return false;
    // Chosen member by member: the format's option may only be set before the first.
    if (!Check(compress ? archive_write_zip_set_compression_deflate(Archive)
                        : archive_write_zip_set_compression_store(Archive)))
        return false;
    TEntry entry;
    archive_entry_set_pathname_utf8(entry.Entry, path.toUtf8().constData());
    archive_entry_set_filetype(entry.Entry, AE_IFREG);
    archive_entry_set_perm(entry.Entry, 0644);
    archive_entry_set_size(entry.Entry, size);
    archive_entry_set_mtime(entry.Entry, modified_secs, 0);
    return Check(archive_write_header(Archive, entry.Entry));
}

// libarchive may take less than it is offered: if 60000 of 100000 bytes go out, the next round
// offers the remaining 40000. A result of 0 counts as failure, since the loop would otherwise
// never end. Call it only after Begin_File() succeeded.
bool TZip_Writer::Write(const char* data, qint64 size)
{
    while (size > 0) {
        const la_ssize_t written = archive_write_data(Archive, data, size_t(size));
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool TZip_Writer::Close()
{
    if (!Open)
        return false;
    // Cleared before the attempt, so a second Close() or a late member is refused even when
    // closing fails.
    Open = false;
    return archive_write_close(Archive) == ARCHIVE_OK;
}

int TZip_Writer::Error_Number() const
{
    return Archive ? archive_errno(Archive) : 0;
}

QString TZip_Writer::Error_Text() const
{
    return Archive_Text(Archive);
}

TZip_Reader::TZip_Reader() : Archive(archive_read_new())
{
    if (Archive)
        archive_read_support_format_zip_seekable(Archive);
}

TZip_Reader::~TZip_Reader()
{
    if (Archive)
        archive_read_free(Archive);
}

bool TZip_Reader::Open(const QString& path)
{
    return Archive && archive_read_open_filename(Archive, QFile::encodeName(path).constData(), Block_Bytes) == ARCHIVE_OK;
}

TZip_Reader::TNext TZip_Reader::Next(TZip_Member& member)
{
    archive_entry* entry = nullptr;
    const int result = archive_read_next_header(Archive, &entry);
    if (result == ARCHIVE_EOF)
        return TNext::End;
    // A header that comes with a mere warning is still delivered as a member.
    if (result < ARCHIVE_WARN || entry == nullptr)
        return TNext::Failed;
    const char* utf8 = archive_entry_pathname_utf8(entry);
    const char* raw = archive_entry_pathname(entry);
    member = {};
    member.Raw_Path = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
    const auto type = archive_entry_filetype(entry);
    // A hard link can carry the type of a regular file, so the type alone would let it pass as
    // one.
    const bool linked = archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr;
    member.Is_File = type == AE_IFREG && !linked;
    member.Is_Folder = type == AE_IFDIR && !linked;
    member.Is_Other = !member.Is_File && !member.Is_Folder;
    member.Is_Encrypted = archive_entry_is_encrypted(entry) != 0;
    // -1 tells an unknown size from an empty member's 0.
    member.Size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    return TNext::Member;
}

qint64 TZip_Reader::Read(char* buffer, qint64 size)
{
    const la_ssize_t read = archive_read_data(Archive, buffer, size_t(size));
    return read < 0 ? -1 : qint64(read);
}

int TZip_Reader::Error_Number() const
{
    return Archive ? archive_errno(Archive) : 0;
}

QString TZip_Reader::Error_Text() const
{
    return Archive_Text(Archive);
}
