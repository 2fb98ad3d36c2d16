#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <xlsxwriter.h>

// Workbooks the member exchange tests write themselves. A sheet is a list of rows, each a list
// of cells from column A on; a cell holding a number (not a text) is written as a number, as a
// spreadsheet program stores what the treasurer typed.
namespace MemberWorkbooks {
using Sheet = QList<QVariantList>;

inline bool writeXlsx(const QString& fileName, const QList<Sheet>& sheets,
                      const QStringList& names = {})
{
    lxw_workbook* workbook = workbook_new(QFile::encodeName(fileName).constData());
    if (!workbook)
        return false;
    for (int s = 0; s < sheets.size(); ++s) {
        const QByteArray name = names.value(s, QStringLiteral("Blad%1").arg(s + 1)).toUtf8();
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.constData());
        for (int row = 0; row < sheets[s].size(); ++row)
            for (int column = 0; column < sheets[s][row].size(); ++column) {
                const QVariant& cell = sheets[s][row][column];
                if (cell.typeId() == QMetaType::Int || cell.typeId() == QMetaType::Double)
                    worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                           cell.toDouble(), nullptr);
                else if (!cell.toString().isEmpty())
                    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                           cell.toString().toUtf8().constData(), nullptr);
            }
    }
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// Rows as CSV text with `separator`, every cell quoted when it holds the separator.
inline QByteArray csvText(const Sheet& sheet, char separator)
{
    QByteArray out;
    for (const QVariantList& row : sheet) {
        QByteArrayList cells;
        for (const QVariant& cell : row) {
            QByteArray text = cell.toString().toUtf8();
            if (text.contains(separator) || text.contains('"'))
                text = '"' + text.replace("\"", "\"\"") + '"';
            cells << text;
        }
        out += cells.join(separator) + "\r\n";
    }
    return out;
}

inline bool writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
} // namespace MemberWorkbooks
