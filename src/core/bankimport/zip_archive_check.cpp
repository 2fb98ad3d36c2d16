/*
 * Checks a zip archive's directory from its raw bytes. isSound finds the end record, then walks
 * the directory entries it counts. For each entry it checks the sizes and the local header the
 * entry points to. The first entry outside the bytes or over the limits fails the archive.
 */
#include "core/bankimport/zip_archive_check.h"

namespace {
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr qsizetype kEndRecordSize = 22;
constexpr qsizetype kDirectoryEntrySize = 46;
constexpr qsizetype kLocalHeaderSize = 30;
// Deflate cannot shrink text further than this; more is a zip bomb.
constexpr qint64 kMaxRatio = 1100;

quint32 read16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    // Zip numbers are little-endian. The caller must make sure at + 2 lies within the bytes, which
    // isSound and localHeaderIsSound do through fits() or the end record's position.
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 read32(const QByteArray& bytes, qsizetype at)
{
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

bool fits(const QByteArray& bytes, qint64 at, qint64 length)
{
    return at >= 0 && length >= 0 && at + length <= bytes.size();
}

qsizetype endRecordOf(const QByteArray& bytes)
{
    // Searching backward finds the record nearest the end. A file shorter than kEndRecordSize
    // starts below 0 and returns -1.
    for (qsizetype at = bytes.size() - kEndRecordSize; at >= 0; --at)
        if (read32(bytes, at) == kEndOfDirectory)
            return at;
    return -1;
}

bool sizesAreSane(qint64 packed, qint64 unpacked, qint64 maxEntryBytes)
{
    // Example: a packed size of 1000 allows at most 1,101,100 unpacked bytes; the +1 lets an empty
    // packed entry unpack to at most kMaxRatio bytes.
    return unpacked <= maxEntryBytes && unpacked <= (packed + 1) * kMaxRatio;
}

bool localHeaderIsSound(const QByteArray& bytes, qint64 offset, qint64 packed, qint64 unpacked,
                        qint64 maxEntryBytes)
{
    if (!fits(bytes, offset, kLocalHeaderSize) || read32(bytes, offset) != kLocalHeader)
        return false;
    const qint64 localPacked = read32(bytes, offset + 18);
    const qint64 localUnpacked = read32(bytes, offset + 22);
    const qint64 dataStart =
        offset + kLocalHeaderSize + read16(bytes, offset + 26) + read16(bytes, offset + 28);
    // A local unpacked size of 0 is accepted and left to the directory's size; any other value
    // must equal it.
    return fits(bytes, dataStart, packed) &&
           sizesAreSane(localPacked, localUnpacked, maxEntryBytes) &&
           (localUnpacked == 0 || localUnpacked == unpacked);
}
} // namespace

bool ZipArchiveCheck::isSound(const QByteArray& bytes, qint64 maxEntryBytes)
{
    const qsizetype end = endRecordOf(bytes);
    if (end < 0)
        return false;
    const quint32 count = read16(bytes, end + 10);
    qint64 at = read32(bytes, end + 16);
    for (quint32 i = 0; i < count; ++i) {
        if (!fits(bytes, at, kDirectoryEntrySize) || read32(bytes, at) != kDirectoryEntry)
            return false;
        const qint64 packed = read32(bytes, at + 20);
        const qint64 unpacked = read32(bytes, at + 24);
        const qint64 offset = read32(bytes, at + 42);
        if (!sizesAreSane(packed, unpacked, maxEntryBytes) ||
            !localHeaderIsSound(bytes, offset, packed, unpacked, maxEntryBytes))
            return false;
        // The next entry starts after this one's name, extra field and comment.
        at += kDirectoryEntrySize + read16(bytes, at + 28) + read16(bytes, at + 30) +
              read16(bytes, at + 32);
    }
    return true;
}
