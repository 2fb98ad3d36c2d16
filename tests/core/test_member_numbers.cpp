/*
 * Tests that every member row in leden gets a LidNr when it is inserted, that the number is never
 * reused or overwritten, and that an administration without numbers is numbered once, in name
 * order, when it is opened. The same checks cover backup and restore, VACUUM, a spreadsheet update
 * and the year-end close, followed by mandates through MandateStore and creditor settings that are
 * validated on save. execOn writes to the file over its own sqlite3 connection, and makeOld uses
 * it to turn a file back into the older layout. Any test that changes the file behind the program
 * first calls CloseAllTables, then opens again with OpenAllTables so the program reads the file as
 * it would at start.
 */
#include "core/backup/administration_backup.h"
#include "core/backup/administration_restore.h"
#include "core/collection/creditor_settings.h"
#include "core/collection/mandate_store.h"
#include "core/members/member_number.h"
#include "core/members/spreadsheet/csv_sheet_reader.h"
#include "core/members/spreadsheet/member_sheet_import.h"
#include "core/store/statement.h"
#include "core/yearclose/year_end_close.h"
#include "support/temp_administration.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

// Opens a separate sqlite3 connection to the file, runs the SQL, logs SQLite's message on failure
// and returns whether it succeeded.
bool execOn(const QString& file, const QString& sql)
{
    sqlite3* handle = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &handle);
    char* message = nullptr;
    // sqlite3_exec runs the semicolon-separated statements one after another and stops at the
    // first that fails; statements that ran before it stay committed.
    const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        qWarning("%s", message);
    // message is only set on failure, and sqlite3_free does nothing with a null pointer.
    sqlite3_free(message);
    sqlite3_close(handle);
    return rc == SQLITE_OK;
}

// Takes away everything the program added to the eight tables: a file as older versions left
// it.
bool makeOld(const QString& file)
{
    // The triggers and the index are dropped before the column, because SQLite refuses DROP COLUMN
    // on a column that an index or trigger still uses.
    return execOn(
        file, QStringLiteral("DROP TRIGGER leden_lidnr_toekennen; DROP TRIGGER leden_lidnr_vast;"
                             "DROP TRIGGER leden_machtiging_weg; DROP INDEX leden_lidnr;"
                             "ALTER TABLE leden DROP COLUMN LidNr; DROP TABLE instellingen;"
                             "DROP TABLE machtigingen; DROP TABLE incassoruns;"
                             "DROP TABLE incassoregels;"));
}

// Inserts through the Table so the insert path is the program's own. A failing QVERIFY here
// returns from this helper only, not from the calling test.
void addMember(TempAdministration& adm, const QString& name, const QString& km1 = {})
{
    Table& members = adm.data.ledentabel;
    QVERIFY(members.append());
    QVERIFY(members.setValue(QStringLiteral("Naam"), name));
    QVERIFY(members.setValue(QStringLiteral("KM1"), km1));
    QVERIFY(members.post());
}

// Member number by name, for every member.
QMap<QString, int> numbers(TempAdministration& adm)
{
    QMap<QString, int> byName;
    // Reads the numbers with plain SQL, not through the Table, so it returns what the file holds.
    // If two rows share a name, the map keeps the last one.
    Statement st(adm.data.Database1.handle(), QStringLiteral("SELECT Naam, LidNr FROM leden"));
    while (st.step())
        byName.insert(st.column(0).toString(), int(st.columnInt64(1)));
    return byName;
}

// Opening is where an unnumbered file gets its numbers, so reopening lets a test see what a fresh
// start of the program would do.
void reopen(TempAdministration& adm)
{
    adm.data.CloseAllTables();
    QCOMPARE(adm.data.OpenAllTables().error, QString());
}

} // namespace

class TestMemberNumbers : public QObject
{
    Q_OBJECT

private slots:
    void numbersAreGivenOnInsertAndNeverReused();
    void editingAMemberKeepsItsNumber();
    void oldAdministrationIsNumberedInNameOrderOnce();
    void numberSurvives_data();
    void numberSurvives();
    void backupWithoutTheNewTablesRestoresWithThemEmpty();
    void mandateIsSavedAndReadBack();
    void mandateProposalReadsTheContribution_data();
    void mandateProposalReadsTheContribution();
    void mandateIdIsUniqueAndGoesWithItsMember();
    void creditorSettingsAreStoredWithTheAdministration();
    void creditorSettingsRefuseAWrongIncassantId();
};

