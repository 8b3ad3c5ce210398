#include "src/data/JsonText.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

constexpr int kMaxDepth = 32;

struct DepthLimit : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthLimit> {
    int depth = 0;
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
    DepthLimit limit;
    rapidjson::Reader reader;
    if (auto result = reader.Parse<rapidjson::kParseIterativeFlag>(input, limit); result.IsError()) {
        if (result.Code() == rapidjson::kParseErrorTermination)
            return "nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return "does not parse (offset " + std::to_string(result.Offset()) + ": " +
               rapidjson::GetParseError_En(result.Code()) + ")";
    }
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return {};
}
