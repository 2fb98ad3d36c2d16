/*
 * Checks that compiling a LIKE filter on Omschrijving with a trigram index gives the same row ids,
 * in the same order, as compiling it without one. Books builds a temporary database holding a
 * journaal table filled from kTexts. Its rows() compiles a filter with or without the index
 * mapping, runs the SQL and returns row ids, or negative markers when a step fails. The tests
 * compare both paths before and after inserts, updates and deletes. They also check which filters
 * let the index start the search, which patterns TrigramIndex::query can narrow, and that ensure
 * rebuilds an index that lost a trigger.
 */
#include "core/store/database.h"
#include "core/store/field_def.h"
#include "core/store/filter_compiler.h"
#include "core/store/filter_param_binding.h"
#include "core/store/statement.h"
#include "core/store/trigram_index.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

// The journal's description filter gives the same rows in the same order whether a trigram
// index narrows its search or not, over texts and patterns chosen where the index's folding
// and the filter's part ways.
namespace {

// The last test drops the trigger journaal_zoek_toevoegen and writes to the table journaal_zoek by
// name, so this name must keep that prefix.
const QString kIndex = QStringLiteral("journaal_zoek");

FieldDef field(const QString& name, FieldType type)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.width = 40;
    return f;
}

// Must list the same columns as the CREATE TABLE in Books, since compileFilter resolves the
// filter's column names against this schema, not against the database.
TableSchema journaalSchema()
{
    return {QStringLiteral("journaal"),
            {field("JrNr", FieldType::Float), field("Omschrijving", FieldType::Text)},
            {}};
}

// Texts where case folding is not one lower-case letter per letter, where SQLite's LIKE
// and the filter's own folding differ, and the characters LIKE, GLOB and FTS5 treat specially.
const QStringList kTexts = {
    QStringLiteral("Koffie en thee"),
    QStringLiteral("KOFFIE"),
    QStringLiteral("koffıe dotless"),
    QStringLiteral("Kοffie Greek omicron"),
    QString::fromUtf16(u"\u212Aoffie Kelvin"),
    QString::fromUtf16(u"\u017Ftraße long s"),
    QStringLiteral("Straße"),
    QStringLiteral("STRASSE"),
    QString::fromUtf16(u"o\uFB03ce ligature"),
    QStringLiteral("office"),
    QStringLiteral("café"),
    QStringLiteral("CAFÉ"),
    QStringLiteral("cafe"),
    QString::fromUtf16(u"\u212Bngström sign"),
    QStringLiteral("Ångström"),
    QStringLiteral("ÿ and Ÿ"),
    QStringLiteral("ΣΑΣ"),
    QStringLiteral("σας"),
    QStringLiteral("Ka_bel"),
    QStringLiteral("Kaxbel"),
    QStringLiteral("100% zeker"),
    QStringLiteral("Ster*[1]?"),
    QStringLiteral("Back\\slash"),
    QStringLiteral("a\"b\"c quotes"),
    QStringLiteral("d'r Jong"),
    QString::fromUtf16(u"emoji \U0001F600 koffie"),
    QStringLiteral("ab"),
    QString(),
    QStringLiteral(""),
    QStringLiteral("huur zaal"),
};

class Books
{
public:
    // QVERIFY returns from the constructor on failure, so a failed create or connect leaves the
    // table unmade and the test already marked failed.
    Books()
    {
        m_db.setFileName(m_dir.filePath(QStringLiteral("boeken.abs")));
        QVERIFY(m_db.create());
        QVERIFY(m_db.connect());
        QVERIFY(m_db.exec(QStringLiteral("CREATE TABLE journaal (JrNr REAL, Omschrijving TEXT)")));
        for (const QString& text : kTexts)
            add(text);
    }

    Database& db() { return m_db; }

    void add(const QString& text)
    {
        Statement st(m_db.handle(),
                     QStringLiteral("INSERT INTO journaal (JrNr, Omschrijving) VALUES (?, ?)"));
        // Descending numbers: the order the filter gives is not the order of insertion.
        st.bindAll({double(1000 - m_added++), text.isNull() ? QVariant() : QVariant(text)});
        QVERIFY(st.run());
    }

