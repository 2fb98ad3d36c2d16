/*
 * Tests the year-end close and clean-slate windows through SetupFixture. fillYear gives the books
 * balances, an open payable and receivable, and two members with month marks. Each test snapshots
 * tables as lists of records, queues the MessageBox answers in the order the questions come, and
 * clicks the action button "SRColorButton1" before comparing again. The checks cover the carried
 * balances and moved marks of a close, and that a refusal or a cancelled year choice changes
 * nothing. They also cover that a second close in one visit is blocked, that open invoices stop a
 * clean slate, and that both actions name the administration and offer a backup.
 */
#include "test_setup_fixture.h"

#include "core/archive/archive_folder.h"
#include "core/archive/archive_list.h"
#include "core/books/clean_slate.h"
#include "core/data/chart_of_accounts.h"
#include "core/data/schema.h"
#include "gui/setup/clean_slate_window.h"
#include "gui/setup/year_end_close_window.h"
#include "support/invoice_books.h"

namespace {
// Appends one member with each listed flag field set true. A failing QVERIFY returns from this
// helper only, with the failure recorded.
void addMember(Table& members, const QString& name, const QStringList& flagsSet)
{
    QVERIFY(members.append());
    QVERIFY(members.setValue(QStringLiteral("Naam"), name));
    for (const QString& flag : flagsSet)
        QVERIFY(members.setValue(flag, true));
    QVERIFY(members.post());
}

// The flags set of one member, looked up by name.
QStringList flagsOf(Table& members, const QString& name)
{
    // Candidate fields come in the order A-prefixed, unprefixed, V-prefixed months, so a result
    // reads like {"Ajan", "Jan"}. A name with no record gives {"geen lid"}, which cannot pass for
    // an empty list.
    QStringList all;
    for (const QString& prefix : {QStringLiteral("A"), QString(), QStringLiteral("V")})
        all << Schema::monthFields(prefix);
    for (const QVariantMap& member : SetupFixture::records(members)) {
        if (member["Naam"].toString() != name)
            continue;
        QStringList set;
        for (const QString& flag : all)
            if (member[flag].toBool())
                set << flag;
        return set;
    }
    return {QStringLiteral("geen lid")};
}

// A year of books: income in the bank, a cent in the second bank, an open bill and an open
// receivable, and two members with contribution marks.
void fillYear(SetupFixture& fixture)
{
    Ledger& ledger = fixture.ledger();
    const QDate date(2024, 6, 1);
    // After these postings 101 holds 500, 201 holds -300, 211 holds 100 and 102 holds 0.01: the
    // amounts yearEndClose expects to see carried or dropped.
    QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("contributie"), date, 500.0));
    QVERIFY(ledger.PostJournalEntry(70, 102, QStringLiteral("afronding"), date, 0.01));
    QVERIFY(ledger.PostJournalEntry(201, 70, QStringLiteral("drukker"), date, 300.0));
    QVERIFY(ledger.AddPayable(QStringLiteral("drukker"), date, 300.0));
    QVERIFY(ledger.PostJournalEntry(70, 211, QStringLiteral("subsidie"), date, 100.0));
    QVERIFY(ledger.AddReceivable(QStringLiteral("subsidie"), date, 100.0));
    QVERIFY(ledger.RecomputeAllTotals(false));
    // A close moves each mark one prefix back. The first member's Jan and Vjan become Ajan and
    // Jan, and the second member's only mark, Ajan, is dropped.
    addMember(fixture.data().ledentabel, QStringLiteral("Jansen"),
              {QStringLiteral("Jan"), QStringLiteral("Vjan")});
    addMember(fixture.data().ledentabel, QStringLiteral("Pietersen"), {QStringLiteral("Ajan")});
}

// Entries follow the order book.numbers() gives, which sameAccounts relies on when it compares by
// position.
QList<AccountEntry> accounts(SetupFixture& fixture)
{
    const AccountBook book = AccountBook::read(fixture.data());
    QList<AccountEntry> list;
    for (int number : book.numbers())
        list << book.entry(number);
    return list;
}

