/*
 * Tests ReversePosting, which books a journal line back with a new line from its to-account to its
 * from-account, dated on the correction day. Each scenario is built by a named setup lambda that
 * posts through EntryPosting, sometimes followed by direct SQL edits. The test then reverses one
 * line chosen by number and checks the new line, the balances, the open items in teontvangen and
 * tebetalen, and the change counter. Refusals, and failures forced by SQLite triggers, are checked
 * by dumping every row of the four tables before and after; the dumps must match. The static
 * helpers for correction descriptions, group totals and the confirmation question are tested on
 * their own.
 */
#include <QTest>

#include <functional>

#include "core/amount_format.h"
#include "core/books/reverse_posting.h"
#include "core/entry/entry_posting.h"
#include "core/store/statement.h"
#include "support/temp_administration.h"

// Booking a journal line back: the correction line, both balances, the open item on 211 or
// 201 and the group totals, as one transaction.
namespace {
// Every setup posting is dated booked, and every reversal is dated corrected, so the new line and
// a reopened item can be told apart from the original.
const QDate booked(2024, 3, 1);
const QDate corrected(2024, 4, 15);

using Setup = std::function<void(TempAdministration&)>;

// Finds a journal line's rowid from its JrNr, since ReversePosting takes the rowid; gives -1 when
// no line has that number.
qint64 rowIdOf(TempAdministration& admin, int number)
{
    Statement st(admin.data.Database1.handle(),
                 QStringLiteral("SELECT rowid FROM journaal WHERE JrNr = ?"));
    st.bind(1, number);
    return st.step() ? st.columnInt64(0) : -1;
}

// Gives the row id of the first open item, or -1 when the table has none; the settle calls use it
// to pick the item.
qint64 firstItem(Table& items)
{
    return items.first() ? items.currentRowId() : -1;
}

// Every row of the tables a correction may touch, as text, to compare before and after.
QStringList dump(TempAdministration& admin)
{
    QStringList rows;
    // Each row becomes "table|col1|col2|..." in rowid order. Any added, removed or changed row,
    // including a changed balance in rekeningen, makes the before and after lists differ.
    for (const char* table : {"rekeningen", "journaal", "teontvangen", "tebetalen"}) {
        Statement st(admin.data.Database1.handle(),
                     QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (st.step()) {
            QStringList values{QString::fromLatin1(table)};
            for (int column = 0; column < st.columnCount(); ++column)
                values << st.column(column).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// The open items as "description amount", in table order.
QStringList items(Table& table)
{
    QStringList list;
    Statement st(table.database()->handle(),
                 QStringLiteral("SELECT Omschrijving, Bedrag, Datum FROM %1 ORDER BY rowid")
                     .arg(table.tableName()));
    while (st.step())
        list << QStringLiteral("%1 %2").arg(st.column(0).toString()).arg(st.columnDouble(1));
    return list;
}

// Reverses by journal number: passes the rowid that rowIdOf finds, with the correction date.
Result reverse(TempAdministration& admin, int number, bool combined = false)
{
    return ReversePosting(admin.data, admin.ledger)
        .reverse(rowIdOf(admin, number), corrected, combined);
}

EntryPosting posting(TempAdministration& admin)
{
    return EntryPosting(admin.data, admin.ledger);
}

// Posts income from account to to on the booked date. With to = 211, the reversal tests show that
// the posting also opens a receivable item.
void income(TempAdministration& admin, int account, int to, const QString& text, double amount)
{
    QVERIFY(posting(admin).postIncome(account, to, text, booked, amount));
}

void receive(TempAdministration& admin, const QString& text, double amount)
{
    QVERIFY(posting(admin).settleReceivable(firstItem(admin.data.ontvangentabel), 101, text, booked,
                                            amount));
}

// Holds the scenarios by name in a function-local static map, built once. A name missing from the
// map is inserted by QMap::operator[] as an empty std::function, and calling that throws
// std::bad_function_call.
QMap<QString, Setup>& setups()
{
    static QMap<QString, Setup> map{
        {"plain", [](TempAdministration& a) { income(a, 701, 101, "contributie", 50.0); }},
        {"percent signs",
         [](TempAdministration& a) { income(a, 701, 101, "korting %1 %5", 50.0); }},
        {"to 211", [](TempAdministration& a) { income(a, 703, 211, "sponsor", 80.0); }},
        {"to 211 negative", [](TempAdministration& a) { income(a, 703, 211, "sponsor", -40.0); }},
        {"to 211 partly received",
         [](TempAdministration& a) {
             income(a, 701, 211, "contributie", 100.0);
             receive(a, "contributie", 40.0);
         }},
        {"to 211 received in full",
         [](TempAdministration& a) {
             income(a, 701, 211, "contributie", 100.0);
             receive(a, "contributie", 100.0);
         }},
        {"to 211 item deleted",
         [](TempAdministration& a) {
             // Deletes the receivable through the table cursor, so the reversal meets a 211 line
             // whose item is gone.
             income(a, 703, 211, "sponsor", 80.0);
             QVERIFY(a.data.ontvangentabel.first());
             QVERIFY(a.data.ontvangentabel.deleteRecord());
         }},
        {"to 211 both items deleted",
         [](TempAdministration& a) {
             income(a, 703, 211, "sponsor", 80.0);
             income(a, 702, 211, "bar", 30.0);
             QVERIFY(a.data.Database1.exec("DELETE FROM teontvangen"));
         }},
        {"to 211 description changed",
         [](TempAdministration& a) {
             income(a, 703, 211, "sponsor", 80.0);
             QVERIFY(a.data.Database1.exec("UPDATE journaal SET Omschrijving = 'sponsor jan'"));
         }},
        {"from 201",
         [](TempAdministration& a) {
             QVERIFY(posting(a).postExpense(201, 412, "drukwerk", booked, 75.5, false));
         }},
        {"from 201 paid",
         [](TempAdministration& a) {
             QVERIFY(posting(a).postExpense(201, 412, "drukwerk", booked, 100.0, false));
             QVERIFY(posting(a).settlePayable(firstItem(a.data.betalentabel), 101, "drukwerk",
                                              booked, 100.0));
         }},
        {"correction",
         [](TempAdministration& a) {
             income(a, 701, 101, "contributie", 50.0);
             QVERIFY(reverse(a, 1));
         }},
        {"correction on 211",
         [](TempAdministration& a) {
             income(a, 703, 211, "sponsor", 80.0);
             QVERIFY(reverse(a, 1));
         }},
        {"account missing",
         [](TempAdministration& a) {
             income(a, 701, 101, "contributie", 50.0);
             // Removes account 701 while its line stays, so the reversal must refuse and name 701.
             QVERIFY(a.data.Database1.exec("DELETE FROM rekeningen WHERE Nummer = 701"));
         }},
        {"no from-account",
         [](TempAdministration& a) {
             income(a, 701, 101, "contributie", 50.0);
             // The refusal message reads the NULL from-account as 0: "van 0 naar 101".
             QVERIFY(a.data.Database1.exec("UPDATE journaal SET Vanrekening = NULL"));
         }},
    };
    return map;
}
} // namespace

class TestBooksReversePosting : public QObject
{
    Q_OBJECT
private slots:
    void correctionDescription_data();
    void correctionDescription();
    void totalsOfBothGroups_data();
    void totalsOfBothGroups();
    void reversesALine_data();
    void reversesALine();
    void refusesAndChangesNothing_data();
    void refusesAndChangesNothing();
    void aFailureMidWayLeavesEverythingAsItWas_data();
    void aFailureMidWayLeavesEverythingAsItWas();
    void theQuestionSaysWhatHappens_data();
    void theQuestionSaysWhatHappens();
};

// Worked cut: "Correctie bkst 123 " is 19 characters, leaving 21 for "contributie januari t".
// Empty text gives no trailing space. In the nested case, 17 + 17 + 6 = 40, and
// originalDescription strips both prefixes to give "contri".
void TestBooksReversePosting::correctionDescription_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("original");
    QTest::newRow("short") << 12 << "huur zaal"
                           << "Correctie bkst 12 huur zaal"
                           << "huur zaal";
    QTest::newRow("empty") << 7 << ""
                           << "Correctie bkst 7"
                           << "";
    QTest::newRow("cut to 40") << 123 << "contributie januari tot en met maart 2024"
                               << "Correctie bkst 123 contributie januari t"
                               << "contributie januari t";
    QTest::newRow("a correction's correction") << 2 << "Correctie bkst 1 contributie"
                                               << "Correctie bkst 2 Correctie bkst 1 contri"
                                               << "contri";
}

void TestBooksReversePosting::correctionDescription()
{
    QFETCH(int, number);
    QFETCH(QString, old);
    QFETCH(QString, expected);
    QFETCH(QString, original);
    const QString made = ReversePosting::correctionDescription(number, old, 40);
    QCOMPARE(made, expected);
    QVERIFY(made.size() <= 40);
    QVERIFY(ReversePosting::isCorrection(made));
    QCOMPARE(ReversePosting::originalDescription(made), original);
}

// For a line's two accounts, totalsOf lists the group accounts in ascending order: 701 and 101
// give 100 and 700. Open-item accounts 201 and 211 give none. 451 goes to 450 apart and to 440
// combined.
void TestBooksReversePosting::totalsOfBothGroups_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("combined");
    QTest::addColumn<QList<int>>("totals");
    QTest::newRow("income to bank") << 701 << 101 << false << QList<int>{100, 700};
    QTest::newRow("open items have none") << 201 << 211 << false << QList<int>{};
    QTest::newRow("451 apart") << 451 << 111 << false << QList<int>{110, 450};
    QTest::newRow("451 combined") << 451 << 111 << true << QList<int>{110, 440};
}

void TestBooksReversePosting::totalsOfBothGroups()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, combined);
    QFETCH(QList<int>, totals);
    QCOMPARE(ReversePosting::totalsOf({from, to}, combined), totals);
}

