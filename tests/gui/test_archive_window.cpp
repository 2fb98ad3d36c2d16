/*
 * Tests the archive of closed years through the GUI. A year is booked, then closed with an archive
 * copy made first. The archive is then opened in the overview windows, which must show the same
 * statements and leave no changing control enabled. The treasurer then returns to the current
 * year, leaving the archive file untouched. Other cases cover searching the journal over all
 * archived years plus the current one, asking before removing expired archives, driving the
 * archive window by keyboard alone, and switching administrations without leaving a read-only view
 * or a file lock behind. Anonymous-namespace helpers inspect controls and labels and dismiss
 * previews; the static members book a fixed year, read both statements in cents and close a year
 * into an archive.
 */
#include "test_setup_fixture.h"

#include "core/archive/archive_folder.h"
#include "core/books/opening_balance.h"
#include "core/data/data_module.h"
#include "core/yearclose/year_end_close.h"
#include "gui/app/read_only_lock.h"
#include "gui/app/window_payload.h"
#include "gui/budget/budget_comparison_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/members/contributions_window.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/overviews/all_years_model.h"
#include "gui/overviews/archive_window.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/overviews/open_items_overview_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_statement_report.h"
#include "support/archive_files.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace {
// The figures of a statement as the treasurer reads them.
struct Figures
{
    // All amounts are cents from the balance sheet and income statement; the defaulted operator==
    // lets two snapshots be compared field by field in QCOMPARE.
    qint64 balanceDebit = 0;
    qint64 balanceCredit = 0;
    qint64 balanceResult = 0;
    qint64 income = 0;
    qint64 expenses = 0;
    qint64 result = 0;
    bool operator==(const Figures&) const = default;
};

// The controls a window may leave enabled on read-only books: filters, prints, moving
// through lines, the charts' choices, help, close and the way back.
bool allowedOnReadOnlyBooks(const QWidget* control)
{
    // A control whose object name is in this set passes in any window, whatever its kind.
    static const QSet<QString> names{"Edit1",          "Edit2",
                                     "Edit3",          "Edit4",
                                     "Edit5",          "Edit6",
                                     "SRColorButton1", "SRColorButton2",
                                     "SRColorButton3", "SRColorButton4",
                                     "SRColorButton5", "SRColorButton10",
                                     "navigatorFirst", "navigatorPrior",
                                     "navigatorNext",  "navigatorLast",
                                     "closeButton",    "helpButton",
                                     "allYearsBox",    "openButton",
                                     "keepButton",     "currentYearButton"};
    // A radio button is also allowed when its direct parent is named RadioGroup1.
    if (qobject_cast<const QRadioButton*>(control) && control->parent() &&
        control->parent()->objectName() == QLatin1String("RadioGroup1"))
        return true;
    return names.contains(control->objectName());
}

// Every enabled control a treasurer could type in, tick or press, found by its kind.
QStringList enabledEditingControls(QWidget& window)
{
    QStringList found;
    // findChildren searches recursively, so controls inside nested panels are checked as well.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const auto* line = qobject_cast<QLineEdit*>(control);
        const auto* text = qobject_cast<QTextEdit*>(control);
        // Buttons, combo boxes, list widgets and spin boxes count whenever found; line and text
        // edits count only when they are not read-only.
        const bool editing =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QListWidget*>(control) ||
            (qobject_cast<QAbstractSpinBox*>(control) && !control->inherits("QLineEdit")) ||
            (line && !line->isReadOnly()) || (text && !text->isReadOnly());
        // isVisibleTo(&window) judges visibility relative to the window, so a page is checked
        // whether or not it is on screen. Each hit is written as "window control (class)", the
        // form the main window's expected list is built in further down.
        if (editing && control->isEnabled() && control->isVisibleTo(&window) &&
            !allowedOnReadOnlyBooks(control))
            found << QStringLiteral("%1 %2 (%3)")
                         .arg(window.objectName(), control->objectName(),
                              QLatin1String(control->metaObject()->className()));
    }
    return found;
}

// Whether a label of the window (its title bar) shows the text.
bool showsText(QWidget& window, const QString& text)
{
    // A label counts when its text contains the text anywhere, not only when it equals it.
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->text().contains(text))
            return true;
    return false;
}

// Closes the next preview at once.
void closeNextPreview()
{
    // The zero-delay timer fires once the event loop runs, which happens inside the modal
    // preview's own loop; the active modal widget is then rejected. If no preview is modal at that
    // moment, nothing is closed.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
}
} // namespace

