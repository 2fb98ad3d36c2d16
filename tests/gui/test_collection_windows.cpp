/*
 * Drives the direct-debit collection run and the arrears window through the main window's buttons,
 * using four members whose cases differ, and checks the grids, bookings, paid flags and mailings
 * that follow. Each test builds a fresh SetupFixture and calls fourMembers before opening any
 * window. Answers for the file dialog and the message box are queued before the click that would
 * show them. The run window, paidCount and the arrears window are all checked against the current
 * month, so the expected month-dependent results follow the date the tests run on.
 */
#include "test_setup_fixture.h"

#include "core/collection/collection_calendar.h"
#include "core/collection/collection_months.h"
#include "core/collection/creditor_settings.h"
#include "core/collection/mandate_store.h"
#include "core/mail/member_merge.h"
#include "core/members/member_number.h"
#include "core/store/statement.h"
#include "gui/mail/mailing_window.h"
#include "gui/members/arrears_window.h"
#include "gui/members/collection_run_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>

// The collection run and the arrears as the treasurer uses them: through the main window's
// buttons, the file dialog answered in advance.
class TestCollectionWindows : public QObject
{
    Q_OBJECT

private:
    // Returns 1 to 12; the month check box, the paid flag column and the arrears month list are
    // all chosen by it.
    static int thisMonth() { return QDate::currentDate().month(); }

    // Adds one register row and, when mandate is true, saves a mandate for it. Returns the member
    // number, or 0 when the row could not be appended or posted, which callers check with > 0. The
    // register contribution is always "10,00"; monthly sets only the mandate's monthly amount, and
    // that amount is what the run collects (Visser's 12.5 makes the 22.5 total below).
    static int addMember(SetupFixture& fixture, const QString& name, const QString& iban,
                         bool mandate, double monthly = 10)
    {
        Table& members = fixture.data().ledentabel;
        if (!members.append())
            return 0;
        members.setValue(QStringLiteral("Naam"), name);
        members.setValue(QStringLiteral("BankGiro"), iban);
        members.setValue(QStringLiteral("Contributie"), QStringLiteral("10,00"));
        if (!members.post())
            return 0;
        // The number is looked up from the posted row's id, so it must come after post(); the
        // first member added gets number 1, as the announcement test expects for Jansen.
        const int number = MemberNumber::of(fixture.data().Database1, members.currentRowId());
        if (mandate) {
            Mandate proposal = MandateStore::proposal(number, QString(), QDate::currentDate());
            proposal.monthlyAmount = monthly;
            MandateStore(fixture.data().Database1).save(proposal);
        }
        return number;
    }

    // Jansen and Visser are collected; Klaassen has no mandate, Pietersen a wrong IBAN.
    static void fourMembers(SetupFixture& fixture)
    {
        // The creditor is saved before any member; its identifier is what the announcement test
        // later finds merged for <incassant> and in the mailing selection.
        CreditorSettings creditor;
        creditor.name = QStringLiteral("Muziekvereniging Crescendo");
        creditor.iban = QStringLiteral("NL44RABO0123456789");
        creditor.creditorId = QStringLiteral("NL88ZZZ403419740000");
        QVERIFY(creditor.save(fixture.data().Database1));
        const QString good = QStringLiteral("NL91ABNA0417164300");
        QVERIFY(addMember(fixture, QStringLiteral("Jansen"), good, true) > 0);
        QVERIFY(addMember(fixture, QStringLiteral("Klaassen"), good, false) > 0);
        // Pietersen's IBAN differs from the good one only in its last digit, and the run window
        // lists him under "ongeldige IBAN".
        QVERIFY(addMember(fixture, QStringLiteral("Pietersen"),
                          QStringLiteral("NL91ABNA0417164301"), true) > 0);
        QVERIFY(addMember(fixture, QStringLiteral("Visser"), good, true, 12.5) > 0);
    }

