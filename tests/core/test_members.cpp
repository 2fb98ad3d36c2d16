/*
 * Checks the member register's logic against a fresh TempAdministration in every test, so filters,
 * current positions and change counts never carry over from one test to the next. Most tests fill
 * the ledentabel table through addMembers, drive MemberFilter, ContributionMarks or
 * MemberRegister, and read the table back row by row or through its current record. Each
 * data-driven test pairs a _data slot, which declares columns and rows, with a body that fetches
 * them by column name. The captions test works on Settings in a temporary directory instead of the
 * table.
 */
#include <QTest>

#include "core/members/contribution_marks.h"
#include "core/members/member_captions_editing.h"
#include "core/members/member_fields.h"
#include "core/members/member_filter.h"
#include "core/members/member_register.h"
#include "core/settings/settings.h"
#include "support/temp_administration.h"

// The member register's logic: filters, finding a name, the name order, the month marks,
// the field captions and which changes call for a backup.
class TestMembers : public QObject
{
    Q_OBJECT

private:
    // Appends, fills and posts one record per name, so each member is stored before the next one
    // is started; only Naam is set. A failed QVERIFY here returns from this helper alone, but Qt
    // still marks the running test as failed.
    static void addMembers(TempAdministration& adm, const QStringList& names)
    {
        Table& members = adm.data.ledentabel;
        for (const QString& name : names) {
            QVERIFY(members.append());
            QVERIFY(members.setValue(QStringLiteral("Naam"), name));
            QVERIFY(members.post());
        }
    }
    // Reads column 0 of every row the table currently shows. The list therefore follows the
    // table's sort order and leaves out rows hidden by an active filter, and it relies on the name
    // being column 0.
    static QStringList namesInOrder(Table& members)
    {
        QStringList names;
        for (int row = 0; row < members.recordCount(); ++row)
            names << members.valueAt(row, 0).toString();
        return names;
    }
    // Builds one text per entry filter box, all empty except the one at box. For example, box 0
    // with "jan" gives "jan" followed by empty strings, as many in total as entryFilterFields()
    // has; box must lie inside that range.
    static QStringList filterValues(int box, const QString& text)
    {
        QStringList values(MemberFields::entryFilterFields().size());
        values[box] = text;
        return values;
    }

private slots:
    void filterKeepsNamesWhateverTheCase_data();
    void filterKeepsNamesWhateverTheCase();
    void emptyBoxesShowEveryMember();
    void clearingRemovesTheFilter();
    void namesSortWithoutRegardToCase();
    void findNamePositionsWithoutFiltering_data();
    void findNamePositionsWithoutFiltering();
    void tickingOneMonthChangesThatFlagOnly();
    void marksNeedAMember();
    void captionsAreCutToTenAndWritten();
    void onlyComingAndGoingCallForABackup();
    void typingInAnEmptyRegisterStartsAMember();
};

void TestMembers::filterKeepsNamesWhateverTheCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("kept");
    // "jan" is inside both names, also where it is not at the start, and the kept names come back
    // in name order: the hyphenated name sorts first because "d" comes before "J" once case is
    // ignored.
    const QStringList both{QStringLiteral("de Jong-Jansen"), QStringLiteral("Jansen")};
    QTest::newRow("lower") << QStringLiteral("jan") << both;
    QTest::newRow("upper") << QStringLiteral("JAN") << both;
    // The accented row shows that the case folding also covers letters outside ASCII.
    QTest::newRow("accented upper")
        << QStringLiteral("ÉMI") << QStringList{QStringLiteral("émile")};
    QTest::newRow("nobody") << QStringLiteral("xyz") << QStringList();
}

void TestMembers::filterKeepsNamesWhateverTheCase()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, kept);
    TempAdministration adm;
    addMembers(adm, {QStringLiteral("Jansen"), QStringLiteral("Pietersen"),
                     QStringLiteral("de Jong-Jansen"), QStringLiteral("émile")});
    Table& members = adm.data.ledentabel;
    QVERIFY(
        MemberFilter::apply(members, MemberFields::entryFilterFields(), filterValues(0, typed)));
    QCOMPARE(namesInOrder(members), kept);
    QCOMPARE(members.recordCount(), kept.size());
}

