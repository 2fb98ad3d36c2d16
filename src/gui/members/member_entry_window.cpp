/*
 * Edits the member table in place and keeps the screen and the table in step. Each field box is
 * bound by name to a column. Typing goes through m_register (edit, save, finish, insert, remove),
 * and loadRecord copies the current row back into the boxes whenever the grid, the table state or
 * its row changes. m_loading stops these two directions from feeding each other, and m_typed
 * records typing since the table was last in browse state. finishEditing hands m_typed to the
 * register before anything that reads the stored register: filtering, searching, printing,
 * exporting, anonymising and closing. The settings' captions label the free fields in the entry
 * boxes, the filter panel and the grid.
 */
#include "gui/members/member_entry_window.h"

#include "core/collection/iban_check.h"
#include "core/data/data_module.h"
#include "core/members/former_member_anonymiser.h"
#include "core/members/member_captions_editing.h"
#include "core/members/member_fields.h"
#include "core/members/member_filter.h"
#include "core/members/member_number.h"
#include "core/settings/settings.h"
#include "core/store/table.h"
#include "gui/app/dialogs.h"
#include "gui/members/mandate_panel.h"
#include "gui/members/member_data_files.h"
#include "gui/members/member_grid.h"
#include "gui/members/member_navigator.h"
#include "gui/members/spreadsheet_exchange_window.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/filter_message.h"
#include "report/definitions/member_list_report.h"
#include "report/definitions/member_sheet_report.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Where Enter or Down and where Up go from each box: a fixed order, not the screen's.
// "save" stores the member being edited and leaves the focus where it is.
struct KeyMove
{
    // Member field of the box that had the key, matched against the keys of m_boxes.
    const char* field;
    // Target of Return, Enter and Down: another field name, or kSave to store the member.
    const char* forward;
    // Target of Up; null for Naam and Voornaam, so Up there is left alone.
    const char* back;
};
// Matched by content with qstrcmp in moveByKey, so a field named "save" could never be a move
// target.
const char* const kSave = "save";
// Several boxes share a target. Both telephone boxes go forward to Email, and Voornaam goes on to
// Straat just as Naam does. Enter in KM3 already saves, so KM4 to KM10 are reached only by mouse
// or Tab.
const KeyMove kKeyMoves[] = {
    {"Naam", "Straat", nullptr},
    {"Voornaam", "Straat", nullptr},
    {"Straat", "Pcode", "Naam"},
    {"Pcode", "Plaats", "Straat"},
    {"Plaats", "GebDatum", "Pcode"},
    {"GebDatum", "Email", "Plaats"},
    {"Telefoon1", "Email", "Plaats"},
    {"Telefoon2", "Email", "Plaats"},
    {"Email", "Contributie", "GebDatum"},
    {"Contributie", "BankGiro", "Email"},
    {"BankGiro", "SoortLid", "Contributie"},
    {"SoortLid", "KM1", "BankGiro"},
    {"KM1", "KM2", "SoortLid"},
    {"KM2", "KM3", "KM1"},
    {"KM3", kSave, "KM2"},
    {"KM4", kSave, "KM3"},
    {"KM5", kSave, "KM4"},
    {"KM6", kSave, "KM5"},
    {"KM7", kSave, "KM6"},
    {"KM8", kSave, "KM7"},
    {"KM9", kSave, "KM8"},
    {"KM10", kSave, "KM9"},
};

// Linear search of the table; null for any field not listed, and moveByKey then leaves the key
// alone.
const KeyMove* keyMoveFor(const QString& field)
{
    for (const KeyMove& move : kKeyMoves)
        if (field == QLatin1String(move.field))
            return &move;
    return nullptr;
}

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// The new button gets its object name and is owned by its parent through Qt's object tree.
ColourButton* commandButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* button = new ColourButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}
} // namespace

