/*
 * Tests the member number (LidNr) in the spreadsheet exchange. An export writes the number, but a
 * plain import gives new numbers to the members it adds, and an update on LidNr finds members by
 * number alone. addMember fills the register through the table cursor, and register_ reads it back
 * with SQL in insertion order. run reads sheet 1 of a file and then either adds or updates rows 2
 * to 1000. The last test checks the Dutch message that names the skipped rows.
 */
#include "core/members/member_number.h"
#include "core/members/spreadsheet/member_sheet_export.h"
#include "core/members/spreadsheet/member_sheet_import.h"
#include "core/members/spreadsheet/member_workbook.h"
#include "core/store/statement.h"
#include "core/store/table.h"
#include "support/member_workbooks.h"
#include "support/temp_administration.h"

#include <QtTest>

// The member number in the spreadsheet exchange: written by every export after the member
// fields, never taken by an import, and the match field of an update that must find a member
// whatever its name has become.
class TestMemberSheetNumbers : public QObject
{
    Q_OBJECT

private:
    // Appends one member through the cursor and posts it. Each member added this way gets the next
    // number, so the first member added in a test is 1 and the second is 2.
    static void addMember(TempAdministration& adm, const QString& name, const QString& town)
    {
        Table& members = adm.data.ledentabel;
        QVERIFY(members.append());
        QVERIFY(members.setValue(QStringLiteral("Naam"), name));
        QVERIFY(members.setValue(QStringLiteral("Plaats"), town));
        QVERIFY(members.post());
    }
    // Name, town and number of every member in the order they were added.
    static QStringList register_(TempAdministration& adm)
    {
        // Reads straight from the leden table with SQL, ordered by rowid so the list keeps
        // insertion order, and formats each row as name/town/number, for example Jansen/Ede/1.
        Statement st(adm.data.Database1.handle(),
                     QStringLiteral("SELECT Naam, Plaats, LidNr FROM leden ORDER BY rowid"));
        QStringList rows;
        while (st.step())
            rows << QStringLiteral("%1/%2/%3")
                        .arg(st.column(0).toString(), st.column(1).toString(),
                             QString::number(st.columnInt64(2)));
        return rows;
    }
    static Result run(TempAdministration& adm, const QString& file, const QString& matchField,
                      MemberSheetImport::Counts& counts)
    {
        MemberSheet sheet;
        // A file that cannot be read returns its error before any import starts, and counts stay
        // as the caller passed them.
        if (Result read = MemberWorkbook::read(file, 1, sheet); !read)
            return read;
        MemberSheetImport import(adm.data.ledentabel, adm.data.changes);
        // An empty match field means a plain import, which only adds members. Any other field runs
        // an update keyed on that field. Row 1 is the header, so data starts at row 2.
        const Result result = matchField.isEmpty()
                                  ? import.importRows(sheet, {2, 1000})
                                  : import.updateRows(sheet, {2, 1000}, matchField);
        // Counts are copied even when the run failed, so tests can check what a failing run
        // reports.
        counts = import.counts();
        return result;
    }

private slots:
    void exportWritesTheNumberAndImportNeverTakesIt_data();
    void exportWritesTheNumberAndImportNeverTakesIt();
    void updateFindsMembersByNumber_data();
    void updateFindsMembersByNumber();
    void updateOnNumberNeedsTheColumn();
    void skippedRowsAreNamed_data();
    void skippedRowsAreNamed();
};

// Runs the number test once per supported file format.
void TestMemberSheetNumbers::exportWritesTheNumberAndImportNeverTakesIt_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("ods") << QStringLiteral("ods");
    QTest::newRow("csv") << QStringLiteral("csv");
}

void TestMemberSheetNumbers::exportWritesTheNumberAndImportNeverTakesIt()
{
    QFETCH(QString, suffix);
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"), QStringLiteral("Ede"));
    addMember(adm, QStringLiteral("Bakker"), QStringLiteral("Epe"));
    const QString file = adm.dir.filePath(QStringLiteral("leden.") + suffix);
    QVERIFY(MemberSheetExport::write(adm.data.ledentabel, file));

    MemberSheet sheet;
    QVERIFY(MemberWorkbook::read(file, 1, sheet));
    // Row 1 is the header row, and the number sits in its own fixed column after the member
    // fields.
    QCOMPARE((*sheet.row(1))[MemberSheet::NumberColumn], QStringLiteral("LidNr"));
    // Name order: Bakker (number 2) before Jansen (number 1).
    QCOMPARE((*sheet.row(2))[0], QStringLiteral("Bakker"));
    // Jansen was added first (number 1) and Bakker second (number 2), so the numbers follow the
    // members and not the row order.
    QCOMPARE((*sheet.row(2))[MemberSheet::NumberColumn], QStringLiteral("2"));
    QCOMPARE((*sheet.row(3))[MemberSheet::NumberColumn], QStringLiteral("1"));

    MemberSheetImport::Counts counts;
    // A plain import ignores the sheet's numbers. Bakker and Jansen are added again and get 3 and
    // 4 in sheet order, not 2 and 1.
    QVERIFY(run(adm, file, QString(), counts));
    QCOMPARE(counts.added, 2);
    QCOMPARE(register_(adm),
             QStringList({QStringLiteral("Jansen/Ede/1"), QStringLiteral("Bakker/Epe/2"),
                          QStringLiteral("Bakker/Epe/3"), QStringLiteral("Jansen/Ede/4")}));
}

