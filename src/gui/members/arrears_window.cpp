/*
 * Lists members behind on contribution up to a chosen month, and below them the invoices past
 * their due date. refresh reads the filter boxes, applies or clears the member filter on the
 * member table, gathers the remaining row ids and lets ArrearsOverview::compute fill m_lines;
 * showLines and showOverdue then fill the two grids. Printing, the CSV file and the member mailing
 * all work from m_lines, while the invoice reminder button hands m_overdue to one InvoiceSending
 * that reports back through its progress and finished signals. While that sending runs, the window
 * refuses to close and the invoice button stays disabled.
 */
#include "gui/members/arrears_window.h"

#include "gui/app/dialogs.h"
#include "gui/members/invoice_output.h"
#include "gui/members/member_filter_boxes.h"

#include "core/amount_format.h"
#include "core/collection/arrears_overview.h"
#include "core/collection/collection_months.h"
#include "core/data/data_module.h"
#include "core/invoicemail/invoice_sending.h"
#include "core/invoices/invoice_store.h"
#include "core/members/contribution_marks.h"
#include "core/members/member_fields.h"
#include "core/members/member_filter.h"
#include "core/settings/settings.h"
#include "core/store/table.h"
#include "gui/app/window_payload.h"
#include "gui/mail/mailing_window.h"
#include "gui/members/collection_run_window.h"
#include "gui/members/collection_table.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/filter_message.h"
#include "report/definitions/arrears_report.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

ArrearsWindow::ArrearsWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Achterstallige contributie"),
           QString::fromLatin1(HelpHeading), parent)
{
    // No last-number field on the bottom row, only a shortcut that opens the collection run
    // window.
    BottomRow bottom;
    bottom.lastNumber = false;
    bottom.shortcuts = {{"collectionShortcut", " Incasso ", WindowId::of<CollectionRunWindow>()}};
    // One sender lives as long as the window, so canClose, showOverdue and mailInvoiceReminders
    // can all ask it whether a run is going on.
    m_reminders = new InvoiceSending(context.data, context.ledger, this);
    connect(
        m_reminders, &InvoiceSending::progress, this,
        [this](int index, int total, const QString& name) {
            // The index counts from zero, so the first of five invoices shows as "Herinnering 1
            // van 5".
            m_reminderStatus->setText(
                QStringLiteral("Herinnering %1 van %2: %3").arg(index + 1).arg(total).arg(name));
        });
    connect(m_reminders, &InvoiceSending::finished, this, &ArrearsWindow::remindersFinished);
    buildFrame(buildContent(), bottom);
}

QWidget* ArrearsWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    auto* listColumn = new QVBoxLayout;
    // Holds one row per ArrearsLine; showLines fills it.
    m_grid =
        new CollectionTable(QStringLiteral("arrearsGrid"),
                            {QStringLiteral("Naam"), QStringLiteral("LidNr"),
                             QStringLiteral("Aantal"), QStringLiteral("Per maand"),
                             QStringLiteral("Te betalen"), QStringLiteral("Onbetaalde maanden")},
                            content);
    m_grid->setMinimumWidth(620);
    // Two lists, each with a "Herinnering mailen" of its own: the headings say which is which.
    listColumn->addWidget(
        boldLabel(QStringLiteral("Leden met achterstallige contributie"), content));
    // The stretch factors 3 and 2 give the member list three fifths of the spare height and the
    // overdue invoices two fifths.
    listColumn->addWidget(m_grid, 3);
    m_totals = boldLabel(QString(), content);
    m_totals->setObjectName(QStringLiteral("totalsLabel"));
    listColumn->addWidget(m_totals);
    listColumn->addWidget(buildOverdue(content), 2);
    row->addLayout(listColumn, 1);
    auto* side = new QVBoxLayout;
    auto* monthBox = new QGroupBox(QStringLiteral(" T/M MAAND "), content);
    auto* monthRow = new QHBoxLayout(monthBox);
    m_month = new QComboBox(monthBox);
    m_month->setObjectName(QStringLiteral("upToMonth"));
    m_month->addItems(ContributionMarks::monthNames());
    // Index is month minus one, so March selects index 2; refresh and print add the one back. It
    // is set before the connect below, so building the window does not start a refresh.
    m_month->setCurrentIndex(QDate::currentDate().month() - 1);
    connect(m_month, &QComboBox::currentIndexChanged, this, &ArrearsWindow::refresh);
    monthRow->addWidget(m_month);
    side->addWidget(monthBox);
    side->addWidget(buildFilterPanel(content));
    side->addWidget(buildButtons(content));
    side->addStretch(1);
    row->addLayout(side);
    return content;
}

