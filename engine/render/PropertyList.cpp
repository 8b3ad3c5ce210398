/*
 * Turns the text of an XML property list into a tree of PlistValue. parsePropertyList lets
 * tinyxml2 build the document, checks for the plist root and hands its first child to parseValue,
 * which calls itself for the members of dicts and arrays. The first fault ends the walk: its
 * message goes into the one error string passed down, and false travels back up through the
 * recursion.
 */
#include "engine/render/PropertyList.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace eng {

// Searches in file order, so the first of duplicate keys wins.
const PlistValue* PlistValue::find(const std::string& key) const
{
    if (type != Type::DICT) return nullptr;
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

namespace {

std::string at(const tinyxml2::XMLElement* e)
{
    return " (line " + std::to_string(e->GetLineNum()) + ")";
}

bool parseNumber(const char* text, bool integer, double& out)
{
    if (!text) return false;
    char* end = nullptr;
    // The conversions set errno on overflow but never clear it, so a stale ERANGE would reject a
    // good number.
    errno = 0;
    out = integer ? double(std::strtoll(text, &end, 10)) : std::strtod(text, &end);
    // Fails when nothing was converted or the value is out of range. After that only trailing
    // blanks may follow: "12 " passes, while "1.5" read as an integer stops at the point and
    // fails.
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0';
}

bool parseValue(const tinyxml2::XMLElement* e, PlistValue& out, std::string& error)
{
    const char* name = e->Name();
    const char* text = e->GetText();
    if (std::strcmp(name, "dict") == 0) {
        out.type = PlistValue::Type::DICT;
        // Keys and values alternate as siblings: k stands on a key, v is the element after it, and
        // setting k to v at the end lets the loop step on to the next key.
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) {
                error = std::string("<") + k->Name() + "> where a <key> was expected" + at(k);
                return false;
            }
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) {
                error = "key without a value" + at(k);
                return false;
            }
            PlistValue value;
            if (!parseValue(v, value, error)) return false;
            // GetText is null for an empty element, and a std::string can't be built from null.
            out.dict.push_back({k->GetText() ? k->GetText() : "", std::move(value)});
            k = v;
        }
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        out.type = PlistValue::Type::ARRAY;
        for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
            PlistValue value;
            if (!parseValue(v, value, error)) return false;
            out.array.push_back(std::move(value));
        }
        return true;
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = PlistValue::Type::BOOLEAN;
        out.boolean = name[0] == 't';
        return true;
    }
    const bool integer = std::strcmp(name, "integer") == 0;
    if (integer || std::strcmp(name, "real") == 0) {
        out.type = integer ? PlistValue::Type::INTEGER : PlistValue::Type::REAL;
        out.text = text ? text : "";
        if (!parseNumber(text, integer, out.number)) {
            error = std::string("<") + name + "> holds no number" + at(e);
            return false;
        }
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out.type = PlistValue::Type::STRING;
        out.text = text ? text : "";
        return true;
    }
    error = std::string("unknown element <") + name + ">" + at(e);
    return false;
}

} // namespace

bool parsePropertyList(const std::string& xml, PlistValue& root, std::string& error)
{
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + doc.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* plist = doc.RootElement();
    if (!plist || std::strcmp(plist->Name(), "plist") != 0) {
        error = "no <plist> element";
        return false;
    }
    const tinyxml2::XMLElement* top = plist->FirstChildElement();
    if (!top) {
        error = "<plist> is empty";
        return false;
    }
    // The dict and array branches append, so entries left in the caller's root would mix with the
    // new ones.
    root = PlistValue();
    return parseValue(top, root, error);
}

} // namespace eng
