#pragma once

#include "core/invoicemail/invoice_mail_texts.h"

#include <QWidget>

class Page;
class QLineEdit;
class QPlainTextEdit;

// The "Mailteksten" tab of the invoices window: subject and text of the mail that carries an
// invoice and of the reminder, with the codes they may hold.
class InvoiceTextsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceTextsPanel(Page& page, QWidget* parent = nullptr);

    void load();
    // Stores the texts when they changed; the Dutch reason when they could not be stored.
    Result store();

private:
    InvoiceMailTexts fromBoxes() const;

    Page& m_page;
    InvoiceMailTexts m_loaded;
    QLineEdit* m_invoiceSubject = nullptr;
    QPlainTextEdit* m_invoiceBody = nullptr;
    QLineEdit* m_reminderSubject = nullptr;
    QPlainTextEdit* m_reminderBody = nullptr;
};
