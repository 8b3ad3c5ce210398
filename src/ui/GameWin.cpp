/*
 * Builds the panel for a won level once, then fills and animates it at each showing. init() and
 * buildContents() create the pictures, labels and star sprites; onEnterTransition() reads the
 * level's result from the game scene, writes the numbers, picks the star pictures and starts
 * animate(). The order in which icons and labels are collected is also the order in which they are
 * handed to the animator. Both entering and leaving use the game scene's instance without a check,
 * so it must exist for as long as the popup is shown.
 */
#include "src/ui/GameWin.h"

#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/framework/Animator.h"
#include "src/ui/CountUp.h"
#include "src/ui/PopupLook.h"
#include "src/ui/StartGameScene.h"
#include "src/world/LevelResult.h"
#include "src/world/MainGameScene.h"

#include <string>

namespace {

// Standing on its bottom centre, so that it jumps in where it stands.
eng::RefPtr<eng::Label> addLabel(eng::Node* parent, const std::string& text, const eng::Vec2& bottomCentre)
{
    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF(text, PopupLook::FONT, GameWin::TEXT_SIZE);
    if (!label) return nullptr;
    label->setTextColor(PopupLook::TEXT_COLOR);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    label->setPosition(bottomCentre);
    parent->addChild(label.get());
    return label;
}

} // namespace

eng::RefPtr<GameWin> GameWin::create()
{
    eng::RefPtr<GameWin> popup(new GameWin());
    return popup->init() ? popup : nullptr;
}

bool GameWin::init()
{
    if (!CPopup::init()) return false;
    setLayerId(LAYER_GAME_WIN);
    setLayerIndex(POPUP_LAYER);

    eng::RefPtr<eng::ImageView> panel = eng::ImageView::create("GUI/PlayGame/PopupLevelComplete/bg.png");
    if (!panel) return false;
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    const eng::Vec2 centre = director->getVisibleOrigin() + eng::Vec2(visible.width / 2, visible.height / 2);
    const eng::Size size = panel->getContentSize();
    panel->setIgnoreAnchorPointForPosition(true);
    // With the anchor ignored this is the bottom-left corner, hence the halves. For a centre of
    // (480, 320) and a 500 x 400 panel it is (230, 80), the last 40 coming from PANEL_DROP.
    panel->setPosition(centre.x - size.width / 2, centre.y - size.height / 2 - PANEL_DROP);
    addChild(panel.get());
    setBackground(panel.get());
    keepTo(Keep::CENTRE, panel.get());
    if (!buildContents(panel.get())) return false;

    PopupLook::placeWidgetWindow(*this);
    continueButton = PopupLook::addButton(*this, "Continue", CONTINUE_Y);
    if (!continueButton) return false;
    // The button and the back listener share one exit path, and its isShown() test makes a second
    // call harmless to the level.
    continueButton->setClickListener([this](eng::Widget*) { onExitTransition(); });
    widgetWindow->setFocusNavigation(true);
    widgetWindow->setBackListener([this] { onExitTransition(); });
    return true;
}

