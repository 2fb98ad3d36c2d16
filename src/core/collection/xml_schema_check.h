#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

struct _xmlSchema;

// Judges an XML document against an XML schema kept in the program's resources, through
// libxml2. Nothing goes to the terminal: the first fault comes back as a Dutch message with
// the line it is on and libxml2's own words for it.
class XmlSchemaCheck
{
public:
    // The schema of direct-debit files, pain.008.001.02.
    static const QString Pain008Schema;

    explicit XmlSchemaCheck(const QString& schemaResource);
    ~XmlSchemaCheck();
    XmlSchemaCheck(const XmlSchemaCheck&) = delete;
    XmlSchemaCheck& operator=(const XmlSchemaCheck&) = delete;

    // Ok when the document is well-formed and valid; otherwise what is wrong and where.
    Result check(const QByteArray& document) const;

private:
    QString m_name;
    QString m_loadError;
    _xmlSchema* m_schema = nullptr;
};
