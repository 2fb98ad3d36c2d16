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
    m_model = new TableModel(&members, fields, this);
    setModel(m_model);
    setItemDelegate(new JournalGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);

    connect(m_model, &TableModel::currentRowChanged, this, [this] { followTable(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followTable(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { followTable(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { followTable(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_following && current.isValid() && current.row() != m_members.row())
                    m_model->setCurrentRow(current.row());
            });
}

void MemberGrid::setCaptions(const MemberFieldCaptions& captions)
{
    QStringList headers;
    for (const QString& field : std::as_const(m_fields))
        headers << MemberFields::heading(field, captions);
    m_model->setHeaders(headers);
    emit m_model->headerDataChanged(Qt::Horizontal, 0, int(m_fields.size()) - 1);
}

void MemberGrid::followTable()
{
    m_following = true;
    const int row = m_members.isActive() ? m_members.row() : -1;
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex index = m_model->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    m_following = false;
    emit currentMemberChanged();
}
