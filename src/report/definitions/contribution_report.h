#pragma once

#include "report/banded_report.h"
#include "report/table_data_source.h"

#include <QList>
#include <memory>

class ReportPageFrame;
class ReportShape;
class Settings;
class Table;

// The contribution overview: every member of the shared members table as the contributions
// window leaves it (name order, its filter) with the contribution and 36 squares, one per
// month of the previous, current and next year, black where the month is paid.
class ContributionReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReport03";
    static constexpr const char* Caption = "Overzicht contributies van";

    ContributionReport(Table& members, const Settings& settings, QObject* parent = nullptr);
    ~ContributionReport() override;

    ReportPageFrame& frame() const { return *m_frame; }
    static QColor paidColour() { return Qt::black; }
    static QColor unpaidColour() { return Qt::white; }

private:
    void buildDetail();
    void addYearGroup(ReportBand& band, const QString& caption, double left);
    void QuickRepBeforePrint(bool& proceed);
    void DetailBand1BeforePrint(ReportBand& band, bool& printBand);

    const Settings& m_settings;
    TableDataSource m_source;
    std::unique_ptr<ReportPageFrame> m_frame;
    // Previous year first, January first within a year.
    QList<ReportShape*> m_squares;
};
