/*
 * Builds the bar at the top of a level and rewrites its numbers when told to. init() reads the
 * starting values from MainGameScene::_instance and its player, so both must exist before create()
 * is called. After that the bar polls nothing: its show functions are handed new values and write
 * them to the labels, the gauge and the rewind button. Clicks go the other way, to showPause() and
 * rewind() of the scene.
 */
#include "src/ui/MenuBar.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/TextLabel.h"
#include "src/objects/Player.h"
#include "src/world/LevelClock.h"
#include "src/world/MainGameScene.h"

#include <cstdio>

namespace {

// Looked up at each call and not checked for null, so the game scene must exist whenever the bar
// is built or clicked.
MainGameScene* scene()
{
    return MainGameScene::_instance;
}

// A picture centred on `position` in `parent`; null when it can't be loaded.
eng::ImageView* addImage(eng::Node* parent, const std::string& file, const eng::Vec2& position)
{
    eng::RefPtr<eng::ImageView> image = eng::ImageView::create(file);
    if (!image) return nullptr;
    image->setPosition(position);
    parent->addChild(image.get());
    // A plain pointer is enough because the parent now holds the image; it is valid for as long as
    // the parent keeps it.
    return image.get();
}

// A white label sized to its text, centred horizontally and aligned to
// the top; null when the font can't be opened.
eng::RefPtr<eng::TextLabel> addLabel(eng::Node* parent, const std::string& text, const std::string& font, float size,
                                     const eng::Vec2& position)
{
    eng::RefPtr<eng::TextLabel> label = eng::TextLabel::create(text, font, size);
    if (!label) return nullptr;
    label->setDimensions(0.f, 0.f);
    label->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
    label->setTextColor(eng::Color4B{255, 255, 255, 255});
    label->setPosition(position);
    parent->addChild(label.get());
    return label;
}

void showCount(eng::TextLabel* label, int count)
{
    label->setString(std::to_string(count));
}

} // namespace

eng::RefPtr<MenuBar> MenuBar::create()
{
    eng::RefPtr<MenuBar> bar(new MenuBar());
    return bar->init() ? bar : nullptr;
}

