#pragma once

#include "engine/io/TmxMap.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>

namespace eng {

struct TileMapData;

// One tile layer of a TileMapNode: its tile ids, drawn from the tilesets'
// pictures. Only the tiles inside the visible area are drawn, from a
// position rounded to whole frame pixels.
class TileLayerNode : public Node {
public:
    const std::string& getLayerName() const { return layer().name; }
    int getColumns() const { return layer().width; }
    int getRows() const { return layer().height; }

    // Column 0 at the left, row 0 at the top. 0 outside the layer.
    uint32_t getTileGIDAt(int column, int row) const { return layer().gidAt(column, row); }
    // Takes effect from the next frame drawn; ignored outside the layer.
    // Any id may be stored; ids of no tileset, and hidden tiles, draw nothing.
    void setTileGID(int column, int row, uint32_t gid);

    void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) override;

private:
    friend class TileMapNode;
    TileLayerNode() = default;
    const TmxLayer& layer() const;

    std::shared_ptr<TileMapData> data_;
    size_t index_ = 0;  // in the map's layers
};

// A TMX map as a node: one TileLayerNode child per tile layer, in file
// order. Node space is map coordinates: origin at the map's bottom-left
// corner, y up; the content size is the map's size in pixels.
//
// A tileset tile with the boolean property "hidden" set to true is never
// drawn: it marks cell codes that only stand for objects.
class TileMapNode : public Node {
public:
    // Reads the map and its tileset pictures; each picture becomes a texture
    // of the map's own, its tiles parted by gutters of repeated edge pixels
    // so that they draw seamlessly at any scale. Null, with one logged error
    // naming the file, when either fails.
    static RefPtr<TileMapNode> create(const std::string& tmxPath);

    // The map as read, with the layers' current tile ids.
    const TmxMap& getMap() const;
    // In tiles.
    Size getMapSize() const { return Size(float(getMap().getWidth()), float(getMap().getHeight())); }
    Size getTileSize() const { return Size(float(getMap().getTileWidth()), float(getMap().getTileHeight())); }
    // Null when the map has no tile layer of that name.
    TileLayerNode* getLayer(const std::string& name) const;
    const TmxObjectGroup* getObjectGroup(const std::string& name) const { return getMap().findObjectGroup(name); }

private:
    TileMapNode() = default;

    std::shared_ptr<TileMapData> data_;
};

} // namespace eng
