/*
 * Drives the started program through ShellFixture: each test presses the balance sheet's button
 * and works inside the modal QPrintPreviewDialog that opens. A queued callback does that work,
 * then rejects the dialog so the press returns. The save button's menu writes the pages as PDF,
 * text, CSV or HTML to the name the file dialog is scripted to return. That file is read back to
 * look for the report's contents. Other tests check the error box for an unwritable path, the
 * document title and suggested name, and that the dialog fits on the screen.
 */
#include "shell_fixture.h"

#include "gui/overviews/report_preview_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {
// Gives the text of a saved file. A PDF goes through pdftotext, where -layout keeps the columns in
// place and "-" sends the text to standard output; any other file is read whole as UTF-8. A file
// that cannot be opened gives an empty string, so the callers' contains checks fail.
QString fileText(const QString& fileName)
{
    if (fileName.endsWith(QStringLiteral(".pdf"))) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, "-"});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void savesThePagesInEveryFormat_data();
    void savesThePagesInEveryFormat();
    void unwritableFileIsReported();
    void savesUnderTheDutchNameWithTheDutchTitle();
    void previewFitsTheScreen();

private:
    // Presses " Balans " and, in the preview, runs `inPreview` before closing it;
    // `beforePress` runs in the started program first.
    void previewBalanceSheet(ShellFixture& fixture,
                             const std::function<void(QPrintPreviewDialog&)>& inPreview,
                             const std::function<void()>& beforePress = {});
};

// The single-shot timer is queued before the click because QTest::mouseClick only returns once the
// modal preview closes. The timer fires inside the dialog's event loop and finds the dialog as the
// active modal widget. A failing check in inPreview returns only from that lambda, so the dialog
// is still rejected. If no preview opens, shown stays false and the last check fails.
void TestReportPreview::previewBalanceSheet(
    ShellFixture& fixture, const std::function<void(QPrintPreviewDialog&)>& inPreview,
    const std::function<void()>& beforePress)
{
    QVERIFY(fixture.start());
    ReportPreviewDialog::install(fixture.dialogs);
    if (beforePress)
        beforePress();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        inPreview(*dialog);
        dialog->reject();
    });
    QTest::mouseClick(fixture.child<QPushButton>(QStringLiteral("balanceSheetButton")),
                      Qt::LeftButton);
    QVERIFY(shown);
}

// choice indexes the save menu's actions, in the same order as the suffixes list in the test. The
// text row gives a bare name to check that the suffix gets added.
void TestReportPreview::savesThePagesInEveryFormat_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("pdf") << 0 << QStringLiteral("balans.pdf");
    QTest::newRow("text, suffix added") << 1 << QStringLiteral("balans");
    QTest::newRow("csv") << 2 << QStringLiteral("balans.csv");
    QTest::newRow("html") << 3 << QStringLiteral("balans.html");
}

void TestReportPreview::savesThePagesInEveryFormat()
{
    QFETCH(int, choice);
    QFETCH(QString, fileName);
    ShellFixture fixture;
    const QString target = fixture.dir.filePath(fileName);
    previewBalanceSheet(fixture, [&](QPrintPreviewDialog& dialog) {
        QCOMPARE(dialog.findChild<QPrintPreviewWidget*>()->pageCount(), 1);
        auto* save = dialog.findChild<QToolButton*>(QStringLiteral("saveButton"));
        QVERIFY(save && save->menu());
        FileDialog::setNextFileName(target);
        save->menu()->actions().at(choice)->trigger();
    });
    const QStringList suffixes{".pdf", ".txt", ".csv", ".html"};
    // The format's suffix is appended unless the name already ends with it: choice 1 with "balans"
    // reads "balans.txt", while "balans.csv" is read as it is.
    const QString written = target.endsWith(suffixes[choice]) ? target : target + suffixes[choice];
    const QString text = fileText(written);
    QVERIFY2(text.contains(QStringLiteral("TOTALEN")), qPrintable(written));
    QVERIFY(text.contains(QStringLiteral("€")));
    QCOMPARE(MessageBox::shownCount(), 0);
}

// The path runs through folders that do not exist under the fixture's directory, so the CSV save
// (action 2) cannot write. The queued Ok answers the one error box expected.
void TestReportPreview::unwritableFileIsReported()
{
    ShellFixture fixture;
    previewBalanceSheet(fixture, [&](QPrintPreviewDialog& dialog) {
        auto* save = dialog.findChild<QToolButton*>(QStringLiteral("saveButton"));
        FileDialog::setNextFileName(fixture.dir.filePath(QStringLiteral("geen/map/balans.csv")));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        save->menu()->actions().at(2)->trigger();
    });
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY(!MessageBox::lastText().isEmpty());
}

// beforePress sets the association name and the year field before the press. The preview's
// document name joins the two with an en dash, while the name offered for saving holds only the
// year. pdfinfo reads the saved PDF's title with UTF-8 so the dash survives.
void TestReportPreview::savesUnderTheDutchNameWithTheDutchTitle()
{
    ShellFixture fixture;
    const QString title = QStringLiteral("Balans 2026 \u2013 Sportclub De Uil");
    const QString target = fixture.dir.filePath(QStringLiteral("gekozen.pdf"));
    QString docName;
    previewBalanceSheet(
        fixture,
        [&](QPrintPreviewDialog& dialog) {
            docName = dialog.printer()->docName();
            FileDialog::setNextFileName(target);
            dialog.findChild<QToolButton*>(QStringLiteral("saveButton"))
                ->menu()
                ->actions()
                .at(0)
                ->trigger();
        },
        [&] {
            fixture.settings->setAssociationName(QStringLiteral("Sportclub De Uil"));
            fixture.child<QLineEdit>(QStringLiteral("Edit1"))->setText(QStringLiteral("2026"));
        });
    QCOMPARE(docName, title);
    // The file dialog was offered a path ending in the year's name, while the scripted answer
    // saves to target.
    QCOMPARE(QFileInfo(FileDialog::lastDirectory()).fileName(), QStringLiteral("Balans 2026.pdf"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), target});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Title: +") + title)));
}

// frameGeometry includes the window frame, so the whole window, not only its contents, must lie
// inside availableGeometry.
void TestReportPreview::previewFitsTheScreen()
{
    ShellFixture fixture;
    QRect frame;
    QRect available;
    previewBalanceSheet(fixture, [&](QPrintPreviewDialog& dialog) {
        QTest::qWait(50); // as the treasurer sees it, once it is laid out
        frame = dialog.frameGeometry();
        available = dialog.screen()->availableGeometry();
    });
    // The offscreen screen is 800 x 800: like a laptop's 768, less than the page's 1000.
    QVERIFY(available.height() < 1000);
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
}

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"
