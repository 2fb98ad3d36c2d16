/*
 * Drives the annual-statements window through the shared setup fixture. It opens from the main
 * window's button, writes a PDF of the chosen year with the typed notes, and writes an audit
 * folder of papers, optionally also packed as a zip beside that folder. FileDialog and MessageBox
 * get queued answers before each click, so the modal dialogs the window opens return at once. The
 * zip test reads the archive's raw bytes and relies on the entries being stored, so names, file
 * contents and header dates can be found directly.
 */
#include "test_setup_fixture.h"

#include "gui/overviews/jaarstukken_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>

namespace {
// Reads a little-endian 16-bit field, as zip headers store them, low byte first: bytes 0x61, 0x58
// give 0x5861.
quint32 read16(const QByteArray& bytes, qsizetype at)
{
    return quint8(bytes[at]) | (quint32(quint8(bytes[at + 1])) << 8);
}

// The date of every entry of a zip, from its local header and from the central directory.
QList<QDate> zipEntryDates(const QByteArray& archive)
{
    QList<QDate> dates;
    // A zip records each entry twice, once in its local header and once in the central directory,
    // so every entry gives two dates.
    for (const QByteArray& signature : {QByteArray("PK\x03\x04"), QByteArray("PK\x01\x02")}) {
        // The date follows the signature, version, flags, compression and time fields. That puts
        // it at offset 12 in a local header and at offset 14 in a central record, which has one
        // more version field.
        const qsizetype dateAt = signature == "PK\x03\x04" ? 12 : 14;
        // Searching again from four bytes further on skips the signature just found, so each
        // occurrence is visited once.
        for (qsizetype at = archive.indexOf(signature); at >= 0;
             at = archive.indexOf(signature, at + 4)) {
            const quint32 dos = read16(archive, at + dateAt);
            // This is the MS-DOS date layout: bits 9-15 hold years since 1980, bits 5-8 the month
            // and bits 0-4 the day. For 2024-03-01 the field is 44<<9 | 3<<5 | 1 = 22625.
            dates << QDate(int(dos >> 9) + 1980, int((dos >> 5) & 0x0F), int(dos & 0x1F));
        }
    }
    return dates;
}
} // namespace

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
    // setText does not emit editingFinished, so the signal is sent by hand for the window to take
    // up the new year.
    emit year->editingFinished();
    window->findChild<QTextEdit*>(QStringLiteral("notesEdit"))
        ->setPlainText(QStringLiteral("Het jaar sloot met een klein overschot."));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("jaarstukken.pdf"));
    // The next save dialog returns this path instead of waiting for a user.
    FileDialog::setNextFileName(pdf);
    SetupFixture::click(window, "savePdfButton");
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The text checks run only where pdftotext is installed; elsewhere the test settles for a
    // non-empty file.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        QProcess process;
        // The dash makes pdftotext write the extracted text to standard output.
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
    // Here the dialog answers with a folder, so the papers go straight into it; the Ok answers the
    // message that reports them.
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
    // The chosen folder is named kascommissie, and the zip with its derived name lands beside it
    // in the same temporary directory.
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
    // Dated when the papers were written, as the committee sees them in its unzip tool.
    const QList<QDate> dates = zipEntryDates(archive);
    // Four papers give at least four entries, each with a local and a central date, so there are
    // at least eight dates and always an even number.
    QVERIFY(dates.size() >= 8 && dates.size() % 2 == 0);
    for (const QDate& date : dates)
        QCOMPARE(date, QDate::currentDate());
}

QTEST_MAIN(TestJaarstukkenWindow)
#include "test_jaarstukken_window.moc"
