/*
 * Builds a grey page header and, when the texts ask for one, a page footer as bands of a
 * BandedReport, and keeps their texts, logos and layout current through the report's print
 * handlers. The constructor adds the elements and lays them out once; before each run
 * QuickRepBeforePrint applies the logo settings and lays out again, and before each page the band
 * handlers refill the text parts, reload the logo and place everything anew. Header parts flow
 * from the left beside a right-aligned text; the footer puts date and page number at the right and
 * flows its parts into the room left.
 */
#include "report/report_page_frame.h"

#include "report/banded_report.h"
#include "report/report_image.h"
#include "report/report_label.h"
#include "report/report_system_data.h"
#include "report/text_measure.h"

#include <QFile>

namespace {
constexpr double kGapMm = 1.5;
constexpr double kLogoGapMm = 2.0;
constexpr double kPageNumberWidthMm = 12.0;
const QString kDateSample = QStringLiteral("00-00-0000");

// The labels' widths at their current fonts plus one gap between neighbours: labels of 20 and 30
// mm give 51.5 mm, no labels give 0.
double flowWidth(const std::vector<ReportLabel*>& labels)
{
    double width = 0;
    for (const ReportLabel* label : labels)
        width += label->textWidthMm(label->caption()) + kGapMm;
    return labels.empty() ? 0 : width - kGapMm;
}

// Places the labels one after the other. A line that would not fit (a long name in a
// large font) is set in a smaller font rather than cut off.
void flowLabels(const std::vector<ReportLabel*>& labels, double left, double top, double room,
                double pointSize)
{
    // Every label first gets the requested size, so a shrink made for an earlier page does not
    // carry over.
    for (ReportLabel* label : labels) {
        QFont font = label->style().font;
        font.setPointSizeF(pointSize);
        label->setFont(font);
    }
    const double width = flowWidth(labels);
    // All labels shrink by the same factor with 2% to spare: 11 pt text 125 mm wide in 100 mm of
    // room becomes 11 × 100 / 125 × 0.98 ≈ 8.6 pt.
    if (width > room && width > 0) {
        for (ReportLabel* label : labels) {
            QFont font = label->style().font;
            font.setPointSizeF(pointSize * room / width * 0.98);
            label->setFont(font);
        }
    }
    double x = left;
    for (ReportLabel* label : labels) {
        // Set after any shrink, so each label's box follows its final font.
        const double height = TextMeasure::lineHeightMm(label->style().font);
        label->setGeometry(QRectF(x, top, label->textWidthMm(label->caption()), height));
        x += label->geometry().width() + kGapMm;
    }
}
} // namespace

ReportPageFrame::ReportPageFrame(BandedReport& report, const PageFrameTexts& texts,
                                 const PageFrameSettings& settings)
    : m_report(report), m_texts(texts), m_settings(settings)
{
    buildHeader();
    if (m_texts.hasFooter)
        buildFooter();
    m_report.onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
}

QColor ReportPageFrame::frameTextColor()
{
    return QColor(128, 128, 128);
}

QColor ReportPageFrame::columnHeaderBackground()
{
    return QColor(0, 0, 128);
}

void ReportPageFrame::styleColumnHeader(ReportBand& band)
{
    band.setBackground(columnHeaderBackground());
    for (const auto& element : band.elements()) {
        if (auto* text = dynamic_cast<ReportTextElement*>(element.get()))
            text->setColor(Qt::white);
    }
}

ReportLabel* ReportPageFrame::addFrameLabel(ReportBand* band, double pointSize, bool bold)
{
    ReportLabel* label = band->add<ReportLabel>();
    label->setFont(ItemStyle::defaultFont(pointSize, bold));
    label->setColor(frameTextColor());
    label->setAutoSize(true);
    return label;
}

std::vector<ReportPageFrame::Part>
ReportPageFrame::addParts(ReportBand* band, const QList<FrameTextPart>& parts, double pointSize)
{
    std::vector<Part> added;
    for (const FrameTextPart& part : parts)
        added.push_back({part, addFrameLabel(band, pointSize, part.bold)});
    return added;
}

