/*
 * Reads and writes the colour scheme record as a fixed-size byte block. The block holds one 32-bit
 * colour per administration from offset 0, four bytes apart, then one name slot per administration
 * from offset 20, each NameCapacity plus one bytes wide. defaults sets every colour to
 * DefaultColour and takes the given names.
 */
#include "core/settings/colour_scheme_record.h"

#include "core/settings/record_buffer.h"

namespace {
constexpr int kColoursOffset = 0;
constexpr int kNamesOffset = 20;
constexpr int kColourSize = 4;
// Each name slot is one byte wider than the text it holds.
constexpr int kNameSize = ColourSchemeRecord::NameCapacity + 1;
} // namespace

std::array<QString, ColourSchemeRecord::Administrations> ColourSchemeRecord::defaultNames()
{
    return {QStringLiteral("Fondirex (standaard)"), QStringLiteral("Fondirex01"),
            QStringLiteral("Fondirex02"), QStringLiteral("Fondirex03"),
            QStringLiteral("Fondirex04")};
}

ColourSchemeRecord ColourSchemeRecord::defaults(const std::array<QString, Administrations>& names)
{
    ColourSchemeRecord record;
    record.Colours.fill(DefaultColour);
    record.Names = names;
    return record;
}

QByteArray ColourSchemeRecord::toBytes() const
{
    RecordBuffer buffer(Size);
    for (int i = 0; i < Administrations; ++i) {
        buffer.putInt32(kColoursOffset + i * kColourSize, Colours[i]);
        // For example, administration 2's name starts at 20 + 2 × (NameCapacity + 1).
        buffer.putText(kNamesOffset + i * kNameSize, NameCapacity, Names[i]);
    }
    return buffer.bytes();
}

ColourSchemeRecord ColourSchemeRecord::fromBytes(const QByteArray& bytes)
{
    const RecordBuffer buffer(bytes, Size);
    ColourSchemeRecord record;
    for (int i = 0; i < Administrations; ++i) {
        record.Colours[i] = buffer.int32(kColoursOffset + i * kColourSize);
        record.Names[i] = buffer.text(kNamesOffset + i * kNameSize, NameCapacity);
    }
    return record;
}

bool ColourSchemeRecord::isAdministration(int administration)
{
    // Guards the indexes that the colour accessors use: 0 up to Administrations − 1.
    return administration >= 0 && administration < Administrations;
}
