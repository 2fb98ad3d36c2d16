#include "gui/members/collection_table.h"

#include <QHeaderView>

CollectionTable::CollectionTable(const QString& objectName, const QStringList& headings,
                                 QWidget* parent)
    : QTableWidget(0, int(headings.size()), parent)
{
    setObjectName(objectName);
    setHorizontalHeaderLabels(headings);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    // Nothing in a row is typed in: Tab goes on to the next control, the arrows choose a row.
    setTabKeyNavigation(false);
    // A long list scrolls in itself rather than asking the page for its height.
    setMinimumHeight(4 * (fontMetrics().height() + 6));
}

void CollectionTable::setRows(const QList<QStringList>& rows, const QList<int>& rightAligned)
{
    clearContents();
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size() && column < columnCount(); ++column) {
            auto* item = new QTableWidgetItem(rows[row][column]);
            if (rightAligned.contains(column))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    }
    resizeColumnsToContents();
    // The last column takes what is left, so the grid reads as one table, not a strip; sizing
    // to the contents took that away.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setStretchLastSection(true);
}
