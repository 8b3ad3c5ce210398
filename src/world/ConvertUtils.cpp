/*
 * Converts between map points, grid cells and device points by plain arithmetic on the arguments,
 * with no state kept between calls.
 */
#include "src/world/ConvertUtils.h"

#include <cmath>

eng::Vec2 ConvertUtils::convertCDMaptoMatrix(const eng::Vec2& mapPos, const eng::Size& tileSize, const eng::Size& mapSize)
{
    // With 59-point tiles and 10 rows, a map y of 30 gives 10 - 0.51 = 9.49, cut to row 9, the
    // bottom one.
    return {std::trunc(mapPos.x / tileSize.width), std::trunc(mapSize.height - mapPos.y / tileSize.height)};
}

eng::Vec2 ConvertUtils::convertCDMatrixtoMap(const eng::Vec2& matrixPos, const eng::Size& tileSize, const eng::Size& mapSize)
{
    return {matrixPos.x * tileSize.width + HALF_TILE, (mapSize.height - matrixPos.y) * tileSize.height - HALF_TILE};
}

eng::Vec2 ConvertUtils::convertMapToDevice(const eng::Vec2& mapPos, const eng::Vec2& layerOffset)
{
    return mapPos + layerOffset;
}
