/*
 * Runs MT940 bytes through the whole BankImport on a temporary administration prepared by setUp.
 * Each BankImport object is one import session: readAndPropose reads the bytes, maps every unknown
 * IBAN to account 101 and asks for proposals, and the test then books the session. Later sessions
 * on the same administration see what earlier ones booked, which is how the tests reach returns
 * and lines that were already imported.
 */
#include <QTest>

#include "../support/bank_import_books.h"
#include "../support/mt940_files.h"
#include "../support/temp_administration.h"
#include "core/bankimport/bank_import.h"

using namespace BankImportBooks;
using Kind = BankProposal::Kind;

namespace {
// The opening balance every first statement starts from: a credit of 100,00 EUR.
const QString kOpening = QStringLiteral("C240101EUR100,00");

// Pietersen's collected contribution in our own run's batch, as ABN AMRO reports the credit.
QString runCredit()
{
    // The PREF value is the payment information id of the recurring batch built from
    // kRunMessageId, and EREF is the collection's end-to-end id. The test expects propose to match
    // this credit to open receivables.
    return Mt940Files::field(QStringLiteral("61"),
                             QStringLiteral("2401050105C30,00NDDTNONREF//BATCH1")) +
           Mt940Files::field(
               QStringLiteral("86"),
               QStringLiteral("/TRTP/SEPA INCASSO ALGEMEEN DOORLOPEND/PREF/%1/EREF/%2/REMI/SEPA "
                              "batch/")
                   .arg(Pain008Writer::paymentInfoId(kRunMessageId, DirectDebitSequence::Recurring),
                        kPietersenEndToEnd));
}

// The same contribution coming back: a reversed credit with the bank's reason.
QString pietersenReturn()
{
    // "RC" marks a reversed credit, and the code after /RTRN/ is the bank's reason, which later
    // appears in the description of the reopened receivable.
    return Mt940Files::field(QStringLiteral("61"),
                             QStringLiteral("2401080108RC30,00NDDTNONREF//RETURN1")) +
           Mt940Files::field(QStringLiteral("86"),
                             QStringLiteral("/TRTP/SEPA INCASSO ALGEMEEN DOORLOPEND/CSID/"
                                            "NL00ZZZ123456780000/NAME/P. Pietersen/MARF/LID2/"
                                            "REMI/contributie/IBAN/%1/BIC/INGBNL2A/EREF/%2/RTRN/"
                                            "AC06/")
                                 .arg(kPietersen, kPietersenEndToEnd));
}

QString jansenTransfer(const QString& reference)
{
    // The reference becomes the bank reference of the line, so tests can vary the part the import
    // key is built from.
    return Mt940Files::abnTransfer(QStringLiteral("240102"), QStringLiteral("45,00"),
                                   QStringLiteral("J. Jansen"), kJansen,
                                   QStringLiteral("contributie januari"), reference);
}

QByteArray mt940(const QString& account, const QString& opening, const QString& lines,
                 const QString& closing)
{
    // Turns the statement text into Latin-1 bytes, the form a downloaded file is read in.
    return Mt940Files::statement(account, opening, lines, closing).toLatin1();
}

Result readAndPropose(BankImport& import, const QByteArray& bytes)
{
    // A read failure is passed on unchanged. Otherwise every IBAN the administration does not know
    // is mapped to 101 before propose, so that proposals can be made, and the helper reports
    // success whatever the proposals turn out to be.
    const Result read = import.readBytes(bytes);
    if (!read)
        return read;
    for (const QString& iban : import.unmappedIbans())
        import.mapIban(iban, 101);
    import.propose(QStringLiteral("Vereniging"));
    return Result::success();
}
} // namespace

