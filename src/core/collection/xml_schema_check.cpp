/*
 * Validates an XML document held in memory against an XSD schema taken from the Qt resources,
 * using libxml2. The constructor registers the resources, then reads and compiles the schema once.
 * It keeps either the compiled schema or a message saying why compiling failed, and each later
 * check returns that message. check parses the bytes into a tree and validates the tree against
 * the stored schema. libxml2's errors go through a structured-error callback into a FirstError
 * record, so the message carries the first error's line and text and a count of the rest. Small
 * deleter structs let unique_ptr free every libxml2 object on each early return.
 */
#include "core/collection/xml_schema_check.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

// The schemas are compiled into the core library; a static library's resources are only
// registered when something asks for them.
static void registerSchemaResources()
{
    // The local static is initialised only once per process, so later constructions do not
    // register the resources again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(sepa);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
// Filled by collectError: line and message hold the first reported error, and count holds the
// number of reports.
struct FirstError
{
    int line = 0;
    QString message;
    int count = 0;
};

void collectError(void* data, xmlErrorPtr error)
{
    auto* first = static_cast<FirstError*>(data);
    if (first->count++ > 0 || error == nullptr)
        return;
    first->line = error->line;
    first->message = QString::fromUtf8(error->message).trimmed();
}

// libxml2 names elements with their namespace in braces; the namespace is the same for
// every element and only hides the name. Braces of patterns and value sets stay.
QString readable(QString message)
{
    // Only braces opening with urn:, http: or https: are removed, so "Element '{urn:x}Amt'"
    // becomes "Element 'Amt'" while a facet such as {2} stays.
    static const QRegularExpression namespaces(QStringLiteral("\\{(urn|https?):[^}]*\\}"));
    return message.remove(namespaces);
}

QString describe(const QString& fault, const FirstError& error)
{
    QString text =
        QStringLiteral("%1: regel %2: %3").arg(fault).arg(error.line).arg(readable(error.message));
    if (error.count > 1)
        text += QStringLiteral(" (en nog %1 fout(en))").arg(error.count - 1);
    return text;
}

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ParserFree
{
    void operator()(xmlSchemaParserCtxt* context) const { xmlSchemaFreeParserCtxt(context); }
};
struct ValidFree
{
    void operator()(xmlSchemaValidCtxt* context) const { xmlSchemaFreeValidCtxt(context); }
};
struct ReaderFree
{
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
} // namespace

const QString XmlSchemaCheck::Pain008Schema = QStringLiteral(":/sepa/pain.008.001.02.xsd");

XmlSchemaCheck::XmlSchemaCheck(const QString& schemaResource)
    : m_name(QFileInfo(schemaResource).completeBaseName())
{
    registerSchemaResources();
    xmlInitParser();
    QFile file(schemaResource);
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadError = QStringLiteral("Het schema %1 ontbreekt in het programma.").arg(m_name);
        return;
    }
    const QByteArray text = file.readAll();
    std::unique_ptr<xmlSchemaParserCtxt, ParserFree> parser(
        xmlSchemaNewMemParserCtxt(text.constData(), int(text.size())));
    FirstError error;
    if (parser)
        xmlSchemaSetParserStructuredErrors(parser.get(), &collectError, &error);
    // Without a parser context there is no schema, and the message below is set.
    m_schema = parser ? xmlSchemaParse(parser.get()) : nullptr;
    if (m_schema == nullptr)
        m_loadError = QStringLiteral("Het schema %1 in het programma is onleesbaar (regel %2: %3)")
                          .arg(m_name)
                          .arg(error.line)
                          .arg(error.message);
}

XmlSchemaCheck::~XmlSchemaCheck()
{
    if (m_schema != nullptr)
        xmlSchemaFree(m_schema);
}

Result XmlSchemaCheck::check(const QByteArray& document) const
{
    if (m_schema == nullptr)
        return Result::failure(m_loadError);
    std::unique_ptr<xmlParserCtxt, ReaderFree> reader(xmlNewParserCtxt());
    if (!reader)
        return Result::failure(
            QStringLiteral("Onvoldoende geheugen om het bestand te controleren."));
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlCtxtReadMemory(reader.get(), document.constData(), int(document.size()), nullptr,
                          "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        FirstError error;
        // Only the context's last error is passed in, so the message reports that one with no
        // further count.
        collectError(&error, xmlCtxtGetLastError(reader.get()));
        return Result::failure(describe(QStringLiteral("Het bestand is geen geldige XML"), error));
    }
    std::unique_ptr<xmlSchemaValidCtxt, ValidFree> validator(xmlSchemaNewValidCtxt(m_schema));
    if (!validator)
        return Result::failure(
            QStringLiteral("Onvoldoende geheugen om het bestand te controleren."));
    FirstError error;
    xmlSchemaSetValidStructuredErrors(validator.get(), &collectError, &error);
    const int outcome = xmlSchemaValidateDoc(validator.get(), doc.get());
    // xmlSchemaValidateDoc gives 0 for a valid document, a positive number for an invalid one and
    // a negative number for an internal failure.
    if (outcome == 0)
        return Result::success();
    // A failure that reported no error would otherwise give an empty text after the line number.
    if (error.count == 0)
        error.message = QStringLiteral("de controle kon niet worden uitgevoerd");
    return Result::failure(
        describe(QStringLiteral("Het bestand voldoet niet aan het schema %1").arg(m_name), error));
}
