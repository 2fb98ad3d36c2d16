/*
 * Drives the income and expense entry windows through the started program. It checks which inputs
 * light the post button, how the account list keeps tick and selection together, what a posting
 * books and shows, how the group-440 setting moves totals, how descriptions are remembered,
 * completed and saved to a fixed-size file, and how a member is picked. EntryFixture starts the
 * shell, opens one window from its main-window button and waits for an active frame; its helpers
 * find controls by object name and type into them as a keyboard would. Tests that need data or
 * settings first write them, reset the shell and open a fresh one.
 */
#include "shell_fixture.h"

#include "core/entry/description_memory.h"
#include "gui/app/processed_notice.h"
#include "gui/entry/expense_entry_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/separator_check_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// The date every entry is given and then checked against in the journal and in open items.
const QDate day(2024, 5, 17);

// The whole file, or an empty array when the file cannot be opened, so a missing file fails the
// byte comparisons instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The started program with the entry windows, one of them opened from the main window.
struct EntryFixture : ShellFixture
{
    // The window opened last; null until open succeeds, and every control lookup goes through it.
    AccountEntryWindow* window = nullptr;

    // Fails if the program does not start, the button is missing or disabled, the named form is
    // not found, or it is not the current page. The final wait for an active frame lets focus and
    // typed keys reach the window.
    bool open(const char* buttonName, const char* formName)
    {
        if (!start())
            return false;
        auto* button = child<ColourButton>(QLatin1String(buttonName));
        if (!button || !button->isEnabled())
            return false;
        button->click();
        window = shell->find<AccountEntryWindow>(QLatin1String(formName));
        if (!window || !window->isCurrentPage())
            return false;
        shell->frame().activateWindow();
        return QTest::qWaitForWindowActive(&shell->frame());
    }
    Ledger& ledger() { return shell->ledger(); }
    DataModule& data() { return shell->data(); }
    // Finds a child of the open window by object name; null when no child has that name and type.
    template <typename T> T* control(const char* name)
    {
        return window->findChild<T*>(QLatin1String(name));
    }
    SeparatorCheckList* list() { return control<SeparatorCheckList>("RxCheckListBox1"); }
    BalanceRadioGroup* financial() { return control<BalanceRadioGroup>("RadioGroup3"); }
    AmountEdit* amount() { return control<AmountEdit>("RxCalcEdit2"); }
    QLineEdit* description() { return control<QLineEdit>("Edit2"); }
    ColourButton* postButton() { return control<ColourButton>("SRColorButton1"); }

    void clickRow(int row)
    {
        SeparatorCheckList* l = list();
        // Clicks the centre of the row's name cell, in viewport coordinates, so the click goes
        // through the list's own mouse handling.
        const QRect rect = l->visualRect(l->model()->index(row, SeparatorCheckList::NameColumn));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void typeAmount(const QString& text)
    {
        // Selecting everything first makes the typed text replace what the box held, so a second
        // amount is not appended to the first.
        amount()->setFocus();
        amount()->selectAll();
        QTest::keyClicks(amount(), text);
    }
    void typeDescription(const QString& text)
    {
        description()->setFocus();
        description()->selectAll();
        QTest::keyClicks(description(), text);
        // Delete drops a completed tail that is not wanted.
        if (description()->hasSelectedText())
            QTest::keyClick(description(), Qt::Key_Delete);
    }
    // Leaves the description box, as a click elsewhere does.
    void leaveDescription() { amount()->setFocus(); }
    // Fills the entry in a user's order: date, description and leaving it, amount, account row
    // and, unless option is negative, a financial option.
    void enter(const QString& text, const QString& amountText, int row, int option)
    {
        control<QDateEdit>("DateTimePicker2")->setDate(day);
        typeDescription(text);
        leaveDescription();
        typeAmount(amountText);
        clickRow(row);
        if (option >= 0)
            financial()->option(option)->click();
    }
    // Counts every journal row, whatever filter the table has.
    int journalLines() { return data().journaaltabel.unfilteredCount(); }
};
} // namespace

