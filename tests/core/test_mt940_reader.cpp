/*
 * Feeds hand-built MT940 files to BankFormatDetector::detect and BankFileReader::readBytes and
 * checks the statements and entries that come back. The tests cover field extraction in each
 * layout the banks use, entry dates, character encodings, several statements in one file, returns,
 * import keys, balance checks, error messages, and zip archives that mix MT940 with camt.053. The
 * builders in the anonymous namespace compose text with Mt940Files::field and statement and return
 * it as bytes, so every call gives fresh bytes that a test can change without affecting another.
 * The expected error texts are Dutch because the reader's messages are.
 */
#include "core/bankimport/bank_file_format.h"
#include "core/bankimport/bank_file_reader.h"
#include "core/members/spreadsheet/stored_zip_writer.h"
#include "core/settings/win1252_codec.h"
#include "support/bank_files.h"
#include "support/mt940_files.h"

#include <QDir>
#include <QSet>
#include <QTest>

using namespace Mt940Files;

namespace {
// The counterparty IBAN that every layout carries, so each layout's row expects the same value.
const QString kJansen = QStringLiteral("NL91ABNA0417164300");
// The opening balance shared by all builders; eachBanksLayout relies on it when it expects
// openingCents of 10000.
const QString kOpening = QStringLiteral("C240101EUR100,00");

// ABN AMRO: envelope lines before each statement, an old account number, the structured form
// for SEPA payments and plain text for card payments and costs.
QByteArray abnAmro()
{
    // Three envelope lines come before the statement, the account is an old account number instead
    // of an IBAN, and the costs line is plain text with a run of spaces. Every newline becomes
    // CRLF, so the reader is also tested on Windows line ends. Closing: 100,00 + 45,00 − 1,50 =
    // 143,50.
    return QString(
               "ABNANL2A\n940\nABNANL2A\n" +
               statement(
                   QStringLiteral("517852257"), kOpening,
                   abnTransfer(QStringLiteral("240102"), QStringLiteral("45,00"),
                               QStringLiteral("Stichting Vrienden van het Dorpshuis"), kJansen,
                               QStringLiteral("contributie januari"), QStringLiteral("ABN1")) +
                       field(QStringLiteral("61"), QStringLiteral("2401030103D1,50N426NONREF")) +
                       field(QStringLiteral("86"),
                             QStringLiteral("ABN AMRO Bank N.V.               KOSTEN "
                                            "BETALINGSVERKEER")),
                   QStringLiteral("C240103EUR143,50")))
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
        .toLatin1();
}

// ING: the SWIFT envelope, IBAN and currency in :25:, the counterparty in /CNTP/ and the
// remittance as /REMI/USTD// or /REMI/STRD/.
QByteArray ing()
{
    // Amounts are padded with zeros, the bank reference follows "//", and a second line of :61:
    // holds /TRCD/. The account field ends in the currency, which the reader has to strip from
    // ownIban.
    const QString lines =
        field(QStringLiteral("61"),
              QStringLiteral("2401020102C000000000045,00NTRFEREF//00000000001005\n/TRCD/00100/")) +
        field(QStringLiteral("86"), QStringLiteral("/EREF/LID7-2024//CNTP/%1/ABNANL2A/J. Jansen///"
                                                   "REMI/USTD//contributie 2024/")
                                        .arg(kJansen)) +
        field(QStringLiteral("61"),
              QStringLiteral("2401020102D000000000012,50NTRFEREF//00000000001006\n/TRCD/00100/")) +
        field(QStringLiteral("86"),
              QStringLiteral("/EREF/NOTPROVIDED//CNTP/NL39RABO0300065264/RABONL2U/Drukkerij "
                             "Vries///REMI/STRD/CUR/1234567890123456/"));
    const QString body = statement(QStringLiteral("NL69INGB0123456789EUR"), kOpening, lines,
                                   QStringLiteral("C240102EUR132,50"));
    // chopped(2) removes the "-\n" that statement() ends with, so that the :64:, :65: and /SUM/
    // trailer fields fall inside the same message before the closing "-}". Closing: 100,00 + 45,00
    // − 12,50 = 132,50.
    return ("{1:F01INGBNL2ABXXX0000000000}\n{2:I940INGBNL2AXXXN}\n{4:\n" + body.chopped(2) +
            field(QStringLiteral("64"), QStringLiteral("C240102EUR132,50")) +
            field(QStringLiteral("65"), QStringLiteral("C240103EUR132,50")) +
            field(QStringLiteral("86"), QStringLiteral("/SUM/2/1/45,00/12,50/")) + "-}\n")
        .toLatin1();
}

// Rabobank: ":940:" first, the counterparty's IBAN on the line after :61:, the name in
// /ORDP//NAME/ with an address after it.
QByteArray rabobank()
{
    // The :61: has only a value date and no entry date, and its second line is the counterparty's
    // IBAN. The account field has " EUR" after a space, and the name in /ORDP//NAME/ is followed
    // by an address that must not become part of the name.
    const QString lines =
        field(QStringLiteral("61"),
              QStringLiteral("240102C000000000045,00N541EREF\n%1").arg(kJansen)) +
        field(QStringLiteral("86"),
              QStringLiteral("/EREF/LID12-2024-01/ORDP//NAME/J. Jansen/ADDR/Dorpsstraat 1 1234 AB "
                             "Dorp/REMI/contributie januari/ISDT/2024-01-02"));
    return (":940:\n" + statement(QStringLiteral("NL02RABO0123456789 EUR"), kOpening, lines,
                                  QStringLiteral("C240102EUR145,00")))
        .toLatin1();
}

// Triodos: the bank's name before an old account number, ">nn" sub-fields in :86:.
QByteArray triodos()
{
    // After the leading code, the >20 and >21 parts form the remittance and are joined with no
    // space, so "li" and "d 7" make "lid 7". The >32 and >33 parts form the name and are joined
    // with a space. The whole account field, bank name included, becomes ownIban.
    const QString lines =
        field(QStringLiteral("61"), QStringLiteral("240102C45,00NTRFNONREF//TRIO240102001")) +
        field(QStringLiteral("86"), QStringLiteral("000>20contributie januari 2024 li>21d 7>31%1"
                                                   ">32Stichting Vrienden van het>33Dorpshuis")
                                        .arg(kJansen));
    return statement(QStringLiteral("TRIODOSBANK/0390123456"), kOpening, lines,
                     QStringLiteral("C240102EUR145,00"))
        .toLatin1();
}

// German banks: the same sub-fields as Triodos, marked "?nn"; a ">" in the text is text.
QByteArray questionMarks()
{
    // Only "?nn" starts a sub-field here, so "> 6 jaar" stays in the remittance. The ?00 and ?10
    // parts do not end up in the remittance text, and ?30 holds the BIC.
    const QString lines =
        field(QStringLiteral("61"), QStringLiteral("2401020102C45,00NTRFNONREF//DE240102001")) +
        field(QStringLiteral("86"),
              QStringLiteral("166?00SEPA-UEBERWEISUNG?100?20contributie januari 2024 li?21d 7 "
                             "> 6 jaar?30INGBNL2A?31%1?32Stichting Vrienden van het?33Dorpshuis")
                  .arg(kJansen));
    return statement(QStringLiteral("NL69INGB0123456789"), kOpening, lines,
                     QStringLiteral("C240102EUR145,00"))
        .toLatin1();
}

// SNS and ASN: plain text, the counterparty's IBAN and name on the first line.
QByteArray sns()
{
    // The :86: is written by hand over three lines instead of through field(). After the IBAN and
    // name on its first line, the remaining lines are joined with spaces into the remittance.
    const QString lines =
        field(QStringLiteral("61"), QStringLiteral("2401020102C45,00NTRFNONREF")) +
        QStringLiteral(":86:%1 J. Jansen\ncontributie januari\nlid 7\n").arg(kJansen);
    return statement(QStringLiteral("NL12SNSB0123456789"), kOpening, lines,
                     QStringLiteral("C240102EUR145,00"))
        .toLatin1();
}

// Knab: plain text with labels.
QByteArray knab()
{
    const QString lines =
        field(QStringLiteral("61"), QStringLiteral("2401020102C45,00NTRFNONREF")) +
        QStringLiteral(":86:REK: %1/NAAM: J. Jansen\nOMSCHRIJVING: contributie januari\n")
            .arg(kJansen);
    return statement(QStringLiteral("NL68KNAB0123456789"), kOpening, lines,
                     QStringLiteral("C240102EUR145,00"))
        .toLatin1();
}

// One statement with one statement line and its :86:.
QByteArray single(const QString& line61, const QString& details,
                  const QString& closing = QStringLiteral("C240102EUR145,00"))
{
    // The default closing of 145,00 fits one credit of 45,00 on top of the opening balance;
    // callers that test other amounts pass a closing of their own.
    return statement(QStringLiteral("NL02RABO0123456789"), kOpening,
                     field(QStringLiteral("61"), line61) + field(QStringLiteral("86"), details),
                     closing)
        .toLatin1();
}

BankReadResult readOk(const QByteArray& bytes)
{
    // Prints the reader's error as a warning so that a failing row shows its reason, and returns
    // the result unchanged so the caller still checks ok() itself.
    const BankReadResult result = BankFileReader::readBytes(bytes);
    if (!result.ok())
        qWarning("%s", qPrintable(result.error));
    return result;
}
} // namespace

