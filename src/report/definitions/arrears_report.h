#pragma once

#include "core/collection/arrears_line.h"
#include "report/banded_report.h"
#include "report/memory_data_source.h"

#include <QList>
#include <memory>

class ReportLabel;
class ReportPageFrame;
class Settings;

// "Achterstallige contributie" on paper: one line per member with the unpaid months, the
// monthly amount and what is due, closed by the number of members and months and the total.
class ArrearsReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "ArrearsReport";
    static constexpr double PointSize = 8;
    static constexpr double RowHeightMm = 4.5;

    explicit ArrearsReport(const Settings& settings, QObject* parent = nullptr);
    ~ArrearsReport() override;

    // The lines to print and the last month they run to.
    void setLines(const QList<ArrearsLine>& lines, int upToMonth);

private:
    void buildColumnHeader();
    void buildDetail();
    void buildSummary();

    const Settings& m_settings;
    MemoryDataSource m_source;
    QList<ArrearsLine> m_lines;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportLabel* m_period = nullptr;
    ReportLabel* m_totalText = nullptr;
    ReportLabel* m_countText = nullptr;
};
