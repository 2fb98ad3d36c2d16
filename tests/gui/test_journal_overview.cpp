/*
 * Exercises the journal overview page that the main window's journal button opens, on thirty
 * booked lines. Each test gets a fresh shell from init, which books the lines and opens the page.
 * The five filter boxes narrow the shared journal table itself, so the grid, the record count
 * label and direct reads of the table all see the same filtered rows. Printing and the main
 * window's report buttons open a modal print preview; PreviewWatch closes it from a queued timer
 * so that the click returns.
 */
#include "shell_fixture.h"

#include "core/amount_format.h"
#include "core/ledger/ledger.h"
#include "gui/overviews/report_preview_dialog.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/journal_report.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
// Journal lines 1..30: every fifth one a rent in varying case, the rest contributions;
// lines 1..10 come from bank 101 to 701, the others from 701 to 101.
void bookLines(Ledger& ledger)
{
    for (int i = 1; i <= 30; ++i) {
        // Odd multiples of five (5, 15, 25) get "Huur zaal" and even ones (10, 20, 30) get
        // "zaalhUUR". That gives six rents in two spellings for the case-insensitive filter.
        const QString description =
            i % 5 == 0 ? (i % 2 ? QStringLiteral("Huur zaal %1") : QStringLiteral("zaalhUUR %1"))
                       : QStringLiteral("contributie %1");
        const bool fromBank = i <= 10;
        QVERIFY(ledger.PostJournalEntry(fromBank ? 101 : 701, fromBank ? 701 : 101,
                                        description.arg(i), QDate(2024, 1, i % 28 + 1), i * 1.5));
    }
}

// Closes the next preview once it has laid out its pages and tells what it showed.
struct PreviewWatch
{
    // Stays -1 when no print preview is the active modal widget, so a preview that never appeared
    // fails the page comparison.
    int pages = -1;
    void closeNextPreview()
    {
        // A zero timer fires only once the event loop runs, which happens inside the preview's own
        // modal loop after the click. By then the dialog is the active modal widget.
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
                pages = widget->pageCount();
            // Rejecting ends the modal loop, so the mouse click that opened the preview returns to
            // the test.
            dialog->reject();
        });
    }
};
} // namespace

class TestJournalOverview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void filtersAsTheUserTypes_data();
    void filtersAsTheUserTypes();
    void badFilterTextIsToldBesideTheBoxes();
    void printTotalsTheLinesShown();
    void closingRemovesTheFilter();
    void correctsDateAndDescriptionOfTheCurrentLine();
    void mainWindowButtonsOpenTheReports();

private:
    std::unique_ptr<ShellFixture> m_fixture;
    Page* m_window = nullptr;
    QLineEdit* box(const char* name) { return m_window->findChild<QLineEdit*>(name); }
    Table& journal() { return m_fixture->shell->data().journaaltabel; }
    QString count() { return m_window->findChild<QLabel*>("recordCount")->text(); }
    QStringList shownDescriptions();
    void openWindow();
};

void TestJournalOverview::init()
{
    // Assigning a new fixture destroys the previous test's shell, so every test starts from a
    // fresh ledger holding just these thirty lines.
    m_fixture = std::make_unique<ShellFixture>();
    QVERIFY(m_fixture->start());
    ReportPreviewDialog::install(m_fixture->dialogs);
    bookLines(m_fixture->shell->ledger());
    openWindow();
}

void TestJournalOverview::openWindow()
{
    auto* button = m_fixture->child<QPushButton>(QStringLiteral("journalButton"));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    m_window = m_fixture->shell->page(QStringLiteral("TForm7"));
    QVERIFY(m_window && m_window->isCurrentPage());
}

QStringList TestJournalOverview::shownDescriptions()
{
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("RxDBGrid1"));
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, 2).data().toString();
    return texts;
}