void TestMembers::emptyBoxesShowEveryMember()
{
    TempAdministration adm;
    addMembers(adm, {QStringLiteral("Jansen"), QStringLiteral("Bakker"), QStringLiteral("Visser")});
    Table& members = adm.data.ledentabel;
    // A filter whose boxes are all empty still switches the table to filtered, yet it matches
    // every row.
    QVERIFY(MemberFilter::apply(members, MemberFields::entryFilterFields(), filterValues(0, {})));
    QVERIFY(members.isFiltered());
    QCOMPARE(members.recordCount(), 3);
    // The contribution filter gets four empty texts and must likewise keep all three members.
    QVERIFY(MemberFilter::apply(members, MemberFields::contributionFilterFields(), QStringList(4)));
    QCOMPARE(members.recordCount(), 3);
}

void TestMembers::clearingRemovesTheFilter()
{
    TempAdministration adm;
    addMembers(adm, {QStringLiteral("Jansen"), QStringLiteral("Bakker")});
    Table& members = adm.data.ledentabel;
    QVERIFY(MemberFilter::apply(members, MemberFields::entryFilterFields(),
                                filterValues(0, QStringLiteral("bak"))));
    QCOMPARE(members.recordCount(), 1);
    // clear has to drop both the filtered flag and the stored filter text; afterwards the row
    // hidden by "bak" is back, and the count goes from 1 to 2.
    MemberFilter::clear(members);
    QVERIFY(!members.isFiltered());
    QVERIFY(members.filter().isEmpty());
    QCOMPARE(members.recordCount(), 2);
}

void TestMembers::namesSortWithoutRegardToCase()
{
    TempAdministration adm;
    addMembers(adm, {QStringLiteral("De Vries"), QStringLiteral("bakker"), QStringLiteral("Émile"),
                     QStringLiteral("de Vries"), QStringLiteral("Dekker"), QStringLiteral("Zegers"),
                     QStringLiteral("émile"), QStringLiteral("Bakker")});
    // The expected order ignores case, and it puts both names that start with an accented capital
    // after the Z name rather than next to their plain letter.
    const QStringList names = namesInOrder(adm.data.ledentabel);
    // Equal names keep the order they were entered in.
    QCOMPARE(names, (QStringList{QStringLiteral("bakker"), QStringLiteral("Bakker"),
                                 QStringLiteral("De Vries"), QStringLiteral("de Vries"),
                                 QStringLiteral("Dekker"), QStringLiteral("Zegers"),
                                 QStringLiteral("Émile"), QStringLiteral("émile")}));
}

void TestMembers::findNamePositionsWithoutFiltering_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    // findName moves to the first name in sorted order that is not less than the typed text,
    // ignoring case. Among the four names added below, "c" lands on the hyphenated name, the empty
    // text lands on the first row, and "zz", which is past every name, lands on the last row.
    QTest::newRow("start of a name") << QStringLiteral("jan") << QStringLiteral("Jansen");
    QTest::newRow("upper case") << QStringLiteral("JANS") << QStringLiteral("Jansen");
    QTest::newRow("between names") << QStringLiteral("c") << QStringLiteral("de Jong-Jansen");
    QTest::newRow("empty text") << QString() << QStringLiteral("Bakker");
    QTest::newRow("after every name") << QStringLiteral("zz") << QStringLiteral("Visser");
}

void TestMembers::findNamePositionsWithoutFiltering()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    TempAdministration adm;
    addMembers(adm, {QStringLiteral("Visser"), QStringLiteral("Jansen"), QStringLiteral("Bakker"),
                     QStringLiteral("de Jong-Jansen")});
    Table& members = adm.data.ledentabel;
    // findName only moves the current record: all four rows stay visible, and asString reads the
    // name at the new position.
    QVERIFY(MemberFilter::findName(members, typed));
    QCOMPARE(members.asString(QStringLiteral("Naam")), found);
    QCOMPARE(members.recordCount(), 4);
}

void TestMembers::tickingOneMonthChangesThatFlagOnly()
{
    TempAdministration adm;
    addMembers(adm, {QStringLiteral("Jansen")});
    Table& members = adm.data.ledentabel;
    QVERIFY(members.first());
    QVERIFY(members.edit());
    // Two flags are set and posted first, so the test can show that writing one year's marks keeps
    // the flags it did not touch.
    QVERIFY(members.setValue(QStringLiteral("Ajan"), true));
    QVERIFY(members.setValue(QStringLiteral("Vdec"), true));
    QVERIFY(members.post());

    // read returns the marks of every year from the current record; only the current year's row is
    // changed and written back.
    auto marks = ContributionMarks::read(members);
    marks[ContributionMarks::CurrentYear][2] = true; // maart
    QVERIFY(ContributionMarks::write(members, ContributionMarks::CurrentYear,
                                     marks[ContributionMarks::CurrentYear]));
    // write leaves the table in Browse, so the change has been posted, and refresh rereads the
    // record so that the check sees stored values.
    QCOMPARE(members.state(), Table::State::Browse);
    QVERIFY(members.refresh());
    int set = 0;
    for (int year = 0; year < ContributionMarks::Years; ++year)
        for (const QString& field : ContributionMarks::fields(ContributionMarks::Year(year)))
            set += members.asBoolean(field) ? 1 : 0;
    // Counted over the fields of every year, the ticked month plus the two flags set above make
    // exactly 3, so no other mark changed.
    QCOMPARE(set, 3);
    QVERIFY(members.asBoolean(QStringLiteral("Mrt")));
    QVERIFY(members.asBoolean(QStringLiteral("Ajan")));
    QVERIFY(members.asBoolean(QStringLiteral("Vdec")));
    // Ticking months is not a data change that calls for a backup.
    QCOMPARE(adm.data.changes.DataChanged(), 0);
}

