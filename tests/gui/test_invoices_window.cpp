/*
 * Drives the invoices window, the arrears window, the settings window and the bank import window
 * the way a user would, and checks the books afterwards. Each test builds a fresh SetupFixture,
 * usually with five members from fiveMembers(), and points mail at a local FakeSmtpServer when
 * mail should go out. It clicks buttons by object name and answers dialogs through queued
 * MessageBox and FileDialog answers. It then compares grids, labels, SMTP messages and table rows.
 * init() and cleanup() reset those shared queues and the print presenter, so a test never consumes
 * what an earlier test left behind.
 */
#include "test_setup_fixture.h"

#include "../support/bank_import_books.h"
#include "../support/fake_smtp_server.h"
#include "core/collection/mandate_store.h"
#include "core/invoicemail/invoice_sending.h"
#include "core/invoices/contribution_invoices.h"
#include "core/invoices/creditor_reference.h"
#include "core/invoices/invoice_booking.h"
#include "core/invoices/invoice_settings.h"
#include "core/invoices/invoice_store.h"
#include "core/mail/mail_password_store.h"
#include "core/members/contribution_marks.h"
#include "core/members/member_number.h"
#include "core/settings/settings.h"
#include "gui/bankimport/bank_account_choice.h"
#include "gui/bankimport/bank_import_window.h"
#include "gui/maintenance/settings_window.h"
#include "gui/members/arrears_window.h"
#include "gui/members/contribution_invoice_panel.h"
#include "gui/members/invoice_output.h"
#include "gui/members/invoices_window.h"
#include "report/report_document.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace BankImportBooks;

namespace {
// The same IBAN goes into the association's invoice settings and onto the bank statement read in
// the first test.
const QString kIban = QStringLiteral("NL44RABO0123456789");
} // namespace

// The invoices as the treasurer makes them: through the "Facturen" window, mailed to a real
// SMTP server on 127.0.0.1 and paid through a bank statement read in the bank import window.
class TestInvoicesWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test. It switches off MailPasswordStore's secret store for the whole
    // test case.
    void initTestCase() { MailPasswordStore::setUseSecretStore(false); }
    void init();
    void cleanup();
    void contributionRunMailsAndTheStatementSettles();
    void stoppedRunLeavesEveryBookedInvoiceWhole();
    void listMadeBeforeAChangeBooksNothingTwice();
    void invoicesLeftToPrintAreOneDocument();
    void freeDebtorInvoiceIsBookedPrintedAndCredited();
    void memberInvoiceIsMailedFromTheOverview();
    void filtersNarrowTheListAndTheTotalOpen_data();
    void filtersNarrowTheListAndTheTotalOpen();
    void overdueInvoiceIsRemindedWithItsPdf();
    void paymentTermFromTheSettingsGivesTheDueDate();
    void keyboardAloneMakesAnInvoiceAndMovesThroughEveryTab();

