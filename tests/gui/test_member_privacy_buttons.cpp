/*
 * Tests the member window's buttons for exporting one member's data and for anonymising a member,
 * with message boxes and the folder dialog answered from queues. buttonsActOnlyAfterYes runs each
 * button after Yes and after No, then checks files, the stored name, the street box and the change
 * counter. The second slot checks that the export picks journal lines by whole-name match
 * regardless of case, and that anonymising clears the mandate checkbox straight away. Queue counts
 * of zero afterwards show that every queued reply was consumed.
 */
#include "test_setup_fixture.h"

#include "core/collection/mandate_store.h"
#include "core/members/member_number.h"
#include "core/store/statement.h"
#include "gui/members/member_entry_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

// The member window's privacy buttons: each does what it says after "Ja", nothing after
// "Nee".
class TestMemberPrivacyButtons : public QObject
{
    Q_OBJECT

private:
    // Adds one member with name, street and e-mail and makes it current before opening the window;
    // the export file names show it gets number 1.
    static MemberEntryWindow* openWithMember(SetupFixture& fixture)
    {
        Table& members = fixture.data().ledentabel;
        members.append();
        members.setValue(QStringLiteral("Naam"), QStringLiteral("Jansen"));
        members.setValue(QStringLiteral("Straat"), QStringLiteral("Kerkstraat 1"));
        members.setValue(QStringLiteral("Email"), QStringLiteral("jan@voorbeeld.nl"));
        members.post();
        members.first();
        return fixture.open<MemberEntryWindow>("memberEntryButton");
    }
    // Reads the name straight from the leden table with SQL, bypassing the window, to see what is
    // actually stored.
    static QString storedName(SetupFixture& fixture)
    {
        Statement st(fixture.data().Database1.handle(), QStringLiteral("SELECT Naam FROM leden"));
        return st.step() ? st.column(0).toString() : QString();
    }

private slots:
    // Clears queued answers so a reply left over from a failed row cannot feed the next one.
    void init() { MessageBox::clearAnswers(); }
    void buttonsActOnlyAfterYes_data();
    void buttonsActOnlyAfterYes();
    void exportFindsJournalLinesByNameAndAnonymisingShowsAtOnce();
};

void TestMemberPrivacyButtons::buttonsActOnlyAfterYes_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("yes");
    QTest::newRow("export, Ja") << QByteArray("exportMemberDataButton") << true;
    QTest::newRow("export, Nee") << QByteArray("exportMemberDataButton") << false;
    QTest::newRow("anonymise, Ja") << QByteArray("anonymiseMemberButton") << true;
    QTest::newRow("anonymise, Nee") << QByteArray("anonymiseMemberButton") << false;
}

void TestMemberPrivacyButtons::buttonsActOnlyAfterYes()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, yes);
    SetupFixture fixture;
    auto* window = openWithMember(fixture);
    QVERIFY(window);
    const QString folder = fixture.dir.filePath(QStringLiteral("avg"));
    QVERIFY(QDir().mkpath(folder));
    const bool exporting = button == "exportMemberDataButton";
    // The first reply answers the confirmation. After Yes, the export also asks for a folder, and
    // both buttons end with an Ok message, so each row queues a different number of replies.
    MessageBox::setNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
    if (exporting && yes)
        FileDialog::setNextFileName(folder);
    if (yes)
        MessageBox::setNextAnswer(QMessageBox::Ok); // where the files are, or that it is done
    fixture.data().changes.clear();
    SetupFixture::click(window, button.constData());
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(FileDialog::pendingFileNames(), 0);

    // Anonymising writes no files; exporting writes a csv and a pdf named after member 1, but only
    // after Yes.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (exporting) {
        QCOMPARE(files, yes ? QStringList({QStringLiteral("gegevens-lid-1.csv"),
                                           QStringLiteral("gegevens-lid-1.pdf")})
                            : QStringList());
        if (yes) {
            QFile csv(QDir(folder).filePath(files[0]));
            QVERIFY(csv.open(QIODevice::ReadOnly));
            QVERIFY(csv.readAll().contains("Lid;E-mailadres;jan@voorbeeld.nl"));
        }
        QCOMPARE(storedName(fixture), QStringLiteral("Jansen"));
        return;
    }
    QVERIFY(files.isEmpty());
    // Anonymising replaces the name with "Oud-lid" plus the number, empties the street box in the
    // window and counts one change.
    QCOMPARE(storedName(fixture), yes ? QStringLiteral("Oud-lid 1") : QStringLiteral("Jansen"));
    QCOMPARE(window->fieldBox(QStringLiteral("Straat"))->text(),
             yes ? QString() : QStringLiteral("Kerkstraat 1"));
    QCOMPARE(fixture.data().changes.DataChanged(), yes ? 1 : 0);
}

void TestMemberPrivacyButtons::exportFindsJournalLinesByNameAndAnonymisingShowsAtOnce()
{
    SetupFixture fixture;
    // A mandate for member 1 is saved before the window opens, so the active checkbox starts
    // ticked.
    Mandate mandate = MandateStore::proposal(1, QStringLiteral("10,00"), QDate(2024, 1, 1));
    mandate.memberNumber = 1;
    const QDate date(2024, 3, 1);
    // Five journal lines on one date; only two contain the member's name as a whole word, ignoring
    // case.
    for (const char* description :
         {"Contributie Jansen", "Janssen drukwerk", "JANSEN j. maart", "Bakker", "Jansens"})
        QVERIFY(fixture.ledger().PostJournalEntry(701, 101, QLatin1String(description), date, 5.0));
    QVERIFY(MandateStore(fixture.data().Database1).save(mandate));
    auto* window = openWithMember(fixture);
    QVERIFY(window);
    auto* active = SetupFixture::find<QCheckBox>(window, "mandateActive");
    QVERIFY(active->isChecked());

    const QString folder = fixture.dir.filePath(QStringLiteral("avg"));
    QVERIFY(QDir().mkpath(folder));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(folder);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "exportMemberDataButton");
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("2 journaalregels")),
             qPrintable(MessageBox::lastText()));
    QVERIFY(MessageBox::lastText().contains(QStringLiteral("op naam gevonden")));
    QFile csv(QDir(folder).filePath(QStringLiteral("gegevens-lid-1.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray exported = csv.readAll();
    QVERIFY(exported.contains("Journaalregel 1;Omschrijving;Contributie Jansen"));
    QVERIFY(exported.contains("Journaalregel 2;Omschrijving;JANSEN j. maart"));
    // The csv quotes this field and doubles the quotes inside it.
    QVERIFY(exported.contains(
        "Journaalregel 2;Gevonden op;\"naam \"\"Jansen\"\" in de omschrijving\""));
    QVERIFY(!exported.contains("Janssen"));
    QVERIFY(!exported.contains("Jansens"));

    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "anonymiseMemberButton");
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QVERIFY2(MessageBox::lastText().contains(QStringLiteral("geanonimiseerd")),
             qPrintable(MessageBox::lastText()));
    // Shown off at once, not only after choosing the member again.
    QVERIFY(!active->isChecked());
    // The store must agree with the checkbox: the mandate is no longer active.
    Mandate stored;
    QVERIFY(MandateStore(fixture.data().Database1).load(1, stored));
    QVERIFY(!stored.active);
}

QTEST_MAIN(TestMemberPrivacyButtons)
#include "test_member_privacy_buttons.moc"