class TestEntryAccountWindows : public QObject
{
    Q_OBJECT
private slots:
    void postButtonNeedsAmountAccountRowAndFinancialChoice_data();
    void postButtonNeedsAmountAccountRowAndFinancialChoice();
    void tickAndSelectionAreOneThing_data();
    void tickAndSelectionAreOneThing();
    void incomePostingBooksShowsAndResets();
    void figureColumnsFitTheirWidestFigure();
    void negativeIncomeToReceivablesCreatesOpenItem();
    void expenseToPayablesCreatesOpenItem();
    void combinedGroup440ShowsTotalOnRow35_data();
    void combinedGroup440ShowsTotalOnRow35();
    void descriptionFileCreatedOnFirstShowAndWrittenOnClose();
    void wrongSizeDescriptionFileIsLeftAlone_data();
    void wrongSizeDescriptionFileIsLeftAlone();
    void descriptionsCompleteAndStaySeparatePerWindow();
    void selectAllKeepsTheCompletedText_data();
    void selectAllKeepsTheCompletedText();
    void memberPickFillsDescriptionAndContribution();
    void memberPickTellsNamesakesApart();
};

void TestEntryAccountWindows::postButtonNeedsAmountAccountRowAndFinancialChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("enabled");
    for (const auto& [button, form] :
         {std::pair{"incomeButton", "TForm8"}, std::pair{"expensesButton", "TForm15"}}) {
        const QString tag = QLatin1String(form);
        // Rows: all three filled; a zero amount; separator rows 11 and 39 in place of an account
        // row; no financial option (-1). Only the first lights the post button, in both windows.
        QTest::addRow("%s all three", form) << button << tag << "12.50" << 1 << 0 << true;
        QTest::addRow("%s amount 0", form) << button << tag << "0.00" << 1 << 0 << false;
        QTest::addRow("%s separator row", form) << button << tag << "12.50" << 11 << 0 << false;
        QTest::addRow("%s last separator", form) << button << tag << "12.50" << 39 << 3 << false;
        QTest::addRow("%s no financial choice", form)
            << button << tag << "12.50" << 1 << -1 << false;
    }
}

void TestEntryAccountWindows::postButtonNeedsAmountAccountRowAndFinancialChoice()
{
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, amount);
    QFETCH(int, row);
    QFETCH(int, option);
    QFETCH(bool, enabled);
    EntryFixture fixture;
    QVERIFY(fixture.open(qPrintable(button), qPrintable(form)));
    // Nothing is filled in when the window opens, so the button starts disabled.
    QVERIFY(!fixture.postButton()->isEnabled());
    fixture.enter(QStringLiteral("proef"), amount, row, option);
    QCOMPARE(fixture.postButton()->isEnabled(), enabled);
    // A separator row looks selected but is never checked.
    QCOMPARE(fixture.list()->selectedRow(), row);
    // For a member row the tick follows the click; for a separator, checkedRow is not that row.
    QCOMPARE(fixture.list()->checkedRow() == row, fixture.window->layout().isMemberRow(row));

    // post() is called directly, bypassing the disabled button, so it must refuse an incomplete
    // entry itself: no journal line is written unless the button was lit.
    fixture.window->post();
    QCOMPARE(fixture.journalLines(), enabled ? 1 : 0);
    if (enabled) {
        // Clearing the amount after the button lit up puts it out again.
        fixture.financial()->option(0)->click();
        fixture.typeAmount(QStringLiteral("3"));
        QVERIFY(fixture.postButton()->isEnabled());
        fixture.amount()->selectAll();
        // Backspace after select-all empties the amount, which turns the button off again.
        QTest::keyClick(fixture.amount(), Qt::Key_Backspace);
        QVERIFY(!fixture.postButton()->isEnabled());
    }
}

void TestEntryAccountWindows::tickAndSelectionAreOneThing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("how");
    for (const auto& [button, form] :
         {std::pair{"incomeButton", "TForm8"}, std::pair{"expensesButton", "TForm15"}}) {
        // Each window is tested once with a second box ticked and once with the down arrow moving
        // the selection.
        for (const char* how : {"box", "arrow key"})
            QTest::addRow("%s %s", form, how)
                << QString::fromLatin1(button) << QString::fromLatin1(form)
                << QString::fromLatin1(how);
    }
}

