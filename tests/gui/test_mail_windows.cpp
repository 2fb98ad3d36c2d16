/*
 * Drives the mail windows through the shell of a SetupFixture the way a user would. Each test adds
 * members, opens the mailing window from its main button and clicks through to the e-mail editor,
 * letter editor, sent-mail log or settings test window. It then checks label texts, status light
 * colours, table counts and what a FakeSmtpServer received. The helpers fill the members table,
 * read labels and click named buttons, returning the page that became current. Report previews are
 * caught by swapping the BandedReport preview presenter and resetting it to null, and message
 * boxes are answered ahead of time with MessageBox::setNextAnswer.
 */
#include "test_setup_fixture.h"

#include "core/mail/mail_password_store.h"
#include "core/mail/member_merge.h"
#include "core/mail/sent_mail_log.h"
#include "core/settings/settings.h"
#include "gui/app/window_payload.h"
#include "gui/mail/email_editor_window.h"
#include "gui/mail/letter_editor_window.h"
#include "gui/mail/mail_settings_test_window.h"
#include "gui/mail/mailing_window.h"
#include "gui/mail/sent_mail_log_window.h"
#include "gui/mail/status_lights.h"
#include "gui/mail/template_file_window.h"
#include "gui/maintenance/settings_window.h"
#include "report/definitions/letter_report.h"
#include "report/page_painter.h"
#include "support/fake_smtp_server.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>

// The correspondence windows as the treasurer uses them: the mailing selection, the e-mail
// editor sending to a local SMTP server, the log, the letter print and the settings test.
class TestMailWindows : public QObject
{
    Q_OBJECT

private:
    // Appends one member with the given surname and address and the fixed first name Zoë, so
    // merged letters read "Beste Zoë <surname>". An empty address gives a member the mailing
    // counts but cannot send to.
    static void addMember(SetupFixture& fixture, const QString& name, const QString& email)
    {
        Table& members = fixture.data().ledentabel;
        QVERIFY(members.append());
        QVERIFY(members.setValue(QStringLiteral("Naam"), name));
        QVERIFY(members.setValue(QStringLiteral("Voornaam"), QStringLiteral("Zoë")));
        QVERIFY(members.setValue(QStringLiteral("Email"), email));
        QVERIFY(members.post());
    }
    // Shortcut for the labels the windows use as counters and status fields, such as the selection
    // count "0003" or the run state "KLAAR".
    static QString text(QWidget* window, const char* name)
    {
        return SetupFixture::find<QLabel>(window, name)->text();
    }
    // Windows open and close as pages in the shell's frame, so comparing with this tells which
    // window is in front after a click or a close.
    static Page* current(SetupFixture& fixture) { return fixture.shell->frame().currentPage(); }
    template <typename Window>
    static Window* click(SetupFixture& fixture, QWidget* window, const char* button)
    {
        // Returns the page that became current, cast to Window. The cast gives null when the click
        // opened no page of that type, and callers test for that with QVERIFY.
        QTest::mouseClick(SetupFixture::find<QPushButton>(window, button), Qt::LeftButton);
        return qobject_cast<Window*>(current(fixture));
    }