// m_members and m_register both work on the same ledentabel, so a register call and a direct table
// call see the same current row and state.
MemberEntryWindow::MemberEntryWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Invoer leden"),
           QString::fromLatin1(HelpHeading), parent),
      m_members(context.data.ledentabel), m_register(context.data.ledentabel, context.changes)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(buildAddressPanel());
    top->addWidget(buildFreeFieldPanel());
    top->addWidget(buildFilterPanel(), 1);
    column->addLayout(top);
    m_mandatePanel = new MandatePanel(context.data, context.dialogs, content);
    column->addWidget(m_mandatePanel);
    column->addWidget(buildCommandRow());
    column->addWidget(buildCaptionPanel());
    m_grid = new MemberGrid(m_members, MemberFields::gridColumns(), content);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setMinimumHeight(140);
    column->addWidget(m_grid, 1);
    // The bottom row is built without a last-number display.
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);

    // These three signals can fire together for one move. That is harmless because loadRecord
    // returns at once while m_loading is set and only rewrites texts that differ.
    connect(m_grid, &MemberGrid::currentMemberChanged, this, [this] { loadRecord(); });
    connect(&m_members, &Table::stateChanged, this, [this] { loadRecord(); });
    connect(&m_members, &Table::rowChanged, this, [this] { loadRecord(); });
    // The BankGiro box exists only because buildAddressPanel has already run; otherwise
    // m_boxes.value gives null and nothing is connected. textChanged also fires when loadRecord
    // fills the box, so the warning follows the member shown as well as typing.
    connect(m_boxes.value(QStringLiteral("BankGiro")), &QLineEdit::textChanged, this,
            &MemberEntryWindow::checkIban);
}

MemberEntryWindow::~MemberEntryWindow() = default;

// Only textEdited, which setText never emits, writes to the table, so loadRecord filling a box
// never counts as an edit. A field absent from the schema gets no length limit. A second box for
// the same field would replace the first in m_boxes.
QLineEdit* MemberEntryWindow::addFieldBox(const QString& field, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("DBEdit") + field);
    if (const FieldDef* definition = m_members.schema().field(field))
        box->setMaxLength(definition->width);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { fieldEdited(field, text); });
    m_boxes.insert(field, box);
    return box;
}

// Captions count from 0, so caption 0 becomes "captionLabel1". applyCaptions pairs
// m_captionLabels[i] with caption i, which holds only while labels are added in caption order.
QLabel* MemberEntryWindow::addCaptionLabel(int caption, QWidget* parent)
{
    QLabel* text = label(QString(), parent);
    text->setObjectName(QStringLiteral("captionLabel%1").arg(caption + 1));
    m_captionLabels << text;
    return text;
}

QWidget* MemberEntryWindow::buildAddressPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Lid"), this);
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(3);
    const struct
    {
        const char* caption;
        const char* field;
    } rows[] = {{"Naam:", "Naam"},
                {"Voornaam:", "Voornaam"},
                {"Straat:", "Straat"},
                {"Pcode+pl.", nullptr},
                {"E-mail", "Email"},
                {"Geb.dat.", "GebDatum"},
                {"Contributie", "Contributie"},
                {"Soort lid", "SoortLid"},
                {"Bank-giro", "BankGiro"}};
    // The number is a label, never a field box, so it cannot be typed over.
    grid->addWidget(label(QStringLiteral("Lidnr."), panel), 0, 0);
    m_number = new QLabel(panel);
    m_number->setObjectName(QStringLiteral("LidNr"));
    m_number->setToolTip(QStringLiteral("Het vaste lidnummer; het programma geeft het bij het "
                                        "opslaan van een nieuw lid"));
    grid->addWidget(m_number, 0, 1);
    int row = 1;
    for (const auto& line : rows) {
        grid->addWidget(label(QString::fromLatin1(line.caption), panel), row, 0);
        if (line.field) {
            grid->addWidget(addFieldBox(QString::fromLatin1(line.field), panel), row, 1);
        } else {
            // Postcode and town share one line.
            auto* pair = new QHBoxLayout;
            QLineEdit* postcode = addFieldBox(QStringLiteral("Pcode"), panel);
            postcode->setFixedWidth(80);
            pair->addWidget(postcode);
            pair->addWidget(addFieldBox(QStringLiteral("Plaats"), panel), 1);
            grid->addLayout(pair, row, 1);
        }
        ++row;
    }
    m_ibanWarning = new QLabel(panel);
    m_ibanWarning->setObjectName(QStringLiteral("ibanWarning"));
    m_ibanWarning->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_ibanWarning->setWordWrap(true);
    // Its room is kept while it is hidden, so a warning coming or going moves nothing.
    m_ibanWarning->setFixedHeight(2 * m_ibanWarning->fontMetrics().lineSpacing());
    QSizePolicy policy = m_ibanWarning->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_ibanWarning->setSizePolicy(policy);
    m_ibanWarning->hide();
    grid->addWidget(m_ibanWarning, row, 1);
    grid->setColumnMinimumWidth(1, 250);
    return panel;
}

