/*
 * Shows the journal table in a read-only grid under five filter boxes whose text becomes a filter
 * on the shared journal table. Beside the grid are editors that write back only the date and
 * description of the current line, a reversal panel and a navigator. The table's current row
 * leads: model signals call followTable, which selects the grid row and reloads the editors, while
 * a grid click moves the table, and m_loading stops these two paths from feeding back into each
 * other. Each step that moves off a line, prints or leaves the window first calls commitEditors,
 * so an edited date or description is posted to the line it was typed for. Ticking "alle jaren"
 * hides the single-year parts and runs the same five filter values over the current books and each
 * archive file, delayed by a single-shot timer, and onClose removes the filter and resets every
 * control.
 */
#include "gui/overviews/journal_overview_window.h"

#include "core/amount_format.h"
#include "core/archive/archive_folder.h"
#include "core/archiveview/all_years_search.h"
#include "core/archiveview/archived_year_view.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/money/money.h"
#include "core/settings/settings.h"
#include "core/store/table.h"
#include "core/store/table_model.h"
#include "gui/app/dialogs.h"
#include "gui/app/read_only_lock.h"
#include "gui/overviews/all_years_model.h"
#include "gui/overviews/journal_grid_delegate.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/date_box.h"
#include "gui/widgets/filter_message.h"
#include "report/banded_report.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kDateField = QStringLiteral("Datum");
const QString kDescriptionField = QStringLiteral("Omschrijving");
// Indexed together with kFilterOperators and filterValues(): entry i compares field i with box i
// by operator i. JrNr appears twice, once as the lower bound (>=) and once as the upper bound (<=)
// of the number range. Reordering one list without the others pairs a box with the wrong field or
// operator.
const QStringList kFilterFields{QStringLiteral("JrNr"), QStringLiteral("JrNr"), kDescriptionField,
                                QStringLiteral("Vanrekening"), QStringLiteral("Naarrekening")};
const QStringList kFilterOperators{QStringLiteral(">="), QStringLiteral("<="),
                                   QStringLiteral("LIKE"), QStringLiteral("="),
                                   QStringLiteral("=")};
// The search over every year waits this long after a key, so typing a name stays fluent.
constexpr int AllYearsDelay = 200;

QLabel* captionLabel(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// The captions of the two editors, bold red as in the window's design.
QLabel* editorCaption(const QString& text, QWidget* parent)
{
    QLabel* label = captionLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}
} // namespace

