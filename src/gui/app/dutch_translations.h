#pragma once

class QCoreApplication;

// Qt's own texts (the Ja/Nee buttons, file dialogs, printer set-up, the print preview) come
// from Qt's Dutch catalogue, and dates, month and day names from the Dutch locale. The
// program installs them at start-up; GUI tests install them the same way.
class DutchTranslations
{
public:
    // Sets the Dutch locale and loads qtbase_nl from Qt's translations folder into `app`.
    // False when the catalogue is not installed: Qt's dialogs then stay English, which is
    // no reason to refuse to start. Installing twice loads the catalogue once.
    static bool install(QCoreApplication& app);
};
