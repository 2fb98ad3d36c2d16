/*
 * Anonymises a former member first in the current database and then in the archives of closed
 * years. anonymise posts any pending member edit, looks up the member number and refuses while
 * collection receivables are still open. It then gathers the member's personal texts and e-mail
 * addresses, including earlier ones, and runs scrub inside one transaction. Within scrub, the
 * member row gets the former name and emptied fields, the mandate is switched off, and the mail
 * log for each address loses the personal texts from its subjects along with the name, address and
 * body. After the commit it checkpoints the log, marks the data changed and only then anonymises
 * the archives.
 */
#include "core/members/former_member_anonymiser.h"

#include "core/data/data_module.h"
#include "core/members/archive_member_anonymiser.h"
#include "core/members/member_number.h"
#include "core/members/member_sent_mail.h"
#include "core/store/statement.h"
#include "core/store/table.h"
#include "core/store/transaction.h"

#include <QRegularExpression>

namespace {
// Prepares the statement, binds the values in order and runs it; whichever step fails first, its
// statement error is returned.
Result run(Database& db, const QString& sql, const QVariantList& values)
{
    Statement st(db.handle(), sql);
    if (!st.isValid() || !st.bindAll(values) || !st.run())
        return Result::failure(st.error());
    return Result::success();
}
} // namespace

const QStringList& FormerMemberAnonymiser::emptiedFields()
{
    // Built once, on the first call: the nine fixed fields followed by KM1 to KM10, nineteen names
    // in all.
    static const QStringList fields = [] {
        QStringList list{
            QStringLiteral("Voornaam"), QStringLiteral("Straat"),    QStringLiteral("Pcode"),
            QStringLiteral("Plaats"),   QStringLiteral("Email"),     QStringLiteral("BankGiro"),
            QStringLiteral("GebDatum"), QStringLiteral("Telefoon1"), QStringLiteral("Telefoon2")};
        // The remarks and characteristics are free texts: anything personal may be in them.
        for (int i = 1; i <= 10; ++i)
            list << QStringLiteral("KM%1").arg(i);
        return list;
    }();
    return fields;
}

QString FormerMemberAnonymiser::formerName(int memberNumber)
{
    return QStringLiteral("Oud-lid %1").arg(memberNumber);
}

QString FormerMemberAnonymiser::refusal(int memberNumber) const
{
    // A run books each member's collection with a receivable of the same description; while
    // that receivable is open the member may still pay, be reminded or have the run cancelled,
    // and all of that needs to know who it is.
    Statement open(m_data.Database1.handle(),
                   QStringLiteral("SELECT COUNT(*) FROM incassoregels r "
                                  "JOIN journaal j ON j.JrNr = r.JrNr "
                                  "JOIN teontvangen t ON t.Omschrijving = j.Omschrijving "
                                  "WHERE r.LidNr = ? AND r.Status <> 'geannuleerd'"));
    open.bind(1, memberNumber);
    // A failed read yields a refusal text rather than an empty one, so an unreadable collection
    // table stops anonymisation instead of letting it through.
    if (!open.step())
        return QStringLiteral("De incasso's van lid %1 kunnen niet gelezen worden: %2")
            .arg(memberNumber)
            .arg(open.error());
    // The count is of joined rows: every non-cancelled collection line of the member whose journal
    // description still has a receivable with the same description.
    const qint64 count = open.columnInt64(0);
    // An empty text is the signal that the member may be anonymised.
    if (count == 0)
        return QString();
    // The suffix makes the plural: a count of 1 gives "vordering", 2 gives "vorderingen".
    return QStringLiteral("Lid %1 heeft nog %2 openstaande incassovordering%3. Een oud-lid kan "
                          "pas geanonimiseerd worden als die betaald of afgeboekt zijn.")
        .arg(memberNumber)
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("en"));
}

Result FormerMemberAnonymiser::anonymise(qint64 rowId)
{
    Table& members = m_data.ledentabel;
    // Pending edits of the members table are posted first so the direct UPDATEs below work on the
    // stored row; a failed post stops before anything is touched.
    if (members.isActive() && !members.post())
        return Result::failure(members.lastError());
    const int number = MemberNumber::of(m_data.Database1, rowId);
    // Zero or a negative number means the row was not found or has no member number.
    if (number <= 0)
        return Result::failure(QStringLiteral("Het gekozen lid is niet gevonden of heeft geen "
                                              "lidnummer. Kies een lid en probeer het opnieuw."));
    if (const QString reason = refusal(number); !reason.isEmpty())
        return Result::failure(reason);
    // The texts come in select order, so index 5 is the e-mail address; value(5) gives an empty
    // text when the row was not read.
    QStringList personal = personalTexts(m_data.Database1, rowId);
    // Mail sent to an address the member had in an earlier year goes as well.
    QStringList addresses{personal.value(5)};
    // Both lists are passed by pointer; whatever ends up in them is scrubbed here and in the
    // archives alike.
    ArchiveMemberAnonymiser::formerTraces(m_data.Database1.fileName(), number, &addresses,
                                          &personal);

    Transaction transaction(m_data.Database1);
    // Any return between here and the commit leaves the transaction uncommitted, so a failing
    // scrub changes nothing in the current database.
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    if (const Result scrubbed = scrub(m_data.Database1, rowId, number, addresses, personal);
        !scrubbed)
        return scrubbed;
    // The table objects are told their rows changed behind their back, so they reload rather than
    // show or write back the old personal data.
    members.rowsChangedExternally();
    m_data.mailtjestabel.rowsChangedExternally();
    if (!transaction.commit())
        return Result::failure(transaction.error());
    // Until a checkpoint the database file still holds the old pages (and the log the new
    // ones): copied over now, the removed data is gone from both.
    m_data.Database1.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // Marked only after the commit, so a refused or failed run does not trigger the backup offer.
    m_data.changes.markChanged();
    // Archives are done only after the current books are committed. A failure there is still
    // reported with Members changed, because the current database has already been altered.
    if (const Result archives = ArchiveMemberAnonymiser::anonymise(m_data.Database1.fileName(),
                                                                   number, addresses, personal);
        !archives)
        return Result::failure(archives.error).changed(Result::Members);
    return Result::success().changed(Result::Members);
}