bool GameWin::buildContents(eng::ImageView* panel)
{
    const eng::Size size = panel->getContentSize();
    titleBar = eng::Sprite::create("GUI/PlayGame/PopupLevelComplete/title_bar.png");
    if (!titleBar) return false;
    titleBar->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    // The anchor is the bottom centre, so the bar's lower edge lies TITLE_BAR_RISE above the
    // panel's middle.
    titleBar->setPosition(size.width / 2, size.height / 2 + TITLE_BAR_RISE);
    panel->addChild(titleBar.get(), 10);

    // A small heap of diamonds; the middle one, added last, heads the column.
    eng::Texture2D* diamond =
        eng::TextureCache::getInstance()->addImage("GUI/PlayGame/PopupLevelComplete/icon_diamond.png");
    if (!diamond) return false;
    const eng::Size d = diamond->getContentSize();
    // 135, 175, 155 and 270 are left and bottom edges, and half the picture's size turns them into
    // centres: a 40-point-wide diamond at 135 has its centre at 155. Failed sprites are collected
    // too and caught by the check at the end.
    for (float x : {135.f, 175.f, 155.f})
        icons.push_back(PopupLook::addSprite(panel, "GUI/PlayGame/PopupLevelComplete/icon_diamond.png",
                                             {x + d.width / 2, 270.f + d.height / 2}));
    const float columnX = 155.f + d.width / 2;
    // The bottom lines of the four rows, 50 apart. The diamonds already stand on the first, so the
    // three icons below use rows[i + 1].
    const float rows[] = {270.f, 220.f, 170.f, 120.f};
    const char* const rowIcons[] = {"GUI/PlayGame/PopupLevelComplete/icon_enemies.png",
                                    "GUI/PlayGame/PopupLevelComplete/icon_clock.png",
                                    "GUI/PlayGame/PopupLevelComplete/icon_fuel.png"};
    for (int i = 0; i < 3; ++i) {
        eng::Texture2D* picture = eng::TextureCache::getInstance()->addImage(rowIcons[i]);
        if (!picture) return false;
        // Half the height is added so that the icon stands on the same line as the row's labels,
        // which are anchored at their bottom.
        icons.push_back(
            PopupLook::addSprite(panel, rowIcons[i], {columnX, rows[i + 1] + picture->getContentSize().height / 2}));
    }

    // Pointers to the members let one loop create all four value labels. Their order must match
    // the rows: diamonds, enemies, time, fuel.
    eng::RefPtr<eng::Label>* values[] = {&labelDiamonds, &labelEnemies, &labelTime, &labelFuel};
    for (int i = 0; i < 4; ++i) {
        eng::RefPtr<eng::Label> x = addLabel(panel, "x", {250.f, rows[i]});
        if (!x) return false;
        // The width is known only once the label exists. Shifting by half of it puts the left edge
        // at 250: a label 16 wide moves to 258.
        x->setPositionX(250.f + x->getContentSize().width / 2);
        *values[i] = addLabel(panel, "", {350.f, rows[i]});
        rowLabels.push_back(x);
        rowLabels.push_back(*values[i]);
    }
    labelScore = addLabel(panel, "SCORE:", {columnX, 45.f});
    labelTotalScore = addLabel(panel, "", {350.f, 45.f});
    if (!labelScore || !labelTotalScore) return false;
    // As with the \"x\" labels, this lines up the left edge, here with the centre of the icon
    // column.
    labelScore->setPositionX(columnX + labelScore->getContentSize().width / 2);
    rowLabels.push_back(labelScore);
    rowLabels.push_back(labelTotalScore);
    labelRewinds = addLabel(panel, "", {columnX + 97.5f, 17.f});
    if (!labelRewinds) return false;
    // Scaling works about the bottom-centre anchor, so the smaller text stays centred and on its
    // line.
    labelRewinds->setScale(0.7f);
    rowLabels.push_back(labelRewinds);

    const eng::Vec2 starPlaces[] = {{185.5f, 368.f}, {239.5f, 368.f}, {314.5f, 368.f}};
    for (int i = 0; i < 3; ++i) {
        // Placed by their bottom-left corners, whichever picture they get.
        starSprites[size_t(i)] = eng::Sprite::create();
        starSprites[size_t(i)]->setIgnoreAnchorPointForPosition(true);
        starSprites[size_t(i)]->setPosition(starPlaces[i]);
        panel->addChild(starSprites[size_t(i)].get());
    }
    // One check covers the diamonds and the three row icons, since animate() later hands out each
    // entry without testing it.
    for (const eng::RefPtr<eng::Sprite>& icon : icons)
        if (!icon) return false;
    return true;
}

