/*
 * Shows two bar charts in one detail band, income above expenses, each with a single series. The
 * charts are members that the holders draw by reference, so fill only replaces their categories
 * and values. Before printing, the frame takes the current settings, and layOut then resizes the
 * band and both holders to the room the header leaves.
 */
#include "report/definitions/income_expense_chart_report.h"

#include "report/definitions/chart_report_frame.h"
#include "report/definitions/report_frame_settings.h"
#include "report/report_chart_holder.h"
#include "report/report_page_frame.h"

namespace {
constexpr double kChartHeightMm = 112;
constexpr double kGapMm = 6;

// Builds an empty chart with exactly one series; setPoints fills it later.
ReportChart barChart(const QString& title, const QString& seriesName, const QColor& colour)
{
    ReportChart chart;
    chart.title = title;
    chart.titleColour = Qt::blue;
    chart.titleFramed = true;
    chart.verticalLabels = true;
    chart.depth = 0.10;
    ChartSeries bars;
    bars.name = seriesName;
    bars.colour = colour;
    chart.series = {bars};
    return chart;
}

// Both lists are rebuilt in step, so category i always pairs with value i of the first series.
void setPoints(ReportChart& chart, const QList<ChartPoint>& points)
{
    chart.categories.clear();
    chart.series.first().values.clear();
    for (const ChartPoint& point : points) {
        chart.categories << point.label;
        chart.series.first().values << point.value;
    }
}
} // namespace

IncomeExpenseChartReport::IncomeExpenseChartReport(DataModule& data, const Settings& settings,
                                                   QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_data(data), m_settings(settings),
      m_income(barChart(QStringLiteral("INKOMSTEN"), QStringLiteral("Series1"), QColor(0, 210, 0))),
      m_expenses(barChart(QStringLiteral("UITGAVEN"), QStringLiteral("Series2"), QColor(234, 0, 0)))
{
    onQuickRepBeforePrint([this](bool&) {
        m_frame->setSettings(ReportFrameSettings::from(m_settings));
        setDocumentName(QStringLiteral("Grafiek inkomsten en uitgaven"),
                        m_frame->settings().associationName);
        // Layout runs after the settings are applied, because the header height it subtracts
        // depends on them.
        layOut();
    });
    m_frame = std::make_unique<ReportPageFrame>(
        *this,
        PageFrameTexts::standard(QString::fromLatin1(Caption), QString::fromLatin1(FooterCaption)));
    // This 230 mm height and the chart boxes below are only first values; layOut replaces them at
    // print time.
    m_band = addBand(BandKind::Detail, 2 * kChartHeightMm + kGapMm);
    m_upper =
        ChartReportFrame::addChart(*m_band, QRectF(0, 0, bandWidth(), kChartHeightMm), m_income);
    m_lower = ChartReportFrame::addChart(
        *m_band, QRectF(0, kChartHeightMm + kGapMm, bandWidth(), kChartHeightMm), m_expenses);
}

// The two charts share the page below the header, whose height follows the logo.
void IncomeExpenseChartReport::layOut()
{
    const double room = ChartReportFrame::pageRoomMm(*this, *m_frame);
    // For example, 230 mm of room gives (230 − 6) / 2 = 112 mm per chart.
    const double height = (room - kGapMm) / 2;
    m_band->setHeight(room);
    m_upper->setGeometry(QRectF(0, 0, bandWidth(), height));
    m_lower->setGeometry(QRectF(0, height + kGapMm, bandWidth(), height));
}

IncomeExpenseChartReport::~IncomeExpenseChartReport() = default;

Result IncomeExpenseChartReport::fill()
{
    // Both charts are refilled even when reading fails; the read's result is returned to the
    // caller.
    const IncomeExpenseBars bars = IncomeExpenseBars::read(m_data);
    fill(bars);
    return bars.result;
}

void IncomeExpenseChartReport::fill(const IncomeExpenseBars& bars)
{
    setPoints(m_income, bars.income);
    setPoints(m_expenses, bars.expenses);
}
