/*
 * Drives the member entry and contributions windows through a fresh SetupFixture in each test, so
 * no table, filter or setting carries over from one test to the next. Members are seeded straight
 * into the fixture's table, and each window is opened through its main-window button. Widgets are
 * found by object name and then typed into, clicked or sent keys. Assertions read the visible
 * state (record-count label, grid rows, focused box, ticked month items) and the table underneath
 * (its state, filter, record count and stored values). Data-driven tests pair a `_data` function,
 * which adds columns and rows, with a test that QFETCHes them.
 */
#include "test_setup_fixture.h"

#include "core/members/contribution_marks.h"
#include "core/yearclose/year_end_close.h"
#include "gui/members/contributions_window.h"
#include "gui/members/member_entry_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QToolButton>

// The member entry and contributions windows as the treasurer uses them: filters, the
// name search, the keyboard order, the captions, the navigator and the month marks.
class TestMembersWindows : public QObject
{
    Q_OBJECT

private:
    // Appends one record per name, sets only Naam and posts it before the next append. A failing
    // QVERIFY here returns from this helper only, not from the calling test.
    static void addMembers(SetupFixture& fixture, const QStringList& names)
    {
        Table& members = fixture.data().ledentabel;
        for (const QString& name : names) {
            QVERIFY(members.append());
            QVERIFY(members.setValue(QStringLiteral("Naam"), name));
            QVERIFY(members.post());
        }
        // The windows open on the table's current record, so tests that expect to start on the
        // first member depend on this reset.
        QVERIFY(members.first());
    }
    // The count is compared as the label's text, so tests check the figure the treasurer sees
    // rather than the table's own count.
    static QString count(QWidget* window)
    {
        return SetupFixture::find<QLabel>(window, "recordCount")->text();
    }
    static QListWidget* list(ContributionsWindow* window, ContributionMarks::Year year)
    {
        return window->yearList(year);
    }
    // Collects the texts of checked items in list order; an empty result means no month is ticked
    // for that year.
    static QStringList ticked(QListWidget* list)
    {
        QStringList months;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                months << list->item(i)->text();
        return months;
    }
    // Focus is set before the key is sent so the window's key handling sees the same focused box a
    // user's keystroke would.
    static void pressKey(QWidget* window, const char* box, Qt::Key key)
    {
        auto* edit = SetupFixture::find<QLineEdit>(window, box);
        edit->setFocus();
        QTest::keyClick(edit, key);
    }
    // focusWidget returns the child that last had focus even when the window is not active, which
    // keeps these checks independent of the test window's activation.
    static QWidget* focused(QWidget* window) { return window->focusWidget(); }

private slots:
    void filterOnNameKeepsMatchesWhateverTheCase_data();
    void filterOnNameKeepsMatchesWhateverTheCase();
    void searchPositionsWithoutFiltering();
    void captionOfNineteenIsKeptAsTen();
    void enterInNaamGoesToStraat();
    void enterInLastCharacteristicSavesWithoutMoving();
    void insertAndDeleteOfferBackupEditsDoNot();
    void closingWithFilterLeavesRegisterUnfiltered();
    void spreadsheetButtonOpensTheExchangeWindow();
    void tickingMaartSetsMrtOnly();
    void movingReloadsTheMarks_data();
    void movingReloadsTheMarks();
    void nextYearsJanuaryIsThisYearsAfterClosing();
    void closingContributionsKeepsSearchText();
};

// Four members; "jan" matches Jansen and de Jong-Jansen anywhere in the name, so both case
// variants expect 2, and an empty box shows all 4.
void TestMembersWindows::filterOnNameKeepsMatchesWhateverTheCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("all boxes empty") << QString() << QStringLiteral("4");
    QTest::newRow("jan") << QStringLiteral("jan") << QStringLiteral("2");
    QTest::newRow("JAN") << QStringLiteral("JAN") << QStringLiteral("2");
}

void TestMembersWindows::filterOnNameKeepsMatchesWhateverTheCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen"), QStringLiteral("de Jong-Jansen"),
                         QStringLiteral("Bakker"), QStringLiteral("Visser")});
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    QVERIFY(window);
    SetupFixture::typeText(window, "Edit1", typed);
    // Checks the label and the grid's row count separately, so both must reflect the same filter.
    QCOMPARE(count(window), shown);
    auto* grid = SetupFixture::find<QTableView>(window, "RxDBGrid1");
    QCOMPARE(QString::number(grid->model()->rowCount()), shown);
}

