/*
 * Builds an OpenDocument spreadsheet in memory and can write it to a file. content.xml is built as
 * text from a fixed head, one column declaration, a header row, one row per table row and a fixed
 * tail. It is then packed with a fixed manifest and the mimetype entry through StoredZipWriter.
 * Every non-empty cell is written with value type string and a text data style, so numbers, dates
 * and leading zeros stay text when the file is opened. write builds the bytes before it opens the
 * file.
 */
#include "core/members/spreadsheet/ods_sheet_writer.h"

#include "core/settings/private_files.h"

#include "core/members/spreadsheet/stored_zip_writer.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Stored as the package's "mimetype" entry, which ODF readers expect as the first entry of the
// zip.
const char* const kMimeType = "application/vnd.oasis.opendocument.spreadsheet";

// Lists only the package root and content.xml, so any other file added to the zip would go
// undeclared.
const char* const kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

// N100 is a text data style. Cell style ce1 is for the data cells, ce2 for the header cells (navy
// fill, white bold text), and co1 sets every column to 3 cm. The table is named "Leden".
const char* const kContentHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "office:version=\"1.2\">\n"
    "<office:automatic-styles>\n"
    " <number:text-style style:name=\"N100\"><number:text-content/></number:text-style>\n"
    " <style:style style:name=\"co1\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"3cm\"/></style:style>\n"
    " <style:style style:name=\"ce1\" style:family=\"table-cell\" "
    "style:parent-style-name=\"Default\" style:data-style-name=\"N100\"/>\n"
    " <style:style style:name=\"ce2\" style:family=\"table-cell\" "
    "style:parent-style-name=\"Default\" style:data-style-name=\"N100\">"
    "<style:table-cell-properties fo:background-color=\"#000080\"/>"
    "<style:text-properties fo:color=\"#ffffff\" fo:font-weight=\"bold\"/></style:style>\n"
    "</office:automatic-styles>\n"
    "<office:body><office:spreadsheet><table:table table:name=\"Leden\">\n";

// Closes the elements that kContentHead leaves open, in reverse order.
const char* const kContentTail = "</table:table></office:spreadsheet></office:body>"
                                 "</office:document-content>\n";

// The cell text as a paragraph: a run of blanks would shrink to one, so all but the first
// blank of a run (and a leading one) are written as <text:s/>.
void appendParagraph(QByteArray& out, const QString& text)
{
    out += "<text:p>";
    // Counts a run of blanks that must be written as one text:s element.
    int blanks = 0;
    auto flushBlanks = [&] {
        if (blanks > 0)
            out += "<text:s text:c=\"" + QByteArray::number(blanks) + "\"/>";
        blanks = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The first blank after a non-blank is written as itself; each later blank in the run, and
        // a leading blank, is counted. For example, "a  b" gives "a <text:s text:c=\"1\"/>b" and "
        // x" gives "<text:s text:c=\"1\"/>x".
        if (c == QLatin1Char(' ') && (i == 0 || text[i - 1] == QLatin1Char(' '))) {
            ++blanks;
            continue;
        }
        flushBlanks();
        if (c == QLatin1Char('\n'))
            out += "<text:line-break/>";
        else if (c == QLatin1Char('\t'))
            out += "<text:tab/>";
        else if (c.unicode() < 0x20)
            continue; // no XML character
        else
            out += QString(c).toHtmlEscaped().toUtf8();
    }
    flushBlanks();
    out += "</text:p>";
}

// A template, so the header list and a sheet row (two different container types) share the same
// code.
template <typename Cells> void appendRow(QByteArray& out, const Cells& cells, const char* style)
{
    out += "<table:table-row>";
    for (const QString& text : cells) {
        // An empty cell gets only its style and no value type, so it stays empty but keeps the
        // column's look.
        if (text.isEmpty()) {
            out += "<table:table-cell table:style-name=\"";
            out += style;
            out += "\"/>";
            continue;
        }
        out += "<table:table-cell table:style-name=\"";
        out += style;
        out += "\" office:value-type=\"string\">";
        appendParagraph(out, text);
        out += "</table:table-cell>";
    }
    out += "</table:table-row>\n";
}
} // namespace

QByteArray OdsSheetWriter::bytes(const SheetTable& table)
{
    QByteArray content(kContentHead);
    // One column declaration repeated once per header, so the header count sets the table width.
    // An export with the 22 fields plus "LidNr" gives 23.
    content += "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"" +
               QByteArray::number(table.headers.size()) +
               "\" table:default-cell-style-name=\"ce1\"/>\n";
    appendRow(content, table.headers, "ce2");
    for (const MemberSheet::Row& row : table.rows)
        appendRow(content, row, "ce1");
    content += kContentTail;

    // The order of the add calls is the entry order in the zip, and it puts mimetype first.
    StoredZipWriter zip;
    zip.add(QStringLiteral("mimetype"), QByteArray(kMimeType));
    zip.add(QStringLiteral("META-INF/manifest.xml"), QByteArray(kManifest));
    zip.add(QStringLiteral("content.xml"), content);
    return zip.finish();
}

Result OdsSheetWriter::write(const QString& fileName, const SheetTable& table)
{
    QFile file(fileName);
    const QByteArray data = bytes(table);
    // A short write or a failed flush counts as failure, just like a failed open. The message
    // carries the file's error string.
    if (!PrivateFiles::open(file, QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(data) != data.size() || !file.flush())
        return Result::failure(QStringLiteral("Het bestand %1 kan niet geschreven worden: %2")
                                   .arg(QFileInfo(fileName).fileName(), file.errorString()));
    return Result::success();
}
