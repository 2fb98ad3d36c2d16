/*
 * Drives the bank import window through the main window's button: each test writes statement bytes
 * to a numbered file in its own temporary folder, queues answers for the file dialog, message
 * boxes and the bank-account question, and lets the window read the file. The tests check the
 * lines grid and the check label, then click the booking button and compare journal line counts,
 * balances and open items before and after. In the grid, column 0 holds the tick, column 6 the
 * proposed account, column 7 its source and column 8 the status ("nieuw" or "al ingelezen"). init
 * and cleanup empty the answer queues so that an answer one test leaves unused cannot reach the
 * next test. cleanup also turns the Dutch amount format back off, because one test switches it on
 * through the options.
 */
#include "test_setup_fixture.h"

#include "../support/bank_import_books.h"
#include "gui/bankimport/bank_account_choice.h"
#include "gui/bankimport/bank_import_window.h"
#include "gui/setup/clean_slate_window.h"
#include "gui/widgets/colour_button.h"

#include "core/amount_format.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace BankImportBooks;

// One slot per behaviour of the import window. Every slot builds its own SetupFixture, so no books
// or windows carry over between slots; only the file counter and the static answer queues outlive
// a slot.
class TestBankImportWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void importSettlesBooksAndLeavesOneLine();
    void sameFileAgainAddsNothing();
    void unbalancedStatementWaitsForConfirmation();
    void overlappingFileAddsOnlyTheNewDays();
    void identicalLinesAreBothBooked();
    void returnedCollectionReopensTheReceivable();
    void otherCurrencyIsRefusedWhole();
    void everyColumnShowsOnALaptop();
    void cleanSlateLetsTheSameStatementBeBookedAgain();
    void oldAbnAmroNumberIsBookedOnItsLinkedIban();
    void linkQuestionProposesTheFirstFreeAccount_data();
    void linkQuestionProposesTheFirstFreeAccount();
    void cleanup();

private:
    // Writes each call's bytes to a new file, so that reading the same statement twice uses two
    // different paths.
    QString write(const QByteArray& bytes);
    BankImportWindow* openAndRead(SetupFixture& fixture, const QByteArray& bytes);
    // Counts every journal row whatever filter is set, so a difference between two calls counts
    // exactly the rows a booking added or removed.
    static int journalLines(SetupFixture& fixture)
    {
        return fixture.data().journaaltabel.unfilteredCount();
    }

    // Replaced in init, which deletes the previous folder together with the statements written
    // into it.
    std::unique_ptr<QTemporaryDir> m_files;
    // Not reset in init, so the numbering runs on across tests; each test still has a fresh
    // folder, so names never clash.
    int m_written = 0;
};

void TestBankImportWindow::init()
{
    // QTemporaryDir removes its folder when destroyed, so assigning a new one also cleans up after
    // the previous test.
    m_files = std::make_unique<QTemporaryDir>();
    MessageBox::clearAnswers();
    FileDialog::clearFileNames();
}

void TestBankImportWindow::cleanup()
{
    AmountFormat::setDutchAmounts(false);
    MessageBox::clearAnswers();
    FileDialog::clearFileNames();
}

QString TestBankImportWindow::write(const QByteArray& bytes)
{
    // The pre-increment makes the first file afschrift1.xml and the next afschrift2.xml, even when
    // both hold the same bytes.
    const QString path = m_files->filePath(QStringLiteral("afschrift%1.xml").arg(++m_written));
    QFile file(path);
    // qFatal stops the whole run, so no test can go on to read a missing or half-written
    // statement.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("afschrift niet geschreven");
    return path;
}

BankImportWindow* TestBankImportWindow::openAndRead(SetupFixture& fixture, const QByteArray& bytes)
{
    // open returns null when the button does not bring up the window; every caller checks the
    // result with QVERIFY.
    auto* window = fixture.open<BankImportWindow>("bankStatementButton");
    if (!window)
        return nullptr;
    // The name is queued before the click, so the file dialog that chooseFileButton opens takes it
    // at once instead of waiting for the user.
    FileDialog::setNextFileName(write(bytes));
    SetupFixture::click(window, "chooseFileButton");
    return window;
}

