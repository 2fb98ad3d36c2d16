/*
 * Strips a leading UTF-8 byte order mark, decodes the rest as UTF-8 with a stateless decoder, and
 * on any invalid sequence decodes the same bytes, without the mark, with Win1252Codec.
 */
#include "core/bankimport/bank_text.h"

#include "core/settings/win1252_codec.h"

#include <QStringDecoder>

QString BankText::decode(const QByteArray& bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(body);
    if (!utf8.hasError())
        return text;
    return Win1252Codec::decode(body);
}
