#pragma once

#include <QString>

class Settings;

// How the program names the open administration wherever the treasurer must know which one it
// is: in the main window's title and in the questions before the books are wiped. Five
// administrations may hold different associations or years, and only the name the treasurer
// gave each one (or its number) tells them apart.
class AdministrationName
{
public:
    // "Fondirex01", or "nummer 2" when the administration has no display name.
    static QString shortName(const Settings& settings);
    // administratie "Fondirex01" (Harmonie Sint Cecilia): for use inside a sentence.
    static QString inSentence(const Settings& settings);
    // "Administratie van Harmonie Sint Cecilia – Fondirex01", or "Administratie programma –
    // Fondirex01" while the association has no name.
    static QString caption(const QString& associationName, const QString& shortName);
};
