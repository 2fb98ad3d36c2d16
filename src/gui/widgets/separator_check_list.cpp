/*
 * Builds a three-column account list in which the tick in the name column follows the current row
 * and the figure columns size themselves from cached widths. Selection changes reach setCheckedRow
 * through followSelection; clicks and Space go through checkClickedRow; a toggled box goes through
 * followCheckBox. Each programmatic tick change is wrapped in a signal blocker, so it does not
 * come back as itemChanged. setRows must run first: it creates every item and sizes the width
 * caches, and the setters skip rows that have no item.
 */
#include "gui/widgets/separator_check_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <algorithm>

SeparatorCheckList::SeparatorCheckList(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(3);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One text line plus two pixels per row; sizeHint multiplies this height by the preferred row
    // count.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(BalanceColumn, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(TotalColumn, QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                // currentCellChanged also fires when only the column moves within a row; that
                // changes neither the tick nor the selection signal.
                if (row == previousRow)
                    return;
                followSelection(row);
                emit selectedRowChanged(row);
            });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { checkClickedRow(row); });
    // A tick set on the box itself (its indicator, accessibility) arrives as a changed item.
    connect(this, &QTableWidget::itemChanged, this, &SeparatorCheckList::followCheckBox);
}

void SeparatorCheckList::setRows(int rows, const QList<int>& separatorRows)
{
    m_separators = separatorRows;
    m_checked = -1;
    // Setting check states on new items would otherwise emit itemChanged into followCheckBox once
    // for every cell.
    const QSignalBlocker quiet(this);
    clearContents();
    setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = NameColumn; column <= TotalColumn; ++column) {
            auto* item = new QTableWidgetItem;
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // m_separators is assigned above, so separator rows already get their items without a
            // check indicator here.
            if (column == NameColumn && !isSeparatorRow(row)) {
                flags |= Qt::ItemIsUserCheckable;
                item->setCheckState(Qt::Unchecked);
            }
            if (column != NameColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(flags);
            setItem(row, column, item);
        }
    }
    // This resizes both width caches to the new row count; without it measureFigure would skip
    // every row as out of range.
    measureAllFigures();
}

void SeparatorCheckList::setHeadings(const QString& names, const QString& balances)
{
    setHorizontalHeaderLabels({names, balances, QString()});
    // A section's size hint includes its heading text, so new headings can widen a figure column.
    fitFigureColumn(BalanceColumn);
    fitFigureColumn(TotalColumn);
}

QTableWidgetItem* SeparatorCheckList::cell(int row, int column)
{
    return item(row, column);
}

const QTableWidgetItem* SeparatorCheckList::cell(int row, int column) const
{
    return item(row, column);
}

void SeparatorCheckList::setRowText(int row, const QString& text)
{
    if (QTableWidgetItem* item = cell(row, NameColumn); item && !isSeparatorRow(row))
        item->setText(text);
}

QString SeparatorCheckList::rowText(int row) const
{
    const QTableWidgetItem* item = cell(row, NameColumn);
    return item ? item->text() : QString();
}

void SeparatorCheckList::setRowBalance(int row, const QString& text, const QColor& colour)
{
    QTableWidgetItem* item = cell(row, BalanceColumn);
    // Identical text and colour return early, which skips the measuring and column fitting.
    if (!item || (item->text() == text && item->foreground().color() == colour))
        return;
    item->setText(text);
    item->setForeground(colour);
    measureFigure(row, BalanceColumn);
    fitFigureColumn(BalanceColumn);
}

QString SeparatorCheckList::balanceText(int row) const
{
    const QTableWidgetItem* item = cell(row, BalanceColumn);
    return item ? item->text() : QString();
}

QColor SeparatorCheckList::balanceColour(int row) const
{
    const QTableWidgetItem* item = cell(row, BalanceColumn);
    return item ? item->foreground().color() : QColor();
}

void SeparatorCheckList::setRowTotal(int row, const QString& text, const QColor& colour)
{
    QTableWidgetItem* item = cell(row, TotalColumn);
    if (!item)
        return;
    // The rule above a group total is the font's overline: it spans exactly the figure.
    QFont font = this->font();
    // An empty text clears the overline, so showsRule(row) becomes false.
    font.setOverline(!text.isEmpty());
    if (item->text() == text && item->foreground().color() == colour && item->font() == font)
        return;
    item->setText(text);
    item->setForeground(colour);
    item->setFont(font);
    measureFigure(row, TotalColumn);
    fitFigureColumn(TotalColumn);
}

QString SeparatorCheckList::totalText(int row) const
{
    const QTableWidgetItem* item = cell(row, TotalColumn);
    return item ? item->text() : QString();
}

bool SeparatorCheckList::showsRule(int row) const
{
    const QTableWidgetItem* item = cell(row, TotalColumn);
    return item && item->font().overline();
}

