#include "core/annualaccounts/bank_reconciliation.h"

#include "core/annualaccounts/statement_balance_source.h"
#include "core/data/data_module.h"
#include "core/store/statement.h"

namespace {
// An account is in use when it holds money, carries journal lines or is always shown. Amounts
// are added up in whole cents (fx_cents).
const char* const kAccounts =
    "SELECT r.Nummer, r.Naam, COALESCE(fx_cents(r.saldo), 0), "
    "  COALESCE((SELECT SUM(fx_cents(j.Bedrag)) FROM journaal j WHERE j.Naarrekening = r.Nummer "
    "            AND j.Datum > ?1), 0) - "
    "  COALESCE((SELECT SUM(fx_cents(j.Bedrag)) FROM journaal j WHERE j.Vanrekening = r.Nummer "
    "            AND j.Datum > ?1), 0), "
    "  EXISTS(SELECT 1 FROM journaal j WHERE j.Naarrekening = r.Nummer "
    "         OR j.Vanrekening = r.Nummer), "
    "  COALESCE(r.Altijdtonen, 0) "
    "FROM rekeningen r WHERE r.Nummer BETWEEN ?2 AND ?3 ORDER BY r.Nummer";

bool inUse(Money saldo, bool hasLines, bool alwaysShown)
{
    return !saldo.isZero() || hasLines || alwaysShown;
}
} // namespace

BankReconciliation BankReconciliation::build(DataModule& data,
                                             const StatementBalanceSource& statements,
                                             const QDate& closingDate)
{
    BankReconciliation reconciliation;
    reconciliation.closingDate = closingDate;
    Statement query(data.Database1.handle(), QString::fromLatin1(kAccounts));
    // Without a closing date the books stand as they are now.
    const QString until =
        closingDate.isValid() ? closingDate.toString(Qt::ISODate) : QStringLiteral("9999-12-31");
    query.bindAll({until, FirstBank, LastBank});
    while (query.step()) {
        const Money saldo = Money::fromCents(query.columnInt64(2));
        // Postings after the closing date are taken off again: the books as they stood then.
        const Money later = Money::fromCents(query.columnInt64(3));
        if (!inUse(saldo, query.columnInt64(4) != 0, query.columnInt64(5) != 0))
            continue;
        BankReconciliationLine line;
        line.account = int(query.columnInt64(0));
        line.name = query.column(1).toString();
        line.ledgerBalance = saldo - later;
        line.statement = statements.lastClosingBalance(line.account, closingDate);
        reconciliation.lines.append(line);
    }
    if (!query.ok())
        reconciliation.result = Result::failure(
            QStringLiteral("De bankrekeningen konden niet worden gelezen: %1").arg(query.error()));
    return reconciliation;
}
