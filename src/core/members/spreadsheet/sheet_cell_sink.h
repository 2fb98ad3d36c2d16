#pragma once

#include "core/members/spreadsheet/sheet_formula_sink.h"

#include <orcus/spreadsheet/import_interface.hpp>

#include <QString>

class MemberSheet;
class SheetSharedStrings;

// Takes the cells of one worksheet from the spreadsheet library and keeps them as texts in a
// MemberSheet. Without a target it takes in and drops the cells of the sheets nobody asked
// for.
class SheetCellSink : public orcus::spreadsheet::iface::import_sheet
{
public:
    SheetCellSink(MemberSheet* target, const SheetSharedStrings& strings);

    // Numbers as a Dutch spreadsheet shows them without a format: whole numbers without
    // decimals, a decimal comma otherwise.
    static QString numberText(double value);
    // The cell's text, or marks the row as unreadable when the bytes are no UTF-8.
    void putText(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s);
    void put(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, const QString& text);

    orcus::spreadsheet::iface::import_formula* get_formula() override { return &m_formula; }
    void set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                  std::string_view s) override;
    void set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                    orcus::spreadsheet::string_id_t sindex) override;
    void set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                   double value) override;
    void set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                  bool value) override;
    void set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, int year,
                       int month, int day, int hour, int minute, double second) override;
    void set_format(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, size_t) override {}
    void set_format(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, orcus::spreadsheet::row_t,
                    orcus::spreadsheet::col_t, size_t) override
    {
    }
    void fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                         orcus::spreadsheet::row_t range_size) override;
    orcus::spreadsheet::range_size_t get_sheet_size() const override;

private:
    MemberSheet* m_target;
    const SheetSharedStrings& m_strings;
    SheetFormulaSink m_formula{*this};
};
