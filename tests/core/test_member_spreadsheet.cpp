/*
 * Tests the member register's exchange with .xlsx, .ods and .csv workbooks. The helpers add
 * members through the table cursor and read every row back with SQL. importFile and updateFile
 * read sheet 1 and run MemberSheetImport over a row range. The tests cover round trips in each
 * format, how headers are matched, parsing of the row range, cutting texts to field width, how
 * updates match, CSV separators and encodings, rollback when a row is damaged or the run is
 * stopped, export under a filter, and the messages for unreadable files.
 */
#include <QTest>

#include "core/members/member_fields.h"
#include "core/members/member_filter.h"
#include "core/members/spreadsheet/csv_sheet_reader.h"
#include "core/members/spreadsheet/member_sheet_export.h"
#include "core/members/spreadsheet/member_sheet_import.h"
#include "core/members/spreadsheet/member_sheet_layout.h"
#include "core/members/spreadsheet/member_workbook.h"
#include "core/store/table.h"
#include "support/member_workbooks.h"
#include "support/temp_administration.h"

using MemberWorkbooks::Sheet;

// The member register's exchange with workbooks: export, import and update through .xlsx,
// .ods and .csv files the tests write themselves.
class TestMemberSpreadsheet : public QObject
{
    Q_OBJECT

private:
    // Sets each given field by its cursor field name, then posts the new record.
    static void addMember(TempAdministration& adm, const QVariantMap& fields)
    {
        Table& members = adm.data.ledentabel;
        QVERIFY(members.append());
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            QVERIFY(members.setValue(it.key(), it.value()));
        QVERIFY(members.post());
    }
    // Reads every row in insertion order with SELECT * and pairs SQL column i with the cursor
    // schema's field i. Columns past the schema's field count are dropped.
    static QList<QVariantMap> membersByRowId(TempAdministration& adm)
    {
        Statement all(adm.data.Database1.handle(),
                      QStringLiteral("SELECT * FROM leden ORDER BY rowid"));
        QList<QVariantMap> list;
        while (all.step()) {
            QVariantMap member;
            // Fields the program added after the eight tables (LidNr) are not the cursor's.
            const int fields = int(adm.data.ledentabel.schema().fields.size());
            for (int i = 0; i < qMin(all.columnCount(), fields); ++i)
                member.insert(adm.data.ledentabel.schema().fields[i].name, all.column(i));
            list << member;
        }
        return list;
    }
    // On failure this only warns and returns an empty sheet, so the test's own comparisons report
    // the problem.
    static MemberSheet read(const QString& fileName, int sheetNumber = 1)
    {
        MemberSheet sheet;
        const Result result = MemberWorkbook::read(fileName, sheetNumber, sheet);
        if (!result)
            qWarning("%s", qPrintable(result.error));
        return sheet;
    }
    // Reads sheet 1 and adds the rows from start to end, by default 2 to 1000, leaving out the
    // header row. Counts are filled only when a pointer is given.
    static Result importFile(TempAdministration& adm, const QString& fileName,
                             MemberSheetImport::Counts* counts = nullptr, int start = 2,
                             int end = 1000)
    {
        MemberSheet sheet;
        if (Result r = MemberWorkbook::read(fileName, 1, sheet); !r)
            return r;
        MemberSheetImport import(adm.data.ledentabel, adm.data.changes);
        const Result result = import.importRows(sheet, {start, end});
        if (counts)
            *counts = import.counts();
        return result;
    }
    // counts is written without a null check, so callers must always pass one. The update covers
    // rows 2 to 1000 and matches on matchField.
    static Result updateFile(TempAdministration& adm, const QString& fileName,
                             const QString& matchField, MemberSheetImport::Counts* counts)
    {
        MemberSheet sheet;
        if (Result r = MemberWorkbook::read(fileName, 1, sheet); !r)
            return r;
        MemberSheetImport import(adm.data.ledentabel, adm.data.changes);
        const Result result = import.updateRows(sheet, {2, 1000}, matchField);
        *counts = import.counts();
        return result;
    }

private slots:
    void exportThenImportDuplicatesEveryMember_data();
    void exportThenImportDuplicatesEveryMember();
    void leadingZerosSurviveExportAndImport_data();
    void leadingZerosSurviveExportAndImport();
    void headersAreFoundInAnyColumnWhateverTheCase();
    void rightmostOfTwoEqualHeadersWins();
    void columnsBeyondVAreNeverRead();
    void sheetWithoutNaamAddsNothing();
    void rowRangeIsSettled_data();
    void rowRangeIsSettled();
    void endBelowStartReadsTheStartRow();
    void emptyNamesAreSkipped();
    void textsAreCutToTheirFieldWidth();
    void updateFollowsNameAndMatchField();
    void emptyMatchFieldNeverUpdates();
    void updateSearchesOnlyTheFilteredMembers();
    void numberCellsReadAsTheirText();
    void sheetIsChosenByPosition();
    void csvSeparatorsAndEncodings_data();
    void csvSeparatorsAndEncodings();
    void damagedRowRollsBackTheWholeRun_data();
    void damagedRowRollsBackTheWholeRun();
    void stoppingRollsBack();
    void exportFollowsTheFilterAndReplacesTheFile();
    void unreadableFilesGiveAMessage_data();
    void unreadableFilesGiveAMessage();
};

