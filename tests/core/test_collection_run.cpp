// The collection run: who is collected for what, the booking of a run with its file as one
// unit, its cancellation, the arrears and the pre-notification's placeholders.
#include "core/collection/arrears_overview.h"
#include "core/collection/collection_months.h"
#include "core/collection/collection_run.h"
#include "core/collection/collection_selection.h"
#include "core/collection/creditor_settings.h"
#include "core/collection/mandate_store.h"
#include "core/collection/xml_schema_check.h"
#include "core/mail/member_merge.h"
#include "core/members/member_number.h"
#include "core/store/statement.h"
#include "support/temp_administration.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace {
// Today is a Monday. The collection date of 20 March lies well past the lead time, and every lapse
// and booking date below is measured from these two dates.
const QDate Today(2026, 3, 2);
const QDate CollectionDate(2026, 3, 20);
const QString GoodIban = QStringLiteral("NL91ABNA0417164300");
// Differs from GoodIban in the last digit only, and a member with it is left out with the
// invalid-IBAN reason.
const QString WrongIban = QStringLiteral("NL91ABNA0417164301");

// Describes one member for addMember. The default is a valid IBAN, an active mandate of 10 a
// month, nothing paid and never collected. contribution is the text amount the arrears overview
// reads for a member without a mandate.
struct MemberSetup
{
    QString name;
    QString iban = GoodIban;
    QList<int> paid;
    bool mandate = true;
    bool active = true;
    double monthly = 10;
    QDate lastCollected;
    QString contribution;
};

// Posts one member row, sets the flags of its paid months and optionally saves a mandate. Returns
// the member number, or 0 when the row cannot be appended or posted.
int addMember(TempAdministration& adm, const MemberSetup& setup)
{
    Table& members = adm.data.ledentabel;
    if (!members.append())
        return 0;
    members.setValue(QStringLiteral("Naam"), setup.name);
    members.setValue(QStringLiteral("BankGiro"), setup.iban);
    members.setValue(QStringLiteral("Contributie"), setup.contribution);
    for (int month : setup.paid)
        members.setValue(CollectionMonths::flagField(month), true);
    if (!members.post())
        return 0;
    // The number is read back from the row just posted, so the mandate and later queries use the
    // same key the run uses.
    const int number = MemberNumber::of(adm.data.Database1, members.currentRowId());
    if (setup.mandate) {
        Mandate mandate = MandateStore::proposal(number, QString(), QDate(2024, 1, 15));
        mandate.monthlyAmount = setup.monthly;
        mandate.active = setup.active;
        MandateStore(adm.data.Database1).save(mandate);
        // Setting first and last collection to the same day makes the mandate look used once. That
        // affects the lapse, FRST and amendment checks. ?1 binds the one date to both columns.
        if (setup.lastCollected.isValid()) {
            Statement st(adm.data.Database1.handle(),
                         QStringLiteral("UPDATE machtigingen SET EersteIncasso = ?1, "
                                        "LaatsteIncasso = ?1 WHERE LidNr = ?2"));
            st.bindAll({setup.lastCollected.toString(Qt::ISODate), number});
            st.run();
        }
    }
    return number;
}

void setUpCreditor(TempAdministration& adm, bool frst = false)
{
    CreditorSettings settings;
    settings.name = QStringLiteral("Muziekvereniging Crescendo");
    settings.iban = QStringLiteral("NL44RABO0123456789");
    settings.creditorId = QStringLiteral("NL88ZZZ403419740000");
    settings.firstUsesFrst = frst;
    QVERIFY(settings.save(adm.data.Database1));
}

// Returns false both when the flag is 0 and when no member has that number.
bool flag(TempAdministration& adm, int number, int month)
{
    Statement st(adm.data.Database1.handle(),
                 QStringLiteral("SELECT \"%1\" FROM leden WHERE LidNr = ?")
                     .arg(CollectionMonths::flagField(month)));
    st.bind(1, number);
    return st.step() && st.columnInt64(0) != 0;
}

// Returns -1 when the query yields no row, which a COUNT(*) never does, so -1 points at a broken
// query.
int count(TempAdministration& adm, const QString& sql)
{
    Statement st(adm.data.Database1.handle(), sql);
    return st.step() ? int(st.columnInt64(0)) : -1;
}

// Gives every run the same dates. now pins the run's timestamp to 10:00 on Today.
CollectionRun::Request request(const QList<int>& months)
{
    CollectionRun::Request request;
    request.months = months;
    request.collectionDate = CollectionDate;
    request.today = Today;
    request.now = QDateTime(Today, QTime(10, 0));
    request.associationName = QStringLiteral("Crescendo");
    return request;
}

