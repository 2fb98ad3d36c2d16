// Bank lines that pay invoices: found by the structured reference, an RF reference or the
// number in the description; paid in part, in whole or in excess; read twice; sent back.
#include <QTest>

#include "../support/bank_import_books.h"
#include "../support/invoice_books.h"
#include "../support/mt940_files.h"
#include "../support/temp_administration.h"
#include "core/bankimport/bank_import.h"
#include "core/bankimport/bank_proposer.h"
#include "core/invoices/creditor_reference.h"

using Kind = BankProposal::Kind;

namespace {

// Invoice date of the four booked invoices; the bank lines are dated later, 2024-01-20 and for the
// return 2024-01-25.
const QDate InvoiceDay(2024, 1, 2);
// Payer IBAN for every line except the member's, so an invoice match has to come from the text or
// the reference.
const QString Stranger = QStringLiteral("NL44RABO0123456789");

struct Books
{
    TempAdministration adm;
    QList<Invoice> invoices;

    Books()
    {
        BankImportBooks::setUp(adm.data, adm.ledger);
        // Each invoice has a single line of the given cents, dated InvoiceDay, and is booked at
        // once, so it starts open for its whole total.
        for (qint64 cents : {10000, 8000, 3000, 4500})
            invoices << InvoiceBooks::booked(adm.data, adm.ledger,
                                             InvoiceBooks::draft(InvoiceDay, {cents}));
    }

    // Reads one statement built from entries, maps every IBAN the import does not know to account
    // 101, then lets the import propose a booking for each line. Returns an empty list when the
    // bytes cannot be read, so callers that index the result depend on the read succeeding.
    QList<BankImportLine> read(const QList<BankFiles::CamtEntry>& entries, BankImport& import)
    {
        if (!import.readBytes(BankImportBooks::statement(entries)))
            return {};
        for (const QString& iban : import.unmappedIbans())
            import.mapIban(iban, 101);
        import.propose(QStringLiteral("Vereniging"));
        return import.lines();
    }
    // Reloads invoice index from the database by id, so status and open amount show what book()
    // wrote rather than the copy kept at set-up.
    Invoice now(int index)
    {
        Invoice invoice;
        InvoiceStore(adm.data.Database1).load(invoices[index].id, &invoice);
        return invoice;
    }
};

// A credited entry from Sponsor B.V. dated 2024-01-20 with the given text and amount; the
// structured reference goes on its first detail, and left empty only the text can name the
// invoice.
BankFiles::CamtEntry paying(const QString& iban, const QString& text, const QString& amount,
                            const QString& structured = QString())
{
    BankFiles::CamtEntry e = BankImportBooks::entry(QStringLiteral("Sponsor B.V."), iban, text,
                                                    amount, true, QStringLiteral("2024-01-20"));
    e.details.front().structuredReference = structured;
    return e;
}

} // namespace

class TestInvoiceMatching : public QObject
{
    Q_OBJECT
private slots:
    void paymentsSettleTheirInvoices();
    void sameFileTwiceSettlesOnce();
    void returnedPaymentOpensTheInvoiceAgain();
    void oneInvoiceGoesToOneLine();
    void invoicesComeBeforeTheMembersAccount();
    void mt940LinesSettleTheirInvoices_data();
    void mt940LinesSettleTheirInvoices();
};

