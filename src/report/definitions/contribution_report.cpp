/*
 * Prints one detail band per record of the members table, read through a TableDataSource that
 * wraps it. The constructor sets that source, builds the page frame and then builds the detail
 * band: name, first name, contribution, and three year groups of month squares. The squares are
 * collected in creation order. Before each band prints, DetailBand1BeforePrint reads the current
 * record's paid flags and recolours every square. Before the whole report prints, the frame's
 * settings and the document name are refreshed.
 */
#include "report/definitions/contribution_report.h"

#include "core/members/contribution_marks.h"
#include "core/settings/settings.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_data_field.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
constexpr double kPointSize = 8;
// Sizes in millimetres: the row height of a text line, then the box of one year group and the
// spacing of its month squares.
constexpr double kLineMm = 4.5;
constexpr double kGroupTop = 6;
constexpr double kGroupWidth = 54;
constexpr double kGroupHeight = 13;
constexpr double kLetterStep = 4.3;
constexpr double kSquareMm = 2.6;
constexpr double kGroupsLeft = 22;
// Month initials, January first; the index is the month index used for the squares.
const char* const kInitials[] = {"j", "f", "m", "a", "m", "j", "j", "a", "s", "o", "n", "d"};

// Adds a fixed label at the report's point size, always vertically centred.
ReportLabel* addText(ReportBand& band, const QString& text, const QRectF& place, bool bold = false,
                     Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = band.add<ReportLabel>(text);
    label->setGeometry(place);
    label->setFont(ItemStyle::defaultFont(kPointSize, bold));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}
} // namespace

ContributionReport::ContributionReport(Table& members, const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings), m_source(members)
{
    setDataSource(&m_source);
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    const QString caption = QString::fromLatin1(Caption);
    m_frame = std::make_unique<ReportPageFrame>(*this, PageFrameTexts::standard(caption, caption));
    buildDetail();
}

ContributionReport::~ContributionReport() = default;

void ContributionReport::buildDetail()
{
    // The band is 6 + 13 + 2 = 21 mm high, enough for the top line and the year groups below it.
    ReportBand* band = addBand(BandKind::Detail, kGroupTop + kGroupHeight + 2);
    auto* rule = band->add<ReportShape>(ReportShape::Kind::HorizontalLine);
    // A full-width rule at the top of each record separates members.
    rule->setGeometry(QRectF(0, 0, bandWidth(), 1));
    rule->setPen(Qt::black, 0.3);
    const QFont font = ItemStyle::defaultFont(kPointSize, true);
    auto* name = band->add<ReportDataField>(QStringLiteral("Naam"));
    name->setGeometry(QRectF(0, 1, 70, kLineMm));
    name->setFont(font);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* firstName = band->add<ReportDataField>(QStringLiteral("Voornaam"));
    firstName->setGeometry(QRectF(72, 1, 50, kLineMm));
    firstName->setFont(ItemStyle::defaultFont(kPointSize));
    firstName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addText(*band, QStringLiteral("contributie:"), QRectF(135, 1, 20, kLineMm));
    auto* amount = band->add<ReportDataField>(QStringLiteral("Contributie"));
    // The amount fills from 155 mm to the band's right edge and is right-aligned.
    amount->setGeometry(QRectF(155, 1, bandWidth() - 155, kLineMm));
    amount->setFont(ItemStyle::defaultFont(kPointSize));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    addText(*band, QStringLiteral("maanden"), QRectF(0, kGroupTop + 5, kGroupsLeft, kLineMm));
    const QString captions[] = {QStringLiteral("vorig jaar"), QStringLiteral("dit jaar"),
                                QStringLiteral("volgend jaar")};
    for (int year = 0; year < ContributionMarks::Years; ++year)
        addYearGroup(*band, captions[year], kGroupsLeft + year * (kGroupWidth + 2));
    band->onBeforePrint(
        [this](ReportBand& detail, bool& print) { DetailBand1BeforePrint(detail, print); });
}

void ContributionReport::addYearGroup(ReportBand& band, const QString& caption, double left)
{
    auto* frame = band.add<ReportShape>(ReportShape::Kind::Rectangle);
    frame->setGeometry(QRectF(left, kGroupTop, kGroupWidth, kGroupHeight));
    frame->setPen(Qt::darkGray, 0.2);
    addText(band, caption, QRectF(left, kGroupTop, kGroupWidth, 4), false, Qt::AlignHCenter);
    for (int month = 0; month < ContributionMarks::Months; ++month) {
        // The last month (index 11) lands at left + 2 + 47.3 = left + 49.3 mm; its square ends at
        // left + 51.9 mm, inside the 54 mm group.
        const double x = left + 2 + month * kLetterStep;
        // The initial's box is 2 mm wider than the square and starts 1 mm left of it, so the
        // centred letter stands over the square.
        addText(band, QString::fromLatin1(kInitials[month]),
                QRectF(x - 1, kGroupTop + 4, kSquareMm + 2, 3.5), false, Qt::AlignHCenter);
        auto* square = band.add<ReportShape>(ReportShape::Kind::Rectangle);
        square->setGeometry(QRectF(x, kGroupTop + 8, kSquareMm, kSquareMm));
        square->setPen(Qt::black, 0.2);
        // Every square starts unpaid; the real colour is set per record just before the band
        // prints.
        square->setFill(unpaidColour());
        // Years outside and months inside give index year × Months + month, which the recolouring
        // loop depends on; buildDetail adds the groups in year order.
        m_squares << square;
    }
}

void ContributionReport::QuickRepBeforePrint(bool&)
{
    m_frame->setSettings(ReportFrameSettings::from(m_settings));
    setDocumentName(QStringLiteral("Contributies"), m_frame->settings().associationName);
}

void ContributionReport::DetailBand1BeforePrint(ReportBand&, bool&)
{
    for (int year = 0; year < ContributionMarks::Years; ++year) {
        // Each year's field list is indexed by month.
        const QStringList& fields = ContributionMarks::fields(ContributionMarks::Year(year));
        for (int month = 0; month < ContributionMarks::Months; ++month) {
            // The flag comes from the current record of the data source, converted to a bool.
            const bool paid = m_source.value(fields[month]).toBool();
            // With twelve months, for example, year 1 (this year) and month 2 (March) give square
            // 1 × 12 + 2 = 14.
            m_squares[year * ContributionMarks::Months + month]->setFill(paid ? paidColour()
                                                                              : unpaidColour());
        }
    }
}
