/*
 * Qt Test GUI tests for the windows that settle open payables (TForm10) and receivables (TForm11)
 * and for the cross-posting window (TForm9). SettlingFixture extends ShellFixture. Its open()
 * starts the program, books the given open items through the ledger, clicks a main-window button
 * and waits until that page is current and the frame is active. Later helpers find the page's
 * controls by object name and read the Bedrag and Sel columns of a table. Each test builds its own
 * fixture, drives widgets with QTest mouse and key events, then checks ledger balances, table rows
 * and the journal. Dialog answers are queued before the action so no box blocks.
 */
#include "shell_fixture.h"

#include "gui/entry/cross_posting_window.h"
#include "gui/entry/open_item_grid.h"
#include "gui/entry/open_item_settling_window.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// Every open item is booked on this one June date, so the "07-2024" typed in the filter test
// leaves no rows.
const QDate day(2024, 6, 3);

// A fresh fixture per test keeps the tables and ledger of one test out of the next.
struct SettlingFixture : ShellFixture
{
    // Null until open() succeeds; control() and the helpers built on it dereference it, so they
    // may only run after open() returned true.
    Page* window = nullptr;

    // Starts the program with open items already booked, then opens a window.
    bool open(const char* buttonName, const char* formName,
              const QList<std::pair<QString, double>>& payables = {},
              const QList<std::pair<QString, double>>& receivables = {})
    {
        // A failure here or at any later step returns false, and the caller's QVERIFY reports it
        // instead of the test going on with a half-built state.
        if (!start())
            return false;
        // Items are booked in list order, which fixes their row order in the grid; the first
        // booking that fails stops the loop, leaving the rest unbooked.
        for (const auto& [text, amount] : payables)
            if (!shell->ledger().AddPayable(text, day, amount))
                return false;
        for (const auto& [text, amount] : receivables)
            if (!shell->ledger().AddReceivable(text, day, amount))
                return false;
        // A missing or disabled button means the window cannot be reached, so the test stops
        // rather than clicking nothing.
        auto* button = child<ColourButton>(QLatin1String(buttonName));
        if (!button || !button->isEnabled())
            return false;
        button->click();
        window = shell->page(QLatin1String(formName));
        if (!window || !window->isCurrentPage())
            return false;
        // Activating the frame and waiting lets the later key clicks and focus changes reach the
        // page's widgets.
        shell->frame().activateWindow();
        return QTest::qWaitForWindowActive(&shell->frame());
    }
    Ledger& ledger() { return shell->ledger(); }
    DataModule& data() { return shell->data(); }
    // findChild returns null when no child has that name and type, so a renamed control makes the
    // test fail at the first use.
    template <typename T> T* control(const char* name)
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    OpenItemGrid* grid() { return control<OpenItemGrid>("DBGrid1"); }
    AmountEdit* amount() { return control<AmountEdit>("RxCalcEdit1"); }
    ColourButton* postButton() { return control<ColourButton>("SRColorButton1"); }
    // Column 2 of the given row is clicked at its centre, which makes that item current;
    // payingPayable shows this fills Edit1 and the amount.
    void clickItem(int row)
    {
        const QRect rect = grid()->visualRect(grid()->model()->index(row, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Selecting all first makes the typed text replace the old value, so "-10" after "250" gives
    // -10 and not "250-10".
    void typeAmount(const QString& text)
    {
        amount()->setFocus();
        amount()->selectAll();
        QTest::keyClicks(amount(), text);
    }
    // The field index is looked up again for each row; an empty table gives an empty list, which
    // is what the "in full" row expects.
    QList<double> amounts(Table& items)
    {
        QList<double> list;
        for (int row = 0; row < items.recordCount(); ++row)
            list << items.valueAt(row, items.schema().fieldIndex(QStringLiteral("Bedrag")))
                        .toDouble();
        return list;
    }
    // An unmarked item reads as an empty string, as the "one" and "two cancelling" rows expect.
    QStringList marks(Table& items)
    {
        QStringList list;
        for (int row = 0; row < items.recordCount(); ++row)
            list << items.valueAt(row, items.schema().fieldIndex(QStringLiteral("Sel"))).toString();
        return list;
    }
};
} // namespace

// QTEST_MAIN runs these slots in the order declared, and each _data slot supplies the rows for the
// slot of the same name.
class TestEntrySettlingAndCrossWindows : public QObject
{
    Q_OBJECT
private slots:
    void payingPayable_data();
    void payingPayable();
    void receivableToDifferencesAccount();
    void markingAndMerging_data();
    void markingAndMerging();
    void filterBoxesFilterAndClosingRemovesFilter();
    void unusableFilterTextIsToldBesideTheBoxes_data();
    void unusableFilterTextIsToldBesideTheBoxes();
    void ctrlDeleteAsksFirst_data();
    void ctrlDeleteAsksFirst();
    void crossPostingRules();
};

// Paid against one open item of 100: paying 40 leaves 100 - 40 = 60, paying 120 leaves 100 - 120 =
// -20, and paying in full removes the item.
void TestEntrySettlingAndCrossWindows::payingPayable_data()
{
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QList<double>>("left");
    QTest::newRow("in full") << "100.00" << QList<double>{};
    QTest::newRow("part") << "40.00" << QList<double>{60.0};
    QTest::newRow("too much") << "120.00" << QList<double>{-20.0};
}

// For the "part" row, accounts 103 and 100 each drop by 40 and 201 rises by 40. The journal's last
// row runs from 103 to 201 with the item's text. Afterwards the amount resets to 0, while the
// chosen option stays at 2.
void TestEntrySettlingAndCrossWindows::payingPayable()
{
    QFETCH(QString, paid);
    QFETCH(QList<double>, left);
    SettlingFixture fixture;
    QVERIFY(fixture.open("paymentsButton", "TForm10", {{"drukkerij", 100.0}}));
    QCOMPARE(fixture.window->caption(), QStringLiteral("Verwerken van nog te betalen rekeningen"));
    QCOMPARE(fixture.control<QLabel>("openItemBalance")->text(), QStringLiteral("0.00"));
    // Before any item is chosen the post button stays disabled.
    QVERIFY(!fixture.postButton()->isEnabled());

    fixture.clickItem(0);
    QCOMPARE(fixture.control<QLineEdit>("Edit1")->text(), QStringLiteral("drukkerij"));
    QCOMPARE(fixture.amount()->value(), 100.0);
    fixture.typeAmount(paid);
    fixture.control<BalanceRadioGroup>("RadioGroup1")->option(2)->click();
    QVERIFY(fixture.postButton()->isEnabled());
    fixture.postButton()->click();

    const double amount = paid.toDouble();
    QCOMPARE(fixture.amounts(fixture.data().betalentabel), left);
    QCOMPARE(fixture.ledger().balance(103), -amount);
    QCOMPARE(fixture.ledger().balance(100), -amount);
    QCOMPARE(fixture.ledger().balance(201), amount);
    Table& journal = fixture.data().journaaltabel;
    QVERIFY(journal.last());
    QCOMPARE(journal.asInteger("Vanrekening"), 103);
    QCOMPARE(journal.asInteger("Naarrekening"), 201);
    QCOMPARE(journal.asString("Omschrijving"), QStringLiteral("drukkerij"));
    // The first journal entry's number is shown zero-padded to six digits.
    QCOMPARE(fixture.control<QLabel>("lastNumberLabel")->text(), QStringLiteral("000001"));
    QCOMPARE(fixture.amount()->value(), 0.0);
    QCOMPARE(fixture.control<BalanceRadioGroup>("RadioGroup1")->checkedOption(), 2);
    // One post must count as exactly one data change.
    QCOMPARE(fixture.shell->data().changes.DataChanged(), 1);
}

void TestEntrySettlingAndCrossWindows::receivableToDifferencesAccount()
{
    SettlingFixture fixture;
    // Receivables start with option 0 checked; choosing option 14 moves the 75 to account 901 and
    // removes the fully received item.
    QVERIFY(fixture.open("receiptsButton", "TForm11", {}, {{"sponsor", 75.0}}));
    auto* options = fixture.control<BalanceRadioGroup>("RadioGroup1");
    QCOMPARE(options->checkedOption(), 0);
    fixture.clickItem(0);
    options->option(14)->click();
    fixture.postButton()->click();
    QCOMPARE(fixture.ledger().balance(211), -75.0);
    QCOMPARE(fixture.ledger().balance(901), 75.0);
    QCOMPARE(fixture.data().ontvangentabel.recordCount(), 0);
    QCOMPARE(options->balanceText(14), QStringLiteral("75.00"));
    // No item left under the filter: nothing to post.
    fixture.typeAmount(QStringLiteral("5"));
    QVERIFY(!fixture.postButton()->isEnabled());
}

// Marked items are merged by SRColorButton6. A single marked item stays as it was, with its "J".
// Two marked items summing to zero (50 and -50) both vanish, leaving 7 unmarked. Three marked
// items of 10, 20 and 30 end as two rows of 30 marked "N" and "J".
void TestEntrySettlingAndCrossWindows::markingAndMerging_data()
{
    QTest::addColumn<QList<double>>("items");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<QStringList>("marksAfter");
    QTest::newRow("one") << QList<double>{10, 20} << QList<int>{1} << QList<double>{10, 20}
                         << QStringList{"", "J"};
    QTest::newRow("two cancelling")
        << QList<double>{50, 7, -50} << QList<int>{0, 2} << QList<double>{7} << QStringList{""};
    QTest::newRow("three") << QList<double>{10, 20, 30} << QList<int>{0, 1, 2}
                           << QList<double>{30, 30} << QStringList{"N", "J"};
}

// The table's current record follows the grid click, so asString reads the clicked item's mark.
void TestEntrySettlingAndCrossWindows::markingAndMerging()
{
    QFETCH(QList<double>, items);
    QFETCH(QList<int>, marked);
    QFETCH(QList<double>, after);
    QFETCH(QStringList, marksAfter);
    QList<std::pair<QString, double>> open;
    for (int i = 0; i < items.size(); ++i)
        open.append({QStringLiteral("post %1").arg(i), items[i]});
    SettlingFixture fixture;
    QVERIFY(fixture.open("receiptsButton", "TForm11", {}, open));
    Table& table = fixture.data().ontvangentabel;
    for (int row : marked) {
        fixture.clickItem(row);
        // A new item has no mark: the first "S" gives "N", the second "J".
        QTest::keyClick(fixture.grid(), Qt::Key_S);
        QCOMPARE(table.asString("Sel"), QStringLiteral("N"));
        QTest::keyClick(fixture.grid(), Qt::Key_S, Qt::ShiftModifier);
        QCOMPARE(table.asString("Sel"), QStringLiteral("J"));
    }
    // Merging writes no journal entry and clears Edit1 and the amount, as the checks after the
    // click show.
    fixture.control<ColourButton>("SRColorButton6")->click();
    QCOMPARE(fixture.amounts(table), after);
    QCOMPARE(fixture.marks(table), marksAfter);
    QCOMPARE(fixture.control<QLineEdit>("Edit1")->text(), QString());
    QCOMPARE(fixture.amount()->value(), 0.0);
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), 0);
}

