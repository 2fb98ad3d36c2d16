/*
 * Tests the bank statement readers on byte strings and files built here: XML statements in three
 * schema versions, two CSV exports, a tab export, stored and deflated zips, and inputs that are no
 * statement at all. The helpers in the anonymous namespace write raw deflate data with zlib and
 * assemble a minimal zip around it, with the option of writing a false unpacked size, so the size
 * limits can be tested on what really inflates. Most cases go through `only`, which requires
 * exactly one statement; the error cases go through `notAStatementGivesADutchMessage`, which
 * requires no statements and a Dutch message.
 */
#include "core/bankimport/bank_file_reader.h"
#include "core/bankimport/bounded_zip.h"
#include "core/members/spreadsheet/stored_zip_writer.h"
#include "support/bank_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

using namespace BankFiles;

namespace {
QByteArray deflated(const QByteArray& data)
{
    z_stream stream{};
    // A negative window size makes zlib write raw deflate without its own header or checksum,
    // which is the form a zip member with method 8 holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives an upper limit on the output, so the single Z_FINISH call below has room
    // to finish in one pass.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer back from the bound to the bytes deflate really wrote.
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

void put16(QByteArray& out, quint32 value)
{
    // Writes the low byte first, as every zip field is little-endian.
    out.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}

void put32(QByteArray& out, quint32 value)
{
    // Low half first, so a 32-bit value is little-endian as a whole too.
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// A zip of deflated members, each claiming `claimed` bytes unpacked (its real size when
// negative), as a hostile archive may lie.
struct DeflatedMember
{
    // Name stored in the archive, written as UTF-8.
    QString name;
    // Raw deflate data as stored in the archive.
    QByteArray packed;
    // Real unpacked length, written as the unpacked size unless deflatedZip is given a claimed
    // size.
    qint64 size = 0;
};

// Builds local headers and member data one after another, collects the central directory
// alongside, then appends it and the end record that points back to it.
QByteArray deflatedZip(const QList<DeflatedMember>& members, qint64 claimed = -1)
{
    QByteArray zip;
    QByteArray directory;
    for (const DeflatedMember& member : members) {
        const QByteArray name = member.name.toUtf8();
        // A claim of zero or more replaces every member's real size, so all members can lie by the
        // same amount.
        const quint32 size = quint32(claimed < 0 ? member.size : claimed);
        // Offset of this member's local header, kept for its central directory entry.
        const quint32 offset = quint32(zip.size());
        put32(zip, 0x04034b50);
        // Version 20, no flags, method 8 (deflate), then time and date and one more 32-bit field
        // left zero.
        put16(zip, 20), put16(zip, 0), put16(zip, 8), put32(zip, 0), put32(zip, 0);
        put32(zip, quint32(member.packed.size())), put32(zip, size);
        // Name length, then no extra field.
        put16(zip, quint32(name.size())), put16(zip, 0);
        zip.append(name).append(member.packed);
        put32(directory, 0x02014b50);
        // Version made by and needed, no flags, method 8.
        put16(directory, 20), put16(directory, 20), put16(directory, 0), put16(directory, 8);
        put32(directory, 0), put32(directory, 0);
        put32(directory, quint32(member.packed.size())), put32(directory, size);
        put16(directory, quint32(name.size())), put16(directory, 0), put16(directory, 0);
        // Last field is the local header offset, which lets a reader find the member from the
        // directory.
        put16(directory, 0), put16(directory, 0), put32(directory, 0), put32(directory, offset);
        directory.append(name);
    }
    // The central directory starts where the last member ends; the end record must give this
    // offset.
    const quint32 start = quint32(zip.size());
    zip.append(directory);
    put32(zip, 0x06054b50);
    // Disk numbers zero, then the entry count for this disk and in total, the same since there is
    // one disk.
    put16(zip, 0), put16(zip, 0), put16(zip, quint32(members.size()));
    put16(zip, quint32(members.size()));
    // Directory size and start, then an empty archive comment.
    put32(zip, quint32(directory.size())), put32(zip, start), put16(zip, 0);
    return zip;
}

// `start` followed by `megabytes` of `fill`, deflated: about a thousandth of that on the disk.
DeflatedMember padded(const QString& name, qint64 megabytes, const QByteArray& start = {},
                      char fill = '\0')
{
    // For 70 megabytes this is 70 × 1024 × 1024 = 73,400,320 bytes, and the size returned is that
    // plus the length of `start`.
    const QByteArray data = start + QByteArray(qsizetype(megabytes * 1024 * 1024), fill);
    return {name, deflated(data), data.size()};
}
} // namespace

// The bank statement readers on files written here the way the banks write them: camt.053 in
// each version, the banks' CSV and TAB exports, and files that are none of these.
class TestBankStatementReaders : public QObject
{
    Q_OBJECT

private:
    static BankStatement only(const QByteArray& bytes)
    {
        // A failed read only warns here; the statement count below decides.
        const BankReadResult result = BankFileReader::readBytes(bytes);
        if (!result.ok())
            qWarning("%s", qPrintable(result.error));
        // qFatal ends the whole test run, not just the current case.
        if (result.statements.size() != 1)
            qFatal("expected one statement, got %d", int(result.statements.size()));
        return result.statements.front();
    }
    // The column holds the last two digits of the schema version, joined to "camt.053.001." when
    // checking the format.
    static void versions()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("001.02") << QStringLiteral("02");
        QTest::newRow("001.04 with prefix") << QStringLiteral("04");
        QTest::newRow("001.08") << QStringLiteral("08");
    }

private slots:
    void openingPrcdIsTheOpeningBalance_data() { versions(); }
    void openingPrcdIsTheOpeningBalance()
    {
        QFETCH(QString, version);
        // A PRCD opening of -10.00 plus the one default entry of 45.00 gives 35.00 (-1000 + 4500 =
        // 3500 cents), which is why adds() holds.
        CamtStatement statement;
        statement.openingCode = QStringLiteral("PRCD");
        statement.opening = QStringLiteral("-10.00");
        statement.closing = QStringLiteral("35.00");
        const BankStatement read = only(camt(statement, version));
        QCOMPARE(read.format, QStringLiteral("camt.053.001.") + version);
        QCOMPARE(read.ownIban, QStringLiteral("NL02RABO0123456789"));
        QVERIFY(read.balancesKnown);
        QCOMPARE(read.openingCents, -1000);
        QCOMPARE(read.closingCents, 3500);
        QCOMPARE(read.openingDate, QDate(2024, 1, 1));
        QVERIFY(read.adds());
        QCOMPARE(read.entries.size(), 1);
        const BankEntry& entry = read.entries.front();
        QCOMPARE(entry.amountCents, 4500);
        QCOMPARE(entry.counterpartyName, QStringLiteral("J. Jansen"));
        QCOMPARE(entry.counterpartyIban, QStringLiteral("NL91ABNA0417164300"));
        QCOMPARE(entry.counterpartyBic, QStringLiteral("ABNANL2A"));
        QCOMPARE(entry.remittanceText, QStringLiteral("contributie januari"));
    }

    void batchIsExpandedIntoItsTransactions_data() { versions(); }
    void batchIsExpandedIntoItsTransactions()
    {
        QFETCH(QString, version);
        CamtStatement statement;
        // The batch amount 90.00 and closing 190.00 fit only an opening of 100.00, which adds()
        // confirms.
        statement.closing = QStringLiteral("190.00");
        CamtEntry batch;
        batch.amount = QStringLiteral("90.00");
        batch.batchId = QStringLiteral("RUN-2024-01");
        batch.reference = QStringLiteral("BANKREF7");
        // 30 + 25 + 35 = 90, equal to the batch amount, so the batch is split into its three
        // parts.
        batch.details = {{QStringLiteral("30.00"), QStringLiteral("A. Aalders")},
                         {QStringLiteral("25.00"), QStringLiteral("B. Bakker")},
                         {QStringLiteral("35.00"), QStringLiteral("C. Claassen")}};
        statement.entries = {batch};
        const BankStatement read = only(camt(statement, version));
        QCOMPARE(read.entries.size(), 3);
        const QList<qint64> amounts = {3000, 2500, 3500};
        const QStringList names = {QStringLiteral("A. Aalders"), QStringLiteral("B. Bakker"),
                                   QStringLiteral("C. Claassen")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read.entries[i].amountCents, amounts[i]);
            QCOMPARE(read.entries[i].counterpartyName, names[i]);
            QCOMPARE(read.entries[i].batchId, QStringLiteral("RUN-2024-01"));
        }
        QVERIFY(read.adds());
        // Each part needs its own import key, or the three would be taken for one another on a
        // later import.
        QCOMPARE(QSet<QString>({read.entries[0].importKey, read.entries[1].importKey,
                                read.entries[2].importKey})
                     .size(),
                 3);
    }