// The search box Edit18 moves the current record to the first match but filters nothing: Naam
// becomes Jansen while the count stays 3.
void TestMembersWindows::searchPositionsWithoutFiltering()
{
    SetupFixture fixture;
    addMembers(fixture,
               {QStringLiteral("Visser"), QStringLiteral("Jansen"), QStringLiteral("Bakker")});
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    SetupFixture::typeText(window, "Edit18", QStringLiteral("jan"));
    QCOMPARE(window->fieldBox(QStringLiteral("Naam"))->text(), QStringLiteral("Jansen"));
    QCOMPARE(count(window), QStringLiteral("3"));
    // SRColorButton13 empties the search box.
    SetupFixture::click(window, "SRColorButton13");
    QVERIFY(SetupFixture::find<QLineEdit>(window, "Edit18")->text().isEmpty());
}

// The caption panel starts hidden; SRColorButton14 shows it and SRColorButton15 stores the text
// and hides it again. "Mobiel nummer thuis" has 19 characters and is kept as its first 10, "Mobiel
// num".
void TestMembersWindows::captionOfNineteenIsKeptAsTen()
{
    SetupFixture fixture;
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    auto* panel = SetupFixture::find<QGroupBox>(window, "captionPanel");
    QVERIFY(!panel->isVisible());
    SetupFixture::click(window, "SRColorButton14");
    QVERIFY(panel->isVisible());
    SetupFixture::typeText(window, "captionEdit1", QStringLiteral("Mobiel nummer thuis"));
    SetupFixture::click(window, "SRColorButton15");
    QVERIFY(!panel->isVisible());
    const QString cut = QStringLiteral("Mobiel num");
    QCOMPARE(fixture.settings->memberCaptions().Captions[0], cut);
    QCOMPARE(SetupFixture::find<QLabel>(window, "captionLabel1")->text(), cut);
    // A separate Settings read from the program directory proves the cut caption was written out
    // and not just held in memory; the test reads the location before the captions.
    Settings reread(fixture.programDirectory());
    QVERIFY(reread.readLocation());
    QVERIFY(reread.readMemberCaptions());
    QCOMPARE(reread.memberCaptions().Captions[0], cut);
}

// Return in Naam moves to Straat, Up from Straat returns to Naam, and Down from GebDatum lands on
// Email.
void TestMembersWindows::enterInNaamGoesToStraat()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen")});
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    pressKey(window, "DBEditNaam", Qt::Key_Return);
    QCOMPARE(focused(window), window->fieldBox(QStringLiteral("Straat")));
    pressKey(window, "DBEditStraat", Qt::Key_Up);
    QCOMPARE(focused(window), window->fieldBox(QStringLiteral("Naam")));
    pressKey(window, "DBEditGebDatum", Qt::Key_Down);
    QCOMPARE(focused(window), window->fieldBox(QStringLiteral("Email")));
}

void TestMembersWindows::enterInLastCharacteristicSavesWithoutMoving()
{
    SetupFixture fixture;
    addMembers(fixture,
               {QStringLiteral("Bakker"), QStringLiteral("Jansen"), QStringLiteral("Visser")});
    Table& members = fixture.data().ledentabel;
    // Moves to the second member, Jansen, so the window opens on a record other than the first.
    QVERIFY(members.next());
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    SetupFixture::typeText(window, "DBEditKM10", QStringLiteral("bestuur"));
    // Typing alone puts the table in Edit state.
    QCOMPARE(members.state(), Table::State::Edit);
    // Return in KM10 posts the edit (state back to Browse) but keeps both the record, Jansen, and
    // the focus in KM10.
    pressKey(window, "DBEditKM10", Qt::Key_Return);
    QCOMPARE(members.state(), Table::State::Browse);
    QCOMPARE(members.asString(QStringLiteral("Naam")), QStringLiteral("Jansen"));
    QCOMPARE(focused(window), window->fieldBox(QStringLiteral("KM10")));
    QCOMPARE(SetupFixture::records(members).at(1).value(QStringLiteral("KM10")).toString(),
             QStringLiteral("bestuur"));
    // Posting a field edit this way leaves the change counter at 0.
    QCOMPARE(fixture.data().changes.DataChanged(), 0);
}

