/*
 * Reads an orthogonal tile map in TMX form, with its external tilesets, into a TmxMap and answers
 * lookups on the result. Loading fetches the text through a reader function, parses it with
 * tinyxml2, checks the map's size, reads all top-level tilesets, and then walks layers, object
 * groups and nested groups in file order. Each step returns false on a fault, which stops the
 * load; the first message, with the file it came from, reaches the caller and the partly filled
 * map is dropped. Tile ids are stored without their flip bits, so lookups expect plain gids.
 */
#include "engine/io/TmxMap.h"

#include "engine/base/Decimal.h"
#include "engine/io/Codec.h"
#include "engine/io/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

namespace eng {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

constexpr uint32_t kGidMask = 0x0FFFFFFFu;  // the top four bits are flip and rotation flags
constexpr int kMaxMapSide = 4096;
// This is 4194304 cells, such as 2048x2048. A map of 4096x4096 passes both side limits but has
// 16777216 cells and is refused, which also bounds the memory a layer's data can ask for.
constexpr int64_t kMaxCells = int64_t(1) << 22;
constexpr int kMaxTileSide = 4096;
constexpr int kMaxImageSide = 1 << 16;

std::string folderOf(const std::string& path)
{
    // The slash is kept so that a relative name can be appended directly; a path without a slash
    // gives an empty folder.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `relative` seen from the folder of `base`, with "." and ".." folded.
std::string resolveBeside(const std::string& base, const std::string& relative)
{
    // With base "maps/town.tmx", the relative path "../tiles/a.png" becomes "maps/../tiles/a.png"
    // and folds to "tiles/a.png".
    std::filesystem::path p(relative);
    if (p.is_absolute()) return p.lexically_normal().generic_string();
    return std::filesystem::path(folderOf(base) + relative).lexically_normal().generic_string();
}

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

} // namespace

// Turns the XML of a map (and its external tilesets) into a TmxMap; keeps
// the first fault.
class TmxReader {
public:
    // Both arguments are kept as references, so they must outlive the reader.
    TmxReader(TmxMap& map, const TmxMap::FileReader& read) : map_(map), read_(read) {}

    // Fills the map in place and relies on map_.path_ being set already, because tileset and image
    // paths are resolved against it. The size is read before the layers, which are checked against
    // it and whose objects need the map height.
    bool readMap(const std::string& path, const std::string& text)
    {
        file_ = path;
        // The document owns every element reached from `root`, so it has to live until the last
        // layer is read.
        XMLDocument doc;
        const XMLElement* root = parse(doc, text, "map");
        if (!root) return false;

        std::string orientation = textAttr(root, "orientation");
        if (!orientation.empty() && orientation != "orthogonal")
            return fail("orientation " + inQuotes(orientation) + " is not supported (only orthogonal)");
        int infinite = 0;
        if (!intAttr(root, "infinite", infinite, 0, 1, false)) return false;
        if (infinite) return fail("infinite maps are not supported");
        if (!intAttr(root, "width", map_.width_, 1, kMaxMapSide) ||
            !intAttr(root, "height", map_.height_, 1, kMaxMapSide) ||
            !intAttr(root, "tilewidth", map_.tileWidth_, 1, kMaxTileSide) ||
            !intAttr(root, "tileheight", map_.tileHeight_, 1, kMaxTileSide))
            return false;
        // The product is taken in 64 bits before it is compared with the cell limit.
        if (int64_t(map_.width_) * map_.height_ > kMaxCells)
            return fail("map of " + std::to_string(map_.width_) + "x" + std::to_string(map_.height_) + " tiles is too large");
        if (!readProperties(root, map_.properties_)) return false;

        // Tilesets get a pass of their own, so they are all known before any layer is read,
        // wherever they stand among the root's children.
        for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (isNamed(e, "tileset")) {
                if (!readTilesetEntry(e)) return false;
            }
        }
        return readLayers(root);
    }

    const std::string& error() const { return error_; }

private:
    // Always returns false, so a caller can report and leave in one statement. A later fault never
    // replaces the first.
    bool fail(const std::string& fault)
    {
        if (error_.empty()) error_ = file_ + ": " + fault;
        return false;
    }