    // The e-mail editor from the mailing window, sending to `server` without a pause.
    static EmailEditorWindow* openEditor(SetupFixture& fixture, const FakeSmtpServer& server,
                                         const QString& text)
    {
        // The SMTP settings are changed in memory before the mailing window opens, so the editor
        // uses the local server's port. The sender's domain is the one the Message-ID check later
        // expects.
        MailAndLogoRecord& mail = fixture.shell->settings().mailAndLogo();
        mail.SmtpServer = QStringLiteral("127.0.0.1");
        mail.SmtpPort = QString::number(server.port());
        mail.SenderAddress = QStringLiteral("kas@example.nl");
        auto* mailing = fixture.open<MailingWindow>("mailingButton");
        auto* editor = click<EmailEditorWindow>(fixture, mailing, "SRColorButton1");
        // A null return lets the caller's QVERIFY report the failed click.
        if (!editor)
            return nullptr;
        editor->templateText()->setPlainText(text);
        SetupFixture::find<QComboBox>(editor, "ComboBox1")->setCurrentIndex(0);
        return editor;
    }

private slots:
    // Runs once before all tests, so mail passwords are not put in the system's secret store
    // during the run.
    void initTestCase() { MailPasswordStore::setUseSecretStore(false); }
    void filterHoldsForTheEditorAndGoesOnClosing();
    void mailingSendsLogsAndCounts();
    void lastMemberWithoutAddressIsCountedAndNamed();
    void emptyServerSendsNothingAndKeepsTheStatus();
    void logFiltersAndDeletesWithConfirmation();
    void letterPrintGivesOnePagePerMember_data();
    void letterPrintGivesOnePagePerMember();
    void savingATemplateAppendsRtf();
    void settingsTestConnectsSendsAndStores();
    void settingsTestOffersToTrustTheServersOwnCertificate_data();
    void settingsTestOffersToTrustTheServersOwnCertificate();
    void letterFillsEveryCodeTheEditorOffersAsTheEmailDoes();
    void settingsTestTriesTheTypedValuesAndSaysWhy();
    void screenshots();
};

// Of the three members, only Jansen and Janssen contain "JAN" (case ignored), so the count goes
// from 0003 to 0002 while the filter is typed. The editor works on that filtered table of 2
// records. Closing the editor returns to the mailing window with the filter still in place. Only
// closing the mailing window brings back all 3.
void TestMailWindows::filterHoldsForTheEditorAndGoesOnClosing()
{
    SetupFixture fixture;
    addMember(fixture, QStringLiteral("Jansen"), QStringLiteral("j@x.nl"));
    addMember(fixture, QStringLiteral("Bakker"), QString());
    addMember(fixture, QStringLiteral("Janssen"), QString());
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    QVERIFY(mailing);
    QCOMPARE(text(mailing, "Label2"), QStringLiteral("0003"));
    SetupFixture::typeText(mailing, "Edit1", QStringLiteral("JAN"));
    QCOMPARE(text(mailing, "Label2"), QStringLiteral("0002"));
    auto* editor = click<EmailEditorWindow>(fixture, mailing, "SRColorButton1");
    QVERIFY(editor);
    QCOMPARE(fixture.data().ledentabel.recordCount(), 2);
    QVERIFY(editor->closePage());
    QCOMPARE(current(fixture), mailing);
    QCOMPARE(fixture.data().ledentabel.recordCount(), 2);
    QVERIFY(mailing->closePage());
    QCOMPARE(fixture.data().ledentabel.recordCount(), 3);
}

// Albers and Claes have addresses and Bos has none. So Label6 counts 3 members, but the server
// receives 2 messages and the log table gets 2 rows. Emailen1Click returns while sending goes on,
// which is why isMailing is true and Label5 reads Bezig right away. QTRY then waits up to 30
// seconds for KLAAR.
void TestMailWindows::mailingSendsLogsAndCounts()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    SetupFixture fixture;
    addMember(fixture, QStringLiteral("Albers"), QStringLiteral("a@example.nl"));
    addMember(fixture, QStringLiteral("Bos"), QString());
    addMember(fixture, QStringLiteral("Claes"), QStringLiteral("c@example.nl"));
    auto* editor = openEditor(fixture, server, QStringLiteral("Beste <voornaam> <naam>"));
    QVERIFY(editor);
    editor->Emailen1Click();
    QVERIFY(editor->isMailing());
    QCOMPARE(text(editor, "Label5"), QStringLiteral("Bezig"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isMailing(), 30000);
    QCOMPARE(text(editor, "Label5"), QStringLiteral("KLAAR"));
    QCOMPARE(text(editor, "Label6"), QStringLiteral("3"));
    QCOMPARE(server.messages().size(), 2);
    QCOMPARE(fixture.data().mailtjestabel.recordCount(), 2);
    // After a finished run, the SendStarted light is left at the darker green (0, 150, 0).
    QCOMPARE(editor->lights()->colour(StatusLights::SendStarted), QColor(0, 150, 0));
    // The placeholders must not be replaced in the editor itself, so the template can be sent
    // again.
    QCOMPARE(editor->templateText()->toPlainText(), QStringLiteral("Beste <voornaam> <naam>"));
}

