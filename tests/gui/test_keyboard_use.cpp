#include "shell_fixture.h"

#include "core/data/data_module.h"
#include "gui/app/application_frame.h"
#include "gui/entry/account_entry_window.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/balance_radio_group.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/separator_check_list.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

// The treasurer who works with the keyboard alone: the main window's keys open the posting
// windows, Tab walks the numbered steps to "Doorboeken", Enter posts and Esc goes back.
class TestKeyboardUse : public QObject
{
    Q_OBJECT

private:
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = focused() ? focused() : QApplication::activeWindow();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // The focus shows: the widget looks different with it than without.
    static bool showsFocus(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        const QImage with = widget->grab().toImage();
        widget->clearFocus();
        const QImage without = widget->grab().toImage();
        widget->setFocus(Qt::TabFocusReason);
        return with != without;
    }
    static bool start(ShellFixture& fixture)
    {
        if (!fixture.start())
            return false;
        fixture.shell->frame().show();
        fixture.shell->frame().activateWindow();
        return QTest::qWaitForWindowActive(&fixture.shell->frame());
    }

private slots:
    void init() { MessageBox::clearAnswers(); }
    void postsWithTheKeyboardAlone_data();
    void postsWithTheKeyboardAlone();
    void mainWindowShowsFocusAndHasKeys();
    void screenshots();
};

void TestKeyboardUse::postsWithTheKeyboardAlone_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("form");
    QTest::newRow("income, Ctrl+I") << int(Qt::Key_I) << QStringLiteral("TForm8");
    QTest::newRow("expense, Ctrl+U") << int(Qt::Key_U) << QStringLiteral("TForm15");
}

void TestKeyboardUse::postsWithTheKeyboardAlone()
{
    QFETCH(int, key);
    QFETCH(QString, form);
    ShellFixture fixture;
    QVERIFY(start(fixture));
    fixture.mainWindow().setFocus();
    press(key, Qt::ControlModifier);
    // A button's key presses it as a click does, a moment later.
    QTRY_VERIFY(fixture.shell->frame().currentPage() != &fixture.mainWindow());
    auto* window = qobject_cast<AccountEntryWindow*>(fixture.shell->frame().currentPage());
    QVERIFY(window);
    QCOMPARE(window->objectName(), form);
    const auto control = [window](const char* name) {
        return window->findChild<QWidget*>(QLatin1String(name));
    };

    // Step 1 has the focus as the window opens: no key is lost.
    QCOMPARE(focused(), control("DateTimePicker2"));
    // Tab walks the day, the month and the year of the date, then moves on.
    for (int part = 0; part < 3; ++part)
        press(Qt::Key_Tab);
    QCOMPARE(focused(), control("Edit2"));
    QTest::keyClicks(focused(), QStringLiteral("Sleutels"));
    if (qobject_cast<QLineEdit*>(focused())->hasSelectedText())
        press(Qt::Key_Delete); // a remembered description completed the word
    press(Qt::Key_Tab);
    QCOMPARE(focused(), control("RxCalcEdit2"));
    QTest::keyClicks(focused(), QStringLiteral("12.50"));
    press(Qt::Key_Tab);
    auto* list = qobject_cast<SeparatorCheckList*>(control("RxCheckListBox1"));
    QCOMPARE(focused(), list);
    while (!window->layout().isMemberRow(list->selectedRow()) && list->selectedRow() < 39)
        press(Qt::Key_Down);
    press(Qt::Key_Space);
    const int row = list->selectedRow();
    QVERIFY(window->layout().isMemberRow(row));

    // Tab leaves the list for the financial accounts; Space chooses the one in focus.
    press(Qt::Key_Tab);
    auto* financial = qobject_cast<BalanceRadioGroup*>(control("RadioGroup3"));
    auto* option = qobject_cast<QRadioButton*>(focused());
    QVERIFY2(option && financial->isAncestorOf(option), focused()->metaObject()->className());
    press(Qt::Key_Space);
    QVERIFY(option->isChecked());

    // From there Tab reaches "Doorboeken" without visiting anything else.
    auto* post = qobject_cast<ColourButton*>(control("SRColorButton1"));
    QVERIFY(post->isEnabled());
    for (int stops = 0; focused() != post && stops < 20; ++stops) {
        press(Qt::Key_Tab);
        QVERIFY2(focused() == post || financial->isAncestorOf(focused()),
                 qPrintable(focused()->objectName()));
    }
    QCOMPARE(focused(), post);
    QVERIFY(showsFocus(post));

    const int lines = fixture.shell->data().journaaltabel.unfilteredCount();
    press(Qt::Key_Return);
    QCOMPARE(fixture.shell->data().journaaltabel.unfilteredCount(), lines + 1);
    QCOMPARE(qobject_cast<AmountEdit*>(control("RxCalcEdit2"))->value(), 0.0);

    press(Qt::Key_Escape);
    QCOMPARE(fixture.shell->frame().currentPage(), &fixture.mainWindow());
}