void TestBankImportWindow::importSettlesBooksAndLeavesOneLine()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    // Open receivables are counted before the import, because a booked line that settles an open
    // post should lower this count by one.
    const int receivables = openItemCount(fixture.data(), QStringLiteral("teontvangen"));
    const int before = journalLines(fixture);
    // The queued choice answers the question which ledger account the statement's IBAN belongs to;
    // pendingChoices() being 0 afterwards shows the question was asked and the answer used.
    BankAccountChoice::setNextChoice(102);
    auto* window = openAndRead(fixture, statement(dayOne()));
    QVERIFY(window);
    QCOMPARE(BankAccountChoice::pendingChoices(), 0);
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("701 Contributies"));
    QCOMPARE(grid->item(1, 6)->text(), QStringLiteral("211 open post"));
    QCOMPARE(grid->item(2, 6)->text(), QStringLiteral("405 Bankkosten"));
    // Column 7 gives where the proposed account came from; for this row it is a stored rule
    // ("afspraak").
    QCOMPARE(grid->item(2, 7)->text(), QStringLiteral("afspraak"));
    QCOMPARE(grid->item(3, 6)->text(), QStringLiteral("zelf kiezen"));
    // The line without a proposal ("zelf kiezen") starts unticked, so the booking below leaves it
    // out.
    QCOMPARE(grid->item(3, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("nieuw"));
    QVERIFY(
        SetupFixture::find<QLabel>(window, "checkLabel")->text().contains(QStringLiteral("klopt")));
    fixture.saveLook("bankafschrift.png");
    SetupFixture::click(window, "SRColorButton1");
    // Three rows are ticked and row 3 is not, which gives exactly three new journal lines.
    QCOMPARE(journalLines(fixture), before + 3);
    QCOMPARE(fixture.saldo(102), 90.0);
    QCOMPARE(fixture.saldo(405), 5.0);
    QCOMPARE(openItemCount(fixture.data(), QStringLiteral("teontvangen")), receivables - 1);
    // The whole booking is reported as a single data change, not one change per line.
    QCOMPARE(fixture.data().changes.DataChanged(), 1);
    // After the booking, the booked rows show "al ingelezen" while the unticked row 3 stays
    // "nieuw" and can still be booked later.
    QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("al ingelezen"));
    QCOMPARE(grid->item(3, 8)->text(), QStringLiteral("nieuw"));
}

void TestBankImportWindow::sameFileAgainAddsNothing()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    BankAccountChoice::setNextChoice(101);
    const QByteArray file = statement(dayOne());
    auto* window = openAndRead(fixture, file);
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton1");
    const int after = journalLines(fixture);
    // Ok answers the "al ingelezen" message that the second read raises.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Same bytes under a new file name, so recognising the statement cannot depend on the path.
    FileDialog::setNextFileName(write(file));
    SetupFixture::click(window, "chooseFileButton");
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("al ingelezen")));
    // The file is not compared with itself: no gap or overlap to warn of.
    QVERIFY(!SetupFixture::find<QLabel>(window, "checkLabel")
                 ->text()
                 .contains(QStringLiteral("Let op")));
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    // Each of the first three rows, which the first click booked, is now marked as read and
    // unticked, so a second click has nothing to book.
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(grid->item(row, 8)->text(), QStringLiteral("al ingelezen"));
        QCOMPARE(grid->item(row, 0)->checkState(), Qt::Unchecked);
    }
    // A second Ok is queued for whatever message the booking click shows when nothing is ticked.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), after);
}

void TestBankImportWindow::unbalancedStatementWaitsForConfirmation()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    BankAccountChoice::setNextChoice(101);
    // The extra arguments make the statement's balances disagree with its lines, which the check
    // label reports as "klopt niet".
    auto* window = openAndRead(fixture, statement(dayOne(), 10000, 100));
    QVERIFY(window);
    QVERIFY(SetupFixture::find<QLabel>(window, "checkLabel")
                ->text()
                .contains(QStringLiteral("klopt niet")));
    const int before = journalLines(fixture);
    // No at the confirmation books nothing; Yes on the next click books the same three lines.
    MessageBox::setNextAnswer(QMessageBox::No);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), before);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), before + 3);
}

