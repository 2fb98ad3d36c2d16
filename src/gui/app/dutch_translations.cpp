#include "gui/app/dutch_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool DutchTranslations::install(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Owned by the application, so a second call (a test starting the shell again) finds it.
    static QPointer<QTranslator> installed;
    if (installed && installed->parent() == &app)
        return true;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_nl"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