// The member without an address comes last and is still counted (3). The closing message reports 2
// sent and names Claes among those without an address.
void TestMailWindows::lastMemberWithoutAddressIsCountedAndNamed()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    SetupFixture fixture;
    addMember(fixture, QStringLiteral("Albers"), QStringLiteral("a@example.nl"));
    addMember(fixture, QStringLiteral("Bos"), QStringLiteral("b@example.nl"));
    addMember(fixture, QStringLiteral("Claes"), QString());
    auto* editor = openEditor(fixture, server, QStringLiteral("Herinnering voor <naam>"));
    QVERIFY(editor);
    // The Ok answer is queued before sending because the summary box only appears when the run
    // ends.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    editor->Emailen1Click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isMailing(), 30000);
    QCOMPARE(text(editor, "Label5"), QStringLiteral("KLAAR"));
    QCOMPARE(text(editor, "Label6"), QStringLiteral("3"));
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("2 e-mails verstuurd")) &&
                 MessageBox::lastText().contains(QStringLiteral("zonder e-mailadres")) &&
                 MessageBox::lastText().contains(QStringLiteral("Claes")),
             qPrintable(MessageBox::lastText()));
    // Each message has an identity of its own under the sender's domain.
    const QList<QByteArray> messages = server.messages();
    QCOMPARE(messages.size(), 2);
    QSet<QByteArray> ids;
    // CRLF is required on both sides, so only a whole Message-ID header line matches. The local
    // part may hold anything but @, > and whitespace, and the domain must be the sender's.
    static const QRegularExpression id(
        QStringLiteral("\r\nMessage-ID: <[^@>\\s]+@example\\.nl>\r\n"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& message : messages) {
        const QRegularExpressionMatch found = id.match(QString::fromLatin1(message));
        QVERIFY2(found.hasMatch(), message.constData());
        ids.insert(found.captured(0).toLatin1());
    }
    // Two distinct captured headers show the two messages got different identities. A repeated
    // identity would leave the set at 1.
    QCOMPARE(ids.size(), 2);
}

// With the SMTP server cleared, clicking send must not start a run: no busy flag, an empty status
// label and no rows in the log table.
void TestMailWindows::emptyServerSendsNothingAndKeepsTheStatus()
{
    SetupFixture fixture;
    addMember(fixture, QStringLiteral("Albers"), QStringLiteral("a@example.nl"));
    fixture.shell->settings().mailAndLogo().SmtpServer.clear();
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    auto* editor = click<EmailEditorWindow>(fixture, mailing, "SRColorButton1");
    editor->Emailen1Click();
    QVERIFY(!editor->isMailing());
    QCOMPARE(text(editor, "Label5"), QString());
    QCOMPARE(fixture.data().mailtjestabel.recordCount(), 0);
}