Result FormerMemberAnonymiser::scrub(Database& db, qint64 rowId, int number,
                                     const QStringList& addresses, const QStringList& personal)
{
    // The steps run in order and the first failure is returned at once; the caller's transaction
    // then stays uncommitted.
    if (const Result member = anonymiseMember(db, rowId, number); !member)
        return member;
    // Only the active flag is cleared, for every mandate row with this member number; id and dates
    // remain.
    if (const Result mandate =
            run(db, QStringLiteral("UPDATE machtigingen SET Actief = 0 WHERE LidNr = ?"), {number});
        !mandate)
        return mandate;
    for (const QString& address : addresses)
        if (const Result log = anonymiseSentMail(db, address, number, personal); !log)
            return log;
    return Result::success();
}

QStringList FormerMemberAnonymiser::personalTexts(Database& db, qint64 rowId)
{
    // The column order here fixes the order of the returned list: surname first, e-mail address
    // last.
    Statement row(db.handle(),
                  QStringLiteral("SELECT Naam, Voornaam, Straat, Pcode, Plaats, Email FROM leden "
                                 "WHERE rowid = ?"));
    row.bind(1, rowId);
    QStringList texts;
    // A missing row gives an empty list, not six empty texts.
    if (row.step())
        for (int i = 0; i < 6; ++i)
            texts << row.column(i).toString().trimmed();
    return texts;
}

Result FormerMemberAnonymiser::anonymiseMember(Database& db, qint64 rowId, int number)
{
    // The statement is assembled as "Naam" = ? followed by one "<field>" = '' per emptied field,
    // e.g. for member 42 the name becomes "Oud-lid 42".
    QStringList sets{QStringLiteral("\"Naam\" = ?")};
    QVariantList values{formerName(number)};
    for (const QString& field : emptiedFields()) {
        sets << QStringLiteral("\"%1\" = ''").arg(field);
    }
    // The rowid goes last because it binds the placeholder of the WHERE clause, after the name's
    // placeholder.
    values << rowId;
    return run(
        db,
        QStringLiteral("UPDATE leden SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))),
        values);
}

Result FormerMemberAnonymiser::anonymiseSentMail(Database& db, const QString& address, int number,
                                                 const QStringList& personal)
{
    const QString key = MemberSentMail::key(address);
    // Without a key there is no mail to find, which counts as success.
    if (key.isEmpty())
        return Result::success();
    // Subjects are merged like letters ("Contributie <naam>"): the member's own texts go.
    Statement rows(db.handle(), QStringLiteral("SELECT rowid, Monderwerp FROM mailtjes WHERE %1")
                                    .arg(MemberSentMail::condition()));
    // The condition holds one placeholder, bound to the address key.
    rows.bind(1, key);
    QList<QPair<qint64, QString>> subjects;
    // All new subjects are collected first and written after the loop, so no row changes while
    // this statement still steps over the table.
    while (rows.step()) {
        QString subject = rows.column(1).toString();
        // Whole words only: a first name "An" must not take a bite out of "Andere".
        for (int i = 0; i < personal.size(); ++i) {
            if (personal.at(i).isEmpty())
                continue;
            // The text is escaped, so dots or plus signs in an address match literally; the
            // lookarounds require a non-word character or the string's edge on both sides, with
            // Unicode letters counted as word characters.
            const QRegularExpression word(
                QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(personal.at(i))),
                QRegularExpression::CaseInsensitiveOption |
                    QRegularExpression::UseUnicodePropertiesOption);
            // The surname (index 0) is replaced by the former name and the other texts are
            // removed. With surname Jansen and first name Piet, "Contributie Piet Jansen" becomes
            // "Contributie  Oud-lid 7", and simplified below tidies the spaces.
            subject.replace(word, i == 0 ? formerName(number) : QString());
        }
        // simplified collapses the double and trailing spaces that the removals leave behind.
        subjects.append({rows.columnInt64(0), subject.simplified()});
    }
    // ok() tells a normal end of the rows from a read error, which would otherwise look like the
    // end.
    if (!rows.ok())
        return Result::failure(rows.error());
    for (const auto& [rowId, subject] : std::as_const(subjects))
        if (const Result done = run(db,
                                    QStringLiteral("UPDATE mailtjes SET Monderwerp = ? "
                                                   "WHERE rowid = ?"),
                                    {subject, rowId});
            !done)
            return done;
    // Every matching row then gets the former name with address and body emptied; date, time and
    // the rewritten subject stay.
    return run(db,
               QStringLiteral("UPDATE mailtjes SET Mnaam = ?, Madres = '', Mmail = '' WHERE %1")
                   .arg(MemberSentMail::condition()),
               {formerName(number), key});
}
