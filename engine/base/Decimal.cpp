/*
 * Checks the text against the grammar with one index that only moves forward, then converts it; on
 * false, out keeps its old value.
 */
#include "engine/base/Decimal.h"

#include <cstdlib>
#include <string>

namespace eng {

bool parseDecimal(std::string_view text, float& out)
{
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    bool any = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        // digits() stands first so that it runs even when any is already true: "1.5" must move
        // past the 5, while "5." and ".5" both pass.
        any = digits() || any;
    }
    if (!any) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return false;
    }
    if (i != text.size()) return false;
    // The grammar is checked: strtof (the "C" locale) reads the same number.
    out = std::strtof(std::string(text).c_str(), nullptr);
    return true;
}

} // namespace eng
