#include "core/data/administration_extensions.h"

#include "core/data/administration_file.h"
#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/transaction.h"

namespace {

// Every statement carries IF NOT EXISTS, so a rerun on a partly upgraded file creates only what is
// missing. The array holds 21 named objects that isComplete counts. Adding one means adding its
// name there and raising the count. In the triggers IS compares NULLs as equal. The facturregels
// triggers look up the parent's Status, so lines of a 'concept' invoice stay editable.
const char* const kTables[] = {
    "CREATE TABLE IF NOT EXISTS instellingen (sleutel TEXT PRIMARY KEY, waarde TEXT)",
    "CREATE TABLE IF NOT EXISTS machtigingen (LidNr INTEGER PRIMARY KEY, Kenmerk TEXT, "
    "Ondertekend TEXT, Maandbedrag REAL, Volgorde TEXT, Actief INTEGER, EersteIncasso TEXT, "
    "LaatsteIncasso TEXT)",
    "CREATE TABLE IF NOT EXISTS incassoruns (RunId INTEGER PRIMARY KEY, MsgId TEXT, "
    "Aangemaakt TEXT, Incassodatum TEXT, Maanden TEXT, Status TEXT, Totaal REAL, "
    "Aantal INTEGER)",
    "CREATE TABLE IF NOT EXISTS incassoregels (RunId INTEGER, LidNr INTEGER, Kenmerk TEXT, "
    "EndToEndId TEXT, Volgorde TEXT, Bedrag REAL, Maanden TEXT, JrNr INTEGER, Status TEXT)",
    "CREATE INDEX IF NOT EXISTS incassoregels_lid ON incassoregels (LidNr)",
    "CREATE INDEX IF NOT EXISTS incassoregels_run ON incassoregels (RunId)",
    "CREATE TABLE IF NOT EXISTS bankafschriften (AfschriftId INTEGER PRIMARY KEY, "
    "Bestandshash TEXT, Iban TEXT, Rekening INTEGER, Beginsaldo REAL, Begindatum TEXT, "
    "Eindsaldo REAL, Einddatum TEXT, Ingelezen TEXT)",
    "CREATE TABLE IF NOT EXISTS afschriftregels (Sleutel TEXT, JrNr INTEGER, AfschriftId INTEGER, "
    "TegenIban TEXT, Rekening INTEGER)",
    "CREATE INDEX IF NOT EXISTS afschriftregels_sleutel ON afschriftregels (Sleutel)",
    "CREATE TABLE IF NOT EXISTS bankrekeningen (Iban TEXT PRIMARY KEY, Rekening INTEGER)",
    "CREATE TABLE IF NOT EXISTS bankafspraken (AfspraakId INTEGER PRIMARY KEY, TegenIban TEXT, "
    "NaamBevat TEXT, TekstBevat TEXT, Rekening INTEGER, Prioriteit INTEGER)",
    // Invoices: a draft has no number; Omschrijving is the description of its journal lines
    // and of its receivable on 211, through which its open amount is read.
    "CREATE TABLE IF NOT EXISTS facturen (FactuurId INTEGER PRIMARY KEY, Soort TEXT, "
    "Nummer TEXT, Jaar INTEGER, Volgnummer INTEGER, LidNr INTEGER, Naam TEXT, Adres TEXT, "
    "Email TEXT, Factuurdatum TEXT, Vervaldatum TEXT, Kenmerk TEXT, Status TEXT, Totaal REAL, "
    "CreditnotaVan INTEGER, Omschrijving TEXT, Geboekt TEXT, ContributieJaar INTEGER, "
    "ContributieMaanden TEXT)",
    "CREATE UNIQUE INDEX IF NOT EXISTS facturen_nummer ON facturen (Nummer)",
    // Reading an invoice looks up the credit note that refers to it.
    "CREATE INDEX IF NOT EXISTS facturen_creditnota ON facturen (CreditnotaVan)",
    "CREATE TABLE IF NOT EXISTS facturregels (FactuurId INTEGER, Regel INTEGER, "
    "Omschrijving TEXT, Bedrag REAL, Rekening INTEGER, JrNr INTEGER, "
    "PRIMARY KEY (FactuurId, Regel))",
    // A booked invoice is never changed or removed: only a credit note may mark it credited.
    // Whoever writes to the file, the database refuses.
    "CREATE TRIGGER IF NOT EXISTS facturen_geboekt_vast BEFORE UPDATE ON facturen "
    "WHEN OLD.Status <> 'concept' AND NOT (OLD.Status = 'geboekt' AND NEW.Status = "
    "'gecrediteerd' AND NEW.Nummer IS OLD.Nummer AND NEW.Totaal IS OLD.Totaal AND "
    "NEW.Naam IS OLD.Naam AND NEW.Factuurdatum IS OLD.Factuurdatum AND NEW.Kenmerk IS "
    "OLD.Kenmerk AND NEW.Omschrijving IS OLD.Omschrijving AND NEW.LidNr IS OLD.LidNr) "
    "BEGIN SELECT RAISE(ABORT, 'Een geboekte factuur kan niet worden gewijzigd.'); END",
    "CREATE TRIGGER IF NOT EXISTS facturen_geboekt_blijft BEFORE DELETE ON facturen "
    "WHEN OLD.Status <> 'concept' "
    "BEGIN SELECT RAISE(ABORT, 'Een geboekte factuur kan niet worden verwijderd.'); END",
    "CREATE TRIGGER IF NOT EXISTS facturregels_geboekt_vast BEFORE UPDATE ON facturregels "
    "WHEN (SELECT Status FROM facturen WHERE FactuurId = OLD.FactuurId) <> 'concept' "
    "BEGIN SELECT RAISE(ABORT, 'Een geboekte factuur kan niet worden gewijzigd.'); END",
    "CREATE TRIGGER IF NOT EXISTS facturregels_geboekt_blijft BEFORE DELETE ON facturregels "
    "WHEN (SELECT Status FROM facturen WHERE FactuurId = OLD.FactuurId) <> 'concept' "
    "BEGIN SELECT RAISE(ABORT, 'Een geboekte factuur kan niet worden gewijzigd.'); END",
    // Each message with an invoice the server took: Soort 'factuur' or 'herinnering'.
    "CREATE TABLE IF NOT EXISTS factuurverzendingen (FactuurId INTEGER, Soort TEXT, "
    "Verzonden TEXT, Adres TEXT)",
    "CREATE INDEX IF NOT EXISTS factuurverzendingen_factuur ON factuurverzendingen (FactuurId)",
};

// Columns added at the end of a table after it first shipped: table, column, type.
struct AddedColumn
{
    // All three are spliced unquoted into ALTER TABLE by ensure, so they must be plain identifiers
    // and a SQLite type name.
    const char* table;
    const char* column;
    const char* type;
};
// ensure adds each column that is missing, and isComplete demands them all; rows that already
// exist get NULL in the new column.
const AddedColumn kAddedColumns[] = {
    // The collection file as written, where it went, and whether it is known to be there.
    {"incassoruns", "Bestand", "TEXT"},
    {"incassoruns", "Inhoud", "BLOB"},
    {"incassoruns", "Geschreven", "INTEGER"},
    // What the mandate's last collection sent, so a later change travels as an amendment.
    {"machtigingen", "LaatsteKenmerk", "TEXT"},
    {"machtigingen", "LaatsteIban", "TEXT"},
    // A returned line keeps the journal line of its return; a line that collects a return
    // again names the returned line, so its income is not booked twice.
    {"incassoregels", "StornoJrNr", "INTEGER"},
    {"incassoregels", "Herincasso", "INTEGER"},
    // The IBAN a line collected from, so cancelling a run restores the mandate's last IBAN.
    {"incassoregels", "Iban", "TEXT"},
};

// On leden: SQLite drops them with the table, and a restore does not bring them back from the
// live file when the backup has the table already.
const char* const kMemberNumberRules[] = {
    "CREATE UNIQUE INDEX IF NOT EXISTS leden_lidnr ON leden (LidNr)",
    "CREATE TRIGGER IF NOT EXISTS leden_lidnr_toekennen AFTER INSERT ON leden "
    "WHEN NEW.LidNr IS NULL BEGIN "
    "INSERT OR IGNORE INTO instellingen (sleutel, waarde) VALUES ('LidNrHoogste', 0); "
    "UPDATE instellingen SET waarde = MAX(CAST(waarde AS INTEGER), "
    "(SELECT COALESCE(MAX(LidNr), 0) FROM leden)) + 1 WHERE sleutel = 'LidNrHoogste'; "
    "UPDATE leden SET LidNr = (SELECT CAST(waarde AS INTEGER) FROM instellingen "
    "WHERE sleutel = 'LidNrHoogste') WHERE rowid = NEW.rowid; END",
    "CREATE TRIGGER IF NOT EXISTS leden_lidnr_vast AFTER UPDATE OF LidNr ON leden "
    "WHEN OLD.LidNr IS NOT NULL AND NEW.LidNr IS NOT OLD.LidNr BEGIN "
    "UPDATE leden SET LidNr = OLD.LidNr WHERE rowid = NEW.rowid; END",
    "CREATE TRIGGER IF NOT EXISTS leden_machtiging_weg AFTER DELETE ON leden BEGIN "
    "DELETE FROM machtigingen WHERE LidNr = OLD.LidNr; END",
};

// A missing table yields no rows, as does a failed step, so either case reads as an absent column.
// NOCASE follows SQLite's case-insensitive column names.
bool hasColumn(Database& db, const char* table, const char* column)
{
    Statement st(db.handle(), QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? "
                                             "COLLATE NOCASE"));
    st.bind(1, QString::fromLatin1(table));
    st.bind(2, QString::fromLatin1(column));
    return st.step();
}

