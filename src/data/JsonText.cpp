/*
 * Checks a JSON text in two passes: a streaming read whose handler counts nesting and tests
 * doubles, then, if that finds nothing wrong, the parse that fills the document. A rejected text
 * therefore leaves the caller's document untouched. Both passes use the iterative parser, so deep
 * nesting can't use up the call stack.
 */
#include "src/data/JsonText.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>

namespace {

constexpr int kMaxDepth = 32;

// Stops at a nesting too deep, or at a number too large for a double (read
// as infinity, which no JSON writer can write back).
struct ReadLimits : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ReadLimits> {
    int depth = 0;
    bool infinite = false;
    // Returning false makes the reader stop with a termination error, the same code as for a
    // nesting too deep; the flag tells parseJson which of the two it was.
    bool Double(double d) { return !(infinite = !std::isfinite(d)); }
    // Objects and arrays share one count: the 32nd open level passes, the 33rd stops the read.
    bool StartObject() { return ++depth <= kMaxDepth; }
    bool EndObject(rapidjson::SizeType) { return --depth, true; }
    bool StartArray() { return ++depth <= kMaxDepth; }
    bool EndArray(rapidjson::SizeType) { return --depth, true; }
};

} // namespace

std::string parseJson(const std::string& text, rapidjson::Document& doc)
{
    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    ReadLimits limits;
    rapidjson::Reader reader;
    if (auto result = reader.Parse<rapidjson::kParseIterativeFlag>(input, limits); result.IsError()) {
        if (limits.infinite) return "holds a number too large (offset " + std::to_string(result.Offset()) + ")";
        if (result.Code() == rapidjson::kParseErrorTermination)
            return "nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return "does not parse (offset " + std::to_string(result.Offset()) + ": " +
               rapidjson::GetParseError_En(result.Code()) + ")";
    }
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return {};
}
