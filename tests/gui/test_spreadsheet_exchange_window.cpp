/*
 * Tests the spreadsheet exchange window, which is opened from the member entry window's speed
 * button, much as the treasurer uses it. Every test builds its own SetupFixture and puts its
 * answers in the MessageBox and FileDialog queues before it clicks. The window takes those answers
 * in order, so each test queues exactly the questions and file choices it expects. Connecting
 * (SRColorButton5) reads a workbook, usually a CSV written into fixture.dir, and shows its name
 * and last row. Import, update and export then work on it, and once one has run, the status
 * returns to NIET VERBONDEN. The checks read labels, visibility, the member table and the files
 * written.
 */
#include "test_setup_fixture.h"

#include "core/members/spreadsheet/member_workbook.h"
#include "gui/members/member_entry_window.h"
#include "gui/members/spreadsheet_exchange_window.h"
#include "support/member_workbooks.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

// The spreadsheet exchange window as the treasurer uses it: connecting to a workbook, the
// buttons that show while connected, the questions, the counters and the files written.
class TestSpreadsheetExchangeWindow : public QObject
{
    Q_OBJECT

private:
    // KM4 gets the name in capitals (Jansen gives JANSEN), the value that the Kenmerk1 column of
    // updateChangesMatchingMembers' workbook carries. first() afterwards leaves the cursor on a
    // known record.
    static void addMembers(SetupFixture& fixture, const QStringList& names)
    {
        Table& members = fixture.data().ledentabel;
        for (const QString& name : names) {
            QVERIFY(members.append());
            QVERIFY(members.setValue(QStringLiteral("Naam"), name));
            QVERIFY(members.setValue(QStringLiteral("KM4"), name.toUpper()));
            QVERIFY(members.post());
        }
        QVERIFY(members.first());
    }
    // The member window and, through its speed button, the exchange window.
    static SpreadsheetExchangeWindow* open(SetupFixture& fixture)
    {
        auto* members = fixture.open<MemberEntryWindow>("memberEntryButton");
        if (!members)
            return nullptr;
        QTest::mouseClick(SetupFixture::find<QToolButton>(members, "SpeedButton1"), Qt::LeftButton);
        return qobject_cast<SpreadsheetExchangeWindow*>(fixture.shell->frame().currentPage());
    }
    static QString text(QWidget* window, const char* name)
    {
        return SetupFixture::find<QLabel>(window, name)->text();
    }
    // isVisibleTo(window) rather than isVisible, so the check works although the frame is never
    // shown on screen.
    static bool shown(QWidget* window, const char* name)
    {
        return SetupFixture::find<QWidget>(window, name)->isVisibleTo(window);
    }
    // Queues the name the next file dialog returns, then clicks connect; an empty name stands for
    // a cancelled dialog.
    static void connectTo(SpreadsheetExchangeWindow* window, const QString& fileName)
    {
        FileDialog::setNextFileName(fileName);
        SetupFixture::click(window, "SRColorButton5");
    }
    // Always writes blad.csv, which is why the status reads "blad.csv"; a second call in the same
    // test overwrites the file.
    static QString writeCsv(SetupFixture& fixture, const QByteArray& bytes)
    {
        const QString file = fixture.dir.filePath(QStringLiteral("blad.csv"));
        MemberWorkbooks::writeBytes(file, bytes);
        return file;
    }

private slots:
    void init();
    void opensNotConnectedAndReturnsToTheMemberWindow();
    void cancellingTheFileDialogReadsNothing();
    void connectingShowsTheFileAndItsLastRow();
    void importAddsRowsAndDisconnects();
    void answeringNoKeepsTheConnection();
    void updateWithoutMatchFieldDoesNothing();
    void updateChangesMatchingMembers();
    void updateButtonWarnsUnderTheMouse();
    void exportAsksBeforeReplacingAFile();
    void exportWritesTheMembersTheFilterLeaves();
    void exportToANewFileWithoutConnecting();
    void unreadableFileStaysNotConnected();
    void instructionsNameTheFormats();
};

// QtTest runs this before every test slot, so answers a test left unused cannot answer the next
// test's questions.
void TestSpreadsheetExchangeWindow::init()
{
    MessageBox::clearAnswers();
    FileDialog::clearFileNames();
}

