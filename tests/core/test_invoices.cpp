// Invoices: the RF reference, the EPC QR payload and code, numbering without gaps, booking,
// credit notes, payments in part and in excess, the list, the contribution proposal and the
// file upgrade that brings the tables.
#include "core/backup/administration_backup.h"
#include "core/backup/administration_restore.h"
#include "core/books/clean_slate.h"
#include "core/data/administration_extensions.h"
#include "core/data/administration_file.h"
#include "core/invoices/contribution_invoices.h"
#include "core/invoices/creditor_reference.h"
#include "core/invoices/epc_qr_payload.h"
#include "core/invoices/invoice_merge_fields.h"
#include "core/invoices/invoice_number_marks.h"
#include "core/invoices/invoice_numbering.h"
#include "core/invoices/qr_code.h"
#include "support/invoice_books.h"
#include "support/temp_administration.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <sqlite3.h>

using namespace InvoiceBooks;

namespace {

// Fixed invoice date shared by the tests. Expected numbers such as "2026-0001" follow from its
// year, and due dates are checked against it: 30 days is the default term in booking, and 14 days
// comes from the contribution settings.
const QDate Day(2026, 3, 2);

// Sums the Bedrag column of teontvangen through the database's fx_cents function into Money, so it
// can be compared with account balances. COALESCE turns an empty table into 0. A step that yields
// no row gives a default Money.
Money receivableTotal(Database& db)
{
    Statement st(db.handle(), QStringLiteral("SELECT COALESCE(SUM(fx_cents(Bedrag)), 0) FROM "
                                             "teontvangen"));
    return st.step() ? Money::fromCents(st.columnInt64(0)) : Money();
}

// Returns the first column of the first row as an int, or -1 when no row comes back. A lookup such
// as SELECT Mrt for a missing member therefore never passes a comparison with 0 or 1.
int count(Database& db, const QString& sql)
{
    Statement st(db.handle(), sql);
    return st.step() ? int(st.columnInt64(0)) : -1;
}

// Reads the invoice again from the database instead of trusting the copy a call returned. The load
// result is ignored. A failed load leaves a default Invoice, and its fields then fail the
// comparisons that follow.
Invoice reloaded(Database& db, qint64 id)
{
    Invoice invoice;
    InvoiceStore(db).load(id, &invoice);
    return invoice;
}

// Base payload for the QR tests; each refusal row changes one field of it. The reference is made
// from the digits of invoice number 2026-0001. The amount of 12550 cents must come out as
// "EUR125.50".
EpcQrPayload examplePayload()
{
    EpcQrPayload p;
    p.name = QStringLiteral("Muziekvereniging Harmonie Excelsior");
    p.iban = QStringLiteral("NL91 ABNA 0417 1643 00");
    p.amount = Money::fromCents(12550);
    p.reference = CreditorReference::make(QStringLiteral("20260001"));
    p.information = QStringLiteral("Factuur 2026-0001");
    return p;
}

} // namespace

// Each private slot is one test. QtTest runs a slot that has a matching _data slot once per row of
// that table, fetching the columns with QFETCH.
class TestInvoices : public QObject
{
    Q_OBJECT

private slots:
    void creditorReferences_data();
    void creditorReferences();
    void referencesAreMadeAndFound();
    void qrPayloadReadsBack();
    void qrPayloadRefusals_data();
    void qrPayloadRefusals();
    void qrCodeDecodesWithZbar();
    void numbersRunPerYearWithoutGaps();
    void bookedInvoiceStaysAsBooked();
    void bookingMakesLinesAndReceivable();
    void paymentsInPartWholeAndExcess_data();
    void paymentsInPartWholeAndExcess();
    void creditNotes_data();
    void creditNotes();
    void listFiltersAndTotalOpen();
    void contributionProposal();
    void reminderPlaceholders();
    void olderFileIsUpgradedInPlace();
    void backupCarriesInvoices();
    void mailingRecordComesToOlderFiles_data();
    void mailingRecordComesToOlderFiles();
    void restoreNeverGivesANumberAgain_data();
    void restoreNeverGivesANumberAgain();
    void cleanSlateLeavesEveryInvoiceReadingAsBefore_data();
    void cleanSlateLeavesEveryInvoiceReadingAsBefore();
};

// Each row pairs a reference with whether isValid must accept it. Grouping spaces, lower case and
// leading zeros in the body are accepted. One changed or swapped character is rejected. So are
// empty text, the prefix alone, another prefix, hyphens and a body repeated to 28 characters.
void TestInvoices::creditorReferences_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("valid");
    // The examples of the standard's documentation, as printed and as sent.
    QTest::newRow("voorbeeld") << "RF18539007547034" << true;
    QTest::newRow("voorbeeld in groepen") << "RF18 5390 0754 7034" << true;
    QTest::newRow("voorbeeld met nullen") << "RF18000000000539007547034" << true;
    QTest::newRow("kleine letters") << "rf45g72uur" << true;
    QTest::newRow("letters") << "RF45G72UUR" << true;
    QTest::newRow("kort") << "RF6518K5" << true;
    QTest::newRow("cijfers") << "RF712348231" << true;
    // One character wrong anywhere is found, as mod 97 promises.
    QTest::newRow("laatste cijfer") << "RF18539007547035" << false;
    QTest::newRow("eerste cijfer") << "RF18639007547034" << false;
    QTest::newRow("controlegetal") << "RF19539007547034" << false;
    QTest::newRow("omgewisseld") << "RF18539007547043" << false;
    QTest::newRow("letter") << "RF45G72UUS" << false;
    // Not of the form.
    QTest::newRow("leeg") << "" << false;
    QTest::newRow("zonder referentie") << "RF18" << false;
    QTest::newRow("geen RF") << "NL18539007547034" << false;
    QTest::newRow("teken") << "RF18-5390-0754-7034" << false;
    QTest::newRow("te lang") << "RF18539007547034539007547034" << false;
}