private:
    // Returns 0 when append() or post() fails, so a QVERIFY around the call fails. Otherwise it
    // returns the member number of the posted row. The register values, apart from name and
    // e-mail, are identical for every member.
    static int addMember(SetupFixture& fixture, const QString& name, const QString& email,
                         bool mandate)
    {
        Table& members = fixture.data().ledentabel;
        if (!members.append())
            return 0;
        members.setValue(QStringLiteral("Naam"), name);
        members.setValue(QStringLiteral("Voornaam"), QStringLiteral("Piet"));
        members.setValue(QStringLiteral("Straat"), QStringLiteral("Dorpsstraat 1"));
        members.setValue(QStringLiteral("Pcode"), QStringLiteral("1234 AB"));
        members.setValue(QStringLiteral("Plaats"), QStringLiteral("Ergens"));
        members.setValue(QStringLiteral("Email"), email);
        // The contribution is written with a decimal comma; the contribution tests expect 10.00
        // per invoiced member.
        members.setValue(QStringLiteral("Contributie"), QStringLiteral("10,00"));
        if (!members.post())
            return 0;
        // The member number is looked up from the row just posted, so it is read only after post()
        // succeeds.
        const int number = MemberNumber::of(fixture.data().Database1, members.currentRowId());
        if (mandate) {
            // A mandate is what keeps a member out of the invoice proposal. Bakker and Dekker land
            // in the skipped grid, which gives the 3 proposed and 2 skipped counts seen in the
            // first test.
            Mandate proposal = MandateStore::proposal(number, QString(), QDate::currentDate());
            proposal.monthlyAmount = 10;
            MandateStore(fixture.data().Database1).save(proposal);
        }
        return number;
    }

    // Five members: Bakker and Dekker pay by direct debit, the other three get an invoice.
    static void fiveMembers(SetupFixture& fixture, bool everyoneMails = true)
    {
        InvoiceSettings settings;
        settings.associationName = QStringLiteral("Muziekvereniging Crescendo");
        settings.address = QStringLiteral("Kerkplein 2\n1234 AB  Ergens");
        settings.iban = kIban;
        settings.beneficiaryName = QStringLiteral("Muziekvereniging Crescendo");
        // The invoice settings are saved before any member is added, so a proposal made later
        // finds an IBAN and a beneficiary name.
        QVERIFY(settings.save(fixture.data().Database1));
        QVERIFY(addMember(fixture, QStringLiteral("Albers"), QStringLiteral("albers@example.nl"),
                          false));
        QVERIFY(addMember(fixture, QStringLiteral("Bakker"), QStringLiteral("bakker@example.nl"),
                          true));
        QVERIFY(
            addMember(fixture, QStringLiteral("Claes"), QStringLiteral("claes@example.nl"), false));
        // Dekker has no e-mail but does have a mandate, so the missing address never reaches an
        // invoice run.
        QVERIFY(addMember(fixture, QStringLiteral("Dekker"), QString(), true));
        // With everyoneMails false, Evers is the one invoiced member without an address. Tests
        // that pass false also configure no SMTP server.
        QVERIFY(addMember(fixture, QStringLiteral("Evers"),
                          everyoneMails ? QStringLiteral("evers@example.nl") : QString(), false));
    }

    static void useServer(SetupFixture& fixture, const FakeSmtpServer& server)
    {
        // The record is taken by reference, so these assignments change the settings the running
        // shell uses.
        MailAndLogoRecord& mail = fixture.shell->settings().mailAndLogo();
        mail.SmtpServer = QStringLiteral("127.0.0.1");
        // The fake server listens on a port it chose itself, so the port is read from it rather
        // than fixed.
        mail.SmtpPort = QString::number(server.port());
        mail.SenderAddress = QStringLiteral("penningmeester@example.nl");
    }

    // The Facturen window on its contribution tab, with the list made for this month.
    static InvoicesWindow* openRun(SetupFixture& fixture)
    {
        // Returns nullptr when the button does not open the window, and callers QVERIFY the
        // result.
        auto* window = fixture.open<InvoicesWindow>("invoicesButton");
        if (!window)
            return nullptr;
        // Tab index 2 is the contribution tab. Index 0 is the overview, 1 is the new-invoice tab
        // and 3 holds the mail texts, as the other tests use them.
        SetupFixture::find<QTabWidget>(window, "invoiceTabs")->setCurrentIndex(2);
        // Pressing propose fills proposalGrid and skippedGrid for the current month before the
        // caller looks at either.
        SetupFixture::click(window, "proposeButton");
        return window;
    }

    static QVariant scalar(SetupFixture& fixture, const QString& sql,
                           const QVariantList& values = {})
    {
        // The namespace qualifier is needed. An unqualified call inside this class would find this
        // member first, not the BankImportBooks helper.
        return BankImportBooks::scalar(fixture.data(), sql, values);
    }

    static Invoice invoiceOf(SetupFixture& fixture, const QString& number)
    {
        Invoice invoice;
        // The return value of loadByNumber is ignored, so an unknown number yields a
        // default-constructed Invoice. The assertions on it then fail.
        InvoiceStore(fixture.data().Database1).loadByNumber(number, &invoice);
        return invoice;
    }

    // Every booked invoice is whole: its lines on the journal, its receivable on 211.
    static void verifyWhole(SetupFixture& fixture, const QList<Invoice>& invoices)
    {
        for (const Invoice& booked : invoices) {
            // Each invoice is reloaded from the store, so the check uses what was saved rather
            // than the run's in-memory copy.
            const Invoice invoice = invoiceOf(fixture, booked.number);
            QVERIFY2(invoice.isBooked(), qPrintable(booked.number));
            QVERIFY(CreditorReference::isValid(invoice.reference));
            for (const InvoiceLine& line : invoice.lines)
                QVERIFY(line.journalNumber > 0);
            // Exactly one row in teontvangen per booking description. A second booking of the same
            // invoice would make this 2, and a missing one would make it 0.
            QCOMPARE(
                scalar(fixture,
                       QStringLiteral("SELECT COUNT(*) FROM teontvangen WHERE Omschrijving = ?"),
                       {invoice.bookingDescription()})
                    .toInt(),
                1);
        }
    }

    // A fresh temporary directory per test, replaced in init(). Replacing it destroys the previous
    // one together with its files.
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestInvoicesWindow::init()
{
    // The bank statement file of the first test is written here.
    m_files = std::make_unique<QTemporaryDir>();
    // Queued answers and file names are global, so they are cleared before each test; a leftover
    // answer would otherwise be consumed by the next dialog.
    MessageBox::clearAnswers();
    FileDialog::clearFileNames();
}

void TestInvoicesWindow::cleanup()
{
    // Presenters set by tests capture locals by reference. Clearing the presenter keeps a later
    // print from calling into a finished test's stack.
    InvoiceOutput::setPresenter(nullptr);
    MessageBox::clearAnswers();
    FileDialog::clearFileNames();
}

