/*
 * Checks the program's windows on a laptop-sized screen: every named control must be reachable,
 * the frame must return to the main window's size after a window closes, and long account names
 * must not make controls cover each other. main writes a screen description to a temporary file
 * and points the offscreen platform at it before QApplication exists, so every test runs on a 1366
 * x 768 screen. init starts a fresh ShellFixture before each test row and cleanup destroys it.
 * open shows a window by form name from the main window. The helpers in the anonymous namespace
 * walk widget parents to decide what counts as a control, which part of it shows and which
 * coordinate space it moves in.
 */
#include "shell_fixture.h"

#include "core/data/data_module.h"
#include "core/store/table.h"
#include "gui/shell/window_descriptors.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryFile>
#include <QTextEdit>

namespace {
// A laptop: 1366 x 768 pixels, of which the window manager's title bar leaves 720.
const QSize LaptopScreen(1366, 768);
// Screen width, with 48 of the 768 pixels of height left to the title bar; windows are settled to
// this size.
const QSize LaptopFrame(1366, 720);

// The offscreen platform's screen is 800 x 600 unless told otherwise.
QByteArray laptopScreenConfiguration()
{
    // JSON for the offscreen platform's configfile option: one screen at the origin with the
    // laptop size, 96 DPI and a device pixel ratio of 1, so logical sizes equal pixels.
    return QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1,
                             "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
                             "dpr": 1}]})")
        .arg(LaptopScreen.width())
        .arg(LaptopScreen.height())
        .toUtf8();
}

// Resizes, then runs the event loop five times so that layout requests, which arrive as posted
// events, are handled before sizes are read.
void settle(QWidget& frame, const QSize& size)
{
    frame.resize(size);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The controls a treasurer works with: the ones the windows name.
bool isNamedControl(const QWidget* widget)
{
    // Unnamed widgets and Qt's internal children, whose names start with qt_, never count.
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget); // the manual
}

// Parts of another control (a spin box's line edit, a grid's header) are not controls of
// their own.
bool isPartOfAnotherControl(const QWidget* widget, const QWidget* page)
{
    // Walks from the widget's parent up to, but not including, the page; any item view, spin box
    // or combo box on the way makes the widget a part of it.
    for (const QWidget* parent = widget->parentWidget(); parent && parent != page;
         parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(parent) ||
            qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
            return true;
    }
    return false;
}

// Keeps widgets of the given kind that would be visible if the page were shown and that sit inside
// no other control. findChildren searches all levels, so nested widgets are included.
QList<QWidget*> shownControls(QWidget* page, bool (*kind)(const QWidget*))
{
    QList<QWidget*> controls;
    const QList<QWidget*> children = page->findChildren<QWidget*>();
    for (QWidget* widget : children) {
        if (kind(widget) && widget->isVisibleTo(page) && !isPartOfAnotherControl(widget, page))
            controls << widget;
    }
    return controls;
}

// Returns the nearest QScrollArea between the widget and top, or null when none lies between them.
QScrollArea* enclosingScrollArea(QWidget* widget, QWidget* top)
{
    for (QWidget* parent = widget->parentWidget(); parent && parent != top;
         parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            return area;
    }
    return nullptr;
}

// The part of `widget` that shows: its rectangle clipped by every parent up to `top`.
QRect shownPart(QWidget* widget, QWidget* top)
{
    // Starts from the widget's rectangle in top's coordinates and intersects it with each parent
    // and then with top. Example: a 100 wide button at x 950 in a parent ending at x 1000 keeps 50
    // pixels, so it no longer equals its whole rectangle.
    QRect shown(widget->mapTo(top, QPoint(0, 0)), widget->size());
    for (QWidget* parent = widget->parentWidget(); parent && parent != top;
         parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(top, QPoint(0, 0)), parent->size());
    return shown & top->rect();
}

// The rectangle in the coordinates of the page, or of the scrolled body it lies in: two
// controls can only cover each other where they move together.
QPair<QWidget*, QRect> placeOf(QWidget* control, QWidget* page)
{
    // Inside a scroll area the root is the area's scrolled widget, so controls in one body compare
    // in its coordinates whatever the scroll position; otherwise the page is the root.
    QWidget* root = page;
    if (QScrollArea* area = enclosingScrollArea(control, page))
        root = area->widget();
    return {root, QRect(control->mapTo(root, QPoint(0, 0)), control->size())};
}

