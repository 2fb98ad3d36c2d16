/*
 * Builds the "Facturen" page: an overview tab with a filterable invoice table, filter boxes and
 * print, mail and credit buttons, then tabs for a new invoice, contribution invoices and mail
 * texts. Every filter change calls refresh, which reads m_invoices again from InvoiceStore and
 * rewrites the grid row for row in the same order, so chosen() can map the grid's current row to
 * an invoice. Booking and mailing both run through the one InvoiceSending object, whose finished
 * signal leads to sendingFinished, which refreshes, selects the first booked invoice and shows the
 * outcome. Crediting runs InvoiceBooking directly and then refreshes. showChosen recomputes the
 * buttons after every refresh and selection change.
 */
#include "gui/members/invoices_window.h"

#include "core/data/data_module.h"
#include "core/invoicemail/invoice_sending.h"
#include "core/invoices/creditor_reference.h"
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_store.h"
#include "gui/app/dialogs.h"
#include "gui/members/arrears_window.h"
#include "gui/members/collection_table.h"
#include "gui/members/contribution_invoice_panel.h"
#include "gui/members/invoice_entry_panel.h"
#include "gui/members/invoice_output.h"
#include "gui/members/invoice_texts_panel.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/date_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The status box: its text and the statuses it shows (none: all).
struct StatusChoice
{
    // A UTF-8 C string, turned into a QString when the combo box is filled.
    const char* text;
    QList<InvoiceStatus> statuses;
};

// The list's order is the order of the status box's items; refresh maps the box's current index
// back into this list, so a choice added or moved here moves in both.
const QList<StatusChoice>& statusChoices()
{
    static const QList<StatusChoice> choices{
        {"alle", {}},
        {"nog te betalen", {InvoiceStatus::Open, InvoiceStatus::PartlyPaid}},
        {"open", {InvoiceStatus::Open}},
        {"deels betaald", {InvoiceStatus::PartlyPaid}},
        {"betaald", {InvoiceStatus::Paid}},
        {"gecrediteerd", {InvoiceStatus::Credited}},
    };
    return choices;
}

// An invalid date gives an empty cell rather than text.
QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}
} // namespace

InvoicesWindow::InvoicesWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Facturen"),
           QString::fromLatin1(HelpHeading), parent)
{
    // Created before the list tab is built because showChosen, reached from the grid's selection
    // signal and from refresh, asks m_sending whether a run is going.
    m_sending = new InvoiceSending(context.data, context.ledger, this);
    connect(m_sending, &InvoiceSending::finished, this, &InvoicesWindow::sendingFinished);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("invoiceTabs"));
    m_tabs->addTab(buildListTab(), QStringLiteral(" &Overzicht "));
    // The panel's own book button is routed to book here, so the draft goes through the shared
    // sending run.
    m_newInvoice = new InvoiceEntryPanel(context.data, m_tabs);
    m_newInvoice->setObjectName(QStringLiteral("newInvoicePanel"));
    connect(m_newInvoice->bookButton(), &QPushButton::clicked, this, &InvoicesWindow::book);
    m_tabs->addTab(m_newInvoice, QStringLiteral(" &Nieuwe factuur "));
    m_contribution = new ContributionInvoicePanel(*this, m_tabs);
    m_contribution->setObjectName(QStringLiteral("contributionPanel"));
    // After a contribution run has booked invoices, the list and the last number are brought up to
    // date.
    connect(m_contribution, &ContributionInvoicePanel::booked, this, [this] {
        refresh();
        showLastNumber();
    });
    m_tabs->addTab(m_contribution, QStringLiteral(" &Contributiefacturen "));
    m_texts = new InvoiceTextsPanel(*this, m_tabs);
    m_texts->setObjectName(QStringLiteral("textsPanel"));
    m_tabs->addTab(m_texts, QStringLiteral(" Mail&teksten "));
    BottomRow bottom;
    bottom.shortcuts = {{"arrearsShortcut", " Achterstallig ", WindowId::of<ArrearsWindow>()}};
    buildFrame(m_tabs, bottom);
}

