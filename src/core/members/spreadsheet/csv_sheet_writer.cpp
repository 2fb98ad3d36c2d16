#include "core/members/spreadsheet/csv_sheet_writer.h"

#include <QFile>
#include <QFileInfo>

namespace {
void appendCell(QByteArray& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // A comma is quoted too, so a reader that guesses the separator cannot take it for one.
    const bool quote = bytes.contains(';') || bytes.contains(',') || bytes.contains('"') ||
                       bytes.contains('\n') || bytes.contains('\r');
    if (!quote) {
        out += bytes;
        return;
    }
    out += '"';
    for (const char byte : bytes) {
        if (byte == '"')
            out += '"';
        out += byte;
    }
    out += '"';
}

template <typename Cells> void appendRow(QByteArray& out, const Cells& cells)
{
    bool first = true;
    for (const QString& text : cells) {
        if (!first)
            out += ';';
        first = false;
        appendCell(out, text);
    }
    out += "\r\n";
}
} // namespace

QByteArray CsvSheetWriter::bytes(const SheetTable& table)
{
    QByteArray out("\xEF\xBB\xBF");
    appendRow(out, table.headers);
    for (const MemberSheet::Row& row : table.rows)
        appendRow(out, row);
    return out;
}

Result CsvSheetWriter::write(const QString& fileName, const SheetTable& table)
{
    QFile file(fileName);
    const QByteArray data = bytes(table);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() ||
        !file.flush())
        return Result::failure(QStringLiteral("Het bestand %1 kan niet geschreven worden: %2")
                                   .arg(QFileInfo(fileName).fileName(), file.errorString()));
    return Result::success();
}