// Two of the three log addresses contain "example" in mixed case, so typing EXAMPLE in Edit3
// leaves 0002, which shows the filter ignores case. The first delete is answered No and keeps the
// count. After CheckBox1 is unchecked, the second delete removes a row without another queued
// answer, giving 0001. The table keeps 2 of the 3 rows after closing.
void TestMailWindows::logFiltersAndDeletesWithConfirmation()
{
    SetupFixture fixture;
    for (const char* address : {"piet@Example.nl", "kees@elders.nl", "anna@example.NL"}) {
        SentMailLog::Entry entry;
        entry.name = QStringLiteral("Lid");
        entry.address = QString::fromLatin1(address);
        entry.subject = QStringLiteral("verenigingsbericht");
        entry.text = QStringLiteral("Beste %1").arg(entry.address);
        QVERIFY(SentMailLog::append(fixture.data().mailtjestabel, entry));
    }
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    auto* log = click<SentMailLogWindow>(fixture, mailing, "SRColorButton3");
    QVERIFY(log);
    QCOMPARE(text(log, "Label2"), QStringLiteral("0003"));
    SetupFixture::typeText(log, "Edit3", QStringLiteral("EXAMPLE"));
    QCOMPARE(text(log, "Label2"), QStringLiteral("0002"));
    // The rich text field shows the selected entry's stored text, and every entry was written
    // starting with "Beste ".
    QVERIFY(SetupFixture::find<QTextEdit>(log, "DBRichEdit1")->toPlainText().startsWith("Beste "));
    MessageBox::setNextAnswer(QMessageBox::No);
    log->SRColorButton7Click();
    QCOMPARE(MessageBox::lastText(), QStringLiteral("Record verwijderen??"));
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Bevestiging"));
    QCOMPARE(text(log, "Label2"), QStringLiteral("0002"));
    SetupFixture::find<QCheckBox>(log, "CheckBox1")->setChecked(false);
    log->SRColorButton7Click();
    QCOMPARE(text(log, "Label2"), QStringLiteral("0001"));
    QVERIFY(log->closePage());
    QCOMPARE(current(fixture), mailing);
    QCOMPARE(fixture.data().mailtjestabel.recordCount(), 2);
}

// Filter "a" matches Albers and Claes but not Bos, giving two letters in that order. "qqq" matches
// nobody and gives no letters.
void TestMailWindows::letterPrintGivesOnePagePerMember_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("two selected") << QStringLiteral("a")
                                  << QStringList{QStringLiteral("Beste Zoë Albers"),
                                                 QStringLiteral("Beste Zoë Claes")};
    QTest::newRow("none selected") << QStringLiteral("qqq") << QStringList{};
}

void TestMailWindows::letterPrintGivesOnePagePerMember()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, letters);
    SetupFixture fixture;
    addMember(fixture, QStringLiteral("Albers"), QString());
    addMember(fixture, QStringLiteral("Bos"), QString());
    addMember(fixture, QStringLiteral("Claes"), QString());
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    SetupFixture::typeText(mailing, "Edit1", filter);
    auto* editor = click<LetterEditorWindow>(fixture, mailing, "SRColorButton2");
    QVERIFY(editor);
    editor->templateText()->setPlainText(QStringLiteral("Beste <voornaam> <naam>"));
    std::shared_ptr<const ReportDocument> shown;
    // The document is captured instead of shown. The presenter is reset to null right after, so
    // later tests get the normal preview again.
    BandedReport::setPreviewPresenter(
        [&shown](BandedReport&, std::shared_ptr<const ReportDocument> document) {
            shown = document;
        });
    editor->A1Click();
    BandedReport::setPreviewPresenter(nullptr);
    QVERIFY(shown);
    // An empty selection still yields one page, hence qMax: 2 letters give 2 pages, 0 letters give
    // 1.
    QCOMPARE(shown->pageCount(), qMax(1, int(letters.size())));
    // The letter report is looked up by its object name to read the merged texts it printed.
    auto* report = fixture.shell->find<LetterReport>(QStringLiteral("TQuickrepbrief"));
    QCOMPARE(report->printedLetters(), letters);
    // Printing merges into copies; the editor must still hold the codes.
    QCOMPARE(editor->templateText()->toPlainText(), QStringLiteral("Beste <voornaam> <naam>"));
}

