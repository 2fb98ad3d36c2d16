/*
 * Shows the shared members table in a read-only view and keeps the view's current row and the
 * table's current record in step. Model signals for a record move, a reset, a removal or an
 * insertion all lead to followTable, which selects the table's row. A click in the view moves the
 * table through the model instead. The m_following flag stops the selection change that
 * followTable makes from being sent back to the table. Column widths come from the field names,
 * and headings are set later through setCaptions.
 */
#include "gui/members/member_grid.h"

#include "core/members/member_fields.h"
#include "core/store/table.h"
#include "core/store/table_model.h"
#include "gui/overviews/journal_grid_delegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>

MemberGrid::MemberGrid(Table& members, const QStringList& fields, QWidget* parent)
    : QTableView(parent), m_members(members), m_fields(fields)
{
    // The model is given the same field list as m_fields, so column n of the view is m_fields[n]
    // in sizeColumns and setCaptions.
    m_model = new TableModel(&members, fields, this);
    setModel(m_model);
    setItemDelegate(new JournalGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);

    sizeColumns();
    // Any of these four model changes can leave a different record current or move its row, so
    // each one selects the table's row again.
    connect(m_model, &TableModel::currentRowChanged, this, [this] { followTable(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followTable(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { followTable(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { followTable(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // followTable sets m_following while it moves the selection, so a move that came
                // from the table is not written back. A click on the row that is already current
                // is skipped as well.
                if (!m_following && current.isValid() && current.row() != m_members.row())
                    m_model->setCurrentRow(current.row());
            });
}

// Wide enough for what a field usually holds, so names and addresses read in full; the
// free fields take what a remark of a few words needs.
void MemberGrid::sizeColumns()
{
    const QFontMetrics metrics(font());
    for (int column = 0; column < m_fields.size(); ++column) {
        const QString& field = m_fields[column];
        int characters = 16;
        if (field == QLatin1String("Naam") || field == QLatin1String("Straat") ||
            field == QLatin1String("Email"))
            characters = 24;
        else if (field == QLatin1String("BankGiro"))
            characters = 28; // a Dutch IBAN in groups of four, also in the current row's bold
        else if (field == QLatin1String("Pcode") || field == QLatin1String("GebDatum") ||
                 field == QLatin1String("Contributie") || field == QLatin1String("SoortLid"))
            characters = 11;
        else if (field == QLatin1String("Voornaam") || field == QLatin1String("Plaats") ||
                 field.startsWith(QLatin1String("Telefoon")))
            characters = 14;
        // The 12 pixels leave room for cell margins. For example, with an average character width
        // of 7, a Naam column is 7 × 24 + 12 = 180 pixels, and a field not named here gets 7 × 16
        // + 12 = 124.
        setColumnWidth(column, metrics.averageCharWidth() * characters + 12);
    }
}

void MemberGrid::setCaptions(const MemberFieldCaptions& captions)
{
    // Headings are built in m_fields order, so they line up with the model's columns.
    QStringList headers;
    for (const QString& field : std::as_const(m_fields))
        headers << MemberFields::heading(field, captions);
    m_model->setHeaders(headers);
    // Signals every column, 0 up to the last, so the view repaints all of its headings at once.
    emit m_model->headerDataChanged(Qt::Horizontal, 0, int(m_fields.size()) - 1);
}

void MemberGrid::followTable()
{
    m_following = true;
    // An inactive table counts as having no current row. A row outside the model, such as -1 or
    // one past a removal, clears the selection instead.
    const int row = m_members.isActive() ? m_members.row() : -1;
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex index = m_model->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    // The flag is cleared before the signal goes out, so a handler that clicks or moves the table
    // is followed as normal.
    m_following = false;
    // Emitted after every follow, even when the selection was cleared, so listeners refresh on
    // every move of the table.
    emit currentMemberChanged();
}
