/*
 * Reads member rows from a MemberSheet into the members table. An import adds every named row; an
 * update changes existing members, matched either on a chosen field or on the member number. A run
 * checks the header row, opens a transaction and prepares its statements once. It then walks the
 * chosen rows with the table's signals blocked, counting added, updated and unmatched rows. A row
 * error, a failed statement or a stop from the progress callback returns before the commit and
 * resets the counts; only a complete run commits and tells the views once.
 */
#include "core/members/spreadsheet/member_sheet_import.h"

#include "core/app/change_tracker.h"
#include "core/members/member_number.h"
#include "core/members/spreadsheet/member_sheet_layout.h"
#include "core/store/database.h"
#include "core/store/statement.h"
#include "core/store/table.h"
#include "core/store/transaction.h"

#include <QSignalBlocker>
#include <QStringList>
#include <sqlite3.h>

#include <algorithm>

namespace {
// The progress callback is asked on every 50th row, and once more at the end; when it returns
// false, the run stops.
constexpr int kProgressEvery = 50;

// Wraps a name in double quotes so SQLite takes table and column names as identifiers.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The message can say nothing was kept because every row failure returns before the transaction
// commits.
QString rowFailure(int row, const QString& reason)
{
    return QStringLiteral("Rij %1 van het Excelblad kan niet gelezen worden: %2. Er is niets "
                          "ingelezen of bijgewerkt; herstel de rij en probeer het opnieuw.")
        .arg(row)
        .arg(reason);
}

QString stoppedMessage()
{
    return QStringLiteral("Het inlezen is afgebroken. Er is niets ingelezen of bijgewerkt.");
}

// The prepared statements of one run: a new member with every stored field, and the change of
// the fields the sheet has columns for.
struct RowStatements
{
    // Binds every stored schema field in schema order, so a new member gets a value even for
    // fields the sheet lacks.
    Statement insert;
    // Sets only the fields whose column was found, and takes the row id as its last parameter.
    Statement update;
    Statement member;        // a member's name and match field by row id
    QList<int> insertFields; // schema positions, in the insert's order
    QList<int> mappedLayout; // layout positions of the fields the sheet holds
    QList<int> mappedSchema; // their schema positions
};

// Only stored schema fields enter the insert. The update sets only the layout fields whose column
// the header row holds, in layout order: two found columns give two placeholders plus one for the
// row id.
Result prepare(Table& members, const MemberSheetLayout::ColumnMap& map, const QString& matchField,
               RowStatements& statements)
{
    const TableSchema& schema = members.schema();
    sqlite3* db = members.database()->handle();
    QStringList columns;
    for (int i = 0; i < schema.fields.size(); ++i)
        if (schema.fields[i].isStored()) {
            statements.insertFields << i;
            columns << quoted(schema.fields[i].name);
        }
    QStringList sets;
    const QStringList fields = MemberSheetLayout::fields();
    for (int field = 0; field < MemberSheetLayout::Columns; ++field)
        if (map[size_t(field)] >= 0) {
            statements.mappedLayout << field;
            statements.mappedSchema << schema.fieldIndex(fields[field]);
            sets << quoted(fields[field]) + QStringLiteral(" = ?");
        }
    const QString table = quoted(schema.name);
    statements.insert.prepare(
        db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")),
                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    if (!statements.insert.isValid())
        return Result::failure(statements.insert.error());
    statements.update.prepare(db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                      .arg(table, sets.join(QStringLiteral(", "))));
    if (!statements.update.isValid())
        return Result::failure(statements.update.error());
    // A by-number run passes an empty match field, so no lookup statement is prepared then.
    if (!matchField.isEmpty()) {
        statements.member.prepare(db, QStringLiteral("SELECT Naam, %1 FROM %2 WHERE rowid = ?")
                                          .arg(quoted(matchField), table));
        if (!statements.member.isValid())
            return Result::failure(statements.member.error());
    }
    return Result::success();
}

// A field the sheet has no column for reads as empty text.
QString cell(const MemberSheet::Row& row, const MemberSheetLayout::ColumnMap& map, int field)
{
    const int column = map[size_t(field)];
    return column < 0 ? QString() : row[size_t(column)];
}

Result addMember(Table& members, RowStatements& statements, const MemberSheet::Row& row,
                 const MemberSheetLayout::ColumnMap& map, qint64& rowId)
{
    const TableSchema& schema = members.schema();
    QVariantList values;
    values.reserve(statements.insertFields.size());
    for (const int i : std::as_const(statements.insertFields)) {
        // Fields outside the layout, or without a column in the sheet, are passed to storedValue
        // as a null QVariant instead of cell text.
        const int field = MemberSheetLayout::indexOfField(schema.fields[i].name);
        const QVariant text =
            field >= 0 && map[size_t(field)] >= 0 ? QVariant(cell(row, map, field)) : QVariant();
        values << Table::storedValue(schema.fields[i], text);
    }
    Statement& insert = statements.insert;
    insert.reset();
    if (!insert.bindAll(values) || !insert.run())
        return Result::failure(insert.error());
    // The row id is read from the connection right after the insert that made it.
    rowId = sqlite3_last_insert_rowid(members.database()->handle());
    return Result::success();
}

Result changeMember(RowStatements& statements, const MemberSheet::Row& row,
                    const MemberSheetLayout::ColumnMap& map, const TableSchema& schema,
                    qint64 rowId)
{
    // Every mapped field is bound, in the order of the SET clause, so an empty sheet cell
    // overwrites the stored value. The row id follows for the WHERE clause.
    QVariantList values;
    for (int i = 0; i < statements.mappedLayout.size(); ++i)
        values << Table::storedValue(schema.fields[statements.mappedSchema[i]],
                                     cell(row, map, statements.mappedLayout[i]));
    values << rowId;
    Statement& update = statements.update;
    update.reset();
    if (!update.bindAll(values) || !update.run())
        return Result::failure(update.error());
    return Result::success();
}

// The member with the row's number gets the row's fields; a row without a known number is
// counted, never added, since the sheet cannot give a new member its number.
Result changeByNumber(Table& members, RowStatements& statements, const MemberSheet::Row& row,
                      const MemberSheetLayout::ColumnMap& map, const QString& numberText,
                      int sheetRow, MemberSheetImport::Counts& counts)
{
    // Text such as " 12 " trims to 12; text that is not a number, 0 and negative numbers all count
    // as unmatched.
    bool isNumber = false;
    const int number = numberText.trimmed().toInt(&isNumber);
    const qint64 rowId =
        isNumber && number > 0 ? MemberNumber::rowOf(*members.database(), number) : -1;
    if (rowId < 0) {
        counts.unmatchedRows << sheetRow;
        return Result::success();
    }
    if (const Result changed = changeMember(statements, row, map, members.schema(), rowId);
        !changed)
        return changed;
    ++counts.updated;
    return Result::success();
}

} // namespace

QString MemberSheetImport::unmatchedMessage(const Counts& counts)
{
    // At most 20 rows are named: with 23 unmatched rows, the message lists the first 20 and then
    // "en nog 3".
    constexpr int kRowsNamed = 20;
    const QList<int>& rows = counts.unmatchedRows;
    if (rows.isEmpty())
        return QString();
    QStringList numbers;
    for (int i = 0; i < std::min(int(rows.size()), kRowsNamed); ++i)
        numbers << QString::number(rows[i]);
    if (rows.size() > kRowsNamed)
        numbers << QStringLiteral("en nog %1").arg(rows.size() - kRowsNamed);
    // The singular or plural Dutch wording is chosen by the number of rows.
    const bool one = rows.size() == 1;
    return QStringLiteral("%1 %2 van het Excelblad %3 geen lidnummer dat in de ledenlijst "
                          "voorkomt. %4 overgeslagen; er is geen lid toegevoegd.")
        .arg(one ? QStringLiteral("Rij") : QStringLiteral("Rijen"),
             numbers.join(QStringLiteral(", ")),
             one ? QStringLiteral("heeft") : QStringLiteral("hebben"),
             one ? QStringLiteral("Die rij is") : QStringLiteral("Die rijen zijn"));
}

// Example: range 2 to 1000 with last used row 40 gives min(1000, max(2, 40)) = 40, so 39 rows.
// With last used row 0, max(2, 0) = 2, so 1 row.
int MemberSheetImport::rowsToRead(const MemberSheet& sheet, const SheetRowRange& rows)
{
    // Rows below the last used one are empty and would be skipped anyway.
    const int last = std::min(rows.end, std::max(rows.start, sheet.lastUsedRow()));
    return last - rows.start + 1;
}

Result MemberSheetImport::importRows(const MemberSheet& sheet, const SheetRowRange& rows)
{
    return run(sheet, rows, QString());
}

// The run matches on the number when the chosen field equals the layout's number header, ignoring
// case.
bool MemberSheetImport::matchesOnNumber(const QString& matchField)
{
    return matchField.compare(QLatin1String(MemberSheetLayout::NumberHeader),
                              Qt::CaseInsensitive) == 0;
}

Result MemberSheetImport::updateRows(const MemberSheet& sheet, const SheetRowRange& rows,
                                     const QString& matchField)
{
    // The match field must be the number header or one of the layout's fields.
    if (!matchesOnNumber(matchField) && MemberSheetLayout::indexOfField(matchField) < 0)
        return Result::failure(QStringLiteral("Kies eerst het kenmerkveld waarop de leden "
                                              "gevonden worden."));
    return run(sheet, rows, matchField);
}

Result MemberSheetImport::run(const MemberSheet& sheet, const SheetRowRange& rows,
                              const QString& matchField)
{
    // Counts start fresh each run, and are wiped again on failure, since the run kept nothing.
    m_counts = Counts();
    const Result result = runRows(sheet, rows, matchField);
    if (!result)
        m_counts = Counts(); // nothing of the run stayed
    // The cursor goes to the first member after every run, whatever its outcome, as long as the
    // table is open.
    if (m_members.isActive())
        m_members.first();
    return result;
}

Result MemberSheetImport::runRows(const MemberSheet& sheet, const SheetRowRange& rows,
                                  const QString& matchField)
{
    if (!m_members.isActive())
        return Result::failure(QStringLiteral("De ledentabel is niet geopend."));
    // A pending edit is stored before anything is read; if that fails, the run does not start.
    if (!m_members.post())
        return Result::failure(m_members.lastError());
    // Row 1 is the header row; an error there stops the run before any data row.
    if (const QString error = sheet.rowError(1); !error.isEmpty())
        return Result::failure(rowFailure(1, error));
    const MemberSheet::Row* headers = sheet.row(1);
    const MemberSheetLayout::ColumnMap map =
        headers ? MemberSheetLayout::findColumns(*headers) : MemberSheetLayout::ColumnMap{};
    const int nameField = MemberSheetLayout::indexOfField(QStringLiteral("Naam"));
    // The Naam column is required in both modes: nameless rows are skipped, and updates by field
    // find members by name.
    if (!headers || map[size_t(nameField)] < 0)
        return Result::failure(QStringLiteral("Het Excelblad heeft in de eerste rij (A1 tot en met "
                                              "V1) geen kolom \"Naam\". Er is niets ingelezen. "
                                              "Maak eerst een export van de leden: die geeft de "
                                              "juiste kolomnamen."));
    const bool updating = !matchField.isEmpty();
    const bool byNumber = matchesOnNumber(matchField);
    const int matchLayout = MemberSheetLayout::indexOfField(matchField);
    const int numberColumn = MemberSheetLayout::numberColumn(*headers);
    // Only a by-number update needs the number column.
    if (byNumber && numberColumn < 0)
        return Result::failure(QStringLiteral("Het Excelblad heeft in de eerste rij (A1 tot en met "
                                              "W1) geen kolom \"LidNr\". Er is niets bijgewerkt. "
                                              "Een export van de leden schrijft die kolom."));

    // Everything below writes inside this one transaction, and every early return below comes
    // before the commit.
    Transaction transaction(*m_members.database());
    if (!transaction.isOpen())
        return Result::failure(transaction.error());
    RowStatements statements;
    // A by-number run needs no lookup statement, so it passes an empty match field.
    if (const Result prepared =
            prepare(m_members, map, byNumber ? QString() : matchField, statements);
        !prepared)
        return prepared;

    const int total = rowsToRead(sheet, rows);
    {
        // The register's views hear of the run once, when it is kept.
        const QSignalBlocker quiet(m_members);
        for (int done = 0; done < total; ++done) {
            const int number = rows.start + done;
            // done % 50 == 0 calls the callback at rows 0, 50, 100 and so on of the run, with the
            // counts so far.
            if (m_progress && done % kProgressEvery == 0 && !m_progress(m_counts, done, total))
                return Result::failure(stoppedMessage());
            // A damaged row aborts the whole run instead of being skipped, so a partly read sheet
            // is never kept.
            if (const QString error = sheet.rowError(number); !error.isEmpty())
                return Result::failure(rowFailure(number, error));
            const MemberSheet::Row* row = sheet.row(number);
            // Missing rows and rows without a name are skipped without being counted.
            if (!row)
                continue;
            const QString name = cell(*row, map, nameField);
            if (name.isEmpty())
                continue;
            if (byNumber) {
                if (const Result changed =
                        changeByNumber(m_members, statements, *row, map,
                                       (*row)[size_t(numberColumn)], number, m_counts);
                    !changed)
                    return changed;
                // A by-number row never falls through to adding, whether it matched or not.
                continue;
            }
            // In an empty table, an update has nothing to search, so the row goes straight to
            // adding.
            if (updating && m_members.recordCount() > 0) {
                // The search lands on the first name at or after the text, which is why the exact
                // name is compared below.
                if (!m_members.findNearestText(name))
                    return Result::failure(m_members.lastError());
                Statement& member = statements.member;
                member.reset();
                member.bind(1, m_members.currentRowId());
                if (!member.step())
                    return Result::failure(member.ok() ? QStringLiteral("Het gevonden lid is er "
                                                                        "niet meer.")
                                                       : member.error());
                // When the name found differs, the row counts as a new member and falls through to
                // adding.
                if (member.column(0).toString() == name) {
                    const QString stored = member.column(1).toString();
                    // Only the member the index lands on is compared. That member's stored match
                    // field must be non-empty and equal the sheet's cell; otherwise the row is
                    // skipped without being counted.
                    if (!stored.isEmpty() && stored == cell(*row, map, matchLayout)) {
                        if (const Result changed =
                                changeMember(statements, *row, map, m_members.schema(),
                                             m_members.currentRowId());
                            !changed)
                            return changed;
                        ++m_counts.updated;
                    }
                    // A member with the same name but a different match field is neither updated
                    // nor added.
                    continue;
                }
            }
            // Rows reaching this line are added: every named row of an import, and in an update
            // the rows whose name was not found.
            qint64 rowId = 0;
            if (const Result added = addMember(m_members, statements, *row, map, rowId); !added)
                return added;
            ++m_counts.added;
            // Later rows of an update may name the member just added.
            if (updating)
                m_members.rowAppendedExternally(rowId);
        }
    }
    // The callback gets a final call at total, so it can still stop the run before the commit.
    if (m_progress && !m_progress(m_counts, total, total))
        return Result::failure(stoppedMessage());
    m_members.rowsChangedExternally();
    if (!transaction.commit())
        return Result::failure(transaction.error());
    // Only a run that added or updated someone marks a change; a run of only skipped or unmatched
    // rows does not.
    if (m_counts.added > 0 || m_counts.updated > 0)
        m_changes.markChanged();
    return Result::success().changed(Result::Members);
}