// Saving opens a TemplateFileWindow named TForm26. Typing nieuwsbrief without an extension must
// create nieuwsbrief.rtf in the data directory and return to the editor. Loading a name that
// cannot be read keeps the load window current. Loading the saved file puts Nieuws back into the
// cleared editor.
void TestMailWindows::savingATemplateAppendsRtf()
{
    SetupFixture fixture;
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    auto* editor = click<EmailEditorWindow>(fixture, mailing, "SRColorButton1");
    editor->templateText()->setPlainText(QStringLiteral("Nieuws"));
    editor->templateText()->document()->setModified(true); // as after typing
    editor->findChild<QAction*>(QStringLiteral("Opslaan1"))->trigger();
    auto* save = qobject_cast<TemplateFileWindow*>(current(fixture));
    QVERIFY(save);
    QCOMPARE(save->objectName(), QStringLiteral("TForm26"));
    SetupFixture::typeText(save, "Edit1", QStringLiteral("nieuwsbrief"));
    save->BitBtn1Click();
    const QString directory = fixture.shell->settings().DataDirectory();
    QVERIFY(QFile::exists(QDir(directory).filePath(QStringLiteral("nieuwsbrief.rtf"))));
    QCOMPARE(current(fixture), editor);
    editor->templateText()->clear();
    editor->findChild<QAction*>(QStringLiteral("inlezen1"))->trigger();
    auto* load = qobject_cast<TemplateFileWindow*>(current(fixture));
    QVERIFY(load);
    SetupFixture::typeText(load, "Edit1", QStringLiteral("bestaat-niet.rtf"));
    load->BitBtn1Click();
    QCOMPARE(current(fixture), load); // a file that cannot be read leaves the window open
    SetupFixture::typeText(load, "Edit1", QStringLiteral("nieuwsbrief.rtf"));
    load->BitBtn1Click();
    QCOMPARE(current(fixture), editor);
    QCOMPARE(editor->templateText()->toPlainText(), QStringLiteral("Nieuws"));
}

// The test window opens with a default subject in Edit2. Once recipient, server and port are
// typed, Verstuur before Verbind only turns the ConnectionRequired light red and sends nothing.
// After connecting, exactly one message arrives. Closing the window stores the typed server in the
// mail settings file in the data directory, which is read back with fromBytes.
void TestMailWindows::settingsTestConnectsSendsAndStores()
{
    FakeSmtpServer server;
    QVERIFY(server.port());
    SetupFixture fixture;
    auto* settings = fixture.open<SettingsWindow>("settingsButton");
    QVERIFY(settings);
    auto* test = click<MailSettingsTestWindow>(fixture, settings, "testMailButton");
    QVERIFY(test);
    QCOMPARE(SetupFixture::find<QLineEdit>(test, "Edit2")->text(),
             QStringLiteral("Dit is een testmail"));
    SetupFixture::typeText(test, "Edit1", QStringLiteral("ontvanger@example.nl"));
    SetupFixture::typeText(test, "Edit5", QStringLiteral("127.0.0.1"));
    SetupFixture::typeText(test, "Edit7", QString::number(server.port()));
    test->Verstuur();
    QCOMPARE(test->lights()->colour(StatusLights::ConnectionRequired), QColor(220, 0, 0));
    test->Verbind();
    QCOMPARE(test->lights()->colour(StatusLights::Connected), QColor(0, 255, 0));
    test->Verstuur();
    QCOMPARE(test->lights()->colour(StatusLights::Sent), QColor(0, 255, 0));
    QCOMPARE(server.messages().size(), 1);
    QVERIFY(test->closePage());
    QCOMPARE(current(fixture), settings);
    const QString stored = QDir(fixture.shell->settings().DataDirectory())
                               .filePath(QString::fromLatin1(MailAndLogoRecord::FileName));
    QFile file(stored);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(MailAndLogoRecord::fromBytes(file.readAll()).SmtpServer, QStringLiteral("127.0.0.1"));
}

void TestMailWindows::settingsTestOffersToTrustTheServersOwnCertificate_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::newRow("trusted") << true;
    QTest::newRow("not trusted") << false;
}

