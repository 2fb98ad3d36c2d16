#pragma once

#include "core/books/balance_sheet.h"
#include "core/books/previous_year_book.h"
#include "report/banded_report.h"
#include "report/definitions/element_pool.h"

#include <memory>

class DataModule;
class ReportLabel;
class ReportPageFrame;
class ReportShape;
class Settings;
struct BalanceSheetLine;

// The balance sheet: the balance accounts in a DEBET and a CREDIT column, the result and
// the old and new equity, as the accounts stand when it is printed. toonsaldo() fills it;
// the detail band then prints once.
class BalanceSheetReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReport12";
    static constexpr double RowHeightMm = 5.0;
    // Rows the detail block holds at most above the result: column heads, old equity, the
    // four headings and 9 + 5 + 9 + 2 accounts. The result, "TOTALEN" and the summary block
    // stand below them at fixed places however many rows show.
    static constexpr int DetailRows = 31;

    BalanceSheetReport(DataModule& data, const Settings& settings, QObject* parent = nullptr);
    ~BalanceSheetReport() override;

    // Reads the accounts and sets every text of the report. Fails with the Dutch message
    // when the accounts could not be read; the report then shows no lines. `reportYear` is
    // the main window's year box, printed in the title as typed.
    Result toonsaldo(const QString& reportYear);
    const BalanceSheet& contents() const { return m_sheet; }

    // With comparing on, toonsaldo() puts last year's figures from its archive beside this
    // year's. No archive of last year: no columns and no message. An archive that cannot be
    // read: no columns, and comparisonNote() says why in Dutch; the sheet still prints.
    void setComparing(bool comparing) { m_comparing = comparing; }
    QString comparisonNote() const { return m_previous.result.error; }
    int previousYear() const { return m_previous.found ? m_previous.year : 0; }
    ReportPageFrame& frame() const { return *m_frame; }

    // Left edges and widths of the columns in millimetres within the band.
    static constexpr double CaptionLeft = 0;
    static constexpr double IndentMm = 5;
    static constexpr double DebitLeft = 105;
    static constexpr double CreditLeft = 148;
    static constexpr double AmountWidth = 40;
    // The columns when last year stands beside this year.
    static constexpr double CompareDebitLeft = 64;
    static constexpr double CompareCreditLeft = 95;
    static constexpr double PreviousDebitLeft = 128;
    static constexpr double PreviousCreditLeft = 159;
    static constexpr double CompareAmountWidth = 30;

private:
    void QuickRepBeforePrint(bool& proceed);
    void layOut();
    void placeLine(const BalanceSheetLine& line, double top);
    void placeCaption(const BalanceSheetLine& line, double top);
    void placeAmount(const QString& text, bool bold, double left, double top, bool grey = false);
    void placeAmounts(const BalanceSheetLine& line, double top);
    void placePreviousAmounts(const BalanceSheetLine& line, double top);
    QString headText(const QString& head, const QString& year) const;
    double debitLeft() const;
    double amountWidth() const;
    void placeRule(double left, double width, double y);
    double topOfLine(const BalanceSheetLine& line, int& flowRow, int& summaryRow) const;

    DataModule& m_data;
    const Settings& m_settings;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportBand* m_detail = nullptr;
    std::unique_ptr<ElementPool<ReportLabel>> m_labels;
    std::unique_ptr<ElementPool<ReportShape>> m_rules;
    BalanceSheet m_sheet;
    Result m_read;
    QString m_reportYear;
    bool m_comparing = false;
    PreviousYearBook m_previous;
};
