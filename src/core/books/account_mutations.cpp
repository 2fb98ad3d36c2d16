#include "core/books/account_mutations.h"

#include "core/data/data_module.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {
// One pass over the journal: each line yields a credit record when it comes from the
// account and a debit record when it goes to it. A line booked from the account to itself
// gives both, the credit first; such lines are rare and doubling every line to find them
// doubles the pass, so the plain pass serves whenever the journal holds none.
const char* kSelfLineCheck =
    "SELECT EXISTS (SELECT 1 FROM journaal WHERE Vanrekening = ?1 AND Naarrekening = ?1)";
const char* kFillStatement = "INSERT INTO hulp (JrNr, datum, Omschrijving, Bedrag) "
                             "SELECT JrNr, Datum, Omschrijving, "
                             "CASE WHEN Vanrekening = ?1 THEN -Bedrag ELSE Bedrag END "
                             "FROM journaal WHERE Vanrekening = ?1 OR Naarrekening = ?1 "
                             "ORDER BY JrNr, rowid";
const char* kFillWithSelfLinesStatement =
    "INSERT INTO hulp (JrNr, datum, Omschrijving, Bedrag) "
    "SELECT j.JrNr, j.Datum, j.Omschrijving, "
    "CASE s.side WHEN 0 THEN -j.Bedrag ELSE j.Bedrag END "
    "FROM journaal AS j JOIN (SELECT 0 AS side UNION ALL SELECT 1) AS s "
    "ON (s.side = 0 AND j.Vanrekening = ?1) OR (s.side = 1 AND j.Naarrekening = ?1) "
    "ORDER BY j.JrNr, j.rowid, s.side";

bool hasSelfLines(Database& database, int account)
{
    Statement check(database.handle(), QString::fromLatin1(kSelfLineCheck));
    return check.isValid() && check.bind(1, account) && check.step() && check.columnInt64(0);
}

// The scratch list can be built again at any time, so its commit need not wait for the
// disk; the books' own commits go on waiting for it.
class ScratchCommit
{
public:
    explicit ScratchCommit(Database& database) : m_database(database)
    {
        Statement level(database.handle(), QStringLiteral("PRAGMA synchronous"));
        if (level.isValid() && level.step())
            m_level = level.columnInt64(0);
        if (m_level > 1)
            m_database.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    ~ScratchCommit()
    {
        if (m_level > 1)
            m_database.exec(QStringLiteral("PRAGMA synchronous = %1").arg(m_level));
    }
    ScratchCommit(const ScratchCommit&) = delete;
    ScratchCommit& operator=(const ScratchCommit&) = delete;

private:
    Database& m_database;
    qint64 m_level = 0;
};
} // namespace

Result AccountMutations::build(int account)
{
    Table& scratch = m_data.hulpT;
    if (const Result posted = PendingEdits::postAll({&scratch}); !posted)
        return posted;
    ScratchCommit commitWithoutWaiting(m_data.Database1);
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    if (const Result emptied = m_data.Database1.exec(QStringLiteral("DELETE FROM hulp")); !emptied)
        return emptied;
    const char* sql =
        hasSelfLines(m_data.Database1, account) ? kFillWithSelfLinesStatement : kFillStatement;
    Statement fill(m_data.Database1.handle(), QString::fromLatin1(sql));
    if (!fill.isValid() || !fill.bind(1, account) || !(fill.run()))
        return Result::failure(QStringLiteral("Het overzicht van de rekening kon niet worden "
                                              "opgebouwd. Probeer het opnieuw."));
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return PendingEdits::rereadAll({&scratch}).changed(Result::Scratch);
}
