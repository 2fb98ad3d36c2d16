/*
 * Tests that anonymising a former member removes every personal field from the members table, the
 * sent-mail log, the database file, its WAL, backups and year archives, while the journal, account
 * balances and open items stay identical. It also tests that anonymising is refused while a
 * collection for that member is still unpaid. A third part checks that the member data export
 * gathers the member row, mandate, collection rows and mail sent to the member's own address, and
 * writes them as CSV. The static helpers build a member with every text field filled and log mails
 * dated on day(). They also book a collection the way a run would, and read tables as pipe-joined
 * strings so before and after states compare as string lists.
 */
#include "core/archive/archive_folder.h"
#include "core/archive/archive_list.h"
#include "core/backup/administration_backup.h"
#include "core/collection/mandate_store.h"
#include "core/mail/sent_mail_log.h"
#include "core/members/former_member_anonymiser.h"
#include "core/members/member_data_export.h"
#include "core/members/member_number.h"
#include "core/store/statement.h"
#include "core/store/table.h"
#include "core/yearclose/year_end_close.h"
#include "support/temp_administration.h"

#include <QtTest>

// A member's privacy rights: everything held about a member gathered for the member, and a
// former member's personal data taken out while the books stay exactly as they were.
class TestMemberPrivacy : public QObject
{
    Q_OBJECT

private:
    // One fixed date, created on first call and shared by mails, bookings and mandates, so
    // expected texts such as "28-01-2025" can be written out in full.
    static const QDate& day()
    {
        static const QDate date(2025, 1, 28);
        return date;
    }
    // A member with every field filled; returns the row id.
    static qint64 addMember(TempAdministration& adm, const QString& name, const QString& email)
    {
        Table& members = adm.data.ledentabel;
        members.append();
        // Each text field gets the first three letters of its name plus " x;y", e.g. "KM1 x;y".
        // The semicolon makes the CSV export quote the value.
        for (const FieldDef& field : members.schema().fields)
            if (field.type == FieldType::Text)
                members.setValue(field.name, field.name.left(3) + QStringLiteral(" x;y"));
        // These fields are set after the loop, so they overwrite the filler with realistic values.
        members.setValue(QStringLiteral("Naam"), name);
        members.setValue(QStringLiteral("Email"), email);
        members.setValue(QStringLiteral("BankGiro"), QStringLiteral("NL91ABNA0417164300"));
        members.setValue(QStringLiteral("SoortLid"), QStringLiteral("senior"));
        members.setValue(QStringLiteral("Contributie"), QStringLiteral("12,50"));
        members.setValue(QStringLiteral("Jan"), true);
        members.post();
        return members.currentRowId();
    }
    // The name also goes into the mail text, so anonymising has to reach the body as well as the
    // name and address.
    static void logMail(TempAdministration& adm, const QString& name, const QString& address,
                        const QString& subject)
    {
        SentMailLog::Entry entry;
        entry.name = name;
        entry.address = address;
        entry.subject = subject;
        entry.text = QStringLiteral("Beste %1,\nuw contributie.").arg(name);
        entry.sentAt = QDateTime(day(), QTime(10, 15, 0));
        QVERIFY(SentMailLog::append(adm.data.mailtjestabel, entry));
    }
    // The collection of one member booked as a run books it: income to 211 with an open
    // receivable of the same description, and the run's row pointing at the journal line.
    static void collect(TempAdministration& adm, int memberNumber, const QString& status)
    {
        // The description carries the member number, e.g. "Incasso 01-2025 lid 1", and the journal
        // line and the open receivable share it.
        const QString description = QStringLiteral("Incasso 01-2025 lid %1").arg(memberNumber);
        QVERIFY(adm.ledger.PostJournalEntry(701, 211, description, day(), 12.5));
        QVERIFY(adm.ledger.AddReceivable(description, day(), 12.5));
        // The highest JrNr is the line just posted, and the run row points at it.
        Statement last(adm.data.Database1.handle(),
                       QStringLiteral("SELECT MAX(JrNr) FROM journaal"));
        QVERIFY(last.step());
        Statement run(adm.data.Database1.handle(),
                      QStringLiteral("INSERT INTO incassoregels (RunId, LidNr, Kenmerk, "
                                     "EndToEndId, Volgorde, Bedrag, Maanden, JrNr, Status) "
                                     "VALUES (1, ?, 'LID', 'E2E', 'RCUR', 12.5, '01', ?, ?)"));
        // The run id is always 1; status is the test's choice, such as "actief" or "geannuleerd".
        QVERIFY(run.bindAll({memberNumber, last.columnInt64(0), status}));
        QVERIFY(run.run());
    }
    // Joins the cells of each row with '|', so whole tables compare as lists of strings.
    static QStringList rows(TempAdministration& adm, const QString& sql)
    {
        Statement st(adm.data.Database1.handle(), sql);
        QStringList list;
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << st.column(i).toString();
            list << cells.join(QLatin1Char('|'));
        }
        return list;
    }
    // Maps columns by position to the schema's field names, which assumes SELECT * returns them in
    // schema order. If there is no such row the map is empty.
    static QVariantMap member(TempAdministration& adm, qint64 rowId)
    {
        Statement st(adm.data.Database1.handle(),
                     QStringLiteral("SELECT * FROM leden WHERE rowid = ?"));
        st.bind(1, rowId);
        QVariantMap fields;
        if (st.step())
            for (int i = 0; i < adm.data.ledentabel.schema().fields.size(); ++i)
                fields.insert(adm.data.ledentabel.schema().fields[i].name, st.column(i));
        return fields;
    }

