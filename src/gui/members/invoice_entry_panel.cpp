/*
 * Builds the form for one new invoice: the debtor, either a member from the list or a name,
 * address and e-mail typed in; the invoice date with its due date; and the lines, held in m_lines
 * and shown in the grid. addLine, removeLine and clearLines change m_lines and then call
 * showLines, which redraws the grid and total and enables the book button only while there is at
 * least one line. The member and account choices start empty until reload fills them and sets the
 * payment term. draft copies the boxes into an Invoice without checking anything.
 */
#include "gui/members/invoice_entry_panel.h"

#include "core/books/account_book.h"
#include "core/data/data_module.h"
#include "core/invoices/invoice_store.h"
#include "core/members/member_choice.h"
#include "gui/app/page.h"
#include "gui/members/collection_table.h"
#include "gui/widgets/account_choice.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/date_box.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

InvoiceEntryPanel::InvoiceEntryPanel(DataModule& data, QWidget* parent)
    : QWidget(parent), m_data(data)
{
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildDebtor(), 1);
    auto* dates = new QGroupBox(QStringLiteral(" FACTUUR "), this);
    auto* dateForm = new QFormLayout(dates);
    // The date starts at today, and any change recomputes the due date label.
    m_date = new DateBox(QDate::currentDate(), dates);
    m_date->setObjectName(QStringLiteral("invoiceDate"));
    connect(m_date, &QDateEdit::dateChanged, this, &InvoiceEntryPanel::showDueDate);
    dateForm->addRow(QStringLiteral("Factuurdatum"), m_date);
    m_dueDate = new QLabel(dates);
    m_dueDate->setObjectName(QStringLiteral("dueDateLabel"));
    dateForm->addRow(QStringLiteral("Vervaldatum"), m_dueDate);
    top->addWidget(dates, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(buildLines(), 1);
    // Stays disabled until showLines finds a line.
    m_book =
        Page::postButton(QStringLiteral(" &Factuur boeken "), this, QStringLiteral("bookButton"));
    m_book->setToolTip(QStringLiteral("Geeft de factuur haar nummer en boekt elke regel van de "
                                      "opbrengstrekening naar 211 (te ontvangen)"));
    column->addWidget(m_book, 0, Qt::AlignLeft);
    // Sets the debtor boxes to the member option and disables the book button, since there are no
    // lines yet.
    showDebtorKind();
    showLines();
}

QWidget* InvoiceEntryPanel::buildDebtor()
{
    auto* box = new QGroupBox(QStringLiteral(" DEBITEUR "), this);
    auto* form = new QFormLayout(box);
    m_memberOption = new QRadioButton(QStringLiteral("Lid"), box);
    m_memberOption->setObjectName(QStringLiteral("memberDebtorOption"));
    m_memberOption->setChecked(true);
    m_member = new QComboBox(box);
    m_member->setObjectName(QStringLiteral("memberChoice"));
    m_member->setMinimumWidth(260);
    form->addRow(m_memberOption, m_member);
    m_freeOption = new QRadioButton(QStringLiteral("Andere debiteur"), box);
    m_freeOption->setObjectName(QStringLiteral("freeDebtorOption"));
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("debtorName"));
    m_name->setMaxLength(70);
    m_name->setPlaceholderText(QStringLiteral("naam"));
    form->addRow(m_freeOption, m_name);
    m_address = new QPlainTextEdit(box);
    m_address->setObjectName(QStringLiteral("debtorAddress"));
    m_address->setPlaceholderText(QStringLiteral("straat en huisnummer\npostcode en plaats"));
    m_address->setTabChangesFocus(true);
    // Three text lines high plus 12 pixels for the frame and margins.
    m_address->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
    form->addRow(QStringLiteral("Adres"), m_address);
    m_email = new QLineEdit(box);
    m_email->setObjectName(QStringLiteral("debtorEmail"));
    m_email->setPlaceholderText(QStringLiteral("e-mailadres (leeg: de factuur wordt afgedrukt)"));
    form->addRow(QStringLiteral("E-mail"), m_email);
    // Only the member option is connected: both buttons share a parent, so they are exclusive, and
    // its toggled signal fires both when it is switched on and when it is switched off.
    connect(m_memberOption, &QRadioButton::toggled, this, &InvoiceEntryPanel::showDebtorKind);
    return box;
}

