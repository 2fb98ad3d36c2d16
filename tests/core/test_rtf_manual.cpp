/*
 * Parses the manual RTF from the source tree once in initTestCase and runs one data row per
 * chapter heading against that shared document. Each row checks that the heading occurs, that its
 * first case-sensitive match fills a whole paragraph by itself in bold, and that a non-empty
 * paragraph follows it.
 */
#include "core/richtext/rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

// The help buttons and the viewer's chapter menu jump to the first case-sensitive match of a
// heading, so each heading must be in the manual and its first match must be the heading
// itself, not a mention earlier in the text.
class TestRtfManual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyHeadingIsItsChaptersFirstMatch_data();
    void everyHeadingIsItsChaptersFirstMatch();

private:
    // Owned here and filled once by initTestCase; QtTest runs no test function when initTestCase
    // fails, so the rows never see it empty.
    std::unique_ptr<QTextDocument> m_manual;
};

void TestRtfManual::initTestCase()
{
    // Built at compile time from the source directory, so the manual is found whatever the working
    // directory of the test run.
    const QString path = QStringLiteral(FONDIREX_SOURCE_DIR "/resources/uitleg.rtf");
    QVERIFY(!path.isEmpty());
    RtfReadResult result = RtfReader::readFile(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // Taking the document out of the result leaves one parse shared by every row.
    m_manual = std::move(result.document);
}

void TestRtfManual::everyHeadingIsItsChaptersFirstMatch_data()
{
    QTest::addColumn<QString>("heading");
    const QStringList headings = {
        "a.1 Doel van het programma",
        "a.2 Voor wie is dit programma",
        "a.8 Hoe werkt het",
        "a.5 Aanpassen - uitbreiden",
        "a.6 Geprinte overzichten",
        "a.7 Waaraan moet het computersysteem",
        "1.1 INKOMSTEN",
        "1.2 TE ONTVANGEN",
        "1.3 UITGAVEN",
        "1.4 TE BETALEN",
        "1.5 KRUISPOSTEN",
        "1.6 INKOOP INVENTARIS",
        "1.7 BANKAFSCHRIFT INLEZEN",
        "2.1 TE ONTVANGEN",
        "2.2 TE BETALEN",
        "2.3 BALANS",
        "2.4 WINST EN VERLIES",
        "2.5 REKENING OVERZICHT",
        "2.6 JOURNAALMUTATIES",
        "2.7 GRAFIEK 1",
        "2.8 GRAFIEK 2",
        "3.1 BACKUP",
        "3.2 RESTORE",
        "3.3 BEGROTING",
        "3.3a VOORTGANG",
        "3.4 AFSCHRIJVINGEN",
        "3.5 JAAR AFSLUITEN",
        "4.1 INVOER LEDEN",
        "4.2 CONTRIBUTIES",
        "4.3 MAILING",
        "4.4 VERZONDEN E-MAIL",
        "5.1 REKENINGEN",
        "5.2 START BALANS",
        "5.3 SCHONE LEI",
        "5.4 INSTELLINGEN",
    };
    for (const QString& heading : headings)
        QTest::newRow(qPrintable(heading)) << heading;
}

void TestRtfManual::everyHeadingIsItsChaptersFirstMatch()
{
    QFETCH(QString, heading);
    // Checked before find, so a heading that is missing from the manual fails here rather than as
    // a null match.
    QVERIFY(m_manual->toPlainText().contains(heading, Qt::CaseSensitive));
    const QTextCursor match = m_manual->find(heading, 0, QTextDocument::FindCaseSensitively);
    QVERIFY(!match.isNull());
    const QTextBlock block = match.block();
    // The whole paragraph must equal the heading; a match inside a longer paragraph means an
    // earlier mention was found before the chapter itself.
    QCOMPARE(block.text(), heading);
    QCOMPARE(match.selectionStart(), block.position());
    // For a selection the cursor reports the format before its position, which is the heading's
    // last character.
    QVERIFY(match.charFormat().font().bold());
    QVERIFY2(block.next().isValid() && !block.next().text().isEmpty(), "chapter without text");
}

QTEST_MAIN(TestRtfManual)
#include "test_rtf_manual.moc"
