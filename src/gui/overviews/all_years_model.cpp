/*
 * Presents a list of AllYearsLine records as a flat table with nine columns in the order of the
 * Column enum. setLines replaces the whole list inside a model reset, so views re-read everything.
 * Text columns align left and the others align right. Dates are shown as dd-MM-yyyy and amounts
 * use the program's amount format.
 */
#include "gui/overviews/all_years_model.h"

#include "core/amount_format.h"

namespace {
// The enum order is the column order, and it must match the headers array. Columns counts the real
// columns, which is nine.
enum Column
{
    Year,
    Number,
    Date,
    Description,
    FromAccount,
    FromName,
    ToAccount,
    ToName,
    Amount,
    Columns
};
} // namespace

void AllYearsModel::setLines(QList<AllYearsLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int AllYearsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: an index with a valid parent has no rows below it.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int AllYearsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant AllYearsModel::data(const QModelIndex& index, int role) const
{
    // The row check keeps a stale index from reaching past the end of m_lines.
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const AllYearsLine& line = m_lines.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return index.column() == Description || index.column() == FromName ||
                       index.column() == ToName
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Only the display role has content. Other roles, such as tooltips, get an empty variant.
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Year:
        return line.year;
    case Number:
        return line.number;
    case Date:
        return line.date.toString(QStringLiteral("dd-MM-yyyy"));
    case Description:
        return line.description;
    case FromAccount:
        return line.fromAccount;
    case FromName:
        return line.fromName;
    case ToAccount:
        return line.toAccount;
    case ToName:
        return line.toName;
    case Amount:
        return AmountFormat::format(line.amount);
    default:
        return {};
    }
}

QVariant AllYearsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const headers[] = {"Jaar", "Boekst", "Datum", "Omschrijving", "Rek,",
                                          "van",  "Rek.",   "naar",  "Bedrag"};
    // Sections outside 0 to 8 get an empty header.
    return section >= 0 && section < Columns ? QString::fromUtf8(headers[section]) : QString();
}
