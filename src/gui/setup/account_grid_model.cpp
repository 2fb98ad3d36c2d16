/*
 * Presents the accounts table to the account descriptions grid as the fields Nummer, Naam, saldo
 * and Altijdtonen. The background of each row is computed from the account number in column 0, and
 * the Altijdtonen value is displayed as "Ja" or "Nee"; every other role is passed on unchanged to
 * TableModel.
 */
#include "gui/setup/account_grid_model.h"

#include "core/data/chart_of_accounts.h"
#include "core/store/table.h"

AccountGridModel::AccountGridModel(Table* accounts, QObject* parent)
    : TableModel(accounts,
                 {QStringLiteral("Nummer"), QStringLiteral("Naam"), QStringLiteral("saldo"),
                  QStringLiteral("Altijdtonen")},
                 parent)
{
}

// Examples traced through the rules: 450 gives the pink (255, 244, 244); 150 the pale yellow
// unless it is a total account; 201 its own red, 211 its own green; 250 matches no rule and gives
// an invalid colour.
QColor AccountGridModel::rowColour(int Nummer)
{
    // Later rules override earlier ones: the payables and receivables accounts stand out
    // among the assets, and the totals stay white inside their coloured ranges.
    QColor colour;
    if (Nummer > 399 && Nummer < 500)
        colour = QColor(255, 244, 244);
    if (Nummer > 700 && Nummer < 800)
        colour = QColor(232, 255, 232);
    if (Nummer > 0 && Nummer < 200)
        colour = QColor(254, 255, 240);
    if (Nummer == 201)
        colour = QColor(255, 217, 217);
    if (Nummer == 211)
        colour = QColor(157, 255, 157);
    if (ChartOfAccounts::TotalAccounts().contains(Nummer))
        colour = QColor(Qt::white);
    return colour;
}

int AccountGridModel::numberAt(int row) const
{
    // Column 0 read raw with the edit role, so the number is not taken from a displayed text.
    return TableModel::data(index(row, 0), Qt::EditRole).toInt();
}

QVariant AccountGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::BackgroundRole) {
        const QColor colour = rowColour(numberAt(index.row()));
        // An invalid colour yields an empty QVariant, leaving the view's default background.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    // The column is found by field name, not position; the raw value comes from the edit role, so
    // only the displayed text becomes Ja or Nee.
    if (role == Qt::DisplayRole && fieldAt(index.column()) == QLatin1String("Altijdtonen"))
        return TableModel::data(index, Qt::EditRole).toBool() ? QStringLiteral("Ja")
                                                              : QStringLiteral("Nee");
    return TableModel::data(index, role);
}
