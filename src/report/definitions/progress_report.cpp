/*
 * Lays out a budget comparison on one detail band that fills the room under the header. The band
 * holds a pool of labels for the table and a chart holder below it. Callers rebuild it by calling
 * clear(), then vuljuisteregel() for each row and addBars() for each line, then placeChart() and
 * setTitles(). Each layOut() discards every label and places all of them again from m_rows.
 * Positions come in design units, and mmPerUnit() turns them into millimetres so the table and the
 * chart always fill the page together.
 */
#include "report/definitions/progress_report.h"

#include "core/budget/budget_comparison.h"
#include "core/budget/budget_lines.h"
#include "report/definitions/chart_report_frame.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_chart_holder.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"

namespace {
constexpr double kPointSize = 8;
// The design units of the table's top: rows start at 120 (income) or 121 (expenses), ten
// units a row; the column heads stand in the ten units above.
constexpr int kTableTopUnits = 110;
// The chart's top and height add up to 822 for income and to 833 for expenses.
int pageBottomUnits(ProgressReport::Kind kind)
{
    return kind == ProgressReport::Kind::Income ? 822 : 833;
}
constexpr double kNameWidthMm = 62;
constexpr double kAmountWidthMm = 30;

bool income(ProgressReport::Kind kind)
{
    return kind == ProgressReport::Kind::Income;
}

PageFrameTexts progressTexts(ProgressReport::Kind kind)
{
    PageFrameTexts texts;
    texts.headerTitle = {FrameTextPart::fixed(income(kind) ? QStringLiteral("Inkomsten")
                                                           : QStringLiteral("Uitgaven")),
                         FrameTextPart::reportYear(true),
                         FrameTextPart::fixed(QStringLiteral("t.o.v. begroting van: ")),
                         FrameTextPart::associationName()};
    texts.footerTitle = {
        FrameTextPart::fixed(income(kind)
                                 ? QStringLiteral("Voortgang inkomsten tov begroting van ")
                                 : QStringLiteral("Voortgang uitgaven tov begroting van ")),
        FrameTextPart::associationName()};
    texts.dateCaption = QStringLiteral("Printdatum :");
    texts.pageNumbers = false;
    return texts;
}

// Series 0 holds the budget and series 1 the actual amount; addBars() fills them in that order.
ReportChart progressChart(ProgressReport::Kind kind)
{
    ReportChart chart;
    chart.legend = true;
    chart.verticalLabels = true;
    chart.cylinders = false;
    ChartSeries budget;
    budget.name = QStringLiteral("Begroot");
    budget.colour = QColor(211, 211, 211);
    ChartSeries actual;
    actual.name = QStringLiteral("Werkelijk");
    actual.colour = income(kind) ? QColor(0, 210, 0) : QColor(234, 0, 0);
    chart.series = {budget, actual};
    return chart;
}

// Left edge and width in millimetres from the band's left, built from the name and amount widths.
struct Column
{
    const char* head;
    double left;
    double width;
};

// Budget starts at 62 mm, actual at 92, more at 122 and less at 152, so the table ends at 182 mm.
constexpr Column kColumns[] = {
    {"Rekening naam", 0, kNameWidthMm},
    {"Begroting", kNameWidthMm, kAmountWidthMm},
    {"Werkelijk", kNameWidthMm + kAmountWidthMm, kAmountWidthMm},
    {"Meer", kNameWidthMm + 2 * kAmountWidthMm, kAmountWidthMm},
    {"Minder", kNameWidthMm + 3 * kAmountWidthMm, kAmountWidthMm},
};
} // namespace

ProgressReport::ProgressReport(Kind kind, const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(income(kind) ? IncomeReportName : ExpensesReportName),
                   parent),
      m_kind(kind), m_settings(settings), m_chart(progressChart(kind))
{
    // Applies the settings, the year and the budget name before layOut(), because the page room
    // and so every position depend on the header that these settings shape.
    onQuickRepBeforePrint([this](bool&) {
        m_frame->setSettings(ReportFrameSettings::from(m_settings));
        m_frame->setReportYear(m_reportYear);
        m_frame->setHeaderRightText(m_budgetName);
        layOut();
        setDocumentName(QStringLiteral("%1 %2").arg(income(m_kind)
                                                        ? QStringLiteral("Voortgang inkomsten")
                                                        : QStringLiteral("Voortgang uitgaven"),
                                                    m_reportYear),
                        m_frame->settings().associationName);
    });
    m_frame = std::make_unique<ReportPageFrame>(*this, progressTexts(kind));
    // The 200 mm band and 50 mm chart are only a start; layOut() at the end of the constructor
    // resizes both.
    m_detail = addBand(BandKind::Detail, 200);
    m_labels = std::make_unique<ElementPool<ReportLabel>>(*m_detail);
    m_chartHolder = ChartReportFrame::addChart(*m_detail, QRectF(0, 0, bandWidth(), 50), m_chart);
    // Sized to the maximum up front so that vuljuisteregel() can assign by index without growing
    // the list.
    m_rows.resize(maxRows());
    // m_built is still false here, so the first layout shows the "not built" text and disables the
    // chart.
    layOut();
}