// isValid alone decides each row; nothing is normalised in the test itself.
void TestInvoices::creditorReferences()
{
    QFETCH(QString, reference);
    QFETCH(bool, valid);
    QCOMPARE(CreditorReference::isValid(reference), valid);
}

// make puts RF and two check digits before the body and upper-cases letters, so "g72uur" becomes
// "RF45G72UUR". printed splits a reference into groups of four for display.
void TestInvoices::referencesAreMadeAndFound()
{
    QCOMPARE(CreditorReference::make(QStringLiteral("539007547034")), "RF18539007547034");
    QCOMPARE(CreditorReference::make(QStringLiteral("g72uur")), "RF45G72UUR");
    QCOMPARE(CreditorReference::make(QString()), QString());
    // A 22-digit body would give 26 characters, one more than the 25-character reference accepted
    // in the validity rows, so make returns an empty string instead of a reference.
    QCOMPARE(CreditorReference::make(QStringLiteral("1234567890123456789012")), QString());
    QCOMPARE(CreditorReference::printed(QStringLiteral("RF18539007547034")), "RF18 5390 0754 7034");
    // Every number's reference is valid, including a check of 02..09 (leading zero).
    for (int sequence = 1; sequence <= 300; ++sequence) {
        const QString ref = CreditorReference::make(
            InvoiceNumbering::digits(InvoiceNumbering::format(2026, sequence)));
        QVERIFY2(CreditorReference::isValid(ref), qPrintable(ref));
    }
    // Found however it is typed; words after it may happen to check too.
    QVERIFY(CreditorReference::findIn(QStringLiteral("betaling rf18 5390 0754 7034 dank u"))
                .contains("RF18539007547034"));
    QVERIFY(CreditorReference::findIn(QStringLiteral("RF18539007547034 factuur maart"))
                .contains("RF18539007547034"));
    QVERIFY(CreditorReference::findIn(QStringLiteral("perfect RF45G72UUR")).contains("RF45G72UUR"));
    // A reference whose check fails gives no candidate at all, so findIn keeps only references
    // that pass the same mod 97 check.
    QCOMPARE(CreditorReference::findIn(QStringLiteral("RF18539007547035")), QStringList());
}

// Builds the payload and checks the split elements by position. It then parses the bytes back to
// prove that build and parse agree.
void TestInvoices::qrPayloadReadsBack()
{
    const EpcQrPayload payload = examplePayload();
    QByteArray bytes;
    QVERIFY(payload.build(&bytes));
    const QList<QByteArray> lines = bytes.split('\n');
    // Twelve elements with information set. Element 4 is empty, the IBAN at element 6 has its
    // spaces removed, and the amount at element 7 is written as EUR with a point and two decimals.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.mid(0, 4), (QList<QByteArray>{"BCD", "002", "1", "SCT"}));
    QCOMPARE(lines[4], QByteArray());
    QCOMPARE(lines[6], "NL91ABNA0417164300");
    QCOMPARE(lines[7], "EUR125.50");
    QCOMPARE(lines[9], payload.reference.toLatin1());
    // Element 10 stays empty when a reference is given; the information follows it as the last
    // element.
    QCOMPARE(lines[10], QByteArray());
    EpcQrPayload read;
    QVERIFY(EpcQrPayload::parse(bytes, &read));
    QCOMPARE(read.name, payload.name);
    QCOMPARE(read.amount, payload.amount);
    QCOMPARE(read.reference, payload.reference);
    QCOMPARE(read.information, payload.information);
    // Without information the trailing empty lines are left out; an empty amount stays.
    EpcQrPayload bare = payload;
    bare.information.clear();
    bare.amount = Money();
    QVERIFY(bare.build(&bytes));
    QCOMPARE(bytes.split('\n').size(), 10);
    QVERIFY(EpcQrPayload::parse(bytes, &read));
    // parse turns an empty amount field into a default Money instead of refusing it.
    QCOMPARE(read.amount, Money());
}

// Each row names the field to change, the bad value and a word the error text must contain. "both"
// puts free text beside the reference that is still set. 71 characters is one past the 70 in the
// message. 140 euro signs take 3 UTF-8 bytes each, so 420 bytes, past 331. 100000000000 cents and
// -1 cent are both out of range.
void TestInvoices::qrPayloadRefusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("geen naam") << "name"
                               << ""
                               << "naam";
    QTest::newRow("naam te lang") << "name" << QString(71, u'a') << "70";
    QTest::newRow("IBAN fout") << "iban"
                               << "NL91ABNA0417164301"
                               << "IBAN";
    QTest::newRow("kenmerk fout") << "reference"
                                  << "RF18539007547035"
                                  << "betalingskenmerk";
    QTest::newRow("kenmerk en tekst") << "both"
                                      << "contributie"
                                      << "samen";
    QTest::newRow("regeleinde") << "information"
                                << "a\nb"
                                << "regeleinde";
    QTest::newRow("te veel bytes") << "text" << QString(140, u'€') << "331";
    QTest::newRow("bedrag te hoog") << "amount"
                                    << "100000000000"
                                    << "bereik";
    QTest::newRow("bedrag negatief") << "amount"
                                     << "-1"
                                     << "bereik";
}

// The rows are applied to a copy of the example payload, so each refusal comes from the one field
// changed.
void TestInvoices::qrPayloadRefusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    EpcQrPayload payload = examplePayload();
    if (field == u"name")
        payload.name = value;
    else if (field == u"iban")
        payload.iban = value;
    else if (field == u"reference")
        payload.reference = value;
    else if (field == u"both")
        payload.text = value;
    else if (field == u"text")
        payload.text = value, payload.reference.clear();
    else if (field == u"information")
        payload.information = value;
    else
        payload.amount = Money::fromCents(value.toLongLong());
    // A marker value in the output buffer. The final comparison proves that a refused build leaves
    // the buffer untouched.
    QByteArray bytes = "ongewijzigd";
    const Result built = payload.build(&bytes);
    QVERIFY(!built);
    QVERIFY2(built.error.contains(message), qPrintable(built.error));
    QCOMPARE(bytes, "ongewijzigd");
}

