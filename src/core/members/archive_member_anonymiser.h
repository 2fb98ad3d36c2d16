#pragma once

#include <QString>
#include <QStringList>

#include "core/result.h"

// Anonymises a former member in every archive of a closed year, the one time an archive is
// written after its close. Never in place: each archive is copied (VACUUM INTO) to a scratch
// file beside it, the member is taken out of the copy as out of the books, the copy is
// vacuumed again so no free page keeps the old texts, checked and synced, and only then
// renamed over the archive. A failure or a kill leaves every archive whole, anonymised or not.
class ArchiveMemberAnonymiser
{
public:
    // What the archives knew of the member that the books may no longer: the e-mail addresses
    // and the other personal texts of earlier years, so mail sent to an old address goes too.
    static void formerTraces(const QString& databaseFile, int memberNumber, QStringList* addresses,
                             QStringList* texts);

    // `texts` are the member's texts as the books had them (FormerMemberAnonymiser::
    // personalTexts, the name first) with the former ones; `addresses` every address known.
    // An archive's own texts of the member go as well.
    static Result anonymise(const QString& databaseFile, int memberNumber,
                            const QStringList& addresses, const QStringList& texts);
    static Result anonymiseArchive(const QString& archiveFile, int memberNumber,
                                   const QStringList& addresses, const QStringList& texts);
};