// Gives -1 when the query yields no row or fails, so isComplete's comparisons with 25 and 0 then
// fail.
int countOf(Database& db, const QString& sql)
{
    Statement st(db.handle(), sql);
    return st.step() ? int(st.columnInt64(0)) : -1;
}

Result run(Database& db, const char* sql)
{
    return db.exec(QString::fromLatin1(sql));
}

// Takes the larger of the stored LidNrHoogste and the current highest LidNr, each defaulting to 0.
// For example, a stored 40 with 37 as highest member still gives 40, so number 40 is not handed
// out again.
qint64 highestGiven(Database& db)
{
    Statement st(db.handle(),
                 QStringLiteral("SELECT MAX(COALESCE((SELECT CAST(waarde AS INTEGER) FROM "
                                "instellingen WHERE sleutel = 'LidNrHoogste'), 0), "
                                "COALESCE((SELECT MAX(LidNr) FROM leden), 0))"));
    return st.step() ? st.columnInt64(0) : 0;
}

// Members without a number, first by name, get the numbers after the highest ever given.
Result numberMembers(Database& db)
{
    // Numbers follow the sort order: with 40 given and three unnumbered rows, these get 41, 42 and
    // 43, and 43 is stored.
    qint64 number = highestGiven(db);
    QList<qint64> rows;
    {
        Statement st(db.handle(), QStringLiteral("SELECT rowid FROM leden WHERE LidNr IS NULL "
                                                 "ORDER BY Naam COLLATE NOCASE, "
                                                 "Voornaam COLLATE NOCASE, rowid"));
        while (st.step())
            rows << st.columnInt64(0);
        if (!st.ok())
            return Result::failure(st.error());
    }
    Statement update(db.handle(), QStringLiteral("UPDATE leden SET LidNr = ? WHERE rowid = ?"));
    for (qint64 row : rows) {
        // The statement is reused for each row, so it is reset before the new values are bound.
        update.reset();
        if (!update.bindAll({++number, row}) || !update.run())
            return Result::failure(update.error());
    }
    // Runs even when no rows were numbered. INSERT OR REPLACE creates the key on a first run and
    // otherwise overwrites it.
    Statement keep(db.handle(), QStringLiteral("INSERT OR REPLACE INTO instellingen (sleutel, "
                                               "waarde) VALUES ('LidNrHoogste', ?)"));
    if (!keep.bindAll({number}) || !keep.run())
        return Result::failure(keep.error());
    return Result::success();
}

} // namespace

