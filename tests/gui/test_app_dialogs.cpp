/*
 * Tests that every question, file, font, colour, print, text and choice dialog goes through a
 * swappable Dialogs object, so tests can answer them from a script instead of a user. Each
 * SetupFixture or ShellFixture carries a ScriptedDialogs whose queued answers are used up in
 * order, and whose record of what was shown can be checked afterwards. ScriptedDialogs::active()
 * follows the innermost living fixture. DesktopDialogs is checked separately: under the offscreen
 * platform it must cancel everything. The editor and mail tests queue one answer, trigger the real
 * action, and then check both the effect and that the queue was used up.
 */
#include "test_setup_fixture.h"

#include "core/mail/mail_password_store.h"
#include "core/mail/smtp_account.h"
#include "core/settings/settings.h"
#include "gui/mail/email_editor_window.h"
#include "gui/mail/mail_password_prompt.h"
#include "gui/mail/mailing_window.h"

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

// Every question and standard dialog goes through the Dialogs of the page context: on the
// desktop a run without a screen never waits for an answer, and in the tests a fixture's
// script answers them and goes with the fixture.
class TestAppDialogs : public QObject
{
    Q_OBJECT

private:
    // Opens the mailing window through its button on the main page, then clicks SRColorButton1 in
    // it, which must leave the email editor as the frame's current page. qobject_cast returns
    // nullptr if some other page is current, and callers check for that with QVERIFY.
    static EmailEditorWindow* openEditor(SetupFixture& fixture)
    {
        auto* mailing = fixture.open<MailingWindow>("mailingButton");
        if (!mailing)
            return nullptr;
        QTest::mouseClick(SetupFixture::find<QPushButton>(mailing, "SRColorButton1"),
                          Qt::LeftButton);
        return qobject_cast<EmailEditorWindow*>(fixture.shell->frame().currentPage());
    }
    // The format of the second character of the editor's text.
    static QTextCharFormat formatInside(QTextEdit* text)
    {
        // A cursor on the document rather than the editor's own cursor, so reading the format does
        // not disturb the selection the test has made.
        QTextCursor cursor(text->document());
        // Position 2 lies inside "Beste leden", so the format read is that of text the
        // whole-document selection covered.
        cursor.setPosition(2);
        return cursor.charFormat();
    }

private slots:
    // Runs once before all test functions, so the password tests never touch the system's secret
    // store.
    void initTestCase() { MailPasswordStore::setUseSecretStore(false); }
    void scriptGoesWithItsFixture();
    void withoutAScreenEveryDialogIsCancelled();
    void editorTakesFontAndColourFromTheDialogs_data();
    void editorTakesFontAndColourFromTheDialogs();
    void mailPasswordIsAskedOnceThroughTheDialogs_data();
    void mailPasswordIsAskedOnceThroughTheDialogs();
    void cancelledPasswordSendsNothing();
};

void TestAppDialogs::scriptGoesWithItsFixture()
{
    {
        ShellFixture first;
        // Making a fixture makes its script the active one.
        QCOMPARE(ScriptedDialogs::active(), &first.dialogs);
        first.dialogs.setNextAnswer(QMessageBox::Yes);
        first.dialogs.setNextFileName(QStringLiteral("leden.csv"));
        first.dialogs.setNextText(QStringLiteral("geheim"));
        first.dialogs.setNextChoice(QStringLiteral("101 "));
        {
            ShellFixture second;
            // The inner fixture takes over while it lives and starts with empty queues, even
            // though the outer one still has four answers waiting.
            QCOMPARE(ScriptedDialogs::active(), &second.dialogs);
            QCOMPARE(second.dialogs.pendingAnswers(), 0);
            QCOMPARE(second.dialogs.pendingFileNames(), 0);
            QCOMPARE(second.dialogs.pendingTexts(), 0);
            QCOMPARE(second.dialogs.pendingChoices(), 0);
        }
        // When the inner fixture is destroyed, the outer script is active again with its queued
        // answers kept.
        QCOMPARE(ScriptedDialogs::active(), &first.dialogs);
        first.dialogs.information(nullptr, QStringLiteral("Klaar"));
        // information() takes no scripted answer, but each dialog shown is counted.
        QCOMPARE(first.dialogs.shownCount(), 1);
        // One reset empties every kind of answer and what was recorded.
        first.dialogs.reset();
        QCOMPARE(first.dialogs.pendingAnswers(), 0);
        QCOMPARE(first.dialogs.pendingFileNames(), 0);
        QCOMPARE(first.dialogs.pendingTexts(), 0);
        QCOMPARE(first.dialogs.pendingChoices(), 0);
        QCOMPARE(first.dialogs.shownCount(), 0);
        QCOMPARE(first.dialogs.lastText(), QString());
    }
    // Once no fixture is alive, nothing is active, so a dialog raised outside a test has no script
    // to take answers from.
    QCOMPARE(ScriptedDialogs::active(), nullptr);
}

