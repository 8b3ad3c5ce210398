/*
 * A table of texts is run through the Base64 decoder, pairing accepted input with its exact bytes
 * and malformed input with no result.
 */
#include "engine/io/Codec.h"

#include <gtest/gtest.h>

TEST(Base64, DecodesPaddingAndSkipsWhiteSpace)
{
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // "TWE=" holds the values 19, 22 and 4, whose first 16 bits are the bytes of "Ma". Empty text
    // is valid and gives an empty string, not a failure.
    const Case cases[] = {
        {"", std::string()},
        {"TWFu", std::string("Man")},
        {"TWE=", std::string("Ma")},
        {"TQ==", std::string("M")},
        {"\n  TW\tFu\r\n TQ==\n", std::string("ManM")},
        {"AAAA//8=", std::string("\0\0\0\xff\xff", 5)},
        {"TQ", std::nullopt},        // padding missing
        {"TQ=", std::nullopt},       // padding short
        {"T===", std::nullopt},      // too much padding
        {"====", std::nullopt},
        {"TQ==TQ==", std::nullopt},  // data after padding
        {"TWFu=", std::nullopt},     // padding after a full group
        {"TW-u", std::nullopt},      // URL-safe alphabet is not accepted
        {"TWF\x80", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<std::string> out = eng::decodeBase64(c.text, error);
        EXPECT_EQ(out, c.bytes) << "'" << c.text << "'";
        // The error text must be set exactly when decoding fails.
        EXPECT_EQ(error.empty(), out.has_value()) << "'" << c.text << "'";
    }
}
