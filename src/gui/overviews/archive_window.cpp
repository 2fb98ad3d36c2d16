/*
 * Lists the closed years whose archive files sit beside the current books, latest year first, and
 * lets the treasurer show one read-only or return to the current year. Through m_view it switches
 * which year the program shows, then calls m_changed and showState so the rest of the program and
 * this page follow. A second panel lists archives older than the retention term that were not kept
 * this session. Deleting one is refused while an archive is shown and asks for confirmation first.
 * readYears rebuilds both lists, and fillExpired must run after m_years is sorted.
 */
#include "gui/overviews/archive_window.h"

#include "core/archive/archive_folder.h"
#include "core/archive/archive_list.h"
#include "core/archive/archive_retention.h"
#include "core/archive/archive_retention_term.h"
#include "core/archiveview/archived_year_view.h"
#include "core/data/data_module.h"
#include "gui/app/dialogs.h"
#include "gui/app/read_only_lock.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/widgets/colour_button.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Makes a read-only cell, vertically centred. Callers pass the horizontal alignment, left by
// default.
QStandardItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QString dateText(const QDate& date)
{
    // A year without a known closing date reads "onbekend" instead of an empty cell.
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy"))
                          : QStringLiteral("onbekend");
}

QString ledgerText(const ArchivedYear& year)
{
    // An unbalanced ledger shows its total as the difference.
    return year.inBalance() ? QStringLiteral("in balans")
                            : QStringLiteral("verschil %1").arg(year.ledgerTotal().currency());
}

QTableView* makeGrid(const QString& name, QStandardItemModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the list for the buttons; the arrows move through the years.
    grid->setTabKeyNavigation(false);
    return grid;
}
} // namespace

ArchiveWindow::ArchiveWindow(PageContext& context, ArchivedYearView& view,
                             std::function<void()> changed, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Archief"),
           QString::fromLatin1(HelpHeading), parent),
      m_view(view), m_changed(std::move(changed))
{
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(buildContent(), bottom);
}

QWidget* ArchiveWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(boldLabel(QStringLiteral("Afgesloten jaren"), content));
    column->addWidget(new QLabel(
        QStringLiteral("Bij het afsluiten van een jaar wordt de hele administratie van dat jaar "
                       "bewaard. Een geopend archief wordt alleen gelezen: er kan niets in worden "
                       "geboekt of veranderd."),
        content));
    m_model = new QStandardItemModel(0, 6, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Jaar"), QStringLiteral("Afgesloten op"),
                                        QStringLiteral("Journaalregels"), QStringLiteral("Debet"),
                                        QStringLiteral("Credit"), QStringLiteral("Grootboek")});
    m_grid = makeGrid(QStringLiteral("archiveGrid"), m_model, content);
    m_grid->setMinimumHeight(160);
    // The last column, the ledger state, is stretched by makeGrid, so only the first five get
    // widths.
    for (int columnIndex = 0; columnIndex < 5; ++columnIndex)
        m_grid->setColumnWidth(columnIndex, columnIndex == 0 ? 70 : 130);
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openYear(index.row()); });
    // Enter on a year opens it, as a double click does.
    connect(m_grid, &QTableView::activated, this,
            [this](const QModelIndex& index) { openYear(index.row()); });
    column->addWidget(m_grid, 1);
    m_empty =
        new QLabel(QStringLiteral("Er is nog geen jaar afgesloten: het archief is leeg."), content);
    m_empty->setObjectName(QStringLiteral("emptyLabel"));
    column->addWidget(m_empty);

    auto* buttons = new QHBoxLayout;
    m_open = new ColourButton(QStringLiteral("  &Jaar bekijken  "), content);
    m_open->setObjectName(QStringLiteral("openButton"));
    m_open->setToolTip(QStringLiteral("Toont het gekozen jaar in de overzichten, alleen lezen"));
    m_back = new ColourButton(QStringLiteral("  &Terug naar het lopende jaar  "), content);
    m_back->setObjectName(QStringLiteral("currentYearButton"));
    for (ColourButton* button : {m_open, m_back}) {
        ReadOnlyLock::markSafe(button);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Without a chosen row, selectedRow may give -1, which openYear answers with a message.
    connect(m_open, &QPushButton::clicked, this, [this] { openYear(selectedRow(m_grid)); });
    connect(m_back, &QPushButton::clicked, this, &ArchiveWindow::showCurrentYear);
    m_shown = boldLabel(QString(), content);
    m_shown->setObjectName(QStringLiteral("shownLabel"));
    column->addWidget(m_shown);
    column->addWidget(buildExpired(content));
    return content;
}