ProgressReport::~ProgressReport() = default;

int ProgressReport::maxRows() const
{
    return income(m_kind) ? BudgetLines::IncomeLines : BudgetLines::ExpenseLines;
}

void ProgressReport::clear()
{
    // Once clear() has run, the report counts as built, even if no row is ever filled.
    m_built = true;
    m_filledRows = 0;
    m_rows = QList<BudgetComparisonRow>(maxRows());
    for (ChartSeries& series : m_chart.series)
        series.values.clear();
    m_chart.categories.clear();
    layOut();
}

// Row 3 lands at index 2. Because m_filledRows keeps the highest row seen, filling row 5 alone
// also prints rows 1 to 4 as default, empty lines. Row 0 and any row above maxRows() are ignored.
void ProgressReport::vuljuisteregel(int row, const BudgetComparisonRow& line)
{
    if (row < 1 || row > maxRows())
        return;
    m_rows[row - 1] = line;
    m_filledRows = std::max(m_filledRows, row);
}

// Appends the category and both values in step so each series stays aligned with the categories.
// Nothing is laid out until placeChart().
void ProgressReport::addBars(const BudgetComparisonRow& line)
{
    m_chart.categories << line.name;
    m_chart.series[0].values << line.budget;
    m_chart.series[1].values << line.actual;
}

void ProgressReport::placeChart()
{
    // Redoes the whole layout, table included, since the chart's place follows the filled row
    // count.
    layOut();
}

void ProgressReport::setTitles(const QString& reportYear, const QString& budgetName)
{
    m_reportYear = reportYear;
    m_budgetName = budgetName;
}

// One design unit of the original page: the table's top to the page's bottom fill the room
// under the header, so a table of n rows always leaves the chart the rest of the page.
double ProgressReport::mmPerUnit() const
{
    // For income the band spans 822 − 110 = 712 units. With 250 mm of room, one unit is about
    // 0.351 mm, so a ten-unit row is about 3.51 mm high.
    return ChartReportFrame::pageRoomMm(*this, *m_frame) /
           (pageBottomUnits(m_kind) - kTableTopUnits);
}

QRectF ProgressReport::chartGeometry() const
{
    const int rows = m_filledRows;
    const int top = income(m_kind) ? BudgetComparison::incomeChartTop(rows)
                                   : BudgetComparison::expenseChartTop(rows);
    const int height = income(m_kind) ? BudgetComparison::incomeChartHeight(rows)
                                      : BudgetComparison::expenseChartHeight(rows);
    const double unit = mmPerUnit();
    // The band's top is unit 110, so the chart's design top is shifted by kTableTopUnits before
    // scaling.
    return QRectF(0, (top - kTableTopUnits) * unit, bandWidth(), height * unit);
}

void ProgressReport::layOut()
{
    // Hands all pooled labels back so each layout starts empty and reuses them.
    m_labels->reset();
    const double unit = mmPerUnit();
    const double rowHeight = 10 * unit;
    m_detail->setHeight((pageBottomUnits(m_kind) - kTableTopUnits) * unit);
    for (const Column& column : kColumns)
        placeCell(QString::fromLatin1(column.head), column.left, column.width, 0, true,
                  column.left == 0 ? Qt::AlignLeft : Qt::AlignRight);
    if (!m_built) {
        placeCell(QString::fromLatin1(NotBuiltText), 0, bandWidth(), rowHeight, false,
                  Qt::AlignLeft);
    }
    for (int row = 0; row < m_filledRows; ++row) {
        const BudgetComparisonRow& line = m_rows.at(row);
        // Row 0 lies one row height down, because the heads take the first ten units.
        const double top = (row + 1) * rowHeight;
        // Two millimetres narrower than its column, so long names stop short of the budget amount.
        placeCell(line.name, kColumns[0].left, kColumns[0].width - 2, top, false, Qt::AlignLeft);
        const QString texts[] = {line.budgetText(), line.actualText(), line.moreText(),
                                 line.lessText()};
        for (int c = 0; c < 4; ++c)
            placeCell(texts[c], kColumns[c + 1].left, kColumns[c + 1].width, top, false,
                      Qt::AlignRight);
    }
    m_chartHolder->setGeometry(chartGeometry());
    // Stays disabled until clear() marks the comparison as built.
    m_chartHolder->setEnabled(m_built);
}

void ProgressReport::placeCell(const QString& text, double left, double width, double top,
                               bool bold, Qt::Alignment align)
{
    // Empty texts, such as a blank more or less column, take no label from the pool.
    if (text.isEmpty())
        return;
    const QFont font = ItemStyle::defaultFont(kPointSize, bold);
    ReportLabel* label = m_labels->take();
    label->setAutoSize(false);
    label->setFont(font);
    label->setColor(Qt::black);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setGeometry(QRectF(left, top, width, 10 * mmPerUnit()));
    // Cuts the text to fit the cell width in this font.
    label->setCaption(FittedText::fit(text, font, width));
}