void ReportPageFrame::buildHeader()
{
    m_header = m_report.addBand(BandKind::PageHeader, 0);
    m_leftLogo = m_header->add<ReportImage>();
    m_rightLogo = m_header->add<ReportImage>();
    // Both slots start disabled; QuickRepBeforePrint enables them from the logo settings.
    for (ReportImage* slot : {m_leftLogo, m_rightLogo}) {
        slot->setStretch(true);
        slot->setEnabled(false);
    }
    m_headerParts = addParts(m_header, m_texts.headerTitle, kTitlePointSize);
    m_headerRight = addFrameLabel(m_header, kTitlePointSize, false);
    m_headerRight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_headerRight->setCaption(m_texts.headerRightText);
    m_header->onBeforePrint([this](ReportBand&, bool&) { PageHeaderBand1BeforePrint(); });
    layOutHeader();
}

void ReportPageFrame::buildFooter()
{
    m_footer = m_report.addBand(BandKind::PageFooter, 0);
    m_footerParts = addParts(m_footer, m_texts.footerTitle, kFooterPointSize);
    m_dateCaption = addFrameLabel(m_footer, kFooterPointSize, false);
    m_dateCaption->setCaption(m_texts.dateCaption);
    m_date = m_footer->add<ReportSystemData>(ReportSystemData::Kind::Date);
    if (m_texts.pageNumbers) {
        m_pageCaption = addFrameLabel(m_footer, kFooterPointSize, false);
        m_pageCaption->setCaption(QStringLiteral("Blad :"));
        m_pageNumber = m_footer->add<ReportSystemData>(ReportSystemData::Kind::PageNumber);
    }
    // m_pageNumber stays null when the texts ask for no page numbers, hence the skip.
    for (ReportSystemData* data : {m_date, m_pageNumber}) {
        if (!data)
            continue;
        data->setFont(ItemStyle::defaultFont(kFooterPointSize));
        data->setColor(frameTextColor());
        data->setAutoSize(true);
    }
    m_footer->onBeforePrint([this](ReportBand&, bool&) { PageFooterBand1BeforePrint(); });
    layOutFooter();
}

void ReportPageFrame::setHeaderRightText(const QString& text)
{
    m_texts.headerRightText = text;
    m_headerRight->setCaption(text);
}

void ReportPageFrame::setPageNumbersShown(bool shown)
{
    // Both elements are null when the footer was built without page numbers, and then nothing
    // changes.
    for (ReportTextElement* element : {static_cast<ReportTextElement*>(m_pageCaption),
                                       static_cast<ReportTextElement*>(m_pageNumber)})
        if (element)
            element->setEnabled(shown);
}

void ReportPageFrame::QuickRepBeforePrint(bool&)
{
    // A side prints a logo only when logos are on and that side is chosen.
    m_leftLogo->setEnabled(m_settings.printLogo && m_settings.printLogoLeft);
    m_rightLogo->setEnabled(m_settings.printLogo && m_settings.printLogoRight);
    // The sizes decide the header's height, which the first page already needs.
    sizeLogoSlots();
    setPartTexts(m_headerParts);
    layOutHeader();
    if (m_footer) {
        setPartTexts(m_footerParts);
        layOutFooter();
    }
}

void ReportPageFrame::PageHeaderBand1BeforePrint()
{
    setPartTexts(m_headerParts);
    loadLogo();
    // Only one logo file is read; the right slot shows the same image as the left.
    m_rightLogo->setImage(m_leftLogo->image());
    sizeLogoSlots();
    layOutHeader();
    // Reports whose footer has no handler of its own had their footer's name set here.
    if (m_footer)
        setPartTexts(m_footerParts);
}

void ReportPageFrame::PageFooterBand1BeforePrint()
{
    setPartTexts(m_footerParts);
    layOutFooter();
}