// Four payments, each naming its invoice another way: invoice 0 by structured reference for the
// full 100.00, invoice 1 by number in the text for 50.00 of 80.00, invoice 2 by bare number for
// 35.00 against 30.00 open, invoice 3 by its printed RF reference in lower case for the full
// 45.00.
void TestInvoiceMatching::paymentsSettleTheirInvoices()
{
    Books books;
    QCOMPARE(books.invoices[3].number, "2024-0004");
    BankImport import(books.adm.data, books.adm.ledger);
    const QList<BankImportLine> lines = books.read(
        {paying(Stranger, QString(), QStringLiteral("100.00"), books.invoices[0].reference),
         paying(Stranger, QStringLiteral("factuur 2024-0002 deel"), QStringLiteral("50.00")),
         paying(Stranger, QStringLiteral("2024-0003"), QStringLiteral("35.00")),
         paying(Stranger,
                QStringLiteral("betaling ") +
                    CreditorReference::printed(books.invoices[3].reference).toLower(),
                QStringLiteral("45.00"))},
        import);
    QCOMPARE(lines.size(), 4);
    // The reason names the invoice and how it was found; a structured-reference match says
    // (betalingskenmerk).
    QCOMPARE(lines[0].proposal.kind, Kind::SettleReceivables);
    QVERIFY2(lines[0].proposal.reason.contains(QStringLiteral("factuur 2024-0001 "
                                                              "(betalingskenmerk)")),
             qPrintable(lines[0].proposal.reason));
    QCOMPARE(lines[1].proposal.kind, Kind::SettleReceivables);
    QVERIFY2(lines[1].proposal.reason.contains(QStringLiteral("deelbetaling")),
             qPrintable(lines[1].proposal.reason));
    // More than is open is left to the treasurer, with the reason.
    QCOMPARE(lines[2].proposal.kind, Kind::None);
    QVERIFY(!lines[2].ticked);
    QVERIFY2(lines[2].proposal.reason.contains(QStringLiteral("meer betaald dan open")),
             qPrintable(lines[2].proposal.reason));
    QCOMPARE(lines[3].proposal.kind, Kind::SettleReceivables);
    // After booking, invoice 2 stays Open because its line proposed nothing and was not ticked.
    QVERIFY(import.book({}));
    QCOMPARE(books.now(0).status, InvoiceStatus::Paid);
    QCOMPARE(books.now(1).status, InvoiceStatus::PartlyPaid);
    // 80.00 less the 50.00 paid leaves 3000 cents open.
    QCOMPARE(books.now(1).open, Money::fromCents(3000));
    QCOMPARE(books.now(2).status, InvoiceStatus::Open);
    QCOMPARE(books.now(3).status, InvoiceStatus::Paid);
    // The rest of the part-paid one comes later and settles it.
    BankImport rest(books.adm.data, books.adm.ledger);
    const QList<BankImportLine> later = books.read(
        {paying(Stranger, QStringLiteral("rest 2024-0002"), QStringLiteral("30.00"))}, rest);
    QCOMPARE(later[0].proposal.kind, Kind::SettleReceivables);
    QVERIFY(rest.book({}));
    QCOMPARE(books.now(1).status, InvoiceStatus::Paid);
}

// The same statement read twice: the second import marks the line AlreadyImported, leaves it
// unticked and has nothing to book, so book reports failure. The unchanged balance of 211 and the
// 40.00 left on invoice 1 (80.00 - 40.00) show the payment was booked once.
void TestInvoiceMatching::sameFileTwiceSettlesOnce()
{
    Books books;
    const QList<BankFiles::CamtEntry> entries{
        paying(Stranger, QStringLiteral("2024-0002"), QStringLiteral("40.00"))};
    BankImport first(books.adm.data, books.adm.ledger);
    books.read(entries, first);
    QVERIFY(first.book({}));
    // Balance of 211 after the first booking, compared after the second import.
    const Money balance = books.adm.ledger.accountBalance(211);
    BankImport again(books.adm.data, books.adm.ledger);
    const QList<BankImportLine> lines = books.read(entries, again);
    QCOMPARE(lines[0].state, BankImportLine::State::AlreadyImported);
    QVERIFY(!lines[0].ticked);
    QVERIFY(!again.book({}));
    QCOMPARE(books.adm.ledger.accountBalance(211), balance);
    QCOMPARE(books.now(1).open, Money::fromCents(4000));
}

// A full payment by reference is booked, then the bank returns it: the same entry as a reversed
// debit five days later with return reason AC04. The import must propose ReopenReceivable with
// terugboeking in the reason, and once booked the invoice is Open again for its whole 100.00.
void TestInvoiceMatching::returnedPaymentOpensTheInvoiceAgain()
{
    Books books;
    BankImport paid(books.adm.data, books.adm.ledger);
    books.read({paying(Stranger, QString(), QStringLiteral("100.00"), books.invoices[0].reference)},
               paid);
    QVERIFY(paid.book({}));
    QCOMPARE(books.now(0).status, InvoiceStatus::Paid);
    BankFiles::CamtEntry back =
        paying(Stranger, QString(), QStringLiteral("100.00"), books.invoices[0].reference);
    back.credit = false;
    back.reversal = true;
    back.date = QStringLiteral("2024-01-25");
    back.details.front().returnReason = QStringLiteral("AC04");
    BankImport returned(books.adm.data, books.adm.ledger);
    const QList<BankImportLine> lines = books.read({back}, returned);
    QCOMPARE(lines[0].proposal.kind, Kind::ReopenReceivable);
    QVERIFY2(lines[0].proposal.reason.contains(QStringLiteral("terugboeking")),
             qPrintable(lines[0].proposal.reason));
    QVERIFY(returned.book({}));
    QCOMPARE(books.now(0).status, InvoiceStatus::Open);
    QCOMPARE(books.now(0).open, Money::fromCents(10000));
}