// A failed selection only logs its error and returns the plan as select left it. Callers therefore
// see a failure as an unexpected plan.
CollectionPlan select(TempAdministration& adm, const QList<int>& months,
                      const QDate& date = CollectionDate)
{
    CollectionPlan plan;
    const Result selected =
        CollectionSelection(adm.data.Database1, CreditorSettings::load(adm.data.Database1, {}))
            .select(months, date, Today, &plan);
    if (!selected)
        qWarning("%s", qPrintable(selected.error));
    return plan;
}
} // namespace

class TestCollectionRun : public QObject
{
    Q_OBJECT
private slots:
    void amountsPerMemberFromFlags_data();
    void amountsPerMemberFromFlags();
    void mandateLapsesAfter36MonthsUnused_data();
    void mandateLapsesAfter36MonthsUnused();
    void membersLeftOutWithTheirReason();
    void collectionDateWithinTheLeadTimeIsRefused();
    void frstOnlyWhenAskedAndNeverUsed();
    void runBooksFlagsAndFileAsOne();
    void secondRunForTheSameMonthCollectsNobody();
    void fileThatCannotBeWrittenBooksNothing();
    void cancelRestoresBooksAndFlags();
    void cancelRefusedOnceAReceivableIsPaid();
    void arrearsUpToTheChosenMonth();
    void preNotificationPlaceholdersAreMerged();
    void amendmentSinceTheLastCollection_data();
    void amendmentSinceTheLastCollection();
    void mandateReferenceIsSentAsStored_data();
    void mandateReferenceIsSentAsStored();
    void storedReferencesThatWouldChangeAreListedOnce();
};

// Paid months are dropped from the chosen ones, and each remaining month costs monthly, counted in
// cents. With nothing paid, 3 × 12.50 = 37.50 gives 3750. With month 2 paid, months 1 and 3 give
// 2500. Paid months outside the choice change nothing: 1 × 7.33 gives 733.
void TestCollectionRun::amountsPerMemberFromFlags_data()
{
    QTest::addColumn<QList<int>>("paid");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<double>("monthly");
    QTest::addColumn<QList<int>>("months");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("nothing paid") << QList<int>{} << QList<int>{1, 2, 3} << 12.5
                                  << QList<int>{1, 2, 3} << qint64(3750);
    QTest::newRow("one paid") << QList<int>{2} << QList<int>{1, 2, 3} << 12.5 << QList<int>{1, 3}
                              << qint64(2500);
    QTest::newRow("paid outside the choice")
        << QList<int>{4, 5} << QList<int>{3} << 7.33 << QList<int>{3} << qint64(733);
}

void TestCollectionRun::amountsPerMemberFromFlags()
{
    QFETCH(QList<int>, paid);
    QFETCH(QList<int>, chosen);
    QFETCH(double, monthly);
    QFETCH(QList<int>, months);
    QFETCH(qint64, cents);
    TempAdministration adm;
    setUpCreditor(adm);
    MemberSetup setup{QStringLiteral("Jansen")};
    setup.paid = paid;
    setup.monthly = monthly;
    addMember(adm, setup);
    const CollectionPlan plan = select(adm, chosen);
    QCOMPARE(plan.collect.size(), 1);
    QCOMPARE(plan.collect.first().months, months);
    QCOMPARE(plan.collect.first().amountCents, cents);
}

// Lapse is measured against the collection date of 20 March 2026. A last collection on 20 March
// 2023 is exactly 36 months back and has lapsed; one on 21 March 2023 has not. A mandate never
// used counts from its signing date, so one signed 1 March 2023 has lapsed as well.
void TestCollectionRun::mandateLapsesAfter36MonthsUnused_data()
{
    QTest::addColumn<QDate>("signedOn");
    QTest::addColumn<QDate>("lastCollected");
    QTest::addColumn<bool>("lapsed");
    QTest::newRow("used a month ago") << QDate(2020, 1, 1) << QDate(2026, 2, 20) << false;
    QTest::newRow("unused a day short of 36 months")
        << QDate(2020, 1, 1) << QDate(2023, 3, 21) << false;
    QTest::newRow("unused 36 months") << QDate(2020, 1, 1) << QDate(2023, 3, 20) << true;
    QTest::newRow("never used, signed 3 years ago") << QDate(2023, 3, 1) << QDate() << true;
    QTest::newRow("never used, signed last year") << QDate(2025, 6, 1) << QDate() << false;
}

