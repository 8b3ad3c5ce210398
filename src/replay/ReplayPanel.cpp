/*
 * Lays a strip of playback controls over a replayed level and judges the replay at its end.
 * Clicks, keys and controller buttons all lead to the same few methods, which set the speed or the
 * hold on the pacer; showStatus then reads the pacer back, so the panel keeps no copy of either.
 * Once a frame, update compares the frames played with the recording's length. On the last one,
 * reachEnd stops the pacer, hashes the scene and compares the hash with the recorded one.
 */
#include "src/replay/ReplayPanel.h"

#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/FramePacer.h"
#include "engine/scene/Director.h"
#include "engine/widgets/TextLabel.h"
#include "src/replay/StateHash.h"
#include "src/world/LevelClock.h"
#include "src/world/MainGameScene.h"

#include <cstdio>

namespace {

const char* const FONT = "fonts/arial.ttf";
constexpr float FONT_SIZE = 22.f;
constexpr float STRIP_HEIGHT = 44.f;
constexpr float STRIP_WIDTH = 900.f;
// The status line is redrawn every so many frames while playing.
constexpr uint64_t STATUS_EVERY = 6;
// The panel's per-frame update comes after the game scene's tick and the
// level clock's second: the frame of play is done, as the runner sees it.
constexpr int AFTER_THE_CLOCK = LevelClock::PRIORITY + 1;
const eng::Color4B STRIP_COLOUR{20, 12, 40, 190};

// The two speeds below 1 are written as fractions; for the others %g leaves out needless zeros, so
// 2.0 reads "2x".
std::string speedText(double speed)
{
    if (speed == 0.25) return "1/4x";
    if (speed == 0.5) return "1/2x";
    char text[16];
    std::snprintf(text, sizeof text, "%gx", speed);
    return text;
}

// Minutes, seconds and tenths at 60 frames a second, rounded down: 1539 frames are 256 tenths,
// shown as "0:25.6".
std::string clock(uint64_t frames)
{
    const uint64_t tenths = frames / 6;
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu.%llu", static_cast<unsigned long long>(tenths / 600),
                  static_cast<unsigned long long>(tenths / 10 % 60), static_cast<unsigned long long>(tenths % 10));
    return text;
}

} // namespace

ReplayPanel::ReplayPanel(MainGameScene& scene, eng::FramePacer& pacer, const Recording& recording)
    : scene_(scene), pacer_(pacer), recording_(recording)
{
}

eng::RefPtr<ReplayPanel> ReplayPanel::create(MainGameScene& scene, eng::FramePacer& pacer, const Recording& recording)
{
    eng::RefPtr<ReplayPanel> panel(new ReplayPanel(scene, pacer, recording));
    return panel->initPanel() ? panel : nullptr;
}

bool ReplayPanel::initPanel()
{
    if (!LayerDisplay::init()) return false;
    setName(NAME);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const float left = (visible.width - STRIP_WIDTH) / 2;
    eng::RefPtr<eng::LayerColor> strip = eng::LayerColor::create(STRIP_COLOUR, STRIP_WIDTH, STRIP_HEIGHT);
    strip->setPosition(left, 0.f);
    addChild(strip.get());

    // Each caption with the method its click runs, from left to right. The loop moves x on by 50
    // for each, and the status line starts where it ends.
    const std::pair<const char*, void (ReplayPanel::*)()> buttons[] = {
        {"<<", &ReplayPanel::slower}, {"||", &ReplayPanel::togglePause}, {">|", &ReplayPanel::stepOnce},
        {">>", &ReplayPanel::faster}};
    float x = left + 30.f;
    for (const auto& [text, action] : buttons) {
        eng::RefPtr<eng::TextLabel> button = eng::TextLabel::create(text, FONT, FONT_SIZE);
        if (!button) return false;
        button->setTouchEnabled(true);
        button->setPosition(x, STRIP_HEIGHT / 2);
        // The method pointer is copied into the listener, as the table is gone by the time of a
        // click.
        button->setClickListener([this, action = action](eng::Widget*) { (this->*action)(); });
        widgetWindow->addChild(button.get());
        // Kept because showStatus changes this button's caption.
        if (action == &ReplayPanel::togglePause) pauseButton_ = button;
        x += 50.f;
    }
    status_ = eng::TextLabel::create("", FONT, FONT_SIZE * 0.8f);
    closeButton_ = eng::TextLabel::create("close", FONT, FONT_SIZE);
    if (!status_ || !closeButton_) return false;
    closeButton_->setTouchEnabled(true);
    closeButton_->setAnchorPoint(eng::Vec2(1.f, 0.5f));
    closeButton_->setPosition(left + STRIP_WIDTH - 20.f, STRIP_HEIGHT / 2);
    closeButton_->setClickListener([this](eng::Widget*) { close(); });
    // Stays hidden until reachEnd shows it; before that, Escape or B closes the replay.
    closeButton_->setVisible(false);
    widgetWindow->addChild(closeButton_.get());
    status_->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    status_->setPosition(x, STRIP_HEIGHT / 2);
    widgetWindow->addChild(status_.get());
    addChild(widgetWindow.get());

    keys_ = eng::EventListenerKeyboard::create();
    keys_->onKeyPressed = [this](eng::KeyCode key, eng::Event*) { keyPressed(key); };
    pad_ = eng::EventListenerController::create();
    pad_->onButtonPressed = [this](int, eng::ControllerButton button, eng::Event*) { buttonPressed(button); };
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(keys_.get(), this);
    events->addEventListenerWithSceneGraphPriority(pad_.get(), this);
    scheduleUpdateWithPriority(AFTER_THE_CLOCK);
    // A recording without frames is at its end already; update would notice only after a frame had
    // been played. This has to come after the widgets are built, since reachEnd shows the close
    // button and showStatus writes to two of the labels.
    if (recording_.frames == 0) reachEnd();
    showStatus();
    return true;
}

