/*
 * Checks the income and expenditure statement that IncomeStatement::toonsaldo builds from an
 * AccountBook read out of a scratch administration. Each test either posts journal lines and
 * recomputes totals, or writes balances straight into the accounts table. It then renders each
 * side's lines to short texts and compares them with expected lists. Balances are stored with
 * income as credit (negative) and expenses as debit (positive), and the statement prints them from
 * the side's own view. The totals come from the stored group accounts, so tests that bypass the
 * ledger set group accounts such as 700 by hand next to their detail accounts.
 */
#include <QTest>

#include "core/books/account_book.h"
#include "core/books/income_statement.h"
#include "core/data/chart_of_accounts.h"
#include "support/temp_administration.h"

// The income and expenditure statement's lines per side, as "row caption | column amount"
// texts: "701 Contributies | detail 1,000.00", "701 ... | group ..." and so on.
class TestBooksIncomeStatement : public QObject
{
    Q_OBJECT

    using Line = IncomeStatementLine;

private:
    // The row number is added only when row > 0, so header, result and total lines start at their
    // caption. The column word is added only for Detail or Group, and " (lijn)" only when a rule
    // is drawn above. A line with no amount ends at its caption, as "INKOMSTEN" does.
    static QString render(const Line& line)
    {
        QString column;
        if (line.column == Line::Column::Detail)
            column = "detail ";
        else if (line.column == Line::Column::Group)
            column = "group ";
        QString text = line.row > 0 ? QString::number(line.row) + " " : QString();
        text += line.caption;
        if (line.amount.present)
            text += " | " + column + line.amount.text;
        if (line.ruleAbove)
            text += " (lijn)";
        return text;
    }
    static QStringList render(const QList<Line>& lines)
    {
        QStringList texts;
        for (const Line& line : lines)
            texts << render(line);
        return texts;
    }
    // Reads the book fresh from the database on each call, so balances written by setAccount just
    // before are seen. combined goes on to toonsaldo; combinedGroup440 passes the same flag to
    // RecomputeAllTotals.
    static IncomeStatement statementOf(TempAdministration& adm, bool combined = false)
    {
        IncomeStatement statement;
        statement.toonsaldo(AccountBook::read(adm.data), combined);
        return statement;
    }
    static QStringList incomeSide(const IncomeStatement& s)
    {
        return render(s.side(Line::Side::Income));
    }
    static QStringList expenseSide(const IncomeStatement& s)
    {
        return render(s.side(Line::Side::Expense));
    }
    // Writes a balance straight into the accounts table, with no journal line and no change to
    // group totals. always sets "Altijdtonen", which makes an account with a zero balance still
    // take a row.
    static void setAccount(TempAdministration& adm, int account, double saldo, bool always = false)
    {
        Table& r = adm.data.rekeningtabel;
        QVERIFY(r.findNearest(account));
        QVERIFY(r.edit());
        QVERIFY(r.setValue("saldo", saldo));
        QVERIFY(r.setValue("Altijdtonen", always));
        QVERIFY(r.post());
    }
    static QString name(int account) { return ChartOfAccounts::defaultName(account); }

private slots:
    // Income 701 gets 1,000.00 from bank 101 and expense 401 gets 400.00; RecomputeAllTotals fills
    // groups 700 and 400. The difference, 1,000 - 400 = 600, prints as a surplus on the expense
    // side, so both TOTAAL lines read € 1,000.00. incomeTotal and expenseTotal still give the
    // unbalanced 1,000 and 400.
    void incomeAndExpenseSideBySide()
    {
        TempAdministration adm;
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 3, 1), 1000.0));
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, "huur", QDate(2024, 3, 2), 400.0));
        QVERIFY(adm.ledger.RecomputeAllTotals(false));
        const IncomeStatement s = statementOf(adm);
        QCOMPARE(incomeSide(s), QStringList({"INKOMSTEN", "1 " + name(701) + " | detail 1,000.00",
                                             "2 " + name(700) + " | group 1,000.00 (lijn)",
                                             "TOTAAL | group € 1,000.00"}));
        QCOMPARE(expenseSide(s), QStringList({"UITGAVEN", "1 " + name(401) + " | detail 400.00",
                                              "2 " + name(400) + " | group 400.00 (lijn)",
                                              "Positief resultaat (Over) | group 600.00",
                                              "TOTAAL | group € 1,000.00"}));
        QCOMPARE(s.incomeTotal().toEuros(), 1000.0);
        QCOMPARE(s.expenseTotal().toEuros(), 400.0);
    }

    // The side has four lines: header, account row, group row and total. Only style flags are
    // checked here. Detail rows are indented one level and greyed; the group row is at level 0
    // with an amount that is not grey, and the total carries the currency sign.
    void linesCarryTheirLooks()
    {
        TempAdministration adm;
        setAccount(adm, 701, -10.0);
        setAccount(adm, 700, -10.0);
        const QList<Line> lines = statementOf(adm).side(Line::Side::Income);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].bold && lines[0].italic);
        QCOMPARE(lines[1].kind, Line::Kind::AccountRow);
        QCOMPARE(lines[1].account, 701);
        QCOMPARE(lines[1].level, 1);
        QVERIFY(lines[1].captionGrey && lines[1].amountGrey && !lines[1].ruleAbove);
        QCOMPARE(lines[2].kind, Line::Kind::GroupRow);
        QCOMPARE(lines[2].level, 0);
        QVERIFY(!lines[2].amountGrey);
        QVERIFY(lines[3].bold && lines[3].amount.currency);
    }

    // With 700 the only balance, its group line lands on row 1 and gets no " (lijn)", since there
    // is nothing above it.
    void aGroupLineOnTheFirstRowHasNoRule()
    {
        TempAdministration adm;
        setAccount(adm, 700, -10.0);
        QCOMPARE(incomeSide(statementOf(adm))[1], "1 " + name(700) + " | group 10.00");
    }

    // A debit of 50.00 on income account 702 prints as -50.00. Income then sums to -50 against 0
    // expenses, so the deficit of 50 is printed on the income side and brings its total to € 0.00.
    void incomeWithADebitBalancePrintsNegative()
    {
        TempAdministration adm;
        setAccount(adm, 702, 50.0);
        setAccount(adm, 700, 50.0);
        const IncomeStatement s = statementOf(adm);
        QCOMPARE(incomeSide(s), QStringList({"INKOMSTEN", "1 " + name(702) + " | detail -50.00",
                                             "2 " + name(700) + " | group -50.00 (lijn)",
                                             "Negatief resultaat (Tekort) | group 50.00",
                                             "TOTAAL | group € 0.00"}));
    }

    // Only rows 1 to 3 are compared. Account 722 has a zero balance and shows only because of its
    // always flag, yet it is numbered 3, straight after group 710. So accounts with nothing to
    // show between 711 and 722 use up no row numbers.
    void emptyGroupsTakeNoRowsAndAlwaysShownZerosDo()
    {
        TempAdministration adm;
        setAccount(adm, 711, -100.0);
        setAccount(adm, 710, -100.0);
        setAccount(adm, 722, 0.0, true);
        const QStringList income = incomeSide(statementOf(adm));
        QCOMPARE(income.mid(1, 3), QStringList({"1 " + name(711) + " | detail 100.00",
                                                "2 " + name(710) + " | group 100.00 (lijn)",
                                                "3 " + name(722) + " | detail 0.00"}));
    }

    // In both rows 441 holds 20.00 and 452 holds 30.00. Apart, each account sits under its own
    // group. Combined, 452 is listed under 440, and 440 carries 20 + 30 = 50.
    void combinedGroup440_data()
    {
        QTest::addColumn<bool>("combined");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("separate") << false
                                  << QStringList({"1 " + name(441) + " | detail 20.00",
                                                  "2 " + name(440) + " | group 20.00 (lijn)",
                                                  "3 " + name(452) + " | detail 30.00",
                                                  "4 " + name(450) + " | group 30.00 (lijn)"});
        QTest::newRow("combined") << true
                                  << QStringList({"1 " + name(441) + " | detail 20.00",
                                                  "2 " + name(452) + " | detail 30.00",
                                                  "3 " + name(440) + " | group 50.00 (lijn)"});
    }
    void combinedGroup440()
    {
        QFETCH(bool, combined);
        QFETCH(QStringList, rows);
        TempAdministration adm;
        setAccount(adm, 441, 20.0);
        setAccount(adm, 452, 30.0);
        // setAccount leaves group accounts alone, so this call is what fills them, and the flag
        // decides whether 452 counts toward 440. expenseTotal is 50 in both layouts.
        QVERIFY(adm.ledger.RecomputeAllTotals(combined));
        const IncomeStatement s = statementOf(adm, combined);
        QCOMPARE(expenseSide(s).mid(1, rows.size()), rows);
        QCOMPARE(s.expenseTotal().toEuros(), 50.0);
    }

    // 901 prints as an unnumbered "stortingverschillen" group line on the side its sign points to:
    // a credit of -2.5 as income, a debit of 2.5 as expense. Each time a result line on the other
    // side balances it. At zero the line is left out despite the always flag, and the zero result
    // prints as a surplus on the expense side.
    void depositDifferencesOnTheSideOfTheirSign_data()
    {
        QTest::addColumn<double>("saldo");
        QTest::addColumn<QStringList>("income");
        QTest::addColumn<QStringList>("expense");
        QTest::newRow("credit") << -2.5
                                << QStringList({"INKOMSTEN", "stortingverschillen | group 2.50",
                                                "TOTAAL | group € 2.50"})
                                << QStringList({"UITGAVEN",
                                                "Positief resultaat (Over) | group 2.50",
                                                "TOTAAL | group € 2.50"});
        QTest::newRow("debit") << 2.5
                               << QStringList({"INKOMSTEN",
                                               "Negatief resultaat (Tekort) | group 2.50",
                                               "TOTAAL | group € 2.50"})
                               << QStringList({"UITGAVEN", "stortingverschillen | group 2.50",
                                               "TOTAAL | group € 2.50"});
        QTest::newRow("zero") << 0.0 << QStringList({"INKOMSTEN", "TOTAAL | group € 0.00"})
                              << QStringList({"UITGAVEN", "Positief resultaat (Over) | group 0.00",
                                              "TOTAAL | group € 0.00"});
    }
    void depositDifferencesOnTheSideOfTheirSign()
    {
        QFETCH(double, saldo);
        QFETCH(QStringList, income);
        QFETCH(QStringList, expense);
        TempAdministration adm;
        // 901 prints on either side even when marked to show at zero: it has no row.
        setAccount(adm, 901, saldo, true);
        const IncomeStatement s = statementOf(adm);
        QCOMPARE(incomeSide(s), income);
        QCOMPARE(expenseSide(s), expense);
    }

    // Income is 0.3 against expenses of 0.1 + 0.2. The result must come out as surplus 0.00 on the
    // expense side with no result line on the income side, and grandTotal gives one side's total
    // of 0.3.
    void equalTotalsGiveAZeroSurplus()
    {
        TempAdministration adm;
        // 0.10 + 0.20 exceeds 0.30 in binary floating point: equal on paper must stay equal.
        setAccount(adm, 701, -0.3);
        setAccount(adm, 700, -0.3);
        setAccount(adm, 401, 0.1);
        setAccount(adm, 400, 0.1);
        setAccount(adm, 901, 0.2);
        const IncomeStatement s = statementOf(adm);
        QVERIFY(expenseSide(s).contains("Positief resultaat (Over) | group 0.00"));
        QVERIFY(!incomeSide(s).join('\n').contains("resultaat"));
        QCOMPARE(s.grandTotal().toEuros(), 0.3);
    }

    // 701 holds 100 but group 700 holds 80. incomeTotal follows 700, so detail accounts are not
    // summed.
    void totalsComeFromTheStoredGroupAccountsAlone()
    {
        TempAdministration adm;
        setAccount(adm, 701, -100.0);
        setAccount(adm, 700, -80.0);
        QCOMPARE(statementOf(adm).incomeTotal().toEuros(), 80.0);
    }

    // Calling toonsaldo twice on one object must replace the first run's lines and totals. If the
    // second call added to the first, incomeTotal would read 200 instead of 100.
    void printingTwiceGivesTheSameFigures()
    {
        TempAdministration adm;
        setAccount(adm, 701, -100.0);
        setAccount(adm, 700, -100.0);
        const AccountBook book = AccountBook::read(adm.data);
        IncomeStatement s;
        s.toonsaldo(book, false);
        const QStringList first = render(s.lines());
        s.toonsaldo(book, false);
        QCOMPARE(render(s.lines()), first);
        QCOMPARE(s.incomeTotal().toEuros(), 100.0);
    }

    // Every account is forced visible. The loop keeps the last numbered row seen on each side, and
    // that must equal IncomeRows and ExpenseRows, the number of rows each side can fill.
    void everyAccountShownFitsItsSide()
    {
        TempAdministration adm;
        for (int account : ChartOfAccounts::allAccounts())
            setAccount(adm, account, 0.0, true);
        const IncomeStatement s = statementOf(adm);
        int income = 0;
        int expense = 0;
        for (const Line& line : s.lines()) {
            if (line.row == 0)
                continue;
            (line.side == Line::Side::Income ? income : expense) = line.row;
        }
        QCOMPARE(income, IncomeStatement::IncomeRows);
        QCOMPARE(expense, IncomeStatement::ExpenseRows);
    }
};

QTEST_GUILESS_MAIN(TestBooksIncomeStatement)
#include "test_books_income_statement.moc"
