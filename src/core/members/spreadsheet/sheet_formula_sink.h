#pragma once

#include <orcus/spreadsheet/import_interface.hpp>

class SheetCellSink;

// A formula cell counts with the result its workbook stored, as a spreadsheet program shows
// it; the formula itself is not needed.
class SheetFormulaSink : public orcus::spreadsheet::iface::import_formula
{
public:
    explicit SheetFormulaSink(SheetCellSink& cells) : m_cells(cells) {}

    void set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col) override;
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override;
    void set_result_value(double value) override;
    void set_result_bool(bool value) override;
    void set_result_empty() override {}
    void commit() override {}

private:
    SheetCellSink& m_cells;
    orcus::spreadsheet::row_t m_row = 0;
    orcus::spreadsheet::col_t m_col = 0;
};
