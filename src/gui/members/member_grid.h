#pragma once

#include <QStringList>
#include <QTableView>

class MemberFieldCaptions;
class Table;
class TableModel;

// A read-only grid of the shared members table that follows its current record both ways:
// the table's move selects the row, a click in the grid moves the table. The selected row is
// drawn red on white, bold while the grid does not have the focus.
class MemberGrid : public QTableView
{
    Q_OBJECT
public:
    MemberGrid(Table& members, const QStringList& fields, QWidget* parent = nullptr);

    // Column headings: the field names, the treasurer's own captions for the free fields.
    void setCaptions(const MemberFieldCaptions& captions);
    // Selects the table's current record, as after a move the grid did not make.
    void followTable();

signals:
    // The table's current record changed, whoever moved it.
    void currentMemberChanged();

private:
    void sizeColumns();

    Table& m_members;
    TableModel* m_model = nullptr;
    QStringList m_fields;
    bool m_following = false;
};
