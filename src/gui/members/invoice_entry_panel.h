#pragma once

#include "core/invoices/invoice.h"

#include <QWidget>

class AmountEdit;
class CollectionTable;
class DataModule;
class DateBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class ColourButton;

// The "Nieuwe factuur" tab of the invoices window: the debtor (a member of the register or
// anyone else), the invoice date and the lines, each with a description, an amount and the
// income account it is booked on. It gives the invoice as a draft; booking is the window's.
class InvoiceEntryPanel : public QWidget
{
    Q_OBJECT
public:
    InvoiceEntryPanel(DataModule& data, QWidget* parent = nullptr);

    // Reads the members and the chart again; the lines typed stay.
    void reload(int paymentTermDays);
    // The invoice as the boxes hold it; the store checks it.
    Invoice draft() const;
    // Empties the lines after a booking; the debtor stays for the next invoice.
    void clearLines();
    ColourButton* bookButton() const { return m_book; }

private:
    QWidget* buildDebtor();
    QWidget* buildLines();
    void addLine();
    void removeLine();
    void showLines();
    void showDebtorKind();
    void showDueDate();

    DataModule& m_data;
    int m_termDays = 30;
    QList<InvoiceLine> m_lines;
    QRadioButton* m_memberOption = nullptr;
    QRadioButton* m_freeOption = nullptr;
    QComboBox* m_member = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QLineEdit* m_email = nullptr;
    DateBox* m_date = nullptr;
    QLabel* m_dueDate = nullptr;
    QLineEdit* m_lineDescription = nullptr;
    AmountEdit* m_lineAmount = nullptr;
    QComboBox* m_lineAccount = nullptr;
    CollectionTable* m_grid = nullptr;
    QLabel* m_total = nullptr;
    ColourButton* m_book = nullptr;
};
