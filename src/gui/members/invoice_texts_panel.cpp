/*
 * Builds the mail-texts tab: one group box for the mail that carries an invoice and one for the
 * reminder, each with a subject line and a body, beside a list of merge-field codes and a save
 * button. load fills the four boxes and keeps a copy of what it read in m_loaded. store gathers
 * the boxes through fromBoxes and writes them only when they differ from that copy, and after a
 * successful write they become the new copy. The owning page calls load when it is shown and store
 * when it closes, and the save button calls store and reports its result through the page.
 */
#include "gui/members/invoice_texts_panel.h"

#include "core/data/data_module.h"
#include "core/invoices/invoice_merge_fields.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/app/page.h"
#include "gui/members/invoice_output.h"
#include "gui/widgets/colour_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Builds one titled column and hands its two editors back through the reference parameters, so the
// caller's members point at widgets owned by the box; prefix makes object names such as
// "invoiceSubject" or "reminderBody".
QGroupBox* textGroup(const QString& title, QLineEdit*& subject, QPlainTextEdit*& body,
                     const QString& prefix, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* column = new QVBoxLayout(box);
    subject = new QLineEdit(box);
    subject->setObjectName(prefix + QStringLiteral("Subject"));
    subject->setMaxLength(120);
    column->addWidget(new QLabel(QStringLiteral("Onderwerp"), box));
    column->addWidget(subject);
    body = new QPlainTextEdit(box);
    body->setObjectName(prefix + QStringLiteral("Body"));
    body->setMinimumHeight(120);
    // A mail text has no use for tab characters: Tab goes on to the next field.
    body->setTabChangesFocus(true);
    column->addWidget(new QLabel(QStringLiteral("Tekst"), box));
    column->addWidget(body, 1);
    return box;
}
} // namespace

InvoiceTextsPanel::InvoiceTextsPanel(Page& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    auto* row = new QHBoxLayout(this);
    row->addWidget(textGroup(QStringLiteral(" MAIL MET DE FACTUUR "), m_invoiceSubject,
                             m_invoiceBody, QStringLiteral("invoice"), this),
                   1);
    row->addWidget(textGroup(QStringLiteral(" HERINNERING "), m_reminderSubject, m_reminderBody,
                             QStringLiteral("reminder"), this),
                   1);
    auto* side = new QVBoxLayout;
    auto* codes = new QGroupBox(QStringLiteral(" CODES "), this);
    codes->setObjectName(QStringLiteral("invoicePlaceholderPanel"));
    auto* grid = new QGridLayout(codes);
    grid->setVerticalSpacing(1);
    int line = 0;
    // Adds one grid row per placeholder, code in column 0 and description in column 1; line is
    // only incremented once the description is placed, so both land on the same row.
    for (const InvoiceMergeFields::Placeholder& placeholder : InvoiceMergeFields::placeholders()) {
        auto* code = new QLabel(placeholder.code, codes);
        // The code can be selected with the mouse, so it can be copied into a subject or body.
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
        code->setStyleSheet(QStringLiteral("color:#000080;"));
        grid->addWidget(code, line, 0);
        grid->addWidget(new QLabel(placeholder.description, codes), line++, 1);
    }
    side->addWidget(codes);
    auto* save = new ColourButton(QStringLiteral(" Teksten &bewaren "), this);
    save->setObjectName(QStringLiteral("saveTextsButton"));
    // Save reports a failure in an error dialog and a success with the page's processed notice,
    // which also shows when nothing had changed.
    connect(save, &QPushButton::clicked, this, [this] {
        if (const Result stored = store(); !stored)
            m_page.dialogs().error(&m_page, stored.error);
        else
            m_page.showProcessedNotice();
    });
    side->addWidget(save, 0, Qt::AlignLeft);
    side->addStretch(1);
    row->addLayout(side);
}

void InvoiceTextsPanel::load()
{
    // The texts are read with the association name from the page's invoice settings as well as the
    // database.
    m_loaded = InvoiceMailTexts::load(m_page.context().data.Database1,
                                      InvoiceOutput::settings(m_page).associationName);
    m_invoiceSubject->setText(m_loaded.invoiceSubject);
    m_invoiceBody->setPlainText(m_loaded.invoiceBody);
    m_reminderSubject->setText(m_loaded.reminderSubject);
    m_reminderBody->setPlainText(m_loaded.reminderBody);
}

InvoiceMailTexts InvoiceTextsPanel::fromBoxes() const
{
    InvoiceMailTexts texts;
    texts.invoiceSubject = m_invoiceSubject->text();
    texts.invoiceBody = m_invoiceBody->toPlainText();
    texts.reminderSubject = m_reminderSubject->text();
    texts.reminderBody = m_reminderBody->toPlainText();
    return texts;
}

Result InvoiceTextsPanel::store()
{
    const InvoiceMailTexts texts = fromBoxes();
    // Unchanged texts are not written, so closing the window after only reading them costs no
    // database write.
    if (texts == m_loaded)
        return Result::success();
    if (const Result saved = texts.save(m_page.context().data.Database1); !saved)
        return saved;
    // The copy follows only after a successful save, so after a failure the next store compares
    // with the last stored texts and tries again.
    m_loaded = texts;
    return Result::success();
}
