/*
 * Builds one self-contained HTML string from a laid-out report document. toHtml writes a
 * stylesheet with a class per style index (sN) and per image (iN, embedded as PNG data), then one
 * fixed-size page div per page from pageHtml. Each page draws its lines and rectangles first, in a
 * single SVG whose viewBox is the paper size in millimetres. Texts, images and pictures follow in
 * item order as absolutely placed elements above the shapes. Pictures are rasterised at 150 dpi
 * through VectorRecording::play, and save writes the result as UTF-8 through ExportFile.
 */
#include "report/html_saver.h"

#include "report/export_file.h"
#include "report/report_document.h"
#include "report/vector_recording.h"

#include <QBuffer>
#include <QPainter>

namespace {
// Pixels per inch for rasterised pictures: a 40 by 30 mm chart becomes 40 * 150 / 25.4 ≈ 236 by
// 177 pixels.
constexpr double kPictureDpi = 150.0;

// Fixed notation with two decimals, so 12.5 is written as "12.50mm" and a length never appears in
// exponent form.
QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

// An invalid colour becomes "transparent", so the rule stays valid CSS and no background or border
// colour is drawn.
QString cssColor(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexRgb) : QStringLiteral("transparent");
}

// The PNG is encoded in memory and inlined as base64, so the HTML file needs no files beside it.
QString pngDataUrl(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QImage pictureImage(const ReportDocument& document, int index, const QSizeF& sizeMm)
{
    // The size is rounded to whole pixels and raised to at least 1 by 1: a frame of 0.1 mm gives
    // 0.59, which rounds to 1, and an empty frame gives 0, which becomes 1.
    const QSize pixels = (sizeMm * kPictureDpi / 25.4).toSize().expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_ARGB32);
    // A transparent start leaves whatever is under the picture visible where the recording draws
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    VectorRecording::play(painter, document.picture(index), document.pictureFrame(index),
                          QRectF(QPointF(0, 0), pixels));
    painter.end();
    return image;
}

// Right takes precedence over centre. Any other alignment, justified included, becomes left.
QString horizontalAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString styleRules(const ReportDocument& document)
{
    QString css;
    for (int i = 0; i < document.styleCount(); ++i) {
        const ItemStyle& style = document.style(i);
        css += QStringLiteral(".s%1{font-family:'%2';font-size:%3pt;font-weight:%4;font-style:%5;"
                              "color:%6;background:%7;text-align:%8;%9}\n")
                   .arg(i)
                   .arg(style.font.family())
                   .arg(style.font.pointSizeF())
                   .arg(style.font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
                   .arg(style.font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
                   .arg(cssColor(style.color), cssColor(style.background),
                        horizontalAlignment(style.alignment),
                        style.frame
                            ? QStringLiteral("border:1px solid %1;").arg(cssColor(style.frameColor))
                            : QString());
    }
    // Each image is inlined once here, however many pages show it; items refer to it by class.
    for (int i = 0; i < document.imageCount(); ++i)
        css += QStringLiteral(".i%1{background-image:url(%2);background-size:100% 100%}\n")
                   .arg(i)
                   .arg(pngDataUrl(document.image(i)));
    return css;
}

// Positions are relative to the page div, which the stylesheet makes position:relative with
// absolutely placed children.
QString box(const QRectF& rect)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(rect.left()), mm(rect.top()), mm(rect.width()), mm(rect.height()));
}

QString textElement(const PageItem& item, const ItemStyle& style)
{
    // For unwrapped text, a line-height equal to the box height centres the single line
    // vertically, and white-space:pre keeps spaces and prevents wrapping. Wrapped text flows from
    // the top instead.
    const QString verticalMiddle =
        style.wordWrap
            ? QString()
            : QStringLiteral("line-height:%1;white-space:pre;").arg(mm(item.rect.height()));
    return QStringLiteral("<div class=\"s%1\" style=\"%2%3\">%4</div>\n")
        .arg(item.style)
        .arg(box(item.rect), verticalMiddle, item.text.toHtmlEscaped());
}