// Pairs entries by position and compares number, name and Altijdtonen, plus the balance only when
// withSaldo is set. Lists of different length never match.
bool sameAccounts(const QList<AccountEntry>& a, const QList<AccountEntry>& b, bool withSaldo)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].Nummer != b[i].Nummer || a[i].Naam != b[i].Naam ||
            a[i].Altijdtonen != b[i].Altijdtonen || (withSaldo && a[i].saldo != b[i].saldo))
            return false;
    return true;
}
} // namespace

class TestSetupClosing : public QObject
{
    Q_OBJECT
private slots:
    void yearEndClose();
    void yearEndCloseAnsweredNoChangesNothing();
    void yearEndCloseAsksTheYearWhenTheJournalSpansTwo_data();
    void yearEndCloseAsksTheYearWhenTheJournalSpansTwo();
    void cleanSlate_data();
    void cleanSlate();
    void cleanSlateWithOpenInvoicesIsRefusedBeforeAnyQuestion();
    void wipingOffersABackupOfTheNamedAdministration_data();
    void wipingOffersABackupOfTheNamedAdministration();
};

// The three queued answers meet the three boxes in order: confirm, decline the backup,
// acknowledge. pendingAnswers of 0 shows that each one was asked.
void TestSetupClosing::yearEndClose()
{
    SetupFixture fixture;
    fillYear(fixture);
    DataModule& data = fixture.data();
    const QList<QVariantMap> payables = SetupFixture::records(data.betalentabel);
    const QList<QVariantMap> receivables = SetupFixture::records(data.ontvangentabel);

    auto* window = fixture.open<YearEndCloseWindow>("yearEndCloseButton");
    QVERIFY(window);
    const QDate closingDate(2025, 1, 1);
    SetupFixture::find<QDateEdit>(window, "DateTimePicker1")->setDate(closingDate);
    MessageBox::setNextAnswer(QMessageBox::Yes); // close the year
    MessageBox::setNextAnswer(QMessageBox::No);  // without a backup first
    MessageBox::setNextAnswer(QMessageBox::Ok);  // done
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(MessageBox::lastText(),
             QStringLiteral("Het boekjaar van administratie \"Fondirex (standaard)\" is "
                            "afgesloten per 01-01-2025."));

    // 101, 201 and 211 come back as "beginbalans"; the cent on 102 is not carried.
    const QList<QVariantMap> journal = SetupFixture::records(data.journaaltabel);
    QCOMPARE(journal.size(), 3);
    QCOMPARE(journal[0]["JrNr"].toInt(), 1);
    QCOMPARE(QDate::fromString(journal[0]["Datum"].toString(), Qt::ISODate), closingDate);
    const QList<int> carried{101, 201, 211};
    const QList<double> amounts{500.0, -300.0, 100.0};
    for (int line = 0; line < journal.size(); ++line) {
        QCOMPARE(journal[line]["Omschrijving"].toString(), QStringLiteral("beginbalans"));
        QCOMPARE(journal[line]["Vanrekening"].toInt(), 70);
        QCOMPARE(journal[line]["Naarrekening"].toInt(), carried[line]);
        QCOMPARE(journal[line]["Bedrag"].toDouble(), amounts[line]);
    }
    QCOMPARE(fixture.saldo(101), 500.0);
    QCOMPARE(fixture.saldo(102), 0.0);
    QCOMPARE(fixture.saldo(201), -300.0);
    QCOMPARE(fixture.saldo(211), 100.0);
    // 70 takes the opposite of the carried sum: 500 - 300 + 100 = 300, so -300.
    QCOMPARE(fixture.saldo(70), -300.0);
    QCOMPARE(fixture.saldo(701), 0.0);
    QCOMPARE(fixture.saldo(700), 0.0);
    QCOMPARE(fixture.saldo(100), 500.0);
    // Open payables and receivables are kept record for record.
    QCOMPARE(SetupFixture::records(data.betalentabel), payables);
    QCOMPARE(SetupFixture::records(data.ontvangentabel), receivables);
    QCOMPARE(flagsOf(data.ledentabel, QStringLiteral("Jansen")),
             (QStringList{QStringLiteral("Ajan"), QStringLiteral("Jan")}));
    QCOMPARE(flagsOf(data.ledentabel, QStringLiteral("Pietersen")), QStringList());
    // Recomputing from the new journal must leave the ledger in balance.
    QVERIFY(fixture.ledger().ComputeLedgerTotals());
    QVERIFY(fixture.ledger().LedgerInBalance);

    // A second press in the same visit would move the marks on again and lose "Ajan".
    QVERIFY(!window->canCloseYear());
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(flagsOf(data.ledentabel, QStringLiteral("Jansen")),
             (QStringList{QStringLiteral("Ajan"), QStringLiteral("Jan")}));
    // Closing the window and opening it again gives the same window object, with the close allowed
    // once more.
    SetupFixture::click(window, "closeButton");
    QCOMPARE(fixture.open<YearEndCloseWindow>("yearEndCloseButton"), window);
    QVERIFY(window->canCloseYear());
}

