/*
 * Closes a bookkeeping year: it archives the year, then in one transaction empties the journal,
 * shifts the flags in leden a year back, zeroes every balance, books the carried balances as
 * opening lines against the equity account and recomputes totals. run() orders the steps so that
 * nothing changes unless the equity account exists and the year to archive is unambiguous. The
 * archive is discarded when closing the books fails. Balances to carry are read before any change,
 * since zeroing them would lose them.
 */
#include "core/yearclose/year_end_close.h"

#include <cmath>

#include "core/books/account_book.h"
#include "core/books/whole_table_changes.h"
#include "core/data/data_module.h"
#include "core/data/schema.h"
#include "core/ledger/ledger.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"
#include "core/yearclose/journal_years.h"

namespace {

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Previous year takes the current year, the current year takes the paid-in-advance year,
// and the advance year starts empty. SQLite evaluates every right-hand side on the old
// row, so one statement moves all three years at once.
QString moveFlagsStatement()
{
    // Each list is indexed 0 to 11 below, so each must hold at least twelve names in the same
    // month order.
    const QStringList previous = Schema::monthFields(QStringLiteral("A"));
    const QStringList current = Schema::monthFields(QString());
    const QStringList advance = Schema::monthFields(QStringLiteral("V"));
    QStringList sets;
    for (int month = 0; month < 12; ++month) {
        sets << QStringLiteral("%1 = COALESCE(%2, 0)")
                    .arg(quoted(previous[month]), quoted(current[month]));
        sets << QStringLiteral("%1 = COALESCE(%2, 0)")
                    .arg(quoted(current[month]), quoted(advance[month]));
        sets << QStringLiteral("%1 = 0").arg(quoted(advance[month]));
    }
    return QStringLiteral("UPDATE leden SET ") + sets.join(QStringLiteral(", "));
}

} // namespace

YearEndClose::YearEndClose(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger) {}

const QList<int>& YearEndClose::CarriedAccounts()
{
    // Built once, on the first call: 101–109, 111–115, 131–139, 201 and 211, 25 accounts in all.
    static const QList<int> accounts = [] {
        QList<int> list;
        for (int account = 101; account <= 109; ++account)
            list << account;
        for (int account = 111; account <= 115; ++account)
            list << account;
        for (int account = 131; account <= 139; ++account)
            list << account;
        list << 201 << 211;
        return list;
    }();
    return accounts;
}

Result YearEndClose::run(const QDate& closingDate, int archiveYear)
{
    if (!closingDate.isValid())
        return Result::failure(QStringLiteral("Kies een geldige afsluitdatum."));
    const QList<Table*> tables{&m_data.ledentabel, &m_data.rekeningtabel, &m_data.journaaltabel};
    // Pending edits in the three tables are posted first, so the archive and the close see them.
    if (const Result posted = PendingEdits::postAll(tables); !posted)
        return posted;
    // The close opens its own transaction, so it is refused while another one is open instead of
    // running nested inside it.
    if (m_data.Database1.inTransaction())
        return Result::failure(QStringLiteral("Er loopt nog een andere wijziging; rond die eerst "
                                              "af en sluit dan het jaar af."));
    // Checked before anything is archived: without it nothing can be carried over.
    if (const Result equity = equityAccountPresent(); !equity)
        return equity;
    int year = archiveYear;
    // An archive year of 0 lets the journal decide the year.
    if (year == 0)
        if (const Result chosen = chooseYear(closingDate, &year); !chosen)
            return chosen;
    ArchiveWriter archive(m_data.Database1, year, closingDate);
    archive.setStepHook(m_hook);
    if (const Result written = archive.write(); !written)
        return written;
    const Result closed = closeBooks(closingDate, archive);
    if (!closed) {
        // The archive is discarded when closing fails; publish() is reached only after the books
        // are committed.
        archive.discard();
        return closed;
    }
    if (m_hook)
        m_hook("afsluiting-vastgelegd");
    // The books are already committed when publish() runs, so a failure here returns with the year
    // closed.
    if (const Result published = archive.publish(); !published)
        return published;
    // Returns the close's result, so the caller gets the value closeBooks() put in it.
    return closed;
}

Result YearEndClose::equityAccountPresent() const
{
    Statement find(m_data.Database1.handle(),
                   QStringLiteral("SELECT 1 FROM rekeningen WHERE Nummer = ?"));
    find.bindAll({double(EquityAccount)});
    if (find.step())
        return Result::success();
    return Result::failure(QStringLiteral("Rekening %1 (eigen vermogen) bestaat niet; het jaar is "
                                          "niet afgesloten en er is niets veranderd.")
                               .arg(EquityAccount));
}

Result YearEndClose::journalYears(QList<int>* years) const
{
    return JournalYears::read(m_data.Database1, years);
}

Result YearEndClose::chooseYear(const QDate& closingDate, int* year) const
{
    QList<int> years;
    if (const Result read = journalYears(&years); !read)
        return read;
    // A journal spanning years, such as 2022 and 2023, is not closed on a guess: the message lists
    // "2022, 2023" and the caller must pass the year.
    if (years.size() > 1) {
        QStringList named;
        for (int each : years)
            named << QString::number(each);
        return Result::failure(QStringLiteral("Het journaal bevat regels uit %1. Kies welk jaar "
                                              "wordt afgesloten en gearchiveerd.")
                                   .arg(named.join(QStringLiteral(", "))));
    }
    *year = years.isEmpty() ? JournalYears::endingOn(closingDate) : years.first();
    return Result::success();
}

Result YearEndClose::closeBooks(const QDate& closingDate, ArchiveWriter& archive)
{
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    // Read inside the transaction, before any change; a failure here or below returns with the
    // guard still open, so its destructor rolls everything back.
    const AccountBook before = AccountBook::read(m_data);
    if (!before.readResult())
        return before.readResult();
    if (before.isEmpty())
        return Result::failure(QStringLiteral("De rekeningen ontbreken."));
    Result closed = archive.markBooks();
    // Each step runs only if all before it succeeded, and the first failure is what is returned.
    if (closed)
        closed = WholeTableChanges::empty(m_data.journaaltabel);
    if (closed)
        closed = WholeTableChanges::run(m_data, moveFlagsStatement(), m_data.ledentabel);
    if (closed)
        closed = WholeTableChanges::zeroEveryBalance(m_data);
    if (closed)
        closed = postCarriedBalances(before, closingDate);
    if (closed)
        closed = recomputeTotals();
    if (!closed)
        return closed;
    if (m_hook)
        m_hook("afsluiting-klaar-voor-vastleggen");
    if (!transaction.commit())
        return Result::failure(transaction.error());
    // The result carries the journal's record count after the close.
    return Result::success(m_data.journaaltabel.unfilteredCount());
}

Result YearEndClose::postCarriedBalances(const AccountBook& before, const QDate& closingDate)
{
    for (int account : CarriedAccounts()) {
        const Money saldo = Money::fromEuros(before.saldo(account));
        // An account whose balance, in absolute size, is at most CarryThreshold gets no opening
        // line.
        if (saldo.abs() <= CarryThreshold)
            continue;
        if (const Result posted = m_ledger.PostJournalEntry(
                EquityAccount, account, openingDescription(), closingDate, saldo);
            !posted)
            return posted;
    }
    return Result::success();
}

Result YearEndClose::recomputeTotals()
{
    return m_ledger.RecomputeTotals({100, 110, 130}, false);
}
