#pragma once

class PageGlyphs;
class QPainter;
class ReportDocument;
class ReportPage;

// Paints a page of the page model. The painter's origin must be the paper's top-left corner
// (a QPrinter in full-page mode, a QPdfWriter without margins, an image).
class PagePainter
{
public:
    // At the painter device's own resolution.
    static void paint(QPainter& painter, const ReportDocument& document, const ReportPage& page);
    // With the page's single-line texts already placed for the device (PageGlyphs::place):
    // those are drawn as glyph runs, one per stretch of texts in the same face and colour.
    static void paint(QPainter& painter, const ReportDocument& document, const ReportPage& page,
                      const PageGlyphs& glyphs);
    // At the given scale, e.g. for a page picture of a chosen size.
    static void paint(QPainter& painter, const ReportDocument& document, const ReportPage& page,
                      double pixelsPerMm);
};
