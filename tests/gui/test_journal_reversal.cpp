/*
 * Drives the reversal button of the journal overview through ReversalFixture, which opens the
 * overview and books a chosen line back on a fixed date, with the message-box answers queued
 * first. Lines are posted first with EntryPosting. Each test then checks line counts, account
 * balances, the change counter and the wording of the questions. A posting whose receivable was
 * partly settled is refused until the settlement is reversed. The date beside the button goes back
 * to today on each visit.
 */
#include "test_setup_fixture.h"

#include "core/entry/entry_posting.h"
#include "gui/overviews/journal_overview_window.h"

#include <QDateEdit>
#include <QLabel>

// "Tegenboeking" in the journal overview: the button books the current line back after a
// Ja/Nee question, on the date beside it.
namespace {
// The booking date appears in the question as 01-03-2024, while the reversal is dated 15 April
// 2024 instead.
const QDate booked(2024, 3, 1);
const QDate corrected(2024, 4, 15);
const QString DescriptionField = QStringLiteral("Omschrijving");

struct ReversalFixture : SetupFixture
{
    JournalOverviewWindow* window = nullptr;

    bool openOverview()
    {
        // Clicks the main window's journal button; window stays null if no overview opens.
        window = open<JournalOverviewWindow>("journalButton");
        return window != nullptr;
    }
    Table& journal() { return data().journaaltabel; }
    QString lineText(int row)
    {
        return journal().valueAt(row, journal().schema().fieldIndex(DescriptionField)).toString();
    }
    // Puts the overview on a line, sets the date beside the button and clicks it, with the
    // answers queued for the boxes that follow.
    void reverseRow(int row, const QList<QMessageBox::StandardButton>& answers)
    {
        QVERIFY(journal().moveToRow(row));
        // Set before the click, so the reversal takes this date rather than today's.
        find<QDateEdit>(window, "reverseDate")->setDate(corrected);
        for (QMessageBox::StandardButton answer : answers)
            MessageBox::setNextAnswer(answer);
        click(window, "reverseButton");
        // Every queued answer must have been used, so at least as many boxes appeared as answers
        // were given. A leftover answer would otherwise answer a box in a later step.
        QCOMPARE(MessageBox::pendingAnswers(), 0);
    }
};
} // namespace

class TestJournalReversal : public QObject
{
    Q_OBJECT
private slots:
    void booksTheLineBackOnlyAfterJa_data();
    void booksTheLineBackOnlyAfterJa();
    void aCorrectionSaysSoInTheQuestion();
    void aRefusalIsShownAndBooksNothing();
    void theDateStartsAtTodayOnEachVisit();
};

void TestJournalReversal::booksTheLineBackOnlyAfterJa_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("bank");
    QTest::addColumn<int>("dataChanged");
    // With Ja a second line books the 50 back, the bank ends at zero and one change is counted.
    // With Nee there is one line, the bank still holds 50 and no change is counted.
    QTest::newRow("Ja") << int(QMessageBox::Yes) << 2 << 0.0 << 1;
    QTest::newRow("Nee") << int(QMessageBox::No) << 1 << 50.0 << 0;
}

void TestJournalReversal::booksTheLineBackOnlyAfterJa()
{
    QFETCH(int, answer);
    QFETCH(int, lines);
    QFETCH(double, bank);
    QFETCH(int, dataChanged);
    ReversalFixture fixture;
    QVERIFY(EntryPosting(fixture.data(), fixture.ledger())
                .postIncome(701, 101, QStringLiteral("contributie"), booked, 50.0));
    // Cleared after the setup posting, so the counter reflects only the reversal.
    fixture.data().changes.clear();
    QVERIFY(fixture.openOverview());

    fixture.reverseRow(0, {QMessageBox::StandardButton(answer)});
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Tegenboeking"));
    QVERIFY(MessageBox::lastText().startsWith(
        QStringLiteral("Tegenboeking maken van boekstuk 1 van 01-03-2024")));
    QCOMPARE(fixture.journal().unfilteredCount(), lines);
    QCOMPARE(SetupFixture::find<QLabel>(fixture.window, "recordCount")->text(),
             QString::number(lines));
    QCOMPARE(fixture.saldo(101), bank);
    QCOMPARE(fixture.saldo(100), bank);
    QCOMPARE(fixture.data().changes.DataChanged(), dataChanged);
    if (lines == 2) {
        // The reversal's description puts "Correctie bkst" and the reversed line number in front
        // of the original text.
        QCOMPARE(fixture.lineText(1), QStringLiteral("Correctie bkst 1 contributie"));
        // The overview stands on the correction.
        QCOMPARE(fixture.journal().row(), 1);
        QCOMPARE(SetupFixture::find<QLineEdit>(fixture.window, "DBEdit1")->text(),
                 QStringLiteral("Correctie bkst 1 contributie"));
        // The current line carries the date set beside the button, not the original booking date.
        QCOMPARE(fixture.journal().asDate(QStringLiteral("Datum")), corrected);
    }
}

