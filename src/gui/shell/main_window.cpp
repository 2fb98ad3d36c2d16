/*
 * Builds and runs the program's main page: a top bar with logo, title, help and stop buttons; a
 * scrollable body of button groups that light under the mouse, beside a panel with ledger status,
 * feast days, report year and administration choice; a status bar; and a floating logo. On each
 * show it either displays the archived year or runs the session's show sequence, then spreads the
 * outcome over the labels. Choosing another administration and stopping pass through the backup
 * offer first. The report year, previous-year comparison and chart options are exposed through the
 * accessors at the end.
 */
#include "gui/shell/main_window.h"

#include "core/amount_format.h"
#include "core/app/administration_name.h"
#include "core/app/administration_session.h"
#include "core/books/previous_year_book.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/app/read_only_lock.h"
#include "gui/maintenance/backup_window.h"
#include "gui/maintenance/settings_window.h"
#include "gui/shell/administration_colour.h"
#include "gui/shell/archive_windows.h"
#include "gui/shell/button_group_frame.h"
#include "gui/shell/main_window_buttons.h"
#include "gui/shell/shell.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/gradient_panel.h"
#include "gui/widgets/page_scroll_area.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Horizontal centre of the floating logo in pixels, on the design size; placeLogo centres the
// logo's width around it.
constexpr int LogoCentreX = 480;
// Also the logo's vertical reference: placeLogo puts its top 10 pixels below this, at 56.
constexpr int TopBarHeight = 46;
// The size the main window was designed at; the logo's place is measured in it.
constexpr QSize PreferredSize(895, 600);
// Face colour shared by every button on the page.
const QColor ButtonFace(232, 236, 248);

