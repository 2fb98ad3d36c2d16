/*
 * Drives the main window through a ShellFixture and checks what the user sees: the settings files
 * written on a first start, the ledger balance line, switching between administrations, the backup
 * question on stopping, window titles, hover colours, gradient colours and the timed notice. Each
 * test builds its own fixture, calls start() and only then looks up widgets by object name through
 * fixture.child. Message box answers are queued with setNextAnswer before the action that asks.
 * pendingAnswers() or shownCount() afterwards prove how many boxes actually appeared. After data
 * or settings are changed directly, runShowSequence() is called so the window recomputes what it
 * shows before it is compared.
 */
#include "shell_fixture.h"

#include "core/amount_format.h"
#include "core/feast_days.h"
#include "core/ledger/ledger.h"
#include "core/settings/colour_scheme_record.h"
#include "gui/app/processed_notice.h"
#include "gui/shell/button_group_frame.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/gradient_panel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>

namespace {
// Returns an empty array when the file cannot be opened instead of failing here; the byte
// comparison that follows decides.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The label's text colour is read from the WindowText role of its palette, the role a QLabel draws
// its text with.
QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// Overwrites the saldo field of one account record through the table's edit order: position, edit,
// set value, post. A failing QVERIFY only returns from this helper, but QtTest still records the
// failure.
void setBalance(DataModule& data, int account, double balance)
{
    Table& accounts = data.rekeningtabel;
    QVERIFY(accounts.findNearest(account));
    QVERIFY(accounts.edit());
    QVERIFY(accounts.setValue(QStringLiteral("saldo"), balance));
    QVERIFY(accounts.post());
}

// A window of a later subsystem: books one line each time it is shown.
class PostingPage : public Page
{
public:
    // Only the title "Proef" is given; the frame shows it while this page is current, and the two
    // empty strings leave the other Page arguments blank.
    explicit PostingPage(PageContext& context)
        : Page(context, QString(), QStringLiteral("Proef"), QString())
    {
    }

protected:
    // Books 25.0 through the Page's m_ledger every time the page is shown, so each opening adds
    // one posting.
    void onShow() override
    {
        m_ledger.PostJournalEntry(701, 101, QStringLiteral("contributie"), QDate(2024, 3, 1), 25.0);
    }
};
} // namespace

// Each private slot is one QtTest case. A slot with a _data twin runs once per row the twin adds
// and reads its columns with QFETCH.
class TestAppMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCreatesSettingsAndDatabase();
    void emptyStickAsksBeforeMakingBooks_data();
    void emptyStickAsksBeforeMakingBooks();
    void ledgerLine_data();
    void ledgerLine();
    void returningFromAWindowRerunsTheShowSequence();
    void chooseAdministration_data();
    void chooseAdministration();
    void stopProgramOffersBackupFirst();
    void titlesNameTheProgram();
    void everyWindowCarriesTheHeading_data();
    void everyWindowCarriesTheHeading();
    void hoveringLightsOneGroup();
    void administrationColourReachesTheGradients();
    void processedNoticeHidesAfterItsTime();
    void eachAdministrationShowsItsOwnNameColourAndFormat();
};

// Two rows: the user agrees to make new books on the drive, or declines.
void TestAppMainWindow::emptyStickAsksBeforeMakingBooks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("make them") << true;
    QTest::newRow("do not") << false;
}

// HOME points at the fixture's folder, so the program finds no books on its drive and asks whether
// to make them.
void TestAppMainWindow::emptyStickAsksBeforeMakingBooks()
{
    QFETCH(bool, yes);
    ShellFixture fixture;
    // The drive is a stick or mount point, not the home folder.
    qputenv("HOME", QFile::encodeName(fixture.dir.path()));
    // Answers are queued in the order the boxes appear: first the yes/no question, and after No a
    // second box that needs only Ok.
    MessageBox::setNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
    if (!yes)
        MessageBox::setNextAnswer(QMessageBox::Ok);
    QVERIFY(fixture.start());
    // Zero pending answers proves every queued answer was used, so in the No case both boxes
    // really appeared.
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    const QString books = fixture.drive() + QStringLiteral("/fondirex/fondirex.abs");
    // The books file exists, and the tables are open, exactly when the answer was yes.
    QCOMPARE(QFile::exists(books), yes);
    QCOMPARE(fixture.mainWindow().lastOutcome().tablesOpen, yes);
    if (!yes)
        QVERIFY(MessageBox::lastText().contains(QStringLiteral("staat geen administratie")));
}

