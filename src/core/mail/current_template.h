#pragma once

#include <QString>

// The template file name the letter and e-mail file windows share: loading or saving either
// kind sets it, and both save windows propose it. Empty when the program starts.
class CurrentTemplate
{
public:
    static QString fileName() { return name(); }
    static void setFileName(const QString& fileName) { name() = fileName; }
    // The name as it is saved: ".rtf" added to a name without a dot, a bare name placed in
    // `directory`.
    static QString savePath(const QString& typed, const QString& directory, QString* shownName);

private:
    static QString& name()
    {
        static QString current;
        return current;
    }
};
