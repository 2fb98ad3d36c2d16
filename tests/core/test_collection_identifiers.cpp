/*
 * Checks validation of IBANs and creditor identifiers for direct debits. Each data row states
 * whether the text is valid, and any refusal must come with a non-empty problem text. IBANs are
 * also normalized to capitals without blanks or tabs. A Dutch creditor identifier is derived from
 * an eight-digit KvK number.
 */
#include "core/collection/creditor_id_check.h"
#include "core/collection/iban_check.h"

#include <QtTest>

class TestCollectionIdentifiers : public QObject
{
    Q_OBJECT

private slots:
    void iban_data();
    void iban();
    void ibanIsStoredWithoutBlanksInCapitals();
    void creditorId_data();
    void creditorId();
    void dutchIdentifierFromKvkNumber();
};

void TestCollectionIdentifiers::iban_data()
{
    // Blanks and small letters are accepted. Any other character, a wrong length, a country
    // outside SEPA, or a single changed or swapped digit is refused, because the check digits must
    // then fail to match.
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    QTest::newRow("NL example") << "NL91ABNA0417164300" << true;
    QTest::newRow("NL in groups, small letters") << "nl91 abna 0417 1643 00" << true;
    QTest::newRow("NL ING") << "NL20INGB0001234567" << true;
    QTest::newRow("DE") << "DE89370400440532013000" << true;
    QTest::newRow("BE") << "BE68539007547034" << true;
    QTest::newRow("FR with a letter inside") << "FR1420041010050500013M02606" << true;
    QTest::newRow("NO, shortest") << "NO9386011117947" << true;
    QTest::newRow("NL one digit wrong") << "NL91ABNA0417164301" << false;
    QTest::newRow("NL check digits wrong") << "NL92ABNA0417164300" << false;
    QTest::newRow("NL two digits swapped") << "NL91ABNA0417163400" << false;
    QTest::newRow("DE one digit wrong") << "DE89370400440532013001" << false;
    QTest::newRow("NL one digit short") << "NL91ABNA041716430" << false;
    QTest::newRow("old account number") << "417164300" << false;
    QTest::newRow("country outside SEPA") << "US91ABNA0417164300" << false;
    QTest::newRow("punctuation") << "NL91-ABNA-0417164300" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCollectionIdentifiers::iban()
{
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(IbanCheck::isValid(iban), valid);
    // A refusal always says why, in words.
    QCOMPARE(IbanCheck::problem(iban).isEmpty(), valid);
}

void TestCollectionIdentifiers::ibanIsStoredWithoutBlanksInCapitals()
{
    QCOMPARE(IbanCheck::normalized(QStringLiteral(" nl91 abna\t0417 1643 00 ")),
             QStringLiteral("NL91ABNA0417164300"));
}

void TestCollectionIdentifiers::creditorId_data()
{
    // Changing the three letters after the check digits keeps an identifier valid with the same
    // check digits. Changing a digit of the number or the check digits, leaving off the trailing
    // zeros, or giving an IBAN does not.
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("valid");
    QTest::newRow("example") << "NL88ZZZ403419740000" << true;
    QTest::newRow("second example") << "NL68ZZZ011216160000" << true;
    QTest::newRow("computed") << "NL69ZZZ123456780000" << true;
    QTest::newRow("computed, small letters and blanks") << "nl32 zzz 87654321 0000" << true;
    QTest::newRow("other business code passes") << "NL88ABC403419740000" << true;
    QTest::newRow("one KvK digit wrong") << "NL88ZZZ403419750000" << false;
    QTest::newRow("check digits wrong") << "NL87ZZZ403419740000" << false;
    QTest::newRow("no trailing zeros") << "NL88ZZZ40341974" << false;
    QTest::newRow("an IBAN") << "NL91ABNA0417164300" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCollectionIdentifiers::creditorId()
{
    QFETCH(QString, id);
    QFETCH(bool, valid);
    QCOMPARE(CreditorIdCheck::isValid(id), valid);
    QCOMPARE(CreditorIdCheck::problem(id).isEmpty(), valid);
}

void TestCollectionIdentifiers::dutchIdentifierFromKvkNumber()
{
    // The identifier is built as NL, check digits, ZZZ, the number and 0000, as in this example.
    QCOMPARE(CreditorIdCheck::dutchIdentifier(QStringLiteral("40341974")),
             QStringLiteral("NL88ZZZ403419740000"));
}

QTEST_MAIN(TestCollectionIdentifiers)
#include "test_collection_identifiers.moc"