bool isCoverable(const QWidget* widget)
{
    // A label counts only with text or a pixmap; other widgets count when they are named controls,
    // or buttons not made by Qt, named or not.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return isNamedControl(widget) || (qobject_cast<const QAbstractButton*>(widget) &&
                                      !widget->objectName().startsWith(QLatin1String("qt_")));
}

QString describe(const QWidget* widget)
{
    // Builds the failure message: class name, object name and, for labels and buttons, the quoted
    // text.
    QString text = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                   widget->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text += QLatin1String(" \"") + label->text() + QLatin1Char('"');
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text += QLatin1String(" \"") + button->text() + QLatin1Char('"');
    return text;
}

// Running text that names the program by a placeholder instead of "Fondirex". Window titles
// are checked where the titles are made.
QStringList placeholderTexts(QWidget* page)
{
    // Built once per process. Tooltips of every widget are checked, plus label and button texts;
    // captionLabel and titleLabel are skipped because they carry window titles.
    static const QStringList placeholders{QStringLiteral("Kiro"), QStringLiteral("Vozevir")};
    QStringList found;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name == QLatin1String("captionLabel") || name == QLatin1String("titleLabel"))
            continue;
        QStringList texts{widget->toolTip()};
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        for (const QString& text : texts)
            for (const QString& placeholder : placeholders)
                if (text.contains(placeholder, Qt::CaseInsensitive))
                    found << describe(widget) + QStringLiteral(": ") + text;
    }
    return found;
}

// 40 characters, wide ones among them, different for every account.
QString longName(int account)
{
    // The number goes first so each name differs. leftJustified with truncation pads with W to 40
    // characters or cuts longer text to 40. For account 101 the text has 37 characters, so three W
    // are added.
    return QStringLiteral("%1 Wijkcentrum De Meerpaal Onderhoud")
        .arg(account)
        .leftJustified(40, QLatin1Char('W'), true);
}
} // namespace

// The fixture is rebuilt by init for every test row; frame() reaches the application frame through
// it.
class TestAppScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyNamedControlCanBeReached_data();
    void everyNamedControlCanBeReached();
    void frameReturnsToTheMainWindowsSize_data();
    void frameReturnsToTheMainWindowsSize();
    void longAccountNamesCoverNothing_data();
    void longAccountNamesCoverNothing();

private:
    std::unique_ptr<ShellFixture> m_fixture;
    ApplicationFrame& frame() { return m_fixture->shell->frame(); }
    Page* open(const QString& formName);
    void setEveryAccountName(const std::function<QString(int)>& name);
};

// The screen size check proves the offscreen configuration set up in main took effect.
void TestAppScreens::init()
{
    m_fixture = std::make_unique<ShellFixture>();
    QVERIFY(m_fixture->start());
    QCOMPARE(frame().screen()->size(), LaptopScreen);
}

void TestAppScreens::cleanup()
{
    // Destroys the fixture after each row so windows and data do not carry over to the next one.
    m_fixture.reset();
}

// The main window is already current and is not opened again. The result is null unless the
// frame's current page has the requested name.
Page* TestAppScreens::open(const QString& formName)
{
    Page& main = m_fixture->mainWindow();
    if (formName != main.objectName())
        m_fixture->shell->open(formName, main);
    Page* page = frame().currentPage();
    return page && page->objectName() == formName ? page : nullptr;
}

void TestAppScreens::everyNamedControlCanBeReached_data()
{
    QTest::addColumn<QString>("formName");
    // open skips opening when the name is the main window's, so this row checks the page that is
    // current after start.
    QTest::newRow("TForm1") << QStringLiteral("TForm1");
    // The descriptor table holds reports and notices too; a test program knows what they
    // are only once the shell made them, so every row with a creator is tried and the pages
    // are kept.
    ShellFixture fixture;
    QVERIFY(fixture.start());
    for (const WindowDescriptor& entry : WindowDescriptors::all()) {
        // A row is added only when the descriptor has a creator and the shell returned a page for
        // its form name; the row is named after the form.
        if (entry.create && fixture.shell->page(QLatin1String(entry.id.formName())))
            QTest::newRow(entry.id.formName()) << QString::fromLatin1(entry.id.formName());
    }
}

