/*
 * Builds a small in-memory tree of camt.053 elements from a QXmlStreamReader and answers lookups
 * on it by local name. parse reads a whole document into its root node, while readElement reads
 * one element with its subtree, so a caller already walking the stream can take pieces one at a
 * time. Each node keeps its interned name, its text, its Ccy attribute when the name ends in
 * "Amt", and its line. Lookups by child, slash path or all matches search direct children only,
 * and the first match wins.
 */
#include "core/bankimport/camt_node.h"

#include <QMultiHash>
#include <QXmlStreamReader>

namespace {
// Far deeper than any statement nests; keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

QString xmlError(const QXmlStreamReader& xml)
{
    return QStringLiteral("Het bankafschrift is beschadigd: regel %1 is geen geldige XML.")
        .arg(xml.lineNumber());
}

// A statement repeats a few dozen element names hundreds of thousands of times: share one
// string per name instead of allocating each again.
QString interned(QStringView name)
{
    // Several names may share a hash, so equal hashes are compared by text. Past 4096 names, new
    // ones are returned uncached so the table stays bounded. Each thread keeps its own table.
    thread_local QMultiHash<size_t, QString> names;
    const size_t hash = qHash(name);
    for (auto it = names.constFind(hash); it != names.cend() && it.key() == hash; ++it)
        if (*it == name)
            return *it;
    const QString copy = name.toString();
    if (names.size() < 4096)
        names.insert(hash, copy);
    return copy;
}

void startNode(QXmlStreamReader& xml, CamtNode& node, bool root)
{
    node.name = interned(xml.name());
    if (root)
        node.namespaceUri = xml.namespaceUri().toString();
    // Only amounts carry an attribute the reader needs; asking every element for its
    // attributes costs a fifth of the reading time.
    if (node.name.endsWith(u"Amt"))
        node.currency = xml.attributes().value(QLatin1String("Ccy")).toString();
    node.line = xml.lineNumber();
}
} // namespace

bool CamtNode::readElement(QXmlStreamReader& xml, CamtNode& node, QString& error)
{
    startNode(xml, node, false);
    // An explicit stack of open nodes replaces recursion. A node's children vector grows only
    // while that node is on top of the stack, so the pointers held below it into their parents'
    // vectors stay valid.
    std::vector<CamtNode*> open{&node};
    while (!open.empty() && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The depth includes the element being read, so at most 64 levels are held before the
            // file is refused.
            if (open.size() >= kMaxDepth) {
                error = QStringLiteral("Het bankafschrift is beschadigd: regel %1 is te diep "
                                       "genest.")
                            .arg(xml.lineNumber());
                return false;
            }
            open.back()->children.emplace_back();
            CamtNode* child = &open.back()->children.back();
            startNode(xml, *child, false);
            open.push_back(child);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text is kept only before an element's first child. Whitespace between children and
            // text after a child are dropped, which leaves text on leaf elements such as Amt or
            // Cd.
            if (open.back()->children.empty())
                open.back()->text += xml.text();
            break;
        default:
            break;
        }
    }
    // A stream that ends before the starting element's EndElement leaves nodes open and counts as
    // damaged, even when the reader reports no error.
    if (xml.hasError() || !open.empty()) {
        error = xmlError(xml);
        return false;
    }
    return true;
}

CamtNode CamtNode::parse(const QByteArray& bytes, QString& error)
{
    QXmlStreamReader xml(bytes);
    CamtNode root;
    if (!xml.readNextStartElement()) {
        error = xmlError(xml);
        return {};
    }
    // The namespace is taken before readElement moves the reader past the root element.
    const QString uri = xml.namespaceUri().toString();
    if (!readElement(xml, root, error))
        return {};
    root.namespaceUri = uri;
    // The reader drains past the root so that a broken tail after it still fails the parse.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError()) {
        error = xmlError(xml);
        return {};
    }
    return root;
}

QString CamtNode::damaged(const QXmlStreamReader& xml)
{
    return xmlError(xml);
}

const CamtNode* CamtNode::child(QStringView childName) const
{
    for (const CamtNode& node : children)
        if (node.name == childName)
            return &node;
    return nullptr;
}

const CamtNode* CamtNode::at(QStringView path) const
{
    const CamtNode* node = this;
    // Example: "Tp/CdOrPrtry/Cd" follows the first Tp, then its first CdOrPrtry, then its first
    // Cd. Any missing step gives nullptr.
    for (const QStringView part : path.tokenize(u'/')) {
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return node;
}

QString CamtNode::textAt(QStringView path) const
{
    const CamtNode* node = at(path);
    return node ? node->text.trimmed() : QString();
}

QList<const CamtNode*> CamtNode::all(QStringView childName) const
{
    QList<const CamtNode*> found;
    for (const CamtNode& node : children)
        if (node.name == childName)
            found.append(&node);
    return found;
}
