#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "core/invoicemail/invoice_sending.h"
#include "core/invoices/invoice_store.h"
#include "core/mail/mail_password_store.h"
#include "core/store/statement.h"
#include "support/fake_smtp_server.h"
#include "support/temp_administration.h"

// Booking, writing and mailing invoices one at a time, against a real SMTP server on
// 127.0.0.1: whatever stops the run, each invoice it booked is whole and the lists say what
// became of it.
class TestInvoiceSending : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so no test touches the platform secret store for a mail
    // password.
    void initTestCase() { MailPasswordStore::setUseSecretStore(false); }
    void everyInvoiceEndsBookedAndAccountedFor_data();
    void everyInvoiceEndsBookedAndAccountedFor();
    void runWithoutMailBooksInBatchesAndWritesEveryPdf_data();
    void runWithoutMailBooksInBatchesAndWritesEveryPdf();
    void remindersAreKeptBesideTheMailing();
    void hostileNameStaysInsideTheSubject();
    void textsKeepWhatWasStoredAndFallBackWhenEmptied();

private:
    // A draft with one line of 2500 cents on account 702, dated today, so the numbers booking
    // assigns carry the current year.
    static Invoice draft(const QString& name, const QString& email)
    {
        Invoice invoice;
        invoice.debtor.name = name;
        invoice.debtor.email = email;
        invoice.invoiceDate = QDate::currentDate();
        invoice.lines = {{QStringLiteral("Advertentie"), Money::fromCents(2500), 702, 0}};
        return invoice;
    }

    static QList<Invoice> three()
    {
        return {draft(QStringLiteral("Albers"), QStringLiteral("albers@example.nl")),
                draft(QStringLiteral("Bos"), QStringLiteral("weg@example.nl")),
                draft(QStringLiteral("Claes"), QString())};
    }

    // Returns the first column of the first row as an int, or -1 when no row comes back, so a
    // broken query fails the comparison instead of reading as 0.
    static int count(TempAdministration& adm, const QString& sql)
    {
        Statement st(adm.data.Database1.handle(), sql);
        return st.step() ? int(st.columnInt64(0)) : -1;
    }

    // Mail is on only for a positive port; 0 means a run without mail. writePdf writes a PDF
    // header line to the requested file, or fails when pdfWorks is false or the file cannot be
    // opened.
    static InvoiceSending::Options options(const QString& folder, int port, bool pdfWorks = true)
    {
        InvoiceSending::Options options;
        options.mail = port > 0;
        options.account.server = QStringLiteral("127.0.0.1");
        options.account.port = port;
        options.account.senderAddress = QStringLiteral("kas@example.nl");
        options.texts = InvoiceMailTexts::defaults(QStringLiteral("Crescendo"));
        options.folder = folder;
        options.writePdf = [pdfWorks](const Invoice&, const QString& fileName) {
            QFile file(fileName);
            if (!pdfWorks || !file.open(QIODevice::WriteOnly))
                return Result::failure(QStringLiteral("De schijf is vol."));
            file.write("%PDF-1.4\n");
            return Result::success();
        };
        return options;
    }

    // The spy connects before start, so a finish emitted at once is still caught; wait runs the
    // event loop for up to 60 seconds. The run's Result is the first argument of the first
    // emission.
    static Result run(InvoiceSending& sending, const QList<Invoice>& invoices,
                      const InvoiceSending::Options& options)
    {
        QSignalSpy finished(&sending, &InvoiceSending::finished);
        sending.start(invoices, options);
        if (!finished.wait(60000))
            return Result::failure(QStringLiteral("run did not finish"));
        return finished.first().first().value<Result>();
    }
};

void TestInvoiceSending::everyInvoiceEndsBookedAndAccountedFor_data()
{
    // good uses the fake server, none gives port 0 and so no mail, closed gives port 1, where no
    // server is expected.
    QTest::addColumn<QString>("server"); // "good", "none" (no mail) or "closed"
    QTest::addColumn<bool>("pdfWorks");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("booked");
    QTest::addColumn<int>("mailed");
    QTest::addColumn<int>("notMailed");
    QTest::addColumn<int>("toPrint");
    // Bos's address is refused by the server: that concerns Bos only.
    QTest::newRow("one address refused") << "good" << true << true << 3 << 1 << 1 << 1;
    QTest::newRow("no mail server: all on paper") << "none" << true << true << 3 << 0 << 0 << 3;
    // A server that cannot be reached would refuse the next ones too: the run ends after the
    // first, which stays booked and is reported as not mailed.
    QTest::newRow("server unreachable") << "closed" << true << false << 1 << 0 << 1 << 0;
    // A PDF failure ends the run after the first invoice, which stays booked but is neither mailed
    // nor listed for print.
    QTest::newRow("PDF cannot be written") << "good" << false << false << 1 << 0 << 0 << 0;
}