    void batchWhosePartsDoNotAddUpStaysWhole()
    {
        CamtStatement statement;
        statement.closing = QStringLiteral("190.00");
        CamtEntry batch;
        batch.amount = QStringLiteral("90.00");
        // 30 + 25 = 55, not 90, so the batch is kept as one entry of 9000 cents.
        batch.details = {{QStringLiteral("30.00")}, {QStringLiteral("25.00")}};
        statement.entries = {batch};
        const BankStatement read = only(camt(statement, QStringLiteral("02")));
        QCOMPARE(read.entries.size(), 1);
        QCOMPARE(read.entries.front().amountCents, 9000);
    }

    void returnWithReasonCode_data() { versions(); }
    void returnWithReasonCode()
    {
        QFETCH(QString, version);
        CamtStatement statement;
        // 100.00 less the reversed 45.00 gives 55.00.
        statement.closing = QStringLiteral("55.00");
        CamtEntry returned;
        returned.credit = false;
        returned.reversal = true;
        returned.details.front().returnReason = QStringLiteral("AC06");
        returned.details.front().endToEnd = QStringLiteral("LID12-2024-01");
        statement.entries = {returned};
        const BankStatement read = only(camt(statement, version));
        const BankEntry& entry = read.entries.front();
        QVERIFY(entry.reversal);
        QVERIFY(!entry.credit);
        // A debit gives a negative amount: the 45.00 becomes -4500 cents.
        QCOMPARE(entry.amountCents, -4500);
        QCOMPARE(entry.returnReason, QStringLiteral("AC06"));
        QCOMPARE(entry.endToEndId, QStringLiteral("LID12-2024-01"));
        // The member who was collected from, not ourselves.
        QCOMPARE(entry.counterpartyName, QStringLiteral("J. Jansen"));
    }

