/*
 * Turns a level drawn as text into a running scene and lets a test drive and inspect it. build
 * writes the rows to a temporary map file, loads a scene from it and installs a recording audio
 * engine whose clock is the scene's loop counter. From then on tick advances the scene and checks
 * the grid after each step, while the other methods read or change the scene's map, objects and
 * recorded sounds. The destructor takes the audio engine out, lets go of the scene and deletes the
 * file.
 */
#include "tests/game/support/PlaygroundSupport.h"

#include "engine/base/Random.h"
#include "src/app/GameSingleton.h"
#include "src/combat/BigBang.h"
#include "src/world/TileId.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

// Read in both directions: writeMap goes from letter to code, rows() from code back to letter. A
// new letter must not be one of enemyNames(), which writeMap looks up first.
const std::map<char, int>& legend()
{
    static const std::map<char, int> codes = {
        {'#', TILE_WALL},    {'.', TILE_EMPTY},    {':', TILE_DIRT},     {'x', TILE_BREAKABLE_WALL},
        {'*', TILE_DIAMOND}, {'o', TILE_STONE},    {'t', TILE_TIME_BOMB}, {'m', TILE_MINE},
        {'b', TILE_BOMB},    {'F', TILE_FIRE},     {'g', TILE_BOX_GOLD}, {'G', TILE_GOLD},
        {'E', TILE_ENEMY},   {'@', TILE_PLAYER},   {'R', TILE_FALLING},  {'e', TILE_ENEMY_LEAVING},
        {'p', TILE_PLAYER_LEAVING}, {'D', TILE_DOOR},    {'f', TILE_SNOW_FLAKE},
    };
    return codes;
}

// Enemies of the level's object group, each on an empty cell.
const std::map<char, const char*>& enemyNames()
{
    static const std::map<char, const char*> names = {
        {'h', "Hammer"}, {'r', "Roller"}, {'k', "Tanker"}, {'s', "Shipper"}, {'T', "Tracker"},
    };
    return names;
}

// Must equal the tile size of 59 written into the map text below.
constexpr int TILE = 59;

// A CSV-encoded map of the rows, with the player's start at '@'.
bool writeMap(const std::string& path, const Rows& rows)
{
    const size_t height = rows.size(), width = rows.empty() ? 0 : rows[0].size();
    std::string csv;
    std::string enemies;
    // The player's object has id 1, so the first enemy gets 2. A playerX of -1 means that no '@'
    // has been met.
    int playerX = -1, playerY = -1, objectId = 1;
    for (size_t r = 0; r < height; ++r) {
        // Every row must be as long as the first.
        if (rows[r].size() != width) return false;
        for (size_t c = 0; c < width; ++c) {
            if (auto enemy = enemyNames().find(rows[r][c]); enemy != enemyNames().end()) {
                enemies += "  <object id=\"" + std::to_string(++objectId) + "\" name=\"" + enemy->second + "\" x=\"" +
                           std::to_string(int(c) * TILE + TILE / 2) + "\" y=\"" + std::to_string(int(r) * TILE + TILE / 2) +
                           "\"><point/></object>\n";
                csv += std::to_string(TILE_EMPTY);
                // The comma is needed here too, because the continue skips the one at the end of
                // the loop.
                if (c + 1 < width || r + 1 < height) csv += ',';
                continue;
            }
            auto it = legend().find(rows[r][c]);
            if (it == legend().end()) return false;
            // With several '@' the last one sets the start, though each of them is written to the
            // layer. Column 1, row 2 gives the point (88, 147).
            if (it->second == TILE_PLAYER) {
                playerX = int(c) * TILE + TILE / 2;
                playerY = int(r) * TILE + TILE / 2;
            }
            csv += std::to_string(it->second);
            if (c + 1 < width || r + 1 < height) csv += ',';
        }
        csv += '\n';
    }
    // Also refuses an empty drawing, which has no '@' either.
    if (playerX < 0) return false;
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << width
        << "\" height=\"" << height << "\" tilewidth=\"59\" tileheight=\"59\" infinite=\"0\">\n"
        << " <tileset firstgid=\"1\" name=\"codes\" tilewidth=\"59\" tileheight=\"59\" tilecount=\"40\" columns=\"0\"/>\n"
        << " <layer id=\"1\" name=\"BackGround\" width=\"" << width << "\" height=\"" << height << "\">\n"
        << "  <data encoding=\"csv\">\n" << csv << "</data>\n </layer>\n"
        << " <objectgroup id=\"2\" name=\"RobotCharacter\">\n"
        << "  <object id=\"1\" name=\"Player\" x=\"" << playerX << "\" y=\"" << playerY << "\"><point/></object>\n"
        << " </objectgroup>\n <objectgroup id=\"3\" name=\"EnemyCharacter\">\n" << enemies << " </objectgroup>\n</map>\n";
    // A file that could not be opened leaves the stream failed, and build then returns null.
    return bool(out);
}

} // namespace

std::unique_ptr<Playground> Playground::build(const Rows& rows, uint32_t seed)
{
    MapData goal;
    goal.fuel = 100.f;
    return build(rows, goal, seed);
}