void TestEntryAccountWindows::tickAndSelectionAreOneThing()
{
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, how);
    EntryFixture fixture;
    QVERIFY(fixture.open(qPrintable(button), qPrintable(form)));
    SeparatorCheckList* list = fixture.list();
    fixture.control<QDateEdit>("DateTimePicker2")->setDate(day);
    fixture.typeAmount(QStringLiteral("12.50"));
    fixture.financial()->option(0)->click();
    // Ticking alone, before any row was clicked, makes the entry complete.
    list->item(0, SeparatorCheckList::NameColumn)->setCheckState(Qt::Checked);
    QCOMPARE(list->selectedRow(), 0);
    QVERIFY(fixture.postButton()->isEnabled());

    // A second row ticked: the selection follows, the first row loses its tick.
    if (how == QLatin1String("box")) {
        list->item(1, SeparatorCheckList::NameColumn)->setCheckState(Qt::Checked);
    } else {
        list->setFocus();
        // The down arrow from row 0 selects row 1, and the tick moves with the selection.
        QTest::keyClick(list, Qt::Key_Down);
    }
    QCOMPARE(list->selectedRow(), 1);
    QCOMPARE(list->checkedRow(), 1);
    QCOMPARE(list->item(0, SeparatorCheckList::NameColumn)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(1, SeparatorCheckList::NameColumn)->checkState(), Qt::Checked);
    // The ticked row cannot be unticked by its box: one row is always the chosen one.
    list->item(1, SeparatorCheckList::NameColumn)->setCheckState(Qt::Unchecked);
    QCOMPARE(list->checkedRow(), 1);
    QCOMPARE(list->item(1, SeparatorCheckList::NameColumn)->checkState(), Qt::Checked);

    QVERIFY(fixture.postButton()->isEnabled());
    // Posting books only the ticked row's account, so row 0's account stays at zero.
    fixture.postButton()->click();
    const AccountListLayout& layout = fixture.window->layout();
    QCOMPARE(fixture.journalLines(), 1);
    QCOMPARE(fixture.ledger().balance(layout.accountForRow(0)), 0.0);
    QVERIFY(fixture.ledger().balance(layout.accountForRow(1)) != 0.0);
    // Tick and selection stay on row 1 after posting, ready for the next entry.
    QCOMPARE(list->checkedRow(), 1);
    QCOMPARE(list->selectedRow(), 1);

    // Selecting a separator row leaves nothing ticked, so nothing can be posted.
    fixture.typeAmount(QStringLiteral("3"));
    fixture.financial()->option(0)->click();
    // Row 11 is a separator.
    list->setSelectedRow(11);
    QCOMPARE(list->checkedRow(), -1);
    QVERIFY(!fixture.postButton()->isEnabled());
}