JournalOverviewWindow::JournalOverviewWindow(PageContext& context, BandedReport& print,
                                             QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Overzicht journaalmutaties"),
           QString::fromUtf8(HelpHeading), parent),
      m_journal(context.data.journaaltabel), m_print(print)
{

    // The grid's eight columns in this order; sizeColumns and buildAllYearsGrid address columns by
    // position, so adding or moving a field here also means changing their width list and stretch
    // indices.
    m_model = new TableModel(&m_journal,
                             {QStringLiteral("JrNr"), kDateField, kDescriptionField,
                              QStringLiteral("Vanrekening"), QStringLiteral("van"),
                              QStringLiteral("Naarrekening"), QStringLiteral("naar"),
                              QStringLiteral("Bedrag")},
                             this);
    m_model->setHeaders({QStringLiteral("Boekst"), kDateField, kDescriptionField,
                         QStringLiteral("Rek,"), QStringLiteral("van"), QStringLiteral("Rek."),
                         QStringLiteral("naar"), QStringLiteral("Bedrag")});

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new JournalGridDelegate(m_grid));
    // The grid itself is never edited; the date and description change only through the editors
    // above it, which write through writeField.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // Must run before buildAllYearsGrid, which copies these widths column by column.
    sizeColumns();
    // The window asks for room for every column and line; the frame gives what the screen has.
    m_grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildFilterPanel());
    // Kept in a list so setAllYears and onClose can show or hide them together; only the grid gets
    // a stretch factor, so it takes the spare height.
    m_singleYearParts = {buildEditors(), buildReversal(), buildNavigator(), m_grid};
    for (QWidget* part : std::as_const(m_singleYearParts))
        layout->addWidget(part, part == m_grid ? 1 : 0);
    m_allYearsSummary = boldLabel(QString(), content);
    m_allYearsSummary->setObjectName(QStringLiteral("allYearsSummary"));
    m_allYearsSummary->hide();
    layout->addWidget(m_allYearsSummary);
    layout->addWidget(buildAllYearsGrid(), 1);
    layout->addWidget(buildButtons());
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);

    // A new current row in the table, or a model reset such as after a new filter, brings the grid
    // selection and the editors back in line with the table.
    connect(m_model, &TableModel::currentRowChanged, this, [this] { followTable(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followTable(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // m_loading is set while selectGridRow moves the selection itself; without this
                // check that move would be sent back to the table. The row comparison also skips a
                // click on the line that is already current.
                if (!m_loading && current.isValid() && current.row() != m_journal.row())
                    m_model->setCurrentRow(current.row());
            });
}

JournalOverviewWindow::~JournalOverviewWindow() = default;

QLineEdit* JournalOverviewWindow::addFilterBox(const QString& objectName, int width)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setFixedWidth(width);
    ReadOnlyLock::markSafe(box);
    // All five boxes run the same handler, which reads every box at once, so it does not matter
    // which one changed.
    connect(box, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
    // Collected so onClose can clear each box with its signals blocked.
    m_filterBoxes << box;
    return box;
}

QWidget* JournalOverviewWindow::buildFilterPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("FILTER"), this);
    panel->setObjectName(QStringLiteral("filterPanel"));
    auto* row = new QHBoxLayout(panel);
    m_fromNumber = addFilterBox(QStringLiteral("Edit4"), 60);
    m_toNumber = addFilterBox(QStringLiteral("Edit5"), 60);
    m_description = addFilterBox(QStringLiteral("Edit2"), 200);
    m_fromAccount = addFilterBox(QStringLiteral("Edit3"), 50);
    m_toAccount = addFilterBox(QStringLiteral("Edit1"), 50);
    row->addWidget(captionLabel(QStringLiteral("Boekstuk"), panel));
    row->addWidget(m_fromNumber);
    row->addWidget(captionLabel(QStringLiteral("t/m"), panel));
    row->addWidget(m_toNumber);
    row->addSpacing(12);
    row->addWidget(captionLabel(kDescriptionField, panel));
    row->addWidget(m_description);
    row->addSpacing(12);
    row->addWidget(captionLabel(QStringLiteral("Rekening  Nr. van"), panel));
    row->addWidget(m_fromAccount);
    row->addWidget(captionLabel(QStringLiteral("naar"), panel));
    row->addWidget(m_toAccount);
    row->addSpacing(12);
    m_allYears = new QCheckBox(QStringLiteral("alle jaren"), panel);
    m_allYears->setObjectName(QStringLiteral("allYearsBox"));
    m_allYears->setToolTip(
        QStringLiteral("Zoekt met hetzelfde filter ook in de afgesloten jaren van het archief"));
    ReadOnlyLock::markSafe(m_allYears);
    // Clicking the box and calling setAllYears from outside both end up in the same method.
    connect(m_allYears, &QCheckBox::toggled, this, &JournalOverviewWindow::setAllYears);
    row->addWidget(m_allYears);
    m_filterMessage = new FilterMessage(panel);
    row->addWidget(m_filterMessage, 1);
    row->addStretch();
    return panel;
}

QWidget* JournalOverviewWindow::buildEditors()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    m_dateEditor = new DateBox(panel);
    m_dateEditor->setObjectName(QStringLiteral("DBDateEdit1"));
    m_descriptionEditor = new QLineEdit(panel);
    m_descriptionEditor->setObjectName(QStringLiteral("DBEdit1"));
    // The editor holds no more characters than the journal's description field stores; with no
    // such field in the schema the editor stays unlimited.
    if (const FieldDef* field = m_journal.schema().field(kDescriptionField))
        m_descriptionEditor->setMaxLength(field->width);
    // Committing on editingFinished writes when focus leaves the editor or Enter is pressed, not
    // on each key.
    connect(m_dateEditor, &QDateEdit::editingFinished, this, [this] { commitDate(); });
    connect(m_descriptionEditor, &QLineEdit::editingFinished, this,
            [this] { commitDescription(); });
    row->addWidget(editorCaption(QStringLiteral("Datum aanpassen"), panel));
    row->addWidget(m_dateEditor);
    row->addSpacing(12);
    row->addWidget(editorCaption(QStringLiteral("Omschrijving aanpassen"), panel));
    row->addWidget(m_descriptionEditor, 1);
    return panel;
}

