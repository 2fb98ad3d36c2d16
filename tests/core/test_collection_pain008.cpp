/*
 * Writes SEPA direct debit files in pain.008 form and reads them back the way a bank would.
 * Helpers in the anonymous namespace build collections of numbered members and parse a written
 * file into a ReadFile. The declared counts and sums in that ReadFile are compared with what its
 * transactions add up to. Other tests check the bytes against the schema, pass deliberately
 * damaged documents to writeChecked, and require that a refused write leaves no new file and no
 * earlier file changed. All files go into one temporary directory that lives as long as the test
 * object.
 */
#include "core/collection/pain008_file.h"
#include "core/collection/pain008_writer.h"
#include "core/collection/xml_schema_check.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// Registers the collection type with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(DirectDebitCollection)

namespace {
// What a bank reads from the file: the totals of the message and of each batch, and every
// transaction's amount, name and remittance text.
struct Batch
{
    QString id;
    QString sequence;
    // declaredCount and declaredSum are what the batch header states; cents and count are tallied
    // from the batch's own transactions so that the two can be compared.
    int declaredCount = 0;
    QString declaredSum;
    qint64 cents = 0;
    int count = 0;
};

struct ReadFile
{
    QString messageId;
    int declaredCount = 0;
    QString declaredSum;
    QList<Batch> batches;
    QStringList debtorNames;
    QStringList remittances;
};

qint64 centsOf(const QString& amount)
{
    // Reads euros and cents as whole numbers, with no floating point: 45.00 gives 4500 and 0.05
    // gives 5. It relies on two decimal digits, as amountText produces.
    const QStringList parts = amount.split(QLatin1Char('.'));
    return parts.value(0).toLongLong() * 100 + parts.value(1).toLongLong();
}

ReadFile readFile(const QByteArray& bytes)
{
    ReadFile file;
    QXmlStreamReader xml(bytes);
    // A stack of open element names, pushed at each start element and popped at each end element.
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            path.removeLast();
        if (!xml.isStartElement())
            continue;
        path.append(xml.name().toString());
        // The two outermost elements are dropped, so paths are relative to the message: GrpHdr for
        // the header and PmtInf for a batch.
        const QString where = path.mid(2).join(QLatin1Char('/'));
        // A new batch starts at each PmtInf, so the batch fields read afterwards go to the last
        // batch in the list.
        if (where == QLatin1String("PmtInf"))
            file.batches.append(Batch());
        if (where == QLatin1String("PmtInf/DrctDbtTxInf"))
            ++file.batches.last().count;
        // readElementText consumes the matching end element, which the loop would otherwise use to
        // pop the path, so the name is popped here before reading.
        const auto text = [&] {
            path.removeLast();
            return xml.readElementText();
        };
        if (where == QLatin1String("GrpHdr/MsgId"))
            file.messageId = text();
        else if (where == QLatin1String("GrpHdr/NbOfTxs"))
            file.declaredCount = text().toInt();
        else if (where == QLatin1String("GrpHdr/CtrlSum"))
            file.declaredSum = text();
        else if (where == QLatin1String("PmtInf/PmtInfId"))
            file.batches.last().id = text();
        else if (where == QLatin1String("PmtInf/NbOfTxs"))
            file.batches.last().declaredCount = text().toInt();
        else if (where == QLatin1String("PmtInf/CtrlSum"))
            file.batches.last().declaredSum = text();
        else if (where == QLatin1String("PmtInf/PmtTpInf/SeqTp"))
            file.batches.last().sequence = text();
        else if (where == QLatin1String("PmtInf/DrctDbtTxInf/InstdAmt"))
            file.batches.last().cents += centsOf(text());
        else if (where == QLatin1String("PmtInf/DrctDbtTxInf/Dbtr/Nm"))
            file.debtorNames.append(text());
        else if (where == QLatin1String("PmtInf/DrctDbtTxInf/RmtInf/Ustrd"))
            file.remittances.append(text());
    }
    return file;
}