void TestMembersWindows::insertAndDeleteOfferBackupEditsDoNot()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen")});
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    SetupFixture::typeText(window, "DBEditPlaats", QStringLiteral("Utrecht"));
    // Refresh after typing in Plaats does not raise the counter; the insert below raises it to 1.
    SetupFixture::click(window, "navigatorRefresh");
    QCOMPARE(fixture.data().changes.DataChanged(), 0);

    SetupFixture::click(window, "navigatorInsert");
    QCOMPARE(fixture.data().changes.DataChanged(), 1);
    SetupFixture::typeText(window, "DBEditNaam", QStringLiteral("Bakker"));
    // Moving to the first record posts the new member, so the count becomes 2 and Bakker is shown
    // first.
    SetupFixture::click(window, "navigatorFirst");
    QCOMPARE(count(window), QStringLiteral("2"));
    QCOMPARE(window->fieldBox(QStringLiteral("Naam"))->text(), QStringLiteral("Bakker"));

    // Resets the counter so only the delete's effect is measured.
    fixture.data().changes.clear();
    // The queued No answer to the delete question keeps the record; the Yes that follows removes
    // Bakker, raises the counter to 1 and leaves Jansen current.
    MessageBox::setNextAnswer(QMessageBox::No);
    SetupFixture::click(window, "navigatorDelete");
    QCOMPARE(count(window), QStringLiteral("2"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "navigatorDelete");
    QCOMPARE(count(window), QStringLiteral("1"));
    QCOMPARE(fixture.data().changes.DataChanged(), 1);
    QCOMPARE(window->fieldBox(QStringLiteral("Naam"))->text(), QStringLiteral("Jansen"));
}

// A filter in Edit4 that matches nothing plus "b" in Edit18 shows 0 records. closePage must then
// remove the table's filter, leave both records visible and empty both boxes.
void TestMembersWindows::closingWithFilterLeavesRegisterUnfiltered()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen"), QStringLiteral("Bakker")});
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    SetupFixture::typeText(window, "Edit4", QStringLiteral("nergens"));
    SetupFixture::typeText(window, "Edit18", QStringLiteral("b"));
    QCOMPARE(count(window), QStringLiteral("0"));
    QVERIFY(window->closePage());
    Table& members = fixture.data().ledentabel;
    QVERIFY(!members.isFiltered());
    QVERIFY(members.filter().isEmpty());
    QCOMPARE(members.recordCount(), 2);
    QVERIFY(SetupFixture::find<QLineEdit>(window, "Edit4")->text().isEmpty());
    QVERIFY(SetupFixture::find<QLineEdit>(window, "Edit18")->text().isEmpty());
}

// SpeedButton1 must carry its tooltip and be enabled. Clicking it makes TForm38 the current page,
// and closing that page returns the frame to the member entry window.
void TestMembersWindows::spreadsheetButtonOpensTheExchangeWindow()
{
    SetupFixture fixture;
    auto* window = fixture.open<MemberEntryWindow>("memberEntryButton");
    auto* button = SetupFixture::find<QToolButton>(window, "SpeedButton1");
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Import-Export Excel"));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    Page* exchange = fixture.shell->frame().currentPage();
    QCOMPARE(exchange->objectName(), QStringLiteral("TForm38"));
    QVERIFY(exchange->closePage());
    QCOMPARE(fixture.shell->frame().currentPage(), window);
}

void TestMembersWindows::tickingMaartSetsMrtOnly()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen")});
    auto* window = fixture.open<ContributionsWindow>("contributionsButton");
    QVERIFY(window);
    QListWidget* current = list(window, ContributionMarks::CurrentYear);
    // setCheckState emits the list's itemChanged signal just as a click on the check box does, so
    // the window's handler runs.
    current->item(2)->setCheckState(Qt::Checked); // as a click on the box does
    const QVariantMap member = SetupFixture::records(fixture.data().ledentabel).first();
    // Over every field of every year, only Mrt is true, and the table is back in Browse, so the
    // tick was posted.
    for (int year = 0; year < ContributionMarks::Years; ++year)
        for (const QString& field : ContributionMarks::fields(ContributionMarks::Year(year)))
            QCOMPARE(member.value(field).toBool(), field == QLatin1String("Mrt"));
    QCOMPARE(fixture.data().ledentabel.state(), Table::State::Browse);
}

