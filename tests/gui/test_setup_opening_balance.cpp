/*
 * Drives the opening-balance window, reached through the main window's button, the way a treasurer
 * fills it, and checks what one posting leaves behind. Each data row starts a fresh SetupFixture,
 * picks an option by clicking its indicator, types an amount and clicks the posting button. The
 * tests then read the balances back through AccountBook, read the journal or open-item table with
 * records(), and check how the window resets for the next entry. Both tests end by recomputing the
 * ledger totals and requiring the ledger to be in balance.
 */
#include "test_setup_fixture.h"

#include "core/app/app_state.h"
#include "gui/app/processed_notice.h"
#include "gui/setup/opening_balance_window.h"
#include "gui/widgets/balance_radio_group.h"

#include <QLabel>
#include <QRadioButton>

class TestSetupOpeningBalance : public QObject
{
    Q_OBJECT
private slots:
    void financialAccount_data();
    void financialAccount();
    void openItem_data();
    void openItem();
};

// option is the index in the financial group; account is the account its caption names; total is
// the account expected to carry the same balance. For example, option 13 captions account 115,
// with total 110. The typed strings cover a plain number, a decimal point and a thousands comma:
// "1,250.75" must be read as 1250.75.
void TestSetupOpeningBalance::financialAccount_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("account");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("amount");
    QTest::newRow("bank 101") << 0 << 101 << 100 << "1000" << 1000.0;
    QTest::newRow("kas 115") << 13 << 115 << 110 << "12.50" << 12.5;
    QTest::newRow("inventaris 139") << 22 << 139 << 130 << "1,250.75" << 1250.75;
}

void TestSetupOpeningBalance::financialAccount()
{
    QFETCH(int, option);
    QFETCH(int, account);
    QFETCH(int, total);
    QFETCH(QString, typed);
    QFETCH(double, amount);

    SetupFixture fixture;
    auto* window = fixture.open<OpeningBalanceWindow>("openingBalanceButton");
    QVERIFY(window);
    QCOMPARE(window->caption(), QStringLiteral("Invoer start balans"));
    auto* post = SetupFixture::find<ColourButton>(window, "SRColorButton2");
    BalanceRadioGroup* group = window->financialGroup();
    // The group opens on its first option, and the post button stays disabled until an amount has
    // been typed.
    QCOMPARE(group->checkedOption(), 0);
    QCOMPARE(group->optionCaption(option), fixture.naam(account));
    QVERIFY(!post->isEnabled());

    const QDate date(2024, 1, 1);
    // The date is set directly; the journal row's Datum must read back as this date in ISO form.
    SetupFixture::find<QDateEdit>(window, "DateTimePicker1")->setDate(date);
    SetupFixture::choose(group->option(option));
    SetupFixture::typeAmount(window, "RxCalcEdit1", typed);
    QVERIFY(post->isEnabled());
    // The change counter is taken before the click, so the comparison after it shows that posting
    // did not raise it.
    const int dataChanged = fixture.shell->data().changes.DataChanged();
    SetupFixture::click(window, "SRColorButton2");
    // Filling the opening balance is no change to offer a backup for.
    QCOMPARE(fixture.shell->data().changes.DataChanged(), dataChanged);

    // Posting is a double entry against account 70. With "12.50" on kas 115: 115 becomes 12.5, 70
    // becomes -12.5, and account 110 also shows 12.5.
    QCOMPARE(fixture.saldo(account), amount);
    QCOMPARE(fixture.saldo(70), -amount);
    QCOMPARE(fixture.saldo(total), amount);
    const QList<QVariantMap> journal = SetupFixture::records(fixture.data().journaaltabel);
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal[0]["Vanrekening"].toInt(), 70);
    QCOMPARE(journal[0]["Naarrekening"].toInt(), account);
    QCOMPARE(journal[0]["Omschrijving"].toString(), QStringLiteral("Beginbalans"));
    QCOMPARE(journal[0]["Bedrag"].toDouble(), amount);
    QCOMPARE(QDate::fromString(journal[0]["Datum"].toString(), Qt::ISODate), date);

    // The amount is emptied for the next entry; date, description and choice stay.
    QCOMPARE(SetupFixture::find<AmountEdit>(window, "RxCalcEdit1")->value(), 0.0);
    QVERIFY(!post->isEnabled());
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "Edit1")->text(), QStringLiteral("Beginbalans"));
    QCOMPARE(group->checkedOption(), option);
    // The last journal number is shown zero-padded to six digits, so the first booking reads
    // 000001.
    QCOMPARE(window->lastNumberLabel()->text(), QStringLiteral("000001"));
    // The option now shows its balance as AmountFormat writes it, in grey (170, 170, 170).
    QCOMPARE(group->balanceText(option), AmountFormat::format(amount));
    QCOMPARE(group->balanceColour(option), QColor(170, 170, 170));
    QCOMPARE(SetupFixture::find<QLabel>(window, "equityBalance1")->text(),
             AmountFormat::format(-amount));
    QCOMPARE(SetupFixture::find<QLabel>(window, "equityBalance2")->text(),
             AmountFormat::format(-amount));
    // Posting starts the timer of the processed notice registered as TForm12.
    QVERIFY(fixture.shell->find<ProcessedNotice>("TForm12")->isTimerActive());
    // ComputeLedgerTotals must succeed before LedgerInBalance says anything.
    QVERIFY(fixture.ledger().ComputeLedgerTotals());
    QVERIFY(fixture.ledger().LedgerInBalance);
}

