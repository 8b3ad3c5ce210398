/*
 * Builds a popup with a title and six text lines, then fills in the star counts whenever it is
 * about to be shown. The labels are made empty once in init and kept in an array, which the
 * entering step indexes by land, with the total last.
 */
#include "src/ui/BestStars.h"

#include "src/data/DataManager.h"
#include "src/ui/PopupLook.h"

#include <algorithm>
#include <string>

eng::RefPtr<BestStars> BestStars::create()
{
    eng::RefPtr<BestStars> popup(new BestStars());
    return popup->init() ? popup : nullptr;
}

// A panel or label that can't be made ends the setup with false, and create then returns null.
bool BestStars::init()
{
    if (!CPopup::init()) return false;
    setLayerId(LAYER_BEST_STARS);
    setLayerIndex(POPUP_LAYER);
    eng::ImageView* panel = PopupLook::addPanel(*this, "GUI/PlayGame/PopupPause/bg.png");
    eng::RefPtr<eng::Label> title = eng::Label::createWithTTF("BEST STARS", PopupLook::FONT, TITLE_SIZE);
    if (!panel || !title) return false;
    const eng::Size size = panel->getContentSize();
    title->setTextColor(PopupLook::TEXT_COLOR);
    title->setPosition(size.width / 2, size.height - 50.f);
    panel->addChild(title.get());
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i] = eng::Label::createWithTTF("", PopupLook::FONT, LINE_SIZE);
        if (!lines[i]) return false;
        lines[i]->setTextColor(PopupLook::TEXT_COLOR);
        // The total stands a little apart below the lands.
        const float gap = i == LANDS ? LINE_STEP / 3 : 0.f;
        // Measured down from the panel's top: land 1 at 105, land 5 at 257, the total at about
        // 307.7 (105 + 190 + 12.7).
        lines[i]->setPosition(size.width / 2, size.height - 105.f - LINE_STEP * float(i) - gap);
        panel->addChild(lines[i].get());
    }
    widgetWindow->setFocusNavigation(true);
    widgetWindow->setBackListener([this] { onExitTransition(); });
    addChild(widgetWindow.get());
    return true;
}

void BestStars::onEnterTransition()
{
    DataManager* data = DataManager::getInstance();
    int won = 0, all = 0;
    for (int land = 1; land <= LANDS; ++land) {
        const int levels = int(data->getPositionAtLevel(land).size());
        int stars = 0;
        // A negative star value adds nothing, so it can't lower the sum.
        for (int level = 1; level <= levels; ++level) stars += std::max(0, data->getStar(land, level));
        // Three stars a level: 17 won over 10 levels reads "17 of 30".
        lines[size_t(land - 1)]->setString("Land " + std::to_string(land) + ": " + std::to_string(stars) + " of " +
                                           std::to_string(3 * levels));
        won += stars;
        all += 3 * levels;
    }
    lines[LANDS]->setString("In all: " + std::to_string(won) + " of " + std::to_string(all));
    // Called last, so the texts are up to date before the base class begins the transition.
    CPopup::onEnterTransition();
}