void TestMembers::marksNeedAMember()
{
    TempAdministration adm;
    const Result result =
        ContributionMarks::write(adm.data.ledentabel, ContributionMarks::CurrentYear, {});
    // With no members there is no current record, so write fails; the Result converts to false and
    // carries a message.
    QVERIFY(!result);
    QVERIFY(!result.error.isEmpty());
}

void TestMembers::captionsAreCutToTenAndWritten()
{
    QTemporaryDir dir;
    Settings settings(dir.path());
    // Both Settings objects point their location at the same temporary directory, so the second
    // one reads back what the first one saved.
    settings.location().DriveText = dir.path();
    QVERIFY(settings.readMemberCaptions());
    QStringList texts;
    for (const QString& caption : MemberFieldCaptions::defaults().Captions)
        texts << caption;
    texts[0] = QStringLiteral("Mobiel");
    texts[2] = QStringLiteral("Lidnummer van de club"); // 21 characters
    QVERIFY(MemberCaptionsEditing::save(settings, texts));
    // save cuts each caption to ten characters and keeps them as typed: the 21-character text
    // becomes its first ten characters, trailing space included.
    QCOMPARE(settings.memberCaptions().Captions[2], QStringLiteral("Lidnummer "));

    Settings reread(dir.path());
    reread.location().DriveText = dir.path();
    QVERIFY(reread.readMemberCaptions());
    QCOMPARE(reread.memberCaptions().Captions[0], QStringLiteral("Mobiel"));
    QCOMPARE(reread.memberCaptions().Captions[2], QStringLiteral("Lidnummer "));
    // Caption 11 was never edited, so after the round trip it still holds its default.
    QCOMPARE(reread.memberCaptions().Captions[11], QStringLiteral("Kenmerk 7"));
}

void TestMembers::onlyComingAndGoingCallForABackup()
{
    TempAdministration adm;
    addMembers(adm, {QStringLiteral("Jansen")});
    Table& members = adm.data.ledentabel;
    MemberRegister reg(members, adm.data.changes);
    QVERIFY(members.first());
    QVERIFY(reg.edit());
    QVERIFY(members.setValue(QStringLiteral("Plaats"), QStringLiteral("Utrecht")));
    QVERIFY(reg.save());
    // Editing a field of an existing member and saving leaves the change count at 0.
    QCOMPARE(adm.data.changes.DataChanged(), 0);

    QVERIFY(reg.insert());
    // The count rises as soon as insert starts the new member, before anything is typed or saved.
    QCOMPARE(adm.data.changes.DataChanged(), 1);
    QVERIFY(members.setValue(QStringLiteral("Naam"), QStringLiteral("Bakker")));
    QVERIFY(reg.save());
    QCOMPARE(members.recordCount(), 2);

    // The log is reset so that the next check measures the removal on its own.
    adm.data.changes.clear();
    QVERIFY(reg.remove());
    QCOMPARE(adm.data.changes.DataChanged(), 1);
    QCOMPARE(members.recordCount(), 1);
}

void TestMembers::typingInAnEmptyRegisterStartsAMember()
{
    TempAdministration adm;
    Table& members = adm.data.ledentabel;
    MemberRegister reg(members, adm.data.changes);
    QVERIFY(reg.edit());
    // On an empty register, edit has no record to edit, so it starts a new one and the table goes
    // straight into Insert.
    QCOMPARE(members.state(), Table::State::Insert);
    // A new member nobody typed into is not kept.
    QVERIFY(reg.finish(false));
    QCOMPARE(members.unfilteredCount(), 0);
    // remove fails because, after the discarded insert, there is no member left.
    QVERIFY(!reg.remove());
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestMembers)
#include "test_members.moc"