// Twelve boxes with captions 0 to 11: telephone 0–1, remarks 2–4 and features 5–11. The groups
// must be built in that order, because each one appends to m_captionLabels.
QWidget* MemberEntryWindow::buildFreeFieldPanel()
{
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto& fields = MemberFieldCaptions::fieldNames();
    auto group = [&](const QString& title, int from, int to) {
        auto* box = new QGroupBox(title, panel);
        box->setObjectName(title);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(3);
        for (int caption = from; caption <= to; ++caption) {
            grid->addWidget(addCaptionLabel(caption, box), caption - from, 0);
            QLineEdit* edit = addFieldBox(fields[size_t(caption)], box);
            edit->setMinimumWidth(150);
            grid->addWidget(edit, caption - from, 1);
        }
        // An empty stretching row below the last box keeps the boxes at the top of a taller group.
        grid->setRowStretch(to - from + 1, 1);
        return box;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(group(QStringLiteral("Telefoon"), 0, 1));
    left->addWidget(group(QStringLiteral("Opmerkingen"), 2, 4), 1);
    layout->addLayout(left);
    layout->addWidget(group(QStringLiteral("Kenmerken"), 5, 11));
    return panel;
}

QWidget* MemberEntryWindow::buildFilterPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("  FILTER    "), this);
    panel->setObjectName(QStringLiteral("filterPanel"));
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(2);
    const QStringList fixedCaptions{QStringLiteral("Naam"),       QStringLiteral("Voornaam"),
                                    QStringLiteral("Postcode"),   QStringLiteral("Plaats"),
                                    QStringLiteral("Geb datum"),  QStringLiteral("Soort lid"),
                                    QStringLiteral("Contributie")};
    // The first seven filters have fixed captions; QStringList::value gives an empty text past
    // them. The rest are named later by applyCaptions through m_filterCaptionLabels.
    const int fieldCount = int(MemberFields::entryFilterFields().size());
    constexpr int rowsPerColumn = 9;
    for (int i = 0; i < fieldCount; ++i) {
        QLabel* caption = label(fixedCaptions.value(i), panel);
        if (i >= fixedCaptions.size()) {
            caption->setObjectName(QStringLiteral("filterCaption%1").arg(i + 1));
            m_filterCaptionLabels << caption;
        }
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        box->setMinimumWidth(80);
        // textChanged also fires on clear(), so emptying the boxes one by one refilters once per
        // box.
        connect(box, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
        m_filterBoxes << box;
        // Nine filters per column pair. With seventeen fields, i = 0…8 fill columns 0–1. i = 9…16
        // fill rows 0–7 of columns 2–3; for example, i = 16 gives row 7 and column 2.
        const int row = i % rowsPerColumn;
        const int col = (i / rowsPerColumn) * 2;
        grid->addWidget(caption, row, col);
        grid->addWidget(box, row, col + 1);
    }
    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("Edit18"));
    connect(m_search, &QLineEdit::textChanged, this, [this] { Edit18Change(); });
    QLabel* searchCaption = boldLabel(QStringLiteral("  ZOEK    "), panel);
    // Row 8 of the second column pair, free only while there are at most seventeen filter fields.
    grid->addWidget(searchCaption, rowsPerColumn - 1, 2);
    grid->addWidget(m_search, rowsPerColumn - 1, 3);
    auto* clear =
        commandButton(QStringLiteral("SRColorButton13"), QStringLiteral("leeg filter"), panel);
    connect(clear, &QPushButton::clicked, this, [this] { SRColorButton13Click(); });
    grid->addWidget(clear, rowsPerColumn, 3);
    m_filterMessage = new FilterMessage(panel);
    m_filterMessage->setWordWrap(true);
    // The message spans columns 0–2 of row 9, beside the clear button.
    grid->addWidget(m_filterMessage, rowsPerColumn, 0, 1, 3);
    return panel;
}