// Four ways of moving the contributions window from the first member to the second.
void TestMembersWindows::movingReloadsTheMarks_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("navigator") << QStringLiteral("navigator");
    QTest::newRow("grid click") << QStringLiteral("grid");
    QTest::newRow("ZOEK") << QStringLiteral("search");
    QTest::newRow("filter") << QStringLiteral("filter");
}

// Jansen, the last record, gets Vapr set; the window opens on Bakker, whose next-year list must be
// empty. Each way then moves to Jansen, after which DBEdit1 shows Jansen and the next-year list
// holds only "april".
void TestMembersWindows::movingReloadsTheMarks()
{
    QFETCH(QString, way);
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Bakker"), QStringLiteral("Jansen")});
    Table& members = fixture.data().ledentabel;
    QVERIFY(members.last());
    QVERIFY(members.edit());
    QVERIFY(members.setValue(QStringLiteral("Vapr"), true));
    QVERIFY(members.post());
    QVERIFY(members.first());
    auto* window = fixture.open<ContributionsWindow>("contributionsButton");
    QVERIFY(ticked(list(window, ContributionMarks::NextYear)).isEmpty());
    if (way == QLatin1String("navigator")) {
        SetupFixture::click(window, "navigatorNext");
    } else if (way == QLatin1String("grid")) {
        auto* grid = SetupFixture::find<QTableView>(window, "RxDBGrid1");
        // Clicks the centre of row 1, the second member.
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    } else if (way == QLatin1String("search")) {
        SetupFixture::typeText(window, "Edit6", QStringLiteral("ja"));
    } else {
        SetupFixture::typeText(window, "Edit2", QStringLiteral("jans"));
        // The filter "jans" leaves one record, which then becomes current.
        QCOMPARE(count(window), QStringLiteral("1"));
    }
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "DBEdit1")->text(), QStringLiteral("Jansen"));
    QCOMPARE(ticked(list(window, ContributionMarks::NextYear)),
             QStringList{QStringLiteral("april")});
}

// The only member gets Vjan set. After a year-end close on 2025-12-31, januari is ticked in the
// current-year list and the next-year list is empty.
void TestMembersWindows::nextYearsJanuaryIsThisYearsAfterClosing()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen")});
    Table& members = fixture.data().ledentabel;
    QVERIFY(members.edit());
    QVERIFY(members.setValue(QStringLiteral("Vjan"), true));
    QVERIFY(members.post());
    YearEndClose close(fixture.data(), fixture.ledger());
    QVERIFY(close.run(QDate(2025, 12, 31)));
    auto* window = fixture.open<ContributionsWindow>("contributionsButton");
    QCOMPARE(ticked(list(window, ContributionMarks::CurrentYear)),
             QStringList{QStringLiteral("januari")});
    QVERIFY(ticked(list(window, ContributionMarks::NextYear)).isEmpty());
}

// Edit3 "nergens" and Edit6 "jan" together show 0 records. Closing removes the table's filter and
// empties Edit3, but Edit6 keeps "jan", unlike the member entry window's search box.
void TestMembersWindows::closingContributionsKeepsSearchText()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen"), QStringLiteral("Bakker")});
    auto* window = fixture.open<ContributionsWindow>("contributionsButton");
    SetupFixture::typeText(window, "Edit3", QStringLiteral("nergens"));
    SetupFixture::typeText(window, "Edit6", QStringLiteral("jan"));
    QCOMPARE(count(window), QStringLiteral("0"));
    QVERIFY(window->closePage());
    QVERIFY(!fixture.data().ledentabel.isFiltered());
    QCOMPARE(fixture.data().ledentabel.recordCount(), 2);
    QVERIFY(SetupFixture::find<QLineEdit>(window, "Edit3")->text().isEmpty());
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "Edit6")->text(), QStringLiteral("jan"));
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestMembersWindows)
#include "test_members_windows.moc"
