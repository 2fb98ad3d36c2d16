/*
 * Turns each page's printed lines into plain text. Each item goes to the column given by its
 * position from the body's left edge, counting 2 mm per column. A right-aligned item ends at the
 * column of its right edge. Pages are joined by form feeds and the whole is written as UTF-8.
 */
#include "report/text_saver.h"

#include "report/export_file.h"
#include "report/page_text_lines.h"
#include "report/report_document.h"

#include <cmath>

namespace {
// About the width of one character of the usual 10-point print.
constexpr double kColumnWidthMm = 2.0;

int columnOf(double mm, double leftMm)
{
    // Left 30 mm with body left 20 gives column 5, and anything left of the body gives column 0.
    return qMax(0, int(std::lround((mm - leftMm) / kColumnWidthMm)));
}

QString lineText(const PageTextLines::Line& line, const ReportDocument& document, double leftMm)
{
    QString text;
    for (const PageItem* item : line) {
        const bool rightAligned = document.style(item->style).alignment & Qt::AlignRight;
        // A right-aligned text ends at its right edge's column. Right 40 mm with body left 20
        // gives column 10, so "123.45" starts at column 4.
        int column = rightAligned ? columnOf(item->rect.right(), leftMm) - int(item->text.size())
                                  : columnOf(item->rect.left(), leftMm);
        // Texts never run into each other, even where the print packs them tightly.
        const int earliest = text.isEmpty() ? 0 : int(text.size()) + 1;
        column = qMax(column, earliest);
        // Blanks pad the line up to the item's column; `column` is never below the current length.
        text += QString(column - text.size(), QLatin1Char(' '));
        text += item->text;
    }
    return text;
}
} // namespace

QString TextSaver::toText(const ReportDocument& document)
{
    const double left = document.pageSettings().bodyRectMm().left();
    QString text;
    for (int i = 0; i < document.pageCount(); ++i) {
        // A form feed comes before every page but the first, so the text does not end with one.
        if (i > 0)
            text += QLatin1Char('\f');
        for (const PageTextLines::Line& line : PageTextLines::linesOf(document.page(i)))
            text += lineText(line, document, left) + QLatin1Char('\n');
    }
    return text;
}

Result TextSaver::save(const ReportDocument& document, const QString& fileName)
{
    return ExportFile::write(fileName, toText(document).toUtf8());
}
