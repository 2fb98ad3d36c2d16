/*
 * Converts A1-style cell references to zero-based row and column numbers for orcus, and throws
 * std::invalid_argument when it cannot parse them.
 */
#include "core/members/spreadsheet/sheet_address_resolver.h"

#include <stdexcept>

orcus::spreadsheet::src_address_t SheetAddressResolver::resolve_address(std::string_view address)
{
    // Only the text after the last '!' is kept, so "Blad1!A1" becomes "A1".
    if (const size_t bang = address.rfind('!'); bang != std::string_view::npos)
        address.remove_prefix(bang + 1);
    orcus::spreadsheet::src_address_t resolved{0, 0, 0};
    size_t i = 0;
    auto skipDollar = [&] {
        if (i < address.size() && address[i] == '$')
            ++i;
    };
    skipDollar();
    long column = 0;
    const size_t lettersStart = i;
    // Column letters count base 26 with no zero digit: "AB" is 1*26+2 = 28, so column 27. Only
    // capital letters are read, and the cap stops the loop before the count can overflow.
    for (; i < address.size() && address[i] >= 'A' && address[i] <= 'Z' && column < 100000; ++i)
        column = column * 26 + (address[i] - 'A' + 1);
    skipDollar();
    long row = 0;
    const size_t digitsStart = i;
    for (; i < address.size() && address[i] >= '0' && address[i] <= '9' && row < 100000000; ++i)
        row = row * 10 + (address[i] - '0');
    // A reference fails when it has no letters, no digits, trailing text or row 0. For example,
    // "$B$7" gives row 6 and column 1.
    if (i == lettersStart || digitsStart == i || i != address.size() || row == 0)
        throw std::invalid_argument("cell address");
    resolved.row = orcus::spreadsheet::row_t(row - 1);
    resolved.column = orcus::spreadsheet::col_t(column - 1);
    return resolved;
}

orcus::spreadsheet::src_range_t SheetAddressResolver::resolve_range(std::string_view range)
{
    // A single cell becomes a range whose start and end are the same cell.
    const size_t colon = range.find(':');
    if (colon == std::string_view::npos) {
        const auto single = resolve_address(range);
        return {single, single};
    }
    return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
}
