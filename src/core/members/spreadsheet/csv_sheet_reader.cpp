#include "core/members/spreadsheet/csv_sheet_reader.h"

#include "core/csv/csv_writer.h"
#include <QStringDecoder>

namespace {
enum class Encoding
{
    Utf8,
    Windows1252,
};

// Windows-1252's characters at 0x80 to 0x9F; zero where the code page has none.
const char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Whether the bytes hold at least one well-formed UTF-8 sequence of two or more bytes: a file
// that does is a UTF-8 file, even when some of its rows are damaged.
bool hasUtf8Sequence(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char lead = data[i];
        int follow = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
            follow = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            follow = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            follow = 3;
        if (follow == 0 || i + follow >= size)
            continue;
        bool ok = true;
        for (int k = 1; k <= follow; ++k)
            ok = ok && (data[i + k] & 0xC0) == 0x80;
        if (ok)
            return true;
    }
    return false;
}

Encoding encodingOf(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError() || hasUtf8Sequence(bytes))
        return Encoding::Utf8;
    return Encoding::Windows1252;
}

// The cell's text; `ok` false when its bytes are no text of the file's encoding.
QString decode(const QByteArray& bytes, Encoding encoding, bool& ok)
{
    ok = !bytes.contains('\0');
    if (encoding == Encoding::Utf8) {
        // The file's byte order mark is gone already; one at the start of a cell is text.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        QString text = utf8(bytes);
        ok = ok && !utf8.hasError();
        return text;
    }
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        char16_t unit = code;
        if (code >= 0x80 && code <= 0x9F) {
            unit = kWindows1252High[code - 0x80];
            if (unit == 0)
                ok = false;
        }
        text.append(QChar(unit));
    }
    return text;
}

// Walks the records of the file byte by byte; the separator, quotes and line ends are ASCII,
// so they never occur inside a character of either encoding.
class CsvParser
{
public:
    CsvParser(const QByteArray& bytes, char separator, Encoding encoding)
        : m_bytes(bytes), m_separator(separator), m_encoding(encoding)
    {
    }

    void readInto(MemberSheet& sheet)
    {
        int row = 0;
        while (m_pos < m_bytes.size()) {
            ++row;
            readRecord(sheet, row);
        }
    }

private:
    void readRecord(MemberSheet& sheet, int row)
    {
        int column = 0;
        for (;;) {
            QByteArray cell;
            bool tooLong = false;
            const bool closed = readCell(cell, tooLong);
            store(sheet, row, column, cell, tooLong);
            if (!closed) {
                sheet.setRowError(row, QStringLiteral("een aanhalingsteken wordt niet gesloten"));
                return;
            }
            if (m_pos >= m_bytes.size())
                return;
            const char end = m_bytes[m_pos++];
            if (end == m_separator) {
                ++column;
                continue;
            }
            if (end == '\r' && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
                ++m_pos;
            return;
        }
    }

    // Reads one cell up to (not past) its separator or line end. False when the file ends
    // inside quotes.
    bool readCell(QByteArray& cell, bool& tooLong)
    {
        // A UTF-8 character takes at most four bytes.
        const qsizetype limit = qsizetype(MemberSheet::MaxCellLength) * 4;
        auto add = [&](char byte) {
            if (cell.size() < limit)
                cell.append(byte);
            else
                tooLong = true;
        };
        bool quoted = false;
        while (m_pos < m_bytes.size()) {
            const char byte = m_bytes[m_pos];
            if (quoted) {
                ++m_pos;
                if (byte != '"') {
                    add(byte);
                } else if (m_pos < m_bytes.size() && m_bytes[m_pos] == '"') {
                    add('"');
                    ++m_pos;
                } else {
                    quoted = false;
                }
                continue;
            }
            if (byte == m_separator || byte == '\n' || byte == '\r')
                return true;
            ++m_pos;
            if (byte == '"' && cell.isEmpty() && !tooLong)
                quoted = true;
            else
                add(byte);
        }
        return !quoted;
    }

    void store(MemberSheet& sheet, int row, int column, const QByteArray& cell, bool tooLong)
    {
        if (cell.isEmpty() && !tooLong)
            return;
        if (column >= MemberSheet::KeptColumns) {
            sheet.markUsed(row); // columns beyond W are never read
            return;
        }
        if (tooLong) {
            sheet.setRowError(row, MemberSheet::tooLongReason(column));
            return;
        }
        bool ok = true;
        const QString text = decode(cell, m_encoding, ok);
        if (!ok) {
            sheet.setRowError(row, QStringLiteral("de tekst in kolom %1 is geen leesbare tekst "
                                                  "(UTF-8 of Windows-1252)")
                                       .arg(QChar(u'A' + column)));
            return;
        }
        // What the program's own export guarded against formulas comes back as typed.
        sheet.setCell(row, column, CsvWriter::unguarded(text));
    }

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    char m_separator;
    Encoding m_encoding;
};
} // namespace

char CsvSheetReader::separatorOf(const QByteArray& bytes)
{
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    for (const char byte : bytes) {
        if (byte == '"')
            quoted = !quoted;
        else if (!quoted && (byte == '\n' || byte == '\r'))
            break;
        else if (!quoted && byte == ';')
            ++semicolons;
        else if (!quoted && byte == ',')
            ++commas;
    }
    return commas > semicolons ? ',' : ';';
}

MemberSheet CsvSheetReader::read(const QByteArray& bytes)
{
    MemberSheet sheet;
    qsizetype start = 0;
    Encoding encoding = Encoding::Utf8;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        start = 3;
    else
        encoding = encodingOf(bytes);
    const QByteArray body = start > 0 ? bytes.mid(start) : bytes;
    CsvParser parser(body, separatorOf(body), encoding);
    parser.readInto(sheet);
    return sheet;
}