void TestJournalOverview::filtersAsTheUserTypes_data()
{
    QTest::addColumn<QStringList>("typed"); // Edit4, Edit5, Edit2, Edit3, Edit1
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("mustContain");
    QTest::newRow("all empty") << QStringList{"", "", "", "", ""} << 30 << "contributie 1";
    QTest::newRow("10 t/m 20") << QStringList{"10", "20", "", "", ""} << 11 << "Huur zaal 15";
    QTest::newRow("HUUR any case") << QStringList{"", "", "HUUR", "", ""} << 6 << "zaalhUUR 10";
    QTest::newRow("from 101") << QStringList{"", "", "", "101", ""} << 10 << "contributie 1";
    QTest::newRow("from 101 to 701")
        << QStringList{"", "", "", "101", "701"} << 10 << "Huur zaal 5";
    QTest::newRow("from 101 to 702") << QStringList{"", "", "", "101", "702"} << 0 << "";
}

void TestJournalOverview::filtersAsTheUserTypes()
{
    QFETCH(QStringList, typed);
    QFETCH(int, expected);
    QFETCH(QString, mustContain);
    const char* names[] = {"Edit4", "Edit5", "Edit2", "Edit3", "Edit1"};
    for (int i = 0; i < 5; ++i)
        QTest::keyClicks(box(names[i]), typed[i]);
    QCOMPARE(count(), QString::number(expected));
    const QStringList shown = shownDescriptions();
    QCOMPARE(shown.size(), expected);
    if (!mustContain.isEmpty())
        QVERIFY(shown.contains(mustContain));
    if (typed[0] == "10") {
        QCOMPARE(journal().valueAt(0, 0).toInt(), 10);
        QCOMPARE(journal().valueAt(expected - 1, 0).toInt(), 20);
    }
}

void TestJournalOverview::badFilterTextIsToldBesideTheBoxes()
{
    // Answers in reserve, so that a box shown by mistake is counted instead of waiting.
    for (int i = 0; i < 5; ++i)
        MessageBox::setNextAnswer(QMessageBox::Ok);
    auto* message = m_window->findChild<QLabel*>(QStringLiteral("filterMessage"));
    QVERIFY(message);
    QVERIFY(message->isHidden());
    // QApplication::focusWidget only reports a widget in the active window, so the frame is made
    // active before focus is checked.
    m_fixture->shell->frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_fixture->shell->frame()));
    QLineEdit* from = box("Edit4");
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("2"));
    // Line numbers from 2 on leave 29 of the 30 lines.
    QCOMPARE(count(), QStringLiteral("29"));

    // "2a" is not a number, so the red message appears while the count stays at 29, from the
    // filter that could still be read.
    QTest::keyClicks(from, QStringLiteral("a"));
    QVERIFY(message->isVisible());
    QVERIFY(!message->text().isEmpty());
    QCOMPARE(message->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(count(), QStringLiteral("29"));
    QTest::keyClicks(from, QStringLiteral("b"));
    QCOMPARE(QApplication::focusWidget(), from);
    QCOMPARE(from->text(), QStringLiteral("2ab"));
    // The complaint goes to the label only; no message box takes the focus or uses an answer from
    // the queue.
    QCOMPARE(MessageBox::shownCount(), 0);

    QTest::keyClick(from, Qt::Key_Backspace);
    QTest::keyClick(from, Qt::Key_Backspace);
    QTest::keyClicks(from, QStringLiteral("5"));
    QVERIFY(message->isHidden());
    QVERIFY(message->text().isEmpty());
    QCOMPARE(count(), QStringLiteral("6"));
    QCOMPARE(MessageBox::shownCount(), 0);
    // Unused answers are dropped so they cannot answer a box in a later test.
    MessageBox::clearAnswers();
}

