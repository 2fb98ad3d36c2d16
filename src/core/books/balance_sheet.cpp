/*
 * Builds the lines of a balance sheet from an AccountBook, optionally with last year's figures
 * beside them. toonsaldo resets the state and calls the add steps in a fixed order. The rows add
 * to running debit and credit totals, the result and grand total come from those totals, and the
 * summary needs both the old equity and the result. For a comparison, last year is built first as
 * a separate BalanceSheet. Its shown accounts are remembered so they stay visible this year, and
 * takePrevious copies its amounts onto matching lines.
 */
#include "core/books/balance_sheet.h"

namespace {
// Lines of the two years match by kind and account; the summary lines, two of which show
// account 70, by their place in the summary block.
QString keyOf(const BalanceSheetLine& line, int summaryPlace)
{
    // Example: the second summary line gets "<kind>/1" whatever its account, while the row of
    // account 111 gets "<kind>/111".
    const int which = line.kind == BalanceSheetLine::Kind::Summary ? summaryPlace : line.account;
    return QStringLiteral("%1/%2").arg(int(line.kind)).arg(which);
}

int nextPlace(const BalanceSheetLine& line, int& summaryPlace)
{
    // Only summary lines advance the place. byKey and takePrevious walk their lists in the same
    // order, so the n-th summary line of each year gets the same key; other lines get 0, which
    // keyOf ignores.
    return line.kind == BalanceSheetLine::Kind::Summary ? summaryPlace++ : 0;
}

QHash<QString, BalanceSheetLine> byKey(const QList<BalanceSheetLine>& lines)
{
    QHash<QString, BalanceSheetLine> keyed;
    int summaryPlace = 0;
    // A later line with the same key replaces the earlier one.
    for (const BalanceSheetLine& line : lines)
        keyed.insert(keyOf(line, nextPlace(line, summaryPlace)), line);
    return keyed;
}

// The sign word of an equity summary caption ("... oud (NEGATIEF)").
QString signWord(const QString& caption)
{
    const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
    // Returns the text from the last "(" on, such as "(NEGATIEF)", or empty when there is none.
    return open < 0 ? QString() : caption.mid(open);
}
} // namespace

void BalanceSheet::toonsaldo(const AccountBook& accounts, const AccountBook* previous)
{
    m_compares = previous != nullptr;
    // Cleared first, so a call without previous keeps no accounts from an earlier comparison.
    m_shownLastYear.clear();
    BalanceSheet lastYear;
    if (previous) {
        // Built before this year's rows, because addAccountRow consults m_shownLastYear to keep
        // last year's accounts listed even at zero.
        lastYear.toonsaldo(*previous);
        for (const BalanceSheetLine& line : lastYear.lines())
            if (line.kind == BalanceSheetLine::Kind::AccountRow)
                m_shownLastYear.insert(line.account, line.caption);
    }
    m_accounts = accounts;
    m_lines.clear();
    m_debitTotal = Money();
    m_creditTotal = Money();
    addColumnHeads();
    addOldEquity();
    addSection(100, 101, 109);
    addSection(110, 111, 115);
    addSection(130, 131, 139);
    addDebtsSection();
    addResultAndTotals();
    addSummary();
    // Runs last, when every line of this year, summary included, exists.
    if (previous)
        takePrevious(lastYear.lines());
}

void BalanceSheet::takePrevious(const QList<BalanceSheetLine>& lastYear)
{
    const QHash<QString, BalanceSheetLine> previous = byKey(lastYear);
    int summaryPlace = 0;
    for (BalanceSheetLine& line : m_lines) {
        const auto match = previous.constFind(keyOf(line, nextPlace(line, summaryPlace)));
        if (match == previous.constEnd())
            continue;
        line.previousDebit = match->debit;
        line.previousCredit = match->credit;
        line.previousAmount = match->amount;
        // The summary prints the equity without its sign and names it in the caption; when
        // last year's sign was the other one, its amount says so itself.
        const QString lastWord = signWord(match->caption);
        // Example: last year "… oud (NEGATIEF)" beside this year's "(POSITIEF)" turns last year's
        // amount text into "<amount> (NEGATIEF)".
        if (line.kind == BalanceSheetLine::Kind::Summary && line.account == EquityAccount &&
            lastWord != signWord(line.caption))
            line.previousAmount.text += QLatin1Char(' ') + lastWord;
    }
}

QList<BalanceSheetLine> BalanceSheet::detailLines() const
{
    QList<BalanceSheetLine> detail;
    for (const BalanceSheetLine& line : m_lines)
        if (line.block == BalanceSheetLine::Block::Detail)
            detail << line;
    return detail;
}

QList<BalanceSheetLine> BalanceSheet::summaryLines() const
{
    QList<BalanceSheetLine> summary;
    for (const BalanceSheetLine& line : m_lines)
        if (line.block == BalanceSheetLine::Block::Summary)
            summary << line;
    return summary;
}

QString BalanceSheet::equityName() const
{
    return m_accounts.Naam(EquityAccount);
}

void BalanceSheet::addColumnHeads()
{
    BalanceSheetLine line;
    line.kind = BalanceSheetLine::Kind::ColumnHeads;
    line.debit.text = QStringLiteral("DEBET");
    line.credit.text = QStringLiteral("CREDIT");
    m_lines << line;
}

