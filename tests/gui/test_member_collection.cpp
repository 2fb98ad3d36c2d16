/*
 * Tests the member entry window's member number label, IBAN check-digit warning and mandate panel,
 * and the settings window's collection tab for creditor data. Results are read back through
 * ledentabel, MandateStore and CreditorSettings. Each slot starts a fresh SetupFixture, and
 * openMembers adds two members before opening the window, so the members get numbers 1 and 2 in
 * the order they were added. The mandate tests use changes.DataChanged to show that a write
 * happens once per finished box, not once per keystroke.
 */
#include "test_setup_fixture.h"

#include "core/collection/creditor_settings.h"
#include "core/collection/mandate_store.h"
#include "gui/maintenance/settings_window.h"
#include "gui/members/member_entry_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

// The member window's number, IBAN warning and "Incasso" panel, and the "Incasso" tab of the
// settings window, used as the treasurer uses them.
class TestMemberCollection : public QObject
{
    Q_OBJECT

private:
    // Appends and posts one member row. A failing QVERIFY here records the failure and returns
    // only from this helper, so the caller carries on.
    static void addMember(SetupFixture& fixture, const QString& name, const QString& contribution)
    {
        Table& members = fixture.data().ledentabel;
        QVERIFY(members.append());
        QVERIFY(members.setValue(QStringLiteral("Naam"), name));
        QVERIFY(members.setValue(QStringLiteral("Contributie"), contribution));
        QVERIFY(members.post());
    }
    static MemberEntryWindow* openMembers(SetupFixture& fixture)
    {
        // The contribution "12,50" becomes the mandate's proposed monthly amount 12.5; the second
        // member's contribution is not a number.
        addMember(fixture, QStringLiteral("Jansen"), QStringLiteral("12,50"));
        addMember(fixture, QStringLiteral("Bakker"), QStringLiteral("jeugd"));
        return fixture.open<MemberEntryWindow>("memberEntryButton");
    }
    static QString text(QWidget* window, const char* label)
    {
        return SetupFixture::find<QLabel>(window, label)->text();
    }

private slots:
    void numberOfTheCurrentMemberIsShown();
    void ibanWarningComesAndGoesWithoutBlocking();
    void mandateIsSavedAndReadBack();
    void mandateBoxIsStoredWhenLeftNotPerKeystroke_data();
    void mandateBoxIsStoredWhenLeftNotPerKeystroke();
    void settingsTabStoresAndRefusesABadIncassantId();
};

void TestMemberCollection::numberOfTheCurrentMemberIsShown()
{
    SetupFixture fixture;
    auto* window = openMembers(fixture);
    QVERIFY(window);
    // Table order puts the member added second first, so the label shows 2 and, after Next, 1.
    QVERIFY(fixture.data().ledentabel.first()); // Bakker, added second
    QCOMPARE(text(window, "LidNr"), QStringLiteral("2"));
    SetupFixture::click(window, "navigatorNext");
    QCOMPARE(text(window, "LidNr"), QStringLiteral("1"));
}

void TestMemberCollection::ibanWarningComesAndGoesWithoutBlocking()
{
    SetupFixture fixture;
    auto* window = openMembers(fixture);
    QVERIFY(window);
    auto* warning = SetupFixture::find<QLabel>(window, "ibanWarning");
    // Size hints are taken before the warning appears, to prove it uses room already reserved for
    // it.
    const QSize panel = warning->parentWidget()->sizeHint();
    const QSize page = window->sizeHint();
    SetupFixture::typeText(window, "DBEditBankGiro", QStringLiteral("NL91 ABNA 0417 1643 01"));
    QVERIFY(!warning->isHidden());
    // The warning takes room kept for it: the panel and the page keep their size.
    QCOMPARE(warning->parentWidget()->sizeHint(), panel);
    QCOMPARE(window->sizeHint(), page);
    QVERIFY(warning->text().contains(QStringLiteral("controlegetal")));
    // Refreshing after typing checks that the warning does not block storing the value.
    SetupFixture::click(window, "navigatorRefresh");
    // Stored as typed all the same, all 22 characters.
    QCOMPARE(fixture.data().ledentabel.asString(QStringLiteral("BankGiro")),
             QStringLiteral("NL91 ABNA 0417 1643 01"));
    // With the last two digits changed, the number passes the check and the warning hides again.
    SetupFixture::typeText(window, "DBEditBankGiro", QStringLiteral("NL91 ABNA 0417 1643 00"));
    QVERIFY(warning->isHidden());
}

// Ticking the mandate box on member 1 fills the amount from the contribution. The id confirmed
// with Return and the sequence at index 1 are stored, MandateStore reads the sequence back as
// OOFF, and exactly one change is counted.
void TestMemberCollection::mandateIsSavedAndReadBack()
{
    SetupFixture fixture;
    auto* window = openMembers(fixture);
    QVERIFY(window);
    QVERIFY(fixture.data().ledentabel.last()); // Jansen, number 1
    auto* has = SetupFixture::find<QCheckBox>(window, "mandateCheck");
    QVERIFY(has->isEnabled());
    QVERIFY(!has->isChecked());
    SetupFixture::choose(has);
    QVERIFY(has->isChecked());
    QCOMPARE(SetupFixture::find<AmountEdit>(window, "mandateAmount")->value(), 12.5);
    SetupFixture::typeText(window, "mandateId", QStringLiteral("JAN-2024"));
    QTest::keyClick(SetupFixture::find<QLineEdit>(window, "mandateId"), Qt::Key_Return);
    SetupFixture::find<QComboBox>(window, "mandateSequence")->setCurrentIndex(1);

    MandateStore store(fixture.data().Database1);
    Mandate stored;
    QVERIFY(store.load(1, stored));
    QVERIFY(stored.stored);
    QCOMPARE(stored.id, QStringLiteral("JAN-2024"));
    QCOMPARE(stored.monthlyAmount, 12.5);
    QCOMPARE(stored.sequence, QStringLiteral("OOFF"));
    QCOMPARE(fixture.data().changes.DataChanged(), 1);

    // Away to the other member, who has none, and back.
    SetupFixture::click(window, "navigatorFirst");
    QVERIFY(!has->isChecked());
    // Member 2 has no mandate: the box is unticked and the id box shows LID2.
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "mandateId")->text(), QStringLiteral("LID2"));
    SetupFixture::click(window, "navigatorLast");
    QVERIFY(has->isChecked());
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "mandateId")->text(),
             QStringLiteral("JAN-2024"));
    QCOMPARE(SetupFixture::find<QComboBox>(window, "mandateSequence")->currentIndex(), 1);
}