void TestEntryAccountWindows::incomePostingBooksShowsAndResets()
{
    EntryFixture fixture;
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    QCOMPARE(fixture.window->caption(), QStringLiteral("Verwerken inkomsten"));
    // Row 6 shows the name of account 711, read by positioning the account table on it; an empty
    // name is expected if the table has no such account.
    QCOMPARE(fixture.list()->rowText(6), fixture.data().rekeningtabel.findNearest(711)
                                             ? fixture.data().rekeningtabel.asString("Naam")
                                             : QString());
    // "1,234.5" on row 7 with financial option 10 books 1234.5 from account 712 to 112, and the
    // group accounts 710 and 110 move by the same amount.
    fixture.enter(QStringLiteral("contributie"), QStringLiteral("1,234.5"), 7, 10);
    QVERIFY(fixture.postButton()->isEnabled());
    QTest::mouseClick(fixture.postButton(), Qt::LeftButton);

    QCOMPARE(fixture.journalLines(), 1);
    Table& journal = fixture.data().journaaltabel;
    QVERIFY(journal.last());
    QCOMPARE(journal.asInteger("Vanrekening"), 712);
    QCOMPARE(journal.asInteger("Naarrekening"), 112);
    QCOMPARE(journal.asFloat("Bedrag"), 1234.5);
    QCOMPARE(journal.asString("Omschrijving"), QStringLiteral("contributie"));
    QCOMPARE(journal.asDate("Datum"), day);
    QCOMPARE(fixture.ledger().balance(712), -1234.5);
    QCOMPARE(fixture.ledger().balance(710), -1234.5);
    QCOMPARE(fixture.ledger().balance(112), 1234.5);
    QCOMPARE(fixture.ledger().balance(110), 1234.5);
    // The posting counts as one data change.
    QCOMPARE(fixture.shell->data().changes.DataChanged(), 1);

    // Income shows as a positive figure, the group total on the separator row under a rule.
    QCOMPARE(fixture.list()->balanceText(7), QStringLiteral("1,234.50"));
    // Account 712's balance is -1234.5, yet its figure is drawn in grey (170, 170, 170), not in
    // the red used for the negative figure in the receivables test.
    QCOMPARE(fixture.list()->balanceColour(7), QColor(170, 170, 170));
    QCOMPARE(fixture.list()->totalText(11), QStringLiteral("1,234.50"));
    QVERIFY(fixture.list()->showsRule(11));
    QCOMPARE(fixture.financial()->balanceText(10), QStringLiteral("1,234.50"));

    // After posting, the amount and description are cleared and the number label shows entry 1
    // padded to six digits. Row 7 stays ticked and selected, the financial choice is cleared and
    // the button goes out.
    QCOMPARE(fixture.amount()->value(), 0.0);
    QCOMPARE(fixture.description()->text(), QString());
    QCOMPARE(fixture.control<QLabel>("lastNumberLabel")->text(), QStringLiteral("000001"));
    QCOMPARE(fixture.list()->checkedRow(), 7);
    QCOMPARE(fixture.list()->selectedRow(), 7);
    QCOMPARE(fixture.financial()->checkedOption(), -1);
    QVERIFY(!fixture.postButton()->isEnabled());
    auto* notice = fixture.shell->find<ProcessedNotice>(QStringLiteral("TForm12"));
    QVERIFY(notice && notice->isVisible());
    // The processed notice appears at point (300, 300) of the entry window, in global coordinates.
    QCOMPARE(notice->pos(), fixture.window->mapToGlobal(QPoint(300, 300)));

    // The next posting to the same account needs only an amount and a financial choice.
    fixture.typeAmount(QStringLiteral("5"));
    fixture.financial()->option(0)->click();
    QVERIFY(fixture.postButton()->isEnabled());
}

// The balance and total columns are as wide as their widest figure and heading, as the
// header's own fitting would make them, when a figure grows and when it shrinks again.
void TestEntryAccountWindows::figureColumnsFitTheirWidestFigure()
{
    EntryFixture fixture;
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    SeparatorCheckList* list = fixture.list();
    // True when each figure column's width equals the larger of the view's content hint and the
    // header's hint; the cast calls sizeHintForColumn through QAbstractItemView's public
    // declaration.
    const auto fitted = [list] {
        for (const int column :
             {SeparatorCheckList::BalanceColumn, SeparatorCheckList::TotalColumn})
            if (list->columnWidth(column) !=
                std::max(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column),
                         list->horizontalHeader()->sectionSizeHint(column)))
                return false;
        return true;
    };
    QVERIFY(fitted());
    const int narrow = list->columnWidth(SeparatorCheckList::BalanceColumn);
    // Posting 12, then 9,876,543.21, then -9,876,543.21 to row 7 takes the balance to 9,876,555.21
    // and back to 12.00, so the fit is checked while the column widens and while it narrows.
    for (const char* amount : {"12", "9,876,543.21", "-9,876,543.21"}) {
        fixture.enter(QStringLiteral("gift"), QString::fromLatin1(amount), 7, 0);
        QTest::mouseClick(fixture.postButton(), Qt::LeftButton);
        QVERIFY(fitted());
        // Only the large figure must have widened the balance column beyond its width when the
        // window opened.
        if (QByteArray(amount) == "9,876,543.21")
            QVERIFY(list->columnWidth(SeparatorCheckList::BalanceColumn) > narrow);
    }
    QCOMPARE(list->balanceText(7), QStringLiteral("12.00"));
}