// Requires the leden table to exist; any failed query counts as incomplete.
bool AdministrationExtensions::isComplete(Database& db)
{
    if (!hasColumn(db, "leden", "LidNr"))
        return false;
    for (const AddedColumn& added : kAddedColumns)
        if (!hasColumn(db, added.table, added.column))
            return false;
    const int objects = countOf(
        db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                           "('instellingen', 'machtigingen', 'incassoruns', "
                           "'incassoregels', 'incassoregels_lid', 'incassoregels_run', "
                           "'leden_lidnr', 'leden_lidnr_toekennen', 'leden_lidnr_vast', "
                           "'leden_machtiging_weg', 'bankafschriften', 'afschriftregels', "
                           "'afschriftregels_sleutel', 'bankrekeningen', 'bankafspraken', "
                           "'facturen', 'facturen_nummer', 'facturen_creditnota', "
                           "'facturregels', 'facturen_geboekt_vast', 'facturen_geboekt_blijft', "
                           "'facturregels_geboekt_vast', 'facturregels_geboekt_blijft', "
                           "'factuurverzendingen', 'factuurverzendingen_factuur')"));
    // 25 is the 21 objects of kTables plus the four of kMemberNumberRules; this list and the
    // number must match those arrays.
    return objects == 25 &&
           countOf(db, QStringLiteral("SELECT COUNT(*) FROM leden WHERE LidNr IS NULL")) == 0;
}

