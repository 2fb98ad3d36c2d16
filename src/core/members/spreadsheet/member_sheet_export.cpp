/*
 * Gathers the members the filter leaves into a SheetTable, one row per record with the layout's 22
 * fields and the member number. It then writes the table as ods, csv or xlsx, chosen by the file's
 * suffix. The data goes first into a ".deel" file beside the target; that file is restricted and
 * then renamed over the target. Any failure removes the partial file, and on every outcome the
 * cursor is put back on the first record.
 */
#include "core/members/spreadsheet/member_sheet_export.h"

#include "core/members/member_number.h"
#include "core/members/spreadsheet/csv_sheet_writer.h"
#include "core/members/spreadsheet/member_sheet_layout.h"
#include "core/members/spreadsheet/ods_sheet_writer.h"
#include "core/members/spreadsheet/xlsx_sheet_writer.h"
#include "core/settings/private_files.h"
#include "core/store/table.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
// Any suffix other than ods or csv, an empty one included, goes to the xlsx writer.
Result writeAs(const QString& fileName, const QString& suffix, const SheetTable& table)
{
    if (suffix == QLatin1String("ods"))
        return OdsSheetWriter::write(fileName, table);
    if (suffix == QLatin1String("csv"))
        return CsvSheetWriter::write(fileName, table);
    return XlsxSheetWriter::write(fileName, table);
}
} // namespace

Result MemberSheetExport::collect(Table& members, SheetTable& table)
{
    if (!members.isActive())
        return Result::failure(QStringLiteral("De ledentabel is niet geopend."));
    // Posting first stores a pending edit, so the export holds what the window shows.
    if (!members.post())
        return Result::failure(members.lastError());
    table.headers = MemberSheetLayout::exportHeaders();
    table.rows.clear();
    QList<int> fields;
    // Field positions are looked up once, in layout order, so column c of every row reads
    // fields[c].
    for (const QString& field : MemberSheetLayout::fields())
        fields << members.schema().fieldIndex(field);
    const int count = members.recordCount();
    table.rows.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        MemberSheet::Row cells;
        for (int column = 0; column < MemberSheet::Columns; ++column) {
            QString error;
            // The first value error stops the collection and leaves the table partly filled.
            cells[size_t(column)] = members.valueAt(row, fields[column], &error).toString();
            if (!error.isEmpty())
                return Result::failure(error);
        }
        // A member without a number (0) leaves column W empty.
        if (const int number = MemberNumber::of(*members.database(), members.rowIdAt(row));
            number > 0)
            cells[size_t(MemberSheet::NumberColumn)] = QString::number(number);
        table.rows.push_back(std::move(cells));
    }
    return Result::success();
}

Result MemberSheetExport::write(Table& members, const QString& fileName, int* written)
{
    SheetTable table;
    Result result = collect(members, table);
    if (result) {
        // Written beside its place first, so a failure never leaves half a file under the name.
        const QString part = fileName + QStringLiteral(".deel");
        // The xlsx library makes its file with the umask's rights: it finds it made already.
        QFile::remove(part);
        // The empty file is created first, so PrivateFiles sets its rights before the writer opens
        // it.
        PrivateFiles::createEmpty(part);
        result = writeAs(part, QFileInfo(fileName).suffix().toLower(), table);
        if (result && !PrivateFiles::restrict(part))
            result = Result::failure(QStringLiteral("Het bestand %1 kan niet afgeschermd worden.")
                                         .arg(QFileInfo(fileName).fileName()));
        // The rename puts the finished file under its final name; when it fails, the target is not
        // touched and the message suggests the file is still open elsewhere.
        if (result && std::rename(QFile::encodeName(part).constData(),
                                  QFile::encodeName(fileName).constData()) != 0)
            result = Result::failure(QStringLiteral("Het bestand %1 kan niet vervangen worden. Is "
                                                    "het nog geopend in een ander programma?")
                                         .arg(QFileInfo(fileName).fileName()));
        if (!result)
            QFile::remove(part);
        if (result && written)
            *written = int(table.rows.size());
    }
    // This line is reached on success and on failure alike, so callers always find the cursor on
    // the first member.
    members.first();
    return result;
}
