/*
 * Drives the settings window through the shared setup fixture and checks that each choice lands
 * where the program reads it back. The choices covered are gradient panel colours on open windows,
 * administration names, the logo file and label, Dutch amount formatting, the database location
 * questions, the association name in the caption and reports, and the archive retention term. Each
 * slot builds its own SetupFixture and opens the settings window by clicking its button on the
 * main window. It then acts on named child widgets and mostly closes the window before checking,
 * since closing is what applies several of the changes. Message boxes and file dialogs are
 * answered by queuing replies before the click that raises them.
 */
#include "test_setup_fixture.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "core/archive/archive_retention_term.h"
#include "core/settings/colour_scheme_record.h"
#include "gui/entry/income_entry_window.h"
#include "gui/maintenance/settings_window.h"
#include "gui/shell/window_descriptors.h"
#include "gui/widgets/gradient_panel.h"
#include "report/banded_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/report_document.h"

class TestMaintenanceSettings : public QObject
{
    Q_OBJECT
private slots:
    void swatchWithoutSavingChangesNothing();
    void savedColourReachesEveryWindowAlsoAfterARestart();
    void namesAreCutTo20();
    void bmpLogoIsStoredAndShownByTheMainWindow();
    void dutchAmountsEverywhere();
    void locationQuestionAnsweredNoChangesNothing();
    void locationWithoutAdministrationIsRefused();
    void associationNameFromTheFirstStartLinkToCaptionAndReports();
    void archiveRetentionTermIsKeptWithTheBooks();
};

namespace {
// The colour the fifth swatch is expected to give, built with the same ColourSchemeRecord
// conversion the stored scheme uses, so comparisons need no literal QColor.
const QColor Swatch5 = ColourSchemeRecord::toQColor(11777023);

SettingsWindow* openSettings(SetupFixture& fixture)
{
    return fixture.open<SettingsWindow>("settingsButton");
}

// Start colour of a named gradient panel inside a window the shell knows by form name. It returns
// an invalid QColor when the window or the panel is absent, so a missing window fails a QCOMPARE
// instead of dereferencing null.
QColor panelColour(SetupFixture& fixture, const char* formName, const char* panel)
{
    QObject* window = fixture.shell->object(QLatin1String(formName));
    auto* gradient = window ? window->findChild<GradientPanel*>(QLatin1String(panel)) : nullptr;
    return gradient ? gradient->startColour() : QColor();
}

// Whole contents of a file, or an empty array when it cannot be opened; used to compare the
// location file byte for byte before and after an action.
QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Clicking a swatch previews its colour at once, but closing without saving must leave the main
// window and two other windows with the colour they had before.
void TestMaintenanceSettings::swatchWithoutSavingChangesNothing()
{
    SetupFixture fixture;
    const QColor before = panelColour(fixture, "TForm1", "SRGradient1");
    auto* window = openSettings(fixture);
    QVERIFY(window);
    SetupFixture::click(window, "colourSwatch5");
    // The preview shows on panel SRGradient11 of TForm21 while the settings window is still open.
    QCOMPARE(panelColour(fixture, "TForm21", "SRGradient11"), Swatch5);
    SetupFixture::click(window, "closeButton");
    // Each form is compared with the colour read from TForm1 before the settings window opened.
    for (const char* form : {"TForm1", "TForm8", "TForm21"})
        QCOMPARE(panelColour(fixture, form, "SRGradient1"), before);
}

void TestMaintenanceSettings::savedColourReachesEveryWindowAlsoAfterARestart()
{
    SetupFixture fixture;
    auto* window = openSettings(fixture);
    SetupFixture::click(window, "colourSwatch5");
    SetupFixture::click(window, "saveColoursButton");
    SetupFixture::click(window, "closeButton");
    // Counts the windows actually checked. Forms the shell does not hold are skipped, and at least
    // 14 of the 16 listed must be present so that skipping cannot hide an empty result.
    int coloured = 0;
    for (const char* form :
         {"TForm1", "TForm4", "TForm5", "TForm7", "TForm8", "TForm9", "TForm10", "TForm11",
          "TForm15", "TForm16", "TForm17", "TForm18", "TForm21", "TForm31", "TForm33", "TForm34"}) {
        if (!fixture.shell->object(QLatin1String(form)))
            continue;
        QCOMPARE(panelColour(fixture, form, "SRGradient1"), Swatch5);
        QCOMPARE(panelColour(fixture, form, "SRGradient2"), Swatch5);
        ++coloured;
    }
    QVERIFY(coloured >= 14);
    // Another program's windows keep their own colour.
    QVERIFY(panelColour(fixture, "TForm37", "SRGradient1") != Swatch5);

    // A simulated restart: dropping the shell and rebuilding Settings from the program directory
    // makes the colour come from what was saved, not from memory.
    fixture.shell.reset();
    fixture.settings = std::make_unique<Settings>(fixture.programDirectory());
    QVERIFY(fixture.start());
    QCOMPARE(panelColour(fixture, "TForm1", "SRGradient1"), Swatch5);
    QCOMPARE(panelColour(fixture, "TForm8", "SRGradient2"), Swatch5);
}

// The 29-character name keeps only its first 20 characters at save. The cut text shows in the edit
// box, in the main window's administration names at index 1 and in the colour scheme's Names[1].
void TestMaintenanceSettings::namesAreCutTo20()
{
    SetupFixture fixture;
    auto* window = openSettings(fixture);
    SetupFixture::typeText(window, "Edit7", QStringLiteral("Penningmeester afdeling Noord"));
    SetupFixture::click(window, "saveColoursButton");
    QCOMPARE(SetupFixture::find<QLineEdit>(window, "Edit7")->text(),
             QStringLiteral("Penningmeester afdel"));
    SetupFixture::click(window, "closeButton");
    QCOMPARE(fixture.mainWindow().administrationNames().at(1),
             QStringLiteral("Penningmeester afdel"));
    QCOMPARE(fixture.settings->colourScheme().Names[1], QStringLiteral("Penningmeester afdel"));
}

void TestMaintenanceSettings::bmpLogoIsStoredAndShownByTheMainWindow()
{
    SetupFixture fixture;
    // Label17 shows while no logo is set and must be hidden once a logo is shown.
    QVERIFY(fixture.child<QLabel>(QStringLiteral("Label17"))->isVisibleTo(&fixture.mainWindow()));
    const QString picture = fixture.dir.filePath(QStringLiteral("clublogo.bmp"));
    // A 120×60 bitmap in the fixture's folder gives a known size to compare with Image9
    // afterwards.
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(picture));
    auto* window = openSettings(fixture);
    // Queued so the load button's file dialog returns this path without user input.
    FileDialog::setNextFileName(picture);
    SetupFixture::click(window, "loadLogoButton");
    SetupFixture::click(window, "transferLogoButton");
    // Transfer copies the picture into the data directory under a fixed name, and that path is
    // what LogoFile reports after closing.
    const QString stored =
        fixture.settings->DataDirectory() + QStringLiteral("/contribuutlogo.bmp");
    QVERIFY(QFile::exists(stored));
    QVERIFY(!SetupFixture::find<QLabel>(window, "Image2")->pixmap().isNull());
    SetupFixture::click(window, "closeButton");
    QCOMPARE(fixture.settings->LogoFile(), stored);
    QCOMPARE(fixture.child<QLabel>(QStringLiteral("Image9"))->pixmap().size(), QSize(120, 60));
    QVERIFY(!fixture.child<QLabel>(QStringLiteral("Label17"))->isVisibleTo(&fixture.mainWindow()));
}