QWidget* ArrearsWindow::buildFilterPanel(QWidget* parent)
{
    auto* panel = new QGroupBox(QStringLiteral("  FILTER  "), parent);
    panel->setObjectName(QStringLiteral("filterPanel"));
    auto* grid = new QGridLayout(panel);
    // The lambda handed over is how the filter boxes bring refresh back into play.
    m_boxes = MemberFilterBoxes::add(panel, grid, [this] { refresh(); });
    m_filterMessage = new FilterMessage(panel);
    m_filterMessage->setWordWrap(true);
    // MemberFilterBoxes::Rows is the first row below the boxes; the message spans both grid
    // columns there.
    grid->addWidget(m_filterMessage, MemberFilterBoxes::Rows, 0, 1, 2);
    return panel;
}

QWidget* ArrearsWindow::buildButtons(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    m_print = new ColourButton(QStringLiteral(" Afdrukken "), panel);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_csv = new ColourButton(QStringLiteral(" Opslaan als CSV "), panel);
    m_csv->setObjectName(QStringLiteral("csvButton"));
    m_mail = new ColourButton(QStringLiteral(" Herinnering mailen "), panel);
    m_mail->setObjectName(QStringLiteral("reminderButton"));
    m_mail->setToolTip(QStringLiteral("Opent de mailing met precies deze leden; <achterstand> "
                                      "vult per lid de maanden en het bedrag in"));
    connect(m_print, &QPushButton::clicked, this, &ArrearsWindow::print);
    connect(m_csv, &QPushButton::clicked, this, &ArrearsWindow::saveCsv);
    connect(m_mail, &QPushButton::clicked, this, &ArrearsWindow::mailReminder);
    // showLines enables or disables these three together, since all three need the lines.
    for (ColourButton* button : {m_print, m_csv, m_mail})
        column->addWidget(button);
    return panel;
}

QWidget* ArrearsWindow::buildOverdue(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 6, 0, 0);
    column->addWidget(boldLabel(QStringLiteral("Facturen over de vervaldatum"), panel));
    m_overdueGrid = new CollectionTable(QStringLiteral("overdueGrid"),
                                        {QStringLiteral("Factuur"), QStringLiteral("Debiteur"),
                                         QStringLiteral("Vervaldatum"), QStringLiteral("Dagen"),
                                         QStringLiteral("Open"), QStringLiteral("E-mail"),
                                         QStringLiteral("Herinnerd")},
                                        panel);
    m_overdueGrid->setMinimumHeight(90);
    column->addWidget(m_overdueGrid, 1);
    auto* foot = new QHBoxLayout;
    m_overdueTotals = boldLabel(QString(), panel);
    m_overdueTotals->setObjectName(QStringLiteral("overdueTotalsLabel"));
    foot->addWidget(m_overdueTotals, 1);
    m_reminderStatus = new QLabel(panel);
    m_reminderStatus->setObjectName(QStringLiteral("reminderStatus"));
    foot->addWidget(m_reminderStatus, 1);
    // Its enabled state is set in showOverdue and switched off in mailInvoiceReminders while a
    // sending runs.
    m_invoiceReminder = new ColourButton(QStringLiteral(" Herinnering mailen "), panel);
    m_invoiceReminder->setObjectName(QStringLiteral("invoiceReminderButton"));
    m_invoiceReminder->setToolTip(QStringLiteral(
        "Mailt elke factuur in deze lijst opnieuw als PDF, met de herinneringstekst uit "
        "Facturen, Mailteksten; zonder e-mailadres komt de factuur klaar om af te drukken"));
    connect(m_invoiceReminder, &QPushButton::clicked, this, &ArrearsWindow::mailInvoiceReminders);
    foot->addWidget(m_invoiceReminder);
    column->addLayout(foot);
    return panel;
}

void ArrearsWindow::onShow()
{
    refreshTitle();
    refresh();
}

void ArrearsWindow::onActivate()
{
    // Back from the mailing, which took its own filter away.
    refresh();
}

// Returning false keeps the window open for as long as the sender reports it is running.
bool ArrearsWindow::canClose()
{
    // Closing in the middle of the reminders would lose track of what was mailed.
    return !m_reminders->isRunning();
}

