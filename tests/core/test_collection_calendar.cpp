// The days a SEPA Core collection can be executed: TARGET2 business days, for the collection
// date and for the lead time alike.
#include "core/collection/collection_calendar.h"

#include <QtTest>

// Checks the calendar's static functions against fixed dates: which days are open, the next open
// day, the earliest date after a lead time, the proposed date, and the text of a refusal.
class TestCollectionCalendar : public QObject
{
    Q_OBJECT
private slots:
    void businessDays_data();
    void businessDays();
    void leadTimeCountsBusinessDays_data();
    void leadTimeCountsBusinessDays();
    void closedDateIsRefusedNamingTheNextOne_data();
    void closedDateIsRefusedNamingTheNextOne();
};

void TestCollectionCalendar::businessDays_data()
{
    // Each row gives a date, whether it is a business day, and the first business day from that
    // date on; an open date is its own next business day. Good Friday and Easter Monday move with
    // Easter, as the 2027 row in March shows, while Ascension Day, Whit Monday and King's Day stay
    // open.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QDate>("next");
    QTest::newRow("Maundy Thursday 2026") << QDate(2026, 4, 2) << true << QDate(2026, 4, 2);
    QTest::newRow("Good Friday 2026") << QDate(2026, 4, 3) << false << QDate(2026, 4, 7);
    QTest::newRow("Easter Sunday 2026") << QDate(2026, 4, 5) << false << QDate(2026, 4, 7);
    QTest::newRow("Easter Monday 2026") << QDate(2026, 4, 6) << false << QDate(2026, 4, 7);
    QTest::newRow("Good Friday 2027, in March")
        << QDate(2027, 3, 26) << false << QDate(2027, 3, 30);
    QTest::newRow("Ascension Day is open") << QDate(2026, 5, 14) << true << QDate(2026, 5, 14);
    QTest::newRow("Whit Monday is open") << QDate(2026, 5, 25) << true << QDate(2026, 5, 25);
    QTest::newRow("King's Day is open") << QDate(2026, 4, 27) << true << QDate(2026, 4, 27);
    QTest::newRow("May Day on a Friday") << QDate(2026, 5, 1) << false << QDate(2026, 5, 4);
    QTest::newRow("May Day on a Saturday") << QDate(2027, 5, 1) << false << QDate(2027, 5, 3);
    QTest::newRow("24 December") << QDate(2026, 12, 24) << true << QDate(2026, 12, 24);
    QTest::newRow("Christmas on a Friday") << QDate(2026, 12, 25) << false << QDate(2026, 12, 28);
    // A closed day followed by an open one gives the very next day, here Tuesday after Boxing Day
    // on Monday.
    QTest::newRow("Boxing Day on a Monday") << QDate(2022, 12, 26) << false << QDate(2022, 12, 27);
    QTest::newRow("31 December") << QDate(2026, 12, 31) << true << QDate(2026, 12, 31);
    QTest::newRow("New Year on a Friday") << QDate(2027, 1, 1) << false << QDate(2027, 1, 4);
    QTest::newRow("New Year on a Monday") << QDate(2029, 1, 1) << false << QDate(2029, 1, 2);
    QTest::newRow("a Saturday") << QDate(2026, 3, 7) << false << QDate(2026, 3, 9);
    QTest::newRow("a Sunday") << QDate(2026, 3, 8) << false << QDate(2026, 3, 9);
}

void TestCollectionCalendar::businessDays()
{
    QFETCH(QDate, date);
    QFETCH(bool, open);
    QFETCH(QDate, next);
    QCOMPARE(CollectionCalendar::isBusinessDay(date), open);
    QCOMPARE(CollectionCalendar::nextBusinessDay(date), next);
}

void TestCollectionCalendar::leadTimeCountsBusinessDays_data()
{
    // The earliest date counts lead business days after the submission day and skips closed days.
    // From Wednesday 1 April 2026 with a lead of 2: Thursday 2 April is day one, Good Friday
    // through Easter Monday are skipped, and Tuesday 7 April is day two.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("lead");
    QTest::addColumn<QDate>("earliest");
    QTest::newRow("a plain week") << QDate(2026, 3, 2) << 5 << QDate(2026, 3, 9);
    QTest::newRow("over a weekend") << QDate(2026, 3, 5) << 2 << QDate(2026, 3, 9);
    QTest::newRow("over Easter") << QDate(2026, 4, 1) << 2 << QDate(2026, 4, 7);
    QTest::newRow("over May Day") << QDate(2026, 4, 29) << 2 << QDate(2026, 5, 4);
    // From Wednesday 23 December with 6: 24, 28, 29, 30 and 31 December count, Christmas and New
    // Year are skipped, and Monday 4 January is the sixth day.
    QTest::newRow("over Christmas and New Year") << QDate(2026, 12, 23) << 6 << QDate(2027, 1, 4);
    // A Sunday submission counts from Monday as day zero, so one business day ends on Tuesday.
    QTest::newRow("submitted on a Sunday") << QDate(2026, 3, 8) << 1 << QDate(2026, 3, 10);
}

void TestCollectionCalendar::leadTimeCountsBusinessDays()
{
    QFETCH(QDate, today);
    QFETCH(int, lead);
    QFETCH(QDate, earliest);
    QCOMPARE(CollectionCalendar::earliest(today, lead), earliest);
    // check accepts the earliest date and refuses the day before, so earliest is the exact
    // boundary.
    QVERIFY(CollectionCalendar::check(earliest, today, lead));
    QVERIFY(!CollectionCalendar::check(earliest.addDays(-1), today, lead));
    // The date the window proposes is allowed and keeps the two weeks of pre-notification.
    const QDate proposal = CollectionCalendar::proposal(today, lead);
    QVERIFY(CollectionCalendar::check(proposal, today, lead));
    // The proposal is the first business day on or after two weeks from today, and it must also
    // pass check.
    QVERIFY(proposal >= today.addDays(14));
    QCOMPARE(CollectionCalendar::nextBusinessDay(today.addDays(14)), proposal);
}

void TestCollectionCalendar::closedDateIsRefusedNamingTheNextOne_data()
{
    // check is called with submission on 2 March 2026 and a lead of 5, which makes the earliest
    // date 9 March, and every date here lies after it. Each is refused only for being closed, and
    // the message must name the next business day in dd-MM-yyyy form together with a fixed Dutch
    // phrase.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("named");
    QTest::newRow("Good Friday") << QDate(2026, 4, 3) << QStringLiteral("07-04-2026");
    QTest::newRow("Christmas") << QDate(2026, 12, 25) << QStringLiteral("28-12-2026");
    QTest::newRow("New Year") << QDate(2027, 1, 1) << QStringLiteral("04-01-2027");
    QTest::newRow("a Saturday") << QDate(2026, 3, 21) << QStringLiteral("23-03-2026");
}

void TestCollectionCalendar::closedDateIsRefusedNamingTheNextOne()
{
    QFETCH(QDate, date);
    QFETCH(QString, named);
    const Result refused = CollectionCalendar::check(date, QDate(2026, 3, 2), 5);
    QVERIFY(!refused);
    QVERIFY2(refused.error.contains(named), qPrintable(refused.error));
    QVERIFY2(refused.error.contains(QStringLiteral("geen incasso")), qPrintable(refused.error));
}

QTEST_MAIN(TestCollectionCalendar)
#include "test_collection_calendar.moc"
