/*
 * Tests AmountInput::read and AmountInput::hint under both separator conventions: the default one,
 * where "," groups thousands and "." marks decimals, and the Dutch one, where the roles are
 * swapped. The data-driven cases pass the convention to read explicitly.
 * followsTheSeparatorsInForce instead switches the global AmountFormat setting and checks that the
 * argument-less overloads follow it. That global switch is why cleanup resets the setting after
 * every test function.
 */
#include <QTest>

#include "core/amount_format.h"
#include "core/amount_input.h"

class TestAmountInput : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function, so the Dutch setting switched on in
    // followsTheSeparatorsInForce cannot carry over into the tests that come after it.
    void cleanup() { AmountFormat::setDutchAmounts(false); }
    void readsExactlyTheValidAmounts_data();
    void readsExactlyTheValidAmounts();
    void followsTheSeparatorsInForce();
    void hintNamesDecimalSignAndSetting_data();
    void hintNamesDecimalSignAndSetting();
};

void TestAmountInput::readsExactlyTheValidAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("dutch");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    // value defaults to 0.0 because rows that must be refused never have their value compared.
    const auto row = [](const char* tag, const char* typed, bool dutch, bool valid,
                        double value = 0.0) {
        QTest::newRow(tag) << QString::fromUtf8(typed) << dutch << valid << value;
    };
    // The default separators: "," groups thousands, "." separates the decimals.
    row("plain", "1234.50", false, true, 1234.5);
    row("grouped", "1,234.50", false, true, 1234.5);
    row("two groups", "1,234,567.89", false, true, 1234567.89);
    row("one decimal", "12.5", false, true, 12.5);
    row("no decimals", "80", false, true, 80.0);
    // Digits on only one side of the decimal sign are enough: "12." reads as 12 and ".50" as 0.5.
    row("separator without decimals", "12.", false, true, 12.0);
    row("decimals only", ".50", false, true, 0.5);
    row("minus", "-40.00", false, true, -40.0);
    row("blanks around", "  12.50 ", false, true, 12.5);
    // Under the default convention "1,250" is the whole number 1250, never 1.25, because the comma
    // only groups; "nl thousand" below is the mirror case.
    row("thousand", "1,250", false, true, 1250.0);
    row("largest whole part", "9,999,999,999,999.99", false, true, 9999999999999.99);
    row("Dutch decimals", "412,50", false, false);
    row("Dutch grouping", "1.250,00", false, false);
    // More than two decimals is refused, so "12.345" cannot be taken as a grouped 12345 or as
    // 12.345.
    row("three decimals", "12.345", false, false);
    row("group of two", "1,23", false, false);
    row("group of four", "1,2345.00", false, false);
    // Grouping needs a leading group that is not just "0", so "0,123" is refused rather than read
    // as 123.
    row("group after zero", "0,123", false, false);
    row("grouped decimals", "1.234,567", false, false);
    row("two decimal signs", "1.2.3", false, false);
    row("plus", "+40", false, false);
    row("double minus", "--1", false, false);
    row("minus only", "-", false, false);
    row("sign only", ".", false, false);
    row("empty", "", false, false);
    row("blank inside", "1 234", false, false);
    row("letter", "12a", false, false);
    row("currency", "€ 12", false, false);
    // Fourteen whole digits, one more than "largest whole part" above, so the amount is refused as
    // too large to hold in cents.
    row("too large for cents", "10000000000000", false, false);
    // DutchAmounts: "." groups thousands, "," separates the decimals.
    row("nl decimals", "412,50", true, true, 412.5);
    row("nl grouped", "1.250,00", true, true, 1250.0);
    row("nl two groups", "1.234.567,89", true, true, 1234567.89);
    row("nl plain", "1250", true, true, 1250.0);
    row("nl minus", "-0,5", true, true, -0.5);
    row("nl thousand", "1.250", true, true, 1250.0);
    row("nl default grouping", "1,250.00", true, false);
    row("nl three decimals", "12,345", true, false);
    row("nl group of two", "1.23", true, false);
    row("nl group after zero", "0.123", true, false);
}

void TestAmountInput::readsExactlyTheValidAmounts()
{
    QFETCH(QString, typed);
    QFETCH(bool, dutch);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> read = AmountInput::read(typed, dutch);
    QCOMPARE(read.has_value(), valid);
    // The doubles are compared exactly; each expected value is a short decimal literal, like the
    // typed text.
    if (valid)
        QCOMPARE(*read, value);
}

void TestAmountInput::followsTheSeparatorsInForce()
{
    // Without a convention argument, read uses the global setting, which is the default here
    // because cleanup reset it.
    QCOMPARE(AmountInput::read(QStringLiteral("412,50")), std::nullopt);
    AmountFormat::setDutchAmounts(true);
    QCOMPARE(AmountInput::read(QStringLiteral("412,50")), std::optional<double>(412.5));
    QVERIFY(AmountInput::hint().contains(QStringLiteral("komma")));
}

void TestAmountInput::hintNamesDecimalSignAndSetting_data()
{
    QTest::addColumn<bool>("dutch");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("example");
    // Each row pairs the word the hint must use for the decimal sign with a sample amount written
    // in that convention.
    QTest::newRow("default") << false << "punt"
                             << "1,234.50";
    QTest::newRow("Dutch") << true << "komma"
                           << "1.234,50";
}

void TestAmountInput::hintNamesDecimalSignAndSetting()
{
    QFETCH(bool, dutch);
    QFETCH(QString, sign);
    QFETCH(QString, example);
    const QString hint = AmountInput::hint(dutch);
    QVERIFY2(hint.contains(QStringLiteral("decimaalteken is de ") + sign), qPrintable(hint));
    QVERIFY2(hint.contains(example), qPrintable(hint));
    // The hint must also name the setting that switches between the two conventions.
    QVERIFY2(hint.contains(QStringLiteral("\"Nederlandse invoer/weergave bedragen\"")),
             qPrintable(hint));
}

QTEST_GUILESS_MAIN(TestAmountInput)
#include "test_amount_input.moc"
