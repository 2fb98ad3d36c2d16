#pragma once

#include "core/books/previous_year_book.h"
#include "core/result.h"
#include "report/report_book.h"

#include <QStringList>
#include <memory>

class BandedReport;
class DataModule;
class QTextDocument;
class Settings;

// The year's accounts for the members' meeting as one document: the cover, the balance
// sheet (beside last year's end when last year's archive exists), the income and expenditure
// statement (as "Realisatie | Begroting | Realisatie vorig jaar" when the year has a budget
// or last year's archive exists), the budget set against the books when a
// budget for the year exists, the open receivables and payables, the notes and the
// signatures, numbered "Blad n van m" throughout.
class JaarstukkenDocument
{
public:
    static constexpr const char* CoverTitle = "Voorblad";
    static constexpr const char* BalanceTitle = "Balans";
    static constexpr const char* IncomeStatementTitle = "Staat van baten en lasten";
    static constexpr const char* BudgetIncomeTitle = "Begroting en werkelijkheid: inkomsten";
    static constexpr const char* BudgetExpensesTitle = "Begroting en werkelijkheid: uitgaven";
    static constexpr const char* ReceivablesTitle = "Nog te ontvangen posten";
    static constexpr const char* PayablesTitle = "Nog te betalen posten";

    JaarstukkenDocument(DataModule& data, const Settings& settings);

    // Null with the Dutch message in `result` when a part could not be read.
    std::shared_ptr<ReportDocument> build(const QString& year, const QTextDocument& notes,
                                          Result* result = nullptr);
    // The parts of the last document built, in order, with their pages.
    const QList<ReportBook::Part>& parts() const { return m_book.parts(); }
    // Why last year's figures are missing although its archive is there (Dutch), empty when
    // they are in or there is no archive; the document is complete either way.
    QString comparisonNote() const { return m_previous.result.error; }

    static QString fileBaseName(const QString& year);

private:
    Result addReport(BandedReport& report, const QString& title);
    Result addStatements(const QString& year);
    Result addIncomeStatement(const QString& year);
    Result addBudget(const QString& year);
    Result addOpenItems();

    DataModule& m_data;
    const Settings& m_settings;
    ReportBook m_book;
    PreviousYearBook m_previous;
};
