/*
 * Builds the texts that name the open administration from the names in the colour scheme and the
 * association name, both trimmed.
 */
#include "core/app/administration_name.h"

#include "core/settings/settings.h"

QString AdministrationName::shortName(const Settings& settings)
{
    const int administration = settings.administration();
    // A number outside the scheme's administrations, or an empty name, falls back to the number,
    // as in "nummer 3".
    const QString name = ColourSchemeRecord::isAdministration(administration)
                             ? settings.colourScheme().Names[administration].trimmed()
                             : QString();
    return name.isEmpty() ? QStringLiteral("nummer %1").arg(administration) : name;
}

QString AdministrationName::inSentence(const Settings& settings)
{
    const QString association = settings.AssociationName().trimmed();
    const QString name = QStringLiteral("administratie \"%1\"").arg(shortName(settings));
    // Without an association name only the quoted administration name is returned.
    return association.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, association);
}

QString AdministrationName::caption(const QString& associationName, const QString& shortName)
{
    const QString association = associationName.trimmed();
    const QString start = association.isEmpty()
                              ? QStringLiteral("Administratie programma")
                              : QStringLiteral("Administratie van ") + association;
    // Without a short name the caption is the start alone, with no dash.
    return shortName.isEmpty() ? start : start + QStringLiteral(" – ") + shortName;
}