// Each row is a semicolon-separated CSV with a header, the expected update count, the sheet rows
// expected to be skipped (data starts at row 2), and the register afterwards.
void TestMemberSheetNumbers::updateFindsMembersByNumber_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("updated");
    QTest::addColumn<QList<int>>("unmatched");
    QTest::addColumn<QStringList>("after");
    const QStringList untouched{QStringLiteral("Jansen/Ede/1"), QStringLiteral("Bakker/Epe/2")};
    QTest::newRow("renamed member is found")
        << QByteArray("Naam;Plaats;LidNr\r\nJansen-de Boer;Zwolle;1\r\n") << 1 << QList<int>()
        << QStringList{QStringLiteral("Jansen-de Boer/Zwolle/1"), QStringLiteral("Bakker/Epe/2")};
    QTest::newRow("number anywhere in A to W, any case")
        << QByteArray("lidnr;Naam;Plaats\r\n2;Bakker;Urk\r\n") << 1 << QList<int>()
        << QStringList{QStringLiteral("Jansen/Ede/1"), QStringLiteral("Bakker/Urk/2")};
    QTest::newRow("empty number is skipped, not added")
        << QByteArray("Naam;Plaats;LidNr\r\nPietersen;Urk;\r\n") << 0 << QList<int>{2} << untouched;
    // 99 matches no member, x is not a number, and 0 is not a given number here, so sheet rows 2,
    // 3 and 4 are all skipped and none is added.
    QTest::newRow("unknown number is skipped, not added")
        << QByteArray("Naam;Plaats;LidNr\r\nJansen;Urk;99\r\nBakker;Urk;x\r\nJansen;Urk;0\r\n") << 0
        << QList<int>{2, 3, 4} << untouched;
    // Only the number decides which member changes. The Jansen row with number 2 rewrites Bakker's
    // name and town, and member 1 stays as it was.
    QTest::newRow("same name, other number changes the number's member")
        << QByteArray("Naam;Plaats;LidNr\r\nJansen;Lemmer;2\r\n") << 1 << QList<int>()
        << QStringList{QStringLiteral("Jansen/Ede/1"), QStringLiteral("Jansen/Lemmer/2")};
}

void TestMemberSheetNumbers::updateFindsMembersByNumber()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, updated);
    QFETCH(QList<int>, unmatched);
    QFETCH(QStringList, after);
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"), QStringLiteral("Ede"));
    addMember(adm, QStringLiteral("Bakker"), QStringLiteral("Epe"));
    const QString file = adm.dir.filePath(QStringLiteral("bij.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, csv));
    MemberSheetImport::Counts counts;
    QVERIFY(run(adm, file, QStringLiteral("LidNr"), counts));
    QCOMPARE(counts.updated, updated);
    QCOMPARE(counts.added, 0);
    QCOMPARE(counts.unmatchedRows, unmatched);
    QCOMPARE(register_(adm), after);
    // The highest given number stays 2, since an update never adds a member or hands out a number.
    QCOMPARE(MemberNumber::highestGiven(adm.data.Database1), 2);
}

// Updating on LidNr when the sheet has no LidNr header must fail as a whole and leave the register
// unchanged.
void TestMemberSheetNumbers::updateOnNumberNeedsTheColumn()
{
    TempAdministration adm;
    addMember(adm, QStringLiteral("Jansen"), QStringLiteral("Ede"));
    const QString file = adm.dir.filePath(QStringLiteral("zonder.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, "Naam;Plaats\r\nJansen;Urk\r\n"));
    MemberSheetImport::Counts counts;
    const Result result = run(adm, file, QStringLiteral("LidNr"), counts);
    QVERIFY(!result);
    // The error quotes the missing field name.
    QVERIFY(result.error.contains(QStringLiteral("\"LidNr\"")));
    QCOMPARE(register_(adm), QStringList{QStringLiteral("Jansen/Ede/1")});
}

// The message uses the singular for one row and the plural with a comma-separated list for more
// rows. An empty list gives an empty string.
void TestMemberSheetNumbers::skippedRowsAreNamed_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << QList<int>() << QString();
    QTest::newRow("one") << QList<int>{4}
                         << QStringLiteral("Rij 4 van het Excelblad heeft geen lidnummer dat in "
                                           "de ledenlijst voorkomt. Die rij is overgeslagen; er "
                                           "is geen lid toegevoegd.");
    QTest::newRow("two") << QList<int>{4, 9}
                         << QStringLiteral("Rijen 4, 9 van het Excelblad hebben geen lidnummer "
                                           "dat in de ledenlijst voorkomt. Die rijen zijn "
                                           "overgeslagen; er is geen lid toegevoegd.");
}

void TestMemberSheetNumbers::skippedRowsAreNamed()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, message);
    MemberSheetImport::Counts counts;
    // The message is built from the counts alone, so no administration is needed.
    counts.unmatchedRows = rows;
    QCOMPARE(MemberSheetImport::unmatchedMessage(counts), message);
}

QTEST_MAIN(TestMemberSheetNumbers)
#include "test_member_sheet_numbers.moc"