// balances maps account numbers, as strings, to their expected balances after the reversal;
// receivables and payables list the expected open items as "description amount".
void TestBooksReversePosting::reversesALine_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QVariantMap>("balances");
    QTest::addColumn<QStringList>("receivables");
    QTest::addColumn<QStringList>("payables");

    // The amounts cancel, so 701, 101 and their groups all return to 0.
    QTest::newRow("plain line") << "plain" << 1 << "Correctie bkst 1 contributie"
                                << QVariantMap{{"701", 0.0},
                                               {"101", 0.0},
                                               {"700", 0.0},
                                               {"100", 0.0}}
                                << QStringList{} << QStringList{};
    QTest::newRow("to 211 settles its open item")
        << "to 211" << 1 << "Correctie bkst 1 sponsor"
        << QVariantMap{{"703", 0.0}, {"211", 0.0}, {"700", 0.0}} << QStringList{} << QStringList{};
    // A negative amount to 211 is reversed too, bringing 703 and 211 to 0 with no item left.
    QTest::newRow("to 211 with a negative amount")
        << "to 211 negative" << 1 << "Correctie bkst 1 sponsor"
        << QVariantMap{{"703", 0.0}, {"211", 0.0}} << QStringList{} << QStringList{};
    // Reversing the receipt puts 211 back at 100 and the bank at 0, and the item reads 100 again.
    QTest::newRow("a part receipt gives the part back")
        << "to 211 partly received" << 2 << "Correctie bkst 2 contributie"
        << QVariantMap{{"211", 100.0}, {"101", 0.0}, {"100", 0.0}} << QStringList{"contributie 100"}
        << QStringList{};
    QTest::newRow("a full receipt opens the item again")
        << "to 211 received in full" << 2 << "Correctie bkst 2 contributie"
        << QVariantMap{{"211", 100.0}, {"101", 0.0}} << QStringList{"contributie 100"}
        << QStringList{};
    QTest::newRow("an item deleted by hand needs nothing more")
        << "to 211 item deleted" << 1 << "Correctie bkst 1 sponsor"
        << QVariantMap{{"703", 0.0}, {"211", 0.0}} << QStringList{} << QStringList{};
    QTest::newRow("two items deleted by hand: one line back")
        << "to 211 both items deleted" << 1 << "Correctie bkst 1 sponsor"
        << QVariantMap{{"703", 0.0}, {"211", 30.0}} << QStringList{} << QStringList{};
    QTest::newRow("from 201 settles its open payable")
        << "from 201" << 1 << "Correctie bkst 1 drukwerk"
        << QVariantMap{{"201", 0.0}, {"412", 0.0}, {"410", 0.0}} << QStringList{} << QStringList{};
    // 201 is back at -100 and the payable is reopened at 100.
    QTest::newRow("a payment opens the payable again")
        << "from 201 paid" << 2 << "Correctie bkst 2 drukwerk"
        << QVariantMap{{"201", -100.0}, {"101", 0.0}, {"100", 0.0}} << QStringList{}
        << QStringList{"drukwerk 100"};
    // Reversing the correction restores the state after the first income: 701 and 700 at -50, 101
    // and 100 at 50. The description is the nested prefix cut to 40.
    QTest::newRow("a correction") << "correction" << 2 << "Correctie bkst 2 Correctie bkst 1 contri"
                                  << QVariantMap{{"701", -50.0},
                                                 {"101", 50.0},
                                                 {"700", -50.0},
                                                 {"100", 50.0}}
                                  << QStringList{} << QStringList{};
    // The first reversal took the receivable away, so reversing that reversal must bring back
    // "sponsor 80".
    QTest::newRow("a correction on 211 opens the original item again")
        << "correction on 211" << 2 << "Correctie bkst 2 Correctie bkst 1 sponso"
        << QVariantMap{{"703", -80.0}, {"211", 80.0}} << QStringList{"sponsor 80"} << QStringList{};
}