void TestAppMainWindow::firstStartCreatesSettingsAndDatabase()
{
    // With a fixture built with false, the test expects every settings record written byte for
    // byte with its defaults, and a fresh database.
    ShellFixture fixture(false);
    QVERIFY(fixture.start());
    // Location and colour scheme files sit in the program directory; the other records sit in the
    // data directory under home.
    const QString dataDirectory = fixture.home() + QStringLiteral("/fondirex");
    const QString program = fixture.programDirectory();
    QCOMPARE(fileBytes(program + "/basedrive.dat"), LocationRecord::defaults().toBytes());
    QCOMPARE(fileBytes(program + "/kschema.dat"), ColourSchemeRecord::defaults().toBytes());
    QCOMPARE(fileBytes(dataDirectory + "/leden.cfg"), MemberFieldCaptions::defaults().toBytes());
    QCOMPARE(fileBytes(dataDirectory + "/instellst.dat"), MailAndLogoRecord::defaults().toBytes());
    QCOMPARE(fileBytes(dataDirectory + "/logonaam.dat"), LogoNameRecord::defaults().toBytes());
    // The options record written on a first start must match the variant that defaults(true)
    // builds.
    QCOMPARE(fileBytes(dataDirectory + "/konfigur.dat"), OptionsRecord::defaults(true).toBytes());
    QVERIFY(QFile::exists(dataDirectory + "/fondirex.abs"));

    // Label6 is the ledger line. With an empty ledger it reports balance, in the colour that
    // toQColor makes of the stored scheme value.
    auto* ledgerLine = fixture.child<QLabel>(QStringLiteral("Label6"));
    QCOMPARE(ledgerLine->text(), QStringLiteral("Grootboek is in BALANS (OK)"));
    QCOMPARE(textColour(ledgerLine), ColourSchemeRecord::toQColor(14134444));
    // Label7 is the restore-a-backup warning, hidden while the ledger is in balance.
    QVERIFY(fixture.child<QLabel>(QStringLiteral("Label7"))->isHidden());
    QCOMPARE(fixture.child<QLabel>(QStringLiteral("workingDirectoryLabel"))->text(), dataDirectory);
    // The last-number label starts at 0; later tests see it go to 1 after one posting.
    QCOMPARE(fixture.child<QLabel>(QStringLiteral("lastNumberLabel"))->text(), QStringLiteral("0"));
    // No logo in a new administration.
    QVERIFY(fixture.child<QLabel>(QStringLiteral("Label17"))->isVisible());
    QVERIFY(fixture.child<QLabel>(QStringLiteral("Label24"))->isVisible());

    // The report year defaults to the current year, and Label18 shows that year's Easter Sunday as
    // dd-MM-yyyy from ComputeFeastDays, so the check holds on any run date.
    const int year = QDate::currentDate().year();
    QCOMPARE(fixture.child<QLineEdit>(QStringLiteral("Edit1"))->text(), QString::number(year));
    QCOMPARE(fixture.mainWindow().reportYear(), QString::number(year));
    QCOMPARE(fixture.child<QLabel>(QStringLiteral("Label18"))->text(),
             ComputeFeastDays(year).easterSunday.toString(QStringLiteral("dd-MM-yyyy")));
    QVERIFY(fixture.child<QCheckBox>(QStringLiteral("CheckBox1"))->isChecked());
    QVERIFY(fixture.child<QCheckBox>(QStringLiteral("CheckBox2"))->isChecked());
    QCOMPARE(fixture.shell->splashProgress(), 38);
    QCOMPARE(fixture.shell->frame().windowTitle(),
             QStringLiteral("Administratie programma – Fondirex (standaard)"));
    // A button lights up only when its window exists.
    QVERIFY(fixture.child<ColourButton>(QStringLiteral("incomeButton"))->isEnabled());
    QVERIFY(fixture.child<ColourButton>(QStringLiteral("budgetButton"))->isEnabled());
    // A first start must create everything without showing a single message box.
    QCOMPARE(MessageBox::shownCount(), 0);
}