void TestInvoicesWindow::contributionRunMailsAndTheStatementSettles()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    SetupFixture fixture;
    fiveMembers(fixture);
    useServer(fixture, server);
    auto* window = openRun(fixture);
    QVERIFY(window);
    auto* proposal = SetupFixture::find<QTableWidget>(window, "proposalGrid");
    // Five members minus the two with a mandate leave Albers, Claes and Evers: 3 proposed and 2
    // skipped.
    QCOMPARE(proposal->rowCount(), 3);
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "skippedGrid")->rowCount(), 2);
    fixture.saveLook("facturen-contributie.png");

    // One Yes is queued for the confirmation the run asks for. pendingAnswers() dropping to 0
    // afterwards shows that it was asked.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "runButton");
    ContributionInvoicePanel* panel = window->contributionPanel();
    // The run works asynchronously, so the test polls isRunning() for up to a minute instead of
    // checking right after the click.
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isRunning(), 60000);
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    const InvoiceSending& run = panel->sending();
    QCOMPARE(run.booked().size(), 3);
    QCOMPARE(run.mailed().size(), 3);
    // All three booked invoices must carry a valid creditor reference, journal numbers on every
    // line and exactly one receivable row.
    verifyWhole(fixture, run.booked());

    // Three mails, each with its own invoice as PDF.
    const QList<QByteArray> mails = server.messages();
    QCOMPARE(mails.size(), 3);
    // Each mailed invoice must appear as its own PDF attachment in at least one of the captured
    // messages. Together with the count of 3, that means one per mail.
    for (const Invoice& invoice : run.mailed()) {
        const QByteArray fileName = QStringLiteral("Factuur %1.pdf").arg(invoice.number).toUtf8();
        const auto carries = [&](const QByteArray& mail) {
            return mail.contains(fileName) && mail.contains("application/pdf") &&
                   mail.contains("JVBERi"); // "%PDF" in base64
        };
        QVERIFY2(std::any_of(mails.cbegin(), mails.cend(), carries), fileName.constData());
    }
    // Each sent mail is also logged as a row in mailtjes.
    QCOMPARE(scalar(fixture, QStringLiteral("SELECT COUNT(*) FROM mailtjes")).toInt(), 3);
    // Three invoices of 10.00 each give 30.00 on 211.
    QCOMPARE(fixture.saldo(211), 30.0);
    QCOMPARE(proposal->rowCount(), 0); // their month is invoiced now
    fixture.saveLook("facturen-na-run.png");
    SetupFixture::find<QTabWidget>(window, "invoiceTabs")->setCurrentIndex(0);
    fixture.saveLook("facturen-overzicht.png");
    SetupFixture::find<QTabWidget>(window, "invoiceTabs")->setCurrentIndex(3);
    fixture.saveLook("facturen-teksten.png");

    // The bank statement: the first paid whole by its reference, the second part by number.
    const Invoice first = invoiceOf(fixture, run.booked()[0].number);
    const Invoice second = invoiceOf(fixture, run.booked()[1].number);
    const Invoice third = invoiceOf(fixture, run.booked()[2].number);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    BankFiles::CamtStatement paid;
    paid.iban = kIban;
    paid.opening = QStringLiteral("0.00");
    // The closing balance is the sum of the two credits, 10.00 + 4.00 = 14.00, starting from 0.00.
    paid.closing = QStringLiteral("14.00");
    // The first entry pays 10.00 and quotes the printed creditor reference. The second pays 4.00
    // with free text that contains only the invoice number.
    paid.entries = {entry(first.debtor.name, kJansen, CreditorReference::printed(first.reference),
                          QStringLiteral("10.00"), true, today),
                    entry(second.debtor.name, kPietersen,
                          QStringLiteral("factuur %1 deel").arg(second.number),
                          QStringLiteral("4.00"), true, today)};
    const QByteArray camt = BankFiles::camt(paid, QStringLiteral("02"));
    const QString file = m_files->filePath(QStringLiteral("afschrift.xml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(camt);
    out.close();
    // The bank account question is answered with 101 before the import window is opened, which
    // explains the 14.00 on 101 below.
    BankAccountChoice::setNextChoice(101);
    // The invoices page is closed first, so the bank import window opens in its place.
    window->closePage();
    auto* import = fixture.open<BankImportWindow>("bankStatementButton");
    QVERIFY(import);
    FileDialog::setNextFileName(file);
    SetupFixture::click(import, "chooseFileButton");
    auto* lines = SetupFixture::find<QTableWidget>(import, "linesGrid");
    QCOMPARE(lines->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        // Both statement lines arrive ticked, and column 6 suggests account 211 for each, so both
        // are matched to invoices.
        QCOMPARE(lines->item(row, 0)->checkState(), Qt::Checked);
        QVERIFY2(lines->item(row, 6)->text().startsWith(QStringLiteral("211")),
                 qPrintable(lines->item(row, 6)->text()));
    }
    // Clicking this button books the ticked lines, as the balances checked next show.
    SetupFixture::click(import, "SRColorButton1");
    // 30.00 − 10.00 − 4.00 leaves 16.00 open on 211.
    QCOMPARE(fixture.saldo(211), 16.0);
    QCOMPARE(fixture.saldo(101), 14.0);
    QCOMPARE(invoiceOf(fixture, first.number).status, InvoiceStatus::Paid);
    QCOMPARE(invoiceOf(fixture, second.number).status, InvoiceStatus::PartlyPaid);
    // The second invoice had 10.00 open and 4.00 was paid, so 6.00 (600 cents) remains.
    QCOMPARE(invoiceOf(fixture, second.number).open, Money::fromCents(600));
    QCOMPARE(invoiceOf(fixture, third.number).status, InvoiceStatus::Open);
    // The loaded status is Paid, yet the Status column still reads "geboekt", so the column's
    // value differs from the status loaded above.
    QCOMPARE(scalar(fixture, QStringLiteral("SELECT Status FROM facturen WHERE Nummer = ?"),
                    {first.number})
                 .toString(),
             QStringLiteral("geboekt"));
}

void TestInvoicesWindow::stoppedRunLeavesEveryBookedInvoiceWhole()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    SetupFixture fixture;
    fiveMembers(fixture);
    useServer(fixture, server);
    auto* window = openRun(fixture);
    QVERIFY(window);
    ContributionInvoicePanel* panel = window->contributionPanel();
    // "Stop" pressed while the first invoice is on its way.
    connect(
        &panel->sending(), &InvoiceSending::progress, window,
        [window](int index) {
            // Stop is pressed on index 0, while the first invoice is being handled. That invoice
            // is finished, booked and mailed, and the other two are never started.
            if (index == 0)
                SetupFixture::click(window, "stopButton");
        },
        Qt::SingleShotConnection);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "runButton");
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isRunning(), 60000);
    const InvoiceSending& run = panel->sending();
    QVERIFY(run.wasStopped());
    QCOMPARE(run.booked().size(), 1);
    QCOMPARE(run.mailed().size(), 1);
    verifyWhole(fixture, run.booked());
    QCOMPARE(server.messages().size(), 1);
    // Only the finished invoice exists. A stop does not leave half-made invoices for the other two
    // members.
    QCOMPARE(scalar(fixture, QStringLiteral("SELECT COUNT(*) FROM facturen")).toInt(), 1);
    // One invoice of 10.00 on the receivable.
    QCOMPARE(fixture.saldo(211), 10.0);
    const QString report = SetupFixture::find<QPlainTextEdit>(window, "runReport")->toPlainText();
    QVERIFY2(report.contains(QStringLiteral("Gemaild (1): %1").arg(run.mailed()[0].number)),
             qPrintable(report));
    // The report counts the two members the run never reached.
    QVERIFY2(report.contains(QStringLiteral("Niet behandeld (2)")), qPrintable(report));
    QCOMPARE(SetupFixture::find<QLabel>(window, "runStatus")->text(), QStringLiteral("Gestopt."));
    // The two not handled are proposed again; the one booked is not.
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "proposalGrid")->rowCount(), 2);
    // The overview says which was mailed, to whom, also once the run's report is gone.
    const Invoice mailed = invoiceOf(fixture, run.mailed()[0].number);
    // The address the invoice was mailed to is stored on the invoice itself, which is why the
    // overview can show it after the report is gone.
    QCOMPARE(mailed.mailedTo, mailed.debtor.email);
    auto* list = SetupFixture::find<QTableWidget>(window, "invoicesGrid");
    QCOMPARE(list->rowCount(), 1);
    // Column 8 of the overview is the mail column, and its text is the date in dd-MM-yyyy, "aan",
    // then the address.
    QCOMPARE(list->horizontalHeaderItem(8)->text(), QStringLiteral("Gemaild"));
    QCOMPARE(
        list->item(0, 8)->text(),
        QStringLiteral("%1 aan %2")
            .arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")), mailed.debtor.email));

    // The rest goes in a second run; a member without e-mail gets a PDF to print.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "runButton");
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isRunning(), 60000);
    // The same sending object serves the second run, and booked() then holds only this run's two
    // invoices, not three.
    QCOMPARE(run.booked().size(), 2);
    QCOMPARE(server.messages().size(), 3);
    // Both runs together: three invoices of 10.00 each.
    QCOMPARE(fixture.saldo(211), 30.0);
}