void TestJournalOverview::printTotalsTheLinesShown()
{
    QTest::keyClicks(box("Edit2"), QStringLiteral("huur"));
    QTest::keyClicks(box("Edit4"), QStringLiteral("12"));
    auto* grid = m_window->findChild<QTableView*>(QStringLiteral("RxDBGrid1"));
    double shown = 0;
    // Summed row by row from the journal table; this matches the grid because the table itself
    // carries the filter.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown += journal().valueAt(row, journal().schema().fieldIndex("Bedrag")).toDouble();
    QCOMPARE(grid->model()->rowCount(), 4);

    PreviewWatch watch;
    watch.closeNextPreview();
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("SRColorButton1")),
                      Qt::LeftButton);
    QCOMPARE(watch.pages, 1);
    auto* print = m_fixture->shell->find<JournalReport>(QStringLiteral("TQuickReport04"));
    // The report total must equal the sum of just the shown lines, 135, not of the whole journal.
    QCOMPARE(print->total().toEuros(), shown);
    const QStringList texts = print->lastDocument()->page(0).textsInReadingOrder();
    QVERIFY(texts.contains(AmountFormat::currency(shown)));
}

void TestJournalOverview::closingRemovesTheFilter()
{
    QTest::keyClicks(box("Edit4"), QStringLiteral("25"));
    QCOMPARE(count(), QStringLiteral("6"));
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("closeButton")),
                      Qt::LeftButton);
    QVERIFY(m_fixture->mainWindow().isCurrentPage());
    // The filter lives on the shared journal table, so closing the page must clear it. Reopening
    // then shows all 30 lines with empty boxes.
    QCOMPARE(journal().filter(), QString());
    QVERIFY(!journal().isFiltered());
    openWindow();
    for (const char* name : {"Edit4", "Edit5", "Edit2", "Edit3", "Edit1"})
        QVERIFY(box(name)->text().isEmpty());
    QCOMPARE(count(), QStringLiteral("30"));
    QCOMPARE(shownDescriptions().size(), 30);
}

void TestJournalOverview::correctsDateAndDescriptionOfTheCurrentLine()
{
    // Row 2 is the third line, "contributie 3", worth 4.50.
    QVERIFY(journal().moveToRow(2));
    auto* description = m_window->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    QCOMPARE(description->text(), QStringLiteral("contributie 3"));
    const double amount = journal().asFloat("Bedrag");
    const double bank = m_fixture->shell->ledger().balance(101);
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("contributie maart"));
    // Moving to the next line posts the correction.
    QTest::mouseClick(m_window->findChild<QWidget*>(QStringLiteral("navigatorNext")),
                      Qt::LeftButton);
    QCOMPARE(journal().row(), 3);
    QCOMPARE(journal().valueAt(2, journal().schema().fieldIndex("Omschrijving")).toString(),
             QStringLiteral("contributie maart"));
    // Only the text changes: the amount and the balance of bank 101 stay as they were.
    QCOMPARE(journal().valueAt(2, journal().schema().fieldIndex("Bedrag")).toDouble(), amount);
    QCOMPARE(m_fixture->shell->ledger().balance(101), bank);
}

void TestJournalOverview::mainWindowButtonsOpenTheReports()
{
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("closeButton")),
                      Qt::LeftButton);
    // The balance sheet must show this Edit1 text on its first page exactly as entered, which is
    // checked at the end.
    m_fixture->child<QLineEdit>(QStringLiteral("Edit1"))->setText(QStringLiteral("2O24"));
    // Each button opens a one-page preview, which its own watch closes before the next click.
    for (const char* button : {"balanceSheetButton", "incomeStatementButton"}) {
        auto* pushButton = m_fixture->child<QPushButton>(QString::fromLatin1(button));
        QVERIFY(pushButton->isEnabled());
        PreviewWatch watch;
        watch.closeNextPreview();
        QTest::mouseClick(pushButton, Qt::LeftButton);
        QCOMPARE(watch.pages, 1);
    }
    auto* balance = m_fixture->shell->find<BalanceSheetReport>(QStringLiteral("TQuickReport12"));
    QVERIFY(balance->lastDocument()->page(0).findText(QStringLiteral("2O24")));
}

QTEST_MAIN(TestJournalOverview)
#include "test_journal_overview.moc"
