#pragma once

#include "engine/input/EventListener.h"
#include "engine/render/Label.h"
#include "src/framework/CPopup.h"

#include <array>

// What the trophy shows where there is no leaderboard service to show: the
// stars won, land by land and in all, out of those there are to win. A
// touch outside the panel, Escape or B close it.
class BestStars : public CPopup {
public:
    static constexpr int LANDS = 5;
    static constexpr float TITLE_SIZE = 40.f;
    static constexpr float LINE_SIZE = 26.f;
    static constexpr float LINE_STEP = 38.f;

    static eng::RefPtr<BestStars> create();
    bool init() override;

    // Counts the stars of the record as it is now.
    void onEnterTransition() override;

    // Land 1 to 5, then the total.
    const std::array<eng::RefPtr<eng::Label>, LANDS + 1>& getLines() const { return lines; }

protected:
    BestStars() = default;

    std::array<eng::RefPtr<eng::Label>, LANDS + 1> lines;
};
