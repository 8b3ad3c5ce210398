#pragma once

#include "engine/base/Types.h"

#include <cmath>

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
