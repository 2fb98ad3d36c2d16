#pragma once

#include <QStringList>
#include <QTableWidget>

// A read-only grid of rows the program fills, with columns that fit their contents and the
// last one stretched: the lists of the collection and arrears windows.
class CollectionTable : public QTableWidget
{
    Q_OBJECT
public:
    CollectionTable(const QString& objectName, const QStringList& headings, QWidget* parent);

    // Replaces the rows; `rightAligned` columns hold amounts.
    void setRows(const QList<QStringList>& rows, const QList<int>& rightAligned = {});
};