void TestSpreadsheetExchangeWindow::opensNotConnectedAndReturnsToTheMemberWindow()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("TForm38"));
    QCOMPARE(window->caption(), QStringLiteral("Import en Export Excel"));
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
    QVERIFY(shown(window, "SRColorButton5"));
    // Export writes a new file, so it needs no connection; the others work on the workbook.
    QVERIFY(shown(window, "LbSpeedButton1"));
    // Disconnect, import, update and the update note stay hidden until a workbook is connected.
    for (const char* hidden : {"SRColorButton8", "SRColorButton7", "LbSpeedButton2", "updateNote"})
        QVERIFY2(!shown(window, hidden), hidden);
    // The window starts with Edit1 at 2, the first sheet chosen and both counters at 0.
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "Edit1")->text(), QStringLiteral("2"));
    QVERIFY(SetupFixture::find<QRadioButton>(window, "sheet1")->isChecked());
    QCOMPARE(text(window, "updatedCount"), QStringLiteral("0"));
    QCOMPARE(text(window, "addedCount"), QStringLiteral("0"));
    SetupFixture::click(window, "closeButton");
    // closeButton returns to the member entry window, TForm3.
    QCOMPARE(fixture.shell->frame().currentPage()->objectName(), QStringLiteral("TForm3"));
}

void TestSpreadsheetExchangeWindow::cancellingTheFileDialogReadsNothing()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    // With the cancelled dialog, the status stays, Edit2 stays empty and no message box is shown.
    connectTo(window, QString());
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
    QVERIFY(SetupFixture::find<QLineEdit>(window, "Edit2")->text().isEmpty());
    QVERIFY(!shown(window, "SRColorButton7"));
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestSpreadsheetExchangeWindow::connectingShowsTheFileAndItsLastRow()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    // Header, A, B, an empty line and C make five rows, so Edit2 shows 5: the blank line counts
    // toward the last row.
    connectTo(window, writeCsv(fixture, "Naam\r\nA\r\nB\r\n\r\nC\r\n"));
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("blad.csv"));
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "Edit2")->text(), QStringLiteral("5"));
    for (const char* name :
         {"SRColorButton8", "SRColorButton7", "LbSpeedButton2", "LbSpeedButton1", "updateNote"})
        QVERIFY2(shown(window, name), name);
    // SRColorButton8 disconnects, and disconnecting hides the button itself again.
    SetupFixture::click(window, "SRColorButton8");
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
    QVERIFY(!shown(window, "SRColorButton8"));
}

void TestSpreadsheetExchangeWindow::importAddsRowsAndDisconnects()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    // Four data rows, one with an empty Naam (";Urk"). Three members are added, so the nameless
    // row is skipped. Edit1, typed as 0, is set back to 2 afterwards. Unlike the opening balance,
    // this import raises DataChanged to 1.
    connectTo(window, writeCsv(fixture, "Naam;Plaats\r\nJansen;Ede\r\nBakker;Epe\r\n;Urk\r\n"
                                        "Visser;Ens\r\n"));
    SetupFixture::typeText(window, "Edit1", QStringLiteral("0"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "SRColorButton7");
    QCOMPARE(MessageBox::lastText(), QStringLiteral("Importeren van het Excelblad. Ok?"));
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Bevestiging"));
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "Edit1")->text(), QStringLiteral("2"));
    QCOMPARE(text(window, "addedCount"), QStringLiteral("3"));
    QCOMPARE(fixture.data().ledentabel.unfilteredCount(), 3);
    QCOMPARE(fixture.data().ledentabel.recNo(), 1);
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
    QCOMPARE(fixture.data().changes.DataChanged(), 1);
}

void TestSpreadsheetExchangeWindow::answeringNoKeepsTheConnection()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    connectTo(window, writeCsv(fixture, "Naam\r\nJansen\r\n"));
    // Two No answers: the first declines the import, the second the export. Nothing is added and
    // the connection stays. pendingFileNames 0 shows that connecting took the single queued name.
    MessageBox::setNextAnswer(QMessageBox::No);
    SetupFixture::click(window, "SRColorButton7");
    MessageBox::setNextAnswer(QMessageBox::No);
    SetupFixture::click(window, "LbSpeedButton1");
    QCOMPARE(MessageBox::lastText(), QStringLiteral("Exporteren leden naar Excelblad. Ok?"));
    QCOMPARE(fixture.data().ledentabel.unfilteredCount(), 0);
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("blad.csv"));
    QCOMPARE(FileDialog::pendingFileNames(), 0);
}