void TestEntryAccountWindows::negativeIncomeToReceivablesCreatesOpenItem()
{
    EntryFixture fixture;
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    // Option 14 carries the name of account 211.
    QCOMPARE(fixture.financial()->optionCaption(14),
             fixture.data().rekeningtabel.findNearest(211)
                 ? fixture.data().rekeningtabel.asString("Naam")
                 : QString());
    // -40.00 on row 0 with option 14 leaves account 701 at +40 and 211 at -40, and records an open
    // item with amount -40 and the entry's date and text.
    fixture.enter(QStringLiteral("retour sponsor"), QStringLiteral("-40.00"), 0, 14);
    fixture.postButton()->click();

    QCOMPARE(fixture.ledger().balance(701), 40.0);
    QCOMPARE(fixture.ledger().balance(211), -40.0);
    Table& items = fixture.data().ontvangentabel;
    QCOMPARE(items.recordCount(), 1);
    QVERIFY(items.first());
    QCOMPARE(items.asString("Omschrijving"), QStringLiteral("retour sponsor"));
    QCOMPARE(items.asFloat("Bedrag"), -40.0);
    QCOMPARE(items.asDate("Datum"), day);
    QCOMPARE(fixture.list()->balanceText(0), QStringLiteral("-40.00"));
    // Negative figures are drawn red, both in the list and in the financial group.
    QCOMPARE(fixture.list()->balanceColour(0), QColor(Qt::red));
    QCOMPARE(fixture.financial()->balanceColour(14), QColor(Qt::red));
}

void TestEntryAccountWindows::expenseToPayablesCreatesOpenItem()
{
    EntryFixture fixture;
    QVERIFY(fixture.open("expensesButton", "TForm15"));
    // 80 on expense row 36 with option 14 leaves account 201 at -80 and 461 and its group 460 at
    // +80. It adds one row to betalentabel, and the group total shows on separator row 39.
    fixture.enter(QStringLiteral("drukwerk"), QStringLiteral("80"), 36, 14);
    fixture.postButton()->click();

    QCOMPARE(fixture.ledger().balance(201), -80.0);
    QCOMPARE(fixture.ledger().balance(461), 80.0);
    QCOMPARE(fixture.ledger().balance(460), 80.0);
    QCOMPARE(fixture.data().betalentabel.recordCount(), 1);
    QCOMPARE(fixture.list()->balanceText(36), QStringLiteral("80.00"));
    QCOMPARE(fixture.list()->totalText(39), QStringLiteral("80.00"));
}

void TestEntryAccountWindows::combinedGroup440ShowsTotalOnRow35_data()
{
    QTest::addColumn<bool>("combined");
    QTest::addColumn<QString>("row29");
    QTest::addColumn<QString>("row35");
    // Combined, row 29 shows no total and row 35 shows 15 + 50; separate, each row shows its own
    // group's amount.
    QTest::newRow("combined") << true << ""
                              << "65.00";
    QTest::newRow("separate") << false << "15.00"
                              << "50.00";
}

void TestEntryAccountWindows::combinedGroup440ShowsTotalOnRow35()
{
    QFETCH(bool, combined);
    QFETCH(QString, row29);
    QFETCH(QString, row35);
    EntryFixture fixture;
    QVERIFY(fixture.start());
    // The option is written and 15 is posted to account 443 before the shell is reset, so the
    // freshly opened window starts from both.
    fixture.settings->options().CombinedGroup440 = combined;
    QVERIFY(fixture.settings->writeOptions());
    QVERIFY(fixture.ledger().PostJournalEntry(101, 443, QString(), day, 15.0));
    fixture.shell.reset();
    QVERIFY(fixture.open("expensesButton", "TForm15"));
    QCOMPARE(fixture.settings->options().CombinedGroup440, combined);

    // 50 on row 31 lands on account 452. Combined, it counts toward 440 (15 + 50 = 65) and 450
    // stays 0; separate, 450 gets the 50 and 440 keeps its 15.
    fixture.enter(QStringLiteral("zaalhuur"), QStringLiteral("50"), 31, 0);
    fixture.postButton()->click();
    QCOMPARE(fixture.ledger().balance(452), 50.0);
    QCOMPARE(fixture.ledger().balance(440), combined ? 65.0 : 15.0);
    QCOMPARE(fixture.ledger().balance(450), combined ? 0.0 : 50.0);
    QCOMPARE(fixture.list()->totalText(29), row29);
    // The rule under row 29 is drawn only when the groups are separate.
    QCOMPARE(fixture.list()->showsRule(29), !combined);
    QCOMPARE(fixture.list()->totalText(35), row35);
}

