#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Unpacks the files of a zip archive one at a time, never trusting the sizes the archive
// claims: the limits are counted while inflating, so a small hostile archive can never make
// the program hold more than one file of at most `maxFileBytes`, nor unpack more than
// `maxTotalBytes` in all. Deflated and stored files are read; anything else is refused.
class BoundedZip
{
public:
    // A year of daily statements of a busy account stays far below these.
    static constexpr qint64 DefaultMaxFileBytes = 64LL * 1024 * 1024;
    static constexpr qint64 DefaultMaxTotalBytes = 200LL * 1024 * 1024;

    explicit BoundedZip(const QByteArray& archive, qint64 maxFileBytes = DefaultMaxFileBytes,
                        qint64 maxTotalBytes = DefaultMaxTotalBytes)
        : m_archive(archive), m_maxFileBytes(maxFileBytes), m_maxTotalBytes(maxTotalBytes)
    {
    }

    using Visit = std::function<Result(const QString& name, const QByteArray& bytes)>;
    // Hands each file (not folders) to `visit` in name order, each unpacked only when its turn
    // comes; stops at the first failure, of the archive or of `visit`.
    Result forEach(const Visit& visit);

private:
    struct Member
    {
        QString name;
        int method = 0;
        int flags = 0;
        qint64 packed = 0;
        qint64 localHeader = 0;
    };

    Result directory(QList<Member>* members) const;
    Result unpack(const Member& member, QByteArray* bytes);
    Result inflate(const Member& member, qint64 start, QByteArray* bytes);
    Result grow(const Member& member, QByteArray* bytes, const char* data, qint64 size);

    const QByteArray& m_archive;
    qint64 m_maxFileBytes;
    qint64 m_maxTotalBytes;
    qint64 m_total = 0;
};
