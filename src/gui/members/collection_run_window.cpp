/*
 * Lets the user tick months and a collection date, shows which members would be collected and
 * which are left out with a reason, and turns that choice into a bank file plus bookings through
 * the CollectionRun member m_run. Every toggle of a month box and every change of the date calls
 * refreshSelection, which rebuilds m_plan through CollectionSelection and redraws both lists in
 * showPlan. makeFile uses m_plan only to check that it is not empty; it passes the screen's months
 * and date to m_run again. On showing, the page first looks for an unfinished run and for mandate
 * references to change, then fills the selection and the grid of earlier runs. That grid drives
 * the cancel and announce buttons through selectedRun, which maps the current row onto m_runs.
 */
#include "gui/members/collection_run_window.h"

#include "core/amount_format.h"
#include "core/collection/collection_calendar.h"
#include "core/collection/collection_file.h"
#include "core/collection/collection_months.h"
#include "core/collection/collection_selection.h"
#include "core/collection/mandate_store.h"
#include "core/data/data_module.h"
#include "core/members/contribution_marks.h"
#include "core/members/member_filter.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/app/window_payload.h"
#include "gui/mail/mailing_window.h"
#include "gui/members/arrears_window.h"
#include "gui/members/collection_table.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/date_box.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Used for the collection dates in the runs grid and in the message after a file is made; creation
// times use their own format with hours and minutes.
const QString DateFormat = QStringLiteral("dd-MM-yyyy");

// "NL91 ABNA 0417 1643 00": as a statement prints it.
QString grouped(const QString& iban)
{
    // Cuts the IBAN into blocks of four from the left, so any shorter remainder becomes the last
    // block: 18 characters give four blocks of four and one of two. An empty IBAN gives an empty
    // string.
    QStringList parts;
    for (qsizetype at = 0; at < iban.size(); at += 4)
        parts << iban.mid(at, 4);
    return parts.join(QLatin1Char(' '));
}

QString cents(qint64 amount)
{
    // Plan amounts are whole cents, so 1250 is shown as the currency text for 12.50.
    return AmountFormat::currency(double(amount) / 100.0);
}

} // namespace

CollectionRunWindow::CollectionRunWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Contributie-incasso"),
           QString::fromLatin1(HelpHeading), parent)
{
    // The bottom row gets shortcuts to the arrears window and the mailing window.
    BottomRow bottom;
    bottom.shortcuts = {{"arrearsShortcut", " Achterstallig ", WindowId::of<ArrearsWindow>()},
                        {"mailingShortcut", " Mailing ", WindowId::of<MailingWindow>()}};
    // The connections below need the buttons and grid that buildContent creates, so they must come
    // after this call.
    buildFrame(buildContent(), bottom);
    connect(m_make, &QPushButton::clicked, this, &CollectionRunWindow::makeFile);
    connect(m_cancel, &QPushButton::clicked, this, &CollectionRunWindow::cancelRun);
    connect(m_announce, &QPushButton::clicked, this, &CollectionRunWindow::announceRun);
    // Keeps the enabled state of cancel and announce in step with the run chosen in the grid.
    connect(m_runGrid, &QTableWidget::currentCellChanged, this,
            &CollectionRunWindow::showRunButtons);
}

QWidget* CollectionRunWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->addWidget(buildChoice(content));

    auto* lists = new QHBoxLayout;
    auto* collectBox = new QGroupBox(QStringLiteral(" TE INCASSEREN "), content);
    auto* collectColumn = new QVBoxLayout(collectBox);
    // Column order matters: showPlan right-aligns indices 1 and 3 (LidNr and Bedrag), so a change
    // of headings must change those indices too.
    m_collect = new CollectionTable(QStringLiteral("collectGrid"),
                                    {QStringLiteral("Naam"), QStringLiteral("LidNr"),
                                     QStringLiteral("IBAN"), QStringLiteral("Bedrag"),
                                     QStringLiteral("Type"), QStringLiteral("Maanden")},
                                    collectBox);
    collectColumn->addWidget(m_collect);
    m_totals = boldLabel(QString(), collectBox);
    m_totals->setObjectName(QStringLiteral("totalsLabel"));
    collectColumn->addWidget(m_totals);
    // The members to collect get three parts of the width and the left-out list two.
    lists->addWidget(collectBox, 3);

    auto* leftOutBox = new QGroupBox(QStringLiteral(" NIET GEÏNCASSEERD "), content);
    auto* leftOutColumn = new QVBoxLayout(leftOutBox);
    m_leftOut = new CollectionTable(
        QStringLiteral("leftOutGrid"),
        {QStringLiteral("Naam"), QStringLiteral("LidNr"), QStringLiteral("Reden")}, leftOutBox);
    leftOutColumn->addWidget(m_leftOut);
    lists->addWidget(leftOutBox, 2);
    // The two lists take three parts of the height against two for the earlier runs below.
    column->addLayout(lists, 3);

    auto* makeRow = new QHBoxLayout;
    m_make = postButton(QStringLiteral(" Maak incassobestand "), content,
                        QStringLiteral("makeFileButton"));
    makeRow->addWidget(m_make);
    makeRow->addWidget(new QLabel(QStringLiteral("Schrijft het bestand voor de bank en boekt per "
                                                 "lid de contributie naar 211 (te ontvangen)."),
                                  content),
                       1);
    column->addLayout(makeRow);
    column->addWidget(buildRuns(content), 2);
    return content;
}

