#include "test_setup_fixture.h"

#include "../support/bank_import_books.h"
#include "gui/bankimport/bank_import_window.h"
#include "gui/widgets/colour_button.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace BankImportBooks;

class TestBankImportWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void importSettlesBooksAndLeavesOneLine();
    void sameFileAgainAddsNothing();
    void unbalancedStatementWaitsForConfirmation();
    void overlappingFileAddsOnlyTheNewDays();
    void identicalLinesAreBothBooked();
    void returnedCollectionReopensTheReceivable();
    void cleanup();

private:
    QString write(const QByteArray& bytes);
    BankImportWindow* openAndRead(SetupFixture& fixture, const QByteArray& bytes);
    static int journalLines(SetupFixture& fixture)
    {
        return fixture.data().journaaltabel.unfilteredCount();
    }

    // To look at the window by eye: set FONDIREX_SCREENSHOT_DIR.
    static void saveLook(SetupFixture& fixture, const char* name)
    {
        const QString dir = qEnvironmentVariable("FONDIREX_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QWidget& frame = fixture.shell->frame();
        frame.resize(1366, 720);
        frame.show();
        QCoreApplication::processEvents();
        if (!frame.grab().save(dir + u'/' + QLatin1String(name)))
            qWarning("schermafdruk niet bewaard");
    }

    std::unique_ptr<QTemporaryDir> m_files;
    int m_written = 0;
};

void TestBankImportWindow::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    MessageBox::clearAnswers();
    FileDialog::clearFileNames();
}

void TestBankImportWindow::cleanup()
{
    MessageBox::clearAnswers();
    FileDialog::clearFileNames();
}

QString TestBankImportWindow::write(const QByteArray& bytes)
{
    const QString path = m_files->filePath(QStringLiteral("afschrift%1.xml").arg(++m_written));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("afschrift niet geschreven");
    return path;
}

BankImportWindow* TestBankImportWindow::openAndRead(SetupFixture& fixture, const QByteArray& bytes)
{
    auto* window = fixture.open<BankImportWindow>("bankStatementButton");
    if (!window)
        return nullptr;
    FileDialog::setNextFileName(write(bytes));
    SetupFixture::click(window, "chooseFileButton");
    return window;
}

void TestBankImportWindow::importSettlesBooksAndLeavesOneLine()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    const int receivables = openItemCount(fixture.data(), QStringLiteral("teontvangen"));
    const int before = journalLines(fixture);
    fixture.dialogs.setNextChoice(QStringLiteral("102 "));
    auto* window = openAndRead(fixture, statement(dayOne()));
    QVERIFY(window);
    QCOMPARE(fixture.dialogs.pendingChoices(), 0);
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("701 Contributies"));
    QCOMPARE(grid->item(1, 6)->text(), QStringLiteral("211 open post"));
    QCOMPARE(grid->item(2, 6)->text(), QStringLiteral("405 Bankkosten"));
    QCOMPARE(grid->item(2, 7)->text(), QStringLiteral("afspraak"));
    QCOMPARE(grid->item(3, 6)->text(), QStringLiteral("zelf kiezen"));
    QCOMPARE(grid->item(3, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("nieuw"));
    QVERIFY(
        SetupFixture::find<QLabel>(window, "checkLabel")->text().contains(QStringLiteral("klopt")));
    saveLook(fixture, "bankafschrift.png");
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), before + 3);
    QCOMPARE(fixture.saldo(102), 90.0);
    QCOMPARE(fixture.saldo(405), 5.0);
    QCOMPARE(openItemCount(fixture.data(), QStringLiteral("teontvangen")), receivables - 1);
    QCOMPARE(fixture.data().changes.DataChanged(), 1);
    QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("al ingelezen"));
    QCOMPARE(grid->item(3, 8)->text(), QStringLiteral("nieuw"));
}

void TestBankImportWindow::sameFileAgainAddsNothing()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    fixture.dialogs.setNextChoice(QStringLiteral("101 "));
    const QByteArray file = statement(dayOne());
    auto* window = openAndRead(fixture, file);
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton1");
    const int after = journalLines(fixture);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    FileDialog::setNextFileName(write(file));
    SetupFixture::click(window, "chooseFileButton");
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("al ingelezen")));
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(grid->item(row, 8)->text(), QStringLiteral("al ingelezen"));
        QCOMPARE(grid->item(row, 0)->checkState(), Qt::Unchecked);
    }
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), after);
}

void TestBankImportWindow::unbalancedStatementWaitsForConfirmation()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    fixture.dialogs.setNextChoice(QStringLiteral("101 "));
    auto* window = openAndRead(fixture, statement(dayOne(), 10000, 100));
    QVERIFY(window);
    QVERIFY(SetupFixture::find<QLabel>(window, "checkLabel")
                ->text()
                .contains(QStringLiteral("klopt niet")));
    const int before = journalLines(fixture);
    MessageBox::setNextAnswer(QMessageBox::No);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), before);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), before + 3);
}

void TestBankImportWindow::overlappingFileAddsOnlyTheNewDays()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    fixture.dialogs.setNextChoice(QStringLiteral("101 "));
    const auto day = [](const char* date, const char* amount) {
        return entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie"),
                     QLatin1String(amount), true, QLatin1String(date));
    };
    auto* window =
        openAndRead(fixture, statement({day("2024-01-02", "10.00"), day("2024-01-03", "11.00")}));
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton1");
    const int after = journalLines(fixture);
    FileDialog::setNextFileName(
        write(statement({day("2024-01-03", "11.00"), day("2024-01-04", "12.00")}, 11000)));
    SetupFixture::click(window, "chooseFileButton");
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    QCOMPARE(grid->item(0, 8)->text(), QStringLiteral("al ingelezen"));
    QCOMPARE(grid->item(1, 8)->text(), QStringLiteral("nieuw"));
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), after + 1);
    QCOMPARE(fixture.saldo(101), 33.0);
}

void TestBankImportWindow::identicalLinesAreBothBooked()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    fixture.dialogs.setNextChoice(QStringLiteral("101 "));
    const BankFiles::CamtEntry same =
        entry(QStringLiteral("J. Jansen"), kJansen, QStringLiteral("contributie"),
              QStringLiteral("45.00"), true);
    auto* window = openAndRead(fixture, statement({same, same}));
    QVERIFY(window);
    auto* grid = SetupFixture::find<QTableWidget>(window, "linesGrid");
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(1, 8)->text(), QStringLiteral("nieuw"));
    const int before = journalLines(fixture);
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(journalLines(fixture), before + 2);
    QCOMPARE(fixture.saldo(101), 90.0);
}

void TestBankImportWindow::returnedCollectionReopensTheReceivable()
{
    SetupFixture fixture;
    setUp(fixture.data(), fixture.ledger());
    fixture.dialogs.setNextChoice(QStringLiteral("101 "));
    auto* window = openAndRead(fixture, statement({fromOurRun()}));
    QVERIFY(window);
    SetupFixture::click(window, "SRColorButton1");
    const int receivables = openItemCount(fixture.data(), QStringLiteral("teontvangen"));
    FileDialog::setNextFileName(write(statement({pietersenReturned()}, 13000)));
    SetupFixture::click(window, "chooseFileButton");
    SetupFixture::click(window, "SRColorButton1");
    QCOMPARE(openItemCount(fixture.data(), QStringLiteral("teontvangen")), receivables + 1);
    QCOMPARE(
        scalar(fixture.data(), QStringLiteral("SELECT Jan FROM leden WHERE LidNr = 2")).toInt(), 0);
}

QTEST_MAIN(TestBankImportWindow)
#include "test_bank_import_window.moc"