// A wrong line is never deleted: it is booked back, so the journal keeps both.
QWidget* JournalOverviewWindow::buildReversal()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("reversalPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Starts at today's date; onClose puts it back to today.
    m_reverseDate = new DateBox(QDate::currentDate(), panel);
    m_reverseDate->setObjectName(QStringLiteral("reverseDate"));
    m_reverseButton = new ColourButton(QStringLiteral("Tegenboeking"), panel);
    m_reverseButton->setObjectName(QStringLiteral("reverseButton"));
    m_reverseButton->setToolTip(QStringLiteral("Boekt de gekozen regel terug"));
    connect(m_reverseButton, &QPushButton::clicked, this, [this] { reverseCurrentLine(); });
    row->addWidget(editorCaption(QStringLiteral("Tegenboeking op"), panel));
    row->addWidget(m_reverseDate);
    row->addWidget(m_reverseButton);
    row->addStretch();
    return panel;
}

QWidget* JournalOverviewWindow::buildNavigator()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("DBNavigator1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    struct Move
    {
        const char* name;
        const char* text;
        const char* hint;
        bool (Table::*step)();
    };
    // Each button calls one Table member through a pointer-to-member, so the four buttons share
    // one loop and one lambda.
    const Move moves[] = {{"navigatorFirst", "|<", "Eerste regel", &Table::first},
                          {"navigatorPrior", "<", "Vorige regel", &Table::prior},
                          {"navigatorNext", ">", "Volgende regel", &Table::next},
                          {"navigatorLast", ">|", "Laatste regel", &Table::last}};
    for (const Move& move : moves) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QLatin1String(move.name));
        button->setText(QLatin1String(move.text));
        button->setToolTip(QString::fromUtf8(move.hint));
        // Taking the focus ends an edit in progress before the line changes.
        button->setFocusPolicy(Qt::StrongFocus);
        ReadOnlyLock::markSafe(button);
        const auto step = move.step;
        connect(button, &QToolButton::clicked, this, [this, step] {
            // Posts any edit to the current line before the table moves; afterwards the commit
            // would compare the editors with the next line and write them there.
            commitEditors();
            (m_journal.*step)();
        });
        row->addWidget(button);
    }
    row->addSpacing(24);
    row->addWidget(captionLabel(QStringLiteral("Records"), panel));
    m_count = captionLabel(QString(), panel);
    m_count->setObjectName(QStringLiteral("recordCount"));
    row->addWidget(m_count);
    row->addStretch();
    return panel;
}

QTableView* JournalOverviewWindow::buildAllYearsGrid()
{
    m_allYearsModel = new AllYearsModel(this);
    m_allYearsGrid = new QTableView(this);
    m_allYearsGrid->setObjectName(QStringLiteral("allYearsGrid"));
    m_allYearsGrid->setModel(m_allYearsModel);
    m_allYearsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_allYearsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_allYearsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_allYearsGrid->verticalHeader()->setVisible(false);
    m_allYearsGrid->verticalHeader()->setDefaultSectionSize(20);
    // Column 0 of the all-years model is an extra leading column, so each later column takes the
    // width of the grid column one to its left. Example: all-years column 3 gets the width of grid
    // column 2, the description, which is why column 3 is the one that stretches.
    m_allYearsGrid->setColumnWidth(0, 50);
    for (int column = 1; column < m_model->columnCount() + 1; ++column)
        m_allYearsGrid->setColumnWidth(column, m_grid->columnWidth(column - 1));
    m_allYearsGrid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_allYearsGrid->hide();
    // Single-shot and restarted by each key in Edit4Change, so the search runs once typing has
    // paused for AllYearsDelay milliseconds.
    m_allYearsTimer = new QTimer(this);
    m_allYearsTimer->setSingleShot(true);
    m_allYearsTimer->setInterval(AllYearsDelay);
    connect(m_allYearsTimer, &QTimer::timeout, this, &JournalOverviewWindow::searchAllYears);
    return m_allYearsGrid;
}

