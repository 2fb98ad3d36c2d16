#pragma once

#include "core/invoices/contribution_invoices.h"

#include <QWidget>

class CollectionTable;
class ColourButton;
class DateBox;
class InvoiceSending;
class Page;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The "Contributie" tab of the invoices window: for the chosen months, one invoice per member
// without an active mandate whose contribution is due, shown as a list to check (untick who
// should not get one), then booked and mailed, or left to print for members without an
// e-mail address, in one run that shows its progress and can be stopped between two invoices.
class ContributionInvoicePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ContributionInvoicePanel(Page& page, QWidget* parent = nullptr);

    // Makes the list to check for the chosen months.
    void propose();
    // Books and sends the ticked invoices.
    void run();
    bool isRunning() const;
    InvoiceSending& sending() const { return *m_sending; }
    const ContributionInvoices::Proposal& proposal() const { return m_proposal; }

signals:
    // Invoices were booked: the list of invoices is out of date.
    void booked();

private:
    QWidget* buildPeriod();
    QWidget* buildRun();
    void showProposal();
    void showProgress(int index, int total, const QString& name);
    void runFinished(const Result& result);
    void printLeft();
    // The ticked invoices still due as listed; `dropped` counts those that are not.
    QList<Invoice> ticked(int* dropped) const;

    Page& m_page;
    InvoiceSending* m_sending = nullptr;
    ContributionInvoices::Proposal m_proposal;
    QList<int> m_months; // of the list shown
    QDate m_proposalDate;
    QComboBox* m_fromMonth = nullptr;
    QComboBox* m_toMonth = nullptr;
    DateBox* m_date = nullptr;
    CollectionTable* m_grid = nullptr;
    CollectionTable* m_skipped = nullptr;
    QLabel* m_total = nullptr;
    ColourButton* m_run = nullptr;
    ColourButton* m_stop = nullptr;
    ColourButton* m_print = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPlainTextEdit* m_report = nullptr;
};
