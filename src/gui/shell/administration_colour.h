#pragma once

#include <QColor>

class QObject;

// The administration's colour on a window: the start colour of its two gradient panels (and
// of the settings window's preview). Which windows take it, the descriptor table says.
class AdministrationColour
{
public:
    static void paint(QObject& window, const QColor& colour);
    static QColor fromWindowsColour(int colour);
};