private slots:
    void anonymisingLeavesNoPersonalFieldAndKeepsTheBooks();
    void refusedWhileACollectionIsOpen_data();
    void refusedWhileACollectionIsOpen();
    void exportHoldsEverythingAboutTheMember();
    void anonymisedDataIsGoneFromTheFiles();
    void anonymisingReachesEveryArchive();
};

// Builds a member with a mandate, a settled collection and a logged mail, next to a second member
// with their own mail. It records the books and the other member, anonymises, and checks what went
// and what stayed.
void TestMemberPrivacy::anonymisingLeavesNoPersonalFieldAndKeepsTheBooks()
{
    TempAdministration adm;
    const qint64 rowId =
        addMember(adm, QStringLiteral("Jansen"), QStringLiteral("Jan@Voorbeeld.nl"));
    addMember(adm, QStringLiteral("Bakker"), QStringLiteral("piet@voorbeeld.nl"));
    const int number = MemberNumber::of(adm.data.Database1, rowId);
    MandateStore mandates(adm.data.Database1);
    QVERIFY(mandates.save(MandateStore::proposal(number, QStringLiteral("12,50"), day())));
    collect(adm, number, QStringLiteral("actief"));
    Statement item(adm.data.Database1.handle(), QStringLiteral("SELECT rowid FROM teontvangen"));
    QVERIFY(item.step());
    // Settling the receivable leaves no open collection, which would otherwise block anonymising.
    QVERIFY(adm.ledger.SettleReceivable(item.columnInt64(0), 12.5));
    // The logged address differs from the member's Email in case and has a trailing space, yet the
    // entry must still be matched and emptied.
    logMail(adm, QStringLiteral("Jansen"), QStringLiteral("jan@voorbeeld.nl "),
            QStringLiteral("Contributie"));
    logMail(adm, QStringLiteral("Bakker"), QStringLiteral("piet@voorbeeld.nl"),
            QStringLiteral("Feest"));
    const QString journal = QStringLiteral("SELECT * FROM journaal ORDER BY rowid");
    const QString accounts = QStringLiteral("SELECT Nummer, saldo FROM rekeningen ORDER BY rowid");
    const QString openItems = QStringLiteral("SELECT * FROM teontvangen ORDER BY rowid");
    const QStringList journalBefore = rows(adm, journal);
    const QStringList accountsBefore = rows(adm, accounts);
    const QStringList openBefore = rows(adm, openItems);
    const QVariantMap other = member(adm, rowId + 1);
    // Clearing first means the count checked at the end covers only the anonymising.
    adm.data.changes.clear();

    QVERIFY(FormerMemberAnonymiser(adm.data).anonymise(rowId));

    const QVariantMap after = member(adm, rowId);
    // The name becomes "Oud-lid" plus the member number, which itself stays unchanged.
    QCOMPARE(after.value("Naam").toString(), QStringLiteral("Oud-lid %1").arg(number));
    for (const QString& field : FormerMemberAnonymiser::emptiedFields())
        QVERIFY2(after.value(field).toString().isEmpty(), qPrintable(field));
    // Not personal: what kind of member, what the contribution is and what was paid.
    QCOMPARE(after.value("SoortLid").toString(), QStringLiteral("senior"));
    QCOMPARE(after.value("Contributie").toString(), QStringLiteral("12,50"));
    QCOMPARE(after.value("Jan").toInt(), 1);
    QCOMPARE(MemberNumber::of(adm.data.Database1, rowId), number);
    QCOMPARE(member(adm, rowId + 1), other);

    // The mandate stays, with its id and signing date, but is no longer active.
    Mandate mandate;
    QVERIFY(mandates.load(number, mandate));
    QVERIFY(mandate.stored);
    QVERIFY(!mandate.active);
    QCOMPARE(mandate.id, QStringLiteral("LID%1").arg(number));
    QCOMPARE(mandate.signedOn, day());

    QCOMPARE(rows(adm, journal), journalBefore);
    QCOMPARE(rows(adm, accounts), accountsBefore);
    QCOMPARE(rows(adm, openItems), openBefore);
    // Jansen's entry keeps date, time and subject but loses the address and text, and the name is
    // replaced; Bakker's entry is untouched.
    QCOMPARE(
        rows(adm, QStringLiteral("SELECT Mnaam, Datum, Tijd, Madres, Monderwerp, Mmail "
                                 "FROM mailtjes ORDER BY rowid")),
        QStringList({QStringLiteral("Oud-lid %1|2025-01-28|10:15:00||Contributie|").arg(number),
                     QStringLiteral("Bakker|2025-01-28|10:15:00|piet@voorbeeld.nl|Feest|"
                                    "Beste Bakker,\nuw contributie.")}));
    QCOMPARE(adm.data.changes.DataChanged(), 1);
}

