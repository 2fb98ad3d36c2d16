/*
 * Turns a sheet table into CSV bytes through CsvWriter, the header row first and then each member
 * row. It writes those bytes to a file that PrivateFiles opens, truncating any earlier content.
 */
#include "core/members/spreadsheet/csv_sheet_writer.h"

#include "core/csv/csv_writer.h"
#include "core/settings/private_files.h"

#include <QFile>
#include <QFileInfo>

QByteArray CsvSheetWriter::bytes(const SheetTable& table)
{
    CsvWriter csv;
    csv.addRow(table.headers);
    // Each fixed-size row is copied whole into a QStringList, so all kept columns are written, the
    // member number column included.
    for (const MemberSheet::Row& row : table.rows)
        csv.addRow(QStringList(row.begin(), row.end()));
    return csv.bytes();
}

Result CsvSheetWriter::write(const QString& fileName, const SheetTable& table)
{
    QFile file(fileName);
    const QByteArray data = bytes(table);
    // A short write or a failed flush counts as a failure, and the message carries the file's own
    // error text.
    if (!PrivateFiles::open(file, QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(data) != data.size() || !file.flush())
        return Result::failure(QStringLiteral("Het bestand %1 kan niet geschreven worden: %2")
                                   .arg(QFileInfo(fileName).fileName(), file.errorString()));
    return Result::success();
}