// Refusing the confirmation leaves the journal and members as they were and the close still
// allowed. Exactly one box is shown, so nothing follows the refusal.
void TestSetupClosing::yearEndCloseAnsweredNoChangesNothing()
{
    SetupFixture fixture;
    fillYear(fixture);
    DataModule& data = fixture.data();
    const QList<QVariantMap> journal = SetupFixture::records(data.journaaltabel);
    const QList<QVariantMap> members = SetupFixture::records(data.ledentabel);

    auto* window = fixture.open<YearEndCloseWindow>("yearEndCloseButton");
    QVERIFY(window);
    // No answer queued: the preselected button, "Nee", is what an Enter press gives.
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(MessageBox::shownCount(), 1);
    QCOMPARE(SetupFixture::records(data.journaaltabel), journal);
    QCOMPARE(SetupFixture::records(data.ledentabel), members);
    QVERIFY(window->canCloseYear());
}

// An empty optional stands for cancelling the year choice.
void TestSetupClosing::yearEndCloseAsksTheYearWhenTheJournalSpansTwo_data()
{
    QTest::addColumn<std::optional<QString>>("choice");
    QTest::newRow("2024 chosen") << std::optional<QString>(QStringLiteral("2024"));
    QTest::newRow("2025 chosen") << std::optional<QString>(QStringLiteral("2025"));
    QTest::newRow("cancelled") << std::optional<QString>();
}

// The extra posting after the closing date makes the journal span two years, so the window asks
// which one to close. A chosen year leaves exactly one archive file, named by
// ArchiveFolder::fileOf for that year. The archive list's first entry counts every journal line
// there was before the close, the later posting included.
void TestSetupClosing::yearEndCloseAsksTheYearWhenTheJournalSpansTwo()
{
    QFETCH(std::optional<QString>, choice);
    SetupFixture fixture;
    fillYear(fixture);
    QVERIFY(fixture.ledger().PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                              QDate(2025, 1, 3), 25.0));
    DataModule& data = fixture.data();
    const QList<QVariantMap> journal = SetupFixture::records(data.journaaltabel);
    auto* window = fixture.open<YearEndCloseWindow>("yearEndCloseButton");
    QVERIFY(window);
    SetupFixture::find<QDateEdit>(window, "DateTimePicker1")->setDate(QDate(2025, 1, 1));
    DialogAnswers::script().setNextChoice(choice);
    MessageBox::setNextAnswer(QMessageBox::Yes); // close the year
    MessageBox::setNextAnswer(QMessageBox::No);  // without a backup first
    MessageBox::setNextAnswer(QMessageBox::Ok);  // done
    SetupFixture::click(window, "SRColorButton1");
    // New year's day closes the year before it, unless the treasurer says otherwise.
    QCOMPARE(DialogAnswers::script().lastCurrentItem(), QStringLiteral("2024"));
    // Cancelling stops before anything is written: the same journal, no archive file, and the
    // close still allowed.
    if (!choice) {
        QCOMPARE(SetupFixture::records(data.journaaltabel), journal);
        QVERIFY(ArchiveFolder::files(data.Database1.fileName()).isEmpty());
        QVERIFY(window->canCloseYear());
        return;
    }
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(ArchiveFolder::files(data.Database1.fileName()),
             QStringList{ArchiveFolder::fileOf(data.Database1.fileName(), choice->toInt())});
    QList<ArchivedYear> years;
    QVERIFY(ArchiveList::read(data.Database1.fileName(), &years));
    QCOMPARE(years.first().journalLines, journal.size());
    // After a completed close the window refuses a second one in this visit.
    QVERIFY(!window->canCloseYear());
}