void TestMemberPrivacy::refusedWhileACollectionIsOpen_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("otherMember");
    QTest::addColumn<bool>("refused");
    // Only a run row with status actief for this member whose receivable is still open leads to a
    // refusal. A settled receivable, a cancelled run or another member's open collection does not.
    QTest::newRow("no runs") << QString() << false << false << false;
    QTest::newRow("receivable open") << QStringLiteral("actief") << false << false << true;
    QTest::newRow("receivable settled") << QStringLiteral("actief") << true << false << false;
    QTest::newRow("run cancelled") << QStringLiteral("geannuleerd") << false << false << false;
    QTest::newRow("another member's open") << QStringLiteral("actief") << false << true << false;
}

void TestMemberPrivacy::refusedWhileACollectionIsOpen()
{
    QFETCH(QString, status);
    QFETCH(bool, settled);
    QFETCH(bool, otherMember);
    QFETCH(bool, refused);
    TempAdministration adm;
    const qint64 rowId =
        addMember(adm, QStringLiteral("Jansen"), QStringLiteral("jan@voorbeeld.nl"));
    addMember(adm, QStringLiteral("Bakker"), QString());
    const int number = MemberNumber::of(adm.data.Database1, rowId);
    if (!status.isEmpty())
        collect(adm, otherMember ? number + 1 : number, status);
    if (settled) {
        Statement item(adm.data.Database1.handle(),
                       QStringLiteral("SELECT rowid FROM teontvangen"));
        QVERIFY(item.step());
        QVERIFY(adm.ledger.SettleReceivable(item.columnInt64(0), 12.5));
    }
    FormerMemberAnonymiser anonymiser(adm.data);
    // refusal returns an empty text when anonymising is allowed, and the reason otherwise;
    // anonymise must agree with it.
    QCOMPARE(!anonymiser.refusal(number).isEmpty(), refused);
    const Result result = anonymiser.anonymise(rowId);
    QCOMPARE(!result, refused);
    QCOMPARE(member(adm, rowId).value("Naam").toString(),
             refused ? QStringLiteral("Jansen") : QStringLiteral("Oud-lid %1").arg(number));
    if (refused)
        QVERIFY(result.error.contains(QStringLiteral("openstaande incassovordering")));
}