// The difference becomes the balance of account 101 in an otherwise balanced ledger. 0.004 is
// below a cent and counts as balanced. 0.02 and -12.5 are reported with their sign in words and
// two decimals, so -12.5 reads 12.50.
void TestAppMainWindow::ledgerLine_data()
{
    QTest::addColumn<double>("difference");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inBalance");
    QTest::newRow("negative") << -12.5
                              << QStringLiteral(
                                     "Grootboek is NIET in BALANS verschil = NEGATIEF € 12.50")
                              << false;
    QTest::newRow("positive") << 0.02
                              << QStringLiteral(
                                     "Grootboek is NIET in BALANS verschil = POSITIEF € 0.02")
                              << false;
    QTest::newRow("below a cent") << 0.004 << QStringLiteral("Grootboek is in BALANS (OK)") << true;
}

// The value is written straight into the table and the show sequence is rerun, so the ledger line
// is computed from the new balance.
void TestAppMainWindow::ledgerLine()
{
    QFETCH(double, difference);
    QFETCH(QString, text);
    QFETCH(bool, inBalance);
    ShellFixture fixture;
    QVERIFY(fixture.start());
    setBalance(fixture.shell->data(), 101, difference);
    fixture.mainWindow().runShowSequence();

    auto* ledgerLine = fixture.child<QLabel>(QStringLiteral("Label6"));
    QCOMPARE(ledgerLine->text(), text);
    // In balance the text is drawn in RGB 172,172,215; out of balance it is drawn in red.
    QCOMPARE(textColour(ledgerLine), inBalance ? QColor(172, 172, 215) : QColor(Qt::red));
    auto* warning = fixture.child<QLabel>(QStringLiteral("Label7"));
    // The warning text is compared in every row, so it must be set even while the label is hidden.
    QCOMPARE(warning->isVisible(), !inBalance);
    QCOMPARE(warning->text(), QStringLiteral("Zet de laatste goede backup terug"));
}

// PostingPage is registered under TForm8 so the income button has a window to open; refreshButtons
// runs after the registration so the button picks it up.
void TestAppMainWindow::returningFromAWindowRerunsTheShowSequence()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    auto* page = new PostingPage(fixture.shell->context());
    fixture.shell->registerObject(QStringLiteral("TForm8"), page);
    fixture.mainWindow().refreshButtons();
    auto* income = fixture.child<ColourButton>(QStringLiteral("incomeButton"));
    QVERIFY(income->isEnabled());

    // Clicking shows the page in the same frame and records the main window as its opener, so
    // closing returns there.
    income->click();
    ApplicationFrame& frame = fixture.shell->frame();
    QCOMPARE(frame.currentPage(), page);
    QCOMPARE(frame.windowTitle(), QStringLiteral("Proef"));
    QCOMPARE(page->opener(), &fixture.mainWindow());
    // The posting moved 100 but not its total: the main window's show sequence does that.
    QVERIFY(page->closePage());
    // After closing, the frame shows the main window and its title again. The last number is 1 for
    // the one posting onShow made, account 100 holds 25.0, and the ledger still balances.
    QCOMPARE(frame.currentPage(), &fixture.mainWindow());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Administratie programma – Fondirex (standaard)"));
    QCOMPARE(fixture.child<QLabel>(QStringLiteral("lastNumberLabel"))->text(), QStringLiteral("1"));
    QCOMPARE(fixture.shell->ledger().balance(100), 25.0);
    QCOMPARE(fixture.child<QLabel>(QStringLiteral("Label6"))->text(),
             QStringLiteral("Grootboek is in BALANS (OK)"));
}

// dataChanged marks unsaved changes. With changes a backup question is asked: No still switches to
// the second administration, Yes opens the backup window instead of switching.
void TestAppMainWindow::chooseAdministration_data()
{
    QTest::addColumn<int>("dataChanged");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("switches");
    QTest::newRow("unchanged data: no question") << 0 << 0 << true;
    QTest::newRow("changed data, no backup") << 1 << int(QMessageBox::No) << true;
    QTest::newRow("changed data, backup first") << 1 << int(QMessageBox::Yes) << false;
}

