/*
 * Lays out a QTextDocument at the element's width, measures its height in millimetres and records
 * it as vector pictures, either whole or in slices. requiredBottom and safeBreak serve pagination,
 * and both measure through contentHeightMm, which lays the document out first, so a changed width
 * takes effect before any measurement. render and renderSlice both go through addPortion. It
 * records one vertical band of the document, stores the picture in the report document and places
 * it as a picture item.
 */
#include "report/report_rich_text.h"

#include "report/render_context.h"
#include "report/report_document.h"
#include "report/vector_recording.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <limits>

namespace {
// The text is laid out against the device it is recorded on, so line breaks are the same
// in the layout and in the recorded picture.
QPaintDevice* layoutDevice()
{
    static QPicture device;
    return &device;
}
} // namespace

ReportRichText::ReportRichText() : m_document(std::make_unique<QTextDocument>())
{
    // With no margin, the text starts at the element's top-left and the document height is the
    // text height alone.
    m_document->setDocumentMargin(0);
    m_document->documentLayout()->setPaintDevice(layoutDevice());
}

ReportRichText::~ReportRichText() = default;

void ReportRichText::setContentFrom(const QTextDocument& source)
{
    m_document->setDefaultFont(source.defaultFont());
    m_document->setHtml(source.toHtml());
    m_document->setDocumentMargin(0);
}

void ReportRichText::setDocument(std::unique_ptr<QTextDocument> document)
{
    m_document = std::move(document);
    m_document->setDocumentMargin(0);
    // A document made elsewhere would otherwise be laid out for its own device, and its line
    // breaks could differ from the recorded picture.
    m_document->documentLayout()->setPaintDevice(layoutDevice());
}

void ReportRichText::layOut() const
{
    // The element's width in millimetres becomes layout units, so the text wraps at the element's
    // edge.
    m_document->setTextWidth(geometry().width() * VectorRecording::unitsPerMm());
}

double ReportRichText::contentHeightMm() const
{
    layOut();
    return m_document->size().height() / VectorRecording::unitsPerMm();
}

double ReportRichText::requiredBottom(const RenderContext&) const
{
    // The element never ends above its designed height: top 20, height 10 and content 35 give 55.
    return geometry().top() + qMax(geometry().height(), contentHeightMm());
}

double ReportRichText::safeBreak(double breakAtMm) const
{
    const double top = geometry().top();
    // The call to contentHeightMm in this test also lays the document out, which the line walk
    // below relies on.
    if (breakAtMm <= top || breakAtMm >= top + contentHeightMm())
        return breakAtMm;
    // The break as a distance into the content: top 20 and break 50 give 30 mm, in layout units.
    const double limit = (breakAtMm - top) * VectorRecording::unitsPerMm();
    const QAbstractTextDocumentLayout* layout = m_document->documentLayout();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const double blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            // Line rectangles are relative to their block, so each is shifted by the block's top
            // into document coordinates.
            const QRectF line = lines->lineAt(i).rect().translated(0, blockTop);
            // The first line crossing the break moves the break up to that line's top, so no line
            // is cut. A line spanning 28–33 mm of content moves a break at 50 to 48.
            if (line.bottom() > limit)
                return top + line.top() / VectorRecording::unitsPerMm();
        }
    }
    // No line crosses the limit, so the break stands.
    return breakAtMm;
}

void ReportRichText::render(RenderContext& context, const QPointF& bandOrigin)
{
    addPortion(context, bandOrigin, geometry().top(), std::numeric_limits<double>::max());
}

void ReportRichText::renderSlice(RenderContext& context, const QPointF& bandOrigin, double fromMm,
                                 double toMm)
{
    // A slice never starts above the element.
    addPortion(context, bandOrigin, qMax(fromMm, geometry().top()), toMm);
}

void ReportRichText::addPortion(RenderContext& context, const QPointF& bandOrigin, double fromMm,
                                double toMm) const
{
    const double top = geometry().top();
    const double contentBottom = top + contentHeightMm();
    const double portionBottom = qMin(toMm, contentBottom);
    // The slice lies wholly below the content, so there is nothing to record.
    if (portionBottom <= fromMm)
        return;
    const QSizeF sizeMm(geometry().width(), portionBottom - fromMm);
    const double offsetUnits = (fromMm - top) * VectorRecording::unitsPerMm();
    const QPicture picture = VectorRecording::record(
        sizeMm, [this, offsetUnits](QPainter& painter, const QRectF& frame) {
            // The painter moves up by the slice's offset and the clip rectangle moves down by it.
            // The document part from the offset lands at the picture's top, and the rest is
            // clipped.
            painter.translate(0, -offsetUnits);
            m_document->drawContents(&painter, frame.translated(0, offsetUnits));
        });
    const int index = context.document.addPicture(picture, VectorRecording::frameFor(sizeMm));
    // Placed at the element's left and the slice's start, in band coordinates.
    const QRectF rect(QPointF(geometry().left(), fromMm) + bandOrigin, sizeMm);
    addItem(context, PageItemKind::Picture, rect, QString(), index);
}
