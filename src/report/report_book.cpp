/*
 * Binds separately generated reports into one document. append() remaps each part's style, image
 * and picture indices into the shared tables and keeps the rewritten pages aside. finish() adds a
 * grey right-aligned number style, stamps "Blad n van m" on every page once the total is known,
 * hands the document over and starts a fresh one with the same page settings.
 */
#include "report/report_book.h"

#include "report/report_page_frame.h"
#include "report/text_measure.h"

namespace {
// Pictures are not shared between documents by key, so every one of a part is copied.
int pictureCountOf(const ReportDocument& document)
{
    // Derived from the highest picture index any page uses, not from the part's table: pages using
    // pictures 0 and 3 give 4, so pictures above the highest used index are not copied.
    int count = 0;
    for (const ReportPage& page : document.pages())
        for (const PageItem& item : page.items())
            if (item.kind == PageItemKind::Picture)
                count = qMax(count, item.resource + 1);
    return count;
}

// Just below the footer line of a framed page, where it cannot run into the footer's date
// however long that line is; a page without a frame (the cover) gets it at the same height.
double numberTop(const ReportPage& page, const PageSettings& settings)
{
    // The first of the two date captions found on the page sets the height, 0.5 mm below its
    // bottom.
    for (const char* caption : {"Datum :", "Printdatum :"})
        if (const PageItem* date = page.findText(QString::fromLatin1(caption)))
            return date->rect.bottom() + 0.5;
    return settings.bodyRectMm().bottom() + 0.5;
}
} // namespace

ReportBook::ReportBook(const PageSettings& settings)
    : m_document(std::make_shared<ReportDocument>(settings))
{
}

QString ReportBook::pageCaption(int page, int pages)
{
    return QStringLiteral("Blad %1 van %2").arg(page).arg(pages);
}

void ReportBook::append(const ReportDocument& part, const QString& title)
{
    // Each list maps a part's index to the shared document's; styles and images equal to ones
    // already there reuse that index, so the lists may repeat or skip values.
    QList<int> styles;
    for (int i = 0; i < part.styleCount(); ++i)
        styles << m_document->addStyle(part.style(i));
    QList<int> images;
    for (int i = 0; i < part.imageCount(); ++i)
        images << m_document->addImage(part.image(i));
    QList<int> pictures;
    for (int i = 0, n = pictureCountOf(part); i < n; ++i)
        pictures << m_document->addPicture(part.picture(i), part.pictureFrame(i));
    // The part's first page is the book's page count before its pages are added: 5 after a 5-page
    // first part.
    m_parts.append({title, pageCount(), part.pageCount()});
    for (const ReportPage& page : part.pages())
        m_pages.append(copyPage(page, styles, images, pictures));
}

ReportPage ReportBook::copyPage(const ReportPage& page, const QList<int>& styles,
                                const QList<int>& images, const QList<int>& pictures)
{
    ReportPage copy(page.number());
    for (PageItem item : page.items()) {
        // An index the part did not map falls back to style 0, and an unmapped image or picture to
        // -1.
        item.style = styles.value(item.style, 0);
        if (item.kind == PageItemKind::Image)
            item.resource = images.value(item.resource, -1);
        else if (item.kind == PageItemKind::Picture)
            item.resource = pictures.value(item.resource, -1);
        copy.addItem(std::move(item));
    }
    return copy;
}

ReportPage ReportBook::numbered(const ReportPage& page, int number, int pages, int style) const
{
    ReportPage stamped(number);
    for (const PageItem& item : page.items())
        stamped.addItem(item);
    const PageSettings& settings = m_document->pageSettings();
    const double lineHeight = TextMeasure::lineHeightMm(ItemStyle::defaultFont(NumberPointSize));
    const QRectF body = settings.bodyRectMm();
    PageItem text;
    text.kind = PageItemKind::Text;
    text.style = style;
    text.rect =
        QRectF(body.right() - NumberWidthMm, numberTop(page, settings), NumberWidthMm, lineHeight);
    text.text = pageCaption(number, pages);
    stamped.addItem(std::move(text));
    return stamped;
}

std::shared_ptr<ReportDocument> ReportBook::finish(const QString& name, const QString& title)
{
    ItemStyle numberStyle;
    numberStyle.font = ItemStyle::defaultFont(NumberPointSize);
    numberStyle.color = ReportPageFrame::frameTextColor();
    numberStyle.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Added once, before the pages go in, so every stamped number refers to the same index; an
    // equal style already in the table is reused.
    const int style = m_document->addStyle(numberStyle);

    m_document->setName(name);
    m_document->setTitle(title);
    const int pages = pageCount();
    for (int i = 0; i < pages; ++i)
        m_document->addPage(numbered(m_pages.at(i), i + 1, pages, style));
    m_pages.clear();
    std::shared_ptr<ReportDocument> finished = std::move(m_document);
    m_document = std::make_shared<ReportDocument>(finished->pageSettings());
    return finished;
}