QByteArray contentOf(const QString& fileName)
{
    QFile file(fileName);
    // An unreadable file gives empty bytes, and the checks that follow then fail on them.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DirectDebitTransaction member(int number, DirectDebitSequence sequence)
{
    DirectDebitTransaction transaction;
    transaction.endToEndId = QStringLiteral("LID%1-202405").arg(number);
    transaction.mandateId = QStringLiteral("LID%1").arg(number);
    transaction.signatureDate = QDate(2020, 1, 15);
    // Multiplication and modulo bind before the addition, so member 3 pays 1000 + 21 = 1021 cents.
    // The amounts therefore vary and stay above zero.
    transaction.amountCents = 1000 + number * 7 % 5000;
    transaction.debtorName = QStringLiteral("Lid %1").arg(number);
    transaction.debtorIban = QStringLiteral("NL91 ABNA 0417 1643 00");
    transaction.sequence = sequence;
    transaction.remittance = QStringLiteral("Contributie mei 2024 Zangvereniging");
    return transaction;
}

DirectDebitCollection collection(int recurring, int first = 0)
{
    // Recurring members are numbered 1 to recurring and first-time members continue after them, so
    // their ids do not clash. For example, collection(4, 2) has members 1 to 4 recurring and
    // members 5 and 6 first.
    DirectDebitCollection result;
    result.creditor = {QStringLiteral("Zangvereniging Ons Genoegen"),
                       QStringLiteral("NL02RABO0123456789"), QString(),
                       QStringLiteral("NL88ZZZ403419740000")};
    result.collectionDate = QDate(2024, 5, 28);
    for (int i = 1; i <= recurring; ++i)
        result.transactions.append(member(i, DirectDebitSequence::Recurring));
    for (int i = 1; i <= first; ++i)
        result.transactions.append(member(recurring + i, DirectDebitSequence::First));
    return result;
}

qint64 totalOf(const DirectDebitCollection& collection)
{
    qint64 total = 0;
    for (const DirectDebitTransaction& transaction : collection.transactions)
        total += transaction.amountCents;
    return total;
}
} // namespace

class TestCollectionPain008 : public QObject
{
    Q_OBJECT

private slots:
    void amountText_data();
    void amountText();
    void validFiles_data();
    void validFiles();
    void textsAreTransliteratedAndCut();
    void brokenDocumentIsRefused_data();
    void brokenDocumentIsRefused();
    void invalidIbanLeavesTheOldFile();
    void unusableCollectionIsRefused_data();
    void unusableCollectionIsRefused();
    void idsAreUniqueAcrossRuns();

private:
    QTemporaryDir m_dir;
};

void TestCollectionPain008::amountText_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0.00";
    QTest::newRow("cents only") << qint64(5) << "0.05";
    QTest::newRow("round euros") << qint64(4500) << "45.00";
    // This amount exceeds the range of a 32-bit int, so the cents must be carried as qint64 all
    // the way to the text.
    QTest::newRow("large") << qint64(99999999999) << "999999999.99";
}

void TestCollectionPain008::amountText()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(Pain008Writer::amountText(cents), text);
}

void TestCollectionPain008::validFiles_data()
{
    // The sequences column lists the batches in the order they must appear in the file.
    QTest::addColumn<DirectDebitCollection>("input");
    QTest::addColumn<QStringList>("sequences");
    QTest::newRow("RCUR only") << collection(3) << QStringList{"RCUR"};
    QTest::newRow("FRST and RCUR") << collection(4, 2) << QStringList{"FRST", "RCUR"};
    QTest::newRow("1000 members") << collection(900, 100) << QStringList{"FRST", "RCUR"};
    // Adds a creditor BIC written with blanks and small letters, a debtor BIC, and a one-off
    // transaction that brings an OOFF batch after RCUR.
    DirectDebitCollection withBic = collection(2);
    withBic.creditor.bic = QStringLiteral("rabo nl 2u");
    withBic.transactions[0].debtorBic = QStringLiteral("ABNANL2A");
    withBic.transactions[1].sequence = DirectDebitSequence::OneOff;
    QTest::newRow("BICs and OOFF") << withBic << QStringList{"RCUR", "OOFF"};
}

