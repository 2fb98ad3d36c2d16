/*
 * Carries out the run that CollectionSelection plans and undoes it again. Everything goes through
 * the handle of m_data.Database1. make() opens one Transaction and, inside it, re-selects a
 * CollectionPlan. It turns the plan into a DirectDebitCollection for Pain008Writer, posts each
 * item through m_ledger, records the run in incassoruns, incassoregels and machtigingen, and
 * writes the file through CollectionFile. cancel() reads incassoregels back and undoes each line
 * through ReversePosting and cleared flags. The static readers serve run listings and the
 * pre-notification merge.
 */
#include "core/collection/collection_run.h"

#include "core/amount_format.h"
#include "core/books/reverse_posting.h"
#include "core/collection/collection_file.h"
#include "core/collection/collection_months.h"
#include "core/collection/collection_selection.h"
#include "core/collection/creditor_id_check.h"
#include "core/collection/direct_debit_collection.h"
#include "core/collection/iban_check.h"
#include "core/collection/pain008_writer.h"
#include "core/collection/sepa_text.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/mail/merge_extras.h"
#include "core/money/money.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

#include <QFile>

namespace {
// Every booking goes from the income account to this account, and reverseLine finds a run's
// journal line by this account.
constexpr int ReceivablesAccount = 211;
const QString DateFormat = QStringLiteral("dd-MM-yyyy");

// Falls back to 40 characters when the journal schema has no Omschrijving field or gives it no
// width.
int descriptionWidth(const DataModule& data)
{
    const FieldDef* field = data.journaaltabel.schema().field(QStringLiteral("Omschrijving"));
    return field && field->width > 0 ? field->width : 40;
}

Result sqlFailure(const Statement& st)
{
    return Result::failure(
        QStringLiteral("Het incasso kan niet worden opgeslagen: %1").arg(st.error()));
}

// Fails on an unprepared statement, a failed bind or a failed step alike, each reported with the
// statement's own error text.
Result run(Statement& st, const QVariantList& values)
{
    if (!st.isValid() || !st.bindAll(values) || !st.run())
        return sqlFailure(st);
    return Result::success();
}

// The twelve flag columns, passed to valuesChangedExternally so the member table picks up the
// flags written here by SQL.
QStringList flagFields()
{
    QStringList fields;
    for (int month = 1; month <= 12; ++month)
        fields << CollectionMonths::flagField(month);
    return fields;
}
} // namespace

QString CollectionRun::description(const QDate& collectionDate, const CollectionItem& item)
{
    // The month and year come from the collection date, not from the months collected. The text is
    // cut to 40 characters first and trimmed afterwards, so a cut never leaves a trailing blank.
    return QStringLiteral("Incasso %1 %2")
        .arg(collectionDate.toString(QStringLiteral("MM-yyyy")), item.listName())
        .left(40)
        .trimmed();
}

QString CollectionRun::remittance(const CollectionPlan& plan, const CollectionItem& item,
                                  const QString& creditorName)
{
    // SepaText::fit shortens the text to the 140-character remittance limit.
    return SepaText::fit(QStringLiteral("Contributie %1 %2 %3")
                             .arg(CollectionMonths::names(item.months))
                             .arg(plan.year)
                             .arg(creditorName),
                         SepaText::Max140);
}

QString CollectionRun::endToEndId(const CollectionPlan& plan, const CollectionItem& item)
{
    // The first and last of the item's months, zero-padded. For months {1, 3} this gives "01" and
    // "03", with no mention of the months in between.
    const QString first = QStringLiteral("%1").arg(item.months.value(0), 2, 10, QLatin1Char('0'));
    const QString last = QStringLiteral("%1").arg(item.months.value(item.months.size() - 1), 2, 10,
                                                  QLatin1Char('0'));
    // With year 2026 this is "202601-03", nine characters. The mandate part may then take at most
    // Max35 minus those nine and the dash.
    const QString period = QStringLiteral("%1%2-%3").arg(plan.year).arg(first, last);
    // The period must survive the cut: a long mandate id gives way.
    const QString mandate =
        SepaText::identifier(item.mandate.id).left(SepaText::Max35 - 1 - int(period.size()));
    return SepaText::identifier(mandate + QLatin1Char('-') + period);
}

