/*
 * Declares the budget entry page. UpdateBudgetTotals gathers the boxes into the working figures
 * and totals, and the two getters expose these to other code.
 */
#pragma once

#include "core/budget/budget_figures.h"
#include "core/budget/budget_lines.h"
#include "core/budget/budget_totals.h"
#include "gui/app/page.h"

class AmountEdit;
class BudgetReport;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class TableModel;

// "Invoer begrotinggegevens": a budget line by line beside the actual figures of the books,
// stored in and loaded from the budget table, and printed.
class BudgetWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm30";

    BudgetWindow(PageContext& context, BudgetReport* print, QWidget* parent = nullptr);

    // Recomputes the working figures and totals from the boxes.
    void UpdateBudgetTotals();
    const BudgetFigures& workingFigures() const { return m_working; }
    const BudgetTotals& totals() const { return m_totals; }

protected:
    void onShow() override;
    void onClose() override;

private:
    // Holds one column's widgets per line, with index k for line k+1, plus the total and result
    // labels below. buildColumn appends to the three lists together, so they have equal length.
    struct Column
    {
        QList<QLabel*> names;
        QList<QLabel*> actuals;
        QList<AmountEdit*> boxes;
        QLabel* total = nullptr;
        QLabel* result = nullptr;
    };

    QWidget* buildContent();
    QWidget* buildColumn(Column& column, const QString& heading, const char* prefix, int lines,
                         const char* takeOverName, const QString& resultCaption, QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    QFrame* buildPanel(QWidget* parent);
    void showLines();
    void takeOver(Column& column, const QList<ChartPoint>& lines);
    void store();
    void load();
    void addRecord();
    void refreshRecords();
    void showRecordBoxes();
    void writeRecordField(const QString& field, const QString& text);
    void print();

    // The budget print is handed in at construction and may be null; print then only recomputes
    // the totals.
    BudgetReport* m_print = nullptr;
    // Book lines from the last showLines, used by the labels, Overnemen and the print.
    BudgetLines m_lines;
    // Figures from the boxes as of the last UpdateBudgetTotals, which store writes to the current
    // record.
    BudgetFigures m_working;
    BudgetTotals m_totals;
    Column m_income;
    Column m_expenses;
    QFrame* m_panel = nullptr;
    TableModel* m_records = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_description = nullptr;
};