void JournalOverviewWindow::setAllYears(bool allYears)
{
    // A call whose value differs from the box only sets the box; its toggled signal then calls
    // back here with matching values and does the work, so clicks and direct calls follow one
    // path.
    if (m_allYears->isChecked() != allYears) {
        m_allYears->setChecked(allYears); // comes back here through toggled
        return;
    }
    // A pending edit is posted to its line before the editors are hidden.
    commitEditors();
    for (QWidget* part : std::as_const(m_singleYearParts))
        part->setVisible(!allYears);
    m_allYearsGrid->setVisible(allYears);
    m_allYearsSummary->setVisible(allYears);
    // The print is the journal of the year shown; over every year it would print less than
    // the list shows.
    m_printButton->setEnabled(!allYears);
    m_printButton->setToolTip(allYears ? QStringLiteral("Afdrukken gaat per jaar: haal het "
                                                        "vinkje bij \"alle jaren\" weg")
                                       : QString());
    if (allYears) {
        searchAllYears();
        return;
    }
    // While all-years mode was on, the boxes only restarted the timer and the journal table's
    // filter was left alone, so after stopping any pending search and emptying the list,
    // Edit4Change applies the boxes' current text to the table.
    m_allYearsTimer->stop();
    m_allYearsModel->setLines({});
    Edit4Change();
}

bool JournalOverviewWindow::showsAllYears() const
{
    return m_allYears->isChecked();
}

QStringList JournalOverviewWindow::filterValues() const
{
    return {m_fromNumber->text(), m_toNumber->text(), m_description->text(), m_fromAccount->text(),
            m_toAccount->text()};
}

void JournalOverviewWindow::searchAllYears()
{
    // A direct call also cancels a search still waiting on the timer, so it does not run twice.
    m_allYearsTimer->stop();
    // The current books also while an archived year takes their place in the program.
    const QString books =
        m_archiveView ? m_archiveView->currentFile() : m_data.Database1.fileName();
    QList<AllYearsSearch::Archive> archives;
    // Each archive file found for the books is searched under the year ArchiveFolder reads from
    // that file.
    for (const QString& file : ArchiveFolder::files(books))
        archives.append({ArchiveFolder::yearOf(file), file});
    Database own(QStringLiteral("lopend"));
    Database* current = &m_data.Database1;
    // Database1 is used as it is when it already holds the current books; otherwise a separate
    // read-only connection to them is opened for this search and lives only as long as own, to the
    // end of this function.
    if (m_data.Database1.fileName() != books) {
        own.setFileName(books);
        own.setReadOnly(true);
        // If the books cannot be opened, the list is emptied and the error shown beside the boxes,
        // so results of an earlier filter do not stay on screen.
        if (const Result connected = own.connect(); !connected) {
            m_allYearsModel->setLines({});
            m_filterMessage->showResult(connected);
            showCount();
            return;
        }
        current = &own;
    }
    QList<AllYearsLine> lines;
    bool truncated = false;
    // The same fields, values and operators as the single-year filter, made into one filter text
    // for the search.
    const QString text =
        AllYearsSearch::filterText(5, kFilterFields, filterValues(), kFilterOperators);
    Result result = AllYearsSearch::run(*current, 0, archives, text, &lines, &truncated);
    // A search that stopped at the maximum still shows its lines, but its success is turned into a
    // failure message so the user sees the list is incomplete.
    if (result && truncated)
        result = Result::failure(
            QStringLiteral("Meer dan %L1 regels gevonden; alleen de eerste worden getoond. Maak "
                           "het filter nauwer.")
                .arg(AllYearsSearch::MaximumLines));
    // Example: lines of 2021, 2021 and 2022 with 10.00, 5.50 and -2.00 give 3 lines in 2 years,
    // together 13.50 before AmountFormat formats it.
    QSet<int> years;
    Money total;
    for (const AllYearsLine& line : std::as_const(lines)) {
        years.insert(line.year);
        total += Money::fromEuros(line.amount);
    }
    // Built before setLines, because lines is moved into the model next and is not read after
    // that.
    m_allYearsSummary->setText(QStringLiteral("%1 regels in %2 jaar, samen %3")
                                   .arg(lines.size())
                                   .arg(years.size())
                                   .arg(AmountFormat::format(total.toEuros())));
    m_allYearsModel->setLines(std::move(lines));
    m_filterMessage->showResult(result);
    showCount();
}