void MemberEntryWindow::buildNavigator()
{
    m_navigator = new MemberNavigator(this);
    // Moves go straight to the table; its rowChanged signal then reloads the boxes.
    m_navigator->addButton(QStringLiteral("navigatorFirst"), QStringLiteral("|◀"),
                           QStringLiteral("Eerste lid"), [this] { m_members.first(); });
    m_navigator->addButton(QStringLiteral("navigatorPrior"), QStringLiteral("◀"),
                           QStringLiteral("Vorige lid"), [this] { m_members.prior(); });
    m_navigator->addButton(QStringLiteral("navigatorNext"), QStringLiteral("▶"),
                           QStringLiteral("Volgende lid"), [this] { m_members.next(); });
    m_navigator->addButton(QStringLiteral("navigatorLast"), QStringLiteral("▶|"),
                           QStringLiteral("Laatste lid"), [this] { m_members.last(); });
    m_navigator->addButton(QStringLiteral("navigatorInsert"), QStringLiteral("+"),
                           QStringLiteral("Nieuw lid"), [this] { insertMember(); });
    m_navigator->addButton(QStringLiteral("navigatorDelete"), QStringLiteral("−"),
                           QStringLiteral("Lid verwijderen"), [this] { deleteMember(); });
    m_navigator->addButton(QStringLiteral("navigatorCancel"), QStringLiteral("✕"),
                           QStringLiteral("Wijzigingen ongedaan maken"), [this] {
                               // After cancel the typing is dropped, so m_typed must be cleared
                               // too, or a later finishEditing would pass a stale true.
                               m_members.cancel();
                               m_typed = false;
                           });
    m_navigator->addButton(QStringLiteral("navigatorRefresh"), QStringLiteral("↻"),
                           QStringLiteral("Gegevens vastleggen en vernieuwen"),
                           [this] { runAction([this] { return m_register.save(); }); });
    m_navigator->finish();
    // Any navigator button can change the number of rows, so the count is refreshed after each
    // one.
    connect(m_navigator, &MemberNavigator::clicked, this, [this] { showCount(); });
}

