/*
 * Reverses a journal line. reverse() posts pending edits, opens a transaction, reads the line by
 * row id into m_line and refuses lines that cannot be reversed. It then plans the open-item step
 * for 211 and for 201 before booking anything. Next it books the opposite line, carries out each
 * plan, recomputes the group totals of both accounts and commits; any failure returns before the
 * commit. read() and question() serve the confirmation asked beforehand, and the static helpers
 * build and strip the correction prefix.
 */
#include "core/books/reverse_posting.h"

#include <QRegularExpression>
#include <cmath>

#include "core/app/open_items_check.h"
#include "core/books/posting_sequence.h"
#include "core/data/chart_of_accounts.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {
const QString DateFormat = QStringLiteral("dd-MM-yyyy");

QString quoted(const QString& name)
{
    // Quotes a table name as an SQL identifier, doubling inner quotes: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

} // namespace

bool ReversePosting::isCorrection(const QString& description)
{
    return description.startsWith(QLatin1String(Prefix));
}

QString ReversePosting::correctionDescription(int number, const QString& description, int width)
{
    const QString text =
        QStringLiteral("%1 %2 %3").arg(QLatin1String(Prefix)).arg(number).arg(description);
    // The text is cut first and trimmed after. Number 12, "Huur januari" and width 20 give
    // "Correctie bkst 12 Hu"; a cut right after the number drops its trailing space.
    return text.left(width).trimmed();
}

QString ReversePosting::originalDescription(const QString& description)
{
    // Strips any run of prefixes: "Correctie bkst 12 Correctie bkst 7 Huur" gives "Huur".
    static const QRegularExpression prefixes(QStringLiteral("^(Correctie bkst \\d+ ?)+"));
    return QString(description).remove(prefixes);
}

QList<int> ReversePosting::totalsOf(const QList<int>& accounts, bool CombinedGroup440)
{
    QList<int> totals;
    // Totals come out in the chart's order of total accounts, not in the order of the accounts
    // given.
    for (int total : ChartOfAccounts::TotalAccounts()) {
        const QList<int> group = ChartOfAccounts::groupOf(total, CombinedGroup440);
        for (int account : accounts)
            if (group.contains(account) && !totals.contains(total))
                totals << total;
    }
    return totals;
}

int ReversePosting::descriptionWidth() const
{
    const FieldDef* field = m_data.journaaltabel.schema().field(QStringLiteral("Omschrijving"));
    // A schema without the field, or with no positive width for it, falls back to 40 characters.
    return field && field->width > 0 ? field->width : 40;
}

Result ReversePosting::read(qint64 lineRowId)
{
    // Cleared first, so after a failed read line() holds a Line with rowId -1.
    m_line = Line();
    if (lineRowId < 0)
        return Result::failure(QStringLiteral("Kies eerst de boeking die u wilt terugboeken."));
    Statement st(m_data.Database1.handle(),
                 QStringLiteral("SELECT JrNr, Datum, Omschrijving, Vanrekening, Naarrekening, "
                                "Bedrag FROM %1 WHERE rowid = ?")
                     .arg(quoted(m_data.journaaltabel.tableName())));
    if (!st.isValid())
        return Result::failure(st.error());
    st.bind(1, lineRowId);
    // No row while the statement is ok means the line is gone; otherwise the statement's own error
    // is passed on.
    if (!st.step())
        return Result::failure(
            st.ok() ? QStringLiteral("De gekozen boeking staat niet meer in het journaal.")
                    : st.error());
    m_line.rowId = lineRowId;
    // Numbers and accounts are read as doubles and rounded to int.
    m_line.number = int(std::lround(st.columnDouble(0)));
    m_line.date = QDate::fromString(st.column(1).toString(), Qt::ISODate);
    m_line.description = st.column(2).toString();
    // A missing account reads as 0, which no chart has.
    m_line.from = st.columnIsNull(3) ? 0 : int(std::lround(st.columnDouble(3)));
    m_line.to = st.columnIsNull(4) ? 0 : int(std::lround(st.columnDouble(4)));
    m_line.amount = Money::fromEuros(st.columnDouble(5));
    return Result::success();
}

QString ReversePosting::question(const QDate& date) const
{
    QString text;
    if (isCorrection(m_line.description))
        text = QStringLiteral("Let op: boekstuk %1 is zelf een correctie.\n").arg(m_line.number);
    // One arg() for all parts: a description may itself hold "%1".
    text += QStringLiteral("Tegenboeking maken van boekstuk %1 van %2: \"%3\", %4 van rekening %5 "
                           "naar %6?\nDe tegenboeking gaat op %7 van rekening %6 naar %5 met de "
                           "omschrijving \"%8\".")
                .arg(QString::number(m_line.number), m_line.date.toString(DateFormat),
                     m_line.description, m_line.amount.currency(), QString::number(m_line.from),
                     QString::number(m_line.to), date.toString(DateFormat),
                     correctionDescription(m_line.number, m_line.description, descriptionWidth()));
    return text;
}