void ArrearsWindow::onClose()
{
    for (QLineEdit* box : std::as_const(m_boxes)) {
        // The blocker silences each box while it is cleared, so clearing does not set off its
        // change signals.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_filterMessage->clearMessage();
    // Leaves the shared member table unfiltered once this window is gone.
    MemberFilter::clear(m_data.ledentabel);
}

// Walks the member table by position, which holds only the filtered members at this point, and
// collects their row ids. Moving changes the table's current row, so the old one is restored when
// there was one (id zero or more). Rows that cannot be reached are skipped.
QList<qint64> ArrearsWindow::filteredRows()
{
    Table& members = m_data.ledentabel;
    QList<qint64> rows;
    const qint64 current = members.currentRowId();
    for (int row = 0; row < members.recordCount(); ++row)
        if (members.moveToRow(row))
            rows << members.currentRowId();
    if (current >= 0)
        members.moveToRowId(current);
    return rows;
}

// Any non-empty box counts as filtering. With all boxes empty the filter is cleared and compute
// gets a null set, meaning no limit. The month passed is index plus one, e.g. index 2 gives month
// 3.
void ArrearsWindow::refresh()
{
    QStringList values;
    for (const QLineEdit* box : std::as_const(m_boxes))
        values << box->text();
    Table& members = m_data.ledentabel;
    const bool filtered = std::any_of(values.cbegin(), values.cend(),
                                      [](const QString& value) { return !value.isEmpty(); });
    if (filtered)
        m_filterMessage->showResult(
            MemberFilter::apply(members, MemberFields::contributionFilterFields(), values));
    else {
        m_filterMessage->clearMessage();
        MemberFilter::clear(members);
    }
    // When a filter matches nobody, compute still gets a pointer, but to an empty set, not null.
    const QList<qint64> rows = filtered ? filteredRows() : QList<qint64>();
    const QSet<qint64> only(rows.cbegin(), rows.cend());
    const Result computed = ArrearsOverview::compute(m_data.Database1, m_month->currentIndex() + 1,
                                                     filtered ? &only : nullptr, &m_lines);
    // A failed compute replaces the filter result in the message; the grids are still redrawn from
    // whatever m_lines holds.
    if (!computed)
        m_filterMessage->showResult(computed);
    showLines();
    showOverdue();
}

// Reads open and partly paid invoices and keeps those overdue today. The day count runs from the
// due date to today, e.g. due the 1st and today the 11th gives 10. A read error goes to the filter
// message.
void ArrearsWindow::showOverdue()
{
    InvoiceFilter filter;
    filter.statuses = {InvoiceStatus::Open, InvoiceStatus::PartlyPaid};
    Result read = Result::success();
    const QDate today = QDate::currentDate();
    m_overdue.clear();
    for (const Invoice& invoice : InvoiceStore(m_data.Database1).list(filter, &read))
        if (invoice.isOverdue(today))
            m_overdue << invoice;
    if (!read)
        m_filterMessage->showResult(read);
    QList<QStringList> rows;
    for (const Invoice& invoice : std::as_const(m_overdue))
        rows << QStringList{invoice.number,
                            invoice.debtor.name,
                            invoice.dueDate.toString(QStringLiteral("dd-MM-yyyy")),
                            QString::number(invoice.dueDate.daysTo(today)),
                            invoice.open.currency(),
                            invoice.debtor.email.contains(QLatin1Char('@'))
                                ? invoice.debtor.email
                                : QStringLiteral("afdrukken"),
                            invoice.remindedText()};
    // Indexes 3 and 4 are the Dagen and Open columns.
    m_overdueGrid->setRows(rows, {3, 4});
    m_overdueTotals->setText(QStringLiteral("%1, open %2")
                                 .arg(InvoiceOutput::countText(int(m_overdue.size())))
                                 .arg(InvoiceStore::totalOpen(m_overdue).currency()));
    // This is also how the button comes back on after a sending ends, since remindersFinished
    // calls showOverdue.
    m_invoiceReminder->setEnabled(!m_overdue.isEmpty() && !m_reminders->isRunning());
}

void ArrearsWindow::mailInvoiceReminders()
{
    // Returns at once when there is nothing overdue or a run is already going.
    if (m_overdue.isEmpty() || m_reminders->isRunning())
        return;
    // The question text depends on this: with no mail server set, every invoice is only readied
    // for printing.
    const bool mail = InvoiceOutput::canMail(*this);
    if (!dialogs().question(
            this,
            QStringLiteral("Een herinnering %1 voor %2 facturen over de vervaldatum?")
                .arg(mail ? QStringLiteral("mailen (zonder e-mailadres: afdrukken)")
                          : QStringLiteral("klaarzetten om af te drukken (er is geen "
                                           "e-mailserver ingesteld)"))
                .arg(m_overdue.size()),
            QStringLiteral("Herinnering mailen")))
        return;
    InvoiceSending::Options options;
    // A false result from prepare stops here, leaving the button as it was.
    if (!InvoiceOutput::prepare(*this, InvoiceMailTexts::Kind::Reminder, true, &options))
        return;
    // Disabled before starting so a second click cannot start a second run on the same list.
    m_invoiceReminder->setEnabled(false);
    m_reminders->start(m_overdue, options);
}

void ArrearsWindow::remindersFinished(const Result& result)
{
    // Counts come from the sender's own lists of mailed and to-print invoices.
    m_reminderStatus->setText(QStringLiteral("Herinneringen: %1 gemaild, %2 af te drukken.")
                                  .arg(m_reminders->mailed().size())
                                  .arg(m_reminders->toPrint().size()));
    // Re-reads the invoices so the Herinnerd column and the button state reflect the run.
    showOverdue();
    // On failure the error is shown with the sender's summary and no print previews open.
    if (!result)
        return reportFailure(result.error + QStringLiteral("\n\n") + m_reminders->summary());
    // Each invoice without a usable address opens in its own preview.
    for (const Invoice& invoice : m_reminders->toPrint())
        InvoiceOutput::preview(*this, invoice);
}

// Aantal is the number of unpaid months of a member, and Te betalen is what line.due() gives for
// it. The totals label sums members, months and amount over all lines.
void ArrearsWindow::showLines()
{
    QList<QStringList> rows;
    for (const ArrearsLine& line : std::as_const(m_lines))
        rows << QStringList{line.name,
                            QString::number(line.memberNumber),
                            QString::number(line.months.size()),
                            AmountFormat::currency(line.monthlyAmount),
                            AmountFormat::currency(line.due()),
                            CollectionMonths::shortNames(line.months)};
    // Indexes 1 to 4 are the member number, count, monthly amount and amount due.
    m_grid->setRows(rows, {1, 2, 3, 4});
    m_totals->setText(QStringLiteral("%1 leden, %2 maanden onbetaald, totaal %3")
                          .arg(m_lines.size())
                          .arg(ArrearsOverview::monthCount(m_lines))
                          .arg(AmountFormat::currency(ArrearsOverview::total(m_lines))));
    // With no lines there is nothing to print, save or mail, so all three go grey.
    for (ColourButton* button : {m_print, m_csv, m_mail})
        button->setEnabled(!m_lines.isEmpty());
}

void ArrearsWindow::print()
{
    ArrearsReport report(m_settings);
    // Uses the same month number as the computation in refresh, so the report heading matches the
    // list.
    report.setLines(m_lines, m_month->currentIndex() + 1);
    ReportPreviewDialog::previewOrExplain(report, *this);
}

void ArrearsWindow::saveCsv()
{
    // Suggests achterstallig.csv in the data directory; a cancelled dialog gives an empty name and
    // nothing is written.
    const QString fileName = dialogs().getSaveFileName(
        this, QStringLiteral("Achterstallige contributie opslaan"),
        QDir(m_settings.DataDirectory()).filePath(QStringLiteral("achterstallig.csv")),
        QStringLiteral("CSV-bestand (*.csv)"));
    if (fileName.isEmpty())
        return;
    // runAction gets the result of writing the file.
    runAction([&] { return ArrearsOverview::writeCsv(fileName, m_lines); });
}

void ArrearsWindow::mailReminder()
{
    // Narrows the member table to exactly the members in the lines; if that fails the mailing does
    // not open.
    if (!runAction([&] {
            return MemberFilter::applyNumbers(m_data.ledentabel,
                                              ArrearsOverview::memberNumbers(m_lines));
        }))
        return;
    // The extras built from the lines go along in the payload, which the tooltip describes as what
    // fills <achterstand> per member; onActivate refreshes afterwards.
    openWindow(WindowId::of<MailingWindow>(), WindowPayload{ArrearsOverview::extras(m_lines), {}});
}