QWidget* CollectionRunWindow::buildChoice(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral(" KEUZE "), parent);
    auto* row = new QHBoxLayout(box);
    auto* monthGrid = new QGridLayout;
    monthGrid->setHorizontalSpacing(10);
    monthGrid->setVerticalSpacing(2);
    const QStringList& names = ContributionMarks::monthNames();
    // Index month − 1 in m_months is that month's box, and chosenMonths relies on this order. Two
    // rows of six: month 7 lands in row 1, column 0.
    for (int month = 1; month <= 12; ++month) {
        auto* check = new QCheckBox(names[month - 1], box);
        check->setObjectName(QStringLiteral("monthCheck%1").arg(month));
        connect(check, &QCheckBox::toggled, this, &CollectionRunWindow::refreshSelection);
        monthGrid->addWidget(check, (month - 1) / 6, (month - 1) % 6);
        m_months << check;
    }
    row->addWidget(boldLabel(QStringLiteral("Maanden:"), box));
    row->addLayout(monthGrid);
    row->addSpacing(20);
    auto* dateColumn = new QVBoxLayout;
    dateColumn->addWidget(boldLabel(QStringLiteral("Incassodatum:"), box));
    // Starts on the date CollectionCalendar proposes from today and the creditor's lead days;
    // onShow checks it again each time the page is shown.
    m_date =
        new DateBox(CollectionCalendar::proposal(QDate::currentDate(), creditor().leadDays), box);
    m_date->setObjectName(QStringLiteral("collectionDate"));
    // A new date can change who is due or allowed, so the selection is made again.
    connect(m_date, &QDateEdit::dateChanged, this, &CollectionRunWindow::refreshSelection);
    dateColumn->addWidget(m_date);
    row->addLayout(dateColumn);
    // Holds the error of the last selection in red and is emptied when a selection succeeds.
    m_message = new QLabel(box);
    m_message->setObjectName(QStringLiteral("selectionMessage"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color:#b00000;"));
    row->addWidget(m_message, 1);
    return box;
}

QWidget* CollectionRunWindow::buildRuns(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral(" EERDERE INCASSO'S "), parent);
    auto* row = new QHBoxLayout(box);
    // Nr, Leden and Totaal (columns 0, 4 and 5) are right-aligned in showRuns.
    m_runGrid = new CollectionTable(QStringLiteral("runsGrid"),
                                    {QStringLiteral("Nr"), QStringLiteral("Aangemaakt"),
                                     QStringLiteral("Incassodatum"), QStringLiteral("Maanden"),
                                     QStringLiteral("Leden"), QStringLiteral("Totaal"),
                                     QStringLiteral("Status")},
                                    box);
    row->addWidget(m_runGrid, 1);
    auto* buttons = new QVBoxLayout;
    m_cancel = new ColourButton(QStringLiteral(" Annuleren "), box);
    m_cancel->setObjectName(QStringLiteral("cancelRunButton"));
    m_cancel->setToolTip(QStringLiteral("Boekt het gekozen incasso terug zolang niets ervan is "
                                        "ontvangen"));
    m_announce = new ColourButton(QStringLiteral(" Aankondiging mailen "), box);
    m_announce->setObjectName(QStringLiteral("announceButton"));
    m_announce->setToolTip(QStringLiteral("Opent de mailing met precies de leden van het gekozen "
                                          "incasso"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_announce);
    buttons->addStretch(1);
    row->addLayout(buttons);
    return box;
}

void CollectionRunWindow::onShow()
{
    refreshTitle();
    showLastNumber();
    const QDate today = QDate::currentDate();
    // A date left in the box may no longer pass the check against today and the lead days, for
    // instance when the page stayed open for days; it is then replaced by a new proposal. Signals
    // are blocked because refreshSelection runs once further down.
    if (const int lead = creditor().leadDays;
        !CollectionCalendar::check(m_date->date(), today, lead)) {
        const QSignalBlocker blocker(m_date);
        m_date->setDate(CollectionCalendar::proposal(today, lead));
    }
    // Repair comes before the selection, so the lists show the state after any repair.
    checkRunFiles();
    tellReferencesToChange();
    // The boxes keep their ticks between showings; only when none is ticked is the current month
    // ticked, blocked so that the single refresh below does the work.
    if (chosenMonths().isEmpty()) {
        const QSignalBlocker blocker(m_months[QDate::currentDate().month() - 1]);
        m_months[QDate::currentDate().month() - 1]->setChecked(true);
    }
    refreshSelection();
    showRuns();
}

// A run killed half way is put right before anything else is done here.
void CollectionRunWindow::checkRunFiles()
{
    QList<CollectionFile::Finding> findings;
    // Nothing is asked when the inspection fails or finds nothing.
    if (!runAction([&] { return CollectionFile::inspect(m_data.Database1, &findings); }) ||
        findings.isEmpty())
        return;
    // When the user declines, the findings stay and are found again the next time the page is
    // shown.
    if (!dialogs().question(this,
                            QStringLiteral("Een eerder incasso is niet afgemaakt:\n%1\n\nNu "
                                           "herstellen? Zolang dat niet is gedaan, kan er geen "
                                           "nieuw incassobestand worden gemaakt.")
                                .arg(CollectionFile::describe(findings)),
                            QStringLiteral("Incassobestand herstellen")))
        return;
    // Repair receives the same findings that were shown to the user.
    runAction([&] { return CollectionFile::repair(m_data.Database1, findings); });
}

// References stored before they were checked go out only once changed; said once.
void CollectionRunWindow::tellReferencesToChange()
{
    const QString list = MandateStore(m_data.Database1).referencesNotice();
    // An empty notice means no reference needs changing and no dialog is shown.
    if (list.isEmpty())
        return;
    dialogs().information(this,
                          QStringLiteral("Deze machtigingskenmerken zou de bank anders "
                                         "ontvangen dan ze zijn opgeslagen. Deze leden worden "
                                         "niet geïncasseerd tot het kenmerk bij de machtiging "
                                         "is aangepast (en de leden het nieuwe kenmerk weten):"
                                         "\n%1")
                              .arg(list),
                          QStringLiteral("Machtigingskenmerken"));
}

// Returns the ticked months as numbers 1 to 12 in ascending order: January and March ticked give
// {1, 3}, and none ticked gives an empty list.
QList<int> CollectionRunWindow::chosenMonths() const
{
    QList<int> months;
    for (int month = 1; month <= m_months.size(); ++month)
        if (m_months[month - 1]->isChecked())
            months << month;
    return months;
}

CreditorSettings CollectionRunWindow::creditor() const
{
    // Loaded from the database on each call, so settings changed elsewhere count; several actions
    // call this more than once.
    return CreditorSettings::load(m_data.Database1, m_settings.AssociationName());
}

void CollectionRunWindow::refreshSelection()
{
    // Reset first so that a failed selection cannot leave members of an earlier plan on screen.
    m_plan = CollectionPlan();
    const Result selected =
        CollectionSelection(m_data.Database1, creditor())
            .select(chosenMonths(), m_date->date(), QDate::currentDate(), &m_plan);
    // An empty text clears an earlier error; showPlan runs in both cases.
    m_message->setText(selected ? QString() : selected.error);
    showPlan();
}

void CollectionRunWindow::showPlan()
{
    QList<QStringList> rows;
    for (const CollectionItem& item : std::as_const(m_plan.collect))
        rows << QStringList{item.listName(),
                            QString::number(item.memberNumber),
                            grouped(item.iban),
                            cents(item.amountCents),
                            sequenceCode(item.sequence),
                            CollectionMonths::shortNames(item.months)};
    // Right-aligns LidNr and Bedrag.
    m_collect->setRows(rows, {1, 3});
    rows.clear();
    for (const CollectionItem& item : std::as_const(m_plan.leftOut))
        rows << QStringList{item.listName(), QString::number(item.memberNumber), item.reason};
    m_leftOut->setRows(rows, {1});
    m_totals->setText(QStringLiteral("Te incasseren: %1 leden, totaal %2")
                          .arg(m_plan.collect.size())
                          .arg(cents(m_plan.totalCents())));
    // Matches the guard at the start of makeFile.
    m_make->setEnabled(!m_plan.collect.isEmpty());
}

void CollectionRunWindow::showRuns()
{
    // Reloaded after every make and cancel, so the grid and m_runs always hold the same rows in
    // the same order.
    m_runs = CollectionRun::runs(m_data);
    QList<QStringList> rows;
    for (const CollectionRunRecord& run : std::as_const(m_runs))
        rows << QStringList{QString::number(run.runId),
                            run.created.toString(QStringLiteral("dd-MM-yyyy hh:mm")),
                            run.collectionDate.toString(DateFormat),
                            CollectionMonths::shortNames(run.months),
                            QString::number(run.count),
                            AmountFormat::currency(run.total),
                            run.status};
    m_runGrid->setRows(rows, {0, 4, 5});
    // Selects the first run as returned by CollectionRun::runs.
    if (!m_runs.isEmpty())
        m_runGrid->selectRow(0);
    // Called directly because selecting a row that was already current emits no change, and an
    // empty list selects nothing.
    showRunButtons();
}

void CollectionRunWindow::showRunButtons()
{
    const int row = m_runGrid->currentRow();
    // currentRow is −1 when no row is current.
    const bool chosen = row >= 0 && row < m_runs.size();
    // A cancelled run has nothing left to undo nor to announce.
    const bool active = chosen && !m_runs[row].isCancelled();
    m_cancel->setEnabled(active);
    m_announce->setEnabled(active);
}

int CollectionRunWindow::selectedRun() const
{
    const int row = m_runGrid->currentRow();
    return row >= 0 && row < m_runs.size() ? m_runs[row].runId : 0;
}

void CollectionRunWindow::makeFile()
{
    // Also guards against a call while the plan is empty.
    if (m_plan.collect.isEmpty())
        return;
    const QString suggested =
        QDir(m_settings.DataDirectory())
            .filePath(QStringLiteral("incasso-%1.xml").arg(m_date->date().toString("yyyy-MM-dd")));
    const QString fileName =
        dialogs().getSaveFileName(this, QStringLiteral("Incassobestand opslaan"), suggested,
                                  QStringLiteral("Incassobestand (*.xml)"));
    // An empty name means the save dialog was cancelled.
    if (fileName.isEmpty())
        return;
    // The request carries the months and date on screen, not the plan shown, and its own today and
    // now.
    CollectionRun::Request request;
    request.months = chosenMonths();
    request.collectionDate = m_date->date();
    request.today = QDate::currentDate();
    request.now = QDateTime::currentDateTime();
    request.associationName = m_settings.AssociationName();
    request.CombinedGroup440 = m_settings.options().CombinedGroup440;
    // Filled by make with what was actually written; the message below counts from it rather than
    // from m_plan.
    CollectionPlan done;
    const Result result = runAction([&] { return m_run.make(request, fileName, &done); });
    // Both lists are redrawn whether make succeeded or not, so the screen follows the database
    // after the attempt.
    refreshSelection();
    showRuns();
    if (!result)
        return;
    showLastNumber(result.lastJournalNumber);
    // Read again so the deadline uses the current lead days.
    const int lead = creditor().leadDays;
    dialogs().information(
        this, QStringLiteral("Het incassobestand %1 is gemaakt: %2 leden, totaal %3. Lever het "
                             "bij de bank aan vóór %4: %5 bankwerkdagen vóór de incassodatum %6.")
                  .arg(QDir::toNativeSeparators(fileName))
                  .arg(done.collect.size())
                  .arg(cents(done.totalCents()))
                  .arg(CollectionCalendar::deliveryDeadline(done.collectionDate, lead)
                           .toString(DateFormat))
                  .arg(lead)
                  .arg(done.collectionDate.toString(DateFormat)));
}

// Undoing a run books every entry back and marks its months as unpaid again, so those members can
// be selected once more.
void CollectionRunWindow::cancelRun()
{
    const int runId = selectedRun();
    if (runId == 0)
        return;
    if (!dialogs().question(this,
                            QStringLiteral("Incasso %1 annuleren? Elke boeking ervan wordt "
                                           "tegengeboekt en de maanden worden weer als "
                                           "onbetaald gemarkeerd. Lever het bestand dan niet "
                                           "(meer) bij de bank aan.")
                                .arg(runId),
                            QStringLiteral("Incasso annuleren")))
        return;
    // The reversal is dated today and follows the CombinedGroup440 option, like makeFile.
    const Result result = runAction([&] {
        return m_run.cancel(runId, QDate::currentDate(), m_settings.options().CombinedGroup440);
    });
    // Redrawn whether the cancel succeeded or not.
    refreshSelection();
    showRuns();
    if (result)
        showLastNumber(result.lastJournalNumber);
}

void CollectionRunWindow::announceRun()
{
    const int runId = selectedRun();
    if (runId == 0)
        return;
    // The member table is filtered to exactly the run's members before the mailing opens; if that
    // filter fails, no mailing opens.
    if (!runAction([&] {
            return MemberFilter::applyNumbers(m_data.ledentabel,
                                              CollectionRun::members(m_data, runId));
        }))
        return;
    // The payload carries the announcement text built for this run.
    openWindow(WindowId::of<MailingWindow>(),
               WindowPayload{CollectionRun::announcement(m_data, runId), {}});
}