QWidget* MemberEntryWindow::buildCommandRow()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(QStringLiteral("Navigator"), panel));
    // Must run before the next line, which adds m_navigator.
    buildNavigator();
    row->addWidget(m_navigator);
    row->addStretch(1);
    const struct
    {
        const char* name;
        const char* caption;
        WindowId report;
    } lists[] = {{"SRColorButton12", " Lijst 3", WindowId(MemberListReport::List3Name)},
                 {"SRColorButton11", " Lijst 2", WindowId(MemberListReport::List2Name)},
                 {"SRColorButton10", " Lijst 1", WindowId(MemberListReport::List1Name)},
                 {"SRColorButton1", " Alles", WindowId(MemberSheetReport::ReportName)}};
    for (const auto& list : lists) {
        auto* button =
            commandButton(QString::fromLatin1(list.name), QString::fromLatin1(list.caption), panel);
        // Copied so each lambda keeps its own report.
        const WindowId report = list.report;
        connect(button, &QPushButton::clicked, this, [this, report] { printList(report); });
        row->addWidget(button);
    }
    m_spreadsheet = new QToolButton(panel);
    m_spreadsheet->setObjectName(QStringLiteral("SpeedButton1"));
    m_spreadsheet->setText(QStringLiteral("Excel"));
    m_spreadsheet->setToolTip(QStringLiteral("Import-Export Excel"));
    connect(m_spreadsheet, &QToolButton::clicked, this, [this] {
        // The exchange reads and writes the register as stored, so the member being typed
        // goes in first.
        finishEditing();
        openWindow(WindowId::of<SpreadsheetExchangeWindow>());
    });
    row->addSpacing(12);
    row->addWidget(m_spreadsheet);
    auto* config =
        commandButton(QStringLiteral("SRColorButton14"), QStringLiteral("config"), panel);
    config->setToolTip(QStringLiteral("Namen van de vrije velden aanpassen"));
    connect(config, &QPushButton::clicked, this, [this] { SRColorButton14Click(); });
    row->addWidget(config);
    row->addSpacing(12);
    auto* exportData = commandButton(QStringLiteral("exportMemberDataButton"),
                                     QStringLiteral("Gegevens lid exporteren"), panel);
    exportData->setToolTip(QStringLiteral("Alle gegevens van dit lid als PDF en CSV opslaan"));
    connect(exportData, &QPushButton::clicked, this, &MemberEntryWindow::exportMemberData);
    row->addWidget(exportData);
    auto* anonymise = commandButton(QStringLiteral("anonymiseMemberButton"),
                                    QStringLiteral("Oud-lid anonimiseren"), panel);
    anonymise->setToolTip(
        QStringLiteral("De persoonsgegevens van een oud-lid wissen; de boekhouding blijft"));
    connect(anonymise, &QPushButton::clicked, this, &MemberEntryWindow::anonymiseMember);
    row->addWidget(anonymise);
    return panel;
}

// Each caption is shown with its default name. Its box is filled only when the panel opens, in
// SRColorButton14Click, from the current settings.
QWidget* MemberEntryWindow::buildCaptionPanel()
{
    m_captionPanel = new QGroupBox(QStringLiteral("Namen van de vrije velden"), this);
    m_captionPanel->setObjectName(QStringLiteral("captionPanel"));
    auto* row = new QHBoxLayout(m_captionPanel);
    const MemberFieldCaptions defaults = MemberFieldCaptions::defaults();
    auto group = [&](const QString& title, int from, int to) {
        auto* box = new QGroupBox(title, m_captionPanel);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(2);
        for (int caption = from; caption <= to; ++caption) {
            const int line = (caption - from) % 4;
            const int col = ((caption - from) / 4) * 2;
            grid->addWidget(label(defaults.Captions[size_t(caption)] + QStringLiteral("-->"), box),
                            line, col);
            auto* edit = new QLineEdit(box);
            edit->setObjectName(QStringLiteral("captionEdit%1").arg(caption + 1));
            edit->setMaxLength(MemberFieldCaptions::CaptionCapacity);
            edit->setFixedWidth(100);
            grid->addWidget(edit, line, col + 1);
            // Appended in caption order 0–11, which SRColorButton14Click and SRColorButton15Click
            // rely on to index Captions.
            m_captionBoxes << edit;
        }
        return box;
    };
    row->addWidget(group(QStringLiteral("Telefoon"), 0, 1));
    row->addWidget(group(QStringLiteral("Opmerkingen"), 2, 4));
    row->addWidget(group(QStringLiteral("Kenmerken"), 5, 11));
    auto* save =
        commandButton(QStringLiteral("SRColorButton15"), QStringLiteral("bewaar"), m_captionPanel);
    connect(save, &QPushButton::clicked, this, [this] { SRColorButton15Click(); });
    row->addWidget(save, 0, Qt::AlignBottom);
    row->addStretch(1);
    // Stays hidden until "config" is clicked.
    m_captionPanel->hide();
    return m_captionPanel;
}

