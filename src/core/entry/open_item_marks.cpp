/*
 * Marks open items (teontvangen or tebetalen) with J or N in Sel, and merges two marked items into
 * one. toggleMark() changes the current row only; mergeMarked() scans the rows for the first two
 * marked ones and, inside one transaction, replaces them by a single item carrying their summed
 * amount.
 */
#include "core/entry/open_item_marks.h"

#include "core/money/money.h"
#include "core/store/table.h"
#include "core/store/transaction.h"

namespace {
const QString Sel = QStringLiteral("Sel");
const QString Bedrag = QStringLiteral("Bedrag");
} // namespace

Result OpenItemMarks::toggleMark(Table& items)
{
    if (items.currentRowId() < 0)
        return Result::failure(QStringLiteral("Er is geen openstaande post gekozen."));
    // Only "N" becomes "J"; any other value, an empty one included, becomes "N".
    const QString mark =
        items.asString(Sel) == QLatin1String("N") ? QStringLiteral("J") : QStringLiteral("N");
    if (!items.edit() || !items.setValue(Sel, mark) || !items.post()) {
        // The error is taken before cancel(), which may replace it.
        const Result failed = Result::failure(items.lastError());
        items.cancel();
        return failed;
    }
    return Result::success();
}

OpenItemMarks::MergeOutcome OpenItemMarks::mergeMarked(Database& database, Table& items)
{
    MergeOutcome outcome;
    const int selField = items.schema().fieldIndex(Sel);
    const int amountField = items.schema().fieldIndex(Bedrag);
    qint64 marked[2] = {-1, -1};
    Money sum;
    // The scan stops at the second marked row; further marked rows keep their mark.
    for (int row = 0; row < items.recordCount() && outcome.marked < 2; ++row) {
        // A line that cannot be read might be marked: merging without it would book a
        // wrong sum.
        if (items.valueAt(row, selField, &outcome.error).toString() != QLatin1String("J")) {
            if (!outcome.error.isEmpty())
                return outcome;
            continue;
        }
        if (!items.moveToRow(row)) {
            outcome.error = items.lastError();
            return outcome;
        }
        marked[outcome.marked++] = items.currentRowId();
        sum += Money::fromEuros(items.valueAt(row, amountField).toDouble());
    }
    // With fewer than two marked rows nothing is changed and merged stays false.
    if (outcome.marked < 2)
        return outcome;

    Transaction transaction(database);
    const auto fail = [&] {
        // The table's own error is preferred, falling back to the transaction's error when the
        // table reports none.
        outcome.error = items.lastError().isEmpty() ? transaction.error() : items.lastError();
        items.cancel();
        return outcome;
    };
    if (!transaction.isOpen() || !items.moveToRowId(marked[1]))
        return fail();
    // Amounts that cancel out, such as 12.50 and -12.50, remove both items instead of leaving one
    // of 0.00.
    if (sum.isZero()) {
        if (!items.deleteRecord())
            return fail();
    } else if (!items.edit() || !items.setValue(Bedrag, sum.toEuros()) ||
               !items.setValue(Sel, QStringLiteral("N")) || !items.post()) {
        return fail();
    }
    // The first marked item is deleted only after the second holds the sum, all before the commit.
    if (!items.moveToRowId(marked[0]) || !items.deleteRecord() || !transaction.commit())
        return fail();
    outcome.merged = true;
    return outcome;
}