void TestMaintenanceSettings::dutchAmountsEverywhere()
{
    SetupFixture fixture;
    fixture.setBalance(101, 1234.5); // out of balance: the main window names the difference
    auto* window = openSettings(fixture);
    // CheckBox1 turns on Dutch amounts, so 1234.5 must read 1.234,50 (dot for thousands, comma for
    // decimals) in the ledger text, the balance sheet and amount entry.
    SetupFixture::find<QCheckBox>(window, "CheckBox1")->setChecked(true);
    SetupFixture::click(window, "closeButton");
    QVERIFY2(fixture.mainWindow().lastOutcome().ledger.text.contains(QStringLiteral("1.234,50")),
             qPrintable(fixture.mainWindow().lastOutcome().ledger.text));

    auto* balanceSheet = fixture.shell->find<BalanceSheetReport>(QStringLiteral("TQuickReport12"));
    QVERIFY(balanceSheet);
    // The report is filled for the main window's report year before generating; all page texts are
    // then joined to search for the formatted amount.
    balanceSheet->toonsaldo(fixture.mainWindow().reportYear());
    const auto document = balanceSheet->generate();
    QStringList texts;
    for (const ReportPage& page : document->pages())
        texts += page.textsInReadingOrder();
    QVERIFY2(texts.join(' ').contains(QStringLiteral("1.234,50")), qPrintable(texts.join('|')));

    auto* income = fixture.open<IncomeEntryWindow>("incomeButton");
    QVERIFY(income);
    // Typing the Dutch text must parse back to 1234.5, so the setting governs input as well as
    // output.
    SetupFixture::typeAmount(income, "RxCalcEdit2", QStringLiteral("1.234,50"));
    QCOMPARE(SetupFixture::find<AmountEdit>(income, "RxCalcEdit2")->value(), 1234.5);
}