void TestBooksReversePosting::reversesALine()
{
    QFETCH(QString, setup);
    QFETCH(int, line);
    QFETCH(QString, description);
    QFETCH(QVariantMap, balances);
    QFETCH(QStringList, receivables);
    QFETCH(QStringList, payables);
    TempAdministration admin;
    setups()[setup](admin);
    // The counter is cleared after setup, so DataChanged counts only the reversal, which must
    // notify exactly once.
    admin.data.changes.clear();
    // These setups number their lines from 1 with no gaps, so the new line's number is the count +
    // 1.
    const int lines = admin.data.journaaltabel.unfilteredCount();

    ReversePosting reversal(admin.data, admin.ledger);
    // read loads the line into line(), and reverse is then called with that line's rowId.
    QVERIFY(reversal.read(rowIdOf(admin, line)));
    const ReversePosting::Line old = reversal.line();
    const Result result = reversal.reverse(old.rowId, corrected, false);
    QVERIFY2(result, qPrintable(result.error));
    QCOMPARE(result.lastJournalNumber, lines + 1);
    QCOMPARE(admin.data.changes.DataChanged(), 1);

    // The old line stays; the new one books it the other way.
    QVERIFY(reversal.read(rowIdOf(admin, line)));
    QCOMPARE(reversal.line().amount, old.amount);
    QVERIFY(reversal.read(rowIdOf(admin, lines + 1)));
    const ReversePosting::Line made = reversal.line();
    QCOMPARE(made.from, old.to);
    QCOMPARE(made.to, old.from);
    QCOMPARE(made.amount, old.amount);
    QCOMPARE(made.date, corrected);
    QCOMPARE(made.description, description);

    for (auto it = balances.cbegin(); it != balances.cend(); ++it)
        QCOMPARE(admin.ledger.balance(it.key().toInt()), it.value().toDouble());
    QCOMPARE(items(admin.data.ontvangentabel), receivables);
    QCOMPARE(items(admin.data.betalentabel), payables);
    // The ledger must still balance after the correction.
    QVERIFY(admin.ledger.ComputeLedgerTotals());
    QVERIFY(admin.ledger.LedgerInBalance);
    // A reopened item carries the correction's date.
    if (!receivables.isEmpty() && setup == QLatin1String("to 211 received in full")) {
        QVERIFY(admin.data.ontvangentabel.first());
        QCOMPARE(admin.data.ontvangentabel.asDate("Datum"), corrected);
    }
}