class TestArchiveWindow : public QObject
{
    Q_OBJECT
private slots:
    void showsAClosedYearReadOnlyAndComesBack();
    void searchesAMembersLinesOverThreeYears();
    void asksBeforeDeletingAnExpiredArchive();
    void keyboardAloneOpensAYearAndComesBack();
    void switchingAdministrationLeavesNoArchiveOrLockBehind();

private:
    static void bookYear(SetupFixture& fixture, int year);
    static Figures statements(SetupFixture& fixture);
    static QString archiveBeforeClosing(SetupFixture& fixture, int year);
};

void TestArchiveWindow::bookYear(SetupFixture& fixture, int year)
{
    // Books a fixed year: 1000.0 opening balance and a 300.0 open item on 1 January, 120.0 and
    // 60.0 from 701 to 101, and 45.5 from 101 to 401, then recomputes all totals.
    Ledger& ledger = fixture.ledger();
    OpeningBalance opening(fixture.data(), ledger);
    QVERIFY(
        opening.postFinancialAccount(0, QStringLiteral("Beginbalans"), QDate(year, 1, 1), 1000.0));
    QVERIFY(opening.postOpenItem(0, QStringLiteral("drukker"), QDate(year, 1, 1), 300.0));
    QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("contributie Jansen"),
                                    QDate(year, 3, 1), 120.0));
    QVERIFY(
        ledger.PostJournalEntry(101, 401, QStringLiteral("huur zaal"), QDate(year, 4, 1), 45.5));
    QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("contributie Pietersen"),
                                    QDate(year, 5, 1), 60.0));
    QVERIFY(ledger.RecomputeAllTotals(false));
}

