/*
 * Builds the contribution-marks window over the members table: a red notice with the current
 * member's name, one checkable month list per year, a filter panel, a navigator row and a member
 * grid. Whenever the grid's member or the table's row changes, loadMarks reads the marks into the
 * lists, with m_loading set so those ticks are not written back. A tick the user makes goes
 * through markClicked, which stores that year's marks at once and reloads them if storing fails.
 * The filter boxes narrow the table, while the search box only moves to a name; closing the window
 * drops the filter but keeps the search text.
 */
#include "gui/members/contributions_window.h"

#include "gui/app/read_only_lock.h"
#include "gui/members/member_filter_boxes.h"

#include "core/data/data_module.h"
#include "core/members/member_fields.h"
#include "core/members/member_filter.h"
#include "core/store/table.h"
#include "gui/members/member_grid.h"
#include "gui/members/member_navigator.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/filter_message.h"
#include "report/definitions/contribution_report.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

ContributionsWindow::ContributionsWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Invoer contributies"),
           QString::fromLatin1(HelpHeading), parent),
      m_members(context.data.ledentabel)
{
    // Everything is built on one content widget, which buildFrame receives at the end together
    // with a bottom row that has lastNumber switched off.
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildNotice());
    left->addWidget(buildMarks());
    top->addLayout(left);
    top->addWidget(buildFilterPanel(), 0, Qt::AlignTop);
    top->addStretch(1);
    column->addLayout(top);
    column->addWidget(buildNavigatorRow());
    // The grid shows these five columns of the members table and follows its current row.
    m_grid = new MemberGrid(m_members,
                            {QStringLiteral("Naam"), QStringLiteral("GebDatum"),
                             QStringLiteral("Straat"), QStringLiteral("SoortLid"),
                             QStringLiteral("Contributie")},
                            content);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setMinimumHeight(140);
    column->addWidget(m_grid, 1);
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);

    // Both signals reload the name and ticks, so a row change that starts in the table rather than
    // in the grid also refreshes the lists.
    connect(m_grid, &MemberGrid::currentMemberChanged, this, [this] { loadMarks(); });
    connect(&m_members, &Table::rowChanged, this, [this] { loadMarks(); });
}

ContributionsWindow::~ContributionsWindow() = default;

QWidget* ContributionsWindow::buildNotice()
{
    auto* panel = new QWidget(this);
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    // The three warning lines are bold and dark red, stacked without spacing.
    for (const char* text :
         {"Het bijwerken van de maandcontributies is alleen", "als hulp voor een overzicht !",
          "Er worden GEEN bedragen in de administratie verwerkt !"}) {
        QLabel* line = boldLabel(QString::fromUtf8(text), panel);
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
        line->setPalette(palette);
        lines->addWidget(line);
    }
    lines->addSpacing(6);
    lines->addWidget(new QLabel(QStringLiteral("Kies de juiste naam (klik in tabel)"), panel));
    // Read-only: loadMarks fills it with the current member's Naam, or leaves it blank when there
    // is no member.
    m_name = new QLineEdit(panel);
    m_name->setObjectName(QStringLiteral("DBEdit1"));
    m_name->setReadOnly(true);
    m_name->setMaximumWidth(320);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    lines->addWidget(m_name);
    return panel;
}

QWidget* ContributionsWindow::buildMarks()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    const char* headings[] = {"Vorig jaar", "Huidig jaar", "Volgend jaar"};
    // List 0 is the previous year, 1 the current and 2 the next; headings has three entries, so
    // Years may not exceed three.
    for (int year = 0; year < ContributionMarks::Years; ++year) {
        auto* box = new QVBoxLayout;
        QLabel* heading = boldLabel(QString::fromLatin1(headings[year]), panel);
        heading->setAlignment(Qt::AlignCenter);
        box->addWidget(heading);
        auto* list = new QListWidget(panel);
        list->setObjectName(QStringLiteral("CheckListBox%1").arg(year + 1));
        for (const QString& month : ContributionMarks::monthNames()) {
            auto* item = new QListWidgetItem(month, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
        list->setFixedWidth(130);
        // Fits every month without a scrollbar: one row height times the month count, plus both
        // frame edges, plus 4 pixels.
        list->setFixedHeight(list->sizeHintForRow(0) * ContributionMarks::Months +
                             2 * list->frameWidth() + 4);
        // The year is captured by value, so each list writes only its own year.
        const auto which = ContributionMarks::Year(year);
        connect(list, &QListWidget::itemChanged, this, [this, which] {
            // itemChanged also fires when loadMarks sets the check states; without this guard
            // every load would write the marks straight back.
            if (!m_loading)
                markClicked(which);
        });
        box->addWidget(list);
        row->addLayout(box);
        m_lists << list;
    }
    row->addStretch(1);
    return panel;
}

QWidget* ContributionsWindow::buildFilterPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("  FILTER  "), this);
    panel->setObjectName(QStringLiteral("filterPanel"));
    auto* grid = new QGridLayout(panel);
    // Any change in a filter box runs Edit1Change, which filters the table again.
    m_filterBoxes = MemberFilterBoxes::add(panel, grid, [this] { Edit1Change(); });
    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("Edit6"));
    ReadOnlyLock::markSafe(m_search);
    for (QLineEdit* box : std::as_const(m_filterBoxes))
        ReadOnlyLock::markSafe(box);
    connect(m_search, &QLineEdit::textChanged, this, [this] { Edit6Change(); });
    // The search box, the filter message and the print button take rows 4 to 6 of the panel's
    // grid.
    grid->addWidget(boldLabel(QStringLiteral(" ZOEK "), panel), 4, 0);
    grid->addWidget(m_search, 4, 1);
    m_filterMessage = new FilterMessage(panel);
    m_filterMessage->setWordWrap(true);
    grid->addWidget(m_filterMessage, 5, 0, 1, 2);
    auto* print = new ColourButton(QStringLiteral("  Afdrukken     "), panel);
    print->setObjectName(QStringLiteral("SRColorButton1"));
    ReadOnlyLock::markSafe(print);
    connect(print, &QPushButton::clicked, this,
            [this] { openWindow(WindowId(ContributionReport::ReportName)); });
    grid->addWidget(print, 6, 1, Qt::AlignLeft);
    return panel;
}