// Picks administrationOption2 and presses the choose button; the second administration's database
// lives in fondirex02 beside the first.
void TestAppMainWindow::chooseAdministration()
{
    QFETCH(int, dataChanged);
    QFETCH(int, answer);
    QFETCH(bool, switches);
    ShellFixture fixture;
    QVERIFY(fixture.start());
    const QString first = fixture.drive() + QStringLiteral("/fondirex/fondirex.abs");
    const QString second = fixture.drive() + QStringLiteral("/fondirex02/fondirex.abs");
    fixture.shell->data().changes.setDataChanged(dataChanged);
    if (answer != 0)
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));

    fixture.child<QRadioButton>(QStringLiteral("administrationOption2"))->click();
    fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();

    // A queued answer must have been used; with none queued, no box may have appeared at all.
    if (answer != 0) {
        QCOMPARE(MessageBox::pendingAnswers(), 0);
        if (switches)
            QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Bevestiging"));
    } else {
        QCOMPARE(MessageBox::shownCount(), 0);
    }
    // Yes to the backup question opens the backup window in the main window's place.
    QCOMPARE(fixture.shell->frame().currentPage()->objectName(),
             switches ? QStringLiteral("TForm1") : QStringLiteral("TForm17"));
    // The database file name, the existence of the second file and the stored location all follow
    // the switch; the tables are open in every row.
    QCOMPARE(fixture.shell->data().Database1.fileName(), switches ? second : first);
    QCOMPARE(QFile::exists(second), switches);
    QCOMPARE(fixture.shell->data().allTablesOpen(), true);
    // A fresh Settings read from the program directory proves the chosen directory was written to
    // disk, not only kept in memory.
    Settings reread(fixture.programDirectory());
    QVERIFY(reread.readLocation());
    QCOMPARE(reread.location().DirectoryText,
             switches ? QStringLiteral("/fondirex02") : QStringLiteral("/fondirex"));
    if (switches) {
        QCOMPARE(fixture.child<QLabel>(QStringLiteral("workingDirectoryLabel"))->text(),
                 fixture.drive() + QStringLiteral("/fondirex02"));
        // A switch clears the changed flag; without a switch it stays at 1 because nothing was
        // saved.
        QCOMPARE(fixture.shell->data().changes.DataChanged(), 0);
        // The next show stays in the administration chosen.
        fixture.mainWindow().runShowSequence();
        QCOMPARE(fixture.shell->data().Database1.fileName(), second);
        // chosenAdministration reports the index of the option that was picked, here 2.
        QCOMPARE(fixture.mainWindow().chosenAdministration(), 2);
    } else {
        // The backup window took the main window's place; nothing was switched.
        QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Bevestiging"));
        QCOMPARE(fixture.shell->data().changes.DataChanged(), 1);
    }
}

// First stop with changed data: Yes to the backup question, then Ok on the next box. The frame and
// tables stay open, so choosing a backup cancels the stop.
void TestAppMainWindow::stopProgramOffersBackupFirst()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    ApplicationFrame& frame = fixture.shell->frame();
    auto* stop = fixture.child<ColourButton>(QStringLiteral("stopButton"));
    fixture.shell->data().changes.setDataChanged(1);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    stop->click();
    QVERIFY(frame.isVisible());
    QVERIFY(fixture.shell->data().allTablesOpen());

    // Second stop: No closes the frame and the tables. The last text is the backup question
    // itself, so no box followed it.
    MessageBox::setNextAnswer(QMessageBox::No);
    stop->click();
    QVERIFY(!frame.isVisible());
    QVERIFY(!fixture.shell->data().allTablesOpen());
    QCOMPARE(MessageBox::lastText(),
             QStringLiteral("Gegevens in financiële administratie zijn gewijzigd, backup maken?"));
}

// The error box gets no title of its own and must carry the program's name. Then every widget's
// window title is searched, ignoring case, for placeholder words, and a failure names the widget
// and its title.
void TestAppMainWindow::titlesNameTheProgram()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    // A message box without a title of its own carries the program's name.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    MessageBox::error(&fixture.mainWindow(), QStringLiteral("proef"));
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Fondirex"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Fondirex"));
    const QStringList placeholders{QStringLiteral("Vozeviroruvodedavaro"), QStringLiteral("Kiro")};
    const QList<QWidget*> widgets = QApplication::allWidgets();
    // A non-empty list keeps the loop below from passing without checking anything.
    QVERIFY(!widgets.isEmpty());
    for (const QWidget* widget : widgets)
        for (const QString& word : placeholders)
            QVERIFY2(
                !widget->windowTitle().contains(word, Qt::CaseInsensitive),
                qPrintable(widget->objectName() + QLatin1String(": ") + widget->windowTitle()));
}

// One row per window; titleBar says whether the window has a titleLabel. The manual has none.
void TestAppMainWindow::everyWindowCarriesTheHeading_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<bool>("titleBar");
    QTest::newRow("budget progress") << "TForm35" << true;
    QTest::newRow("e-mail editor") << "TForm25" << true;
    QTest::newRow("accounts") << "TForm4" << true;
    QTest::newRow("manual") << "TForm37" << false;
    QTest::newRow("receivables settling") << "TForm11" << true;
    QTest::newRow("letter editor") << "TForm19" << true;
}

