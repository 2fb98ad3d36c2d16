/*
 * Checks Money, an amount held as a whole number of cents. The tests cover conversion from doubles
 * with halves rounded away from zero, sums that stay exact where doubles drift, formatting under
 * the two separator styles chosen by AmountFormat's process-wide flag, strict parsing with the
 * style passed in, and additions that refuse overflow. The format test changes the shared flag and
 * sets it back afterwards.
 */
#include "core/amount_format.h"
#include "core/money/money.h"

#include <QTest>

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void roundsHalvesAwayFromZero_data();
    void roundsHalvesAwayFromZero();
    void sumsThatGoWrongWithDoubles();
    void formatsUnderBothSeparators_data();
    void formatsUnderBothSeparators();
    void parsesOnlyWhatIsAnAmount_data();
    void parsesOnlyWhatIsAnAmount();
    void refusesTotalsBeyondAnyRealAmount();
};

void TestMoney::roundsHalvesAwayFromZero_data()
{
    QTest::addColumn<double>("euros");
    QTest::addColumn<qint64>("cents");
    // Several of these doubles are stored just below the half: 1.005 is a little under 1.005 in
    // binary, yet 101 is expected, while 0.1249 must still round down to 12. NaN gives 0.
    QTest::newRow("0.125 as stored") << 0.125 << qint64(13);
    QTest::newRow("-0.125") << -0.125 << qint64(-13);
    QTest::newRow("1.005 as stored") << 1.005 << qint64(101);
    QTest::newRow("2.675 as stored") << 2.675 << qint64(268);
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << qint64(30);
    QTest::newRow("just below a half") << 0.1249 << qint64(12);
    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("not a number") << std::nan("") << qint64(0);
}

void TestMoney::roundsHalvesAwayFromZero()
{
    QFETCH(double, euros);
    QFETCH(qint64, cents);
    QCOMPARE(Money::fromEuros(euros).cents(), cents);
}

void TestMoney::sumsThatGoWrongWithDoubles()
{
    QCOMPARE((Money::fromEuros(0.1) + Money::fromEuros(0.2)).cents(), qint64(30));
    Money total;
    // One cent added a million times must come to exactly 1000000 cents. 100000 times 7 cents is
    // 700000 cents, which is 7000.00 euros, and plain() writes that with a point and no grouping.
    for (int i = 0; i < 1000000; ++i)
        total += Money::fromEuros(0.01);
    QCOMPARE(total.cents(), qint64(1000000));
    Money balance;
    for (int i = 0; i < 100000; ++i)
        balance += Money::fromCents(7);
    QCOMPARE(balance.toEuros(), 7000.0);
    QCOMPARE(balance.plain(), QStringLiteral("7000.00"));
}

void TestMoney::formatsUnderBothSeparators_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("dutch");
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<QString>("currency");
    QTest::newRow("default") << qint64(123450) << false << "1,234.50"
                             << "€ 1,234.50";
    QTest::newRow("dutch") << qint64(123450) << true << "1.234,50"
                           << "€ 1.234,50";
    // The minus sign goes before the euro sign, not between the sign and the digits.
    QTest::newRow("negative") << qint64(-5) << true << "-0,05"
                              << "-€ 0,05";
    QTest::newRow("millions") << qint64(123456789012) << true << "1.234.567.890,12"
                              << "€ 1.234.567.890,12";
}

void TestMoney::formatsUnderBothSeparators()
{
    QFETCH(qint64, cents);
    QFETCH(bool, dutch);
    QFETCH(QString, formatted);
    QFETCH(QString, currency);
    // The separator style is global state, so it is saved and restored to keep the other rows and
    // tests independent of this one.
    const bool before = AmountFormat::dutchAmounts();
    AmountFormat::setDutchAmounts(dutch);
    const Money money = Money::fromCents(cents);
    QCOMPARE(money.format(), formatted);
    QCOMPARE(money.currency(), currency);
    AmountFormat::setDutchAmounts(before);
}

void TestMoney::parsesOnlyWhatIsAnAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dutch");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("dutch grouped") << "1.234,56" << true << true << qint64(123456);
    QTest::newRow("default grouped") << "1,234.56" << false << true << qint64(123456);
    // parse takes the style as an argument instead of reading the global flag. Under the default
    // style the comma in "412,50" can only be a thousands separator with three digits after it, so
    // the text is refused; under the Dutch style "1,234" has three decimals and is refused as
    // well.
    QTest::newRow("dutch comma under default") << "412,50" << false << false << qint64(0);
    QTest::newRow("three decimals") << "1,234" << true << false << qint64(0);
    QTest::newRow("negative") << "-0,07" << true << true << qint64(-7);
    QTest::newRow("empty") << "" << true << false << qint64(0);
}

void TestMoney::parsesOnlyWhatIsAnAmount()
{
    QFETCH(QString, text);
    QFETCH(bool, dutch);
    QFETCH(bool, valid);
    QFETCH(qint64, cents);
    const std::optional<Money> money = Money::parse(text, dutch);
    QCOMPARE(money.has_value(), valid);
    if (valid)
        QCOMPARE(money->cents(), cents);
}

void TestMoney::refusesTotalsBeyondAnyRealAmount()
{
    const Money huge = Money::fromCents(std::numeric_limits<qint64>::max() - 1);
    // max − 1 plus 2 cents would overflow qint64, so checkedAdd returns nothing.
    QVERIFY(!Money::checkedAdd(huge, Money::fromCents(2)));
    // The limit is lower than qint64: 2^53 plus one cent is refused too, and 2^53 + 1 is the first
    // integer that a double cannot hold exactly. An ordinary sum such as 5 + (−7) still gives −2.
    QVERIFY(!Money::checkedAdd(Money::fromCents(qint64(1) << 53), Money::fromCents(1)));
    QCOMPARE(Money::checkedAdd(Money::fromCents(5), Money::fromCents(-7))->cents(), qint64(-2));
    QVERIFY(!Money::checkedFromEuros(1e300));
}

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