// Exports everything about one member and checks the lines by section, the caption and value of
// chosen fields, the mail filter and the CSV form.
void TestMemberPrivacy::exportHoldsEverythingAboutTheMember()
{
    TempAdministration adm;
    const qint64 rowId =
        addMember(adm, QStringLiteral("Jansen"), QStringLiteral("jan@voorbeeld.nl"));
    const int number = MemberNumber::of(adm.data.Database1, rowId);
    QVERIFY(MandateStore(adm.data.Database1)
                .save(MandateStore::proposal(number, QStringLiteral("12,50"), day())));
    collect(adm, number, QStringLiteral("actief"));
    logMail(adm, QStringLiteral("Jansen"), QStringLiteral("JAN@voorbeeld.nl"),
            QStringLiteral("Contributie"));
    logMail(adm, QStringLiteral("Bakker"), QStringLiteral("piet@voorbeeld.nl"),
            QStringLiteral("Feest"));

    QList<MemberDataLine> lines;
    QVERIFY(MemberDataExport(adm.data, MemberFieldCaptions::defaults()).collect(rowId, lines));
    auto part = [&](const QString& section) {
        QList<MemberDataLine> found;
        for (const MemberDataLine& line : lines)
            if (line.section == section)
                found << line;
        return found;
    };
    const QList<MemberDataLine> fields = part(QStringLiteral("Lid"));
    // One line per schema field plus the member number, which comes first.
    QCOMPARE(fields.size(), adm.data.ledentabel.schema().fields.size() + 1);
    QCOMPARE(fields[0], (MemberDataLine{QStringLiteral("Lid"), QStringLiteral("Lidnummer"),
                                        QString::number(number)}));
    // Captions come from MemberFieldCaptions::defaults, not from the field names, and the true
    // boolean is written as "ja".
    QVERIFY(
        fields.contains(MemberDataLine{QStringLiteral("Lid"), QStringLiteral("Bankrekening (IBAN)"),
                                       QStringLiteral("NL91ABNA0417164300")}));
    QVERIFY(fields.contains(MemberDataLine{QStringLiteral("Lid"), QStringLiteral("Kenmerk 7"),
                                           QStringLiteral("KM1 x;y")}));
    QVERIFY(fields.contains(MemberDataLine{
        QStringLiteral("Lid"), QStringLiteral("Betaald januari dit jaar"), QStringLiteral("ja")}));
    QVERIFY(part(QStringLiteral("Machtiging"))
                .contains(MemberDataLine{QStringLiteral("Machtiging"),
                                         QStringLiteral("Machtigingskenmerk"),
                                         QStringLiteral("LID%1").arg(number)}));
    // The single collection row gives four lines in section "Incasso 1".
    QCOMPARE(part(QStringLiteral("Incasso 1")).size(), 4);
    // Only the message to the member's own address, whatever its case.
    const QList<MemberDataLine> mail = part(QStringLiteral("Verzonden e-mail 1"));
    QCOMPARE(mail.size(), 6);
    QCOMPARE(mail[0].value, QStringLiteral("28-01-2025"));
    QCOMPARE(mail[4].value, QStringLiteral("Contributie"));
    QVERIFY(part(QStringLiteral("Verzonden e-mail 2")).isEmpty());

    const QByteArray csv = MemberDataExport::csv(lines);
    // The header Onderdeel;Veld;Waarde follows the leading bytes, and lines end in CRLF.
    QVERIFY(csv.startsWith("\xEF\xBB\xBFOnderdeel;Veld;Waarde\r\nLid;Lidnummer;"));
    // Values holding a semicolon or a line break are put in double quotes.
    QVERIFY(csv.contains("Lid;Kenmerk 7;\"KM1 x;y\"\r\n"));
    QVERIFY(csv.contains("\"Beste Jansen,\nuw contributie.\""));
    QCOMPARE(MemberDataExport::baseName(number), QStringLiteral("gegevens-lid-%1").arg(number));
}

