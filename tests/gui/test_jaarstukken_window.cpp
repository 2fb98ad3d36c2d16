#include "test_setup_fixture.h"

#include "gui/overviews/jaarstukken_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>

class TestJaarstukkenWindow : public QObject
{
    Q_OBJECT
private slots:
    void buttonOpensTheWindowAndThePdfIsWritten();
    void auditFolderIsWrittenWhereChosen();
    void auditFolderAlsoAsZipBesideIt();
};

void TestJaarstukkenWindow::buttonOpensTheWindowAndThePdfIsWritten()
{
    SetupFixture fixture;
    QVERIFY(fixture.ledger().PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                              QDate(2024, 3, 1), 80.0));
    auto* window = fixture.open<JaarstukkenWindow>("jaarstukkenButton");
    QVERIFY(window);
    auto* year = window->findChild<QLineEdit*>(QStringLiteral("yearEdit"));
    QVERIFY(year);
    QVERIFY(!year->text().isEmpty());
    year->setText(QStringLiteral("2024"));
    emit year->editingFinished();
    window->findChild<QTextEdit*>(QStringLiteral("notesEdit"))
        ->setPlainText(QStringLiteral("Het jaar sloot met een klein overschot."));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("jaarstukken.pdf"));
    FileDialog::setNextFileName(pdf);
    SetupFixture::click(window, "savePdfButton");
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished());
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("Boekjaar 2024")));
        QVERIFY(text.contains(QStringLiteral("klein overschot")));
        QVERIFY(text.contains(QStringLiteral("Blad 1 van ")));
    }
    // The notes were kept for the year and come back in a new window.
    QVERIFY(QFileInfo::exists(fixture.shell->settings().DataDirectory() +
                              QStringLiteral("/jaarstukken2024.rtf")));
}

void TestJaarstukkenWindow::auditFolderIsWrittenWhereChosen()
{
    SetupFixture fixture;
    auto* window = fixture.open<JaarstukkenWindow>("jaarstukkenButton");
    QVERIFY(window);
    window->findChild<QLineEdit*>(QStringLiteral("yearEdit"))->setText(QStringLiteral("2024"));
    QTemporaryDir out;
    FileDialog::setNextFileName(out.path());
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "auditFolderButton");
    QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("Jaarstukken 2024.pdf"))));
    QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("Journaal 2024.csv"))));
    QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("Aansluiting bankrekeningen 2024.pdf"))));
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("Openstaande posten 2024.csv")));
}

void TestJaarstukkenWindow::auditFolderAlsoAsZipBesideIt()
{
    SetupFixture fixture;
    auto* window = fixture.open<JaarstukkenWindow>("jaarstukkenButton");
    QVERIFY(window);
    window->findChild<QLineEdit*>(QStringLiteral("yearEdit"))->setText(QStringLiteral("2024"));
    window->findChild<QCheckBox*>(QStringLiteral("auditZipCheck"))->setChecked(true);
    QTemporaryDir out;
    FileDialog::setNextFileName(out.filePath(QStringLiteral("kascommissie")));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "auditFolderButton");
    QFile zip(out.filePath(QStringLiteral("Kascommissie kascommissie 2024.zip")));
    QVERIFY(zip.open(QIODevice::ReadOnly));
    const QByteArray archive = zip.readAll();
    QVERIFY(archive.startsWith("PK\x03\x04"));
    // Stored, not compressed: every paper's name and the whole CSV lie in the archive as is.
    QFile csv(out.filePath(QStringLiteral("kascommissie/Journaal 2024.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(archive.contains(csv.readAll()));
    for (const char* name : {"Jaarstukken 2024.pdf", "Openstaande posten 2024.csv",
                             "Aansluiting bankrekeningen 2024.pdf"})
        QVERIFY2(archive.contains(name), name);
    QVERIFY(MessageBox::lastText().contains(QStringLiteral(".zip")));
}

QTEST_MAIN(TestJaarstukkenWindow)
#include "test_jaarstukken_window.moc"