void TestBankImportWindow::overlappingFileAddsOnlyTheNewDays()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    BankAccountChoice::setNextChoice(101);
    // Builds one contribution payment on a given date with a given amount, so two files can share
    // a day.
    const auto day = [](const char* date, const char* amount) {
        return entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie"),
                     QLatin1String(amount), true, QLatin1String(date));
    };
    auto* window =
        openAndRead(fixture, statement({day("2024-01-02", "10.00"), day("2024-01-03", "11.00")}));
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton1");
    const int after = journalLines(fixture);
    FileDialog::setNextFileName(
        write(statement({day("2024-01-03", "11.00"), day("2024-01-04", "12.00")}, 11000)));
    SetupFixture::click(window, "chooseFileButton");
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    // Row 0 (3 January) matches the line already booked, and row 1 (4 January) is new.
    QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("al ingelezen"));
    QCOMPARE(grid->item(1, 8)->text(), QStringLiteral("nieuw"));
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), after + 1);
    // 10.00 + 11.00 from the first file plus 12.00 from the second give 33.00; the repeated 11.00
    // is not counted twice.
    QCOMPARE(fixture.saldo(101), 33.0);
}

void TestBankImportWindow::identicalLinesAreBothBooked()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    BankAccountChoice::setNextChoice(101);
    // Two entries with every field equal, to show that a repeat inside one file is not taken for
    // an already read line.
    const BankFiles::CamtEntry same =
        entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie"),
              QStringLiteral("45.00"), true);
    auto* window = openAndRead(fixture, statement({same, same}));
    QVERIFY(window);
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(1, 8)->text(), QStringLiteral("nieuw"));
    const int before = journalLines(fixture);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), before + 2);
    // 45.00 twice gives the balance of 90.00 on account 101.
    QCOMPARE(fixture.saldo(101), 90.0);
}

void TestBankImportWindow::returnedCollectionReopensTheReceivable()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    BankAccountChoice::setNextChoice(101);
    // First the collection from our own run is booked, which settles a receivable.
    auto* window = openAndRead(fixture, statement({fromOurRun()}));
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton1");
    const int receivables = openItemCount(fixture.data(), QStringLiteral("teontvangen"));
    // The return of that collection, read from a second statement, opens the receivable again
    // (count + 1) and sets the member row's Jan field back to 0.
    FileDialog::setNextFileName(write(statement({pietersenReturned()}, 13000)));
    SetupFixture::click(window, "chooseFileButton");
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(openItemCount(fixture.data(), QStringLiteral("teontvangen")), receivables + 1);
    QCOMPARE(
        scalar(fixture.data(), QStringLiteral("SELECT Jan FROM leden WHERE LidNr = 2")).toInt(), 0);
}

void TestBankImportWindow::otherCurrencyIsRefusedWhole()
{
    // A statement in Swiss francs is never shown with euro signs or half read: it is refused
    // before any bank account is asked for, with a Dutch message that names the currency.
    SetupFixture fixture;
    // The option is written to the settings and the shell is started again, so the window reads
    // Dutch amounts from its start.
    fixture.settings->options().DutchAmounts = true;
    QVERIFY(fixture.settings->writeOptions());
    fixture.shell.reset();
    QVERIFY(fixture.start());
    setUp(fixture.data(), fixture.ledger());
    QByteArray francs =
        statement({entry(QStringLiteral("Uhrwerk AG"), QString(), QStringLiteral("factuur"),
                         QStringLiteral("2187.00"), true)},
                  123456);
    // Every "EUR" in the statement bytes becomes "CHF", so the file as a whole is in another
    // currency.
    francs.replace("EUR", "CHF");
    auto* window = openAndRead(fixture, francs);
    QVERIFY(window);
    // No rows, a message naming CHF and a disabled booking button together show that nothing of
    // the file was taken over.
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "linesGrid")->rowCount(), 0);
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("CHF")),
             qPrintable(MessageBox::lastText()));
    QVERIFY(!SetupFixture::find<QPushButton>(window, "SRColorButton1")->isEnabled());
    QCOMPARE(BankAccountChoice::pendingChoices(), 0);
}