// Gives one member known personal values and logs a mail that repeats them in its subject. After
// anonymising, none of the values may remain in the raw bytes of the database, its WAL or a fresh
// backup.
void TestMemberPrivacy::anonymisedDataIsGoneFromTheFiles()
{
    TempAdministration adm;
    Table& members = adm.data.ledentabel;
    QVERIFY(members.append());
    const QList<std::pair<const char*, QString>> fields{
        {"Naam", QStringLiteral("Geheimnaam")},
        {"Voornaam", QStringLiteral("Zwaantje")},
        {"Straat", QStringLiteral("Verstopstraat 13")},
        {"Pcode", QStringLiteral("9999 ZZ")},
        {"Plaats", QStringLiteral("Onvindbaarhuizen")},
        {"Email", QStringLiteral("zwaantje@geheim.nl")},
        {"BankGiro", QStringLiteral("NL20INGB0001234567")}};
    for (const auto& [field, value] : fields)
        QVERIFY(members.setValue(QString::fromLatin1(field), value));
    QVERIFY(members.post());
    const qint64 rowId = members.currentRowId();
    logMail(adm, QStringLiteral("Geheimnaam"), QStringLiteral("zwaantje@geheim.nl"),
            QStringLiteral("Contributie Zwaantje Geheimnaam, Verstopstraat 13"));
    // Asked for by the program, whatever SQLite's build chose.
    QCOMPARE(rows(adm, QStringLiteral("PRAGMA secure_delete")), QStringList{QStringLiteral("1")});
    // Written to the database file itself before the anonymising, as after a long run.
    QVERIFY(adm.data.Database1.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));

    QVERIFY(FormerMemberAnonymiser(adm.data).anonymise(rowId));
    const int number = MemberNumber::of(adm.data.Database1, rowId);
    // "Contributie Zwaantje Geheimnaam, Verstopstraat 13" becomes "Contributie Oud-lid N,": the
    // full name is replaced and the street is removed.
    QCOMPARE(rows(adm, QStringLiteral("SELECT Monderwerp FROM mailtjes")),
             QStringList{QStringLiteral("Contributie Oud-lid %1,").arg(number)});

    QTemporaryDir backupFolder;
    QVERIFY(AdministrationBackup::make(adm.fileName(), backupFolder.path()));
    for (const QString& path : {adm.fileName(), adm.fileName() + QStringLiteral("-wal"),
                                AdministrationBackup::fileIn(backupFolder.path())}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue; // no -wal after a checkpoint: nothing in it either
        const QByteArray raw = file.readAll();
        for (const auto& [field, value] : fields)
            QVERIFY2(!raw.contains(value.toUtf8()),
                     qPrintable(QStringLiteral("%1 in %2").arg(value, path)));
        // Also checked separately, so the street alone, without its number, is caught too.
        QVERIFY(!raw.contains("Verstopstraat"));
    }
}