// The filter boxes narrow the rows together. "HUUR" in Edit3 matches both "huur zaal" and "Huur
// materiaal", so case is ignored. "300" in Edit4 leaves one row, and "07-2024" in Edit2 leaves
// none. Closing the window must drop the filter and clear the boxes.
void TestEntrySettlingAndCrossWindows::filterBoxesFilterAndClosingRemovesFilter()
{
    SettlingFixture fixture;
    QVERIFY(fixture.open("paymentsButton", "TForm10",
                         {{"huur zaal", 300.0}, {"drukwerk", 45.5}, {"Huur materiaal", 20.0}}));
    Table& table = fixture.data().betalentabel;
    QTest::keyClicks(fixture.control<QLineEdit>("Edit3"), QStringLiteral("HUUR"));
    QCOMPARE(table.recordCount(), 2);
    QTest::keyClicks(fixture.control<QLineEdit>("Edit4"), QStringLiteral("300"));
    QCOMPARE(table.recordCount(), 1);
    QTest::keyClicks(fixture.control<QLineEdit>("Edit2"), QStringLiteral("07-2024"));
    QCOMPARE(table.recordCount(), 0);
    // With no rows left under the filter, an amount alone cannot enable posting.
    fixture.typeAmount(QStringLiteral("5"));
    QVERIFY(!fixture.postButton()->isEnabled());

    fixture.control<ColourButton>("closeButton")->click();
    QVERIFY(fixture.mainWindow().isCurrentPage());
    QVERIFY(!table.isFiltered());
    QCOMPARE(table.filter(), QString());
    // All three items are back once the filter is gone.
    QCOMPARE(table.recordCount(), 3);
    QCOMPARE(fixture.control<QLineEdit>("Edit3")->text(), QString());
    QCOMPARE(fixture.amount()->value(), 0.0);
}

