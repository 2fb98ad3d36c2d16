/*
 * Prints a block of seven rows for each member row. The left column holds name, address, birth
 * date, e-mail and telephone; the middle column holds contribution, bank, member kind and four
 * free fields; the right column holds six more free fields. The page header shows a fixed caption
 * with the association name, and there is no footer. addLabel and addValue place items on a row
 * grid. The free-field labels are collected so each page header can replace them with the member
 * field captions from settings.
 */
#include "report/definitions/member_sheet_report.h"

#include "core/settings/settings.h"
#include "report/definitions/fitted_text.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_data_field.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_shape.h"

namespace {
constexpr double kPointSize = 8;
constexpr double kRowHeightMm = 4.5;
constexpr double kTopMm = 1.5;
constexpr int kRows = 7;
// Label and value of the left and middle columns, and the right column, in mm.
constexpr double kLeftLabel = 0;
// Left labels span 0 to 22 mm and their values 22 to 74 mm; middle labels span 76 to 96 mm and
// their values 96 to 142 mm; the right column runs 144 to 190 mm.
constexpr double kLeftValue = 22;
constexpr double kMiddleLabel = 76;
constexpr double kMiddleValue = 96;
constexpr double kValueWidth = 52;
constexpr double kMiddleValueWidth = 46;
constexpr double kRight = 144;
constexpr double kRightWidth = 46;
// The first of the member field captions that names a middle-column label (KM1).
constexpr int kFirstFreeCaption = 2;
} // namespace

MemberSheetReport::MemberSheetReport(Table& members, const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings), m_source(members)
{
    setDataSource(&m_source);
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    PageFrameTexts texts;
    texts.headerTitle = {FrameTextPart::fixed(QString::fromLatin1(HeaderCaption)),
                         FrameTextPart::associationName()};
    texts.hasFooter = false;
    m_frame = std::make_unique<ReportPageFrame>(*this, texts);
    m_frame->headerBand()->onBeforePrint(
        [this](ReportBand&, bool&) { PageHeaderBand1BeforePrint(); });
    buildDetail();
}

MemberSheetReport::~MemberSheetReport() = default;

ReportLabel* MemberSheetReport::addLabel(ReportBand& band, const QString& caption, double left,
                                         int row, double width, bool bold)
{
    auto* label = band.add<ReportLabel>(caption);
    // Row r sits at 1.5 + r × 4.5 mm, so row 6 spans 28.5 to 33 mm.
    label->setGeometry(QRectF(left, kTopMm + row * kRowHeightMm, width, kRowHeightMm));
    label->setFont(ItemStyle::defaultFont(kPointSize, bold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Two fields on one line: name and first name, or both telephone numbers.
void MemberSheetReport::addValue(ReportBand& band, const QStringList& fields, double left, int row,
                                 double width)
{
    // The item is bound to the first field name only; the formatter builds the printed text from
    // all listed fields itself.
    auto* value = band.add<ReportDataField>(fields.first());
    value->setGeometry(QRectF(left, kTopMm + row * kRowHeightMm, width, kRowHeightMm));
    const QFont font = ItemStyle::defaultFont(kPointSize);
    value->setFont(font);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The two telephone numbers read apart more easily with a slash between them.
    const QString separator = fields.first().startsWith(QLatin1String("Telefoon"))
                                  ? QStringLiteral(" / ")
                                  : QStringLiteral(" ");
    value->setFormatter([this, fields, font, width, separator](const QVariant&) {
        // Each field's display text is trimmed and empty ones are dropped before joining. A member
        // with only a first telephone number therefore prints just that number, without a dangling
        // slash.
        QStringList texts;
        for (const QString& field : fields)
            texts << m_source.displayText(field).trimmed();
        texts.removeAll(QString());
        return FittedText::fit(texts.join(separator), font, width);
    });
}

void MemberSheetReport::buildDetail()
{
    // The band is 1.5 + 7 × 4.5 + 1.5 = 34.5 mm tall, with a thin rule across its top above each
    // member.
    ReportBand* band = addBand(BandKind::Detail, kTopMm + kRows * kRowHeightMm + 1.5);
    auto* rule = band->add<ReportShape>(ReportShape::Kind::HorizontalLine);
    rule->setGeometry(QRectF(0, 0, bandWidth(), 1));
    rule->setPen(Qt::black, 0.3);

    const struct
    {
        const char* label;
        QStringList fields;
    } left[kRows] = {{"Naam + vn:", {QStringLiteral("Naam"), QStringLiteral("Voornaam")}},
                     {"Straat:", {QStringLiteral("Straat")}},
                     {"Pcode:", {QStringLiteral("Pcode")}},
                     {"Plaats:", {QStringLiteral("Plaats")}},
                     {"Geb.datum:", {QStringLiteral("GebDatum")}},
                     {"E-mail adres:", {QStringLiteral("Email")}},
                     {"Telefoon nr:", {QStringLiteral("Telefoon1"), QStringLiteral("Telefoon2")}}};
    for (int row = 0; row < kRows; ++row) {
        addLabel(*band, QString::fromLatin1(left[row].label), kLeftLabel, row, kLeftValue);
        addValue(*band, left[row].fields, kLeftValue, row, kValueWidth);
    }

    const char* middleLabels[] = {"Contributie:", "Bank-giro:",   "Soort Lid:", "Opmerking 1:",
                                  "Opmerking 2:", "Opmerking 3:", "Kenmerk 1:"};
    const char* middleFields[] = {"Contributie", "BankGiro", "SoortLid", "KM1",
                                  "KM2",         "KM3",      "KM4"};
    for (int row = 0; row < kRows; ++row) {
        ReportLabel* label = addLabel(*band, QString::fromLatin1(middleLabels[row]), kMiddleLabel,
                                      row, kMiddleValue - kMiddleLabel);
        // Rows 3 to 6 are the labels of KM1 to KM4, collected in that order so the page header can
        // give them captions 2 to 5.
        if (row >= 3)
            m_freeFieldLabels << label;
        addValue(*band, {QString::fromLatin1(middleFields[row])}, kMiddleValue, row,
                 kMiddleValueWidth);
    }

    addLabel(*band, QStringLiteral("Kenmerk 2 tm 7:"), kRight, 0, kRightWidth);
    // Row 0 of the right column holds its heading; rows 1 to 6 show KM5 to KM10, so row 1 gives
    // KM5.
    for (int row = 1; row < kRows; ++row)
        addValue(*band, {QStringLiteral("KM%1").arg(row + 4)}, kRight, row, kRightWidth);
}

void MemberSheetReport::QuickRepBeforePrint(bool&)
{
    m_frame->setSettings(ReportFrameSettings::from(m_settings));
    setDocumentName(QStringLiteral("Ledenlijst volledig"), m_frame->settings().associationName);
}

void MemberSheetReport::PageHeaderBand1BeforePrint()
{
    const MemberFieldCaptions& captions = m_settings.memberCaptions();
    // Runs at each page header; label i takes caption 2 + i, so the captions list must hold at
    // least six entries.
    for (int i = 0; i < m_freeFieldLabels.size(); ++i)
        m_freeFieldLabels[i]->setCaption(captions.Captions[size_t(kFirstFreeCaption + i)]);
}
