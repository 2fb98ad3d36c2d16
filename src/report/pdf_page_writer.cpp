/*
 * Paints report pages one by one into a single PDF. begin() opens a QPainter on a QPdfWriter over
 * the caller's device, each paint() adds one page, and end() closes the painter and drops both. A
 * failure sticks: after it, paint() refuses and end() returns false.
 */
#include "report/pdf_page_writer.h"

#include "report/page_glyphs.h"
#include "report/page_painter.h"

#include <QPainter>
#include <QPdfWriter>

PdfPageWriter::PdfPageWriter() = default;

PdfPageWriter::~PdfPageWriter()
{
    end();
}

bool PdfPageWriter::begin(QIODevice* file, const QPageLayout& layout, const QString& title)
{
    m_writer = std::make_unique<QPdfWriter>(file);
    m_writer->setResolution(Resolution);
    m_writer->setPageLayout(layout);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("fondirex"));
    m_painter = std::make_unique<QPainter>();
    m_failed = !m_painter->begin(m_writer.get());
    return !m_failed;
}

bool PdfPageWriter::paint(const ReportPage& page, const PageGlyphs& glyphs)
{
    if (m_failed || !m_painter)
        return false;
    // The painter already stands on the first page after begin(), so only later pages need
    // newPage().
    if (m_pageCount > 0 && !m_writer->newPage()) {
        m_failed = true;
        return false;
    }
    PagePainter::paint(*m_painter, m_resources, page, glyphs);
    ++m_pageCount;
    return true;
}

bool PdfPageWriter::end()
{
    const bool ended = !m_failed && m_painter && m_painter->isActive() && m_painter->end();
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    m_failed = m_failed || !ended;
    return ended;
}
