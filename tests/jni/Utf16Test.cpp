/*
 * Checks utf8ToUtf16 and utf16ToUtf8 against tables of pairs. Well-formed text must convert
 * exactly both ways; in malformed text U+FFFD replaces what can't be decoded and the characters
 * around it stay.
 */
#include "src/platform/Utf16.h"

#include <gtest/gtest.h>

TEST(Utf16, CarriesEveryCharacterBothWays)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The entry with a NUL gives its length of 3, as a plain literal would end at the NUL.
    const Case cases[] = {
        {"", u""},
        {"level_1_1", u"level_1_1"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // modified UTF-8 would need C0 80 here
        {"Zo\xC3\xAB", u"Zo\u00EB"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair; modified UTF-8 would need six bytes
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, ReplacesWhatIsNoCharacter)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // A sequence cut short gives one U+FFFD for its valid start: E6 97 gives one. ED A0 80 gives
    // three, because A0 can't follow ED and each byte then fails alone.
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"cut off at the end", "a\xE6\x97", u"a\uFFFD"},
        {"cut off before ASCII", "\xF0\x9F" "a", u"\uFFFDa"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"no lead byte", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;

    EXPECT_EQ(utf16ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(u"\xDE00z"), "\xEF\xBF\xBDz");
    EXPECT_EQ(utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}
