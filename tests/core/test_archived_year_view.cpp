/*
 * Checks that ArchivedYearView swaps the open books for a closed year's archive and back, and that
 * AllYearsSearch runs one journal filter over the current books and every archive. Archives are
 * copies of the live database made with SQLite VACUUM INTO, so each one holds exactly the journal
 * booked up to that moment. While an archive is shown, the tests check that it reads as the books
 * and refuses writes, and that neither the archive nor the current file changes. showCurrent must
 * then give back the writable books and the exclusive lock.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include "core/archiveview/all_years_search.h"
#include "core/archiveview/archived_year_view.h"
#include "core/books/account_mutations.h"
#include "core/ledger/ledger.h"
#include "core/ledger/search_filter_text.h"
#include "support/archive_files.h"
#include "support/temp_administration.h"

// A closed year shown from its archive in place of the current books, and the journal filter
// run over every year.
class TestArchivedYearView : public QObject
{
    Q_OBJECT

private:
    // Copies the live database to <folder>/<year>.abs and returns that path; the folder defaults
    // to archief beside the administration file. A failed copy is only reported with qWarning, so
    // callers depend on their own later checks of the file.
    static QString archiveOf(TempAdministration& adm, int year, const QString& folder = {})
    {
        const QString dir =
            folder.isEmpty() ? QFileInfo(adm.fileName()).absolutePath() + QStringLiteral("/archief")
                             : folder;
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/%1.abs").arg(year);
        QString quoted = file;
        // Doubling each single quote keeps a path such as it's #1 inside the SQL string literal of
        // VACUUM INTO.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        const Result made = adm.data.Database1.exec(QStringLiteral("VACUUM INTO '%1'").arg(quoted));
        if (!made)
            qWarning("%s", qPrintable(made.error));
        return file;
    }
    // A year of the books: the member's contributions and the rent, booked in `year`.
    static void bookYear(TempAdministration& adm, int year, const QString& member, double fee)
    {
        // Each call adds three journal lines in a fixed order: the member's fee, the rent of 40.0
        // out of account 101, then 25.0 for Pietersen. A failed QVERIFY here only returns from
        // this helper, but the failure is still recorded for the test.
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, QStringLiteral("contributie ") + member,
                                            QDate(year, 3, 1), fee));
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, QStringLiteral("huur zaal"),
                                            QDate(year, 4, 1), 40.0));
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, QStringLiteral("contributie Pietersen"),
                                            QDate(year, 5, 1), 25.0));
    }
    // Rows are deleted in SQL, so the table object is refreshed to match the file; the next year
    // booked then starts from an empty journal.
    static void emptyJournal(TempAdministration& adm)
    {
        QVERIFY(adm.data.Database1.exec(QStringLiteral("DELETE FROM journaal")));
        QVERIFY(adm.data.journaaltabel.refresh());
    }
private slots:
    void showsTheArchiveReadOnlyAndComesBack();
    void refusesWhatCannotBeShown_data();
    void refusesWhatCannotBeShown();
    void switchesBetweenArchivesAndKeepsTheLock();
    void searchesEveryYear_data();
    void searchesEveryYear();
    void currentYearPartEqualsTheJournalFilter();
};

void TestArchivedYearView::showsTheArchiveReadOnlyAndComesBack()
{
    TempAdministration adm;
    bookYear(adm, 2024, QStringLiteral("Jansen"), 30.0);
    // This is the balance the archive must show, although the current books move by 1000.0
    // afterwards.
    const double cash2024 = adm.ledger.balance(101);
    const QString archive = archiveOf(adm, 2024);
    // The line is posted after archiving, so the two files differ: 3 lines in the archive, 4 in
    // the current books.
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, QStringLiteral("na de afsluiting"),
                                        QDate(2025, 1, 5), 1000.0));
    const QByteArray archiveBytes = ArchiveFiles::digest(archive);

    ArchivedYearView view(adm.data);
    QVERIFY(view.show(archive, 2024));
    QVERIFY(view.isShown());
    QCOMPARE(view.year(), 2024);
    // This digest must still match at the end, which shows that nothing done while the archive is
    // shown writes to the current file.
    const QByteArray currentBytes = ArchiveFiles::digest(view.currentFile());
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 3);
    QCOMPARE(adm.ledger.balance(101), cash2024);
    // Nothing reaches the archive: a posting is refused by SQLite, the books stay as shown.
    QVERIFY(
        !adm.ledger.PostJournalEntry(701, 101, QStringLiteral("mag niet"), QDate(2024, 6, 1), 5.0));
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 3);
    QCOMPARE(adm.ledger.balance(101), cash2024);
    // The account overview's list is built beside the archive, not in it.
    QVERIFY(AccountMutations(adm.data).build(101));
    // All three 2024 lines touch account 101.
    QCOMPARE(adm.data.hulpT.unfilteredCount(), 3);
    QVERIFY(adm.ledger.ComputeLedgerTotals());
    QVERIFY(adm.ledger.LedgerInBalance);

    QCOMPARE(ArchiveFiles::digest(view.currentFile()), currentBytes);
    // The 2025 line comes back, so the journal holds 4 lines, the balance rises by 1000.0 and the
    // database is writable again.
    QVERIFY(view.showCurrent());
    QVERIFY(!view.isShown());
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 4);
    QCOMPARE(adm.ledger.balance(101), cash2024 + 1000.0);
    QVERIFY(!adm.data.Database1.isReadOnly());
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, QStringLiteral("weer boeken"), QDate(2025, 1, 6),
                                        1.0));
    QCOMPARE(ArchiveFiles::digest(archive), archiveBytes);
    QCOMPARE(ArchiveFiles::sideFiles(archive), QStringList());
    // Back twice is no harm.
    QVERIFY(view.showCurrent());
    // The journal still holds 5 lines: a second showCurrent changes nothing.
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 5);
}

void TestArchivedYearView::refusesWhatCannotBeShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("no administration") << "empty sqlite";
    QTest::newRow("the current books") << "current";
}

void TestArchivedYearView::refusesWhatCannotBeShown()
{
    QFETCH(QString, kind);
    TempAdministration adm;
    bookYear(adm, 2024, QStringLiteral("Jansen"), 30.0);
    const QString folder = QFileInfo(adm.fileName()).absolutePath() + QStringLiteral("/archief");
    QDir().mkpath(folder);
    QString file = folder + QStringLiteral("/2023.abs");
    if (kind == QLatin1String("garbage")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("empty sqlite")) {
        Database empty;
        empty.setFileName(file);
        QVERIFY(empty.create());
    } else if (kind == QLatin1String("current")) {
        file = adm.fileName();
    }
    // The digest is taken before the attempt, so the test can show that a refused file was not
    // altered.
    const QByteArray before = ArchiveFiles::digest(file);
    ArchivedYearView view(adm.data);
    const Result shown = view.show(file, 2023);
    QVERIFY(!shown);
    QVERIFY2(!shown.error.isEmpty(), "a Dutch message");
    QVERIFY(!view.isShown());
    // The current books stay open and writable.
    QVERIFY(adm.data.allTablesOpen());
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 3);
    QVERIFY(adm.ledger.PostJournalEntry(701, 101, QStringLiteral("nog steeds"), QDate(2024, 7, 1),
                                        1.0));
    // The live file is left out of this check because the posting above changes it.
    if (kind != QLatin1String("current"))
        QCOMPARE(ArchiveFiles::digest(file), before);
}

void TestArchivedYearView::switchesBetweenArchivesAndKeepsTheLock()
{
    TempAdministration adm;
    // Closing and reopening with exclusive set takes the lock, which holdsLock confirms.
    adm.data.setExclusive(true);
    adm.data.CloseAllTables();
    QVERIFY(adm.data.open());
    QVERIFY(adm.data.holdsLock());
    bookYear(adm, 2023, QStringLiteral("Jansen"), 30.0);
    // A folder name that needs quoting in a URI and in SQL.
    const QString hostile =
        QFileInfo(adm.fileName()).absolutePath() + QStringLiteral("/archief/it's #1 ?100%");
    // The first archive holds 2023 (3 lines). The second one is made after 2024 is booked, so it
    // holds 6 lines, and the counts below tell the two apart.
    const QString first = archiveOf(adm, 2023, hostile);
    bookYear(adm, 2024, QStringLiteral("Jansen"), 31.0);
    const QString second = archiveOf(adm, 2024);

    ArchivedYearView view(adm.data);
    // A second show replaces the archive that is shown without a call to showCurrent in between.
    QVERIFY(view.show(first, 2023));
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 3);
    QVERIFY(view.show(second, 2024));
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 6);
    // The same archive twice: shown again, not stacked.
    QVERIFY(view.show(second, 2024));
    QCOMPARE(view.year(), 2024);
    // No second program gets the books while an archive is shown.
    DataModule other;
    other.setExclusive(true);
    // Points a second DataModule at the directory two levels above the shown file; it must fail to
    // open and report that another copy holds it.
    other.SelectAdministration(
        QFileInfo(QFileInfo(view.currentFile()).absolutePath()).absolutePath(), 0);
    QVERIFY(!other.open());
    QVERIFY(other.heldByOtherCopy());
    QVERIFY(view.showCurrent());
    QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 6);
    QVERIFY(adm.data.holdsLock());
    for (const QString& archive : {first, second})
        QCOMPARE(ArchiveFiles::sideFiles(archive), QStringList());
}

void TestArchivedYearView::searchesEveryYear_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("fromAccount");
    QTest::addColumn<QList<int>>("years");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("a member in three years")
        << "jansen"
        << "" << QList<int>{2022, 2023, 2025} << QList<int>{1, 1, 1};
    QTest::newRow("case folded") << "JANSEN"
                                 << "" << QList<int>{2022, 2023, 2025} << QList<int>{1, 1, 1};
    QTest::newRow("with an account")
        << "huur"
        << "101" << QList<int>{2022, 2023, 2024, 2025} << QList<int>{2, 2, 2, 2};
    QTest::newRow("nothing found") << "niemand"
                                   << "" << QList<int>{} << QList<int>{};
    QTest::newRow("quote in the text") << "o'neil"
                                       << "" << QList<int>{2024} << QList<int>{1};
}

void TestArchivedYearView::searchesEveryYear()
{
    QFETCH(QString, description);
    QFETCH(QString, fromAccount);
    QFETCH(QList<int>, years);
    QFETCH(QList<int>, numbers);
    TempAdministration adm;
    QList<AllYearsSearch::Archive> archives;
    for (int year : {2022, 2023, 2024}) {
        bookYear(adm, year, year == 2024 ? QStringLiteral("O'Neil") : QStringLiteral("Jansen"),
                 30.0);
        archives.append({year, archiveOf(adm, year)});
        emptyJournal(adm);
    }
    bookYear(adm, 2025, QStringLiteral("Jansen"), 32.0);
    const QString text = AllYearsSearch::filterText(
        2, {QStringLiteral("Omschrijving"), QStringLiteral("Vanrekening")},
        {description, fromAccount}, {QStringLiteral("LIKE"), QStringLiteral("=")});
    QList<AllYearsLine> lines;
    // The current books are searched as 2025 together with the three archives, and the lines come
    // back ordered by year.
    QVERIFY(AllYearsSearch::run(adm.data.Database1, 2025, archives, text, &lines));
    QList<int> foundYears;
    QList<int> foundNumbers;
    for (const AllYearsLine& line : std::as_const(lines)) {
        foundYears << line.year;
        foundNumbers << line.number;
        QCOMPARE(line.date.year(), line.year);
    }
    QCOMPARE(foundYears, years);
    QCOMPARE(foundNumbers, numbers);
    // The account names come from each year's own chart.
    for (const AllYearsLine& line : std::as_const(lines))
        QCOMPARE(line.fromAccount == 101 ? line.fromName : line.toName, QStringLiteral("Bank 1"));
}

void TestArchivedYearView::currentYearPartEqualsTheJournalFilter()
{
    TempAdministration adm;
    bookYear(adm, 2023, QStringLiteral("Jansen"), 30.0);
    const QList<AllYearsSearch::Archive> archives{{2023, archiveOf(adm, 2023)}};
    // The 2024 lines are booked on top of 2023 without emptying the journal, so the current books
    // hold both years.
    bookYear(adm, 2024, QStringLiteral("Jansen"), 30.0);
    const QStringList fields{QStringLiteral("JrNr"), QStringLiteral("JrNr"),
                             QStringLiteral("Omschrijving"), QStringLiteral("Vanrekening"),
                             QStringLiteral("Naarrekening")};
    const QStringList operators{QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("LIKE"),
                                QStringLiteral("="), QStringLiteral("=")};
    const QStringList values{QStringLiteral("2"), QString(), QStringLiteral("contributie"),
                             QString(), QStringLiteral("101")};
    QVERIFY(BuildSearchFilter(adm.data.journaaltabel, 5, fields, values, operators, true));
    QList<int> filtered;
    // Walks the filtered table and reads JrNr as a float, rounding it to the journal number.
    for (bool more = adm.data.journaaltabel.first(); more && !adm.data.journaaltabel.eof();
         more = adm.data.journaaltabel.next())
        filtered << qRound(adm.data.journaaltabel.asFloat(QStringLiteral("JrNr")));
    QList<AllYearsLine> lines;
    QVERIFY(AllYearsSearch::run(adm.data.Database1, 2024, archives,
                                AllYearsSearch::filterText(5, fields, values, operators), &lines));
    QList<int> currentPart;
    QList<int> archivePart;
    for (const AllYearsLine& line : std::as_const(lines))
        (line.year == 2024 ? currentPart : archivePart) << line.number;
    QCOMPARE(currentPart, filtered);
    QCOMPARE(archivePart, (QList<int>{3}));
    // A filter that does not parse gives the message and no lines.
    QVERIFY(!AllYearsSearch::run(adm.data.Database1, 2024, archives,
                                 QStringLiteral("Omschrijving LIKE ("), &lines));
    QVERIFY(lines.isEmpty());
}

QTEST_MAIN(TestArchivedYearView)
#include "test_archived_year_view.moc"
