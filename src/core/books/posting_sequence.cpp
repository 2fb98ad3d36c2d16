/*
 * Wraps a list of ledger steps in one database transaction. It stops at the first failure and
 * returns without committing, and it reports the highest journal number once all steps are
 * committed.
 */
#include "core/books/posting_sequence.h"

#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

PostingSequence::PostingSequence(DataModule& data, Ledger& ledger) : m_data(data), m_ledger(ledger)
{
}

std::optional<Money> PostingSequence::bookableAmount(double typed)
{
    const std::optional<Money> amount = Money::checkedFromEuros(typed);
    // Both a failed conversion and an amount of zero cents give nullopt.
    if (!amount || amount->isZero())
        return std::nullopt;
    return amount;
}

QString PostingSequence::zeroAmountMessage()
{
    return QStringLiteral("Vul een bedrag in dat niet nul is.");
}

Result PostingSequence::run(const QList<Step>& steps)
{
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    Result::Changes changes;
    for (const Step& step : steps) {
        const Result done = step(m_ledger);
        if (!done)
            return done;
        // Each step's change flags are OR-ed into one set for the caller.
        changes |= done.changes;
    }
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success(lastJournalNumber()).changed(changes);
}

int PostingSequence::lastJournalNumber() const
{
    Statement st(m_data.Database1.handle(), QStringLiteral("SELECT MAX(JrNr) FROM journaal"));
    // JrNr is read as a double and rounded.
    return st.step() ? int(std::lround(st.columnDouble(0))) : 0;
}
