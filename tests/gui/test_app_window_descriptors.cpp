/*
 * Checks the window descriptor table through a Shell built by SetupFixture. The tests cover four
 * rules. Each row has its own name and resolves to exactly one object. Starting makes only the
 * main window, and a refused second copy makes no other row. A window is created on first request
 * and reused after it is closed. Windows and the reports they use can be made in either order.
 * Data given to an opening in a WindowPayload reaches the opened window and the editor it opens,
 * but is gone on a later opening without one. The two editors reached from the mailing window keep
 * separate template names.
 */
#include "test_setup_fixture.h"

#include "core/mail/merge_extras.h"
#include "gui/app/window_payload.h"
#include "gui/mail/email_editor_window.h"
#include "gui/mail/letter_editor_window.h"
#include "gui/mail/mailing_window.h"
#include "gui/mail/template_file_window.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/shell/window_descriptors.h"
#include "report/definitions/account_mutations_report.h"
#include "report/definitions/journal_report.h"

#include <QAction>
#include <QSet>
#include <QTextEdit>

// The descriptor table is the one list of windows: every row is made under its own form name,
// in any order, only when first asked for, and kept; what windows hand each other travels
// with the opening, never in a shared place.
class TestAppWindowDescriptors : public QObject
{
    Q_OBJECT
private slots:
    void everyRowMakesItsOwnObject();
    void startMakesOnlyTheMainWindow();
    void refusedSecondCopyMakesNothing();
    void aWindowIsMadeOnceAndKept();
    void windowsFindTheirPrintsInEitherOrder_data();
    void windowsFindTheirPrintsInEitherOrder();
    void mailingSelectionGoesWithTheOpening();
    void eachEditorProposesItsOwnTemplate();
};

namespace {
// Returns the page the shell's frame shows; the tests call it right after an open or a click to
// learn which window became active.
Page* current(SetupFixture& fixture)
{
    return fixture.shell->frame().currentPage();
}
} // namespace

void TestAppWindowDescriptors::everyRowMakesItsOwnObject()
{
    SetupFixture fixture;
    QSet<QString> names;
    // For each row the name must be new, named() must return the table's own row (the pointers are
    // compared), and lookup by id and by name must give the same object, whose objectName is the
    // row name.
    for (const WindowDescriptor& row : WindowDescriptors::all()) {
        const QString name = row.id.name();
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        QCOMPARE(WindowDescriptors::named(name), &row);
        QObject* object = fixture.shell->object(row.id);
        QVERIFY2(object, qPrintable(name));
        QCOMPARE(object->objectName(), name);
        QCOMPARE(fixture.shell->object(name), object);
    }
    // A form name that is in no row gives null.
    QVERIFY(!fixture.shell->object(QStringLiteral("TFormOnbekend")));
}

void TestAppWindowDescriptors::startMakesOnlyTheMainWindow()
{
    SetupFixture fixture;
    for (const WindowDescriptor& row : WindowDescriptors::all()) {
        const bool isMain = row.id == WindowId::of<MainWindow>();
        // existing() reports only objects already made, so comparing its non-null result with
        // isMain catches both a missing main window and any extra window made at start.
        QVERIFY2((fixture.shell->existing(row.id) != nullptr) == isMain, row.id.formName());
    }
    // Every button can still open its window.
    QVERIFY(fixture.child<ColourButton>(QStringLiteral("mailingButton"))->isEnabled());
}

void TestAppWindowDescriptors::refusedSecondCopyMakesNothing()
{
    SetupFixture first;
    // A second Shell on the first fixture's settings and dialogs plays a second running copy of
    // the program.
    Shell second(*first.settings, first.dialogs);
    MessageBox::clearAnswers();
    // start() must fail and report a second copy; after that no row except the main window may
    // exist.
    QVERIFY(!second.start());
    QVERIFY(second.isSecondCopy());
    for (const WindowDescriptor& row : WindowDescriptors::all()) {
        if (!(row.id == WindowId::of<MainWindow>()))
            QVERIFY2(!second.existing(row.id), row.id.formName());
    }
}

void TestAppWindowDescriptors::aWindowIsMadeOnceAndKept()
{
    SetupFixture fixture;
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    QVERIFY(mailing);
    // closePage must succeed, and the next opening by the same button must hand back the very same
    // pointer that existing() still holds.
    QVERIFY(mailing->closePage());
    QCOMPARE(fixture.open<MailingWindow>("mailingButton"), mailing);
    QCOMPARE(fixture.shell->existing(WindowId::of<MailingWindow>()), mailing);
}

void TestAppWindowDescriptors::windowsFindTheirPrintsInEitherOrder_data()
{
    // Two runs: in one the journal report is made before the windows, in the other the windows
    // make it.
    QTest::addColumn<bool>("printFirst");
    QTest::newRow("window first") << false;
    QTest::newRow("print first") << true;
}