// The windows a treasurer opens most, by the first letter of their Dutch name where it is
// free; the key shows in the button's tip.
const QHash<QString, QKeySequence>& buttonKeys()
{
    static const QHash<QString, QKeySequence> keys{
        {QStringLiteral("incomeButton"), QKeySequence(Qt::CTRL | Qt::Key_I)},
        {QStringLiteral("expensesButton"), QKeySequence(Qt::CTRL | Qt::Key_U)},
        {QStringLiteral("receiptsButton"), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {QStringLiteral("paymentsButton"), QKeySequence(Qt::CTRL | Qt::Key_B)},
        {QStringLiteral("crossPostingsButton"), QKeySequence(Qt::CTRL | Qt::Key_K)},
        {QStringLiteral("journalButton"), QKeySequence(Qt::CTRL | Qt::Key_J)},
        {QStringLiteral("accountOverviewButton"), QKeySequence(Qt::CTRL | Qt::Key_R)},
        {QStringLiteral("memberEntryButton"), QKeySequence(Qt::CTRL | Qt::Key_L)},
        {QStringLiteral("mailingButton"), QKeySequence(Qt::CTRL | Qt::Key_M)},
        {QStringLiteral("helpButton"), QKeySequence(Qt::Key_F1)},
        {QStringLiteral("stopButton"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    return keys;
}

void giveKey(QAbstractButton* button)
{
    // Names not in the table give an empty sequence, which the check below turns into a no-op.
    const QKeySequence key = buttonKeys().value(button->objectName());
    if (key.isEmpty())
        return;
    button->setShortcut(key);
    const QString keyText = key.toString(QKeySequence::NativeText);
    // An existing tip keeps its text with the key appended: a tip "Journaal" with Ctrl+J becomes
    // "Journaal (Ctrl+J)" on Windows; a button without a tip gets the key alone.
    button->setToolTip(button->toolTip().isEmpty()
                           ? keyText
                           : QStringLiteral("%1 (%2)").arg(button->toolTip(), keyText));
}

QLabel* makeLabel(const QString& objectName, const QString& text, QWidget* parent = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBold(QWidget* widget, int pointSizeDelta = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSizeDelta != 0)
        font.setPointSize(font.pointSize() + pointSizeDelta);
    widget->setFont(font);
}
} // namespace

MainWindow::MainWindow(Shell& shell)
    : Page(shell.context(), QLatin1String(FormName), QStringLiteral("Administratie programma"),
           QString::fromUtf8(HelpHeading)),
      m_shell(shell), m_session(std::make_unique<AdministrationSession>(
                          shell.settings(), shell.data(), shell.ledger()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    // On a small screen the button groups scroll between the fixed top bar and status bar.
    auto* scrollArea = new PageScrollArea(this);
    scrollArea->setContent(buildBody());
    layout->addWidget(scrollArea, 1);
    layout->addWidget(buildStatusBar());
    // The logo is a direct child of the page, outside every layout, so placeLogo can set its
    // geometry freely on top of the other widgets.
    buildLogo(this);

    // Runs after every build step so the edit exists; the new text fires textChanged, which runs
    // offerPreviousYear through the connection made in buildReportYear.
    m_reportYear->setText(QString::number(QDate::currentDate().year()));
}

MainWindow::~MainWindow() = default;

QSize MainWindow::sizeHint() const
{
    // Never smaller than the design size, larger when the content asks for more.
    return Page::sizeHint().expandedTo(PreferredSize);
}

QWidget* MainWindow::buildTopBar()
{
    m_topBar = new GradientPanel(this);
    m_topBar->setObjectName(QStringLiteral("SRGradient1"));
    m_topBar->setVertical(false);
    m_topBar->setFixedHeight(TopBarHeight);
    auto* bar = new QHBoxLayout(m_topBar);
    bar->setContentsMargins(8, 6, 8, 6);

    m_logoButton = makeLabel(QStringLiteral("Image4"), QString(), m_topBar);
    m_logoButton->setPixmap(QPixmap(QStringLiteral(":/fondirex.png")));
    m_logoButton->setFixedSize(32, 32);
    m_logoButton->setScaledContents(true);
    m_logoButton->setToolTip(QStringLiteral("Toon eigen logo"));
    m_logoButton->setCursor(Qt::PointingHandCursor);
    // Presses on the small logo are caught in eventFilter, which shows or hides the floating logo.
    m_logoButton->installEventFilter(this);
    bar->addWidget(m_logoButton);

    auto* title = makeLabel(QStringLiteral("captionLabel"), caption(), m_topBar);
    setBold(title, 3);
    // Keeps the bar title equal to the window title through every later change.
    connect(this, &QWidget::windowTitleChanged, title, &QLabel::setText);
    bar->addWidget(title);
    m_associationLink = makeLabel(
        QStringLiteral("associationNameLink"),
        QStringLiteral("<a href=\"naam\" style=\"color: #1a3c8c;\">Naam vereniging invullen</a>"),
        m_topBar);
    setBold(m_associationLink, 1);
    m_associationLink->setToolTip(
        QStringLiteral("De naam staat boven in dit scherm en op elk overzicht"));
    // Hidden from the start; only showIdentity shows it.
    m_associationLink->hide();
    // The href is not read: any activation opens the settings window at the association name.
    connect(m_associationLink, &QLabel::linkActivated, this, &MainWindow::openAssociationName);
    bar->addWidget(m_associationLink);
    bar->addStretch(1);

    auto* help = new ColourButton(QStringLiteral(" Help                "), m_topBar);
    help->setObjectName(QStringLiteral("helpButton"));
    help->setFaceColour(ButtonFace);
    connect(help, &QPushButton::clicked, this, &Page::showHelp);
    giveKey(help);
    // Marked so it stays usable when the read-only lock is applied for an archived year.
    ReadOnlyLock::markSafe(help);
    bar->addWidget(help);
    auto* stop = new ColourButton(QStringLiteral(" Stop programma"), m_topBar);
    stop->setObjectName(QStringLiteral("stopButton"));
    stop->setFaceColour(ButtonFace);
    connect(stop, &QPushButton::clicked, this, &MainWindow::stopProgram);
    giveKey(stop);
    ReadOnlyLock::markSafe(stop);
    bar->addWidget(stop);
    return m_topBar;
}

QWidget* MainWindow::buildBody()
{
    m_body = new GradientPanel(this);
    m_body->setObjectName(QStringLiteral("SRGradient2"));
    auto* body = new QHBoxLayout(m_body);
    body->setContentsMargins(10, 10, 10, 6);
    body->setSpacing(12);
    body->addWidget(buildButtonGroups(), 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    side->addWidget(buildLedgerPanel());
    side->addWidget(buildFeastDays());
    side->addWidget(buildReportYear());
    side->addWidget(buildAdministrationChoice());
    side->addStretch();
    body->addLayout(side);
    return m_body;
}

QWidget* MainWindow::buildButtonGroups()
{
    auto* area = new QWidget(m_body);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    // Three equal columns; the groups fill them row by row.
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    const auto& headings = MainWindowButtons::groupHeadings();
    const auto& groupNames = MainWindowButtons::groupObjectNames();
    for (std::size_t i = 0; i < headings.size(); ++i) {
        auto* group = new ButtonGroupFrame(QString::fromUtf8(headings[i]), area);
        group->setObjectName(QLatin1String(groupNames[i]));
        connect(group, &ButtonGroupFrame::entered, this, [this, group] { lightGroup(group); });
        connect(group, &ButtonGroupFrame::left, this, [this] { lightGroup(nullptr); });
        m_groups.append(group);
        // Group i goes to row i / 3, column i % 3: the fifth group (i = 4) lands in row 1, column
        // 1.
        grid->addWidget(group, int(i) / 3, int(i) % 3);
    }
    for (const MainWindowButtonRow& entry : MainWindowButtons::list()) {
        // The row's group index must name one of the groups just made.
        ButtonGroupFrame* group = m_groups.at(entry.group);
        auto* button = new ColourButton(QString::fromUtf8(entry.caption), group);
        button->setObjectName(QLatin1String(entry.objectName));
        button->setFaceColour(ButtonFace);
        button->setToolTip(QString::fromUtf8(entry.hint));
        // Every button starts disabled; refreshButtons enables those the shell can launch, on each
        // show.
        button->setEnabled(false);
        const WindowId target = entry.target;
        // The target is captured by value, so each button opens its own window.
        connect(button, &QPushButton::clicked, this, [this, target] { openWindow(target); });
        giveKey(button);
        // While an archived year is shown only the overviews of it open.
        if (ArchiveWindows::mayOpen(target))
            ReadOnlyLock::markSafe(button);
        m_buttons.append({button, target});
        // This one button gets two checkboxes beside it, both ticked at the start, which
        // chartShowsBars and chartShowsMeans read in that order.
        if (QLatin1String(entry.objectName) == QLatin1String("SRColorButton29")) {
            auto* row = new QHBoxLayout;
            row->addWidget(button, 1);
            for (const char* name : {"CheckBox1", "CheckBox2"}) {
                auto* box = new QCheckBox(group);
                box->setObjectName(QLatin1String(name));
                box->setChecked(true);
                ReadOnlyLock::markSafe(box);
                row->addWidget(box);
                m_chartChoices.append(box);
            }
            group->buttonLayout()->addLayout(row);
        } else {
            group->buttonLayout()->addWidget(button);
        }
    }
    return area;
}

QWidget* MainWindow::buildLedgerPanel()
{
    // A dark backing keeps both the pale in-balance colour and the red warning readable.
    auto* panel = new QFrame(m_body);
    panel->setObjectName(QStringLiteral("ledgerPanel"));
    panel->setStyleSheet(QStringLiteral("QFrame#ledgerPanel { background: rgb(32, 42, 82); "
                                        "border-radius: 6px; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 6, 8, 6);
    m_ledgerLine = makeLabel(QStringLiteral("Label6"),
                             QString::fromLatin1(LedgerStatus::NoConnectionText), panel);
    setBold(m_ledgerLine, 1);
    m_ledgerLine->setWordWrap(true);
    m_warningLine =
        makeLabel(QStringLiteral("Label7"), QString::fromLatin1(LedgerStatus::WarningText), panel);
    setBold(m_warningLine);
    setTextColour(m_warningLine, QColor(255, 80, 80));
    m_warningLine->hide();
    // Under the ledger line, which stays as it is: the open items can disagree with 211 or 201
    // while the ledger itself is in balance.
    m_openItemsWarning = makeLabel(QStringLiteral("openItemsWarning"), QString(), panel);
    setBold(m_openItemsWarning);
    setTextColour(m_openItemsWarning, QColor(255, 80, 80));
    m_openItemsWarning->setWordWrap(true);
    m_openItemsWarning->hide();
    m_logoMissing =
        makeLabel(QStringLiteral("Label17"), QStringLiteral("CONTRIBUUTLOGO NIET GEVONDEN"), panel);
    setBold(m_logoMissing);
    setTextColour(m_logoMissing, QColor(255, 80, 80));
    m_logoMissing->hide();
    m_logoHint = makeLabel(QStringLiteral("Label24"),
                           QStringLiteral("laad via instellingen een logo"), panel);
    setTextColour(m_logoHint, QColor(190, 190, 190));
    m_logoHint->hide();
    for (QLabel* label : {m_ledgerLine, m_warningLine, m_logoMissing, m_logoHint})
        column->addWidget(label);
    // Inserted straight after the warning line, so the order is ledger line, warning, open-items
    // warning, missing logo, logo hint.
    column->insertWidget(column->indexOf(m_warningLine) + 1, m_openItemsWarning);
    // While an archived year is shown: one click back to the books of now.
    m_currentYearButton = new ColourButton(QStringLiteral("Terug naar het lopende jaar"), panel);
    m_currentYearButton->setObjectName(QStringLiteral("currentYearButton"));
    m_currentYearButton->setFaceColour(ButtonFace);
    ReadOnlyLock::markSafe(m_currentYearButton);
    m_currentYearButton->hide();
    connect(m_currentYearButton, &QPushButton::clicked, this, &MainWindow::showCurrentYear);
    column->addWidget(m_currentYearButton);
    return panel;
}

QWidget* MainWindow::buildFeastDays()
{
    auto* box = new QFrame(m_body);
    box->setObjectName(QStringLiteral("feastDaysPanel"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    auto* heading =
        makeLabel(QStringLiteral("feastDaysHeading"), QStringLiteral("Bijzondere dagen"));
    setBold(heading);
    m_feastYear = makeLabel(QStringLiteral("Label15"), QString());
    setBold(m_feastYear);
    grid->addWidget(heading, 0, 0);
    grid->addWidget(m_feastYear, 0, 1);
    // The order of these rows must match the dates array in showFeastDays, which fills
    // m_feastDates by index.
    const std::pair<const char*, const char*> rows[] = {
        {"Goedevrijdag :", "Label23"},   {"1e paasdag :", "Label18"},
        {"2e paasdag :", "Label19"},     {"Hemelvaartdag :", "Label22"},
        {"1e pinksterdag :", "Label20"}, {"2e pinksterdag :", "Label21"}};
    int row = 1;
    for (const auto& [caption, name] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
        QLabel* date = makeLabel(QLatin1String(name), QString());
        m_feastDates.append(date);
        // Rows count from 1 because row 0 holds the heading and the year.
        grid->addWidget(date, row++, 1);
    }
    return box;
}

QWidget* MainWindow::buildReportYear()
{
    auto* panel = new QWidget(m_body);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(QStringLiteral("reportYearCaption"),
                             QStringLiteral("Jaar tbv balans en\nwinst verlies prints")));
    m_reportYear = new QLineEdit(panel);
    m_reportYear->setObjectName(QStringLiteral("Edit1"));
    // Room for a four-digit year only.
    m_reportYear->setMaxLength(4);
    m_reportYear->setFixedWidth(60);
    ReadOnlyLock::markSafe(m_reportYear);
    row->addWidget(m_reportYear);
    row->addStretch();
    column->addLayout(row);
    m_previousYear = new QCheckBox(panel);
    m_previousYear->setObjectName(QStringLiteral("previousYearCheckBox"));
    column->addWidget(m_previousYear);
    connect(m_reportYear, &QLineEdit::textChanged, this, &MainWindow::offerPreviousYear);
    return panel;
}

QWidget* MainWindow::buildAdministrationChoice()
{
    auto* group = new QGroupBox(QStringLiteral("Andere administratie"), m_body);
    group->setObjectName(QStringLiteral("administrationRadioGroup"));
    auto* column = new QVBoxLayout(group);
    column->setSpacing(2);
    m_administrationGroup = new QButtonGroup(group);
    // The default names label the options until a show sequence or a switch supplies the real
    // ones.
    const auto names = ColourSchemeRecord::defaultNames();
    for (int i = 0; i < ColourSchemeRecord::Administrations; ++i) {
        auto* option = new QRadioButton(names[i], group);
        option->setObjectName(QStringLiteral("administrationOption%1").arg(i));
        // The button id is the administration index that chosenAdministration and
        // setChosenAdministration use.
        m_administrationGroup->addButton(option, i);
        m_administrationOptions.append(option);
        column->addWidget(option);
    }
    // Needs at least one administration; the first is chosen until an outcome says otherwise.
    m_administrationOptions.first()->setChecked(true);
    m_chooseButton = new ColourButton(QStringLiteral("Kies"), group);
    m_chooseButton->setObjectName(QStringLiteral("chooseAdministrationButton"));
    m_chooseButton->setFaceColour(ButtonFace);
    connect(m_chooseButton, &QPushButton::clicked, this, &MainWindow::chooseAdministration);
    column->addWidget(m_chooseButton);
    return group;
}

QWidget* MainWindow::buildStatusBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* lines = new QVBoxLayout(bar);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(1);
    auto* row = new QHBoxLayout;
    lines->addLayout(row);
    m_workingDirectory = makeLabel(QStringLiteral("workingDirectoryLabel"), QString(), bar);
    m_lastNumber = makeLabel(QStringLiteral("lastNumberLabel"), QString(), bar);
    row->addWidget(
        makeLabel(QStringLiteral("workingDirectoryCaption"), QStringLiteral("  Werkmap:"), bar));
    row->addWidget(m_workingDirectory, 1);
    // Said where the folder is shown: books that appear empty were made just now, not lost.
    m_newAdministration = makeLabel(QStringLiteral("newAdministrationLabel"),
                                    QString::fromUtf8(NewAdministrationText), bar);
    setBold(m_newAdministration, 0);
    m_newAdministration->hide();
    // A line of its own: beside a long folder name it was cut off.
    lines->addWidget(m_newAdministration);
    row->addSpacing(12);
    row->addWidget(makeLabel(QStringLiteral("lastNumberCaption"),
                             QStringLiteral("Laatste boekstuknummer:"), bar));
    row->addWidget(m_lastNumber);
    row->addSpacing(20);
    row->addWidget(makeLabel(QStringLiteral("versionLabel"), QStringLiteral("Versie 1.6,8"), bar));
    return bar;
}

void MainWindow::buildLogo(QWidget* owner)
{
    // Hidden until the small logo in the top bar is pressed.
    m_logo = makeLabel(QStringLiteral("Image9"), QString(), owner);
    m_logo->setScaledContents(true);
    m_logo->installEventFilter(this);
    m_logo->hide();
}

void MainWindow::prepareFirstStart()
{
    // A failed read is reported, but the rest of the first start still runs.
    if (const Result read = m_shell.settings().readLocation(); !read)
        dialogs().error(this, read.error);
    AmountFormat::setDutchAmounts(false);
    // Clearing the change record means declineBackupOffer asks nothing until something is changed
    // after this.
    m_shell.data().changes.clear();
    showFeastDays(QDate::currentDate().year());
}

void MainWindow::showFeastDays(int year)
{
    m_feastDays = ComputeFeastDays(year);
    m_feastYear->setText(QString::number(year));
    const QDate dates[] = {m_feastDays.goodFriday,   m_feastDays.easterSunday,
                           m_feastDays.easterMonday, m_feastDays.ascensionDay,
                           m_feastDays.whitSunday,   m_feastDays.whitMonday};
    // Bound by the six labels while the array also has six dates; the two must stay the same
    // length.
    for (int i = 0; i < m_feastDates.size(); ++i)
        m_feastDates[i]->setText(dates[i].toString(QStringLiteral("dd-MM-yyyy")));
}

void MainWindow::refreshButtons()
{
    // as_const keeps the range-for from detaching the shared list.
    for (const auto& [button, target] : std::as_const(m_buttons))
        button->setEnabled(m_shell.canLaunch(target));
}

void MainWindow::onShow()
{
    // Done before branching, so both the archive and the current books see up-to-date enabling.
    refreshButtons();
    // The show sequence opens the current books: while an archive is shown it waits.
    if (m_shell.archiveView().isShown())
        showArchive();
    else
        runShowSequence();
}

void MainWindow::followArchive()
{
    // The lock follows the database now in use, before either branch updates the labels.
    ReadOnlyLock::apply(*this, ArchivedYearView::showsArchive(m_shell.data().Database1));
    if (m_shell.archiveView().isShown()) {
        showArchive();
        return;
    }
    m_currentYearButton->hide();
    // std::exchange puts back the year saved when the archive was entered and empties the saved
    // copy, so the next archive visit saves afresh; the new text also runs offerPreviousYear.
    if (!m_reportYearBeforeArchive.isEmpty())
        m_reportYear->setText(std::exchange(m_reportYearBeforeArchive, QString()));
    runShowSequence();
    // A close or a restore in between may have brought last year's archive.
    offerPreviousYear();
}

void MainWindow::showCurrentYear()
{
    // The error is shown only after followArchive, so the page already reflects whichever year is
    // now on screen.
    const Result back = m_shell.archiveView().showCurrent();
    followArchive();
    if (!back)
        dialogs().error(this, back.error);
}

void MainWindow::showArchive()
{
    const int year = m_shell.archiveView().year();
    showIdentity(m_shell.settings().AssociationName());
    Ledger& ledger = m_shell.ledger();
    const Result computed = ledger.ComputeLedgerTotals();
    // When the totals fail, the error text becomes the status in the out-of-balance colour with
    // inBalance false, so the red warning line shows.
    const LedgerStatus status =
        computed ? LedgerStatus::fromTotal(ledger.LedgerTotal)
                 : LedgerStatus{computed.error, LedgerStatus::OutOfBalanceColour, false};
    showLedgerStatus(status);
    // Overwrites the line just set, prefixing the archive year: for 2022 the first line reads
    // "ARCHIEF 2022 (alleen lezen)" and the status follows below.
    m_ledgerLine->setText(
        QStringLiteral("ARCHIEF %1 (alleen lezen)\n%2").arg(year).arg(status.text));
    m_openItemsWarning->hide();
    m_newAdministration->hide();
    m_lastNumber->setText(QString::number(m_shell.data().journaaltabel.unfilteredCount()));
    m_currentYearButton->show();
    // The statements printed now are of the archived year: their title says so.
    if (m_reportYearBeforeArchive.isEmpty())
        m_reportYearBeforeArchive = m_reportYear->text();
    m_reportYear->setText(QString::number(year));
}

void MainWindow::onClose()
{
    m_shell.shutdown();
}

void MainWindow::runShowSequence()
{
    // A second copy closes its page at once instead of opening the books.
    if (m_shell.isSecondCopy()) {
        closePage();
        return;
    }
    m_outcome = m_session->runShowSequence(administrationNames(), true);
    // When the session needs consent to create a new administration, the user is asked once; on
    // yes the sequence runs again with creation allowed, on no the first outcome stands.
    if (m_outcome.creationNeedsConsent &&
        dialogs().question(this,
                           m_outcome.result.error +
                               QStringLiteral("\n\nWilt u daar een nieuwe, lege administratie "
                                              "aanmaken?"),
                           QStringLiteral("Nieuwe administratie"))) {
        m_session->allowCreation();
        m_outcome = m_session->runShowSequence(administrationNames(), true);
    }
    if (m_outcome.otherCopy) {
        // As a second copy with the same settings folder: say so and end.
        m_shell.markSecondCopy();
        // Marked before the message, so the shell knows it is a second copy whatever the user does
        // next.
        dialogs().information(nullptr, m_outcome.result.error);
        return;
    }
    showOutcome(m_outcome);
    // An error takes precedence over a warning: at most one dialog appears.
    if (!m_outcome.result)
        dialogs().error(this, m_outcome.result.error);
    else if (!m_outcome.warning.isEmpty())
        dialogs().information(this, m_outcome.warning);
}

void MainWindow::showOutcome(const ShowSequenceOutcome& outcome)
{
    // Another administration has archives of its own.
    offerPreviousYear();
    // Without open tables nothing else of the outcome is shown; the labels keep what they held
    // before.
    if (!outcome.tablesOpen) {
        showNoConnection();
        return;
    }
    setChosenAdministration(outcome.administration);
    showStatusBar(outcome);
    showIdentity(outcome.associationName);
    // Names and colour change only when the session returned names.
    if (!outcome.administrationNames.isEmpty()) {
        showAdministrationNames(outcome.administrationNames);
        m_shell.applyAdministrationColour(
            AdministrationColour::fromWindowsColour(outcome.administrationColour));
    }
    if (!outcome.logoFile.isEmpty())
        loadLogo(outcome.logoFile);
    // An empty ledger text leaves the previous status in place.
    if (!outcome.ledger.text.isEmpty())
        showLedgerStatus(outcome.ledger);
    m_openItemsWarning->setText(outcome.openItemsWarning);
    m_openItemsWarning->setVisible(!outcome.openItemsWarning.isEmpty());
}

void MainWindow::showStatusBar(const ShowSequenceOutcome& outcome)
{
    m_workingDirectory->setText(outcome.dataDirectory);
    m_lastNumber->setText(QString::number(outcome.journalLineCount));
    // Later show sequences find the books open; the notice stays until another
    // administration is chosen or the first posting is made.
    if (outcome.administrationCreated)
        m_newAdministration->show();
    // Checked after the created flag, so any journal line hides the notice even on the run that
    // created the books.
    if (outcome.journalLineCount > 0)
        m_newAdministration->hide();
}

void MainWindow::showIdentity(const QString& associationName)
{
    QString caption = AdministrationName::caption(
        associationName, AdministrationName::shortName(m_shell.settings()));
    // Every window repeats this title, so each says which year it shows.
    if (m_shell.archiveView().isShown())
        caption += QStringLiteral("   |   ") +
                   ArchivedYearView::readOnlyTitle(m_shell.archiveView().year());
    setCaption(caption);
    // The link shows only when no association name is set, the settings window may be opened and
    // no archive is shown.
    m_associationLink->setVisible(associationName.isEmpty() &&
                                  m_shell.canLaunch(WindowId::of<SettingsWindow>()) &&
                                  !m_shell.archiveView().isShown());
}

void MainWindow::showLedgerStatus(const LedgerStatus& status)
{
    m_ledgerLine->setText(status.text);
    // The status colour is a Windows colour value, converted before use.
    setTextColour(m_ledgerLine, AdministrationColour::fromWindowsColour(status.colour));
    m_warningLine->setVisible(!status.inBalance);
}

void MainWindow::showNoConnection()
{
    m_ledgerLine->setText(QString::fromLatin1(LedgerStatus::NoConnectionText));
    setTextColour(m_ledgerLine, Qt::white);
    m_warningLine->hide();
    m_openItemsWarning->hide();
}

void MainWindow::showAdministrationNames(const QStringList& names)
{
    // Bound by both sizes: extra names are ignored, and options without a name keep their old
    // text.
    for (int i = 0; i < m_administrationOptions.size() && i < names.size(); ++i)
        m_administrationOptions[i]->setText(names.at(i));
}

void MainWindow::loadLogo(const QString& logoFile)
{
    QPixmap picture;
    // A missing or unreadable file leaves an empty pixmap; then both warnings show and the logo is
    // cleared.
    const bool loaded = picture.load(logoFile);
    m_logoMissing->setVisible(!loaded);
    m_logoHint->setVisible(!loaded);
    m_logo->setPixmap(picture);
    // placeLogo reads the width and height the settings hold after this call, which gets 0 by 0 on
    // a failed load.
    m_shell.settings().fitLogo(loaded ? picture.size() : QSize(0, 0));
    placeLogo();
}

void MainWindow::placeLogo()
{
    const Settings& settings = m_shell.settings();
    // A logo 200 wide starts at 480 − 100 = 380; one 201 wide gives 379.5, which nearbyint in the
    // default rounding mode takes to the even 380.
    const int left = int(std::nearbyint(LogoCentreX - settings.LogoWidth() / 2.0));
    m_logo->setGeometry(left, TopBarHeight + 10, settings.LogoWidth(), settings.LogoHeight());
    // Raised so the logo floats above the body widgets it overlaps.
    m_logo->raise();
}

void MainWindow::toggleLogo()
{
    m_logo->setVisible(!m_logo->isVisible());
    // Raised on every show so widgets raised since do not cover it.
    if (m_logo->isVisible())
        m_logo->raise();
}

void MainWindow::openAssociationName()
{
    openWindow(WindowId::of<SettingsWindow>());
    if (auto* settings = m_shell.find<SettingsWindow>(WindowId::of<SettingsWindow>()))
        settings->showAssociationName();
}

void MainWindow::toggleLogoTransparency()
{
    m_logoTransparent = !m_logoTransparent;
    QPalette palette = m_logo->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_logo->setPalette(palette);
    // When not transparent the white window colour set above fills behind the picture; a
    // double-click flips between the two.
    m_logo->setAutoFillBackground(!m_logoTransparent);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_logoButton && event->type() == QEvent::MouseButtonPress) {
        toggleLogo();
        // Returning true consumes the press so nothing else handles it.
        return true;
    }
    if (watched == m_logo && event->type() == QEvent::MouseButtonDblClick) {
        toggleLogoTransparency();
        return true;
    }
    return Page::eventFilter(watched, event);
}

int MainWindow::chosenAdministration() const
{
    const int id = m_administrationGroup->checkedId();
    // checkedId is -1 when no option is checked; that falls back to the first administration.
    return id < 0 ? 0 : id;
}

void MainWindow::setChosenAdministration(int administration)
{
    // button() gives null for an id not in the group, so an out-of-range index changes nothing.
    if (QAbstractButton* option = m_administrationGroup->button(administration))
        option->setChecked(true);
}

QStringList MainWindow::administrationNames() const
{
    QStringList names;
    for (const QRadioButton* option : m_administrationOptions)
        names.append(option->text());
    return names;
}

void MainWindow::lightGroup(ButtonGroupFrame* lit)
{
    for (ButtonGroupFrame* group : std::as_const(m_groups))
        group->setLit(group == lit);
}

bool MainWindow::declineBackupOffer()
{
    // Only a change value of exactly 1 triggers the offer; any other value lets the caller go on
    // without asking.
    if (m_shell.data().changes.DataChanged() != 1)
        return true;
    if (dialogs().question(this, QString::fromUtf8(BackupQuestion),
                           QString::fromLatin1(BackupQuestionTitle))) {
        // Yes opens the backup window and returns false, so the caller stops; the user must repeat
        // the action after the backup.
        openBackup();
        return false;
    }
    // No clears the change record, so the question is not repeated, and the caller goes on.
    m_shell.data().changes.clear();
    return true;
}

void MainWindow::openBackup()
{
    openWindow(WindowId::of<BackupWindow>());
}

void MainWindow::chooseAdministration()
{
    if (!declineBackupOffer())
        return;
    // The wait cursor shows on the button only while the switch runs.
    m_chooseButton->setCursor(Qt::WaitCursor);
    const ShowSequenceOutcome outcome =
        m_session->switchAdministration(chosenAdministration(), administrationNames());
    m_chooseButton->setCursor(Qt::PointingHandCursor);
    if (!outcome.administrationNames.isEmpty()) {
        showAdministrationNames(outcome.administrationNames);
        m_shell.applyAdministrationColour(
            AdministrationColour::fromWindowsColour(outcome.administrationColour));
    }
    if (!outcome.logoFile.isEmpty())
        loadLogo(outcome.logoFile);
    m_workingDirectory->setText(outcome.dataDirectory);
    // Unlike showStatusBar, the notice here follows the created flag directly, so it disappears
    // when an existing administration is chosen.
    m_newAdministration->setVisible(outcome.administrationCreated);
    showIdentity(outcome.associationName);
    // Here the status bar shows the last journal number, whereas showStatusBar shows the journal
    // line count.
    if (outcome.tablesOpen)
        m_lastNumber->setText(QString::number(outcome.lastJournalNumber));
    else
        showNoConnection();
    // Kept as the latest outcome, replacing the one from the show sequence.
    m_outcome = outcome;
    if (!outcome.result)
        dialogs().error(this, outcome.result.error);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc on the main window is a way out of the program, so it asks first; "Nee" is what a
    // second Esc or Enter answers.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted before the dialog, so the key never reaches the base handler, whatever the
        // answer.
        event->accept();
        if (dialogs().question(this, QStringLiteral("Fondirex stoppen?"),
                               QStringLiteral("Bevestiging")))
            stopProgram();
        return;
    }
    Page::keyPressEvent(event);
}

void MainWindow::stopProgram()
{
    // The backup offered on the way out is one of the current books.
    if (m_shell.archiveView().isShown())
        showCurrentYear();
    // Runs even if the return to the current year failed; the error dialog from showCurrentYear
    // comes first.
    if (!declineBackupOffer())
        return;
    closePage();
}

// Enabled only when last year's archive is there; unticked otherwise, so what shows is what
// prints.
void MainWindow::offerPreviousYear()
{
    const int previous = PreviousYearBook::yearBefore(m_reportYear->text());
    const bool archived = PreviousYearBook::exists(m_shell.data(), previous);
    // When the year text gives no positive year, the box names no year.
    m_previousYear->setText(previous > 0 ? QStringLiteral("Met %1 ernaast").arg(previous)
                                         : QStringLiteral("Met vorig jaar ernaast"));
    m_previousYear->setEnabled(archived);
    // Unticking a box that cannot be used keeps comparesPreviousYear from ever reporting a
    // comparison without an archive.
    if (!archived)
        m_previousYear->setChecked(false);
    m_previousYear->setToolTip(
        archived ? QStringLiteral("Balans en winst verlies tonen de cijfers van %1 uit het "
                                  "archief naast die van dit jaar")
                       .arg(previous)
                 : QStringLiteral("Er is geen archief van het vorige jaar; dat maakt de "
                                  "jaarafsluiting"));
}

bool MainWindow::comparesPreviousYear() const
{
    // Both conditions are needed: the box may be disabled while its state is read.
    return m_previousYear->isEnabled() && m_previousYear->isChecked();
}

QString MainWindow::reportYear() const
{
    return m_reportYear->text();
}

bool MainWindow::chartShowsBars() const
{
    // With no chart boxes both options count as on; each box is read by its position in the list.
    return m_chartChoices.size() < 1 || m_chartChoices.at(0)->isChecked();
}

bool MainWindow::chartShowsMeans() const
{
    return m_chartChoices.size() < 2 || m_chartChoices.at(1)->isChecked();
}