// The accented name makes the payload non-ASCII. This checks that bytes survive encoding into a QR
// symbol and decoding by an outside reader.
void TestInvoices::qrCodeDecodesWithZbar()
{
    EpcQrPayload payload = examplePayload();
    payload.name = QStringLiteral("Vereniging Ëlan & Zoën");
    QByteArray bytes;
    QVERIFY(payload.build(&bytes));
    QrCode code;
    QVERIFY(QrCode::encode(bytes, &code));
    // 21 modules per side is the smallest QR symbol size, so a smaller result would mean encode
    // produced no real symbol.
    QVERIFY(code.size() >= 21);
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Encoding is still checked on machines without zbarimg; only the decoding round trip is
    // skipped.
    if (zbar.isEmpty())
        QSKIP("zbarimg (zbar-tools) is niet geïnstalleerd");
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("qr.png"));
    QVERIFY(code.image(4).save(png));
    QProcess process;
    // --raw and -q reduce the output to the decoded data. -Sbinary asks zbarimg to pass the bytes
    // on without converting their character set, so the UTF-8 name can be compared byte for byte.
    process.start(zbar,
                  {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), png});
    QVERIFY(process.waitForFinished(20000));
    QByteArray decoded = process.readAllStandardOutput();
    // zbarimg ends its output with a newline. It is removed only when the payload itself does not
    // end with one, so a payload ending in a newline is still compared whole.
    if (decoded.endsWith('\n') && !bytes.endsWith('\n'))
        decoded.chop(1);
    QCOMPARE(decoded, bytes);
    EpcQrPayload read;
    QVERIFY(EpcQrPayload::parse(decoded, &read));
    QCOMPARE(read.name, payload.name);
}

// The first draft is removed before any booking, and the second is booked after a newer draft. The
// number therefore comes from the moment of booking, not from saving the draft.
void TestInvoices::numbersRunPerYearWithoutGaps()
{
    TempAdministration adm;
    InvoiceStore store(adm.data.Database1);
    // A draft thrown away never had a number; booking order decides, not the order of making.
    Invoice thrownAway = draft(Day, {1000});
    QVERIFY(store.saveDraft(thrownAway));
    Invoice later = draft(Day, {2000});
    QVERIFY(store.saveDraft(later));
    QVERIFY(store.removeDraft(thrownAway.id));
    // booked, from the test support, saves and books a draft in one step. Its number is the first
    // of 2026 although two drafts were saved before it.
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {500})).number, "2026-0001");
    Invoice second;
    QVERIFY(InvoiceBooking(adm.data, adm.ledger).book(later.id, &second));
    QCOMPARE(second.number, "2026-0002");
    // A 2027 date starts its own sequence at 0001 without affecting the 2026 count.
    QCOMPARE(booked(adm.data, adm.ledger, draft(QDate(2027, 1, 3), {500})).number, "2027-0001");
    // A credit note takes the next number of its own year.
    Invoice note;
    QVERIFY(InvoiceBooking(adm.data, adm.ledger).credit(second.id, Day.addDays(1), &note));
    QCOMPARE(note.number, "2026-0003");
    // Booking again is refused and gives no number.
    QVERIFY(!InvoiceBooking(adm.data, adm.ledger).book(later.id));
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {700})).number, "2026-0004");
    // A refused booking (no such account) leaves no number behind.
    Invoice wrong = draft(Day, {700});
    QVERIFY(store.saveDraft(wrong));
    // Account 799 is written straight into the draft's lines, bypassing saveDraft, so only booking
    // itself can refuse it. The next number being 0005 and the draft still being Draft show that
    // the failed booking took neither a number nor a status.
    QVERIFY(adm.data.Database1.exec(
        QStringLiteral("UPDATE facturregels SET Rekening = 799 WHERE FactuurId = %1")
            .arg(wrong.id)));
    QVERIFY(!InvoiceBooking(adm.data, adm.ledger).book(wrong.id));
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {700})).number, "2026-0005");
    QCOMPARE(reloaded(adm.data.Database1, wrong.id).status, InvoiceStatus::Draft);
}

// A booked invoice cannot be removed, or saved back as a draft with a changed line, through
// InvoiceStore.
void TestInvoices::bookedInvoiceStaysAsBooked()
{
    TempAdministration adm;
    Database& db = adm.data.Database1;
    Invoice invoice = booked(adm.data, adm.ledger, draft(Day, {1000, 250}));
    QVERIFY(invoice.id > 0);
    InvoiceStore store(db);
    QVERIFY(!store.removeDraft(invoice.id));
    Invoice changed = invoice;
    changed.number.clear();
    changed.status = InvoiceStatus::Draft;
    changed.lines[0].amount = Money::fromCents(1);
    QVERIFY(!store.saveDraft(changed));
    // Whoever writes to the file directly is refused too.
    for (const QString& sql :
         {QStringLiteral("UPDATE facturen SET Totaal = 1 WHERE FactuurId = %1"),
          QStringLiteral("UPDATE facturen SET Status = 'concept' WHERE FactuurId = %1"),
          QStringLiteral("DELETE FROM facturen WHERE FactuurId = %1"),
          QStringLiteral("UPDATE facturregels SET Bedrag = 1 WHERE FactuurId = %1"),
          QStringLiteral("DELETE FROM facturregels WHERE FactuurId = %1")})
        QVERIFY2(!db.exec(sql.arg(invoice.id)), qPrintable(sql));
    // After every refused attempt the invoice still totals 1000 + 250 = 1250 cents and keeps its
    // original lines.
    QCOMPARE(reloaded(db, invoice.id).total(), Money::fromCents(1250));
    QCOMPARE(reloaded(db, invoice.id).lines, invoice.lines);
}

