#pragma once

#include <optional>
#include <string>

// What a level's map holds, as the pre-level shop shows it: the diamonds of
// its "BackGround" layer and the enemies of its "EnemyCharacter" group by
// kind.
struct MapInformation {
    int diamond = 0;
    int tanker = 0;
    int roller = 0;
    int shipper = 0;
    int hammer = 0;
    int tracker = 0;

    // None, with the reason in `error`, when the map can't be read.
    static std::optional<MapInformation> count(const std::string& tmxPath, std::string& error);
};