QWidget* InvoicesWindow::buildListTab()
{
    auto* tab = new QWidget(this);
    auto* row = new QHBoxLayout(tab);
    auto* listColumn = new QVBoxLayout;
    // Ten columns, filled in this order by refresh.
    m_grid = new CollectionTable(QStringLiteral("invoicesGrid"),
                                 {QStringLiteral("Nummer"), QStringLiteral("Datum"),
                                  QStringLiteral("Debiteur"), QStringLiteral("Totaal"),
                                  QStringLiteral("Open"), QStringLiteral("Vervaldatum"),
                                  QStringLiteral("Status"), QStringLiteral("Betalingskenmerk"),
                                  QStringLiteral("Gemaild"), QStringLiteral("Herinnerd")},
                                 tab);
    m_grid->setMinimumSize(640, 200);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &InvoicesWindow::showChosen);
    listColumn->addWidget(m_grid, 1);
    m_totalOpen = boldLabel(QString(), tab);
    m_totalOpen->setObjectName(QStringLiteral("totalOpenLabel"));
    listColumn->addWidget(m_totalOpen);
    row->addLayout(listColumn, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(buildFilters(tab));
    side->addWidget(buildListButtons(tab));
    m_message = new QLabel(tab);
    m_message->setObjectName(QStringLiteral("listMessage"));
    m_message->setWordWrap(true);
    m_message->setMaximumWidth(280);
    side->addWidget(m_message);
    side->addStretch(1);
    row->addLayout(side);
    return tab;
}