// The invoice has three lines: 10000 + 2550 - 550 = 12000 cents. The negative line is allowed
// because the total is above zero.
void TestInvoices::bookingMakesLinesAndReceivable()
{
    TempAdministration adm;
    Database& db = adm.data.Database1;
    const Money before702 = adm.ledger.accountBalance(702);
    Invoice invoice = booked(adm.data, adm.ledger, draft(Day, {10000, 2550, -550}));
    QVERIFY(invoice.id > 0);
    QCOMPARE(invoice.status, InvoiceStatus::Open);
    QCOMPARE(invoice.total(), Money::fromCents(12000));
    QCOMPARE(invoice.open, invoice.total());
    QCOMPARE(invoice.reference, CreditorReference::make(QStringLiteral("20260001")));
    QCOMPARE(invoice.dueDate, Day.addDays(30)); // the default term
    // Booking makes one journal entry per invoice line, so three numbers. Each goes from 702 to
    // 211 with the description "Factuur <number> <debtor>".
    QCOMPARE(invoice.journalNumbers(), (QList<int>{1, 2, 3}));
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM journaal WHERE Vanrekening = 702 AND "
                                      "Naarrekening = 211 AND Omschrijving = 'Factuur 2026-0001 "
                                      "Sponsor B.V.'")),
             3);
    // 211 rises by the full 12000 while 702 falls by the same amount. teontvangen holds a single
    // row for the whole invoice, not one row per line.
    QCOMPARE(adm.ledger.accountBalance(211), Money::fromCents(12000));
    QCOMPARE(adm.ledger.accountBalance(702) - before702, Money::fromCents(-12000));
    QCOMPARE(receivableTotal(db), Money::fromCents(12000));
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM teontvangen")), 1);
    // A draft that does not add up to more than zero is refused before anything is stored.
    Invoice nothing = draft(Day, {500, -500});
    QVERIFY(!InvoiceStore(db).saveDraft(nothing));
    QCOMPARE(nothing.id, 0);
}

// Amounts in cents paid one after another on an invoice of 10000, with the status and open amount
// expected afterwards. Paying 10500 leaves -500 open and still counts as Paid.
void TestInvoices::paymentsInPartWholeAndExcess_data()
{
    QTest::addColumn<QList<qint64>>("payments");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("open");
    QTest::newRow("deel") << QList<qint64>{4000} << int(InvoiceStatus::PartlyPaid) << qint64(6000);
    QTest::newRow("twee delen") << QList<qint64>{4000, 6000} << int(InvoiceStatus::Paid)
                                << qint64(0);
    QTest::newRow("geheel") << QList<qint64>{10000} << int(InvoiceStatus::Paid) << qint64(0);
    QTest::newRow("te veel") << QList<qint64>{10500} << int(InvoiceStatus::Paid) << qint64(-500);
}

// Every payment is settled on account 101 five days after the invoice date.
void TestInvoices::paymentsInPartWholeAndExcess()
{
    QFETCH(QList<qint64>, payments);
    QFETCH(int, status);
    QFETCH(qint64, open);
    TempAdministration adm;
    const Invoice invoice = booked(adm.data, adm.ledger, draft(Day, {10000}));
    InvoiceBooking booking(adm.data, adm.ledger);
    for (qint64 cents : payments)
        QVERIFY(booking.settle(invoice.id, 101, Day.addDays(5), Money::fromCents(cents)));
    const Invoice after = reloaded(adm.data.Database1, invoice.id);
    QCOMPARE(int(after.status), status);
    QCOMPARE(after.open, Money::fromCents(open));
    // The balance of 211 equals the open amount in every row, so settle reduces it by the full
    // payment, the excess included.
    QCOMPARE(adm.ledger.accountBalance(211), Money::fromCents(open));
    // Nothing more is taken once it is paid.
    if (after.status == InvoiceStatus::Paid)
        QVERIFY(!booking.settle(invoice.id, 101, Day, Money::fromCents(100)));
}

// paidBefore is the amount paid on an invoice of 10000 before it is credited. Crediting removes
// the whole 10000 from 211, so what remains open is -paidBefore.
void TestInvoices::creditNotes_data()
{
    QTest::addColumn<qint64>("paidBefore");
    QTest::addColumn<qint64>("openAfter"); // on 211: negative is to be paid back
    QTest::newRow("open") << qint64(0) << qint64(0);
    QTest::newRow("deels betaald") << qint64(3000) << qint64(-3000);
    QTest::newRow("betaald") << qint64(10000) << qint64(-10000);
}

