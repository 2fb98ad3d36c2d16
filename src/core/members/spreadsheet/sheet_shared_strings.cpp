/*
 * Keeps the workbook's strings in arrival order, so cells can refer to them by index. add reuses
 * an equal entry; append and committed segments always make a new one.
 */
#include "core/members/spreadsheet/sheet_shared_strings.h"

const std::string& SheetSharedStrings::at(size_t index) const
{
    static const std::string none;
    return index < m_strings.size() ? m_strings[index] : none;
}

size_t SheetSharedStrings::append(std::string_view s)
{
    m_strings.emplace_back(s);
    return m_strings.size() - 1;
}

size_t SheetSharedStrings::add(std::string_view s)
{
    const auto [found, added] = m_index.try_emplace(std::string(s), m_strings.size());
    if (added)
        m_strings.emplace_back(s);
    return found->second;
}

size_t SheetSharedStrings::commit_segments()
{
    const size_t index = append(m_segments);
    m_segments.clear();
    return index;
}
