#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include "core/mail/member_merge.h"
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
};

namespace {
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
    QTest::newRow("twice, once in capitals") << "Beste <voornaam>, ja <VOORNAAM>!"
                                             << "Voornaam"
                                             << "Eva"
                                             << "Beste Eva, ja Eva!";
    QTest::newRow("empty field") << "Beste <voornaam> <naam>."
                                 << "Naam"
                                 << ""
                                 << "Beste  .";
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
    QTest::newRow("seventh characteristic") << "<kenmerk7>"
                                            << "KM10"
                                            << "bestuur"
                                            << "bestuur";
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
    QCOMPARE(text.count(QStringLiteral("Ede")), 2);
    QVERIFY2(!text.contains(QLatin1Char('<')), qPrintable(text));
}

void TestMailMerge::placeholdersFollowTheFieldsWhateverTheCaptions()
{
    const auto& list = MemberMerge::placeholders();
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

QTEST_MAIN(TestMailMerge)
#include "test_mail_merge.moc"
