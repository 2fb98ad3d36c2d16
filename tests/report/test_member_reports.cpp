/*
 * Tests five member reports over the shared members table, picked by name in report(): three kinds
 * of member list, the full member sheet and the contribution overview. Data-driven tests run one
 * check over every report name: members sorted by name regardless of letter case, a filter that
 * leaves nobody still printing the frame, and the title text printed in header and footer. The
 * other tests tie captions set in the settings to the columns and labels they replace, and the
 * paid months to coloured squares.
 */
#include "core/members/contribution_marks.h"
#include "core/members/member_fields.h"
#include "core/members/member_filter.h"
#include "report/definitions/contribution_report.h"
#include "report/definitions/member_list_report.h"
#include "report/definitions/member_sheet_report.h"
#include "report_test_support.h"
#include "statement_test_books.h"

#include <QtTest>

// The member lists and the contribution overview over the shared members table: name order,
// the window's filter, the treasurer's captions and the paid months.
class TestMemberReports : public QObject
{
    Q_OBJECT

private:
    // Appends and posts one member whose first name and first remark are derived from the name,
    // such as "vn Jansen" and "opm Jansen". Each entry of paidMonths names a boolean field that is
    // set to true.
    static void addMember(StatementTestBooks& books, const QString& name,
                          const QStringList& paidMonths = {})
    {
        Table& members = books.data.ledentabel;
        QVERIFY(members.append());
        QVERIFY(members.setValue(QStringLiteral("Naam"), name));
        QVERIFY(members.setValue(QStringLiteral("Voornaam"), QStringLiteral("vn ") + name));
        QVERIFY(members.setValue(QStringLiteral("KM1"), QStringLiteral("opm ") + name));
        QVERIFY(members.setValue(QStringLiteral("Telefoon1"), QStringLiteral("0612345678")));
        for (const QString& month : paidMonths)
            QVERIFY(members.setValue(month, true));
        QVERIFY(members.post());
    }
    // Maps a report name to its report. Any name not listed, TQuickReport03 among them, gives the
    // contribution overview.
    static std::unique_ptr<BandedReport> report(const QString& name, StatementTestBooks& books)
    {
        Table& members = books.data.ledentabel;
        if (name == QLatin1String("TQuickReport01"))
            return std::make_unique<MemberListReport>(MemberListReport::Kind::List1, members,
                                                      books.settings);
        if (name == QLatin1String("TQuickReport10"))
            return std::make_unique<MemberListReport>(MemberListReport::Kind::List2, members,
                                                      books.settings);
        if (name == QLatin1String("TQuickReport13"))
            return std::make_unique<MemberListReport>(MemberListReport::Kind::List3, members,
                                                      books.settings);
        if (name == QLatin1String("TQuickReport08"))
            return std::make_unique<MemberSheetReport>(members, books.settings);
        return std::make_unique<ContributionReport>(members, books.settings);
    }
    // Shared data rows, so both data-driven tests run over the same five reports.
    static void addReportNames()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"TQuickReport01", "TQuickReport10", "TQuickReport13",
                                 "TQuickReport08", "TQuickReport03"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // The position of text in the list as an int, or −1 when it is absent.
    static int indexIn(const QStringList& texts, const QString& text)
    {
        return int(texts.indexOf(text));
    }

private slots:
    void membersPrintInNameOrder_data() { addReportNames(); }
    void membersPrintInNameOrder();
    void aFilterLeavingNobodyPrintsTheFrameOnly_data() { addReportNames(); }
    void aFilterLeavingNobodyPrintsTheFrameOnly();
    void captionOneHeadsColumnSevenOfListThree();
    void captionThreePrintsWithoutColonOnTheSheet();
    void paidMonthsPrintBlack();
    void frameTextsOfTheLists_data();
    void frameTextsOfTheLists();
};

void TestMemberReports::membersPrintInNameOrder()
{
    QFETCH(QString, name);
    StatementTestBooks books;
    for (const char* member : {"Visser", "de Vries", "Bakker", "De Boer"})
        addMember(books, QString::fromLatin1(member));
    const auto document = report(name, books)->generate();
    QVERIFY(document);
    const QStringList texts = ReportTestSupport::textsOf(*document);
    // The expected order is alphabetical regardless of letter case, so "De Boer" comes before "de
    // Vries".
    const QStringList order{QStringLiteral("Bakker"), QStringLiteral("De Boer"),
                            QStringLiteral("de Vries"), QStringLiteral("Visser")};
    int previous = -1;
    for (const QString& member : order) {
        // The full sheet prints the name and first name together.
        int at = indexIn(texts, member);
        if (at < 0)
            at = indexIn(texts, member + QStringLiteral(" vn ") + member);
        // Each member must appear after the one before, starting from −1.
        QVERIFY2(at > previous, qPrintable(member));
        previous = at;
    }
}