void TestCollectionPain008::validFiles()
{
    QFETCH(DirectDebitCollection, input);
    QFETCH(QStringList, sequences);
    // The data tag names the file, so each row writes its own file in the shared directory.
    const QString fileName = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".xml");
    QString messageId;
    const Result result = Pain008File::write(fileName, input, &messageId);
    QVERIFY2(result, qPrintable(result.error));
    const QByteArray bytes = contentOf(fileName);
    const Result valid = XmlSchemaCheck(XmlSchemaCheck::Pain008Schema).check(bytes);
    QVERIFY2(valid, qPrintable(valid.error));
    // Masking with 0x0077 keeps the group and other permission bits, and none may be set, so only
    // the owner has access.
    QCOMPARE(QFile::permissions(fileName) & 0x0077, QFile::Permissions());

    const ReadFile file = readFile(bytes);
    QCOMPARE(file.messageId, messageId);
    QCOMPARE(file.declaredCount, input.transactions.size());
    // Sums are compared in cents, which avoids floating-point rounding.
    QCOMPARE(centsOf(file.declaredSum), totalOf(input));
    QCOMPARE(file.batches.size(), sequences.size());
    for (int i = 0; i < sequences.size(); ++i) {
        const Batch& batch = file.batches[i];
        QCOMPARE(batch.sequence, sequences[i]);
        QCOMPARE(batch.declaredCount, batch.count);
        QCOMPARE(centsOf(batch.declaredSum), batch.cents);
        // The expected batch id is built from the message id and the sequence. The lambda maps the
        // batch's SeqTp code back to the enum value of an input transaction with that code; Final
        // is only the fallback when no transaction has the code.
        QCOMPARE(batch.id, Pain008Writer::paymentInfoId(messageId, [&] {
                     for (const DirectDebitTransaction& t : input.transactions)
                         if (sequenceCode(t.sequence) == batch.sequence)
                             return t.sequence;
                     return DirectDebitSequence::Final;
                 }()));
    }
}

void TestCollectionPain008::textsAreTransliteratedAndCut()
{
    DirectDebitCollection input = collection(2);
    input.creditor.name = QString::fromUtf8("Zangkoor Ĳsselmonde & Omstreken");
    input.transactions[0].debtorName = QString::fromUtf8("Müller-Ünal, Zoë");
    // A 141-character remittance must be cut to 140 characters. In the names, marks are dropped, ß
    // becomes ss, Ł becomes L, Ĳ becomes IJ and & becomes +.
    input.transactions[0].remittance = QString(141, QLatin1Char('r'));
    input.transactions[1].debtorName = QString::fromUtf8("Łukasz Søren Straße");
    const QString fileName = m_dir.filePath(QStringLiteral("diacritics.xml"));
    const Result result = Pain008File::write(fileName, input);
    QVERIFY2(result, qPrintable(result.error));
    const QByteArray bytes = contentOf(fileName);
    QVERIFY(XmlSchemaCheck(XmlSchemaCheck::Pain008Schema).check(bytes));
    const ReadFile file = readFile(bytes);
    QCOMPARE(file.debtorNames, (QStringList{"Muller-Unal, Zoe", "Lukasz Soren Strasse"}));
    QCOMPARE(file.remittances.first(), QString(140, QLatin1Char('r')));
    QVERIFY(bytes.contains("<Nm>Zangkoor IJsselmonde + Omstreken</Nm>"));
    // No BIC is given anywhere here, so no BIC element may appear, while NOTPROVIDED must be
    // written in an Id element.
    QVERIFY(bytes.contains("<BIC>") == false);
    QVERIFY(bytes.contains("<Id>NOTPROVIDED</Id>"));
}

void TestCollectionPain008::brokenDocumentIsRefused_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("reason");
    // Each row replaces the first occurrence of from in a generated document and names a fragment
    // the error must contain. The rows cover a lowercase country code against the IBAN pattern, a
    // renamed element, an unknown sequence code, a minus sign before the first amount, and a
    // misspelled closing tag that makes the XML malformed.
    QTest::newRow("IBAN pattern") << QByteArray("<IBAN>NL91ABNA0417164300</IBAN>")
                                  << QByteArray("<IBAN>nl91ABNA0417164300</IBAN>")
                                  << "[A-Z]{2,2}[0-9]{2,2}";
    QTest::newRow("element renamed")
        << QByteArray("<SeqTp>RCUR</SeqTp>") << QByteArray("<SeqType>RCUR</SeqType>")
        << "Element 'SeqType': This element is not expected";
    QTest::newRow("unknown sequence")
        << QByteArray("<SeqTp>RCUR</SeqTp>") << QByteArray("<SeqTp>ANDR</SeqTp>") << "SeqTp";
    QTest::newRow("negative amount")
        << QByteArray("Ccy=\"EUR\">") << QByteArray("Ccy=\"EUR\">-") << "minimum value";
    QTest::newRow("not well-formed")
        << QByteArray("</Document>") << QByteArray("</Documen>") << "geen geldige XML";
}