    static bool isNamed(const XMLElement* e, const char* name) { return std::strcmp(e->Name(), name) == 0; }

    // Returns null after recording the fault. The element returned belongs to `doc`, so the caller
    // must keep that document alive while using it.
    const XMLElement* parse(XMLDocument& doc, const std::string& text, const char* rootName)
    {
        if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
            fail(std::string("bad XML (") + XMLDocument::ErrorIDToName(doc.ErrorID()) + " at line " +
                 std::to_string(doc.ErrorLineNum()) + ")");
            return nullptr;
        }
        const XMLElement* root = doc.RootElement();
        if (!root || !isNamed(root, rootName)) {
            fail(std::string("root element is not <") + rootName + ">");
            return nullptr;
        }
        return root;
    }

    // A missing attribute and an empty one look the same to the caller.
    static std::string textAttr(const XMLElement* e, const char* name)
    {
        const char* v = e->Attribute(name);
        return v ? v : "";
    }

    std::string where(const XMLElement* e) const
    {
        return std::string("<") + e->Name() + "> at line " + std::to_string(e->GetLineNum());
    }

    // Whole-string integer in [lo, hi]; a missing optional attribute keeps `out`.
    bool intAttr(const XMLElement* e, const char* name, int& out, int lo, int hi, bool required = true)
    {
        const char* v = e->Attribute(name);
        if (!v) return required ? fail(where(e) + ": missing attribute " + name) : true;
        // Parsing into 64 bits lets a value like 3000000000 reach the range check instead of being
        // cut to an int. The end pointer check refuses trailing text: "12px" stops at the "p".
        // `out` changes only on success.
        int64_t value = 0;
        const char* end = v + std::strlen(v);
        auto [ptr, ec] = std::from_chars(v, end, value);
        if (ec != std::errc() || ptr != end || value < lo || value > hi)
            return fail(where(e) + ": attribute " + name + "=" + inQuotes(v) + " is not a whole number in " +
                        std::to_string(lo) + ".." + std::to_string(hi));
        out = int(value);
        return true;
    }

    // A missing attribute keeps the caller's default. Infinities, NaN and magnitudes above 1e9 are
    // refused along with text that is no number.
    bool floatAttr(const XMLElement* e, const char* name, float& out)
    {
        const char* v = e->Attribute(name);
        if (!v) return true;
        float value = 0.f;
        if (!parseDecimal(v, value) || !std::isfinite(value) || std::fabs(value) > 1e9f)
            return fail(where(e) + ": attribute " + name + "=" + inQuotes(v) + " is not a number");
        out = value;
        return true;
    }

    bool gidAttr(const XMLElement* e, uint32_t& out)
    {
        const char* v = e->Attribute("gid");
        if (!v) return true;
        const char* end = v + std::strlen(v);
        // The value needs all 32 bits while the flags are still on it: 2147483653 is 0x80000005
        // and becomes gid 5 after the mask. A missing attribute leaves `out` as it was.
        uint32_t value = 0;
        auto [ptr, ec] = std::from_chars(v, end, value);
        if (ec != std::errc() || ptr != end) return fail(where(e) + ": bad gid " + inQuotes(v));
        out = value & kGidMask;
        return true;
    }

    // Values are kept as text whatever type the file declares for them. No list at all is fine,
    // and a repeated name keeps its last value.
    bool readProperties(const XMLElement* owner, TmxProperties& out)
    {
        const XMLElement* list = owner->FirstChildElement("properties");
        if (!list) return true;
        for (const XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
            const char* name = p->Attribute("name");
            if (!name) return fail(where(p) + ": property without a name");
            const char* value = p->Attribute("value");
            if (!value) value = p->GetText();  // multi-line strings are written as text
            out[name] = value ? value : "";
        }
        return true;
    }

    // --- tilesets

    bool readTilesetEntry(const XMLElement* e)
    {
        TmxTileset ts;
        int firstGid = 0;
        if (!intAttr(e, "firstgid", firstGid, 1, int(kGidMask))) return false;
        ts.firstGid = uint32_t(firstGid);
        // Strictly rising first gids are what tilesetForGid relies on when it searches from the
        // back.
        if (!map_.tilesets_.empty() && ts.firstGid <= map_.tilesets_.back().firstGid)
            return fail(where(e) + ": firstgid " + std::to_string(ts.firstGid) + " is not above the previous tileset's");

        const char* source = e->Attribute("source");
        if (!source) {
            if (!readTileset(e, map_.path_, ts)) return false;
        } else {
            std::string tsxPath = resolveBeside(map_.path_, source);
            std::optional<std::string> text = read_(tsxPath);
            if (!text) return fail("can't read tileset file " + inQuotes(tsxPath));
            // Faults found inside the external file should name that file, so file_ is switched
            // for the time it is read. It is put back only on success; after a fault the load
            // stops and the message is already built.
            std::string mapFile = file_;
            file_ = tsxPath + " (tileset of " + mapFile + ")";
            XMLDocument doc;
            const XMLElement* root = parse(doc, *text, "tileset");
            if (!root || !readTileset(root, tsxPath, ts)) return false;
            file_ = mapFile;
        }
        // The last gid is firstGid + tileCount - 1, so the sum may be one above the mask. A
        // tileset starting at the largest gid can hold one tile but not two.
        if (uint64_t(ts.firstGid) + uint64_t(ts.tileCount) > uint64_t(kGidMask) + 1)
            return fail(where(e) + ": tileset " + inQuotes(ts.name) + " runs past the largest gid");
        map_.tilesets_.push_back(std::move(ts));
        return true;
    }

    // The <tileset> element itself; `owner` is the file image paths are relative to.
    bool readTileset(const XMLElement* e, const std::string& owner, TmxTileset& ts)
    {
        // Serves both embedded and external tilesets; only `owner` differs, so an image path in an
        // external tileset is taken from that file's folder and not from the map's.
        ts.name = textAttr(e, "name");
        if (!intAttr(e, "tilewidth", ts.tileWidth, 1, kMaxTileSide) ||
            !intAttr(e, "tileheight", ts.tileHeight, 1, kMaxTileSide) ||
            !intAttr(e, "spacing", ts.spacing, 0, kMaxTileSide, false) ||
            !intAttr(e, "margin", ts.margin, 0, kMaxTileSide, false))
            return false;

        if (const XMLElement* image = e->FirstChildElement("image")) {
            const char* source = image->Attribute("source");
            if (!source || !*source) return fail(where(image) + ": image without a source");
            ts.imageSource = resolveBeside(owner, source);
            if (!intAttr(image, "width", ts.imageWidth, 1, kMaxImageSide) ||
                !intAttr(image, "height", ts.imageHeight, 1, kMaxImageSide))
                return false;
        }
        // Without an image both stay 0, and the tileset has to give its own tile count.
        int fitColumns = 0, fitRows = 0;
        if (ts.imageWidth > 0) {
            // The last tile has no gap after it, so one spacing is added before dividing. An image
            // 100 wide with margin 2, spacing 1 and tiles 16 wide gives (100 - 4 + 1) / 17 = 5
            // columns. An image smaller than its margins gives 0 rather than a negative count.
            fitColumns = std::max(0, (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
            fitRows = std::max(0, (ts.imageHeight - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing));
        }
        // What fits the image is the default, and the attribute replaces it when present.
        ts.columns = fitColumns;
        if (!intAttr(e, "columns", ts.columns, 0, kMaxImageSide, false)) return false;
        bool hasCount = e->Attribute("tilecount") != nullptr;
        if (!hasCount && ts.imageWidth == 0) return fail(where(e) + ": tileset " + inQuotes(ts.name) + " has neither tilecount nor image");
        ts.tileCount = fitColumns * fitRows;
        if (!intAttr(e, "tilecount", ts.tileCount, 0, int(kGidMask), false)) return false;
        // A tileset may declare fewer tiles than the image has room for, but not more, so that no
        // tile lies outside the image.
        if (ts.imageWidth > 0 && (ts.columns > fitColumns || ts.tileCount > int64_t(fitColumns) * fitRows))
            return fail(where(e) + ": tileset " + inQuotes(ts.name) + " has more tiles than its " +
                        std::to_string(ts.imageWidth) + "x" + std::to_string(ts.imageHeight) + " image holds");

        for (const XMLElement* t = e->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
            // These ids count from 0 within the tileset, unlike gids; tileProperty subtracts
            // firstGid to match them. Tiles without properties get no entry.
            int id = 0;
            if (!intAttr(t, "id", id, 0, int(kGidMask))) return false;
            TmxProperties props;
            if (!readProperties(t, props)) return false;
            if (!props.empty()) ts.tileProperties[uint32_t(id)] = std::move(props);
        }
        return true;
    }

    // --- layers and object groups

    bool readLayers(const XMLElement* parent)
    {
        // Groups are entered in place, so their layers land in the same flat lists in file order.
        // Elements of other kinds are passed over without a fault.
        for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            bool ok = true;
            if (isNamed(e, "layer"))
                ok = readTileLayer(e);
            else if (isNamed(e, "objectgroup"))
                ok = readObjectGroup(e);
            else if (isNamed(e, "group"))
                ok = readLayers(e);  // nesting is bounded by the XML parser's depth limit
            if (!ok) return false;
        }
        return true;
    }

    bool readTileLayer(const XMLElement* e)
    {
        TmxLayer layer;
        layer.name = textAttr(e, "name");
        std::string label = "layer " + inQuotes(layer.name);
        if (!intAttr(e, "width", layer.width, 1, kMaxMapSide) || !intAttr(e, "height", layer.height, 1, kMaxMapSide))
            return false;
        // Every layer covers the whole map, so a cell position means the same in each of them.
        if (layer.width != map_.width_ || layer.height != map_.height_)
            return fail(label + " is " + std::to_string(layer.width) + "x" + std::to_string(layer.height) +
                        " tiles, the map " + std::to_string(map_.width_) + "x" + std::to_string(map_.height_));
        int visible = 1;
        if (!intAttr(e, "visible", visible, 0, 1, false) || !floatAttr(e, "opacity", layer.opacity)) return false;
        layer.visible = visible != 0;
        // Finite values outside the range are pulled in and not reported: 1.5 becomes 1.
        layer.opacity = std::clamp(layer.opacity, 0.f, 1.f);
        if (!readProperties(e, layer.properties)) return false;

        const XMLElement* data = e->FirstChildElement("data");
        if (!data) return fail(label + " has no <data>");
        size_t cells = size_t(layer.width) * size_t(layer.height);
        if (!readLayerData(data, label, cells, layer.gids)) return false;
        // The layer joins the map only once all its cells are read, so a stored layer always has
        // width * height gids.
        map_.layers_.push_back(std::move(layer));
        return true;
    }

    // Picks the decoder from the encoding and compression attributes: no encoding means one <tile>
    // element per cell, and CSV can't be compressed. `gids` must come in empty, since the text
    // decoders append to it and count by its size.
    bool readLayerData(const XMLElement* data, const std::string& label, size_t cells, std::vector<uint32_t>& gids)
    {
        std::string encoding = textAttr(data, "encoding");
        std::string compression = textAttr(data, "compression");
        if (data->FirstChildElement("chunk")) return fail(label + ": chunked data (infinite maps) is not supported");
        if (encoding.empty()) {
            if (!compression.empty()) return fail(label + ": compression without encoding");
            return readXmlTiles(data, label, cells, gids);
        }
        const char* text = data->GetText();
        std::string_view body = text ? text : "";
        if (encoding == "csv") {
            if (!compression.empty()) return fail(label + ": compression " + inQuotes(compression) + " with CSV");
            return readCsv(body, label, cells, gids);
        }
        if (encoding != "base64") return fail(label + ": unknown encoding " + inQuotes(encoding));

        std::string fault;
        std::optional<std::string> bytes = decodeBase64(body, fault);
        // Each cell takes 4 bytes, so a 10x10 layer must unpack to exactly 400. Passing that size
        // on keeps the output tied to the checked layer size.
        if (bytes && !compression.empty()) {
            if (compression == "zlib" || compression == "gzip")
                bytes = inflateExact(*bytes, cells * 4, fault);
            else if (compression == "zstd")
                bytes = unzstdExact(*bytes, cells * 4, fault);
            else
                return fail(label + ": unknown compression " + inQuotes(compression));
        }
        // Covers both stages, as base64 decoding and unpacking leave their message in the same
        // `fault`.
        if (!bytes) return fail(label + ": " + fault);
        // This catches uncompressed data of the wrong length, which has had no size check up to
        // here.
        if (bytes->size() != cells * 4)
            return fail(label + ": data holds " + std::to_string(bytes->size()) + " bytes, expected " +
                        std::to_string(cells * 4) + " (" + std::to_string(cells) + " tiles)");
        gids.resize(cells);
        const auto* b = reinterpret_cast<const uint8_t*>(bytes->data());
        // Cells are stored with the low byte first. Building the number from single bytes gives
        // the same result on any host: 05 00 00 80 is 0x80000005, and 5 after the mask.
        for (size_t i = 0; i < cells; ++i, b += 4)
            gids[i] = (uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24) & kGidMask;
        return true;
    }

    // Returns false like fail, so it can end an || expression after a count check.
    bool countMismatch(const std::string& label, size_t found, size_t cells, bool more)
    {
        return fail(label + ": " + (more ? "more than " : "") + std::to_string(found) + " tile ids, expected " +
                    std::to_string(cells));
    }

    bool readXmlTiles(const XMLElement* data, const std::string& label, size_t cells, std::vector<uint32_t>& gids)
    {
        for (const XMLElement* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
            // Checked before appending, so surplus tiles stop the read at once and the list never
            // grows past the layer.
            if (gids.size() == cells) return countMismatch(label, cells, cells, true);
            // A <tile> without a gid is an empty cell, 0.
            uint32_t gid = 0;
            if (!gidAttr(t, gid)) return false;
            gids.push_back(gid);
        }
        return gids.size() == cells || countMismatch(label, gids.size(), cells, false);
    }

    // Alternates between a number and a comma, with white space allowed around both. A trailing
    // comma is always refused: with 3 cells "1,2," fails as a bad value after 2 ids, and with 2
    // cells it counts as too many.
    bool readCsv(std::string_view text, const std::string& label, size_t cells, std::vector<uint32_t>& gids)
    {
        auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        size_t i = 0, n = text.size();
        auto skipSpace = [&] { while (i < n && isSpace(text[i])) ++i; };
        skipSpace();
        if (i == n) return countMismatch(label, 0, cells, false);
        for (;;) {
            if (gids.size() == cells) return countMismatch(label, cells, cells, true);
            uint32_t gid = 0;
            // from_chars skips no white space, so the position must already be on the digit. It
            // refuses a minus sign and anything above 32 bits.
            auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + n, gid);
            if (ec != std::errc())
                return fail(label + ": bad CSV value after " + std::to_string(gids.size()) + " tile ids");
            gids.push_back(gid & kGidMask);
            i = size_t(ptr - text.data());
            skipSpace();
            if (i == n) break;
            if (text[i] != ',') return fail(label + ": bad CSV separator after " + std::to_string(gids.size()) + " tile ids");
            ++i;
            skipSpace();
        }
        return gids.size() == cells || countMismatch(label, gids.size(), cells, false);
    }

    bool readObjectGroup(const XMLElement* e)
    {
        TmxObjectGroup group;
        group.name = textAttr(e, "name");
        if (!readProperties(e, group.properties)) return false;
        // Object y in the file grows downwards from the top edge, so the height in pixels is
        // needed to turn it.
        const float mapHeight = float(map_.height_) * float(map_.tileHeight_);
        for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
            TmxObject obj;
            obj.name = textAttr(o, "name");
            // The kind of an object may stand in either attribute; `type` wins when present, even
            // if it is empty.
            obj.type = o->Attribute("type") ? textAttr(o, "type") : textAttr(o, "class");
            float fileY = 0.f;
            if (!intAttr(o, "id", obj.id, 0, std::numeric_limits<int>::max(), false) || !floatAttr(o, "x", obj.x) ||
                !floatAttr(o, "y", fileY) || !floatAttr(o, "width", obj.width) || !floatAttr(o, "height", obj.height) ||
                !gidAttr(o, obj.gid) || !readProperties(o, obj.properties))
                return false;
            // On a map of 20 rows of 32 pixels the height is 640, so file y 100 becomes 540. Only
            // the point is turned: the object's height stays as written, and tile rows still count
            // from the top.
            obj.y = mapHeight - fileY;
            group.objects.push_back(std::move(obj));
        }
        map_.objectGroups_.push_back(std::move(group));
        return true;
    }

    TmxMap& map_;
    const TmxMap::FileReader& read_;
    // Put in front of each fault; names the external tileset while one is being read.
    std::string file_;
    std::string error_;
};

