/*
 * Checks YearEndClose and CleanSlate on books that fillBooks builds with opening balances, a year
 * of income and expenses, open items and a budget row, plus members added with month flags. Tables
 * are compared as dumps from booksSnapshot, cut per table by tableRows, so a test shows which
 * tables change and which stay exactly the same. The tests expect the close to book the carried
 * balances against account 70, shift each member's month flags by one year and leave the open
 * items and the budget alone. A close or clean slate that fails must leave the snapshot unchanged,
 * with the shared cursors showing the restored data.
 */
#include <QTest>

#include "core/books/clean_slate.h"
#include "core/books/opening_balance.h"
#include "core/data/schema.h"
#include "core/yearclose/year_end_close.h"
#include "crash_close/books_snapshot.h"
#include "support/temp_administration.h"

// The year-end close and the clean slate on a small set of books: opening balances, a
// year's income and expenses, open items, members and a budget.
class TestBooksClosing : public QObject
{
    Q_OBJECT

private:
    static void fillBooks(TempAdministration& adm)
    {
        OpeningBalance opening(adm.data, adm.ledger);
        const QDate start(2024, 1, 1);
        // The 1000 here, the 200 of income and the 50 of rent below give bank 101 the 1150 that
        // the close carries over.
        QVERIFY(opening.postFinancialAccount(0, "Beginbalans", start, 1000.0));
        QVERIFY(opening.postFinancialAccount(9, "Beginbalans", start, 0.01));
        QVERIFY(opening.postFinancialAccount(14, "Beginbalans", start, 500.0));
        // These open items give 201 a balance of -300 and 211 a balance of 75.
        QVERIFY(opening.postOpenItem(0, "drukker", start, 300.0));
        QVERIFY(opening.postOpenItem(1, "subsidie", start, 75.0));
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 6, 1), 200.0));
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, "huur", QDate(2024, 6, 2), 50.0));
        // A half cent on 112 that the close must not carry.
        QVERIFY(adm.ledger.PostJournalEntry(112, 901, "kasverschil", QDate(2024, 6, 3), 0.005));
        // The close and the balance checks rely on the stored balances, so the totals are
        // recomputed after posting.
        QVERIFY(adm.ledger.RecomputeAllTotals(false));
        Table& budget = adm.data.begrotingtabel;
        QVERIFY(budget.append());
        QVERIFY(budget.setValue("jaar", "2024"));
        QVERIFY(budget.setValue("ink01", 1500.0));
        QVERIFY(budget.post());
    }
    // One member per call; flags as "A", "" and "V" month lists of the months set.
    static void addMember(TempAdministration& adm, const QString& name, const QStringList& flagsSet)
    {
        Table& members = adm.data.ledentabel;
        QVERIFY(members.append());
        QVERIFY(members.setValue("Naam", name));
        for (const QString& flag : flagsSet)
            QVERIFY(members.setValue(flag, true));
        QVERIFY(members.post());
    }
    static QStringList flagsOf(TempAdministration& adm, const QString& name)
    {
        Table& members = adm.data.ledentabel;
        QStringList set;
        // When the table cannot be opened, the error text becomes the result, so the comparison in
        // the test shows it.
        if (!members.first())
            return {QStringLiteral("FOUT: ") + members.lastError()};
        for (; !members.eof(); members.next()) {
            if (members.asString("Naam") != name)
                continue;
            // The flags are collected per prefix in the order A, plain, V, which is the order the
            // expected lists use, e.g. "Ajan" before "Jan".
            for (const QString& prefix : {QString("A"), QString(), QString("V")})
                for (const QString& field : Schema::monthFields(prefix))
                    if (members.asBoolean(field))
                        set << field;
        }
        return set;
    }
    static QStringList tableRows(TempAdministration& adm, const QString& table)
    {
        // A snapshot is a list of lines in which each table starts with a line "[name]"; the rows
        // of one table run up to the next such line or the end.
        QStringList all = booksSnapshot(adm.data.Database1.handle());
        const int start = all.indexOf("[" + table + "]");
        int end = start + 1;
        while (end < all.size() && !all[end].startsWith('['))
            ++end;
        return all.mid(start + 1, end - start - 1);
    }