QWidget* InvoiceEntryPanel::buildLines()
{
    auto* box = new QGroupBox(QStringLiteral(" REGELS "), this);
    auto* column = new QVBoxLayout(box);
    auto* entry = new QHBoxLayout;
    m_lineDescription = new QLineEdit(box);
    m_lineDescription->setObjectName(QStringLiteral("lineDescription"));
    m_lineDescription->setPlaceholderText(QStringLiteral("omschrijving"));
    m_lineDescription->setMaxLength(60);
    entry->addWidget(m_lineDescription, 2);
    m_lineAmount = new AmountEdit(box);
    m_lineAmount->setObjectName(QStringLiteral("lineAmount"));
    entry->addWidget(m_lineAmount);
    m_lineAccount = new QComboBox(box);
    m_lineAccount->setObjectName(QStringLiteral("lineAccount"));
    m_lineAccount->setMinimumWidth(200);
    entry->addWidget(m_lineAccount, 1);
    auto* add = new ColourButton(QStringLiteral(" &Regel toevoegen "), box);
    add->setObjectName(QStringLiteral("addLineButton"));
    connect(add, &QPushButton::clicked, this, &InvoiceEntryPanel::addLine);
    // Enter in the line adds it, from the description or the amount.
    connect(m_lineDescription, &QLineEdit::returnPressed, this, &InvoiceEntryPanel::addLine);
    connect(m_lineAmount, &QLineEdit::returnPressed, this, &InvoiceEntryPanel::addLine);
    entry->addWidget(add);
    column->addLayout(entry);
    // The grid's three columns are description, amount and the account's name.
    m_grid = new CollectionTable(
        QStringLiteral("linesGrid"),
        {QStringLiteral("Omschrijving"), QStringLiteral("Bedrag"), QStringLiteral("Rekening")},
        box);
    m_grid->setMinimumHeight(110);
    column->addWidget(m_grid, 1);
    auto* foot = new QHBoxLayout;
    auto* remove = new ColourButton(QStringLiteral(" Regel &weghalen "), box);
    remove->setObjectName(QStringLiteral("removeLineButton"));
    connect(remove, &QPushButton::clicked, this, &InvoiceEntryPanel::removeLine);
    foot->addWidget(remove);
    foot->addStretch(1);
    m_total = Page::boldLabel(QString(), box);
    m_total->setObjectName(QStringLiteral("linesTotalLabel"));
    foot->addWidget(m_total);
    column->addLayout(foot);
    return box;
}

void InvoiceEntryPanel::reload(int paymentTermDays)
{
    // The term is stored before showDueDate, so the label shows the new term.
    m_termDays = paymentTermDays;
    showDueDate();
    AccountChoice::fill(m_lineAccount, AccountBook::read(m_data), AccountChoice::incomeAccounts());
    // The chosen member is kept by number across the refill; if that number is gone, findData
    // gives −1 and qMax selects the first member.
    const QVariant chosen = m_member->currentData();
    m_member->clear();
    for (const MemberChoice::Entry& member : MemberChoice::list(m_data.Database1))
        m_member->addItem(member.name, member.number);
    if (chosen.isValid())
        m_member->setCurrentIndex(qMax(0, m_member->findData(chosen)));
}

Invoice InvoiceEntryPanel::draft() const
{
    Invoice invoice;
    if (m_memberOption->isChecked()) {
        const int number = m_member->currentData().toInt();
        // A missing number or an unknown member leaves the debtor empty, and the store's check
        // rejects it.
        if (number <= 0 || !InvoiceStore(m_data.Database1).memberDebtor(number, &invoice.debtor))
            invoice.debtor = {};
    } else {
        invoice.debtor.name = m_name->text().trimmed();
        invoice.debtor.address = m_address->toPlainText().trimmed();
        invoice.debtor.email = m_email->text().trimmed();
    }
    invoice.invoiceDate = m_date->date();
    invoice.lines = m_lines;
    return invoice;
}

void InvoiceEntryPanel::addLine()
{
    // A line without a description, with an amount that does not parse, or with a zero amount is
    // ignored without a message; negative amounts are accepted.
    if (m_lineDescription->text().trimmed().isEmpty() || !m_lineAmount->isValid() ||
        m_lineAmount->isZero())
        return;
    InvoiceLine line;
    line.description = m_lineDescription->text().trimmed();
    line.amount = Money::fromEuros(m_lineAmount->value());
    // With an empty account list the current data is invalid and the account becomes 0.
    line.incomeAccount = m_lineAccount->currentData().toInt();
    m_lines << line;
    m_lineDescription->clear();
    // The account stays as it was, and focus goes back to the description for the next line.
    m_lineAmount->setValue(0);
    m_lineDescription->setFocus();
    showLines();
}

void InvoiceEntryPanel::removeLine()
{
    const int row = m_grid->currentRow();
    // Does nothing when no row is selected or the row lies outside the lines.
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines.removeAt(row);
    showLines();
}

void InvoiceEntryPanel::clearLines()
{
    m_lines.clear();
    showLines();
}

void InvoiceEntryPanel::showLines()
{
    QList<QStringList> rows;
    Money total;
    for (const InvoiceLine& line : std::as_const(m_lines)) {
        // A line whose account is no longer in the chart (for example 8000 after a reload) shows
        // the bare number, "8000", instead of the account's name.
        const int index = m_lineAccount->findData(line.incomeAccount);
        rows << QStringList{line.description, line.amount.currency(),
                            index >= 0 ? m_lineAccount->itemText(index)
                                       : QString::number(line.incomeAccount)};
        total += line.amount;
    }
    m_grid->setRows(rows, {1});
    m_total->setText(QStringLiteral("Totaal %1").arg(total.currency()));
    // An invoice without lines cannot be booked.
    m_book->setEnabled(!m_lines.isEmpty());
}

void InvoiceEntryPanel::showDebtorKind()
{
    const bool member = m_memberOption->isChecked();
    m_member->setEnabled(member);
    // The casts give the braced list one element type, as the range loop needs.
    for (QWidget* box : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_address),
                         static_cast<QWidget*>(m_email)})
        box->setEnabled(!member);
}

void InvoiceEntryPanel::showDueDate()
{
    // The due date is the invoice date plus m_termDays: an invoice on the 1st with 30 days is due
    // on the 31st of a 31-day month, shown with "  (30 dagen)".
    m_dueDate->setText(m_date->date().addDays(m_termDays).toString(QStringLiteral("dd-MM-yyyy")) +
                       QStringLiteral("  (%1 dagen)").arg(m_termDays));
}