// Booking the invoice puts 25.0 on 211 from its draft line of 2500. The single queued Ok answers
// the refusal, which comes before any confirmation. The refusal's text starts with "Er is niets
// gewist." and names the invoice's number, while the journal and 211 stay as they were.
void TestSetupClosing::cleanSlateWithOpenInvoicesIsRefusedBeforeAnyQuestion()
{
    SetupFixture fixture;
    DataModule& data = fixture.data();
    const Invoice invoice = InvoiceBooks::booked(data, fixture.ledger(),
                                                 InvoiceBooks::draft(QDate::currentDate(), {2500}));
    QVERIFY(invoice.id > 0);
    const QList<QVariantMap> journal = SetupFixture::records(data.journaaltabel);
    auto* window = fixture.open<CleanSlateWindow>("cleanSlateButton");
    QVERIFY(window);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QVERIFY2(MessageBox::lastText().contains(invoice.number), qPrintable(MessageBox::lastText()));
    QVERIFY(MessageBox::lastText().startsWith(QStringLiteral("Er is niets gewist.")));
    QCOMPARE(SetupFixture::records(data.journaaltabel), journal);
    QCOMPARE(fixture.saldo(211), 25.0);
}

void TestSetupClosing::cleanSlate_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("No") << QMessageBox::No;
    QTest::newRow("Yes") << QMessageBox::Yes;
}