const std::string& ReplayPanel::getStatusText() const
{
    return status_->getString();
}

void ReplayPanel::update(float)
{
    // Runs after the scene's tick and the clock: this frame of play is done.
    const uint64_t played = scene_.getFrameOfPlay() + 1;
    // The frame of play counts from 0, hence the 1 added above: a recording of 1539 frames ends
    // when the scene reports 1538. atEnd_ keeps the end from being handled twice.
    if (!atEnd_ && played >= recording_.frames) {
        reachEnd();
        showStatus();
    } else if (played % STATUS_EVERY == 0) {
        showStatus();
    }
}

// Runs straight after the last recorded frame, because the hash is comparable only in that state:
// one more frame of play could change it. atEnd_ is never reset, so the verdict stands until the
// panel goes.
void ReplayPanel::reachEnd()
{
    atEnd_ = true;
    pacer_.finish();
    closeButton_->setVisible(true);
    const std::string hash = eng::Digest::hex(stateHash(scene_));
    std::string logged = "replay: the state at the end is " + hash;
    // Without a recorded hash there is nothing to judge, so the line says only that it is the end;
    // the log still gets the computed hash.
    if (recording_.stateHash.empty()) {
        verdict_ = "the end";
    } else if (hash == recording_.stateHash) {
        verdict_ = "the end: matches the recording";
        logged += ", as recorded";
    } else {
        verdict_ = "the end: does not match the recording";
        logged += ", the recording's is " + recording_.stateHash;
    }
    eng::logLine(logged);
}

void ReplayPanel::showStatus()
{
    // At the end the recording's own length is shown, so both clocks read the same.
    const uint64_t played = atEnd_ ? recording_.frames : scene_.getFrameOfPlay();
    std::string text = "REPLAY " + speedText(pacer_.getSpeed()) + "  " + clock(played) + " / " +
                       clock(recording_.frames);
    // The verdict goes before "paused": once the replay is over, the hold no longer matters to the
    // viewer.
    if (atEnd_)
        text += "  " + verdict_;
    else if (pacer_.isHeld())
        text += "  paused";
    status_->setString(text);
    // The caption is what a click will do: ">" while held, "||" while playing.
    pauseButton_->setString(pacer_.isHeld() ? ">" : "||");
}

void ReplayPanel::togglePause()
{
    // Nothing is left to play at the end, so the pause button, Space, P, Enter, Start and A all
    // close the replay there.
    if (atEnd_) {
        close();
        return;
    }
    pacer_.setHeld(!pacer_.isHeld());
    showStatus();
}

void ReplayPanel::stepOnce()
{
    // A step past the end would move the world on from the state that was hashed.
    if (atEnd_) return;
    // Holds first, so a step asked for while playing also pauses the replay.
    pacer_.setHeld(true);
    pacer_.stepOnce();
    showStatus();
}

void ReplayPanel::faster()
{
    pacer_.faster();
    showStatus();
}

void ReplayPanel::close()
{
    scene_.leaveLevel();
}

void ReplayPanel::slower()
{
    pacer_.slower();
    showStatus();
}

// The result says whether the key belongs to the panel. The listener made in initPanel ignores it,
// so it matters only to a direct caller.
bool ReplayPanel::keyPressed(eng::KeyCode key)
{
    switch (key) {
    case eng::KeyCode::Escape: close(); return true;
    case eng::KeyCode::Enter:
    case eng::KeyCode::Space:
    case eng::KeyCode::P: togglePause(); return true;
    case eng::KeyCode::Right: stepOnce(); return true;
    case eng::KeyCode::Up: faster(); return true;
    case eng::KeyCode::Down: slower(); return true;
    default: return false;
    }
}

// The controller's counterpart of keyPressed, with the same methods behind it; the shoulder
// buttons double the D-pad's up and down for the speed.
bool ReplayPanel::buttonPressed(eng::ControllerButton button)
{
    switch (button) {
    case eng::ControllerButton::B: close(); return true;
    case eng::ControllerButton::Start:
    case eng::ControllerButton::A: togglePause(); return true;
    case eng::ControllerButton::DpadRight: stepOnce(); return true;
    case eng::ControllerButton::RightShoulder:
    case eng::ControllerButton::DpadUp: faster(); return true;
    case eng::ControllerButton::LeftShoulder:
    case eng::ControllerButton::DpadDown: slower(); return true;
    default: return false;
    }
}