void TestInvoicesWindow::invoicesLeftToPrintAreOneDocument()
{
    // No mail server: the three invoices of the run are all left to print.
    SetupFixture fixture;
    // With false, Evers has no address, and no SMTP server is set. toPrint() is expected to hold
    // all three.
    fiveMembers(fixture, false);
    auto* window = openRun(fixture);
    QVERIFY(window);
    ContributionInvoicePanel* panel = window->contributionPanel();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "runButton");
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isRunning(), 60000);
    const QList<Invoice> left = panel->sending().toPrint();
    QCOMPARE(left.size(), 3);
    QStringList shown;
    int pages = 0;
    // The presenter receives the document instead of it being shown. It records the name and page
    // count of each document presented.
    InvoiceOutput::setPresenter([&](const ReportDocument& document) {
        shown << document.name();
        pages = document.pageCount();
    });
    SetupFixture::click(window, "printLeftButton");
    // One document for all invoices, with one page per invoice.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(pages, 3);
    // The name runs from the first to the last invoice number of the list left to print.
    QCOMPARE(
        shown.first(),
        QStringLiteral("Facturen %1 tot en met %2").arg(left.first().number, left.last().number));
}

void TestInvoicesWindow::listMadeBeforeAChangeBooksNothingTwice()
{
    SetupFixture fixture;
    fiveMembers(fixture, false);
    auto* window = openRun(fixture);
    QVERIFY(window);
    // The open list is made before the changes below and still shows three rows.
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "proposalGrid")->rowCount(), 3);
    // Meanwhile Albers paid this month (ticked in Contributies) and Claes got an invoice from
    // a second copy of the list.
    QVERIFY(BankImportBooks::exec(
        fixture.data(), QStringLiteral("UPDATE leden SET \"%1\" = 1 WHERE Naam = 'Albers'")
                            .arg(ContributionMarks::fields(ContributionMarks::CurrentYear)
                                     .at(QDate::currentDate().month() - 1))));
    ContributionInvoices::Proposal other;
    // A second proposal made straight from the store, the way a second copy of the list would be
    // made, now sees Albers as paid.
    QVERIFY(ContributionInvoices::propose(
        fixture.data().Database1, {QDate::currentDate().month()}, QDate::currentDate(),
        InvoiceSettings::load(fixture.data().Database1, {}), &other));
    Invoice claes = other.invoices.first();
    // Member 1 (Albers) has paid and member 2 (Bakker) has a mandate, so the first invoice
    // proposed is for Claes, member 3.
    QCOMPARE(claes.debtor.memberNumber, 3); // Albers is not due any more
    QVERIFY(InvoiceStore(fixture.data().Database1).saveDraft(claes));
    // Claes is booked outside the window, so the window's old list is now out of date for two
    // members.
    QVERIFY(InvoiceBooking(fixture.data(), fixture.ledger()).book(claes.id, &claes));
    // The run books nothing from the old list: it makes the list again to be checked.
    SetupFixture::click(window, "runButton");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QVERIFY(!window->contributionPanel()->isRunning());
    // Only Evers is still proposed, Albers having paid and Claes being invoiced.
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "proposalGrid")->rowCount(), 1);
    QVERIFY(SetupFixture::find<QLabel>(window, "runStatus")
                ->text()
                .contains(QStringLiteral("2 leden")));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "runButton");
    QTRY_VERIFY_WITH_TIMEOUT(!window->contributionPanel()->isRunning(), 60000);
    // Claes's invoice from outside plus Evers's from this run make 2. Claes was not invoiced
    // twice.
    QCOMPARE(scalar(fixture, QStringLiteral("SELECT COUNT(*) FROM facturen")).toInt(), 2);
    // Two invoices of 10.00 each.
    QCOMPARE(fixture.saldo(211), 20.0);
}

