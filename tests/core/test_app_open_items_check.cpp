/*
 * Tests OpenItemsCheck, which compares the balances of accounts 211 and 201 with the sums of their
 * open receivable and payable items. It also tests CheckCommand, which prints that comparison
 * after its ledger balance line and picks its exit code from it. The OpenItemsCheck cases add
 * items through the ledger, then overwrite saldo directly in rekeningen, so balance and items
 * differ by a chosen amount. The CheckCommand cases write a real settings location, book into the
 * administration it names and close it, and then let the command open it again on its own.
 */
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "core/app/check_command.h"
#include "core/app/open_items_check.h"
#include "core/settings/settings.h"
#include "support/temp_administration.h"

// Accounts 211 and 201 against the sums of their open items, as the main window's second
// warning line and `fondirex --check` report them.
namespace {
const QDate day(2024, 5, 1);

// saldo is written with four decimals so that sub-cent balances such as 10.004 reach the table
// unrounded; a failed QVERIFY here only leaves this helper, though the test is still marked
// failed.
void setBalance(DataModule& data, int account, double saldo)
{
    QVERIFY(data.Database1.exec(QStringLiteral("UPDATE rekeningen SET saldo = %1 WHERE Nummer = %2")
                                    .arg(saldo, 0, 'f', 4)
                                    .arg(account)));
}

// Expected warnings for 211 off by 30.00 and 201 off by 5.00; the rows below reuse them, so their
// amounts must produce exactly these differences.
const QString receivablesOff =
    QStringLiteral("Let op: rekening 211 (nog te ontvangen) verschilt € 30.00 van de openstaande "
                   "posten");
const QString payablesOff =
    QStringLiteral("Let op: rekening 201 (nog te betalen) verschilt € 5.00 van de openstaande "
                   "posten");
} // namespace

class TestAppOpenItemsCheck : public QObject
{
    Q_OBJECT
private slots:
    void comparesAccountsWithTheirItems_data();
    void comparesAccountsWithTheirItems();
    void checkCommandWarnsAndFails_data();
    void checkCommandWarnsAndFails();
};

void TestAppOpenItemsCheck::comparesAccountsWithTheirItems_data()
{
    QTest::addColumn<double>("saldo211");
    QTest::addColumn<QList<double>>("receivables");
    QTest::addColumn<double>("saldo201");
    QTest::addColumn<QList<double>>("payables");
    QTest::addColumn<bool>("agrees");
    QTest::addColumn<QString>("warning");
    // 211 holds 80 against items 50 + 30; 201 holds -20 against a payable of 20. Both agree, so
    // the credit balance of 201 is matched against its positive item sum.
    QTest::newRow("agree") << 80.0 << QList<double>{50.0, 30.0} << -20.0 << QList<double>{20.0}
                           << true << "";
    QTest::newRow("nothing open") << 0.0 << QList<double>{} << 0.0 << QList<double>{} << true << "";
    // 80 against a single item of 50 leaves a difference of 30.00 on 211 only.
    QTest::newRow("211 off") << 80.0 << QList<double>{50.0} << -20.0 << QList<double>{20.0} << false
                             << receivablesOff;
    QTest::newRow("201 off") << 80.0 << QList<double>{80.0} << -20.0 << QList<double>{25.0} << false
                             << payablesOff;
    // 211 is off by 80 − 50 = 30 and 201 by 25 − 20 = 5; both lines appear, 211 first, joined by a
    // newline.
    QTest::newRow("both off") << 80.0 << QList<double>{20.0, 30.0} << -20.0 << QList<double>{25.0}
                              << false << receivablesOff + QLatin1Char('\n') + payablesOff;
    // Differences of 0.004 and 0.009 both stay under a cent, so neither account is reported.
    QTest::newRow("below a cent either way")
        << 10.004 << QList<double>{10.0} << -10.009 << QList<double>{10.0} << true << "";
    // A difference of exactly 0.01 is already reported, so a cent counts as off.
    QTest::newRow("a cent exactly")
        << 10.01 << QList<double>{10.0} << 0.0 << QList<double>{} << false
        << "Let op: rekening 211 (nog te ontvangen) verschilt € 0.01 van de openstaande posten";
}

void TestAppOpenItemsCheck::comparesAccountsWithTheirItems()
{
    QFETCH(double, saldo211);
    QFETCH(QList<double>, receivables);
    QFETCH(double, saldo201);
    QFETCH(QList<double>, payables);
    QFETCH(bool, agrees);
    QFETCH(QString, warning);
    TempAdministration admin;
    for (double amount : receivables)
        QVERIFY(admin.ledger.AddReceivable(QStringLiteral("post"), day, amount));
    for (double amount : payables)
        QVERIFY(admin.ledger.AddPayable(QStringLiteral("post"), day, amount));
    setBalance(admin.data, 211, saldo211);
    setBalance(admin.data, 201, saldo201);

    OpenItemsCheck check(admin.data);
    // run must succeed before agrees and warningText are read; they report on that run.
    QVERIFY(check.run());
    QCOMPARE(check.agrees(), agrees);
    QCOMPARE(check.warningText(), warning);
}

void TestAppOpenItemsCheck::checkCommandWarnsAndFails_data()
{
    QTest::addColumn<bool>("deleteItem");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    const QString inBalance = QStringLiteral("Grootboek is in BALANS (OK)\n");
    QTest::newRow("agree") << false << int(CheckCommand::InBalance) << inBalance;
    QTest::newRow("item deleted") << true << int(CheckCommand::OutOfBalance)
                                  << inBalance +
                                         QStringLiteral("Let op: rekening 211 (nog te ontvangen) "
                                                        "verschilt € 30.00 van de openstaande "
                                                        "posten\n");
}

void TestAppOpenItemsCheck::checkCommandWarnsAndFails()
{
    QFETCH(bool, deleteItem);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QTemporaryDir dir;
    // CheckCommand finds the books only through the settings, so the location must be written
    // before it runs.
    const QString drive = dir.path() + QStringLiteral("/drive");
    QVERIFY(QDir().mkpath(drive));
    Settings settings(dir.path() + QStringLiteral("/config"));
    settings.location().DriveText = drive;
    settings.location().DirectoryText = QStringLiteral("/fondirex");
    QVERIFY(settings.writeLocation());
    {
        // The ledger stays in balance either way: only the list loses its item.
        DataModule data;
        Ledger ledger(data);
        data.SelectAdministration(drive, 0);
        QCOMPARE(data.OpenAllTables().error, QString());
        // Posting 30 to 211 together with a receivable of 30 keeps both the ledger and the open
        // items in balance. Deleting every teontvangen row then leaves 211 at 30 with no items,
        // which is the 30.00 warning.
        QVERIFY(ledger.PostJournalEntry(701, 211, QStringLiteral("sponsor"), day, 30.0));
        QVERIFY(ledger.AddReceivable(QStringLiteral("sponsor"), day, 30.0));
        if (deleteItem)
            QVERIFY(data.Database1.exec(QStringLiteral("DELETE FROM teontvangen")));
        // The tables are closed before CheckCommand opens the same file itself.
        data.CloseAllTables();
    }
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(CheckCommand::run(settings, outStream, errStream), exitCode);
    QCOMPARE(out, output);
    // The warning goes to the output stream along with the balance line; the error stream stays
    // empty in both rows.
    QCOMPARE(err, QString());
}

QTEST_GUILESS_MAIN(TestAppOpenItemsCheck)
#include "test_app_open_items_check.moc"
