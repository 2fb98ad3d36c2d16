/*
 * Tests the help viewer: the help button writes the manual file and shows it at its first heading,
 * chapters are found from the Zoeken menu, edits are saved, and font or colour is applied only to
 * a selection. Each test function gets a new started ShellFixture from init(), which cleanup()
 * destroys, so a manual saved in one test is not seen by the next. Helpers find menu actions by
 * their visible Dutch text, one submenu level deep, and read the editor's caret position. Heading
 * searches are checked against indexOf on the editor's plain text, which is case-sensitive.
 */
#include "shell_fixture.h"

#include "gui/maintenance/help_viewer_window.h"
#include "gui/shell/help_chapters.h"
#include "gui/widgets/colour_button.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextEdit>

namespace {
// Looks only at top-level menus whose text equals menu exactly and that have a submenu, then at
// that submenu's direct items. It returns nullptr when nothing matches.
QAction* menuAction(HelpViewerWindow& viewer, const QString& menu, const QString& item)
{
    for (QAction* top : viewer.menuBar()->actions()) {
        if (top->text() != menu || !top->menu())
            continue;
        for (QAction* action : top->menu()->actions())
            if (action->text() == item)
                return action;
    }
    return nullptr;
}

// A chapter sits two levels down, under Zoeken and then its own submenu. The texts in HelpChapter
// are UTF-8 C strings, converted before comparing.
QAction* chapterAction(HelpViewerWindow& viewer, const HelpChapter& chapter)
{
    QAction* submenu =
        menuAction(viewer, QStringLiteral("Zoeken"), QString::fromUtf8(chapter.submenu));
    if (!submenu || !submenu->menu())
        return nullptr;
    for (QAction* action : submenu->menu()->actions())
        if (action->text() == QString::fromUtf8(chapter.item))
            return action;
    return nullptr;
}

int caretPosition(const HelpViewerWindow& viewer)
{
    return viewer.editor()->textCursor().position();
}
} // namespace

class TestAppHelpViewer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void helpButtonOpensTheManualAtItsHeading();
    void headingsMatchCaseExactly_data();
    void headingsMatchCaseExactly();
    void everyChapterOfTheMenuIsInTheManual();
    void savedEditsAreLoadedByTheNextHelpPress();
    void fontAndColourChangeOnlyASelection();

private:
    // The viewer is found by its object name "TForm37" in the shell.
    HelpViewerWindow& viewer() { return *m_fixture->shell->find<HelpViewerWindow>("TForm37"); }
    void pressHelp() { m_fixture->child<ColourButton>(QStringLiteral("helpButton"))->click(); }
    std::unique_ptr<ShellFixture> m_fixture;
};

// A new fixture for each test function, so state from one test cannot leak into the next.
void TestAppHelpViewer::init()
{
    m_fixture = std::make_unique<ShellFixture>();
    QVERIFY(m_fixture->start());
}

void TestAppHelpViewer::cleanup()
{
    m_fixture.reset();
}

void TestAppHelpViewer::helpButtonOpensTheManualAtItsHeading()
{
    const QString manual = m_fixture->programDirectory() + QStringLiteral("/uitleg.rtf");
    // The new fixture's program directory has no manual yet.
    QVERIFY(!QFile::exists(manual));
    pressHelp();
    ApplicationFrame& frame = m_fixture->shell->frame();
    QCOMPARE(frame.currentPage(), &viewer());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Uitleg Fondirex"));
    // Pressing help writes uitleg.rtf into the program directory before showing it.
    QVERIFY(QFile::exists(manual));
    const QString heading = QStringLiteral("a.1 Doel van het programma");
    QCOMPARE(viewer().HelpHeading(), heading);
    // The caret stands at the first place the heading occurs in the text, and it must be found at
    // all.
    QCOMPARE(caretPosition(viewer()), viewer().editor()->toPlainText().indexOf(heading));
    QVERIFY(caretPosition(viewer()) >= 0);

    // Closing through Bestand > Sluiten brings back the main window and clears the heading that
    // was being shown.
    menuAction(viewer(), QStringLiteral("Bestand"), QStringLiteral("Sluiten"))->trigger();
    QCOMPARE(frame.currentPage(), &m_fixture->mainWindow());
    QVERIFY(viewer().HelpHeading().isEmpty());
}

