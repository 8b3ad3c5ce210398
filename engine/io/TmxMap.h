#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Custom properties by name; every value as its text ("true"/"false" for booleans).
using TmxProperties = std::map<std::string, std::string>;

// One tileset, embedded in the map or read from an external .tsx file.
struct TmxTileset {
    uint32_t firstGid = 0;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    // Picture of the tiles, relative to where the map was opened from
    // (".." folded); empty when the tileset has no single picture.
    std::string imageSource;
    int imageWidth = 0;
    int imageHeight = 0;
    // Properties of single tiles by local id (gid - firstGid).
    std::map<uint32_t, TmxProperties> tileProperties;

    bool containsGid(uint32_t gid) const { return gid >= firstGid && gid - firstGid < uint32_t(tileCount); }
    // Value of a tile's property; nullptr when the tile or the property is absent.
    const std::string* tileProperty(uint32_t gid, const std::string& name) const;
};

// A tile layer: one global tile id per cell, flip bits removed, 0 for none.
struct TmxLayer {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1.f;
    TmxProperties properties;
    // Row-major, row 0 at the top.
    std::vector<uint32_t> gids;

    // 0 outside the layer.
    uint32_t gidAt(int column, int row) const;
};

// An object of an object group.
//
// x and y are map coordinates: points from the map's bottom-left corner,
// y upwards: x = the file's x, y = map height in pixels - the file's y.
// The file's (x, y) is the point itself for a point object, the top-left
// corner of the box for a rectangle or ellipse, and the bottom-left corner
// of the tile for a tile object (gid != 0); it is not moved to another corner.
struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;  // "type", or "class" as newer editors write it
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    uint32_t gid = 0;
    TmxProperties properties;
};

struct TmxObjectGroup {
    std::string name;
    TmxProperties properties;
    std::vector<TmxObject> objects;

    // First object with this name, nullptr when none.
    const TmxObject* findObject(const std::string& name) const;
};

// An orthogonal TMX map, read whole into plain data.
class TmxMap {
public:
    // Reads a file by path; nullopt when it can't be read.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    // Loads the map and its external tilesets through FileUtils, each file
    // at most FileUtils::MAX_TEXT_SIZE bytes. On failure
    // returns nullopt and sets `error` to one line naming the file and the fault.
    static std::optional<TmxMap> load(const std::string& path, std::string& error);
    // The same with another file source (external tilesets are read through it too).
    static std::optional<TmxMap> load(const std::string& path, const FileReader& read, std::string& error);

    const std::string& getPath() const { return path_; }
    // Size in tiles.
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getTileWidth() const { return tileWidth_; }
    int getTileHeight() const { return tileHeight_; }
    int getPixelWidth() const { return width_ * tileWidth_; }
    int getPixelHeight() const { return height_ * tileHeight_; }
    const TmxProperties& getProperties() const { return properties_; }

    // In file order (layers inside groups are listed in place of their group).
    const std::vector<TmxLayer>& getLayers() const { return layers_; }
    std::vector<TmxLayer>& getLayers() { return layers_; }
    const std::vector<TmxTileset>& getTilesets() const { return tilesets_; }
    const std::vector<TmxObjectGroup>& getObjectGroups() const { return objectGroups_; }

    // First layer / group with this name, nullptr when none.
    const TmxLayer* findLayer(const std::string& name) const;
    TmxLayer* findLayer(const std::string& name);
    const TmxObjectGroup* findObjectGroup(const std::string& name) const;
    // The tileset that holds a gid (the one with the highest firstGid not above
    // it, if the gid is within its tiles); nullptr when none does.
    const TmxTileset* tilesetForGid(uint32_t gid) const;

private:
    friend class TmxReader;

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    TmxProperties properties_;
    std::vector<TmxLayer> layers_;
    std::vector<TmxTileset> tilesets_;
    std::vector<TmxObjectGroup> objectGroups_;
};

} // namespace eng
