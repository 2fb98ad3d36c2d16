/*
 * Checks two things: the main window's openItemsWarning label, and the message shown after
 * Ctrl+Delete in an open-item grid. Each test first posts one journal entry of 25.0 touching
 * account 211 or 201, then either adds a matching open item of 25.0 or leaves the list empty. The
 * main window's show sequence, or closing a settling page, recomputes the label, which tests
 * compare as text. MessageBox is scripted with queued answers, and its shown count and last text
 * are read back.
 */
#include "test_setup_fixture.h"

#include "gui/entry/open_item_grid.h"

#include <QLabel>

// The main window's second warning line, under the ledger line, when 211 or 201 differs from
// its open items; and what deleting an item in a settling grid says about it.
namespace {
// One date shared by the posting and the item, so both fall on the same day.
const QDate day(2024, 6, 3);
} // namespace

class TestOpenItemsWarning : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowShowsTheSecondLine_data();
    void mainWindowShowsTheSecondLine();
    void ctrlDeleteSaysTheAccountStays_data();
    void ctrlDeleteSaysTheAccountStays();
};

// With the matching item, no warning is expected. Without it, the account and the 25.00 difference
// are named for both 211 and 201.
void TestOpenItemsWarning::mainWindowShowsTheSecondLine_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<bool>("withItem");
    QTest::addColumn<QString>("warning");
    QTest::newRow("211 with its item") << 211 << true << "";
    QTest::newRow("211 without")
        << 211 << false
        << "Let op: rekening 211 (nog te ontvangen) verschilt € 25.00 van de openstaande posten";
    QTest::newRow("201 without")
        << 201 << false
        << "Let op: rekening 201 (nog te betalen) verschilt € 25.00 van de openstaande posten";
}

void TestOpenItemsWarning::mainWindowShowsTheSecondLine()
{
    QFETCH(int, account);
    QFETCH(bool, withItem);
    QFETCH(QString, warning);
    SetupFixture fixture;
    auto* line = fixture.child<QLabel>(QStringLiteral("openItemsWarning"));
    QVERIFY(line);
    // The line is hidden before anything has been booked or shown.
    QVERIFY(line->isHidden());

    // Booked in balance: the ledger line stays as it is whatever the list holds.
    const bool receivable = account == 211;
    // The receivable case books between 701 and 211, the payable case between 201 and 401, so 211
    // or 201 holds 25.0 whatever the open-item list contains.
    QVERIFY(fixture.ledger().PostJournalEntry(receivable ? 701 : 201, receivable ? 211 : 401,
                                              QStringLiteral("post"), day, 25.0));
    if (withItem)
        QVERIFY(receivable ? fixture.ledger().AddReceivable(QStringLiteral("post"), day, 25.0)
                           : fixture.ledger().AddPayable(QStringLiteral("post"), day, 25.0));
    // The labels are compared only after this call recomputes them.
    fixture.mainWindow().runShowSequence();

    QCOMPARE(fixture.child<QLabel>(QStringLiteral("Label6"))->text(),
             QStringLiteral("Grootboek is in BALANS (OK)"));
    QVERIFY(fixture.child<QLabel>(QStringLiteral("Label7"))->isHidden());
    // The line is visible only when a warning is expected, and its text, empty or not, must match
    // the outcome recorded by the main window.
    QCOMPARE(line->isVisible(), !warning.isEmpty());
    QCOMPARE(line->text(), warning);
    QCOMPARE(fixture.mainWindow().lastOutcome().openItemsWarning, warning);
}

// Each row names the main-window button, the page it opens, the account and the role text the
// message must contain.
void TestOpenItemsWarning::ctrlDeleteSaysTheAccountStays_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("role");
    QTest::newRow("receivables") << "receiptsButton"
                                 << "TForm11" << 211 << "nog te ontvangen";
    QTest::newRow("payables") << "paymentsButton"
                              << "TForm10" << 201 << "nog te betalen";
}

void TestOpenItemsWarning::ctrlDeleteSaysTheAccountStays()
{
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(int, account);
    QFETCH(QString, role);
    SetupFixture fixture;
    const bool receivable = account == 211;
    QVERIFY(fixture.ledger().PostJournalEntry(receivable ? 701 : 201, receivable ? 211 : 401,
                                              QStringLiteral("post"), day, 25.0));
    // The item gives the grid a row to delete.
    QVERIFY(receivable ? fixture.ledger().AddReceivable(QStringLiteral("post"), day, 25.0)
                       : fixture.ledger().AddPayable(QStringLiteral("post"), day, 25.0));
    fixture.child<ColourButton>(button)->click();
    Page* window = fixture.shell->page(form);
    QVERIFY(window && window->isCurrentPage());
    auto* grid = window->findChild<OpenItemGrid*>(QStringLiteral("DBGrid1"));
    QVERIFY(grid);
    // Focus on the grid so the Ctrl+Delete key press goes to it.
    grid->setFocus();

    // Counts from here so only the boxes raised by this key press are measured. Two answers are
    // queued: Yes to the delete question, then Ok for the notice.
    const int shown = MessageBox::shownCount();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // Both answers were consumed and exactly two boxes appeared. The last one names the account
    // with its role and points to "Tegenboeking".
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(MessageBox::shownCount() - shown, 2);
    const QString text = MessageBox::lastText();
    QVERIFY2(
        text.contains(QStringLiteral("rekening %1 (%2) is niet aangepast").arg(account).arg(role)),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"Tegenboeking\"")), qPrintable(text));
    // The account still holds 25.0 (211) or -25.0 (201): deleting the item changed only the list.
    QCOMPARE(fixture.saldo(account), receivable ? 25.0 : -25.0);

    // Back in the main window the second line says the same.
    QVERIFY(window->closePage());
    auto* line = fixture.child<QLabel>(QStringLiteral("openItemsWarning"));
    QVERIFY(line->isVisible());
    QVERIFY(line->text().contains(QStringLiteral("rekening %1").arg(account)));
}

QTEST_MAIN(TestOpenItemsWarning)
#include "test_open_items_warning.moc"
