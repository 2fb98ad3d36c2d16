/*
 * Checks SepaText with data-driven Qt tests. transliterate must turn any text into characters that
 * pass isSepaText. fit must shorten transliterated text to a length limit. identifier must give a
 * compact reference of at most 35 characters. Each _data slot fills a table of rows, and QtTest
 * feeds those rows one at a time to the slot of the same name without the suffix.
 */
#include "core/collection/sepa_text.h"

#include <QtTest>

class TestCollectionSepaText : public QObject
{
    Q_OBJECT

private slots:
    void transliterate_data();
    void transliterate();
    void fit_data();
    void fit();
    void identifier_data();
    void identifier();
};

void TestCollectionSepaText::transliterate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Letters, digits, space and the signs , . ( ) / - ? : ' + come through unchanged.
    QTest::newRow("plain stays") << "Jansen, P. (lid 12) /a-b?:'+"
                                 << "Jansen, P. (lid 12) /a-b?:'+";
    QTest::newRow("umlauts") << QString::fromUtf8("Müller-Ünal") << "Muller-Unal";
    QTest::newRow("accents") << QString::fromUtf8("Hélène Çelik-Øberg") << "Helene Celik-Oberg";
    QTest::newRow("sharp s") << QString::fromUtf8("Straße") << "Strasse";
    QTest::newRow("ae and o slash") << QString::fromUtf8("Ærø Sørensen") << "AEro Sorensen";
    QTest::newRow("ij ligature") << QString::fromUtf8("ĳsvereniging Ĳmuiden")
                                 << "ijsvereniging IJmuiden";
    QTest::newRow("euro") << QString::fromUtf8("Contributie €12") << "Contributie EUR12";
    // An ampersand is mapped to +, while the other signs below turn into spaces that are then
    // collapsed.
    QTest::newRow("ampersand") << "Jansen & Zn"
                               << "Jansen + Zn";
    QTest::newRow("curly apostrophe") << QString::fromUtf8("’t Hoekje") << "'t Hoekje";
    QTest::newRow("other signs become spaces") << "a_b@c;d\"e"
                                               << "a b c d e";
    QTest::newRow("spaces collapsed and trimmed") << "  a \t\n b   c  "
                                                  << "a b c";
    // Characters with no Latin form are dropped and the spaces around them collapse to one, so "Li
    // 李 Wei" gives "Li Wei".
    QTest::newRow("cjk") << QString::fromUtf8("Li 李 Wei") << "Li Wei";
    QTest::newRow("emoji") << QString::fromUtf8("Koor 🎵 Zang") << "Koor Zang";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCollectionSepaText::transliterate()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString result = SepaText::transliterate(text);
    QCOMPARE(result, expected);
    // Every expected result must also pass isSepaText, so a row whose expectation held a character
    // outside the set would fail here as well.
    QVERIFY(SepaText::isSepaText(result));
}

void TestCollectionSepaText::fit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("141 cut to 140")
        << QString(141, QLatin1Char('x')) << 140 << QString(140, QLatin1Char('x'));
    QTest::newRow("140 kept") << QString(140, QLatin1Char('y')) << 140
                              << QString(140, QLatin1Char('y'));
    // Cutting comes after transliteration: ßßß becomes ssssss, six characters, and is then cut to
    // five.
    QTest::newRow("cut after transliteration") << QString::fromUtf8("ßßß") << 5 << "sssss";
    // The first five characters are "abcd ", and the trailing space is removed after the cut,
    // leaving four.
    QTest::newRow("no trailing space after cut") << "abcd efgh" << 5 << "abcd";
    QTest::newRow("name 70") << QString(80, QLatin1Char('n')) << 70
                             << QString(70, QLatin1Char('n'));
}

void TestCollectionSepaText::fit()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    QCOMPARE(SepaText::fit(text, maxLength), expected);
}

void TestCollectionSepaText::identifier_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Spaces are dropped here rather than collapsed as transliterate does.
    QTest::newRow("spaces removed") << "LID 12 - 2024 05"
                                    << "LID12-202405";
    QTest::newRow("slashes at the ends") << "/LID12/"
                                         << "LID12";
    // Leading and trailing slashes are stripped and a run of two slashes becomes one.
    QTest::newRow("double slash") << "LID//12"
                                  << "LID/12";
    QTest::newRow("diacritics") << QString::fromUtf8("Bücher") << "Bucher";
    QTest::newRow("cut to 35") << QString(40, QLatin1Char('A')) << QString(35, QLatin1Char('A'));
}

void TestCollectionSepaText::identifier()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SepaText::identifier(text), expected);
}

QTEST_GUILESS_MAIN(TestCollectionSepaText)
#include "test_collection_sepa_text.moc"