// Reads the saved captions each time, so a change stored by SRColorButton15Click shows at once.
void MemberEntryWindow::applyCaptions()
{
    const MemberFieldCaptions& captions = m_settings.memberCaptions();
    for (int i = 0; i < m_captionLabels.size(); ++i)
        m_captionLabels[i]->setText(captions.Captions[size_t(i)]);
    // The filter panel names the ten free fields, captions 3 to 12.
    for (int i = 0; i < m_filterCaptionLabels.size(); ++i)
        m_filterCaptionLabels[i]->setText(captions.Captions[size_t(i + 2)]);
    m_grid->setCaptions(captions);
}

void MemberEntryWindow::onShow()
{
    refreshTitle();
    applyCaptions();
    showCount();
    // The grid is set on the table's current row before the boxes are filled from it.
    m_grid->followTable();
    loadRecord();
}

void MemberEntryWindow::onClose()
{
    // The typed member is stored before the filter is lifted and the row changes.
    finishEditing();
    for (QLineEdit* box : std::as_const(m_filterBoxes)) {
        // Signals are blocked so that each clear does not refilter through Edit1Change.
        // MemberFilter::clear then resets the table once.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    {
        const QSignalBlocker blocker(m_search);
        m_search->clear();
    }
    m_filterMessage->clearMessage();
    m_captionPanel->hide();
    MemberFilter::clear(m_members);
}

void MemberEntryWindow::loadRecord()
{
    // Also returns while fieldEdited is writing a value, so table signals raised by that write do
    // not overwrite the box being typed in.
    if (m_loading)
        return;
    // A member is shown while inserting or while the row index lies in 0 to recordCount−1;
    // otherwise every box is emptied.
    const bool hasMember = m_members.isActive() &&
                           (m_members.state() == Table::State::Insert ||
                            (m_members.row() >= 0 && m_members.row() < m_members.recordCount()));
    m_loading = true;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString text = hasMember ? m_members.asString(it.key()) : QString();
        // Only changed boxes are rewritten, so cursor and selection stay put in the others.
        if (it.value()->text() != text)
            it.value()->setText(text);
    }
    m_loading = false;
    // Browse state means nothing is pending, so earlier typing no longer counts.
    if (m_members.state() == Table::State::Browse)
        m_typed = false;
    showMemberNumber(hasMember);
}

void MemberEntryWindow::showMemberNumber(bool hasMember)
{
    // A member being added has no number until it is stored.
    const int number = hasMember && m_members.state() != Table::State::Insert
                           ? MemberNumber::of(m_data.Database1, m_members.currentRowId())
                           : 0;
    m_number->setText(number > 0 ? QString::number(number) : QString());
    // The mandate panel is refreshed when the number changes. A number of 0 (none, or a new
    // member) always refreshes it. Setting m_shownNumber to −1 forces a refresh for any number.
    if (number != m_shownNumber || number == 0) {
        m_shownNumber = number;
        m_mandatePanel->showMember(
            number, hasMember ? m_members.asString(QStringLiteral("Contributie")) : QString());
    }
}

void MemberEntryWindow::checkIban(const QString& text)
{
    // Only a warning: an account abroad or a number still being looked up is stored anyway.
    const QString problem = text.trimmed().isEmpty() ? QString() : IbanCheck::problem(text);
    m_ibanWarning->setText(problem.isEmpty() ? QString() : QStringLiteral("Let op: ") + problem);
    m_ibanWarning->setVisible(!problem.isEmpty());
}

void MemberEntryWindow::fieldEdited(const QString& field, const QString& text)
{
    if (m_loading)
        return;
    m_loading = true;
    // The table goes into edit state before the value is set. If that fails, setValue is skipped
    // and the edit's own error is reported.
    Result result = m_register.edit();
    if (result && !m_members.setValue(field, text))
        result = Result::failure(m_members.lastError());
    m_loading = false;
    if (!result) {
        reportFailure(result.error);
        // After a failure the stored value is put back into the box, so screen and table agree
        // again.
        loadRecord();
        return;
    }
    // Marks the member as typed in, so finishEditing passes true to the register.
    m_typed = true;
    showCount();
}

