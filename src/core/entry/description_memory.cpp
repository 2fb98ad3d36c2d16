/*
 * Keeps a fixed list of 30 remembered descriptions and converts it to and from the fixed-size
 * record on disk. load() and save() go through SettingsFile. m_refusedFile is shared state between
 * them: a file that load() refuses is one that save() then skips, until a later load of it
 * succeeds.
 */
#include "core/entry/description_memory.h"

#include <QFileInfo>

#include "core/settings/settings_file.h"
#include "core/settings/win1252_codec.h"

DescriptionMemory::DescriptionMemory()
{
    // The list always holds exactly Entries strings, so remember() can drop the last and prepend
    // one without changing the size.
    for (int i = 0; i < Entries; ++i)
        m_entries.append(QString());
}

bool DescriptionMemory::remember(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QString stored = Win1252Codec::fitted(text, EntryLength);
    if (m_entries.contains(stored))
        return false;
    m_entries.removeLast();
    m_entries.prepend(stored);
    return true;
}

int DescriptionMemory::FindRememberedDescription(const QString& typed) const
{
    const QString text = typed.left(TypedLength);
    if (text.isEmpty())
        return -1;
    // Empty entries never match, since `text` is not empty here.
    for (int i = 0; i < Entries; ++i)
        if (m_entries[i].startsWith(text, Qt::CaseSensitive))
            return i;
    return -1;
}

QByteArray DescriptionMemory::toBytes() const
{
    QByteArray record;
    record.reserve(RecordSize);
    for (const QString& entry : m_entries)
        record.append(Win1252Codec::toCounted(entry, EntryLength));
    return record;
}

DescriptionMemory DescriptionMemory::fromBytes(QByteArrayView record)
{
    DescriptionMemory memory;
    // Only whole 31-byte entries are read: a 100-byte record fills entries 0 to 2 (93 bytes) and
    // leaves the rest empty.
    for (int i = 0; i < Entries && (i + 1) * (EntryLength + 1) <= record.size(); ++i)
        memory.m_entries[i] = Win1252Codec::fromCounted(
            record.sliced(i * (EntryLength + 1), EntryLength + 1), EntryLength);
    return memory;
}

QString DescriptionMemory::load(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    QByteArray bytes;
    // toBytes() is the content SettingsFile::read is given for a missing file, so the list in
    // memory is what gets written there.
    const Result result = SettingsFile::read(path, toBytes(), bytes);
    if (bytes.size() == RecordSize) {
        m_entries = fromBytes(bytes).m_entries;
        m_refusedFile.clear();
        return result.error;
    }
    // A file that did not exist was never someone else's data, so it is not marked as refused.
    if (!existed)
        return result.error; // creating it failed; a later save may still succeed
    m_refusedFile = path;
    return result.error + QStringLiteral(" Het bestand blijft ongemoeid: het wordt ook bij het "
                                         "sluiten van dit venster niet overschreven.");
}

QString DescriptionMemory::save(const QString& path) const
{
    if (path == m_refusedFile)
        return QString();
    return SettingsFile::write(path, toBytes()).error;
}