void TestCollectionRun::mandateLapsesAfter36MonthsUnused()
{
    QFETCH(QDate, signedOn);
    QFETCH(QDate, lastCollected);
    QFETCH(bool, lapsed);
    Mandate mandate;
    mandate.signedOn = signedOn;
    mandate.lastCollected = lastCollected;
    // Only the two dates are set here: hasLapsed decides from the mandate and the collection date,
    // without a database.
    QCOMPARE(CollectionSelection::hasLapsed(mandate, CollectionDate), lapsed);
}

// Adds one member per reason, in the order they are added, and leftOut keeps that order. Dijk's
// last collection in January 2022 is more than 36 months before the collection date. Only Faber,
// with a valid mandate signed in 2024 and month 3 unpaid, is collected.
void TestCollectionRun::membersLeftOutWithTheirReason()
{
    TempAdministration adm;
    setUpCreditor(adm);
    MemberSetup none{QStringLiteral("Aarts")};
    none.mandate = false;
    MemberSetup inactive{QStringLiteral("Bakker")};
    inactive.active = false;
    MemberSetup wrong{QStringLiteral("Claes")};
    wrong.iban = WrongIban;
    MemberSetup lapsed{QStringLiteral("Dijk")};
    lapsed.lastCollected = QDate(2022, 1, 1);
    MemberSetup paid{QStringLiteral("Eck")};
    paid.paid = {3};
    MemberSetup good{QStringLiteral("Faber")};
    for (const MemberSetup& setup : {none, inactive, wrong, lapsed, paid, good})
        QVERIFY(addMember(adm, setup) > 0);
    const CollectionPlan plan = select(adm, {3});
    QCOMPARE(plan.collect.size(), 1);
    QCOMPARE(plan.collect.first().surname, QStringLiteral("Faber"));
    QStringList reasons;
    for (const CollectionItem& item : plan.leftOut)
        reasons << item.surname + QLatin1Char(':') + item.reason;
    QCOMPARE(reasons, (QStringList{QStringLiteral("Aarts:geen machtiging"),
                                   QStringLiteral("Bakker:machtiging niet actief"),
                                   QStringLiteral("Claes:ongeldige IBAN"),
                                   QStringLiteral("Dijk:machtiging 36 maanden niet gebruikt"),
                                   QStringLiteral("Eck:niets onbetaald")}));
}

void TestCollectionRun::collectionDateWithinTheLeadTimeIsRefused()
{
    TempAdministration adm;
    setUpCreditor(adm); // 5 days of lead time
    CollectionPlan plan;
    const CollectionSelection selection(adm.data.Database1,
                                        CreditorSettings::load(adm.data.Database1, {}));
    // Five business days: Saturday 7 March is neither allowed nor counted.
    const Result early = selection.select({3}, Today.addDays(4), Today, &plan);
    // Today.addDays(4) is Friday 6 March. Counting Tuesday to Friday and then Monday, the earliest
    // allowed date is Monday 9 March, and the error names that date.
    QVERIFY(!early);
    QVERIFY2(early.error.contains(QStringLiteral("09-03-2026")), qPrintable(early.error));
    // Today.addDays(5) is that Saturday and is refused. Seven days on is Monday 9 March, which
    // passes.
    QVERIFY(!selection.select({3}, Today.addDays(5), Today, &plan));
    QVERIFY(selection.select({3}, Today.addDays(7), Today, &plan));
    // Choosing no months is refused even on a valid date.
    QVERIFY(!selection.select({}, CollectionDate, Today, &plan));
}

// With firstUsesFrst on, only the member never collected gets FRST, while Oud, collected in
// January, gets RCUR. Once the setting is saved off, the same new member goes out as RCUR.
void TestCollectionRun::frstOnlyWhenAskedAndNeverUsed()
{
    TempAdministration adm;
    setUpCreditor(adm, true);
    addMember(adm, {QStringLiteral("Nieuw")});
    MemberSetup used{QStringLiteral("Oud")};
    used.lastCollected = QDate(2026, 1, 20);
    addMember(adm, used);
    const CollectionPlan plan = select(adm, {3});
    QCOMPARE(plan.collect.size(), 2);
    QCOMPARE(plan.collect.at(0).sequence, DirectDebitSequence::First);
    QCOMPARE(plan.collect.at(1).sequence, DirectDebitSequence::Recurring);
    setUpCreditor(adm, false);
    QCOMPARE(select(adm, {3}).collect.at(0).sequence, DirectDebitSequence::Recurring);
}