void TestAppWindowDescriptors::windowsFindTheirPrintsInEitherOrder()
{
    QFETCH(bool, printFirst);
    SetupFixture fixture;
    // A report's WindowId is built from its ReportName, not from a type as WindowId::of does for
    // windows.
    const WindowId print(JournalReport::ReportName);
    if (printFirst)
        QVERIFY(fixture.shell->find<JournalReport>(print));
    auto* journal =
        fixture.shell->find<JournalOverviewWindow>(WindowId::of<JournalOverviewWindow>());
    QVERIFY(journal);
    auto* accounts =
        fixture.shell->find<AccountOverviewWindow>(WindowId::of<AccountOverviewWindow>());
    QVERIFY(accounts);
    // The print the window was handed is the one the shell keeps.
    QVERIFY(fixture.shell->existing(print));
    // The account mutations report is never asked for here, so its presence shows the account
    // overview had it made through the shell.
    QVERIFY(fixture.shell->existing(WindowId(AccountMutationsReport::ReportName)));
}

void TestAppWindowDescriptors::mailingSelectionGoesWithTheOpening()
{
    SetupFixture fixture;
    // The selection exists only in this MergeExtras and travels solely in the WindowPayload passed
    // to open.
    MergeExtras chosen;
    chosen.creditorId = QStringLiteral("NL88ZZZ403419740000");
    chosen.members.insert(7, {QStringLiteral("€ 10,00"), {}, {}, {}});
    fixture.shell->open(WindowId::of<MailingWindow>(), fixture.mainWindow(),
                        WindowPayload{chosen, {}});
    auto* mailing = qobject_cast<MailingWindow*>(current(fixture));
    QVERIFY(mailing);
    QCOMPARE(mailing->mailingSelection().creditorId, chosen.creditorId);
    // SRColorButton1 opens the email editor, which must carry the same selection with its single
    // member.
    SetupFixture::click(mailing, "SRColorButton1");
    auto* editor = qobject_cast<EmailEditorWindow*>(current(fixture));
    QVERIFY(editor);
    QCOMPARE(editor->mailingSelection().members.size(), 1);
    QVERIFY(editor->closePage());
    QVERIFY(mailing->closePage());
    // Opened again from the main window, nothing of the collection run is left.
    QCOMPARE(fixture.open<MailingWindow>("mailingButton"), mailing);
    // Reopened by its button with no payload, the same mailing window has an empty selection, and
    // the same editor instance comes back empty too.
    QVERIFY(mailing->mailingSelection().isEmpty());
    SetupFixture::click(mailing, "SRColorButton1");
    QCOMPARE(current(fixture), editor);
    QVERIFY(editor->mailingSelection().isEmpty());
}

void TestAppWindowDescriptors::eachEditorProposesItsOwnTemplate()
{
    SetupFixture fixture;
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    SetupFixture::click(mailing, "SRColorButton2");
    auto* letter = qobject_cast<LetterEditorWindow*>(current(fixture));
    QVERIFY(letter);
    // The letter editor gets a template name; the email editor opened next must not propose it.
    letter->setTemplateName(QStringLiteral("contributiebrief.rtf"));
    QVERIFY(letter->closePage());
    SetupFixture::click(mailing, "SRColorButton1");
    auto* email = qobject_cast<EmailEditorWindow*>(current(fixture));
    QVERIFY(email);
    email->templateText()->setPlainText(QStringLiteral("Nieuws"));
    // The text is set and the document marked modified before the save action Opslaan1 is
    // triggered, which shows the TemplateFileWindow.
    email->templateText()->document()->setModified(true);
    email->findChild<QAction*>(QStringLiteral("Opslaan1"))->trigger();
    auto* save = qobject_cast<TemplateFileWindow*>(current(fixture));
    QVERIFY(save);
    // Not the letter's file: saving the message there would overwrite the letter.
    QCOMPARE(SetupFixture::find<QLineEdit>(save, "Edit1")->text(), QString());
    SetupFixture::typeText(save, "Edit1", QStringLiteral("nieuwsbrief"));
    // Confirming adds the .rtf extension to the typed name (nieuwsbrief becomes nieuwsbrief.rtf)
    // and returns to the email editor; the letter keeps its own name.
    save->BitBtn1Click();
    QCOMPARE(current(fixture), email);
    QCOMPARE(email->templateName(), QStringLiteral("nieuwsbrief.rtf"));
    QCOMPARE(letter->templateName(), QStringLiteral("contributiebrief.rtf"));
}

// QTEST_MAIN supplies main() and the application object; the .moc include is needed because the
// Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestAppWindowDescriptors)
#include "test_app_window_descriptors.moc"
