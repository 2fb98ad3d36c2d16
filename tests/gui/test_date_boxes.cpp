/*
 * Checks the shared date box as a treasurer meets it in each entry window: a click and then typing
 * fills the day, Tab steps on through month and year, a double click selects the part under the
 * pointer, and the calendar pop-up is Dutch. DateFixture opens a window through its main-window
 * button in an active frame. The namespace helpers send keys to the focused widget and clicks to
 * the innermost widget, as real input would.
 */
#include "test_setup_fixture.h"

#include "gui/widgets/date_box.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QToolButton>

namespace {
struct DateFixture : SetupFixture
{
    // Opens the window through its main-window button, in an active frame so that clicks
    // and keys go where a treasurer's would.
    Page* openActive(const QString& button)
    {
        auto* window = open<Page>(qPrintable(button));
        if (!window)
            return nullptr;
        shell->frame().activateWindow();
        // Returns null when the frame does not become active, so a test fails at the open rather
        // than at its first key.
        return QTest::qWaitForWindowActive(&shell->frame()) ? window : nullptr;
    }
};

// The keys go to whatever holds the focus, as a keyboard's do.
void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}
// A click lands on the innermost widget under the pointer: here the box's text field.
void clickMiddle(QWidget* box)
{
    const QPoint middle = box->rect().center();
    // childAt finds the box's text field; falling back to the box itself covers a point with no
    // child under it.
    QWidget* target = box->childAt(middle);
    if (!target)
        target = box;
    // The point is converted into the target's own coordinates before the click.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(box, middle));
}
void tab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}
} // namespace

class TestDateBoxes : public QObject
{
    Q_OBJECT
private slots:
    void dateIsTypedAfterOneClick_data();
    void dateIsTypedAfterOneClick();
    void clickSelectsAPartWhole_data();
    void clickSelectsAPartWhole();
    void calendarIsDutch();
};

void TestDateBoxes::dateIsTypedAfterOneClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    // Each pair is a main-window button and the object name of a date box in the window it opens;
    // the opening balance window has two boxes.
    const std::pair<const char*, const char*> boxes[] = {
        {"incomeButton", "DateTimePicker2"},
        {"expensesButton", "DateTimePicker2"},
        {"receiptsButton", "DateTimePicker1"},
        {"paymentsButton", "DateTimePicker1"},
        {"crossPostingsButton", "DateTimePicker1"},
        {"inventoryPurchaseButton", "DateTimePicker1"},
        {"depreciationButton", "DateTimePicker1"},
        {"openingBalanceButton", "DateTimePicker1"},
        {"openingBalanceButton", "DateTimePicker2"},
        {"yearEndCloseButton", "DateTimePicker1"},
        {"journalButton", "DBDateEdit1"},
    };
    // Each row is named by its button and box, e.g. "incomeButton DateTimePicker2".
    for (const auto& [button, box] : boxes)
        QTest::addRow("%s %s", button, box)
            << QString::fromLatin1(button) << QString::fromLatin1(box);
}

void TestDateBoxes::dateIsTypedAfterOneClick()
{
    QFETCH(QString, button);
    QFETCH(QString, box);
    DateFixture fixture;
    // The journal's editor corrects the current line, so there must be one.
    QVERIFY(fixture.ledger().PostJournalEntry(101, 701, QStringLiteral("proef"), QDate(2024, 5, 17),
                                              10.0));
    Page* window = fixture.openActive(button);
    QVERIFY(window);
    // Every date box of the window is the shared one.
    for (QDateEdit* edit : window->findChildren<QDateEdit*>())
        QVERIFY2(qobject_cast<DateBox*>(edit), qPrintable(edit->objectName()));
    auto* date = window->findChild<DateBox*>(box);
    QVERIFY(date);
    QVERIFY(date->isEnabled());
    // A known start date, so every part the test types replaces a known value.
    date->setDate(QDate(2024, 5, 17));

    // One click in the middle, then "15", Tab, "03", Tab, "2025" must give 15-03-2025: the click
    // leaves the day ready to be typed over, and Tab moves to the next part rather than out of the
    // box.
    clickMiddle(date);
    QVERIFY(date->hasFocus());
    type(QStringLiteral("15"));
    tab();
    type(QStringLiteral("03"));
    tab();
    type(QStringLiteral("2025"));
    QCOMPARE(date->date(), QDate(2025, 3, 15));
    QCOMPARE(date->text(), QStringLiteral("15-03-2025"));
}

