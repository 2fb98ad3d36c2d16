#pragma once

#include "report/report_document.h"

#include <QList>
#include <QString>
#include <memory>

// Binds the pages of several generated reports into one document, each part starting on a
// new page, and numbers the pages "Blad n van m" across the whole. The parts' own page
// numbers should be switched off before they are generated: the book adds its own.
class ReportBook
{
public:
    struct Part
    {
        QString title;
        int firstPage = 0; // 0-based
        int pageCount = 0;
    };

    static constexpr double NumberWidthMm = 30;
    static constexpr double NumberPointSize = 8;

    explicit ReportBook(const PageSettings& settings = PageSettings());

    // Copies the part's pages, with its styles, images and pictures, behind the pages so far.
    void append(const ReportDocument& part, const QString& title);
    const QList<Part>& parts() const { return m_parts; }
    int pageCount() const { return int(m_pages.size()); }

    // Stamps the page numbers and hands the document over; the book is empty afterwards.
    std::shared_ptr<ReportDocument> finish(const QString& name, const QString& title);

    static QString pageCaption(int page, int pages);

private:
    static ReportPage copyPage(const ReportPage& page, const QList<int>& styles,
                               const QList<int>& images, const QList<int>& pictures);
    ReportPage numbered(const ReportPage& page, int number, int pages, int style) const;

    // Holds the shared styles, images and pictures; the pages wait in m_pages until their
    // count is known.
    std::shared_ptr<ReportDocument> m_document;
    QList<ReportPage> m_pages;
    QList<Part> m_parts;
};
