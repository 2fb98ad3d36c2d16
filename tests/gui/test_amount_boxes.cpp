/*
 * Types text into the amount boxes of real windows of a started program and checks how each box
 * reads it, under the default and under the Dutch separators. The checks cover whether the box
 * gives a value, turns red, shows its hint, lights the post button, and what it shows once focus
 * leaves. AmountFixture writes the DutchAmounts option and restarts the shell, so the chosen
 * separators are in force before any window opens. In these tables an amount that reads as 0
 * counts as invalid, so no row types a valid zero.
 */
#include "test_setup_fixture.h"

#include "core/amount_input.h"
#include "gui/budget/budget_window.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/setup/opening_balance_window.h"

#include <QLabel>

namespace {
// Typing into a real window's amount box, under the default or the Dutch separators.
struct AmountFixture : SetupFixture
{
    // Any shell made before is dropped, and a new one starts after the options are written, so its
    // windows use the chosen separators.
    explicit AmountFixture(bool dutch)
    {
        settings->options().DutchAmounts = dutch;
        if (!settings->writeOptions())
            qFatal("opties kunnen niet worden geschreven");
        shell.reset();
        if (!start())
            qFatal("het programma start niet");
    }
    // AmountFormat keeps the separator choice beyond the fixture's life, so it is put back to the
    // default for the next test.
    ~AmountFixture() { AmountFormat::setDutchAmounts(false); }
};

bool markedRed(const AmountEdit* amount)
{
    return amount->palette().color(QPalette::Base) == AmountEdit::invalidColour();
}
} // namespace

class TestAmountBoxes : public QObject
{
    Q_OBJECT
private slots:
    void invalidTextIsMarkedAndPostsNothing_data();
    void invalidTextIsMarkedAndPostsNothing();
    void everyAmountBoxRefusesWhatIsNoAmount_data();
    void everyAmountBoxRefusesWhatIsNoAmount();
    void shownAmountsFollowTheSeparators_data();
    void shownAmountsFollowTheSeparators();
};

void TestAmountBoxes::invalidTextIsMarkedAndPostsNothing_data()
{
    QTest::addColumn<bool>("dutch");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value"); // 0 for no amount
    // Under the default the comma groups thousands and the point marks decimals, so '1,250.00'
    // reads as 1250 while '412,50', '1.250,00' and a three-decimal '12.345' are refused. The Dutch
    // rows swap the two signs.
    QTest::newRow("412,50 under the default") << false << "412,50" << 0.0;
    QTest::newRow("1.250,00 under the default") << false << "1.250,00" << 0.0;
    QTest::newRow("three decimals under the default") << false << "12.345" << 0.0;
    QTest::newRow("1,250.00 under the default") << false << "1,250.00" << 1250.0;
    QTest::newRow("1234.50 under the default") << false << "1234.50" << 1234.5;
    QTest::newRow("412,50 Dutch") << true << "412,50" << 412.5;
    QTest::newRow("1.250,00 Dutch") << true << "1.250,00" << 1250.0;
    QTest::newRow("1,250.00 Dutch") << true << "1,250.00" << 0.0;
    QTest::newRow("three decimals Dutch") << true << "12,345" << 0.0;
}

void TestAmountBoxes::invalidTextIsMarkedAndPostsNothing()
{
    QFETCH(bool, dutch);
    QFETCH(QString, typed);
    QFETCH(double, value);
    // Follows the table's rule, so a valid zero cannot be expressed by a row.
    const bool valid = value != 0.0;
    AmountFixture fixture(dutch);
    auto* window = fixture.open<OpeningBalanceWindow>("openingBalanceButton");
    QVERIFY(window);
    fixture.shell->frame().activateWindow(); // so that leaving the box takes its focus
    QVERIFY(QTest::qWaitForWindowActive(&fixture.shell->frame()));
    auto* amount = SetupFixture::find<AmountEdit>(window, "RxCalcEdit1");
    auto* hint = SetupFixture::find<QLabel>(window, "RxCalcEdit1Hint");
    auto* post = SetupFixture::find<ColourButton>(window, "SRColorButton2");
    QVERIFY(hint);
    // A good amount lights the post button; what is typed over it decides from there.
    SetupFixture::typeAmount(window, "RxCalcEdit1", QStringLiteral("5"));
    // After '5' the box is valid, not red and without hint, so every check after the second typing
    // shows a change caused by that text alone.
    QVERIFY(post->isEnabled());
    QVERIFY(!markedRed(amount));
    QVERIFY(hint->isHidden());

    SetupFixture::typeAmount(window, "RxCalcEdit1", typed);
    // The box keeps the text exactly as typed, and value() is 0 whenever the text is refused. For
    // example, '412,50' under the default gives 0 and disables the post button.
    QCOMPARE(amount->text(), typed);
    QCOMPARE(amount->value(), value);
    QCOMPARE(amount->isValid(), valid);
    QCOMPARE(post->isEnabled(), valid);
    QCOMPARE(markedRed(amount), !valid);
    QCOMPARE(hint->isHidden(), valid);
    if (!valid) {
        // The hint names the decimal sign of the active setting and the option that switches it.
        QCOMPARE(hint->text(), AmountInput::hint(dutch));
        QVERIFY(
            hint->text().contains(dutch ? QStringLiteral("de komma") : QStringLiteral("de punt")));
        QVERIFY(hint->text().contains(QStringLiteral("Nederlandse invoer/weergave bedragen")));
    }

    // Leaving the box keeps a wrong text as typed and marked, never a reading of it.
    SetupFixture::find<QLineEdit>(window, "Edit1")->setFocus();
    // A valid text is rewritten in the formatted form, e.g. '1234.50' becomes
    // AmountFormat::format(1234.5); an invalid one stays word for word.
    QCOMPARE(amount->text(), valid ? AmountFormat::format(value) : typed);
    QCOMPARE(markedRed(amount), !valid);
    SetupFixture::click(window, "SRColorButton2");
    // Clicking post stores one journal row only for a valid amount; an invalid box posts nothing.
    QCOMPARE(fixture.data().journaaltabel.unfilteredCount(), valid ? 1 : 0);

    // A good amount typed over it puts the box right again.
    SetupFixture::typeAmount(window, "RxCalcEdit1", QStringLiteral("7"));
    QVERIFY(post->isEnabled());
    QVERIFY(!markedRed(amount));
    QVERIFY(hint->isHidden());
}

