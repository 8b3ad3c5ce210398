/*
 * Checks the loading of Tiled maps in three ways: from good fixture files, from small maps written
 * in the test with one thing broken, and from fixtures damaged at random. The fixture test loads
 * one level saved in several layer formats and expects the same values from each file. For the
 * small maps, gidBytes makes raw tile ids, zlibPack or zstdPack compresses them, b64Data wraps
 * them in a data element, map2x2 puts that into a map, and readerOf serves the text from memory
 * under a made-up path. A failed load must give no map and one error text; a good load gives a map
 * and leaves the text empty.
 */
#include "engine/io/FileUtils.h"
#include "engine/io/TmxMap.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

using eng::TmxMap;

namespace {

// Ends with a slash, so a file name can be appended as it is, and the image paths expected below
// are this string plus the part relative to the map.
const std::string kDir = std::string(QUARVO_FIXTURES) + "/tmx/";

// The ids of level.src.tmx, row by row.
const std::vector<uint32_t> kBackground = {
    3, 3, 3,  3, 3, 3,  3,  3,
    3, 0, 1,  1, 5, 6,  1,  3,
    3, 1, 11, 0, 0, 9,  13, 3,
    3, 14, 1, 7, 8, 1,  22, 3,
    3, 1, 1,  12, 1, 15, 19, 3,
    3, 3, 3,  3, 3, 3,  3,  3,
};
// Flipped tiles come back without their flip bits.
const std::vector<uint32_t> kDecor = {
    41, 0, 0,  0, 0, 0,  0, 42,
    0,  0, 0,  0, 0, 0,  0, 0,
    0,  0, 43, 0, 0, 0,  0, 0,
    0,  0, 0,  0, 0, 44, 0, 0,
    0,  0, 0,  0, 0, 0,  0, 0,
    44, 0, 0,  0, 0, 0,  0, 41,
};

// The parameter is the name of a map file under kDir.
class TiledFixture : public ::testing::TestWithParam<const char*> {};

// The expected values don't depend on the parameter, so a fault in one layer format shows up as a
// failure of that one instance.
TEST_P(TiledFixture, ReadsLayersTilesetsAndObjects)
{
    // Must still be empty after a good load: callers may tell success from failure by the text as
    // well as by the map.
    std::string error;
    std::optional<TmxMap> map = TmxMap::load(kDir + GetParam(), [](const std::string& p) { return eng::FileUtils::readFile(p); }, error);
    // An ASSERT, since the lines below dereference the map and must not run without one.
    ASSERT_TRUE(map) << error;
    EXPECT_TRUE(error.empty());

    EXPECT_EQ(map->getWidth(), 8);
    EXPECT_EQ(map->getHeight(), 6);
    EXPECT_EQ(map->getTileWidth(), 59);
    EXPECT_EQ(map->getTileHeight(), 59);
    // 6 rows of 59 pixels: 6 x 59 = 354. The object checks below use this height to turn y round.
    EXPECT_EQ(map->getPixelHeight(), 354);
    // Property values stay text, even when they look like numbers.
    EXPECT_EQ(map->getProperties().at("land"), "1");

    const eng::TmxLayer* bg = map->findLayer("BackGround");
    ASSERT_TRUE(bg);
    // Compares the 48 ids at once, which checks their number and their row-by-row order along with
    // the values.
    EXPECT_EQ(bg->gids, kBackground);
    // Column 2 of row 2 is index 2 x 8 + 2 = 18 in kBackground, which holds 11.
    EXPECT_EQ(bg->gidAt(2, 2), 11u);
    // A cell outside the layer reads as 0, the same as an empty one.
    EXPECT_EQ(bg->gidAt(-1, 0), 0u);
    // x = 8 is one past the last column. Without a check of the column, the index 0 x 8 + 8 would
    // land on the first cell of row 1 and give 3.
    EXPECT_EQ(bg->gidAt(8, 0), 0u);
    const eng::TmxLayer* decor = map->findLayer("Decor");
    ASSERT_TRUE(decor);
    EXPECT_EQ(decor->gids, kDecor);
    EXPECT_FLOAT_EQ(decor->opacity, 0.5f);
    // A name that isn't there gives null, not an empty layer, so the result has to be tested
    // before use.
    EXPECT_FALSE(map->findLayer("Nothing"));

    // An ASSERT, as the two tilesets are indexed below.
    ASSERT_EQ(map->getTilesets().size(), 2u);
    const eng::TmxTileset& codes = map->getTilesets()[0];
    EXPECT_EQ(codes.firstGid, 1u);
    // The picture holds 472 / 59 = 8 columns and 295 / 59 = 5 rows, so 40 tiles with the gids 1 to
    // 40.
    EXPECT_EQ(codes.tileCount, 40);
    EXPECT_EQ(codes.columns, 8);
    EXPECT_EQ(codes.imageSource, kDir + "codes.png");
    EXPECT_EQ(codes.imageWidth, 472);
    EXPECT_EQ(codes.imageHeight, 295);
    // tileProperty takes the map-wide gid, not the tile's number within its set: with firstGid 1,
    // gid 10 is the tileset's tile 9.
    for (uint32_t gid : {10u, 32u, 33u, 34u, 35u, 36u}) {
        // Stops before the next line dereferences a property that wasn't found.
        ASSERT_TRUE(codes.tileProperty(gid, "hidden")) << gid;
        EXPECT_EQ(*codes.tileProperty(gid, "hidden"), "true");
    }
    // 31 is right below the run 32 to 36, so a conversion from gid to tile that is off by one
    // fails here.
    EXPECT_FALSE(codes.tileProperty(31, "hidden"));
    EXPECT_EQ(*codes.tileProperty(5, "kind"), "diamond");

    // Both references point into the map's own tilesets, so they are good only while the map
    // lives. Their addresses are compared further down.
    const eng::TmxTileset& decorSet = map->getTilesets()[1];
    // Follows on from the first set: 1 + 40 = 41.
    EXPECT_EQ(decorSet.firstGid, 41u);
    EXPECT_EQ(decorSet.name, "decor");
    // A tileset keeps its own tile size, here 32, though the map's cells are 59.
    EXPECT_EQ(decorSet.tileWidth, 32);
    EXPECT_EQ(decorSet.tileCount, 4);
    // Relative to the external tileset's own folder.
    EXPECT_EQ(decorSet.imageSource, kDir + "tilesets/decor.png");
    // The second tile of this set: 42 - 41 = 1.
    EXPECT_EQ(*decorSet.tileProperty(42, "glow"), "0.5");

    // Tries both sides of each border: 40 is the last gid of the first set, 41 the first of the
    // second, and 41 + 4 - 1 = 44 its last. 45 is past every set and 0 is the empty cell, so both
    // give null.
    EXPECT_EQ(map->tilesetForGid(40), &codes);
    EXPECT_EQ(map->tilesetForGid(41), &decorSet);
    EXPECT_EQ(map->tilesetForGid(44), &decorSet);
    EXPECT_FALSE(map->tilesetForGid(45));
    EXPECT_FALSE(map->tilesetForGid(0));

    // Object points in map coordinates: y up from the bottom-left, 354 - file y.
    const eng::TmxObjectGroup* robots = map->findObjectGroup("RobotCharacter");
    ASSERT_TRUE(robots);
    const eng::TmxObject* player = robots->findObject("Player");
    ASSERT_TRUE(player);
    // 147.5 is 2.5 x 59, the middle of the third column. The height 265.5 is 4.5 x 59 from the
    // bottom, which is 354 - 265.5 = 88.5 from the top in the file.
    EXPECT_FLOAT_EQ(player->x, 147.5f);
    EXPECT_FLOAT_EQ(player->y, 265.5f);

    const eng::TmxObjectGroup* enemies = map->findObjectGroup("EnemyCharacter");  // inside a group layer
    ASSERT_TRUE(enemies);
    ASSERT_EQ(enemies->objects.size(), 3u);
    const eng::TmxObject& hammer = enemies->objects[0];
    EXPECT_EQ(hammer.name, "Hammer");
    EXPECT_EQ(hammer.type, "enemy");
    EXPECT_EQ(hammer.id, 2);
    EXPECT_FLOAT_EQ(hammer.x, 236.f);
    EXPECT_FLOAT_EQ(hammer.y, 236.f);
    EXPECT_FLOAT_EQ(hammer.width, 59.f);
    EXPECT_FLOAT_EQ(hammer.height, 59.f);
    const eng::TmxObject& roller = enemies->objects[1];
    EXPECT_EQ(roller.name, "Roller");
    EXPECT_FLOAT_EQ(roller.y, 118.f);
    // XML must escape & and < in text, so this value matches only if the loader has decoded it.
    // Comparing the whole set also shows that no other property was added.
    EXPECT_EQ(roller.properties, (eng::TmxProperties{{"note", "a & b <c>"}, {"patrol", "true"}, {"speed", "3"}}));
    const eng::TmxObject& tracker = enemies->objects[2];
    // An object may stand for a tile: 41 is the first gid of the decor set.
    EXPECT_EQ(tracker.gid, 41u);
    EXPECT_FLOAT_EQ(tracker.y, 59.f);
    EXPECT_FALSE(enemies->findObject("Shipper"));
}

// Each file has to hold the same level, as the test has one set of expected values. A new fixture
// belongs here only if it matches them.
INSTANTIATE_TEST_SUITE_P(AllLayerFormats, TiledFixture,
                         ::testing::Values("level_xml.tmx", "level_csv.tmx", "level_base64.tmx", "level_zlib.tmx",
                                           "level_gzip.tmx", "level_zstd.tmx", "level_embedded.tmx"));

// --- broken input

std::string base64(const std::string& bytes)
{
    // Indexed by a six-bit value, 0 to 63.
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Turns three bytes into four characters at a time; a shorter last group is filled up with
    // '='.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        // The cast to uint8_t comes first because char may be signed: a byte such as 0x9C would
        // widen to 0xFFFFFF9C and, once shifted, set the bits of the byte before it.
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        out += a[(n >> 18) & 63];
        out += a[(n >> 12) & 63];
        // The padding follows from the bytes left over: 16 bytes leave 1 and end in "==", 20 leave
        // 2 and end in "=", 12 leave none.
        out += i + 1 < bytes.size() ? a[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? a[n & 63] : '=';
    }
    return out;
}

// Makes count tile ids as four-byte numbers, low byte first, running 0, 1, 2, 3, 4 and then from 0
// again. A 2x2 layer needs gidBytes(4), which is 16 bytes.
std::string gidBytes(size_t count)
{
    std::string raw;
    // The braces build a string of exactly four characters, zeros included; made from a C string
    // it would end at the first zero.
    for (size_t i = 0; i < count; ++i) raw += std::string{char(i % 5), 0, 0, 0};
    return raw;
}

// With the default windowBits of 15 the result is a zlib stream; adding 16 makes zlib write a gzip
// header and trailer instead.
std::string zlibPack(const std::string& raw, int windowBits = 15)
{
    // Zeroed, which tells zlib to use its own allocation functions.
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the stream set up, so it is asked after deflateInit2. A buffer of at
    // least that size lets the single deflate call below finish the stream.
    std::string out(deflateBound(&zs, uLong(raw.size())) + 32, '\0');
    // next_in isn't const in zlib's struct, but deflate only reads from it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    zs.avail_in = uInt(raw.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // Drops the unused rest of the buffer. Left in, those zeros would reach the loader as bytes
    // after the end of the stream.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string zstdPack(const std::string& raw)
{
    std::string out(ZSTD_compressBound(raw.size()), '\0');
    // ZSTD_compress returns the number of bytes written, and the string is cut to it. The
    // arguments take the full size before resize changes it.
    out.resize(ZSTD_compress(out.data(), out.size(), raw.data(), raw.size(), 3));
    return out;
}

// A 2x2 map whose layer data and tileset are given.
std::string map2x2(const std::string& data, const std::string& tileset =
                                                 R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2"><image source="t.png" width="16" height="16"/></tileset>)")
{
    // Both arguments go in as raw XML with no escaping, so a case can pass broken elements or
    // several tilesets. The default tileset has 2 x 2 tiles of 8 x 8 in a 16 x 16 picture, gids 1
    // to 4.
    return R"(<?xml version="1.0"?><map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">)" +
           tileset + R"(<layer name="L" width="2" height="2">)" + data + "</layer></map>";
}

// compression is just the label written into the map and isn't checked against the payload, so a
// test can pair a stream with the wrong label. When empty, the attribute is left out altogether.
std::string b64Data(const std::string& payload, const std::string& compression = "")
{
    return R"(<data encoding="base64")" + (compression.empty() ? "" : " compression=\"" + compression + "\"") + ">" +
           base64(payload) + "</data>";
}

// The returned function keeps a reference to files, not a copy: the map has to outlive it, so a
// temporary must not be passed.
TmxMap::FileReader readerOf(const std::map<std::string, std::string>& files)
{
    return [&files](const std::string& p) -> std::optional<std::string> {
        auto f = files.find(p);
        // A missing file is nullopt, while a file without content is an empty string; the first
        // two broken cases depend on the difference.
        if (f == files.end()) return std::nullopt;
        return f->second;
    };
}

// One row of the table below. tsx comes last and has a default, so rows without an external
// tileset can leave it out.
struct BrokenCase {
    const char* label;
    std::string text;   // content of "maps/m.tmx"; "-" for no such file
    const char* fault;  // expected in the error
    std::string tsx = "";  // content of "maps/ts/t.tsx" when not empty
};

// Each row breaks one thing in an otherwise plain map and names a piece of the error it must give.
// A new row should leave the rest in order, or an earlier check may answer instead.
std::vector<BrokenCase> brokenCases()
{
    const std::string good = map2x2(R"(<data encoding="csv">1,2,3,4</data>)");
    // A zlib stream ends in a four-byte checksum, so the row that cuts off 5 bytes loses that and
    // one byte of the data too.
    const std::string zl = zlibPack(gidBytes(4));
    // A gzip header without extra fields is 10 bytes. The corrupt row keeps those and follows them
    // with 0xFF bytes, whose low bits ask for a block type that doesn't exist, so the fault is met
    // in the data and not in the header.
    const std::string gz = zlibPack(gidBytes(4), 15 + 16);
    const std::string zs = zstdPack(gidBytes(4));
    // The path is relative to the map's folder: from maps/m.tmx it leads to maps/ts/t.tsx, the
    // name under which the test stores a row's tsx text.
    const std::string tsxRef = R"(<tileset firstgid="1" source="ts/t.tsx"/>)";
    // The sizes are picked around the 4 ids, or 16 bytes, of a 2x2 layer: gidBytes(3) gives 12 and
    // gidBytes(5) gives 20. The CSV overflow is 2^32, one more than 32 bits hold. A 4096 x 4096
    // map passes the limit on each side but not the one on their product. The PNG row gives its
    // length of 10, as its text contains zeros.
    return {
        {"missing file", "-", "can't read the file"},
        {"empty file", "", "bad XML"},
        {"truncated", good.substr(0, good.size() / 2), "bad XML"},
        {"not XML", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "bad XML"},
        {"wrong root", "<tileset/>", "root element is not <map>"},
        {"no width", R"(<map height="2" tilewidth="8" tileheight="8"/>)", "missing attribute width"},
        {"zero width", R"(<map width="0" height="2" tilewidth="8" tileheight="8"/>)", "width='0'"},
        {"negative height", R"(<map width="2" height="-2" tilewidth="8" tileheight="8"/>)", "height='-2'"},
        {"text size", R"(<map width="2x" height="2" tilewidth="8" tileheight="8"/>)", "width='2x'"},
        {"huge side", R"(<map width="99999" height="2" tilewidth="8" tileheight="8"/>)", "width='99999'"},
        {"huge side overflow", R"(<map width="99999999999999999999" height="2" tilewidth="8" tileheight="8"/>)", "is not a whole number"},
        {"too many cells", R"(<map width="4096" height="4096" tilewidth="8" tileheight="8"/>)", "too large"},
        {"zero tile", R"(<map width="2" height="2" tilewidth="0" tileheight="8"/>)", "tilewidth='0'"},
        {"isometric", R"(<map orientation="isometric" width="2" height="2" tilewidth="8" tileheight="8"/>)", "only orthogonal"},
        {"infinite", R"(<map infinite="1" width="2" height="2" tilewidth="8" tileheight="8"/>)", "infinite maps"},
        {"layer size", R"(<map width="2" height="2" tilewidth="8" tileheight="8"><layer name="L" width="3" height="2"/></map>)", "layer 'L' is 3x2 tiles"},
        {"no data", R"(<map width="2" height="2" tilewidth="8" tileheight="8"><layer name="L" width="2" height="2"/></map>)", "has no <data>"},
        {"chunks", map2x2(R"(<data encoding="csv"><chunk x="0" y="0" width="2" height="2">1,2,3,4</chunk></data>)"), "chunked data"},
        {"csv short", map2x2(R"(<data encoding="csv">1,2,3</data>)"), "3 tile ids, expected 4"},
        {"csv long", map2x2(R"(<data encoding="csv">1,2,3,4,5</data>)"), "more than 4 tile ids"},
        {"csv empty", map2x2(R"(<data encoding="csv">  </data>)"), "0 tile ids, expected 4"},
        {"csv bad value", map2x2(R"(<data encoding="csv">1,x,3,4</data>)"), "bad CSV value"},
        {"csv empty field", map2x2(R"(<data encoding="csv">1,,3,4</data>)"), "bad CSV value"},
        {"csv negative", map2x2(R"(<data encoding="csv">1,-2,3,4</data>)"), "bad CSV value"},
        {"csv overflow", map2x2(R"(<data encoding="csv">1,4294967296,3,4</data>)"), "bad CSV value"},
        {"csv separator", map2x2(R"(<data encoding="csv">1;2;3;4</data>)"), "bad CSV separator"},
        {"xml short", map2x2(R"(<data><tile gid="1"/><tile/><tile/></data>)"), "3 tile ids, expected 4"},
        {"xml long", map2x2(R"(<data><tile/><tile/><tile/><tile/><tile/></data>)"), "more than 4"},
        {"xml bad gid", map2x2(R"(<data><tile gid="one"/><tile/><tile/><tile/></data>)"), "bad gid 'one'"},
        {"unknown encoding", map2x2(R"(<data encoding="hex">00</data>)"), "unknown encoding 'hex'"},
        {"unknown compression", map2x2(b64Data(zl, "lzma")), "unknown compression 'lzma'"},
        {"compression alone", map2x2(R"(<data compression="zlib"/>)"), "compression without encoding"},
        {"base64 bad char", map2x2(R"(<data encoding="base64">AAAA*AAA</data>)"), "bad base64"},
        {"base64 bad length", map2x2(R"(<data encoding="base64">AAAAA</data>)"), "bad base64"},
        {"base64 short", map2x2(b64Data(gidBytes(3))), "data holds 12 bytes, expected 16"},
        {"base64 long", map2x2(b64Data(gidBytes(5))), "data holds 20 bytes, expected 16"},
        {"zlib garbage", map2x2(b64Data("not zlib at all", "zlib")), "bad compressed data"},
        {"zlib truncated", map2x2(b64Data(zl.substr(0, zl.size() - 5), "zlib")), "truncated"},
        {"zlib too long", map2x2(b64Data(zlibPack(gidBytes(5)), "zlib")), "longer than the expected 16 bytes"},
        {"zlib too short", map2x2(b64Data(zlibPack(gidBytes(3)), "zlib")), "12 bytes, expected 16"},
        {"zlib trailing", map2x2(b64Data(zl + "junk", "zlib")), "bytes after the end"},
        {"zlib empty", map2x2(b64Data("", "zlib")), "truncated"},
        {"gzip truncated", map2x2(b64Data(gz.substr(0, gz.size() - 3), "gzip")), "truncated"},
        {"gzip corrupt", map2x2(b64Data(gz.substr(0, 10) + std::string(20, '\xff'), "gzip")), "bad compressed data"},
        {"zstd garbage", map2x2(b64Data("not zstd at all", "zstd")), "bad zstd data"},
        {"zstd truncated", map2x2(b64Data(zs.substr(0, zs.size() - 2), "zstd")), "truncated"},
        {"zstd too long", map2x2(b64Data(zstdPack(gidBytes(9)), "zstd")), "longer than the expected 16 bytes"},
        {"zstd too short", map2x2(b64Data(zstdPack(gidBytes(2)), "zstd")), "8 bytes, expected 16"},
        {"zstd trailing", map2x2(b64Data(zs + "x", "zstd")), "bytes after the end"},
        {"missing tsx", map2x2(R"(<data encoding="csv">1,2,3,4</data>)", R"(<tileset firstgid="1" source="nowhere.tsx"/>)"),
         "can't read tileset file 'maps/nowhere.tsx'"},
        {"bad tsx", map2x2(R"(<data encoding="csv">1,2,3,4</data>)", tsxRef), "maps/ts/t.tsx (tileset of maps/m.tmx): bad XML",
         "<tileset name=\"t\" tilewidth=\"8\""},
        {"tsx no tile size", map2x2(R"(<data encoding="csv">1,2,3,4</data>)", tsxRef), "maps/ts/t.tsx (tileset of maps/m.tmx): <tileset> at line 1: missing attribute tilewidth",
         R"(<tileset name="t" tileheight="8" tilecount="4"/>)"},
        {"firstgid zero", map2x2(R"(<data encoding="csv">1,2,3,4</data>)", R"(<tileset firstgid="0" tilewidth="8" tileheight="8" tilecount="1"/>)"), "firstgid='0'"},
        {"firstgid order",
         map2x2(R"(<data encoding="csv">1,2,3,4</data>)",
                R"(<tileset firstgid="5" tilewidth="8" tileheight="8" tilecount="1"/><tileset firstgid="2" tilewidth="8" tileheight="8" tilecount="1"/>)"),
         "is not above the previous"},
        {"tileset past gids", map2x2(R"(<data encoding="csv">1,2,3,4</data>)", R"(<tileset firstgid="268435455" tilewidth="8" tileheight="8" tilecount="9"/>)"), "runs past the largest gid"},
        {"tileset image too small",
         map2x2(R"(<data encoding="csv">1,2,3,4</data>)",
                R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="9" columns="3"><image source="t.png" width="16" height="16"/></tileset>)"),
         "more tiles than its 16x16 image holds"},
        {"tileset without count or image", map2x2(R"(<data encoding="csv">1,2,3,4</data>)", R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8"/>)"),
         "neither tilecount nor image"},
        {"image without source", map2x2(R"(<data encoding="csv">1,2,3,4</data>)", R"(<tileset firstgid="1" tilewidth="8" tileheight="8" tilecount="4"><image width="16" height="16"/></tileset>)"),
         "image without a source"},
        {"object bad x", R"(<map width="2" height="2" tilewidth="8" tileheight="8"><objectgroup name="G"><object x="1e99"/></objectgroup></map>)", "x='1e99'"},
        {"object nan", R"(<map width="2" height="2" tilewidth="8" tileheight="8"><objectgroup name="G"><object y="nan"/></objectgroup></map>)", "y='nan'"},
        {"property without name", R"(<map width="2" height="2" tilewidth="8" tileheight="8"><properties><property value="1"/></properties></map>)", "property without a name"},
    };
}

TEST(TmxMapErrors, BrokenFilesGiveOneErrorNamingTheFile)
{
    for (const BrokenCase& c : brokenCases()) {
        std::map<std::string, std::string> files;
        // "-" leaves the file out, so the reader finds nothing; an empty text is still stored, as
        // a file with no content.
        if (c.text != "-") files["maps/m.tmx"] = c.text;
        if (!c.tsx.empty()) files["maps/ts/t.tsx"] = c.tsx;
        // New for each case, so the text of an earlier failure can't satisfy a later one.
        std::string error;
        EXPECT_FALSE(TmxMap::load("maps/m.tmx", readerOf(files), error)) << c.label;
        // rfind from position 0 can match only at the start, so this tests for a prefix. It is
        // just the folder, because some faults name the map and others the tileset file.
        EXPECT_EQ(error.rfind("maps/", 0), 0u) << c.label << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.label << ": " << error;
        // One fault, one line: the text must fit into a log as it is.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.label << ": " << error;
    }
}

// The zlib and gzip labels each accept the other's stream, and CSV ids may have spaces and line
// breaks around them.
TEST(TmxMapErrors, SameInputsThatAreFineLoad)
{
    // Guards the broken cases above against passing for the wrong reason.
    std::map<std::string, std::string> files = {
        {"maps/a.tmx", map2x2(b64Data(zlibPack(gidBytes(4)), "gzip"))},  // zlib stream under a gzip label
        {"maps/b.tmx", map2x2(b64Data(zlibPack(gidBytes(4), 15 + 16), "zlib"))},
        {"maps/c.tmx", map2x2(b64Data(zstdPack(gidBytes(4)), "zstd"))},
        {"maps/d.tmx", map2x2(R"(<data encoding="csv"> 1 , 2 ,
3,4 </data>)", R"(<tileset firstgid="1" source="ts/t.tsx"/>)")},
        {"maps/ts/t.tsx", R"(<tileset name="t" tilewidth="8" tileheight="8" tilecount="4"/>)"},
    };
    for (const char* name : {"maps/a.tmx", "maps/b.tmx", "maps/c.tmx", "maps/d.tmx"}) {
        std::string error;
        std::optional<TmxMap> map = TmxMap::load(name, readerOf(files), error);
        ASSERT_TRUE(map) << error;
        // The packed maps hold the ids of gidBytes(4), 0 to 3, while the CSV map holds 1 to 4.
        // Making a std::string compares the text of the name, not two pointers.
        const std::vector<uint32_t> expected = name == std::string("maps/d.tmx") ? std::vector<uint32_t>{1, 2, 3, 4}
                                                                                : std::vector<uint32_t>{0, 1, 2, 3};
        EXPECT_EQ(map->findLayer("L")->gids, expected) << name;
    }
}

// A picture of 65536 x 65536 tiles of 1 x 1 holds more than an int counts:
// its tiles are counted without overflow, up to the largest gid.
TEST(TmxMapTilesets, ATileCountPastAnIntStopsAtTheLargestGid)
{
    const std::map<std::string, std::string> files = {
        {"maps/m.tmx", map2x2(R"(<data encoding="csv">1,2,3,4</data>)",
                              R"(<tileset firstgid="1" name="t" tilewidth="1" tileheight="1"><image source="t.png" width="65536" height="65536"/></tileset>)")},
    };
    std::string error;
    std::optional<TmxMap> map = TmxMap::load("maps/m.tmx", readerOf(files), error);
    ASSERT_TRUE(map) << error;
    // 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits. From firstgid 1 up to the largest
    // gid, 0x0FFFFFFF, there is room for exactly that many tiles. A count worked out from the
    // picture is cut to fit, whereas a written tilecount that runs past the end is an error, as in
    // the broken cases.
    EXPECT_EQ(map->getTilesets()[0].tileCount, 0x0FFFFFFF);
    // The columns come from the picture's width, 65536 / 1, and aren't cut along with the count.
    EXPECT_EQ(map->getTilesets()[0].columns, 65536);
}

// A map or tile set file larger than a map's limit is not read.
TEST(TmxMapTilesets, AFileLargerThanTheLimitIsNotRead)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "tmxlimit";
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before it is loaded.
    std::ofstream(dir / "m.tmx") << map2x2(R"(<data encoding="csv">1,2,3,4</data>)", R"(<tileset firstgid="1" source="t.tsx"/>)");
    { std::ofstream(dir / "t.tsx") << R"(<tileset name="t" tilewidth="8" tileheight="8" tilecount="4"/>)"; }
    std::string error;
    // Loads the same two files at their small size first, so the later failure can only come from
    // the size. This form of load takes no reader and goes to the disk itself.
    EXPECT_TRUE(TmxMap::load((dir / "m.tmx").string(), error)) << error;
    // Grows the tileset file to one byte above the limit; the map file stays as it was.
    std::filesystem::resize_file(dir / "t.tsx", eng::FileUtils::MAX_TEXT_SIZE + 1);
    EXPECT_FALSE(TmxMap::load((dir / "m.tmx").string(), error));
    // A file that is too large is reported in the same words as one that is missing.
    EXPECT_NE(error.find("can't read tileset file"), std::string::npos) << error;
}

// Random byte damage to every fixture: each load either succeeds or names a
// fault; never a crash or a read out of bounds (the suite runs under ASan).
TEST(TmxMapErrors, DamagedFixturesNeverCrash)
{
    // A fixed seed gives the same damage on each run, so the name and round in a failure message
    // are enough to find it again. Adding or moving a call to rng changes the rounds after it.
    std::mt19937 rng(1234);
    const char* names[] = {"level_xml.tmx", "level_csv.tmx", "level_base64.tmx", "level_zlib.tmx",
                           "level_gzip.tmx", "level_zstd.tmx"};
    std::optional<std::string> tsx = eng::FileUtils::readFile(kDir + "tilesets/decor.tsx");
    ASSERT_TRUE(tsx);
    for (const char* name : names) {
        std::optional<std::string> original = eng::FileUtils::readFile(kDir + name);
        ASSERT_TRUE(original) << name;
        for (int round = 0; round < 300; ++round) {
            // Starts from fresh copies each round, so damage doesn't pile up.
            std::string text = *original;
            std::string tsxText = *tsx;
            // One round in ten, 30 of the 300, damages the external tileset and leaves the map
            // whole.
            std::string& target = round % 10 == 9 ? tsxText : text;
            int edits = 1 + int(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                size_t at = rng() % target.size();
                // Overwrites one byte, removes up to 8, or cuts off the rest. erase stops at the
                // end of the text by itself.
                switch (rng() % 3) {
                case 0: target[at] = char(rng()); break;
                case 1: target.erase(at, 1 + rng() % 8); break;
                default: target.resize(at); break;
                }
                // Leaves the edit loop, not the switch. The next edit would take rng() % 0.
                if (target.empty()) break;
            }
            // Damage can change the tileset's path in the map; a path other than these two is
            // answered as a missing file.
            auto read = [&](const std::string& p) -> std::optional<std::string> {
                if (p == "m/" + std::string(name)) return text;
                if (p == "m/tilesets/decor.tsx") return tsxText;
                return std::nullopt;
            };
            std::string error;
            std::optional<TmxMap> map = TmxMap::load("m/" + std::string(name), read, error);
            // Exactly one of the two must hold: a map with no error, or an error with no map.
            EXPECT_EQ(bool(map), error.empty()) << name << " round " << round << ": " << error;
            if (map) {
                // Damage that still loads may change ids or sizes, but a layer must hold one id
                // for each of its cells.
                for (const eng::TmxLayer& layer : map->getLayers())
                    EXPECT_EQ(layer.gids.size(), size_t(layer.width) * size_t(layer.height));
            }
        }
    }
}

} // namespace
