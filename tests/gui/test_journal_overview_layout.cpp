/*
 * Checks the look of the journal overview page with one booked line. Every grid column must be
 * wide enough for the widest text it shows and for its header, and the short columns must also
 * stay narrow. The page must also have the gradient title bar and body that the other windows
 * have. init opens a fresh page through the main window's journal button and cleanup destroys the
 * shell, so no two tests share a window.
 */
#include "shell_fixture.h"

#include "core/ledger/ledger.h"
#include "gui/widgets/gradient_panel.h"
#include "gui/widgets/page_scroll_area.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {
// 40 characters as an association names its accounts.
const QString LongName = QStringLiteral("Contributie jeugdleden seizoen 2025-2026");

// What a cell needs besides its text: the item delegate's margins.
int cellMargins(const QTableView* grid)
{
    // Counts one margin on each side of the text, the style's focus frame margin plus one pixel.
    // With a style margin of 2 this gives 2 × (2 + 1) = 6 pixels.
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
}
} // namespace

class TestJournalOverviewLayout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void columnsFitWhatTheyHold_data();
    void columnsFitWhatTheyHold();
    void hasTheTitleBarAndBodyOfTheOtherWindows();

private:
    std::unique_ptr<ShellFixture> m_fixture;
    Page* m_window = nullptr;
    QTableView* grid() { return m_window->findChild<QTableView*>(QStringLiteral("RxDBGrid1")); }
};

void TestJournalOverviewLayout::init()
{
    m_fixture = std::make_unique<ShellFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->shell->ledger().PostJournalEntry(701, 101, QStringLiteral("contributie"),
                                                        QDate(2025, 3, 1), 12.5));
    auto* button = m_fixture->child<QPushButton>(QStringLiteral("journalButton"));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    m_window = m_fixture->shell->page(QStringLiteral("TForm7"));
    QVERIFY(m_window && m_window->isCurrentPage());
}

void TestJournalOverviewLayout::cleanup()
{
    m_fixture.reset();
}

void TestJournalOverviewLayout::columnsFitWhatTheyHold_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("widest");       // the widest text the column must show whole
    QTest::addColumn<int>("atMostCharacters"); // 0: as wide as it likes
    // Each text fills its field with zeros: a six-digit line number, a dd-mm-yyyy date, a
    // three-digit account and a signed amount with group separators.
    QTest::newRow("Boekst") << 0 << QStringLiteral("000000") << 8;
    QTest::newRow("Datum") << 1 << QStringLiteral("00-00-0000") << 12;
    QTest::newRow("Rek, (from)") << 3 << QStringLiteral("000") << 6;
    // The account name columns get the 40-character name and no upper bound.
    QTest::newRow("van") << 4 << LongName << 0;
    QTest::newRow("Rek. (to)") << 5 << QStringLiteral("000") << 6;
    QTest::newRow("naar") << 6 << LongName << 0;
    QTest::newRow("Bedrag") << 7 << QStringLiteral("-000,000,000.00") << 17;
}

void TestJournalOverviewLayout::columnsFitWhatTheyHold()
{
    QFETCH(int, column);
    QFETCH(QString, widest);
    QFETCH(int, atMostCharacters);
    QTableView* table = grid();
    const int width = table->columnWidth(column);
    // On failure the message gives the actual width, so a column that is too narrow shows by how
    // much.
    QVERIFY2(width >= table->fontMetrics().horizontalAdvance(widest) + cellMargins(table),
             qPrintable(QStringLiteral("%1 pixels").arg(width)));
    // The header text must fit as well, whichever of the two is wider.
    QVERIFY(width >= table->horizontalHeader()->sectionSizeHint(column));
    if (atMostCharacters > 0) {
        // The upper bound allows 16 pixels of slack over the characters and margins. With an
        // average width of 7 pixels and 8 characters it is 56 + margins + 16.
        QVERIFY2(width <= table->fontMetrics().averageCharWidth() * atMostCharacters +
                              cellMargins(table) + 16,
                 qPrintable(QStringLiteral("%1 pixels").arg(width)));
    }
}

void TestJournalOverviewLayout::hasTheTitleBarAndBodyOfTheOtherWindows()
{
    auto* bar = m_window->findChild<GradientPanel*>(QStringLiteral("SRGradient1"));
    QVERIFY(bar);
    auto* title = bar->findChild<QLabel*>(QStringLiteral("titleLabel"));
    QVERIFY(title);
    QCOMPARE(title->text(), m_fixture->mainWindow().caption());
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("captionLabel"))->text(),
             QStringLiteral("Overzicht journaalmutaties"));

    auto* body = m_window->findChild<GradientPanel*>(QStringLiteral("SRGradient2"));
    QVERIFY(body);
    auto* scrolled = body->findChild<PageScrollArea*>();
    QVERIFY(scrolled);
    // The filter, the editors and the grid scroll; help and close stay below.
    for (const char* name : {"Edit4", "DBEdit1", "navigatorNext", "RxDBGrid1", "SRColorButton1"})
        QVERIFY2(scrolled->widget()->findChild<QWidget*>(QLatin1String(name)), name);
    for (const char* name : {"helpButton", "closeButton"}) {
        auto* button = body->findChild<QPushButton*>(QLatin1String(name));
        // Each button must be inside the body but not inside the scroll area.
        QVERIFY2(button && !scrolled->isAncestorOf(button), name);
    }
    // The title bar must end above the point where the body starts.
    QVERIFY(bar->geometry().bottom() < body->geometry().top());
}

QTEST_MAIN(TestJournalOverviewLayout)
#include "test_journal_overview_layout.moc"
