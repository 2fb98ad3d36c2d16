/*
 * Checks that StoreMessage::describe turns each SQLite failure into a Dutch sentence for the user,
 * followed by the SQLite text in a fixed trailer. The first pair of test functions calls describe
 * directly with a result code, the SQLite text and, where relevant, the SQL that failed. The
 * second pair produces real failures in a fresh database file and reads the message back from a
 * Statement or from Database::exec. Both pairs check only the start and the end of the message, so
 * describe may add text between them.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/store_message.h"

namespace {
// A fixed path that is never opened; it is only passed to describe so the rows can check that the
// path appears in the sentence.
const QString kFile = QStringLiteral("/data/fondirex/fondirex.abs");
// Ending shared by every sentence about a column or table that the file lacks, whether or not the
// table could be named.
const QString kRestore =
    QStringLiteral(": het bestand hoort niet bij deze versie van het programma of is beschadigd. "
                   "Zet de laatste goede backup terug.");

// Builds the trailer that every message must end with, so that the SQLite text stays visible after
// the Dutch sentence.
QString technicalPart(const QString& technical)
{
    return QStringLiteral(" (technische melding: %1)").arg(technical);
}
} // namespace

// Data-driven Qt tests; each *_data function fills rows that its companion function fetches one at
// a time.
class TestStoreMessage : public QObject
{
    Q_OBJECT
private slots:
    void sentenceForEachFailure_data();
    void sentenceForEachFailure();
    void failuresOfTheStoreReachTheCallerInDutch_data();
    void failuresOfTheStoreReachTheCallerInDutch();
};

// Rows for describe: the SQLite result code, SQLite's own text, the failing SQL (empty when there
// is none) and the sentence the message must begin with.
void TestStoreMessage::sentenceForEachFailure_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("technical");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sentence");

    const QString readOnly = QStringLiteral("De database is alleen-lezen: ") + kFile;
    // The read-only sentence ends in the file path, here the plain text of kFile.
    QTest::newRow("read-only") << SQLITE_READONLY << "attempt to write a readonly database"
                               << "" << readOnly;
    // An extended code must give the same sentence as its primary code. In SQLite, extended codes
    // keep the primary code in their low byte.
    QTest::newRow("read-only folder")
        << SQLITE_READONLY_DIRECTORY << "attempt to write a readonly database"
        << "" << readOnly;
    QTest::newRow("disk full") << SQLITE_FULL << "database or disk is full"
                               << ""
                               << "De schijf is vol: de wijziging is niet opgeslagen. Maak ruimte "
                                  "vrij op de schijf en probeer het opnieuw.";
    // Damaged files and files that are not SQLite databases share one sentence with the path in
    // the middle.
    const QString damaged = QStringLiteral("Het databasebestand %1 is beschadigd of is geen "
                                           "database van dit programma. Zet de laatste goede "
                                           "backup terug.")
                                .arg(kFile);
    QTest::newRow("corrupt") << SQLITE_CORRUPT << "database disk image is malformed"
                             << "" << damaged;
    QTest::newRow("not a database") << SQLITE_NOTADB << "file is not a database"
                                    << "" << damaged;
    // This sentence has no full stop because only the start of the message is compared. Busy,
    // busy-snapshot and locked must all give it.
    const QString busy = QStringLiteral("De database is bezet door een ander programma");
    QTest::newRow("busy") << SQLITE_BUSY << "database is locked"
                          << "" << busy;
    QTest::newRow("busy snapshot") << SQLITE_BUSY_SNAPSHOT << "database is locked"
                                   << "" << busy;
    QTest::newRow("locked") << SQLITE_LOCKED << "database table is locked"
                            << "" << busy;
    QTest::newRow("cannot open") << SQLITE_CANTOPEN << "unable to open database file"
                                 << ""
                                 << QStringLiteral("Het databasebestand %1 kan niet worden "
                                                   "geopend. Controleer of de schijf is "
                                                   "aangesloten")
                                        .arg(kFile);
    // Only the extended write-error code is listed, so the I/O sentence must come from the primary
    // I/O code.
    QTest::newRow("write error") << SQLITE_IOERR_WRITE << "disk I/O error"
                                 << ""
                                 << QStringLiteral("Het databasebestand %1 kan niet worden gelezen "
                                                   "of geschreven (schijffout)")
                                        .arg(kFile);
    // The table name comes from the SQL, not from SQLite's text. Here it is written with quotes in
    // a SELECT, and the sentence must name it without them.
    QTest::newRow("column missing in a read")
        << SQLITE_ERROR << "no such column: Bedrag"
        << R"(SELECT "JrNr", "Bedrag" FROM "journaal" WHERE rowid = ?)"
        << QStringLiteral("Kolom Bedrag ontbreekt in tabel journaal") + kRestore;
    QTest::newRow("column missing in an update")
        << SQLITE_ERROR << "no such column: Bedrag"
        << "UPDATE journaal SET Bedrag = ? WHERE rowid = ?"
        << QStringLiteral("Kolom Bedrag ontbreekt in tabel journaal") + kRestore;
    // SQLite words a missing column differently for INSERT, but the column and table must come out
    // the same as in the SELECT and UPDATE rows.
    QTest::newRow("column missing in an insert")
        << SQLITE_ERROR << "table journaal has no column named Bedrag"
        << "INSERT INTO journaal (Bedrag) VALUES (?)"
        << QStringLiteral("Kolom Bedrag ontbreekt in tabel journaal") + kRestore;
    // With no SQL to take a table name from, the sentence falls back to "in de database".
    QTest::newRow("column missing, no statement")
        << SQLITE_ERROR << "no such column: Bedrag"
        << "" << QStringLiteral("Kolom Bedrag ontbreekt in de database") + kRestore;
    // The schema prefix "main." in SQLite's text must be left out of the table name.
    QTest::newRow("table missing")
        << SQLITE_ERROR << "no such table: main.journaal"
        << "SELECT COUNT(*) FROM main.journaal"
        << QStringLiteral("Tabel journaal ontbreekt in de database") + kRestore;
    // The table and field are taken from the "table.field" part that follows the constraint text.
    QTest::newRow("duplicate") << SQLITE_CONSTRAINT_UNIQUE
                               << "UNIQUE constraint failed: rekening.Nummer"
                               << ""
                               << "De waarde in veld Nummer van tabel rekening komt al voor: de "
                                  "wijziging is niet opgeslagen. Kies een andere waarde.";
    QTest::newRow("empty field") << SQLITE_CONSTRAINT_NOTNULL
                                 << "NOT NULL constraint failed: journaal.Datum"
                                 << ""
                                 << "Veld Datum van tabel journaal mag niet leeg zijn";
    // The trigger's own text ("geweigerd") does not shape the sentence; it only appears in the
    // trailer.
    QTest::newRow("refused by a trigger")
        << SQLITE_CONSTRAINT_TRIGGER << "geweigerd"
        << ""
        << "De database weigert de wijziging omdat die een van haar regels overtreedt";
    // Any code and text that matches no rule above gets the general sentence.
    QTest::newRow("anything else") << SQLITE_ERROR << "near \"SELEC\": syntax error"
                                   << "SELEC 1"
                                   << "De database kon de handeling niet uitvoeren";
}

void TestStoreMessage::sentenceForEachFailure()
{
    QFETCH(int, code);
    QFETCH(QString, technical);
    QFETCH(QString, sql);
    QFETCH(QString, sentence);
    const QString message = StoreMessage::describe(code, technical, sql, kFile);
    // QVERIFY2 prints the whole message when a check fails, so a wrong sentence can be seen
    // directly.
    QVERIFY2(message.startsWith(sentence), qPrintable(message));
    QVERIFY2(message.endsWith(technicalPart(technical)), qPrintable(message));
}

// Rows for the end-to-end test. An empty setup means the file is filled with bytes that are not a
// database instead of being created; "%1" in a sentence stands for the file's path.
void TestStoreMessage::failuresOfTheStoreReachTheCallerInDutch_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("failing");
    // Through a prepared statement, or else through Database::exec.
    QTest::addColumn<bool>("prepared");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("technical");

    // JrNr is UNIQUE so that the duplicate row can make a second insert fail.
    const QString journal =
        QStringLiteral("CREATE TABLE journaal (JrNr INTEGER UNIQUE, Omschrijving TEXT)");
    // Setup runs two statements in one exec. With query_only on, the insert fails with SQLite's
    // read-only error and no actual file permissions are needed.
    QTest::newRow("read-only") << journal + "; PRAGMA query_only = ON"
                               << "INSERT INTO journaal VALUES (1, 'a')" << false
                               << "De database is alleen-lezen: %1"
                               << "attempt to write a readonly database";
    QTest::newRow("column missing")
        << journal << "SELECT Bedrag FROM journaal" << true
        << "Kolom Bedrag ontbreekt in tabel journaal" + kRestore << "no such column: Bedrag";
    // Goes through exec rather than a prepared statement, so the table name has to be found in a
    // DELETE.
    QTest::newRow("table missing")
        << journal << "DELETE FROM rekening" << false
        << "Tabel rekening ontbreekt in de database" + kRestore << "no such table: rekening";
    // The first insert is part of the setup, so only the second insert, with the same JrNr, fails.
    QTest::newRow("duplicate") << journal + "; INSERT INTO journaal VALUES (1, 'a')"
                               << "INSERT INTO journaal VALUES (1, 'b')" << true
                               << "De waarde in veld JrNr van tabel journaal komt al voor"
                               << "UNIQUE constraint failed: journaal.JrNr";
    QTest::newRow("not a database")
        << ""
        << "SELECT COUNT(*) FROM sqlite_master" << true << "Het databasebestand %1 is beschadigd"
        << "file is not a database";
}

void TestStoreMessage::failuresOfTheStoreReachTheCallerInDutch()
{
    QFETCH(QString, setup);
    QFETCH(QString, failing);
    QFETCH(bool, prepared);
    QFETCH(QString, sentence);
    QFETCH(QString, technical);

    QTemporaryDir dir;
    Database db;
    db.setFileName(dir.filePath(QStringLiteral("fondirex.abs")));
    // 4096 bytes of 'x' give SQLite no valid header, so the file is refused as "not a database".
    if (setup.isEmpty()) {
        QFile garbage(db.fileName());
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    } else {
        QVERIFY(db.create());
    }
    // connect must succeed even on the garbage file; the failure only shows up at the first query.
    QVERIFY(db.connect());
    // Nothing to run for the garbage case; running setup would fail before the statement under
    // test.
    if (!setup.isEmpty())
        QVERIFY(db.exec(setup));

    QString message;
    if (prepared) {
        // A failure may show up when the statement is prepared (a missing column) or when it runs
        // (a duplicate), so either one counts.
        Statement statement(db.handle(), failing);
        QVERIFY(!statement.isValid() || !statement.run());
        message = statement.error();
    } else {
        const Result result = db.exec(failing);
        QVERIFY(!result);
        message = result.error;
    }
    // The path is put in as QFileInfo resolves it, so describe must report the file by its
    // canonical path, not by the temporary directory's path as given.
    const QString expected = sentence.contains(QLatin1String("%1"))
                                 ? sentence.arg(QFileInfo(db.fileName()).canonicalFilePath())
                                 : sentence;
    QVERIFY2(message.startsWith(expected), qPrintable(message));
    QVERIFY2(message.endsWith(technicalPart(technical)), qPrintable(message));
}

// Runs the tests with a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TestStoreMessage)
#include "test_store_message.moc"