// Answering No to the confirmation must leave the data directory, the location file and the open
// tables untouched.
void TestMaintenanceSettings::locationQuestionAnsweredNoChangesNothing()
{
    SetupFixture fixture;
    const QString other = fixture.dir.filePath(QStringLiteral("elders"));
    QDir().mkpath(other);
    const QByteArray location =
        fileBytes(fixture.programDirectory() + QStringLiteral("/basedrive.dat"));
    const QString dataDirectory = fixture.settings->DataDirectory();
    auto* window = openSettings(fixture);
    SetupFixture::typeText(window, "Edit11", other);
    // Consumed by the ACCOORD question that saving the location raises; its text names the new
    // folder.
    MessageBox::setNextAnswer(QMessageBox::No);
    SetupFixture::click(window, "saveLocationButton");
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("ACCOORD"));
    QCOMPARE(MessageBox::lastText(), QStringLiteral("De nieuwe database drive wordt: ") + other);
    QCOMPARE(fixture.settings->DataDirectory(), dataDirectory);
    QCOMPARE(fileBytes(fixture.programDirectory() + QStringLiteral("/basedrive.dat")), location);
    QVERIFY(fixture.data().allTablesOpen());
}

// Here Yes is given, but the target folder holds no administration. The save is refused with a
// message, acknowledged by the queued Ok, and the location file must stay the same.
void TestMaintenanceSettings::locationWithoutAdministrationIsRefused()
{
    SetupFixture fixture;
    const QString other = fixture.dir.filePath(QStringLiteral("elders"));
    QDir().mkpath(other);
    const QByteArray location =
        fileBytes(fixture.programDirectory() + QStringLiteral("/basedrive.dat"));
    auto* window = openSettings(fixture);
    SetupFixture::typeText(window, "Edit11", other);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "saveLocationButton");
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("Er is niets gewijzigd.")),
             qPrintable(MessageBox::lastText()));
    QCOMPARE(fileBytes(fixture.programDirectory() + QStringLiteral("/basedrive.dat")), location);
    QVERIFY(fixture.data().allTablesOpen());
    // The refusal must also leave no fondirex folder created in the target.
    QVERIFY(!QDir(other + QStringLiteral("/fondirex")).exists());
}

// On a first start without an association name, a link on the main window opens the settings
// window with focus in the name edit. After a name is typed and the window closed, the caption
// includes the name, the link hides and every banded report prints it.
void TestMaintenanceSettings::associationNameFromTheFirstStartLinkToCaptionAndReports()
{
    SetupFixture fixture;
    auto* link = fixture.child<QLabel>(QStringLiteral("associationNameLink"));
    QVERIFY(link->isVisibleTo(&fixture.mainWindow()));
    QCOMPARE(fixture.mainWindow().caption(),
             QStringLiteral("Administratie programma – Fondirex (standaard)"));
    // Emitting the signal directly runs the same path as clicking the link; the settings window
    // then becomes the frame's current page.
    emit link->linkActivated(QStringLiteral("naam"));
    auto* window = qobject_cast<SettingsWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(window);
    QCOMPARE(window->focusWidget(), SetupFixture::find<QLineEdit>(window, "associationNameEdit"));
    SetupFixture::typeText(window, "associationNameEdit", QStringLiteral("Harmonie Sint Cecilia"));
    SetupFixture::click(window, "closeButton");

    QCOMPARE(fixture.mainWindow().caption(),
             QStringLiteral("Administratie van Harmonie Sint Cecilia – Fondirex (standaard)"));
    QVERIFY(!link->isVisibleTo(&fixture.mainWindow()));
    int reports = 0;
    // Walks every registered window descriptor and generates only those the shell holds as banded
    // reports. At least three must be found so the check cannot pass with none.
    for (const WindowDescriptor& entry : WindowDescriptors::all()) {
        auto* report = fixture.shell->find<BandedReport>(QString::fromLatin1(entry.id.formName()));
        if (!report)
            continue;
        const auto document = report->generate();
        QStringList texts;
        for (const ReportPage& page : document->pages())
            texts += page.textsInReadingOrder();
        QVERIFY2(texts.join(' ').contains(QStringLiteral("Harmonie Sint Cecilia")),
                 entry.id.formName());
        ++reports;
    }
    QVERIFY(reports >= 3);
}

// The retention term starts at 7 with a minimum of 1. A changed value is written to Database1 on
// close and shown again when the window is reopened.
void TestMaintenanceSettings::archiveRetentionTermIsKeptWithTheBooks()
{
    SetupFixture fixture;
    auto* window = openSettings(fixture);
    QVERIFY(window);
    auto* term = SetupFixture::find<QSpinBox>(window, "archiveRetentionSpin");
    QCOMPARE(term->value(), 7);
    QCOMPARE(term->minimum(), 1);
    term->setValue(10);
    SetupFixture::click(window, "closeButton");
    QCOMPARE(ArchiveRetentionTerm::read(fixture.data().Database1), 10);
    window = openSettings(fixture);
    QCOMPARE(SetupFixture::find<QSpinBox>(window, "archiveRetentionSpin")->value(), 10);
}

QTEST_MAIN(TestMaintenanceSettings)
#include "test_maintenance_settings.moc"