// The invoice is for member Jansen and marks March 2026 as invoiced. The member's Mrt column reads
// 1 once it is booked and must read 0 again after the credit note.
void TestInvoices::creditNotes()
{
    QFETCH(qint64, paidBefore);
    QFETCH(qint64, openAfter);
    TempAdministration adm;
    Database& db = adm.data.Database1;
    const int member = addMember(db, QStringLiteral("Jansen"), QStringLiteral("10"));
    Invoice source = draft(Day, {7500, 2500});
    QVERIFY(InvoiceStore(db).memberDebtor(member, &source.debtor));
    source.contributionYear = 2026;
    source.contributionMonths = {3};
    const Invoice invoice = booked(adm.data, adm.ledger, source);
    QVERIFY(invoice.id > 0);
    QCOMPARE(count(db, QStringLiteral("SELECT Mrt FROM leden WHERE LidNr = %1").arg(member)), 1);
    InvoiceBooking booking(adm.data, adm.ledger);
    if (paidBefore > 0)
        QVERIFY(booking.settle(invoice.id, 101, Day, Money::fromCents(paidBefore)));
    const Money income = adm.ledger.accountBalance(702);
    Invoice note;
    // A credit note dated before the invoice is refused. A later call on the same invoice still
    // succeeds, so the refusal left nothing booked.
    QVERIFY(!booking.credit(invoice.id, Day.addDays(-1), &note)); // before the invoice
    QVERIFY(booking.credit(invoice.id, Day.addDays(3), &note));
    QCOMPARE(note.kind, InvoiceKind::CreditNote);
    // The credit note takes the next 2026 number. Its total is the negation of 7500 + 2500, booked
    // as two journal entries, one per line of the original.
    QCOMPARE(note.number, "2026-0002");
    QCOMPARE(note.creditOfNumber, invoice.number);
    QCOMPARE(note.total(), Money::fromCents(-10000));
    QCOMPARE(note.debtor, invoice.debtor);
    QCOMPARE(note.journalNumbers().size(), 2);
    const Invoice original = reloaded(db, invoice.id);
    QCOMPARE(original.status, InvoiceStatus::Credited);
    QCOMPARE(original.creditedBy, note.number);
    QCOMPARE(original.open, Money::fromCents(openAfter));
    QCOMPARE(adm.ledger.accountBalance(211), Money::fromCents(openAfter));
    QCOMPARE(receivableTotal(db), Money::fromCents(openAfter));
    // Income account 702 rises by the 10000 taken off it at booking, reversing the invoice
    // completely.
    QCOMPARE(adm.ledger.accountBalance(702) - income, Money::fromCents(10000));
    QCOMPARE(count(db, QStringLiteral("SELECT Mrt FROM leden WHERE LidNr = %1").arg(member)), 0);
    // Neither a credited invoice nor a credit note is credited again; nothing is booked.
    const int lines = count(db, QStringLiteral("SELECT COUNT(*) FROM journaal"));
    QVERIFY(!booking.credit(invoice.id, Day.addDays(4)));
    QVERIFY(!booking.credit(note.id, Day.addDays(4)));
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM journaal")), lines);
    // Both refused credits left the journal count unchanged. The next booking gets 0003, so the
    // refusals consumed no number.
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {100})).number, "2026-0003");
}

// Open amounts: a 10000 with nothing paid, b 5000 - 2000 = 3000 so partly paid, c 3000 - 3000 = 0
// so paid. The draft is never booked.
void TestInvoices::listFiltersAndTotalOpen()
{
    TempAdministration adm;
    Database& db = adm.data.Database1;
    const Invoice a = booked(adm.data, adm.ledger, draft(QDate(2026, 1, 10), {10000}));
    const Invoice b =
        booked(adm.data, adm.ledger,
               draft(QDate(2026, 2, 10), {5000}, QStringLiteral("Bakkerij de Vries")));
    const Invoice c = booked(adm.data, adm.ledger, draft(QDate(2026, 3, 10), {3000}));
    Invoice pending = draft(QDate(2026, 4, 1), {999});
    QVERIFY(InvoiceStore(db).saveDraft(pending));
    InvoiceBooking booking(adm.data, adm.ledger);
    QVERIFY(booking.settle(b.id, 101, QDate(2026, 2, 20), Money::fromCents(2000)));
    QVERIFY(booking.settle(c.id, 101, QDate(2026, 3, 20), Money::fromCents(3000)));
    InvoiceStore store(db);
    const QList<Invoice> all = store.list({});
    QCOMPARE(all.size(), 4);
    QCOMPARE(all.last().id, pending.id); // drafts last
    // 10000 + 3000 + 0 = 13000, so totalOpen does not count the draft's 999.
    QCOMPARE(InvoiceStore::totalOpen(all), Money::fromCents(13000));
    // One invoice read alone sums only its own receivables: the same status and open amount as
    // in the list, open, partly paid, paid or draft.
    for (const Invoice& listed : all) {
        const Invoice alone = reloaded(db, listed.id);
        QCOMPARE(alone.status, listed.status);
        QCOMPARE(alone.open, listed.open);
    }
    // Filtering on Open and PartlyPaid returns a and b only.
    InvoiceFilter filter;
    filter.statuses = {InvoiceStatus::Open, InvoiceStatus::PartlyPaid};
    QCOMPARE(store.list(filter).size(), 2);
    filter = {};
    // "de vries" matches "Bakkerij de Vries", so the debtor filter is a substring match that
    // ignores case. The same field also finds an invoice by its number, 2026-0003 being c.
    filter.debtor = QStringLiteral("de vries");
    QCOMPARE(store.list(filter).size(), 1);
    QCOMPARE(store.list(filter).first().status, InvoiceStatus::PartlyPaid);
    filter.debtor = QStringLiteral("2026-0003");
    QCOMPARE(store.list(filter).size(), 1);
    filter = {};
    // From 1 February to 10 March returns b and c. The to date is inclusive, because c falls
    // exactly on 10 March.
    filter.from = QDate(2026, 2, 1);
    filter.to = QDate(2026, 3, 10);
    QCOMPARE(store.list(filter).size(), 2);
    Invoice found;
    QVERIFY(store.loadByNumber(QStringLiteral("2026-0001"), &found));
    QCOMPARE(found.id, a.id);
    // loadByNumber returns false for a number that was never given.
    QVERIFY(!store.loadByNumber(QStringLiteral("2026-0099"), &found));
}

