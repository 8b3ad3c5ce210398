#include "engine/scene/TileMapNode.h"

#include "engine/base/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace eng {

// What the layers of one map share: the map itself (the layers' ids live in
// it), the tileset pictures and the ids that are never drawn.
struct TileMapData {
    TmxMap map;
    // Per tileset, its tiles with gutters (see extrudeTiles); null without a picture.
    std::vector<RefPtr<Texture2D>> textures;
    // Per tileset, the columns of tiles its decoded picture holds.
    std::vector<int> columns;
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

// Tiles packed edge to edge bleed into each other under linear filtering
// whenever they are drawn scaled or off the pixel grid. Each tile gets a
// cell of its own, GUTTER pixels wider on every side and filled by
// repeating the tile's edge pixels, so a sample at its edge only ever
// blends the tile with itself.
constexpr int GUTTER = 1;

// The tiles a tileset's picture of `width` x `height` pixels holds across and down.
struct TileGrid {
    int columns = 0, rows = 0;
};

TileGrid tilesIn(int width, int height, const TmxTileset& ts)
{
    if (ts.tileWidth <= 0 || ts.tileHeight <= 0) return {};
    auto fit = [&ts](int side, int tile) {
        return int(std::max<int64_t>(0, (int64_t(side) - 2 * int64_t(ts.margin) + ts.spacing) / (tile + ts.spacing)));
    };
    return {fit(width, ts.tileWidth), fit(height, ts.tileHeight)};
}

// The picture with gutters of `grid` tiles, `width` x `height` pixels.
Image extrudeTiles(const Image& sheet, const TmxTileset& ts, TileGrid grid, int width, int height)
{
    const int tw = ts.tileWidth, th = ts.tileHeight;
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const int sx = ts.margin + c * (tw + ts.spacing), sy = ts.margin + r * (th + ts.spacing);
            const int dx = c * (tw + 2 * GUTTER) + GUTTER, dy = r * (th + 2 * GUTTER) + GUTTER;
            for (int y = -GUTTER; y < th + GUTTER; ++y) {
                for (int x = -GUTTER; x < tw + GUTTER; ++x) {
                    const int px = std::clamp(sx + std::clamp(x, 0, tw - 1), 0, sheet.width - 1);
                    const int py = std::clamp(sy + std::clamp(y, 0, th - 1), 0, sheet.height - 1);
                    const uint8_t* from = &sheet.rgba[(size_t(py) * size_t(sheet.width) + size_t(px)) * 4];
                    std::copy(from, from + 4, &out.rgba[(size_t(dy + y) * size_t(out.width) + size_t(dx + x)) * 4]);
                }
            }
        }
    }
    return out;
}

// The tileset's tiles with gutters, laid out as the picture itself holds
// them whatever size the file declares; headless only their size (see
// Texture2D::keepsSizeOnly); null without tiles. False (logged) when the
// picture can't be read or the tiles would make a texture too large.
bool loadTiles(const TmxTileset& ts, RefPtr<Texture2D>& texture, TileGrid& grid)
{
    const TextureCache* cache = TextureCache::getInstance();
    const bool sizeOnly = Texture2D::keepsSizeOnly();
    Image sheet;
    if (sizeOnly ? !cache->loadSize(ts.imageSource, sheet.width, sheet.height)
                 : !cache->loadImage(ts.imageSource, sheet))
        return false;  // named there
    grid = tilesIn(sheet.width, sheet.height, ts);
    if (grid.columns == 0 || grid.rows == 0) return true;
    const int64_t width = int64_t(grid.columns) * (ts.tileWidth + 2 * GUTTER);
    const int64_t height = int64_t(grid.rows) * (ts.tileHeight + 2 * GUTTER);
    if (width > Texture2D::maxSide() || height > Texture2D::maxSide()) {
        logError("tileset " + ts.name + ": " + ts.imageSource + " of " + std::to_string(sheet.width) + "x" +
                 std::to_string(sheet.height) + " pixels makes a tile picture of " + std::to_string(width) + "x" +
                 std::to_string(height) + ", larger than " + std::to_string(Texture2D::maxSide()) + " pixels a side");
        return false;
    }
    texture = sizeOnly ? Texture2D::createSizeOnly(int(width), int(height))
                       : Texture2D::createWithImage(extrudeTiles(sheet, ts, grid, int(width), int(height)));
    return bool(texture);
}

// `transform` with its translation moved onto whole frame pixels, so that
// tile edges fall where the picture's own pixel edges fall at scale 1 and a
// scrolled map stays as sharp as a still one.
AffineTransform onPixelGrid(const AffineTransform& transform)
{
    if (transform.b != 0.f || transform.c != 0.f) return transform;
    const Director* director = Director::getInstance();
    const float scale = director->getContentScale();
    if (!(scale > 0.f)) return transform;
    const Vec2 origin = director->getVisibleOrigin();
    AffineTransform snapped = transform;
    snapped.tx = std::round((transform.tx - origin.x) * scale) / scale + origin.x;
    snapped.ty = std::round((transform.ty - origin.y) * scale) / scale + origin.y;
    return snapped;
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

void TileLayerNode::draw(RenderQueue& queue, const AffineTransform& nodeTransform, uint32_t flags)
{
    const AffineTransform transform = onPixelGrid(nodeTransform);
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
            if (!ts) continue;
            const size_t index = size_t(ts - tilesets.data());
            Texture2D* texture = data.textures[index].get();
            if (!texture) continue;

            const uint32_t local = gid - ts->firstGid, columns = uint32_t(data.columns[index]);
            float sx = float(GUTTER + int(local % columns) * (ts->tileWidth + 2 * GUTTER));
            float sy = float(GUTTER + int(local / columns) * (ts->tileHeight + 2 * GUTTER));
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
        // The tiles are laid out as the decoded picture holds them, whatever size the file declares.
        RefPtr<Texture2D> texture;
        TileGrid grid;
        if (!ts.imageSource.empty() && !loadTiles(ts, texture, grid)) return nullptr;
        data->textures.push_back(texture);
        data->columns.push_back(grid.columns);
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