// Help and close are in the page's bottom row, as in every other window.
QWidget* JournalOverviewWindow::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* print = new ColourButton(QStringLiteral("  Afdrukken     "), panel);
    m_printButton = print;
    print->setObjectName(QStringLiteral("SRColorButton1"));
    ReadOnlyLock::markSafe(print);
    connect(print, &QPushButton::clicked, this, [this] { SRColorButton1Click(); });
    row->addWidget(print);
    row->addStretch();
    return panel;
}

// Each column as wide as the widest text its field can hold, so the numbers take little room
// and a 40-character account name or description is read in full; the current line is drawn
// in bold, so that is what is measured.
void JournalOverviewWindow::sizeColumns()
{
    QFont bold = m_grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Room for the focus frame on both sides plus a fixed 6 pixels; with a focus frame margin of 2
    // this is 2 * (2 + 1) + 6 = 12.
    const int margin =
        2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1) + 6;
    const QString widestText = QString(NameCharacters, QLatin1Char('x'));
    // One sample text per model column in the same order, so the model must not have more than
    // these eight columns.
    const QString widest[] = {QStringLiteral("000000"),
                              QStringLiteral("00-00-0000"),
                              widestText,
                              QStringLiteral("000"),
                              widestText,
                              QStringLiteral("000"),
                              widestText,
                              QStringLiteral("-000,000,000.00")};
    QHeaderView* header = m_grid->horizontalHeader();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // Each column takes the wider of its sample text and its header's own size hint, so
        // neither the longest value nor the caption is cut.
        const int width = qMax(metrics.horizontalAdvance(widest[column]) + margin,
                               header->sectionSizeHint(column));
        m_grid->setColumnWidth(column, width);
    }
    // The description takes what is left.
    header->setSectionResizeMode(2, QHeaderView::Stretch);
}

// On every visit the title, count and editors are taken from the table as it is now, since other
// windows share the journal table.
void JournalOverviewWindow::onShow()
{
    refreshTitle();
    showCount();
    followTable();
}

