/*
 * Tests the year archive. YearEndClose copies the books into archief/<year>.abs before it reduces
 * them to balances, and ArchiveList, ArchiveBalances and ArchiveOpening read those files back.
 * Further tests cover refused closes: a journal spanning several years, books out of balance, and
 * an unfinished building file. They also cover ArchiveLeftovers::settle after an interrupted
 * close, folder names with quotes, URI characters or non-ASCII, and the retention term. Each test
 * makes its own TempAdministration and fills it with postYear; hashOf and sideFiles check that
 * archive files are left byte for byte and without SQLite side files.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/archive/archive_balances.h"
#include "core/archive/archive_connection.h"
#include "core/archive/archive_folder.h"
#include "core/archive/archive_leftovers.h"
#include "core/archive/archive_list.h"
#include "core/archive/archive_opening.h"
#include "core/archive/archive_retention.h"
#include "core/archive/archive_retention_term.h"
#include "core/archive/archive_writer.h"
#include "core/books/clean_slate.h"
#include "core/store/statement.h"
#include "core/yearclose/journal_years.h"
#include "core/yearclose/year_end_close.h"
#include "crash_close/books_snapshot.h"
#include "support/temp_administration.h"

// The archive the year-end close writes of every closed year, and what reads it.
class TestArchive : public QObject
{
    Q_OBJECT

    static void postYear(TempAdministration& adm, int year)
    {
        // Three entries in the given year. As the balances in
        // closeArchivesTheBooksAsTheyStoodFirst show, the second account's saldo rises and the
        // first's falls: 101 ends at 149.75, 111 at 125, 401 at 50.25, 701 at −200 and 711 at
        // −125.
        QVERIFY(
            adm.ledger.PostJournalEntry(701, 101, "contributie Jansen", QDate(year, 3, 1), 200.0));
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, "huur", QDate(year, 6, 2), 50.25));
        QVERIFY(adm.ledger.PostJournalEntry(711, 111, "sponsor", QDate(year, 9, 3), 125.0));
        QVERIFY(adm.ledger.RecomputeAllTotals(false));
    }
    // Gives an empty hash when the file cannot be opened, so comparing against a missing file
    // fails instead of stopping the test.
    static QByteArray hashOf(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // A failed open becomes a one-line "FOUT:" list, so QCOMPARE prints the error instead of
    // showing only an empty snapshot.
    static QStringList snapshotOfArchive(const QString& file)
    {
        ArchiveConnection archive;
        if (const Result opened = archive.open(file); !opened)
            return {QStringLiteral("FOUT: ") + opened.error};
        return booksSnapshot(archive.handle());
    }
    // Lists which of the rollback journal, WAL and shared-memory files exist beside the file; a
    // file that was closed cleanly has none.
    static QStringList sideFiles(const QString& file)
    {
        QStringList present;
        for (const char* side : {"-journal", "-wal", "-shm"})
            if (QFileInfo::exists(file + QLatin1String(side)))
                present << QLatin1String(side);
        return present;
    }

private slots:
    void closeArchivesTheBooksAsTheyStoodFirst()
    {
        TempAdministration adm;
        postYear(adm, 2024);
        // The snapshot is taken before ComputeLedgerTotals and the close, so the archive must hold
        // the books as they were before the close changed anything.
        const QStringList before = booksSnapshot(adm.data.Database1.handle());
        QVERIFY(adm.ledger.ComputeLedgerTotals());

        const Result closed = YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31));
        QVERIFY2(closed, qPrintable(closed.error));

        const QString file = ArchiveFolder::fileOf(adm.fileName(), 2024);
        // The archive lies in archief inside the administration folder, named by its year.
        QCOMPARE(file, QDir(adm.dir.path()).filePath("fondirex/archief/2024.abs"));
        QCOMPARE(snapshotOfArchive(file), before);
        // Neither group nor others may read the archive or look into its folder.
        for (const QString& path : {file, ArchiveFolder::of(adm.fileName())})
            QCOMPARE(int(QFileInfo(path).permissions() & 0x0077), 0);
        // No building file is left behind once the finished archive has its final name.
        QVERIFY(ArchiveFolder::buildingFiles(adm.fileName()).isEmpty());
        QVERIFY(sideFiles(file).isEmpty());

        QList<ArchivedYear> years;
        QVERIFY(ArchiveList::read(adm.fileName(), &years));
        QCOMPARE(years.size(), 1);
        QCOMPARE(years[0].year, 2024);
        QCOMPARE(years[0].fileName, file);
        QCOMPARE(years[0].closingDate, QDate(2024, 12, 31));
        QCOMPARE(years[0].journalLines, 3);
        QVERIFY(years[0].inBalance());
        // 101: 149.75, 111: 125.00 against 401: 50.25, 701: -200.00, 711: -125.00.
        QCOMPARE(years[0].debit, Money::fromCents(27475 + 5025));
        QCOMPARE(years[0].credit, Money::fromCents(32500));
    }

    void archiveBalancesByAccountNumber()
    {
        TempAdministration adm;
        postYear(adm, 2024);
        // An extra rent of 10 raises 401 to 60.25 and brings 101 to 200 − 60.25 = 139.75, which
        // are the balances read back below.
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, "huur", QDate(2024, 7, 2), 10.0));
        // A closing date in 2025 still archives 2024, because the journal holds only 2024 lines.
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2025, 1, 1)));
        QMap<int, ArchivedAccount> accounts;
        QVERIFY(ArchiveBalances::read(ArchiveFolder::fileOf(adm.fileName(), 2024), &accounts));
        QCOMPARE(accounts.value(101).saldo, Money::fromCents(13975));
        QCOMPARE(accounts.value(101).debit, Money::fromCents(20000));
        QCOMPARE(accounts.value(101).credit, Money::fromCents(6025));
        QCOMPARE(accounts.value(401).saldo, Money::fromCents(6025));
        QCOMPARE(accounts.value(701).saldo, Money::fromCents(-20000));
        QVERIFY(!accounts.value(701).name.isEmpty());
        // After the close the books carry only the balances, the archive the year.
        QCOMPARE(adm.ledger.balance(401), 0.0);
    }

    void archiveOpensReadOnlyAsAnAdministration()
    {
        TempAdministration adm;
        postYear(adm, 2024);
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31)));
        const QString file = ArchiveFolder::fileOf(adm.fileName(), 2024);
        const QByteArray hash = hashOf(file);
        const QDateTime modified = QFileInfo(file).lastModified();
        {
            DataModule archived;
            const Result opened = ArchiveOpening::open(archived, file);
            QVERIFY2(opened, qPrintable(opened.error));
            QCOMPARE(archived.journaaltabel.unfilteredCount(), 3);
            QVERIFY(archived.Database1.isReadOnly());
            // Either append or post must be refused; a refusal at either step passes.
            QVERIFY(!archived.journaaltabel.append() || !archived.journaaltabel.post());
            archived.CloseAllTables();
        }
        // An unchanged hash and modification time, with no side files, show that the read-only
        // open wrote nothing at all, not even a checkpoint.
        QCOMPARE(hashOf(file), hash);
        QCOMPARE(QFileInfo(file).lastModified(), modified);
        QVERIFY(sideFiles(file).isEmpty());

        DataModule missing;
        const QString absent = ArchiveFolder::fileOf(adm.fileName(), 2019);
        // The absence check afterwards makes sure that opening a missing year did not create an
        // empty database in its place.
        QVERIFY(!ArchiveOpening::open(missing, absent));
        QVERIFY(!QFileInfo::exists(absent));
    }

    void closingAnArchivedYearAgainIsRefused()
    {
        TempAdministration adm;
        postYear(adm, 2024);
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31)));
        const QString file = ArchiveFolder::fileOf(adm.fileName(), 2024);
        const QByteArray hash = hashOf(file);
        // The opening balances are dated in 2024; a line of 2024 booked late makes the
        // journal a 2024 journal again.
        QVERIFY(adm.ledger.PostJournalEntry(101, 401, "nagekomen", QDate(2024, 12, 30), 5.0));
        const QStringList before = booksSnapshot(adm.data.Database1.handle());
        // The second close of 2024 is refused with the year in its message; the archive and the
        // books stay exactly as they were.
        const Result again = YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31));
        QVERIFY(!again);
        QVERIFY2(again.error.contains("2024"), qPrintable(again.error));
        QCOMPARE(hashOf(file), hash);
        QCOMPARE(booksSnapshot(adm.data.Database1.handle()), before);

        // The next year after the close is its own year, the opening balances not counted.
        TempAdministration next;
        postYear(next, 2024);
        QVERIFY(YearEndClose(next.data, next.ledger).run(QDate(2024, 12, 31)));
        postYear(next, 2025);
        const Result second = YearEndClose(next.data, next.ledger).run(QDate(2025, 12, 31));
        QVERIFY2(second, qPrintable(second.error));
        QList<ArchivedYear> years;
        QVERIFY(ArchiveList::read(next.fileName(), &years));
        QCOMPARE(years.size(), 2);
        QCOMPARE(years[1].year, 2025);
        // Two opening balances (101 and 111) and the year's three lines.
        QCOMPARE(years[1].journalLines, 2 + 3);
    }

    void cleanSlateLeavesTheArchivesAlone()
    {
        TempAdministration adm;
        postYear(adm, 2024);
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31)));
        postYear(adm, 2025);
        const QString file = ArchiveFolder::fileOf(adm.fileName(), 2024);
        const QByteArray hash = hashOf(file);
        // Wiping the books empties the journal, but the 2024 archive stays the only file in the
        // folder, unchanged.
        const Result wiped = CleanSlate(adm.data).run();
        QVERIFY2(wiped, qPrintable(wiped.error));
        QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 0);
        QCOMPARE(hashOf(file), hash);
        QCOMPARE(ArchiveFolder::files(adm.fileName()), QStringList{file});
        // The wiped year can still be closed and archived after it is booked again.
        postYear(adm, 2025);
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2025, 12, 31)));
        // The 2025 archive is added beside the 2024 one, which keeps its hash.
        QCOMPARE(ArchiveFolder::files(adm.fileName()).size(), 2);
        QCOMPARE(hashOf(file), hash);
    }

    void journalYears_data()
    {
        QTest::addColumn<QList<QDate>>("dates");
        QTest::addColumn<QList<int>>("years");
        QTest::newRow("empty") << QList<QDate>() << QList<int>();
        QTest::newRow("one year") << QList<QDate>{QDate(2024, 1, 1), QDate(2024, 12, 31)}
                                  << QList<int>{2024};
        // Years come back in ascending order whatever order the lines were posted in.
        QTest::newRow("two years")
            << QList<QDate>{QDate(2025, 1, 2), QDate(2024, 12, 31)} << QList<int>{2024, 2025};
        QTest::newRow("far apart")
            << QList<QDate>{QDate(1999, 5, 5), QDate(2031, 5, 5)} << QList<int>{1999, 2031};
    }
    void journalYears()
    {
        QFETCH(QList<QDate>, dates);
        QFETCH(QList<int>, years);
        TempAdministration adm;
        for (const QDate& date : dates)
            QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", date, 1.0));
        QList<int> found;
        QVERIFY(JournalYears::read(adm.data.Database1, &found));
        QCOMPARE(found, years);
        const Result closed = YearEndClose(adm.data, adm.ledger).run(QDate(2025, 1, 1));
        // The close succeeds only when the journal holds at most one year; an empty journal closes
        // too.
        QCOMPARE(closed.ok, years.size() <= 1);
        if (years.size() > 1) {
            for (int year : years)
                QVERIFY2(closed.error.contains(QString::number(year)), qPrintable(closed.error));
            QVERIFY(ArchiveFolder::files(adm.fileName()).isEmpty());
            // The treasurer's answer closes that year.
            QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2025, 1, 1), years.first()));
            QCOMPARE(ArchiveFolder::files(adm.fileName()),
                     QStringList{ArchiveFolder::fileOf(adm.fileName(), years.first())});
        }
    }

    void booksOutOfBalanceAreNotClosed()
    {
        TempAdministration adm;
        postYear(adm, 2024);
        // Changes one saldo by a cent directly in the table, bypassing the ledger, so the books no
        // longer balance; refresh reloads rekeningtabel with the changed row.
        Statement skew(adm.data.Database1.handle(),
                       "UPDATE rekeningen SET saldo = saldo + 0.01 WHERE Nummer = 401");
        QVERIFY(skew.run());
        adm.data.rekeningtabel.refresh();
        const QStringList before = booksSnapshot(adm.data.Database1.handle());
        const Result closed = YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31));
        QVERIFY(!closed);
        QVERIFY2(closed.error.contains("evenwicht"), qPrintable(closed.error));
        QCOMPARE(booksSnapshot(adm.data.Database1.handle()), before);
        // A refused close leaves neither a finished archive nor a building file.
        QVERIFY(ArchiveFolder::files(adm.fileName()).isEmpty());
        QVERIFY(ArchiveFolder::buildingFiles(adm.fileName()).isEmpty());
    }

    void anUnfinishedArchiveIsNeverOverwritten()
    {
        TempAdministration adm;
        postYear(adm, 2024);
        // As a close leaves it when the rename after its commit failed.
        const QString building = ArchiveFolder::buildingFileOf(adm.fileName(), 2024);
        QVERIFY(ArchiveFolder::make(adm.fileName()));
        // The building file is a one-byte file, not a database; the close refuses with "opnieuw"
        // instead of writing over it, and the journal keeps its three lines.
        QVERIFY(touch(building));
        const QByteArray hash = hashOf(building);
        const Result closed = YearEndClose(adm.data, adm.ledger).run(QDate(2024, 12, 31));
        QVERIFY(!closed);
        QVERIFY2(closed.error.contains("opnieuw"), qPrintable(closed.error));
        QCOMPARE(hashOf(building), hash);
        QCOMPARE(adm.data.journaaltabel.unfilteredCount(), 3);
    }

    void hostileFolderNames_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("quotes") << QString("it's \"de\" map");
        // '?', '#', '%' and '&' would carry meaning if the path were read as an SQLite URI
        // filename, so the close must treat the name as a plain path.
        QTest::newRow("uri characters") << QString("a?b#c%20d&mode=rw");
        QTest::newRow("non-ascii") << QString("penningmeester é ü €");
    }
    void hostileFolderNames()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString drive = QDir(dir.path()).filePath(folder);
        QVERIFY(QDir().mkpath(drive));
        {
            DataModule data;
            data.SelectAdministration(drive, 0);
            QVERIFY(data.OpenAllTables());
            Ledger ledger(data);
            QVERIFY(ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 2, 2), 12.0));
            const Result closed = YearEndClose(data, ledger).run(QDate(2024, 12, 31));
            QVERIFY2(closed, qPrintable(closed.error));
            QList<ArchivedYear> years;
            QVERIFY(ArchiveList::read(data.Database1.fileName(), &years));
            QCOMPARE(years.size(), 1);
            QCOMPARE(years[0].journalLines, 1);
            data.CloseAllTables();
        }
        // After the close, the drive holds only the administration folder, so no stray file was
        // made under a mangled name.
        QCOMPARE(QDir(drive).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"fondirex"});
    }

    void leftoversOfAKilledClose_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<bool>("hotJournal");
        QTest::addColumn<bool>("finalThere");
        QTest::addColumn<bool>("expectFinal");
        // committed means markBooks ran after write; hotJournal leaves a -journal beside the
        // building file; finalThere puts a copy at the final name before settle runs.
        QTest::newRow("close did not commit") << false << false << false << false;
        // The books were marked but the building file was never renamed, so settle must still end
        // with the final archive in place.
        QTest::newRow("close committed, rename lost") << true << false << false << true;
        QTest::newRow("killed while marking") << false << true << false << false;
        // A final archive that already exists is kept byte for byte, and the stray building file
        // beside it goes.
        QTest::newRow("stray beside a final archive") << true << false << true << true;
    }
    void leftoversOfAKilledClose()
    {
        QFETCH(bool, committed);
        QFETCH(bool, hotJournal);
        QFETCH(bool, finalThere);
        QFETCH(bool, expectFinal);
        TempAdministration adm;
        postYear(adm, 2024);
        ArchiveWriter writer(adm.data.Database1, 2024, QDate(2024, 12, 31));
        QVERIFY(writer.write());
        if (committed)
            QVERIFY(writer.markBooks());
        if (hotJournal)
            QVERIFY(touch(writer.buildingFile() + "-journal"));
        if (finalThere)
            QVERIFY(QFile::copy(writer.buildingFile(), writer.finalFile()));
        const QByteArray finalHash = hashOf(writer.finalFile());
        // In every row, settle leaves no building file and no side file next to where it was.
        ArchiveLeftovers::settle(adm.data.Database1);
        QVERIFY(ArchiveFolder::buildingFiles(adm.fileName()).isEmpty());
        QVERIFY(sideFiles(writer.buildingFile()).isEmpty());
        QCOMPARE(QFileInfo::exists(writer.finalFile()), expectFinal);
        if (finalThere)
            QCOMPARE(hashOf(writer.finalFile()), finalHash);
        if (expectFinal)
            QVERIFY(ArchiveWriter::verify(writer.finalFile(), writer.token()));
    }

    void retentionListsOnlyExpiredYears_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QList<int>>("expired");
        // A year expires from 1 January of year + term + 1: with a term of 7, 2018 is out on
        // 2026-01-01 but not on 2025-12-31. The result is in ascending order, although the input
        // is not.
        QTest::newRow("seven years, early 2026")
            << 7 << QDate(2026, 1, 1) << QList<int>{2015, 2017, 2018};
        QTest::newRow("last day of the term") << 7 << QDate(2025, 12, 31) << QList<int>{2015, 2017};
        QTest::newRow("ten years") << 10 << QDate(2026, 6, 1) << QList<int>{2015};
        QTest::newRow("one year") << 1 << QDate(2026, 1, 1) << QList<int>{2015, 2017, 2018, 2024};
        QTest::newRow("nothing old") << 7 << QDate(2020, 1, 1) << QList<int>();
    }
    void retentionListsOnlyExpiredYears()
    {
        QFETCH(int, term);
        QFETCH(QDate, today);
        QFETCH(QList<int>, expired);
        QList<ArchivedYear> years;
        for (int year : {2024, 2015, 2018, 2017}) {
            ArchivedYear archived;
            archived.year = year;
            years << archived;
        }
        QList<int> found;
        for (const ArchivedYear& year : ArchiveRetention::expired(years, term, today))
            found << year.year;
        QCOMPARE(found, expired);
    }

    void retentionTermStoredInTheBooks_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("term");
        // A missing value, 0, 100 or text all fall back to a term of 7; only a value like 10 is
        // taken.
        QTest::newRow("none") << QString() << 7;
        QTest::newRow("ten") << QString("10") << 10;
        QTest::newRow("zero") << QString("0") << 7;
        QTest::newRow("too long") << QString("100") << 7;
        QTest::newRow("text") << QString("zeven") << 7;
    }
    void retentionTermStoredInTheBooks()
    {
        QFETCH(QString, stored);
        QFETCH(int, term);
        TempAdministration adm;
        if (!stored.isEmpty()) {
            Statement set(adm.data.Database1.handle(),
                          "INSERT INTO instellingen (sleutel, waarde) VALUES (?, ?)");
            set.bindAll({QLatin1String(ArchiveRetentionTerm::Key), stored});
            QVERIFY(set.run());
        }
        QCOMPARE(ArchiveRetentionTerm::read(adm.data.Database1), term);
        // Each refused write leaves the stored term as it was, which the second read checks.
        for (int refused : {0, -1, 100})
            QVERIFY(!ArchiveRetentionTerm::write(adm.data.Database1, refused));
        QCOMPARE(ArchiveRetentionTerm::read(adm.data.Database1), term);

        // Archives past the term are listed, never removed by listing them.
        postYear(adm, 2015);
        QVERIFY(YearEndClose(adm.data, adm.ledger).run(QDate(2015, 12, 31)));
        QList<ArchivedYear> expired;
        // With the term read back, the 2015 archive is listed from 1 January of 2015 + term + 1
        // but not on 31 December of 2015 + term. The second call leaves the reused list empty, so
        // each call replaces its contents.
        QVERIFY(ArchiveRetention::listExpired(adm.data.Database1, QDate(2015 + term + 1, 1, 1),
                                              &expired));
        QCOMPARE(expired.size(), 1);
        QVERIFY(ArchiveRetention::listExpired(adm.data.Database1, QDate(2015 + term, 12, 31),
                                              &expired));
        QVERIFY(expired.isEmpty());
        // Listing an expired archive removes nothing; the file is still there.
        QCOMPARE(ArchiveFolder::files(adm.fileName()).size(), 1);
    }

private:
    // Writes a one-byte file, enough to stand in place of a building file or a leftover journal.
    static bool touch(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "test_archive.moc"