Figures TestArchiveWindow::statements(SetupFixture& fixture)
{
    Figures figures;
    // Each button click shows a modal preview, so closeNextPreview is armed before every click to
    // let mouseClick return.
    for (const char* button : {"balanceSheetButton", "incomeStatementButton"}) {
        closeNextPreview();
        QTest::mouseClick(fixture.child<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // The reports are looked up by name in the shell after the clicks and read from their
    // contents, so they hold the figures of whatever year Edit1 showed.
    const auto* balance =
        fixture.shell->find<BalanceSheetReport>(QLatin1String(BalanceSheetReport::ReportName));
    const auto* income = fixture.shell->find<IncomeStatementReport>(
        QLatin1String(IncomeStatementReport::ReportName));
    figures.balanceDebit = balance->contents().debitTotal().cents();
    figures.balanceCredit = balance->contents().creditTotal().cents();
    figures.balanceResult = balance->contents().result().cents();
    figures.income = income->contents().incomeTotal().cents();
    figures.expenses = income->contents().expenseTotal().cents();
    figures.result = income->contents().result().cents();
    return figures;
}

// Closes the year as the program does; a close that does not archive by itself gets the
// copy made just before it, so the archive always holds the books as they were closed.
QString TestArchiveWindow::archiveBeforeClosing(SetupFixture& fixture, int year)
{
    // The archive path comes from ArchiveFolder::fileOf with the books file and year; make()
    // ensures the archive folder exists for the copy.
    const QString books = fixture.data().Database1.fileName();
    const QString archive = ArchiveFolder::fileOf(books, year);
    ArchiveFolder::make(books);
    const QString copy = archive + QStringLiteral(".kopie");
    // VACUUM INTO writes a full copy of the books, as they are before the close, under the archive
    // name plus ".kopie".
    fixture.data().Database1.exec(QStringLiteral("VACUUM INTO '%1'").arg(copy));
    const Result closed =
        YearEndClose(fixture.data(), fixture.ledger()).run(QDate(year, 12, 31), year);
    if (!closed)
        qWarning("%s", qPrintable(closed.error));
    // If the close wrote the archive itself, the spare copy is removed; otherwise the copy becomes
    // the archive. A failed close is only logged, and the path is returned either way.
    if (QFileInfo::exists(archive))
        QFile::remove(copy);
    else
        QFile::rename(copy, archive);
    return archive;
}

void TestArchiveWindow::showsAClosedYearReadOnlyAndComesBack()
{
    SetupFixture fixture;
    // The preview dialog is installed into the fixture's dialogs before any statement is printed.
    ReportPreviewDialog::install(fixture.dialogs);
    bookYear(fixture, 2024);
    auto* reportYear = fixture.child<QLineEdit>(QStringLiteral("Edit1"));
    // 2024 is the report year for the figures taken before the close; 2031 is set afterwards so
    // the test can see the archive put 2024 back and leaving it restore 2031.
    reportYear->setText(QStringLiteral("2024"));
    const Figures beforeClose = statements(fixture);
    reportYear->setText(QStringLiteral("2031"));
    // The line count before the close must differ from the one after, showing the current books
    // changed, while the archive still reports the earlier count.
    const int linesBeforeClose = fixture.data().journaaltabel.unfilteredCount();
    const QString archive = archiveBeforeClosing(fixture, 2024);
    QVERIFY(QFileInfo::exists(archive));
    const int linesAfterClose = fixture.data().journaaltabel.unfilteredCount();
    QVERIFY(linesAfterClose != linesBeforeClose);
    // The archive's digest, taken before it is opened, must match at the end, after viewing and a
    // new posting.
    const QByteArray archiveBytes = ArchiveFiles::digest(archive);

    auto* window = fixture.open<ArchiveWindow>("archiveButton");
    QVERIFY(window);
    QCOMPARE(window->years().size(), 1);
    QCOMPARE(window->years().first().journalLines, qint64(linesBeforeClose));
    // openButton opens the chosen year in the journal overview with every pre-close line, and the
    // read-only banner appears in both the shell title and a label of the window.
    QTest::mouseClick(SetupFixture::find<QPushButton>(window, "openButton"), Qt::LeftButton);
    auto* journal = qobject_cast<JournalOverviewWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(journal);
    QCOMPARE(journal->shownCount(), linesBeforeClose);
    QVERIFY(fixture.shell->title().contains(QStringLiteral("Archief 2024 — alleen lezen")));
    QVERIFY(showsText(*journal, QStringLiteral("Archief 2024 — alleen lezen")));
    // closeButton returns first to the archive window and then to the main window, which still
    // marks the archived year in Label6 and shows currentYearButton.
    QTest::mouseClick(SetupFixture::find<QPushButton>(journal, "closeButton"), Qt::LeftButton);
    QCOMPARE(fixture.shell->frame().currentPage(), window);
    QTest::mouseClick(SetupFixture::find<QPushButton>(window, "closeButton"), Qt::LeftButton);
    QCOMPARE(fixture.shell->frame().currentPage(), &fixture.mainWindow());
    QVERIFY(fixture.child<QLabel>(QStringLiteral("Label6"))
                ->text()
                .contains(QStringLiteral("ARCHIEF 2024")));
    QVERIFY(fixture.child<QPushButton>(QStringLiteral("currentYearButton"))->isVisible());

    // The statements of the archived year are those printed before the close, under its year.
    QCOMPARE(reportYear->text(), QStringLiteral("2024"));
    // The statements printed from the archive equal those printed before the close.
    QCOMPARE(statements(fixture), beforeClose);

    // Every window of the set, opened on the archive, has no enabled control that changes.
    const WindowId windows[] = {WindowId::of<JournalOverviewWindow>(),
                                WindowId::of<AccountOverviewWindow>(),
                                WindowId(OpenItemsOverviewWindow::ReceivablesFormName),
                                WindowId(OpenItemsOverviewWindow::PayablesFormName),
                                WindowId::of<BudgetComparisonWindow>(),
                                WindowId::of<ContributionsWindow>(),
                                WindowId::of<ArchiveWindow>()};
    // Each window is opened with an empty payload on the archive. Its name must match its row and
    // it must show the banner. The local scan and ReadOnlyLock::enabledChangingControls must both
    // find nothing enabled that changes data.
    for (const WindowId id : windows) {
        fixture.shell->open(id, fixture.mainWindow(), WindowPayload{});
        Page* page = fixture.shell->frame().currentPage();
        QCOMPARE(page->objectName(), QString(id.name()));
        QVERIFY(showsText(*page, QStringLiteral("Archief 2024 — alleen lezen")));
        const QStringList enabled = enabledEditingControls(*page);
        QVERIFY2(enabled.isEmpty(), qPrintable(enabled.join(QStringLiteral(", "))));
        QCOMPARE(ReadOnlyLock::enabledChangingControls(*page), QList<QWidget*>());
        QVERIFY(page->closePage());
    }
    // The main window opens the overviews of the archived year and nothing else.
    QStringList enabled = enabledEditingControls(fixture.mainWindow());
    // Both lists are sorted, so the comparison does not depend on child order; TForm1 is the main
    // window's object name as it appears in enabledEditingControls' entries.
    enabled.sort();
    QStringList overviews;
    for (const char* name : {"SRColorButton29", "SRColorButton9", "accountOverviewButton",
                             "archiveButton", "balanceSheetButton", "budgetProgressButton",
                             "contributionsButton", "incomeStatementButton", "journalButton",
                             "payablesButton", "receivablesButton", "stopButton"})
        overviews << QStringLiteral("TForm1 %1 (ColourButton)").arg(QLatin1String(name));
    overviews << QStringLiteral("TForm1 CheckBox1 (QCheckBox)")
              << QStringLiteral("TForm1 CheckBox2 (QCheckBox)");
    overviews.sort();
    QCOMPARE(enabled, overviews);
    // A window that books is not opened, and says why.
    fixture.dialogs.reset();
    // The income entry window is refused: the main window stays current and the message names the
    // way back to the current year.
    fixture.shell->open(WindowId::of<IncomeEntryWindow>(), fixture.mainWindow(), WindowPayload{});
    QCOMPARE(fixture.shell->frame().currentPage(), &fixture.mainWindow());
    QVERIFY(fixture.dialogs.lastText().contains(QStringLiteral("Terug naar het lopende jaar")));
    // The account overview builds its list beside the archive.
    auto* accounts = fixture.open<AccountOverviewWindow>("accountOverviewButton");
    QVERIFY(accounts);
    // SRColorButton2 is pressed on the account overview while the archive is shown, and the window
    // must still close normally.
    QTest::mouseClick(SetupFixture::find<QPushButton>(accounts, "SRColorButton2"), Qt::LeftButton);
    QVERIFY(accounts->closePage());

    // currentYearButton leaves the archive. The view is hidden, the title loses its banner, the
    // button disappears, the journal returns to its post-close count, and the report year goes
    // back to 2031.
    QTest::mouseClick(fixture.child<QPushButton>(QStringLiteral("currentYearButton")),
                      Qt::LeftButton);
    QVERIFY(!fixture.shell->archiveView().isShown());
    QVERIFY(!fixture.shell->title().contains(QStringLiteral("Archief")));
    QVERIFY(!fixture.child<QPushButton>(QStringLiteral("currentYearButton"))->isVisible());
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), linesAfterClose);
    QCOMPARE(reportYear->text(), QStringLiteral("2031"));
    QVERIFY(fixture.child<QPushButton>(QStringLiteral("incomeButton"))->isEnabled());
    QVERIFY(fixture.child<QPushButton>(QStringLiteral("chooseAdministrationButton"))->isEnabled());
    auto* current = fixture.open<JournalOverviewWindow>("journalButton");
    QVERIFY(current);
    QVERIFY(SetupFixture::find<QWidget>(current, "DBEdit1")->isEnabled());
    QVERIFY(SetupFixture::find<QWidget>(current, "reverseButton")->isEnabled());
    QVERIFY(current->closePage());
    // A posting in the new year must succeed, while the archive's bytes stay the same and no side
    // files appear next to it.
    QVERIFY(fixture.ledger().PostJournalEntry(701, 101, QStringLiteral("nieuw jaar"),
                                              QDate(2025, 1, 2), 5.0));
    QCOMPARE(ArchiveFiles::digest(archive), archiveBytes);
    QCOMPARE(ArchiveFiles::sideFiles(archive), QStringList());
}