void TestInvoiceSending::everyInvoiceEndsBookedAndAccountedFor()
{
    QFETCH(QString, server);
    QFETCH(bool, pdfWorks);
    QFETCH(bool, ok);
    QFETCH(int, booked);
    QFETCH(int, mailed);
    QFETCH(int, notMailed);
    QFETCH(int, toPrint);
    FakeSmtpServer smtp({QStringLiteral("--reject"), QStringLiteral("weg@example.nl")});
    QVERIFY(smtp.port());
    TempAdministration adm;
    InvoiceSending sending(adm.data, adm.ledger);
    const int port = server == u"good" ? smtp.port() : server == u"closed" ? 1 : 0;
    const Result result = run(
        sending, three(), options(adm.dir.filePath(QStringLiteral("facturen")), port, pdfWorks));
    QCOMPARE(bool(result), ok);
    QCOMPARE(sending.booked().size(), booked);
    QCOMPARE(sending.mailed().size(), mailed);
    QCOMPARE(sending.notMailed().size(), notMailed);
    QCOMPARE(sending.toPrint().size(), toPrint);
    // Only booked invoices have a non-empty Nummer; the count comes from the database to match
    // what the run reports.
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM facturen WHERE Nummer IS NOT NULL "
                                       "AND Nummer <> ''")),
             booked);
    // No draft stays behind, and each booked invoice has its receivable of the whole total.
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM facturen")), booked);
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM teontvangen")), booked);
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM mailtjes")), mailed);
    QCOMPARE(int(smtp.messages().size()), mailed);
    const QString summary = sending.summary();
    // Invoices never reached appear in the summary as Niet behandeld with the shortfall, e.g. 3 -
    // 1 = 2 when the run ends after the first.
    if (booked < 3)
        QVERIFY2(summary.contains(QStringLiteral("Niet behandeld (%1)").arg(3 - booked)),
                 qPrintable(summary));
    // The PDF of each booked invoice exists exactly when writing works.
    for (const Invoice& invoice : sending.booked())
        QCOMPARE(QFile::exists(sending.pdfFile(invoice)), pdfWorks);
    // The invoices themselves keep which were mailed, when and to whom, also after the run.
    QStringList mailedNumbers;
    for (const Invoice& invoice : sending.mailed())
        mailedNumbers << invoice.number;
    // For each stored invoice, mailedAt is set only if the run mailed it, mailedTo then holds the
    // debtor's address, and no reminder is recorded yet.
    for (const Invoice& invoice : InvoiceStore(adm.data.Database1).list({})) {
        QCOMPARE(invoice.mailedAt.isValid(), mailedNumbers.contains(invoice.number));
        QCOMPARE(invoice.mailedTo, invoice.mailedAt.isValid() ? invoice.debtor.email : QString());
        QVERIFY(!invoice.remindedAt.isValid());
    }
}

