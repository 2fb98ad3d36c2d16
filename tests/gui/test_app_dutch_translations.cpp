/*
 * Checks that Qt's own widgets, such as message box buttons, the print preview toolbar and the
 * calendar popup of a date box, show Dutch text after DutchTranslations::install has run on the
 * application. initTestCase installs the translations once for all tests, and checks that a second
 * install still reports success. The date box test starts the real program through a ShellFixture,
 * opens the window behind the income button, and checks the month name, the day name and the date
 * format the program uses.
 */
#include "shell_fixture.h"

#include "gui/app/dutch_translations.h"
#include "gui/widgets/colour_button.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolButton>

namespace {
// Collects the tool tip of every QAction below the widget, at any depth, so a check can search all
// toolbar actions at once.
QStringList toolTips(const QWidget& widget)
{
    QStringList texts;
    for (const QAction* action : widget.findChildren<QAction*>())
        texts << action->toolTip();
    return texts;
}
} // namespace

// Qt's own windows speak Dutch once the program has installed Qt's catalogue and the Dutch
// locale, as main() does before the first window is made.
class TestAppDutchTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxButtons_data();
    void messageBoxButtons();
    void printPreviewToolTips();
    void calendarOfADateBoxShowsDutchMonths();
};

void TestAppDutchTranslations::initTestCase()
{
    // The message is shown when install returns false, which the text ties to the Dutch Qt
    // catalogue not being found.
    QVERIFY2(DutchTranslations::install(*qApp), "qtbase_nl.qm is not installed");
    // A second install (a test starting the program again) changes nothing.
    QVERIFY(DutchTranslations::install(*qApp));
}

void TestAppDutchTranslations::messageBoxButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("Ja");
    QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("Nee");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("Annuleren");
}

void TestAppDutchTranslations::messageBoxButtons()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    // The buttons MessageBox::question puts on its box.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vraag"), QStringLiteral("Doorgaan?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QAbstractButton* shown = box.button(QMessageBox::StandardButton(button));
    QVERIFY(shown);
    // Qt puts '&' before the mnemonic letter in button texts, so it is removed before comparing
    // with the plain Dutch word.
    QCOMPARE(shown->text().remove(QLatin1Char('&')), text);
}

void TestAppDutchTranslations::printPreviewToolTips()
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    const QStringList tips = toolTips(preview);
    // On failure, every tool tip that was found is printed, to show which Dutch texts are actually
    // present.
    for (const char* tip : {"Volgende pagina", "Vorige pagina", "Pagina-instellingen", "Afdrukken"})
        QVERIFY2(tips.contains(QString::fromUtf8(tip)), qPrintable(tips.join(QLatin1String(", "))));
}

void TestAppDutchTranslations::calendarOfADateBoxShowsDutchMonths()
{
    ShellFixture fixture;
    QVERIFY(fixture.start());
    // The income button opens the window named TForm8, whose date box is DateTimePicker2.
    fixture.child<ColourButton>(QStringLiteral("incomeButton"))->click();
    auto* window = fixture.shell->find<QWidget>(QStringLiteral("TForm8"));
    QVERIFY(window);
    auto* date = window->findChild<QDateEdit*>(QStringLiteral("DateTimePicker2"));
    QVERIFY(date && date->calendarWidget());
    QCalendarWidget* calendar = date->calendarWidget();
    // Selecting 15 March 2026 makes the calendar's month button show that month, and it must read
    // "maart".
    calendar->setSelectedDate(QDate(2026, 3, 15));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("maart"));
    // Day 1 of QLocale is Monday, so the calendar's locale has to be Dutch, not only the
    // translated strings.
    QCOMPARE(calendar->locale().dayName(1, QLocale::LongFormat), QStringLiteral("maandag"));
    // The box itself keeps the program's day-month-year digits.
    date->setDate(QDate(2026, 3, 15));
    // Day, month and year in two, two and four digits, separated by dashes.
    QCOMPARE(date->text(), QStringLiteral("15-03-2026"));
}

QTEST_MAIN(TestAppDutchTranslations)
#include "test_app_dutch_translations.moc"
