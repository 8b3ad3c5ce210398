#pragma once

#include <rapidjson/document.h>

#include <string>

// Empty when `text` is one JSON value nesting objects and arrays at most 32
// levels deep (parsed into `doc`), else what is wrong with it. The limit keeps
// any document we hold and write back from exhausting the stack.
std::string parseJson(const std::string& text, rapidjson::Document& doc);
