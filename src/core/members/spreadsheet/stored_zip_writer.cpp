/*
 * Builds a zip archive in memory. add appends each entry's local header, name and raw data to a
 * body, and remembers the entry's CRC, size, date and offset. finish copies that body and appends
 * the central directory and end record built from the remembered entries. Entries are never
 * compressed, so both size fields in each header are the data length. add may be called any number
 * of times before finish, and finish leaves the writer unchanged.
 */
#include "core/members/spreadsheet/stored_zip_writer.h"

#include <array>
#include <tuple>
#include <utility>

namespace {
void put16(QByteArray& out, quint32 value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// General-purpose flag bit 11, marking entry names as UTF-8.
constexpr quint32 kUtf8Names = 0x0800;
constexpr quint32 kVersion = 20;
// 1 January 2000, 00:00, in the archive's DOS form: the content, not the moment, matters.
constexpr quint32 kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

// The DOS form holds local time from 1980 to 2107 in two-second steps.
std::pair<quint32, quint32> dosTimeAndDate(const QDateTime& moment)
{
    if (!moment.isValid())
        return {0, kDosDate};
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    if (date.year() < 1980 || date.year() > 2107)
        return {0, kDosDate};
    // Seconds are kept in two-second steps: 14:30:45 becomes (14<<11)|(30<<5)|22.
    return {quint32((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2)),
            quint32(((date.year() - 1980) << 9) | (date.month() << 5) | date.day())};
}
} // namespace

quint32 StoredZipWriter::crc32(const QByteArray& data)
{
    // Builds the reflected CRC-32 table once, on first use: each entry is the byte's remainder
    // after eight shift-and-xor steps with the polynomial.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void StoredZipWriter::add(const QString& name, const QByteArray& data, const QDateTime& modified)
{
    Entry entry;
    std::tie(entry.dosTime, entry.dosDate) = dosTimeAndDate(modified);
    entry.name = name.toUtf8();
    entry.crc = crc32(data);
    entry.size = quint32(data.size());
    // This is where the local header starts in the body; the central directory points back to it.
    entry.offset = quint32(m_body.size());
    put32(m_body, 0x04034b50);
    put16(m_body, kVersion);
    put16(m_body, kUtf8Names);
    put16(m_body, 0); // stored
    put16(m_body, entry.dosTime);
    put16(m_body, entry.dosDate);
    put32(m_body, entry.crc);
    put32(m_body, entry.size);
    put32(m_body, entry.size);
    put16(m_body, quint32(entry.name.size()));
    put16(m_body, 0);
    m_body += entry.name;
    m_body += data;
    m_entries << entry;
}

QByteArray StoredZipWriter::finish() const
{
    QByteArray out = m_body;
    // The directory follows right after the last entry's data; the end record gives its start and
    // size.
    const quint32 directoryStart = quint32(out.size());
    for (const Entry& entry : m_entries) {
        put32(out, 0x02014b50);
        put16(out, kVersion);
        put16(out, kVersion);
        put16(out, kUtf8Names);
        put16(out, 0);
        put16(out, entry.dosTime);
        put16(out, entry.dosDate);
        put32(out, entry.crc);
        put32(out, entry.size);
        put32(out, entry.size);
        put16(out, quint32(entry.name.size()));
        put16(out, 0); // extra
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, 0); // external attributes
        put32(out, entry.offset);
        out += entry.name;
    }
    const quint32 directorySize = quint32(out.size()) - directoryStart;
    put32(out, 0x06054b50);
    // Both disk numbers are zero, for a single-part archive.
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(m_entries.size()));
    put16(out, quint32(m_entries.size()));
    put32(out, directorySize);
    put32(out, directoryStart);
    put16(out, 0);
    return out;
}
