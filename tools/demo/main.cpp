// quarvo-demo: one screen of what the engine draws - a colour layer, sprites
// from an atlas (trimmed, rotated, flipped, faded, turned), labels with
// outline, shadow and glow, and a sprite with a shader of its own. With
// --widgets, the widget screen instead: every widget in its states, the
// interface motions and a popup.
//
//   quarvo-demo [--widgets [--popup] [--focus]] [--frames N] [--window WxH] [--screenshot FILE.png]

#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tools/demo/WidgetDemo.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace eng;

constexpr Color3B PURPLE{53, 30, 95};

const char* const USAGE =
    "usage: quarvo-demo [--widgets [--popup] [--focus]] [--frames N] [--window WxH] [--screenshot FILE.png]\n"
    "  --widgets     the widget screen: every widget in its states, the motions, a popup\n"
    "  --popup       with --widgets: open the popup at the start\n"
    "  --focus       with --widgets: show the keyboard focus at the start\n"
    "  --frames N    stop after N frames\n"
    "  --window WxH  window size in pixels (default 1136x640)\n"
    "  --screenshot FILE.png  after --frames N (30 by default) write the last frame and quit\n";

// The widget screen, on the game's own pictures and fonts.
class WidgetDemoApplication : public Application {
public:
    explicit WidgetDemoApplication(const WidgetDemoOptions& options) : options_(options) {}
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        // Set before the scene is built, because the popup centres its panel on the visible size.
        director->setDesignResolutionSize(1136.f, 640.f);
        // The root and the search path must be in place before createWidgetDemo, whose asset check
        // looks up names such as "GUI/btn.png" without the "res" in front.
        FileUtils::getInstance()->setAssetRoot(QUARVO_ASSET_ROOT);
        FileUtils::getInstance()->setSearchPaths({"res"});
        RefPtr<SceneDisplay> scene = createWidgetDemo(options_);
        // createWidgetDemo has already logged which asset is at fault, so nothing more is printed
        // here.
        if (!scene) return false;
        director->runWithScene(scene.get());
        return true;
    }

private:
    WidgetDemoOptions options_;
};

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(1136.f, 640.f);
        FileUtils::getInstance()->setAssetRoot(QUARVO_DEMO_ASSETS);
        // The frames must be in the cache before build runs, since framed looks them up by name.
        if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist")) return false;
        RefPtr<Scene> scene = Scene::create();
        if (!build(*scene)) return false;
        director->runWithScene(scene.get());
        return true;
    }

private:
    // Gives null for an unknown frame before touching the parent, and build turns that into a
    // failed start. The parent keeps the sprite, so a caller with nothing more to set can just
    // test the result.
    static RefPtr<Sprite> framed(Node& parent, const char* frame, float x, float y, float scale)
    {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
        if (!s) return nullptr;
        s->setPosition(x, y);
        s->setScale(scale);
        parent.addChild(s.get());
        return s;
    }

    static bool build(Scene& scene)
    {
        scene.addChild(LayerColor::create(Color4B{20, 60, 90, 255}).get());
        RefPtr<LayerColor> panel = LayerColor::create(Color4B{255, 128, 0, 255}, 200, 100);
        panel->setPosition(50, 50);
        scene.addChild(panel.get());

        // One row of atlas frames, drawn at several times their size.
        if (!framed(scene, "red.png", 150, 500, 2) || !framed(scene, "green.png", 300, 500, 2) ||
            !framed(scene, "stripe.png", 450, 500, 3))
            return false;
        RefPtr<Sprite> flipped = framed(scene, "stripe.png", 600, 500, 3);
        RefPtr<Sprite> faded = framed(scene, "red.png", 750, 500, 2);
        RefPtr<Sprite> turned = framed(scene, "stripe.png", 1050, 500, 3);
        // All three are tested together here, before the first of them is changed.
        if (!flipped || !faded || !turned) return false;
        flipped->setFlippedX(true);
        // 128 of 255, about half see-through.
        faded->setOpacity(128);
        turned->setRotation(90);  // clockwise: the magenta end points up

        // A white frame through a shader that pulls it to cyan.
        RefPtr<Sprite> tinted = framed(scene, "white.png", 900, 500, 4);
        std::optional<std::string> source = FileUtils::getInstance()->getContents("Shaders/Tint.fsh");
        // Just the fragment stage comes from the file; the vertex stage is the engine's, so
        // Tint.fsh has to fit what that one passes on. When the file can't be read, tint stays
        // null instead of the empty optional being dereferenced, and the test below covers both
        // cases.
        RefPtr<GLProgramState> tint =
            source ? GLProgramState::create(GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(), *source))
                   : nullptr;
        if (!tinted || !tint) return false;
        tint->setUniformFloat("u_tint", 1.f);
        tinted->setGLProgramState(tint);

        RefPtr<Label> title = Label::createWithTTF("READY", "fonts/DejaVuSansMono-Bold.ttf", 50);
        RefPtr<Label> note = Label::createWithTTF("sprites, frames, shaders and labels from one engine",
                                                  "fonts/DejaVuSansMono-Bold.ttf", 24, Size(420, 0),
                                                  TextHAlignment::CENTER);
        if (!title || !note) return false;
        title->enableOutline(Color4B{PURPLE.r, PURPLE.g, PURPLE.b, 255}, 10);
        // The offset (2, -2) drops the shadow to the right and down, as y runs upwards.
        title->enableShadow(Color4B{0, 0, 0, 255}, Size(2, -2));
        title->enableGlow(Color4B{PURPLE.r, PURPLE.g, PURPLE.b, 255});
        // Half of the 1136 by 640 design size, so the title sits in the middle of the screen.
        title->setPosition(568, 320);
        scene.addChild(title.get());
        note->setTextColor(Color4B{255, 255, 255, 255});
        note->enableShadow(Color4B{0, 0, 0, 200}, Size(2, -2));
        note->setPosition(760, 120);
        scene.addChild(note.get());
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    bool widgets = false;
    WidgetDemoOptions demo;
    // Collects what LaunchOptions is to parse, with the program name first as in argv itself. For
    // "quarvo-demo --widgets --frames 5" it ends up as the name, "--frames" and "5". The pointers
    // are argv's own, which last for the whole run.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Answered inside the loop, before the remaining arguments are looked at, so help is shown
        // even if something later on the line is wrong.
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--widgets")
            widgets = true;
        else if (arg == "--popup")
            demo.openPopup = true;
        else if (arg == "--focus")
            demo.focus = true;
        else
            rest.push_back(argv[i]);
    }
    // Checked after the loop so that the order doesn't matter: "--popup --widgets" is as good as
    // the other way round.
    if (!widgets && (demo.openPopup || demo.focus)) {
        std::fputs("--popup and --focus go with --widgets\n", stderr);
        std::fputs(USAGE, stderr);
        return 2;
    }
    LaunchOptions options;
    // An argument unknown to the loop above is judged here, so a misspelt option ends with
    // whatever parse makes of it, and a refusal exits with 2.
    if (!options.parse(int(rest.size()), rest.data())) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (widgets) {
        // The application lives on this stack frame, so it outlasts the whole of runApplication,
        // whose result becomes the exit code.
        WidgetDemoApplication app(demo);
        return runApplication(app, options);
    }
    DemoApplication app;
    return runApplication(app, options);
}
