/*
 * Converts text between UTF-8 and UTF-16 by way of single code points. Each direction decodes one
 * character, then encodes it in the other form, so the two public functions are loops over the
 * helpers here. Bad input never stops a conversion: it yields U+FFFD and the loop goes on behind
 * it.
 */
#include "src/platform/Utf16.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The character starting at text[i]; `i` moves past the bytes it used. The
// allowed range of the second byte rules out overlong forms, surrogates and
// values past U+10FFFF.
char32_t decodeUtf8(std::string_view text, size_t& i)
{
    // The lead byte is consumed whatever follows, which guarantees that the caller's loop
    // advances.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t c = 0;
    // C0 and C1 are not accepted as leads, since they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return REPLACEMENT;
    }
    // The narrowed range holds for the second byte only; the loop step restores 80 to BF for the
    // rest.
    for (int k = 0; k < more; ++k, low = 0x80, high = 0xBF) {
        if (i >= text.size()) return REPLACEMENT;
        const auto byte = static_cast<unsigned char>(text[i]);
        // The offending byte is not consumed, as it may start a character of its own: E2 82 41
        // gives U+FFFD and then "A".
        if (byte < low || byte > high) return REPLACEMENT;
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (byte & 0x3F);
        ++i;
    }
    return c;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input, because no character takes more UTF-16 units than it has UTF-8 bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = decodeUtf8(text, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The pair used two units; the loop itself steps over only one.
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}