DirectDebitCollection CollectionRun::collection(const CollectionPlan& plan,
                                                const CreditorSettings& creditor,
                                                const QString& messageId, const QDateTime& now)
{
    DirectDebitCollection collection;
    // The creditor IBAN is normalized, and the creditor id loses all blanks and is upper-cased, so
    // values typed with spaces still match the file's format.
    collection.creditor = {creditor.name, IbanCheck::normalized(creditor.iban), QString(),
                           creditor.creditorId.simplified().remove(QLatin1Char(' ')).toUpper()};
    collection.collectionDate = plan.collectionDate;
    collection.messageId = messageId;
    collection.createdAt = now;
    for (const CollectionItem& item : plan.collect) {
        DirectDebitTransaction transaction;
        transaction.endToEndId = endToEndId(plan, item);
        transaction.mandateId = item.mandate.id;
        transaction.signatureDate = item.mandate.signedOn;
        transaction.amountCents = item.amountCents;
        transaction.debtorName = item.debtorName();
        transaction.debtorIban = item.iban;
        transaction.sequence = item.sequence;
        transaction.remittance = remittance(plan, item, creditor.name);
        const Mandate& mandate = item.mandate;
        // Only when the mandate was last used under another reference does the transaction carry
        // that reference as the original mandate id.
        if (!mandate.lastReference.isEmpty() && mandate.lastReference != mandate.id)
            transaction.originalMandateId = mandate.lastReference;
        // A bank change and an original IBAN are never both set. When changedBank holds, only the
        // flag is sent; otherwise a different last-used IBAN is sent as the original.
        if (CollectionSelection::changedBank(mandate, item.iban))
            transaction.debtorChangedBank = true;
        else if (!mandate.lastIban.isEmpty() && mandate.lastIban != item.iban)
            transaction.originalDebtorIban = mandate.lastIban;
        collection.transactions << transaction;
    }
    return collection;
}

Result CollectionRun::checkCreditor(const CreditorSettings& creditor) const
{
    // All three settings must be present and valid. Any one missing or invalid stops the run
    // before anything is posted or written.
    if (creditor.name.trimmed().isEmpty() || !IbanCheck::isValid(creditor.iban) ||
        !CreditorIdCheck::isValid(creditor.creditorId))
        return Result::failure(
            QStringLiteral("Vul eerst bij Instellingen, tab Incasso, de naam, de IBAN en het "
                           "Incassant ID van de vereniging in; zonder die gegevens neemt de bank "
                           "het incassobestand niet aan."));
    return Result::success();
}

Result CollectionRun::bookMember(const CollectionPlan& plan, const CollectionItem& item,
                                 int incomeAccount, const QDate& today, int* journalNumber)
{
    // Cut again to the journal's description width, which may be narrower than the 40 of
    // description().
    const QString text =
        description(plan.collectionDate, item).left(descriptionWidth(m_data)).trimmed();
    // A re-collection posts nothing. It reuses the return's journal number, so storeRun and a
    // later cancel point to that existing booking.
    if (item.collectsReturn()) {
        // The income was booked by the run the bank returned; its receivable is still open.
        *journalNumber = item.returnJournalNumber;
        return setFlags(item, true);
    }
    const double amount = Money::fromCents(item.amountCents).toEuros();
    // The journal line and the receivable get the same text, date and amount. reverseLine relies
    // on this when it matches the receivable by description and by amount within half a cent.
    const Result posted =
        m_ledger.PostJournalEntry(incomeAccount, ReceivablesAccount, text, today, amount);
    if (!posted)
        return posted;
    *journalNumber = posted.lastJournalNumber;
    if (const Result added = m_ledger.AddReceivable(text, today, amount); !added)
        return added;
    return setFlags(item, true);
}

