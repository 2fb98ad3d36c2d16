/*
 * Answers the reconciliation's bank balance for an account on a day from the bankafschriften
 * table: the closing balance and end date of the latest statement that ends on or before that day.
 */
#include "core/bankimport/imported_statement_balances.h"

#include "core/store/database.h"
#include "core/store/statement.h"

std::optional<StatementBalance>
ImportedStatementBalances::lastClosingBalance(int account, const QDate& onOrBefore) const
{
    // Dates are stored as ISO text, so they compare as they sort.
    Statement st(m_db.handle(),
                 QStringLiteral("SELECT Eindsaldo, Einddatum FROM bankafschriften WHERE Rekening = "
                                "? AND Einddatum <= ? ORDER BY Einddatum DESC, AfschriftId DESC "
                                "LIMIT 1"));
    st.bind(1, account);
    st.bind(2, onOrBefore.toString(Qt::ISODate));
    // No row means no statement ends by that day. Of several ending on the same day, the highest
    // AfschriftId wins.
    if (!st.step())
        return std::nullopt;
    return StatementBalance{st.columnDouble(0),
                            QDate::fromString(st.column(1).toString(), Qt::ISODate)};
}
