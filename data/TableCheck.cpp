/*
 * Loads a table's resource and grades it: empty is missing; a byte beyond printable ASCII, tab, CR
 * and LF, or no closing LF, is damaged.
 */
#include "TableCheck.h"

#include "CodeTables.h"

#include <algorithm>

TableState CheckDataTable(int id) {
    const std::string text = LoadDataResource(id);
    if (text.empty()) {
        return TableState::Missing;
    }
    const bool printable = std::all_of(text.begin(), text.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return (byte >= 0x20 && byte < 0x7F) || byte == '\r' || byte == '\n' || byte == '\t';
    });
    return printable && text.back() == '\n' ? TableState::Whole : TableState::Damaged;
}
