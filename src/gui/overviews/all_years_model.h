/*
 * Declares a table model that holds AllYearsLine records. setLines swaps in a whole new list, and
 * lines() hands it back for reading.
 */
#pragma once

#include "core/archiveview/all_years_line.h"

#include <QAbstractTableModel>
#include <QList>

// The lines the journal overview found over every year, with the year in front.
class AllYearsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setLines(QList<AllYearsLine> lines);
    const QList<AllYearsLine>& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<AllYearsLine> m_lines;
};