// Jansen owes 10 for each of months 2 and 3, so 20, and Klaassen is left out for his IBAN. Visser
// has paid month 2, so he owes only 7.50 for month 3. That makes 27.50 in all, booked as income on
// 701 and receivable on 211, with two receivables and two collection lines.
void TestCollectionRun::runBooksFlagsAndFileAsOne()
{
    TempAdministration adm;
    setUpCreditor(adm);
    const int jansen = addMember(adm, {QStringLiteral("Jansen")});
    MemberSetup wrong{QStringLiteral("Klaassen")};
    wrong.iban = WrongIban;
    const int klaassen = addMember(adm, wrong);
    MemberSetup half{QStringLiteral("Visser")};
    half.paid = {2};
    half.monthly = 7.5;
    const int visser = addMember(adm, half);
    const QString fileName = adm.dir.filePath(QStringLiteral("incasso.xml"));
    CollectionPlan plan;
    int runId = 0;
    CollectionRun run(adm.data, adm.ledger);
    // The plan and the run id are returned through the pointers, and the run id is used below to
    // find the run's collection lines.
    const Result made = run.make(request({2, 3}), fileName, &plan, &runId);
    QVERIFY2(made, qPrintable(made.error));
    QVERIFY(QFile::exists(fileName));
    QCOMPARE(adm.ledger.balance(211), 27.5);
    QCOMPARE(adm.ledger.balance(701), -27.5);
    QCOMPARE(adm.data.ontvangentabel.unfilteredCount(), 2);
    // The receivable's description carries 03-2026 and the surname. Its amount is Jansen's 20 for
    // both months together, not one row per month.
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM teontvangen WHERE Omschrijving = "
                                       "'Incasso 03-2026 Jansen' AND Bedrag = 20")),
             1);
    QVERIFY(flag(adm, jansen, 2) && flag(adm, jansen, 3) && flag(adm, visser, 3));
    QVERIFY(!flag(adm, klaassen, 2) && !flag(adm, jansen, 4));
    QCOMPARE(
        count(adm,
              QStringLiteral("SELECT COUNT(*) FROM incassoregels WHERE RunId = %1").arg(runId)),
        2);
    // Neither collected mandate had been used before, so the run sets both first and last
    // collection to the collection date.
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM machtigingen WHERE "
                                       "LaatsteIncasso = '2026-03-20' AND EersteIncasso = "
                                       "'2026-03-20'")),
             2);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // CtrlSum is the file's total with two decimals: 10 + 10 + 7.50 = 27.50.
    QVERIFY(xml.contains("<CtrlSum>27.50</CtrlSum>"));
    QVERIFY(xml.contains("<EndToEndId>LID1-202602-03</EndToEndId>"));
    // The remittance text names Jansen's months in one line with the creditor's name as saved in
    // its settings.
    QVERIFY(xml.contains("<Ustrd>Contributie februari, maart 2026 Muziekvereniging "
                         "Crescendo</Ustrd>"));
    const QList<CollectionRunRecord> runs = CollectionRun::runs(adm.data);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().months, (QList<int>{2, 3}));
    QCOMPARE(runs.first().count, 2);
    // The run record's message id appears in the file. The returns test builds the bank's batch id
    // from this message id.
    QVERIFY(xml.contains(runs.first().messageId.toLatin1()));
}

// The run itself holds month 3 as collected, apart from the member's flag. Clearing Mrt by hand
// still leaves nobody to select, the second make fails without writing b.xml, and 211 keeps only
// the first run's 10.
void TestCollectionRun::secondRunForTheSameMonthCollectsNobody()
{
    TempAdministration adm;
    setUpCreditor(adm);
    const int jansen = addMember(adm, {QStringLiteral("Jansen")});
    CollectionRun run(adm.data, adm.ledger);
    QVERIFY(run.make(request({3}), adm.dir.filePath(QStringLiteral("a.xml"))));
    // Even with the flag cleared by hand the run still holds the month.
    Statement clear(adm.data.Database1.handle(),
                    QStringLiteral("UPDATE leden SET \"Mrt\" = 0 WHERE LidNr = ?"));
    QVERIFY(clear.bindAll({jansen}) && clear.run());
    QCOMPARE(select(adm, {3}).collect.size(), 0);
    const Result again = run.make(request({3}), adm.dir.filePath(QStringLiteral("b.xml")));
    QVERIFY(!again);
    QVERIFY(!QFile::exists(adm.dir.filePath(QStringLiteral("b.xml"))));
    QCOMPARE(adm.ledger.balance(211), 10.0);
}