// addMember takes name, contribution, months already paid and whether a mandate is active. Aarts
// has paid months 1-3, Bakker has paid 1, Claassen has a mandate, Dekker has no numeric
// contribution and Evers has paid nothing.
void TestInvoices::contributionProposal()
{
    TempAdministration adm;
    Database& db = adm.data.Database1;
    const int paidAll = addMember(db, QStringLiteral("Aarts"), QStringLiteral("10"), {1, 2, 3});
    const int partly = addMember(db, QStringLiteral("Bakker"), QStringLiteral("12,50"), {1});
    const int mandate = addMember(db, QStringLiteral("Claassen"), QStringLiteral("10"), {}, true);
    const int honorary = addMember(db, QStringLiteral("Dekker"), QStringLiteral("ere-lid"));
    const int none = addMember(db, QStringLiteral("Evers"), QStringLiteral("5"));
    const InvoiceSettings settings = InvoiceBooks::settings(db);
    ContributionInvoices::Proposal proposal;
    // An empty month list gives no proposal.
    QVERIFY(!ContributionInvoices::propose(db, {}, Day, settings, &proposal));
    QVERIFY(ContributionInvoices::propose(db, {1, 2, 3}, Day, settings, &proposal));
    QCOMPARE(proposal.invoices.size(), 2);
    // Bakker comes first and Evers second. Bakker owes months 2 and 3 at 12,50, so 2500 cents. Two
    // months are written out by name, while Evers's three consecutive months are written as a
    // range.
    const Invoice& bakker = proposal.invoices[0];
    QCOMPARE(bakker.debtor.memberNumber, partly);
    QCOMPARE(bakker.debtor.address, "Dorpsstraat 1\n1234 AB  Ergens");
    QCOMPARE(bakker.contributionMonths, (QList<int>{2, 3}));
    QCOMPARE(bakker.total(), Money::fromCents(2500));
    QCOMPARE(bakker.lines.first().description, "Contributie februari, maart 2026");
    QCOMPARE(bakker.dueDate, Day.addDays(14));
    QCOMPARE(proposal.invoices[1].debtor.memberNumber, none);
    QCOMPARE(proposal.invoices[1].lines.first().description, "Contributie januari t/m maart 2026");
    // The other three members are skipped, each with its own reason constant.
    QCOMPARE(proposal.skipped.size(), 3);
    QHash<int, QString> reasons;
    for (const auto& skipped : proposal.skipped)
        reasons.insert(skipped.memberNumber, skipped.reason);
    QCOMPARE(reasons.value(paidAll), ContributionInvoices::NothingDue);
    QCOMPARE(reasons.value(mandate), ContributionInvoices::ActiveMandate);
    QCOMPARE(reasons.value(honorary), ContributionInvoices::NoAmount);
    // The list is stored whole or not at all.
    QList<Invoice> both = proposal.invoices;
    // Account 799 on the second invoice makes saveDrafts fail. The first invoice's id staying 0
    // and the empty facturen table show that nothing was kept.
    both[1].lines[0].incomeAccount = 799;
    QVERIFY(!InvoiceStore(db).saveDrafts(both));
    QCOMPARE(both[0].id, 0);
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM facturen")), 0);
    // Once booked (or waiting as a draft) the months are not asked for again.
    QVERIFY(booked(adm.data, adm.ledger, proposal.invoices[0]).id > 0);
    Invoice waiting = proposal.invoices[1];
    QVERIFY(InvoiceStore(db).saveDraft(waiting));
    // With Bakker booked and Evers waiting as a draft, months 1-4 give three invoices, for Aarts,
    // Bakker and Evers. Each asks only for month 4. Claassen and Dekker are still skipped.
    QVERIFY(ContributionInvoices::propose(db, {1, 2, 3, 4}, Day, settings, &proposal));
    QCOMPARE(proposal.invoices.size(), 3);
    for (const Invoice& invoice : proposal.invoices)
        QCOMPARE(invoice.contributionMonths, QList<int>{4});
}

// Placeholders match regardless of case, and an unknown one such as <onbekend> is left as written.
// Amounts are formatted with Money::currency, and the reference in its printed groups.
void TestInvoices::reminderPlaceholders()
{
    Invoice invoice = draft(Day, {2500});
    invoice.number = QStringLiteral("2026-0007");
    invoice.reference = CreditorReference::make(QStringLiteral("20260007"));
    invoice.dueDate = Day.addDays(14);
    invoice.status = InvoiceStatus::PartlyPaid;
    invoice.open = Money::fromCents(1000);
    const QString merged = InvoiceMergeFields::merge(
        QStringLiteral("<FACTUURNUMMER> van <factuurdatum>, <openstaand> van <factuurbedrag>, "
                       "<betalingskenmerk>, <dagenoverdatum> dagen, <debiteur>, <onbekend>"),
        invoice, Day.addDays(20));
    QCOMPARE(merged, QStringLiteral("2026-0007 van 02-03-2026, %1 van %2, %3, 6 dagen, "
                                    "Sponsor B.V., <onbekend>")
                         .arg(Money::fromCents(1000).currency(), Money::fromCents(2500).currency(),
                              CreditorReference::printed(invoice.reference)));
    // The due date is Day + 14. On Day + 20 the invoice is 6 days overdue. It is not overdue on
    // the due date itself, only from the day after.
    QVERIFY(invoice.isOverdue(Day.addDays(15)));
    QVERIFY(!invoice.isOverdue(Day.addDays(14)));
}

// A fresh administration gets one journal entry. Its invoice tables are then dropped and
// user_version is set to 2, so the file looks like one written before invoices existed.
void TestInvoices::olderFileIsUpgradedInPlace()
{
    QTemporaryDir dir;
    QString file;
    {
        DataModule data;
        data.SelectAdministration(dir.path(), 0);
        QVERIFY(data.OpenAllTables());
        file = data.Database1.fileName();
        Ledger ledger(data);
        QVERIFY(ledger.PostJournalEntry(701, 101, QStringLiteral("oud"), Day, 12.5));
        // As the previous version left it: no invoice tables, version 2.
        for (const char* sql :
             {"DROP TABLE facturregels", "DROP TABLE facturen", "PRAGMA user_version = 2"})
            QVERIFY(data.Database1.exec(QString::fromLatin1(sql)));
        QVERIFY(!AdministrationExtensions::isComplete(data.Database1));
        data.CloseAllTables();
    }
    // The version is read from the closed file, so it does not depend on an open DataModule.
    QCOMPARE(AdministrationFile::schemaVersion(file), 2);
    DataModule data;
    data.SelectAdministration(dir.path(), 0);
    QVERIFY(data.OpenAllTables());
    // Opening restores the invoice tables and keeps the earlier entry. The file is not taken for
    // one written by a newer program.
    QVERIFY(!data.isNewerVersion());
    QVERIFY(AdministrationExtensions::isComplete(data.Database1));
    QCOMPARE(count(data.Database1, QStringLiteral("SELECT COUNT(*) FROM journaal WHERE "
                                                  "Omschrijving = 'oud'")),
             1);
    Ledger ledger(data);
    // The upgraded file numbers from 0001, because it never gave an invoice number before.
    QCOMPARE(booked(data, ledger, draft(Day, {100})).number, "2026-0001");
    data.CloseAllTables();
    // Once closed, the file carries the current schema version, so the upgrade happens in the file
    // itself.
    QCOMPARE(AdministrationFile::schemaVersion(file), AdministrationFile::SchemaVersion);
}

