/*
 * Turns a collection into a pain.008 file on disk behind three gates. Pain008Writer::check refuses
 * a collection on its content. The built document must then pass the schema. Only then are the
 * bytes written to a side file, synced and moved over the target. A refusal by check or by the
 * schema returns a Dutch message before any file is opened.
 */
#include "core/collection/pain008_file.h"

#include "core/backup/durable_file.h"
#include "core/collection/pain008_writer.h"
#include "core/collection/xml_schema_check.h"
#include "core/settings/private_files.h"

#include <QDir>
#include <QFile>

Result Pain008File::write(const QString& fileName, const DirectDebitCollection& collection,
                          QString* messageId)
{
    if (const Result checked = Pain008Writer::check(collection); !checked)
        return Result::failure(
            QStringLiteral("Het incassobestand is niet gemaakt. %1").arg(checked.error));
    Pain008Writer writer(collection);
    const QByteArray document = writer.document();
    // The message id is handed out only when the file was actually written.
    const Result written = writeChecked(fileName, document);
    if (written && messageId != nullptr)
        *messageId = writer.messageId();
    return written;
}

Result Pain008File::writeChecked(const QString& fileName, const QByteArray& document)
{
    // The schema check is built once, on first use, and reused by every later call.
    static const XmlSchemaCheck schema(XmlSchemaCheck::Pain008Schema);
    if (const Result valid = schema.check(document); !valid)
        return Result::failure(
            QStringLiteral("Het incassobestand is niet gemaakt, want de bank zou het weigeren. %1")
                .arg(valid.error));
    return writeDurably(fileName, document);
}

Result Pain008File::writeDurably(const QString& fileName, const QByteArray& document)
{
    // The bytes go to a side file first: for the target "incasso.xml" that is "incasso.xml.deel".
    const QString part = fileName + QStringLiteral(".deel");
    QFile file(part);
    // A short write or a failed flush counts as a failed write, just like a failed open.
    const bool written = PrivateFiles::open(file, QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(document) == document.size() && file.flush();
    file.close();
    // On any failure the side file is removed, so no partial file is left beside the target.
    if (!written || !DurableFile::sync(part) || !DurableFile::replace(part, fileName)) {
        QFile::remove(part);
        return Result::failure(
            QStringLiteral("Het incassobestand %1 kan niet worden geschreven. Is de map "
                           "schrijfbaar en de schijf niet vol?")
                .arg(QDir::toNativeSeparators(fileName)));
    }
    return Result::success();
}