// The MT940 reader on small files in the layouts the Dutch banks publish, through the same
// file reader as every other format.
class TestMt940Reader : public QObject
{
    Q_OBJECT

private slots:
    void eachBanksLayout_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("account");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("remittance");
        QTest::addColumn<QString>("endToEnd");
        QTest::addColumn<QString>("reference");
        const QString jansen = QStringLiteral("J. Jansen");
        const QString january = QStringLiteral("contributie januari");
        // index picks the entry within the one statement, and cents is negative for debits. The
        // empty columns say that this layout has no such value.
        QTest::newRow("ABN AMRO transfer cut over three lines")
            << abnAmro() << 0 << QStringLiteral("517852257") << qint64(4500)
            << QStringLiteral("Stichting Vrienden van het Dorpshuis") << kJansen << january
            << QString() << QStringLiteral("ABN1");
        // The run of spaces in the plain-text costs line is reduced to a single space in the
        // remittance.
        QTest::newRow("ABN AMRO costs in plain text")
            << abnAmro() << 1 << QStringLiteral("517852257") << qint64(-150) << QString()
            << QString() << QStringLiteral("ABN AMRO Bank N.V. KOSTEN BETALINGSVERKEER")
            << QString() << QString();
        QTest::newRow("ING credit with /CNTP/ and /REMI/USTD//")
            << ing() << 0 << QStringLiteral("NL69INGB0123456789") << qint64(4500) << jansen
            << kJansen << QStringLiteral("contributie 2024") << QStringLiteral("LID7-2024")
            << QStringLiteral("00000000001005");
        // An end-to-end id of NOTPROVIDED is read as no id at all.
        QTest::newRow("ING debit with /REMI/STRD/")
            << ing() << 1 << QStringLiteral("NL69INGB0123456789") << qint64(-1250)
            << QStringLiteral("Drukkerij Vries") << QStringLiteral("NL39RABO0300065264")
            << QStringLiteral("1234567890123456") << QString() << QStringLiteral("00000000001006");
        // No "//" follows EREF on this statement line, so the entry has no bank reference.
        QTest::newRow("Rabobank, IBAN on the statement line")
            << rabobank() << 0 << QStringLiteral("NL02RABO0123456789") << qint64(4500) << jansen
            << kJansen << january << QStringLiteral("LID12-2024-01") << QString();
        QTest::newRow("Triodos sub-fields")
            << triodos() << 0 << QStringLiteral("TRIODOSBANK/0390123456") << qint64(4500)
            << QStringLiteral("Stichting Vrienden van het Dorpshuis") << kJansen
            << QStringLiteral("contributie januari 2024 lid 7") << QString()
            << QStringLiteral("TRIO240102001");
        QTest::newRow("?nn sub-fields")
            << questionMarks() << 0 << QStringLiteral("NL69INGB0123456789") << qint64(4500)
            << QStringLiteral("Stichting Vrienden van het Dorpshuis") << kJansen
            << QStringLiteral("contributie januari 2024 lid 7 > 6 jaar") << QString()
            << QStringLiteral("DE240102001");
        QTest::newRow("SNS plain text")
            << sns() << 0 << QStringLiteral("NL12SNSB0123456789") << qint64(4500) << jansen
            << kJansen << QStringLiteral("contributie januari lid 7") << QString() << QString();
        QTest::newRow("Knab labels")
            << knab() << 0 << QStringLiteral("NL68KNAB0123456789") << qint64(4500) << jansen
            << kJansen << january << QString() << QString();
    }
    void eachBanksLayout()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, index);
        QFETCH(QString, account);
        QFETCH(qint64, cents);
        QFETCH(QString, name);
        QFETCH(QString, iban);
        QFETCH(QString, remittance);
        QFETCH(QString, endToEnd);
        QFETCH(QString, reference);
        // Detection must recognise every layout as MT940 before reading, including the ones with
        // envelopes or a leading ":940:".
        QCOMPARE(BankFormatDetector::detect(file), BankFileFormat::Mt940);
        const BankReadResult result = readOk(file);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.statements.size(), 1);
        const BankStatement& statement = result.statements.front();
        QCOMPARE(statement.format, QStringLiteral("MT940"));
        QCOMPARE(statement.ownIban, account);
        // All rows share the same balance checks: the opening balance is known and 10000 cents,
        // and the entries add up to the closing balance.
        QVERIFY(statement.balancesKnown);
        QCOMPARE(statement.openingCents, 10000);
        QVERIFY(statement.adds());
        const BankEntry& entry = statement.entries.at(index);
        QCOMPARE(entry.amountCents, cents);
        // The credit flag follows the sign of the amount in cents.
        QCOMPARE(entry.credit, cents > 0);
        QCOMPARE(entry.counterpartyName, name);
        QCOMPARE(entry.counterpartyIban, iban);
        QCOMPARE(entry.remittanceText, remittance);
        QCOMPARE(entry.endToEndId, endToEnd);
        QCOMPARE(entry.bankReference, reference);
        QVERIFY(entry.processable());
        QVERIFY(!entry.reversal);
        // additionalInfo keeps the raw :86: text next to the fields taken from it.
        QVERIFY(!entry.additionalInfo.isEmpty());
    }

    void entryDateAcrossTheYearEnd_data()
    {
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QDate>("valueDate");
        QTest::addColumn<QDate>("bookingDate");
        // The four-digit entry date after the six-digit value date has no year of its own. It
        // takes the year of the value date, moved one year forward or back when the two dates lie
        // on either side of the year end.
        QTest::newRow("booked in January, value 31 December")
            << QStringLiteral("2312310102") << QDate(2023, 12, 31) << QDate(2024, 1, 2);
        QTest::newRow("booked 31 December, value in January")
            << QStringLiteral("2401021231") << QDate(2024, 1, 2) << QDate(2023, 12, 31);
        QTest::newRow("within the year")
            << QStringLiteral("2403150318") << QDate(2024, 3, 15) << QDate(2024, 3, 18);
        // The entry day only exists in a leap year, so the value date's year has to be applied
        // before the day is checked.
        QTest::newRow("leap day") << QStringLiteral("2402280229") << QDate(2024, 2, 28)
                                  << QDate(2024, 2, 29);
        // Without an entry date, the booking date is the value date.
        QTest::newRow("no entry date")
            << QStringLiteral("240315") << QDate(2024, 3, 15) << QDate(2024, 3, 15);
        // A two-digit year of 99 is placed in the previous century, not in the current one.
        QTest::newRow("last century's archive")
            << QStringLiteral("991231") << QDate(1999, 12, 31) << QDate(1999, 12, 31);
    }
    void entryDateAcrossTheYearEnd()
    {
        QFETCH(QString, dates);
        QFETCH(QDate, valueDate);
        QFETCH(QDate, bookingDate);
        const BankReadResult result =
            readOk(single(dates + QStringLiteral("C45,00NTRFNONREF"), QStringLiteral("gift")));
        QVERIFY2(result.ok(), qPrintable(result.error));
        const BankEntry& entry = result.statements.front().entries.front();
        QCOMPARE(entry.valueDate, valueDate);
        QCOMPARE(entry.bookingDate, bookingDate);
    }

    void charactersAreKept_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        const QString accented = QStringLiteral("Café Müller");
        // {NAME} marks the spot where each row puts the name as raw bytes in one encoding, so the
        // reader has to find the encoding from the bytes alone.
        const QByteArray file = single(QStringLiteral("2401020102C45,00NTRFNONREF"),
                                       QStringLiteral("/NAME/{NAME}/REMI/gift"));
        const auto with = [&](const QByteArray& name) {
            // The template is copied before replace, so every row starts from the same unchanged
            // bytes.
            return QByteArray(file).replace("{NAME}", name);
        };
        QTest::newRow("ASCII") << with("Cafe Muller") << QStringLiteral("Cafe Muller");
        QTest::newRow("Windows-1252") << with(Win1252Codec::encode(accented)) << accented;
        QTest::newRow("UTF-8") << with(accented.toUtf8()) << accented;
        // The byte order mark must be dropped and CRLF accepted, or the first tag and the name
        // would not match.
        QTest::newRow("UTF-8 with byte order mark and CRLF")
            << QByteArray("\xEF\xBB\xBF") + with(accented.toUtf8()).replace("\n", "\r\n")
            << accented;
    }
    void charactersAreKept()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        const BankReadResult result = readOk(file);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.statements.front().entries.front().counterpartyName, name);
        QCOMPARE(result.statements.front().entries.front().remittanceText, QStringLiteral("gift"));
    }

    void severalStatementsInOneFile()
    {
        // Day one continues in a second message (:62M: / :60M:), then day two, then another
        // account, without "-" before its :20:.
        const QString first =
            statement(QStringLiteral("NL02RABO0123456789"), kOpening,
                      abnTransfer(QStringLiteral("240102"), QStringLiteral("45,00"),
                                  QStringLiteral("J. Jansen"), kJansen,
                                  QStringLiteral("contributie"), QStringLiteral("R1")),
                      QStringLiteral("C240102EUR145,00"))
                .replace(QStringLiteral(":62F:"), QStringLiteral(":62M:"));
        const QString second =
            statement(QStringLiteral("NL02RABO0123456789"), QStringLiteral("C240102EUR145,00"),
                      abnTransfer(QStringLiteral("240102"), QStringLiteral("45,00"),
                                  QStringLiteral("J. Jansen"), kJansen,
                                  QStringLiteral("contributie"), QStringLiteral("R2")),
                      QStringLiteral("C240102EUR190,00"), QStringLiteral("00001/2"))
                .replace(QStringLiteral(":60F:"), QStringLiteral(":60M:"));
        const QString third =
            statement(QStringLiteral("NL69INGB0123456789"), QStringLiteral("D240102EUR10,00"),
                      abnTransfer(QStringLiteral("240103"), QStringLiteral("10,00"),
                                  QStringLiteral("J. Jansen"), kJansen,
                                  QStringLiteral("contributie"), QStringLiteral("R3")),
                      QStringLiteral("C240103EUR0,"), QStringLiteral("00002"));
        QString text = first + second + third;
        // lastIndexOf finds the join between the second and third messages, and removing two
        // characters there drops the "-\n" separator, so the third :20: directly follows the
        // previous closing line.
        text.remove(text.lastIndexOf(QStringLiteral("-\n:20:")), 2);
        const BankReadResult result = readOk(text.toLatin1());
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.statements.size(), 3);
        QSet<QString> keys;
        for (const BankStatement& statement : result.statements) {
            QVERIFY(statement.adds());
            QCOMPARE(statement.entries.size(), 1);
            keys.insert(statement.entries.front().importKey);
        }
        // The three entries have different bank references, so they get three different import
        // keys.
        QCOMPARE(keys.size(), 3);
        QCOMPARE(result.statements[1].statementId, QStringLiteral("00001/2"));
        QCOMPARE(result.statements[1].openingCents, 14500);
        QCOMPARE(result.statements[2].ownIban, QStringLiteral("NL69INGB0123456789"));
        // A "D" balance is negative: 10,00 debit is −1000 cents, and the closing "0," with no
        // decimals is read as 0.
        QCOMPARE(result.statements[2].openingCents, -1000);
        QCOMPARE(result.statements[2].closingCents, 0);
    }

    void returns_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("details");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("reason");
        // A structured collection description with creditor id, name, mandate, IBAN and end-to-end
        // id; each row adds its own /RTRN/ part or none at all.
        const QString collection =
            QStringLiteral("/TRTP/SEPA INCASSO ALGEMEEN DOORLOPEND/CSID/NL00ZZZ123456780000/NAME"
                           "/P. Pietersen/MARF/LID2/REMI/contributie/IBAN/NL20INGB0001234567/BIC/"
                           "INGBNL2A/EREF/LID2-2024-01");
        // "RC" turns the credit around, so the amount is −3000 cents.
        QTest::newRow("reversed credit (RC) with /RTRN/")
            << QStringLiteral("2401050105RC30,00NDDTNONREF//RET1") << collection + "/RTRN/AC06/"
            << qint64(-3000) << QStringLiteral("AC06");
        // A plain debit counts as a return because of /RTRN/, and the reason is the last value
        // even though no "/" follows it.
        QTest::newRow("debit with /RTRN/ only")
            << QStringLiteral("2401050105D30,00NDDTNONREF//RET1") << collection + "/RTRN/MD06"
            << qint64(-3000) << QStringLiteral("MD06");
        QTest::newRow("reversed credit (RC) without reason")
            << QStringLiteral("2401050105RC30,00NDDTNONREF") << collection << qint64(-3000)
            << QString();
        // In "RDR" the letter after the reversed-debit mark is the funds code, so the amount
        // follows it; a reversed debit comes in as +3000 cents.
        QTest::newRow("reversed debit (RD) with funds code")
            << QStringLiteral("2401050105RDR30,00NTRFNONREF")
            << QStringLiteral("/TRTP/SEPA OVERBOEKING/NAME/P. Pietersen/RTRN/AC04/") << qint64(3000)
            << QStringLiteral("AC04");
    }
    void returns()
    {
        QFETCH(QString, line);
        QFETCH(QString, details);
        QFETCH(qint64, cents);
        QFETCH(QString, reason);
        // The closing balance is chosen so that the statement adds up: 100,00 − 30,00 = 70,00 and
        // 100,00 + 30,00 = 130,00.
        const QString closing =
            cents < 0 ? QStringLiteral("C240105EUR70,00") : QStringLiteral("C240105EUR130,00");
        const BankReadResult result = readOk(single(line, details, closing));
        QVERIFY2(result.ok(), qPrintable(result.error));
        const BankEntry& entry = result.statements.front().entries.front();
        QVERIFY(result.statements.front().adds());
        QVERIFY(entry.reversal);
        QCOMPARE(entry.amountCents, cents);
        QCOMPARE(entry.credit, cents > 0);
        QCOMPARE(entry.returnReason, reason);
        QCOMPARE(entry.counterpartyName, QStringLiteral("P. Pietersen"));
        // Only the collection rows carry an end-to-end id, a mandate and an IBAN in their :86:.
        if (cents < 0) {
            QCOMPARE(entry.endToEndId, QStringLiteral("LID2-2024-01"));
            QCOMPARE(entry.mandateId, QStringLiteral("LID2"));
            QCOMPARE(entry.counterpartyIban, QStringLiteral("NL20INGB0001234567"));
        }
    }

    void importKeys()
    {
        const QString transfer = QStringLiteral("/NAME/J. Jansen/REMI/gift");
        const QString lines =
            field(QStringLiteral("61"), QStringLiteral("240102C5,00NTRFNONREF//BANK7")) +
            field(QStringLiteral("86"), transfer) +
            field(QStringLiteral("61"), QStringLiteral("240102C5,00NTRFNONREF//NONREF")) +
            field(QStringLiteral("86"), transfer) +
            field(QStringLiteral("61"), QStringLiteral("240102C5,00NTRFNONREF")) +
            field(QStringLiteral("86"), transfer);
        // Three credits of 5,00 give a closing of 100,00 + 15,00 = 115,00.
        const QByteArray file = statement(QStringLiteral("NL02RABO0123456789"), kOpening, lines,
                                          QStringLiteral("C240102EUR115,00"))
                                    .toLatin1();
        const BankReadResult result = readOk(file);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QList<BankEntry>& entries = result.statements.front().entries;
        // A real bank reference gives a key made of "ref:", the own account, the reference and the
        // occurrence number.
        QCOMPARE(entries[0].importKey, QStringLiteral("ref:NL02RABO0123456789:BANK7#1"));
        // A placeholder is no reference: two equal lines are told apart by their occurrence.
        QVERIFY(entries[1].importKey.startsWith(u"sha256:"));
        QVERIFY(entries[1].importKey.endsWith(u"#1"));
        // The third line has no reference at all and hashes to the same content as the NONREF
        // line, so its key differs only in the last digit: "#2" instead of "#1".
        QCOMPARE(entries[2].importKey, entries[1].importKey.chopped(1) + u'2');
        // The same file again gives the same keys.
        const BankReadResult again = readOk(file);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(again.statements.front().entries[i].importKey, entries[i].importKey);
    }

    void unbalancedStatementIsShownAsSuch()
    {
        // The closing of 145,01 is one cent more than 100,00 + 45,00.
        const BankReadResult result =
            readOk(single(QStringLiteral("240102C45,00NTRFNONREF"), QStringLiteral("gift"),
                          QStringLiteral("C240102EUR145,01")));
        QVERIFY2(result.ok(), qPrintable(result.error));
        // A mismatch does not make the read fail: the statement is returned, adds() is false, and
        // differenceCents is the closing minus the computed total, +1 here.
        QVERIFY(!result.statements.front().adds());
        QCOMPARE(result.statements.front().differenceCents(), 1);
    }

    void errorsNameTheLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        // Each row breaks the good statement with a single replace or cut. The expected text only
        // has to be contained in the error, so the shorter rows check part of the message.
        const QByteArray good = single(QStringLiteral("240102C45,00NTRFNONREF"),
                                       QStringLiteral("/NAME/J. Jansen/REMI/gift"));
        // Lines: 1 :20:, 2 :25:, 3 :28C:, 4 :60F:, 5 :61:, 6 :86:, 7 :62F:, 8 "-".
        QTest::newRow("amount without decimal comma")
            << QByteArray(good).replace("C45,00N", "C4500N")
            << QStringLiteral(
                   "regel 5 (:61:) heeft een bedrag zonder decimale komma (\"4500NTR\")");
        QTest::newRow("amount with a decimal point")
            << QByteArray(good).replace("C45,00N", "C45.00N")
            << QStringLiteral("regel 5 (:61:) heeft een bedrag zonder decimale komma");
        QTest::newRow("balance without decimal comma")
            << QByteArray(good).replace("EUR100,00", "EUR10000")
            << QStringLiteral("regel 4 (:60F:) heeft een bedrag zonder decimale komma (\"10000\")");
        QTest::newRow("three decimals")
            << QByteArray(good).replace("C45,00N", "C45,001N")
            << QStringLiteral("regel 5 (:61:) heeft geen geldig bedrag");
        QTest::newRow("unknown tag") << QByteArray(good).replace(":28C:", ":99:")
                                     << QStringLiteral("regel 3 heeft een onbekend veld :99:");
        // Without the closing balance and the "-", the first statement runs into the second copy,
        // and the :20: that starts that copy is where the missing closing is noticed.
        QTest::newRow("missing closing balance before the next statement")
            << QByteArray(good).replace(":62F:C240102EUR145,00\n-\n", "") + good
            << QStringLiteral("het afschrift dat op regel 1 begint, heeft geen eindsaldo (:62F:) "
                              "vóór regel 7");
        QTest::newRow("missing closing balance before the separator")
            << QByteArray(good).replace(":62F:C240102EUR145,00\n", "")
            << QStringLiteral("heeft geen eindsaldo (:62F:) vóór regel 7");
        QTest::newRow("truncated file")
            << good.left(good.indexOf(":86:") + 12)
            << QStringLiteral("houdt op na regel 6, midden in het afschrift dat op regel 1 "
                              "begint");
        QTest::newRow("truncated statement line")
            << good.left(good.indexOf(":61:") + 14)
            << QStringLiteral("regel 5 (:61:) heeft geen boekingssoort na het bedrag");
        QTest::newRow("statement line without direction")
            << QByteArray(good).replace("240102C45", "240102X45")
            << QStringLiteral("regel 5 (:61:) zegt niet of het bij (C) of af (D) is");
        // Month 13 makes the value date invalid.
        QTest::newRow("invalid value date")
            << QByteArray(good).replace(":61:240102", ":61:241302")
            << QStringLiteral("regel 5 (:61:) begint niet met een geldige valutadatum");
        QTest::newRow("stray text after the statement")
            << good + "Met vriendelijke groet\n"
            << QStringLiteral("regel 9 hoort bij geen veld (\"Met vriendelijke groet\")");
        QTest::newRow("statement line before the opening balance")
            << QByteArray(good).replace(":60F:", ":64:")
            << QStringLiteral("regel 5 is een boeking (:61:) vóór het beginsaldo (:60F:)");
        QTest::newRow("no account") << QByteArray(good).replace(":25:NL02RABO0123456789\n", "")
                                    << QStringLiteral("noemt geen rekening (:25:)");
        QTest::newRow("field before the first statement")
            << ":25:NL02RABO0123456789\n" + good
            << QStringLiteral("regel 1 heeft veld :25: buiten een afschrift");
        QTest::newRow(":86: without statement line")
            << QByteArray(good).replace(":28C:00001\n", ":28C:00001\n:86:los\n")
            << QStringLiteral("regel 4 geeft informatie (:86:) die bij geen boeking");
    }
    void errorsNameTheLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QCOMPARE(BankFormatDetector::detect(file), BankFileFormat::Mt940);
        const BankReadResult result = BankFileReader::readBytes(file);
        QVERIFY(!result.ok());
        // A file with an error yields no statements at all, not the part read before the error.
        QVERIFY(result.statements.isEmpty());
        // Detection still reports MT940 for every broken file, so these errors come from the MT940
        // reader and not from format detection.
        QVERIFY2(result.error.startsWith(u"Het MT940-bestand"), qPrintable(result.error));
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }

    void sumsBeyondAnyBalanceAreRefused()
    {
        // 99,999 lines of the largest amount MT940 can write overflow a 64-bit cent count.
        QString lines;
        // Each line is 99,999,999,999,999 cents, about 1e14, so 99,999 lines sum to about 1e19,
        // beyond the qint64 maximum of about 9.2e18.
        const QString line =
            field(QStringLiteral("61"), QStringLiteral("240102C999999999999,99NTRFNONREF")) +
            field(QStringLiteral("86"), QStringLiteral("x"));
        for (int i = 0; i < 99999; ++i)
            lines += line;
        const BankReadResult result =
            BankFileReader::readBytes(statement(QStringLiteral("NL02RABO0123456789"), kOpening,
                                                lines, QStringLiteral("C240102EUR0,00"))
                                          .toLatin1());
        // The read must fail with the overflow message, not report an ordinary unbalanced
        // statement against the closing of 0,00.
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(u"boven elk mogelijk saldo"), qPrintable(result.error));
    }

    void notMt940_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A ":20:" at the start of a line is not enough for detection; neither row is recognised
        // as MT940.
        QTest::newRow("a letter quoting a tag")
            << QByteArray("Beste penningmeester,\n:20: is het eerste veld.\nGroet\n");
        QTest::newRow("only :20:") << QByteArray(":20:940S\nNiets meer\n");
    }
    void notMt940()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(BankFormatDetector::detect(bytes), BankFileFormat::Unknown);
        // For bytes of no known format, the error lists the accepted formats, MT940 files among
        // them.
        QVERIFY(BankFileReader::readBytes(bytes).error.contains(u"MT940-bestand (.sta, .940)"));
    }

    void fileDialogOffersTheBanksNames_data()
    {
        QTest::addColumn<QString>("name");
        // The names cover the extensions used for MT940 files, upper case as well, together with
        // camt.053 XML and zip archives, all of which the open-file dialog has to offer.
        for (const char* name : {"MT940_20240102.sta", "940S240102.940", "ING.mt940",
                                 "Triodos afschrift.txt", "ASN.STA", "camt053.xml", "dagen.zip"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void fileDialogOffersTheBanksNames()
    {
        QFETCH(QString, name);
        QVERIFY(QDir::match(BankFileReader::namePatterns(), name));
    }

    void zipOfStatementFiles()
    {
        StoredZipWriter zip;
        // Stored out of order: the days come back in the order of their names, each file read
        // by its own content.
        zip.add(QStringLiteral("MT940_20240103.sta"), ing());
        // The names sort this file before the one added first, so its statement comes back first.
        zip.add(QStringLiteral("MT940_20240102.sta"), rabobank());
        // BankFiles::camt builds a camt.053 statement of version "02", which the third result has
        // to report as its format.
        zip.add(QStringLiteral("camt053_20240104.xml"),
                BankFiles::camt(BankFiles::CamtStatement(), QStringLiteral("02")));
        const BankReadResult result = BankFileReader::readBytes(zip.finish());
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.statements.size(), 3);
        QCOMPARE(result.statements[0].ownIban, QStringLiteral("NL02RABO0123456789"));
        QCOMPARE(result.statements[1].ownIban, QStringLiteral("NL69INGB0123456789"));
        // The second statement keeps both of its entries, the credit and the debit.
        QCOMPARE(result.statements[1].entries.size(), 2);
        QCOMPARE(result.statements[2].format, QStringLiteral("camt.053.001.02"));
        for (const BankStatement& statement : result.statements)
            QVERIFY(statement.adds());
    }

    void zipWithABrokenStatementNamesTheFile()
    {
        StoredZipWriter zip;
        zip.add(QStringLiteral("a.sta"), rabobank());
        // b.sta has no closing balance, so the whole archive fails and the error names that
        // member.
        zip.add(QStringLiteral("b.sta"), rabobank().replace(":62F:C240102EUR145,00\n", ""));
        const BankReadResult result = BankFileReader::readBytes(zip.finish());
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(u"(in b.sta)"), qPrintable(result.error));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestMt940Reader)
#include "test_mt940_reader.moc"
