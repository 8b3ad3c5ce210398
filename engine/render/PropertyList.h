#pragma once

#include <string>
#include <vector>

namespace eng {

struct PlistEntry;

// A value of an XML property list: dict, array, string, integer, real or
// boolean (date and data elements are kept as their text, as strings).
class PlistValue {
public:
    enum class Type { STRING, INTEGER, REAL, BOOLEAN, ARRAY, DICT };

    Type type = Type::STRING;
    std::string text;   // string, and the literal of integer and real
    double number = 0;  // integer and real
    bool boolean = false;
    std::vector<PlistValue> array;
    std::vector<PlistEntry> dict;  // in file order

    bool isDict() const { return type == Type::DICT; }
    // Entry of a dict; null when absent or not a dict.
    const PlistValue* find(const std::string& key) const;
};

// A key of a dict and its value.
struct PlistEntry {
    std::string key;
    PlistValue value;
};

// Parses the text of an XML property list into its top value. False with
// the fault (and the XML line where known) in `error`.
bool parsePropertyList(const std::string& xml, PlistValue& root, std::string& error);

} // namespace eng