// If numbering restarted from the highest number still present, the new member would get 3 after
// Visser is deleted. Expecting 4 shows the highest number ever given is kept across a reopen.
void TestMemberNumbers::numbersAreGivenOnInsertAndNeverReused()
{
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"));
    addMember(adm, QStringLiteral("Bakker"));
    addMember(adm, QStringLiteral("Visser"));
    QCOMPARE(numbers(adm), (QMap<QString, int>{{"Jansen", 1}, {"Bakker", 2}, {"Visser", 3}}));
    Table& members = adm.data.ledentabel;
    // rowOf turns a member number into the row id that moveToRowId needs.
    QVERIFY(members.moveToRowId(MemberNumber::rowOf(adm.data.Database1, 3)));
    QVERIFY(members.deleteRecord());
    // Reopening between the delete and the insert rules out a counter that is only kept by the
    // open tables.
    reopen(adm);
    addMember(adm, QStringLiteral("de Vries"));
    QCOMPARE(numbers(adm).value("de Vries"), 4);
    QCOMPARE(MemberNumber::highestGiven(adm.data.Database1), 4);
}

void TestMemberNumbers::editingAMemberKeepsItsNumber()
{
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"));
    Table& members = adm.data.ledentabel;
    QVERIFY(members.first());
    QVERIFY(members.edit());
    QVERIFY(members.setValue(QStringLiteral("Naam"), QStringLiteral("Aalders")));
    QVERIFY(members.post());
    QCOMPARE(numbers(adm), (QMap<QString, int>{{"Aalders", 1}}));
    // Nothing writes the number over, not even SQL that tries.
    QVERIFY(adm.data.Database1.exec(QStringLiteral("UPDATE leden SET LidNr = 9")));
    QCOMPARE(numbers(adm), (QMap<QString, int>{{"Aalders", 1}}));
}

void TestMemberNumbers::oldAdministrationIsNumberedInNameOrderOnce()
{
    TempAdministration adm;
    adm.data.CloseAllTables();
    // After makeOld, rows inserted over the raw connection carry no number, as in a file from an
    // older version.
    QVERIFY(makeOld(adm.fileName()));
    QVERIFY(execOn(adm.fileName(), QStringLiteral("INSERT INTO leden (Naam) VALUES ('Zwart'), "
                                                  "('aalders'), ('Meijer'), ('Bos')")));
    QCOMPARE(adm.data.OpenAllTables().error, QString());
    // The order ignores case: a plain binary sort would put 'aalders' after 'Zwart', yet here it
    // gets 1.
    const QMap<QString, int> expected{{"aalders", 1}, {"Bos", 2}, {"Meijer", 3}, {"Zwart", 4}};
    QCOMPARE(numbers(adm), expected);
    // A second opening finds nothing to number, whatever the names became.
    QVERIFY(adm.data.Database1.exec(QStringLiteral("UPDATE leden SET Naam = 'Abel' WHERE "
                                                   "Naam = 'Zwart'")));
    // By name order 'Abel' would now come first. Keeping 4 shows the numbering ran only once, and
    // the next member, Cats, continues at 5.
    reopen(adm);
    QCOMPARE(numbers(adm).value("Abel"), 4);
    addMember(adm, QStringLiteral("Cats"));
    QCOMPARE(numbers(adm).value("Cats"), 5);
}

void TestMemberNumbers::numberSurvives_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("backup and restore") << "restore";
    QTest::newRow("VACUUM") << "vacuum";
    QTest::newRow("spreadsheet update") << "update";
    QTest::newRow("year-end close") << "close";
}