Result ReversePosting::findItem(Table& table, const QString& key, bool matchAmount, qint64* item)
{
    *item = -1;
    // A description cut at the journal's width may have lost the end of the item's.
    const bool cut = m_line.description.size() >= descriptionWidth() && !key.isEmpty();
    // With a cut description only the start has to match. An empty key never switches to prefix
    // matching, because every description starts with it.
    Statement st(m_data.Database1.handle(),
                 QStringLiteral("SELECT rowid, Omschrijving, Bedrag FROM %1 ORDER BY rowid")
                     .arg(quoted(table.tableName())));
    if (!st.isValid())
        return Result::failure(st.error());
    // The first matching row in row order is taken. When none matches, the result is success with
    // item -1; only a statement error fails.
    while (st.step()) {
        const QString description = st.column(1).toString();
        const bool sameText = cut ? description.startsWith(key) : description == key;
        if (sameText && (!matchAmount || Money::fromEuros(st.columnDouble(2)) == m_line.amount)) {
            *item = st.columnInt64(0);
            return Result::success();
        }
    }
    return st.ok() ? Result::success() : Result::failure(st.error());
}

Result ReversePosting::planOpenItem(int account, Money accountChange, OpenItemPlan* plan)
{
    // Any account other than 211 is treated as 201 and uses the payables table.
    const bool receivables = account == OpenItemsCheck::ReceivablesAccount;
    Table& table = receivables ? m_data.ontvangentabel : m_data.betalentabel;
    plan->table = &table;
    plan->description = originalDescription(m_line.description);
    // Income booked to 211 and expenses booked from 201 made an item; the settlements went
    // the other way.
    const bool madeItem = receivables ? m_line.to == account : m_line.from == account;
    if (!madeItem) {
        if (const Result found = findItem(table, plan->description, false, &plan->item); !found)
            return found;
        // The line settled an item, so its amount goes back onto an item of that description,
        // whatever that item's amount, or a new item is opened.
        plan->step = plan->item >= 0 ? ItemStep::GiveBack : ItemStep::Add;
        return Result::success();
    }
    // For a line that made an item, both description and amount must match, so a differing item of
    // the same name is not settled.
    if (const Result found = findItem(table, plan->description, true, &plan->item); !found)
        return found;
    if (plan->item >= 0) {
        plan->step = ItemStep::Settle;
        return Result::success();
    }
    // The item was removed by hand: the account is then ahead of its list by at least this
    // amount, and the correction brings them that much closer.
    OpenItemsCheck check(m_data);
    if (const Result checked = check.run(); !checked)
        return checked;
    const Money difference =
        receivables ? check.receivablesDifference() : check.payablesDifference();
    const Money after = difference + accountChange;
    // The correction is accepted only when it moves the difference toward zero without passing it.
    // Difference 100 and change -40 give after 60, and 60 + 40 <= 100 passes. Difference 30 and
    // change -40 give after -10, and 10 + 40 > 30 is refused, as is change +40 on 100 (140 + 40 >
    // 100).
    if (after.abs() + accountChange.abs() <= difference.abs()) {
        plan->step = ItemStep::None;
        return Result::success();
    }
    const QString amount = m_line.amount.currency();
    return Result::failure(
        receivables
            ? QStringLiteral("Boekstuk %1 boekte %2 naar rekening 211 (nog te ontvangen), maar er "
                             "staat geen openstaande post \"%3\" van %2 meer open. Is de post al "
                             "(deels) ontvangen, maak dan eerst een tegenboeking van die "
                             "ontvangst en daarna van boekstuk %1. Er is niets geboekt.")
                  .arg(m_line.number)
                  .arg(amount, plan->description)
            : QStringLiteral("Boekstuk %1 boekte %2 van rekening 201 (nog te betalen), maar er "
                             "staat geen openstaande post \"%3\" van %2 meer open. Is de post al "
                             "(deels) betaald, maak dan eerst een tegenboeking van die betaling "
                             "en daarna van boekstuk %1. Er is niets geboekt.")
                  .arg(m_line.number)
                  .arg(amount, plan->description));
}