void TestEntryAccountWindows::descriptionFileCreatedOnFirstShowAndWrittenOnClose()
{
    EntryFixture fixture;
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    const QString path = fixture.window->descriptionFile();
    // The income window's file lives at fondirex/getypt1.dat on the administration's drive and is
    // created on first show as 930 zero bytes.
    QCOMPARE(path, fixture.drive() + QStringLiteral("/fondirex/getypt1.dat"));
    QCOMPARE(fileBytes(path), QByteArray(930, '\0'));

    fixture.typeDescription(QStringLiteral("collecte"));
    fixture.leaveDescription();
    // Leaving through a shortcut hides the window without saving.
    fixture.control<ColourButton>("expensesShortcut")->click();
    QVERIFY(fixture.shell->page(QStringLiteral("TForm15"))->isCurrentPage());
    // The window hidden through the shortcut leaves the file untouched; the expense window opened
    // in its place is then closed to get back to the main window.
    QCOMPARE(fileBytes(path), QByteArray(930, '\0'));
    fixture.shell->page(QStringLiteral("TForm15"))->closePage();
    QVERIFY(fixture.mainWindow().isCurrentPage());

    // Reopening the income window and closing it writes the text typed before the shortcut: byte 0
    // holds its length 8, bytes 1 to 8 the text, and the rest stays zero.
    fixture.child<ColourButton>(QStringLiteral("incomeButton"))->click();
    fixture.window->closePage();
    QByteArray expected(930, '\0');
    expected[0] = 8;
    expected.replace(1, 8, "collecte");
    QCOMPARE(fileBytes(path), expected);
}

void TestEntryAccountWindows::wrongSizeDescriptionFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("file");
    // The income and expense windows keep separate files, getypt1.dat and getypt.dat.
    QTest::newRow("income") << "incomeButton"
                            << "TForm8"
                            << "getypt1.dat";
    QTest::newRow("expenses") << "expensesButton"
                              << "TForm15"
                              << "getypt.dat";
}

void TestEntryAccountWindows::wrongSizeDescriptionFileIsLeftAlone()
{
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, file);
    EntryFixture fixture;
    QVERIFY(fixture.start()); // makes the administration's directory
    // The shell is reset so the damaged file is in place before the window is first shown.
    fixture.shell.reset();
    const QString path = fixture.drive() + QStringLiteral("/fondirex/") + file;
    // 500 bytes instead of 930, all 'x'.
    const QByteArray damaged(500, 'x');
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(damaged), damaged.size());
    }
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(fixture.open(qPrintable(button), qPrintable(form)));
    // One Ok answer was queued and none is left, so exactly one message box was shown while the
    // window opened; it names the file and says it is left alone.
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QVERIFY(MessageBox::lastText().contains(path));
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("blijft ongemoeid")));

    fixture.typeDescription(QStringLiteral("collecte"));
    fixture.leaveDescription();
    fixture.window->closePage();
    QVERIFY(fixture.mainWindow().isCurrentPage());
    // Closing the window does not overwrite the damaged file with the typed description.
    QCOMPARE(fileBytes(path), damaged);
}

