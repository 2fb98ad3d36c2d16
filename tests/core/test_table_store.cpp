/*
 * Tests the Table cursor over the SQLite store using a freshly made administration: the chart of
 * accounts it starts with, searching by nearest key, moving through records at their bounds, and
 * editing with post, cancel and an automatic post when the cursor moves. Filters are covered in
 * depth. A refused filter must leave the previous filter, rows, position and signals untouched,
 * and filtered rows must come in exactly the order a plain SQLite ORDER BY gives, both through a
 * trigram text index and without one. Further tests cover lookup fields and the amount format,
 * repairing a missing index when tables open, refusing foreign files without changing them,
 * copying a table to another file, undoing posted rows by leaving a Transaction unfinished, and a
 * TableModel that follows the table.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/amount_format.h"
#include "core/data/administration_file.h"
#include "core/data/data_module.h"
#include "core/data/schema.h"
#include "core/store/statement.h"
#include "core/store/table_model.h"
#include "core/store/transaction.h"
#include "core/store/trigram_index.h"
#include "support/temp_administration.h"

// Each test builds its own TempAdministration or temporary database, so no state carries over
// between tests except the process-wide amount format.
class TestTableStore : public QObject
{
    Q_OBJECT

private:
    // QVERIFY returns only from this helper. On a failure the test is marked failed, but the
    // caller goes on with its next step.
    static void addMember(Table& t, const QString& name)
    {
        QVERIFY(t.append());
        QVERIFY(t.setValue("Naam", name));
        QVERIFY(t.post());
    }

private slots:
    void newAdministrationHasTheWholeChart()
    {
        TempAdministration adm;
        Table& r = adm.data.rekeningtabel;
        // A new administration starts with 120 accounts; the lookups below spot-check the names at
        // three account numbers.
        QCOMPARE(r.recordCount(), 120);
        QVERIFY(r.findNearest(70));
        QCOMPARE(r.asString("Naam"), QString("Eigen vermogen"));
        QVERIFY(r.findNearest(100));
        QCOMPARE(r.asString("Naam"), QString("Banken"));
        QVERIFY(r.findNearest(130));
        QCOMPARE(r.asString("Naam"), QString("Inventaris / middelen"));
        // Every table of the data module must already be open after a new administration is made.
        for (Table* t : adm.data.tables())
            QVERIFY2(t->isActive(), qPrintable(t->tableName()));
    }

    // Keys are doubles even for whole account numbers; the expected results follow the gaps in the
    // chart.
    void nearestKeySearch_data()
    {
        QTest::addColumn<double>("key");
        QTest::addColumn<int>("found");
        QTest::newRow("exact") << 211.0 << 211;
        // There is no account from 300 to 399, so a search for 300 lands on 400, the next greater
        // key.
        QTest::newRow("between goes to the next greater") << 300.0 << 400;
        QTest::newRow("below the first") << 1.0 << 70;
        // Past the last account (901) the cursor stays on that last account instead of failing.
        QTest::newRow("beyond the last goes to the last") << 5000.0 << 901;
    }
    void nearestKeySearch()
    {
        QFETCH(double, key);
        QFETCH(int, found);
        TempAdministration adm;
        QVERIFY(adm.data.rekeningtabel.findNearest(key));
        // "nummer" and "NAAM" in other tests are written in a different case from "Naam", so field
        // names must be matched without regard to case.
        QCOMPARE(adm.data.rekeningtabel.asInteger("nummer"), found);
    }

    void textLongerThanItsFieldIsCutOnPost()
    {
        TempAdministration adm;
        Table& r = adm.data.rekeningtabel;
        QVERIFY(r.findNearest(401));
        QVERIFY(r.edit());
        // setValue accepts all 50 characters; only post cuts the text to the field's width of 40.
        QVERIFY(r.setValue("NAAM", QString(50, 'x')));
        QVERIFY(r.post());
        QCOMPARE(r.asString("Naam"), QString(40, 'x'));
    }

    void movingPostsAPendingEdit()
    {
        TempAdministration adm;
        Table& r = adm.data.rekeningtabel;
        QVERIFY(r.findNearest(402));
        QVERIFY(r.edit());
        QVERIFY(r.setValue("Naam", "Gewijzigd"));
        // Moving while editing posts the pending change first and leaves the table in Browse
        // state; the new value is read back after finding the record again.
        QVERIFY(r.next());
        QCOMPARE(r.state(), Table::State::Browse);
        QVERIFY(r.findNearest(402));
        QCOMPARE(r.asString("Naam"), QString("Gewijzigd"));
    }

    void cancelDropsTheEdit()
    {
        TempAdministration adm;
        Table& r = adm.data.rekeningtabel;
        QVERIFY(r.findNearest(403));
        const QString before = r.asString("Naam");
        QVERIFY(r.edit());
        QVERIFY(r.setValue("Naam", "weg"));
        // cancel must bring back the stored value, not keep the one that was set.
        r.cancel();
        QCOMPARE(r.asString("Naam"), before);
    }

    void navigationAndBounds()
    {
        TempAdministration adm;
        Table& o = adm.data.ontvangentabel;
        // On an empty table, first still succeeds and both bof and eof are true, with recNo 0.
        QVERIFY(o.first());
        QVERIFY(o.bof());
        QVERIFY(o.eof());
        QCOMPARE(o.recNo(), 0);
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(o.append());
            QVERIFY(o.setValue("Omschrijving", QString("post %1").arg(i)));
            QVERIFY(o.setValue("Bedrag", i * 10.0));
            QVERIFY(o.post());
        }
        QCOMPARE(o.recordCount(), 3);
        QVERIFY(o.first());
        QCOMPARE(o.asString("Omschrijving"), QString("post 1"));
        QVERIFY(o.next());
        QVERIFY(o.next());
        QVERIFY(!o.eof());
        // A next from the last record sets eof but keeps the cursor on that record, so recNo is 3
        // of 3.
        QVERIFY(o.next());
        QVERIFY(o.eof());
        QCOMPARE(o.recNo(), 3);
        QVERIFY(o.prior());
        QCOMPARE(o.asString("Omschrijving"), QString("post 2"));
        // After a delete the cursor moves to the following record: deleting "post 2" leaves it on
        // "post 3".
        QVERIFY(o.deleteRecord());
        QCOMPARE(o.recordCount(), 2);
        QCOMPARE(o.asString("Omschrijving"), QString("post 3"));
    }

    void lookupFieldsShowAccountNames()
    {
        TempAdministration adm;
        // The entry goes from account 701 to account 101; the lookup fields van and naar show
        // those accounts' names.
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "contributie", QDate(2024, 1, 5), 25.0));
        Table& j = adm.data.journaaltabel;
        QCOMPARE(j.asString("van"), QString("Contributies"));
        QCOMPARE(j.asString("naar"), QString("Bank 1"));
        // A number with no account shows an empty name.
        QVERIFY(j.edit());
        // Account 999 does not exist, so the lookup gives an empty name instead of an error.
        QVERIFY(j.setValue("Naarrekening", 999.0));
        QVERIFY(j.post());
        QCOMPARE(j.asString("naar"), QString());
    }

    void amountsShowInTheFormatInForce()
    {
        TempAdministration adm;
        Table& r = adm.data.rekeningtabel;
        QVERIFY(r.findNearest(101));
        QVERIFY(r.edit());
        QVERIFY(r.setValue("saldo", 1234.5));
        QVERIFY(r.post());
        QCOMPARE(r.displayText("saldo"), QString("1,234.50"));
        // The format is a global setting and is set back afterwards, because later tests expect
        // amounts in the "1,234.50" form.
        AmountFormat::setDutchAmounts(true);
        QCOMPARE(r.displayText("saldo"), QString("1.234,50"));
        AmountFormat::setDutchAmounts(false);
    }

    void caseOfFilterDependsOnTheTable()
    {
        TempAdministration adm;
        addMember(adm.data.ledentabel, "Öztürk");
        addMember(adm.data.ledentabel, "Jansen");
        Table& leden = adm.data.ledentabel;
        // The filter on members ignores case even for the non-ASCII Ö.
        QVERIFY(leden.setFilter("Naam LIKE '%öztürk%'"));
        leden.setFiltered(true);
        QCOMPARE(leden.recordCount(), 1);
        QCOMPARE(leden.asString("Naam"), QString("Öztürk"));

        Table& r = adm.data.rekeningtabel;
        // The accounts table compares case exactly, so lowercase "banken" finds nothing until the
        // pattern is written as "Banken".
        QVERIFY(r.setFilter("Naam LIKE '%banken%'"));
        r.setFiltered(true);
        QCOMPARE(r.recordCount(), 0);
        // Changing the filter while filtering is on applies it at once, without calling
        // setFiltered again.
        QVERIFY(r.setFilter("Naam LIKE '%Banken%'"));
        QCOMPARE(r.recordCount(), 1);
        r.setFiltered(false);
        QCOMPARE(r.recordCount(), 120);
    }

    void badFilterKeepsThePreviousOne()
    {
        TempAdministration adm;
        for (int i = 0; i < 5; ++i)
            QVERIFY(adm.ledger.PostJournalEntry(701, 101, "x", QDate(2024, 1, 1), 1.0));
        Table& j = adm.data.journaaltabel;
        QVERIFY(j.setFilter("JrNr >= 3"));
        QCOMPARE(j.recordCount(), 3);
        QSignalSpy errors(&j, &Table::errorOccurred);
        // This text would close and reopen a bracket if it were pasted around a WHERE clause. It
        // must be refused with a single errorOccurred, and the previous filter must stay in place.
        QVERIFY(!j.setFilter("JrNr >= 1) OR (1=1"));
        QCOMPARE(errors.count(), 1);
        QVERIFY(!j.lastError().isEmpty());
        QCOMPARE(j.filter(), QString("JrNr >= 3"));
        QCOMPARE(j.recordCount(), 3);
    }

    void refusedFilterKeepsThePreviousFilterAndRows_data()
    {
        QTest::addColumn<QString>("text");
        // QString::arg fills the %1 between the two % wildcards; for example, arg("abc") gives
        // Omschrijving LIKE '%abc%'.
        const QString like = QStringLiteral("Omschrijving LIKE '%%1%'");
        QTest::newRow("does not parse") << QStringLiteral("JrNr >= 1) OR (1=1");
        // Parses, but SQLite refuses a LIKE pattern this long when it runs.
        QTest::newRow("50,000-byte value") << like.arg(QString(50000, QChar('x')));
        // A NUL in the middle of the pattern must be refused, not cut short at that point.
        QTest::newRow("NUL") << like.arg(QStringLiteral("x") + QChar(0) + QStringLiteral("y"));
        QTest::newRow("control character") << like.arg(QStringLiteral("x\x01y"));
        // Even a tab is refused, although it is only whitespace between two valid conditions.
        QTest::newRow("tab") << QStringLiteral("JrNr >= 1\tAND JrNr <= 2");
        QTest::newRow("DEL") << like.arg(QStringLiteral("x\x7fy"));
    }

    void refusedFilterKeepsThePreviousFilterAndRows()
    {
        QFETCH(QString, text);
        TempAdministration adm;
        for (int i = 0; i < 5; ++i)
            QVERIFY(adm.ledger.PostJournalEntry(701, 101, "x", QDate(2024, 1, 1), 1.0));
        Table& j = adm.data.journaaltabel;
        QVERIFY(j.setFilter("JrNr >= 3"));
        j.setFiltered(true);
        // The cursor is placed on the second of the three filtered rows, so any reset or move
        // after the refusal would show up.
        QVERIFY(j.moveToRow(1));
        QSignalSpy errors(&j, &Table::errorOccurred);
        QSignalSpy resets(&j, &Table::recordsReset);

        QVERIFY(!j.setFilter(text));
        QCOMPARE(errors.count(), 1);
        QVERIFY(!j.lastError().isEmpty());
        QCOMPARE(j.filter(), QString("JrNr >= 3"));
        // A refused filter must not reset the records, so views attached to the table keep their
        // rows.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(j.recordCount(), 3);
        QCOMPARE(j.row(), 1);
        // Column 0 is JrNr. The rows still hold numbers 3, 4 and 5, the lines that passed "JrNr >=
        // 3".
        for (int row = 0; row < 3; ++row)
            QCOMPARE(j.valueAt(row, 0).toInt(), row + 3);
        // The filter still in force is the previous one, for rows read afresh too.
        QVERIFY(j.refresh());
        QCOMPARE(j.recordCount(), 3);
    }

    // Rows that pass a filter come in the order SQLite's ORDER BY gives, whoever puts them in
    // order: keys out of insertion order, equal keys, rows without a key, negative zero, and
    // a key that is a text; through a text index and without one.
    void filteredRowsComeInTheOrderSqliteGives_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<bool>("textKey");
        QTest::addColumn<QString>("filter");
        const QStringList filters{
            QStringLiteral("Omschrijving LIKE '%koffie%'"),
            QStringLiteral("JrNr >= 2"),
            QStringLiteral("Omschrijving LIKE '%koffie%' OR JrNr = 7"),
            QStringLiteral("JrNr <> 5 AND Omschrijving LIKE '%ffie%'"),
        };
        // 2 orders × 2 key kinds × 4 filters gives 16 rows.
        for (const bool descending : {false, true})
            for (const bool textKey : {false, true})
                for (const QString& filter : filters)
                    QTest::addRow("%s%s: %s", descending ? "descending" : "ascending",
                                  textKey ? ", text key" : "", qPrintable(filter))
                        << descending << textKey << filter;
    }
    void filteredRowsComeInTheOrderSqliteGives()
    {
        QFETCH(bool, descending);
        QFETCH(bool, textKey);
        QFETCH(QString, filter);
        QTemporaryDir dir;
        Database db(QStringLiteral("volgorde"));
        db.setFileName(dir.filePath(QStringLiteral("volgorde.abs")));
        QVERIFY(db.create());
        QVERIFY(db.connect());
        TableSchema schema;
        schema.name = QStringLiteral("regels");
        schema.fields.resize(2);
        schema.fields[0].name = QStringLiteral("JrNr");
        schema.fields[0].type = FieldType::Float;
        schema.fields[1].name = QStringLiteral("Omschrijving");
        schema.fields[1].width = 40;
        // Index NR orders by JrNr, ascending or descending as the row asks.
        schema.indexes = {{QStringLiteral("NR"), QStringLiteral("JrNr"), descending}};
        Table table(&db, schema);
        QVERIFY(table.createTable());
        // Builds the trigram index named regels_zoek over Omschrijving, which setTextIndex below
        // tells the table to use for that field.
        QVERIFY(TrigramIndex::ensure(db, QStringLiteral("regels"), QStringLiteral("Omschrijving"),
                                     QStringLiteral("regels_zoek")));
        // Keys include three equal 3.0 values, a NULL, both -0.0 and 0.0, extreme magnitudes and,
        // in some rows, a text value, so that ties and SQLite's ordering across types are
        // exercised.
        QVariantList keys{5.0, 3.0, 3.0, QVariant(), 9.0, -0.0, 0.0, 2.0, 1e300, -1e300, 7.0, 3.0};
        if (textKey)
            keys << QStringLiteral("abc");
        Statement insert(db.handle(),
                         QStringLiteral("INSERT INTO regels (JrNr, Omschrijving) VALUES (?, ?)"));
        for (int i = 0; i < keys.size(); ++i) {
            // The statement is reset before each new bind; a statement that has already run cannot
            // be bound again until it is reset.
            insert.reset();
            // Rows whose index is a multiple of 3 get "thee"; for example, i = 3 gives "thee 3"
            // and i = 4 gives "koffie 4".
            QVERIFY(insert.bindAll({keys[i], i % 3 ? QStringLiteral("koffie %1").arg(i)
                                                   : QStringLiteral("thee %1").arg(i)}));
            QVERIFY(insert.run());
        }
        // Both settings are made before open so that the first read of the rows already uses them.
        table.setCaseInsensitiveFilter(true);
        table.setTextIndex(QStringLiteral("Omschrijving"), QStringLiteral("regels_zoek"));
        QVERIFY(table.open());
        QVERIFY(table.selectIndex(QStringLiteral("NR")));
        QVERIFY(table.setFilter(filter));
        QVERIFY(table.setFiltered(true));

        // The unary plus on +JrNr stops SQLite from ordering through an index on that column, so
        // the reference order comes from SQLite's own sort, with rowid breaking ties.
        Statement expected(
            db.handle(), QStringLiteral("SELECT rowid FROM regels WHERE %1 ORDER BY +JrNr%2, rowid")
                             .arg(filter, descending ? QStringLiteral(" DESC") : QString()));
        QList<qint64> sqliteRows;
        while (expected.step())
            sqliteRows << expected.columnInt64(0);
        QVERIFY(expected.ok());
        // More than three matches make sure the comparison is not passed by a nearly empty result.
        QVERIFY(sqliteRows.size() > 3);
        QList<qint64> tableRows;
        for (int row = 0; row < table.recordCount(); ++row)
            tableRows << table.rowIdAt(row);
        QCOMPARE(tableRows, sqliteRows);
    }

    void insertedRowsFollowTheFilterAndOrder()
    {
        TempAdministration adm;
        Table& leden = adm.data.ledentabel;
        // The names are added out of order; first must land on "Aalders", so the table shows
        // members sorted by name.
        addMember(leden, "Pietersen");
        addMember(leden, "de Boer");
        addMember(leden, "Aalders");
        QVERIFY(leden.first());
        QCOMPARE(leden.asString("Naam"), QString("Aalders"));
        QVERIFY(leden.setFilter("Naam LIKE '%sen%'"));
        leden.setFiltered(true);
        QCOMPARE(leden.recordCount(), 1);
        // Of the two new members, only "Jansen" matches '%sen%', so the visible count goes from 1
        // to 2 while the unfiltered count reaches 5.
        addMember(leden, "Jansen");
        addMember(leden, "Bakker");
        QCOMPARE(leden.recordCount(), 2);
        QCOMPARE(leden.unfilteredCount(), 5);
    }

    void journalWithoutItsIndexGetsItOnOpen()
    {
        QTemporaryDir dir;
        const QString file = DataModule::administrationFile(dir.path(), 1);
        QCOMPARE(AdministrationFile::create(file).error, QString());
        {
            DataModule data;
            data.SelectAdministration(dir.path(), 1);
            QCOMPARE(data.OpenAllTables().error, QString());
            // Removes the journal's index while the file is open, then closes the tables to
            // simulate a file without it.
            QVERIFY(data.Database1.exec("DROP INDEX journaal_JRN"));
            data.CloseAllTables();
            // Lines written out of order show in number order once the index is back.
            QVERIFY(data.Database1.connect());
            // A direct connection writes JrNr 2 before JrNr 1, so only the restored index can put
            // "een" first.
            QVERIFY(data.Database1.exec(
                "INSERT INTO journaal (JrNr, Omschrijving) VALUES (2, 'twee'), (1, 'een')"));
            data.Database1.disconnect();
        }
        DataModule data;
        // Clearing the selected index shows that opening chooses JRN by itself.
        data.journaaltabel.selectIndex(QString());
        data.SelectAdministration(dir.path(), 1);
        QCOMPARE(data.OpenAllTables().error, QString());
        QCOMPARE(data.journaaltabel.selectedIndex(), QString("JRN"));
        QVERIFY(data.journaaltabel.indexExists("JRN"));
        QVERIFY(data.journaaltabel.first());
        QCOMPARE(data.journaaltabel.asString("Omschrijving"), QString("een"));
    }

    void foreignFilesAreRefusedUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sqlite");
        // Text repeated to fill the file, with no SQLite header.
        QTest::newRow("not a database")
            << QByteArray("dit is geen database\n").repeated(300) << false;
        // The content is unused here; the file is made by SQLite with a leden table unlike the
        // administration's own.
        QTest::newRow("sqlite without our tables") << QByteArray() << true;
    }
    void foreignFilesAreRefusedUntouched()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, sqlite);
        QTemporaryDir dir;
        const QString file = DataModule::administrationFile(dir.path(), 0);
        // The administration file may sit in a folder that does not exist yet in the temporary
        // directory.
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (sqlite) {
            Database other("ander");
            other.setFileName(file);
            QVERIFY(other.create());
            QVERIFY(other.connect());
            QVERIFY(other.exec("CREATE TABLE leden (Naam TEXT)"));
            other.disconnect();
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The bytes are kept so that the file can be shown unchanged after the refused open.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        DataModule data;
        data.SelectAdministration(dir.path(), 0);
        const QString error = data.OpenAllTables().error;
        QVERIFY(!error.isEmpty());
        // The error must name the file that was refused.
        QVERIFY2(error.contains(file), qPrintable(error));
        QVERIFY(!data.allTablesOpen());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void copyTableCarriesStructureIndexesAndRecords()
    {
        TempAdministration adm;
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "a", QDate(2024, 2, 1), 5.0));
        QVERIFY(adm.ledger.PostJournalEntry(701, 102, "b", QDate(2024, 2, 2), 6.0));
        const QString target = adm.dir.filePath("kopie.abs");
        // copyTo writes the table's structure, indexes and rows to another file under the name
        // given.
        QVERIFY2(adm.data.journaaltabel.copyTo(target, "journaal"),
                 qPrintable(adm.data.journaaltabel.lastError()));
        // The journal's account names come from the accounts table, so a backup takes both.
        QVERIFY(adm.data.rekeningtabel.copyTo(target, "rekeningen"));
        Database copy("kopie");
        copy.setFileName(target);
        QVERIFY(copy.connect());
        // The copy is read back through a Table with the journal schema; the JRN index must have
        // come along.
        Table t(&copy, Schema::journaal());
        QVERIFY(t.indexExists("JRN"));
        QVERIFY(t.selectIndex("JRN"));
        QVERIFY2(t.open(), qPrintable(t.lastError()));
        QCOMPARE(t.recordCount(), 2);
        QVERIFY(t.last());
        QCOMPARE(t.asString("Omschrijving"), QString("b"));
        // Account 102's name can only appear if the accounts table was copied as well.
        QCOMPARE(t.asString("naar"), QString("Bank 2"));
    }

    void rollbackRestoresTheCursorsView()
    {
        TempAdministration adm;
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "blijft", QDate(2024, 3, 1), 5.0));
        {
            // The guard is never committed, so leaving the scope undoes the second entry; both the
            // row count and the balance must drop back.
            Transaction t(adm.data.Database1);
            QVERIFY(adm.ledger.PostJournalEntry(701, 101, "weg", QDate(2024, 3, 2), 7.0));
            QCOMPARE(adm.data.journaaltabel.recordCount(), 2);
        }
        QCOMPARE(adm.data.journaaltabel.recordCount(), 1);
        QCOMPARE(adm.ledger.balance(101), 5.0);
    }

    void modelFollowsTheTable()
    {
        TempAdministration adm;
        Table& j = adm.data.journaaltabel;
        // Columns are chosen by field name, including the lookup field van.
        TableModel model(&j, {"JrNr", "Datum", "Omschrijving", "van", "Bedrag"});
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "huur zaal", QDate(2024, 4, 2), 1234.5));
        QCOMPARE(model.rowCount(), 1);
        // Dates show as day-month-year with dashes, and amounts use the default format set back
        // earlier.
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("02-04-2024"));
        QCOMPARE(model.data(model.index(0, 3)).toString(), QString("Contributies"));
        QCOMPARE(model.data(model.index(0, 4)).toString(), QString("1,234.50"));
        QCOMPARE(model.currentRow(), 0);
        QVERIFY(adm.ledger.PostJournalEntry(701, 101, "tweede", QDate(2024, 4, 3), 1.0));
        QCOMPARE(model.rowCount(), 2);
        // A new post moves the table cursor, and the model's current row follows it to the new
        // line.
        QCOMPARE(model.currentRow(), 1);
        // The journal filter ignores case, so "HUUR" matches "huur zaal".
        QVERIFY(j.setFilter("Omschrijving LIKE '%HUUR%'"));
        QCOMPARE(model.rowCount(), 1);
        // Setting the model's current row moves the table's cursor to that row.
        QVERIFY(model.setCurrentRow(0));
        QCOMPARE(j.asString("Omschrijving"), QString("huur zaal"));
    }
};

QTEST_GUILESS_MAIN(TestTableStore)
#include "test_table_store.moc"