void TestInvoicesWindow::freeDebtorInvoiceIsBookedPrintedAndCredited()
{
    SetupFixture fixture;
    fiveMembers(fixture);
    auto* window = fixture.open<InvoicesWindow>("invoicesButton");
    QVERIFY(window);
    SetupFixture::find<QTabWidget>(window, "invoiceTabs")->setCurrentIndex(1);
    SetupFixture::choose(SetupFixture::find<QRadioButton>(window, "freeDebtorOption"));
    SetupFixture::typeText(window, "debtorName", QStringLiteral("Bakkerij Smit"));
    SetupFixture::find<QPlainTextEdit>(window, "debtorAddress")
        ->setPlainText(QStringLiteral("Molenweg 3\n1234 CD  Ergens"));
    // Booking stays disabled while the invoice has no lines.
    QVERIFY(!SetupFixture::find<ColourButton>(window, "bookButton")->isEnabled());
    SetupFixture::typeText(window, "lineDescription", QStringLiteral("Advertentie voorjaar"));
    SetupFixture::typeAmount(window, "lineAmount", QStringLiteral("75.00"));
    auto* account = SetupFixture::find<QComboBox>(window, "lineAccount");
    // The account combo keeps the account number as item data, so the entry is found with
    // findData.
    account->setCurrentIndex(account->findData(702));
    SetupFixture::click(window, "addLineButton");
    SetupFixture::typeText(window, "lineDescription", QStringLiteral("Korting"));
    // A negative line is accepted as a discount on the same invoice.
    SetupFixture::typeAmount(window, "lineAmount", QStringLiteral("-5.00"));
    SetupFixture::click(window, "addLineButton");
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "linesGrid")->rowCount(), 2);
    fixture.saveLook("facturen-nieuw.png");
    SetupFixture::click(window, "bookButton");
    auto* grid = SetupFixture::find<QTableWidget>(window, "invoicesGrid");
    QTRY_COMPARE(grid->rowCount(), 1);
    // 75.00 − 5.00 = 70.00 receivable from the two lines.
    QCOMPARE(fixture.saldo(211), 70.0);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("Bakkerij Smit"));
    const QString number = grid->item(0, 0)->text();
    // Booking also writes the invoice's PDF into the output folder under "Factuur <number>.pdf".
    QVERIFY(QFile::exists(QDir(InvoiceOutput::folder(*window))
                              .filePath(QStringLiteral("Factuur %1.pdf").arg(number))));

    // Printing shows the invoice's page.
    int pages = 0;
    // The presenter only records the page count of the printed document.
    InvoiceOutput::setPresenter(
        [&pages](const ReportDocument& document) { pages = document.pageCount(); });
    // Print, mail and credit act on the selected row, so a row is selected first.
    grid->selectRow(0);
    SetupFixture::click(window, "printButton");
    QCOMPARE(pages, 1);

    // Mailing without an address says so and sends nothing.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "mailButton");
    QCOMPARE(MessageBox::pendingAnswers(), 0);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    // Crediting after confirmation adds a credit invoice as a second row in the list.
    SetupFixture::click(window, "creditButton");
    QCOMPARE(grid->rowCount(), 2);
    // The credit note reverses both sides, so the receivable and account 702 are back at zero.
    QCOMPARE(fixture.saldo(211), 0.0);
    QCOMPARE(fixture.saldo(702), 0.0);
    QCOMPARE(invoiceOf(fixture, number).status, InvoiceStatus::Credited);
    // A credited invoice cannot be credited again.
    QVERIFY(!SetupFixture::find<ColourButton>(window, "creditButton")->isEnabled());
    // Two invoices, and a zero open total formatted as currency.
    QCOMPARE(SetupFixture::find<QLabel>(window, "totalOpenLabel")->text(),
             QStringLiteral("2 facturen, totaal open %1").arg(Money().currency()));
}