    // Returns row ids in result order. A failure becomes a one-element list instead: -1 if the
    // filter does not compile, -4 if the index and its match clause disagree, -2 if SQLite cannot
    // prepare the SQL. A trailing -3 is added if stepping stops with an error. The index map is
    // keyed by the column name in lower case.
    QList<qint64> rows(const QString& filter, bool caseInsensitive, bool indexed)
    {
        QHash<QString, QString> indexes;
        if (indexed)
            indexes.insert(QStringLiteral("omschrijving"), kIndex);
        const FilterCompileResult compiled =
            compileFilter(filter, journaalSchema(), caseInsensitive, indexes);
        if (!compiled.ok)
            return {-1};
        // Read as the table reads: from the index's rows when the filter names one.
        if (compiled.index.isEmpty() != compiled.indexMatch.isEmpty())
            return {-4};
        sqlite3_stmt* statement = nullptr;
        // The unary plus on JrNr keeps SQLite from ordering through an index on that column, and
        // rowid breaks ties. The order is then fixed by the data alone, whichever FROM clause
        // fromSql gives.
        const QByteArray sql =
            QStringLiteral("SELECT journaal.rowid FROM %1 WHERE %2 ORDER BY "
                           "+JrNr, journaal.rowid")
                .arg(compiled.fromSql(QStringLiteral("journaal")), compiled.whereSql)
                .toUtf8();
        if (sqlite3_prepare_v2(m_db.handle(), sql.constData(), -1, &statement, nullptr) !=
            SQLITE_OK)
            return {-2};
        // The compiled parameters must be bound before the first step, or the placeholders read as
        // NULL and match nothing.
        bindFilterParams(statement, compiled.selectParams());
        QList<qint64> found;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            found << sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        // SQLITE_DONE is the only clean end; any other code means the rows gathered so far may be
        // incomplete.
        if (rc != SQLITE_DONE)
            found << -3;
        return found;
    }

private:
    QTemporaryDir m_dir;
    Database m_db;
    int m_added = 0;
};

// Doubles each single quote so the pattern stays one SQL string: d'r jong becomes 'd''r jong'.
QString likeFilter(const QString& pattern)
{
    return QStringLiteral("Omschrijving LIKE '%1'").arg(QString(pattern).replace("'", "''"));
}

} // namespace

class TestTrigramIndex : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsWithAndWithoutIndex_data();
    void sameRowsWithAndWithoutIndex();
    void sameRowsWhenTheIndexIsOnePartOfTheFilter_data();
    void sameRowsWhenTheIndexIsOnePartOfTheFilter();
    void shortRunsDoNotNarrow_data();
    void shortRunsDoNotNarrow();
    void madeAgainWhenHalfThere();
};

void TestTrigramIndex::sameRowsWithAndWithoutIndex_data()
{
    QTest::addColumn<QString>("pattern");
    // Patterns with two or fewer letters, only wildcards, or an empty string sit beside runs of
    // three or more. They cover both paths, those where the index has nothing to narrow and those
    // where it must.
    for (const char* pattern : {"%koffie%",   "koffie",
                                "%KOFFIE%",   "%Koffie en%",
                                "%offi%",     "%kof%fie%",
                                "%straße%",   "%strasse%",
                                "%STRASSE%",  "%stra%",
                                "%café%",     "%CAFÉ%",
                                "%cafe%",     "%ångström%",
                                "%ÅNGSTRÖM%", "%ÿ and%",
                                "%σας%",      "%ΣΑΣ%",
                                "%ka_bel%",   "%_%",
                                "%a_b%",      "%100%",
                                "%zeker%",    "%ster*[1]?%",
                                "%r*[%",      "%back\\slash%",
                                "%a\"b\"c%",  "%d'r jong%",
                                "%😀 koffie%", "%ab%",
                                "ab",         "%",
                                "%%",         "",
                                "%huur%",     "%uur zaa%",
                                "%ffi%",      "%ice lig%"}) {
        const QString text = QString::fromUtf8(pattern);
        QTest::newRow(pattern) << text;
    }
}

// Also after the triggers kept the index through inserts, updates and deletes.
void TestTrigramIndex::sameRowsWithAndWithoutIndex()
{
    QFETCH(QString, pattern);
    // A fresh Books per data row, so the mutations below never carry into the next pattern.
    Books books;
    QVERIFY(TrigramIndex::ensure(books.db(), QStringLiteral("journaal"),
                                 QStringLiteral("Omschrijving"), kIndex));
    const QString filter = likeFilter(pattern);
    for (bool caseInsensitive : {true, false}) {
        const QList<qint64> plain = books.rows(filter, caseInsensitive, false);
        // Catches the leading markers -1, -2 and -4 on the plain path; a trailing -3 still shows
        // up in the comparison that follows.
        QVERIFY(plain.isEmpty() || plain.first() >= 0);
        QCOMPARE(books.rows(filter, caseInsensitive, true), plain);
    }

    // These steps insert, change a text, set a text to NULL, change only JrNr, and delete. Each
    // reaches the index only through its triggers.
    books.add(QStringLiteral("nog meer KOFFIE"));
    books.add(QString::fromUtf16(u"\u017Fchoon koffie"));
    QVERIFY(books.db().exec(QStringLiteral(
        "UPDATE journaal SET Omschrijving = 'café au lait' WHERE Omschrijving = 'office'")));
    QVERIFY(books.db().exec(QStringLiteral(
        "UPDATE journaal SET Omschrijving = NULL WHERE Omschrijving = 'Koffie en thee'")));
    QVERIFY(books.db().exec(QStringLiteral("UPDATE journaal SET JrNr = JrNr + 1")));
    QVERIFY(books.db().exec(QStringLiteral("DELETE FROM journaal WHERE Omschrijving = 'KOFFIE'")));
    for (bool caseInsensitive : {true, false})
        QCOMPARE(books.rows(filter, caseInsensitive, true),
                 books.rows(filter, caseInsensitive, false));

    // With the table empty, the indexed path must return no rows, not stale ids.
    QVERIFY(books.db().exec(QStringLiteral("DELETE FROM journaal")));
    QCOMPARE(books.rows(filter, true, true), QList<qint64>());
}

