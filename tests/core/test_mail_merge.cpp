/*
 * Tests MemberMerge and MergeTemplate, which replace angle-bracket placeholder codes in a
 * QTextDocument with a member's field values. The local merged helper runs MemberMerge::mergeInto
 * on a plain-text document, taking values from a hash. The cases cover codes in any letter case, a
 * replacement keeping the code's character format, codes placed after a table, the fixed
 * placeholder list, merging from the members table, values that themselves look like codes, and a
 * MergeTemplate reused for several members. That reused template must give the same document as a
 * fresh single merge.
 */
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "core/mail/member_merge.h"
#include "core/mail/merge_template.h"
#include "core/store/table.h"
#include "support/temp_administration.h"

// Merging a member into a letter or e-mail template.
class TestMailMerge : public QObject
{
    Q_OBJECT

private slots:
    void replacesEveryPlaceholder_data();
    void replacesEveryPlaceholder();
    void valueTakesThePlaceholdersFormat();
    void placeholdersAfterATableAreFoundWhereTheyAre();
    void placeholdersFollowTheFieldsWhateverTheCaptions();
    void mergesFromTheMembersTable();
    void valuesAreNeverSearchedAgain_data();
    void valuesAreNeverSearchedAgain();
    void templateMergesManyMembersAsOneMergeDoes();
};

namespace {
// Fields missing from the hash yield an empty QString, so their codes are replaced by nothing, as
// the "empty field" row shows for <voornaam>.
QString merged(const QString& text, const QHash<QString, QString>& values)
{
    QTextDocument document;
    document.setPlainText(text);
    MemberMerge::mergeInto(document,
                           [&values](const QString& field) { return values.value(field); });
    return document.toPlainText();
}
} // namespace

void TestMailMerge::replacesEveryPlaceholder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // <voornaam> and <VOORNAAM> both read the field Voornaam, so codes match in any letter case.
    QTest::newRow("twice, once in capitals") << "Beste <voornaam>, ja <VOORNAAM>!"
                                             << "Voornaam"
                                             << "Eva"
                                             << "Beste Eva, ja Eva!";
    // <naam> gets an empty value and <voornaam> is not in the hash. Both vanish, leaving two
    // spaces.
    QTest::newRow("empty field") << "Beste <voornaam> <naam>."
                                 << "Naam"
                                 << ""
                                 << "Beste  .";
    // A value containing <naam> is inserted at each occurrence and never expanded again.
    QTest::newRow("value holding its own placeholder") << "Naam: <naam> en <naam>"
                                                       << "Naam"
                                                       << "x<naam>y"
                                                       << "Naam: x<naam>y en x<naam>y";
    QTest::newRow("first telephone") << "Tel <telefoon1>"
                                     << "Telefoon1"
                                     << "020-1234567"
                                     << "Tel 020-1234567";
    QTest::newRow("second telephone") << "Tel <telefoon2>"
                                      << "Telefoon2"
                                      << "06-12345678"
                                      << "Tel 06-12345678";
    // <kenmerk7> reads the field KM10, so the code's number need not equal the field's.
    QTest::newRow("seventh characteristic") << "<kenmerk7>"
                                            << "KM10"
                                            << "bestuur"
                                            << "bestuur";
    // Letters outside ASCII pass through unchanged.
    QTest::newRow("Dutch letters") << "<plaats>"
                                   << "Plaats"
                                   << "Zoeterwoude-Rijndijk ë"
                                   << "Zoeterwoude-Rijndijk ë";
}

void TestMailMerge::replacesEveryPlaceholder()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(merged(text, {{field, value}}), expected);
}

void TestMailMerge::valueTakesThePlaceholdersFormat()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Beste "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The code is bold and the text after it is plain. The replacement must take the code's bold
    // format without spreading it to " groet".
    cursor.insertText(QStringLiteral("<naam>"), bold);
    cursor.insertText(QStringLiteral(" groet"), QTextCharFormat());
    MemberMerge::mergeInto(document, [](const QString&) { return QStringLiteral("Visser"); });
    QCOMPARE(document.toPlainText(), QStringLiteral("Beste Visser groet"));
    QTextCursor inside(&document);
    inside.setPosition(8); // within "Visser"
    QCOMPARE(inside.charFormat().fontWeight(), int(QFont::Bold));
    inside.setPosition(16); // within " groet"
    QVERIFY(inside.charFormat().fontWeight() != int(QFont::Bold));
}

// A table adds document positions its plain text does not show; a merge that searched the
// plain text would overwrite the wrong characters after it.
void TestMailMerge::placeholdersAfterATableAreFoundWhereTheyAre()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Beste <naam>,"));
    // insertTable leaves the cursor in the first cell, so <plaats> lands inside the table. Moving
    // to End leaves the table for the closing line.
    cursor.insertTable(1, 2);
    cursor.insertText(QStringLiteral("<plaats>"));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("Tot ziens in <plaats>, <naam>."));
    MemberMerge::mergeInto(document, [](const QString& field) {
        return field == QLatin1String("Naam") ? QStringLiteral("Visser") : QStringLiteral("Ede");
    });
    const QString text = document.toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Beste Visser,")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("Tot ziens in Ede, Visser.")), qPrintable(text));
    // "Ede" appears twice: once from the cell and once from the closing line.
    QCOMPARE(text.count(QStringLiteral("Ede")), 2);
    QVERIFY2(!text.contains(QLatin1Char('<')), qPrintable(text));
}

