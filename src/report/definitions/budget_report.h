#pragma once

#include "core/budget/budget_print_sheet.h"
#include "report/banded_report.h"
#include "report/definitions/element_pool.h"

#include <memory>

class ReportLabel;
class ReportPageFrame;
class ReportShape;
class Settings;

// The budget print: the budgeted income lines under "INKOMSTEN" beside the expense lines
// under "UITGAVEN", each side closed up over the lines above 0, with the result line and
// both "TOTAAL" lines below. The budget's description is the header's title.
class BudgetReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReport09";
    static constexpr double RowHeightMm = 5.0;
    static constexpr int Rows = 34;

    explicit BudgetReport(const Settings& settings, QObject* parent = nullptr);
    ~BudgetReport() override;

    // Sets every line of the print; `title` is the budget record's description.
    void fill(const BudgetPrintSheet& sheet, const QString& title);
    const BudgetPrintSheet& contents() const { return m_sheet; }
    QString title() const { return m_title; }
    ReportPageFrame& frame() const { return *m_frame; }

private:
    void layOut();
    void placeSide(double left, const QString& heading, const QList<ChartPoint>& rows,
                   const QString& resultCaption, const QString& result);
    void placeText(const QString& text, const QRectF& geometry, bool bold, Qt::Alignment align);

    const Settings& m_settings;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportBand* m_detail = nullptr;
    std::unique_ptr<ElementPool<ReportLabel>> m_labels;
    std::unique_ptr<ElementPool<ReportShape>> m_rules;
    BudgetPrintSheet m_sheet;
    QString m_title = QStringLiteral("Begroting komend boekjaar");
};