Result AdministrationExtensions::ensure(Database& db)
{
    const int version = countOf(db, QStringLiteral("PRAGMA user_version"));
    // On this path no transaction is opened, so a complete, current file is not written to.
    if (isComplete(db) && version >= AdministrationFile::SchemaVersion)
        return Result::success();
    Transaction transaction(db);
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    // The tables come first because the leden rules insert into instellingen and delete from
    // machtigingen.
    for (const char* sql : kTables)
        if (const Result done = run(db, sql); !done)
            return done;
    // LidNr sits on a base table and is checked apart from kAddedColumns, so it is added on its
    // own.
    if (!hasColumn(db, "leden", "LidNr"))
        if (const Result added = run(db, "ALTER TABLE leden ADD COLUMN LidNr INTEGER"); !added)
            return added;
    for (const AddedColumn& column : kAddedColumns)
        if (!hasColumn(db, column.table, column.column))
            if (const Result added =
                    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                .arg(QLatin1String(column.table), QLatin1String(column.column),
                                     QLatin1String(column.type)));
                !added)
                return added;
    // Members already in the file are numbered here; after this step the trigger numbers each new
    // insert with no LidNr.
    if (const Result numbered = numberMembers(db); !numbered)
        return numbered;
    for (const char* sql : kMemberNumberRules)
        if (const Result done = run(db, sql); !done)
            return done;
    // The version is only raised, so a file stamped with a higher version keeps its stamp.
    if (version < AdministrationFile::SchemaVersion)
        if (const Result marked = db.exec(
                QStringLiteral("PRAGMA user_version = %1").arg(AdministrationFile::SchemaVersion));
            !marked)
            return marked;
    // None of the steps above persist unless this commit succeeds.
    if (!transaction.commit())
        return Result::failure(transaction.error());
    return Result::success();
}