QWidget* ContributionsWindow::buildNavigatorRow()
{
    m_navigator = new MemberNavigator(this);
    m_navigator->addButton(QStringLiteral("navigatorFirst"), QStringLiteral("|◀"),
                           QStringLiteral("Eerste lid"), [this] { m_members.first(); });
    m_navigator->addButton(QStringLiteral("navigatorPrior"), QStringLiteral("◀"),
                           QStringLiteral("Vorige lid"), [this] { m_members.prior(); });
    m_navigator->addButton(QStringLiteral("navigatorNext"), QStringLiteral("▶"),
                           QStringLiteral("Volgende lid"), [this] { m_members.next(); });
    m_navigator->addButton(QStringLiteral("navigatorLast"), QStringLiteral("▶|"),
                           QStringLiteral("Laatste lid"), [this] { m_members.last(); });
    m_navigator->finish();
    // Searched after finish(), so every button the navigator has made is marked.
    for (QToolButton* button : m_navigator->findChildren<QToolButton*>())
        ReadOnlyLock::markSafe(button);
    // Each navigator click updates the record count shown.
    connect(m_navigator, &MemberNavigator::clicked, this, [this] { showCount(); });
    return m_navigator;
}

void ContributionsWindow::onShow()
{
    // On showing, the title and count are refreshed and the grid moves to the table's current row.
    refreshTitle();
    showCount();
    m_grid->followTable();
}

void ContributionsWindow::onClose()
{
    // The " ZOEK " text stays for the next visit; the filter goes.
    for (QLineEdit* box : std::as_const(m_filterBoxes)) {
        // Blocking each box's signals keeps clearing from running Edit1Change and filtering again
        // once per box; the filter is then removed once, below.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_filterMessage->clearMessage();
    MemberFilter::clear(m_members);
}

void ContributionsWindow::loadMarks()
{
    // A member exists only when the table is active and its row is within 0 to recordCount − 1;
    // otherwise the name is blank and all three lists are disabled.
    const bool hasMember =
        m_members.isActive() && m_members.row() >= 0 && m_members.row() < m_members.recordCount();
    m_name->setText(hasMember ? m_members.asString(QStringLiteral("Naam")) : QString());
    const auto marks = ContributionMarks::read(m_members);
    // Set for the whole loop, so the check states set here do not reach markClicked.
    m_loading = true;
    for (int year = 0; year < ContributionMarks::Years; ++year) {
        m_lists[year]->setEnabled(hasMember);
        for (int month = 0; month < ContributionMarks::Months; ++month)
            m_lists[year]->item(month)->setCheckState(
                marks[size_t(year)][size_t(month)] ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}

void ContributionsWindow::markClicked(ContributionMarks::Year year)
{
    // Starts from all-false marks and copies the state of every month item, so the whole year is
    // written in one call.
    ContributionMarks::YearMarks marks{};
    for (int month = 0; month < ContributionMarks::Months; ++month)
        marks[size_t(month)] = m_lists[year]->item(month)->checkState() == Qt::Checked;
    // When the write fails, loadMarks puts the stored ticks back, so the lists do not show marks
    // that were never written.
    if (!runAction([&] { return ContributionMarks::write(m_members, year, marks); }))
        loadMarks();
}

void ContributionsWindow::showCount()
{
    // An inactive table counts as zero records.
    m_navigator->showCount(m_members.isActive() ? m_members.recordCount() : 0);
}

void ContributionsWindow::Edit1Change()
{
    // The texts go in the order of m_filterBoxes, matched by position to contributionFilterFields.
    QStringList values;
    for (const QLineEdit* box : std::as_const(m_filterBoxes))
        values << box->text();
    m_filterMessage->showResult(
        MemberFilter::apply(m_members, MemberFields::contributionFilterFields(), values));
    showCount();
    m_grid->followTable();
}

void ContributionsWindow::Edit6Change()
{
    // Only a failed search shows a message; a found name just moves the row, and the filter stays
    // as it is.
    if (const Result found = MemberFilter::findName(m_members, m_search->text()); !found)
        m_filterMessage->showResult(found);
    m_grid->followTable();
}
