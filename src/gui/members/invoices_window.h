#pragma once

#include "core/invoices/invoice.h"
#include "gui/app/page.h"

#include <QList>

class CollectionTable;
class ColourButton;
class ContributionInvoicePanel;
class DateBox;
class InvoiceEntryPanel;
class InvoiceSending;
class InvoiceTextsPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// "Facturen": the invoices and credit notes with their status and what is still open, filtered
// by status, debtor and period; a new invoice for a member or anyone else; the contribution
// invoices of a period in one run; and the texts of the mails. An invoice is printed, mailed
// with its PDF or credited here; it is never changed once booked.
class InvoicesWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TFormFacturen";
    static constexpr const char* HelpHeading = "4.8 FACTUREN";

    explicit InvoicesWindow(PageContext& context, QWidget* parent = nullptr);

    // Reads the invoices again under the filter.
    void refresh();
    const QList<Invoice>& invoices() const { return m_invoices; }
    ContributionInvoicePanel* contributionPanel() const { return m_contribution; }

protected:
    void onShow() override;
    void onClose() override;
    bool canClose() override;

private:
    QWidget* buildListTab();
    QWidget* buildFilters(QWidget* parent);
    QWidget* buildListButtons(QWidget* parent);
    const Invoice* chosen() const;
    void showChosen();
    void book();
    void print();
    void mail();
    void credit();
    void sendingFinished(const Result& result);
    void select(const QString& number);

    QList<Invoice> m_invoices;
    InvoiceSending* m_sending = nullptr;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_status = nullptr;
    QLineEdit* m_debtor = nullptr;
    DateBox* m_from = nullptr;
    DateBox* m_to = nullptr;
    CollectionTable* m_grid = nullptr;
    QLabel* m_totalOpen = nullptr;
    QLabel* m_message = nullptr;
    ColourButton* m_print = nullptr;
    ColourButton* m_mail = nullptr;
    ColourButton* m_credit = nullptr;
    InvoiceEntryPanel* m_newInvoice = nullptr;
    ContributionInvoicePanel* m_contribution = nullptr;
    InvoiceTextsPanel* m_texts = nullptr;
};
