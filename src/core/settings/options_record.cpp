/*
 * Turns the options of one administration into a record of OptionsRecord::Size bytes and back,
 * each field at a fixed offset in a RecordBuffer, and fits the association name by the same rule
 * on writing and on reading.
 */
#include "core/settings/options_record.h"

#include "core/settings/record_buffer.h"
#include "core/settings/win1252_codec.h"

namespace {
constexpr int kDutchAmountsOffset = 0;
constexpr int kBookYearStartMonthOffset = 4;
constexpr int kCombinedGroup440Offset = 8;
constexpr int kLastBackupDirectoryOffset = 12;
constexpr int kAssociationNameOffset = 213;
// The name's text field runs from 213 to 412 and the backup directory's from 12 to 211, so both
// stay inside the 416 bytes of Size.
constexpr int kAssociationNameCapacity = 200;
} // namespace

OptionsRecord OptionsRecord::defaults(bool createdAtStartup)
{
    OptionsRecord record;
    // The book year of a new administration starts in January, however it was created.
    Q_UNUSED(createdAtStartup);
    record.BookYearStartMonth = 0;
    return record;
}

QString OptionsRecord::limitedAssociationName(const QString& name)
{
    return Win1252Codec::fitted(name, AssociationNameMaxLength);
}

QByteArray OptionsRecord::toBytes() const
{
    RecordBuffer buffer(Size);
    buffer.putFlag(kDutchAmountsOffset, DutchAmounts);
    buffer.putInt32(kBookYearStartMonthOffset, BookYearStartMonth);
    // Stored as a 32-bit 1 or 0; reading takes any nonzero value as true, so a stored 2 comes back
    // as 1 on the next write.
    buffer.putInt32(kCombinedGroup440Offset, CombinedGroup440 ? 1 : 0);
    buffer.putText(kLastBackupDirectoryOffset, LastBackupDirectoryCapacity, LastBackupDirectory);
    buffer.putText(kAssociationNameOffset, kAssociationNameCapacity,
                   limitedAssociationName(AssociationName));
    return buffer.bytes();
}

OptionsRecord OptionsRecord::fromBytes(const QByteArray& bytes)
{
    const RecordBuffer buffer(bytes, Size);
    OptionsRecord record;
    record.DutchAmounts = buffer.flag(kDutchAmountsOffset);
    record.BookYearStartMonth = buffer.int32(kBookYearStartMonthOffset);
    record.CombinedGroup440 = buffer.int32(kCombinedGroup440Offset) != 0;
    record.LastBackupDirectory =
        buffer.text(kLastBackupDirectoryOffset, LastBackupDirectoryCapacity);
    // Fitted again on reading, so a file holding a longer name still gives a name no longer than
    // the limit in memory.
    record.AssociationName =
        limitedAssociationName(buffer.text(kAssociationNameOffset, kAssociationNameCapacity));
    return record;
}