// One row per supported file format. The leading-zero test reuses these rows.
void TestMemberSpreadsheet::exportThenImportDuplicatesEveryMember_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xlsx") << QStringLiteral("xlsx");
    QTest::newRow("ods") << QStringLiteral("ods");
    QTest::newRow("csv") << QStringLiteral("csv");
}

// The street holds a semicolon and the KM10 field holds quotes, so the CSV export must quote them
// for the import to read each field back whole.
void TestMemberSpreadsheet::exportThenImportDuplicatesEveryMember()
{
    QFETCH(QString, suffix);
    TempAdministration adm;
    const QStringList names{QStringLiteral("Jansen"), QStringLiteral("de Vries"),
                            QStringLiteral("Müller")};
    for (const QString& name : names)
        addMember(adm, {{QStringLiteral("Naam"), name},
                        {QStringLiteral("Straat"), QStringLiteral("Kerkstraat 1; achter")},
                        {QStringLiteral("KM10"), QStringLiteral("\"lid\" ") + name}});
    const QString file = adm.dir.filePath(QStringLiteral("leden.") + suffix);
    QVERIFY(MemberSheetExport::write(adm.data.ledentabel, file));
    // Clearing the change counter after the export shows that the import alone raises it.
    adm.data.changes.setDataChanged(0);

    MemberSheetImport::Counts counts;
    QVERIFY(importFile(adm, file, &counts));
    QCOMPARE(counts.added, 3);
    QCOMPARE(counts.updated, 0);
    const QList<QVariantMap> all = membersByRowId(adm);
    QCOMPARE(all.size(), 6);
    // Rows 3 to 5 are the imported copies. Each one is compared with the original of the same
    // name, on the layout's fields only.
    for (int i = 3; i < 6; ++i) {
        QVariantMap copy = all[i];
        // Imported members have every field the sheet has; the month flags are not in it.
        const QVariantMap original = [&] {
            for (int k = 0; k < 3; ++k)
                if (all[k].value("Naam") == copy.value("Naam"))
                    return all[k];
            return QVariantMap();
        }();
        for (const QString& field : MemberSheetLayout::fields())
            QCOMPARE(copy.value(field).toString(), original.value(field).toString());
    }
    // A whole import run counts as a single data change, not one per member.
    QCOMPARE(adm.data.changes.DataChanged(), 1);
    // After the run the cursor is expected to stand on record 1.
    QCOMPARE(adm.data.ledentabel.recNo(), 1);
}

void TestMemberSpreadsheet::leadingZerosSurviveExportAndImport_data()
{
    // Uses the same three formats as the round-trip test.
    exportThenImportDuplicatesEveryMember_data();
}