void TestEntryAccountWindows::descriptionsCompleteAndStaySeparatePerWindow()
{
    EntryFixture fixture;
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    // Each text is typed and then left, which stores it, with the newest at entry 0: after these
    // eight, "f" is entry 0, "Contributie" entry 3 and the first text entry 7.
    const QStringList texts{"Contributie januari", "a", "b", "c", "Contributie", "d", "e", "f"};
    for (const QString& text : texts) {
        fixture.typeDescription(text);
        fixture.leaveDescription();
    }
    const DescriptionMemory& memory = fixture.window->descriptionMemory();
    QCOMPARE(memory.entry(3), QStringLiteral("Contributie"));
    QCOMPARE(memory.entry(7), QStringLiteral("Contributie januari"));

    // Entries 3 and 7 both begin with "Con": the first in entry order wins.
    fixture.description()->clear();
    QTest::keyClicks(fixture.description(), QStringLiteral("Con"));
    QCOMPARE(fixture.description()->text(), QStringLiteral("Contributie"));
    // The typed "Con" stays, and the completed tail from position 3 is selected, so the next key
    // replaces it.
    QCOMPARE(fixture.description()->selectionStart(), 3);
    QCOMPARE(fixture.description()->selectedText(), QStringLiteral("tributie"));
    // Typing on replaces the completed tail, and completes again.
    QTest::keyClicks(fixture.description(), QStringLiteral("tributie "));
    QCOMPARE(fixture.description()->text(), QStringLiteral("Contributie januari"));
    QCOMPARE(fixture.description()->selectedText(), QStringLiteral("januari"));
    // Backspace removes only the selected tail "januari".
    QTest::keyClick(fixture.description(), Qt::Key_Backspace);
    QCOMPARE(fixture.description()->text(), QStringLiteral("Contributie "));

    // 23 more distinct texts make 31: the oldest, entry 7's text, falls out.
    for (int i = 0; i < 23; ++i) {
        fixture.typeDescription(QStringLiteral("%1 x").arg(i));
        fixture.leaveDescription();
    }
    // "a", entry 6 before, moves down 23 places to 29; entries 0 to 29 are kept, 30 in all.
    QCOMPARE(memory.entry(29), QStringLiteral("a"));
    QVERIFY(!memory.entries().contains(QStringLiteral("Contributie januari")));

    fixture.control<ColourButton>("expensesShortcut")->click();
    auto* expenses = fixture.shell->find<AccountEntryWindow>(QStringLiteral("TForm15"));
    QVERIFY(expenses->isCurrentPage());
    auto* expenseDescription = expenses->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    expenseDescription->setFocus();
    // The expense window has its own memory, so "Con" completes to nothing there.
    QTest::keyClicks(expenseDescription, QStringLiteral("Con"));
    QCOMPARE(expenseDescription->text(), QStringLiteral("Con"));
}

void TestEntryAccountWindows::selectAllKeepsTheCompletedText_data()
{
    QTest::addColumn<bool>("controlReleasedFirst");
    QTest::newRow("Ctrl+A") << false;
    QTest::newRow("Ctrl let go before A") << true;
}

