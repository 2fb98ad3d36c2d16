#pragma once

#include "report/report_page.h"

#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QStringList>

class ReportDocument;

// Places the items of an invoice into a document page by page, in millimetres, with the
// handful of styles an invoice uses.
class InvoicePages
{
public:
    static constexpr double Left = 20.0;
    static constexpr double Right = 190.0;
    static constexpr double LineHeight = 5.5;

    explicit InvoicePages(ReportDocument& document);

    int plain() const { return m_plain; }
    int bold() const { return m_bold; }
    int amount() const { return m_amount; }
    int boldAmount() const { return m_boldAmount; }
    int title() const { return m_title; }
    int small() const { return m_small; }
    int wrapped() const { return m_wrapped; }

    void text(const QRectF& rect, const QString& text, int style);
    // One text per line, LineHeight apart.
    void lines(double left, double top, double width, const QStringList& texts, int style);
    // A rule across the page.
    void rule(double top);
    void image(const QRectF& rect, const QImage& image);
    void picture(const QRectF& rect, const QPicture& picture);
    // Ends the page (when it holds anything) and starts the next.
    void newPage();
    void finish();

private:
    int style(double points, bool bold, Qt::Alignment alignment);

    ReportDocument& m_document;
    ReportPage m_page;
    int m_plain = 0;
    int m_bold = 0;
    int m_amount = 0;
    int m_boldAmount = 0;
    int m_title = 0;
    int m_small = 0;
    int m_wrapped = 0;
    int m_rule = 0;
};
