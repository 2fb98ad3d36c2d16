#pragma once

#include <orcus/spreadsheet/import_interface.hpp>

// Turns the cell addresses a workbook writes ("A1", "$B$7", "Blad1!A1:V10") into row and
// column numbers (0-based), as the spreadsheet library asks while reading a sheet.
class SheetAddressResolver : public orcus::spreadsheet::iface::import_reference_resolver
{
public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override;
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override;
};