void TestArchiveWindow::searchesAMembersLinesOverThreeYears()
{
    SetupFixture fixture;
    const QString books = fixture.data().Database1.fileName();
    ArchiveFolder::make(books);
    Ledger& ledger = fixture.ledger();
    // Makes three archives directly: each year gets two lines and is copied with VACUUM INTO, then
    // the journal is emptied and refreshed so the next year starts with no lines; only 2023 has a
    // different first text.
    for (int year : {2022, 2023, 2024}) {
        QVERIFY(ledger.PostJournalEntry(701, 101,
                                        year == 2023 ? QStringLiteral("contributie De Vries")
                                                     : QStringLiteral("contributie Jansen"),
                                        QDate(year, 2, 1), 30.0));
        QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("Jansen nabetaling"),
                                        QDate(year, 9, 1), 5.0));
        QVERIFY(fixture.data().Database1.exec(
            QStringLiteral("VACUUM INTO '%1'").arg(ArchiveFolder::fileOf(books, year))));
        QVERIFY(fixture.data().Database1.exec(QStringLiteral("DELETE FROM journaal")));
        QVERIFY(fixture.data().journaaltabel.refresh());
    }
    // The current year 2025 then gets one matching line and one that matches nothing searched
    // here.
    QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("contributie Jansen"),
                                    QDate(2025, 2, 1), 31.0));
    QVERIFY(ledger.PostJournalEntry(101, 401, QStringLiteral("huur"), QDate(2025, 3, 1), 10.0));

    auto* window = fixture.open<JournalOverviewWindow>("journalButton");
    QVERIFY(window);
    // The lowercase search still finds the capitalised line, and only one line of 2025 matches.
    SetupFixture::typeText(window, "Edit2", QStringLiteral("contributie jansen"));
    QCOMPARE(window->shownCount(), 1);
    // allYearsBox swaps RxDBGrid1 for allYearsGrid; the lines found come from 2022, 2024 and 2025,
    // since 2023's first line has other text.
    SetupFixture::find<QCheckBox>(window, "allYearsBox")->click();
    QVERIFY(window->showsAllYears());
    QVERIFY(SetupFixture::find<QTableView>(window, "allYearsGrid")->isVisible());
    QVERIFY(!SetupFixture::find<QTableView>(window, "RxDBGrid1")->isVisible());
    QList<int> years;
    for (const AllYearsLine& line : window->allYearsLines().lines())
        years << line.year;
    QCOMPARE(years, (QList<int>{2022, 2024, 2025}));
    // Typing waits a moment, then searches every year again.
    SetupFixture::typeText(window, "Edit2", QStringLiteral("jansen"));
    // QTRY_COMPARE waits for the delayed search. The second term matches 2 lines in 2022, 1 in
    // 2023, 2 in 2024 and 1 in 2025, so 6 lines in 4 years, and 30+5+5+30+5+31 gives 106.
    QTRY_COMPARE(window->shownCount(), 6);
    QVERIFY(SetupFixture::find<QLabel>(window, "allYearsSummary")
                ->text()
                .startsWith(QStringLiteral("6 regels in 4 jaar, samen 106")));
    // The print is of one year's journal: not offered over every year.
    QVERIFY(!SetupFixture::find<QPushButton>(window, "SRColorButton1")->isEnabled());
    // The first line's counter account reads Bank 1, and column 0 of the all-years model is headed
    // Jaar.
    QCOMPARE(window->allYearsLines().lines().first().toName, QStringLiteral("Bank 1"));
    QCOMPARE(window->allYearsLines().headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Jaar"));
    // Back to this year: the journal's own filter, as before.
    SetupFixture::find<QCheckBox>(window, "allYearsBox")->click();
    // Unticked, the window shows its own filtered journal again: one line, the normal grid and an
    // enabled print button.
    QCOMPARE(window->shownCount(), 1);
    QVERIFY(SetupFixture::find<QTableView>(window, "RxDBGrid1")->isVisible());
    QVERIFY(SetupFixture::find<QPushButton>(window, "SRColorButton1")->isEnabled());
    // Leaving the window forgets the choice.
    SetupFixture::find<QCheckBox>(window, "allYearsBox")->click();
    // The box is ticked, then the window is closed; reopened, it is back to this year alone and
    // its search is cleared, so both 2025 lines show.
    QVERIFY(window->closePage());
    window = fixture.open<JournalOverviewWindow>("journalButton");
    QVERIFY(!window->showsAllYears());
    QCOMPARE(window->shownCount(), 2);
}

