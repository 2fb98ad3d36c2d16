/*
 * Prints a statement one row at a time. Each row becomes a record that holds only its index in
 * m_rows. The detail band's before-print step reads that index and restyles a single caption
 * label, up to three amount labels and a rule for the row. The header band's head labels repeat on
 * each page. fill() sets the heads, the column geometry, the rows and the records, so it must run
 * before printing.
 */
#include "report/definitions/statement_columns_report.h"

#include "core/settings/settings.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
constexpr double kPointSize = 9;
constexpr double kIndentMm = 5;
} // namespace

StatementColumnsReport::StatementColumnsReport(const QString& caption, const Settings& settings,
                                               QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings),
      m_caption(caption), m_source({QStringLiteral("row")})
{
    setDataSource(&m_source);
    PageFrameTexts texts =
        PageFrameTexts::standard(caption + QLatin1Char(' '), QStringLiteral("Jaarstukken"));
    // Puts the report year and an en dash right after the caption part of the standard title.
    texts.headerTitle.insert(1, FrameTextPart::reportYear());
    texts.headerTitle.insert(2, FrameTextPart::fixed(QStringLiteral("\u2013")));
    texts.pageNumbers = false;
    m_frame = std::make_unique<ReportPageFrame>(*this, texts);
    buildHeader();
    buildDetail();
    // Only the frame settings are refreshed at print time; the document name and the year come
    // from fill().
    onQuickRepBeforePrint(
        [this](bool&) { m_frame->setSettings(ReportFrameSettings::from(m_settings)); });
}

StatementColumnsReport::~StatementColumnsReport() = default;

double StatementColumnsReport::amountLeft(int column, int count) const
{
    // The last head keeps clear of the end of its dark bar.
    return bandWidth() - RightPaddingMm - (count - column) * (AmountWidth + ColumnGap) + ColumnGap;
}

void StatementColumnsReport::buildHeader()
{
    // One millimetre taller than a row so the heads can sit half a millimetre lower.
    ReportBand* header = addBand(BandKind::ColumnHeader, RowHeightMm + 1);
    // Always creates MaxColumns labels; fill() enables only the ones it uses.
    for (int i = 0; i < MaxColumns; ++i) {
        auto* head = header->add<ReportLabel>();
        head->setFont(ItemStyle::defaultFont(kPointSize, true));
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_heads << head;
    }
    ReportPageFrame::styleColumnHeader(*header);
}

void StatementColumnsReport::buildDetail()
{
    ReportBand* detail = addBand(BandKind::Detail, RowHeightMm);
    // A single rule reused by every row; showRow() enables it only for totals.
    m_rule = detail->add<ReportShape>();
    m_rule->setKind(ReportShape::Kind::HorizontalLine);
    m_rule->setPen(Qt::black, 0.2);
    m_captionLabel = detail->add<ReportLabel>();
    m_captionLabel->setAutoSize(false);
    m_captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < MaxColumns; ++i) {
        auto* amount = detail->add<ReportLabel>();
        amount->setAutoSize(false);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_amounts << amount;
    }
    // This handler runs for each record and restyles these shared labels for that row.
    detail->onBeforePrint([this](ReportBand& band, bool& printBand) { showRow(band, printBand); });
}

void StatementColumnsReport::fill(const QStringList& heads, const QList<StatementColumnsRow>& rows,
                                  const QString& year)
{
    // Any heads past the third are dropped, and the row amounts past that count are never shown.
    m_headTexts = heads.mid(0, MaxColumns);
    m_rows = rows;
    m_frame->setReportYear(year);
    setDocumentName(QStringLiteral("%1 %2").arg(m_caption, year.trimmed()),
                    m_settings.AssociationName());
    const int count = int(m_headTexts.size());
    // Columns are right-aligned by count: with two heads the two columns move to where the last
    // two of three would be.
    for (int i = 0; i < MaxColumns; ++i) {
        const bool used = i < count;
        m_heads[i]->setEnabled(used);
        m_amounts[i]->setEnabled(used);
        if (!used)
            continue;
        const QRectF place(amountLeft(i, count), 0, AmountWidth, RowHeightMm);
        m_heads[i]->setCaption(m_headTexts.at(i));
        m_heads[i]->setGeometry(place.translated(0, 0.5));
        m_amounts[i]->setGeometry(place);
    }
    const double amountsLeft = amountLeft(0, count);
    // The rule runs from the first amount column to the right padding. It is centred on the row's
    // top edge, above a total's amounts.
    m_rule->setGeometry(QRectF(amountsLeft, -0.5, bandWidth() - RightPaddingMm - amountsLeft, 1));
    m_source.clear();
    // Each record carries only the row's index, which showRow() reads back through currentIndex().
    for (int i = 0; i < m_rows.size(); ++i)
        m_source.addRecord({i});
}

void StatementColumnsReport::showRow(ReportBand& band, bool& printBand)
{
    const int index = m_source.currentIndex();
    // A record outside m_rows prints nothing rather than a stale row.
    if (index < 0 || index >= m_rows.size()) {
        printBand = false;
        return;
    }
    const StatementColumnsRow& row = m_rows.at(index);
    const bool heading = row.kind == StatementColumnsRow::Kind::Heading;
    const QFont font = ItemStyle::defaultFont(kPointSize, row.bold || heading);
    const double left = kIndentMm * row.level;
    // The caption fills from its indent up to a gap before the first amount column; at level 2 it
    // starts 10 mm in.
    const double width = amountLeft(0, int(m_headTexts.size())) - left - ColumnGap;
    // A side's heading stands clear of the rows above it.
    const double top = heading && index > 0 ? HeadingGapMm : 0;
    // The band grows to 8.5 mm for a heading with a gap; other rows are 4.5 mm.
    band.setHeight(top + RowHeightMm);
    m_captionLabel->setFont(font);
    m_captionLabel->setGeometry(QRectF(left, top, width, RowHeightMm));
    m_captionLabel->setCaption(FittedText::fit(row.caption, font, width));
    // Accounts print grey as on the statement; groups, the result and the totals black.
    const QColor colour = row.kind == StatementColumnsRow::Kind::Account
                              ? ReportPageFrame::frameTextColor()
                              : QColor(Qt::black);
    for (int i = 0; i < m_headTexts.size(); ++i) {
        m_amounts[i]->setFont(font);
        m_amounts[i]->setColor(colour);
        // value() gives an empty string for a missing amount, so a row with fewer amounts than
        // heads prints blanks.
        m_amounts[i]->setCaption(row.amounts.value(i));
    }
    m_rule->setEnabled(row.kind == StatementColumnsRow::Kind::Total);
}
