/*
 * Tests DescriptionMemory, a list of 30 recently typed descriptions kept newest first and stored
 * in a file of 930 bytes. remember puts a text at the front and drops the oldest. load reads the
 * file or creates it, and save writes it back. FindRememberedDescription looks up the first entry
 * that starts with typed text. A file of the wrong size is reported by load and then left
 * untouched by later saves until a load succeeds again.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/entry/description_memory.h"

namespace {
// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestEntryDescriptionMemory : public QObject
{
    Q_OBJECT
private slots:
    void recordLayoutByteByByte();
    void missingFileIsCreatedWithThirtyEmptyEntries();
    void fileOfWrongSizeIsReportedAndKept();
    void fileOfWrongSizeIsNotOverwrittenOnSave_data();
    void fileOfWrongSizeIsNotOverwrittenOnSave();
    void thirtyFirstDescriptionPushesOldestOut();
    void rememberingSkipsEmptyAndKnownTexts();
    void longTextIsRememberedOnceAsItsFirstThirtyCharacters();
    void completionTakesFirstMatchInEntryOrder_data();
    void completionTakesFirstMatchInEntryOrder();
};

void TestEntryDescriptionMemory::recordLayoutByteByByte()
{
    DescriptionMemory memory;
    memory.remember(QStringLiteral("huur zaal"));
    memory.remember(QStringLiteral("café"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("getypt1.dat"));
    QVERIFY(memory.save(path).isEmpty());

    const QByteArray bytes = fileBytes(path);
    // Thirty entries of 31 bytes each, a length byte followed by room for 30 characters, give 30 ×
    // 31 = 930.
    QCOMPARE(bytes.size(), 930);
    QByteArray expected(930, '\0');
    // Entry 0 holds the newest text: length 4, then café with é stored as one byte, so characters
    // take one byte each.
    expected[0] = 4;
    expected.replace(1, 4, QByteArray("caf\xe9", 4));
    // Entry 1 starts at byte 31 and holds huur zaal with length 9; all unused bytes stay zero.
    expected[31] = 9;
    expected.replace(32, 9, "huur zaal");
    for (int i = 0; i < bytes.size(); ++i)
        QVERIFY2(bytes[i] == expected[i], qPrintable(QStringLiteral("byte %1").arg(i)));

    DescriptionMemory reread;
    QVERIFY(reread.load(path).isEmpty());
    // Reading the file back must give the same 30 entries in the same order.
    QCOMPARE(reread.entries(), memory.entries());
}

void TestEntryDescriptionMemory::missingFileIsCreatedWithThirtyEmptyEntries()
{
    QTemporaryDir dir;
    // The sub directory does not exist yet, so load must create it along with the file.
    const QString path = dir.filePath(QStringLiteral("sub/getypt.dat"));
    DescriptionMemory memory;
    QVERIFY(memory.load(path).isEmpty());
    QCOMPARE(fileBytes(path), QByteArray(930, '\0'));
    QCOMPARE(memory.entries(), QStringList(30, QString()));
}

void TestEntryDescriptionMemory::fileOfWrongSizeIsReportedAndKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("getypt1.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kort");
    file.close();
    DescriptionMemory memory;
    memory.remember(QStringLiteral("blijft"));
    // A non-empty message reports the bad file, and the entries already in memory stay in place.
    QVERIFY(!memory.load(path).isEmpty());
    QCOMPARE(memory.entry(0), QStringLiteral("blijft"));
    QCOMPARE(fileBytes(path), QByteArray("kort"));
}

void TestEntryDescriptionMemory::fileOfWrongSizeIsNotOverwrittenOnSave_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("short") << QByteArray("kort");
    QTest::newRow("one byte too long") << QByteArray(931, '\x05');
    QTest::newRow("empty") << QByteArray();
}

void TestEntryDescriptionMemory::fileOfWrongSizeIsNotOverwrittenOnSave()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("getypt.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    DescriptionMemory memory;
    const QString message = memory.load(path);
    // Empty, short and overlong files alike must give a message containing the phrase blijft
    // ongemoeid.
    QVERIFY(message.contains(QStringLiteral("blijft ongemoeid")));
    // Typing goes on in memory; the window's close saves, and must leave the file alone.
    memory.remember(QStringLiteral("collecte"));
    // save reports no error yet writes nothing while the last load found a wrong size.
    QVERIFY(memory.save(path).isEmpty());
    QCOMPARE(fileBytes(path), content);

    // Once the file is mended, the list is read and written again.
    QVERIFY(QFile::remove(path));
    // With the file gone, load creates a fresh one and clears the wrong-size state, so the next
    // save writes again.
    QVERIFY(memory.load(path).isEmpty());
    memory.remember(QStringLiteral("huur"));
    QVERIFY(memory.save(path).isEmpty());
    QCOMPARE(fileBytes(path).size(), DescriptionMemory::RecordSize);
    // fromBytes parses a record without a file, here showing that huur landed in entry 0.
    QCOMPARE(DescriptionMemory::fromBytes(fileBytes(path)).entry(0), QStringLiteral("huur"));
}

void TestEntryDescriptionMemory::thirtyFirstDescriptionPushesOldestOut()
{
    DescriptionMemory memory;
    for (int i = 1; i <= 31; ++i)
        QVERIFY(memory.remember(QStringLiteral("omschrijving %1").arg(i)));
    // The 31st text is entry 0 and the second is entry 29; the first has been pushed past the end.
    QCOMPARE(memory.entry(0), QStringLiteral("omschrijving 31"));
    QCOMPARE(memory.entry(29), QStringLiteral("omschrijving 2"));
    QVERIFY(!memory.entries().contains(QStringLiteral("omschrijving 1")));
}

void TestEntryDescriptionMemory::rememberingSkipsEmptyAndKnownTexts()
{
    DescriptionMemory memory;
    QVERIFY(!memory.remember(QString()));
    QVERIFY(memory.remember(QStringLiteral("Contributie")));
    QVERIFY(memory.remember(QStringLiteral("huur")));
    // remember returns false for an empty text or one already held, and that match is
    // case-sensitive.
    QVERIFY(!memory.remember(QStringLiteral("Contributie")));
    // Case counts: another spelling is another text.
    QVERIFY(memory.remember(QStringLiteral("contributie")));
    QCOMPARE(memory.entries().mid(0, 3),
             (QStringList{QStringLiteral("contributie"), QStringLiteral("huur"),
                          QStringLiteral("Contributie")}));
}

void TestEntryDescriptionMemory::longTextIsRememberedOnceAsItsFirstThirtyCharacters()
{
    DescriptionMemory memory;
    const QString text = QStringLiteral("Contributie voorjaar en najaar 2024 van alle leden");
    QVERIFY(memory.remember(text));
    // Only the first 30 characters are stored, and remembering the same text again adds nothing,
    // so entry 1 stays empty.
    QVERIFY(!memory.remember(text));
    QCOMPARE(memory.entry(0), text.left(30));
    QCOMPARE(memory.entry(1), QString());
}

void TestEntryDescriptionMemory::completionTakesFirstMatchInEntryOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    QTest::newRow("entry 3 before entry 7, though longer") << "Con" << 3;
    QTest::newRow("only entry 7 is long enough") << "Contributie j" << 7;
    QTest::newRow("case-sensitive") << "con" << -1;
    QTest::newRow("no entry starts so") << "xyz" << -1;
    QTest::newRow("empty text") << "" << -1;
}

void TestEntryDescriptionMemory::completionTakesFirstMatchInEntryOrder()
{
    QFETCH(QString, typed);
    QFETCH(int, found);
    DescriptionMemory memory;
    // Entry 7 after this: "Contributie januari"; entry 3: "Contributie".
    const QStringList texts{"Contributie januari", "a", "b", "c", "Contributie", "d", "e", "f"};
    for (const QString& text : texts)
        memory.remember(text);
    QCOMPARE(memory.entry(7), QStringLiteral("Contributie januari"));
    QCOMPARE(memory.entry(3), QStringLiteral("Contributie"));
    // The search runs from entry 0 upward and returns the first index whose text starts with
    // typed, or -1; an empty typed text matches nothing.
    QCOMPARE(memory.FindRememberedDescription(typed), found);
}

QTEST_GUILESS_MAIN(TestEntryDescriptionMemory)
#include "test_entry_description_memory.moc"
