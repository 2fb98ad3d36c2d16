/*
 * Derives a public-key pin from an X.509 certificate. derFromPem extracts the DER bytes, and
 * publicKeyInfo walks the DER just far enough to cut out the whole subjectPublicKeyInfo element.
 * fingerprintOf hashes that element with SHA-256 into colon-separated upper-case hex, and pinFor
 * turns such a fingerprint into a "sha256//" base64 pin. Each function returns an empty value for
 * input it cannot parse.
 */
#include "core/mail/server_certificate.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace ServerCertificate {

namespace {
// One DER element: where its contents start and how long they are. Only definite lengths
// of up to four bytes occur in certificates; anything else is refused.
struct Element
{
    qsizetype start = 0;
    qsizetype length = 0;
    unsigned char tag = 0;
    qsizetype end() const { return start + length; }
};

bool readElement(const QByteArray& der, qsizetype at, qsizetype limit, Element& element)
{
    // At least a tag byte and a length byte must fit before the limit.
    if (at + 2 > limit)
        return false;
    element.tag = static_cast<unsigned char>(der[at]);
    const auto first = static_cast<unsigned char>(der[at + 1]);
    qsizetype position = at + 2;
    qsizetype length = first;
    // In the short form the byte is the length itself (0x05 means 5); in the long form the low
    // seven bits count the length bytes that follow, so 0x82 0x01 0x2C gives 300.
    if (first & 0x80) {
        const int bytes = first & 0x7f;
        // The indefinite form 0x80, which has zero length bytes, is refused, as is any form with
        // more than four length bytes.
        if (bytes < 1 || bytes > 4 || position + bytes > limit)
            return false;
        length = 0;
        for (int i = 0; i < bytes; ++i)
            length = (length << 8) | static_cast<unsigned char>(der[position++]);
    }
    // Compared as a difference, so a huge length cannot overflow an addition.
    if (length > limit - position)
        return false;
    element.start = position;
    element.length = length;
    return true;
}

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kExplicitVersion = 0xA0;
} // namespace

QByteArray publicKeyInfo(const QByteArray& der)
{
    // Certificate ::= SEQUENCE { tbsCertificate SEQUENCE { [0] version OPTIONAL,
    // serialNumber, signature, issuer, validity, subject, subjectPublicKeyInfo, ... } ... }
    Element certificate;
    Element tbs;
    // The tbsCertificate is read inside the certificate's contents, and both must be sequences.
    if (!readElement(der, 0, der.size(), certificate) || certificate.tag != kSequence ||
        !readElement(der, certificate.start, certificate.end(), tbs) || tbs.tag != kSequence)
        return {};
    qsizetype at = tbs.start;
    Element field;
    if (!readElement(der, at, tbs.end(), field))
        return {};
    // When the first element is not [0], it is the serial number, and the position stays put for
    // the skip loop.
    if (field.tag == kExplicitVersion)
        at = field.end();
    // serialNumber, signature, issuer, validity, subject
    for (int skip = 0; skip < 5; ++skip) {
        if (!readElement(der, at, tbs.end(), field))
            return {};
        at = field.end();
    }
    if (!readElement(der, at, tbs.end(), field) || field.tag != kSequence)
        return {};
    // The slice starts at the element's tag, so the tag and length bytes are included, not just
    // the contents.
    return der.mid(at, field.end() - at);
}

QString fingerprintOf(const QByteArray& der)
{
    const QByteArray key = publicKeyInfo(der);
    if (key.isEmpty())
        return {};
    // SHA-256 gives 32 bytes, so this yields 32 hex pairs joined by colons, the form pinFor
    // accepts.
    return QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex(':').toUpper());
}

QByteArray derFromPem(const QByteArray& pem)
{
    const QByteArray begin("-----BEGIN CERTIFICATE-----");
    const QByteArray end("-----END CERTIFICATE-----");
    const qsizetype from = pem.indexOf(begin);
    // The end marker is searched only after the begin marker; if either is missing, the result is
    // empty.
    const qsizetype to = from < 0 ? -1 : pem.indexOf(end, from);
    if (to < 0)
        return {};
    const QByteArray body = pem.mid(from + begin.size(), to - from - begin.size());
    // simplified turns line breaks into single spaces, which are then removed before decoding.
    return QByteArray::fromBase64(body.simplified().replace(' ', QByteArray()));
}

QByteArray pinFor(const QString& fingerprint)
{
    // Only exactly 32 colon-separated hex pairs, in either case, are accepted after trimming.
    static const QRegularExpression form(QStringLiteral("^([0-9A-Fa-f]{2}:){31}[0-9A-Fa-f]{2}$"));
    if (!form.match(fingerprint.trimmed()).hasMatch())
        return {};
    const QByteArray hash = QByteArray::fromHex(fingerprint.trimmed().remove(':').toLatin1());
    // The pin is the raw 32-byte hash in standard base64, after "sha256//".
    return "sha256//" + hash.toBase64();
}

} // namespace ServerCertificate
