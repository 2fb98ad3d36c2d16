/*
 * Exercises the ledger of a temporary administration through QTest slots: chart membership,
 * journal posting and numbering, settling payable and receivable items, group totals, the balance
 * check and the journal search filter. Each slot builds its own TempAdministration, so no rows or
 * balances pass from one slot to the next. The setBalance helper writes an account's "saldo"
 * directly, outside the journal, to create differences the balance check must detect. Results are
 * read back through the tables in adm.data and through adm.ledger.balance.
 */
#include <QTest>

#include "core/data/chart_of_accounts.h"
#include "core/store/transaction.h"
#include "support/temp_administration.h"

class TestLedger : public QObject
{
    Q_OBJECT

private:
    // Places the accounts cursor with findNearest, then runs edit, setValue and post. A failing
    // QVERIFY returns from this helper only and marks the test failed.
    static void setBalance(TempAdministration& adm, int account, double saldo)
    {
        Table& r = adm.data.rekeningtabel;
        QVERIFY(r.findNearest(account));
        QVERIFY(r.edit());
        QVERIFY(r.setValue("saldo", saldo));
        QVERIFY(r.post());
    }

private slots:
    void chartHasItsAccounts()
    {
        // The built-in chart has fixed counts. 440 is a total account, not a posting account. With
        // the flag true, its group has ten members and 450's group is empty, because the combined
        // mode counts 450's accounts under 440 (see groupTotalsWithAndWithoutCombined440).
        QCOMPARE(ChartOfAccounts::PostingAccounts().size(), 102);
        QCOMPARE(ChartOfAccounts::TotalAccounts().size(), 18);
        QVERIFY(ChartOfAccounts::isPostingAccount(901));
        QVERIFY(!ChartOfAccounts::isPostingAccount(440));
        QCOMPARE(ChartOfAccounts::groupOf(440, true).size(), 10);
        QVERIFY(ChartOfAccounts::groupOf(450, true).isEmpty());
        // With the flag false, the group is just the three accounts below 760, in order.
        QCOMPARE(ChartOfAccounts::groupOf(760, false), QList<int>({761, 762, 763}));
    }

    void freshChartIsInBalance()
    {
        TempAdministration adm;
        // ComputeLedgerTotals fills LedgerTotal and LedgerInBalance. An untouched administration
        // must total exactly 0.0.
        QVERIFY(adm.ledger.ComputeLedgerTotals());
        QCOMPARE(adm.ledger.LedgerTotal.toEuros(), 0.0);
        QVERIFY(adm.ledger.LedgerInBalance);
    }

