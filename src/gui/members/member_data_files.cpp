/*
 * Writes one member's data to two files in folder that share a base name made from the member
 * number: the collected lines go first to a CSV and then into a report saved as PDF. The first
 * step that fails returns its result, and a PDF failure names the file. On success, written
 * receives the two file names, PDF first.
 */
#include "gui/members/member_data_files.h"

#include "core/data/data_module.h"
#include "core/members/member_data_export.h"
#include "core/members/member_number.h"
#include "core/settings/settings.h"
#include "report/definitions/member_data_report.h"

#include <QDir>
#include <QFile>

Result MemberDataFiles::write(DataModule& data, const Settings& settings, qint64 rowId,
                              const QString& folder, QStringList* written)
{
    QList<MemberDataLine> lines;
    if (const Result collected =
            MemberDataExport(data, settings.memberCaptions()).collect(rowId, lines);
        !collected)
        return collected;
    // The member number, looked up from the row id, gives the base name of both files.
    const int number = MemberNumber::of(data.Database1, rowId);
    const QString base = MemberDataExport::baseName(number);
    const QDir dir(folder);
    const QString csv = base + QStringLiteral(".csv");
    if (const Result saved = MemberDataExport::writeCsv(lines, dir.filePath(csv)); !saved)
        return saved;
    const QString pdf = base + QStringLiteral(".pdf");
    MemberDataReport report(settings);
    report.setLines(number, lines);
    if (const Result saved = report.saveAsPdf(dir.filePath(pdf)); !saved)
        return Result::failure(
            QStringLiteral("Het bestand %1 kan niet geschreven worden. %2").arg(pdf, saved.error));
    // The PDF is limited to read and write by its owner.
    QFile::setPermissions(dir.filePath(pdf), QFile::ReadOwner | QFile::WriteOwner);
    // written may be null, in which case the names are not passed back.
    if (written)
        *written = {pdf, csv};
    return Result::success();
}
