#pragma once

#include "core/books/income_statement.h"
#include "core/books/previous_year_book.h"
#include "report/banded_report.h"
#include "report/definitions/element_pool.h"

#include <memory>

class DataModule;
class ReportLabel;
class ReportPageFrame;
class ReportShape;
class Settings;

// The income and expenditure statement: income accounts left, expense accounts right, each
// with its group totals, and the result of the period. toonsaldo() fills it; the detail
// band then prints once.
class IncomeStatementReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReport05";
    static constexpr double RowHeightMm = 3.8;
    static constexpr double HeadingHeightMm = 7;
    static constexpr double IncomeLeft = 0;
    static constexpr double ExpenseLeft = 97;
    // Within a side: the name, the detail column and the group column.
    static constexpr double NameWidth = 49;
    static constexpr double DetailLeft = 50;
    static constexpr double GroupLeft = 72;
    static constexpr double AmountWidth = 21;
    // Within a side when last year stands beside this year: narrower name and amounts, and
    // last year's column on the right.
    static constexpr double CompareNameWidth = 32;
    static constexpr double CompareDetailLeft = 33;
    static constexpr double CompareGroupLeft = 53;
    static constexpr double PreviousLeft = 74;
    static constexpr double CompareAmountWidth = 19;

    IncomeStatementReport(DataModule& data, const Settings& settings, QObject* parent = nullptr);
    ~IncomeStatementReport() override;

    // Reads the accounts and sets every text of the report. Fails with the Dutch message
    // when the accounts could not be read; the report then shows no lines. `reportYear` is
    // the main window's year box, printed in the title as typed.
    Result toonsaldo(const QString& reportYear);
    const IncomeStatement& contents() const { return m_statement; }

    // With comparing on, toonsaldo() puts last year's figures from its archive beside this
    // year's. No archive of last year: no column and no message. An archive that cannot be
    // read: no column, and comparisonNote() says why in Dutch; the statement still prints.
    void setComparing(bool comparing) { m_comparing = comparing; }
    QString comparisonNote() const { return m_previous.result.error; }
    int previousYear() const { return m_previous.found ? m_previous.year : 0; }
    ReportPageFrame& frame() const { return *m_frame; }

private:
    using Line = IncomeStatementLine;

    void QuickRepBeforePrint(bool& proceed);
    void layOut();
    void placeLine(const Line& line);
    double topOf(const Line& line) const;
    void placeCaption(const Line& line, double sideLeft, double top);
    void placeAmount(const Line& line, double sideLeft, double top);
    void placePrevious(const Line& line, double sideLeft, double top);
    void placeYearHeads(double sideLeft);
    void placeAmountText(const QString& text, const QFont& font, const QColor& colour, double left,
                         double top);
    double detailLeft() const;
    double groupLeft() const;
    double amountWidth() const;
    void placeRule(double left, double y);

    DataModule& m_data;
    const Settings& m_settings;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportBand* m_detail = nullptr;
    std::unique_ptr<ElementPool<ReportLabel>> m_labels;
    std::unique_ptr<ElementPool<ReportShape>> m_rules;
    IncomeStatement m_statement;
    Result m_read;
    QString m_reportYear;
    bool m_comparing = false;
    PreviousYearBook m_previous;
};
