/*
 * Reads a zip archive held in memory. directory finds the end record by scanning backwards, walks
 * the central directory into Members and sorts them by name. forEach then unpacks each member
 * through unpack, which checks its local header and either copies the stored bytes or streams them
 * through zlib in inflate. Every byte produced passes through grow, which counts it against the
 * per-file limit and against m_total, reset at each forEach, and fails before appending once
 * either limit is passed.
 */
#include "core/bankimport/bounded_zip.h"

#include <algorithm>
#include <zlib.h>

namespace {
constexpr quint32 EndOfDirectory = 0x06054b50;
constexpr quint32 DirectoryEntry = 0x02014b50;
constexpr quint32 LocalHeader = 0x04034b50;
constexpr qsizetype EndRecordSize = 22;
constexpr qsizetype DirectoryEntrySize = 46;
constexpr qsizetype LocalHeaderSize = 30;
constexpr int Stored = 0;
constexpr int Deflated = 8;
constexpr qint64 ChunkBytes = 64 * 1024;

// Little-endian, as zip stores its numbers. The callers keep the bytes read inside the array, by
// fits or by the bounds of the scan.
quint32 read16(const QByteArray& bytes, qint64 at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 read32(const QByteArray& bytes, qint64 at)
{
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

// An array of 100 bytes fits 10 bytes at offset 90 but not 11; negative offsets and lengths never
// fit.
bool fits(const QByteArray& bytes, qint64 at, qint64 length)
{
    return at >= 0 && length >= 0 && at + length <= bytes.size();
}

Result damaged()
{
    return Result::failure(
        QStringLiteral("Het zip-bestand is beschadigd en kan niet worden gelezen."));
}

QString megabytes(qint64 bytes)
{
    // Whole megabytes, rounded down.
    return QString::number(bytes / (1024 * 1024));
}
} // namespace

Result BoundedZip::directory(QList<Member>* members) const
{
    qint64 end = -1;
    // Scans back from the last place a 22-byte record can start, so the record found last in the
    // file is used. An archive shorter than 22 bytes never enters the loop and is reported
    // damaged.
    for (qint64 at = m_archive.size() - EndRecordSize; at >= 0 && end < 0; --at)
        if (read32(m_archive, at) == EndOfDirectory)
            end = at;
    if (end < 0)
        return damaged();
    // The entry count is at offset 10 of the end record and the directory offset at offset 16.
    const quint32 count = read16(m_archive, end + 10);
    qint64 at = read32(m_archive, end + 16);
    for (quint32 i = 0; i < count; ++i) {
        // A count larger than the real number of entries runs into a missing signature or the end
        // of the array, and the archive is reported damaged.
        if (!fits(m_archive, at, DirectoryEntrySize) || read32(m_archive, at) != DirectoryEntry)
            return damaged();
        const qint64 nameLength = read16(m_archive, at + 28);
        if (!fits(m_archive, at + DirectoryEntrySize, nameLength))
            return damaged();
        Member member;
        member.flags = int(read16(m_archive, at + 8));
        member.method = int(read16(m_archive, at + 10));
        member.packed = read32(m_archive, at + 20);
        member.localHeader = read32(m_archive, at + 42);
        member.name = QString::fromUtf8(m_archive.mid(at + DirectoryEntrySize, nameLength));
        // Folders, whose names end in '/', are not listed but are still stepped over below.
        if (!member.name.endsWith(u'/'))
            members->append(member);
        // The next entry follows the fixed part, the name, the extra field and the comment.
        at += DirectoryEntrySize + nameLength + read16(m_archive, at + 30) +
              read16(m_archive, at + 32);
    }
    // Banks name the files of a period by date: read them in that order.
    std::sort(members->begin(), members->end(),
              [](const Member& a, const Member& b) { return a.name < b.name; });
    return Result::success();
}

Result BoundedZip::grow(const Member& member, QByteArray* bytes, const char* data, qint64 size)
{
    // The total counts a chunk even when it is refused. With 64 MB allowed and 63.99 MB already
    // held, a 64 KB chunk is refused before it is appended.
    m_total += size;
    if (bytes->size() + size > m_maxFileBytes)
        return Result::failure(
            QStringLiteral("Het zip-bestand is geweigerd: %1 pakt uit tot meer dan %2 MB, meer "
                           "dan een bankafschrift kan zijn. Er is niets ingelezen.")
                .arg(member.name, megabytes(m_maxFileBytes)));
    if (m_total > m_maxTotalBytes)
        return Result::failure(
            QStringLiteral("Het zip-bestand is geweigerd: het pakt uit tot meer dan %1 MB, meer "
                           "dan een jaar aan bankafschriften. Er is niets ingelezen.")
                .arg(megabytes(m_maxTotalBytes)));
    bytes->append(data, qsizetype(size));
    return Result::success();
}

Result BoundedZip::inflate(const Member& member, qint64 start, QByteArray* bytes)
{
    z_stream stream{};
    // Negative window bits select raw deflate without a zlib header, the form zip stores.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return damaged();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_archive.constData() + start));
    // Input is limited to the packed size, which unpack has already checked fits in the archive.
    stream.avail_in = uInt(member.packed);
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    Result result = Result::success();
    int status = Z_OK;
    // Each round inflates into the 64 KB chunk and passes what was written to grow. Z_STREAM_END
    // ends the loop after its last output is kept, and any other status besides Z_OK fails.
    while (status == Z_OK && result) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            result = damaged();
        else
            result = grow(member, bytes, chunk.constData(), chunk.size() - stream.avail_out);
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            result = damaged(); // the data ends before the stream does
    }
    // Runs on every path after a successful init, whether inflating failed or succeeded.
    inflateEnd(&stream);
    return result;
}

Result BoundedZip::unpack(const Member& member, QByteArray* bytes)
{
    const qint64 at = member.localHeader;
    // Flag bit 0 marks an encrypted member, which is refused, as is a local header without its
    // signature.
    if ((member.flags & 1) != 0 || !fits(m_archive, at, LocalHeaderSize) ||
        read32(m_archive, at) != LocalHeader)
        return damaged();
    // The data follows the local header's own name and extra field, whose lengths may differ from
    // the directory's.
    const qint64 start =
        at + LocalHeaderSize + read16(m_archive, at + 26) + read16(m_archive, at + 28);
    if (!fits(m_archive, start, member.packed))
        return damaged();
    if (member.method == Stored)
        return grow(member, bytes, m_archive.constData() + start, member.packed);
    if (member.method == Deflated)
        return inflate(member, start, bytes);
    return damaged();
}

Result BoundedZip::forEach(const Visit& visit)
{
    QList<Member> members;
    if (const Result listed = directory(&members); !listed)
        return listed;
    // Reset here so a second forEach counts from zero again.
    m_total = 0;
    for (const Member& member : std::as_const(members)) {
        // Local to each round, so this loop holds at most one unpacked file at a time.
        QByteArray bytes;
        if (const Result unpacked = unpack(member, &bytes); !unpacked)
            return unpacked;
        if (const Result visited = visit(member.name, bytes); !visited)
            return visited;
    }
    return Result::success();
}