// Two local servers are used, one plain and one using TLS with a self-made certificate. The plain
// one connects while the unencrypted notice is shown. The TLS one raises a question quoting the
// certificate's SHA-256 fingerprint, and the queued answer decides both whether the light goes
// green and whether mailcertificaat.txt is written.
void TestMailWindows::settingsTestOffersToTrustTheServersOwnCertificate()
{
    QFETCH(bool, trusted);
    TestCertificate own;
    QVERIFY(own.made);
    FakeSmtpServer plain;
    FakeSmtpServer ownServer(own.tlsOptions());
    QVERIFY(plain.port() && ownServer.port());
    SetupFixture fixture;
    auto* settings = fixture.open<SettingsWindow>("settingsButton");
    auto* test = click<MailSettingsTestWindow>(fixture, settings, "testMailButton");
    QVERIFY(test);
    auto* notice = SetupFixture::find<QLabel>(test, "unencryptedNotice");
    SetupFixture::typeText(test, "Edit5", QStringLiteral("127.0.0.1"));
    // Without a login a plain server may be used, but the window says it is not encrypted.
    SetupFixture::typeText(test, "Edit7", QString::number(plain.port()));
    test->Verbind();
    QCOMPARE(test->lights()->colour(StatusLights::Connected), QColor(0, 255, 0));
    QVERIFY(notice->isVisibleTo(test));

    SetupFixture::typeText(test, "Edit7", QString::number(ownServer.port()));
    MessageBox::setNextAnswer(trusted ? QMessageBox::Yes : QMessageBox::No);
    test->Verbind();
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("SHA-256")));
    // Comparing the colour test with the bool covers both rows: green only when Yes was answered.
    QCOMPARE(test->lights()->colour(StatusLights::Connected) == QColor(0, 255, 0), trusted);
    // Either answer hides the unencrypted notice, since this server offers encryption.
    QVERIFY(!notice->isVisibleTo(test));
    const QString stored = QDir(fixture.shell->settings().DataDirectory())
                               .filePath(QStringLiteral("mailcertificaat.txt"));
    QCOMPARE(QFile::exists(stored), trusted);
    // No answer may be left over, so the question was asked and took the one queued answer.
    QCOMPARE(MessageBox::pendingAnswers(), 0);
}

// One member has every placeholder field filled with "w-" plus the field name, and MergeExtras for
// member number 1 are handed to the mailing window as a payload. Each code label in the letter
// editor's panel becomes a line code=[code], so an empty [] after merging would reveal a code with
// no value. The printed letter must equal the same text merged by MemberMerge::mergeInto.
void TestMailWindows::letterFillsEveryCodeTheEditorOffersAsTheEmailDoes()
{
    SetupFixture fixture;
    Table& members = fixture.data().ledentabel;
    QVERIFY(members.append());
    for (const MemberMerge::Placeholder& placeholder : MemberMerge::placeholders())
        QVERIFY(members.setValue(placeholder.field, QStringLiteral("w-") + placeholder.field));
    QVERIFY(members.post());
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    // What a collection run leaves for its announcement, keyed by member number 1.
    MergeExtras extras;
    extras.creditorId = QStringLiteral("NL98ZZZ999999990000");
    extras.members[1] = {QStringLiteral("€ 25,00"), QStringLiteral("28-03-2026"),
                         QStringLiteral("LID1"), QStringLiteral("januari: € 25,00")};
    mailing->receive(WindowPayload{extras, {}}); // as the collection window opens it
    auto* editor = click<LetterEditorWindow>(fixture, mailing, "SRColorButton2");
    QVERIFY(editor);
    QStringList lines;
    const auto panel = editor->findChild<QWidget*>(QStringLiteral("placeholderPanel"));
    QVERIFY(panel);
    for (const QLabel* label : panel->findChildren<QLabel*>())
        if (label->text().startsWith(u'<'))
            lines << label->text() + QStringLiteral("=[") + label->text() + u']';
    // The fixed count of 28 catches codes added to or lost from the panel.
    QCOMPARE(lines.size(), 28);
    editor->templateText()->setPlainText(lines.join(u'\n'));
    // An empty presenter suppresses the preview; only the report's printed letters are examined.
    BandedReport::setPreviewPresenter([](BandedReport&, std::shared_ptr<const ReportDocument>) {});
    editor->A1Click();
    BandedReport::setPreviewPresenter(nullptr);
    auto* report = fixture.shell->find<LetterReport>(QStringLiteral("TQuickrepbrief"));
    QCOMPARE(report->printedLetters().size(), 1);
    const QString letter = report->printedLetters().first();
    QVERIFY2(!letter.contains(QStringLiteral("[]")), qPrintable(letter));
    // These show that one code was filled from member number 1 and one from the extras keyed by
    // that number.
    QVERIFY(letter.contains(QStringLiteral("=[1]")));
    QVERIFY(letter.contains(QStringLiteral("=[LID1]")));
    // One source of values: the e-mail merge gives the very same text.
    QTextDocument mail;
    mail.setPlainText(lines.join(u'\n'));
    // Positions the table on its only member before the e-mail merge reads it.
    members.first();
    MemberMerge::mergeInto(mail, members, extras);
    QCOMPARE(letter, mail.toPlainText());
}