void TestEntryAccountWindows::selectAllKeepsTheCompletedText()
{
    QFETCH(bool, controlReleasedFirst);
    EntryFixture fixture;
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    fixture.typeDescription(QStringLiteral("Contributie"));
    fixture.leaveDescription();
    QLineEdit* description = fixture.description();
    description->setFocus();
    description->clear();
    QTest::keyClicks(description, QStringLiteral("Con"));
    QCOMPARE(description->selectedText(), QStringLiteral("tributie"));

    // Raw key events reproduce a user letting go of Control before A; the A press still carries
    // the Control modifier and the text a keyboard sends for it.
    if (controlReleasedFirst) {
        const auto send = [description](QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                                        const QString& text = QString()) {
            QKeyEvent event(type, key, mods, text);
            QApplication::sendEvent(description, &event);
        };
        send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        send(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        send(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    } else {
        QTest::keyClick(description, Qt::Key_A, Qt::ControlModifier);
    }
    // Either way the completed text stays, and all of it is selected.
    QCOMPARE(description->text(), QStringLiteral("Contributie"));
    QCOMPARE(description->selectedText(), QStringLiteral("Contributie"));
}

void TestEntryAccountWindows::memberPickFillsDescriptionAndContribution()
{
    EntryFixture fixture;
    QVERIFY(fixture.start());
    Table& members = fixture.data().ledentabel; // of this first shell only
    for (const auto& [name, contribution] :
         {std::pair{"Jansen", "45,00"}, std::pair{"Bakker", "12.5"}}) {
        QVERIFY(members.append());
        QVERIFY(members.setValue("Naam", QString::fromLatin1(name)));
        QVERIFY(members.setValue("Contributie", QString::fromLatin1(contribution)));
        QVERIFY(members.post());
    }
    // Reset so the new shell's windows see the two members added through the first one.
    fixture.shell.reset();
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    auto* toggle = fixture.control<ColourButton>("SRColorButton6");
    auto* box = fixture.control<QComboBox>("RxDBLookupCombo1");
    QCOMPARE(toggle->text(), QStringLiteral("Leden keuze AAN"));
    // The lookup box starts hidden; the toggle shows it, turns red and changes its caption.
    QVERIFY(box->isHidden());
    toggle->click();
    QCOMPARE(toggle->text(), QStringLiteral("Leden keuze UIT"));
    QCOMPARE(toggle->faceColour(), QColor(Qt::red));
    QVERIFY(!box->isHidden());
    QCOMPARE(box->count(), 2);

    const int bakker = box->findText(QStringLiteral("Bakker"), Qt::MatchStartsWith);
    auto* window = static_cast<IncomeEntryWindow*>(fixture.window);
    // With the contribution box not ticked, picking Bakker fills only the description, and the
    // amount stays 0.
    window->pickMember(bakker);
    QCOMPARE(fixture.description()->text(), QStringLiteral("Bakker"));
    QCOMPARE(fixture.amount()->value(), 0.0);

    fixture.control<QCheckBox>("contributionCheck")->setChecked(true);
    // With it ticked, Jansen's "45,00" becomes 45 in the amount, and the register table is
    // positioned on Jansen.
    window->pickMember(box->findText(QStringLiteral("Jansen"), Qt::MatchStartsWith));
    QCOMPARE(fixture.description()->text(), QStringLiteral("Jansen"));
    QCOMPARE(fixture.amount()->value(), 45.0);
    QCOMPARE(fixture.data().ledentabel.asString("Naam"), QStringLiteral("Jansen"));

    toggle->click();
    QCOMPARE(toggle->text(), QStringLiteral("Leden keuze AAN"));
    // Toggling back restores the caption and the green face (0, 113, 0).
    QCOMPARE(toggle->faceColour(), QColor(0, 113, 0));
}

void TestEntryAccountWindows::memberPickTellsNamesakesApart()
{
    EntryFixture fixture;
    QVERIFY(fixture.start());
    Table& members = fixture.data().ledentabel;
    for (const auto& [first, town] :
         {std::pair{"Jan", "Utrecht"}, std::pair{"Piet", "Zwolle"}, std::pair{"", ""}}) {
        QVERIFY(members.append());
        QVERIFY(members.setValue("Naam", QStringLiteral("Jansen")));
        QVERIFY(members.setValue("Voornaam", QString::fromLatin1(first)));
        QVERIFY(members.setValue("Plaats", QString::fromLatin1(town)));
        QVERIFY(members.post());
    }
    fixture.shell.reset();
    QVERIFY(fixture.open("incomeButton", "TForm8"));
    fixture.control<ColourButton>("SRColorButton6")->click();
    auto* box = fixture.control<QComboBox>("RxDBLookupCombo1");
    QCOMPARE(box->count(), 3);
    QStringList shown;
    for (int row = 0; row < box->count(); ++row)
        shown << box->itemText(row);
    // All three entries must differ: a member with a first name and town is shown with both and
    // the member number, and one without them only with the number.
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 3);
    QVERIFY2(shown.contains(QStringLiteral("Jansen, Jan (lid 1, Utrecht)")),
             qPrintable(shown.join('|')));
    QVERIFY(shown.contains(QStringLiteral("Jansen (lid 3)")));
    // The description is the surname, whichever Jansen is picked.
    static_cast<IncomeEntryWindow*>(fixture.window)
        ->pickMember(box->findText(QStringLiteral("Jansen, Piet"), Qt::MatchStartsWith));
    // The description is the surname only, while the register table is positioned on the member
    // picked, Piet.
    QCOMPARE(fixture.description()->text(), QStringLiteral("Jansen"));
    QCOMPARE(fixture.data().ledentabel.asString("Voornaam"), QStringLiteral("Piet"));
}

QTEST_MAIN(TestEntryAccountWindows)
#include "test_entry_account_windows.moc"
