#include "core/app/open_items_check.h"

#include <cmath>

#include "core/data/data_module.h"
#include "core/store/sql_functions.h"
#include "core/store/statement.h"

namespace {
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

QString warning(int account, const QString& role, Money difference)
{
    return QStringLiteral("Let op: rekening %1 (%2) verschilt %3 van de openstaande posten")
        .arg(account)
        .arg(role, difference.abs().currency());
}

// A balance typed into the grid or left by an older version can hold a rest below a cent;
// only a difference of a whole cent or more counts, and it is shown as Money rounds it.
Money difference(double balance, Money items)
{
    const double rest = balance + items.toEuros();
    return std::fabs(rest) < 0.01 - 1e-9 ? Money() : Money::fromEuros(rest);
}
} // namespace

Result OpenItemsCheck::run()
{
    // An account missing from the chart reads as 0 here; opening the administration names it.
    // The lists are added up in whole cents, so a long list cannot drift by a fraction.
    const QString accounts = quoted(m_data.rekeningtabel.tableName());
    const QString balance =
        QStringLiteral(
            "COALESCE((SELECT saldo FROM %1 WHERE Nummer = ? ORDER BY rowid LIMIT 1), 0)")
            .arg(accounts);
    const QString sum = QStringLiteral("COALESCE((SELECT SUM(%1(Bedrag)) FROM %2), 0)")
                            .arg(QLatin1String(SqlFunctions::cents));
    Statement st(m_data.Database1.handle(),
                 QStringLiteral("SELECT %1, %2, %1, %3")
                     .arg(balance, sum.arg(quoted(m_data.ontvangentabel.tableName())),
                          sum.arg(quoted(m_data.betalentabel.tableName()))));
    if (!st.isValid())
        return Result::failure(st.error());
    if (!st.bindAll({double(ReceivablesAccount), double(PayablesAccount)}) || !st.step())
        return Result::failure(st.ok() ? QStringLiteral("Geen verbinding met de database.")
                                       : st.error());
    m_receivables = difference(st.columnDouble(0), -Money::fromCents(st.columnInt64(1)));
    m_payables = difference(st.columnDouble(2), Money::fromCents(st.columnInt64(3)));
    return Result::success();
}

QStringList OpenItemsCheck::warnings() const
{
    QStringList lines;
    if (!m_receivables.isZero())
        lines << warning(ReceivablesAccount, QStringLiteral("nog te ontvangen"), m_receivables);
    if (!m_payables.isZero())
        lines << warning(PayablesAccount, QStringLiteral("nog te betalen"), m_payables);
    return lines;
}
