#pragma once

#include "engine/base/Types.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Conversions between the three coordinate systems of a level:
// map (points from the map's bottom-left corner, y up), matrix (column and
// row, row 0 at the top) and device (map moved by the showing layer's offset).
// Every grid object converts several times a tick, so they are inline.
class ConvertUtils {
public:
    // Half a tile of the game's 59-point tiles: cell positions are tile centres.
    static constexpr float HALF_TILE = 29.5f;

    // The cell holding a map point; mapSize in tiles.
    static eng::Vec2 convertCDMaptoMatrix(const eng::Vec2& mapPos, const eng::Size& tileSize, const eng::Size& mapSize)
    {
        return {std::trunc(mapPos.x / tileSize.width), std::trunc(mapSize.height - mapPos.y / tileSize.height)};
    }
    // The centre of a cell, in map points.
    static eng::Vec2 convertCDMatrixtoMap(const eng::Vec2& matrixPos, const eng::Size& tileSize, const eng::Size& mapSize)
    {
        return {matrixPos.x * tileSize.width + HALF_TILE, (mapSize.height - matrixPos.y) * tileSize.height - HALF_TILE};
    }
    static eng::Vec2 convertMapToDevice(const eng::Vec2& mapPos, const eng::Vec2& layerOffset)
    {
        return mapPos + layerOffset;
    }
};

// The cell of a map point as convertCDMaptoMatrix gives it, worked out again
// only when the point or the map's measures differ from the last call (bit
// for bit, so that the cell is always the one the conversion gives).
class CellOfPoint {
public:
    const eng::Vec2& get(const eng::Vec2& mapPos, const eng::Size& tileSize, const eng::Size& mapSize)
    {
        const Inputs inputs{bits(mapPos.x), bits(mapPos.y), bits(tileSize.width), bits(tileSize.height),
                            bits(mapSize.height)};
        if (!known_ || !(inputs == inputs_)) {
            cell_ = ConvertUtils::convertCDMaptoMatrix(mapPos, tileSize, mapSize);
            inputs_ = inputs;
            known_ = true;
        }
        return cell_;
    }

private:
    struct Inputs {
        uint32_t x, y, tileWidth, tileHeight, rows;
        bool operator==(const Inputs&) const = default;
    };
    // (memcpy: not every library this builds with has std::bit_cast)
    static uint32_t bits(float value)
    {
        uint32_t b;
        std::memcpy(&b, &value, sizeof b);
        return b;
    }

    Inputs inputs_{};
    eng::Vec2 cell_;
    bool known_ = false;
};