// Option 0 of the open-item group books a payable on 201 into tebetalen; option 1 books a
// receivable on 211 into teontvangen.
void TestSetupOpeningBalance::openItem_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("account");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("openItems");
    QTest::newRow("payable 50.00") << 0 << 201 << 50.0 << "tebetalen";
    QTest::newRow("receivable 75.00") << 1 << 211 << 75.0 << "teontvangen";
}

void TestSetupOpeningBalance::openItem()
{
    QFETCH(int, option);
    QFETCH(int, account);
    QFETCH(double, amount);
    QFETCH(QString, openItems);

    SetupFixture fixture;
    auto* window = fixture.open<OpeningBalanceWindow>("openingBalanceButton");
    QVERIFY(window);
    const QDate date(2024, 1, 2);
    // The open-item panel has its own controls (DateTimePicker2, Edit2, RxCalcEdit2,
    // SRColorButton1), separate from the financial panel's.
    SetupFixture::find<QDateEdit>(window, "DateTimePicker2")->setDate(date);
    SetupFixture::typeText(window, "Edit2", QStringLiteral("rekening drukker"));
    SetupFixture::choose(window->openItemGroup()->option(option));
    SetupFixture::typeAmount(window, "RxCalcEdit2", QString::number(amount));
    SetupFixture::click(window, "SRColorButton1");

    // A payable is money owed: 201 goes down and equity up; a receivable the other way.
    const double sign = account == 201 ? -1.0 : 1.0;
    // With the sign taken from the account: a payable of 50 gives 201 = -50 and 70 = +50, and a
    // receivable of 75 gives 211 = +75 and 70 = -75.
    QCOMPARE(fixture.saldo(account), sign * amount);
    QCOMPARE(fixture.saldo(70), -sign * amount);
    // The other table is found by comparing addresses; it must stay empty, so the item went to one
    // table only.
    Table& table = openItems == QLatin1String("tebetalen") ? fixture.data().betalentabel
                                                           : fixture.data().ontvangentabel;
    Table& other = &table == &fixture.data().betalentabel ? fixture.data().ontvangentabel
                                                          : fixture.data().betalentabel;
    const QList<QVariantMap> items = SetupFixture::records(table);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0]["Omschrijving"].toString(), QStringLiteral("rekening drukker"));
    QCOMPARE(items[0]["Bedrag"].toDouble(), amount);
    QCOMPARE(QDate::fromString(items[0]["Datum"].toString(), Qt::ISODate), date);
    QCOMPARE(other.recordCount(), 0);
    // The option shows the signed balance, for example AmountFormat::format(-50.0) for the
    // payable.
    QCOMPARE(window->openItemGroup()->balanceText(option), AmountFormat::format(sign * amount));
    QCOMPARE(window->lastNumberLabel()->text(), QStringLiteral("000001"));
    QCOMPARE(SetupFixture::find<AmountEdit>(window, "RxCalcEdit2")->value(), 0.0);
    QVERIFY(fixture.ledger().ComputeLedgerTotals());
    QVERIFY(fixture.ledger().LedgerInBalance);
}

// QTEST_MAIN builds the application and runs each slot once for every row of its _data slot.
QTEST_MAIN(TestSetupOpeningBalance)
#include "test_setup_opening_balance.moc"