Result ReversePosting::runOpenItemStep(const OpenItemPlan& plan, const QDate& date)
{
    // The table pointer set by planOpenItem tells receivables from payables.
    const bool receivables = plan.table == &m_data.ontvangentabel;
    switch (plan.step) {
    case ItemStep::None:
        return Result::success();
    case ItemStep::Settle:
        return receivables ? m_ledger.SettleReceivable(plan.item, m_line.amount)
                           : m_ledger.SettlePayable(plan.item, m_line.amount);
    case ItemStep::GiveBack:
        // Settling by minus the amount raises the item by it.
        return receivables ? m_ledger.SettleReceivable(plan.item, -m_line.amount)
                           : m_ledger.SettlePayable(plan.item, -m_line.amount);
    case ItemStep::Add:
        return receivables ? m_ledger.AddReceivable(plan.description, date, m_line.amount)
                           : m_ledger.AddPayable(plan.description, date, m_line.amount);
    }
    // Reached only for a step value outside the enum.
    return Result::success();
}

Result ReversePosting::reverse(qint64 lineRowId, const QDate& date, bool CombinedGroup440)
{
    if (!date.isValid())
        return Result::failure(QStringLiteral("Kies een geldige datum voor de tegenboeking."));
    // An edit of the line's date or description still pending in the overview belongs to
    // the line being reversed.
    if (const Result posted = PendingEdits::postAll({&m_data.journaaltabel}); !posted)
        return posted;

    // The line is read inside the transaction, so the checks, plans and postings all work on one
    // state of the journal.
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    if (const Result read = this->read(lineRowId); !read)
        return read;
    // A local copy is taken for the checks and the booking below, while the helpers keep reading
    // m_line.
    const Line line = m_line;
    for (int account : {line.from, line.to})
        if (!ChartOfAccounts::isPostingAccount(account))
            return Result::failure(
                QStringLiteral(
                    "Boekstuk %1 boekt niet tussen twee rekeningen van het "
                    "rekeningschema (van %2 naar %3); een tegenboeking is niet mogelijk.")
                    .arg(line.number)
                    .arg(line.from)
                    .arg(line.to));
    if (line.from == line.to)
        return Result::failure(
            QStringLiteral("Boekstuk %1 boekt van en naar dezelfde rekening; een tegenboeking "
                           "verandert niets.")
                .arg(line.number));
    if (line.amount.isZero())
        return Result::failure(
            QStringLiteral("Boekstuk %1 heeft het bedrag nul; een tegenboeking verandert niets.")
                .arg(line.number));

    // The lists are looked at before the correction moves the accounts.
    QList<OpenItemPlan> plans;
    // Both 211 and 201 are looked at, so a line between them gets two plans.
    for (int account : {OpenItemsCheck::ReceivablesAccount, OpenItemsCheck::PayablesAccount}) {
        if (line.from != account && line.to != account)
            continue;
        // The correction takes from the old to-account and gives to the old from-account.
        const Money change = line.from == account ? line.amount : -line.amount;
        OpenItemPlan plan;
        // Planning comes before the posting because planOpenItem compares the change with the
        // account's current difference from its list.
        if (const Result planned = planOpenItem(account, change, &plan); !planned)
            return planned;
        plans << plan;
    }

    const QString description =
        correctionDescription(line.number, line.description, descriptionWidth());
    // To and from are swapped; the amount keeps its sign.
    const Result posted =
        m_ledger.PostJournalEntry(line.to, line.from, description, date, line.amount);
    if (!posted)
        return posted;
    Result::Changes changes = posted.changes;
    for (const OpenItemPlan& plan : std::as_const(plans)) {
        const Result moved = runOpenItemStep(plan, date);
        if (!moved)
            return moved;
        changes |= moved.changes;
    }
    // Totals follow the item steps, and only the totals whose groups hold the two accounts are
    // recomputed.
    const Result totals = m_ledger.RecomputeTotals(totalsOf({line.from, line.to}, CombinedGroup440),
                                                   CombinedGroup440);
    if (!totals)
        return totals;
    changes |= totals.changes;
    if (!transaction.commit())
        return Result::failure(transaction.error());
    // Marked only after a successful commit.
    m_data.changes.markChanged(); // financial data changed: offer a backup later
    // The overview shows the correction where the posting left the journal; a filter that
    // hides it leaves the journal on the last line shown.
    Table& journal = m_data.journaaltabel;
    // A current row id below 0 means no row is current after the posting; with records present,
    // the journal moves to its last line.
    if (journal.isActive() && journal.currentRowId() < 0 && journal.recordCount() > 0)
        journal.last();
    // The journal number returned is the one the posting reported.
    return Result::success(posted.lastJournalNumber).changed(changes);
}