void TestDateBoxes::clickSelectsAPartWhole_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    // A single click, even on the year, leaves typing to the day, so "15" gives 15 May 2024.
    QTest::newRow("on the year") << "year" << false << "15" << QDate(2024, 5, 15);
    // QDateEdit takes a press on its frame for a step-down button a pop-up box does not have.
    QTest::newRow("on the frame") << "frame" << false << "15" << QDate(2024, 5, 15);
    // A double click selects the part under it, so "03" replaces the month and, in the next row,
    // "2025" the year.
    QTest::newRow("twice on the month") << "month" << true << "03" << QDate(2024, 3, 17);
    QTest::newRow("twice on the year") << "year" << true << "2025" << QDate(2025, 5, 17);
}

void TestDateBoxes::clickSelectsAPartWhole()
{
    QFETCH(QString, where);
    QFETCH(bool, twice);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    DateFixture fixture;
    Page* window = fixture.openActive(QStringLiteral("incomeButton"));
    QVERIFY(window);
    auto* box = window->findChild<DateBox*>(QStringLiteral("DateTimePicker2"));
    box->setDate(QDate(2024, 5, 17));
    auto* field = box->findChild<QLineEdit*>();
    QVERIFY(field);
    if (where == QLatin1String("frame")) {
        // One pixel in from the left edge at half height, where the box has no child, so the press
        // reaches the box itself.
        const QPoint edge(1, box->height() / 2);
        QVERIFY(!box->childAt(edge));
        QTest::mouseClick(box, Qt::LeftButton, {}, edge);
    } else {
        // Just right of the part's first digit.
        const int position = where == QLatin1String("month") ? 4 : 7;
        // In "17-05-2024", cursor position 4 follows the month's first digit and 7 the year's. The
        // loop moves right one pixel at a time until the cursor position there passes that value,
        // then steps back two pixels to land just before that boundary.
        QPoint inside(0, field->height() / 2);
        while (inside.x() < field->width() && field->cursorPositionAt(inside) <= position)
            inside.rx() += 1;
        inside.rx() -= 2;
        if (twice)
            QTest::mouseDClick(field, Qt::LeftButton, {}, inside);
        else
            QTest::mouseClick(field, Qt::LeftButton, {}, inside);
    }
    // The click alone must not change the date, and that includes the press on the frame.
    QCOMPARE(box->date(), QDate(2024, 5, 17));
    type(typed);
    QCOMPARE(box->date(), date);
}

void TestDateBoxes::calendarIsDutch()
{
    DateFixture fixture;
    Page* window = fixture.openActive(QStringLiteral("incomeButton"));
    QVERIFY(window);
    auto* date = window->findChild<DateBox*>(QStringLiteral("DateTimePicker2"));
    QVERIFY(date);
    QCOMPARE(date->locale().language(), QLocale::Dutch);
    QVERIFY(date->calendarPopup());
    QCalendarWidget* calendar = date->calendarWidget();
    QCOMPARE(calendar->locale().language(), QLocale::Dutch);
    QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    date->setDate(QDate(2025, 3, 15));
    calendar->setCurrentPage(2025, 3);
    // Qt's calendar widget names its month button qt_calendar_monthbutton; for March its text must
    // be the Dutch "maart".
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("maart"));
}

QTEST_MAIN(TestDateBoxes)
#include "test_date_boxes.moc"
