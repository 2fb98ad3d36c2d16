/*
 * Collects the items of an invoice into a ReportDocument page by page. The constructor registers
 * every style once and opens the first page. Each placing method appends one item to the current
 * page. newPage() hands over a page that holds anything, and finish() hands over the last page.
 */
#include "report/definitions/invoice_pages.h"

#include "report/item_style.h"
#include "report/report_document.h"
#include "report/vector_recording.h"

InvoicePages::InvoicePages(ReportDocument& document) : m_document(document)
{
    m_plain = style(10, false, Qt::AlignLeft);
    m_bold = style(10, true, Qt::AlignLeft);
    m_amount = style(10, false, Qt::AlignRight);
    m_boldAmount = style(10, true, Qt::AlignRight);
    m_title = style(16, true, Qt::AlignLeft);
    m_small = style(8, false, Qt::AlignLeft);
    ItemStyle wrapped;
    wrapped.font = ItemStyle::defaultFont(10);
    wrapped.alignment = Qt::AlignLeft | Qt::AlignTop;
    wrapped.wordWrap = true;
    // The wrapped style is set up here rather than through style(), because it aligns to the top
    // and breaks words, for the multi-line payment texts.
    m_wrapped = m_document.addStyle(wrapped);
    ItemStyle rule;
    rule.frame = true;
    rule.lineWidthMm = 0.3;
    m_rule = m_document.addStyle(rule);
    newPage();
}

int InvoicePages::style(double points, bool bold, Qt::Alignment alignment)
{
    // One face, in sizes: each face is embedded in every PDF anew, and that is most of the
    // time a run of a thousand invoices takes. Emphasis comes from size and rules.
    ItemStyle s;
    // Bold is shown as one point larger in the same face, e.g. 10 pt bold becomes 11 pt.
    s.font = ItemStyle::defaultFont(bold ? points + 1 : points);
    s.alignment = alignment | Qt::AlignVCenter;
    return m_document.addStyle(s);
}

void InvoicePages::text(const QRectF& rect, const QString& text, int style)
{
    m_page.addItem({PageItemKind::Text, style, -1, rect, text});
}

void InvoicePages::lines(double left, double top, double width, const QStringList& texts, int style)
{
    for (int i = 0; i < texts.size(); ++i)
        text(QRectF(left, top + i * LineHeight, width, LineHeight), texts[i], style);
}

void InvoicePages::rule(double top)
{
    // A line of zero height from Left to Right, 170 mm across, in the 0.3 mm rule style.
    m_page.addItem({PageItemKind::Line, m_rule, -1, QRectF(Left, top, Right - Left, 0), {}});
}

void InvoicePages::image(const QRectF& rect, const QImage& image)
{
    // Images and pictures carry their index in the document's store in the third slot with style
    // 0. Texts and rules put -1 there.
    m_page.addItem({PageItemKind::Image, 0, m_document.addImage(image), rect, {}});
}

void InvoicePages::picture(const QRectF& rect, const QPicture& picture)
{
    m_page.addItem({PageItemKind::Picture,
                    0,
                    m_document.addPicture(picture, VectorRecording::frameFor(rect.size())),
                    rect,
                    {}});
}

void InvoicePages::newPage()
{
    // An empty page is dropped, so two newPage() calls in a row add no blank page. The new page is
    // numbered one past the pages already added.
    if (!m_page.items().isEmpty())
        m_document.addPage(std::move(m_page));
    m_page = ReportPage(m_document.pageCount() + 1);
}

void InvoicePages::finish()
{
    // Adds the current page even when it is empty.
    m_document.addPage(std::move(m_page));
}
