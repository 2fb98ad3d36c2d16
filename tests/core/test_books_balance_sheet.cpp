/*
 * Checks the lines that BalanceSheet::toonsaldo builds from an AccountBook read out of a temporary
 * administration: a detail block with DEBET and CREDIT columns, a summary block, totals and the
 * result. Tests either write balances straight into the account table with setAccount or post
 * journal entries and recompute the totals, then compare the lines rendered as text. The cases
 * cover zero balances left out unless always shown, sub-cent remainders, the side a negative
 * amount goes to, the captions for equity and result, repeated calls, separators, and reading that
 * ignores the shared account table's cursor and filter.
 */
#include <QTest>

#include "core/amount_format.h"
#include "core/books/account_book.h"
#include "core/books/balance_sheet.h"
#include "support/temp_administration.h"

// The balance sheet's lines as the report prints them: one text per line, "caption | DEBET
// | CREDIT" in the detail block and "caption | amount" in the summary block.
class TestBooksBalanceSheet : public QObject
{
    Q_OBJECT

private:
    static QString render(const BalanceSheetLine& line)
    {
        // A summary line has one amount. A detail line has two columns, and an absent amount
        // renders as empty text, which is why a heading reads "Banken |  | ".
        if (line.block == BalanceSheetLine::Block::Summary)
            return line.caption + " | " + line.amount.text;
        return line.caption + " | " + line.debit.text + " | " + line.credit.text;
    }
    static QStringList render(const QList<BalanceSheetLine>& lines)
    {
        QStringList texts;
        for (const BalanceSheetLine& line : lines)
            texts << render(line);
        return texts;
    }
    static BalanceSheet sheetOf(TempAdministration& adm)
    {
        const AccountBook book = AccountBook::read(adm.data);
        // A failed read only logs a warning, so the later comparisons still run and show what the
        // sheet made of it.
        if (!book.readResult())
            qWarning("%s", qPrintable(book.readResult().error));
        BalanceSheet sheet;
        sheet.toonsaldo(book);
        return sheet;
    }
    static void setAccount(TempAdministration& adm, int account, double saldo, bool always)
    {
        Table& r = adm.data.rekeningtabel;
        // A QVERIFY failure inside this helper returns from the helper only; the calling test goes
        // on running, with the failure already recorded.
        QVERIFY(r.findNearest(account));
        QVERIFY(r.edit());
        // The balance is written straight into the account record, without a journal line, so a
        // test can set any figure it needs.
        QVERIFY(r.setValue("saldo", saldo));
        QVERIFY(r.setValue("Altijdtonen", always));
        QVERIFY(r.post());
    }
    // The rows between the bank heading and the cash heading.
    static QStringList bankSection(const BalanceSheet& sheet)
    {
        const QStringList lines = render(sheet.detailLines());
        const int banks = lines.indexOf("Banken |  | ");
        const int cash = lines.indexOf("Kassen |  | ");
        // These are the rows strictly between the two headings, so an empty bank section gives an
        // empty list.
        return lines.mid(banks + 1, cash - banks - 1);
    }

private slots:
    // Runs after each test, so Dutch separators set by one test do not carry over into the next.
    void cleanup() { AmountFormat::setDutchAmounts(false); }

