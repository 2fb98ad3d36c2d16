#include "core/books/account_mutations.h"

#include "core/data/data_module.h"
#include "core/store/pending_edits.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {
// One pass over the journal: each line yields a credit record when it comes from the
// account and a debit record when it goes to it, in that order within the line.
const char* kFillStatement =
    "INSERT INTO hulp (JrNr, datum, Omschrijving, Bedrag) "
    "SELECT j.JrNr, j.Datum, j.Omschrijving, "
    "CASE s.side WHEN 0 THEN -j.Bedrag ELSE j.Bedrag END "
    "FROM journaal AS j JOIN (SELECT 0 AS side UNION ALL SELECT 1) AS s "
    "ON (s.side = 0 AND j.Vanrekening = ?1) OR (s.side = 1 AND j.Naarrekening = ?1) "
    "ORDER BY j.JrNr, j.rowid, s.side";
} // namespace

Result AccountMutations::build(int account)
{
    Table& scratch = m_data.hulpT;
    if (const Result posted = PendingEdits::postAll({&scratch}); !posted)
        return posted;
    Transaction transaction(m_data.Database1);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    if (const Result emptied = m_data.Database1.exec(QStringLiteral("DELETE FROM hulp")); !emptied)
        return emptied;
    Statement fill(m_data.Database1.handle(), QString::fromLatin1(kFillStatement));
    if (!fill.isValid() || !fill.bind(1, account) || !(fill.run()))
        return Result::failure(QStringLiteral("Het overzicht van de rekening kon niet worden "
                                              "opgebouwd. Probeer het opnieuw."));
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return PendingEdits::rereadAll({&scratch}).changed(Result::Scratch);
}
