/*
 * Tests the postings behind the opening balance, inventory purchase and depreciation windows, run
 * against a scratch administration. Each poster takes the administration's data and ledger and
 * maps a window option index to an account. It writes the journal line, updates the balances of
 * both accounts and their groups, and returns a Result whose truth, error text and
 * lastJournalNumber the tests inspect. In every opening posting shown here, the counter account is
 * 70. Refused or failing postings must leave the journal and both open-item tables empty.
 */
#include <QTest>

#include "core/books/depreciation.h"
#include "core/books/inventory_purchase.h"
#include "core/books/opening_balance.h"
#include "support/temp_administration.h"

// The posting sequences of the opening balance, inventory purchase and depreciation
// windows, checked on the books they leave behind.
class TestBooksPostings : public QObject
{
    Q_OBJECT

private:
    // A function-local static, so every posting and every check use the same date, built on first
    // use.
    static const QDate& day()
    {
        static const QDate d(2024, 2, 1);
        return d;
    }
    // Reads the journal's last row, so it checks only the newest posting; from and to are the
    // Vanrekening and Naarrekening columns.
    static void checkLastLine(TempAdministration& adm, int number, int from, int to,
                              const QString& description, double amount)
    {
        Table& journal = adm.data.journaaltabel;
        QVERIFY(journal.last());
        QCOMPARE(journal.asInteger("JrNr"), number);
        QCOMPARE(journal.asInteger("Vanrekening"), from);
        QCOMPARE(journal.asInteger("Naarrekening"), to);
        QCOMPARE(journal.asString("Omschrijving"), description);
        QCOMPARE(journal.asFloat("Bedrag"), amount);
        QCOMPARE(journal.asDate("Datum"), day());
    }
    // Expects exactly one row in the item table, counted with no filter, carrying the posting's
    // description, amount and date.
    static void checkOpenItem(Table& items, const QString& description, double amount)
    {
        QCOMPARE(items.unfilteredCount(), 1);
        QVERIFY(items.first());
        QCOMPARE(items.asString("Omschrijving"), description);
        QCOMPARE(items.asFloat("Bedrag"), amount);
        QCOMPARE(items.asDate("Datum"), day());
    }
    // LedgerInBalance is read only after ComputeLedgerTotals has run, hence the order.
    static void checkInBalance(TempAdministration& adm)
    {
        QVERIFY(adm.ledger.ComputeLedgerTotals());
        QVERIFY(adm.ledger.LedgerInBalance);
    }

private slots:
    // For the opening balance, indices 0-8 are banks 101-109, 9-13 are cash 111-115 and 14-22 are
    // inventory 131-139. The purchase maps the banks and cash the same way, but 14 means on
    // account (payable 201), and 22 gives 0. Index -1, or any index past 22, gives 0 for both.
    void optionsMapToTheirAccounts_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("purchase");
        QTest::newRow("first bank") << 0 << 101 << 101;
        QTest::newRow("last bank") << 8 << 109 << 109;
        QTest::newRow("first cash") << 9 << 111 << 111;
        QTest::newRow("last cash") << 13 << 115 << 115;
        QTest::newRow("first inventory / on account") << 14 << 131 << 201;
        QTest::newRow("last inventory") << 22 << 139 << 0;
        QTest::newRow("past the end") << 23 << 0 << 0;
        QTest::newRow("none chosen") << -1 << 0 << 0;
    }
    void optionsMapToTheirAccounts()
    {
        QFETCH(int, option);
        QFETCH(int, opening);
        QFETCH(int, purchase);
        QCOMPARE(OpeningBalance::financialAccountForOption(option), opening);
        QCOMPARE(InventoryPurchase::financialAccountForOption(option), purchase);
    }

    // Option 0 is bank 101. The line runs from 70 to 101, so 70 ends at -1000 and 101 at 1000, and
    // group 100 follows 101.
    void openingBankBalance()
    {
        TempAdministration adm;
        OpeningBalance opening(adm.data, adm.ledger);
        const Result result = opening.postFinancialAccount(0, "Beginbalans", day(), 1000.0);
        QVERIFY2(result, qPrintable(result.error));
        QCOMPARE(result.lastJournalNumber, 1);
        QCOMPARE(adm.ledger.balance(101), 1000.0);
        QCOMPARE(adm.ledger.balance(70), -1000.0);
        QCOMPARE(adm.ledger.balance(100), 1000.0);
        checkLastLine(adm, 1, 70, 101, "Beginbalans", 1000.0);
        checkInBalance(adm);
    }

    // Option 16 is inventory 133, and group 130 must rise with it.
    void openingInventoryRecomputesItsTotal()
    {
        TempAdministration adm;
        QVERIFY(OpeningBalance(adm.data, adm.ledger)
                    .postFinancialAccount(16, "Beginbalans", day(), 250.0));
        QCOMPARE(adm.ledger.balance(133), 250.0);
        QCOMPARE(adm.ledger.balance(130), 250.0);
    }

    // Option 0 books a payable: the line runs from 201 to 70, 201 becomes -50 and an item is added
    // to betalentabel. Option 1 books a receivable the other way, from 70 to 211, into
    // ontvangentabel. Account 70 ends at 50 - 75 = -25, and the journal number goes on to 2.
    void openingPayableAndReceivable()
    {
        TempAdministration adm;
        OpeningBalance opening(adm.data, adm.ledger);
        QVERIFY(opening.postOpenItem(0, "drukker", day(), 50.0));
        QCOMPARE(adm.ledger.balance(201), -50.0);
        QCOMPARE(adm.ledger.balance(70), 50.0);
        checkLastLine(adm, 1, 201, 70, "drukker", 50.0);
        checkOpenItem(adm.data.betalentabel, "drukker", 50.0);

        const Result result = opening.postOpenItem(1, "subsidie", day(), 75.0);
        QVERIFY(result);
        QCOMPARE(result.lastJournalNumber, 2);
        QCOMPARE(adm.ledger.balance(211), 75.0);
        QCOMPARE(adm.ledger.balance(70), -25.0);
        checkLastLine(adm, 2, 70, 211, "subsidie", 75.0);
        checkOpenItem(adm.data.ontvangentabel, "subsidie", 75.0);
        checkInBalance(adm);
    }

    // window picks the poster: 0 for the opening financial account, 1 for the opening open item, 2
    // for the purchase, 3 for depreciation. An amount below a cent is refused like zero. Open-item
    // option 2, purchase option 15 and depreciation option 9 have no account.
    void refusedPostingsBookNothing_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("option");
        QTest::addColumn<double>("amount");
        QTest::newRow("opening, zero amount") << 0 << 0 << 0.0;
        QTest::newRow("opening, amount below a cent") << 0 << 0 << 0.004;
        QTest::newRow("opening, no option") << 0 << -1 << 10.0;
        QTest::newRow("open item, zero amount") << 1 << 0 << 0.0;
        QTest::newRow("open item, no option") << 1 << 2 << 10.0;
        QTest::newRow("purchase, zero amount") << 2 << 0 << 0.0;
        QTest::newRow("purchase, no option") << 2 << 15 << 10.0;
        QTest::newRow("depreciation, zero amount") << 3 << 0 << 0.0;
        QTest::newRow("depreciation, no option") << 3 << 9 << 10.0;
    }
    // The default branch covers window 3. Every refusal must carry an error text and leave all
    // three tables empty.
    void refusedPostingsBookNothing()
    {
        QFETCH(int, window);
        QFETCH(int, option);
        QFETCH(double, amount);
        TempAdministration adm;
        Result result;
        switch (window) {
        case 0:
            result = OpeningBalance(adm.data, adm.ledger)
                         .postFinancialAccount(option, "x", day(), amount);
            break;
        case 1:
            result = OpeningBalance(adm.data, adm.ledger).postOpenItem(option, "x", day(), amount);
            break;
        case 2:
            result = InventoryPurchase(adm.data, adm.ledger).post(0, option, "x", day(), amount);
            break;
        default:
            result = Depreciation(adm.data, adm.ledger).post(option, "x", day(), amount);
        }
        QVERIFY(!result);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 0);
        QCOMPARE(adm.data.betalentabel.unfilteredCount(), 0);
        QCOMPARE(adm.data.ontvangentabel.unfilteredCount(), 0);
    }

    // post(0, 0, ...) books inventory index 0 (131), paid by option 0 (bank 101). 2000 - 1200 =
    // 800 stays on 101 and group 100, and 1200 goes to 131 and group 130. Paying from the bank
    // adds no payable.
    void purchaseFromTheBank()
    {
        TempAdministration adm;
        QVERIFY(OpeningBalance(adm.data, adm.ledger)
                    .postFinancialAccount(0, "Beginbalans", day(), 2000.0));
        const Result result =
            InventoryPurchase(adm.data, adm.ledger).post(0, 0, "beamer", day(), 1200.0);
        QVERIFY2(result, qPrintable(result.error));
        QCOMPARE(result.lastJournalNumber, 2);
        QCOMPARE(adm.ledger.balance(101), 800.0);
        QCOMPARE(adm.ledger.balance(131), 1200.0);
        QCOMPARE(adm.ledger.balance(100), 800.0);
        QCOMPARE(adm.ledger.balance(130), 1200.0);
        QCOMPARE(adm.data.betalentabel.unfilteredCount(), 0);
        checkLastLine(adm, 2, 101, 131, "beamer", 1200.0);
    }

    // Opening cash via option 9 puts 100 on 111 and group 110. The purchase of inventory index 4
    // (135) is paid on account via option 14. The line runs from 201 to 135, 201 goes to -350 and
    // one payable is opened, while bank group 100 stays at 0.
    void purchaseOnAccountAddsAnOpenPayable()
    {
        TempAdministration adm;
        QVERIFY(OpeningBalance(adm.data, adm.ledger)
                    .postFinancialAccount(9, "Beginbalans", day(), 100.0));
        QVERIFY(InventoryPurchase(adm.data, adm.ledger).post(4, 14, "tent", day(), 350.0));
        QCOMPARE(adm.ledger.balance(201), -350.0);
        QCOMPARE(adm.ledger.balance(135), 350.0);
        QCOMPARE(adm.ledger.balance(130), 350.0);
        QCOMPARE(adm.ledger.balance(100), 0.0);
        QCOMPARE(adm.ledger.balance(110), 100.0);
        checkOpenItem(adm.data.betalentabel, "tent", 350.0);
        checkLastLine(adm, 2, 201, 135, "tent", 350.0);
        checkInBalance(adm);
    }

    // The trigger's message "geweigerd" must reach Result.error. 201 and 131 must read 0 again, so
    // the balance updates are rolled back together with the journal insert.
    void aFailingStepUndoesTheWholePurchase()
    {
        TempAdministration adm;
        // The open payable cannot be written, so the journal line and the balances booked
        // just before it must go too.
        QVERIFY(adm.data.Database1.exec("CREATE TRIGGER weiger BEFORE INSERT ON tebetalen "
                                        "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
        const Result result =
            InventoryPurchase(adm.data, adm.ledger).post(0, 14, "tent", day(), 350.0);
        QVERIFY(!result);
        QVERIFY(result.error.contains("geweigerd"));
        QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 0);
        QCOMPARE(adm.ledger.balance(201), 0.0);
        QCOMPARE(adm.ledger.balance(131), 0.0);
    }

    // Depreciation option 2 pairs inventory 133 with expense 493. The line runs from 133 to 493,
    // leaving 1000 - 240 = 760 on 133 and group 130, and 240 on 493 and group 490.
    void depreciationOnItsPairedAccount()
    {
        TempAdministration adm;
        QVERIFY(OpeningBalance(adm.data, adm.ledger)
                    .postFinancialAccount(16, "Beginbalans", day(), 1000.0));
        const Result result =
            Depreciation(adm.data, adm.ledger).post(2, "Afschrijvingen", day(), 240.0);
        QVERIFY2(result, qPrintable(result.error));
        QCOMPARE(adm.ledger.balance(133), 760.0);
        QCOMPARE(adm.ledger.balance(493), 240.0);
        QCOMPARE(adm.ledger.balance(130), 760.0);
        QCOMPARE(adm.ledger.balance(490), 240.0);
        checkLastLine(adm, 2, 133, 493, "Afschrijvingen", 240.0);
        checkInBalance(adm);
    }

    // With no opening balance, option 8 (139 with 499) still books. The amount is not limited to
    // the balance, so 139 and group 130 go to -99.
    void depreciationAboveTheBalanceLeavesItNegative()
    {
        TempAdministration adm;
        QVERIFY(Depreciation(adm.data, adm.ledger).post(8, "Afschrijvingen", day(), 99.0));
        QCOMPARE(adm.ledger.balance(139), -99.0);
        QCOMPARE(adm.ledger.balance(499), 99.0);
        QCOMPARE(adm.ledger.balance(130), -99.0);
    }
};

QTEST_GUILESS_MAIN(TestBooksPostings)
#include "test_books_postings.moc"
