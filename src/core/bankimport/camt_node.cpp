#include "core/bankimport/camt_node.h"

#include <QXmlStreamReader>

namespace {
// Far deeper than any statement nests; keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

QString xmlError(const QXmlStreamReader& xml)
{
    return QStringLiteral("Het bankafschrift is beschadigd: regel %1 is geen geldige XML.")
        .arg(xml.lineNumber());
}
} // namespace

CamtNode CamtNode::parse(const QByteArray& bytes, QString& error)
{
    QXmlStreamReader xml(bytes);
    CamtNode root;
    std::vector<CamtNode*> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() >= kMaxDepth) {
                error = QStringLiteral("Het bankafschrift is beschadigd: regel %1 is te diep "
                                       "genest.")
                            .arg(xml.lineNumber());
                return {};
            }
            CamtNode* node = &root;
            if (!open.empty()) {
                open.back()->children.emplace_back();
                node = &open.back()->children.back();
            } else if (!root.name.isEmpty()) {
                error = xmlError(xml);
                return {};
            }
            node->name = xml.name().toString();
            node->namespaceUri = open.empty() ? xml.namespaceUri().toString() : QString();
            node->currency = xml.attributes().value(QLatin1String("Ccy")).toString();
            node->line = xml.lineNumber();
            open.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty() && open.back()->children.empty())
                open.back()->text += xml.text();
            break;
        default:
            break;
        }
    }
    if (xml.hasError() || root.name.isEmpty()) {
        error = xmlError(xml);
        return {};
    }
    return root;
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
