/*
 * Records the cell that a formula result belongs to, then writes the stored result into that cell
 * as text, number or boolean through the shared cell sink.
 */
#include "core/members/spreadsheet/sheet_formula_sink.h"

#include "core/members/spreadsheet/sheet_cell_sink.h"

void SheetFormulaSink::set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col)
{
    m_row = row;
    m_col = col;
}

void SheetFormulaSink::set_result_string(std::string_view value)
{
    m_cells.putText(m_row, m_col, value);
}

void SheetFormulaSink::set_result_value(double value)
{
    m_cells.put(m_row, m_col, SheetCellSink::numberText(value));
}

void SheetFormulaSink::set_result_bool(bool value)
{
    m_cells.set_bool(m_row, m_col, value);
}