std::array<const char*, 3> GameWin::starPictures(int stars)
{
    constexpr const char* SMALL = "GUI/PlayGame/PopupLevelComplete/icon_star_small.png";
    constexpr const char* BIG = "GUI/PlayGame/PopupLevelComplete/icon_star.png";
    constexpr const char* SMALL_FAIL = "GUI/PlayGame/PopupLevelComplete/icon_star_fail_small.png";
    constexpr const char* BIG_FAIL = "GUI/PlayGame/PopupLevelComplete/icon_star_fail.png";
    // The big star is the middle one. Stars light up from left to right, and every value below 2
    // shows just the left one.
    if (stars >= 3) return {SMALL, BIG, SMALL};
    if (stars == 2) return {SMALL, BIG, SMALL_FAIL};
    return {SMALL, BIG_FAIL, SMALL_FAIL};
}

void GameWin::onEnterTransition()
{
    CPopup::onEnterTransition();
    // Set at each showing, so that focus navigation starts from the button whatever had the focus
    // before.
    widgetWindow->setFocusedWidget(continueButton.get());
    eng::AudioEngine::getInstance()->playEffect("Sound/Effect/pop_win.mp3");

    const MainGameScene* game = MainGameScene::_instance;
    const LevelResult& result = game->getLevelResult();
    labelDiamonds->setString(std::to_string(result.diamondsCollected));
    labelEnemies->setString(std::to_string(result.enemiesDestroyed));
    labelTime->setString(std::to_string(result.timeLeft));
    labelFuel->setString(std::to_string(result.fuelLeft));
    labelTotalScore->setString(std::to_string(result.score));
    labelRewinds->setString("REWINDS USED: " + std::to_string(game->getRewindsUsed()));

    // Kept so that getStars() can still answer after the showing.
    stars = result.stars;
    const std::array<const char*, 3> pictures = starPictures(stars);
    // The sprites are reused, so each showing replaces all three pictures, including those left
    // from an earlier result.
    for (size_t i = 0; i < starSprites.size(); ++i)
        starSprites[i]->setTexture(eng::TextureCache::getInstance()->addImage(pictures[i]));
    animate(result.scoreBefore, result.score);
}

void GameWin::animate(int scoreBefore, int score)
{
    // These lists hold bare pointers; the members of the popup keep the nodes alive while they are
    // animated.
    Animator::Nodes iconNodes, labelNodes, starNodes;
    for (const auto& icon : icons) iconNodes.push_back(icon.get());
    for (const auto& label : rowLabels) labelNodes.push_back(label.get());
    for (const auto& star : starSprites) starNodes.push_back(star.get());
    Animator::multiPumpIn(ICON_STEP, iconNodes, 0.f);
    Animator::multiJumpIn(LABEL_STEP, labelNodes, 0.f);
    Animator::multiPumpIn(STAR_STEP, starNodes, STAR_LEAD);
    // The total counts up from the score before the bonus once it is in.
    const float totalIn = LABEL_STEP * float(labelNodes.size() - 1);
    // Replaces the final score that onEnterTransition() has just written; the count-up leads back
    // to it.
    labelTotalScore->setString(std::to_string(scoreBefore));
    labelTotalScore->runAction(eng::Sequence::create(eng::DelayTime::create(totalIn),
                                                     CountUp::create(COUNT_UP_TIME, scoreBefore, score))
                                   .get());
}

void GameWin::onExitTransition()
{
    // Repeated calls stop here, so the level is left once per showing.
    if (!isShown()) return;
    CPopup::onExitTransition();
    eng::AudioEngine::getInstance()->playEffect("Sound/Effect/ui_quit.mp3");
    // The level list comes back with the new stars.
    if (StartGameScene::_instance) StartGameScene::_instance->returnToLevelList(-MainGameScene::_instance->getLevelMap());
    // Kept last, since leaving the level may take this popup down with it; no member is used
    // afterwards.
    MainGameScene::_instance->leaveLevel();
}