void TestAppHelpViewer::headingsMatchCaseExactly_data()
{
    // Only the row spelled exactly as in the manual is found; a change in case counts as absent.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("found");
    QTest::newRow("as written") << QStringLiteral("1.1 INKOMSTEN") << true;
    QTest::newRow("lower case") << QStringLiteral("1.1 inkomsten") << false;
    QTest::newRow("upper case") << QStringLiteral("A.1 DOEL VAN HET PROGRAMMA") << false;
    QTest::newRow("absent") << QStringLiteral("9.9 BESTAAT NIET") << false;
}

void TestAppHelpViewer::headingsMatchCaseExactly()
{
    QFETCH(QString, heading);
    QFETCH(bool, found);
    viewer().showHeading(heading, m_fixture->mainWindow());
    // showHeading makes the viewer the current page even when the heading is not found.
    QCOMPARE(viewer().isCurrentPage(), true);
    const QString text = viewer().editor()->toPlainText();
    if (found) {
        QCOMPARE(caretPosition(viewer()), text.indexOf(heading));
    } else {
        QCOMPARE(viewer().findHeading(heading), false);
        // When a heading is not found, the view stays at the top.
        QCOMPARE(viewer().editor()->verticalScrollBar()->value(), 0);
    }
}

void TestAppHelpViewer::everyChapterOfTheMenuIsInTheManual()
{
    pressHelp();
    // The text is read once, so every chapter's position is checked against the same manual.
    const QString text = viewer().editor()->toPlainText();
    for (const HelpChapter& chapter : HelpChapters::list()) {
        QAction* action = chapterAction(viewer(), chapter);
        QVERIFY2(action, chapter.item);
        action->trigger();
        const QString heading = QString::fromUtf8(chapter.heading);
        QCOMPARE(viewer().HelpHeading(), heading);
        // On failure, the message names the heading that was not reached.
        QVERIFY2(caretPosition(viewer()) == text.indexOf(heading) && text.contains(heading),
                 qPrintable(heading));
    }
}

void TestAppHelpViewer::savedEditsAreLoadedByTheNextHelpPress()
{
    pressHelp();
    QTextCursor start(viewer().editor()->document());
    // Adds a line at the very start of the document, before the first heading.
    start.insertText(QStringLiteral("Eigen aantekening van de penningmeester\n"));
    menuAction(viewer(), QStringLiteral("Bestand"), QStringLiteral("Opslaan"))->trigger();
    // Saving clears the document's modified flag.
    QVERIFY(!viewer().editor()->document()->isModified());
    // Emptying the editor and closing the page means the next help press has to read the text back
    // from the saved file.
    viewer().editor()->clear();
    viewer().closePage();

    pressHelp();
    const QString text = viewer().editor()->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Eigen aantekening van de penningmeester")));
    // The caret stands at the first heading, which now comes after the added line.
    QVERIFY(caretPosition(viewer()) == text.indexOf(QStringLiteral("a.1 Doel van het programma")));
}

void TestAppHelpViewer::fontAndColourChangeOnlyASelection()
{
    pressHelp();
    QTextEdit* editor = viewer().editor();
    QTextCursor cursor = editor->textCursor();
    // Setting the cursor without an anchor leaves nothing selected.
    editor->setTextCursor(cursor); // caret only, no selection
    // These answers go to StandardDialogs rather than to a fixture's script.
    StandardDialogs::setNextColour(QColor(Qt::red));
    viewer().chooseColour();
    // With only a caret, the chosen red is not applied.
    QVERIFY(editor->currentCharFormat().foreground().color() != QColor(Qt::red));

    // Selecting to the end of the first word gives the colour and font something to change.
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    StandardDialogs::setNextColour(QColor(Qt::red));
    viewer().chooseColour();
    QFont font(QStringLiteral("Serif"), 21);
    StandardDialogs::setNextFont(font);
    viewer().chooseFont();
    const QTextCharFormat format = editor->textCursor().charFormat();
    QCOMPARE(format.foreground().color(), QColor(Qt::red));
    QCOMPARE(format.font().pointSize(), 21);
    // The editor gets the focus back, unless the window is not active at all, which may be the
    // case without a screen.
    QVERIFY(editor->hasFocus() || !editor->window()->isActiveWindow());
}

QTEST_MAIN(TestAppHelpViewer)
#include "test_app_help_viewer.moc"
