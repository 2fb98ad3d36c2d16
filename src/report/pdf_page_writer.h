#pragma once

#include "report/report_document.h"

#include <QPageLayout>
#include <QString>
#include <memory>

class PageGlyphs;
class QIODevice;
class QPainter;
class QPdfWriter;

// The painting half of a PDF written while its report is laid out: it keeps its own copy of
// the styles, images and pictures the pages refer to, and paints pages into one PDF. Every
// call comes from one thread, which need not be the one laying the report out; the fonts it
// resolves belong to that thread, so the writer ends (end()) on it too.
class PdfPageWriter
{
public:
    static constexpr int Resolution = 1200;

    PdfPageWriter();
    ~PdfPageWriter();

    bool begin(QIODevice* file, const QPageLayout& layout, const QString& title);
    // The resources added to the report since the last page, in the order they were added.
    ReportDocument& resources() { return m_resources; }
    bool paint(const ReportPage& page, const PageGlyphs& glyphs);
    // Writes the end of the file and lets go of the fonts; false when anything failed.
    bool end();

private:
    ReportDocument m_resources;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pageCount = 0;
    bool m_failed = false;
};
