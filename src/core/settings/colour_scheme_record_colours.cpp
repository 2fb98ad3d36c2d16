// The record's conversions to and from QColor. They are kept apart from the record's reading
// and writing because QColor's accessors live in QtGui: a program that only reads the settings
// (fondirex --check) then links without QtGui and does not load it at every start.
#include "core/settings/colour_scheme_record.h"

QColor ColourSchemeRecord::colour(int administration) const
{
    return toQColor(isAdministration(administration) ? Colours[administration] : DefaultColour);
}

void ColourSchemeRecord::setColour(int administration, const QColor& colour)
{
    if (isAdministration(administration))
        Colours[administration] = toWindowsColour(colour);
}

QColor ColourSchemeRecord::toQColor(std::int32_t windowsColour)
{
    const auto value = static_cast<std::uint32_t>(windowsColour);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t ColourSchemeRecord::toWindowsColour(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