QWidget* ArchiveWindow::buildExpired(QWidget* parent)
{
    auto* panel = new QGroupBox(QStringLiteral("Ouder dan de bewaartermijn"), parent);
    panel->setObjectName(QStringLiteral("expiredPanel"));
    m_expiredPanel = panel;
    auto* column = new QVBoxLayout(panel);
    m_expiredCaption = new QLabel(panel);
    m_expiredCaption->setObjectName(QStringLiteral("expiredCaption"));
    m_expiredCaption->setWordWrap(true);
    column->addWidget(m_expiredCaption);
    m_expiredModel = new QStandardItemModel(0, 2, this);
    m_expiredModel->setHorizontalHeaderLabels(
        {QStringLiteral("Jaar"), QStringLiteral("Afgesloten op")});
    m_expiredGrid = makeGrid(QStringLiteral("expiredGrid"), m_expiredModel, panel);
    m_expiredGrid->setMaximumHeight(110);
    column->addWidget(m_expiredGrid);
    auto* buttons = new QHBoxLayout;
    m_delete = new ColourButton(QStringLiteral("  &Verwijderen  "), panel);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_keep = new ColourButton(QStringLiteral("  Be&waren  "), panel);
    m_keep->setObjectName(QStringLiteral("keepButton"));
    ReadOnlyLock::markSafe(m_keep);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_keep);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(m_delete, &QPushButton::clicked, this,
            [this] { deleteExpired(selectedRow(m_expiredGrid)); });
    connect(m_keep, &QPushButton::clicked, this,
            [this] { keepExpired(selectedRow(m_expiredGrid)); });
    return panel;
}

int ArchiveWindow::selectedRow(QTableView* grid) const
{
    // A current cell counts as the choice.
    const QModelIndex current = grid->currentIndex();
    if (current.isValid())
        return current.row();
    // Otherwise a list with exactly one line uses that line, so a lone archive needs no click.
    // With zero or several lines, -1 means nothing was chosen.
    return grid->model()->rowCount() == 1 ? 0 : -1;
}

void ArchiveWindow::onShow()
{
    readYears();
    showState();
}

void ArchiveWindow::readYears()
{
    // One damaged archive hides none of the others: each is read on its own.
    m_years.clear();
    QStringList unreadable;
    for (const QString& file : ArchiveFolder::files(m_view.currentFile())) {
        ArchivedYear year;
        // A file that cannot be described is left out, and its error is collected.
        if (const Result described = ArchiveList::describe(file, &year); described)
            m_years.append(year);
        else
            unreadable << described.error;
    }
    // All failures are reported together in one message, one per line.
    if (!unreadable.isEmpty())
        reportFailure(unreadable.join(QLatin1Char('\n')));
    // The latest year first: it is the one asked about most.
    std::sort(m_years.begin(), m_years.end(),
              [](const ArchivedYear& a, const ArchivedYear& b) { return a.year > b.year; });
    // The grid model is emptied and refilled in the sorted order, so a model row equals the same
    // index in m_years.
    m_model->removeRows(0, m_model->rowCount());
    for (const ArchivedYear& year : std::as_const(m_years)) {
        const Qt::Alignment right = Qt::AlignRight;
        m_model->appendRow({cell(QString::number(year.year)), cell(dateText(year.closingDate)),
                            cell(QString::number(year.journalLines), right),
                            cell(year.debit.format(), right), cell(year.credit.format(), right),
                            cell(ledgerText(year))});
    }
    m_empty->setVisible(m_years.isEmpty());
    // Year 0 matches no archive, so selectYear falls back to the first row, the latest year.
    selectYear(m_view.isShown() ? m_view.year() : 0);
    // fillExpired reads m_years, so it must run after the list is rebuilt and sorted.
    fillExpired();
}

