/*
 * Keeps one direct-debit mandate per member number in table machtigingen. proposal and amountOf
 * build a starting mandate from the member's contribution text, and check and checkReference
 * decide whether a mandate may be stored. save, load and remove read and write the row through
 * statements on the shared database handle, and save runs check first, so a mandate that check
 * refuses never reaches the table. referencesToChange lists rows whose reference fails the
 * reference rule, together with the SEPA form of each. referencesNotice builds a notice from that
 * list and remembers it in table instellingen, so the same notice is returned only once.
 */
#include "core/collection/mandate_store.h"

#include "core/amount_input.h"
#include "core/collection/sepa_text.h"
#include "core/store/database.h"
#include "core/store/statement.h"

namespace {

// A valid date is stored as yyyy-MM-dd text. An invalid date becomes a null value rather than an
// empty string, so the column reads back as "no date".
QVariant isoDate(const QDate& date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

// This reverses isoDate. A null or unparsable column gives an invalid QDate, which load keeps in
// the mandate as "no date".
QDate dateOf(const QVariant& value)
{
    return QDate::fromString(value.toString(), Qt::ISODate);
}

// This is the shared Dutch prefix for write failures in save and remove, followed by the
// statement's own error text.
Result storeFailure(const QString& detail)
{
    return Result::failure(
        QStringLiteral("De machtiging kan niet worden opgeslagen: %1").arg(detail));
}

} // namespace

// Only the number, reference, signing date and amount are set here; every other field keeps the
// default of Mandate. Member 12 gets reference LID12, which checkReference accepts because it
// holds only letters and digits.
Mandate MandateStore::proposal(int memberNumber, const QString& contribution, const QDate& today)
{
    Mandate mandate;
    mandate.memberNumber = memberNumber;
    mandate.id = QStringLiteral("LID%1").arg(memberNumber);
    mandate.signedOn = today;
    // Contribution text that reads as no amount gives 0 here, not a refusal.
    mandate.monthlyAmount = amountOf(contribution);
    return mandate;
}

// "€ 12,50" loses the euro sign and is trimmed to "12,50". Each reading of AmountInput::read is
// tried in turn, and the first one that gives a non-negative number wins.
double MandateStore::amountOf(const QString& contribution)
{
    QString text = contribution;
    // "EUR" is removed in any case, so "eur 10" and "10 EUR" both become "10" before reading.
    text.remove(QStringLiteral("€")).remove(QStringLiteral("EUR"), Qt::CaseInsensitive);
    text = text.trimmed();
    // Under the separators in force first, so "1.250" is read as the treasurer writes it.
    for (const std::optional<double> amount :
         {AmountInput::read(text), AmountInput::read(text, true), AmountInput::read(text, false)})
        if (amount && *amount >= 0)
            return *amount;
    // Text that no reading accepts, or that only reads as negative, gives 0, so a proposal never
    // starts with a negative amount.
    return 0;
}

Result MandateStore::checkReference(const QString& id)
{
    if (id.isEmpty())
        return Result::failure(QStringLiteral("Vul het machtigingskenmerk in."));
    // Length is tested before the character form. SepaText::identifier cuts at 35, so an overlong
    // reference would otherwise be reported as a form mismatch with a truncated suggestion.
    if (id.size() > MaxIdLength)
        return Result::failure(
            QStringLiteral("Een machtigingskenmerk heeft ten hoogste %1 tekens.").arg(MaxIdLength));
    // What is stored is what the bank receives: the SEPA character set of an identifier.
    const QString proposal = SepaText::identifier(id);
    // The reference must already be in its own identifier form. "LID 12" becomes "LID12", differs
    // from what was typed, and is refused with LID12 as the example. If nothing of the reference
    // is writable, the fixed example LID12 is shown instead.
    if (proposal != id)
        return Result::failure(
            QStringLiteral("Een machtigingskenmerk bevat alleen letters zonder accent, cijfers en "
                           "/ - ? : ( ) . , ' +, geen spaties, begint en eindigt niet met / en "
                           "bevat geen //. Bijvoorbeeld: %1")
                .arg(proposal.isEmpty() ? QStringLiteral("LID12") : proposal));
    return Result::success();
}

// The checks run in a fixed order and the first failure is returned. A member number must exist
// before the reference is looked at, and the uniqueness query runs last, only for an otherwise
// valid mandate.
Result MandateStore::check(const Mandate& mandate) const
{
    const QString id = mandate.id;
    if (mandate.memberNumber <= 0)
        return Result::failure(
            QStringLiteral("Dit lid heeft nog geen lidnummer; sla het lid eerst op."));
    if (const Result reference = checkReference(id); !reference)
        return reference;
    if (!mandate.signedOn.isValid())
        return Result::failure(QStringLiteral("Vul de datum van ondertekening in."));
    if (mandate.monthlyAmount < 0)
        return Result::failure(QStringLiteral("Het maandbedrag kan niet negatief zijn."));
    if (mandate.sequence != QLatin1String("RCUR") && mandate.sequence != QLatin1String("OOFF"))
        return Result::failure(QStringLiteral("Kies doorlopend (RCUR) of eenmalig (OOFF)."));
    // Other members' rows are searched; the member's own row is excluded, so saving an unchanged
    // mandate again passes.
    Statement other(m_db.handle(), QStringLiteral("SELECT LidNr FROM machtigingen WHERE Kenmerk "
                                                  "= ? AND LidNr <> ?"));
    other.bindAll({id, mandate.memberNumber});
    // The first matching row is enough: its member number is named in the refusal.
    if (other.step())
        return Result::failure(QStringLiteral("Het machtigingskenmerk %1 hoort al bij lid %2.")
                                   .arg(id)
                                   .arg(other.columnInt64(0)));
    return Result::success();
}

Result MandateStore::load(int memberNumber, Mandate& mandate) const
{
    Statement st(m_db.handle(),
                 QStringLiteral("SELECT Kenmerk, Ondertekend, Maandbedrag, Volgorde, Actief, "
                                "EersteIncasso, LaatsteIncasso FROM machtigingen WHERE LidNr = ?"));
    st.bind(1, memberNumber);
    // When no row comes back, this is either a member without a mandate or a failed statement; the
    // statement's state tells the two apart.
    if (!st.step()) {
        if (!st.ok() || !st.isValid())
            return Result::failure(
                QStringLiteral("De machtiging kan niet worden gelezen: %1").arg(st.error()));
        // No mandate for this member: success, with the caller's mandate untouched, including its
        // stored flag.
        return Result::success();
    }
    mandate.memberNumber = memberNumber;
    mandate.id = st.column(0).toString();
    mandate.signedOn = dateOf(st.column(1));
    mandate.monthlyAmount = st.columnDouble(2);
    mandate.sequence = st.column(3).toString();
    mandate.active = st.columnInt64(4) != 0;
    mandate.firstUsed = dateOf(st.column(5));
    mandate.lastCollected = dateOf(st.column(6));
    // stored marks that a row exists, so a later save updates the row rather than creating it.
    mandate.stored = true;
    return Result::success();
}

Result MandateStore::save(const Mandate& mandate)
{
    if (const Result checked = check(mandate); !checked)
        return checked;
    // The dates of use belong to the runs: an upsert that leaves them alone.
    Statement st(m_db.handle(),
                 QStringLiteral("INSERT INTO machtigingen (LidNr, Kenmerk, Ondertekend, "
                                "Maandbedrag, Volgorde, Actief) VALUES (?, ?, ?, ?, ?, ?) "
                                "ON CONFLICT (LidNr) DO UPDATE SET Kenmerk = excluded.Kenmerk, "
                                "Ondertekend = excluded.Ondertekend, Maandbedrag = "
                                "excluded.Maandbedrag, Volgorde = excluded.Volgorde, Actief = "
                                "excluded.Actief"));
    // The amount is rounded to whole cents before it is stored. For example, 12.3456 becomes
    // qRound64(1234.56) = 1235, which is stored as 12.35. The first-use and last-collected dates
    // are not bound, so the update leaves them as they were.
    if (!st.bindAll({mandate.memberNumber, mandate.id, isoDate(mandate.signedOn),
                     qRound64(mandate.monthlyAmount * 100) / 100.0, mandate.sequence,
                     mandate.active ? 1 : 0}) ||
        !st.run())
        return storeFailure(st.error());
    // The result reports the Members area as changed.
    return Result::success().changed(Result::Members);
}

Result MandateStore::remove(int memberNumber)
{
    Statement st(m_db.handle(), QStringLiteral("DELETE FROM machtigingen WHERE LidNr = ?"));
    if (!st.bindAll({memberNumber}) || !st.run())
        return storeFailure(st.error());
    return Result::success().changed(Result::Members);
}

// Rows come in member-number order. A reference that checkReference accepts is skipped, so only
// references refused by the current rule are listed.
QList<MandateStore::Reference> MandateStore::referencesToChange() const
{
    QList<Reference> references;
    Statement st(m_db.handle(),
                 QStringLiteral("SELECT LidNr, Kenmerk FROM machtigingen ORDER BY LidNr"));
    while (st.step()) {
        const QString stored = st.column(1).toString();
        if (checkReference(stored))
            continue;
        // proposed is empty when nothing of the stored reference is writable; referencesNotice
        // then asks the treasurer to choose one.
        references.append({int(st.columnInt64(0)), stored, SepaText::identifier(stored)});
    }
    return references;
}

QString MandateStore::referencesNotice()
{
    QStringList lines;
    for (const Reference& reference : referencesToChange())
        lines << QStringLiteral("lid %1: \"%2\" wordt %3")
                     .arg(reference.memberNumber)
                     .arg(reference.stored, reference.proposed.isEmpty()
                                                ? QStringLiteral("(zelf kiezen)")
                                                : reference.proposed);
    // The joined text itself serves as the memory: it is compared with, and stored as, the value
    // under KenmerkenGemeld.
    const QString list = lines.join(QLatin1Char('\n'));
    const QString key = QStringLiteral("KenmerkenGemeld");
    Statement told(m_db.handle(),
                   QStringLiteral("SELECT waarde FROM instellingen WHERE sleutel = ?"));
    told.bind(1, key);
    // Nothing is returned, and nothing stored, when no reference needs changing or when this exact
    // list was the last one told.
    if (list.isEmpty() || (told.step() && told.column(0).toString() == list))
        return {};
    // A new or changed list replaces the stored one, so the next call with the same list returns
    // empty.
    Statement keep(m_db.handle(), QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                                 "waarde) VALUES (?, ?)"));
    keep.bindAll({key, list});
    keep.run();
    return list;
}