// Each row lists fragments the error must contain; the missing-account case needs only the account
// number 701.
void TestBooksReversePosting::refusesAndChangesNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("message");
    QTest::newRow("an item partly received")
        << "to 211 partly received" << 1
        << QStringList{"geen openstaande post \"contributie\"", "tegenboeking van die ontvangst"};
    QTest::newRow("the line's description was changed")
        << "to 211 description changed" << 1
        << QStringList{"geen openstaande post \"sponsor jan\"", "Er is niets geboekt."};
    QTest::newRow("account missing") << "account missing" << 1 << QStringList{"701"};
    QTest::newRow("no from-account")
        << "no from-account" << 1 << QStringList{"Boekstuk 1", "van 0 naar 101"};
}

void TestBooksReversePosting::refusesAndChangesNothing()
{
    QFETCH(QString, setup);
    QFETCH(int, line);
    QFETCH(QStringList, message);
    TempAdministration admin;
    setups()[setup](admin);
    admin.data.changes.clear();
    // The dump is taken after setup, so only the refused reversal could change it. It must change
    // nothing and send no notification.
    const QStringList before = dump(admin);
    const Result result = reverse(admin, line);
    QVERIFY(!result);
    for (const QString& part : std::as_const(message))
        QVERIFY2(result.error.contains(part), qPrintable(result.error));
    QCOMPARE(dump(admin), before);
    QCOMPARE(admin.data.changes.DataChanged(), 0);
}