Result CollectionRun::setFlags(const CollectionItem& item, bool paid)
{
    QStringList assignments;
    // For months {1, 3} the SET list becomes "Jan" = 1, "Mar" = 1 when paid, or 0 when cleared.
    // clearMonths skips the call for an empty list, since an empty SET list is not valid SQL.
    for (int month : item.months)
        assignments << QStringLiteral("\"%1\" = %2")
                           .arg(CollectionMonths::flagField(month))
                           .arg(paid ? 1 : 0);
    Statement st(m_data.Database1.handle(), QStringLiteral("UPDATE leden SET %1 WHERE LidNr = ?")
                                                .arg(assignments.join(QStringLiteral(", "))));
    return ::run(st, {item.memberNumber});
}

Result CollectionRun::storeRun(const CollectionPlan& plan, const QString& messageId,
                               const QDateTime& now, const QList<int>& journalNumbers, int* runId)
{
    sqlite3* db = m_data.Database1.handle();
    Statement header(db, QStringLiteral("INSERT INTO incassoruns (MsgId, Aangemaakt, Incassodatum, "
                                        "Maanden, Status, Totaal, Aantal) VALUES (?, ?, ?, ?, ?, "
                                        "?, ?)"));
    // The run header stores the total in euros and the number of collected items, with status
    // actief.
    if (const Result stored =
            ::run(header,
                  {messageId, now.toString(Qt::ISODate), plan.collectionDate.toString(Qt::ISODate),
                   CollectionMonths::stored(plan.months), QString::fromLatin1(Active),
                   Money::fromCents(plan.totalCents()).toEuros(), int(plan.collect.size())});
        !stored)
        return stored;
    // The rowid of the header just inserted is used as the new RunId. It is read on the same
    // connection inside the same transaction.
    Statement id(db, QStringLiteral("SELECT last_insert_rowid()"));
    if (!id.step())
        return sqlFailure(id);
    *runId = int(id.columnInt64(0));
    // The three statements are prepared once and reset for each item. journalNumbers is matched to
    // plan.collect by index, so both lists must be in the same order and of the same length.
    Statement line(db, QStringLiteral("INSERT INTO incassoregels (RunId, LidNr, Kenmerk, "
                                      "EndToEndId, Volgorde, Bedrag, Maanden, JrNr, Status, "
                                      "Herincasso, Iban) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "?)"));
    Statement returned(db, QStringLiteral("UPDATE incassoregels SET Status = 'herincasso' WHERE "
                                          "rowid = ?"));
    // ?1 is the collection date and ?2 the member. EersteIncasso is set only the first time.
    // LaatsteIncasso keeps the later of the old and new ISO dates, which compare correctly as
    // text; an empty string stands in for NULL so the new date wins.
    Statement mandate(db, QStringLiteral("UPDATE machtigingen SET EersteIncasso = "
                                         "COALESCE(EersteIncasso, ?1), LaatsteIncasso = "
                                         "MAX(COALESCE(LaatsteIncasso, ''), ?1), LaatsteKenmerk "
                                         "= ?3, LaatsteIban = ?4 WHERE LidNr = ?2"));
    const QString date = plan.collectionDate.toString(Qt::ISODate);
    for (qsizetype i = 0; i < plan.collect.size(); ++i) {
        const CollectionItem& item = plan.collect.at(i);
        line.reset();
        // Herincasso is NULL for a plain line. cancel() reads that as 0 through COALESCE and then
        // reverses the booking instead of restoring a return.
        if (const Result stored = ::run(
                line,
                {*runId, item.memberNumber, item.mandate.id, endToEndId(plan, item),
                 sequenceCode(item.sequence), Money::fromCents(item.amountCents).toEuros(),
                 CollectionMonths::stored(item.months), journalNumbers.at(i),
                 QString::fromLatin1(Active),
                 item.collectsReturn() ? QVariant(item.returnedLine) : QVariant(), item.iban});
            !stored)
            return stored;
        // The returned line is marked herincasso, so it is not offered again. cancel() sets it to
        // gestorneerd again.
        if (item.collectsReturn()) {
            returned.reset();
            if (const Result marked = ::run(returned, {item.returnedLine}); !marked)
                return marked;
        }
        mandate.reset();
        // The values are bound in order ?1 to ?4: date, member, mandate id, IBAN.
        if (const Result stored =
                ::run(mandate, {date, item.memberNumber, item.mandate.id, item.iban});
            !stored)
            return stored;
    }
    return Result::success();
}

Result CollectionRun::make(const Request& request, const QString& fileName, CollectionPlan* plan,
                           int* runId)
{
    const CreditorSettings creditor =
        CreditorSettings::load(m_data.Database1, request.associationName);
    if (const Result checked = checkCreditor(creditor); !checked)
        return checked;
    // Unsaved grid edits to members, journal and receivables are written to the database first, so
    // the selection and bookings below see them.
    if (const Result posted = PendingEdits::postAll(
            {&m_data.ledentabel, &m_data.journaaltabel, &m_data.ontvangentabel});
        !posted)
        return posted;

    // A run that an earlier kill left half-finished must be repaired first; any finding blocks a
    // new run.
    if (const Result clean = refuseWhileUnrepaired(); !clean)
        return clean;
    if (const Result announced = CollectionFile::announce(m_data.Database1, fileName); !announced)
        return announced;
    // From here on, every early return leaves the transaction uncommitted for the Transaction
    // guard to undo, including bookings and flags already written.
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    if (const Result forgotten = CollectionFile::forget(m_data.Database1); !forgotten)
        return forgotten;
    // Selected again inside the transaction, so what is booked is what nobody collected yet.
    CollectionPlan chosen;
    if (const Result selected =
            CollectionSelection(m_data.Database1, creditor)
                .select(request.months, request.collectionDate, request.today, &chosen);
        !selected)
        return selected;
    // An empty selection fails before any booking, so no run row and no file are made.
    if (chosen.collect.isEmpty())
        return Result::failure(QStringLiteral("Er is niemand te incasseren voor de gekozen "
                                              "maanden; er is geen bestand gemaakt."));
    const QString messageId = Pain008Writer::newMessageId();
    const DirectDebitCollection content = collection(chosen, creditor, messageId, request.now);
    // The content is checked before anything is booked, so a file that would fail leaves the books
    // untouched.
    if (const Result checked = Pain008Writer::check(content); !checked)
        return Result::failure(
            QStringLiteral("Het incassobestand is niet gemaakt. %1").arg(checked.error));

    QList<int> journalNumbers;
    // The journal number of the last booking; make() returns it through Result::success.
    int last = 0;
    for (const CollectionItem& item : std::as_const(chosen.collect)) {
        int number = 0;
        if (const Result booked =
                bookMember(chosen, item, creditor.incomeAccount, request.today, &number);
            !booked)
            return booked;
        journalNumbers << number;
        last = number;
    }
    m_data.ledentabel.valuesChangedExternally(flagFields());
    // Totals are recomputed only for the income account and 211, the only accounts the bookings
    // touched.
    if (const Result totals = m_ledger.RecomputeTotals(
            ReversePosting::totalsOf({creditor.incomeAccount, ReceivablesAccount},
                                     request.CombinedGroup440),
            request.CombinedGroup440);
        !totals)
        return totals;
    Pain008Writer writer(content);
    const QByteArray document = writer.document();
    int newRun = 0;
    // storeRun needs the journal numbers from the loop above, in the same order as chosen.collect.
    if (const Result stored = storeRun(chosen, messageId, request.now, journalNumbers, &newRun);
        !stored)
        return stored;
    // The file's content is also kept in the run's row, inside the same transaction as the
    // bookings.
    if (const Result kept = keepFile(newRun, fileName, document); !kept)
        return kept;
    if (const Result written = CollectionFile::writeTemporary(fileName, document); !written)
        return written; // the guard rolls the bookings back
    reached("tijdelijk bestand");
    // On a failed commit the bookings are already undone, so the temporary file is removed too,
    // leaving neither.
    if (!transaction.commit()) {
        QFile::remove(CollectionFile::temporaryName(fileName));
        return Result::failure(
            QStringLiteral("Het incasso kon niet worden geboekt (%1); het bestand is weer "
                           "verwijderd.")
                .arg(transaction.error()));
    }
    reached("geboekt");
    // Marked changed right after the commit, so a failed publish still reports the booked run as
    // changed data.
    m_data.changes.markChanged();
    // The rename happens only after the commit. A failure here returns the error, and the
    // committed run stays booked.
    const Result published = CollectionFile::publish(m_data.Database1, newRun, fileName);
    reached("hernoemd");
    if (!published)
        return published;
    m_data.changes.markChanged();
    if (plan != nullptr)
        *plan = chosen;
    if (runId != nullptr)
        *runId = newRun;
    return Result::success(last).changed(Result::Accounts | Result::Journal | Result::Receivables |
                                         Result::Members);
}

Result CollectionRun::keepFile(int runId, const QString& fileName, const QByteArray& document)
{
    Statement st(m_data.Database1.handle(),
                 QStringLiteral("UPDATE incassoruns SET Bestand = ?, Inhoud = ?, Geschreven = 0 "
                                "WHERE RunId = ?"));
    // The document bytes are stored as UTF-8 text, together with the file name and Geschreven set
    // to 0.
    return ::run(st, {fileName, QString::fromUtf8(document), runId});
}

Result CollectionRun::refuseWhileUnrepaired() const
{
    QList<CollectionFile::Finding> findings;
    if (const Result inspected = CollectionFile::inspect(m_data.Database1, &findings); !inspected)
        return inspected;
    if (findings.isEmpty())
        return Result::success();
    return Result::failure(QStringLiteral("Er is geen nieuw incasso gemaakt: een eerder incasso "
                                          "is niet afgemaakt.\n%1\nOpen Contributie-incasso "
                                          "opnieuw om dat eerst te herstellen.")
                               .arg(CollectionFile::describe(findings)));
}

void CollectionRun::reached(const char* step) const
{
    // Without an observer the steps pass silently.
    if (m_stepObserver)
        m_stepObserver(step);
}

Result CollectionRun::reverseLine(int journalNumber, const QDate& today, bool CombinedGroup440)
{
    // Finds the run's booking to 211 under this journal number. It also counts receivables with
    // the same description whose amount lies within half a cent of the booking.
    Statement st(m_data.Database1.handle(),
                 QStringLiteral("SELECT j.rowid, j.Omschrijving, j.Bedrag, (SELECT COUNT(*) FROM "
                                "teontvangen t WHERE t.Omschrijving = j.Omschrijving AND "
                                "abs(t.Bedrag - j.Bedrag) < 0.005) FROM journaal j WHERE j.JrNr = "
                                "? AND j.Naarrekening = ?"));
    st.bindAll({journalNumber, ReceivablesAccount});
    // A missing row and a failed query are told apart through st.ok(), so each gets its own
    // message.
    if (!st.step())
        return st.ok() ? Result::failure(
                             QStringLiteral("Boekstuk %1 van dit incasso staat niet meer in het "
                                            "journaal; het incasso kan niet worden geannuleerd.")
                                 .arg(journalNumber))
                       : sqlFailure(st);
    // No matching receivable means it was received or changed. Cancelling is then refused before
    // anything is reversed.
    if (st.columnInt64(3) == 0)
        return Result::failure(
            QStringLiteral("Het incasso kan niet meer worden geannuleerd: de post \"%1\" van %2 "
                           "staat niet meer helemaal open (al ontvangen of gewijzigd). Er is "
                           "niets veranderd.")
                .arg(st.column(1).toString(), AmountFormat::currency(st.columnDouble(2))));
    const qint64 rowId = st.columnInt64(0);
    // The reversal works on the journal row's rowid and adds a correction line; the original stays
    // in the journal.
    return ReversePosting(m_data, m_ledger).reverse(rowId, today, CombinedGroup440);
}

Result CollectionRun::clearMonths(int memberNumber, const QList<int>& months)
{
    // A bare item carrying only the member number and months is enough for setFlags.
    CollectionItem item;
    item.memberNumber = memberNumber;
    item.months = months;
    return months.isEmpty() ? Result::success() : setFlags(item, false);
}

Result CollectionRun::recomputeMandateDates(int memberNumber)
{
    // Rebuilds the four dates from the member's active lines only. Ties on the date go to the
    // newest line. With no active line left, every subquery yields NULL and so do all four
    // columns.
    Statement st(m_data.Database1.handle(),
                 QStringLiteral("UPDATE machtigingen SET EersteIncasso = (SELECT "
                                "MIN(u.Incassodatum) FROM incassoregels r JOIN incassoruns u ON "
                                "u.RunId = r.RunId WHERE r.LidNr = ?1 AND r.Status = 'actief'), "
                                "LaatsteIncasso = (SELECT MAX(u.Incassodatum) FROM incassoregels "
                                "r JOIN incassoruns u ON u.RunId = r.RunId WHERE r.LidNr = ?1 AND "
                                "r.Status = 'actief'), LaatsteKenmerk = (SELECT r.Kenmerk FROM "
                                "incassoregels r JOIN incassoruns u ON u.RunId = r.RunId WHERE "
                                "r.LidNr = ?1 AND r.Status = 'actief' ORDER BY u.Incassodatum "
                                "DESC, r.rowid DESC LIMIT 1), LaatsteIban = (SELECT r.Iban FROM "
                                "incassoregels r JOIN incassoruns u ON u.RunId = r.RunId WHERE "
                                "r.LidNr = ?1 AND r.Status = 'actief' ORDER BY u.Incassodatum "
                                "DESC, r.rowid DESC LIMIT 1) WHERE LidNr = ?1"));
    return ::run(st, {memberNumber});
}

Result CollectionRun::cancel(int runId, const QDate& today, bool CombinedGroup440)
{
    // As in make(), pending grid edits are posted before the transaction opens.
    if (const Result posted = PendingEdits::postAll(
            {&m_data.ledentabel, &m_data.journaaltabel, &m_data.ontvangentabel});
        !posted)
        return posted;
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    sqlite3* db = m_data.Database1.handle();
    Statement status(db, QStringLiteral("SELECT Status FROM incassoruns WHERE RunId = ?"));
    status.bind(1, runId);
    if (!status.step())
        return Result::failure(QStringLiteral("Dit incasso bestaat niet meer."));
    // Only an active run can be cancelled; a second cancel is refused before anything changes.
    if (status.column(0).toString() != QLatin1String(Active))
        return Result::failure(QStringLiteral("Dit incasso is al geannuleerd."));

    struct Line
    {
        int member;
        QList<int> months;
        int journalNumber;
        qint64 returnedLine; // collected a return again: nothing of its own to take back
    };
    QList<Line> lines;
    // All active lines are read into a list before any is changed. Ordering by JrNr undoes the
    // bookings in the order they were made.
    Statement read(db, QStringLiteral("SELECT LidNr, Maanden, JrNr, COALESCE(Herincasso, 0) FROM "
                                      "incassoregels WHERE RunId = ? AND Status = 'actief' ORDER "
                                      "BY JrNr"));
    read.bind(1, runId);
    while (read.step())
        lines << Line{int(read.columnInt64(0)), CollectionMonths::parse(read.column(1).toString()),
                      int(read.columnInt64(2)), read.columnInt64(3)};
    // step() ending on an error rather than on the last row shows up here, before anything is
    // undone.
    if (!read.ok())
        return sqlFailure(read);

    int last = 0;
    Statement returnedAgain(db, QStringLiteral("UPDATE incassoregels SET Status = 'gestorneerd' "
                                               "WHERE rowid = ?"));
    for (const Line& line : std::as_const(lines)) {
        // A re-collected return has no booking of its own. Its returned line goes back from
        // herincasso to gestorneerd, and only the month flags are cleared.
        if (line.returnedLine > 0) {
            returnedAgain.reset();
            if (const Result back = ::run(returnedAgain, {line.returnedLine}); !back)
                return back;
        } else {
            const Result reversed = reverseLine(line.journalNumber, today, CombinedGroup440);
            if (!reversed)
                return reversed;
            // Only reversals set last, so a run of re-collections alone returns 0.
            last = reversed.lastJournalNumber;
        }
        if (const Result cleared = clearMonths(line.member, line.months); !cleared)
            return cleared;
    }
    Statement lineStatus(db, QStringLiteral("UPDATE incassoregels SET Status = ? WHERE RunId = ? "
                                            "AND Status = 'actief'"));
    Statement runStatus(db, QStringLiteral("UPDATE incassoruns SET Status = ? WHERE RunId = ?"));
    // Both statements bind the status first and the RunId second, so one loop serves both.
    for (Statement* st : {&lineStatus, &runStatus})
        if (const Result marked = ::run(*st, {QString::fromLatin1(Cancelled), runId}); !marked)
            return marked;
    // Runs after the lines are marked geannuleerd, because recomputeMandateDates counts active
    // lines only.
    for (const Line& line : std::as_const(lines))
        if (const Result dates = recomputeMandateDates(line.member); !dates)
            return dates;
    m_data.ledentabel.valuesChangedExternally(flagFields());
    if (!transaction.commit())
        return Result::failure(transaction.error());
    m_data.changes.markChanged();
    return Result::success(last).changed(Result::Accounts | Result::Journal | Result::Receivables |
                                         Result::Members);
}

// Totaal is read back as a double in euros, and Maanden through parse, as storeRun wrote them.
QList<CollectionRunRecord> CollectionRun::runs(const DataModule& data)
{
    QList<CollectionRunRecord> records;
    Statement st(data.Database1.handle(),
                 QStringLiteral("SELECT RunId, MsgId, Aangemaakt, Incassodatum, Maanden, Status, "
                                "Totaal, Aantal FROM incassoruns ORDER BY RunId DESC"));
    while (st.step()) {
        CollectionRunRecord record;
        record.runId = int(st.columnInt64(0));
        record.messageId = st.column(1).toString();
        record.created = QDateTime::fromString(st.column(2).toString(), Qt::ISODate);
        record.collectionDate = QDate::fromString(st.column(3).toString(), Qt::ISODate);
        record.months = CollectionMonths::parse(st.column(4).toString());
        record.status = st.column(5).toString();
        record.total = st.columnDouble(6);
        record.count = int(st.columnInt64(7));
        records << record;
    }
    return records;
}

QList<int> CollectionRun::members(const DataModule& data, int runId)
{
    QList<int> numbers;
    // Takes every line of the run whatever its status, ordered by member number.
    Statement st(data.Database1.handle(),
                 QStringLiteral("SELECT LidNr FROM incassoregels WHERE RunId = ? ORDER BY LidNr"));
    st.bind(1, runId);
    while (st.step())
        numbers << int(st.columnInt64(0));
    return numbers;
}

MergeExtras CollectionRun::announcement(const DataModule& data, int runId)
{
    MergeExtras extras;
    // The creditor settings are loaded with an empty association name, and only their creditor id
    // is used.
    extras.creditorId = CreditorSettings::load(data.Database1, QString()).creditorId;
    Statement st(data.Database1.handle(),
                 QStringLiteral("SELECT r.LidNr, r.Bedrag, u.Incassodatum, r.Kenmerk FROM "
                                "incassoregels r JOIN incassoruns u ON u.RunId = r.RunId WHERE "
                                "r.RunId = ?"));
    st.bind(1, runId);
    while (st.step()) {
        // Keyed by member number; when a member has several lines in the run, the last row read
        // fills the entry.
        MergeExtras::Member& member = extras.members[int(st.columnInt64(0))];
        member.amount = AmountFormat::currency(st.columnDouble(1));
        // The ISO date in the table is shown to members as dd-MM-yyyy.
        member.date = QDate::fromString(st.column(2).toString(), Qt::ISODate).toString(DateFormat);
        member.mandateId = st.column(3).toString();
    }
    return extras;
}
