/*
 * Shows the accounts table's name and balance fields through the shared table model, and colours
 * each row by the account number read from the table's first field, using the same colour rule as
 * the account grid model.
 */
#include "gui/overviews/account_balance_model.h"

#include "core/store/table.h"
#include "gui/setup/account_grid_model.h"

#include <cmath>

namespace {
constexpr int kNumberField = 0; // Nummer, the first field of the accounts table
}

AccountBalanceModel::AccountBalanceModel(Table* accounts, QObject* parent)
    : TableModel(accounts, {QStringLiteral("Naam"), QStringLiteral("saldo")}, parent)
{
    setHeaders({QStringLiteral("Naam"), QStringLiteral("saldo")});
}

int AccountBalanceModel::numberAt(int row) const
{
    // The number field is read as a double and rounded to the nearest integer, so a stored 1200.0
    // gives 1200.
    return int(std::lround(table()->valueAt(row, kNumberField).toDouble()));
}

QVariant AccountBalanceModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::BackgroundRole) {
        const QColor colour = AccountGridModel::rowColour(numberAt(index.row()));
        // An invalid colour means the number has no colour of its own, and an empty variant lets
        // the view paint its default background.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    return TableModel::data(index, role);
}
