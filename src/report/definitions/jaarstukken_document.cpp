/*
 * Builds the annual accounts as one ReportBook. Each part report is filled, its document is
 * generated, and that document is appended under its title. build() first resets the book and
 * reads last year's archive into m_previous, because addIncomeStatement() passes it on. It then
 * adds the cover, balance sheet, income statement, budget comparison, open items, notes and
 * signatures in that order, and stops at the first part that fails. Each report that offers it has
 * its own page numbers switched off before it is added.
 */
#include "report/definitions/jaarstukken_document.h"

#include "core/annualaccounts/budget_of_year.h"
#include "core/annualaccounts/income_statement_columns.h"
#include "core/budget/budget_comparison.h"
#include "core/budget/budget_lines.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/free_page_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/jaarstukken_pages.h"
#include "report/definitions/open_items_report.h"
#include "report/definitions/progress_report.h"
#include "report/definitions/statement_columns_report.h"
#include "report/report_page_frame.h"

namespace {
// Wraps a part's failure reason in a message that names the part.
Result unreadable(const QString& title, const QString& why)
{
    return Result::failure(
        QStringLiteral("Het onderdeel \"%1\" kon niet worden aangemaakt. %2").arg(title, why));
}

// Numbers the rows from 1 and adds each row to the chart's bars as well as to the table. The
// titles and the chart are placed only after all rows are in.
void fillProgress(ProgressReport& report, const QList<BudgetComparisonRow>& rows,
                  const QString& year, const QString& name)
{
    report.frame().setPageNumbersShown(false);
    // Marks the comparison as built, so the report prints rows instead of saying there are none.
    report.clear();
    int counter = 1;
    for (const BudgetComparisonRow& row : rows) {
        report.addBars(row);
        report.vuljuisteregel(counter++, row);
    }
    report.setTitles(year, name);
    report.placeChart();
}
} // namespace

JaarstukkenDocument::JaarstukkenDocument(DataModule& data, const Settings& settings)
    : m_data(data), m_settings(settings)
{
}

QString JaarstukkenDocument::fileBaseName(const QString& year)
{
    return QStringLiteral("Jaarstukken %1").arg(year.trimmed());
}

Result JaarstukkenDocument::addReport(BandedReport& report, const QString& title)
{
    // A null document means the report could not run. Its runError() becomes the reason, and
    // nothing is appended.
    const std::shared_ptr<ReportDocument> part = report.generate();
    if (!part)
        return unreadable(title, report.runError());
    m_book.append(*part, title);
    return Result::success();
}

Result JaarstukkenDocument::addStatements(const QString& year)
{
    BalanceSheetReport balance(m_data, m_settings);
    balance.frame().setPageNumbersShown(false);
    // Comparing is switched on so the balance sheet stands beside last year's end when that
    // archive exists.
    balance.setComparing(true);
    // toonsaldo() has to run before generate(), because it reads the accounts and sets the
    // report's texts.
    if (const Result filled = balance.toonsaldo(year); !filled)
        return unreadable(QString::fromLatin1(BalanceTitle), filled.error);
    if (Result added = addReport(balance, QString::fromLatin1(BalanceTitle)); !added)
        return added;
    return addIncomeStatement(year);
}

// Beside the budget and last year when there is either; the statement of its own otherwise.
Result JaarstukkenDocument::addIncomeStatement(const QString& year)
{
    const QString title = QString::fromLatin1(IncomeStatementTitle);
    // Builds the columns once. compares() then chooses a StatementColumnsReport when there is a
    // budget or last year to set beside; otherwise the plain statement is used.
    const IncomeStatementColumns columns = IncomeStatementColumns::build(
        m_data, year, m_settings.options().CombinedGroup440, m_previous);
    if (!columns.result)
        return unreadable(title, columns.result.error);
    if (columns.compares()) {
        StatementColumnsReport list(title, m_settings);
        list.fill(columns.heads, columns.rows, year);
        return addReport(list, title);
    }
    IncomeStatementReport statement(m_data, m_settings);
    statement.frame().setPageNumbersShown(false);
    if (const Result filled = statement.toonsaldo(year); !filled)
        return unreadable(QString::fromLatin1(IncomeStatementTitle), filled.error);
    return addReport(statement, QString::fromLatin1(IncomeStatementTitle));
}

Result JaarstukkenDocument::addBudget(const QString& year)
{
    // A read error fails the whole document. A year without a budget just leaves out both budget
    // parts and succeeds.
    const BudgetOfYear budget = BudgetOfYear::read(m_data, year);
    if (!budget.result)
        return budget.result;
    if (!budget.found)
        return Result::success();
    const BudgetLines lines = BudgetLines::read(m_data);
    if (!lines.result)
        return lines.result;
    const BudgetComparison comparison = BudgetComparison::build(lines, budget.figures);
    // The income side is added before the expenses side, each with its own title, and the first
    // failure stops the rest.
    ProgressReport income(ProgressReport::Kind::Income, m_settings);
    fillProgress(income, comparison.income, year, budget.name);
    if (Result added = addReport(income, QString::fromLatin1(BudgetIncomeTitle)); !added)
        return added;
    ProgressReport expenses(ProgressReport::Kind::Expenses, m_settings);
    fillProgress(expenses, comparison.expenses, year, budget.name);
    return addReport(expenses, QString::fromLatin1(BudgetExpensesTitle));
}

Result JaarstukkenDocument::addOpenItems()
{
    // Receivables and payables each come from their own table.
    OpenItemsReport receivables(OpenItemsReport::Kind::Receivables, m_data.ontvangentabel,
                                m_settings);
    receivables.frame().setPageNumbersShown(false);
    if (Result added = addReport(receivables, QString::fromLatin1(ReceivablesTitle)); !added)
        return added;
    OpenItemsReport payables(OpenItemsReport::Kind::Payables, m_data.betalentabel, m_settings);
    payables.frame().setPageNumbersShown(false);
    return addReport(payables, QString::fromLatin1(PayablesTitle));
}

std::shared_ptr<ReportDocument>
JaarstukkenDocument::build(const QString& year, const QTextDocument& notes, Result* result)
{
    // The reset lets a second build() start from an empty book. A failure to read last year's
    // archive does not stop the build; comparisonNote() reports it.
    m_book = ReportBook();
    m_previous = PreviousYearBook::read(m_data, PreviousYearBook::yearBefore(year));
    // Each part runs only while the previous ones succeeded, so `outcome` carries the first
    // failure.
    Result outcome =
        addReport(*JaarstukkenPages::cover(m_settings, year), QString::fromLatin1(CoverTitle));
    if (outcome)
        outcome = addStatements(year);
    if (outcome)
        outcome = addBudget(year);
    if (outcome)
        outcome = addOpenItems();
    if (outcome)
        outcome = addReport(*JaarstukkenPages::notes(m_settings, year, notes),
                            QString::fromLatin1(JaarstukkenPages::NotesTitle));
    if (outcome)
        outcome = addReport(*JaarstukkenPages::signatures(m_settings, year),
                            QString::fromLatin1(JaarstukkenPages::SignaturesTitle));
    // The caller may pass no `result`; the null return still signals failure.
    if (result)
        *result = outcome;
    if (!outcome)
        return nullptr;
    // The book is named after the year, and its title adds the association's name after an en
    // dash.
    return m_book.finish(fileBaseName(year), fileBaseName(year) + QStringLiteral(" \u2013 ") +
                                                 m_settings.AssociationName());
}