// Null when the gid is not in this tileset, the tile has no properties or the name is missing. The
// gid check comes first because the subtraction is unsigned and would wrap below firstGid. The
// pointer refers into the tileset and ends with it.
const std::string* TmxTileset::tileProperty(uint32_t gid, const std::string& name) const
{
    if (!containsGid(gid)) return nullptr;
    auto tile = tileProperties.find(gid - firstGid);
    if (tile == tileProperties.end()) return nullptr;
    auto value = tile->second.find(name);
    return value == tile->second.end() ? nullptr : &value->second;
}

// Cells lie row by row: in a layer 10 wide, column 3 of row 2 is entry 23. Positions outside give
// 0, the same as an empty cell, so callers can probe past the edges.
uint32_t TmxLayer::gidAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    return gids[size_t(row) * size_t(width) + size_t(column)];
}

// Names need not be unique; the first in file order wins. The pointer goes stale when `objects` is
// changed in a way that moves its elements.
const TmxObject* TmxObjectGroup::findObject(const std::string& objectName) const
{
    for (const TmxObject& o : objects)
        if (o.name == objectName) return &o;
    return nullptr;
}

// External tilesets go through the same lookup as the map, so they too can come from the search
// paths.
std::optional<TmxMap> TmxMap::load(const std::string& path, std::string& error)
{
    return load(path, [](const std::string& p) { return FileUtils::getInstance()->getContents(p); }, error);
}

