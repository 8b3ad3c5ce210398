/*
 * Keeps values in a map and, for FileValueStore, in a JSON file. Opening the store runs load,
 * which checks the file step by step and fills values_; persist writes the whole map back. When
 * load refuses the file or leaves part of it out, the original is moved aside before anything is
 * saved in its place, and if that fails writable_ turns persist off for the life of the store.
 */
#include "src/platform/ValueStore.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "src/platform/BrokenFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <utility>

// The pointer leads into the map: adding other keys leaves it valid, but setting the same key
// changes what it points to.
const ValueStore::Value* ValueStore::find(const std::string& key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void ValueStore::set(const std::string& key, Value value)
{
    values_[key] = std::move(value);
    persist();
}

FileValueStore::FileValueStore(std::string path) : path_(std::move(path))
{
    // Called here and not in a base constructor: load may call persist, which at this point
    // already reaches this class's own version.
    load();
}

std::string FileValueStore::defaultPath()
{
    return eng::FileUtils::getInstance()->getWritablePath() + "local_store.json";
}

void FileValueStore::load()
{
    eng::FileUtils::removeInterruptedWrites(path_);
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;

    std::string problem;
    bool leftOut = false;
    auto text = readSavedFile(path_, problem);
    rapidjson::Document doc;
    // Each test relies on the ones before it, and the first to fail leaves its reason in problem.
    // Parsing is iterative, so deeply nested input does not exhaust the call stack.
    if (!text) {
        // readSavedFile said why
    } else if (doc.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size()).HasParseError()) {
        problem = "does not parse (offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                  rapidjson::GetParseError_En(doc.GetParseError()) + ")";
    } else if (!doc.IsObject()) {
        problem = "is not a JSON object";
    } else if (auto version = doc.FindMember("version");
               version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kVersion) {
        problem = "is not of version " + std::to_string(kVersion);
    } else if (auto values = doc.FindMember("values"); values == doc.MemberEnd() || !values->value.IsObject()) {
        problem = "has no \"values\" object";
    } else {
        for (const auto& m : values->value.GetObject()) {
            std::string key(m.name.GetString(), m.name.GetStringLength());
            // emplace keeps the first of two equal keys and reports false for the second, so this
            // stays false for repeats as well as for other types, such as 1.5 or true.
            bool added = false;
            if (m.value.IsInt64())
                added = values_.emplace(key, m.value.GetInt64()).second;
            else if (m.value.IsString())
                added = values_.emplace(key, std::string(m.value.GetString(), m.value.GetStringLength())).second;
            if (!added) {
                leftOut = true;
                eng::logLine("local store: value \"" + key + "\" in " + path_ + " is repeated or of another type; left out");
            }
        }
    }
    if (problem.empty() && !leftOut) return;

    if (!problem.empty()) values_.clear();
    std::string aside = keepBrokenFileAside(path_);
    std::string what = problem.empty() ? "holds values that were left out" : problem;
    if (aside.empty()) {
        writable_ = false;
        eng::logLine("local store: " + path_ + " " + what +
                      "; it could not be kept aside, so it is left as it is and not saved over this run");
        return;
    }
    eng::logLine("local store: " + path_ + " " + what + "; kept as " + aside +
                  (problem.empty() ? "" : ", starting empty"));
    // The old file has its new name by now; this writes the values that were readable, or an empty
    // set.
    persist();
}

void FileValueStore::persist()
{
    if (!writable_) return;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    writer.Key("version");
    writer.Int(kVersion);
    writer.Key("values");
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        // Explicit lengths, here and in load, preserve a null character inside a key or text.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()), true);
        if (const auto* number = std::get_if<std::int64_t>(&value))
            writer.Int64(*number);
        else {
            const auto& text = std::get<std::string>(value);
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()), true);
        }
    }
    writer.EndObject();
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    eng::FileUtils::getInstance()->writeFileAtomically(path_, text);
}