// Each action runs on two numbered members. Afterwards the numbers must be unchanged, and a new
// member must get 3, so the counter came through as well.
void TestMemberNumbers::numberSurvives()
{
    QFETCH(QString, action);
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"), QStringLiteral("7"));
    addMember(adm, QStringLiteral("Bakker"), QStringLiteral("8"));
    const QMap<QString, int> before = numbers(adm);
    if (action == QLatin1String("restore")) {
        QTemporaryDir target;
        QVERIFY(AdministrationBackup::make(adm.fileName(), target.path()));
        adm.data.CloseAllTables();
        // Emptying leden before the restore ensures the numbers compared afterwards come from the
        // backup, not from rows left behind.
        QVERIFY(execOn(adm.fileName(), QStringLiteral("DELETE FROM leden")));
        QVERIFY(AdministrationRestore::restore(AdministrationBackup::fileIn(target.path()),
                                               adm.fileName()));
        QCOMPARE(adm.data.OpenAllTables().error, QString());
    } else if (action == QLatin1String("vacuum")) {
        QVERIFY(adm.data.Database1.exec(QStringLiteral("VACUUM")));
        reopen(adm);
    } else if (action == QLatin1String("update")) {
        // The sheet holds a single row for Bakker whose 8 matches the KM1 given to Bakker above,
        // and exactly one update is expected; that rewrite must not touch the number.
        const MemberSheet sheet = CsvSheetReader::read("Naam;Opmerk1;Plaats\r\nBakker;8;Epe\r\n");
        MemberSheetImport import(adm.data.ledentabel, adm.data.changes);
        QVERIFY(import.updateRows(sheet, {2, 10}, QStringLiteral("KM1")));
        QCOMPARE(import.counts().updated, 1);
    } else {
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31)));
    }
    QCOMPARE(numbers(adm), before);
    addMember(adm, QStringLiteral("Visser"));
    QCOMPARE(numbers(adm).value("Visser"), 3);
}