    // Counts members whose paid flag for the current month is 1, in the column
    // CollectionMonths::flagField names; -1 means the query gave no row, which never matches an
    // expected count.
    static int paidCount(SetupFixture& fixture)
    {
        Statement st(fixture.data().Database1.handle(),
                     QStringLiteral("SELECT COUNT(*) FROM leden WHERE \"%1\" = 1")
                         .arg(CollectionMonths::flagField(thisMonth())));
        return st.step() ? int(st.columnInt64(0)) : -1;
    }

    // Texts of one column, top to bottom; every cell in that column must hold an item, since each
    // item is dereferenced without a check.
    static QStringList column(QTableWidget* grid, int column)
    {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->item(row, column)->text();
        return texts;
    }

    // Opens the run window and makes the file, with the file name and the confirmation answered in
    // advance. The window is returned even if no file was written, so callers check the outcome
    // themselves.
    static CollectionRunWindow* makeRun(SetupFixture& fixture, const QString& fileName)
    {
        auto* window = fixture.open<CollectionRunWindow>("collectionRunButton");
        if (!window)
            return nullptr;
        FileDialog::setNextFileName(fileName);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        SetupFixture::click(window, "makeFileButton");
        return window;
    }

private slots:
    void runWritesTheFileAndBooksTheMembersCollected();
    void proposedDateIsAWeekdayAndDeliveryKeepsTheLeadTime();
    void secondRunForTheSameMonthCollectsNobody();
    void cancellingRestoresBooksAndFlags();
    void announcementMailsExactlyTheRunsMembers();
    void arrearsListAndReminderSelection();
};

void TestCollectionWindows::runWritesTheFileAndBooksTheMembersCollected()
{
    SetupFixture fixture;
    fourMembers(fixture);
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("incasso.xml"));
    auto* window = fixture.open<CollectionRunWindow>("collectionRunButton");
    QVERIFY(window);
    // The current month's box is ticked when the window opens, so the run covers this month
    // without any choice by the user.
    QVERIFY(SetupFixture::find<QCheckBox>(
                window, qPrintable(QStringLiteral("monthCheck%1").arg(thisMonth())))
                ->isChecked());
    auto* collect = SetupFixture::find<QTableWidget>(window, "collectGrid");
    auto* leftOut = SetupFixture::find<QTableWidget>(window, "leftOutGrid");
    // Only members with a mandate and a valid IBAN are to be collected; the other two appear in
    // the left-out grid, with column 2 giving the reason.
    QCOMPARE(column(collect, 0), (QStringList{QStringLiteral("Jansen"), QStringLiteral("Visser")}));
    QCOMPARE(column(leftOut, 0),
             (QStringList{QStringLiteral("Klaassen"), QStringLiteral("Pietersen")}));
    QCOMPARE(column(leftOut, 2),
             (QStringList{QStringLiteral("geen machtiging"), QStringLiteral("ongeldige IBAN")}));
    FileDialog::setNextFileName(fileName);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "makeFileButton");
    // On failure the last message text is printed, since that is where a refused run would explain
    // itself.
    QVERIFY2(QFile::exists(fileName), qPrintable(MessageBox::lastText()));
    // Account 211 receives both collected amounts: Jansen's 10 plus Visser's 12.5 gives 22.5, with
    // one open item and one paid flag per collected member.
    QCOMPARE(fixture.saldo(211), 22.5);
    QCOMPARE(fixture.data().ontvangentabel.unfilteredCount(), 2);
    QCOMPARE(paidCount(fixture), 2);
    // The run appears as one row in the runs grid, and the collect grid is emptied.
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "runsGrid")->rowCount(), 1);
    QCOMPARE(collect->rowCount(), 0); // all collected now
}

