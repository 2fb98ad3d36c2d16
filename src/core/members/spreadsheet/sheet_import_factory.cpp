/*
 * Hands the spreadsheet library one cell sink per worksheet in arrival order, and gives only the
 * wanted sheet a target to fill. The sinks can then be found again by name or by index.
 */
#include "core/members/spreadsheet/sheet_import_factory.h"

using orcus::spreadsheet::sheet_t;

orcus::spreadsheet::iface::import_sheet* SheetImportFactory::append_sheet(sheet_t sheet_index,
                                                                          std::string_view name)
{
    // The new sheet's position is the count so far: with wanted 1, only the second sheet appended
    // gets the target, and every other sheet gets null.
    const bool wanted = int(m_sheets.size()) == m_wanted;
    (void)sheet_index; // sheets arrive left to right
    m_sheets.push_back(std::make_unique<SheetCellSink>(wanted ? &m_target : nullptr, m_strings));
    m_names.emplace_back(name);
    return m_sheets.back().get();
}

orcus::spreadsheet::iface::import_sheet* SheetImportFactory::get_sheet(std::string_view name)
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name)
            return m_sheets[i].get();
    return nullptr;
}

orcus::spreadsheet::iface::import_sheet* SheetImportFactory::get_sheet(sheet_t sheet_index)
{
    // Negative or past-the-end indexes give null.
    if (sheet_index < 0 || size_t(sheet_index) >= m_sheets.size())
        return nullptr;
    return m_sheets[size_t(sheet_index)].get();
}