void TestSpreadsheetExchangeWindow::updateWithoutMatchFieldDoesNothing()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    connectTo(window, writeCsv(fixture, "Naam\r\nJansen\r\n"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "LbSpeedButton2");
    // With no match field chosen, the update returns before asking, so the queued Yes is still
    // there.
    QCOMPARE(MessageBox::pendingAnswers(), 1); // no question was asked
    QCOMPARE(fixture.data().ledentabel.unfilteredCount(), 0);
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("blad.csv"));
}

void TestSpreadsheetExchangeWindow::updateChangesMatchingMembers()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen"), QStringLiteral("Bakker")});
    auto* window = open(fixture);
    connectTo(window, writeCsv(fixture, "Naam;Kenmerk1;Plaats\r\nJansen;JANSEN;Ede\r\n"
                                        "Bakker;1002;Epe\r\nPietersen;3;Urk\r\n"));
    // Clicked on the indicator, as choose() does, since a stretched option ignores clicks right of
    // its caption.
    SetupFixture::choose(SetupFixture::find<QRadioButton>(window, "matchKenmerk1"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "LbSpeedButton2");
    QCOMPARE(MessageBox::lastText(), QStringLiteral("Updaten vanaf van het Excelblad. Ok?"));
    // Of the three rows, one updates an existing member and one is added, giving three members in
    // all.
    QCOMPARE(text(window, "updatedCount"), QStringLiteral("1"));
    QCOMPARE(text(window, "addedCount"), QStringLiteral("1"));
    const QList<QVariantMap> members = SetupFixture::records(fixture.data().ledentabel);
    QCOMPARE(members.size(), 3);
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));

    // Answering No ends the connection all the same.
    connectTo(window, writeCsv(fixture, "Naam\r\nJansen\r\n"));
    // A declined update still ends the connection, unlike a declined import or export.
    MessageBox::setNextAnswer(QMessageBox::No);
    SetupFixture::click(window, "LbSpeedButton2");
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
}

void TestSpreadsheetExchangeWindow::updateButtonWarnsUnderTheMouse()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    connectTo(window, writeCsv(fixture, "Naam\r\n"));
    auto* update = SetupFixture::find<ColourButton>(window, "LbSpeedButton2");
    const QColor plain = update->faceColour();
    // The events are sent directly; there is no real mouse over an unshown frame.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(update, &enter);
    const QColor warning = update->faceColour();
    // While hovered, the face turns reddish (red above 200, green below 120) and returns to its
    // plain colour on leave. Once matchOpmerk2 is chosen, hovering shows green over red instead.
    QVERIFY(warning.red() > 200 && warning.green() < 120);
    QCoreApplication::sendEvent(update, &leave);
    QCOMPARE(update->faceColour(), plain);
    SetupFixture::choose(SetupFixture::find<QRadioButton>(window, "matchOpmerk2"));
    QCoreApplication::sendEvent(update, &enter);
    QVERIFY(update->faceColour().green() > update->faceColour().red());
}

void TestSpreadsheetExchangeWindow::exportAsksBeforeReplacingAFile()
{
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen")});
    auto* window = open(fixture);
    connectTo(window, writeCsv(fixture, "Naam\r\n"));
    const QString target = fixture.dir.filePath(QStringLiteral("uit.xlsx"));
    // "oud" is three bytes. The first Yes confirms the export; the No refuses the replacement, so
    // the file stays 3 bytes long and the connection is kept.
    QVERIFY(MemberWorkbooks::writeBytes(target, "oud"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::No);
    FileDialog::setNextFileName(target);
    SetupFixture::click(window, "LbSpeedButton1");
    QCOMPARE(MessageBox::lastText(), QStringLiteral("Het bestand uit.xlsx bestaat al. Vervangen?"));
    QCOMPARE(QFileInfo(target).size(), 3);
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("blad.csv"));

    // Now both answers are Yes, so the file is replaced. Row 1 of sheet 1 is the header, so Jansen
    // is in row 2.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(target);
    SetupFixture::click(window, "LbSpeedButton1");
    MemberSheet sheet;
    QVERIFY(MemberWorkbook::read(target, 1, sheet));
    QCOMPARE((*sheet.row(2))[0], QStringLiteral("Jansen"));
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
}

