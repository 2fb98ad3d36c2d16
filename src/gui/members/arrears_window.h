#pragma once

#include "core/collection/arrears_line.h"
#include "core/invoices/invoice.h"
#include "gui/app/page.h"

#include <QList>

class ColourButton;
class CollectionTable;
class FilterMessage;
class InvoiceSending;
class QComboBox;
class QLabel;
class QLineEdit;

// "Achterstallige contributie": who has not paid every month of this year up to the chosen
// one, what they owe, on paper or in a spreadsheet, and a reminder by mail to exactly them.
// Beside them the invoices past their due date, with a reminder that mails each its PDF
// again.
class ArrearsWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TFormAchterstalligeContributie";
    static constexpr const char* HelpHeading = "4.6 ACHTERSTALLIGE CONTRIBUTIE";

    explicit ArrearsWindow(PageContext& context, QWidget* parent = nullptr);

    const QList<ArrearsLine>& lines() const { return m_lines; }
    const QList<Invoice>& overdueInvoices() const { return m_overdue; }
    InvoiceSending& reminders() const { return *m_reminders; }
    // Filters by the boxes and computes the list again.
    void refresh();

protected:
    void onShow() override;
    void onActivate() override;
    void onClose() override;
    bool canClose() override;

private:
    QWidget* buildContent();
    QWidget* buildFilterPanel(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    QWidget* buildOverdue(QWidget* parent);
    void showOverdue();
    void mailInvoiceReminders();
    void remindersFinished(const Result& result);
    QList<qint64> filteredRows();
    void showLines();
    void print();
    void saveCsv();
    void mailReminder();

    QList<ArrearsLine> m_lines;
    QComboBox* m_month = nullptr;
    QList<QLineEdit*> m_boxes;
    FilterMessage* m_filterMessage = nullptr;
    CollectionTable* m_grid = nullptr;
    QLabel* m_totals = nullptr;
    ColourButton* m_print = nullptr;
    ColourButton* m_csv = nullptr;
    ColourButton* m_mail = nullptr;
    QList<Invoice> m_overdue;
    CollectionTable* m_overdueGrid = nullptr;
    QLabel* m_overdueTotals = nullptr;
    QLabel* m_reminderStatus = nullptr;
    ColourButton* m_invoiceReminder = nullptr;
    InvoiceSending* m_reminders = nullptr;
};