void TestBankImportWindow::everyColumnShowsOnALaptop()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    BankAccountChoice::setNextChoice(102);
    auto* window = openAndRead(fixture, statement(dayOne()));
    QVERIFY(window);
    // The size the window asks for, as far as a 1366 x 768 screen under a title bar has room.
    QWidget& frame = fixture.shell->frame();
    // boundedTo keeps the window's preferred size where it fits and cuts each side to 1366 by 720
    // where it does not.
    frame.resize(window->sizeHint().boundedTo(QSize(1366, 720)));
    frame.show();
    // Several passes of the event loop let the frame show, lay out and size the grid's columns
    // before they are measured.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    QHeaderView* header = grid->horizontalHeader();
    QVERIFY(grid->isVisible());
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QString heading = grid->horizontalHeaderItem(column)->text();
        // Each column's right edge must lie inside the viewport; on failure the column's heading
        // is printed.
        QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column) <=
                     grid->viewport()->width(),
                 qPrintable(heading));
    }
    // The widest description text in column 5, measured in the grid's own font, must fit inside
    // that column's width.
    int description = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        description = std::max(description,
                               grid->fontMetrics().horizontalAdvance(grid->item(row, 5)->text()));
    QVERIFY(header->sectionSize(5) > description);
}

void TestBankImportWindow::cleanSlateLetsTheSameStatementBeBookedAgain()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    BankAccountChoice::setNextChoice(101);
    const QByteArray file = statement(dayOne());
    auto* window = openAndRead(fixture, file);
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton1");
    // The import window must close before the clean slate window can be opened from the main
    // window.
    QVERIFY(window->closePage());

    auto* cleanSlate = fixture.open<CleanSlateWindow>("cleanSlateButton");
    QVERIFY(cleanSlate);
    MessageBox::setNextAnswer(QMessageBox::Yes); // wipe
    MessageBox::setNextAnswer(QMessageBox::No);  // no backup first
    MessageBox::setNextAnswer(QMessageBox::Ok);  // done
    SetupFixture::click(cleanSlate, "SRColorButton1");
    // All three queued answers were used, so the clean slate asked exactly the three expected
    // questions.
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(journalLines(fixture), 0);
    const auto count = [&](const char* table) {
        return openItemCount(fixture.data(), QLatin1String(table));
    };
    // Statements and their lines are wiped along with the journal, which is what lets the same
    // file count as new again.
    QCOMPARE(count("bankafschriften"), 0);
    QCOMPARE(count("afschriftregels"), 0);
    // Which IBAN is which bank account and the treasurer's rules are no bookings.
    QCOMPARE(count("bankrekeningen"), 1);
    QCOMPARE(count("bankafspraken"), 1);
    QVERIFY(cleanSlate->closePage());

    // The message box count is taken before the second read, so any "al ingelezen" message would
    // raise it.
    const int boxes = MessageBox::shownCount();
    window = openAndRead(fixture, file);
    QVERIFY(window);
    // The kept IBAN link means no account question is needed, so no choice is left over or
    // missing.
    QCOMPARE(BankAccountChoice::pendingChoices(), 0);
    QCOMPARE(MessageBox::shownCount(), boxes); // not "al ingelezen op ..."
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    for (int row = 0; row < grid->rowCount(); ++row)
        QCOMPARE(grid->item(row, 8)->text(), QStringLiteral("nieuw"));
    QVERIFY(!SetupFixture::find<QLabel>(window, "checkLabel")
                 ->text()
                 .contains(QStringLiteral("Let op")));
    SetupFixture::click(window, "SRColorButton1");
    QVERIFY(journalLines(fixture) > 0);
    // Booked again, row 0 flips back to "al ingelezen".
    QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("al ingelezen"));
}

