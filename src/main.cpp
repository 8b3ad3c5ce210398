#include "engine/platform/Application.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// An empty screen in one colour.
class PlainApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        eng::Director* director = eng::Director::getInstance();
        director->setDesignResolutionSize(1136.f, 640.f);
        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(eng::Color4B{53, 30, 95, 255}).get());
        director->runWithScene(scene.get());
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    eng::LaunchOptions options;
    if (!options.parse(argc, argv)) return 2;
    PlainApplication app;
    return eng::runApplication(app, options);
}