void BalanceSheet::addOldEquity()
{
    m_oldEquity = Money::fromEuros(m_accounts.saldo(EquityAccount));
    BalanceSheetLine line;
    line.kind = BalanceSheetLine::Kind::OldEquity;
    line.account = EquityAccount;
    line.caption = equityName() + QStringLiteral(" (oud)");
    line.captionGrey = true;
    // Unlike an account row, an equity of exactly 0 goes to the CREDIT side.
    if (m_oldEquity > Money()) {
        line.debit = StatementAmount::number(m_oldEquity);
        m_debitTotal += line.debit.value;
    } else {
        line.credit = StatementAmount::number(-m_oldEquity);
        m_creditTotal += line.credit.value;
    }
    m_lines << line;
}

void BalanceSheet::addHeading(int account, const QString& caption)
{
    BalanceSheetLine line;
    line.kind = BalanceSheetLine::Kind::SectionHeading;
    line.account = account;
    line.caption = caption;
    line.bold = true;
    line.captionGrey = true;
    m_lines << line;
}

void BalanceSheet::addAccountRow(int account)
{
    const AccountEntry entry = m_accounts.entry(account);
    const Money saldo = Money::fromEuros(entry.saldo);
    const bool shownLastYear = m_shownLastYear.contains(account);
    // An account missing from this year's book comes back from entry() with balance 0, so it needs
    // Altijdtonen or last year's listing to appear.
    if (saldo.isZero() && !entry.Altijdtonen && !shownLastYear)
        return;
    BalanceSheetLine line;
    line.kind = BalanceSheetLine::Kind::AccountRow;
    line.account = account;
    line.level = 1;
    // A renamed account shows its name of today; one removed since, the name it had.
    line.caption = m_accounts.contains(account) ? entry.Naam : m_shownLastYear.value(account);
    line.captionGrey = true;
    // A zero balance that is kept goes to DEBET.
    if (!saldo.isNegative()) {
        line.debit = StatementAmount::number(saldo);
        m_debitTotal += line.debit.value;
    } else {
        line.credit = StatementAmount::number(-saldo);
        m_creditTotal += line.credit.value;
    }
    m_lines << line;
}

void BalanceSheet::addSection(int heading, int firstAccount, int lastAccount)
{
    addHeading(heading, m_accounts.Naam(heading));
    // Every number in the range is tried; addAccountRow drops the absent and zero ones unless they
    // are kept visible.
    for (int account = firstAccount; account <= lastAccount; ++account)
        addAccountRow(account);
}

void BalanceSheet::addDebtsSection()
{
    addHeading(0, QStringLiteral("Schulden / vorderingen"));
    addAccountRow(201);
    addAccountRow(211);
}

void BalanceSheet::addResultAndTotals()
{
    // Example: debits 1500 and credits 1200 give 300 on the CREDIT side and totals of 1500 on both
    // sides. Debits 800 and credits 1000 give 200 on DEBET and totals of 1000.
    m_result = m_debitTotal - m_creditTotal;

    BalanceSheetLine result;
    result.kind = BalanceSheetLine::Kind::Result;
    if (!m_result.isNegative()) {
        result.caption = QStringLiteral("Positief resultaat (vermogenstoename)");
        result.credit = StatementAmount::number(m_result);
        m_grandTotal = m_debitTotal;
    } else {
        result.caption = QStringLiteral("Negatief resultaat (vermogensafname)");
        result.debit = StatementAmount::number(-m_result);
        m_grandTotal = m_creditTotal;
    }
    m_lines << result;

    BalanceSheetLine totals;
    totals.kind = BalanceSheetLine::Kind::Totals;
    totals.caption = QStringLiteral("TOTALEN");
    totals.bold = true;
    totals.debit = StatementAmount::money(m_grandTotal);
    totals.credit = StatementAmount::money(m_grandTotal);
    m_lines << totals;
}

void BalanceSheet::addSummaryLine(int account, const QString& caption, Money amount)
{
    BalanceSheetLine line;
    line.kind = BalanceSheetLine::Kind::Summary;
    line.block = BalanceSheetLine::Block::Summary;
    line.account = account;
    line.caption = caption;
    line.captionGrey = true;
    line.amount = StatementAmount::number(amount);
    m_lines << line;
}

void BalanceSheet::addSummary()
{
    // The equity runs negative when it is positive: the sign word says which it is and
    // the amount goes without its sign.
    const QString name = equityName();
    addSummaryLine(EquityAccount,
                   name + (m_oldEquity > Money() ? QStringLiteral(" oud (NEGATIEF)")
                                                 : QStringLiteral(" oud (POSITIEF)")),
                   m_oldEquity.abs());
    // Example: an old equity of -1000, shown "oud (POSITIEF)" 1000, and a result of 300 give
    // -1300, shown "nieuw (POSITIEF)" 1300. An equity of exactly 0 is called POSITIEF.
    m_newEquity = m_oldEquity - m_result;
    addSummaryLine(EquityAccount,
                   name + (m_newEquity > Money() ? QStringLiteral(" nieuw (NEGATIEF)")
                                                 : QStringLiteral(" nieuw (POSITIEF)")),
                   m_newEquity.abs());
    // These totals are the heading accounts' own balances in the book, not sums of the rows added
    // above.
    for (int total : {100, 110, 130})
        addSummaryLine(total, QStringLiteral("Saldo ") + m_accounts.Naam(total),
                       Money::fromEuros(m_accounts.saldo(total)));
    // The two balances are each converted to Money before they are added.
    addSummaryLine(0, QStringLiteral("Saldo schulden/vorderingen"),
                   Money::fromEuros(m_accounts.saldo(201)) +
                       Money::fromEuros(m_accounts.saldo(211)));
}