// Opens the named window from the main window and expects it to become the frame's current page.
void TestAppMainWindow::everyWindowCarriesTheHeading()
{
    QFETCH(QString, formName);
    QFETCH(bool, titleBar);
    ShellFixture fixture;
    QVERIFY(fixture.start());
    fixture.shell->open(formName, fixture.mainWindow());
    Page* page = fixture.shell->frame().currentPage();
    QVERIFY(page && page->objectName() == formName);
    // The shell's title must be non-empty and, where the window has a title label, equal that
    // label's text.
    const QString heading = fixture.shell->title();
    QVERIFY(!heading.isEmpty());
    const auto* title = page->findChild<QLabel*>(QStringLiteral("titleLabel"));
    QCOMPARE(title != nullptr, titleBar);
    if (title)
        QCOMPARE(title->text(), heading);
    // No English left in what the window shows: captions, buttons, menus, grid cells.
    const QStringList english{QStringLiteral("True"), QStringLiteral("False"),
                              QStringLiteral("Files"), QStringLiteral("Select")};
    // Gathers label texts, button texts, menu titles and the first 60 rows of every column of each
    // item view's model.
    QStringList shown;
    for (const QLabel* label : page->findChildren<QLabel*>())
        shown << label->text();
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
        shown << button->text();
    for (const QMenu* menu : page->findChildren<QMenu*>())
        shown << menu->title();
    for (const QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        // The model check in the loop condition skips views that have no model.
        for (int row = 0; model && row < std::min(model->rowCount(), 60); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                shown << model->index(row, column).data().toString();
    }
    // Texts are split on runs of non-word characters and compared whole and case-sensitively, so
    // "True" alone fails but "Trueman" or "true" would not.
    for (const QString& text : std::as_const(shown))
        for (const QString& word : english)
            QVERIFY2(!text.split(QRegularExpression(QStringLiteral("\\W+"))).contains(word),
                     qPrintable(text));
}

// Enter and Leave are sent straight to the group frame with sendEvent, so no real mouse is needed.
// The entered group gets a yellow heading and red frame, the other stays grey 128, and Leave turns
// both back to grey.
void TestAppMainWindow::hoveringLightsOneGroup()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    auto* lit = fixture.child<ButtonGroupFrame>(QStringLiteral("overviewsGroup"));
    auto* other = fixture.child<ButtonGroupFrame>(QStringLiteral("setupGroup"));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(lit, &enter);
    QCOMPARE(lit->headingColour(), QColor(Qt::yellow));
    QCOMPARE(lit->frameColour(), QColor(Qt::red));
    QCOMPARE(other->headingColour(), QColor(128, 128, 128));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(lit, &leave);
    QCOMPARE(lit->headingColour(), QColor(128, 128, 128));
    QCOMPARE(lit->frameColour(), QColor(128, 128, 128));
}

// The colour is written into the scheme before start, so start-up reads it; both gradients must
// begin at RGB 213,0,0.
void TestAppMainWindow::administrationColourReachesTheGradients()
{
    ShellFixture fixture;
    fixture.settings->colourScheme().Colours[0] = 213; // red 213
    QVERIFY(fixture.settings->writeColourScheme());
    QVERIFY(fixture.start());
    for (const char* name : {"SRGradient1", "SRGradient2"})
        QCOMPARE(fixture.child<GradientPanel>(QLatin1String(name))->startColour(),
                 QColor(213, 0, 0));
    // The first administration option is labelled with the program's name followed by
    // "(standaard)".
    QCOMPARE(fixture.child<QRadioButton>(QStringLiteral("administrationOption0"))->text(),
             QStringLiteral("Fondirex (standaard)"));
}

// TForm12 is found through the shell as a ProcessedNotice of fixed size 337 x 38. Shown by the
// main window, it sits at point (300,300) of the main window mapped to screen coordinates.
void TestAppMainWindow::processedNoticeHidesAfterItsTime()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    auto* notice = fixture.shell->find<ProcessedNotice>(QStringLiteral("TForm12"));
    QVERIFY(notice);
    QCOMPARE(notice->size(), QSize(337, 38));
    fixture.mainWindow().showProcessedNotice();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->pos(), fixture.mainWindow().mapToGlobal(QPoint(300, 300)));
    // Still visible after one second and hidden within two more, so the notice hides between one
    // and three seconds after it is shown.
    QTest::qWait(1000);
    QVERIFY(notice->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 2000);

    // Shown without placement, it hides at once when the mouse enters it.
    notice->showUnplaced();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(notice, &enter);
    QVERIFY(!notice->isVisible());
}

