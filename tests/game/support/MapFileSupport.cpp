/*
 * Collects a level as cell codes, points and properties, and turns it into TMX text. The changing
 * methods return the object itself, so calls chain, and tmx() reads the result without changing
 * it. writeMapFile puts such text into a folder of the running process and gives back the path for
 * a loader.
 */
#include "tests/game/support/MapFileSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Must agree with the tile size of 59 spelled out in the text of tmx().
constexpr int TILE = 59;

std::pair<int, int> centre(int column, int row)
{
    // Whole-number halves: column 2, row 1 gives x = 118 + 29 = 147 and y = 59 + 29 = 88.
    return {column * TILE + TILE / 2, row * TILE + TILE / 2};
}

} // namespace

MapText::MapText(int columns, int rows, int inside)
{
    for (int r = 0; r < rows; ++r) {
        std::vector<int> row;
        for (int c = 0; c < columns; ++c) row.push_back(r == 0 || c == 0 || r == rows - 1 || c == columns - 1 ? 3 : inside);
        cells.push_back(row);
    }
    // Comes after the cells are filled, because it writes a cell; the box therefore needs at least
    // two columns and two rows.
    player(1, 1);
}

MapText& MapText::code(int column, int row, int value)
{
    // The cell must lie inside the box, as the index is not checked.
    cells[size_t(row)][size_t(column)] = value;
    return *this;
}

MapText& MapText::player(int column, int row)
{
    // Replaces every earlier player. The cells they stood on stay empty: player(3, 2) after
    // construction leaves (1, 1) at 0 as well.
    players = {centre(column, row)};
    return code(column, row, 0);
}

MapText& MapText::playerPoint(int x, int y)
{
    // Unlike player(), changes no cell code.
    players = {{x, y}};
    return *this;
}

MapText& MapText::noPlayer()
{
    players.clear();
    return *this;
}

MapText& MapText::addPlayer(int column, int row)
{
    // The cell keeps its code here, so clear it with code() if the player must stand on an empty
    // one.
    players.push_back(centre(column, row));
    return *this;
}

MapText& MapText::enemy(const std::string& name, int column, int row)
{
    enemies.push_back({name, centre(column, row)});
    return *this;
}

MapText& MapText::property(const std::string& name, const std::string& value, const std::string& type)
{
    // Removing first keeps names unique; the new value goes to the end of the list.
    withoutProperty(name);
    properties.push_back({name, type, value});
    return *this;
}

MapText& MapText::withoutProperty(const std::string& name)
{
    std::erase_if(properties, [&name](const std::vector<std::string>& p) { return p[0] == name; });
    return *this;
}

std::string MapText::tmx() const
{
    const size_t height = cells.size(), width = cells[0].size();
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
                       "renderorder=\"right-down\" width=\"" +
                       std::to_string(width) + "\" height=\"" + std::to_string(height) +
                       "\" tilewidth=\"59\" tileheight=\"59\" infinite=\"0\">\n";
    if (!properties.empty()) {
        text += " <properties>\n";
        for (const std::vector<std::string>& p : properties)
            text += "  <property name=\"" + p[0] + "\" type=\"" + p[1] + "\" value=\"" + p[2] + "\"/>\n";
        text += " </properties>\n";
    }
    text += " <tileset firstgid=\"1\" name=\"codes\" tilewidth=\"59\" tileheight=\"59\" tilecount=\"40\" columns=\"0\"/>\n"
            " <layer id=\"1\" name=\"BackGround\" width=\"" + std::to_string(width) + "\" height=\"" +
            std::to_string(height) + "\">\n  <data encoding=\"csv\">\n";
    for (size_t r = 0; r < height; ++r) {
        for (size_t c = 0; c < width; ++c) {
            text += std::to_string(cells[r][c]);
            // A comma follows each cell but the very last, also across line ends: two rows of
            // three give "3,3,3," and then "3,3,3".
            if (c + 1 < width || r + 1 < height) text += ',';
        }
        text += '\n';
    }
    text += "</data>\n </layer>\n <objectgroup id=\"2\" name=\"RobotCharacter\">\n";
    // Ids run on from the players into the enemies, so none repeats between the two groups.
    int id = 0;
    for (const auto& [x, y] : players)
        text += "  <object id=\"" + std::to_string(++id) + "\" name=\"Player\" x=\"" + std::to_string(x) + "\" y=\"" +
                std::to_string(y) + "\"><point/></object>\n";
    text += " </objectgroup>\n <objectgroup id=\"3\" name=\"EnemyCharacter\">\n";
    for (const auto& [name, point] : enemies)
        text += "  <object id=\"" + std::to_string(++id) + "\" name=\"" + name + "\" x=\"" + std::to_string(point.first) +
                "\" y=\"" + std::to_string(point.second) + "\"><point/></object>\n";
    return text + " </objectgroup>\n</map>\n";
}

std::string writeMapFile(const std::string& name, const std::string& text)
{
    // Removed when the test program ends.
    static const struct Folder {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("quarvo-maps-" + std::to_string(getpid()));
        ~Folder()
        {
            // With an error code remove_all reports failure instead of throwing, which would end
            // the program from a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    std::filesystem::create_directories(folder.path);
    const std::string path = (folder.path / name).string();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path, std::ios::trunc) << text;
    return path;
}