void TestArchiveWindow::asksBeforeDeletingAnExpiredArchive()
{
    SetupFixture fixture;
    const QString books = fixture.data().Database1.fileName();
    ArchiveFolder::make(books);
    // Archives nine and eight years before the current year are made by VACUUM INTO, and the
    // window lists both in expiredGrid.
    const int old = QDate::currentDate().year() - 9;
    for (int year : {old, old + 1})
        QVERIFY(fixture.data().Database1.exec(
            QStringLiteral("VACUUM INTO '%1'").arg(ArchiveFolder::fileOf(books, year))));
    auto* window = fixture.open<ArchiveWindow>("archiveButton");
    QVERIFY(window);
    auto* expired = SetupFixture::find<QTableView>(window, "expiredGrid");
    QVERIFY(SetupFixture::find<QWidget>(window, "expiredPanel")->isVisible());
    QCOMPARE(expired->model()->rowCount(), 2);
    expired->setCurrentIndex(expired->model()->index(0, 0));
    // "Nee" keeps the file.
    fixture.dialogs.setNextAnswer(QMessageBox::No);
    // deleteExpired(0) asks first; the question names the year, No keeps the file, Yes removes it,
    // and one year remains listed.
    window->deleteExpired(0);
    QVERIFY(fixture.dialogs.lastText().contains(QString::number(old)));
    QVERIFY(QFileInfo::exists(ArchiveFolder::fileOf(books, old)));
    fixture.dialogs.setNextAnswer(QMessageBox::Yes);
    window->deleteExpired(0);
    QVERIFY(!QFileInfo::exists(ArchiveFolder::fileOf(books, old)));
    QCOMPARE(window->years().size(), 1);
    // Keeping leaves the file and stops asking.
    window->keepExpired(0);
    // After the deletion, row 0 is the later year; keepExpired leaves its file on disk and hides
    // the expired panel.
    QVERIFY(QFileInfo::exists(ArchiveFolder::fileOf(books, old + 1)));
    QVERIFY(!SetupFixture::find<QWidget>(window, "expiredPanel")->isVisibleTo(window));
}