void TestCollectionWindows::proposedDateIsAWeekdayAndDeliveryKeepsTheLeadTime()
{
    SetupFixture fixture;
    fourMembers(fixture);
    QTemporaryDir folder;
    auto* window = fixture.open<CollectionRunWindow>("collectionRunButton");
    QVERIFY(window);
    const QDate proposed = SetupFixture::find<QDateEdit>(window, "collectionDate")->date();
    const int lead = CreditorSettings::load(fixture.data().Database1, QString()).leadDays;
    // The proposed collection date must be a business day at least 14 calendar days ahead.
    QVERIFY2(CollectionCalendar::isBusinessDay(proposed), qPrintable(proposed.toString()));
    QVERIFY(proposed >= QDate::currentDate().addDays(14));

    FileDialog::setNextFileName(folder.filePath(QStringLiteral("incasso.xml")));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SetupFixture::click(window, "makeFileButton");
    // The file must be at the bank the lead time in business days before the collection date.
    const QDate deadline = CollectionCalendar::deliveryDeadline(proposed, lead);
    QVERIFY(CollectionCalendar::isBusinessDay(deadline));
    // Counting the lead time forward from the deadline must give back the proposed date, so
    // deadline and collection date agree in both directions.
    QCOMPARE(CollectionCalendar::earliest(deadline, lead), proposed);
    // The confirmation tells the treasurer to deliver before that deadline, written as dd-MM-yyyy.
    QVERIFY2(MessageBox::lastText().contains(
                 QStringLiteral("vóór %1").arg(deadline.toString(QStringLiteral("dd-MM-yyyy")))),
             qPrintable(MessageBox::lastText()));
}

void TestCollectionWindows::secondRunForTheSameMonthCollectsNobody()
{
    SetupFixture fixture;
    fourMembers(fixture);
    QTemporaryDir folder;
    auto* window = makeRun(fixture, folder.filePath(QStringLiteral("a.xml")));
    QVERIFY(window);
    // After one run the same window has nobody left to collect for this month, so the make-file
    // button is disabled.
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "collectGrid")->rowCount(), 0);
    QVERIFY(!SetupFixture::find<QAbstractButton>(window, "makeFileButton")->isEnabled());
    // Jansen and Visser now count as "niets onbetaald"; Klaassen and Pietersen keep their own
    // reasons.
    QCOMPARE(column(SetupFixture::find<QTableWidget>(window, "leftOutGrid"), 2)
                 .count(QStringLiteral("niets onbetaald")),
             2);
    // The balance still being 22.5 shows that nothing was booked a second time.
    QCOMPARE(fixture.saldo(211), 22.5);
}

void TestCollectionWindows::cancellingRestoresBooksAndFlags()
{
    SetupFixture fixture;
    fourMembers(fixture);
    QTemporaryDir folder;
    auto* window = makeRun(fixture, folder.filePath(QStringLiteral("a.xml")));
    QVERIFY(window);
    QCOMPARE(paidCount(fixture), 2);
    // Yes answers the cancel confirmation that the click brings up.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    SetupFixture::click(window, "cancelRunButton");
    // Cancelling undoes the run's bookings on 211 and 701, removes its open items and clears the
    // paid flags.
    QCOMPARE(fixture.saldo(211), 0.0);
    QCOMPARE(fixture.saldo(701), 0.0);
    QCOMPARE(fixture.data().ontvangentabel.unfilteredCount(), 0);
    QCOMPARE(paidCount(fixture), 0);
    auto* runs = SetupFixture::find<QTableWidget>(window, "runsGrid");
    // The run stays listed, with column 6 marking it cancelled, and both members are back in the
    // collect grid.
    QCOMPARE(runs->item(0, 6)->text(), QStringLiteral("geannuleerd"));
    QCOMPARE(SetupFixture::find<QTableWidget>(window, "collectGrid")->rowCount(), 2);
}

