#include "engine/scene/TileMapNode.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using eng::AffineTransform;
using eng::RenderQueue;
using eng::TileMapNode;

namespace {

const std::string kDir = std::string(QUARVO_FIXTURES) + "/tmx/";

AffineTransform moved(float x, float y)
{
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

// Quads of one layer drawn with `transform`.
std::vector<eng::QuadCommand> drawLayer(eng::TileLayerNode& layer, const AffineTransform& transform = {})
{
    RenderQueue queue;
    layer.draw(queue, transform, 0);
    return queue.quads();
}

class TileMapNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Visible area 1136 x 640 from (0, 0).
        eng::Director::getInstance()->setFrameSize(eng::Size(1136, 640));
        eng::Director::getInstance()->setDesignResolutionSize(1136, 640);
        map_ = TileMapNode::create(kDir + "level_zlib.tmx");
        ASSERT_TRUE(map_);
        bg_ = map_->getLayer("BackGround");
        ASSERT_TRUE(bg_);
    }
    eng::RefPtr<TileMapNode> map_;
    eng::TileLayerNode* bg_ = nullptr;
};

TEST_F(TileMapNodeTest, HoldsTheMapAndOneNodePerLayer)
{
    EXPECT_EQ(map_->getMapSize(), eng::Size(8, 6));
    EXPECT_EQ(map_->getTileSize(), eng::Size(59, 59));
    EXPECT_EQ(map_->getContentSize(), eng::Size(472, 354));
    EXPECT_EQ(map_->getChildrenCount(), 2u);
    EXPECT_EQ(bg_->getColumns(), 8);
    EXPECT_EQ(bg_->getRows(), 6);
    ASSERT_TRUE(map_->getLayer("Decor"));
    EXPECT_FALSE(map_->getLayer("RobotCharacter"));
    ASSERT_TRUE(map_->getObjectGroup("EnemyCharacter"));
    EXPECT_EQ(map_->getObjectGroup("EnemyCharacter")->objects.size(), 3u);
}

TEST_F(TileMapNodeTest, SetTileGIDChangesTheGridAndWhatIsDrawn)
{
    // 48 cells, 3 of them empty.
    EXPECT_EQ(drawLayer(*bg_).size(), 45u);
    EXPECT_EQ(bg_->getTileGIDAt(2, 2), 11u);

    struct Step {
        int col, row;
        uint32_t gid;
        size_t drawn;  // quads after the step
    };
    const Step steps[] = {
        {2, 2, 33, 44},   // hidden: the player's code draws nothing
        {1, 1, 5, 45},    // empty cell gets a diamond
        {3, 2, 999, 45},  // an id of no tileset is kept but not drawn
        {4, 2, 42, 46},   // a tile of the external tileset
        {2, 2, 0, 46},
        {1, 1, 10, 45},   // hidden
        {8, 0, 5, 45},    // outside: ignored
        {0, -1, 5, 45},
    };
    for (const Step& s : steps) {
        bg_->setTileGID(s.col, s.row, s.gid);
        bool inside = s.col >= 0 && s.col < 8 && s.row >= 0 && s.row < 6;
        if (inside) {
            EXPECT_EQ(bg_->getTileGIDAt(s.col, s.row), s.gid);
            EXPECT_EQ(map_->getMap().findLayer("BackGround")->gidAt(s.col, s.row), s.gid);
        } else {
            EXPECT_EQ(bg_->getTileGIDAt(s.col, s.row), 0u);
        }
        EXPECT_EQ(drawLayer(*bg_).size(), s.drawn) << s.col << "," << s.row << " = " << s.gid;
    }
}

TEST_F(TileMapNodeTest, QuadsCoverTheirCellWithTheTilesPicture)
{
    bg_->setTileGID(0, 5, 11);  // bottom-left cell; local id 10 = column 2, row 1 of the picture
    std::vector<eng::QuadCommand> quads = drawLayer(*bg_, moved(100, 50));
    // Rows are drawn from the top, so the bottom row comes last.
    auto it = std::find_if(quads.begin(), quads.end(), [](const eng::QuadCommand& q) {
        return q.verts[0].pos == eng::Vec2(100, 50);
    });
    ASSERT_NE(it, quads.end());
    const eng::QuadCommand& q = *it;
    // The 472 x 295 picture of 8 x 5 tiles is drawn from a copy with a
    // one-pixel gutter around every tile: 8 x 61 by 5 x 61.
    ASSERT_TRUE(q.texture);
    EXPECT_EQ(q.texture->getPixelsWide(), 488);
    EXPECT_EQ(q.texture->getPixelsHigh(), 305);
    EXPECT_EQ(q.verts[1].pos, eng::Vec2(159, 50));
    EXPECT_EQ(q.verts[2].pos, eng::Vec2(100, 109));
    EXPECT_EQ(q.verts[3].pos, eng::Vec2(159, 109));
    EXPECT_FLOAT_EQ(q.verts[2].u, 123.f / 488.f);  // top-left corner
    EXPECT_FLOAT_EQ(q.verts[2].v, 62.f / 305.f);
    EXPECT_FLOAT_EQ(q.verts[1].u, 182.f / 488.f);  // bottom-right corner
    EXPECT_FLOAT_EQ(q.verts[1].v, 121.f / 305.f);
    EXPECT_EQ(q.verts[0].color, (eng::Color4B{255, 255, 255, 255}));

    // The decor layer's tiles are 32 x 32 from the bottom-left of their cell,
    // at the layer's opacity of 0.5.
    std::vector<eng::QuadCommand> decor = drawLayer(*map_->getLayer("Decor"));
    ASSERT_EQ(decor.size(), 6u);
    EXPECT_EQ(decor[0].verts[0].pos, eng::Vec2(0, 295));
    EXPECT_EQ(decor[0].verts[3].pos, eng::Vec2(32, 327));
    EXPECT_EQ(decor[0].verts[0].color, (eng::Color4B{128, 128, 128, 128}));
}