// Renaming 101 and ticking its Altijdtonen beforehand lets the test see that a clean slate keeps
// names and flags while clearing balances. With No, the last box is the confirmation and nothing
// changes. With Yes, the backup is declined and every balance drops to 0, while journal, payables
// and receivables are emptied. Members stay in both cases.
void TestSetupClosing::cleanSlate()
{
    QFETCH(QMessageBox::StandardButton, answer);
    SetupFixture fixture;
    fillYear(fixture);
    DataModule& data = fixture.data();
    {
        Table& chart = data.rekeningtabel;
        QVERIFY(chart.findNearest(101));
        QVERIFY(chart.edit());
        QVERIFY(chart.setValue(QStringLiteral("Naam"), QStringLiteral("ING zakelijk")));
        QVERIFY(chart.setValue(QStringLiteral("Altijdtonen"), true));
        QVERIFY(chart.post());
    }
    const QList<AccountEntry> before = accounts(fixture);
    const QList<QVariantMap> journal = SetupFixture::records(data.journaaltabel);
    const QList<QVariantMap> payables = SetupFixture::records(data.betalentabel);
    const QList<QVariantMap> receivables = SetupFixture::records(data.ontvangentabel);
    const QList<QVariantMap> members = SetupFixture::records(data.ledentabel);

    auto* window = fixture.open<CleanSlateWindow>("cleanSlateButton");
    QVERIFY(window);
    MessageBox::setNextAnswer(answer);
    // Only a Yes leads on to the backup question and the done box, so No queues a single answer.
    if (answer == QMessageBox::Yes) {
        MessageBox::setNextAnswer(QMessageBox::No); // no backup first
        MessageBox::setNextAnswer(QMessageBox::Ok); // done
    }
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    const QString administration = QStringLiteral("administratie \"Fondirex (standaard)\"");
    QCOMPARE(MessageBox::lastText(), answer == QMessageBox::Yes
                                         ? CleanSlate::doneText(administration)
                                         : CleanSlate::confirmationQuestion(administration));
    QCOMPARE(MessageBox::lastTitle(), answer == QMessageBox::Yes
                                          ? QStringLiteral("Met schone lei beginnen")
                                          : QStringLiteral("Bevestiging"));

    QCOMPARE(SetupFixture::records(data.ledentabel), members);
    if (answer == QMessageBox::No) {
        QVERIFY(sameAccounts(accounts(fixture), before, true));
        QCOMPARE(SetupFixture::records(data.journaaltabel), journal);
        QCOMPARE(SetupFixture::records(data.betalentabel), payables);
        QCOMPARE(SetupFixture::records(data.ontvangentabel), receivables);
        return;
    }
    QVERIFY(sameAccounts(accounts(fixture), before, false));
    for (const AccountEntry& account : accounts(fixture))
        QCOMPARE(account.saldo, 0.0);
    QCOMPARE(data.journaaltabel.unfilteredCount(), 0);
    QCOMPARE(data.betalentabel.unfilteredCount(), 0);
    QCOMPARE(data.ontvangentabel.unfilteredCount(), 0);
    // The next posting starts the journal again at line 1.
    QVERIFY(fixture.ledger().PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                              QDate(2025, 1, 2), 10.0));
    QCOMPARE(SetupFixture::records(data.journaaltabel).value(0)["JrNr"].toInt(), 1);
}

// Both actions wipe data, so both go through the same confirmation and backup offer.
void TestSetupClosing::wipingOffersABackupOfTheNamedAdministration_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("year-end close") << QByteArray("yearEndCloseButton");
    QTest::newRow("clean slate") << QByteArray("cleanSlateButton");
}

void TestSetupClosing::wipingOffersABackupOfTheNamedAdministration()
{
    QFETCH(QByteArray, button);
    SetupFixture fixture;
    fillYear(fixture);
    fixture.shell->settings().setAssociationName(QStringLiteral("Harmonie Sint Cecilia"));
    DataModule& data = fixture.data();
    const QList<QVariantMap> journal = SetupFixture::records(data.journaaltabel);
    auto* window = fixture.open<Page>(button.constData());
    QVERIFY(window);

    // The question names the books it will wipe, in plain Dutch.
    SetupFixture::click(window, "SRColorButton1");
    // No answer is queued, so this first press ends after its single box.
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY2(MessageBox::lastText().contains(
                 QStringLiteral("administratie \"Fondirex (standaard)\" (Harmonie Sint Cecilia)")),
             qPrintable(MessageBox::lastText()));
    QVERIFY(!MessageBox::lastText().contains(QStringLiteral("??")));

    // Yes, then a backup first: the backup window opens and nothing is wiped.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QVERIFY(MessageBox::lastText().startsWith(
        QStringLiteral("Eerst een backup maken van administratie \"Fondirex (standaard)\"")));
    QCOMPARE(fixture.shell->frame().currentPage()->objectName(), QStringLiteral("TForm17"));
    QCOMPARE(SetupFixture::records(data.journaaltabel), journal);

    // Back from the backup window, the action still asks before it wipes.
    QVERIFY(fixture.shell->frame().currentPage()->closePage());
    QCOMPARE(fixture.shell->frame().currentPage(), window);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::No);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    // A changed journal shows the wipe went through; the done text carries the association name as
    // well.
    QVERIFY(SetupFixture::records(data.journaaltabel) != journal);
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("Harmonie Sint Cecilia")),
             qPrintable(MessageBox::lastText()));
}

QTEST_MAIN(TestSetupClosing)
#include "test_setup_closing.moc"