// The backup is made after the first invoice only. Restoring it drops the second invoice, which
// was booked later, and leaves the first one open.
void TestInvoices::backupCarriesInvoices()
{
    TempAdministration adm;
    QTemporaryDir stick;
    const QString folder = stick.filePath(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(folder));
    const Invoice first = booked(adm.data, adm.ledger, draft(Day, {1000}));
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    QVERIFY(booked(adm.data, adm.ledger, draft(Day, {2000})).id > 0);
    adm.data.CloseAllTables();
    QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(folder), adm.fileName()));
    QVERIFY(adm.data.OpenAllTables());
    QList<Invoice> restored = InvoiceStore(adm.data.Database1).list({});
    QCOMPARE(restored.size(), 1);
    QCOMPARE(restored.first().number, first.number);
    QCOMPARE(restored.first().status, InvoiceStatus::Open);
    // A backup from before invoices existed comes back with empty invoice tables that work,
    // their guards included.
    adm.data.CloseAllTables();
    {
        // A copy of the backup is made into a version-2 file through the raw sqlite3 API: its
        // invoice tables and its Factuur settings are removed, so no invoice state remains inside
        // it.
        QVERIFY(QFile::copy(AdministrationBackup::fileIn(folder),
                            stick.filePath(QStringLiteral("oud.abs"))));
        sqlite3* handle = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(stick.filePath(QStringLiteral("oud.abs"))), &handle),
                 SQLITE_OK);
        for (const char* sql :
             {"DROP TABLE facturregels", "DROP TABLE facturen",
              "DELETE FROM instellingen WHERE sleutel LIKE 'Factuur%'", "PRAGMA user_version = 2"})
            QCOMPARE(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    QVERIFY(
        AdministrationRestore::restore(stick.filePath(QStringLiteral("oud.abs")), adm.fileName()));
    QVERIFY(adm.data.OpenAllTables());
    QVERIFY(AdministrationExtensions::isComplete(adm.data.Database1));
    // After restoring that copy the invoice tables exist again and are empty.
    QVERIFY(InvoiceStore(adm.data.Database1).list({}).isEmpty());
    // Numbers 0001 and 0002 were given before the restore: they are never given again.
    const Invoice again = booked(adm.data, adm.ledger, draft(Day, {500}));
    // 0003 although the restored file holds no invoices or Factuur settings. The record of numbers
    // already given therefore survives outside the restored file.
    QCOMPARE(again.number, "2026-0003");
    // The refused DELETE shows that the rebuilt tables come with their protection against changing
    // a booked invoice.
    QVERIFY(!adm.data.Database1.exec(
        QStringLiteral("DELETE FROM facturen WHERE FactuurId = %1").arg(again.id)));
}

void TestInvoices::mailingRecordComesToOlderFiles_data()
{
    // false upgrades the live file by opening it. true restores a version-3 copy over it.
    QTest::addColumn<bool>("restored"); // as a backup of version 3, or opened as it is
    QTest::newRow("geopend") << false;
    QTest::newRow("teruggezet") << true;
}

// Only the mailing table is dropped and version 3 set. The invoice booked before must remain
// readable, and it starts with no mailing time.
void TestInvoices::mailingRecordComesToOlderFiles()
{
    QFETCH(bool, restored);
    TempAdministration adm;
    QTemporaryDir stick;
    const Invoice invoice = booked(adm.data, adm.ledger, draft(Day, {1000}));
    const QString live = adm.fileName();
    adm.data.CloseAllTables();
    QString older = live;
    if (restored) {
        older = stick.filePath(QStringLiteral("fondirex.abs"));
        QVERIFY(QFile::copy(live, older));
    }
    {
        sqlite3* handle = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(older), &handle), SQLITE_OK);
        for (const char* sql : {"DROP TABLE factuurverzendingen", "PRAGMA user_version = 3"})
            QCOMPARE(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }
    QCOMPARE(AdministrationFile::schemaVersion(older), 3);
    if (restored)
        QVERIFY(AdministrationRestore::restore(older, live));
    QVERIFY(adm.data.OpenAllTables());
    QVERIFY(!adm.data.isNewerVersion());
    QVERIFY(AdministrationExtensions::isComplete(adm.data.Database1));
    InvoiceStore store(adm.data.Database1);
    Invoice before;
    QVERIFY(store.load(invoice.id, &before));
    QVERIFY(!before.mailedAt.isValid());
    const QDateTime at(Day.addDays(1), QTime(9, 30));
    // Recording a mailing stores the time and address, and leaves the invoice status at Open.
    QVERIFY(store.recordMailing(invoice.id, false, at, QStringLiteral("a@example.org")));
    Invoice after;
    QVERIFY(store.load(invoice.id, &after));
    QCOMPARE(after.mailedAt, at);
    QCOMPARE(after.mailedTo, "a@example.org");
    QCOMPARE(after.status, InvoiceStatus::Open);
    adm.data.CloseAllTables();
    // After closing, the live file carries the current schema version on both paths.
    QCOMPARE(AdministrationFile::schemaVersion(live), AdministrationFile::SchemaVersion);
    QVERIFY(adm.data.OpenAllTables());
}

