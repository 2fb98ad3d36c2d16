/*
 * Builds a list of contribution invoices for a range of months in one year, lets the user untick
 * rows, and books and sends the ticked ones through an InvoiceSending that the panel owns. propose
 * fills m_proposal and remembers the months and date it used. run does not book from that list as
 * it stands: ticked builds a fresh proposal for the same months and date and keeps only rows that
 * still match by member number, months and total. Sending reports through progress into
 * showProgress and ends in runFinished, which rebuilds the list, shows the summary and enables
 * printing of the invoices for members without a mail address. While a run is busy, propose and
 * run return at once.
 */
#include "gui/members/contribution_invoice_panel.h"

#include "core/collection/collection_months.h"
#include "core/data/data_module.h"
#include "core/invoicemail/invoice_sending.h"
#include "core/members/contribution_marks.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/app/page.h"
#include "gui/members/collection_table.h"
#include "gui/members/invoice_output.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/date_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

ContributionInvoicePanel::ContributionInvoicePanel(Page& page, QWidget* parent)
    : QWidget(parent), m_page(page)
{
    // The sender is a child of the panel and uses the page's data and ledger; its signals are
    // connected before any run can start.
    m_sending = new InvoiceSending(page.context().data, page.context().ledger, this);
    connect(m_sending, &InvoiceSending::progress, this, &ContributionInvoicePanel::showProgress);
    connect(m_sending, &InvoiceSending::finished, this, &ContributionInvoicePanel::runFinished);
    auto* row = new QHBoxLayout(this);
    auto* listColumn = new QVBoxLayout;
    m_grid = new CollectionTable(QStringLiteral("proposalGrid"),
                                 {QStringLiteral("Naam"), QStringLiteral("LidNr"),
                                  QStringLiteral("Maanden"), QStringLiteral("Bedrag"),
                                  QStringLiteral("Versturen")},
                                 this);
    m_grid->setMinimumSize(560, 150);
    listColumn->addWidget(m_grid, 3);
    m_total = Page::boldLabel(QString(), this);
    m_total->setObjectName(QStringLiteral("proposalTotalLabel"));
    listColumn->addWidget(m_total);
    listColumn->addWidget(Page::boldLabel(QStringLiteral("Geen factuur:"), this));
    m_skipped = new CollectionTable(
        QStringLiteral("skippedGrid"),
        {QStringLiteral("Naam"), QStringLiteral("LidNr"), QStringLiteral("Reden")}, this);
    m_skipped->setMinimumHeight(80);
    listColumn->addWidget(m_skipped, 1);
    row->addLayout(listColumn, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(buildPeriod());
    side->addWidget(buildRun());
    side->addStretch(1);
    row->addLayout(side);
    // Must follow buildPeriod and buildRun, because showProposal uses m_run, m_total and the
    // grids; with the empty proposal it shows empty lists and disables the run button.
    showProposal();
}

QWidget* ContributionInvoicePanel::buildPeriod()
{
    auto* box = new QGroupBox(QStringLiteral(" PERIODE "), this);
    auto* grid = new QGridLayout(box);
    const int month = QDate::currentDate().month();
    m_fromMonth = new QComboBox(box);
    m_fromMonth->setObjectName(QStringLiteral("fromMonth"));
    m_fromMonth->addItems(ContributionMarks::monthNames());
    // Both boxes start on the current month, so the default range is only this month.
    m_fromMonth->setCurrentIndex(month - 1);
    m_toMonth = new QComboBox(box);
    m_toMonth->setObjectName(QStringLiteral("toMonth"));
    m_toMonth->addItems(ContributionMarks::monthNames());
    m_toMonth->setCurrentIndex(month - 1);
    m_date = new DateBox(QDate::currentDate(), box);
    m_date->setObjectName(QStringLiteral("runDate"));
    m_date->setToolTip(QStringLiteral("De maanden horen bij het jaar van deze datum"));
    grid->addWidget(new QLabel(QStringLiteral("Van"), box), 0, 0);
    grid->addWidget(m_fromMonth, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("t/m"), box), 1, 0);
    grid->addWidget(m_toMonth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Factuurdatum"), box), 2, 0);
    grid->addWidget(m_date, 2, 1);
    auto* propose = new ColourButton(QStringLiteral(" &Lijst maken "), box);
    propose->setObjectName(QStringLiteral("proposeButton"));
    propose->setToolTip(QStringLiteral("Toont wie een factuur krijgt, om te controleren; er "
                                       "wordt nog niets geboekt"));
    connect(propose, &QPushButton::clicked, this, &ContributionInvoicePanel::propose);
    grid->addWidget(propose, 3, 0, 1, 2);
    return box;
}

QWidget* ContributionInvoicePanel::buildRun()
{
    auto* box = new QGroupBox(QStringLiteral(" BOEKEN EN VERSTUREN "), this);
    auto* column = new QVBoxLayout(box);
    m_run = Page::postButton(QStringLiteral(" &Boeken en versturen "), box,
                             QStringLiteral("runButton"));
    m_run->setToolTip(QStringLiteral("Boekt de aangevinkte facturen en mailt ze; wie geen "
                                     "e-mailadres heeft, krijgt de factuur op papier"));
    connect(m_run, &QPushButton::clicked, this, &ContributionInvoicePanel::run);
    column->addWidget(m_run);
    m_stop = new ColourButton(QStringLiteral(" &Stop "), box);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_stop->setEnabled(false);
    m_stop->setToolTip(
        QStringLiteral("Stopt na de facturen die nu geboekt worden; wat geboekt is, blijft heel"));
    connect(m_stop, &QPushButton::clicked, this, [this] {
        // The button disables itself so stop is asked only once; runFinished disables it again at
        // the end.
        m_sending->stop();
        m_stop->setEnabled(false);
        m_status->setText(QStringLiteral("Stoppen na deze factuur..."));
    });
    column->addWidget(m_stop);
    m_progress = new QProgressBar(box);
    m_progress->setObjectName(QStringLiteral("runProgress"));
    m_progress->setFormat(QStringLiteral("%v van %m"));
    m_progress->setValue(0);
    m_progress->setTextVisible(false); // "0 van 100" before any run would mislead
    column->addWidget(m_progress);
    m_status = new QLabel(box);
    m_status->setObjectName(QStringLiteral("runStatus"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    m_report = new QPlainTextEdit(box);
    m_report->setObjectName(QStringLiteral("runReport"));
    m_report->setReadOnly(true);
    // The report is fixed in size so it does not widen the side column.
    m_report->setFixedSize(300, 150);
    m_report->setPlaceholderText(QStringLiteral("Hier staat na afloop wat er geboekt, gemaild "
                                                "en af te drukken is."));
    column->addWidget(m_report);
    m_print = new ColourButton(QStringLiteral(" &Afdrukken zonder e-mail "), box);
    m_print->setObjectName(QStringLiteral("printLeftButton"));
    // Stays disabled until a run leaves invoices to print.
    m_print->setEnabled(false);
    m_print->setToolTip(
        QStringLiteral("Toont de facturen van wie geen e-mailadres heeft, "
                       "samen in één afdrukvoorbeeld, om in één keer af te drukken"));
    connect(m_print, &QPushButton::clicked, this, &ContributionInvoicePanel::printLeft);
    column->addWidget(m_print);
    return box;
}

void ContributionInvoicePanel::propose()
{
    // The grid rows must keep matching m_proposal while a run is busy, and runFinished rebuilds
    // the list afterwards.
    if (isRunning())
        return;
    QList<int> months;
    // Box indices are 0 to 11, so the months are 1 to 12. A first month after the last one, such
    // as May to March, gives no months.
    const int from = m_fromMonth->currentIndex() + 1;
    const int to = m_toMonth->currentIndex() + 1;
    for (int month = from; month <= to; ++month)
        months << month;
    // Cleared before the early return so that the grid empties and the run button is disabled.
    m_proposal = {};
    // The months and the date are kept so that ticked can build the proposal again with exactly
    // these values.
    m_months = months;
    m_proposalDate = m_date->date();
    if (months.isEmpty()) {
        showProposal();
        m_status->setText(QStringLiteral("Kies een eerste maand die niet na de laatste ligt."));
        return;
    }
    // On failure the error goes to the status line, and whatever the proposal holds is still
    // shown.
    const Result made =
        ContributionInvoices::propose(m_page.context().data.Database1, months, m_proposalDate,
                                      InvoiceOutput::settings(m_page), &m_proposal);
    showProposal();
    m_status->setText(made ? QString() : made.error);
}

void ContributionInvoicePanel::showProposal()
{
    QList<QStringList> rows;
    for (const Invoice& invoice : std::as_const(m_proposal.invoices))
        rows << QStringList{
            invoice.debtor.name, QString::number(invoice.debtor.memberNumber),
            CollectionMonths::shortNames(invoice.contributionMonths), invoice.total().currency(),
            invoice.debtor.email.contains(QLatin1Char('@')) ? invoice.debtor.email
                                                            : QStringLiteral("afdrukken")};
    // Right-aligns LidNr and Bedrag.
    m_grid->setRows(rows, {1, 3});
    // Each row gets a tick in its first column, ticked by default. Row n stays invoice n of
    // m_proposal, which ticked relies on.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QTableWidgetItem* item = m_grid->item(row, 0);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Checked);
    }
    // The tick takes room the names were measured without.
    m_grid->resizeColumnToContents(0);
    QList<QStringList> skipped;
    for (const ContributionInvoices::Skipped& member : std::as_const(m_proposal.skipped))
        skipped << QStringList{member.name, QString::number(member.memberNumber), member.reason};
    m_skipped->setRows(skipped, {1});
    // Sums the totals of all listed invoices, including any the user unticks later.
    Money total;
    for (const Invoice& invoice : std::as_const(m_proposal.invoices))
        total += invoice.total();
    m_total->setText(QStringLiteral("%1, totaal %2")
                         .arg(InvoiceOutput::countText(int(m_proposal.invoices.size())))
                         .arg(total.currency()));
    m_run->setEnabled(!m_proposal.invoices.isEmpty() && !isRunning());
}

QList<Invoice> ContributionInvoicePanel::ticked(int* dropped) const
{
    // The list may have been made before another window (the contributions, a collection run,
    // a second run) changed what is due: only what is still due, as it is due now, is booked.
    ContributionInvoices::Proposal now;
    // The result is not checked: if nothing is filled in, every ticked row counts as dropped.
    ContributionInvoices::propose(m_page.context().data.Database1, m_months, m_proposalDate,
                                  InvoiceOutput::settings(m_page), &now);
    // Keyed by member number; if a member number repeats, the later invoice replaces the earlier
    // one.
    QHash<int, Invoice> due;
    for (const Invoice& invoice : std::as_const(now.invoices))
        due.insert(invoice.debtor.memberNumber, invoice);
    QList<Invoice> invoices;
    *dropped = 0;
    // Bounded by both the grid and the proposal, in case the two differ in length.
    for (int row = 0; row < m_grid->rowCount() && row < m_proposal.invoices.size(); ++row) {
        if (m_grid->item(row, 0)->checkState() != Qt::Checked)
            continue;
        const Invoice& listed = m_proposal.invoices[row];
        const auto still = due.constFind(listed.debtor.memberNumber);
        // A row is kept only when the member is still due for the same months at the same total,
        // and the fresh invoice is the one booked. Listed January–March but now only
        // February–March due means the row is dropped.
        if (still != due.constEnd() && still->contributionMonths == listed.contributionMonths &&
            still->total() == listed.total())
            invoices << *still;
        else
            ++*dropped;
    }
    return invoices;
}

bool ContributionInvoicePanel::isRunning() const
{
    return m_sending->isRunning();
}

void ContributionInvoicePanel::run()
{
    if (isRunning())
        return;
    int dropped = 0;
    const QList<Invoice> invoices = ticked(&dropped);
    // When any row changed, the list is made again and nothing is booked, so the user checks the
    // new list before a second click.
    if (dropped > 0) {
        propose();
        m_status->setText(QStringLiteral("Sinds de lijst gemaakt is, is er iets veranderd bij %1 "
                                         "leden; de lijst is opnieuw gemaakt. Controleer haar en "
                                         "klik nog eens op \"Boeken en versturen\".")
                              .arg(dropped));
        return;
    }
    // Nothing ticked: the method returns without a question.
    if (invoices.isEmpty())
        return;
    // Only the wording of the question depends on whether mail can be sent.
    const bool mail = InvoiceOutput::canMail(m_page);
    const QString question =
        QStringLiteral("%1 contributiefacturen boeken%2?")
            .arg(invoices.size())
            .arg(mail ? QStringLiteral(" en mailen (zonder e-mailadres: afdrukken)")
                      : QStringLiteral(" en als PDF klaarzetten om af te drukken (er is geen "
                                       "e-mailserver ingesteld)"));
    if (!m_page.dialogs().question(&m_page, question, QStringLiteral("Contributiefacturen")))
        return;
    InvoiceSending::Options options;
    // If preparation fails or is refused, the method returns before any control changes.
    if (!InvoiceOutput::prepare(m_page, InvoiceMailTexts::Kind::Invoice, true, &options))
        return;
    m_report->clear();
    m_print->setEnabled(false);
    m_run->setEnabled(false);
    m_stop->setEnabled(true);
    // The bar runs from 0 to the number of invoices handed to the sender.
    m_progress->setRange(0, int(invoices.size()));
    m_progress->setValue(0);
    m_progress->setTextVisible(true);
    m_sending->start(invoices, options);
}

void ContributionInvoicePanel::showProgress(int index, int total, const QString& name)
{
    // The index counts from 0: index 0 of 5 reads "Factuur 1 van 5" while the bar stands at 0.
    m_progress->setValue(index);
    m_status->setText(QStringLiteral("Factuur %1 van %2: %3").arg(index + 1).arg(total).arg(name));
}

void ContributionInvoicePanel::runFinished(const Result& result)
{
    m_stop->setEnabled(false);
    propose(); // who is booked now is due no more
    // Set to the number actually handled, which after a stop can be below the range.
    m_progress->setValue(m_sending->handledCount());
    // An error wins over a stop in the status text.
    const QString outcome = !result ? QStringLiteral("Afgebroken: ") + result.error
                            : m_sending->wasStopped() ? QStringLiteral("Gestopt.")
                                                      : QStringLiteral("Klaar.");
    m_status->setText(outcome);
    m_report->setPlainText(m_sending->summary());
    // Printing is enabled only when this run left invoices without a mail address.
    m_print->setEnabled(!m_sending->toPrint().isEmpty());
    // booked is emitted only when at least one invoice was booked.
    if (!m_sending->booked().isEmpty())
        emit booked();
    if (!result)
        m_page.dialogs().error(&m_page,
                               result.error + QStringLiteral("\n\n") + m_sending->summary());
}

void ContributionInvoicePanel::printLeft()
{
    // Shows the invoices to print from the last run together in one preview.
    InvoiceOutput::preview(m_page, m_sending->toPrint());
}