QString svgShape(const PageItem& item, const ItemStyle& style)
{
    // Numbers are raw millimetres because the SVG's viewBox equals the paper size in mm. Every
    // non-solid line style gets the same dash pattern.
    const QString stroke = style.frame
                               ? QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"%3")
                                     .arg(cssColor(style.frameColor))
                                     .arg(style.lineWidthMm)
                                     .arg(style.lineStyle == Qt::SolidLine
                                              ? QString()
                                              : QStringLiteral(" stroke-dasharray=\"1.5 1\""))
                               : QStringLiteral("stroke=\"none\"");
    const QRectF& r = item.rect;
    // A line runs from the rect's top-left to its bottom-right corner, the same way
    // ItemPainter::paintLine draws it, so a horizontal rule has zero height.
    if (item.kind == PageItemKind::Line)
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>")
            .arg(r.left())
            .arg(r.top())
            .arg(r.right())
            .arg(r.bottom())
            .arg(stroke);
    // Without a valid background colour the rectangle is not filled.
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" %6/>")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .arg(style.background.isValid() ? cssColor(style.background) : QStringLiteral("none"),
             stroke);
}

QString pageHtml(const ReportDocument& document, const ReportPage& page)
{
    const QSizeF paper = document.pageSettings().paperSizeMm();
    QString html = QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                       .arg(mm(paper.width()), mm(paper.height()));
    // Shapes go first, in one drawing, so texts and images stay readable above fills.
    QString shapes;
    // A first pass collects only lines and rectangles, and keeps their page order among
    // themselves.
    for (const PageItem& item : page.items()) {
        if (item.kind == PageItemKind::Line || item.kind == PageItemKind::Rectangle)
            shapes += svgShape(item, document.style(item.style));
    }
    // The SVG is emitted only when the page has at least one shape.
    if (!shapes.isEmpty())
        html += QStringLiteral("<svg style=\"left:0;top:0;width:%1;height:%2\" viewBox=\"0 0 %3 "
                               "%4\">%5</svg>\n")
                    .arg(mm(paper.width()), mm(paper.height()))
                    .arg(paper.width())
                    .arg(paper.height())
                    .arg(shapes);
    // A second pass in page order places everything else. Pictures are rasterised again for each
    // item that shows them.
    for (const PageItem& item : page.items()) {
        if (item.kind == PageItemKind::Text)
            html += textElement(item, document.style(item.style));
        else if (item.kind == PageItemKind::Image)
            html += QStringLiteral("<div class=\"i%1\" style=\"%2\"></div>\n")
                        .arg(item.resource)
                        .arg(box(item.rect));
        else if (item.kind == PageItemKind::Picture)
            html += QStringLiteral("<img alt=\"\" src=\"%1\" style=\"%2\">\n")
                        .arg(pngDataUrl(pictureImage(document, item.resource, item.rect.size())),
                             box(item.rect));
    }
    return html + QStringLiteral("</div>\n");
}
} // namespace

// Pages sit centred and white on a grey body, 5 mm apart. The title is escaped before it goes into
// the head.
QString HtmlSaver::toHtml(const ReportDocument& document)
{
    QString body;
    for (const ReportPage& page : document.pages())
        body += pageHtml(document, page);
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"nl\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n<style>\n"
                          "body{background:#888;margin:0;padding:5mm}\n"
                          ".page{position:relative;background:#fff;margin:0 auto 5mm;"
                          "overflow:hidden}\n"
                          ".page>*{position:absolute;margin:0;box-sizing:border-box}\n%2"
                          "</style>\n</head>\n<body>\n%3</body>\n</html>\n")
        .arg(document.title().toHtmlEscaped(), styleRules(document), body);
}

// The HTML is encoded as UTF-8 and written in one go, and any failure comes back as ExportFile's
// Result.
Result HtmlSaver::save(const ReportDocument& document, const QString& fileName)
{
    return ExportFile::write(fileName, toHtml(document).toUtf8());
}
