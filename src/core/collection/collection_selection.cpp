/*
 * Builds a collection plan from the database. select() checks the request, then loads the months
 * that active runs of the year already collected and the open returned collections. It then walks
 * every member row together with its mandate, if there is one. For each member, itemsFor() splits
 * the unpaid chosen months into return items and a rest item, and reasonFor() sends each part to
 * the plan's collect or leftOut list. The only state these share is the database handle and the
 * creditor settings.
 */
#include "core/collection/collection_selection.h"

#include "core/collection/collection_calendar.h"
#include "core/collection/collection_months.h"
#include "core/collection/iban_check.h"
#include "core/collection/mandate_store.h"
#include "core/collection/sepa_text.h"
#include "core/money/money.h"
#include "core/store/database.h"
#include "core/store/statement.h"

#include <algorithm>

// These are the reasons shown with a left-out item. reasonFor returns the first one that applies,
// and InvalidReference gets the proposed identifier in %1.
const QString CollectionSelection::NoMandate = QStringLiteral("geen machtiging");
const QString CollectionSelection::Inactive = QStringLiteral("machtiging niet actief");
const QString CollectionSelection::InvalidIban = QStringLiteral("ongeldige IBAN");
const QString CollectionSelection::InvalidReference =
    QStringLiteral("machtigingskenmerk niet geldig voor de bank (voorstel: %1)");
const QString CollectionSelection::Lapsed = QStringLiteral("machtiging 36 maanden niet gebruikt");
const QString CollectionSelection::NothingUnpaid = QStringLiteral("niets onbetaald");
const QString CollectionSelection::NoAmount = QStringLiteral("geen maandbedrag");
const QString CollectionSelection::OneOffUsed = QStringLiteral("eenmalige machtiging al gebruikt");

namespace {
QDate isoDate(const QVariant& value)
{
    return QDate::fromString(value.toString(), Qt::ISODate);
}

// The LEFT JOIN keeps members without a mandate; their m.LidNr in column 5 is null, which select()
// reads as no stored mandate. select() reads month m's flag at column 5 + m, so months 1..12 use
// columns 6..17 and the mandate fields start at 18.
QString memberQuery()
{
    // Flags start at column 6.
    return QStringLiteral("SELECT l.rowid, l.LidNr, l.Naam, l.Voornaam, l.BankGiro, m.LidNr, "
                          "%1, m.Kenmerk, m.Ondertekend, m.Maandbedrag, m.Volgorde, m.Actief, "
                          "m.EersteIncasso, m.LaatsteIncasso, m.LaatsteKenmerk, m.LaatsteIban "
                          "FROM leden l LEFT JOIN machtigingen "
                          "m ON m.LidNr = l.LidNr WHERE l.LidNr IS NOT NULL "
                          "ORDER BY l.Naam COLLATE NOCASE, l.Voornaam COLLATE NOCASE, l.LidNr")
        .arg(CollectionMonths::memberFlagColumns());
}
} // namespace

// The lapse is counted from the last collection, or from the signature when there was none; with
// neither date the mandate never lapses. Example: signed 2021-03-10 and never used, a collection
// on 2024-03-10 reaches since.addMonths(36) exactly, so the mandate has lapsed on that day.
bool CollectionSelection::hasLapsed(const Mandate& mandate, const QDate& collectionDate)
{
    const QDate since = mandate.lastCollected.isValid() ? mandate.lastCollected : mandate.signedOn;
    return since.isValid() && collectionDate >= since.addMonths(LapseMonths);
}

// The year is matched on the first four characters of the run's creation text. Both the run and
// its line must be active, so cancelled runs and returned lines free their months again. A
// member's months from several lines are appended to one list, and duplicates are kept.
QHash<int, QList<int>> CollectionSelection::collectedMonths(const Database& db, int year)
{
    QHash<int, QList<int>> collected;
    Statement st(db.handle(),
                 QStringLiteral("SELECT r.LidNr, r.Maanden FROM incassoregels r JOIN incassoruns u "
                                "ON u.RunId = r.RunId WHERE r.Status = 'actief' AND u.Status = "
                                "'actief' AND substr(u.Aangemaakt, 1, 4) = ?"));
    st.bind(1, QString::number(year));
    while (st.step())
        collected[int(st.columnInt64(0))] << CollectionMonths::parse(st.column(1).toString());
    return collected;
}