std::unique_ptr<Playground> Playground::build(const Rows& rows, const MapData& goal, uint32_t seed)
{
    useWorldFixtures();
    static int built = 0;
    std::unique_ptr<Playground> world(new Playground());
    // Process id and counter together give each world its own file, even when several live at
    // once.
    world->mapPath = (std::filesystem::temp_directory_path() /
                      ("quarvo_playground_" + std::to_string(getpid()) + "_" + std::to_string(++built) + ".tmx"))
                         .string();
    if (!writeMap(world->mapPath, rows)) return nullptr;
    // A single 'E' or 'F' in the drawing turns the grid check off for the whole life of this
    // world.
    for (const std::string& row : rows)
        if (row.find_first_of("EF") != std::string::npos) world->checkGrid = false;

    // Seeded before the scene is created, so that random draws made during loading start from the
    // seed too.
    eng::Random::seed(seed);
    GameSingleton::getInstance()->explosionSoundDelay = 0;
    world->audio = eng::RecordingAudioEngine::install();
    world->scene = MainGameScene::createWithMapFile(1, 1, world->mapPath, goal, MapData{});
    // Returning here destroys the half-built world, and its destructor cleans up the audio engine
    // and the map file.
    if (!world->scene) return nullptr;
    MainGameScene* scene = world->scene.get();
    // The clock can be set only now that the scene exists. It holds a bare pointer and does not
    // keep the scene alive.
    world->audio->setClock([scene] { return uint64_t(scene->getCurrentMainLoop()); });
    world->map = scene->getTileMap();
    world->player = scene->getPlayer();
    world->scene->resumeGame();
    return world;
}

// The audio engine is taken out only if it is still this world's own; a world built later may have
// installed another.
Playground::~Playground()
{
    // The recording engine would outlive the scene its clock reads.
    if (eng::AudioEngine::getInstance() == audio) eng::AudioEngine::setInstance(nullptr);
    scene.reset();
    std::error_code ignored;
    std::filesystem::remove(mapPath, ignored);
}

void Playground::tick(int n)
{
    for (int i = 0; i < n; ++i) {
        // A fixed step, whatever the real time: tick(60) plays about one second.
        scene->update(1.f / 60.f);
        checkTheGrid();
    }
}

void Playground::checkTheGrid()
{
    if (!checkGrid) return;
    const std::vector<std::string> faults = gridFaults(*scene);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    // All faults of the first bad step are reported, then the check stops, so one lasting fault
    // does not fail again on every later step. The test itself goes on.
    if (!faults.empty()) checkGrid = false;
}

int Playground::code(int column, int row) const
{
    return map->getIdTile(eng::Vec2(float(column), float(row)));
}

void Playground::setCode(int column, int row, int code)
{
    map->setIdTile(eng::Vec2(float(column), float(row)), code);
}

Rows Playground::rows() const
{
    Rows grid;
    const eng::Size& size = map->getMapSize();
    for (int r = 0; r < int(size.height); ++r) {
        std::string line;
        for (int c = 0; c < int(size.width); ++c) {
            // Stays '?' for a code without a letter. Enemy letters do not come back, since their
            // cells were written as empty: an 'h' reads as whatever code the cell holds now.
            char letter = '?';
            for (const auto& [ch, value] : legend())
                if (value == code(c, r)) letter = ch;
            line += letter;
        }
        grid.push_back(line);
    }
    return grid;
}

DataObject* Playground::findAt(int column, int row, bool (*isType)(DataObject*)) const
{
    const eng::Vec2 cell{float(column), float(row)};
    for (const ObjectList& list : scene->getObjectLists())
        for (const eng::RefPtr<DataObject>& object : list) {
            // A destroyed object can still be in its list, so it is skipped here and in count().
            if (object->isDestroyed() || !isType(object.get())) continue;
            // Compares cells, not exact positions, so an object between two cells counts for the
            // one its position converts to. The first match in list order wins.
            if (ConvertUtils::convertCDMaptoMatrix(object->getPosition(), map->getTileSize(), map->getMapSize()) == cell)
                return object.get();
        }
    return nullptr;
}

size_t Playground::count(const ObjectKey& key) const
{
    size_t live = 0;
    // Only the object code of the key picks the list; the rest of the key is not compared.
    for (const eng::RefPtr<DataObject>& object : scene->getObjectLists()[key.getObjectCode()])
        if (!object->isDestroyed()) ++live;
    return live;
}

void Playground::place(TiledObject* object, int column, int row)
{
    // The position is set before loadToMap and addObject, so both find the object on its cell.
    object->setPosition(ConvertUtils::convertCDMatrixtoMap({float(column), float(row)}, map->getTileSize(),
                                                           map->getMapSize()));
    object->loadToMap();
    scene->addObject(object, 0);
}

void Playground::explode(int column, int row, std::span<const eng::Vec2> pattern, const AnimationKey& key)
{
    std::vector<eng::Vec2> cells;
    // Offsets count from the centre: (1, 0) around column 4, row 2 gives cell (5, 2). Cells beyond
    // the map's edge are passed on as they are.
    for (const eng::Vec2& offset : pattern) cells.push_back(eng::Vec2(float(column), float(row)) + offset);
    BigBang::create()->setup(cells, key);
}

std::vector<uint64_t> Playground::soundTicks(const std::string& file) const
{
    std::vector<uint64_t> ticks;
    // Gives one entry for each time the effect was played, in ticks of the scene's loop counter;
    // empty if that exact file name was never played.
    for (const eng::AudioEvent& event : audio->eventsOf(eng::AudioEvent::Kind::PlayEffect))
        if (event.file == file) ticks.push_back(event.tick);
    return ticks;
}