// A path inside a directory that does not exist makes writing fail. Nothing the run would book,
// flag or record may then exist, so file and booking succeed or fail together.
void TestCollectionRun::fileThatCannotBeWrittenBooksNothing()
{
    TempAdministration adm;
    setUpCreditor(adm);
    const int jansen = addMember(adm, {QStringLiteral("Jansen")});
    CollectionRun run(adm.data, adm.ledger);
    const Result made =
        run.make(request({3}), adm.dir.filePath(QStringLiteral("geen/map/incasso.xml")));
    QVERIFY(!made);
    QVERIFY(made.error.contains(QStringLiteral("kan niet worden geschreven")));
    QCOMPARE(adm.ledger.balance(211), 0.0);
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 0);
    QCOMPARE(adm.data.ontvangentabel.unfilteredCount(), 0);
    QVERIFY(!flag(adm, jansen, 3));
    QCOMPARE(count(adm, QStringLiteral("SELECT COUNT(*) FROM incassoruns")), 0);
}

// Cancelling reverses the run with correcting journal lines instead of deleting them. It removes
// the receivables and flags and marks the run cancelled. Jansen's mandate, unused before the run,
// has its first and last collection dates emptied again.
void TestCollectionRun::cancelRestoresBooksAndFlags()
{
    TempAdministration adm;
    setUpCreditor(adm);
    const int jansen = addMember(adm, {QStringLiteral("Jansen")});
    MemberSetup earlier{QStringLiteral("Visser")};
    earlier.lastCollected = QDate(2026, 1, 20);
    const int visser = addMember(adm, earlier);
    CollectionRun run(adm.data, adm.ledger);
    int runId = 0;
    QVERIFY(run.make(request({3}), adm.dir.filePath(QStringLiteral("a.xml")), nullptr, &runId));
    const Result cancelled = run.cancel(runId, Today, false);
    QVERIFY2(cancelled, qPrintable(cancelled.error));
    QCOMPARE(adm.ledger.balance(211), 0.0);
    QCOMPARE(adm.ledger.balance(701), 0.0);
    QCOMPARE(adm.data.ontvangentabel.unfilteredCount(), 0);
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 4); // two lines, two corrections
    QVERIFY(!flag(adm, jansen, 3) && !flag(adm, visser, 3));
    QCOMPARE(CollectionRun::runs(adm.data).first().status, QStringLiteral("geannuleerd"));
    Mandate mandate;
    QVERIFY(MandateStore(adm.data.Database1).load(jansen, mandate));
    QVERIFY(!mandate.firstUsed.isValid() && !mandate.lastCollected.isValid());
    // A cancelled run cannot be cancelled a second time.
    QVERIFY(!run.cancel(runId, Today, false));
    // The months can be collected again.
    QCOMPARE(select(adm, {3}).collect.size(), 2);
}

// Once one receivable is settled, the run is no longer wholly open. Cancel then refuses and
// changes nothing: no journal line, flag or status.
void TestCollectionRun::cancelRefusedOnceAReceivableIsPaid()
{
    TempAdministration adm;
    setUpCreditor(adm);
    const int jansen = addMember(adm, {QStringLiteral("Jansen")});
    addMember(adm, {QStringLiteral("Visser")});
    CollectionRun run(adm.data, adm.ledger);
    int runId = 0;
    QVERIFY(run.make(request({3}), adm.dir.filePath(QStringLiteral("a.xml")), nullptr, &runId));
    Table& open = adm.data.ontvangentabel;
    QVERIFY(open.first());
    // Settles whichever receivable first() lands on; the refusal below does not depend on whose it
    // is.
    QVERIFY(adm.ledger.SettleReceivable(open.currentRowId(), 4));
    const int lines = adm.data.journaaltabel.unfilteredCount();
    const Result cancelled = run.cancel(runId, Today, false);
    QVERIFY(!cancelled);
    QVERIFY2(cancelled.error.contains(QStringLiteral("niet meer helemaal open")),
             qPrintable(cancelled.error));
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), lines);
    QVERIFY(flag(adm, jansen, 3));
    QCOMPARE(CollectionRun::runs(adm.data).first().status, QStringLiteral("actief"));
}

