#include "engine/base/Decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

namespace {

// Whether parseDecimal takes `text`, and as which float, the way the
// standard library's from_chars does (where this library has one).
TEST(Decimal, ReadsWhatFromCharsReadsToTheSameFloat)
{
    const char* const cases[] = {
        "0", "-0", "7", "-12", "1.5", "-0.25", ".5", "5.", "-.5", "1e3", "1E-3", "2.5e+2", "123456789",
        "0.1", "0.2", "0.3", "16777217", "3.4028235e38", "1e-45", "59.000001", "1180.5", "0000.100",
        "", "-", ".", "e5", "1e", "1e+", "1.2.3", "--1", "1-", "1 ", "12a", "0x10"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        float expected = 0.f;
        const char* end = text + std::strlen(text);
        auto [ptr, ec] = std::from_chars(text, end, expected);
        const bool standard = ec == std::errc() && ptr == end;
        float got = -1.f;
        ASSERT_EQ(eng::parseDecimal(text, got), standard);
        if (standard) {
            EXPECT_EQ(got, expected);
        }
    }
}

// What strtof alone would take but the readers must not.
TEST(Decimal, RefusesWhatOnlyStrtofTakes)
{
    for (const char* text : {" 1", "+1", "0x1p3", "inf", "-inf", "nan", "infinity", "1,5"}) {
        float value = 0.f;
        EXPECT_FALSE(eng::parseDecimal(text, value)) << text;
    }
}

} // namespace