// `error` is written only on failure. The reader function is called once for the map and once for
// each external tileset, with the path already resolved.
std::optional<TmxMap> TmxMap::load(const std::string& path, const FileReader& read, std::string& error)
{
    std::optional<std::string> text = read(path);
    if (!text) {
        error = path + ": can't read the file";
        return std::nullopt;
    }
    TmxMap map;
    map.path_ = path;
    TmxReader reader(map, read);
    if (!reader.readMap(path, *text)) {
        error = reader.error();
        return std::nullopt;
    }
    return map;
}

const TmxLayer* TmxMap::findLayer(const std::string& name) const
{
    for (const TmxLayer& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

TmxLayer* TmxMap::findLayer(const std::string& name)
{
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting const away is allowed because the map is not const here.
    return const_cast<TmxLayer*>(std::as_const(*this).findLayer(name));
}

const TmxObjectGroup* TmxMap::findObjectGroup(const std::string& name) const
{
    for (const TmxObjectGroup& g : objectGroups_)
        if (g.name == name) return &g;
    return nullptr;
}

// Walks from the highest first gid down, so the first tileset that starts at or below the gid is
// the only candidate. With first gids 1 and 101, gid 60 is asked only of the one at 1. Gid 0, the
// empty cell, gives null since first gids start at 1.
const TmxTileset* TmxMap::tilesetForGid(uint32_t gid) const
{
    for (auto it = tilesets_.rbegin(); it != tilesets_.rend(); ++it)
        if (gid >= it->firstGid) return it->containsGid(gid) ? &*it : nullptr;
    return nullptr;
}

} // namespace eng
