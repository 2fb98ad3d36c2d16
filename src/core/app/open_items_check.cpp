#include "core/app/open_items_check.h"

#include <cmath>

#include "core/amount_format.h"
#include "core/data/data_module.h"
#include "core/store/statement.h"

namespace {
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"');
}

QString warning(int account, const QString& role, double difference)
{
    return QStringLiteral("Let op: rekening %1 (%2) verschilt %3 van de openstaande posten")
        .arg(account)
        .arg(role, AmountFormat::currency(std::fabs(difference)));
}
} // namespace

Result OpenItemsCheck::run()
{
    // An account missing from the chart reads as 0 here; opening the administration names it.
    const QString accounts = quoted(m_data.rekeningtabel.tableName());
    const QString balance =
        QStringLiteral(
            "COALESCE((SELECT saldo FROM %1 WHERE Nummer = ? ORDER BY rowid LIMIT 1), 0)")
            .arg(accounts);
    const QString sum = QStringLiteral("COALESCE((SELECT SUM(Bedrag) FROM %1), 0)");
    Statement st(m_data.Database1.handle(),
                 QStringLiteral("SELECT %1, %2, %1, %3")
                     .arg(balance, sum.arg(quoted(m_data.ontvangentabel.tableName())),
                          sum.arg(quoted(m_data.betalentabel.tableName()))));
    if (!st.isValid())
        return Result::failure(st.error());
    if (!st.bindAll({double(ReceivablesAccount), double(PayablesAccount)}) || !st.step())
        return Result::failure(st.ok() ? QStringLiteral("Geen verbinding met de database.")
                                       : st.error());
    m_receivables = st.columnDouble(0) - st.columnDouble(1);
    m_payables = st.columnDouble(2) + st.columnDouble(3);
    return Result::success();
}

bool OpenItemsCheck::differs(double difference)
{
    // Amounts are doubles: 10.01 - 10.00 comes out a hair below 0.01 and must still count.
    return std::fabs(difference) >= 0.01 - 1e-9;
}

QStringList OpenItemsCheck::warnings() const
{
    QStringList lines;
    if (differs(m_receivables))
        lines << warning(ReceivablesAccount, QStringLiteral("nog te ontvangen"), m_receivables);
    if (differs(m_payables))
        lines << warning(PayablesAccount, QStringLiteral("nog te betalen"), m_payables);
    return lines;
}