// No creditor is set up here. Aarts paid January, so owes months 2 and 3 at 5, which is 10. Bakker
// has no mandate and a contribution of "12,50" with a decimal comma, so owes 3 × 12.50 = 37.50.
// Claes paid all three months. Dijk's "erelid" is not an amount, so he is not listed. The total is
// 47.50 over 2 + 3 = 5 months.
void TestCollectionRun::arrearsUpToTheChosenMonth()
{
    TempAdministration adm;
    MemberSetup a{QStringLiteral("Aarts")};
    a.paid = {1};
    a.monthly = 5;
    MemberSetup b{QStringLiteral("Bakker")};
    b.mandate = false;
    b.contribution = QStringLiteral("12,50");
    MemberSetup c{QStringLiteral("Claes")};
    c.paid = {1, 2, 3};
    MemberSetup d{QStringLiteral("Dijk")};
    d.mandate = false;
    d.contribution = QStringLiteral("erelid");
    for (const MemberSetup& setup : {a, b, c, d})
        addMember(adm, setup);
    QList<ArrearsLine> lines;
    QVERIFY(ArrearsOverview::compute(adm.data.Database1, 3, nullptr, &lines));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).months, (QList<int>{2, 3}));
    QCOMPARE(lines.at(0).due(), 10.0);
    QCOMPARE(lines.at(1).name, QStringLiteral("Bakker"));
    QCOMPARE(lines.at(1).due(), 37.5);
    QCOMPARE(ArrearsOverview::total(lines), 47.5);
    QCOMPARE(ArrearsOverview::monthCount(lines), 5);
    // Passing a set of row ids limits the overview to those members. Bakker's row alone leaves one
    // line.
    const QSet<qint64> only{lines.at(1).rowId};
    QVERIFY(ArrearsOverview::compute(adm.data.Database1, 3, &only, &lines));
    QCOMPARE(lines.size(), 1);
}

// The run's announcement supplies the collection values per member number. Placeholders are
// matched in either case, since <LIDNR> and <lidnr> both resolve.
void TestCollectionRun::preNotificationPlaceholdersAreMerged()
{
    TempAdministration adm;
    setUpCreditor(adm);
    addMember(adm, {QStringLiteral("Jansen")});
    CollectionRun run(adm.data, adm.ledger);
    int runId = 0;
    QVERIFY(run.make(request({3}), adm.dir.filePath(QStringLiteral("a.xml")), nullptr, &runId));
    MergeExtras extras = CollectionRun::announcement(adm.data, runId);
    // Key 1 is Jansen's member number, so the hand-set arrears text lands on his row.
    extras.members[1].arrears = QStringLiteral("januari: € 10.00");
    QVERIFY(adm.data.ledentabel.first());
    QTextDocument document;
    document.setPlainText(QStringLiteral("<naam> <LIDNR> <incassobedrag> <incassodatum> "
                                         "<machtigingskenmerk> <incassant> <achterstand>"));
    // Expected: amount 10.00 with the euro sign, the date as day-month-year, mandate reference
    // LID1 and the creditor id as saved.
    MemberMerge::mergeInto(document, adm.data.ledentabel, extras);
    QCOMPARE(document.toPlainText(),
             QString::fromUtf8("Jansen 1 € 10.00 20-03-2026 LID1 NL88ZZZ403419740000 "
                               "januari: € 10.00"));
    // Without a window's extras only the number is known.
    document.setPlainText(QStringLiteral("<lidnr>/<incassobedrag>/<achterstand>"));
    MemberMerge::mergeInto(document, adm.data.ledentabel);
    QCOMPARE(document.toPlainText(), QStringLiteral("1//"));
    QCOMPARE(MemberMerge::collectionPlaceholders().size(), 6);
}

