#pragma once

#include <string>
#include <utility>
#include <vector>

// A small level map written as TMX text: a box of cell codes, wall at the
// edges, with the player and enemies on cells (at their centres) and the
// map's own properties.
struct MapText {
    // Walls around `inside`, one cell code for every inner cell; the player
    // starts on an empty cell at column 1, row 1.
    MapText(int columns, int rows, int inside = 1);

    MapText& code(int column, int row, int value);
    MapText& player(int column, int row);
    // The player's point in the file's pixels (y down), wherever it lies.
    MapText& playerPoint(int x, int y);
    MapText& noPlayer();
    MapText& addPlayer(int column, int row);
    MapText& enemy(const std::string& name, int column, int row);
    // A map property, in place of one of that name; `type` as Tiled writes
    // it ("int", "string", ...).
    MapText& property(const std::string& name, const std::string& value, const std::string& type = "int");
    MapText& withoutProperty(const std::string& name);

    std::string tmx() const;

    std::vector<std::vector<int>> cells;
    std::vector<std::pair<int, int>> players;  // points in the file's pixels
    std::vector<std::pair<std::string, std::pair<int, int>>> enemies;
    std::vector<std::vector<std::string>> properties;  // name, type, value
};

// A file of that text in a folder of this test program, replaced if there.
std::string writeMapFile(const std::string& name, const std::string& text);