private slots:
    void yearEndCloseCarriesTheBalancesOver()
    {
        TempAdministration adm;
        fillBooks(adm);
        // Taken before the close, so the open items and the budget can be compared with their rows
        // afterwards.
        const QStringList payables = tableRows(adm, "tebetalen");
        const QStringList receivables = tableRows(adm, "teontvangen");
        const QStringList budget = tableRows(adm, "begroting");
        QCOMPARE(adm.ledger.balance(201), -300.0);

        YearEndClose close(adm.data, adm.ledger);
        const Result result = close.run(QDate(2024, 12, 31));
        QVERIFY2(result, qPrintable(result.error));

        // 101 (1,150.00), 131 (500.00), 201 (-300.00) and 211 (75.00) are carried; the cent on
        // 111 and the half cent on 112 are not.
        Table& journal = adm.data.journaaltabel;
        // The old journal is replaced by exactly the four carry-over lines, numbered again from 1.
        QCOMPARE(journal.unfilteredCount(), 4);
        QCOMPARE(result.lastJournalNumber, 4);
        QVERIFY(journal.first());
        QCOMPARE(journal.asInteger("JrNr"), 1);
        QCOMPARE(journal.asDate("Datum"), QDate(2024, 12, 31));
        const QList<QPair<int, double>> lines{
            {101, 1150.0}, {131, 500.0}, {201, -300.0}, {211, 75.0}};
        // The lines are checked in journal order, with next() stepping the cursor once per
        // expected pair.
        for (const auto& [account, amount] : lines) {
            QCOMPARE(journal.asInteger("Vanrekening"), 70);
            QCOMPARE(journal.asInteger("Naarrekening"), account);
            QCOMPARE(journal.asString("Omschrijving"), QString("beginbalans"));
            QVERIFY(qAbs(journal.asFloat("Bedrag") - amount) < 1e-9);
            journal.next();
        }

        QCOMPARE(adm.ledger.balance(111), 0.0);
        QCOMPARE(adm.ledger.balance(112), 0.0);
        QCOMPARE(adm.ledger.balance(201), -300.0);
        // Equity takes the other side of all that is carried: 1150 + 500 - 300 + 75 = 1425, so
        // account 70 ends at -1425.
        QVERIFY(qAbs(adm.ledger.balance(70) + 1425.0) < 1e-9);
        // Total 100 equals bank 101 alone, and total 110 is 0 because the cent on 111 was dropped.
        QVERIFY(qAbs(adm.ledger.balance(100) - 1150.0) < 1e-9);
        QCOMPARE(adm.ledger.balance(110), 0.0);
        QCOMPARE(adm.ledger.balance(130), 500.0);
        for (int account : {401, 400, 701, 700, 901})
            QCOMPARE(adm.ledger.balance(account), 0.0);
        // The ledger totals must balance after the close.
        QVERIFY(adm.ledger.ComputeLedgerTotals());
        QVERIFY(adm.ledger.LedgerInBalance);

        QCOMPARE(tableRows(adm, "tebetalen"), payables);
        QCOMPARE(tableRows(adm, "teontvangen"), receivables);
        QCOMPARE(tableRows(adm, "begroting"), budget);
    }

    void memberFlagsMoveOneYearOn_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // Each year moves back one place: this year's January becomes last year's, the January
        // paid in advance becomes this year's, and the old last-year flags are dropped.
        QTest::newRow("paid this year and in advance")
            << QStringList({"Jan", "Vjan"}) << QStringList({"Ajan", "Jan"});
        QTest::newRow("only last year is forgotten") << QStringList({"Ajan"}) << QStringList();
        QTest::newRow("every month of every year")
            << Schema::monthFields("A") + Schema::monthFields("") + Schema::monthFields("V")
            << Schema::monthFields("A") + Schema::monthFields("");
        QTest::newRow("december in advance") << QStringList({"Vdec"}) << QStringList({"Dec"});
    }
    void memberFlagsMoveOneYearOn()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TempAdministration adm;
        addMember(adm, "Jansen", before);
        addMember(adm, "Pietersen", {"Mrt"});
        // A member hidden by a view's filter is moved on all the same.
        QVERIFY(adm.data.ledentabel.setFilter("Naam = 'Pietersen'"));
        adm.data.ledentabel.setFiltered(true);
        // The close runs while the member table is filtered to Pietersen, yet Jansen's flags must
        // still move.
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2025, 1, 1)));
        adm.data.ledentabel.setFiltered(false);
        QCOMPARE(flagsOf(adm, "Jansen"), after);
        QCOMPARE(flagsOf(adm, "Pietersen"), QStringList({"Amrt"}));
    }

    void aFailingYearEndCloseLeavesTheBooksAsTheyWere()
    {
        TempAdministration adm;
        fillBooks(adm);
        addMember(adm, "Jansen", {"Jan", "Vfeb"});
        // Without the equity account the carried balances cannot be booked: by then the
        // journal is empty, the flags moved and the balances zero.
        Table& accounts = adm.data.rekeningtabel;
        // Deleting account 70 makes the booking of the carried balances fail late in the close,
        // after the earlier steps have already changed the books.
        QVERIFY(accounts.findNearest(70));
        QVERIFY(accounts.deleteRecord());
        const QStringList before = booksSnapshot(adm.data.Database1.handle());

        const Result result = YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31));
        QVERIFY(!result);
        QVERIFY(result.error.contains("70"));
        QCOMPARE(booksSnapshot(adm.data.Database1.handle()), before);
        // The shared cursors show the restored books, not what was undone.
        QCOMPARE(adm.data.journaaltabel.recordCount(), 8);
        QCOMPARE(adm.ledger.balance(101), 1150.0);
        QCOMPARE(flagsOf(adm, "Jansen"), QStringList({"Jan", "Vfeb"}));
    }

    void closingTwiceKeepsTheBalances()
    {
        TempAdministration adm;
        fillBooks(adm);
        YearEndClose close(adm.data, adm.ledger);
        QVERIFY(close.run(QDate(2024, 12, 31)));
        QStringList once = tableRows(adm, "rekeningen");
        // A second close must carry the same balances, leaving the account rows unchanged and the
        // journal again at four lines.
        QVERIFY(close.run(QDate(2025, 12, 31)));
        QCOMPARE(tableRows(adm, "rekeningen"), once);
        QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 4);
    }

    void cleanSlateEmptiesTheBooksOnly()
    {
        TempAdministration adm;
        fillBooks(adm);
        addMember(adm, "Jansen", {"Jan", "Vfeb"});
        Table& accounts = adm.data.rekeningtabel;
        // The name and Altijdtonen set on 102 must survive the clean slate; only the balances are
        // cleared.
        QVERIFY(accounts.findNearest(102));
        QVERIFY(accounts.edit());
        QVERIFY(accounts.setValue("Naam", "Spaarrekening"));
        QVERIFY(accounts.setValue("Altijdtonen", true));
        QVERIFY(accounts.post());
        const QStringList members = tableRows(adm, "leden");
        const QStringList budget = tableRows(adm, "begroting");

        const Result result = CleanSlate(adm.data).run();
        QVERIFY2(result, qPrintable(result.error));

        QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 0);
        QCOMPARE(adm.data.betalentabel.unfilteredCount(), 0);
        QCOMPARE(adm.data.ontvangentabel.unfilteredCount(), 0);
        // A direct query checks every account row, whatever filter the shared table has.
        Statement nonZero(adm.data.Database1.handle(),
                          "SELECT COUNT(*) FROM rekeningen WHERE saldo <> 0");
        QVERIFY(nonZero.step());
        QCOMPARE(nonZero.columnInt64(0), 0);
        QVERIFY(accounts.findNearest(102));
        QCOMPARE(accounts.asString("Naam"), QString("Spaarrekening"));
        QVERIFY(accounts.asBoolean("Altijdtonen"));
        QCOMPARE(tableRows(adm, "leden"), members);
        QCOMPARE(tableRows(adm, "begroting"), budget);
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "eerste", QDate(2025, 1, 2), 5.0));
        // After the clean slate, journal numbering starts again at 1.
        QCOMPARE(adm.data.journaaltabel.asInteger("JrNr"), 1);
    }

    void aFailingCleanSlateLeavesTheBooksAsTheyWere()
    {
        TempAdministration adm;
        fillBooks(adm);
        const QStringList before = booksSnapshot(adm.data.Database1.handle());
        // The receivables table is emptied last; without it the other steps must be undone.
        QVERIFY(adm.data.Database1.exec("ALTER TABLE teontvangen RENAME TO weg"));
        const Result result = CleanSlate(adm.data).run();
        QVERIFY(!result);
        QVERIFY(!result.error.isEmpty());
        // The table is renamed back before the snapshot, so the comparison includes its rows.
        QVERIFY(adm.data.Database1.exec("ALTER TABLE weg RENAME TO teontvangen"));
        QCOMPARE(booksSnapshot(adm.data.Database1.handle()), before);
        // The shared journal cursor again sees the eight records that fillBooks posted.
        QCOMPARE(adm.data.journaaltabel.recordCount(), 8);
    }
};

QTEST_GUILESS_MAIN(TestBooksClosing)
#include "test_books_closing.moc"