// A returned line counts only when its return was booked in the journal against account 211. Its
// open amount is the first receivable whose description equals that journal line's description.
// Lines come in rowid order, which is the order itemsFor() tries them in.
QHash<int, QList<CollectionSelection::Returned>>
CollectionSelection::returnedCollections(const Database& db, int year)
{
    QHash<int, QList<Returned>> returned;
    Statement st(
        db.handle(),
        QStringLiteral("SELECT r.LidNr, r.rowid, r.Maanden, r.StornoJrNr, (SELECT t.Bedrag "
                       "FROM teontvangen t WHERE t.Omschrijving = j.Omschrijving ORDER BY "
                       "t.rowid LIMIT 1) FROM incassoregels r JOIN incassoruns u ON "
                       "u.RunId = r.RunId JOIN journaal j ON j.JrNr = r.StornoJrNr AND "
                       "j.Naarrekening = 211 WHERE r.Status = 'gestorneerd' AND "
                       "substr(u.Aangemaakt, 1, 4) = ? ORDER BY r.rowid"));
    st.bind(1, QString::number(year));
    while (st.step()) {
        if (st.columnIsNull(4))
            continue; // settled since: nothing left to collect
        const Money open = Money::fromEuros(st.columnDouble(4));
        if (open.cents() <= 0)
            continue;
        returned[int(st.columnInt64(0))].append({st.columnInt64(1),
                                                 CollectionMonths::parse(st.column(2).toString()),
                                                 int(st.columnInt64(3)), open.cents()});
    }
    return returned;
}

// A return is collected again whole, all its months, as soon as one of them is chosen, unless
// an active run holds one of them already.
QList<CollectionItem> CollectionSelection::itemsFor(const CollectionItem& member,
                                                    const QList<int>& done,
                                                    const QList<Returned>& returned) const
{
    QList<CollectionItem> items;
    CollectionItem rest = member;
    // Example: the chosen unpaid months are {3,4,5}, and a return of {2,3} has 2500 cents open
    // with neither month held. Month 3 picks the return, so one item collects 2500 cents for
    // {2,3}, month 2 included, and the rest keeps {4,5}.
    for (const Returned& earlier : returned) {
        const bool chosen = std::any_of(earlier.months.begin(), earlier.months.end(),
                                        [&](int month) { return rest.months.contains(month); });
        const bool held = std::any_of(earlier.months.begin(), earlier.months.end(),
                                      [&](int month) { return done.contains(month); });
        if (!chosen || held)
            continue;
        CollectionItem again = member;
        again.months = earlier.months;
        again.amountCents = earlier.openCents;
        again.returnedLine = earlier.line;
        again.returnJournalNumber = earlier.journalNumber;
        items << again;
        // Removing these months keeps them out of the rest item. It also stops a later return that
        // overlaps only in these months from being picked.
        for (int month : earlier.months)
            rest.months.removeAll(month);
    }
    // When no return was taken, the rest is added even if it is empty. So every member yields at
    // least one item, and a member with nothing unpaid ends up in leftOut.
    if (items.isEmpty() || !rest.months.isEmpty())
        items << rest;
    return items;
}

Result CollectionSelection::checkRequest(const QList<int>& months, const QDate& collectionDate,
                                         const QDate& today) const
{
    if (months.isEmpty())
        return Result::failure(QStringLiteral("Kies ten minste één maand om te incasseren."));
    return CollectionCalendar::check(collectionDate, today, m_creditor.leadDays);
}

// Only the country and the four characters after the check digits are compared, e.g. NLABCD
// against NLEFGH. A mandate without a last IBAN never counts as moved.
bool CollectionSelection::changedBank(const Mandate& mandate, const QString& iban)
{
    // Country and bank code (the four letters of a Dutch IBAN) name the debtor's bank.
    const auto bankOf = [](const QString& account) { return account.left(2) + account.mid(4, 4); };
    return !mandate.lastIban.isEmpty() && bankOf(mandate.lastIban) != bankOf(iban);
}

// The checks run in this order, so a one-off mandate stays OOFF even after a bank change. A
// never-used recurring mandate goes as FRST only when the creditor settings ask for it.
DirectDebitSequence CollectionSelection::sequenceFor(const Mandate& mandate,
                                                     const QString& iban) const
{
    if (mandate.sequence == QLatin1String("OOFF"))
        return DirectDebitSequence::OneOff;
    // A mandate moved to another bank ("SMNDA") is collected as a first collection: the
    // Dutch banks' implementation guidelines for SEPA Direct Debit (Betaalvereniging
    // Nederland, pain.008.001.02, usage rule of AmdmntInfDtls/OrgnlDbtrAgt) and the EPC SDD
    // Core implementation guidelines before rulebook 9.0 ask for FRST after SMNDA; since
    // rulebook 9.0 (November 2016) RCUR is allowed as well, so FRST is accepted by every bank.
    if (changedBank(mandate, iban))
        return DirectDebitSequence::First;
    if (m_creditor.firstUsesFrst && !mandate.firstUsed.isValid())
        return DirectDebitSequence::First;
    return DirectDebitSequence::Recurring;
}