QWidget* InvoicesWindow::buildFilters(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("  FILTER  "), parent);
    box->setObjectName(QStringLiteral("filterPanel"));
    auto* grid = new QGridLayout(box);
    m_status = new QComboBox(box);
    m_status->setObjectName(QStringLiteral("statusFilter"));
    for (const StatusChoice& choice : statusChoices())
        m_status->addItem(QString::fromUtf8(choice.text));
    m_debtor = new QLineEdit(box);
    m_debtor->setObjectName(QStringLiteral("debtorFilter"));
    m_debtor->setPlaceholderText(QStringLiteral("naam, lidnummer of factuurnummer"));
    // Wide enough for the whole placeholder text plus 16 pixels.
    m_debtor->setMinimumWidth(
        m_debtor->fontMetrics().horizontalAdvance(m_debtor->placeholderText()) + 16);
    // The period starts as the current calendar year, 1 January through 31 December.
    const int year = QDate::currentDate().year();
    m_from = new DateBox(QDate(year, 1, 1), box);
    m_from->setObjectName(QStringLiteral("periodFrom"));
    m_to = new DateBox(QDate(year, 12, 31), box);
    m_to->setObjectName(QStringLiteral("periodTo"));
    grid->addWidget(new QLabel(QStringLiteral("Status"), box), 0, 0);
    grid->addWidget(m_status, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Debiteur"), box), 1, 0);
    grid->addWidget(m_debtor, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Van"), box), 2, 0);
    grid->addWidget(m_from, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tot en met"), box), 3, 0);
    grid->addWidget(m_to, 3, 1);
    // Every filter change reads the list again; a typed debtor name reads it once per keystroke.
    connect(m_status, &QComboBox::currentIndexChanged, this, &InvoicesWindow::refresh);
    connect(m_debtor, &QLineEdit::textChanged, this, &InvoicesWindow::refresh);
    connect(m_from, &QDateEdit::dateChanged, this, &InvoicesWindow::refresh);
    connect(m_to, &QDateEdit::dateChanged, this, &InvoicesWindow::refresh);
    return box;
}

QWidget* InvoicesWindow::buildListButtons(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_print = new ColourButton(QStringLiteral(" &Afdrukken "), panel);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setToolTip(QStringLiteral("De gekozen factuur in het afdrukvoorbeeld, ook om als PDF "
                                       "te bewaren"));
    m_mail = new ColourButton(QStringLiteral(" &Mailen "), panel);
    m_mail->setObjectName(QStringLiteral("mailButton"));
    m_mail->setToolTip(QStringLiteral("Mailt de gekozen factuur als PDF aan de debiteur"));
    m_credit = new ColourButton(QStringLiteral(" C&rediteren "), panel);
    m_credit->setObjectName(QStringLiteral("creditButton"));
    m_credit->setToolTip(QStringLiteral("Maakt een creditnota met een eigen nummer die de hele "
                                        "factuur terugdraait"));
    connect(m_print, &QPushButton::clicked, this, &InvoicesWindow::print);
    connect(m_mail, &QPushButton::clicked, this, &InvoicesWindow::mail);
    connect(m_credit, &QPushButton::clicked, this, &InvoicesWindow::credit);
    for (ColourButton* button : {m_print, m_mail, m_credit})
        column->addWidget(button);
    return panel;
}

// The payment term from the settings goes to the entry panel and the mail texts are loaded again
// on each show, before the list is read.
void InvoicesWindow::onShow()
{
    refreshTitle();
    showLastNumber();
    const InvoiceSettings settings = InvoiceOutput::settings(*this);
    m_newInvoice->reload(settings.paymentTermDays);
    m_texts->load();
    refresh();
}

// Changed mail texts are stored when the page closes; a store that fails is reported.
void InvoicesWindow::onClose()
{
    if (const Result stored = m_texts->store(); !stored)
        reportFailure(stored.error);
}

bool InvoicesWindow::canClose()
{
    // Closing in the middle of a run would lose track of what was mailed.
    return !m_sending->isRunning() && !m_contribution->isRunning();
}

void InvoicesWindow::refresh()
{
    InvoiceFilter filter;
    // QList::value gives a default StatusChoice for an index outside the list, such as -1, and its
    // empty status list shows all invoices.
    filter.statuses = statusChoices().value(m_status->currentIndex()).statuses;
    filter.debtor = m_debtor->text().trimmed();
    filter.from = m_from->date();
    filter.to = m_to->date();
    // read starts as success and list fills in the outcome; on failure the error goes to the
    // message label and the grid shows whatever list returned.
    Result read = Result::success();
    m_invoices = InvoiceStore(m_data.Database1).list(filter, &read);
    QList<QStringList> rows;
    const QDate today = QDate::currentDate();
    for (const Invoice& invoice : std::as_const(m_invoices)) {
        QString status = Invoice::statusText(invoice.status);
        // A credit note shows the number it credits instead of a status; an overdue invoice gets
        // ", vervallen" added, for example "open, vervallen".
        if (invoice.kind == InvoiceKind::CreditNote)
            status = QStringLiteral("creditnota van %1").arg(invoice.creditOfNumber);
        else if (invoice.isOverdue(today))
            status += QStringLiteral(", vervallen");
        rows << QStringList{invoice.number,
                            dateText(invoice.invoiceDate),
                            invoice.debtor.name,
                            invoice.total().currency(),
                            invoice.open.currency(),
                            dateText(invoice.dueDate),
                            status,
                            CreditorReference::printed(invoice.reference),
                            invoice.mailedText(),
                            invoice.remindedText()};
    }
    // Columns 3 and 4, Totaal and Open, the amount columns, are passed to setRows as a separate
    // list.
    m_grid->setRows(rows, {3, 4});
    m_totalOpen->setText(QStringLiteral("%1, totaal open %2")
                             .arg(InvoiceOutput::countText(int(m_invoices.size())))
                             .arg(InvoiceStore::totalOpen(m_invoices).currency()));
    if (!read)
        m_message->setText(read.error);
    showChosen();
}

const Invoice* InvoicesWindow::chosen() const
{
    const int row = m_grid->currentRow();
    // No invoice is chosen when there is no current row, when the row lies outside m_invoices, or
    // when nothing is selected, even if a row is current.
    if (row < 0 || row >= m_invoices.size() || m_grid->selectedItems().isEmpty())
        return nullptr;
    return &m_invoices[row];
}

void InvoicesWindow::showChosen()
{
    const Invoice* invoice = chosen();
    // Printing needs a booked invoice; mailing also needs no run in progress and an invoice rather
    // than a credit note; crediting needs an invoice that is not already credited.
    const bool booked = invoice && invoice->isBooked();
    const bool busy = m_sending->isRunning();
    m_print->setEnabled(booked);
    m_mail->setEnabled(booked && !busy && invoice->kind == InvoiceKind::Invoice);
    m_credit->setEnabled(booked && invoice->kind == InvoiceKind::Invoice &&
                         invoice->status != InvoiceStatus::Credited);
    m_print->setToolTip(invoice ? QString()
                                : QStringLiteral("Klik eerst een factuur in de lijst aan"));
    // The hint only appears when nothing is chosen, the label is empty and the list has invoices,
    // and it is only cleared while it is still the hint, so other messages stay put.
    static const QString hint = QStringLiteral("Klik een factuur aan om haar af te drukken, te "
                                               "mailen of te crediteren.");
    if (!invoice && m_message->text().isEmpty() && !m_invoices.isEmpty())
        m_message->setText(hint);
    else if (invoice && m_message->text() == hint)
        m_message->clear();
}

// Linear search on the invoice number; when no row matches, the selection stays as it was.
void InvoicesWindow::select(const QString& number)
{
    for (int row = 0; row < m_invoices.size(); ++row)
        if (m_invoices[row].number == number) {
            m_grid->selectRow(row);
            return;
        }
}

void InvoicesWindow::book()
{
    // A single sending object serves both booking and mailing, so no new run starts while one is
    // going.
    if (m_sending->isRunning())
        return;
    Invoice draft = m_newInvoice->draft();
    // The draft is first checked against the store; a failed check ends here, with runAction
    // handling the outcome.
    if (!runAction([&] { return InvoiceStore(m_data.Database1).check(draft); }))
        return;
    InvoiceSending::Options options;
    InvoiceOutput::prepare(*this, InvoiceMailTexts::Kind::Invoice, false, &options);
    m_message->clear();
    // The run books the draft, and its result arrives later in sendingFinished.
    m_sending->start({draft}, options);
}

void InvoicesWindow::print()
{
    if (const Invoice* invoice = chosen())
        InvoiceOutput::preview(*this, *invoice);
}

void InvoicesWindow::mail()
{
    const Invoice* invoice = chosen();
    if (!invoice || m_sending->isRunning())
        return;
    if (!InvoiceOutput::canMail(*this))
        return reportFailure(QStringLiteral("Er is geen e-mailserver ingesteld: vul die in bij "
                                            "Instellingen, E-mail setup, of druk de factuur af."));
    // An address without '@' counts as none, and the user is told to print the invoice.
    if (!invoice->debtor.email.contains(QLatin1Char('@')))
        return reportFailure(QStringLiteral("%1 heeft geen e-mailadres: druk de factuur af.")
                                 .arg(invoice->debtor.name));
    InvoiceSending::Options options;
    if (!InvoiceOutput::prepare(*this, InvoiceMailTexts::Kind::Invoice, true, &options))
        return;
    m_message->setText(QStringLiteral("Factuur %1 wordt gemaild...").arg(invoice->number));
    // showChosen runs after the start so the mail button is disabled while the run is going.
    m_sending->start({*invoice}, options);
    showChosen();
}

void InvoicesWindow::credit()
{
    const Invoice* invoice = chosen();
    if (!invoice)
        return;
    // The invoice is copied before the dialog and the booking, because refresh replaces m_invoices
    // and the pointer would then point into the old list.
    const Invoice original = *invoice;
    if (!dialogs().question(
            this,
            QStringLiteral("Factuur %1 van %2 (%3) crediteren?\nEr komt een creditnota met een "
                           "eigen nummer die de hele factuur terugboekt; de factuur zelf blijft "
                           "bestaan.")
                .arg(original.number, original.debtor.name, original.total().currency()),
            QStringLiteral("Crediteren")))
        return;
    // credit fills the note, whose number is used to select it and to report it.
    Invoice note;
    if (!runAction([&] {
            return InvoiceBooking(m_data, m_ledger)
                .credit(original.id, QDate::currentDate(), &note);
        }))
        return;
    refresh();
    select(note.number);
    m_message->setText(
        QStringLiteral("Creditnota %1 geboekt voor factuur %2.").arg(note.number, original.number));
    showLastNumber();
    showProcessedNotice();
}

void InvoicesWindow::sendingFinished(const Result& result)
{
    // The booked list is read before refresh, which decides whether the draft is cleared and which
    // row is selected.
    const QList<Invoice> booked = m_sending->booked();
    if (!booked.isEmpty()) {
        // The entry panel is only cleared when something was booked, so a failed booking leaves
        // the draft in place for another try.
        m_newInvoice->clearLines();
        m_tabs->setCurrentIndex(0);
        showLastNumber();
    }
    refresh();
    if (!booked.isEmpty()) {
        select(booked.first().number);
        // The control that booked it is on the tab just left: the keyboard goes on in the
        // list, on the new invoice.
        m_grid->setFocus(Qt::OtherFocusReason);
    }
    // On failure the run's summary stays in the message label and the error is reported as well.
    if (!result) {
        m_message->setText(m_sending->summary());
        return reportFailure(result.error);
    }
    // The message shows the first of: the mailed invoice and its address, the invoices not mailed
    // one per line, or the booked invoice's number.
    if (!m_sending->mailed().isEmpty())
        m_message->setText(
            QStringLiteral("Factuur %1 is gemaild aan %2.")
                .arg(m_sending->mailed().first().number, m_sending->mailed().first().debtor.email));
    else if (!m_sending->notMailed().isEmpty())
        m_message->setText(QStringLiteral("Niet gemaild: ") + m_sending->notMailed().join(u'\n'));
    else if (!booked.isEmpty())
        m_message->setText(QStringLiteral("Factuur %1 is geboekt; de PDF staat in de map facturen.")
                               .arg(booked.first().number));
    showProcessedNotice();
}