// lastReference and lastIban are what the previous collection sent. The expected MndtRltdInf
// carries an amendment only for what changed: OrgnlMndtId for an old reference, OrgnlDbtrAcct for
// an old account at the same bank, and OrgnlDbtrAgt for another bank, which also turns the
// sequence into FRST. With no previous collection nothing is amended.
void TestCollectionRun::amendmentSinceTheLastCollection_data()
{
    QTest::addColumn<QString>("lastReference");
    QTest::addColumn<QString>("lastIban");
    QTest::addColumn<QString>("amendment"); // what the file says between its MndtRltdInf tags
    QTest::addColumn<QString>("sequence");
    const QString signature =
        QStringLiteral("<MndtId>LID1</MndtId><DtOfSgntr>2024-01-15</DtOfSgntr>");
    QTest::newRow("nothing changed")
        << QStringLiteral("LID1") << GoodIban << signature << QStringLiteral("RCUR");
    QTest::newRow("never collected")
        << QString() << QString() << signature << QStringLiteral("RCUR");
    QTest::newRow("reference changed")
        << QStringLiteral("OUD-7") << GoodIban
        << signature + QStringLiteral("<AmdmntInd>true</AmdmntInd><AmdmntInfDtls><OrgnlMndtId>"
                                      "OUD-7</OrgnlMndtId></AmdmntInfDtls>")
        << QStringLiteral("RCUR");
    // The old IBAN has the same bank code as GoodIban, so only the old account is reported and the
    // sequence stays RCUR.
    QTest::newRow("other account at the same bank")
        << QStringLiteral("LID1") << QStringLiteral("NL02ABNA0123456789")
        << signature + QStringLiteral("<AmdmntInd>true</AmdmntInd><AmdmntInfDtls><OrgnlDbtrAcct>"
                                      "<Id><IBAN>NL02ABNA0123456789</IBAN></Id></OrgnlDbtrAcct>"
                                      "</AmdmntInfDtls>")
        << QStringLiteral("RCUR");
    // The old IBAN has another bank code, so it is reported as a changed debtor agent and
    // collected as FRST.
    QTest::newRow("moved to another bank")
        << QStringLiteral("LID1") << QStringLiteral("NL36INGB0007654321")
        << signature + QStringLiteral("<AmdmntInd>true</AmdmntInd><AmdmntInfDtls><OrgnlDbtrAgt>"
                                      "<FinInstnId><Othr><Id>SMNDA</Id></Othr></FinInstnId>"
                                      "</OrgnlDbtrAgt></AmdmntInfDtls>")
        << QStringLiteral("FRST");
    QTest::newRow("reference and bank changed")
        << QStringLiteral("OUD-7") << QStringLiteral("NL36INGB0007654321")
        << signature + QStringLiteral("<AmdmntInd>true</AmdmntInd><AmdmntInfDtls><OrgnlMndtId>"
                                      "OUD-7</OrgnlMndtId><OrgnlDbtrAgt><FinInstnId><Othr><Id>"
                                      "SMNDA</Id></Othr></FinInstnId></OrgnlDbtrAgt>"
                                      "</AmdmntInfDtls>")
        << QStringLiteral("FRST");
}

void TestCollectionRun::amendmentSinceTheLastCollection()
{
    QFETCH(QString, lastReference);
    QFETCH(QString, lastIban);
    QFETCH(QString, amendment);
    QFETCH(QString, sequence);
    TempAdministration adm;
    setUpCreditor(adm);
    MemberSetup setup{QStringLiteral("Jansen")};
    // A previous collection date is set only with a previous reference. The never-collected row
    // therefore stays unused and goes out as RCUR, because this creditor has firstUsesFrst off.
    if (!lastReference.isEmpty())
        setup.lastCollected = QDate(2026, 1, 20);
    const int jansen = addMember(adm, setup);
    Statement last(adm.data.Database1.handle(),
                   QStringLiteral("UPDATE machtigingen SET LaatsteKenmerk = ?, LaatsteIban = ? "
                                  "WHERE LidNr = ?"));
    // Empty strings are stored as NULL, the state of a mandate that was never collected.
    QVERIFY(last.bindAll({lastReference.isEmpty() ? QVariant() : QVariant(lastReference),
                          lastIban.isEmpty() ? QVariant() : QVariant(lastIban), jansen}) &&
            last.run());
    CollectionRun run(adm.data, adm.ledger);
    const QString fileName = adm.dir.filePath(QStringLiteral("a.xml"));
    const Result made = run.make(request({3}), fileName);
    QVERIFY2(made, qPrintable(made.error)); // validated against the schema before writing
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // The file is checked again against the schema here, independently of the check make performs
    // before writing.
    QVERIFY(XmlSchemaCheck(XmlSchemaCheck::Pain008Schema).check(xml));
    QString compact = QString::fromUtf8(xml);
    // Whitespace between tags is removed so the expected fragment matches however the writer
    // indents.
    compact.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    QVERIFY2(compact.contains(QStringLiteral("<MndtRltdInf>%1</MndtRltdInf>").arg(amendment)),
             qPrintable(compact));
    QVERIFY(compact.contains(QStringLiteral("<SeqTp>%1</SeqTp>").arg(sequence)));
    // What was collected now is what the next collection compares with.
    Statement st(adm.data.Database1.handle(),
                 QStringLiteral("SELECT LaatsteKenmerk, LaatsteIban FROM machtigingen"));
    QVERIFY(st.step());
    QCOMPARE(st.column(0).toString(), QStringLiteral("LID1"));
    QCOMPARE(st.column(1).toString(), GoodIban);
    // Month 4 is still open, so a second run can show that the amendment is not repeated once the
    // stored values match.
    QVERIFY(!select(adm, {4}).collect.isEmpty());
    const QString second = adm.dir.filePath(QStringLiteral("b.xml"));
    QVERIFY(run.make(request({4}), second));
    QFile again(second);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(!again.readAll().contains("AmdmntInd"));
}