// liveBooks "" keeps the live file, "weg" deletes it, and "kapot" overwrites it with 8192 bytes of
// 'x'.
void TestInvoices::restoreNeverGivesANumberAgain_data()
{
    // What happens to the live books before the second restore of the same old backup.
    QTest::addColumn<QString>("liveBooks");
    // Text added to the marks file: unreadable lines, a negative number and a mark for another
    // year. None of it may lower the 2026 count or stop numbering.
    QTest::addColumn<QString>("marksFile"); // extra text in the marks file beside the books
    QTest::newRow("zoals ze zijn") << ""
                                   << "";
    QTest::newRow("verdwenen") << "weg"
                               << "";
    QTest::newRow("beschadigd") << "kapot"
                                << "";
    QTest::newRow("rommel in het merkbestand") << ""
                                               << "x y\n2026\n-3 9\n2026 abc\n";
    QTest::newRow("ander jaar in het merkbestand") << "weg"
                                                   << "2031 40\n";
}

// 0001 is in the backup, while 0002 and 0003 are booked after it. The first restore must continue
// at 0004 instead of giving 0002 again.
void TestInvoices::restoreNeverGivesANumberAgain()
{
    QFETCH(QString, liveBooks);
    QFETCH(QString, marksFile);
    TempAdministration adm;
    QTemporaryDir stick;
    const QString folder = stick.filePath(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {1000})).number, "2026-0001");
    QVERIFY(AdministrationBackup::make(adm.fileName(), folder));
    for (const char* given : {"2026-0002", "2026-0003"})
        QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {1000})).number, given);
    const QString backup = AdministrationBackup::fileIn(folder);
    const QString live = adm.fileName();
    adm.data.CloseAllTables();
    QVERIFY(AdministrationRestore::restore(backup, live));
    QVERIFY(adm.data.OpenAllTables());
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {1000})).number, "2026-0004");
    // Given since the first restore: a lost or damaged live file does not take them along.
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {1000})).number, "2026-0005");
    adm.data.CloseAllTables();
    // The marks file is opened for appending, so the existing marks stay and the extra text comes
    // after them.
    if (!marksFile.isEmpty()) {
        QFile marks(InvoiceNumberMarks::fileBeside(live));
        QVERIFY(marks.open(QIODevice::Append));
        marks.write(marksFile.toUtf8());
    }
    if (liveBooks == u"weg")
        QVERIFY(QFile::remove(live));
    if (liveBooks == u"kapot") {
        QFile damaged(live);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(8192, 'x'));
    }
    // The second restore of the same backup continues at 0006 in every row. The file's state does
    // not matter: gone, damaged or beside a marks file with extra text.
    QVERIFY(AdministrationRestore::restore(backup, live));
    QVERIFY(adm.data.OpenAllTables());
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {1000})).number, "2026-0006");
    // Two invoices: 0001 from the backup and the 0006 just booked.
    QCOMPARE(InvoiceStore(adm.data.Database1).list({}).size(), 2);
    // The marks file may be neither read nor written by group or others.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    QCOMPARE(QFileInfo(InvoiceNumberMarks::fileBeside(live)).permissions() & others,
             QFileDevice::Permissions());
}

// Each row gives the amount paid on an invoice of 10000 (6000 + 4000), whether it is credited, and
// whether CleanSlate succeeds. It succeeds only for "betaald" and "gecrediteerd"; the other five
// rows are refused.
void TestInvoices::cleanSlateLeavesEveryInvoiceReadingAsBefore_data()
{
    QTest::addColumn<qint64>("paid"); // before the slate, of an invoice of 100.00
    QTest::addColumn<bool>("credited");
    QTest::addColumn<bool>("wiped");
    QTest::newRow("open") << qint64(0) << false << false;
    QTest::newRow("deels betaald") << qint64(4000) << false << false;
    QTest::newRow("te veel betaald") << qint64(10500) << false << false;
    QTest::newRow("betaald") << qint64(10000) << false << true;
    QTest::newRow("gecrediteerd") << qint64(0) << true << true;
    QTest::newRow("gecrediteerd na deelbetaling") << qint64(3000) << true << false;
    QTest::newRow("betaald en gecrediteerd") << qint64(10000) << true << false;
}

void TestInvoices::cleanSlateLeavesEveryInvoiceReadingAsBefore()
{
    QFETCH(qint64, paid);
    QFETCH(bool, credited);
    QFETCH(bool, wiped);
    TempAdministration adm;
    Database& db = adm.data.Database1;
    // An unnumbered draft is saved first, so the list holds it in every row. It also shows that a
    // draft alone does not block the slate.
    Invoice draftLeft = draft(Day, {100});
    QVERIFY(InvoiceStore(db).saveDraft(draftLeft));
    const Invoice invoice = booked(adm.data, adm.ledger, draft(Day, {6000, 4000}));
    InvoiceBooking booking(adm.data, adm.ledger);
    if (paid > 0)
        QVERIFY(booking.settle(invoice.id, 101, Day, Money::fromCents(paid)));
    if (credited)
        QVERIFY(booking.credit(invoice.id, Day.addDays(1)));
    const QList<Invoice> before = InvoiceStore(db).list({});
    const int lines = count(db, QStringLiteral("SELECT COUNT(*) FROM journaal"));

    // Result converts to true when the slate ran. When it is refused, its error names the invoice
    // number.
    const Result slate = CleanSlate(adm.data).run();
    QCOMPARE(bool(slate), wiped);
    if (wiped) {
        // A slate that runs removes every journal entry. A refused one leaves the count exactly as
        // before.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM journaal")), 0);
    } else {
        QVERIFY2(slate.error.contains(invoice.number), qPrintable(slate.error));
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM journaal")), lines);
    }
    // Whether or not the journal was wiped, every listed invoice keeps its number, status and open
    // amount.
    const QList<Invoice> after = InvoiceStore(db).list({});
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].number, before[i].number);
        QCOMPARE(after[i].status, before[i].status);
        QCOMPARE(after[i].open, before[i].open);
    }
    // Numbers stay taken whatever the slate did.
    QCOMPARE(booked(adm.data, adm.ledger, draft(Day, {100})).number,
             credited ? "2026-0003" : "2026-0002");
}

// Runs the tests with a core application and no GUI. The rendered QR image is written to a file,
// never shown.
QTEST_GUILESS_MAIN(TestInvoices)
#include "test_invoices.moc"