void TestSpreadsheetExchangeWindow::exportWritesTheMembersTheFilterLeaves()
{
    SetupFixture fixture;
    addMembers(fixture,
               {QStringLiteral("Jansen"), QStringLiteral("Bakker"), QStringLiteral("Jacobs")});
    auto* members = fixture.open<MemberEntryWindow>("memberEntryButton");
    // The filter "ja" in the member window leaves Jansen and Jacobs. The export writes only those,
    // so the last used row is 3 (header plus two), with Jansen in row 3.
    SetupFixture::typeText(members, "Edit1", QStringLiteral("ja"));
    QTest::mouseClick(SetupFixture::find<QToolButton>(members, "SpeedButton1"), Qt::LeftButton);
    auto* window = qobject_cast<SpreadsheetExchangeWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(window);
    connectTo(window, writeCsv(fixture, "Naam\r\n"));
    const QString target = fixture.dir.filePath(QStringLiteral("gefilterd"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(target);
    SetupFixture::click(window, "LbSpeedButton1");
    MemberSheet sheet;
    // A target with no extension is written with ".xlsx" appended.
    QVERIFY(MemberWorkbook::read(target + QStringLiteral(".xlsx"), 1, sheet));
    QCOMPARE(sheet.lastUsedRow(), 3);
    QCOMPARE((*sheet.row(3))[0], QStringLiteral("Jansen"));
}

void TestSpreadsheetExchangeWindow::exportToANewFileWithoutConnecting()
{
    // With no connection at all: Yes confirms the export and Ok dismisses the closing message,
    // which counts the 2 members and gives the path in native separators.
    SetupFixture fixture;
    addMembers(fixture, {QStringLiteral("Jansen"), QStringLiteral("Bakker")});
    auto* window = open(fixture);
    QVERIFY(window);
    const QString target = fixture.dir.filePath(QStringLiteral("nieuw/leden-2026.xlsx"));
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    QVERIFY(!QFileInfo::exists(target));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialog::setNextFileName(target);
    SetupFixture::click(window, "LbSpeedButton1");
    MemberSheet sheet;
    QVERIFY(MemberWorkbook::read(target, 1, sheet));
    QCOMPARE(sheet.lastUsedRow(), 3);
    QCOMPARE(MessageBox::lastText(),
             QStringLiteral("2 leden geëxporteerd naar %1.").arg(QDir::toNativeSeparators(target)));
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
}

void TestSpreadsheetExchangeWindow::unreadableFileStaysNotConnected()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    // "geen werkmap" is no workbook. Reading it fails with a message naming the file, which the
    // queued Ok dismisses, and the window stays not connected.
    const QString file = fixture.dir.filePath(QStringLiteral("kapot.xlsx"));
    QVERIFY(MemberWorkbooks::writeBytes(file, "geen werkmap"));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    connectTo(window, file);
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("kapot.xlsx")));
    QCOMPARE(text(window, "connectionStatus"), QStringLiteral("NIET VERBONDEN"));
}

void TestSpreadsheetExchangeWindow::instructionsNameTheFormats()
{
    SetupFixture fixture;
    auto* window = open(fixture);
    // Memo1 opens with the connect section and ends with the export section. formatsLine names the
    // three formats and must not contain the word checked below.
    const QString shown = SetupFixture::find<QPlainTextEdit>(window, "Memo1")->toPlainText();
    QVERIFY(shown.startsWith(QStringLiteral("KOPPELEN:\n\nVoordat er gegevens")));
    QVERIFY(shown.endsWith(QStringLiteral("EXPORT:\n\nAlle data van de leden wordt naar het "
                                          "gekoppelde Excelblad geexporteerd.")));
    QVERIFY(text(window, "formatsLine").contains(QStringLiteral(".XLSX, .ODS EN .CSV")));
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("formatsLine"))
                 ->text()
                 .contains(QStringLiteral("MICROSOFT")));
}

// QTEST_MAIN builds the application and runs every private slot, with init before each one.
QTEST_MAIN(TestSpreadsheetExchangeWindow)
#include "test_spreadsheet_exchange_window.moc"