void TestMemberSpreadsheet::leadingZerosSurviveExportAndImport()
{
    QFETCH(QString, suffix);
    TempAdministration adm;
    // Values with a leading zero must stay text in every format. If they were stored as numbers,
    // 0612 would come back as 612.
    addMember(adm, {{QStringLiteral("Naam"), QStringLiteral("Jansen")},
                    {QStringLiteral("Pcode"), QStringLiteral("0612")},
                    {QStringLiteral("Telefoon1"), QStringLiteral("0612345678")}});
    const QString file = adm.dir.filePath(QStringLiteral("leden.") + suffix);
    QVERIFY(MemberSheetExport::write(adm.data.ledentabel, file));
    QVERIFY(importFile(adm, file));
    // Index 1 is the imported copy, and index 0 is the original.
    const QVariantMap imported = membersByRowId(adm).value(1);
    QCOMPARE(imported.value("Pcode").toString(), QStringLiteral("0612"));
    QCOMPARE(imported.value("Telefoon1").toString(), QStringLiteral("0612345678"));
}

void TestMemberSpreadsheet::headersAreFoundInAnyColumnWhateverTheCase()
{
    TempAdministration adm;
    const QString file = adm.dir.filePath(QStringLiteral("los.xlsx"));
    // The headers EMAIL and NAAM are upper case and not in the first column, column B has no
    // header, and column D has an unknown header. Only the known headers map to fields. Sheet row
    // 3 is shorter than the header row.
    QVERIFY(MemberWorkbooks::writeXlsx(
        file, {{{QStringLiteral("EMAIL"), QString(), QStringLiteral("NAAM"), QStringLiteral("x")},
                {QStringLiteral("a@b.nl"), QStringLiteral("vrij"), QStringLiteral("Jansen"),
                 QStringLiteral("y")},
                {QStringLiteral("c@d.nl"), QString(), QStringLiteral("Bakker")}}}));
    MemberSheetImport::Counts counts;
    QVERIFY(importFile(adm, file, &counts));
    QCOMPARE(counts.added, 2);
    const QList<QVariantMap> all = membersByRowId(adm);
    QCOMPARE(all[0].value("Naam").toString(), QStringLiteral("Jansen"));
    QCOMPARE(all[0].value("Email").toString(), QStringLiteral("a@b.nl"));
    QCOMPARE(all[1].value("Naam").toString(), QStringLiteral("Bakker"));
    QCOMPARE(all[1].value("Email").toString(), QStringLiteral("c@d.nl"));
    // Every other layout field of the first member stays empty: the free text under the empty
    // header and the y under x are dropped.
    for (const QString& field : MemberSheetLayout::fields())
        if (field != QLatin1String("Naam") && field != QLatin1String("Email"))
            QVERIFY2(all[0].value(field).toString().isEmpty(), qPrintable(field));
}

void TestMemberSpreadsheet::rightmostOfTwoEqualHeadersWins()
{
    // Keys are column indexes from 0, so 21 is column V. Equal headers in different case count as
    // the same header.
    MemberSheet::Row headers;
    headers[1] = QStringLiteral("Plaats");
    headers[4] = QStringLiteral("naam");
    headers[7] = QStringLiteral("PLAATS");
    headers[21] = QStringLiteral("Naam");
    // The map is indexed by layout field and holds a column index, or -1 when the field has no
    // header.
    const MemberSheetLayout::ColumnMap map = MemberSheetLayout::findColumns(headers);
    // Naam is field 0. Of the two Naam headers, the one in column 21 wins over column 4.
    QCOMPARE(map[0], 21);
    QCOMPARE(map[size_t(MemberSheetLayout::indexOfField(QStringLiteral("Plaats")))], 7);
    // Field 1 has no header on this sheet, so it is not mapped.
    QCOMPARE(map[1], -1);
}

// Index 22 is column W. A Plaats header there is ignored, so the member is added with an empty
// town.
void TestMemberSpreadsheet::columnsBeyondVAreNeverRead()
{
    TempAdministration adm;
    QVariantList header(23);
    QVariantList row(23);
    header[0] = QStringLiteral("Naam");
    row[0] = QStringLiteral("Jansen");
    header[22] = QStringLiteral("Plaats"); // column W
    row[22] = QStringLiteral("Zwolle");
    const QString file = adm.dir.filePath(QStringLiteral("breed.xlsx"));
    QVERIFY(MemberWorkbooks::writeXlsx(file, {{header, row}}));
    QVERIFY(importFile(adm, file));
    QCOMPARE(membersByRowId(adm).value(0).value("Plaats").toString(), QString());
}

