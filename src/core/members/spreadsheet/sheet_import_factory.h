#pragma once

#include "core/members/spreadsheet/sheet_address_resolver.h"
#include "core/members/spreadsheet/sheet_cell_sink.h"
#include "core/members/spreadsheet/sheet_shared_strings.h"

#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/string_pool.hpp>

#include <memory>
#include <string>
#include <vector>

// What the spreadsheet library builds a workbook into: only the worksheet at `wanted` (0 is
// the leftmost, whatever its name) keeps its cells; the others are counted.
class SheetImportFactory : public orcus::spreadsheet::iface::import_factory
{
public:
    SheetImportFactory(MemberSheet& target, int wanted) : m_target(target), m_wanted(wanted) {}

    int sheetCount() const { return int(m_sheets.size()); }

    orcus::spreadsheet::iface::import_shared_strings* get_shared_strings() override
    {
        return &m_strings;
    }
    // Styles are not needed, but the OpenDocument reader cannot go without somewhere to put
    // them; the library's own store takes them.
    orcus::spreadsheet::iface::import_styles* get_styles() override { return &m_styleImport; }
    orcus::spreadsheet::iface::import_reference_resolver*
    get_reference_resolver(orcus::spreadsheet::formula_ref_context_t) override
    {
        return &m_resolver;
    }
    orcus::spreadsheet::iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t sheet_index,
                                                          std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet* get_sheet(std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet*
    get_sheet(orcus::spreadsheet::sheet_t sheet_index) override;
    void finalize() override {}

private:
    MemberSheet& m_target;
    int m_wanted;
    SheetSharedStrings m_strings;
    SheetAddressResolver m_resolver;
    orcus::string_pool m_pool;
    orcus::spreadsheet::styles m_styles;
    orcus::spreadsheet::import_styles m_styleImport{m_styles, m_pool};
    std::vector<std::unique_ptr<SheetCellSink>> m_sheets;
    std::vector<std::string> m_names;
};