    void twoStatementsForTwoAccounts_data() { versions(); }
    void twoStatementsForTwoAccounts()
    {
        QFETCH(QString, version);
        CamtStatement first;
        CamtStatement second;
        // Each statement keeps its own account, entries and balances: the second runs from 100.00
        // by 10.00 to 110.00.
        second.iban = QStringLiteral("NL69INGB0123456789");
        second.entries.front().amount = QStringLiteral("10.00");
        second.closing = QStringLiteral("110.00");
        const BankReadResult result =
            BankFileReader::readBytes(camt(QList<CamtStatement>{first, second}, version));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.statements.size(), 2);
        QCOMPARE(result.statements[0].ownIban, QStringLiteral("NL02RABO0123456789"));
        QCOMPARE(result.statements[1].ownIban, QStringLiteral("NL69INGB0123456789"));
        QCOMPARE(result.statements[1].entries.front().amountCents, 1000);
        QVERIFY(result.statements[0].adds() && result.statements[1].adds());
    }

    void zipOfTwoDays()
    {
        CamtStatement day1;
        CamtStatement day2;
        day2.entries.front().date = QStringLiteral("2024-01-03");
        // Writes members without compression, unlike deflatedZip further on.
        StoredZipWriter zip;
        // Stored out of order: the days come back in the order of their names.
        zip.add(QStringLiteral("camt053_20240103.xml"), camt(day2, QStringLiteral("02")));
        zip.add(QStringLiteral("camt053_20240102.xml"), camt(day1, QStringLiteral("02")));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("afschriften.zip")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(zip.finish());
        file.close();
        // Read from a real file on disk, so the path through readFile is covered too.
        const BankReadResult result = BankFileReader::readFile(file.fileName());
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.statements.size(), 2);
        QCOMPARE(result.statements[0].entries.front().bookingDate, QDate(2024, 1, 2));
        QCOMPARE(result.statements[1].entries.front().bookingDate, QDate(2024, 1, 3));
    }

    void dateTimesGiveTheBanksDay_data() { versions(); }
    void dateTimesGiveTheBanksDay()
    {
        QFETCH(QString, version);
        CamtStatement statement;
        // The entry dates are written with a time of day; only the calendar day is kept.
        statement.entries.front().dateTime = true;
        const BankEntry entry = only(camt(statement, version)).entries.front();
        QCOMPARE(entry.bookingDate, QDate(2024, 1, 2));
        QCOMPARE(entry.valueDate, QDate(2024, 1, 2));
    }

    void fiveDecimalAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<qint64>("cents");
        // Amounts round to whole cents half away from zero: 12.34499 gives 1234, 12.34500 gives
        // 1235 as credit and -1235 as debit, 0.00499 gives 0.
        QTest::newRow("rounded down") << QStringLiteral("12.34499") << true << qint64(1234);
        QTest::newRow("half up") << QStringLiteral("12.34500") << true << qint64(1235);
        QTest::newRow("debit half away from zero")
            << QStringLiteral("12.34500") << false << qint64(-1235);
        QTest::newRow("a fraction of a cent") << QStringLiteral("0.00499") << true << qint64(0);
        QTest::newRow("no decimals") << QStringLiteral("7") << true << qint64(700);
    }
    void fiveDecimalAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(bool, credit);
        QFETCH(qint64, cents);
        CamtStatement statement;
        statement.entries.front().amount = amount;
        statement.entries.front().credit = credit;
        // The detail carries the same amount as the entry, so the single part adds up and the
        // entry is not kept whole for a mismatch.
        statement.entries.front().details.front().amount = amount;
        const BankEntry entry = only(camt(statement, QStringLiteral("08"))).entries.front();
        QCOMPARE(entry.amountCents, cents);
        // The text as written is kept beside the rounded cents.
        QCOMPARE(entry.amountText, amount);
    }

    void foreignCurrencyIsNotProcessed_data() { versions(); }
    void foreignCurrencyIsNotProcessed()
    {
        QFETCH(QString, version);
        CamtStatement statement;
        CamtEntry usd;
        usd.currency = QStringLiteral("USD");
        usd.amount = QStringLiteral("20.00");
        statement.entries.append(usd);
        const BankStatement read = only(camt(statement, version));
        // The foreign-currency entry stays in the list but is marked as not processed, and adds()
        // still holds with it present.
        QCOMPARE(read.entries.size(), 2);
        QVERIFY(read.entries[0].processable());
        QCOMPARE(read.entries[1].state, QStringLiteral("niet verwerkt"));
        QCOMPARE(read.entries[1].currency, QStringLiteral("USD"));
        QVERIFY(read.adds());
    }

    void pendingEntriesAreLeftOut_data() { versions(); }
    void pendingEntriesAreLeftOut()
    {
        QFETCH(QString, version);
        CamtStatement statement;
        CamtEntry pending;
        pending.status = QStringLiteral("PDNG");
        statement.entries.append(pending);
        // The pending entry is dropped, leaving only the default one.
        QCOMPARE(only(camt(statement, version)).entries.size(), 1);
    }

    void longNamesAreKeptWhole_data() { versions(); }
    void longNamesAreKeptWhole()
    {
        QFETCH(QString, version);
        const QString whole = QStringLiteral("Stichting Vrienden van het Dorpshuis De Linde");
        CamtStatement statement;
        CamtEntry full;
        full.details.front().name = whole;
        // ABN AMRO cuts the name to 24 characters and gives it whole in the free text.
        CamtEntry cut;
        cut.details.front().name = whole.left(24);
        // The full name follows /NAME/ in the free text and is read from there.
        cut.additionalInfo = QStringLiteral("/TRTP/SEPA OVERBOEKING/NAME/%1/REMI/gift").arg(whole);
        statement.entries = {full, cut};
        // 100.00 plus two entries of 45.00 gives 190.00.
        statement.closing = QStringLiteral("190.00");
        const BankStatement read = only(camt(statement, version));
        QCOMPARE(read.entries[0].counterpartyName, whole);
        QCOMPARE(read.entries[1].counterpartyName, whole);
    }

    void rabobankCsv()
    {
        // Amounts carry a sign, dots for thousands and a comma for decimals: +1.234,56 becomes
        // 123456 cents.
        RaboLine first{QStringLiteral("000000000000007001"), QStringLiteral("2024-01-02"),
                       QStringLiteral("+1.234,56"), QStringLiteral("+1.334,56")};
        RaboLine second{QStringLiteral("000000000000007002"), QStringLiteral("2024-01-03"),
                        QStringLiteral("-12,50"), QStringLiteral("+1.322,06")};
        second.name = QStringLiteral("Hoogheemraadschap van Delfland belastingen");
        // No balance after this last line, and a currency other than euro, so it is marked as not
        // processed.
        RaboLine dollars{QStringLiteral("000000000000007003"), QStringLiteral("2024-01-03"),
                         QStringLiteral("-5,00"), QString()};
        dollars.currency = QStringLiteral("USD");
        const BankStatement read = only(rabobank({first, second, dollars}));
        QCOMPARE(read.format, QStringLiteral("Rabobank CSV"));
        QCOMPARE(read.ownIban, QStringLiteral("NL02RABO0123456789"));
        QCOMPARE(read.entries.size(), 3);
        QCOMPARE(read.entries[0].amountCents, 123456);
        QCOMPARE(read.entries[1].amountCents, -1250);
        QVERIFY(!read.entries[1].credit);
        QCOMPARE(read.entries[1].counterpartyName, second.name);
        // The line's own reference is kept as the bank reference.
        QCOMPARE(read.entries[0].bankReference, QStringLiteral("000000000000007001"));
        QCOMPARE(read.entries[2].state, QStringLiteral("niet verwerkt"));
        // No balance after the last line: the statement cannot be checked.
        QVERIFY(!read.balancesKnown);
    }

    void rabobankBalancesFromTheLines()
    {
        RaboLine first{QStringLiteral("1"), QStringLiteral("2024-01-02"), QStringLiteral("+45,00"),
                       QStringLiteral("+145,00")};
        RaboLine second{QStringLiteral("2"), QStringLiteral("2024-01-03"), QStringLiteral("-5,00"),
                        QStringLiteral("+140,00")};
        RaboLine returned{QStringLiteral("3"), QStringLiteral("2024-01-04"),
                          QStringLiteral("-45,00"), QStringLiteral("+95,00")};
        returned.returnReason = QStringLiteral("MD06");
        const BankStatement read = only(rabobank({first, second, returned}));
        QVERIFY(read.balancesKnown);
        // The opening comes from the first line's balance less its amount: 145.00 - 45.00 =
        // 100.00; the closing is the last line's balance, 95.00.
        QCOMPARE(read.openingCents, 10000);
        QCOMPARE(read.closingCents, 9500);
        QVERIFY(read.adds());
        // A return reason on a line makes it a reversal.
        QVERIFY(read.entries[2].reversal);
        QCOMPARE(read.entries[2].returnReason, QStringLiteral("MD06"));
    }

    void ingCsv_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("comma") << QChar(u',');
        QTest::newRow("semicolon") << QChar(u';');
    }
    void ingCsv()
    {
        QFETCH(QChar, separator);
        // ING lists the newest line first.
        IngLine later{QStringLiteral("20240103")};
        // Af marks money going out, so 1,50 becomes -150 cents.
        later.direction = QStringLiteral("Af");
        later.amount = QStringLiteral("1,50");
        later.name = QStringLiteral("Kosten");
        later.iban.clear();
        later.balance = QStringLiteral("143,50");
        IngLine earlier{QStringLiteral("20240102")};
        earlier.name = QStringLiteral("Vereniging tot Behoud van Molen De Hoop");
        earlier.notes = QStringLiteral("Naam: X Omschrijving: contributie 2024 IBAN: "
                                       "NL91ABNA0417164300 Kenmerk: LID7-2024");
        earlier.balance = QStringLiteral("145,00");
        // Lines are given newest first; the reader puts the oldest first, as entries[0] shows.
        const BankStatement read = only(ing({later, earlier}, separator));
        QCOMPARE(read.format, QStringLiteral("ING CSV"));
        QCOMPARE(read.ownIban, QStringLiteral("NL69INGB0123456789"));
        QCOMPARE(read.entries.size(), 2);
        QCOMPARE(read.entries[0].bookingDate, QDate(2024, 1, 2));
        QCOMPARE(read.entries[0].amountCents, 4500);
        QCOMPARE(read.entries[0].counterpartyName, earlier.name);
        // The notes are split on their labels: the description becomes the remittance text and the
        // reference the end-to-end id.
        QCOMPARE(read.entries[0].remittanceText, QStringLiteral("contributie 2024"));
        QCOMPARE(read.entries[0].endToEndId, QStringLiteral("LID7-2024"));
        QCOMPARE(read.entries[1].amountCents, -150);
        QVERIFY(read.balancesKnown);
        // Opening from the oldest line: 145,00 - 45,00 = 100,00; closing from the newest line's
        // balance, 143,50.
        QCOMPARE(read.openingCents, 10000);
        QCOMPARE(read.closingCents, 14350);
        QVERIFY(read.adds());
    }

    void ingInWindows1252()
    {
        IngLine line{QStringLiteral("20240102")};
        line.name = QStringLiteral("Café De Gouden Leeuw");
        QByteArray bytes = ing({line}, u';');
        // Swaps the two UTF-8 bytes of é for the single byte 0xE9, so the reader must decode the
        // file as Windows-1252 to get the name back.
        bytes.replace(QStringLiteral("Café").toUtf8(), QByteArray("Caf\xE9"));
        QCOMPARE(only(bytes).entries.front().counterpartyName, line.name);
        // No balances were written on the line, so the statement cannot be checked.
        QVERIFY(!only(bytes).balancesKnown);
    }

    void abnAmroTab()
    {
        const QString sepa = QStringLiteral("/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/"
                                            "ABNANL2A/NAME/Stichting Vrienden van het Dorpshuis/"
                                            "REMI/contributie/EREF/LID3-2024");
        // The three bytes are a UTF-8 byte order mark, which the reader must skip before the first
        // line.
        const QByteArray bytes =
            QByteArray("\xEF\xBB\xBF") +
            (abnLine(QStringLiteral("20240102"), QStringLiteral("100,00"), QStringLiteral("145,00"),
                     QStringLiteral("45,00"), sepa) +
             abnLine(QStringLiteral("20240103"), QStringLiteral("145,00"), QStringLiteral("143,50"),
                     QStringLiteral("-1,50"), QStringLiteral("KOSTEN BETALINGSVERKEER")))
                .toUtf8();
        const BankStatement read = only(bytes);
        QCOMPARE(read.format, QStringLiteral("ABN AMRO TAB"));
        // The bare account number is kept as it stands, not turned into an IBAN.
        QCOMPARE(read.ownIban, QStringLiteral("123456789"));
        QVERIFY(read.balancesKnown);
        // The tab lines carry opening and closing balances of their own: 100,00 at the first and
        // 143,50 at the last.
        QCOMPARE(read.openingCents, 10000);
        QCOMPARE(read.closingCents, 14350);
        QVERIFY(read.adds());
        const BankEntry& first = read.entries[0];
        // The SEPA text is split on its /KEY/ markers into name, IBAN, remittance text and
        // end-to-end id.
        QCOMPARE(first.counterpartyName, QStringLiteral("Stichting Vrienden van het Dorpshuis"));
        QCOMPARE(first.counterpartyIban, QStringLiteral("NL91ABNA0417164300"));
        QCOMPARE(first.remittanceText, QStringLiteral("contributie"));
        QCOMPARE(first.endToEndId, QStringLiteral("LID3-2024"));
        QCOMPARE(read.entries[1].amountCents, -150);
        // A description without SEPA markers is kept whole as the remittance text.
        QCOMPARE(read.entries[1].remittanceText, QStringLiteral("KOSTEN BETALINGSVERKEER"));
    }

    void notAStatementGivesADutchMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Messages are checked by containment, so each row gives only the part that names the
        // fault.
        QTest::newRow("empty") << QByteArray() << QStringLiteral("geen bankafschrift");
        QTest::newRow("a letter") << QByteArray("Beste leden,\nDe contributie...\n")
                                  << QStringLiteral("geen bankafschrift");
        QTest::newRow("member list") << QByteArray("Naam;Adres;Plaats\nJansen;Dorpsstraat 1;X\n")
                                     << QStringLiteral("geen bankafschrift");
        QTest::newRow("other XML") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>")
                                   << QStringLiteral("geen bankafschrift in camt.053");
        QTest::newRow("camt.054 notification")
            << QByteArray("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.02\">"
                          "<BkToCstmrDbtCdtNtfctn/></Document>")
            << QStringLiteral("geen bankafschrift in camt.053");
        // Cutting the XML short must give a damaged-file message with a line number.
        QTest::newRow("cut off XML") << camt(CamtStatement(), QStringLiteral("02")).left(700)
                                     << QStringLiteral("beschadigd: regel 2");
        QTest::newRow("amount missing")
            << camt(CamtStatement(), QStringLiteral("02"))
                   .replace("<Amt Ccy=\"EUR\">45.00</Amt><CdtDbtInd>",
                            "<Amt Ccy=\"EUR\">veertig</Amt><CdtDbtInd>")
            << QStringLiteral("geen geldig bedrag (Ntry/Amt) op regel 2");
        // A local header signature followed by junk, so the input is taken for a zip and then
        // found broken.
        QTest::newRow("broken zip")
            << QByteArray("PK\x03\x04 kapot", 11) << QStringLiteral("zip-bestand is beschadigd");
        QTest::newRow("Rabobank quote left open at the end of a line")
            << rabobank({RaboLine{QStringLiteral("1"), QStringLiteral("2024-01-02"),
                                  QStringLiteral("-5,00"), QStringLiteral("+95,00")},
                         RaboLine{QStringLiteral("2"), QStringLiteral("2024-01-02"),
                                  QStringLiteral("+1.234,56"), QStringLiteral("+1.329,56")}})
                   .replace("\"contributie\",", "\"contributie,")
            << QStringLiteral("op regel 2 wordt een aanhalingsteken niet gesloten");
        QTest::newRow("ING quote open at the end of the file")
            << ing({IngLine{QStringLiteral("20240102")}}, u';').chopped(2)
            << QStringLiteral("op regel 2 wordt een aanhalingsteken niet gesloten");
        QTest::newRow("statement in Swiss francs, told by its balances")
            << camt(CamtStatement(), QStringLiteral("02"))
                   .replace("<Ccy>EUR</Ccy>", "")
                   .replace("Ccy=\"EUR\"", "Ccy=\"CHF\"")
            << QStringLiteral("is in CHF. Alleen afschriften in euro");
        QTest::newRow("statement in Swiss francs, told by its account")
            << camt(CamtStatement(), QStringLiteral("08"))
                   .replace("<Ccy>EUR</Ccy>", "<Ccy>CHF</Ccy>")
            << QStringLiteral("NL02RABO0123456789 is in CHF");
        QTest::newRow("entries adding up beyond any amount") << [] {
            CamtStatement statement;
            CamtEntry huge;
            // Each entry is 99,999,999,999,999,999 cents, and 100 of them make about 10^19, past
            // the largest signed 64-bit value of about 9.2 × 10^18.
            huge.amount = QStringLiteral("999999999999999.99");
            huge.details.front().amount = huge.amount;
            statement.entries = QList<CamtEntry>(100, huge);
            return camt(statement, QStringLiteral("02"));
        }() << QStringLiteral("tellen op tot meer dan enig echt saldo");
        QTest::newRow("zip bomb: one file of 70 MB in a few kilobytes")
            << deflatedZip({padded(QStringLiteral("camt053.xml"), 70)})
            << QStringLiteral("camt053.xml pakt uit tot meer dan 64 MB");
        QTest::newRow("zip bomb: four files of 60 MB") << [] {
            // Each one a real statement, padded with blank space the XML allows.
            const DeflatedMember member = padded(QStringLiteral("a.xml"), 60,
                                                 camt(CamtStatement(), QStringLiteral("02")), ' ');
            QList<DeflatedMember> members;
            for (const QString& name : {"1.xml", "2.xml", "3.xml", "4.xml"})
                members.append({name, member.packed, member.size});
            return deflatedZip(members);
        }() << QStringLiteral("pakt uit tot meer dan 200 MB");
        QTest::newRow("Rabobank line without amount")
            << rabobank({RaboLine{QStringLiteral("1"), QStringLiteral("2024-01-02"),
                                  QStringLiteral("veel"), QString()}})
            << QStringLiteral("regel 2 heeft geen geldig bedrag");
    }
    void zipClaimingSmallSizesIsStoppedWhileInflating()
    {
        // The archive says 1 KB; the limit is counted on what really comes out.
        const QByteArray zip = deflatedZip({padded(QStringLiteral("a.xml"), 3)}, 1024);
        qint64 seen = 0;
        // The limits are 1 MB per member and 10 MB for the whole archive.
        BoundedZip bounded(zip, 1024 * 1024, 10 * 1024 * 1024);
        const Result read = bounded.forEach([&](const QString&, const QByteArray& bytes) {
            seen += bytes.size();
            return Result::success();
        });
        QVERIFY(!read);
        QVERIFY2(read.error.contains(QStringLiteral("a.xml pakt uit tot meer dan 1 MB")),
                 qPrintable(read.error));
        // The callback is never given any bytes of the member that was too big.
        QCOMPARE(seen, 0);
    }

    void deflatedZipOfTwoDays()
    {
        CamtStatement day2;
        day2.entries.front().date = QStringLiteral("2024-01-03");
        const QByteArray first = camt(CamtStatement(), QStringLiteral("02"));
        const QByteArray second = camt(day2, QStringLiteral("02"));
        // Here the members are deflated, unlike the stored zip in zipOfTwoDays, and day2 comes
        // first in the archive but is returned second, ordered by name.
        const BankReadResult result = BankFileReader::readBytes(
            deflatedZip({{QStringLiteral("day2.xml"), deflated(second), second.size()},
                         {QStringLiteral("day1.xml"), deflated(first), first.size()}}));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.statements.size(), 2);
        QCOMPARE(result.statements[1].entries.front().bookingDate, QDate(2024, 1, 3));
    }

    void strayQuoteKeepsTheNextLine()
    {
        RaboLine costs{QStringLiteral("1"), QStringLiteral("2024-01-02"), QStringLiteral("-5,00"),
                       QStringLiteral("+95,00")};
        // The quote sits inside the text and must not open a quoted field that swallows the next
        // line.
        costs.text = QStringLiteral("kosten \"extra");
        const RaboLine gift{QStringLiteral("2"), QStringLiteral("2024-01-03"),
                            QStringLiteral("+1.234,56"), QStringLiteral("+1.329,56")};
        const BankStatement read = only(rabobank({costs, gift}));
        QCOMPARE(read.entries.size(), 2);
        QCOMPARE(read.entries[0].remittanceText, QStringLiteral("kosten \"extra"));
        QCOMPARE(read.entries[1].amountCents, 123456);
        // 95.00 + 1234.56 = 1329.56, reached only if the second line is read whole.
        QCOMPARE(read.closingCents, 132956);
        QVERIFY(read.adds());
    }

    void counterpartyIsTheOtherParty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("iban");
        const QByteArray plain = camt(CamtStatement(), QStringLiteral("02"));
        QTest::newRow("credit naming its debtor")
            << plain << QStringLiteral("J. Jansen") << QStringLiteral("NL91ABNA0417164300");
        QTest::newRow("credit naming only the creditor, ourselves")
            << QByteArray(plain)
                   .replace("<Dbtr>", "<Cdtr>")
                   .replace("</Dbtr>", "</Cdtr>")
                   .replace("DbtrAcct><Id><IBAN>NL91ABNA0417164300",
                            "CdtrAcct><Id><IBAN>NL02RABO0123456789")
                   .replace("</DbtrAcct>", "</CdtrAcct>")
            << QString() << QString();
        QTest::newRow("credit naming only the ultimate debtor")
            << QByteArray(plain)
                   .replace("<Dbtr>", "<UltmtDbtr>")
                   .replace("</Dbtr>", "</UltmtDbtr>")
                   .replace("<DbtrAcct><Id><IBAN>NL91ABNA0417164300</IBAN></Id></DbtrAcct>", "")
            << QStringLiteral("J. Jansen") << QString();
        QTest::newRow("credit from our own other account")
            << QByteArray(plain).replace("NL91ABNA0417164300", "NL02RABO0123456789")
            << QStringLiteral("J. Jansen") << QString();
    }
    void counterpartyIsTheOtherParty()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, iban);
        const BankEntry entry = only(bytes).entries.front();
        QCOMPARE(entry.counterpartyName, name);
        QCOMPARE(entry.counterpartyIban, iban);
    }

    void notAStatementGivesADutchMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const BankReadResult result = BankFileReader::readBytes(bytes);
        QVERIFY(!result.ok());
        // A failed read gives no statements at all, not just an error beside some of them.
        QVERIFY(result.statements.isEmpty());
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }
};

QTEST_GUILESS_MAIN(TestBankStatementReaders)
#include "test_bank_statement_readers.moc"
