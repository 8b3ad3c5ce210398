#pragma once

#include <rapidjson/document.h>

#include <string>

// Empty when `text` is one JSON value nesting objects and arrays at most 32
// levels deep, with no number beyond a double's range (parsed into `doc`),
// else what is wrong with it. The limits keep any document we hold from
// exhausting the stack, and let it be written back as it was read.
std::string parseJson(const std::string& text, rapidjson::Document& doc);
