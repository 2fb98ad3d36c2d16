/*
 * Checks the import keys that BankFileReader gives each bank entry: reading the same bytes again
 * gives the same keys in the same order, lines that are identical within one statement still get
 * distinct keys, and changing a single field changes the key. It also checks that a bank
 * reference, when present, decides the key, and that overlapping files give the shared lines the
 * keys they had before. The ING, Rabobank and camt bytes are built by the BankFiles helpers, and
 * keys() reduces each parsed file to its flat list of keys.
 */
#include "core/bankimport/bank_file_reader.h"
#include "support/bank_files.h"

#include <QSet>
#include <QTest>

using namespace BankFiles;

// The import key: the same line read again gets the same key, an overlapping file gives the
// overlapping lines the keys they had, and two identical lines of one statement differ.
class TestBankEntryKey : public QObject
{
    Q_OBJECT

private:
    // Flattens the keys of every entry of every statement into one list, in file order, so two
    // reads can be compared element by element.
    static QStringList keys(const QByteArray& bytes)
    {
        const BankReadResult result = BankFileReader::readBytes(bytes);
        // A file that fails to parse aborts the whole test run with the reader's error, rather
        // than yielding an empty list that would make the comparisons pass vacuously.
        if (!result.ok())
            qFatal("%s", qPrintable(result.error));
        QStringList keys;
        for (const BankStatement& statement : result.statements)
            for (const BankEntry& entry : statement.entries)
                keys.append(entry.importKey);
        return keys;
    }
    // Gives every ING line the same notes, so lines built here differ only in what a test then
    // changes.
    static IngLine ingOn(const QString& date)
    {
        IngLine line{date};
        line.notes = QStringLiteral("Omschrijving: contributie");
        return line;
    }
    static CamtEntry camtOn(const QString& date, const QString& reference)
    {
        CamtEntry entry;
        entry.date = date;
        entry.reference = reference;
        return entry;
    }

private slots:
    // Three cases of lines that carry nothing to tell them apart: three equal ING lines, two
    // default camt entries without a reference, and one batch entry whose two 45.00 details share
    // the bank's reference B1.
    void identicalLinesGetDistinctKeys_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const IngLine same = ingOn(QStringLiteral("20240102"));
        QTest::newRow("ING, no reference") << ing({same, same, same}, u';');
        CamtStatement statement;
        // Default-constructed entries have no reference, so only their position in the statement
        // can separate them.
        statement.entries = {CamtEntry(), CamtEntry()};
        QTest::newRow("camt without AcctSvcrRef") << camt(statement, QStringLiteral("02"));
        CamtEntry batch = camtOn(QStringLiteral("2024-01-02"), QStringLiteral("B1"));
        batch.amount = QStringLiteral("90.00");
        // The two details add up to the batch amount of 90.00 and are equal, so each detail needs
        // its own key even though both share the batch's reference.
        batch.details = {{QStringLiteral("45.00")}, {QStringLiteral("45.00")}};
        statement.entries = {batch};
        QTest::newRow("batch sharing the bank's reference")
            << camt(statement, QStringLiteral("08"));
    }
    void identicalLinesGetDistinctKeys()
    {
        QFETCH(QByteArray, bytes);
        const QStringList read = keys(bytes);
        // At least two keys must come out; with fewer, the distinctness check below would prove
        // nothing.
        QVERIFY(read.size() >= 2);
        // The set has as many members as the list has entries only if no key occurs twice.
        QCOMPARE(QSet<QString>(read.begin(), read.end()).size(), read.size());
        // And the same file read again gives the same keys, in the same order.
        QCOMPARE(keys(bytes), read);
    }

    void keysDependOnWhatMakesTheLine_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("date") << QStringLiteral("date");
        QTest::newRow("amount") << QStringLiteral("amount");
        QTest::newRow("direction") << QStringLiteral("direction");
        QTest::newRow("counterparty IBAN") << QStringLiteral("iban");
        QTest::newRow("text") << QStringLiteral("text");
    }
    // For each field the data names, builds a second ING line that differs from the base only in
    // that field and expects its key to change.
    void keysDependOnWhatMakesTheLine()
    {
        QFETCH(QString, field);
        const IngLine base = ingOn(QStringLiteral("20240102"));
        IngLine other = base;
        if (field == u"date")
            other.date = QStringLiteral("20240103");
        else if (field == u"amount")
            other.amount = QStringLiteral("45,01");
        else if (field == u"direction")
            other.direction = QStringLiteral("Af");
        else if (field == u"iban")
            other.iban = QStringLiteral("NL20INGB0001234567");
        else
            other.notes = QStringLiteral("Omschrijving: contributie februari");
        // Each file holds one line, so the key can only differ because of the changed field.
        QVERIFY(keys(ing({base}, u',')) != keys(ing({other}, u',')));
    }

    // A Rabobank line with its own reference gets a key built from that reference, ending in "#1".
    void bankReferenceIsTheKeyWhereGiven()
    {
        RaboLine line{QStringLiteral("000000000000000042"), QStringLiteral("2024-01-02"),
                      QStringLiteral("+45,00"), QStringLiteral("+145,00")};
        const QStringList first = keys(rabobank({line}));
        QCOMPARE(first.front(), QStringLiteral("ref:NL02RABO0123456789:000000000000000042#1"));
        // A later correction of the text by the bank does not make it a new line.
        line.text = QStringLiteral("contributie (gecorrigeerd)");
        // Only the text changed, so an equal key shows the text plays no part once a reference is
        // present.
        QCOMPARE(keys(rabobank({line})), first);
    }

    // The later file repeats the tail of the earlier one and adds one new day in front.
    void overlappingFilesShareTheKeysOfTheOverlap_data()
    {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QByteArray>("later");
        const IngLine d2 = ingOn(QStringLiteral("20240102"));
        const IngLine d3 = ingOn(QStringLiteral("20240103"));
        const IngLine d4 = ingOn(QStringLiteral("20240104"));
        // The earlier file has d3, d2, d2 and the later one d4, d3, d2, d2. So the two identical
        // d2 lines must get the same two distinct keys in both files, even though their positions
        // in the file moved.
        QTest::newRow("ING, by content") << ing({d3, d2, d2}, u';') << ing({d4, d3, d2, d2}, u';');
        CamtStatement earlier;
        earlier.entries = {camtOn(QStringLiteral("2024-01-02"), QStringLiteral("R1")),
                           camtOn(QStringLiteral("2024-01-03"), QStringLiteral("R2"))};
        CamtStatement later;
        later.entries = {camtOn(QStringLiteral("2024-01-03"), QStringLiteral("R2")),
                         camtOn(QStringLiteral("2024-01-04"), QStringLiteral("R3"))};
        QTest::newRow("camt, by reference")
            << camt(earlier, QStringLiteral("02")) << camt(later, QStringLiteral("02"));
    }
    // Counts how many keys of the later file were already seen in the earlier one.
    void overlappingFilesShareTheKeysOfTheOverlap()
    {
        QFETCH(QByteArray, earlier);
        QFETCH(QByteArray, later);
        const QStringList before = keys(earlier);
        const QStringList after = keys(later);
        const QSet<QString> known(before.begin(), before.end());
        int repeated = 0;
        for (const QString& key : after)
            repeated += known.contains(key) ? 1 : 0;
        // Exactly the lines of the shared days come back; the new day is new.
        QCOMPARE(repeated, after.size() - 1);
    }
};

// Runs the test without a GUI application object.
QTEST_GUILESS_MAIN(TestBankEntryKey)
#include "test_bank_entry_key.moc"
