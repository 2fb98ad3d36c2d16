/*
 * A free-form report with a single detail band that starts at zero height. Callers add labels,
 * horizontal rules and rich text to it, then call fitBand so the band reaches the lowest element.
 * A page frame is built only when frame texts are given; otherwise frame() returns null.
 */
#include "report/definitions/free_page_report.h"

#include "report/definitions/report_frame_settings.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"
#include "report/report_rich_text.h"
#include "report/report_shape.h"

FreePageReport::FreePageReport(const QString& reportName, const Settings& settings,
                               const PageFrameTexts* frameTexts, QObject* parent)
    : BandedReport(reportName, parent)
{
    if (frameTexts)
        m_frame = std::make_unique<ReportPageFrame>(*this, *frameTexts,
                                                    ReportFrameSettings::from(settings));
    // The band has no height until fitBand sets it from the elements added.
    m_detail = addBand(BandKind::Detail, 0);
}

FreePageReport::~FreePageReport() = default;

ReportLabel* FreePageReport::addText(const QString& text, const QRectF& geometry, double pointSize,
                                     bool bold, Qt::Alignment alignment)
{
    auto* label = m_detail->add<ReportLabel>(text);
    label->setFont(ItemStyle::defaultFont(pointSize, bold));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

void FreePageReport::addRule(double left, double top, double width, double lineWidthMm)
{
    auto* rule = m_detail->add<ReportShape>(ReportShape::Kind::HorizontalLine);
    rule->setPen(Qt::black, lineWidthMm);
    // The rule's 1 mm box starts half a millimetre above top, as in the other reports.
    rule->setGeometry(QRectF(left, top - 0.5, width, 1));
}

void FreePageReport::addRichText(const QTextDocument& text, double top)
{
    auto* rich = m_detail->add<ReportRichText>();
    rich->setContentFrom(text);
    // The 5 mm height is only a first value; it is replaced by the content's own height, which can
    // be measured only after setContentFrom.
    rich->setGeometry(QRectF(0, top, bandWidth(), 5));
    rich->setHeight(rich->contentHeightMm());
}

void FreePageReport::fitBand()
{
    double bottom = 0;
    // The band height is the largest element bottom; with no elements the band stays 0 mm high.
    for (const auto& element : m_detail->elements())
        bottom = qMax(bottom, element->geometry().bottom());
    m_detail->setHeight(bottom);
}
