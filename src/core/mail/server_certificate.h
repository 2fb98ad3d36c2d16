#pragma once

#include <QByteArray>
#include <QString>

// A mail server's own certificate (an association's server, signed by nobody the system
// knows) is trusted by the SHA-256 of its public key: the treasurer compares the
// fingerprint with the one the server's keeper gives, and from then on a connection goes
// through only when the server shows that very key.
namespace ServerCertificate {
// The DER bytes of the certificate's subjectPublicKeyInfo; empty when the bytes are no
// X.509 certificate.
QByteArray publicKeyInfo(const QByteArray& der);
// The fingerprint as the treasurer sees and stores it: 32 bytes in hex pairs, "AB:01:...".
QString fingerprintOf(const QByteArray& der);
// The first certificate of a PEM text, as DER; empty when there is none.
QByteArray derFromPem(const QByteArray& pem);
// The stored fingerprint as libcurl's pinned public key ("sha256//<base64>"); empty when
// the text is no fingerprint.
QByteArray pinFor(const QString& fingerprint);
} // namespace ServerCertificate