bool MemberEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The static_cast is sound because the event type was checked as KeyPress just above.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (box && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down ||
                    key == Qt::Key_Up))
            moveByKey(box, key);
    }
    // The key goes on to Page::eventFilter whatever moveByKey returned.
    return Page::eventFilter(watched, event);
}

bool MemberEntryWindow::moveByKey(QLineEdit* box, int key)
{
    // Reverse lookup of the box's field name; a box not in m_boxes yields an empty name and no
    // move.
    const KeyMove* move = keyMoveFor(m_boxes.key(box));
    if (!move)
        return false;
    const char* target = key == Qt::Key_Up ? move->back : move->forward;
    if (!target)
        return false;
    // Saving ends the typing even if the save fails, because m_typed is cleared after runAction
    // either way.
    if (qstrcmp(target, kSave) == 0) {
        runAction([this] { return m_register.save(); });
        m_typed = false;
        showCount();
        return true;
    }
    // A target field without a box moves nothing, yet the key still counts as handled.
    if (QLineEdit* next = m_boxes.value(QString::fromLatin1(target))) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }
    return true;
}

void MemberEntryWindow::finishEditing()
{
    // Without an open table there is nothing to store, but m_typed is still cleared.
    if (m_members.isActive())
        runAction([this] { return m_register.finish(m_typed); });
    m_typed = false;
}

void MemberEntryWindow::insertMember()
{
    // If the insert fails, the boxes and focus stay as they were.
    if (!runAction([this] { return m_register.insert(); }))
        return;
    m_typed = false;
    loadRecord();
    // Naam is built first in buildAddressPanel, so this lookup always finds a box.
    m_boxes.value(QStringLiteral("Naam"))->setFocus();
}

void MemberEntryWindow::deleteMember()
{
    // An empty table has nothing to delete, unless a new member is being added, which can still be
    // removed.
    if (m_members.recordCount() == 0 && m_members.state() != Table::State::Insert)
        return;
    if (!dialogs().question(this, QStringLiteral("Dit lid verwijderen?"),
                            QStringLiteral("Bevestiging")))
        return;
    runAction([this] { return m_register.remove(); });
    m_typed = false;
}

void MemberEntryWindow::exportMemberData()
{
    // Stores pending typing first, so the files hold what is on screen; the row id is read only
    // afterwards.
    finishEditing();
    if (!m_members.isActive() || m_members.recordCount() == 0)
        return;
    const qint64 rowId = m_members.currentRowId();
    const int number = MemberNumber::of(m_data.Database1, rowId);
    if (!dialogs().question(this,
                            QStringLiteral("Alle gegevens van %1 (lidnummer %2) exporteren als "
                                           "PDF en CSV?")
                                .arg(m_members.asString(QStringLiteral("Naam")).trimmed())
                                .arg(number),
                            QStringLiteral("Bevestiging")))
        return;
    const QString folder = dialogs().getExistingDirectory(
        this, QStringLiteral("Map voor de gegevens van het lid"), QDir::homePath());
    // An empty folder means the folder dialog was cancelled.
    if (folder.isEmpty())
        return;
    QStringList written;
    QString note;
    if (!runAction([&] {
            return MemberDataFiles::write(m_data, m_settings, rowId, folder, &written, &note);
        }))
        return;
    // Lists the written file names under the folder; a non-empty note is added after a blank line.
    QString text = QStringLiteral("De gegevens van lidnummer %1 staan in %2:\n%3")
                       .arg(number)
                       .arg(QDir::toNativeSeparators(folder), written.join(QStringLiteral("\n")));
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    dialogs().information(this, text, QStringLiteral("Gegevens lid exporteren"));
}

