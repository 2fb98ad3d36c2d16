/*
 * Writes the audit committee's five files into one folder in a fixed order: the year's accounts,
 * the journal as PDF, the journal as CSV, the open items as CSV and the bank reconciliation.
 * fileNames() gives their names by index 0 to 4, each with the year made usable in a file name.
 * Every writer passes its result through saved(), which records the file's name on success, so
 * after a failure written() lists exactly the files finished before it.
 */
#include "report/definitions/audit_committee_folder.h"

#include "core/annualaccounts/bank_reconciliation.h"
#include "core/annualaccounts/books_csv.h"
#include "core/annualaccounts/year_closing_date.h"
#include "core/data/data_module.h"
#include "core/settings/private_files.h"
#include "core/settings/settings.h"
#include "report/definitions/free_page_report.h"
#include "report/definitions/jaarstukken_document.h"
#include "report/definitions/jaarstukken_pages.h"
#include "report/definitions/journal_report.h"
#include "report/export_file.h"
#include "report/pdf_saver.h"
#include "report/report_page_frame.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString safeYear(const QString& year)
{
    QString safe = year.trimmed();
    for (QChar& c : safe)
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    return safe;
}

// Restores the journal's filter however the print ends: the journal overview shares it.
class UnfilteredScope
{
public:
    // Only a filtered table is switched; an unfiltered one is left as it is, and the destructor
    // turns the filter back on only in the filtered case.
    explicit UnfilteredScope(Table& table) : m_table(table), m_was(table.isFiltered())
    {
        if (m_was)
            m_table.setFiltered(false);
    }
    ~UnfilteredScope()
    {
        if (m_was)
            m_table.setFiltered(true);
    }
    // Not copyable, so the filter is restored exactly once.
    UnfilteredScope(const UnfilteredScope&) = delete;
    UnfilteredScope& operator=(const UnfilteredScope&) = delete;

private:
    Table& m_table;
    bool m_was;
};
} // namespace

AuditCommitteeFolder::AuditCommitteeFolder(DataModule& data, const Settings& settings,
                                           const StatementBalanceSource& statements)
    : m_data(data), m_settings(settings), m_statements(statements)
{
}

QStringList AuditCommitteeFolder::fileNames(const QString& year)
{
    const QString y = safeYear(year);
    return {QStringLiteral("Jaarstukken %1.pdf").arg(y), QStringLiteral("Journaal %1.pdf").arg(y),
            QStringLiteral("Journaal %1.csv").arg(y),
            QStringLiteral("Openstaande posten %1.csv").arg(y),
            QStringLiteral("Aansluiting bankrekeningen %1.pdf").arg(y)};
}

Result AuditCommitteeFolder::saved(const Result& written, const QString& path)
{
    // A failure passes through unchanged and records nothing.
    if (!written)
        return written;
    // Only the bare file name is kept, without the folder.
    m_written << QFileInfo(path).fileName();
    return Result::success();
}

Result AuditCommitteeFolder::write(const QString& folder, const QString& year,
                                   const QTextDocument& notes)
{
    // Cleared first, so written() reflects this call alone.
    m_written.clear();
    if (!PrivateFiles::makeDirectory(folder))
        return Result::failure(QStringLiteral("De map %1 kan niet worden gemaakt.").arg(folder));
    if (Result r = writeJaarstukken(folder, year, notes); !r)
        return r;
    if (Result r = writeJournal(folder, year); !r)
        return r;
    Result read;
    // The open items are read before anything is written for them; a read failure stops the run
    // with its own message.
    const QByteArray items = BooksCsv::openItems(m_data, &read);
    if (!read)
        return read;
    if (Result r = writeCsv(QDir(folder).filePath(fileNames(year).at(3)), items); !r)
        return r;
    return writeReconciliation(folder, year);
}

Result AuditCommitteeFolder::writeJaarstukken(const QString& folder, const QString& year,
                                              const QTextDocument& notes)
{
    JaarstukkenDocument jaarstukken(m_data, m_settings);
    Result built;
    const auto document = jaarstukken.build(year, notes, &built);
    // An empty result means building failed, and built carries the reason.
    if (!document)
        return built;
    const QString path = QDir(folder).filePath(fileNames(year).at(0));
    return saved(PdfSaver::save(*document, path), path);
}

Result AuditCommitteeFolder::writeJournal(const QString& folder, const QString& year)
{
    const QStringList names = fileNames(year);
    {
        UnfilteredScope all(m_data.journaaltabel);
        JournalReport journal(m_data.journaaltabel, m_settings);
        journal.frame().setReportYear(year);
        const QString path = QDir(folder).filePath(names.at(1));
        if (Result r = saved(journal.saveAsPdf(path), path); !r)
            return r;
    }
    Result read;
    const QByteArray csv = BooksCsv::journal(m_data, &read);
    if (!read)
        return read;
    return writeCsv(QDir(folder).filePath(names.at(2)), csv);
}

Result AuditCommitteeFolder::writeCsv(const QString& path, const QByteArray& bytes)
{
    return saved(ExportFile::write(path, bytes), path);
}

Result AuditCommitteeFolder::writeReconciliation(const QString& folder, const QString& year)
{
    // The closing date follows from the year and the start month of the book year in the options.
    const QDate closing = YearClosingDate::of(year, m_settings.options().BookYearStartMonth);
    const BankReconciliation figures = BankReconciliation::build(m_data, m_statements, closing);
    if (!figures.result)
        return figures.result;
    auto page = JaarstukkenPages::reconciliation(m_settings, year, figures);
    const QString path = QDir(folder).filePath(fileNames(year).at(4));
    return saved(page->saveAsPdf(path), path);
}