// The backup is turned into the older layout, while the live file gets a mandate. Restoring must
// replace the live data, bring the newer tables back empty, and number by name: Zwart was 1
// before, but after the restore Aalders is 1 and Zwart is 2.
void TestMemberNumbers::backupWithoutTheNewTablesRestoresWithThemEmpty()
{
    TempAdministration adm;
    addMember(adm, QStringLiteral("Zwart"));
    addMember(adm, QStringLiteral("Aalders"));
    QTemporaryDir target;
    QVERIFY(AdministrationBackup::make(adm.fileName(), target.path()));
    const QString backup = AdministrationBackup::fileIn(target.path());
    QVERIFY(makeOld(backup));
    MandateStore store(adm.data.Database1);
    QVERIFY(store.save(MandateStore::proposal(1, QStringLiteral("10"), QDate(2024, 1, 1))));
    adm.data.CloseAllTables();

    QVERIFY(AdministrationRestore::restore(backup, adm.fileName()));
    QCOMPARE(adm.data.OpenAllTables().error, QString());

    Mandate mandate;
    QVERIFY(store.load(1, mandate));
    // load returns true even with no saved mandate and signals that case with stored false.
    QVERIFY(!mandate.stored);
    for (const char* table : {"machtigingen", "incassoruns", "incassoregels"}) {
        Statement st(adm.data.Database1.handle(),
                     QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        QVERIFY2(st.step(), table);
        QCOMPARE(st.columnInt64(0), 0);
    }
    QCOMPARE(numbers(adm), (QMap<QString, int>{{"Aalders", 1}, {"Zwart", 2}}));
}

// Changes three fields of a proposal and expects a saved-and-loaded copy to equal it. It then
// checks that saving again does not overwrite the last-collection date set by SQL.
void TestMemberNumbers::mandateIsSavedAndReadBack()
{
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"));
    MandateStore store(adm.data.Database1);
    Mandate mandate = MandateStore::proposal(1, QString(), QDate(2024, 3, 1));
    mandate.monthlyAmount = 12.5;
    mandate.sequence = QStringLiteral("OOFF");
    mandate.active = false;
    QVERIFY(store.save(mandate));
    Mandate read;
    QVERIFY(store.load(1, read));
    // Only load sets stored, so the saved Mandate is given it before the comparison.
    mandate.stored = true;
    QCOMPARE(read, mandate);
    // The dates of use are the runs'; saving the member's form leaves them alone.
    QVERIFY(adm.data.Database1.exec(QStringLiteral("UPDATE machtigingen SET LaatsteIncasso = "
                                                   "'2024-05-01'")));
    // mandate still has no lastCollected, so if save wrote that column the 2024-05-01 date would
    // be lost.
    QVERIFY(store.save(mandate));
    QVERIFY(store.load(1, read));
    QCOMPARE(read.lastCollected, QDate(2024, 5, 1));
}

void TestMemberNumbers::mandateProposalReadsTheContribution_data()
{
    QTest::addColumn<QString>("contribution");
    QTest::addColumn<double>("amount");
    // The amount is read from the contribution text with a point or a comma, with or without the
    // euro sign; text without a number, or an empty text, gives 0.
    QTest::newRow("whole") << "15" << 15.0;
    QTest::newRow("decimal point") << "12.50" << 12.5;
    QTest::newRow("euro sign and comma") << "€ 12,50" << 12.5;
    QTest::newRow("words") << "jeugdlid" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestMemberNumbers::mandateProposalReadsTheContribution()
{
    QFETCH(QString, contribution);
    QFETCH(double, amount);
    const Mandate mandate = MandateStore::proposal(7, contribution, QDate(2024, 1, 1));
    QCOMPARE(mandate.monthlyAmount, amount);
    // For member 7 the id is "LID7" and the sequence RCUR, whatever the contribution.
    QCOMPARE(mandate.id, QStringLiteral("LID7"));
    QCOMPARE(mandate.sequence, QStringLiteral("RCUR"));
}

// A mandate id that another member already uses is refused with an error naming that member's "lid
// 1". Deleting a member also removes its mandate: load then succeeds with stored false.
void TestMemberNumbers::mandateIdIsUniqueAndGoesWithItsMember()
{
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"));
    addMember(adm, QStringLiteral("Bakker"));
    MandateStore store(adm.data.Database1);
    QVERIFY(store.save(MandateStore::proposal(1, QString(), QDate(2024, 1, 1))));
    Mandate copy = MandateStore::proposal(2, QString(), QDate(2024, 1, 1));
    copy.id = QStringLiteral("LID1");
    const Result refused = store.save(copy);
    QVERIFY(!refused);
    QVERIFY(refused.error.contains(QStringLiteral("lid 1")));
    copy.id = QStringLiteral("Müller");
    // This id is refused as well; the test checks only that save fails.
    QVERIFY(!store.save(copy));

    Table& members = adm.data.ledentabel;
    QVERIFY(members.moveToRowId(MemberNumber::rowOf(adm.data.Database1, 1)));
    QVERIFY(members.deleteRecord());
    Mandate gone;
    QVERIFY(store.load(1, gone));
    QVERIFY(!gone.stored);
}

void TestMemberNumbers::creditorSettingsAreStoredWithTheAdministration()
{
    TempAdministration adm;
    // With nothing stored, load fills the name from its second argument and takes 701 as the
    // income account.
    const CreditorSettings defaults =
        CreditorSettings::load(adm.data.Database1, QStringLiteral("Harmonie"));
    QCOMPARE(defaults.name, QStringLiteral("Harmonie"));
    QCOMPARE(defaults.incomeAccount, 701);
    QVERIFY(!defaults.firstUsesFrst);
    CreditorSettings settings = defaults;
    settings.name = QStringLiteral("Muziekvereniging Harmonie");
    settings.iban = QStringLiteral("nl91 abna 0417 1643 00");
    settings.bankAccount = 102;
    settings.creditorId = QStringLiteral("NL88ZZZ403419740000");
    settings.incomeAccount = 703;
    settings.leadDays = 7;
    settings.firstUsesFrst = true;
    QVERIFY(settings.save(adm.data.Database1));
    reopen(adm);
    // The IBAN is stored in normalised form, so "nl91 abna 0417 1643 00" comes back upper case and
    // without spaces. The expected value is changed to match before comparing.
    settings.iban = QStringLiteral("NL91ABNA0417164300");
    // Loading with a different name still returns the stored name, so the argument is only used
    // when nothing is stored.
    QCOMPARE(CreditorSettings::load(adm.data.Database1, QStringLiteral("Anders")), settings);
}

void TestMemberNumbers::creditorSettingsRefuseAWrongIncassantId()
{
    TempAdministration adm;
    CreditorSettings settings = CreditorSettings::load(adm.data.Database1, QStringLiteral("H"));
    settings.creditorId = QStringLiteral("NL88ZZZ403419750000");
    // This creditor ID fails the check in save; the error must mention "Incassant ID".
    const Result refused = settings.save(adm.data.Database1);
    QVERIFY(!refused);
    QVERIFY(refused.error.contains(QStringLiteral("Incassant ID")));
    // A refused save stores nothing, so the creditor ID read back is still empty.
    QCOMPARE(CreditorSettings::load(adm.data.Database1, QStringLiteral("H")).creditorId, QString());
    settings.creditorId.clear();
    settings.incomeAccount = 700; // a total, never booked to
    // With the ID cleared, only the income account can be the cause of this refusal.
    QVERIFY(!settings.save(adm.data.Database1));
}

QTEST_MAIN(TestMemberNumbers)
#include "test_member_numbers.moc"