void TestCollectionPain008::brokenDocumentIsRefused()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, reason);
    const DirectDebitCollection input = collection(2);
    QByteArray document = Pain008Writer(input).document();
    QVERIFY(document.contains(from));
    const int line = document.left(document.indexOf(from)).count('\n') + 1;
    document.replace(document.indexOf(from), from.size(), to);
    const QString fileName = m_dir.filePath(QStringLiteral("broken.xml"));
    const Result result = Pain008File::writeChecked(fileName, document);
    QVERIFY(!result);
    // The error starts with a fixed Dutch lead, names the line of the change, and contains the
    // row's reason, but must not quote urn:iso text.
    QVERIFY2(result.error.startsWith(QStringLiteral("Het incassobestand is niet gemaakt")),
             qPrintable(result.error));
    QVERIFY2(result.error.contains(QStringLiteral("regel %1:").arg(line)),
             qPrintable(result.error));
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QVERIFY(!result.error.contains(QLatin1String("urn:iso")));
    // After a refusal, neither the target file nor a .deel file next to it may remain.
    QVERIFY(!QFile::exists(fileName));
    QVERIFY(!QFile::exists(fileName + QStringLiteral(".deel")));
}

void TestCollectionPain008::invalidIbanLeavesTheOldFile()
{
    const QString fileName = m_dir.filePath(QStringLiteral("kept.xml"));
    // A first, valid write leaves a file whose bytes are kept for comparison after the refused
    // second write.
    QVERIFY(Pain008File::write(fileName, collection(1)));
    const QByteArray before = contentOf(fileName);
    DirectDebitCollection input = collection(2);
    input.transactions[1].debtorIban = QStringLiteral("1234 5678");
    const Result result = Pain008File::write(fileName, input);
    QVERIFY(!result);
    QVERIFY2(result.error.contains(QLatin1String("IBAN")), qPrintable(result.error));
    // The refused write must leave the earlier file exactly as it was, byte for byte.
    QCOMPARE(contentOf(fileName), before);
}

void TestCollectionPain008::unusableCollectionIsRefused_data()
{
    QTest::addColumn<DirectDebitCollection>("input");
    QTest::addColumn<QString>("reason");
    // Each row breaks one rule of an otherwise valid collection, and the reason is a fragment of
    // the Dutch error text.
    QTest::newRow("nothing to collect") << collection(0) << "niets te incasseren";
    DirectDebitCollection zero = collection(2);
    zero.transactions[1].amountCents = 0;
    QTest::newRow("zero amount") << zero << "groter zijn dan nul";
    DirectDebitCollection unwritable = collection(2);
    // This name has no characters that can be written as Latin letters.
    unwritable.transactions[0].debtorName = QString::fromUtf8("李伟");
    QTest::newRow("name without letters") << unwritable << "geen letters";
    DirectDebitCollection twice = collection(2);
    twice.transactions[1].endToEndId = twice.transactions[0].endToEndId;
    QTest::newRow("end-to-end id twice") << twice << "twee keer";
    DirectDebitCollection noMandate = collection(2);
    noMandate.transactions[0].mandateId.clear();
    QTest::newRow("no mandate id") << noMandate << "machtigingskenmerk";
    DirectDebitCollection noDate = collection(2);
    noDate.collectionDate = QDate();
    QTest::newRow("no collection date") << noDate << "incassodatum";
}

void TestCollectionPain008::unusableCollectionIsRefused()
{
    QFETCH(DirectDebitCollection, input);
    QFETCH(QString, reason);
    const QString fileName = m_dir.filePath(QStringLiteral("refused.xml"));
    const Result result = Pain008File::write(fileName, input);
    QVERIFY(!result);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    // A refused collection may not leave a file behind.
    QVERIFY(!QFile::exists(fileName));
}

void TestCollectionPain008::idsAreUniqueAcrossRuns()
{
    // Two recurring members and one first member give two batches per file. Each run therefore
    // adds one message id and two batch ids, 3 per run and 6 over both runs, and a set of 6 means
    // no id repeats.
    const DirectDebitCollection input = collection(2, 1);
    QSet<QString> ids;
    for (const QString name : {QStringLiteral("run1.xml"), QStringLiteral("run2.xml")}) {
        QVERIFY(Pain008File::write(m_dir.filePath(name), input));
        const ReadFile file = readFile(contentOf(m_dir.filePath(name)));
        // Message and batch ids may be at most 35 characters long.
        QVERIFY(file.messageId.size() <= 35);
        ids.insert(file.messageId);
        for (const Batch& batch : file.batches) {
            QVERIFY(batch.id.size() <= 35);
            ids.insert(batch.id);
        }
    }
    QCOMPARE(ids.size(), 6);
}

QTEST_GUILESS_MAIN(TestCollectionPain008)
#include "test_collection_pain008.moc"