// The settings window holds typed but unstored values, localhost and the TLS server's port, while
// the stored server is oud.example.nl. The test window must take over the typed values in Edit5
// and Edit7. Verbind then fails with the NoConnection light red and a visible reason mentioning
// certificaat, and Verbreek clears that reason again.
void TestMailWindows::settingsTestTriesTheTypedValuesAndSaysWhy()
{
    QTemporaryDir certificates;
    const QString certificate = certificates.filePath(QStringLiteral("server.pem"));
    const QString key = certificates.filePath(QStringLiteral("key.pem"));
    QVERIFY(FakeSmtpServer::makeCertificate(certificate, key));
    // The --tls argument with the certificate and key files starts the fake server encrypted.
    FakeSmtpServer server({QStringLiteral("--tls"), certificate, key});
    QVERIFY(server.port());
    SetupFixture fixture;
    fixture.shell->settings().mailAndLogo().SmtpServer = QStringLiteral("oud.example.nl");
    auto* settings = fixture.open<SettingsWindow>("settingsButton");
    QVERIFY(settings);
    // Typed, not yet stored: the test must try these.
    SetupFixture::typeText(settings, "Edit3", QStringLiteral("localhost"));
    SetupFixture::typeText(settings, "Edit5", QString::number(server.port()));
    auto* test = click<MailSettingsTestWindow>(fixture, settings, "testMailButton");
    QVERIFY(test);
    QCOMPARE(SetupFixture::find<QLineEdit>(test, "Edit5")->text(), QStringLiteral("localhost"));
    QCOMPARE(SetupFixture::find<QLineEdit>(test, "Edit7")->text(), QString::number(server.port()));
    auto* reason = SetupFixture::find<QLabel>(test, "reasonLabel");
    QVERIFY(reason);
    QVERIFY(reason->text().isEmpty());
    // The server's certificate is its own, not one a known authority signed.
    test->Verbind();
    QCOMPARE(test->lights()->colour(StatusLights::NoConnection), QColor(220, 0, 0));
    QVERIFY2(reason->text().contains(QStringLiteral("certificaat")), qPrintable(reason->text()));
    QVERIFY(reason->isVisibleTo(test));
    test->Verbreek();
    QVERIFY(reason->text().isEmpty());
    // Running text names the program, not a placeholder.
    for (const QLabel* label : test->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QStringLiteral("Kiro"), Qt::CaseInsensitive),
                 qPrintable(label->text()));
}