void ArchiveWindow::fillExpired()
{
    // The term is a setting of the current books; while an archive is shown they are closed
    // and the term read last holds.
    if (!m_view.isShown())
        m_term = ArchiveRetentionTerm::read(m_data.Database1);
    // While an archive is shown, m_term keeps the last term read, or DefaultYears if none was read
    // yet.
    const int term = m_term;
    m_expired.clear();
    // Years already kept this session are dropped, so they are not offered again.
    for (const ArchivedYear& year : ArchiveRetention::expired(m_years, term, QDate::currentDate()))
        if (!m_kept.contains(year.year))
            m_expired.append(year);
    m_expiredModel->removeRows(0, m_expiredModel->rowCount());
    for (const ArchivedYear& year : std::as_const(m_expired))
        m_expiredModel->appendRow(
            {cell(QString::number(year.year)), cell(dateText(year.closingDate))});
    m_expiredCaption->setText(
        QStringLiteral("De bewaartermijn is %1 jaar (in te stellen bij Instellingen). Deze "
                       "archieven zijn ouder; kies per archief of het weg mag of bewaard blijft.")
            .arg(term));
    m_expiredPanel->setVisible(!m_expired.isEmpty());
    // The first expired archive is made current, so the buttons have a target without a click.
    if (!m_expired.isEmpty())
        m_expiredGrid->setCurrentIndex(m_expiredModel->index(0, 0));
}

void ArchiveWindow::selectYear(int year)
{
    // When no year matches, row stays 0. When several match, the last one wins.
    int row = 0;
    for (int i = 0; i < m_years.size(); ++i)
        if (m_years.at(i).year == year)
            row = i;
    // An empty model has no row 0, and the check skips selecting then.
    if (row < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(row, 0));
}

void ArchiveWindow::showState()
{
    const bool shown = m_view.isShown();
    m_shown->setText(shown ? QStringLiteral("Getoond: ") +
                                 ArchivedYearView::readOnlyTitle(m_view.year())
                           : QStringLiteral("Getoond: het lopende jaar"));
    // Going back only makes sense while an archive is shown.
    m_back->setEnabled(shown);
    m_open->setEnabled(!m_years.isEmpty());
    // Deleting is blocked while an archive is shown, matching the refusal in deleteExpired.
    // Keeping is always allowed.
    m_delete->setEnabled(!shown && !m_expired.isEmpty());
    m_keep->setEnabled(!m_expired.isEmpty());
    refreshTitle();
    // The read-only lock follows whether Database1 now holds an archive, not just this page's own
    // state.
    ReadOnlyLock::apply(*this, ArchivedYearView::showsArchive(m_data.Database1));
}

void ArchiveWindow::openYear(int row)
{
    if (row < 0 || row >= m_years.size()) {
        reportFailure(QStringLiteral("Kies eerst een jaar in de lijst."));
        return;
    }
    const ArchivedYear& year = m_years.at(row);
    // m_changed and showState run whether or not the switch succeeded, so everything reflects what
    // the view now holds. The journal overview opens only on success.
    const Result shown = m_view.show(year.fileName, year.year);
    if (m_changed)
        m_changed();
    showState();
    if (!shown) {
        reportFailure(shown.error);
        return;
    }
    openWindow(WindowId::of<JournalOverviewWindow>());
}

void ArchiveWindow::showCurrentYear()
{
    // A failed return is still followed by m_changed and showState before the error is reported.
    const Result back = m_view.showCurrent();
    if (m_changed)
        m_changed();
    showState();
    if (!back)
        reportFailure(back.error);
}

void ArchiveWindow::deleteExpired(int row)
{
    if (row < 0 || row >= m_expired.size()) {
        reportFailure(QStringLiteral("Kies eerst een archief in de lijst."));
        return;
    }
    // A copy, not a reference into m_expired, which readYears rebuilds after the removal.
    const ArchivedYear year = m_expired.at(row);
    if (m_view.isShown()) {
        reportFailure(QStringLiteral("Ga eerst terug naar het lopende jaar."));
        return;
    }
    if (!dialogs().question(
            this,
            QStringLiteral("Het archief van %1 definitief verwijderen? De boeken van dat jaar "
                           "zijn daarna alleen nog in een oude backup te vinden.")
                .arg(year.year),
            QStringLiteral("Archief verwijderen")))
        return;
    // When the removal fails, runAction's result ends the method, and the lists stay as they were.
    if (!runAction([&] { return ArchiveRetention::remove(year); }))
        return;
    // Rereading the folder drops the deleted year from both lists.
    readYears();
    showState();
}

void ArchiveWindow::keepExpired(int row)
{
    if (row < 0 || row >= m_expired.size()) {
        reportFailure(QStringLiteral("Kies eerst een archief in de lijst."));
        return;
    }
    // Only the year number is remembered, and only in memory, so the year is offered again when
    // the program starts anew.
    m_kept.insert(m_expired.at(row).year);
    fillExpired();
    // showState follows, so the buttons are disabled when no expired archive is left.
    showState();
}