void TestEntrySettlingAndCrossWindows::unusableFilterTextIsToldBesideTheBoxes_data()
{
    QTest::addColumn<QString>("pasted");
    // A line edit holds 32767 characters; in two-byte letters that is past SQLite's 50,000
    // bytes for a pattern.
    QTest::newRow("50,000 bytes") << QString(25000, QChar(0xe9));
    // A NUL character at the end of otherwise ordinary text.
    QTest::newRow("NUL") << QStringLiteral("drukwerk") + QChar(0);
    // An escape character in the middle of the text.
    QTest::newRow("control character") << QStringLiteral("druk\x1bwerk");
}

// Text the filter cannot use shows the filterMessage label beside the boxes instead of a message
// box. The last good filter ("huur", 2 rows) stays in force. Typing usable text again hides the
// label and applies it, so "druk" leaves only "drukwerk".
void TestEntrySettlingAndCrossWindows::unusableFilterTextIsToldBesideTheBoxes()
{
    QFETCH(QString, pasted);
    SettlingFixture fixture;
    QVERIFY(fixture.open("paymentsButton", "TForm10",
                         {{"huur zaal", 300.0}, {"drukwerk", 45.5}, {"Huur materiaal", 20.0}}));
    Table& table = fixture.data().betalentabel;
    auto* description = fixture.control<QLineEdit>("Edit3");
    QTest::keyClicks(description, QStringLiteral("huur"));
    QCOMPARE(table.recordCount(), 2);
    auto* message = fixture.control<QLabel>("filterMessage");
    QVERIFY(message && message->isHidden());
    // Answers in reserve, so that a box shown by mistake is counted instead of waiting.
    MessageBox::setNextAnswer(QMessageBox::Ok);

    // setText fires the same change handling as typing, without thousands of key events.
    description->setText(pasted);
    // The queued answer must stay unused, proving no box appeared.
    QCOMPARE(MessageBox::shownCount(), 0);
    QVERIFY(message->isVisible());
    QVERIFY(!message->text().isEmpty());
    QCOMPARE(table.recordCount(), 2);
    QVERIFY(table.filter().contains(QStringLiteral("huur")));

    description->setText(QStringLiteral("druk"));
    QVERIFY(message->isHidden());
    QCOMPARE(table.recordCount(), 1);
}