void SeparatorCheckList::setCheckedRow(int row)
{
    // Rows past the end and separator rows are ignored; -1 passes through and clears the tick.
    if (row >= 0 && (row >= rowCount() || isSeparatorRow(row)))
        return;
    // This nests: currentCellChanged leads to followSelection, which calls setCheckedRow(row)
    // again and sets m_checked. The outer call then stops at the next test, so checkedRowChanged
    // is emitted once.
    if (row >= 0 && currentRow() != row)
        setSelectedRow(row); // ticks the row through followSelection
    if (row == m_checked)
        return;
    {
        const QSignalBlocker quiet(this);
        // With m_checked at -1, item() finds no cell, so there is nothing to untick.
        if (QTableWidgetItem* old = cell(m_checked, NameColumn))
            old->setCheckState(Qt::Unchecked);
        m_checked = row;
        if (QTableWidgetItem* now = cell(row, NameColumn))
            now->setCheckState(Qt::Checked);
    }
    // The tick changes were made with the list's signals blocked; this asks the viewport to
    // repaint.
    viewport()->update();
    emit checkedRowChanged(row);
}

void SeparatorCheckList::followSelection(int row)
{
    // Selecting a separator row, for example row 3, calls setCheckedRow(-1), which leaves no row
    // ticked.
    setCheckedRow(row >= 0 && !isSeparatorRow(row) ? row : -1);
}

void SeparatorCheckList::followCheckBox(QTableWidgetItem* item)
{
    if (!item || item->column() != NameColumn || isSeparatorRow(item->row()))
        return;
    const int row = item->row();
    if (item->checkState() == Qt::Checked) {
        setCheckedRow(row);
        return;
    }
    // Radio-style: the ticked row cannot be unticked, only another row ticked.
    if (row == m_checked) {
        const QSignalBlocker quiet(this);
        item->setCheckState(Qt::Checked);
    }
}

void SeparatorCheckList::setSelectedRow(int row)
{
    setCurrentCell(row, NameColumn);
}

void SeparatorCheckList::setPreferredRows(int rows)
{
    m_preferredRows = rows;
    updateGeometry();
}

QSize SeparatorCheckList::sizeHint() const
{
    QSize size = QTableWidget::sizeHint();
    // For example, 8 rows of 17 pixels give 136, plus the header height and both frame widths.
    if (m_preferredRows > 0)
        size.setHeight(verticalHeader()->defaultSectionSize() * m_preferredRows +
                       horizontalHeader()->sizeHint().height() + 2 * frameWidth());
    return size;
}

void SeparatorCheckList::checkClickedRow(int row)
{
    if (isSeparatorRow(row))
        return;
    // If the row was already checked, setCheckedRow returns early. The click's own toggle may have
    // unticked the box, so the box is forced back to Checked.
    setCheckedRow(row);
    // The indicator was toggled by the click itself; the list decides, not the toggle.
    if (QTableWidgetItem* item = cell(row, NameColumn)) {
        const QSignalBlocker quiet(this);
        item->setCheckState(Qt::Checked);
    }
}

void SeparatorCheckList::measureFigure(int row, int column)
{
    // Index 0 holds the balance column and index 1 the total column; NameColumn is never passed
    // here.
    std::vector<int>& widths = m_figureWidths[size_t(column - BalanceColumn)];
    // Rows outside the cache are skipped, for example before setRows has sized it.
    if (row < 0 || row >= int(widths.size()))
        return;
    // As QTableView::sizeHintForColumn measures a cell.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = model()->index(row, column);
    widths[size_t(row)] = itemDelegateForIndex(index)->sizeHint(option, index).width();
}

void SeparatorCheckList::measureAllFigures()
{
    for (const int column : {int(BalanceColumn), int(TotalColumn)}) {
        m_figureWidths[size_t(column - BalanceColumn)].assign(size_t(rowCount()), 0);
        for (int row = 0; row < rowCount(); ++row)
            measureFigure(row, column);
        fitFigureColumn(column);
    }
}

void SeparatorCheckList::fitFigureColumn(int column)
{
    const std::vector<int>& widths = m_figureWidths[size_t(column - BalanceColumn)];
    QHeaderView* header = horizontalHeader();
    int width = header->sectionSizeHint(column);
    // The column takes the wider of heading and widest figure; a 60-pixel heading and an 85-pixel
    // figure give 85, which is then clamped to the header's limits.
    if (!widths.empty())
        width = std::max(width, *std::max_element(widths.begin(), widths.end()));
    width = std::clamp(width, header->minimumSectionSize(), header->maximumSectionSize());
    if (width != columnWidth(column))
        setColumnWidth(column, width);
}

void SeparatorCheckList::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    // A new font or style makes every cached width stale, so all rows are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureAllFigures();
}

void SeparatorCheckList::keyPressEvent(QKeyEvent* event)
{
    // Space takes the same path as a click, so the list, not the indicator's toggle, decides the
    // tick.
    if (event->key() == Qt::Key_Space && currentRow() >= 0) {
        checkClickedRow(currentRow());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
