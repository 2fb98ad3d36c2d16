/*
 * Checks an update on the member number: a member whose name changed in the workbook is found
 * through LidNr, and a row that matches nobody is reported instead of added. One member, Jansen,
 * is appended straight into the table. The update is then run against a CSV whose row 2 carries
 * LidNr 1 under a new name, and whose row 3 carries LidNr 99. The result is read back both from
 * the window's counters and with SQL from the database.
 */
#include "test_setup_fixture.h"

#include "core/store/statement.h"
#include "gui/members/member_entry_window.h"
#include "gui/members/spreadsheet_exchange_window.h"
#include "support/member_workbooks.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

// The spreadsheet update on the member number, chosen in the window's match field panel.
class TestSpreadsheetNumberMatch : public QObject
{
    Q_OBJECT

private slots:
    void updateOnLidNrFindsTheRenamedMemberAndNamesSkippedRows();
};

void TestSpreadsheetNumberMatch::updateOnLidNrFindsTheRenamedMemberAndNamesSkippedRows()
{
    // There is no init slot here, so the answer queue is cleared by hand.
    MessageBox::clearAnswers();
    SetupFixture fixture;
    Table& members = fixture.data().ledentabel;
    QVERIFY(members.append());
    QVERIFY(members.setValue(QStringLiteral("Naam"), QStringLiteral("Jansen")));
    QVERIFY(members.post());
    auto* entry = fixture.open<MemberEntryWindow>("memberEntryButton");
    QVERIFY(entry);
    QTest::mouseClick(SetupFixture::find<QToolButton>(entry, "SpeedButton1"), Qt::LeftButton);
    auto* window = qobject_cast<SpreadsheetExchangeWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(window);
    const QString file = fixture.dir.filePath(QStringLiteral("nummers.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(
        file, "Naam;Plaats;LidNr\r\nJansen-de Boer;Zwolle;1\r\nPietersen;Urk;99\r\n"));
    FileDialog::setNextFileName(file);
    SetupFixture::click(window, "SRColorButton5");
    SetupFixture::choose(SetupFixture::find<QRadioButton>(window, "matchLidNr"));
    // Yes confirms the update and Ok dismisses the notice about row 3. pendingAnswers 0 shows that
    // both were asked.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "LbSpeedButton2");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QVERIFY(MessageBox::lastText().startsWith(QStringLiteral("Rij 3 van het Excelblad")));
    QCOMPARE(SetupFixture::find<QLabel>(window, "updatedCount")->text(), QStringLiteral("1"));
    QCOMPARE(SetupFixture::find<QLabel>(window, "addedCount")->text(), QStringLiteral("0"));
    // Reading the leden table with SQL checks what was stored. The single step that succeeds shows
    // one member, renamed and moved to Zwolle, and that Pietersen was not added.
    Statement st(fixture.data().Database1.handle(),
                 QStringLiteral("SELECT Naam, Plaats, LidNr FROM leden"));
    QVERIFY(st.step());
    QCOMPARE(st.column(0).toString(), QStringLiteral("Jansen-de Boer"));
    QCOMPARE(st.column(1).toString(), QStringLiteral("Zwolle"));
    QCOMPARE(st.columnInt64(2), 1);
    QVERIFY(!st.step());
}

QTEST_MAIN(TestSpreadsheetNumberMatch)
#include "test_spreadsheet_number_match.moc"