// MT940 files through the whole bank import: proposals, booking, returns and the keys that
// keep a line from being booked twice, also when it comes once as camt.053.
class TestMt940Import : public QObject
{
    Q_OBJECT
private slots:
    void collectionCreditAndItsReturnAreBooked()
    {
        TempAdministration adm;
        setUp(adm.data, adm.ledger);
        BankImport day(adm.data, adm.ledger);
        QVERIFY(readAndPropose(day, mt940(kOwnIban, kOpening,
                                          jansenTransfer(QStringLiteral("J1")) + runCredit(),
                                          QStringLiteral("C240105EUR175,00"))));
        // The totals add up: 100,00 + 45,00 + 30,00 = 175,00.
        QVERIFY(day.addsUp());
        QCOMPARE(day.lines().size(), 2);
        QVERIFY(day.lines()[0].proposal.kind != Kind::None);
        QCOMPARE(day.lines()[1].proposal.kind, Kind::SettleReceivables);
        QVERIFY(day.book(BankImport::BookOptions{}));
        const int receivables = openItemCount(adm.data, QStringLiteral("teontvangen"));

        // The return file opens at the previous closing of 175,00 and closes at 175,00 − 30,00 =
        // 145,00, which is why differsFromPrevious is false.
        const QByteArray back = mt940(kOwnIban, QStringLiteral("C240105EUR175,00"),
                                      pietersenReturn(), QStringLiteral("C240108EUR145,00"));
        BankImport returned(adm.data, adm.ledger);
        QVERIFY(readAndPropose(returned, back));
        QCOMPARE(returned.checks().front().differsFromPrevious(), false);
        QCOMPARE(returned.lines()[0].proposal.kind, Kind::ReopenReceivable);
        QVERIFY(returned.book(BankImport::BookOptions{}));
        // Booking the return reopens the collected receivable, so one more receivables item is
        // open.
        QCOMPARE(openItemCount(adm.data, QStringLiteral("teontvangen")), receivables + 1);
        QCOMPARE(scalar(adm.data, QStringLiteral("SELECT Omschrijving FROM teontvangen ORDER BY "
                                                 "rowid DESC LIMIT 1"))
                     .toString(),
                 QStringLiteral("Storno AC06 Incasso 01-2024 Pietersen"));

        BankImport again(adm.data, adm.ledger);
        // The same return file a third time is recognised by its import keys: the line is marked
        // as already imported and left unticked, so booking the session would skip it.
        QVERIFY(readAndPropose(again, back));
        QVERIFY(again.importedBefore().isValid());
        QCOMPARE(again.lines()[0].state, BankImportLine::State::AlreadyImported);
        QVERIFY(!again.lines()[0].ticked);
    }

    // Where MT940 and camt.053 of one bank give the same key, a line booked from the one is
    // "al ingelezen" in the other.
    void camtThenMt940OfTheSameBank_data()
    {
        QTest::addColumn<QString>("camtReference");
        QTest::addColumn<QString>("mt940Reference");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("known");
        QTest::newRow("the bank's reference in both")
            << QStringLiteral("1005") << QStringLiteral("1005") << kOwnIban << true;
        QTest::newRow("no reference, the same content")
            << QString() << QStringLiteral("NONREF") << kOwnIban << true;
        QTest::newRow("a reference only in MT940")
            << QString() << QStringLiteral("1005") << kOwnIban << false;
        QTest::newRow("an old account number in MT940")
            << QStringLiteral("1005") << QStringLiteral("1005") << QStringLiteral("123456789")
            << false;
    }
    void camtThenMt940OfTheSameBank()
    {
        QFETCH(QString, camtReference);
        QFETCH(QString, mt940Reference);
        QFETCH(QString, account);
        QFETCH(bool, known);
        TempAdministration adm;
        setUp(adm.data, adm.ledger);
        BankFiles::CamtEntry camtLine =
            entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie januari"),
                  QStringLiteral("45.00"), true);
        camtLine.reference = camtReference;
        BankImport first(adm.data, adm.ledger);
        // The camt line is booked first; the MT940 file then carries the same 45,00 transfer with
        // a closing of 100,00 + 45,00 = 145,00.
        QVERIFY(readAndPropose(first, statement({camtLine})));
        QVERIFY(first.book(BankImport::BookOptions{}));
        BankImport second(adm.data, adm.ledger);
        QVERIFY(readAndPropose(second, mt940(account, kOpening, jansenTransfer(mt940Reference),
                                             QStringLiteral("C240102EUR145,00"))));
        // Whether the second file's line counts as already imported depends only on the key. The
        // same reference gives the same key. With no reference in camt and the NONREF placeholder
        // in MT940, both fall back to a key built from the content. A reference that only MT940
        // has gives a key the camt line never had, and an old account number changes the account
        // part of the key.
        QCOMPARE(second.lines()[0].state == BankImportLine::State::AlreadyImported, known);
    }
};

QTEST_GUILESS_MAIN(TestMt940Import)
#include "test_mt940_import.moc"