void TestAmountBoxes::everyAmountBoxRefusesWhatIsNoAmount_data()
{
    // Pairs each window's button with one of its amount boxes, and the opening balance window is
    // checked in both of its boxes.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::newRow("income") << "incomeButton"
                            << "RxCalcEdit2";
    QTest::newRow("expenses") << "expensesButton"
                              << "RxCalcEdit2";
    QTest::newRow("receipts") << "receiptsButton"
                              << "RxCalcEdit1";
    QTest::newRow("payments") << "paymentsButton"
                              << "RxCalcEdit1";
    QTest::newRow("cross postings") << "crossPostingsButton"
                                    << "RxCalcEdit1";
    QTest::newRow("inventory purchase") << "inventoryPurchaseButton"
                                        << "RxCalcEdit1";
    QTest::newRow("depreciation") << "depreciationButton"
                                  << "RxCalcEdit1";
    QTest::newRow("opening balance, accounts") << "openingBalanceButton"
                                               << "RxCalcEdit1";
    QTest::newRow("opening balance, open items") << "openingBalanceButton"
                                                 << "RxCalcEdit2";
}

void TestAmountBoxes::everyAmountBoxRefusesWhatIsNoAmount()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    AmountFixture fixture(false);
    auto* window = fixture.open<Page>(qPrintable(button));
    QVERIFY(window);
    const QByteArray name = box.toLatin1();
    auto* amount = SetupFixture::find<AmountEdit>(window, name.constData());
    QVERIFY(amount);
    // '412,50' under the default separators must be refused in every box: no value, red, and the
    // default hint. The hint is found by the box's name with 'Hint' appended.
    SetupFixture::typeAmount(window, name.constData(), QStringLiteral("412,50"));
    QVERIFY(!amount->isValid());
    QVERIFY(amount->isZero());
    QCOMPARE(amount->value(), 0.0);
    QVERIFY(markedRed(amount));
    auto* hint = window->findChild<QLabel*>(box + QStringLiteral("Hint"));
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->text(), AmountInput::hint(false));
}

void TestAmountBoxes::shownAmountsFollowTheSeparators_data()
{
    QTest::addColumn<bool>("dutch");
    QTest::newRow("default") << false;
    QTest::newRow("Dutch") << true;
}

void TestAmountBoxes::shownAmountsFollowTheSeparators()
{
    QFETCH(bool, dutch);
    AmountFixture fixture(dutch);
    const QString zero = dutch ? QStringLiteral("0,00") : QStringLiteral("0.00");
    // Nothing focused: what a box shows before the treasurer clicks into it.
    auto* budget = fixture.open<BudgetWindow>("budgetButton");
    QVERIFY(budget);
    const QList<AmountEdit*> boxes = budget->findChildren<AmountEdit*>();
    QVERIFY(!boxes.isEmpty());
    for (const AmountEdit* box : boxes)
        QVERIFY2(box->hasFocus() || box->text() == AmountFormat::format(box->value()),
                 qPrintable(box->objectName() + QLatin1String(": ") + box->text()));
    // The first budget box and the account overview's Label3 must read as zero in the active
    // separators, '0.00' or '0,00'.
    QCOMPARE(boxes.front()->text(), zero);
    SetupFixture::click(budget, "closeButton");

    auto* overview = fixture.open<AccountOverviewWindow>("accountOverviewButton");
    QVERIFY(overview);
    QCOMPARE(SetupFixture::find<QLabel>(overview, "Label3")->text(), zero);
}

QTEST_MAIN(TestAmountBoxes)
#include "test_amount_boxes.moc"