// Opens the window, checks that its minimum size fits the laptop frame, settles the frame to that
// size and checks that no placeholder text remains.
void TestAppScreens::everyNamedControlCanBeReached()
{
    QFETCH(QString, formName);
    Page* page = open(formName);
    QVERIFY2(page, qPrintable(formName));
    // No window may ask more of the frame than a laptop gives.
    const QSize minimum = frame().minimumSize();
    QVERIFY2(
        minimum.width() <= LaptopFrame.width() && minimum.height() <= LaptopFrame.height(),
        qPrintable(QStringLiteral("minimum %1 x %2").arg(minimum.width()).arg(minimum.height())));
    settle(frame(), LaptopFrame);
    QCOMPARE(frame().size(), LaptopFrame);

    const QStringList placeholders = placeholderTexts(page);
    QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders.join(u'\n')));

    const QList<QWidget*> controls = shownControls(page, &isNamedControl);
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        // What does not fit scrolls: scrolled to, the control shows whole.
        if (QScrollArea* area = enclosingScrollArea(control, &frame())) {
            // Margins of 0 scroll just far enough to bring the whole control into view;
            // processEvents lets the scroll take effect before positions are read.
            area->ensureWidgetVisible(control, 0, 0);
            QCoreApplication::processEvents();
        }
        // Reachable means the shown part equals the control's full rectangle in frame coordinates.
        const QRect whole(control->mapTo(&frame(), QPoint(0, 0)), control->size());
        QVERIFY2(shownPart(control, &frame()) == whole,
                 qPrintable(describe(control) + QStringLiteral(" cannot be reached")));
    }
}

// Each row is a sequence of windows, each opened from the main window and closed before the next
// one.
void TestAppScreens::frameReturnsToTheMainWindowsSize_data()
{
    QTest::addColumn<QStringList>("formNames");
    QTest::newRow("income") << QStringList{QStringLiteral("TForm8")};
    QTest::newRow("journal, then opening balance")
        << QStringList{QStringLiteral("TForm7"), QStringLiteral("TForm5")};
    QTest::newRow("help, income, cross postings") << QStringList{
        QStringLiteral("TForm37"), QStringLiteral("TForm8"), QStringLiteral("TForm9")};
}

// For each window: open it, note whether the frame grew past the main size, check that it stays
// within the screen, close it and expect exactly the main size back.
void TestAppScreens::frameReturnsToTheMainWindowsSize()
{
    QFETCH(QStringList, formNames);
    // The treasurer made the main window a little larger than it opened.
    const QSize mainSize = frame().size() + QSize(20, 10);
    settle(frame(), mainSize);
    QCOMPARE(frame().size(), mainSize);
    bool grew = false;
    for (const QString& formName : formNames) {
        Page* page = open(formName);
        QVERIFY2(page, qPrintable(formName));
        const QSize pageSize = frame().size();
        grew = grew || pageSize.width() > mainSize.width() || pageSize.height() > mainSize.height();
        // Never larger than the screen, even for a window that would like all 40 rows.
        QVERIFY(pageSize.width() <= LaptopScreen.width());
        QVERIFY(pageSize.height() <= LaptopScreen.height());
        QVERIFY(page->closePage());
        QVERIFY(m_fixture->mainWindow().isCurrentPage());
        QCOMPARE(frame().size(), mainSize);
    }
    // At least one window must have made the frame larger, or restoring the size was never
    // exercised.
    QVERIFY2(grew, "the windows fitted the main window's size; the test proves nothing");
}

// Renames every account through the edit cycle, passing its Nummer to the name function.
void TestAppScreens::setEveryAccountName(const std::function<QString(int)>& name)
{
    Table& accounts = m_fixture->shell->data().rekeningtabel;
    for (int row = 0; row < accounts.recordCount(); ++row) {
        QVERIFY(accounts.moveToRow(row));
        QVERIFY(accounts.edit());
        QVERIFY(accounts.setValue(QStringLiteral("Naam"),
                                  name(accounts.asInteger(QStringLiteral("Nummer")))));
        QVERIFY(accounts.post());
    }
}