void TestArchiveWindow::keyboardAloneOpensAYearAndComesBack()
{
    SetupFixture fixture;
    bookYear(fixture, 2024);
    archiveBeforeClosing(fixture, 2024);
    fixture.showForKeyboard();
    auto* window = fixture.open<ArchiveWindow>("archiveButton");
    QVERIFY(window);
    fixture.saveLook("archief-toetsenbord.png");
    // The list has the focus, the newest year chosen; Tab leaves it for the buttons.
    QCOMPARE(SetupFixture::focusedName(), QStringLiteral("archiveGrid"));
    // Tab moves focus from archiveGrid to openButton, and Shift+Tab moves it back.
    fixture.press(Qt::Key_Tab);
    QCOMPARE(SetupFixture::focusedName(), QStringLiteral("openButton"));
    fixture.press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(SetupFixture::focusedName(), QStringLiteral("archiveGrid"));
    // Enter opens the chosen year in the journal overview; Escape comes back to the list.
    fixture.press(Qt::Key_Return);
    // Return opens the chosen year in a journal overview that holds the focus while the archive is
    // shown.
    auto* journal = qobject_cast<JournalOverviewWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(journal);
    QVERIFY(fixture.shell->archiveView().isShown());
    QVERIFY(journal->isAncestorOf(QApplication::focusWidget()));
    // Escape returns to the archive window, with focus back on archiveGrid.
    fixture.press(Qt::Key_Escape);
    QCOMPARE(fixture.shell->frame().currentPage(), window);
    QCOMPARE(SetupFixture::focusedName(), QStringLiteral("archiveGrid"));
    // Alt+T goes back to the current year, Alt+J shows the year again.
    // (A mnemonic presses its button the way a click shows: a moment later.)
    fixture.press(Qt::Key_T, Qt::AltModifier);
    // QTRY_VERIFY waits because the button pressed by the mnemonic acts a moment after the key;
    // focus stays in the archive window.
    QTRY_VERIFY(!fixture.shell->archiveView().isShown());
    QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
    fixture.press(Qt::Key_J, Qt::AltModifier);
    QTRY_VERIFY(fixture.shell->archiveView().isShown());
    // Alt+J shows the year again and puts another page in front of the archive window; Escape
    // brings the archive window back.
    QTRY_VERIFY(fixture.shell->frame().currentPage() != window);
    fixture.press(Qt::Key_Escape);
    QCOMPARE(fixture.shell->frame().currentPage(), window);
    fixture.press(Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(!fixture.shell->archiveView().isShown());
    // Escape closes the window; the main window has the focus, on the button that opened it.
    fixture.press(Qt::Key_Escape);
    // After Alt+T leaves the archive, Escape closes the window and focus returns to archiveButton
    // on the main window.
    QCOMPARE(fixture.shell->frame().currentPage(), &fixture.mainWindow());
    QCOMPARE(SetupFixture::focusedName(), QStringLiteral("archiveButton"));
}

void TestArchiveWindow::switchingAdministrationLeavesNoArchiveOrLockBehind()
{
    SetupFixture fixture;
    bookYear(fixture, 2024);
    archiveBeforeClosing(fixture, 2024);
    DataModule& data = fixture.data();
    const QString firstBooks = data.Database1.fileName();
    // Chooses an administration by clicking the radio button administrationOption<n> and then
    // chooseAdministrationButton.
    const auto choose = [&fixture](int administration) {
        fixture.child<QRadioButton>(QStringLiteral("administrationOption%1").arg(administration))
            ->click();
        fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();
    };
    // The books of the administration shown are open for writing, under its own lock only.
    const auto verifyCurrentBooks = [&](const QString& file) {
        // Checks that the books are the given file, writable and locked by this module, that no
        // archive banner or return button shows, that the main buttons are enabled, and that a
        // posting succeeds.
        QVERIFY(!fixture.shell->archiveView().isShown());
        QCOMPARE(data.Database1.fileName(), file);
        QVERIFY(!data.Database1.isReadOnly());
        QVERIFY(data.holdsLock());
        QVERIFY(!fixture.shell->title().contains(QStringLiteral("Archief")));
        QVERIFY(!fixture.child<QPushButton>(QStringLiteral("currentYearButton"))->isVisible());
        for (const char* name : {"incomeButton", "chooseAdministrationButton", "settingsButton"})
            QVERIFY2(fixture.child<QPushButton>(QLatin1String(name))->isEnabled(), name);
        QVERIFY(fixture.ledger().PostJournalEntry(701, 101, QStringLiteral("na het archief"),
                                                  QDate(2025, 2, 1), 1.0));
    };

    auto* window = fixture.open<ArchiveWindow>("archiveButton");
    QVERIFY(window);
    // openYear(0) shows the archive; after both pages close, the archive view is still on.
    window->openYear(0);
    QVERIFY(fixture.shell->archiveView().isShown());
    QVERIFY(fixture.shell->frame().currentPage()->closePage());
    QVERIFY(window->closePage());
    // The archived year belongs to this administration: the choice of another waits until
    // the treasurer is back in the current year.
    QVERIFY(
        !fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->isEnabled());
    // chooseAdministrationButton stays disabled while the archive is shown, so currentYearButton
    // is clicked before administration 1 is chosen.
    QTest::mouseClick(fixture.child<QPushButton>(QStringLiteral("currentYearButton")),
                      Qt::LeftButton);
    choose(1);
    QVERIFY(data.Database1.fileName() != firstBooks);
    verifyCurrentBooks(data.Database1.fileName());
    // The first administration is free meanwhile: its lock went with the switch.
    {
        // A separate exclusive DataModule can open administration 0 for writing, which shows the
        // fixture released its lock on those books. CloseAllTables closes it again before the
        // switch back.
        DataModule other;
        other.setExclusive(true);
        other.SelectAdministration(fixture.shell->settings().location().DriveText, 0);
        QVERIFY(other.open());
        QVERIFY(!other.Database1.isReadOnly());
        other.CloseAllTables();
    }
    // The second administration has no archive of its own.
    window = fixture.open<ArchiveWindow>("archiveButton");
    // The second administration's archive window lists no years.
    QVERIFY(window);
    QVERIFY(window->years().isEmpty());
    QVERIFY(window->closePage());

    // Back in the first: written to, and its archive shown and left again as before.
    choose(0);
    // Back in administration 0 its books are writable and locked again, and its single archived
    // year is still listed.
    verifyCurrentBooks(firstBooks);
    window = fixture.open<ArchiveWindow>("archiveButton");
    QVERIFY(window);
    QCOMPARE(window->years().size(), 1);
    window->openYear(0);
    QVERIFY(fixture.shell->archiveView().isShown());
    // While the archive is shown, the fixture's Database1 is read-only.
    QVERIFY(data.Database1.isReadOnly());
    QVERIFY(fixture.shell->frame().currentPage()->closePage());
    // showCurrentYear leaves the archive from the archive window itself, after which the first
    // books must again be writable under their lock.
    window->showCurrentYear();
    QVERIFY(window->closePage());
    verifyCurrentBooks(firstBooks);
}

// QTEST_MAIN supplies main(); the .moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(TestArchiveWindow)
#include "test_archive_window.moc"