// Two rows: finishing the amount box with Return, or with the save button.
void TestMemberCollection::mandateBoxIsStoredWhenLeftNotPerKeystroke_data()
{
    QTest::addColumn<bool>("bySaveButton");
    QTest::newRow("Enter in the box") << false;
    QTest::newRow("Bewaar") << true;
}

void TestMemberCollection::mandateBoxIsStoredWhenLeftNotPerKeystroke()
{
    QFETCH(bool, bySaveButton);
    SetupFixture fixture;
    auto* window = openMembers(fixture);
    QVERIFY(window);
    QVERIFY(fixture.data().ledentabel.last()); // Jansen, number 1
    SetupFixture::choose(SetupFixture::find<QCheckBox>(window, "mandateCheck"));
    // Ticking the box has already written a mandate; clearing the counter here isolates the writes
    // the amount edit causes.
    fixture.data().changes.clear();
    const auto storedAmount = [&fixture] {
        Mandate stored;
        MandateStore(fixture.data().Database1).load(1, stored);
        return stored.monthlyAmount;
    };
    QCOMPARE(storedAmount(), 12.5);

    // While the box still has focus, typing 17 must leave 12.5 stored and no change counted.
    SetupFixture::typeAmount(window, "mandateAmount", QStringLiteral("17"));
    // Typed, not yet left: nothing written, nothing to back up.
    QCOMPARE(storedAmount(), 12.5);
    QCOMPARE(fixture.data().changes.DataChanged(), 0);

    if (bySaveButton)
        SetupFixture::click(window, "mandateSaveButton");
    else
        QTest::keyClick(SetupFixture::find<QLineEdit>(window, "mandateAmount"), Qt::Key_Return);
    QCOMPARE(storedAmount(), 17.0);
    QCOMPARE(fixture.data().changes.DataChanged(), 1);

    // Finishing a box without a change writes nothing and marks nothing.
    fixture.data().changes.clear();
    // Return in the unchanged id box, then the save button with nothing changed, must count no
    // change.
    QTest::keyClick(SetupFixture::find<QLineEdit>(window, "mandateId"), Qt::Key_Return);
    SetupFixture::click(window, "mandateSaveButton");
    QCOMPARE(fixture.data().changes.DataChanged(), 0);
}

// A creditor id that fails its check is flagged, and saving is refused with a message and no id
// stored. The corrected id clears the flag, and saving stores name, IBAN, id and income account
// 703, all loaded under the association key "Anders".
void TestMemberCollection::settingsTabStoresAndRefusesABadIncassantId()
{
    SetupFixture fixture;
    auto* window = fixture.open<SettingsWindow>("settingsButton");
    QVERIFY(window);
    auto* tabs = SetupFixture::find<QTabWidget>(window, "PageControl1");
    // The collection tab is expected to be the last tab.
    tabs->setCurrentIndex(tabs->count() - 1);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Incasso"));
    auto* problem = SetupFixture::find<QLabel>(window, "creditorIdProblem");
    SetupFixture::typeText(window, "creditorName", QStringLiteral("Harmonie"));
    SetupFixture::typeText(window, "creditorIban", QStringLiteral("NL91ABNA0417164300"));
    SetupFixture::typeText(window, "creditorId", QStringLiteral("NL88ZZZ403419750000"));
    QVERIFY(!problem->isHidden());
    SetupFixture::click(window, "saveCollectionButton");
    QVERIFY(!SetupFixture::find<QLabel>(window, "collectionOutcome")->isHidden());
    const QString association = QStringLiteral("Anders");
    QCOMPARE(CreditorSettings::load(fixture.data().Database1, association).creditorId, QString());

    SetupFixture::typeText(window, "creditorId", QStringLiteral("NL88ZZZ403419740000"));
    QVERIFY(problem->isHidden());
    auto* income = SetupFixture::find<QComboBox>(window, "creditorIncomeAccount");
    // The income account is chosen by its item data 703, not by its position in the list.
    income->setCurrentIndex(income->findData(703));
    SetupFixture::click(window, "saveCollectionButton");
    // Saving says so, in the place where a refusal was said.
    QCOMPARE(SetupFixture::find<QLabel>(window, "collectionOutcome")->text(),
             QStringLiteral("De incasso-instellingen zijn opgeslagen."));
    QVERIFY(!SetupFixture::find<QLabel>(window, "collectionOutcome")->isHidden());
    const CreditorSettings stored = CreditorSettings::load(fixture.data().Database1, association);
    QCOMPARE(stored.creditorId, QStringLiteral("NL88ZZZ403419740000"));
    QCOMPARE(stored.iban, QStringLiteral("NL91ABNA0417164300"));
    QCOMPARE(stored.incomeAccount, 703);
    QCOMPARE(stored.name, QStringLiteral("Harmonie"));
}

QTEST_MAIN(TestMemberCollection)
#include "test_member_collection.moc"
