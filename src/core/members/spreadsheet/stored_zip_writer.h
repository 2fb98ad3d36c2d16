#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A zip archive whose entries are stored without compression: all an OpenDocument file
// needs, whose first entry ("mimetype") must be stored anyway.
class StoredZipWriter
{
public:
    // `modified` is the entry's date and time as an unzip tool shows it; without one the entry
    // is dated 1 January 2000, so that the same content gives the same archive.
    void add(const QString& name, const QByteArray& data, const QDateTime& modified = {});
    // The whole archive: the entries, the central directory and its end record.
    QByteArray finish() const;

    static quint32 crc32(const QByteArray& data);

private:
    struct Entry
    {
        QByteArray name;
        quint32 crc = 0;
        quint32 size = 0;
        quint32 offset = 0;
        quint32 dosTime = 0;
        quint32 dosDate = 0;
    };
    QByteArray m_body;
    QList<Entry> m_entries;
};