void TestInvoicesWindow::memberInvoiceIsMailedFromTheOverview()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    SetupFixture fixture;
    fiveMembers(fixture);
    useServer(fixture, server);
    auto* window = fixture.open<InvoicesWindow>("invoicesButton");
    QVERIFY(window);
    SetupFixture::find<QTabWidget>(window, "invoiceTabs")->setCurrentIndex(1);
    // Member debtor is the default choice on the new-invoice tab.
    QVERIFY(SetupFixture::find<QRadioButton>(window, "memberDebtorOption")->isChecked());
    auto* member = SetupFixture::find<QComboBox>(window, "memberChoice");
    QCOMPARE(member->count(), 5);
    // Members are listed as "Name, first name (number)", which gives Claes the text searched here.
    member->setCurrentIndex(member->findText(QStringLiteral("Claes, Piet (3)")));
    QVERIFY(member->currentIndex() >= 0);
    SetupFixture::typeText(window, "lineDescription", QStringLiteral("Uniform"));
    SetupFixture::typeAmount(window, "lineAmount", QStringLiteral("45.00"));
    SetupFixture::click(window, "addLineButton");
    SetupFixture::click(window, "bookButton");
    auto* grid = SetupFixture::find<QTableWidget>(window, "invoicesGrid");
    QTRY_COMPARE(grid->rowCount(), 1);
    // The register's name and address went onto the invoice.
    const Invoice booked = invoiceOf(fixture, grid->item(0, 0)->text());
    QCOMPARE(booked.debtor.memberNumber, 3);
    QCOMPARE(booked.debtor.email, QStringLiteral("claes@example.nl"));
    QVERIFY(booked.debtor.address.contains(QStringLiteral("Dorpsstraat 1")));
    grid->selectRow(0);
    SetupFixture::click(window, "mailButton");
    // Mailing from the overview happens in the background and reports to listMessage, so the test
    // waits up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(SetupFixture::find<QLabel>(window, "listMessage")
                                 ->text()
                                 .contains(QStringLiteral("is gemaild aan claes@example.nl")),
                             30000);
    QCOMPARE(server.messages().size(), 1);
    QVERIFY(server.messages().first().contains(
        QStringLiteral("Factuur %1.pdf").arg(booked.number).toUtf8()));
    // The mail log records the address the invoice went to.
    QCOMPARE(scalar(fixture, QStringLiteral("SELECT Madres FROM mailtjes")).toString(),
             QStringLiteral("claes@example.nl"));
}

void TestInvoicesWindow::filtersNarrowTheListAndTheTotalOpen_data()
{
    // Only indexes 0 (all), 1 (still to pay) and 4 (paid) of the status box are used in these
    // rows.
    QTest::addColumn<int>("status"); // index in the status box
    QTest::addColumn<QString>("debtor");
    QTest::addColumn<int>("rows");
    // The expected total is compared with the end of the label, which also carries a count and a
    // currency prefix.
    QTest::addColumn<QString>("open");
    // Three invoices of 10.00, all open, give 30.00. Claes alone gives 10.00. Nothing has been
    // paid, so the paid filter shows none.
    QTest::newRow("all") << 0 << QString() << 3 << QStringLiteral("30.00");
    QTest::newRow("one debtor by name")
        << 0 << QStringLiteral("claes") << 1 << QStringLiteral("10.00");
    QTest::newRow("paid: none yet") << 4 << QString() << 0 << QStringLiteral("0.00");
    QTest::newRow("still to pay") << 1 << QString() << 3 << QStringLiteral("30.00");
}

void TestInvoicesWindow::filtersNarrowTheListAndTheTotalOpen()
{
    QFETCH(int, status);
    QFETCH(QString, debtor);
    QFETCH(int, rows);
    QFETCH(QString, open);
    SetupFixture fixture;
    fiveMembers(fixture, false);
    auto* window = openRun(fixture);
    QVERIFY(window);
    // No mail server: all three are booked and left to print.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "runButton");
    QTRY_VERIFY_WITH_TIMEOUT(!window->contributionPanel()->isRunning(), 60000);
    // No server, so all three invoices remain to print, and the overview holds three open
    // invoices.
    QCOMPARE(window->contributionPanel()->sending().toPrint().size(), 3);
    SetupFixture::find<QTabWidget>(window, "invoiceTabs")->setCurrentIndex(0);
    SetupFixture::find<QComboBox>(window, "statusFilter")->setCurrentIndex(status);
    // Typing an empty string leaves the debtor filter empty, so only the status filter narrows the
    // list.
    SetupFixture::typeText(window, "debtorFilter", debtor);
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "invoicesGrid")->rowCount(), rows);
    QVERIFY2(SetupFixture::find<QLabel>(window, "totalOpenLabel")->text().endsWith(open),
             qPrintable(SetupFixture::find<QLabel>(window, "totalOpenLabel")->text()));
}