// Closes 2023 and 2024 into archives while the member moves and changes address in between.
// Anonymising must then remove the old and the new details from the log and from both archive
// files, and keep the other member and the books.
void TestMemberPrivacy::anonymisingReachesEveryArchive()
{
    TempAdministration adm;
    Table& members = adm.data.ledentabel;
    const qint64 rowId =
        addMember(adm, QStringLiteral("Geheimnaam"), QStringLiteral("oud@geheim.nl"));
    addMember(adm, QStringLiteral("Blijfnaam"), QStringLiteral("blijf@elders.nl"));
    QVERIFY(members.moveToRowId(rowId));
    // The first address is set only here, so just the 2023 archive holds "Oudestraat 1".
    QVERIFY(members.edit() && members.setValue(QStringLiteral("Straat"), "Oudestraat 1"));
    QVERIFY(members.post());
    logMail(adm, QStringLiteral("Geheimnaam"), QStringLiteral("oud@geheim.nl"),
            QStringLiteral("Contributie Geheimnaam Oudestraat 1"));
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2023, 2, 1), 10.0));
    QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2023, 12, 31)));
    // Moved and given a new address in the next year: the older archive keeps the old ones.
    QVERIFY(members.moveToRowId(rowId));
    QVERIFY(members.edit() && members.setValue(QStringLiteral("Straat"), "Nieuwelaan 2") &&
            members.setValue(QStringLiteral("Email"), QStringLiteral("nieuw@geheim.nl")));
    QVERIFY(members.post());
    logMail(adm, QStringLiteral("Geheimnaam"), QStringLiteral("nieuw@geheim.nl"),
            QStringLiteral("Herinnering Geheimnaam"));
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 2, 1), 10.0));
    QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31)));
    const QStringList archives = ArchiveFolder::files(adm.fileName());
    QCOMPARE(archives.size(), 2);

    QVERIFY(FormerMemberAnonymiser(adm.data).anonymise(rowId));

    // The mail to the address of 2023 is known through the archive and goes from the log too.
    const QString log = rows(adm, QStringLiteral("SELECT * FROM mailtjes")).join('\n');
    // "Oudestraat" is checked as well, because it appeared in the 2023 mail's subject.
    for (const char* gone : {"Geheimnaam", "Oudestraat", "oud@geheim.nl", "nieuw@geheim.nl"})
        QVERIFY2(!log.contains(QLatin1String(gone)), qPrintable(log));
    for (const QString& archive : archives) {
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        for (const char* gone :
             {"Geheimnaam", "Oudestraat", "Nieuwelaan", "oud@geheim.nl", "nieuw@geheim.nl"})
            QVERIFY2(!raw.contains(gone),
                     qPrintable(QStringLiteral("%1 in %2").arg(gone, archive)));
        // The other members, and the books, are as they were.
        QVERIFY(raw.contains("Blijfnaam"));
        // In Qt's permission flags, 0x0070 are the group bits and 0x0007 the others bits, so a
        // rewritten archive must be readable and writable by its owner only.
        QCOMPARE(int(file.permissions() & 0x0077), 0);
    }
    QList<ArchivedYear> years;
    QVERIFY(ArchiveList::read(adm.fileName(), &years));
    QCOMPARE(years.size(), 2);
    // The 2023 archive still holds its one journal line after the rewrite.
    QCOMPARE(years[0].journalLines, 1);
    // The archive folder holds exactly the two year files, so the rewrite leaves no extra files
    // beside them.
    QCOMPARE(QDir(ArchiveFolder::of(adm.fileName())).entryList(QDir::Files),
             QStringList({QStringLiteral("2023.abs"), QStringLiteral("2024.abs")}));
}

QTEST_MAIN(TestMemberPrivacy)
#include "test_member_privacy.moc"