// Without a Naam header the import fails, quotes "Naam" in its error, and adds no member.
void TestMemberSpreadsheet::sheetWithoutNaamAddsNothing()
{
    TempAdministration adm;
    const QString file = adm.dir.filePath(QStringLiteral("geen.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, "Voornaam;Plaats\r\nJan;Zwolle\r\n"));
    const Result result = importFile(adm, file);
    QVERIFY(!result);
    QVERIFY(result.error.contains(QStringLiteral("\"Naam\"")));
    QCOMPARE(adm.data.ledentabel.unfilteredCount(), 0);
}

// Start 0 or 1 is raised to 2 so the header is never read. A negative number counts by its
// absolute value (-4 gives 4). An end below the start becomes the start. Blanks around a number
// are allowed, and text, an empty field or a decimal is refused.
void TestMemberSpreadsheet::rowRangeIsSettled_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("zero start") << "0"
                                << "5" << true << 2 << 5;
    QTest::newRow("one start") << "1"
                               << "5" << true << 2 << 5;
    QTest::newRow("negative") << "-4"
                              << "-9" << true << 4 << 9;
    QTest::newRow("end below start") << "7"
                                     << "3" << true << 7 << 7;
    QTest::newRow("blanks around") << " 3 "
                                   << "4" << true << 3 << 4;
    QTest::newRow("no number") << "twee"
                               << "5" << false << 0 << 0;
    QTest::newRow("empty end") << "2"
                               << "" << false << 0 << 0;
    QTest::newRow("decimal") << "2,5"
                             << "9" << false << 0 << 0;
}

void TestMemberSpreadsheet::rowRangeIsSettled()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, ok);
    SheetRowRange range;
    // The range fields are checked only when reading succeeds. Otherwise only the error text
    // matters.
    const Result result = SheetRowRange::read(start, end, range);
    QCOMPARE(bool(result), ok);
    if (!ok) {
        QVERIFY(result.error.contains(QStringLiteral("geen geheel getal")));
        return;
    }
    QTEST(range.start, "first");
    QTEST(range.end, "last");
}