void TestInvoicesWindow::overdueInvoiceIsRemindedWithItsPdf()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    SetupFixture fixture;
    fiveMembers(fixture);
    useServer(fixture, server);
    // Forty days ago, on a term of thirty: ten days overdue. One paid in time is not.
    Invoice invoice;
    // The debtor has member number 0, meaning a debtor outside the register, with its own address
    // and e-mail.
    invoice.debtor = {0, QStringLiteral("Bakkerij Smit"), QStringLiteral("Molenweg 3"),
                      QStringLiteral("smit@example.nl")};
    // Forty days before today, with the default 30-day term, the due date is ten days ago.
    invoice.invoiceDate = QDate::currentDate().addDays(-40);
    // One line of 50.00 (5000 cents) on account 702; the journal number starts at 0 until booking.
    invoice.lines = {{QStringLiteral("Advertentie"), Money::fromCents(5000), 702, 0}};
    // A copy dated today is not yet due and must not appear among the overdue invoices.
    Invoice recent = invoice;
    recent.invoiceDate = QDate::currentDate();
    InvoiceStore store(fixture.data().Database1);
    InvoiceBooking booking(fixture.data(), fixture.ledger());
    for (Invoice* draft : {&invoice, &recent}) {
        QVERIFY(store.saveDraft(*draft));
        // book() fills in the number and reference on the draft through the pointer, so the later
        // checks can use invoice.number and invoice.reference.
        QVERIFY(booking.book(draft->id, draft));
    }
    auto* window = fixture.open<ArrearsWindow>("arrearsButton");
    QVERIFY(window);
    auto* overdue = SetupFixture::find<QTableWidget>(window, "overdueGrid");
    QCOMPARE(overdue->rowCount(), 1);
    QCOMPARE(overdue->item(0, 0)->text(), invoice.number);
    // Column 3 holds days overdue: 40 − 30 = 10.
    QCOMPARE(overdue->item(0, 3)->text(), QStringLiteral("10"));
    fixture.saveLook("achterstallig.png");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "invoiceReminderButton");
    // Reminders are sent in the background, so the test polls until the run stops.
    QTRY_VERIFY_WITH_TIMEOUT(!window->reminders().isRunning(), 60000);
    QCOMPARE(window->reminders().mailed().size(), 1);
    const QList<QByteArray> mails = server.messages();
    QCOMPARE(mails.size(), 1);
    QVERIFY(
        mails[0].contains(QStringLiteral("Herinnering: factuur %1").arg(invoice.number).toUtf8()));
    QVERIFY(mails[0].contains(QStringLiteral("Factuur %1.pdf").arg(invoice.number).toUtf8()));
    QVERIFY(mails[0].contains("application/pdf"));
    QCOMPARE(scalar(fixture, QStringLiteral("SELECT Monderwerp FROM mailtjes")).toString(),
             QStringLiteral("Herinnering: factuur %1").arg(invoice.number));
    // The text, as logged, names what is open and how to pay it, as the reminder's codes give it.
    const QString text = scalar(fixture, QStringLiteral("SELECT Mmail FROM mailtjes")).toString();
    QVERIFY2(text.contains(CreditorReference::printed(invoice.reference)), qPrintable(text));
    QVERIFY2(text.contains(invoice.open.currency()), qPrintable(text));
    // A leftover '<' would mean a template code was not replaced.
    QVERIFY2(!text.contains(u'<'), qPrintable(text)); // every code filled in
    // The invoice keeps the reminder, and the list shows it.
    QCOMPARE(invoiceOf(fixture, invoice.number).reminders, 1);
    // Column 6 is filled after the run, so QTRY waits for the item to exist before reading it.
    QTRY_VERIFY(overdue->item(0, 6) &&
                overdue->item(0, 6)->text().endsWith(QStringLiteral("(1e) aan smit@example.nl")));
}

void TestInvoicesWindow::paymentTermFromTheSettingsGivesTheDueDate()
{
    SetupFixture fixture;
    fiveMembers(fixture);
    fixture.saveLook("hoofdscherm.png");
    auto* settings = fixture.open<SettingsWindow>("settingsButton");
    QVERIFY(settings);
    auto* term = SetupFixture::find<QSpinBox>(settings, "invoiceTermDays");
    // The default payment term is 30 days.
    QCOMPARE(term->value(), 30);
    auto* tabs = settings->findChild<QTabWidget*>();
    // The tab holding the spin box is selected by the box's parent, not by a fixed index.
    tabs->setCurrentWidget(term->parentWidget());
    fixture.saveLook("instellingen-facturen.png");
    term->setValue(14);
    // closePage() returns true once the page has closed; the stored settings are read back only
    // after that.
    QVERIFY(settings->closePage());
    // The term is read back from the database, which shows that the change was saved.
    QCOMPARE(InvoiceSettings::load(fixture.data().Database1, QString()).paymentTermDays, 14);
    auto* window = fixture.open<InvoicesWindow>("invoicesButton");
    QVERIFY(window);
    QVERIFY(
        SetupFixture::find<QLabel>(window, "dueDateLabel")
            ->text()
            .startsWith(QDate::currentDate().addDays(14).toString(QStringLiteral("dd-MM-yyyy"))));
}