// The first reason that applies wins, so a mandate that is both inactive and lapsed is reported as
// inactive. Months and amount are tested last, so a member without a usable mandate is listed for
// the mandate.
QString CollectionSelection::reasonFor(const CollectionItem& item,
                                       const QDate& collectionDate) const
{
    const Mandate& mandate = item.mandate;
    if (!mandate.stored)
        return NoMandate;
    if (!mandate.active)
        return Inactive;
    if (!MandateStore::checkReference(mandate.id))
        return InvalidReference.arg(SepaText::identifier(mandate.id));
    if (!IbanCheck::isValid(item.iban))
        return InvalidIban;
    if (hasLapsed(mandate, collectionDate))
        return Lapsed;
    if (mandate.sequence == QLatin1String("OOFF") && mandate.firstUsed.isValid())
        return OneOffUsed;
    if (item.months.isEmpty())
        return NothingUnpaid;
    if (item.amountCents <= 0)
        return NoAmount;
    return {};
}

// Sorting and removing duplicates makes the months ascending and unique, e.g. {5,3,5} becomes
// {3,5}. The plan is reset only after the request passes, so a refused request leaves it
// untouched.
Result CollectionSelection::select(const QList<int>& chosen, const QDate& collectionDate,
                                   const QDate& today, CollectionPlan* plan) const
{
    QList<int> months = chosen;
    std::sort(months.begin(), months.end());
    months.erase(std::unique(months.begin(), months.end()), months.end());
    if (const Result checked = checkRequest(months, collectionDate, today); !checked)
        return checked;
    *plan = CollectionPlan();
    // The year comes from today, not from the collection date. A plan made on 20 December for 3
    // January uses December's year for both the flags and the runs.
    plan->year = today.year();
    plan->months = months;
    plan->collectionDate = collectionDate;
    const QHash<int, QList<int>> collected = collectedMonths(m_db, plan->year);
    const QHash<int, QList<Returned>> returned = returnedCollections(m_db, plan->year);
    Statement st(m_db.handle(), memberQuery());
    while (st.step()) {
        CollectionItem item;
        item.rowId = st.columnInt64(0);
        item.memberNumber = int(st.columnInt64(1));
        item.surname = st.column(2).toString();
        item.firstName = st.column(3).toString();
        item.iban = IbanCheck::normalized(st.column(4).toString());
        Mandate& mandate = item.mandate;
        mandate.stored = !st.columnIsNull(5);
        if (mandate.stored) {
            mandate.memberNumber = item.memberNumber;
            mandate.id = st.column(18).toString();
            mandate.signedOn = isoDate(st.column(19));
            mandate.monthlyAmount = st.columnDouble(20);
            mandate.sequence = st.column(21).toString();
            mandate.active = st.columnInt64(22) != 0;
            mandate.firstUsed = isoDate(st.column(23));
            mandate.lastCollected = isoDate(st.column(24));
            mandate.lastReference = st.column(25).toString();
            mandate.lastIban = IbanCheck::normalized(st.column(26).toString());
        }
        const QList<int> done = collected.value(item.memberNumber);
        for (int month : std::as_const(months))
            if (st.columnInt64(5 + month) == 0 && !done.contains(month))
                item.months << month;
        // The sequence is decided once, before the split, so return items and the rest share it.
        item.sequence = sequenceFor(mandate, item.iban);
        for (CollectionItem& part : itemsFor(item, done, returned.value(item.memberNumber))) {
            // Return items keep the open receivable, while the rest pays the monthly amount per
            // month. For example, 12.50 euros for three months gives 3750 cents.
            if (!part.collectsReturn())
                part.amountCents =
                    (Money::fromEuros(mandate.monthlyAmount) * part.months.size()).cents();
            part.reason = reasonFor(part, collectionDate);
            (part.reason.isEmpty() ? plan->collect : plan->leftOut) << part;
        }
    }
    // A failed read leaves the members read so far in the plan, and the store's error text is
    // returned instead of success.
    if (!st.ok())
        return Result::failure(
            QStringLiteral("De leden kunnen niet worden gelezen: %1").arg(st.error()));
    return Result::success();
}
