/*
 * Builds a one-page chart report: a detail band that holds only a chart of six series over the
 * months of the book year, under a page frame titled with the association name. fill() reads the
 * monthly figures and writes them into the series by position 0 to 5, so the order that
 * monthlyChart() builds them in is what fill() depends on. Before printing, the frame takes the
 * current settings and layOut() then fits the band and the chart to the room the header leaves.
 * That room depends on those settings, so the layout has to follow them.
 */
#include "report/definitions/monthly_chart_report.h"

#include "core/settings/settings.h"
#include "report/definitions/chart_report_frame.h"
#include "report/definitions/report_frame_settings.h"
#include "report/report_chart_holder.h"
#include "report/report_page_frame.h"

#include <algorithm>

namespace {
constexpr double kChartHeightMm = 250;
// Two pixels on the original screen.
constexpr double kMeanLineMm = 0.5;

// Gives each series, bars included, the same thin line width, so the six series differ only in
// name, kind and colour.
ChartSeries series(const QString& name, ChartSeries::Kind kind, const QColor& colour)
{
    ChartSeries s;
    s.name = name;
    s.kind = kind;
    s.colour = colour;
    s.lineWidthMm = kMeanLineMm;
    return s;
}

// The series order is fixed: bars for income and expenses, their running means, then the two
// yearly means that fill() reaches as s[4] and s[5]. zeroMinimum keeps zero on the value axis.
ReportChart monthlyChart()
{
    ReportChart chart;
    chart.legend = true;
    chart.verticalLabels = true;
    chart.zeroMinimum = true;
    chart.depth = 0.01;
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    ChartSeries gi = series(QStringLiteral("gi"), ChartSeries::Kind::Line, QColor(0, 117, 0));
    ChartSeries gu = series(QStringLiteral("gu"), ChartSeries::Kind::Line, QColor(202, 0, 0));
    // Changes gi and gu through pointers before they are copied into chart.series. A change made
    // after that copy would miss the chart's own copies.
    for (ChartSeries* dashed : {&gi, &gu}) {
        dashed->penStyle = Qt::DashLine;
        dashed->inLegend = false;
    }
    chart.series = {series(QStringLiteral("inkomsten"), ChartSeries::Kind::Bars, green),
                    series(QStringLiteral("uitgaven"), ChartSeries::Kind::Bars, red),
                    series(QStringLiteral("gemid Inkomst"), ChartSeries::Kind::Line, green),
                    series(QStringLiteral("gemid Uitgave"), ChartSeries::Kind::Line, red),
                    gi,
                    gu};
    return chart;
}

// Copies the fixed set of monthly values into the list type that ChartSeries holds.
QList<double> listOf(const MonthlyFigures::Values& values)
{
    return QList<double>(values.begin(), values.end());
}
} // namespace

MonthlyChartReport::MonthlyChartReport(DataModule& data, const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_data(data), m_settings(settings),
      m_chart(monthlyChart())
{
    // The handler only reads m_frame when the report prints, and the frame exists by then even
    // though it is created below this call.
    onQuickRepBeforePrint([this](bool&) {
        m_frame->setSettings(ReportFrameSettings::from(m_settings));
        setDocumentName(QStringLiteral("Grafiek per maand"), m_frame->settings().associationName);
        layOut();
    });
    PageFrameTexts texts;
    texts.headerTitle = {FrameTextPart::associationName()};
    texts.footerTitle = {FrameTextPart::associationName()};
    m_frame = std::make_unique<ReportPageFrame>(*this, texts);
    // The band starts at the full chart height. layOut() shrinks it once the frame settings say
    // how much room the header leaves.
    m_band = addBand(BandKind::Detail, kChartHeightMm);
    m_holder =
        ChartReportFrame::addChart(*m_band, QRectF(0, 0, bandWidth(), kChartHeightMm), m_chart);
}

// The chart fills the page below the header, whose height follows the logo, but stays no
// taller than it reads well.
void MonthlyChartReport::layOut()
{
    // Takes the smaller of the fixed height and the page room. With 230 mm of room the chart gets
    // 230 mm; with 270 mm it keeps 250 mm.
    const double height = std::min(kChartHeightMm, ChartReportFrame::pageRoomMm(*this, *m_frame));
    m_band->setHeight(height);
    m_holder->setGeometry(QRectF(0, 0, bandWidth(), height));
}

MonthlyChartReport::~MonthlyChartReport() = default;

Result MonthlyChartReport::fill(bool bars, bool means, int emptyJournalYear)
{
    // The chart is refilled even when reading fails, and the caller receives the figures' result
    // to decide what to show.
    const MonthlyFigures figures =
        MonthlyFigures::read(m_data, m_settings.options().BookYearStartMonth, emptyJournalYear);
    fill(figures, bars, means);
    return figures.result;
}

void MonthlyChartReport::fill(const MonthlyFigures& figures, bool bars, bool means)
{
    m_chart.categories = figures.labels;
    QList<ChartSeries>& s = m_chart.series;
    s[0].values = listOf(figures.income);
    s[1].values = listOf(figures.expenses);
    s[2].values = listOf(figures.incomeMean);
    s[3].values = listOf(figures.expenseMean);
    // Repeats one number in every column to draw a flat line. A yearly income mean of 1200 gives
    // Columns values of 1200.
    s[4].values = QList<double>(MonthlyFigures::Columns, figures.yearlyIncomeMean);
    s[5].values = QList<double>(MonthlyFigures::Columns, figures.yearlyExpenseMean);
    // Only the bars and the running means can be switched off; s[4] and s[5] keep whatever
    // visibility they were built with.
    s[0].visible = s[1].visible = bars;
    s[2].visible = s[3].visible = means;
}