void TestBankImportWindow::oldAbnAmroNumberIsBookedOnItsLinkedIban()
{
    SetupFixture fixture;
    // Account 123456789 at ABN AMRO is NL02ABNA0123456789, linked to bank 3 earlier.
    QVERIFY(exec(fixture.data(),
                 QStringLiteral("INSERT INTO bankrekeningen (Iban, Rekening) VALUES (?, 103)"),
                 {QStringLiteral("NL02ABNA0123456789")}));
    // Two day lines of the old format, built with date, opening balance, closing balance, amount
    // and description: 100,00 + 45,00 = 145,00 on the 2nd, then 145,00 − 1,50 = 143,50 on the 3rd.
    const QByteArray tab =
        (BankFiles::abnLine(QStringLiteral("20240102"), QStringLiteral("100,00"),
                            QStringLiteral("145,00"), QStringLiteral("45,00"),
                            QStringLiteral("/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/"
                                           "ABNANL2A/NAME/J. Jansen/REMI/contributie")) +
         BankFiles::abnLine(QStringLiteral("20240103"), QStringLiteral("145,00"),
                            QStringLiteral("143,50"), QStringLiteral("-1,50"),
                            QStringLiteral("KOSTEN BETALINGSVERKEER")))
            .toUtf8();
    BankAccountChoice::setNextChoice(0); // taken only if the link were asked for again
    auto* window = openAndRead(fixture, tab);
    QVERIFY(window);
    // The queued choice is still there, which proves the old number was matched to its stored IBAN
    // without asking.
    QCOMPARE(BankAccountChoice::pendingChoices(), 1);
    DialogAnswers::resetIfAny(); // leaves the queue empty for the next test
    QVERIFY2(SetupFixture::find<QLabel>(window, "checkLabel")
                 ->text()
                 .contains(QStringLiteral("(rekening 103)")),
             qPrintable(SetupFixture::find<QLabel>(window, "checkLabel")->text()));
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "linesGrid")->rowCount(), 2);
}

void TestBankImportWindow::linkQuestionProposesTheFirstFreeAccount_data()
{
    // Each row lists the ledger accounts already linked to other IBANs and the account the
    // question should propose: the lowest of 101, 102 and 103 not yet in the list, counting
    // repeats once.
    QTest::addColumn<QList<int>>("linked");
    QTest::addColumn<int>("proposed");
    QTest::newRow("nothing linked") << QList<int>{} << 101;
    QTest::newRow("bank 1 is another IBAN") << QList<int>{101} << 102;
    QTest::newRow("banks 1 and 3 taken") << QList<int>{101, 103} << 102;
    QTest::newRow("two IBANs on bank 1, bank 2 taken") << QList<int>{101, 101, 102} << 103;
}

void TestBankImportWindow::linkQuestionProposesTheFirstFreeAccount()
{
    QFETCH(QList<int>, linked);
    QFETCH(int, proposed);
    SetupFixture fixture;
    int other = 0;
    for (int account : linked)
        QVERIFY(
            exec(fixture.data(),
                 QStringLiteral("INSERT INTO bankrekeningen (Iban, Rekening) VALUES (?, ?)"),
                 {QStringLiteral("NL00OTHR%1").arg(++other, 10, 10, QLatin1Char('0')), account}));
    BankAccountChoice::setNextChoice(proposed);
    auto* window = openAndRead(fixture, statement(dayOne()));
    QVERIFY(window);
    QCOMPARE(BankAccountChoice::pendingChoices(), 0);
    // lastSuggestion records what the question offered before the queued choice answered it.
    QCOMPARE(BankAccountChoice::lastSuggestion(), proposed);
}

// Creates the application object and runs every private slot, calling init before each and cleanup
// after each.
QTEST_MAIN(TestBankImportWindow)
#include "test_bank_import_window.moc"