void TestMailMerge::placeholdersFollowTheFieldsWhateverTheCaptions()
{
    const auto& list = MemberMerge::placeholders();
    // The list has 22 entries in a fixed order. Entry 7 pairs the code <opmerk1> with the field
    // KM1.
    QCOMPARE(list.size(), 22);
    QCOMPARE(list.at(7).code, QStringLiteral("<opmerk1>"));
    QCOMPARE(list.at(7).field, QStringLiteral("KM1"));
    QCOMPARE(list.first().code, QStringLiteral("<naam>"));
    QCOMPARE(list.last().field, QStringLiteral("BankGiro"));
}

void TestMailMerge::mergesFromTheMembersTable()
{
    TempAdministration adm;
    Table& members = adm.data.ledentabel;
    // One member is appended and posted, then first() makes it the current record, which
    // mergeInto(document, members) reads.
    QVERIFY(members.append());
    QVERIFY(members.setValue(QStringLiteral("Naam"), QStringLiteral("Jansen")));
    QVERIFY(members.setValue(QStringLiteral("KM1"), QStringLiteral("penningmeester")));
    QVERIFY(members.setValue(QStringLiteral("GebDatum"), QStringLiteral("05-03-1970")));
    QVERIFY(members.post());
    QVERIFY(members.first());
    QTextDocument document;
    document.setPlainText(QStringLiteral("<naam> <opmerk1> <gebdat>"));
    MemberMerge::mergeInto(document, members);
    QCOMPARE(document.toPlainText(), QStringLiteral("Jansen penningmeester 05-03-1970"));
}

// A member's own text may hold something that looks like a placeholder; it is printed as
// typed, whichever placeholder comes first, and in a template merged many times alike.
void TestMailMerge::valuesAreNeverSearchedAgain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Naam's value is the text "<plaats>". It must appear literally whether the <naam> code comes
    // before or after <plaats>.
    QTest::newRow("earlier code holding a later one") << "<naam> / <plaats>"
                                                      << "<plaats> / Ede";
    QTest::newRow("later code holding an earlier one") << "<plaats> / <naam>"
                                                       << "Ede / <plaats>";
    // "<voor" followed by the inserted "<plaats>" must not be read as a new code.
    QTest::newRow("value completing a code with the text after it") << "<voor<naam>"
                                                                    << "<voor<plaats>";
    QTest::newRow("brackets around a code") << "<<naam>>"
                                            << "<<plaats>>";
    // Unknown codes and loose brackets stay untouched.
    QTest::newRow("no code at all") << "a < b > c <onbekend>"
                                    << "a < b > c <onbekend>";
}

void TestMailMerge::valuesAreNeverSearchedAgain()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QHash<QString, QString> values{{QStringLiteral("Naam"), QStringLiteral("<plaats>")},
                                         {QStringLiteral("Plaats"), QStringLiteral("Ede")}};
    QCOMPARE(merged(text, values), expected);
    QTextDocument source;
    source.setPlainText(text);
    // One template built from the source is merged twice. Both copies must equal the single merge.
    const MergeTemplate letter(source);
    for (int member = 0; member < 2; ++member)
        QCOMPARE(letter.merged([&values](const QString& field) { return values.value(field); })
                     ->toPlainText(),
                 expected);
}

// A template with a table, formats and every code, merged for several members in turn: each
// copy is what a single merge into a fresh copy gives, and the template itself never changes.
void TestMailMerge::templateMergesManyMembersAsOneMergeDoes()
{
    QTextDocument source;
    QTextCursor cursor(&source);
    // Mixed-case <VoorNaam>, a bold <naam>, a 2×2 table holding two codes, then every code from
    // both lists on its own plain line.
    cursor.insertText(QStringLiteral("Beste <VoorNaam> "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("<naam>"), bold);
    cursor.insertTable(2, 2);
    cursor.insertText(QStringLiteral("<plaats><lidnr>"));
    cursor.movePosition(QTextCursor::End);
    for (const auto* list : {&MemberMerge::placeholders(), &MemberMerge::collectionPlaceholders()})
        for (const MemberMerge::Placeholder& placeholder : *list)
            cursor.insertText(placeholder.code + QLatin1Char('\n'), QTextCharFormat());
    const QString before = source.toHtml();
    const MergeTemplate letter(source);
    for (int member = 0; member < 3; ++member) {
        // Each value is the field name plus the member index. For example, field Naam for member 1
        // gives "Naam-1".
        const auto valueOf = [member](const QString& field) {
            return QStringLiteral("%1-%2").arg(field).arg(member);
        };
        // A clone merged directly is the reference that the template's copy must equal in HTML.
        std::unique_ptr<QTextDocument> single(source.clone());
        MemberMerge::mergeInto(*single, valueOf);
        const std::unique_ptr<QTextDocument> copy = letter.merged(valueOf);
        QCOMPARE(copy->toHtml(), single->toHtml());
        QVERIFY2(!copy->toPlainText().contains(QLatin1Char('<')), qPrintable(copy->toPlainText()));
        QTextCursor inside(copy.get());
        // "Beste Voornaam-0 N" has 18 characters for every member, so position 18 follows the
        // first letter of the bold name value. That letter must be bold.
        inside.setPosition(QStringLiteral("Beste Voornaam-0 N").size());
        QCOMPARE(inside.charFormat().fontWeight(), int(QFont::Bold));
    }
    // Three merges must leave the template's source document unchanged.
    QCOMPARE(source.toHtml(), before);
}

// QTEST_MAIN is used here, not the GUI-less variant used by the ledger tests, so these
// text-document tests run under a GUI-capable application object.
QTEST_MAIN(TestMailMerge)
#include "test_mail_merge.moc"
