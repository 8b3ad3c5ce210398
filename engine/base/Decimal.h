#pragma once

#include <string_view>

namespace eng {

// Reads a whole string in decimal notation, -?digits[.digits][e[+-]digits]
// (at least one digit before the exponent), as the nearest float; false on
// anything else: spaces, a plus sign, hexadecimal, "inf", "nan". It takes
// what std::from_chars takes for a float, on every platform (some C++
// libraries have no floating-point from_chars).
bool parseDecimal(std::string_view text, float& out);

} // namespace eng