// Each trigger aborts one step of the reversal: inserting the journal line, deleting the open
// receivable, inserting the reopened payable, or updating group 700's total.
void TestBooksReversePosting::aFailureMidWayLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("the journal line") << "plain"
                                      << "BEFORE INSERT ON journaal";
    QTest::newRow("the open receivable") << "to 211"
                                         << "BEFORE DELETE ON teontvangen";
    QTest::newRow("the reopened payable") << "from 201 paid"
                                          << "BEFORE INSERT ON tebetalen";
    QTest::newRow("the group total") << "plain"
                                     << "BEFORE UPDATE ON rekeningen WHEN OLD.Nummer = 700";
}

void TestBooksReversePosting::aFailureMidWayLeavesEverythingAsItWas()
{
    QFETCH(QString, setup);
    QFETCH(QString, trigger);
    TempAdministration admin;
    setups()[setup](admin);
    admin.data.changes.clear();
    // The trigger is created after setup, so only the reversal meets it.
    QVERIFY(admin.data.Database1.exec(
        QStringLiteral("CREATE TRIGGER weiger %1 BEGIN SELECT RAISE(ABORT, 'geweigerd'); END")
            .arg(trigger)));
    const QStringList before = dump(admin);
    const int shownLines = admin.data.journaaltabel.recordCount();
    const int shownItems =
        admin.data.ontvangentabel.recordCount() + admin.data.betalentabel.recordCount();

    // In these setups the newest line's number equals the line count: the income for "plain" and
    // "to 211", the payment for "from 201 paid".
    const int line = admin.data.journaaltabel.unfilteredCount();
    const Result result = reverse(admin, line);
    QVERIFY(!result);
    QVERIFY2(result.error.contains("geweigerd"), qPrintable(result.error));
    QCOMPARE(dump(admin), before);
    QCOMPARE(admin.data.changes.DataChanged(), 0);
    // The cursors the windows show read the books as they are.
    QCOMPARE(admin.data.journaaltabel.recordCount(), shownLines);
    QCOMPARE(admin.data.ontvangentabel.recordCount() + admin.data.betalentabel.recordCount(),
             shownItems);
}

// Dates print as dd-MM-yyyy and amounts with € and two decimals. The percent-sign row checks that
// "%1 %5" comes through unchanged instead of being taken as QString::arg placeholders. A line that
// is itself a correction gets a "Let op" warning first.
void TestBooksReversePosting::theQuestionSaysWhatHappens_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("question");
    QTest::newRow("plain line")
        << "plain" << 1
        << "Tegenboeking maken van boekstuk 1 van 01-03-2024: \"contributie\", € 50.00 van "
           "rekening 701 naar 101?\nDe tegenboeking gaat op 15-04-2024 van rekening 101 naar 701 "
           "met de omschrijving \"Correctie bkst 1 contributie\".";
    QTest::newRow("percent signs in the description")
        << "percent signs" << 1
        << "Tegenboeking maken van boekstuk 1 van 01-03-2024: \"korting %1 %5\", € 50.00 van "
           "rekening 701 naar 101?\nDe tegenboeking gaat op 15-04-2024 van rekening 101 naar 701 "
           "met de omschrijving \"Correctie bkst 1 korting %1 %5\".";
    QTest::newRow("a correction")
        << "correction" << 2
        << "Let op: boekstuk 2 is zelf een correctie.\nTegenboeking maken van boekstuk 2 van "
           "15-04-2024: \"Correctie bkst 1 contributie\", € 50.00 van rekening 101 naar 701?\nDe "
           "tegenboeking gaat op 15-04-2024 van rekening 701 naar 101 met de omschrijving "
           "\"Correctie bkst 2 Correctie bkst 1 contri\".";
}

void TestBooksReversePosting::theQuestionSaysWhatHappens()
{
    QFETCH(QString, setup);
    QFETCH(int, line);
    QFETCH(QString, question);
    TempAdministration admin;
    setups()[setup](admin);
    ReversePosting reversal(admin.data, admin.ledger);
    QVERIFY(reversal.read(rowIdOf(admin, line)));
    // question works on the line that read loaded, and takes the correction date to tell where the
    // new line goes.
    QCOMPARE(reversal.question(corrected), question);
}

QTEST_GUILESS_MAIN(TestBooksReversePosting)
#include "test_books_reverse_posting.moc"
