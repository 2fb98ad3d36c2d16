#pragma once

#include <QColor>
#include <QList>
#include <QTableWidget>
#include <array>
#include <vector>

// An account list with radio-style checks where the tick and the selection are one thing:
// ticking a row (by its box, a click on its text or Space) selects it, selecting a row ticks
// it, and only the selected row is ever ticked. Separator rows have no text and cannot be
// checked; selecting one leaves no row ticked. Beside
// each row a balance column, and on separator rows a total column with a short rule above
// the figure. The figure columns are as wide as their widest text and heading, as the header's
// ResizeToContents makes them, but a changed figure is measured alone.
class SeparatorCheckList : public QTableWidget
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn,
        BalanceColumn,
        TotalColumn,
    };

    explicit SeparatorCheckList(QWidget* parent = nullptr);

    void setRows(int rows, const QList<int>& separatorRows);
    void setHeadings(const QString& names, const QString& balances);
    bool isSeparatorRow(int row) const { return m_separators.contains(row); }

    void setRowText(int row, const QString& text);
    QString rowText(int row) const;
    void setRowBalance(int row, const QString& text, const QColor& colour);
    QString balanceText(int row) const;
    QColor balanceColour(int row) const;
    // The group total on a separator row; an empty text removes figure and rule.
    void setRowTotal(int row, const QString& text, const QColor& colour);
    QString totalText(int row) const;
    bool showsRule(int row) const;

    // The checked row, or -1.
    int checkedRow() const { return m_checked; }
    // Checks and selects a row that is no separator, unchecking the others; -1 unchecks all.
    void setCheckedRow(int row);
    // The selected row (which may be a separator row), or -1.
    int selectedRow() const { return currentRow(); }
    void setSelectedRow(int row);

    // The list asks for room to show this many rows at once; given less, it scrolls.
    void setPreferredRows(int rows);
    QSize sizeHint() const override;

signals:
    void selectedRowChanged(int row);
    void checkedRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QTableWidgetItem* cell(int row, int column);
    const QTableWidgetItem* cell(int row, int column) const;
    void checkClickedRow(int row);
    void followCheckBox(QTableWidgetItem* item);
    void followSelection(int row);
    // The header's ResizeToContents measures every row after each changed cell, which cost
    // a posting more than the posting; the list keeps each figure's width instead.
    void measureFigure(int row, int column);
    void measureAllFigures();
    void fitFigureColumn(int column);

    QList<int> m_separators;
    // Per figure column (balance, total) the measured width of each row's text.
    std::array<std::vector<int>, 2> m_figureWidths;
    int m_checked = -1;
    int m_preferredRows = 0;
};