// Stops when a picture or font fails, and create() then returns null, so the show functions can
// use the labels made here without checking them.
bool MenuBar::init()
{
    if (!LayerDisplay::init()) return false;
    player = scene()->getPlayer();
    time = scene()->getLevelClock().getSeconds();

    eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 origin = director->getVisibleOrigin();
    const eng::Size visible = director->getVisibleSize();
    // Y grows upwards, so parts are placed by subtracting from the top edge. With a visible area
    // of 1136 x 640 at origin 0, top is (568, 640) and the main bar's centre lands at (568,
    // 600.5).
    const eng::Vec2 top(origin.x + visible.width / 2, origin.y + visible.height);
    const eng::Vec2 leftTop(origin.x, origin.y + visible.height);
    const eng::Vec2 rightTop(origin.x + visible.width, origin.y + visible.height);

    eng::ImageView* mainBar = addImage(this, "GUI/PlayGame/bar_main.png", top - eng::Vec2(0.f, 39.5f));
    if (!mainBar) return false;
    labelTime = addLabel(mainBar, convertTime(time), "fonts/Bubblegum.ttf", 26.f, {307.f, 37.f});
    labelScore = addLabel(mainBar, "0", "fonts/Bubblegum.ttf", 26.f, {201.f, 34.f});
    // The fuel is used directly as the gauge's percentage, cut to a whole number as in showFuel():
    // 72.9 becomes 72.
    progressBarFuel = eng::ProgressBar::create("GUI/PlayGame/progressbar_fuel.png", int(player->getFuel()));
    if (!labelTime || !labelScore || !progressBarFuel) return false;
    progressBarFuel->setPosition(96.f, 37.f);
    mainBar->addChild(progressBarFuel.get());

    eng::ImageView* lives = addImage(widgetWindow.get(), "GUI/PlayGame/bar_player.png", rightTop - eng::Vec2(250.f, 39.5f));
    if (!lives) return false;
    labelPlayerLives = addLabel(lives, std::to_string(player->getCurrentHp()), "fonts/GROBOLD.ttf", 30.f, {47.f, 23.f});

    eng::ImageView* enemies = addImage(this, "GUI/PlayGame/bar_enemies.png", leftTop + eng::Vec2(105.f, -41.5f));
    eng::ImageView* diamonds = addImage(this, "GUI/PlayGame/bar_diamonds.png", leftTop + eng::Vec2(280.f, -41.5f));
    if (!enemies || !diamonds) return false;
    labelEnemies = addLabel(enemies, std::to_string(player->getEnemiesLeft()), "fonts/GROBOLD.ttf", 30.f, {40.f, 21.f});
    labelDiamonds =
        addLabel(diamonds, std::to_string(player->getDiamondsLeft()), "fonts/GROBOLD.ttf", 30.f, {40.f, 21.f});
    if (!labelPlayerLives || !labelEnemies || !labelDiamonds) return false;

    eng::ImageView* pause = addImage(widgetWindow.get(), "GUI/PlayGame/btn_pause.png", rightTop - eng::Vec2(100.f, 42.f));
    if (!pause) return false;
    pause->setTouchEnabled(true);
    pause->setClickListener([this](eng::Widget* sender) { onClick(sender); });

    // Below the lives and the pause button: "<<" in a circle, the rewinds
    // left in a badge.
    rewindButton = addImage(widgetWindow.get(), "GUI/PlayGame/number_circle.png", rightTop - eng::Vec2(185.f, 118.f));
    if (!rewindButton) return false;
    rewindButton->setScale(1.5f);
    eng::ImageView* badge = addImage(rewindButton.get(), "GUI/PlayGame/number_circle.png", {38.f, 36.f});
    if (!badge) return false;
    // The badge also takes on its parent's scale: 1.5 x 0.55 makes it 0.825 of the picture's own
    // size.
    badge->setScale(0.55f);
    const eng::RefPtr<eng::TextLabel> arrows = addLabel(rewindButton.get(), "<<", "fonts/GROBOLD.ttf", 17.f, {20.f, 29.f});
    labelRewinds = addLabel(badge, "", "fonts/GROBOLD.ttf", 28.f, {20.f, 32.f});
    if (!arrows || !labelRewinds) return false;
    // addLabel() colours its text white, so these two are recoloured afterwards, to the same
    // values as PopupLook::TEXT_COLOR.
    for (eng::TextLabel* label : {arrows.get(), labelRewinds.get()}) label->setTextColor(eng::Color4B{53, 30, 95, 255});
    rewindButton->setTouchEnabled(true);
    rewindButton->setClickListener([](eng::Widget*) { scene()->rewind(); });
    // Needs both the button and its label, and fills in the text left empty above.
    showRewinds(scene()->getRewindsLeft());
    // Just the outer pictures are listed; the labels, the gauge and the badge are their children
    // and follow them.
    for (eng::Node* part : {static_cast<eng::Node*>(mainBar), static_cast<eng::Node*>(lives),
                            static_cast<eng::Node*>(enemies), static_cast<eng::Node*>(diamonds),
                            static_cast<eng::Node*>(pause), static_cast<eng::Node*>(rewindButton.get())})
        keepTo(Keep::TOP, part);
    addChild(widgetWindow.get());
    return true;
}

void MenuBar::showScore(int score)
{
    showCount(labelScore.get(), score);
}

void MenuBar::showEnemies(int enemiesLeft)
{
    showCount(labelEnemies.get(), enemiesLeft);
}

void MenuBar::showDiamonds(int diamondsLeft)
{
    showCount(labelDiamonds.get(), diamondsLeft);
}

void MenuBar::showLives(int lives)
{
    showCount(labelPlayerLives.get(), lives);
}

void MenuBar::showFuel(float fuel)
{
    progressBarFuel->setPercent(int(fuel));
}

void MenuBar::showRewinds(int left)
{
    showCount(labelRewinds.get(), left);
    rewindButton->setEnabled(left > 0);
    // With 2 left the button has full colour and opacity; with 0 it gets shade 110 and opacity
    // 150.
    const uint8_t shade = left > 0 ? 255 : 110;
    rewindButton->setColor(eng::Color3B{shade, shade, shade});
    rewindButton->setOpacity(left > 0 ? 255 : 150);
}

const std::string& MenuBar::getRewindsText() const
{
    return labelRewinds->getString();
}

const std::string& MenuBar::getTimeText() const
{
    return labelTime->getString();
}

void MenuBar::showTime(int seconds)
{
    time = seconds;
    if (time <= LevelClock::WARNING_SECONDS) eng::AudioEngine::getInstance()->playEffect("Sound/Effect/ui_countdown.mp3");
    // At -1 the field still changes, so getTime() tells that the time is up, while the label keeps
    // its last text.
    if (time >= 0) labelTime->setString(convertTime(time));
}

std::string MenuBar::convertTime(int seconds)
{
    if (seconds < 0) return "00:00";
    char text[16];
    // 125 gives "02:05". Minutes aren't wrapped into hours, so 3600 gives "60:00", and even the
    // largest 32-bit int needs just 11 characters, which fits the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void MenuBar::onClick(eng::Ref*)
{
    scene()->showPause();
}