// Two lines name invoice 0, for 60.00 and 40.00: only the first gets it, and the second proposes
// nothing, its reason containing zelf kiezen.
void TestInvoiceMatching::oneInvoiceGoesToOneLine()
{
    Books books;
    BankImport import(books.adm.data, books.adm.ledger);
    const QList<BankImportLine> lines =
        books.read({paying(Stranger, QStringLiteral("2024-0001"), QStringLiteral("60.00")),
                    paying(Stranger, QStringLiteral("2024-0001"), QStringLiteral("40.00"))},
                   import);
    QCOMPARE(lines[0].proposal.kind, Kind::SettleReceivables);
    QCOMPARE(lines[1].proposal.kind, Kind::None);
    QVERIFY(lines[1].proposal.reason.contains(QStringLiteral("zelf kiezen")));
    // A payable with the invoice's row id is no claim on the receivable.
    BankMatchData match;
    match.invoices = {{QStringLiteral("2024-0001"), QString(), QStringLiteral("Factuur"), 1, 50.0}};
    match.invoiceByNumber.insert(QStringLiteral("2024-0001"), 0);
    match.payables = {{1, InvoiceDay, QStringLiteral("Drukkerij Vries"), 50.0}};
    BankEntry out;
    // An outgoing entry has negative cents and credit false together.
    out.amountCents = -5000;
    out.credit = false;
    out.counterpartyName = QStringLiteral("Drukkerij Vries");
    BankEntry in;
    in.amountCents = 5000;
    in.remittanceText = QStringLiteral("2024-0001");
    BankProposer proposer(match);
    QCOMPARE(proposer.propose(out).kind, Kind::SettlePayable);
    QCOMPARE(proposer.propose(in).kind, Kind::SettleReceivables);
}

void TestInvoiceMatching::invoicesComeBeforeTheMembersAccount()
{
    // Jansen is a member paying by transfer; naming the invoice, his payment settles it
    // instead of going to contribution.
    Books books;
    BankImport import(books.adm.data, books.adm.ledger);
    const QList<BankImportLine> lines = books.read(
        {paying(BankImportBooks::kJansen, QStringLiteral("factuur 2024-0003"),
                QStringLiteral("30.00")),
         paying(BankImportBooks::kJansen, QStringLiteral("contributie"), QStringLiteral("45.00"))},
        import);
    QCOMPARE(lines[0].proposal.kind, Kind::SettleReceivables);
    // The second line names no invoice, so the member's payment goes to account 701.
    QCOMPARE(lines[1].proposal.kind, Kind::Account);
    QCOMPARE(lines[1].proposal.account, 701);
}

void TestInvoiceMatching::mt940LinesSettleTheirInvoices_data()
{
    // The :86: of a transfer paying invoice `index` in full, in each form the import reads.
    // {IBAN} is the payer's account, {N} the invoice number, {R} its RF reference as printed,
    // {R1} and {R2} the first ten characters of the reference and the rest, {PAD} text that
    // puts the reference across the 65-character line end.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("details");
    // byReference says whether the reason must contain (betalingskenmerk), so a number match
    // cannot pass for a reference match.
    QTest::addColumn<bool>("byReference");
    // Common head of a slash-tagged SEPA :86: field; {IBAN} is filled in later.
    const QString sepa =
        QStringLiteral("/TRTP/SEPA OVERBOEKING/IBAN/{IBAN}/BIC/RABONL2U/NAME/Sponsor B.V./");
    QTest::newRow("SEPA, kenmerk als vrije tekst")
        << 0 << sepa + QStringLiteral("REMI/USTD//Betaling {R}/EREF/NOTPROVIDED") << true;
    QTest::newRow("SEPA, gestructureerd kenmerk")
        << 1 << sepa + QStringLiteral("REMI/STRD/CUR/{R1}{R2}/EREF/NOTPROVIDED") << true;
    QTest::newRow("SEPA, gestructureerd ISO-kenmerk")
        << 2
        << QStringLiteral("/TRTP/SEPA OVERBOEKING/ORDP//NAME/Sponsor B.V./REMI/STRD/ISO/{R1}{R2}/")
        << true;
    QTest::newRow("SEPA, factuurnummer")
        << 3 << sepa + QStringLiteral("REMI/Factuur {N}/") << false;
    QTest::newRow("SEPA, kenmerk over het regeleinde")
        << 0 << sepa + QStringLiteral("REMI/USTD//{PAD}{R1}{R2} dank u/EREF/NOTPROVIDED") << true;
    // The reference is split between subfield >20 and >21, so the import must join subfields
    // before looking for it.
    QTest::newRow("Triodos, kenmerk over twee subvelden")
        << 1 << QStringLiteral("000>20Betaling {R1}>21{R2}>31{IBAN}>32Sponsor B.V.") << true;
    // The number is cut after six characters into {N6} and {N3} in two subfields; for invoice 2,
    // 2024-0003 becomes 2024-0 and 003.
    QTest::newRow("Triodos, nummer afgekapt op de subveldbreedte")
        << 2 << QStringLiteral("000>20Betaling advertentie {N6}>21{N3} dank u>32Sponsor B.V.")
        << false;
    // ?-separated subfields: the reference begins after SVWZ+ in ?21 and continues in ?22.
    QTest::newRow("?-subvelden, kenmerk over twee subvelden")
        << 3
        << QStringLiteral("166?00SEPA-UEBERWEISUNG?100?20EREF+NOTPROVIDED?21SVWZ+{R1}?22{R2}"
                          "?30RABONL2U?31{IBAN}?32Sponsor B.V.")
        << true;
    QTest::newRow("?-subvelden, nummer") << 0
                                         << QStringLiteral("166?00SEPA-UEBERWEISUNG?20Factuur "
                                                           "{N}?32Sponsor B.V.")
                                         << false;
    QTest::newRow("vrije tekst, kenmerk")
        << 1 << QStringLiteral("{IBAN} Sponsor B.V.\nbetaling {R}") << true;
    QTest::newRow("vrije tekst, nummer")
        << 2 << QStringLiteral("{IBAN} Sponsor B.V.\nbetaling factuur {N}") << false;
}