// One invoice is mailed, then gets two reminders after the debtor's address changes. The mailing
// keeps its first time and address, the reminders count up to 2 with the newer address and a time
// no earlier than the mailing, and mailtjes holds all three messages.
void TestInvoiceSending::remindersAreKeptBesideTheMailing()
{
    FakeSmtpServer smtp;
    QVERIFY(smtp.port());
    TempAdministration adm;
    InvoiceSending sending(adm.data, adm.ledger);
    InvoiceSending::Options mail =
        options(adm.dir.filePath(QStringLiteral("facturen")), smtp.port());
    // Lower bound for mailedAt, with one second of slack.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(
        run(sending, {draft(QStringLiteral("Albers"), QStringLiteral("albers@example.nl"))}, mail));
    Invoice invoice = sending.mailed().first();
    QCOMPARE(invoice.mailedTo, "albers@example.nl");
    // The debtor gave another address before the reminders.
    invoice.debtor.email = QStringLiteral("a.albers@example.nl");
    // With only the kind changed, the next runs send reminders for the invoice already booked.
    mail.kind = InvoiceMailTexts::Kind::Reminder;
    QVERIFY(run(sending, {invoice}, mail));
    QVERIFY(run(sending, {invoice}, mail));
    InvoiceStore store(adm.data.Database1);
    Invoice stored;
    QVERIFY(store.load(invoice.id, &stored));
    QVERIFY(stored.mailedAt >= before && stored.mailedAt <= QDateTime::currentDateTime());
    QCOMPARE(stored.mailedTo, "albers@example.nl");
    QCOMPARE(stored.reminders, 2);
    QCOMPARE(stored.remindedTo, "a.albers@example.nl");
    QVERIFY(stored.remindedAt >= stored.mailedAt);
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM mailtjes")), 3);
    // Only a booked invoice has a mailing to keep.
    Invoice draftOnly = draft(QStringLiteral("Bos"), QStringLiteral("bos@example.nl"));
    QVERIFY(store.saveDraft(draftOnly));
    QVERIFY(!store.recordMailing(draftOnly.id, false, QDateTime::currentDateTime(),
                                 QStringLiteral("bos@example.nl")));
}

// The debtor name carries CR LF and a Bcc header; placed in the subject through <debiteur>, it
// must not start a header line of its own, and the subject stored in mailtjes must hold no line
// feed.
void TestInvoiceSending::hostileNameStaysInsideTheSubject()
{
    FakeSmtpServer smtp;
    QVERIFY(smtp.port());
    TempAdministration adm;
    InvoiceSending sending(adm.data, adm.ledger);
    InvoiceSending::Options hostile =
        options(adm.dir.filePath(QStringLiteral("facturen")), smtp.port());
    hostile.texts.invoiceSubject = QStringLiteral("Factuur <factuurnummer> voor <debiteur>");
    const QString name = QStringLiteral("Smit\r\nBcc: iedereen@example.nl");
    QVERIFY(run(sending, {draft(name, QStringLiteral("smit@example.nl"))}, hostile));
    QCOMPARE(smtp.messages().size(), 1);
    const QByteArray mail = smtp.messages().first();
    // Headers end at the first blank line, CR LF CR LF; only that part is searched for a Bcc line.
    const QByteArray headers = mail.left(mail.indexOf("\r\n\r\n"));
    QVERIFY2(!headers.contains("\nBcc:"), headers.constData());
    QVERIFY(headers.contains("Subject:"));
    Statement st(adm.data.Database1.handle(), QStringLiteral("SELECT Monderwerp FROM mailtjes"));
    QVERIFY(st.step());
    QVERIFY(!st.column(0).toString().contains(u'\n'));
}

// A fresh administration loads the defaults for the given name. After saving, the changed reminder
// subject is kept while a body of only spaces loads as the default body.
void TestInvoiceSending::textsKeepWhatWasStoredAndFallBackWhenEmptied()
{
    TempAdministration adm;
    InvoiceMailTexts texts =
        InvoiceMailTexts::load(adm.data.Database1, QStringLiteral("Crescendo"));
    QCOMPARE(texts, InvoiceMailTexts::defaults(QStringLiteral("Crescendo")));
    texts.reminderSubject = QStringLiteral("Nog te betalen: <openstaand>");
    texts.invoiceBody = QStringLiteral("   ");
    QVERIFY(texts.save(adm.data.Database1));
    const InvoiceMailTexts loaded =
        InvoiceMailTexts::load(adm.data.Database1, QStringLiteral("Crescendo"));
    QCOMPARE(loaded.reminderSubject, QStringLiteral("Nog te betalen: <openstaand>"));
    // An emptied text would mail nothing: the default stands in.
    QCOMPARE(loaded.invoiceBody,
             InvoiceMailTexts::defaults(QStringLiteral("Crescendo")).invoiceBody);
}