void ReportPageFrame::loadLogo()
{
    // Read for every page, but decoded only when the file changed: the journal of a
    // busy year runs to thousands of pages.
    QFile file(m_settings.logoFile);
    // No logo file set, or one that cannot be opened, leaves the last image in place.
    if (m_settings.logoFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // Unchanged bytes keep the decoded image, unless none has been decoded yet.
    if (bytes == m_logoBytes && !m_leftLogo->image().isNull())
        return;
    QImage image;
    // Bytes that do not decode leave both the image and m_logoBytes as they were, so the next page
    // tries again.
    if (!image.loadFromData(bytes))
        return;
    m_leftLogo->setImage(image);
    m_logoBytes = bytes;
}

void ReportPageFrame::sizeLogoSlots()
{
    // Negative sizes count as 0; the right slot ends at the band's right edge.
    const double width = ReportImage::pixelsToMm(qMax(0, m_settings.logoWidth));
    const double height = ReportImage::pixelsToMm(qMax(0, m_settings.logoHeight));
    m_leftLogo->setGeometry(QRectF(0, 0, width, height));
    m_rightLogo->setGeometry(QRectF(m_report.bandWidth() - width, 0, width, height));
}

double ReportPageFrame::logoAreaHeight() const
{
    const double height = ReportImage::pixelsToMm(qMax(0, m_settings.logoHeight));
    // Without a logo height no room is kept above the title; otherwise the logo height plus a 2 mm
    // gap.
    return height > 0 ? height + kLogoGapMm : 0;
}

double ReportPageFrame::headerContentTop() const
{
    return logoAreaHeight() + TextMeasure::lineHeightMm(ItemStyle::defaultFont(kTitlePointSize)) +
           kLogoGapMm;
}

void ReportPageFrame::setPartTexts(std::vector<Part>& parts)
{
    for (Part& part : parts) {
        // Fixed parts print their own text; the other kinds take the association name from the
        // settings or the year from setReportYear, as they stand at the time of the call.
        switch (part.part.kind) {
        case FrameTextPart::Kind::Fixed:
            part.label->setCaption(part.part.text);
            break;
        case FrameTextPart::Kind::AssociationName:
            part.label->setCaption(m_settings.associationName);
            break;
        case FrameTextPart::Kind::ReportYear:
            part.label->setCaption(m_reportYear);
            break;
        }
    }
}

void ReportPageFrame::layOutHeader()
{
    const double top = logoAreaHeight();
    const double width = m_report.bandWidth();
    // An empty right text takes no room; otherwise it gets its text width plus 4 mm, and the title
    // parts must fit in what remains.
    const double rightWidth = m_headerRight->caption().isEmpty()
                                  ? 0
                                  : m_headerRight->textWidthMm(m_headerRight->caption()) + 4;
    std::vector<ReportLabel*> labels;
    for (const Part& part : m_headerParts)
        labels.push_back(part.label);
    flowLabels(labels, 0, top, width - rightWidth, kTitlePointSize);
    const double lineHeight = TextMeasure::lineHeightMm(ItemStyle::defaultFont(kTitlePointSize));
    m_headerRight->setGeometry(QRectF(width - rightWidth, top, rightWidth, lineHeight));
    // The height does not follow the labels: it is the logo area plus one 11 pt line and a gap,
    // even when flowLabels shrank the fonts.
    m_header->setHeight(headerContentTop());
}

double ReportPageFrame::placeFooterRightGroup()
{
    const double width = m_report.bandWidth();
    const double height = TextMeasure::lineHeightMm(ItemStyle::defaultFont(kFooterPointSize));
    // Places from the right edge leftwards: the page number in a fixed 12 mm box, its caption,
    // three gaps, the date, then its caption; returns the group's left edge.
    double right = width;
    if (m_pageNumber) {
        m_pageNumber->setGeometry(
            QRectF(right - kPageNumberWidthMm, 1, kPageNumberWidthMm, height));
        right -= kPageNumberWidthMm + kGapMm;
        const double captionWidth = m_pageCaption->textWidthMm(m_pageCaption->caption());
        m_pageCaption->setGeometry(QRectF(right - captionWidth, 1, captionWidth, height));
        right -= captionWidth + 3 * kGapMm;
    }
    // Sized by the sample text, so the group's width does not depend on the printed date.
    const double dateWidth = m_date->textWidthMm(kDateSample) + kGapMm;
    m_date->setGeometry(QRectF(right - dateWidth, 1, dateWidth, height));
    right -= dateWidth + kGapMm;
    const double captionWidth = m_dateCaption->textWidthMm(m_dateCaption->caption());
    m_dateCaption->setGeometry(QRectF(right - captionWidth, 1, captionWidth, height));
    return right - captionWidth;
}

void ReportPageFrame::layOutFooter()
{
    const double rightGroupLeft = placeFooterRightGroup();
    std::vector<ReportLabel*> labels;
    for (const Part& part : m_footerParts)
        labels.push_back(part.label);
    // The title parts flow from the left and must end three gaps short of the date caption.
    flowLabels(labels, 0, 1, rightGroupLeft - 3 * kGapMm, kFooterPointSize);
    // One 8 pt line plus 1 mm above and below, matching the 1 mm top every footer element gets.
    m_footer->setHeight(TextMeasure::lineHeightMm(ItemStyle::defaultFont(kFooterPointSize)) + 2);
}