void TestCollectionWindows::announcementMailsExactlyTheRunsMembers()
{
    SetupFixture fixture;
    fourMembers(fixture);
    QTemporaryDir folder;
    auto* window = makeRun(fixture, folder.filePath(QStringLiteral("a.xml")));
    QVERIFY(window);
    // The announcement opens a mailing page as the current page and narrows the register table to
    // the run's members.
    SetupFixture::click(window, "announceButton");
    auto* mailing = qobject_cast<MailingWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(mailing);
    Table& members = fixture.data().ledentabel;
    QCOMPARE(members.recordCount(), 2);
    QStringList names;
    for (int row = 0; row < members.recordCount(); ++row) {
        QVERIFY(members.moveToRow(row));
        names << members.asString(QStringLiteral("Naam"));
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Jansen"), QStringLiteral("Visser")}));
    // What the message to Jansen says.
    QVERIFY(members.first());
    QTextDocument message;
    // Placeholders for name, member number, collected amount and creditor; for Jansen they merge
    // to his name, number 1, 10 in currency format and the creditor identifier.
    message.setPlainText(QStringLiteral("<naam> <lidnr> <incassobedrag> <incassant>"));
    MemberMerge::mergeInto(message, members, mailing->mailingSelection());
    QCOMPARE(message.toPlainText(),
             QStringLiteral("Jansen 1 %1 NL88ZZZ403419740000").arg(AmountFormat::currency(10)));
    QCOMPARE(mailing->mailingSelection().members.size(), 2);
    QCOMPARE(mailing->mailingSelection().creditorId, QStringLiteral("NL88ZZZ403419740000"));
    // Closing the mailing gives the whole register back.
    QVERIFY(mailing->closePage());
    QCOMPARE(members.recordCount(), 4);
    QVERIFY(mailing->mailingSelection().isEmpty());
}

void TestCollectionWindows::arrearsListAndReminderSelection()
{
    SetupFixture fixture;
    fourMembers(fixture);
    // Visser paid every month so far.
    Statement paid(
        fixture.data().Database1.handle(),
        QStringLiteral("UPDATE leden SET Jan=1, Feb=1, Mrt=1, Apr=1, Mei=1, Jun=1, "
                       "Jul=1, Aug=1, Sep=1, Okt=1, Nov=1, Dec=1 WHERE Naam = 'Visser'"));
    QVERIFY(paid.run());
    // The UPDATE bypasses the register table, which is told about the change so the arrears window
    // reads Visser as paid.
    fixture.data().ledentabel.rowsChangedExternally();
    auto* window = fixture.open<ArrearsWindow>("arrearsButton");
    QVERIFY(window);
    // The combo box is zero-based, so month m sits at index m - 1.
    QCOMPARE(SetupFixture::find<QComboBox>(window, "upToMonth")->currentIndex(), thisMonth() - 1);
    auto* grid = SetupFixture::find<QTableWidget>(window, "arrearsGrid");
    QCOMPARE(column(grid, 0), (QStringList{QStringLiteral("Jansen"), QStringLiteral("Klaassen"),
                                           QStringLiteral("Pietersen")}));
    // Each line holds one entry per month from January up to the current month, which makes
    // thisMonth() entries.
    QCOMPARE(window->lines().first().months.size(), thisMonth());
    // Typing "aa" in the name filter leaves only Klaassen, the one name that contains it.
    SetupFixture::typeText(window, "Edit2", QStringLiteral("aa"));
    QCOMPARE(column(grid, 0), (QStringList{QStringLiteral("Klaassen")}));
    // The reminder mailing takes only the members the filter left in the grid.
    SetupFixture::click(window, "reminderButton");
    auto* mailing = qobject_cast<MailingWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(mailing);
    Table& members = fixture.data().ledentabel;
    QCOMPARE(members.recordCount(), 1);
    QVERIFY(members.first());
    QCOMPARE(members.asString(QStringLiteral("Naam")), QStringLiteral("Klaassen"));
    const int klaassen = MemberNumber::of(fixture.data().Database1, members.currentRowId());
    QCOMPARE(mailing->mailingSelection().members.size(), 1);
    // Klaassen has paid no month, so his arrears text starts at "januari".
    QVERIFY(mailing->mailingSelection().members.value(klaassen).arrears.startsWith(
        QStringLiteral("januari")));
}

QTEST_MAIN(TestCollectionWindows)
#include "test_collection_windows.moc"