void JournalOverviewWindow::onClose()
{
    // Posts a pending edit before the editors and filter are reset.
    commitEditors();
    // A date chosen for a correction holds while the window is open (help and back), not
    // for the next visit.
    m_reverseDate->setDate(QDate::currentDate());
    for (QLineEdit* box : std::as_const(m_filterBoxes)) {
        // Blocked so clearing the boxes does not run Edit4Change once per box; the table's filter
        // is removed directly below instead.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_filterMessage->clearMessage();
    m_journal.setFilter(QString());
    m_journal.setFiltered(false);
    {
        // Blocked so setAllYears does not run; the lines after this undo all-years mode by hand,
        // without the filter rebuild that setAllYears(false) would start through Edit4Change.
        const QSignalBlocker blocker(m_allYears);
        m_allYears->setChecked(false);
    }
    m_allYearsTimer->stop();
    m_allYearsModel->setLines({});
    for (QWidget* part : std::as_const(m_singleYearParts))
        part->show();
    m_allYearsGrid->hide();
    m_allYearsSummary->hide();
    m_printButton->setEnabled(true);
    m_printButton->setToolTip(QString());
}

void JournalOverviewWindow::Edit4Change()
{
    // m_allYears is tested for null because the filter boxes are created before the checkbox. In
    // all-years mode each key only restarts the timer and the journal table's filter stays as it
    // was.
    if (m_allYears && m_allYears->isChecked()) {
        m_allYearsTimer->start();
        return;
    }
    // Posts an edit before the new filter can change which line is current.
    commitEditors();
    // Said beside the boxes, not in a box that would take the keyboard from the typist.
    m_filterMessage->showResult(
        BuildSearchFilter(m_journal, 5, kFilterFields, filterValues(), kFilterOperators, true));
    showCount();
    // The filter may have moved the table's current row or left none, so the grid and editors
    // follow it.
    followTable();
}

void JournalOverviewWindow::reverseCurrentLine()
{
    // The pending edit is posted first, so the line read for the reversal is the line as edited.
    commitEditors();
    const qint64 line = m_journal.currentRowId();
    // A line that cannot be read gets no question; the question then uses the chosen date.
    if (!runAction([&] { return m_reversal.read(line); }))
        return;
    const QDate date = m_reverseDate->date();
    if (!dialogs().question(this, m_reversal.question(date), QStringLiteral("Tegenboeking")))
        return;
    const Result result = runAction(
        [&] { return m_reversal.reverse(line, date, m_settings.options().CombinedGroup440); });
    if (!result)
        return;
    // After booking, the count, selection and editors are refreshed and the last journal number
    // returned by the booking is shown.
    showCount();
    followTable();
    showLastNumber(result.lastJournalNumber);
    showProcessedNotice();
}

void JournalOverviewWindow::SRColorButton1Click()
{
    // Posts a pending edit so the print shows the changed date or description.
    commitEditors();
    ReportPreviewDialog::previewOrExplain(m_print, *this);
}

int JournalOverviewWindow::shownCount() const
{
    // In all-years mode the count is the lines found across all years; otherwise the filtered
    // journal's records, or 0 while the table is not open.
    if (m_allYears && m_allYears->isChecked())
        return m_allYearsModel->rowCount();
    return m_journal.isActive() ? m_journal.recordCount() : 0;
}

void JournalOverviewWindow::showCount()
{
    m_count->setText(QString::number(shownCount()));
}

void JournalOverviewWindow::followTable()
{
    selectGridRow(m_journal.row());
    loadEditors();
}

void JournalOverviewWindow::selectGridRow(int row)
{
    // m_loading keeps the grid's own selection signal from sending this row back to the table.
    m_loading = true;
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex index = m_model->index(row, 0);
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        m_grid->scrollTo(index);
    } else {
        m_grid->selectionModel()->clear();
    }
    m_loading = false;
}

void JournalOverviewWindow::loadEditors()
{
    // Without a current line in range the editors and the reversal button are disabled and show
    // today and an empty text; the commit methods skip disabled editors, so these placeholders are
    // never written.
    const bool hasLine =
        m_journal.isActive() && m_journal.row() >= 0 && m_journal.row() < m_journal.recordCount();
    // Filling the editors from the table must not count as an edit to commit.
    m_loading = true;
    m_dateEditor->setEnabled(hasLine);
    m_descriptionEditor->setEnabled(hasLine);
    m_reverseButton->setEnabled(hasLine);
    m_dateEditor->setDate(hasLine ? m_journal.asDate(kDateField) : QDate::currentDate());
    m_descriptionEditor->setText(hasLine ? m_journal.asString(kDescriptionField) : QString());
    m_loading = false;
}

void JournalOverviewWindow::commitEditors()
{
    commitDate();
    commitDescription();
}

void JournalOverviewWindow::commitDate()
{
    // Writes only a real change: nothing is posted while loading, while the editor is disabled, or
    // when the date equals the stored one.
    if (!m_loading && m_dateEditor->isEnabled() &&
        m_dateEditor->date() != m_journal.asDate(kDateField))
        writeField(kDateField, m_dateEditor->date());
}

void JournalOverviewWindow::commitDescription()
{
    if (!m_loading && m_descriptionEditor->isEnabled() &&
        m_descriptionEditor->text() != m_journal.asString(kDescriptionField))
        writeField(kDescriptionField, m_descriptionEditor->text());
}

// Only the date and the description change here: amounts and accounts, and with them the
// balances, stay as they were booked.
bool JournalOverviewWindow::writeField(const QString& field, const QVariant& value)
{
    // Returns false without a message when the current row is outside the table.
    if (m_journal.row() < 0 || m_journal.row() >= m_journal.recordCount())
        return false;
    // Edit, set and post must all succeed; a failure at any step keeps the table's error, cancels
    // the edit and reloads the editors from the stored values, so they do not show a value that
    // was not saved.
    if (m_journal.edit() && m_journal.setValue(field, value) && m_journal.post())
        return true;
    const QString error = m_journal.lastError();
    m_journal.cancel();
    loadEditors();
    reportFailure(error);
    return false;
}