// Gives the first administration a name and Dutch amounts, switches to option 1 and back, and
// checks that name, colour and amount format belong to each administration.
void TestAppMainWindow::eachAdministrationShowsItsOwnNameColourAndFormat()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    MainWindow& main = fixture.mainWindow();
    Settings& settings = fixture.shell->settings();
    settings.setAssociationName(QStringLiteral("Harmonie Sint Cecilia"));
    settings.options().DutchAmounts = true;
    QVERIFY(settings.writeOptions());
    // runShowSequence applies the new name to the frame title and the caption label.
    main.runShowSequence();
    auto* header = fixture.child<QLabel>(QStringLiteral("captionLabel"));
    auto* link = fixture.child<QLabel>(QStringLiteral("associationNameLink"));
    auto* notice = fixture.child<QLabel>(QStringLiteral("newAdministrationLabel"));
    const QString first =
        QStringLiteral("Administratie van Harmonie Sint Cecilia – Fondirex (standaard)");
    QCOMPARE(fixture.shell->frame().windowTitle(), first);
    QCOMPARE(header->text(), first);
    // isVisibleTo(&main) judges visibility relative to the main window, so the result does not
    // depend on the frame being on screen.
    QVERIFY(!link->isVisibleTo(&main));
    const QColor firstColour =
        fixture.child<GradientPanel>(QStringLiteral("SRGradient1"))->startColour();

    // A new administration is a book of its own: no name, its own colour, an empty header.
    fixture.child<QRadioButton>(QStringLiteral("administrationOption1"))->click();
    fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();
    // The new administration's title has no name part, and "(standaard)" is gone.
    QCOMPARE(fixture.shell->frame().windowTitle(),
             QStringLiteral("Administratie programma – Fondirex01"));
    QCOMPARE(header->text(), fixture.shell->frame().windowTitle());
    QVERIFY(link->isVisibleTo(&main));
    // Only inequality is checked; the second administration's colour is not fixed here.
    QVERIFY(fixture.child<GradientPanel>(QStringLiteral("SRGradient1"))->startColour() !=
            firstColour);
    QCOMPARE(settings.AssociationName(), QString());
    // The amount format is the treasurer's habit and comes along: "125,50" is read.
    bool ok = false;
    // With Dutch amounts on, a comma is the decimal separator: "125,50" parses to 125.5 and sets
    // ok.
    QCOMPARE(AmountFormat::parse(QStringLiteral("125,50"), &ok), 125.5);
    QVERIFY(ok);
    // The notice has room of its own and goes once the books have a posting.
    fixture.shell->frame().resize(895, 600);
    QCoreApplication::processEvents();
    QVERIFY(notice->isVisibleTo(&main));
    QVERIFY(notice->width() >= notice->sizeHint().width());
    // One posting in the new books hides the notice and brings the last number to 1.
    QVERIFY(fixture.shell->ledger().PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                                     QDate(2024, 3, 1), 25.0));
    main.runShowSequence();
    QVERIFY(!notice->isVisibleTo(&main));
    QCOMPARE(fixture.child<QLabel>(QStringLiteral("lastNumberLabel"))->text(), QStringLiteral("1"));

    // Each keeps its own format: off in the new one, on again back in the first.
    settings.options().DutchAmounts = false;
    QVERIFY(settings.writeOptions());
    fixture.child<QRadioButton>(QStringLiteral("administrationOption0"))->click();
    fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();
    QCOMPARE(fixture.shell->frame().windowTitle(), first);
    QVERIFY(!link->isVisibleTo(&main));
    QVERIFY(AmountFormat::dutchAmounts());
    fixture.child<QRadioButton>(QStringLiteral("administrationOption1"))->click();
    fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();
    QVERIFY(!AmountFormat::dutchAmounts());
    // Turns the switch off so it does not carry over to whatever runs next in this process.
    AmountFormat::setDutchAmounts(false);
}

// Creates the application and runs every slot; the moc include supplies the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_MAIN(TestAppMainWindow)
#include "test_app_main_window.moc"
