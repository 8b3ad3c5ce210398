#pragma once

#include <string>
#include <string_view>

// Text between the game's UTF-8 and the UTF-16 of Java strings. A byte
// sequence that is no UTF-8 character (or an unpaired surrogate on the way
// back) becomes U+FFFD, one for each maximal bad prefix.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
