#include "gui/shell/administration_colour.h"

#include "core/settings/colour_scheme_record.h"
#include "gui/widgets/gradient_panel.h"

namespace {
// The title bar, the body and the settings window's preview of the colour.
constexpr const char* ColouredPanels[] = {"SRGradient1", "SRGradient2", "SRGradient11"};
} // namespace

void AdministrationColour::paint(QObject& window, const QColor& colour)
{
    for (const char* panelName : ColouredPanels) {
        if (auto* panel = window.findChild<GradientPanel*>(QLatin1String(panelName)))
            panel->setStartColour(colour);
    }
}

QColor AdministrationColour::fromWindowsColour(int colour)
{
    return ColourSchemeRecord::toQColor(colour);
}