void TestAppDialogs::withoutAScreenEveryDialogIsCancelled()
{
    // The results below only hold without a screen, so the run must be under the offscreen
    // platform.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    DesktopDialogs dialogs;
    // Each call must return straight away with "no", an empty string or an empty optional, instead
    // of waiting for a user who cannot answer.
    QVERIFY(!dialogs.question(nullptr, QStringLiteral("Jaar afsluiten?"), QStringLiteral("Vraag")));
    QCOMPARE(dialogs.getOpenFileName(nullptr, QStringLiteral("Openen")), QString());
    QCOMPARE(dialogs.getSaveFileName(nullptr, QStringLiteral("Opslaan")), QString());
    QCOMPARE(dialogs.getExistingDirectory(nullptr, QStringLiteral("Map")), QString());
    QVERIFY(!dialogs.chooseFont(nullptr, QFont()));
    QVERIFY(!dialogs.chooseColour(nullptr, Qt::red));
    QPrinter printer;
    QVERIFY(!dialogs.confirmPrint(nullptr, printer));
    QVERIFY(!dialogs.askText(nullptr, QStringLiteral("Wachtwoord"), QStringLiteral("?"), true));
    QVERIFY(!dialogs.chooseItem(nullptr, QStringLiteral("Rekening"), QStringLiteral("?"),
                                {QStringLiteral("101 Bank")}));
}

void TestAppDialogs::editorTakesFontAndColourFromTheDialogs_data()
{
    // The object name of the editor action to trigger, and whether the scripted dialog returns a
    // value (chosen) or std::nullopt (cancelled).
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("colour chosen") << QByteArray("Kleur2") << true;
    QTest::newRow("colour cancelled") << QByteArray("Kleur2") << false;
    QTest::newRow("font chosen") << QByteArray("Font1") << true;
    QTest::newRow("font cancelled") << QByteArray("Font1") << false;
}

void TestAppDialogs::editorTakesFontAndColourFromTheDialogs()
{
    QFETCH(QByteArray, action);
    QFETCH(bool, chosen);
    SetupFixture fixture;
    auto* editor = openEditor(fixture);
    QVERIFY(editor);
    QTextEdit* text = editor->templateText();
    text->setPlainText(QStringLiteral("Beste leden"));
    text->selectAll();
    const QTextCharFormat before = formatInside(text);
    const QColor red(200, 0, 0);
    const QFont courier(QStringLiteral("Courier"), 20);
    // Only "Kleur2" is treated as the colour action; every other row is a font row.
    const bool colour = action == "Kleur2";
    if (colour)
        fixture.dialogs.setNextColour(chosen ? std::optional<QColor>(red) : std::nullopt);
    else
        fixture.dialogs.setNextFont(chosen ? std::optional<QFont>(courier) : std::nullopt);

    // trigger() runs the action's slot at once, and that slot takes the queued colour or font from
    // the fixture's script.
    editor->findChild<QAction*>(QString::fromLatin1(action))->trigger();

    const QTextCharFormat after = formatInside(text);
    // Example: for "colour chosen" the selected text turns (200, 0, 0); for "colour cancelled" it
    // keeps the foreground it had before. Font rows compare the point size with 20 in the same
    // way.
    if (colour)
        QCOMPARE(after.foreground().color(), chosen ? red : before.foreground().color());
    else
        QCOMPARE(after.font().pointSize(), chosen ? 20 : before.font().pointSize());
}