// Answering Yes deletes the current item ("b"), leaving 1; answering No keeps both.
void TestEntrySettlingAndCrossWindows::ctrlDeleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("no") << int(QMessageBox::No) << 2;
}

void TestEntrySettlingAndCrossWindows::ctrlDeleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, left);
    SettlingFixture fixture;
    QVERIFY(fixture.open("paymentsButton", "TForm10", {{"a", 1.0}, {"b", 2.0}}));
    fixture.clickItem(1);
    MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    QTest::keyClick(fixture.grid(), Qt::Key_Delete, Qt::ControlModifier);
    // The queued answer being used up in both rows proves the question was asked.
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(fixture.data().betalentabel.recordCount(), left);
    // Deleting an open item writes no journal entry.
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), 0);
}

// The window opens with the description "kruispost", option 0 checked on the from side and nothing
// on the to side. A post of 250 from option 9 to option 0 lowers accounts 111 and 110 and raises
// 101 and 100 by 250. Afterwards the to choice is cleared while the from choice and the
// description stay. A negative amount then adds back: 111 goes from -250 to -240 and 901 gets -10.
void TestEntrySettlingAndCrossWindows::crossPostingRules()
{
    SettlingFixture fixture;
    QVERIFY(fixture.open("crossPostingsButton", "TForm9"));
    auto* from = fixture.control<BalanceRadioGroup>("RadioGroup1");
    auto* to = fixture.control<BalanceRadioGroup>("RadioGroup2");
    auto* description = fixture.control<QLineEdit>("Edit1");
    QCOMPARE(description->text(), QStringLiteral("kruispost"));
    QCOMPARE(from->checkedOption(), 0);
    QCOMPARE(to->checkedOption(), -1);

    // The same account on both sides never posts.
    fixture.typeAmount(QStringLiteral("250"));
    from->option(9)->click();
    to->option(9)->click();
    QVERIFY(!fixture.postButton()->isEnabled());
    to->option(0)->click();
    QVERIFY(fixture.postButton()->isEnabled());
    fixture.postButton()->click();
    QCOMPARE(fixture.ledger().balance(111), -250.0);
    QCOMPARE(fixture.ledger().balance(110), -250.0);
    QCOMPARE(fixture.ledger().balance(101), 250.0);
    QCOMPARE(fixture.ledger().balance(100), 250.0);
    QCOMPARE(to->checkedOption(), -1);
    QCOMPARE(from->checkedOption(), 9);
    QCOMPARE(description->text(), QStringLiteral("kruispost"));
    // Both groups show the post's effect, the from group in its balance text and the to group in
    // its colour.
    QCOMPARE(from->balanceText(0), QStringLiteral("250.00"));
    QCOMPARE(to->balanceColour(9), QColor(Qt::red));

    // A negative amount reverses the direction; every post needs a new "to" choice.
    fixture.typeAmount(QStringLiteral("-10"));
    QVERIFY(!fixture.postButton()->isEnabled());
    to->option(14)->click();
    fixture.postButton()->click();
    QCOMPARE(fixture.ledger().balance(111), -240.0);
    QCOMPARE(fixture.ledger().balance(901), -10.0);
    // Each post adds one journal entry, two in all.
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), 2);
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEntrySettlingAndCrossWindows)
#include "test_entry_settling_and_cross_windows.moc"