    void postingMovesBothBalancesAndNumbersLines()
    {
        TempAdministration adm;
        // One entry of 25.0 from 701 to 101 moves the "from" account down and the "to" account up
        // by the same amount: -25.0 and +25.0. The line is numbered 1.
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie jan", QDate(2024, 1, 31), 25.0));
        Table& j = adm.data.journaaltabel;
        QCOMPARE(j.recordCount(), 1);
        QCOMPARE(j.asInteger("jrnr"), 1);
        QCOMPARE(j.asInteger("vanrekening"), 701);
        QCOMPARE(j.asInteger("naarrekening"), 101);
        QCOMPARE(j.asFloat("bedrag"), 25.0);
        QCOMPARE(j.asDate("datum"), QDate(2024, 1, 31));
        QCOMPARE(adm.ledger.balance(701), -25.0);
        QCOMPARE(adm.ledger.balance(101), 25.0);
        // The accounts cursor is left on the "to" account.
        QCOMPARE(adm.data.rekeningtabel.asInteger("Nummer"), 101);

        // The second entry takes the next number, 2. Both sides moved by equal amounts, so the
        // ledger stays in balance.
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "tweede", QDate(2024, 2, 1), 10.0));
        QCOMPARE(j.asInteger("jrnr"), 2);
        QVERIFY(adm.ledger.ComputeLedgerTotals());
        QVERIFY(adm.ledger.LedgerInBalance);
    }

    void numberingIgnoresAViewsFilter()
    {
        TempAdministration adm;
        for (int i = 0; i < 3; ++i)
            QVERIFY(adm.ledger.PostJournalEntry(701, 101, "x", QDate(2024, 1, 1), 1.0));
        Table& j = adm.data.journaaltabel;
        QVERIFY(j.setFilter("JrNr = 1"));
        QCOMPARE(j.recordCount(), 1);
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "vierde", QDate(2024, 1, 2), 1.0));
        QVERIFY(j.setFilter(QString()));
        QVERIFY(j.last());
        QCOMPARE(j.asInteger("JrNr"), 4);
    }

    void amountsAreBookedAsGiven_data()
    {
        QTest::addColumn<double>("amount");
        // Negative and zero amounts are booked unchanged. With -10.0, account 70 ends at +10.0 and
        // 201 at -10.0.
        QTest::newRow("negative") << -10.0;
        QTest::newRow("zero") << 0.0;
    }
    void amountsAreBookedAsGiven()
    {
        QFETCH(double, amount);
        TempAdministration adm;
        QVERIFY(adm.ledger.PostJournalEntry(70, 201, "beginbalans", QDate(2024, 1, 1), amount));
        QCOMPARE(adm.ledger.balance(70), -amount);
        QCOMPARE(adm.ledger.balance(201), amount);
        QCOMPARE(adm.data.journaaltabel.asFloat("Bedrag"), amount);
    }

    void settlingWithinACentRemovesTheItem_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<int>("itemsLeft");
        QTest::addColumn<double>("rest");
        QTest::newRow("exact") << 100.0 << 0 << 0.0;
        // 99.995 against 100.0 leaves 0.005, less than a cent, so the item is removed as if paid
        // exactly.
        QTest::newRow("within a cent") << 99.995 << 0 << 0.0;
        QTest::newRow("partly") << 60.0 << 1 << 40.0;
        // Paying 120.0 on 100.0 keeps the item with a rest of 100 - 120 = -20.0.
        QTest::newRow("too much leaves a negative rest") << 120.0 << 1 << -20.0;
    }
    void settlingWithinACentRemovesTheItem()
    {
        QFETCH(double, paid);
        QFETCH(int, itemsLeft);
        QFETCH(double, rest);
        TempAdministration adm;
        // The same case runs against both item tables in one administration. Each table has its
        // own Add and Settle call.
        for (Table* t : {&adm.data.betalentabel, &adm.data.ontvangentabel}) {
            const bool payable = t == &adm.data.betalentabel;
            QVERIFY(payable ? adm.ledger.AddPayable("factuur", QDate(2024, 5, 1), 100.0)
                            : adm.ledger.AddReceivable("factuur", QDate(2024, 5, 1), 100.0));
            // The new item is the table's only row, so first() selects it and its row id
            // identifies it to the settle call.
            QVERIFY(t->first());
            QVERIFY(payable ? adm.ledger.SettlePayable(t->currentRowId(), paid)
                            : adm.ledger.SettleReceivable(t->currentRowId(), paid));
            QCOMPARE(t->recordCount(), itemsLeft);
            if (itemsLeft)
                QVERIFY(qAbs(t->asFloat("Bedrag") - rest) < 1e-9);
        }
    }

    void groupTotalsWithAndWithoutCombined440()
    {
        TempAdministration adm;
        // Three entries: 30.0 from 101 to 441, 12.5 from 101 to 452, and 100.0 from 701 to 101.
        // Account 101 ends at -30 - 12.5 + 100 = 57.5, which total 100 shows.
        QVERIFY(adm.ledger.PostJournalEntry(101, 441, "materiaal", QDate(2024, 6, 1), 30.0));
        QVERIFY(adm.ledger.PostJournalEntry(101, 452, "dranken", QDate(2024, 6, 2), 12.5));
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 6, 3), 100.0));
        QVERIFY(adm.ledger.RecomputeAllTotals(false));
        QCOMPARE(adm.ledger.balance(440), 30.0);
        QCOMPARE(adm.ledger.balance(450), 12.5);
        QCOMPARE(adm.ledger.balance(700), -100.0);
        QCOMPARE(adm.ledger.balance(100), 57.5);
        // Combined mode folds 450's 12.5 into 440: 30.0 + 12.5 = 42.5, and 450 drops to 0.0.
        QVERIFY(adm.ledger.RecomputeAllTotals(true));
        QCOMPARE(adm.ledger.balance(440), 42.5);
        QCOMPARE(adm.ledger.balance(450), 0.0);
        // Summing the list {0, 0, 0} into 450 succeeds. Afterwards the accounts cursor is expected
        // on record 1 and 450 still at 0.0.
        QVERIFY(adm.ledger.SumAccountsInto(450, {0, 0, 0}));
        QCOMPARE(adm.data.rekeningtabel.recNo(), 1);
        QCOMPARE(adm.ledger.balance(450), 0.0);
    }

    void ledgerCheckSeesAHandMadeDifference()
    {
        TempAdministration adm;
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "x", QDate(2024, 1, 1), 50.0));
        // The journal explains 50.0 on 101, so a hand-set 50.02 leaves a ledger total of 0.02 and
        // the ledger out of balance.
        setBalance(adm, 101, 50.02);
        QVERIFY(adm.ledger.ComputeLedgerTotals());
        QVERIFY(!adm.ledger.LedgerInBalance);
        QVERIFY(qAbs(adm.ledger.LedgerTotal.toEuros() - 0.02) < 1e-9);
        // A wrong total account never upsets the check.
        setBalance(adm, 101, 50.0);
        setBalance(adm, 100, 999.0);
        QVERIFY(adm.ledger.ComputeLedgerTotals());
        QVERIFY(adm.ledger.LedgerInBalance);
        // A difference of 0.004 is still reported in balance, whereas 0.02 was not.
        setBalance(adm, 101, 50.004);
        QVERIFY(adm.ledger.ComputeLedgerTotals());
        QVERIFY(adm.ledger.LedgerInBalance);
    }

    void aFailedSequenceLeavesNothingBehind()
    {
        TempAdministration adm;
        {
            // commit() is never called on this guard. The checks after the block expect the
            // journal, the receivables and both balances back at their starting values.
            Transaction t(adm.data.Database1);
            QVERIFY(adm.ledger.PostJournalEntry(701, 211, "nota", QDate(2024, 1, 1), 80.0));
            QVERIFY(adm.ledger.AddReceivable("nota", QDate(2024, 1, 1), 80.0));
            // An account outside the chart stops the sequence; the guard undoes it all.
            QVERIFY(!adm.ledger.PostJournalEntry(701, 5555, "fout", QDate(2024, 1, 1), 1.0));
        }
        QCOMPARE(adm.data.journaaltabel.recordCount(), 0);
        QCOMPARE(adm.data.ontvangentabel.recordCount(), 0);
        QCOMPARE(adm.ledger.balance(211), 0.0);
        QCOMPARE(adm.ledger.balance(701), 0.0);
    }

    void searchFilterOnTheJournal()
    {
        TempAdministration adm;
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "HUUR zaal", QDate(2024, 1, 1), 1.0));
        QVERIFY(adm.ledger.PostJournalEntry(701, 102, "huur", QDate(2024, 1, 1), 1.0));
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "koffie", QDate(2024, 1, 1), 1.0));
        Table& j = adm.data.journaaltabel;
        // Fields, operators and values pair up by position. JrNr appears twice to give a lower and
        // an upper bound.
        const QStringList fields{"JrNr", "JrNr", "Omschrijving", "Vanrekening", "Naarrekening"};
        const QStringList ops{">=", "<=", "LIKE", "=", "="};
        // "huur" with LIKE on Omschrijving plus Naarrekening = 101 leaves only "HUUR zaal". "huur"
        // itself went to 102, and the LIKE match ignores case.
        QVERIFY(BuildSearchFilter(j, 5, fields, {"", "", "huur", "", "101"}, ops, true));
        QCOMPARE(j.recordCount(), 1);
        // When every value is empty, no condition is built and all three lines show.
        QVERIFY(BuildSearchFilter(j, 5, fields, {"", "", "", "", ""}, ops, true));
        QCOMPARE(j.recordCount(), 3);
        // A non-numeric value for JrNr makes the call fail, and the three rows shown before
        // remain.
        QVERIFY(!BuildSearchFilter(j, 5, fields, {"abc", "", "", "", ""}, ops, true));
        QCOMPARE(j.recordCount(), 3);
        // A value holding parentheses and OR is refused instead of being placed in the filter
        // text.
        QVERIFY(!BuildSearchFilter(j, 5, fields, {"1) OR (1=1", "", "", "", ""}, ops, true));
    }

    void searchThatCannotRunLeavesTheTableUnfiltered()
    {
        TempAdministration adm;
        for (int i = 0; i < 3; ++i)
            QVERIFY(adm.ledger.PostJournalEntry(701, 101, "huur", QDate(2024, 1, 1), 1.0));
        Table& j = adm.data.journaaltabel;
        const QStringList fields{"JrNr", "Omschrijving"};
        const QStringList ops{">=", "LIKE"};
        // With the last argument false, the filter text is built and kept but not applied.
        QVERIFY(BuildSearchFilter(j, 2, fields, {"2", ""}, ops, false));
        // The text is only run when the filter is switched on.
        const Result refused =
            BuildSearchFilter(j, 2, fields, {"", QString(50000, QChar('x'))}, ops, true);
        QVERIFY(!refused);
        QVERIFY(!refused.error.isEmpty());
        QVERIFY(!j.isFiltered());
        QCOMPARE(j.recordCount(), 3);
        QVERIFY(j.filter().startsWith("( JrNr >= 2 )"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLedger)
#include "test_ledger.moc"
