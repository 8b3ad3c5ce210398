/*
 * Plays a map file as a level and builds it again when the file changes. build checks the file and
 * hangs a MapWatcher on the new scene, which calls frame on every update; frame calls restart once
 * the modification time differs from the one build noted. restart replaces the scene only when the
 * new one could be built, and otherwise shows the error through the running level's watcher. The
 * scenes hold pointers to their MapPlay, so it must outlive them.
 */
#include "src/app/MapPlay.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/world/MainGameScene.h"
#include "src/world/MapLevel.h"
#include "src/world/MapRules.h"

namespace {

const char* const ERROR_FONT = "fonts/arial.ttf";
constexpr float ERROR_SIZE = 22.f;
constexpr float ERROR_MARGIN = 20.f;
// The dark band under the text, past it on every side.
constexpr float BAND_PADDING = 8.f;
const eng::Color4B BAND_COLOR{0, 0, 0, 170};
// Above everything the level shows, popups included.
constexpr int WATCHER_Z = 1000;

// Looks at the map file for its level every frame, paused or not, and
// shows what is wrong with the file when a change doesn't load.
class MapWatcher : public eng::Node {
public:
    static eng::RefPtr<MapWatcher> create(MapPlay& play)
    {
        eng::RefPtr<MapWatcher> watcher(new MapWatcher(play));
        watcher->scheduleUpdate();
        return watcher;
    }

    void update(float) override { play_.frame(); }

    void show(const std::string& text)
    {
        eng::Director* director = eng::Director::getInstance();
        const eng::Size visible = director->getVisibleSize();
        const eng::Vec2 origin = director->getVisibleOrigin();
        // Label and band are made at the first error and reused after that. If the font can't be
        // loaded nothing is shown, and the next error tries again.
        if (!label_) {
            label_ = eng::Label::createWithTTF("", ERROR_FONT, ERROR_SIZE,
                                               eng::Size(visible.width - 2 * ERROR_MARGIN, 0.f));
            if (!label_) return;
            label_->setTextColor({255, 255, 255, 255});
            label_->setAnchorPoint(eng::Vec2(0.5f, 0.f));
            label_->setPosition(origin + eng::Vec2(visible.width / 2, ERROR_MARGIN));
            band_ = eng::LayerColor::create(BAND_COLOR);
            band_->setPosition(origin + eng::Vec2(0.f, ERROR_MARGIN - BAND_PADDING));
            addChild(band_.get());
            addChild(label_.get());
        }
        label_->setString(text);
        // Has to follow setString, as the band takes its height from the text just set.
        band_->setContentSize(eng::Size(visible.width, label_->getContentSize().height + 2 * BAND_PADDING));
    }

private:
    explicit MapWatcher(MapPlay& play) : play_(play) {}

    MapPlay& play_;
    eng::RefPtr<eng::LayerColor> band_;
    eng::RefPtr<eng::Label> label_;
};

MapWatcher* watcherOf(MainGameScene* scene)
{
    if (!scene) return nullptr;
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren())
        if (auto* watcher = dynamic_cast<MapWatcher*>(child.get())) return watcher;
    return nullptr;
}

} // namespace

eng::RefPtr<MainGameScene> MapPlay::build(std::string& error)
{
    // Noted before the file is read, so a save during loading still shows up as a change later. It
    // is noted for a faulty file too, which is then not tried again until it changes.
    read_ = modified();
    std::optional<MapFile> file = loadMapFile(path_, error);
    if (!file) return nullptr;
    if (const std::vector<MapRules::Fault> faults = MapRules::playFaults(file->map); !faults.empty()) {
        // Only the first fault is reported, to keep the error to one.
        error = path_ + ": " + faults.front().text();
        return nullptr;
    }
    if (file->level.land == 0) {
        error = path_ + ": " + NO_LAND;
        return nullptr;
    }
    // The running level plays on until the new one enters.
    MainGameScene* running = MainGameScene::_instance;
    eng::RefPtr<MainGameScene> scene =
        MainGameScene::createWithMapFile(file->level.land, 0, path_, file->level.goal, MapData{});
    if (scene) {
        scene->setOwnRestart([this] { restart(); });
        scene->addChild(MapWatcher::create(*this).get(), WATCHER_Z);
    } else {
        error = path_ + ": the level can't be built (the log says why)";
    }
    // Done after a failed build as well, because showError finds the watcher through the current
    // scene.
    if (running) running->makeCurrent();
    return scene;
}

void MapPlay::restart()
{
    std::string error;
    eng::RefPtr<MainGameScene> scene = build(error);
    if (!scene) {
        eng::logError(error);
        showError(error);
        return;
    }
    eng::logLine(path_ + ": the level starts again from the file");
    scene->startWithoutBanner();
    eng::Director::getInstance()->replaceScene(scene.get());
}

void MapPlay::frame()
{
    // At 60 frames a second this looks at the file every half second, first at frame 30.
    if (++frames_ % POLL_FRAMES != 0) return;
    // Any difference counts, so putting back an older copy restarts the level too. A deleted file
    // gives no time, which differs once: one failed build, then quiet until the file is back.
    if (modified() != read_) restart();
}

std::optional<std::filesystem::file_time_type> MapPlay::modified() const
{
    std::error_code ec;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path_, ec);
    if (ec) return std::nullopt;
    return time;
}

void MapPlay::showError(const std::string& error)
{
    // Without a running level that has a watcher the text is dropped; restart has already logged
    // the error.
    if (MapWatcher* watcher = watcherOf(MainGameScene::_instance)) watcher->show("The map as it was plays on. " + error);
}
