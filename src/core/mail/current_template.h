#pragma once

#include <QString>

// The file a letter or e-mail template is saved to. Which file an editor last used travels
// with the editor and its file windows, not here.
class CurrentTemplate
{
public:
    // The name as it is saved: ".rtf" added to a name without a dot, a bare name placed in
    // `directory`.
    static QString savePath(const QString& typed, const QString& directory, QString* shownName);
};