// Lists what MandateStore::save accepts as a reference. Up to 35 characters from the listed set
// are allowed, with no spaces, no slash at either end and no two slashes in a row. Accents and
// underscores are refused.
void TestCollectionRun::mandateReferenceIsSentAsStored_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << QStringLiteral("LID3") << true;
    QTest::newRow("every sign the bank takes") << QStringLiteral("A-1/b?c:(d).e,f'g+h") << true;
    QTest::newRow("35 characters") << QString(35, u'X') << true;
    QTest::newRow("36 characters") << QString(36, u'X') << false;
    QTest::newRow("a space") << QStringLiteral("LID 3") << false;
    QTest::newRow("a trailing space") << QStringLiteral("LID3 ") << false;
    QTest::newRow("leading slash") << QStringLiteral("/LID3") << false;
    QTest::newRow("trailing slash") << QStringLiteral("LID3/") << false;
    QTest::newRow("double slash") << QStringLiteral("LID//13") << false;
    QTest::newRow("an accent") << QStringLiteral("LIDÉ3") << false;
    QTest::newRow("an underscore") << QStringLiteral("LID_3") << false;
}

// An accepted reference must reach the file and the announcement exactly as stored. A refused one
// fails the save with an error naming the reference field.
void TestCollectionRun::mandateReferenceIsSentAsStored()
{
    QFETCH(QString, reference);
    QFETCH(bool, accepted);
    TempAdministration adm;
    setUpCreditor(adm);
    const int jansen = addMember(adm, {QStringLiteral("Jansen")});
    Mandate mandate;
    QVERIFY(MandateStore(adm.data.Database1).load(jansen, mandate));
    // The mandate is loaded first so that only its reference changes before saving.
    mandate.id = reference;
    const Result saved = MandateStore(adm.data.Database1).save(mandate);
    QCOMPARE(bool(saved), accepted);
    if (!accepted) {
        QVERIFY2(saved.error.contains(QStringLiteral("machtigingskenmerk")),
                 qPrintable(saved.error));
        return;
    }
    CollectionRun run(adm.data, adm.ledger);
    int runId = 0;
    const QString fileName = adm.dir.filePath(QStringLiteral("a.xml"));
    QVERIFY(run.make(request({3}), fileName, nullptr, &runId));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(("<MndtId>" + reference + "</MndtId>").toUtf8()));
    QCOMPARE(CollectionRun::announcement(adm.data, runId).members.value(jansen).mandateId,
             reference);
}

// Raw SQL writes a reference that save would refuse. referencesToChange proposes LID/13, dropping
// the outer slashes and folding the double slash. referencesNotice reports it on the first call
// and returns empty on the next. Selection leaves Jansen out with the proposal in the reason and
// still collects Visser.
void TestCollectionRun::storedReferencesThatWouldChangeAreListedOnce()
{
    TempAdministration adm;
    setUpCreditor(adm);
    const int jansen = addMember(adm, {QStringLiteral("Jansen")});
    addMember(adm, {QStringLiteral("Visser")});
    // Stored before references were checked.
    Statement old(adm.data.Database1.handle(),
                  QStringLiteral("UPDATE machtigingen SET Kenmerk = '/LID//13/' WHERE LidNr = ?"));
    QVERIFY(old.bindAll({jansen}) && old.run());
    MandateStore store(adm.data.Database1);
    const QList<MandateStore::Reference> changed = store.referencesToChange();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().proposed, QStringLiteral("LID/13"));
    QCOMPARE(store.referencesNotice(), QStringLiteral("lid 1: \"/LID//13/\" wordt LID/13"));
    QCOMPARE(store.referencesNotice(), QString());
    // Never sent in another form than stored: left out until it is put right.
    const CollectionPlan plan = select(adm, {3});
    QCOMPARE(plan.collect.size(), 1);
    QCOMPARE(plan.leftOut.first().reason,
             QStringLiteral("machtigingskenmerk niet geldig voor de bank (voorstel: LID/13)"));
}

QTEST_MAIN(TestCollectionRun)
#include "test_collection_run.moc"