void TestAppDialogs::mailPasswordIsAskedOnceThroughTheDialogs_data()
{
    // typed is the text the scripted dialog returns, cancelled makes it return std::nullopt, and
    // complete is what MailPasswordPrompt::complete is expected to return.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("complete");
    QTest::newRow("typed") << QStringLiteral("geheim") << false << true;
    // An empty answer counts as no password, just like cancelling.
    QTest::newRow("left empty") << QString() << false << false;
    QTest::newRow("cancelled") << QString() << true << false;
}

void TestAppDialogs::mailPasswordIsAskedOnceThroughTheDialogs()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancelled);
    QFETCH(bool, complete);
    SetupFixture fixture;
    SmtpAccount account;
    account.server = QStringLiteral("smtp.voorbeeld.nl");
    account.userId = QStringLiteral("penningmeester");
    // Exactly one answer is queued, so a second question would find the queue empty.
    fixture.dialogs.setNextText(cancelled ? std::nullopt : std::optional<QString>(typed));

    QCOMPARE(MailPasswordPrompt::complete(fixture.dialogs, nullptr, account), complete);
    // The queued answer was used, so the prompt asked exactly once.
    QCOMPARE(fixture.dialogs.pendingTexts(), 0);
    // The prompt's text names the account's user id.
    QVERIFY(fixture.dialogs.lastText().contains(QStringLiteral("penningmeester")));
    // The password is filled in only when complete returns true; otherwise it stays empty.
    QCOMPARE(account.password, complete ? typed : QString());

    // Kept for the run once given: the next mailing asks nothing.
    SmtpAccount again = account;
    again.password.clear();
    // A cancel is queued to catch a second question. After a typed password the kept one is used,
    // so this answer stays pending (1) and complete is true again. In the other rows nothing was
    // kept, so the prompt asks again, takes the cancel and returns false.
    fixture.dialogs.setNextText(std::nullopt);
    QCOMPARE(MailPasswordPrompt::complete(fixture.dialogs, nullptr, again), complete);
    QCOMPARE(fixture.dialogs.pendingTexts(), complete ? 1 : 0);
    // Clears what was kept for this server and user, so later rows and tests start without a
    // remembered password.
    MailPasswordStore::forget(account.server, account.userId);
}

void TestAppDialogs::cancelledPasswordSendsNothing()
{
    SetupFixture fixture;
    MailAndLogoRecord& mail = fixture.shell->settings().mailAndLogo();
    // The server, port and user are set in the settings, but no password, so sending has to ask
    // for one before anything is sent.
    mail.SmtpServer = QStringLiteral("127.0.0.1");
    mail.SmtpPort = QStringLiteral("2525");
    mail.SmtpUserId = QStringLiteral("penningmeester");
    auto* editor = openEditor(fixture);
    QVERIFY(editor);
    fixture.dialogs.setNextText(std::nullopt);

    // Starts the mailing from the editor; the queued std::nullopt cancels the password question.
    editor->Emailen1Click();

    // The password question was asked once, with the expected title. The editor is not left
    // mailing, and the table named mailtjestabel has no records.
    QCOMPARE(fixture.dialogs.pendingTexts(), 0);
    QCOMPARE(fixture.dialogs.lastTitle(), QStringLiteral("Wachtwoord e-mail account"));
    QVERIFY(!editor->isMailing());
    QCOMPARE(fixture.data().mailtjestabel.recordCount(), 0);
}

QTEST_MAIN(TestAppDialogs)
#include "test_app_dialogs.moc"
