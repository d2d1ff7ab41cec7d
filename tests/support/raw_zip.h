#pragma once
// A zip archive written byte by byte, for tests that need archives no honest tool makes:
// members named "../x" or "/x", symbolic links, names given twice, a member that declares
// another size than it holds. Members are stored, or deflated on request; each says it was
// made on Unix, so that its mode (a link's S_IFLNK) travels in the high half of its
// external attributes, as zip tools read it.

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

struct TRaw_Member
{
    QString Name;
    QByteArray Data;
    // The Unix mode: a file's by default, S_IFLNK | 0777 for a link whose target is Data.
    quint32 Mode = S_IFREG | 0644;
    // Deflated (method 8) rather than stored: a few bytes that inflate to many.
    bool Deflate = false;
    // The uncompressed size the headers declare; -1 for the true one.
    qint64 Declared_Size = -1;
};

// The raw deflate stream of `data`: zlib's, as qCompress makes it, without qCompress's
// length prefix, the zlib header and the Adler-32 trailer.
inline QByteArray Raw_Deflate(const QByteArray& data)
{
    const QByteArray zlib = qCompress(data, 9);
    return zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
}

inline quint32 Raw_Zip_Crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray Raw_Zip(const QList<TRaw_Member>& members)
{
    const auto put16 = [](QByteArray& out, quint32 value) {
        out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
    };
    const auto put32 = [&](QByteArray& out, quint32 value) {
        put16(out, value & 0xFFFF);
        put16(out, value >> 16);
    };
    QByteArray archive;
    QByteArray directory;
    for (const TRaw_Member& member : members) {
        const QByteArray name = member.Name.toUtf8();
        const quint32 crc = Raw_Zip_Crc32(member.Data);
        const quint32 offset = quint32(archive.size());
        const QByteArray stored = member.Deflate ? Raw_Deflate(member.Data) : member.Data;
        const quint32 method = member.Deflate ? 8 : 0;
        const quint32 size = quint32(member.Declared_Size >= 0 ? member.Declared_Size : member.Data.size());
        // Local header: version 2.0, UTF-8 names, no time.
        put32(archive, 0x04034b50);
        put16(archive, 20);
        put16(archive, 0x0800);
        put16(archive, method);
        put32(archive, 0);
        put32(archive, crc);
        put32(archive, quint32(stored.size()));
        put32(archive, size);
        put16(archive, quint32(name.size()));
        put16(archive, 0);
        archive.append(name).append(stored);
        // Central directory entry, made on Unix (3).
        put32(directory, 0x02014b50);
        put16(directory, (3 << 8) | 20);
        put16(directory, 20);
        put16(directory, 0x0800);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, quint32(stored.size()));
        put32(directory, size);
        put16(directory, quint32(name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, member.Mode << 16);
        put32(directory, offset);
        directory.append(name);
    }
    const quint32 directory_offset = quint32(archive.size());
    archive.append(directory);
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, quint32(members.size()));
    put16(archive, quint32(members.size()));
    put32(archive, quint32(directory.size()));
    put32(archive, directory_offset);
    put16(archive, 0);
    return archive;
}