void TestTrigramIndex::sameRowsWhenTheIndexIsOnePartOfTheFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("searchStartsFromTheIndex");
    // The second column says whether the compiled result names an index, i.e. whether the search
    // begins from the index's rows.
    QTest::newRow("one search") << likeFilter("%koffie%") << true;
    QTest::newRow("and a number") << "JrNr < 995 AND " + likeFilter("%koffie%") << true;
    QTest::newRow("boxes left empty")
        << "(JrNr = NULL OR JrNr <> NULL) AND " + likeFilter("%offie%") << true;
    QTest::newRow("a search without trigrams first")
        << likeFilter("%ab%") + " AND " + likeFilter("%koffie%") << true;
    QTest::newRow("two searches") << likeFilter("%koffie%") + " AND " + likeFilter("%thee%")
                                  << true;
    // With OR, a row can match through JrNr alone, so starting from the index's rows would drop
    // it.
    QTest::newRow("or a number") << likeFilter("%koffie%") + " OR JrNr = 990" << false;
    QTest::newRow("either search")
        << "(" + likeFilter("%koffie%") + " OR " + likeFilter("%straße%") + ") AND JrNr > 0"
        << false;
    // One search split by wildcards into several runs; only runs of three or more characters can
    // narrow.
    QTest::newRow("many trigrams, far apart") << likeFilter("%k%ffie en th%ee%") << true;
}

// The index may drive the search only where every row found must match its condition.
void TestTrigramIndex::sameRowsWhenTheIndexIsOnePartOfTheFilter()
{
    QFETCH(QString, filter);
    QFETCH(bool, searchStartsFromTheIndex);
    Books books;
    QVERIFY(TrigramIndex::ensure(books.db(), QStringLiteral("journaal"),
                                 QStringLiteral("Omschrijving"), kIndex));
    for (bool caseInsensitive : {true, false}) {
        const QList<qint64> plain = books.rows(filter, caseInsensitive, false);
        QVERIFY(plain.isEmpty() || plain.first() >= 0);
        QCOMPARE(books.rows(filter, caseInsensitive, true), plain);
        const FilterCompileResult compiled =
            compileFilter(filter, journaalSchema(), caseInsensitive, {{"omschrijving", kIndex}});
        // Checked for both case settings, since the index must be chosen, or refused, whichever
        // folding the filter uses.
        QCOMPARE(!compiled.index.isEmpty(), searchStartsFromTheIndex);
    }
}

void TestTrigramIndex::shortRunsDoNotNarrow_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("narrows");
    QTest::newRow("two letters") << "%ab%" << false;
    // Each run has two letters, and a run never reaches across a wildcard, so no trigram forms.
    QTest::newRow("runs of two around a wildcard") << "ab%cd" << false;
    QTest::newRow("only wildcards") << "%%%" << false;
    QTest::newRow("non-Latin letters only") << "%σας%" << false;
    QTest::newRow("three letters") << "%abc%" << true;
    // The three Latin letters give a trigram even though the Greek letter beside them gives none.
    QTest::newRow("three letters beside Greek") << "σ%abc" << true;
}

void TestTrigramIndex::shortRunsDoNotNarrow()
{
    QFETCH(QString, pattern);
    QFETCH(bool, narrows);
    // An empty query means the pattern offers the index nothing to narrow with.
    QCOMPARE(!TrigramIndex::query(pattern).isEmpty(), narrows);
}

// An index left half (a trigger dropped by hand) is made again whole, from the table.
void TestTrigramIndex::madeAgainWhenHalfThere()
{
    Books books;
    QVERIFY(TrigramIndex::ensure(books.db(), QStringLiteral("journaal"),
                                 QStringLiteral("Omschrijving"), kIndex));
    // With one trigger gone, exists reports the index as absent, so the next ensure rebuilds it.
    QVERIFY(books.db().exec(QStringLiteral("DROP TRIGGER journaal_zoek_toevoegen")));
    QVERIFY(!TrigramIndex::exists(books.db(), kIndex));
    // This row is added while the trigger is missing, so only a rebuild from the table can put it
    // into the index.
    books.add(QStringLiteral("koffie zonder trigger"));
    QVERIFY(TrigramIndex::ensure(books.db(), QStringLiteral("journaal"),
                                 QStringLiteral("Omschrijving"), kIndex));
    QVERIFY(TrigramIndex::exists(books.db(), kIndex));
    const QString filter = likeFilter(QStringLiteral("%koffie%"));
    QCOMPARE(books.rows(filter, true, true), books.rows(filter, true, false));
    // Inserting the word integrity-check into the column named after the table runs FTS5's
    // integrity check. It fails if the index disagrees with the rows it covers.
    Statement check(books.db().handle(),
                    QStringLiteral("INSERT INTO journaal_zoek (journaal_zoek) VALUES "
                                   "('integrity-check')"));
    QVERIFY2(check.run(), qPrintable(check.error()));
}

QTEST_GUILESS_MAIN(TestTrigramIndex)
#include "test_trigram_index.moc"