// Start 3 with end 1 gives the range 3 to 3. Sheet row 3 is Twee (row 1 is the header, row 2 is
// Een), so exactly one member is added.
void TestMemberSpreadsheet::endBelowStartReadsTheStartRow()
{
    TempAdministration adm;
    const QString file = adm.dir.filePath(QStringLiteral("rijen.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, "Naam\r\nEen\r\nTwee\r\nDrie\r\n"));
    SheetRowRange range;
    QVERIFY(SheetRowRange::read(QStringLiteral("3"), QStringLiteral("1"), range));
    MemberSheetImport::Counts counts;
    QVERIFY(importFile(adm, file, &counts, range.start, range.end));
    QCOMPARE(counts.added, 1);
    QCOMPARE(membersByRowId(adm).value(0).value("Naam").toString(), QStringLiteral("Twee"));
}

// Row 2 has a town but no name, and row 3 is blank. Both are skipped, and only Bos on row 4 is
// added.
void TestMemberSpreadsheet::emptyNamesAreSkipped()
{
    TempAdministration adm;
    const QString file = adm.dir.filePath(QStringLiteral("leeg.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, "Plaats;Naam\r\nZwolle;\r\n\r\nEde;Bos\r\n"));
    MemberSheetImport::Counts counts;
    QVERIFY(importFile(adm, file, &counts));
    QCOMPARE(counts.added, 1);
    QCOMPARE(adm.data.ledentabel.unfilteredCount(), 1);
}

// A 41-character name is cut to 40 characters, and the postcode is cut to its 10 characters,
// leaving 1234 AB 99.
void TestMemberSpreadsheet::textsAreCutToTheirFieldWidth()
{
    TempAdministration adm;
    const QString name = QString(41, QLatin1Char('x'));
    const QString file = adm.dir.filePath(QStringLiteral("lang.xlsx"));
    QVERIFY(MemberWorkbooks::writeXlsx(file, {{{QStringLiteral("Naam"), QStringLiteral("Pcode")},
                                               {name, QStringLiteral("1234 AB 99999")}}}));
    QVERIFY(importFile(adm, file));
    const QVariantMap member = membersByRowId(adm).value(0);
    QCOMPARE(member.value("Naam").toString(), name.left(40));
    QCOMPARE(member.value("Pcode").toString(), QStringLiteral("1234 AB 99"));
}

// Updating on KM4, whose sheet column here is headed Kenmerk1, finds a member only when both the
// name (case-sensitive) and the match value agree. Row 2 uses a number cell 1001 and still matches
// the text 1001. Row 3 finds Jansen with a different value and is expected to change nothing and
// add nothing. Pietersen is new, so it is added. Row 5 is added because klaassen differs in case
// from Klaassen.
void TestMemberSpreadsheet::updateFollowsNameAndMatchField()
{
    TempAdministration adm;
    addMember(adm, {{QStringLiteral("Naam"), QStringLiteral("Jansen")},
                    {QStringLiteral("KM4"), QStringLiteral("1001")},
                    {QStringLiteral("Plaats"), QStringLiteral("Ede")}});
    addMember(adm, {{QStringLiteral("Naam"), QStringLiteral("Klaassen")},
                    {QStringLiteral("KM4"), QStringLiteral("1003")}});
    const QString file = adm.dir.filePath(QStringLiteral("bij.xlsx"));
    QVERIFY(MemberWorkbooks::writeXlsx(
        file, {{{QStringLiteral("Naam"), QStringLiteral("Kenmerk1"), QStringLiteral("Plaats")},
                {QStringLiteral("Jansen"), 1001, QStringLiteral("Zwolle")},
                {QStringLiteral("Jansen"), QStringLiteral("1002"), QStringLiteral("Kampen")},
                {QStringLiteral("Pietersen"), QStringLiteral("2001"), QStringLiteral("Urk")},
                {QStringLiteral("klaassen"), QStringLiteral("1003"), QStringLiteral("Epe")},
                {QStringLiteral("Pietersen"), QStringLiteral("2001"), QStringLiteral("Lemmer")}}}));
    MemberSheetImport::Counts counts;
    QVERIFY(updateFile(adm, file, QStringLiteral("KM4"), &counts));
    QCOMPARE(counts.updated, 2);
    // Two updates (Jansen row 2 and the second Pietersen row) and two additions.
    QCOMPARE(counts.added, 2); // Pietersen, then klaassen: the name differs in case
    const QList<QVariantMap> all = membersByRowId(adm);
    QCOMPARE(all.size(), 4);
    QCOMPARE(all[0].value("Plaats").toString(), QStringLiteral("Zwolle"));
    QCOMPARE(all[0].value("KM4").toString(), QStringLiteral("1001"));
    QCOMPARE(all[1].value("Naam").toString(), QStringLiteral("Klaassen"));
    QCOMPARE(all[2].value("Naam").toString(), QStringLiteral("Pietersen"));
    // The second Pietersen row finds the member the first one added.
    QCOMPARE(all[2].value("Plaats").toString(), QStringLiteral("Lemmer"));
    QCOMPARE(all[3].value("Naam").toString(), QStringLiteral("klaassen"));
    // The update also leaves the cursor on record 1.
    QCOMPARE(adm.data.ledentabel.recNo(), 1);
}

// A row whose match cell is empty neither updates Jansen, though the name matches, nor adds a
// member.
void TestMemberSpreadsheet::emptyMatchFieldNeverUpdates()
{
    TempAdministration adm;
    addMember(adm, {{QStringLiteral("Naam"), QStringLiteral("Jansen")},
                    {QStringLiteral("Plaats"), QStringLiteral("Ede")}});
    const QString file = adm.dir.filePath(QStringLiteral("leeg.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, "Naam;Kenmerk1;Plaats\r\nJansen;;Zwolle\r\n"));
    MemberSheetImport::Counts counts;
    QVERIFY(updateFile(adm, file, QStringLiteral("KM4"), &counts));
    QCOMPARE(counts.updated, 0);
    QCOMPARE(counts.added, 0);
    QCOMPARE(membersByRowId(adm).value(0).value("Plaats").toString(), QStringLiteral("Ede"));
    QCOMPARE(adm.data.ledentabel.unfilteredCount(), 1);
}

// Filtering on the town Zwolle hides Jansen of Ede. The update then searches only the visible
// members, so the Zwolle row does not find Jansen and adds a new member instead.
void TestMemberSpreadsheet::updateSearchesOnlyTheFilteredMembers()
{
    TempAdministration adm;
    addMember(adm, {{QStringLiteral("Naam"), QStringLiteral("Jansen")},
                    {QStringLiteral("Plaats"), QStringLiteral("Ede")},
                    {QStringLiteral("KM1"), QStringLiteral("7")}});
    QStringList values(MemberFields::entryFilterFields().size());
    values[3] = QStringLiteral("Zwolle"); // the town box
    QVERIFY(MemberFilter::apply(adm.data.ledentabel, MemberFields::entryFilterFields(), values));
    // No member passes the filter before the update.
    QCOMPARE(adm.data.ledentabel.recordCount(), 0);
    const QString file = adm.dir.filePath(QStringLiteral("f.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, "Naam;Opmerk1;Plaats\r\nJansen;7;Zwolle\r\n"));
    MemberSheetImport::Counts counts;
    QVERIFY(updateFile(adm, file, QStringLiteral("KM1"), &counts));
    QCOMPARE(counts.updated, 0);
    QCOMPARE(counts.added, 1);
    QCOMPARE(adm.data.ledentabel.recordCount(), 1); // the new member passes the filter
}

void TestMemberSpreadsheet::numberCellsReadAsTheirText()
{
    TempAdministration adm;
    const QString file = adm.dir.filePath(QStringLiteral("getallen.xlsx"));
    QVERIFY(MemberWorkbooks::writeXlsx(
        file, {{{QStringLiteral("Naam"), QStringLiteral("Contributie"), QStringLiteral("Kenmerk1")},
                {QStringLiteral("Jansen"), 45.5, 1001},
                {QStringLiteral("Bakker"), -12, 0.25}}}));
    const MemberSheet sheet = read(file);
    QCOMPARE((*sheet.row(2))[1], QStringLiteral("45,5"));
    QCOMPARE((*sheet.row(2))[2], QStringLiteral("1001"));
    QCOMPARE((*sheet.row(3))[1], QStringLiteral("-12"));
    QCOMPARE((*sheet.row(3))[2], QStringLiteral("0,25"));
}

void TestMemberSpreadsheet::sheetIsChosenByPosition()
{
    TempAdministration adm;
    const QString file = adm.dir.filePath(QStringLiteral("twee.xlsx"));
    // The sheet names are given in reverse alphabetical order, so asking for sheet 2 proves the
    // choice is by position and not by name.
    QVERIFY(MemberWorkbooks::writeXlsx(
        file,
        {{{QStringLiteral("Naam")}, {QStringLiteral("Links")}},
         {{QStringLiteral("Naam")}, {QStringLiteral("Rechts")}, {QStringLiteral("Nog een")}}},
        {QStringLiteral("Zzz"), QStringLiteral("Aaa")}));
    MemberSheet sheet = read(file, 2);
    QCOMPARE(sheet.lastUsedRow(), 3);
    QCOMPARE((*sheet.row(2))[0], QStringLiteral("Rechts"));
    // The sheet takes the file's name, not the sheet's.
    QCOMPARE(sheet.name, QStringLiteral("twee.xlsx"));
    // Asking for a sheet past the last one fails with a message that names the missing number.
    const Result third = MemberWorkbook::read(file, 3, sheet);
    QVERIFY(!third);
    QVERIFY(third.error.contains(QStringLiteral("geen blad 3")));
}

// The same three cells are written with semicolon and comma separators, in UTF-8 with and without
// a byte order mark and in Windows-1252. Each case quotes the cell that holds the other separator.
// Every variant must read as Maël, de / Ede / a;b.
void TestMemberSpreadsheet::csvSeparatorsAndEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("semicolon utf-8")
        << QByteArray("Naam;Plaats;Straat\r\n\"Ma\xC3\xABl, de\";Ede;\"a;b\"\r\n");
    QTest::newRow("comma utf-8") << QByteArray("Naam,Plaats,Straat\n\"Ma\xC3\xABl, de\",Ede,a;b\n");
    // The last line has no line break, so the final row must still be read.
    QTest::newRow("semicolon utf-8 with mark")
        << QByteArray("\xEF\xBB\xBFNaam;Plaats;Straat\r\n\"Ma\xC3\xABl, de\";Ede;\"a;b\"");
    QTest::newRow("semicolon windows-1252")
        << QByteArray("Naam;Plaats;Straat\r\n\"Ma\xEBl, de\";Ede;\"a;b\"\r\n");
    // Row 3 holds nothing but a byte order mark, which must be kept as text and not dropped.
    QTest::newRow("mark inside a cell")
        << QByteArray("\xEF\xBB\xBFNaam;Plaats;Straat\r\n\"Ma\xC3\xABl, de\";Ede;\"a;b\"\r\n"
                      "\xEF\xBB\xBF\r\n");
    QTest::newRow("comma windows-1252")
        << QByteArray("Naam,Plaats,Straat\r\n\"Ma\xEBl, de\",Ede,a;b\r\n");
}

void TestMemberSpreadsheet::csvSeparatorsAndEncodings()
{
    QFETCH(QByteArray, bytes);
    const MemberSheet sheet = CsvSheetReader::read(bytes);
    // A first error row of 0 means no row failed to decode.
    QVERIFY(sheet.firstErrorRow() == 0);
    // A byte order mark that starts a cell rather than the file is kept as the cell's text.
    if (QByteArray(QTest::currentDataTag()) == "mark inside a cell")
        QCOMPARE((*sheet.row(3))[0], QString(QChar(0xFEFF)));
    else
        QCOMPARE(sheet.lastUsedRow(), 2);
    const MemberSheet::Row& row = *sheet.row(2);
    QCOMPARE(row[0], QStringLiteral("Maël, de"));
    QCOMPARE(row[1], QStringLiteral("Ede"));
    QCOMPARE(row[2], QStringLiteral("a;b"));
}

// Each case puts one bad row at sheet row 4: invalid UTF-8, a cell of 40000 bytes, or a quote that
// is never closed.
void TestMemberSpreadsheet::damagedRowRollsBackTheWholeRun_data()
{
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("bad utf-8") << QByteArray("Bakker;\xC3\xAB\xFF");
    QTest::newRow("cell too long") << QByteArray("Bakker;") + QByteArray(40000, 'x');
    QTest::newRow("open quote") << QByteArray("Bakker;\"nooit dicht");
}

void TestMemberSpreadsheet::damagedRowRollsBackTheWholeRun()
{
    QFETCH(QByteArray, damaged);
    TempAdministration adm;
    addMember(adm, {{QStringLiteral("Naam"), QStringLiteral("Eerder")}});
    adm.data.changes.setDataChanged(0);
    // Rows 2 and 3 are good, row 4 is damaged and row 5 is good. The whole run must fail and undo
    // the two rows it had already added.
    QByteArray bytes("Naam;Plaats\r\nJansen;Zw\xC3\xB6lle\r\nde Vries;Ede\r\n");
    bytes += damaged + "\r\nVisser;Epe\r\n";
    const QString file = adm.dir.filePath(QStringLiteral("kapot.csv"));
    QVERIFY(MemberWorkbooks::writeBytes(file, bytes));
    MemberSheetImport::Counts counts;
    const Result result = importFile(adm, file, &counts);
    QVERIFY(!result);
    // The error starts with the number of the damaged row.
    QVERIFY2(result.error.startsWith(QStringLiteral("Rij 4 ")), qPrintable(result.error));
    QCOMPARE(counts.added, 0);
    QCOMPARE(adm.data.ledentabel.unfilteredCount(), 1);
    QCOMPARE(adm.data.ledentabel.recordCount(), 1);
    // The change counter stays at 0, so the failed run leaves no trace.
    QCOMPARE(adm.data.changes.DataChanged(), 0);
}

// 120 members come after the header. The progress callback returns false once 100 are done, which
// stops the run, and everything already added is undone.
void TestMemberSpreadsheet::stoppingRollsBack()
{
    TempAdministration adm;
    QByteArray bytes("Naam\r\n");
    for (int i = 0; i < 120; ++i)
        bytes += "Lid " + QByteArray::number(i) + "\r\n";
    const MemberSheet sheet = CsvSheetReader::read(bytes);
    MemberSheetImport import(adm.data.ledentabel, adm.data.changes);
    import.setProgress([](const MemberSheetImport::Counts&, int done, int) { return done < 100;
});
// An end of 500 lies past the last row, 121, and needs no error of its own.
const Result result = import.importRows(sheet, {2, 500});
QVERIFY(!result);
QVERIFY(result.error.contains(QStringLiteral("afgebroken")));
QCOMPARE(adm.data.ledentabel.unfilteredCount(), 0);
}

// Setting the first entry filter box to ja leaves Jacobs and Jansen, so only those two are
// exported, sorted by name, below the header row.
void TestMemberSpreadsheet::exportFollowsTheFilterAndReplacesTheFile()
{
    TempAdministration adm;
    for (const char* name : {"Jansen", "Bakker", "Jacobs"})
        addMember(adm, {{QStringLiteral("Naam"), QString::fromLatin1(name)}});
    QStringList values(MemberFields::entryFilterFields().size());
    values[0] = QStringLiteral("ja");
    QVERIFY(MemberFilter::apply(adm.data.ledentabel, MemberFields::entryFilterFields(), values));
    const QString file = adm.dir.filePath(QStringLiteral("uit.xlsx"));
    // An existing file must be replaced whole and not appended to.
    QVERIFY(MemberWorkbooks::writeBytes(file, "oud"));
    QVERIFY(MemberSheetExport::write(adm.data.ledentabel, file));
    const MemberSheet sheet = read(file);
    QCOMPARE(sheet.lastUsedRow(), 3);
    QCOMPARE(QStringList(sheet.row(1)->begin(), sheet.row(1)->end()),
             MemberSheetLayout::exportHeaders());
    QCOMPARE((*sheet.row(2))[0], QStringLiteral("Jacobs"));
    QCOMPARE((*sheet.row(3))[0], QStringLiteral("Jansen"));
    // The written file may be read and written by its owner only.
    QCOMPARE(QFile::permissions(file),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // No file with the .deel suffix is left beside the export.
    QVERIFY(!QFile::exists(file + QStringLiteral(".deel")));
}

// Each case gives a file name, its bytes and a piece of the expected message: a damaged xlsx or
// ods, an .xls that is refused with a list of the accepted formats, and a file that does not
// exist.
void TestMemberSpreadsheet::unreadableFilesGiveAMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QTest::newRow("damaged xlsx") << "kapot.xlsx" << QByteArray("geen zip")
                                  << "kan niet als werkmap";
    QTest::newRow("damaged ods") << "kapot.ods" << QByteArray("PK\x03\x04rommel")
                                 << "kan niet als werkmap";
    QTest::newRow("old xls") << "oud.xls" << QByteArray("x") << ".xlsx, .ods en .csv";
    QTest::newRow("missing") << "" << QByteArray() << "bestaat niet";
}

void TestMemberSpreadsheet::unreadableFilesGiveAMessage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QTemporaryDir dir;
    // An empty name means no file is written, so the read meets a missing file.
    const QString file = dir.filePath(name.isEmpty() ? QStringLiteral("weg.xlsx") : name);
    if (!name.isEmpty())
        QVERIFY(MemberWorkbooks::writeBytes(file, bytes));
    MemberSheet sheet;
    const Result result = MemberWorkbook::read(file, 1, sheet);
    QVERIFY(!result);
    QVERIFY2(result.error.contains(says), qPrintable(result.error));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestMemberSpreadsheet)
#include "test_member_spreadsheet.moc"