void MemberEntryWindow::anonymiseMember()
{
    finishEditing();
    if (!m_members.isActive() || m_members.recordCount() == 0)
        return;
    const qint64 rowId = m_members.currentRowId();
    const int number = MemberNumber::of(m_data.Database1, rowId);
    // The refusal is checked by member number, while the anonymising works on the row id.
    FormerMemberAnonymiser anonymiser(m_data);
    // Refused before the question: asking first and then saying no helps nobody.
    if (const QString reason = anonymiser.refusal(number); !reason.isEmpty()) {
        reportFailure(reason);
        return;
    }
    if (!dialogs().question(
            this,
            QStringLiteral("Is %1 (lidnummer %2) geen lid meer? Naam, adres, e-mail, "
                           "telefoon, bankrekening, geboortedatum en de vrije velden worden "
                           "gewist en de machtiging wordt uitgezet; het lid heet daarna \"%3\". "
                           "De boekhouding blijft zoals ze is. Dit kan niet ongedaan gemaakt "
                           "worden. Anonimiseren?")
                .arg(m_members.asString(QStringLiteral("Naam")).trimmed())
                .arg(number)
                .arg(FormerMemberAnonymiser::formerName(number)),
            QStringLiteral("Bevestiging")))
        return;
    if (!runAction([&] { return anonymiser.anonymise(rowId); }))
        return;
    // Puts the current row back on the anonymised member and has the grid follow it before the
    // boxes reload.
    m_members.moveToRowId(rowId);
    m_grid->followTable();
    // The member keeps its number, so the mandate panel would keep showing it "actief".
    m_shownNumber = -1;
    loadRecord();
    // Tells the page that processed data changed; its meaning lies in Page.
    showProcessedNotice();
    dialogs().information(this,
                          QStringLiteral("Lidnummer %1 is geanonimiseerd: het lid heet nu "
                                         "\"%2\" en de machtiging staat uit.")
                              .arg(number)
                              .arg(FormerMemberAnonymiser::formerName(number)),
                          QStringLiteral("Anonimiseren"));
}

void MemberEntryWindow::printList(WindowId report)
{
    // The lists print the register as stored, so the member being typed goes in first.
    finishEditing();
    openWindow(report);
}

// An inactive table counts as zero members.
void MemberEntryWindow::showCount()
{
    m_navigator->showCount(m_members.isActive() ? m_members.recordCount() : 0);
}

void MemberEntryWindow::Edit1Change()
{
    finishEditing();
    QStringList values;
    // Texts are collected in box order, which is the order of entryFilterFields that
    // MemberFilter::apply pairs them with.
    for (const QLineEdit* box : std::as_const(m_filterBoxes))
        values << box->text();
    m_filterMessage->showResult(
        MemberFilter::apply(m_members, MemberFields::entryFilterFields(), values));
    showCount();
    m_grid->followTable();
}

void MemberEntryWindow::Edit18Change()
{
    finishEditing();
    // A message appears only when the name is not found; a successful search leaves the previous
    // filter message as it was.
    if (const Result found = MemberFilter::findName(m_members, m_search->text()); !found)
        m_filterMessage->showResult(found);
    m_grid->followTable();
}

void MemberEntryWindow::SRColorButton13Click()
{
    // Each clear fires Edit1Change through textChanged, and clearing m_search fires Edit18Change.
    for (QLineEdit* box : std::as_const(m_filterBoxes))
        box->clear();
    m_search->clear();
}

void MemberEntryWindow::SRColorButton14Click()
{
    // The same button opens and closes the panel; closing drops any unsaved caption texts.
    if (m_captionPanel->isVisible()) {
        m_captionPanel->hide();
        return;
    }
    const MemberFieldCaptions& captions = m_settings.memberCaptions();
    for (int i = 0; i < m_captionBoxes.size(); ++i)
        m_captionBoxes[i]->setText(captions.Captions[size_t(i)]);
    m_captionPanel->show();
}

void MemberEntryWindow::SRColorButton15Click()
{
    QStringList texts;
    for (const QLineEdit* box : std::as_const(m_captionBoxes))
        texts << box->text();
    // On failure the panel stays open, so the typed captions are not lost.
    if (!runAction([&] { return MemberCaptionsEditing::save(m_settings, texts); }))
        return;
    m_captionPanel->hide();
    applyCaptions();
}
