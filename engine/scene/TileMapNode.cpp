#include "engine/scene/TileMapNode.h"

#include "engine/base/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace eng {

// What the layers of one map share: the map itself (the layers' ids live in
// it), the tileset pictures and the ids that are never drawn.
struct TileMapData {
    TmxMap map;
    std::vector<RefPtr<Texture2D>> textures;  // per tileset; null without a picture
    std::unordered_set<uint32_t> hidden;
    // Largest tile of any tileset; tiles grow right and up from their cell.
    int maxTileWidth = 0;
    int maxTileHeight = 0;
};

namespace {

const char* const kHiddenProperty = "hidden";

// Range of cells (inclusive) whose tiles reach into `area` (node space);
// tiles that only touch its edge are left out.
struct CellRange {
    int col0, col1, row0, row1;
};

CellRange cellsTouching(const Rect& area, const TileMapData& data)
{
    const TmxMap& map = data.map;
    const float tw = float(map.getTileWidth()), th = float(map.getTileHeight());
    const float mapHeight = float(map.getPixelHeight());
    // A tile drawn from cell (c, r) covers x in [c*tw, c*tw + tileWidth) and
    // y in [mapHeight - (r+1)*th, mapHeight - (r+1)*th + tileHeight).
    auto clampCell = [](float v, int count) {
        if (!(v >= -1.f)) return -1;  // NaN too
        return v > float(count) ? count : int(v);
    };
    CellRange r;
    r.col0 = clampCell(std::floor((area.getMinX() - float(data.maxTileWidth)) / tw) + 1.f, map.getWidth());
    r.col1 = clampCell(std::ceil(area.getMaxX() / tw) - 1.f, map.getWidth());
    r.row0 = clampCell(std::floor((mapHeight - area.getMaxY()) / th), map.getHeight());
    r.row1 = clampCell(std::ceil((mapHeight - area.getMinY() + float(data.maxTileHeight)) / th) - 2.f, map.getHeight());
    r.col0 = std::max(r.col0, 0);
    r.row0 = std::max(r.row0, 0);
    r.col1 = std::min(r.col1, map.getWidth() - 1);
    r.row1 = std::min(r.row1, map.getHeight() - 1);
    return r;
}

} // namespace

const TmxLayer& TileLayerNode::layer() const
{
    return data_->map.getLayers()[index_];
}

void TileLayerNode::setTileGID(int column, int row, uint32_t gid)
{
    TmxLayer& l = data_->map.getLayers()[index_];
    if (column < 0 || row < 0 || column >= l.width || row >= l.height) return;
    l.gids[size_t(row) * size_t(l.width) + size_t(column)] = gid;
}

void TileLayerNode::draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags)
{
    const TileMapData& data = *data_;
    const TmxMap& map = data.map;
    const TmxLayer& l = layer();

    Director* director = Director::getInstance();
    Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    CellRange cells = cellsTouching(transform.inverse().applyToRect(visible), data);

    const uint8_t alpha = uint8_t(std::lround(float(getDisplayedOpacity()) * l.opacity));
    if (alpha == 0) return;
    const Color4B tint = premultipliedColor(getDisplayedColor(), alpha);

    const float tw = float(map.getTileWidth()), th = float(map.getTileHeight());
    const float mapHeight = float(map.getPixelHeight());
    const auto& tilesets = map.getTilesets();
    for (int row = cells.row0; row <= cells.row1; ++row) {
        for (int col = cells.col0; col <= cells.col1; ++col) {
            uint32_t gid = l.gids[size_t(row) * size_t(l.width) + size_t(col)];
            if (gid == 0 || data.hidden.count(gid)) continue;
            const TmxTileset* ts = map.tilesetForGid(gid);
            if (!ts || ts->columns == 0) continue;
            Texture2D* texture = data.textures[size_t(ts - tilesets.data())].get();
            if (!texture) continue;

            uint32_t local = gid - ts->firstGid;
            float sx = float(ts->margin + int(local % uint32_t(ts->columns)) * (ts->tileWidth + ts->spacing));
            float sy = float(ts->margin + int(local / uint32_t(ts->columns)) * (ts->tileHeight + ts->spacing));
            float texW = float(texture->getPixelsWide()), texH = float(texture->getPixelsHigh());
            float u0 = sx / texW, u1 = (sx + float(ts->tileWidth)) / texW;
            float v0 = sy / texH, v1 = (sy + float(ts->tileHeight)) / texH;  // v0 at the picture's top

            float x0 = float(col) * tw, y0 = mapHeight - float(row + 1) * th;
            float x1 = x0 + float(ts->tileWidth), y1 = y0 + float(ts->tileHeight);
            QuadCommand quad;
            quad.texture = texture;
            quad.verts[0] = {transform.apply({x0, y0}), tint, u0, v1};
            quad.verts[1] = {transform.apply({x1, y0}), tint, u1, v1};
            quad.verts[2] = {transform.apply({x0, y1}), tint, u0, v0};
            quad.verts[3] = {transform.apply({x1, y1}), tint, u1, v0};
            queue.addQuad(quad);
        }
    }
}

RefPtr<TileMapNode> TileMapNode::create(const std::string& tmxPath)
{
    std::string error;
    std::optional<TmxMap> map = TmxMap::load(tmxPath, error);
    if (!map) {
        logError(error);
        return nullptr;
    }
    auto data = std::make_shared<TileMapData>();
    data->map = std::move(*map);
    data->maxTileWidth = data->map.getTileWidth();
    data->maxTileHeight = data->map.getTileHeight();
    for (const TmxTileset& ts : data->map.getTilesets()) {
        Texture2D* texture = nullptr;
        if (!ts.imageSource.empty()) {
            texture = TextureCache::getInstance()->addImage(ts.imageSource);
            if (!texture) return nullptr;  // the cache has named the picture
        }
        data->textures.emplace_back(texture);
        data->maxTileWidth = std::max(data->maxTileWidth, ts.tileWidth);
        data->maxTileHeight = std::max(data->maxTileHeight, ts.tileHeight);
        for (const auto& [local, props] : ts.tileProperties) {
            auto hidden = props.find(kHiddenProperty);
            if (hidden != props.end() && hidden->second == "true") data->hidden.insert(ts.firstGid + local);
        }
    }

    RefPtr<TileMapNode> node(new TileMapNode());
    if (!node->init()) return nullptr;
    node->data_ = data;
    const TmxMap& m = data->map;
    const Size pixels(float(m.getPixelWidth()), float(m.getPixelHeight()));
    node->setContentSize(pixels);
    for (size_t i = 0; i < m.getLayers().size(); ++i) {
        RefPtr<TileLayerNode> layer(new TileLayerNode());
        if (!layer->init()) return nullptr;
        layer->data_ = data;
        layer->index_ = i;
        layer->setName(m.getLayers()[i].name);
        layer->setContentSize(pixels);
        layer->setVisible(m.getLayers()[i].visible);
        node->addChild(layer.get(), int(i));
    }
    return node;
}

const TmxMap& TileMapNode::getMap() const
{
    return data_->map;
}

TileLayerNode* TileMapNode::getLayer(const std::string& name) const
{
    for (const RefPtr<Node>& child : children_) {
        auto* layer = dynamic_cast<TileLayerNode*>(child.get());
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

} // namespace eng
