#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

class QXmlStreamReader;

// An element of a camt.053 file, kept by its local name only: banks write the elements with
// and without a namespace prefix, and the versions differ in their namespace, not in the
// names the reader needs. Only what the reader uses is kept: the text, the "Ccy" attribute
// and the line for messages.
class CamtNode
{
public:
    QString name;
    QString text;
    QString currency;
    QString namespaceUri;
    qint64 line = 0;
    std::vector<CamtNode> children;

    // Reads the whole document; the root element's node, or an empty node with `error` set
    // to a Dutch message naming the line.
    static CamtNode parse(const QByteArray& xml, QString& error);
    // Reads the element the reader stands on (just after its StartElement), with everything in
    // it, up to and including its EndElement. False with `error` set on damaged XML.
    static bool readElement(QXmlStreamReader& xml, CamtNode& node, QString& error);

    // The message for XML that breaks off or is not XML, naming the line.
    static QString damaged(const QXmlStreamReader& xml);

    const CamtNode* child(QStringView childName) const;
    // A descendant by names joined with "/": "Tp/CdOrPrtry/Cd".
    const CamtNode* at(QStringView path) const;
    // The trimmed text at the path, empty when absent.
    QString textAt(QStringView path) const;
    QList<const CamtNode*> all(QStringView childName) const;
};
