#pragma once

#include <orcus/spreadsheet/import_interface.hpp>

#include <string>
#include <unordered_map>
#include <vector>

// The shared string table of a workbook being read: cells refer to its entries by number.
// Formatting of parts of a text is dropped; only the text counts.
class SheetSharedStrings : public orcus::spreadsheet::iface::import_shared_strings
{
public:
    const std::string& at(size_t index) const;

    size_t append(std::string_view s) override;
    size_t add(std::string_view s) override;
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t) override
    {
    }
    void append_segment(std::string_view s) override { m_segments.append(s); }
    size_t commit_segments() override;

private:
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, size_t> m_index;
    std::string m_segments;
};