TEST_F(TileMapNodeTest, DrawsOnlyTheTilesInTheVisibleArea)
{
    const std::vector<uint32_t> background = map_->getMap().findLayer("BackGround")->gids;
    auto drawnInColumns = [&](int first, int last) {
        size_t n = 0;
        for (int row = 0; row < 6; ++row)
            for (int col = first; col <= last; ++col) n += background[size_t(row * 8 + col)] != 0;
        return n;
    };
    struct Case {
        float x, y;  // where the map's origin is on screen
        int firstColumn, lastColumn;
        bool any;
    };
    const Case cases[] = {
        {0, 0, 0, 7, true},
        {-59 * 5, 0, 5, 7, true},
        {-59 * 5 - 30, 0, 5, 7, true},  // column 5 is half on screen
        {1136 - 59, 0, 0, 0, true},     // only column 0 is on screen
        {1136, 0, 0, -1, false},        // just off the right edge
        {-472, 0, 0, -1, false},
        {0, 640, 0, -1, false},
        {0, -354, 0, -1, false},
    };
    for (const Case& c : cases) {
        size_t quads = drawLayer(*bg_, moved(c.x, c.y)).size();
        EXPECT_EQ(quads, c.any ? drawnInColumns(c.firstColumn, c.lastColumn) : 0u) << c.x << "," << c.y;
    }
    // Rows are culled too: only the top row, then only the bottom row on screen.
    EXPECT_EQ(drawLayer(*bg_, moved(0, -295)).size(), 8u);
    EXPECT_EQ(drawLayer(*bg_, moved(0, 640 - 59)).size(), 8u);
}

TEST(TileMapNodeErrors, BadMapOrPictureGivesNullAndOneError)
{
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "tilemapnode";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "nopicture.tmx")
        << R"(<map width="1" height="1" tilewidth="8" tileheight="8"><tileset firstgid="1" tilewidth="8" tileheight="8" tilecount="1"><image source="gone.png" width="8" height="8"/></tileset><layer name="L" width="1" height="1"><data encoding="csv">1</data></layer></map>)";
    struct Case {
        std::string path;
        std::string fault;
    };
    const Case cases[] = {
        {(dir / "absent.tmx").string(), "absent.tmx"},
        {(dir / "nopicture.tmx").string(), "gone.png"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(TileMapNode::create(c.path));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.fault), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
}

// The tiles are laid out from the decoded picture, whatever size the file
// declares for it: a picture declared far wider than it is neither sizes a
// huge copy nor fails, and a picture whose tile copy can't be a texture is
// refused before the copy is made.
TEST(TileMapNodePictures, TilesAreLaidOutFromTheDecodedPicture)
{
    eng::Director::getInstance()->setFrameSize(eng::Size(1136, 640));
    eng::Director::getInstance()->setDesignResolutionSize(1136, 640);
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "tilemappictures";
    std::filesystem::create_directories(dir);
    auto picture = [&dir](const std::string& name, int width, int height) {
        eng::Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(size_t(width) * size_t(height) * 4, 200);
        std::string error;
        ASSERT_TRUE(eng::ImageCodec::savePng(image, (dir / name).string(), error)) << error;
    };
    auto map = [&dir](const std::string& name, const std::string& png, int declaredWidth, int declaredHeight) {
        std::ofstream(dir / name) << R"(<map width="2" height="1" tilewidth="1" tileheight="1">)"
                                  << R"(<tileset firstgid="1" name="t" tilewidth="1" tileheight="1"><image source=")"
                                  << png << "\" width=\"" << declaredWidth << "\" height=\"" << declaredHeight
                                  << R"("/></tileset><layer name="L" width="2" height="1"><data encoding="csv">1,3</data></layer></map>)";
    };
    picture("narrow.png", 2, 16);
    map("declared_wide.tmx", "narrow.png", 4096, 16);
    eng::RefPtr<TileMapNode> wide = TileMapNode::create((dir / "declared_wide.tmx").string());
    ASSERT_TRUE(wide);
    const std::vector<eng::QuadCommand> quads = drawLayer(*wide->getLayer("L"));
    ASSERT_EQ(quads.size(), 2u);
    // 2 x 16 tiles with gutters: 6 x 48 pixels; tile 3 is the first of the second row.
    ASSERT_TRUE(quads[1].texture);
    EXPECT_EQ(quads[1].texture->getPixelsWide(), 6);
    EXPECT_EQ(quads[1].texture->getPixelsHigh(), 48);
    EXPECT_FLOAT_EQ(quads[1].verts[2].u, 1.f / 6.f);
    EXPECT_FLOAT_EQ(quads[1].verts[2].v, 4.f / 48.f);

    picture("long.png", 3000, 2);
    map("long.tmx", "long.png", 3000, 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TileMapNode::create((dir / "long.tmx").string()));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("long.png of 3000x2 pixels makes a tile picture of 9000x6, larger than"), std::string::npos)
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

} // namespace