// Per window, the description and amount boxes whose size must not change with long names.
void TestAppScreens::longAccountNamesCoverNothing_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("boxes"); // description and amount boxes
    QTest::newRow("income") << QStringLiteral("TForm8")
                            << QStringList{QStringLiteral("Edit2"), QStringLiteral("RxCalcEdit2")};
    QTest::newRow("expenses") << QStringLiteral("TForm15")
                              << QStringList{QStringLiteral("Edit2"),
                                             QStringLiteral("RxCalcEdit2")};
    QTest::newRow("settling receivables")
        << QStringLiteral("TForm11")
        << QStringList{QStringLiteral("Edit1"), QStringLiteral("RxCalcEdit1")};
    QTest::newRow("settling payables")
        << QStringLiteral("TForm10")
        << QStringList{QStringLiteral("Edit1"), QStringLiteral("RxCalcEdit1")};
    QTest::newRow("cross postings")
        << QStringLiteral("TForm9")
        << QStringList{QStringLiteral("Edit1"), QStringLiteral("RxCalcEdit1")};
    QTest::newRow("opening balance")
        << QStringLiteral("TForm5")
        << QStringList{QStringLiteral("Edit1"), QStringLiteral("RxCalcEdit1"),
                       QStringLiteral("Edit2"), QStringLiteral("RxCalcEdit2")};
    QTest::newRow("inventory purchase")
        << QStringLiteral("TForm34")
        << QStringList{QStringLiteral("Edit1"), QStringLiteral("RxCalcEdit1")};
    QTest::newRow("depreciation") << QStringLiteral("TForm33")
                                  << QStringList{QStringLiteral("Edit1"),
                                                 QStringLiteral("RxCalcEdit1")};
}

// Measures the boxes at laptop size with the usual names, renames every account to 40 characters
// and measures again; the sizes must be equal. A missing box gives an invalid QSize, which fails
// the first check.
void TestAppScreens::longAccountNamesCoverNothing()
{
    QFETCH(QString, formName);
    QFETCH(QStringList, boxes);
    const auto boxSizes = [&](Page* page) {
        QList<QSize> sizes;
        for (const QString& name : boxes) {
            auto* box = page->findChild<QWidget*>(name);
            sizes << (box ? box->size() : QSize());
        }
        return sizes;
    };

    Page* page = open(formName);
    QVERIFY2(page, qPrintable(formName));
    settle(frame(), LaptopFrame);
    const QList<QSize> usual = boxSizes(page);
    QVERIFY(!usual.contains(QSize()));
    QVERIFY(page->closePage());

    setEveryAccountName(&longName);
    page = open(formName);
    QVERIFY(page);
    settle(frame(), LaptopFrame);
    QCOMPARE(boxSizes(page), usual);

    // No control covers another where they move together.
    const QList<QWidget*> controls = shownControls(page, &isCoverable);
    // Needing more controls than boxes keeps the overlap check from running on a nearly empty
    // list.
    QVERIFY(controls.size() > boxes.size());
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* first = controls[i];
            QWidget* second = controls[j];
            // Pairs where one widget contains the other are skipped, and so are pairs under
            // different roots, whose overlap depends on scrolling.
            if (first->isAncestorOf(second) || second->isAncestorOf(first))
                continue;
            const auto [firstRoot, firstRect] = placeOf(first, page);
            const auto [secondRoot, secondRect] = placeOf(second, page);
            if (firstRoot != secondRoot)
                continue;
            QVERIFY2(!firstRect.intersects(secondRect),
                     qPrintable(describe(first) + QStringLiteral(" covers ") + describe(second)));
        }
    }
}

int main(int argc, char** argv)
{
    // The QTemporaryFile lives for all of main, so the configuration is removed only on return; a
    // failed open or write ends with code 2 before any test runs.
    QTemporaryFile configuration;
    if (!configuration.open() || configuration.write(laptopScreenConfiguration()) < 0)
        return 2;
    // Closing flushes the written bytes so the platform plugin can read the file.
    configuration.close();
    // The platform is chosen when QApplication is constructed, so the variable must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestAppScreens test;
    // Records the source directory for QFINDTESTDATA, as QTEST_MAIN would.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_app_screens.moc"
