// quarvo-demo: one screen of what the engine draws - a colour layer, sprites
// from an atlas (trimmed, rotated, flipped, faded, turned), labels with
// outline, shadow and glow, and a sprite with a shader of its own.
//
//   quarvo-demo [--frames N] [--window WxH] [--screenshot FILE.png]

#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace eng;

constexpr Color3B PURPLE{53, 30, 95};

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->setDesignResolutionSize(1136.f, 640.f);
        FileUtils::getInstance()->setAssetRoot(QUARVO_DEMO_ASSETS);
        if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas2.plist")) return false;
        RefPtr<Scene> scene = Scene::create();
        if (!build(*scene)) return false;
        director->runWithScene(scene.get());
        return true;
    }

private:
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
        if (!flipped || !faded || !turned) return false;
        flipped->setFlippedX(true);
        faded->setOpacity(128);
        turned->setRotation(90);  // clockwise: the magenta end points up

        // A white frame through a shader that pulls it to cyan.
        RefPtr<Sprite> tinted = framed(scene, "white.png", 900, 500, 4);
        std::optional<std::string> source = FileUtils::getInstance()->getContents("Shaders/Tint.fsh");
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
        title->enableShadow(Color4B{0, 0, 0, 255}, Size(2, -2));
        title->enableGlow(Color4B{PURPLE.r, PURPLE.g, PURPLE.b, 255});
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
    LaunchOptions options;
    if (!options.parse(argc, argv)) return 2;
    DemoApplication app;
    return runApplication(app, options);
}
