/*
 * Reads one worksheet of a member workbook into a MemberSheet and picks the reader by the file
 * suffix alone. CSV goes through CsvSheetReader; xlsx and ods go through the orcus filters, which
 * feed a SheetImportFactory aimed at the wanted sheet. read first checks for a readable regular
 * file, then picks the kind and hands off to a reader. On success it names the sheet after the
 * file. Each failure returns a Dutch message and leaves the sheet as a default MemberSheet.
 */
#include "core/members/spreadsheet/member_workbook.h"

#include "core/members/spreadsheet/csv_sheet_reader.h"
#include "core/members/spreadsheet/sheet_import_factory.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {
enum class Kind
{
    Xlsx,
    Ods,
    Csv,
    Unknown,
};

// Only the suffix counts, compared in lower case: "Leden.XLSX" is Xlsx. The file's contents are
// not looked at here, so a misnamed file fails later in the reader.
Kind kindOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return Kind::Xlsx;
    if (suffix == QLatin1String("ods"))
        return Kind::Ods;
    if (suffix == QLatin1String("csv"))
        return Kind::Csv;
    return Kind::Unknown;
}

Result readCsv(const QString& fileName, int sheetNumber, MemberSheet& sheet)
{
    // A CSV file holds one table, so any sheet number other than 1 is refused before the file is
    // opened.
    if (sheetNumber != 1)
        return Result::failure(QStringLiteral("Een CSV-bestand heeft maar één blad. Kies "
                                              "Excelblad 1 en koppel opnieuw."));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Het bestand %1 kan niet gelezen worden: %2")
                                   .arg(QFileInfo(fileName).fileName(), file.errorString()));
    // The whole file is read into memory, and the reader turns those bytes into the sheet.
    sheet = CsvSheetReader::read(file.readAll());
    return Result::success();
}

Result readWithLibrary(Kind kind, const QString& fileName, int sheetNumber, MemberSheet& sheet)
{
    // The factory takes a zero-based index, so sheet 1 (the leftmost) becomes 0.
    SheetImportFactory factory(sheet, sheetNumber - 1);
    try {
        // orcus takes a std::string path, so the name is converted to the local file-name encoding
        // first.
        const std::string path = QFile::encodeName(fileName).toStdString();
        if (kind == Kind::Xlsx) {
            orcus::orcus_xlsx filter(&factory);
            filter.read_file(path);
        } else {
            orcus::orcus_ods filter(&factory);
            filter.read_file(path);
        }
    } catch (const std::exception&) {
        // A failed parse may already have stored cells, so the sheet is reset to keep partial data
        // from reaching the caller.
        sheet = MemberSheet();
        return Result::failure(QStringLiteral("Het bestand %1 kan niet als werkmap gelezen worden. "
                                              "Is het beschadigd of van een ander type dan de "
                                              "naam zegt?")
                                   .arg(QFileInfo(fileName).fileName()));
    }
    // The factory counts the sheets it met while reading. Asking for sheet 3 of a two-sheet
    // workbook reads the whole file, then fails here with a message that reports 2.
    if (factory.sheetCount() < sheetNumber) {
        sheet = MemberSheet();
        return Result::failure(QStringLiteral("De werkmap %1 heeft geen blad %2; ze heeft er %3.")
                                   .arg(QFileInfo(fileName).fileName())
                                   .arg(sheetNumber)
                                   .arg(factory.sheetCount()));
    }
    return Result::success();
}
} // namespace

QString MemberWorkbook::openFilter()
{
    return QStringLiteral("Werkmappen (*.xlsx *.ods *.csv);;Excel-werkmap (*.xlsx);;"
                          "OpenDocument-werkblad (*.ods);;CSV-bestand (*.csv)");
}

QString MemberWorkbook::saveFilter()
{
    return QStringLiteral("Excel-werkmap (*.xlsx);;OpenDocument-werkblad (*.ods);;"
                          "CSV-bestand (*.csv)");
}

Result MemberWorkbook::read(const QString& fileName, int sheetNumber, MemberSheet& sheet)
{
    // The reset comes first, so every early return below hands back an empty sheet.
    sheet = MemberSheet();
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        return Result::failure(
            QStringLiteral("Het bestand %1 bestaat niet of kan niet gelezen worden.")
                .arg(info.fileName()));
    const Kind kind = kindOf(fileName);
    Result result;
    if (kind == Kind::Unknown)
        return Result::failure(QStringLiteral("Fondirex leest werkmappen van het type .xlsx, .ods "
                                              "en .csv; %1 is geen van die. Sla het blad in uw "
                                              "rekenblad op als .xlsx en koppel dat bestand.")
                                   .arg(info.fileName()));
    if (kind == Kind::Csv)
        result = readCsv(fileName, sheetNumber, sheet);
    else
        result = readWithLibrary(kind, fileName, sheetNumber, sheet);
    // The file name becomes the sheet's name only on success.
    if (result)
        sheet.name = info.fileName();
    return result;
}