// Sizes follow BatchSize. Several batches: all 2·batch+5 booked. Stopped: exactly one batch
// booked. Refusal at index batch+3 of 2·batch: the first batch and the three before it, batch+3 in
// all, stay booked and the run fails. No PDF: all batch-2 booked, each listed without a PDF.
void TestInvoiceSending::runWithoutMailBooksInBatchesAndWritesEveryPdf_data()
{
    QTest::addColumn<int>("invoices");
    QTest::addColumn<int>("refused"); // index of an invoice that cannot be booked, or -1
    QTest::addColumn<bool>("stop");   // "Stop" while the first batch is booked
    QTest::addColumn<bool>("pdfWorks");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("booked");
    constexpr int batch = InvoiceSending::BatchSize;
    QTest::newRow("several batches")
        << 2 * batch + 5 << -1 << false << true << true << 2 * batch + 5;
    QTest::newRow("stopped after the first batch")
        << 2 * batch + 5 << -1 << true << true << true << batch;
    // The batch that holds it is booked one at a time: those before it stay booked.
    QTest::newRow("one in the second batch refused")
        << 2 * batch << batch + 3 << false << true << false << batch + 3;
    // Within one batch, so how far the PDFs got before the next batch does not matter.
    QTest::newRow("no PDF can be written")
        << batch - 2 << -1 << false << false << false << batch - 2;
}

// Without mail the run books a batch per transaction while other threads write the PDFs: the
// numbers still follow the list, every booked invoice ends with its PDF or is listed without
// one, nothing unbooked leaves a draft, and a stop waits for the PDFs of what was booked.
void TestInvoiceSending::runWithoutMailBooksInBatchesAndWritesEveryPdf()
{
    QFETCH(int, invoices);
    QFETCH(int, refused);
    QFETCH(bool, stop);
    QFETCH(bool, pdfWorks);
    QFETCH(bool, ok);
    QFETCH(int, booked);
    TempAdministration adm;
    QList<Invoice> list;
    // Names are Lid 000, Lid 001 and so on, padded to three digits, so booked order can be checked
    // against the list.
    for (int i = 0; i < invoices; ++i) {
        list << draft(QStringLiteral("Lid %1").arg(i, 3, 10, QLatin1Char('0')), QString());
        if (i == refused)
            list.last().lines.first().incomeAccount = 101; // a bank account: no income
    }
    InvoiceSending sending(adm.data, adm.ledger);
    // stop runs at the first progress signal, with sending as context; the data then expects
    // exactly one batch booked.
    if (stop)
        connect(&sending, &InvoiceSending::progress, &sending, &InvoiceSending::stop);
    const Result result =
        run(sending, list, options(adm.dir.filePath(QStringLiteral("facturen")), 0, pdfWorks));
    QCOMPARE(bool(result), ok);
    QCOMPARE(sending.wasStopped(), stop);
    QCOMPARE(sending.booked().size(), booked);
    QCOMPARE(sending.handledCount(), booked);
    QCOMPARE(sending.toPrint().size(), pdfWorks ? booked : 0);
    QCOMPARE(sending.withoutPdf().size(), pdfWorks ? 0 : booked);
    for (int i = 0; i < booked; ++i) {
        const Invoice& invoice = sending.booked()[i];
        QCOMPARE(invoice.debtor.name, list[i].debtor.name);
        // Numbers follow list order as year-NNNN from 0001; the sixth invoice, i = 5, gets
        // year-0006.
        QCOMPARE(invoice.number, QStringLiteral("%1-%2")
                                     .arg(QDate::currentDate().year())
                                     .arg(i + 1, 4, 10, QLatin1Char('0')));
        QCOMPARE(QFile::exists(sending.pdfFile(invoice)), pdfWorks);
    }
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM facturen")), booked);
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM teontvangen")), booked);
    const QString summary = sending.summary();
    // The error of a refused run names the debtor of the refused invoice.
    if (refused >= 0)
        QVERIFY2(result.error.contains(list[refused].debtor.name), qPrintable(result.error));
    // Zonder PDF is matched with its count but without the closing bracket.
    if (!pdfWorks)
        QVERIFY2(summary.contains(QStringLiteral("Zonder PDF (%1").arg(booked)),
                 qPrintable(summary));
    if (booked < invoices)
        QVERIFY2(summary.contains(QStringLiteral("Niet behandeld (%1)").arg(invoices - booked)),
                 qPrintable(summary));
}

QTEST_MAIN(TestInvoiceSending)
#include "test_invoice_sending.moc"