    void incomeAndExpenseIntoTheBank()
    {
        TempAdministration adm;
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 3, 1), 1000.0));
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, "huur", QDate(2024, 3, 2), 400.0));
        // The sheet reads the stored account balances, so the totals must be recomputed after
        // posting before the 1000 in and 400 out show up as a bank balance of 600.
        QVERIFY(adm.ledger.RecomputeAllTotals(false));

        const BalanceSheet sheet = sheetOf(adm);
        // The bank's 600 on the debit side is balanced by a positive result of 600 on the credit
        // side; the old equity is 0.00, and the totals carry the euro sign.
        QCOMPARE(render(sheet.detailLines()),
                 QStringList({" | DEBET | CREDIT", "Eigen vermogen (oud) |  | 0.00", "Banken |  | ",
                              "Bank 1 | 600.00 | ", "Kassen |  | ", "Inventaris / middelen |  | ",
                              "Schulden / vorderingen |  | ",
                              "Positief resultaat (vermogenstoename) |  | 600.00",
                              "TOTALEN | € 600.00 | € 600.00"}));
        QCOMPARE(render(sheet.summaryLines()),
                 QStringList({"Eigen vermogen oud (POSITIEF) | 0.00",
                              "Eigen vermogen nieuw (POSITIEF) | 600.00", "Saldo Banken | 600.00",
                              "Saldo Kassen | 0.00", "Saldo Inventaris / middelen | 0.00",
                              "Saldo schulden/vorderingen | 0.00"}));
        // 1000 of income less 400 of rent gives a result of 600.
        QCOMPARE(sheet.result().toEuros(), 600.0);
    }

    void linesCarryWhatTheReportLaysOut()
    {
        TempAdministration adm;
        setAccount(adm, 101, 600.0, false);
        const QList<BalanceSheetLine> lines = sheetOf(adm).lines();
        const auto find = [&](BalanceSheetLine::Kind kind, int account) {
            for (const BalanceSheetLine& line : lines)
                if (line.kind == kind && line.account == account)
                    return line;
            return BalanceSheetLine();
        };
        // A section heading is bold at level 0, while an account row sits at level 1, is not bold
        // and has a grey caption.
        const BalanceSheetLine heading = find(BalanceSheetLine::Kind::SectionHeading, 100);
        QVERIFY(heading.bold);
        QCOMPARE(heading.level, 0);
        const BalanceSheetLine row = find(BalanceSheetLine::Kind::AccountRow, 101);
        QVERIFY(!row.bold);
        QCOMPARE(row.level, 1);
        QVERIFY(row.captionGrey);
        QVERIFY(row.debit.present && !row.credit.present);
        QCOMPARE(row.debit.value.toEuros(), 600.0);
        // The totals line is found under account 0, and both of its columns carry the currency
        // sign.
        const BalanceSheetLine totals = find(BalanceSheetLine::Kind::Totals, 0);
        QVERIFY(totals.bold && totals.debit.currency && totals.credit.currency);
        QVERIFY(find(BalanceSheetLine::Kind::Summary, 100).amount.present);
    }

    void zeroBankPrintsOnlyWhenAlwaysShown_data()
    {
        QTest::addColumn<bool>("always");
        QTest::addColumn<QStringList>("rows");
        // Bank 1 at 0.00 without Altijdtonen gets no row, so Bank 2 is the first row under the
        // heading.
        QTest::newRow("left out, next bank moves up")
            << false << QStringList({"Bank 2 | 50.00 | "});
        QTest::newRow("always shown")
            << true << QStringList({"Bank 1 | 0.00 | ", "Bank 2 | 50.00 | "});
    }
    void zeroBankPrintsOnlyWhenAlwaysShown()
    {
        QFETCH(bool, always);
        QFETCH(QStringList, rows);
        TempAdministration adm;
        setAccount(adm, 101, 0.0, always);
        setAccount(adm, 102, 50.0, false);
        QCOMPARE(bankSection(sheetOf(adm)), rows);
    }

    void aLeftOverFractionOfACentIsZero()
    {
        TempAdministration adm;
        // In doubles, 0.1 + 0.2 - 0.3 is about 5.55e-17, not exactly 0, and the sheet still treats
        // it as zero and leaves the row out.
        setAccount(adm, 101, 0.1 + 0.2 - 0.3, false);
        QVERIFY(bankSection(sheetOf(adm)).isEmpty());
    }

    void negativeCashGoesToCreditWhileItsSummaryKeepsTheSign()
    {
        TempAdministration adm;
        // Paying 25 from cash account 111 leaves it at -25, which the detail block shows as 25.00
        // on the credit side, with a loss of 25.00 on the debit side to balance it.
        QVERIFY(
            adm.ledger.PostJournalEntry(111, 401, "te veel uitgegeven", QDate(2024, 3, 1), 25.0));
        QVERIFY(adm.ledger.RecomputeAllTotals(false));
        const BalanceSheet sheet = sheetOf(adm);
        const QStringList detail = render(sheet.detailLines());
        QVERIFY(detail.contains("kas 1 |  | 25.00"));
        QVERIFY(detail.contains("Negatief resultaat (vermogensafname) | 25.00 | "));
        QVERIFY(detail.contains("TOTALEN | € 25.00 | € 25.00"));
        const QStringList summary = render(sheet.summaryLines());
        QVERIFY(summary.contains("Saldo Kassen | -25.00"));
        QVERIFY(summary.contains("Eigen vermogen nieuw (NEGATIEF) | 25.00"));
    }

    void equityAndResultSides_data()
    {
        QTest::addColumn<double>("equity");
        QTest::addColumn<double>("bank");
        QTest::addColumn<QStringList>("expected");
        // Equity stored as -1000 is a positive equity on the credit side; with the bank at 1000
        // both sides match, and a result of 0.00 is still printed on the positive side.
        QTest::newRow("equal totals give a zero profit")
            << -1000.0 << 1000.0
            << QStringList({"Eigen vermogen (oud) |  | 1,000.00",
                            "Positief resultaat (vermogenstoename) |  | 0.00",
                            "TOTALEN | € 1,000.00 | € 1,000.00",
                            "Eigen vermogen oud (POSITIEF) | 1,000.00",
                            "Eigen vermogen nieuw (POSITIEF) | 1,000.00"});
        // Equity of +200 sits on the debit side with the bank's 50, giving 250. A result of 250 on
        // the credit side balances it, and the new equity is -200 + 250 = 50, shown as positive.
        QTest::newRow("negative equity on the debit side")
            << 200.0 << 50.0
            << QStringList({"Eigen vermogen (oud) | 200.00 | ",
                            "Positief resultaat (vermogenstoename) |  | 250.00",
                            "TOTALEN | € 250.00 | € 250.00",
                            "Eigen vermogen oud (NEGATIEF) | 200.00",
                            "Eigen vermogen nieuw (POSITIEF) | 50.00"});
        // The debit side holds the bank's 800 against an old equity of 1000 on the credit side, so
        // the loss of 200 goes to the debit side and the new equity is 800.
        QTest::newRow("loss") << -1000.0 << 800.0
                              << QStringList({"Eigen vermogen (oud) |  | 1,000.00",
                                              "Negatief resultaat (vermogensafname) | 200.00 | ",
                                              "TOTALEN | € 1,000.00 | € 1,000.00",
                                              "Eigen vermogen oud (POSITIEF) | 1,000.00",
                                              "Eigen vermogen nieuw (POSITIEF) | 800.00"});
    }
    void equityAndResultSides()
    {
        QFETCH(double, equity);
        QFETCH(double, bank);
        QFETCH(QStringList, expected);
        TempAdministration adm;
        setAccount(adm, 70, equity, false);
        setAccount(adm, 101, bank, false);
        // lines() holds both blocks, so detail and summary texts are checked against one list.
        const QStringList lines = render(sheetOf(adm).lines());
        for (const QString& line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line + "\n" + lines.join('\n')));
    }

    void debtsAndReceivablesAndTheirSummary()
    {
        TempAdministration adm;
        // Payable 201 at -300 prints as 300.00 on the credit side and receivable 211 at 75 on the
        // debit side, while the summary keeps the sign: 75 - 300 = -225.
        setAccount(adm, 201, -300.0, false);
        setAccount(adm, 211, 75.0, false);
        const BalanceSheet sheet = sheetOf(adm);
        const QStringList detail = render(sheet.detailLines());
        const int heading = detail.indexOf("Schulden / vorderingen |  | ");
        QCOMPARE(detail.mid(heading + 1, 2),
                 QStringList({"Nog te betalen |  | 300.00", "Nog te ontvangen | 75.00 | "}));
        QVERIFY(render(sheet.summaryLines()).contains("Saldo schulden/vorderingen | -225.00"));
    }

    void printingTwiceGivesTheSameFigures()
    {
        TempAdministration adm;
        setAccount(adm, 70, -500.0, false);
        setAccount(adm, 101, 700.0, false);
        const AccountBook book = AccountBook::read(adm.data);
        BalanceSheet sheet;
        sheet.toonsaldo(book);
        const QStringList first = render(sheet.lines());
        // A second call on the same sheet must not add to the first call's figures. The debit
        // total stays 700, the bank alone, against the equity's 500 and a result of 200 on the
        // credit side.
        sheet.toonsaldo(book);
        QCOMPARE(render(sheet.lines()), first);
        QCOMPARE(sheet.debitTotal().toEuros(), 700.0);
    }

    void amountsFollowTheSeparatorsInForce()
    {
        // With Dutch amounts set, 1234.5 prints with a point for thousands and a comma for the
        // decimals.
        AmountFormat::setDutchAmounts(true);
        TempAdministration adm;
        setAccount(adm, 101, 1234.5, false);
        const QStringList lines = render(sheetOf(adm).lines());
        QVERIFY(lines.contains("Bank 1 | 1.234,50 | "));
        QVERIFY(lines.contains("TOTALEN | € 1.234,50 | € 1.234,50"));
    }

    void readingNeitherMovesNorObeysTheSharedCursor()
    {
        TempAdministration adm;
        setAccount(adm, 101, 10.0, false);
        Table& r = adm.data.rekeningtabel;
        // The shared account table is filtered to 901 and placed on it. Bank 101 still appears,
        // and the cursor is still on 901 afterwards, so reading neither obeys the filter nor moves
        // the cursor.
        QVERIFY(r.setFilter("Nummer = 901"));
        r.setFiltered(true);
        QVERIFY(r.first());
        QCOMPARE(bankSection(sheetOf(adm)), QStringList({"Bank 1 | 10.00 | "}));
        QCOMPARE(r.asInteger("Nummer"), 901);
    }
};

QTEST_GUILESS_MAIN(TestBooksBalanceSheet)
#include "test_books_balance_sheet.moc"