// Pictures of the windows to look at, written only when FONDIREX_SCREENSHOT_DIR is set.
void TestMailWindows::screenshots()
{
    const QString directory = qEnvironmentVariable("FONDIREX_SCREENSHOT_DIR");
    if (directory.isEmpty())
        QSKIP("no FONDIREX_SCREENSHOT_DIR");
    FakeSmtpServer server;
    SetupFixture fixture;
    // The frame gets a fixed size before any grab, so every picture has the same dimensions.
    fixture.shell->frame().resize(1366, 720);
    const char* names[] = {"Albers", "Bos", "Claes", "De Vries", "Éénhoorn"};
    for (const char* name : names)
        addMember(fixture, QString::fromUtf8(name), QStringLiteral("lid@example.nl"));
    MailAndLogoRecord& mail = fixture.shell->settings().mailAndLogo();
    mail.SmtpServer = QStringLiteral("127.0.0.1");
    mail.SmtpPort = QString::number(server.port());
    auto* settingsWindow = fixture.open<SettingsWindow>("settingsButton");
    auto* test = click<MailSettingsTestWindow>(fixture, settingsWindow, "testMailButton");
    // Port 1 is tried for the first picture. The server's port is typed back before closing,
    // because closing stores the typed values.
    SetupFixture::typeText(test, "Edit7", QStringLiteral("1"));
    test->Verbind();
    fixture.shell->frame().grab().save(directory + QStringLiteral("/mail_settings_test.png"));
    SetupFixture::typeText(test, "Edit7", QString::number(server.port()));
    QVERIFY(test->closePage());
    QVERIFY(settingsWindow->closePage());
    auto* mailing = fixture.open<MailingWindow>("mailingButton");
    fixture.shell->frame().grab().save(directory + QStringLiteral("/mailing.png"));
    auto* editor = click<EmailEditorWindow>(fixture, mailing, "SRColorButton1");
    editor->templateText()->setPlainText(
        QStringLiteral("Beste <voornaam> <naam>,\n\nDe jaarvergadering is op 12 maart.\n\nMet "
                       "vriendelijke groet,\nDe penningmeester"));
    editor->Emailen1Click();
    // Waits until Label6 shows a count, so the first picture is taken during the run, then waits
    // for the end before the second.
    QTRY_VERIFY_WITH_TIMEOUT(!SetupFixture::find<QLabel>(editor, "Label6")->text().isEmpty(),
                             20000);
    fixture.shell->frame().grab().save(directory + QStringLiteral("/editor_mailing.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isMailing(), 30000);
    fixture.shell->frame().grab().save(directory + QStringLiteral("/editor_done.png"));
    QVERIFY(editor->closePage());
    auto* log = click<SentMailLogWindow>(fixture, mailing, "SRColorButton3");
    fixture.shell->frame().grab().save(directory + QStringLiteral("/log.png"));
    QVERIFY(log->closePage());
    auto* letter = click<LetterEditorWindow>(fixture, mailing, "SRColorButton2");
    // The letter editor gets the e-mail template's text, which sending left unchanged.
    letter->templateText()->setPlainText(editor->templateText()->toPlainText());
    fixture.shell->frame().grab().save(directory + QStringLiteral("/letter_editor.png"));
    std::shared_ptr<const ReportDocument> shown;
    BandedReport::setPreviewPresenter(
        [&shown](BandedReport&, std::shared_ptr<const ReportDocument> document) {
            shown = document;
        });
    letter->A1Click();
    BandedReport::setPreviewPresenter(nullptr);
    QVERIFY(shown);
    // 794 by 1123 pixels is about A4 at 96 dots per inch, and 794 / 210 converts the page's
    // millimetres to pixels.
    QImage page(794, 1123, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PagePainter::paint(painter, *shown, shown->page(0), 794 / 210.0);
    painter.end();
    page.save(directory + QStringLiteral("/letter_page.png"));
}

QTEST_MAIN(TestMailWindows)
#include "test_mail_windows.moc"