void TestInvoicesWindow::keyboardAloneMakesAnInvoiceAndMovesThroughEveryTab()
{
    SetupFixture fixture;
    fiveMembers(fixture);
    // The windows are shown with real focus, so key presses go where a user's would.
    fixture.showForKeyboard();
    auto* window = fixture.open<InvoicesWindow>("invoicesButton");
    QVERIFY(window);
    // On opening, focus is already inside the invoices window.
    QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
    auto* tabs = SetupFixture::find<QTabWidget>(window, "invoiceTabs");
    // Tab until `name` has the focus; false when it never comes.
    const auto tabTo = [&fixture](const QString& name) {
        // At most 30 Tab presses. If the name is never reached, the loop ends and false is
        // returned instead of hanging.
        for (int i = 0; i < 30 && SetupFixture::focusedName() != name; ++i)
            fixture.press(Qt::Key_Tab);
        return SetupFixture::focusedName() == name;
    };

    // A new invoice: Alt+N, a member, a line typed and added with Enter, booked with Alt+F.
    fixture.press(Qt::Key_N, Qt::AltModifier);
    // Alt+N switches to the new-invoice tab, index 1.
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(tabTo(QStringLiteral("memberChoice")));
    // Down in the member combo picks a member without the mouse.
    fixture.press(Qt::Key_Down);
    QVERIFY(tabTo(QStringLiteral("lineDescription")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Uniform"));
    fixture.press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45.00"));
    // Return adds the line and puts focus back on the description for the next line.
    fixture.press(Qt::Key_Return);
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "linesGrid")->rowCount(), 1);
    QCOMPARE(SetupFixture::focusedName(), QStringLiteral("lineDescription"));
    // Alt+F books the invoice. The window then switches to the overview, index 0.
    fixture.press(Qt::Key_F, Qt::AltModifier);
    auto* grid = SetupFixture::find<QTableWidget>(window, "invoicesGrid");
    QTRY_COMPARE_WITH_TIMEOUT(grid->rowCount(), 1, 30000);
    QCOMPARE(tabs->currentIndex(), 0);
    // A single line of 45.00 on the receivable.
    QCOMPARE(fixture.saldo(211), 45.0);

    // The overview: Tab reaches every filter and the buttons and comes round again; the
    // arrows choose an invoice, which enables printing and crediting.
    QVERIFY(tabTo(QStringLiteral("invoicesGrid")));
    fixture.press(Qt::Key_Down);
    // Selecting a row with Down is enough to enable crediting.
    QVERIFY(SetupFixture::find<QPushButton>(window, "creditButton")->isEnabled());
    fixture.saveLook("facturen-overzicht.png");
    QStringList stops;
    // Tab is pressed until focus comes back to the grid, at most 30 times, collecting each widget
    // passed. The list holds the full Tab cycle of the overview.
    for (int i = 0; i < 30; ++i) {
        fixture.press(Qt::Key_Tab);
        if (SetupFixture::focusedName() == u"invoicesGrid")
            break;
        stops << SetupFixture::focusedName();
    }
    for (const char* name : {"statusFilter", "debtorFilter", "periodFrom", "periodTo",
                             "printButton", "creditButton", "closeButton"})
        QVERIFY2(stops.contains(QLatin1String(name)), qPrintable(stops.join(u' ')));
    // Focus came back round to the grid within 30 presses.
    QCOMPARE(SetupFixture::focusedName(), QStringLiteral("invoicesGrid"));

    // The mail texts: Tab leaves a text for the next field and writes no tab into it.
    fixture.press(Qt::Key_T, Qt::AltModifier);
    QCOMPARE(tabs->currentIndex(), 3);
    QVERIFY(tabTo(QStringLiteral("invoiceBody")));
    const QString body = SetupFixture::find<QPlainTextEdit>(window, "invoiceBody")->toPlainText();
    // Tab in the body moves focus on instead of inserting a tab character, so the text must be
    // unchanged afterwards.
    fixture.press(Qt::Key_Tab);
    QVERIFY(SetupFixture::focusedName() != u"invoiceBody");
    QCOMPARE(SetupFixture::find<QPlainTextEdit>(window, "invoiceBody")->toPlainText(), body);
    fixture.saveLook("facturen-toetsenbord.png");

    // Escape closes the window.
    fixture.press(Qt::Key_Escape);
    // After Escape the shell frame shows the main window again.
    QCOMPARE(fixture.shell->frame().currentPage(), &fixture.mainWindow());
}

QTEST_MAIN(TestInvoicesWindow)
#include "test_invoices_window.moc"
