#pragma once

#include "core/store/table_model.h"

// The accounts as the account overview lists them: name and balance, each row in the colour
// of its kind of account (the same colours as the account descriptions window).
class AccountBalanceModel : public TableModel
{
    Q_OBJECT
public:
    explicit AccountBalanceModel(Table* accounts, QObject* parent = nullptr);

    int numberAt(int row) const;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