void TestMemberReports::aFilterLeavingNobodyPrintsTheFrameOnly()
{
    QFETCH(QString, name);
    StatementTestBooks books;
    addMember(books, QStringLiteral("Jansen"), {QStringLiteral("Jan")});
    Table& members = books.data.ledentabel;
    // The filter value "xyz" in the second field matches no member, so the table is left with no
    // records.
    QVERIFY(MemberFilter::apply(members, MemberFields::contributionFilterFields(),
                                {QString(), QStringLiteral("xyz"), QString(), QString()}));
    QCOMPARE(members.recordCount(), 0);
    auto printed = report(name, books);
    const auto document = printed->generate();
    QVERIFY(document);
    // Even with nobody to print, one page appears with the association's name. Only the full sheet
    // has no "Blad :" footer.
    QCOMPARE(document->pageCount(), 1);
    const QStringList texts = ReportTestSupport::textsOf(*document);
    QVERIFY(texts.filter(QStringLiteral("Jansen")).isEmpty());
    QVERIFY(!texts.filter(QStringLiteral("Sportclub De Uil")).isEmpty());
    const bool hasFooter = name != QLatin1String("TQuickReport08");
    QCOMPARE(texts.contains(QStringLiteral("Blad :")), hasFooter);
    // The three list kinds also print their column header row.
    if (name.startsWith(QLatin1String("TQuickReport")) && name != QLatin1String("TQuickReport08") &&
        name != QLatin1String("TQuickReport03"))
        QVERIFY(texts.contains(QStringLiteral("Woonplaats"))); // the column header
}

void TestMemberReports::captionOneHeadsColumnSevenOfListThree()
{
    StatementTestBooks books;
    addMember(books, QStringLiteral("Jansen"));
    // Caption slot 0 takes the place of the "Telefoon 1" heading in the column after "E-mail
    // adres".
    books.settings.memberCaptions().Captions[0] = QStringLiteral("Mobiel");
    MemberListReport list(MemberListReport::Kind::List3, books.data.ledentabel, books.settings);
    const auto document = list.generate();
    QVERIFY(document);
    const QStringList texts = document->page(0).textsInReadingOrder();
    const int woonplaats = indexIn(texts, QStringLiteral("E-mail adres"));
    QVERIFY(woonplaats >= 0);
    QCOMPARE(texts.value(woonplaats + 1), QStringLiteral("Mobiel"));
    QCOMPARE(texts.value(woonplaats + 2), QStringLiteral("Telefoon 2"));
    QVERIFY(!texts.contains(QStringLiteral("Telefoon 1")));
}

void TestMemberReports::captionThreePrintsWithoutColonOnTheSheet()
{
    StatementTestBooks books;
    addMember(books, QStringLiteral("Jansen"));
    // On the sheet, caption slot 2 prints exactly as set, without the colon the fixed labels
    // carry.
    books.settings.memberCaptions().Captions[2] = QStringLiteral("Lidnummer");
    MemberSheetReport sheet(books.data.ledentabel, books.settings);
    const auto document = sheet.generate();
    QVERIFY(document);
    const QStringList texts = document->page(0).textsInReadingOrder();
    QVERIFY(texts.contains(QStringLiteral("Lidnummer")));
    QVERIFY(!texts.contains(QStringLiteral("Lidnummer:")));
    QVERIFY(!texts.contains(QStringLiteral("Opmerking 1:")));
    QVERIFY(texts.contains(QStringLiteral("Opmerk 2")));
    QVERIFY(texts.contains(QStringLiteral("Contributie:")));
    QVERIFY(texts.contains(QStringLiteral("Kenmerk 2 tm 7:")));
    QVERIFY(texts.contains(QStringLiteral("opm Jansen")));
}

void TestMemberReports::paidMonthsPrintBlack()
{
    StatementTestBooks books;
    QStringList currentYear;
    // Marks every month field of the current year as paid.
    for (const QString& month : ContributionMarks::fields(ContributionMarks::CurrentYear))
        currentYear << month;
    addMember(books, QStringLiteral("Jansen"), currentYear);
    ContributionReport overview(books.data.ledentabel, books.settings);
    const auto document = overview.generate();
    QVERIFY(document);
    // The squares, left to right: previous year, this year, next year.
    QList<QPair<double, bool>> squares;
    for (const PageItem& item : document->page(0).items()) {
        // Only rectangles at most 3 wide count as month squares; wider rectangles are left out.
        if (item.kind != PageItemKind::Rectangle || item.rect.width() > 3)
            continue;
        const QColor fill = document->style(item.style).background;
        // A square counts as paid when its background is the report's paid colour.
        squares << qMakePair(item.rect.left(), fill == ContributionReport::paidColour());
    }
    // 36 squares: twelve months for each of three years.
    QCOMPARE(squares.size(), 36);
    std::sort(squares.begin(), squares.end());
    // Sorting by left edge lines the years up in order, and only the middle twelve squares, the
    // current year, may be paid.
    for (int i = 0; i < squares.size(); ++i)
        QCOMPARE(squares[i].second, i >= 12 && i < 24);
}

void TestMemberReports::frameTextsOfTheLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("footer");
    // The list header ends in a space and the footer does not; the test counts both forms.
    QTest::newRow("list 1") << "TQuickReport01"
                            << "Ledenlijst van "
                            << "Ledenlijst van";
    // An empty footer means the sheet has none.
    QTest::newRow("full sheet") << "TQuickReport08"
                                << "Ledenlijst van "
                                << "";
    QTest::newRow("contributions") << "TQuickReport03"
                                   << "Overzicht contributies van"
                                   << "Overzicht contributies van";
}

void TestMemberReports::frameTextsOfTheLists()
{
    QFETCH(QString, name);
    QFETCH(QString, header);
    QFETCH(QString, footer);
    StatementTestBooks books;
    addMember(books, QStringLiteral("Jansen"));
    const auto document = report(name, books)->generate();
    QVERIFY(document);
    const QStringList texts = document->page(0).textsInReadingOrder();
    // Header and footer each name the list once; the full sheet has no footer.
    const int named =
        int(texts.count(header.trimmed()) + (header.trimmed() == header ? 0 : texts.count(header)));
    QCOMPARE(named, footer.isEmpty() ? 1 : 2);
}

QTEST_MAIN(TestMemberReports)
#include "test_member_reports.moc"
