/*
 * Runs one compiled journal filter over each archive file, oldest year first, and then over the
 * current books, gathering every matching line into a single list. The filter text is compiled
 * once against the journal schema. The same SELECT and parameters then run on each connection
 * through readLines, which appends to the shared list and stops at MaximumLines. Any failure,
 * whether in compiling, connecting or reading, empties the list before returning, so a caller
 * never gets some lines together with an error.
 */
#include "core/archiveview/all_years_search.h"

#include "core/data/schema.h"
#include "core/ledger/search_filter_text.h"
#include "core/store/database.h"
#include "core/store/filter_compiler.h"
#include "core/store/statement.h"

#include <QFileInfo>

#include <algorithm>

namespace {
// Builds the one SELECT shared by every file. The eight columns come from the journal schema in
// the order readLines reads them by index 0 to 7, so adding or moving a name here shifts every
// column read there.
QString selectStatement(const QString& whereSql)
{
    const TableSchema schema = Schema::journaal();
    QStringList columns;
    for (const char* name :
         {"JrNr", "Datum", "Omschrijving", "Vanrekening", "van", "Naarrekening", "naar", "Bedrag"})
        columns << schema.sqlExpression(*schema.field(QLatin1String(name)));
    QString sql = QStringLiteral("SELECT %1 FROM journaal").arg(columns.join(QStringLiteral(", ")));
    if (!whereSql.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereSql;
    // Ordering by JrNr and then rowid keeps lines that share a number in the order they were
    // stored, so each file's lines come in a fixed journal order.
    return sql + QStringLiteral(" ORDER BY \"journaal\".\"JrNr\", \"journaal\".rowid");
}

// Reads the lines of one journal; false with `error` set when the file cannot give them.
bool readLines(Database& database, int year, const QString& sql, const QVariantList& params,
               QList<AllYearsLine>* lines, bool* truncated, QString* error)
{
    Statement select(database.handle(), sql);
    if (!select.isValid() || !select.bindAll(params)) {
        *error = select.error();
        return false;
    }
    while (select.step()) {
        // The limit is checked before a row is taken, against the shared list that also holds
        // earlier files' lines. With 100000 lines already listed, the next matching row sets
        // truncated and is not added, so truncated means at least one more line existed.
        if (lines->size() >= AllYearsSearch::MaximumLines) {
            *truncated = true;
            return true;
        }
        AllYearsLine line;
        line.number = int(select.columnInt64(0));
        line.date = QDate::fromString(select.column(1).toString(), Qt::ISODate);
        // A currentYear of 0 takes the year from each line's date; a date that does not parse
        // gives an invalid QDate, whose year() is 0.
        line.year = year != 0 ? year : line.date.year();
        line.description = select.column(2).toString();
        line.fromAccount = int(select.columnInt64(3));
        line.fromName = select.column(4).toString();
        line.toAccount = int(select.columnInt64(5));
        line.toName = select.column(6).toString();
        line.amount = select.columnDouble(7);
        lines->append(std::move(line));
    }
    // step() returning false ends the loop both at the last row and on an error, so ok() is what
    // tells the two apart.
    if (!select.ok()) {
        *error = select.error();
        return false;
    }
    return true;
}
} // namespace

QString AllYearsSearch::filterText(int count, const QStringList& fields, const QStringList& values,
                                   const QStringList& operators)
{
    return buildSearchFilterText(count, fields, values, operators);
}

Result AllYearsSearch::run(Database& current, int currentYear, const QList<Archive>& archives,
                           const QString& filterText, QList<AllYearsLine>* lines, bool* truncated)
{
    // Cleared first so a run never mixes its lines with those of an earlier run.
    lines->clear();
    bool cut = false;
    if (truncated)
        *truncated = false;
    const FilterCompileResult compiled = compileFilter(filterText, Schema::journaal(), true);
    if (!compiled.ok)
        return Result::failure(compiled.error);
    const QString sql = selectStatement(compiled.whereSql);
    // The caller's list is copied before sorting, so its own order is left as it was.
    QList<Archive> ordered = archives;
    std::sort(ordered.begin(), ordered.end(),
              [](const Archive& a, const Archive& b) { return a.year < b.year; });
    QString error;
    for (const Archive& archive : std::as_const(ordered)) {
        // Each archive gets a Database of its own, named after its year and opened read-only, for
        // one pass of the loop; the program's connection is not used for archives.
        Database file(QStringLiteral("archief%1").arg(archive.year));
        file.setFileName(archive.file);
        file.setReadOnly(true);
        if (const Result connected = file.connect(); !connected) {
            lines->clear();
            return Result::failure(QStringLiteral("Het archief van %1 kan niet worden gelezen: %2")
                                       .arg(archive.year)
                                       .arg(connected.error));
        }
        if (!readLines(file, archive.year, sql, compiled.params, lines, &cut, &error)) {
            lines->clear();
            return Result::failure(QStringLiteral("Het archief van %1 kan niet worden gelezen: %2")
                                       .arg(archive.year)
                                       .arg(error));
        }
        // Once the limit is reached, the remaining archives and the current journal are not read;
        // cut also guards the read of the current journal below.
        if (cut)
            break;
    }
    // The current journal is read last, so its lines follow those of every archived year.
    if (!cut && !readLines(current, currentYear, sql, compiled.params, lines, &cut, &error)) {
        lines->clear();
        return Result::failure(
            QStringLiteral("Het journaal kan niet worden gelezen: %1").arg(error));
    }
    // cut carries the result, so a caller that passed no pointer still gets the limit applied.
    if (truncated)
        *truncated = cut;
    return Result::success();
}
