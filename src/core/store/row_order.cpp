/*
 * Collects rows with an optional numeric key and notes whether they arrive already in order, so
 * sorting happens only when one came out of place. take() hands over rowids and keys and resets
 * the collector for the next use.
 */
#include "core/store/row_order.h"

#include <algorithm>

namespace {
// Whole numbers up to 2^53 are doubles without loss, so they compare as SQLite compares them.
constexpr qint64 kExactLimit = qint64(1) << 53;
} // namespace

RowOrder::RowOrder(bool keyed, bool descending) : m_keyed(keyed), m_descending(descending) {}

bool RowOrder::before(const Row& a, const Row& b) const
{
    // A keyless row sorts first ascending and last descending: ascending, a keyless a and a keyed
    // b gives b.hasKey, so true.
    if (a.hasKey != b.hasKey)
        return m_descending ? a.hasKey : b.hasKey;
    if (a.hasKey && a.key != b.key)
        return m_descending ? a.key > b.key : a.key < b.key;
    // Equal keys, or two keyless rows, fall back to rowid ascending in both directions.
    return a.rowId < b.rowId;
}

bool RowOrder::add(qint64 rowId, const QVariant& key)
{
    Row row{false, 0.0, rowId};
    if (m_keyed && !key.isNull()) {
        switch (key.typeId()) {
        case QMetaType::Double:
            row.key = key.toDouble();
            break;
        case QMetaType::LongLong: {
            const qint64 whole = key.toLongLong();
            // Past 2^53 two neighbouring whole numbers can round to one double and order unlike
            // SQLite's, so the row is refused.
            if (whole > kExactLimit || whole < -kExactLimit)
                return false;
            row.key = double(whole);
            break;
        }
        default:
            return false;
        }
        row.hasKey = true;
    }
    // One comparison with the last row decides whether a sort is needed; once false it stays false
    // until take().
    if (m_ordered && !m_rows.empty() && before(row, m_rows.back()))
        m_ordered = false;
    m_rows.push_back(row);
    return true;
}

void RowOrder::take(std::vector<qint64>& rows, std::vector<double>& keys)
{
    if (!m_ordered)
        std::sort(m_rows.begin(), m_rows.end(),
                  [this](const Row& a, const Row& b) { return before(a, b); });
    rows.clear();
    keys.clear();
    rows.reserve(m_rows.size());
    if (m_keyed)
        keys.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        rows.push_back(row.rowId);
        if (m_keyed)
            keys.push_back(row.key);
    }
    m_rows.clear();
    m_ordered = true;
}
