#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

class DataModule;
class Database;

// Takes the personal data of a former member out of the administration, keeping what the
// books and the association's history need. The member's row stays with its number, so
// collections and mandates still point at someone: the name becomes "Oud-lid <nummer>", the
// fields that say who and where the person is are emptied, the mandate is switched off (its id
// and dates stay: the bank's statements refer to them) and the sent e-mail log keeps the date,
// time and subject of every message to the member's address but loses the name, the address
// and the text. The books are left as they are: descriptions such as "Incasso 01-2025 Jansen"
// are part of the financial records that must be kept for seven years.
//
// The archives of closed years hold the member as they were then: each is anonymised the same
// way (ArchiveMemberAnonymiser) once the current books are, never in place.
class FormerMemberAnonymiser
{
public:
    explicit FormerMemberAnonymiser(DataModule& data) : m_data(data) {}

    // The fields that are emptied. Kept: the membership kind, the contribution and the month
    // flags, which say what was paid and not who paid it.
    static const QStringList& emptiedFields();
    static QString formerName(int memberNumber);

    // Why the member may not be anonymised yet; empty when it may.
    QString refusal(int memberNumber) const;
    Result anonymise(qint64 rowId);

    // The member's texts that may have been merged into a subject: name (first), first name,
    // street, postcode, place and e-mail address; empty ones stay as empty texts.
    static QStringList personalTexts(Database& db, qint64 rowId);
    // Takes the member's personal data out of one database, inside the caller's transaction:
    // the row, the mandate and the mail sent to each of `addresses`, whose subjects lose every
    // text of `personal`.
    static Result scrub(Database& db, qint64 rowId, int number, const QStringList& addresses,
                        const QStringList& personal);

private:
    static Result anonymiseMember(Database& db, qint64 rowId, int number);
    static Result anonymiseSentMail(Database& db, const QString& address, int number,
                                    const QStringList& personal);

    DataModule& m_data;
};