void TestKeyboardUse::mainWindowShowsFocusAndHasKeys()
{
    ShellFixture fixture;
    QVERIFY(start(fixture));
    auto* income = fixture.child<ColourButton>(QStringLiteral("incomeButton"));
    QVERIFY(showsFocus(income));
    QVERIFY(income->toolTip().contains(
        QKeySequence(Qt::CTRL | Qt::Key_I).toString(QKeySequence::NativeText)));

    // F1 opens the manual; Esc brings the main window back.
    press(Qt::Key_F1);
    QTRY_COMPARE(fixture.shell->frame().currentPage()->objectName(), QStringLiteral("TForm37"));
    press(Qt::Key_Escape);
    QCOMPARE(fixture.shell->frame().currentPage(), &fixture.mainWindow());

    // Esc on the main window would end the program: it asks, and "Nee" keeps it open.
    fixture.mainWindow().setFocus();
    MessageBox::setNextAnswer(QMessageBox::No);
    press(Qt::Key_Escape);
    QCOMPARE(MessageBox::lastText(), QStringLiteral("Fondirex stoppen?"));
    QCOMPARE(MessageBox::pendingAnswers(), 0);
    QCOMPARE(fixture.shell->frame().currentPage(), &fixture.mainWindow());
    QVERIFY(fixture.shell->frame().isVisible());
}

// Pictures to look at, written only when FONDIREX_SCREENSHOT_DIR is set.
void TestKeyboardUse::screenshots()
{
    const QString directory = qEnvironmentVariable("FONDIREX_SCREENSHOT_DIR");
    if (directory.isEmpty())
        QSKIP("no FONDIREX_SCREENSHOT_DIR");
    ShellFixture fixture;
    QVERIFY(start(fixture));
    ApplicationFrame& frame = fixture.shell->frame();
    const auto save = [&](const char* name) {
        frame.resize(1366, 768);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(frame.grab().save(directory + u'/' + QLatin1String(name)));
    };
    fixture.child<ColourButton>(QStringLiteral("incomeButton"))->setFocus(Qt::TabFocusReason);
    save("main_focus.png");
    fixture.child<ColourButton>(QStringLiteral("expensesButton"))->click();
    auto* window = qobject_cast<AccountEntryWindow*>(frame.currentPage());
    QVERIFY(window);
    window->findChild<QWidget*>(QStringLiteral("Edit2"))->setFocus();
    QTest::keyClicks(focused(), QStringLiteral("Kantoorartikelen"));
    press(Qt::Key_Tab);
    QTest::keyClicks(focused(), QStringLiteral("12.50"));
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    for (int stops = 0; qobject_cast<QRadioButton*>(focused()) && stops < 20; ++stops)
        press(Qt::Key_Tab);
    save("expense_keyboard.png");
    press(Qt::Key_Escape);
    fixture.child<QRadioButton>(QStringLiteral("administrationOption1"))->click();
    fixture.child<ColourButton>(QStringLiteral("chooseAdministrationButton"))->click();
    save("main_new_administration.png");
}

QTEST_MAIN(TestKeyboardUse)
#include "test_keyboard_use.moc"