// Builds an MT940 statement with one credit line that pays invoice index in full with the given
// :86: text, then checks the import proposes settling that invoice, books it and leaves it Paid.
void TestInvoiceMatching::mt940LinesSettleTheirInvoices()
{
    QFETCH(int, index);
    QFETCH(QString, details);
    QFETCH(bool, byReference);
    Books books;
    const Invoice& invoice = books.invoices[index];
    const QString reference = invoice.reference;
    if (details.contains(u"{PAD}")) {
        // The reference starts five characters before the end of a line.
        const qsizetype at = details.indexOf(u"{PAD}") + 4; // after ":86:"
        details.replace(QStringLiteral("{PAD}"), QString(60 - at % 65, u'x') + u' ');
    }
    // The number and the reference pieces are cut from the raw values, while {R} takes the printed
    // form of the reference.
    details.replace(QStringLiteral("{IBAN}"), Stranger)
        .replace(QStringLiteral("{N6}"), invoice.number.left(6))
        .replace(QStringLiteral("{N3}"), invoice.number.mid(6))
        .replace(QStringLiteral("{N}"), invoice.number)
        .replace(QStringLiteral("{R1}"), reference.left(10))
        .replace(QStringLiteral("{R2}"), reference.mid(10))
        .replace(QStringLiteral("{R}"), CreditorReference::printed(reference));
    // The invoice total with any point turned into a comma, the decimal sign MT940 amounts use.
    const QString amount = invoice.total().plain().replace(u'.', u',');
    // A :61: line dated 240120 with entry date 0120, C for credit, the amount, type NTRF, NONREF,
    // and a bank reference of B followed by the index.
    const QString line =
        Mt940Files::field(QStringLiteral("61"),
                          QStringLiteral("2401200120C%1NTRFNONREF//B%2").arg(amount).arg(index)) +
        Mt940Files::field(QStringLiteral("86"), details);
    // Opening balance 0,00 and a closing balance equal to the one credit, so the statement adds
    // up; sent as Latin-1 bytes.
    const QByteArray file =
        Mt940Files::statement(BankImportBooks::kOwnIban, QStringLiteral("C240101EUR0,00"), line,
                              QStringLiteral("C240120EUR%1").arg(amount))
            .toLatin1();
    BankImport import(books.adm.data, books.adm.ledger);
    const Result read = import.readBytes(file);
    QVERIFY2(read, qPrintable(read.error));
    for (const QString& iban : import.unmappedIbans())
        import.mapIban(iban, 101);
    import.propose(QStringLiteral("Vereniging"));
    QCOMPARE(import.lines().size(), 1);
    const BankProposal& proposal = import.lines().first().proposal;
    // On failure the message shows the :86: text and the reason, so the form that was not
    // understood is visible.
    QVERIFY2(proposal.kind == Kind::SettleReceivables,
             qPrintable(details + QStringLiteral(" -> ") + proposal.reason));
    QVERIFY2(proposal.reason.contains(QStringLiteral("factuur %1").arg(invoice.number)),
             qPrintable(proposal.reason));
    // The reason must contain (betalingskenmerk) exactly when the case expects a reference match.
    QCOMPARE(proposal.reason.contains(QStringLiteral("(betalingskenmerk)")), byReference);
    QVERIFY(import.book({}));
    QCOMPARE(books.now(index).status, InvoiceStatus::Paid);
}

QTEST_GUILESS_MAIN(TestInvoiceMatching)
#include "test_invoice_matching.moc"