void TestJournalReversal::aCorrectionSaysSoInTheQuestion()
{
    ReversalFixture fixture;
    QVERIFY(EntryPosting(fixture.data(), fixture.ledger())
                .postIncome(701, 101, QStringLiteral("contributie"), booked, 50.0));
    QVERIFY(fixture.openOverview());
    fixture.reverseRow(0, {QMessageBox::Yes});
    // Boekstuk 2 is the correction just made. Reversing it puts a warning before the question, and
    // No leaves both lines.
    fixture.reverseRow(1, {QMessageBox::No});
    QVERIFY(MessageBox::lastText().startsWith(
        QStringLiteral("Let op: boekstuk 2 is zelf een correctie.\n")));
    QCOMPARE(fixture.journal().unfilteredCount(), 2);
}

void TestJournalReversal::aRefusalIsShownAndBooksNothing()
{
    ReversalFixture fixture;
    EntryPosting posting(fixture.data(), fixture.ledger());
    // 100 is booked as income owed on account 211, then 40 of it is received on bank 101. That
    // leaves 60 open and two journal lines.
    QVERIFY(posting.postIncome(701, 211, QStringLiteral("contributie"), booked, 100.0));
    QVERIFY(fixture.data().ontvangentabel.first());
    QVERIFY(posting.settleReceivable(fixture.data().ontvangentabel.currentRowId(), 101,
                                     QStringLiteral("contributie"), booked, 40.0));
    QVERIFY(fixture.openOverview());

    // Counting starts here, so only this reversal's boxes count: the question, then the refusal.
    const int shown = MessageBox::shownCount();
    fixture.reverseRow(0, {QMessageBox::Yes, QMessageBox::Ok});
    QCOMPARE(MessageBox::shownCount() - shown, 2);
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("tegenboeking van die ontvangst")));
    QCOMPARE(fixture.journal().unfilteredCount(), 2);
    QCOMPARE(fixture.saldo(211), 60.0);

    // Taking the receipt back first opens the whole item again; then the line itself goes.
    fixture.reverseRow(1, {QMessageBox::Yes});
    fixture.reverseRow(0, {QMessageBox::Yes});
    // The two reversals add two lines to the original two, and the bank, the receivable and the
    // open items all return to zero.
    QCOMPARE(fixture.journal().unfilteredCount(), 4);
    QCOMPARE(fixture.saldo(211), 0.0);
    QCOMPARE(fixture.saldo(101), 0.0);
    QCOMPARE(fixture.data().ontvangentabel.unfilteredCount(), 0);
}

void TestJournalReversal::theDateStartsAtTodayOnEachVisit()
{
    ReversalFixture fixture;
    QVERIFY(fixture.openOverview());
    auto* date = SetupFixture::find<QDateEdit>(fixture.window, "reverseDate");
    QCOMPARE(date->date(), QDate::currentDate());
    // Without a line there is nothing to book back.
    QVERIFY(!SetupFixture::find<QPushButton>(fixture.window, "reverseButton")->isEnabled());
    // A date chosen once is not kept for the next visit.
    date->setDate(corrected);
    SetupFixture::click(fixture.window, "closeButton");
    QVERIFY(fixture.openOverview());
    // The date editor taken before closing is read again. The overview keeps its widgets across
    // visits, and the date is back at today for the new visit.
    QCOMPARE(date->date(), QDate::currentDate());
}

QTEST_MAIN(TestJournalReversal)
#include "test_journal_reversal.moc"
