/*
 * Checks that a sprite's rate reaches the render queue with that sprite's own quad, although the
 * shader program and its state are shared between sprites. The tests point the FileUtils singleton
 * at the fixtures and the shipped resources before creating anything, since shader and picture are
 * both found through it. A sprite is then visited into a local queue and the queued value is read
 * back.
 */
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Sprite.h"
#include "src/objects/CGLProgram.h"
#include "src/objects/LighterSprite.h"

#include <gtest/gtest.h>

namespace {

void useShippedShaders()
{
    eng::FileUtils::getInstance()->setAssetRoot(QUARVO_FIXTURES "/anim");
    eng::FileUtils::getInstance()->setSearchPaths({QUARVO_SOURCE_DIR "/assets/res"});
}

// The "rate" value queued with the picture's one quad.
float queuedRate(LighterSprite& sprite)
{
    eng::RenderQueue queue;
    sprite.visit(queue, eng::AffineTransform::identity(), 0);
    EXPECT_EQ(queue.quads().size(), 1u);
    // A failed EXPECT does not stop the function, so an empty queue must be caught here before
    // at(0). The -1 matches none of the rates the tests expect.
    return queue.quads().empty() ? -1.f : queue.quads().at(0).programValue;
}

TEST(CGLProgram, SpriteProgramPairsTheStandardVertexShaderWithTheFile)
{
    useShippedShaders();
    auto program = CGLProgram::createForSprite("Shaders/LighterShader.fsh");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->getVertexSource(), eng::GLProgram::spriteVertexShader());
    EXPECT_NE(program->getFragmentSource().find("varying float v_value"), std::string::npos);
}

TEST(LighterSprite, DrawsItsPictureThroughTheSharedProgramWithItsOwnRate)
{
    useShippedShaders();
    auto first = LighterSprite::create("res/avatar/CHAR_1_1.png");
    auto second = LighterSprite::create("res/avatar/CHAR_1_1.png");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->isTouchEnabled());
    ASSERT_TRUE(first->getGLShaderProgram());
    EXPECT_EQ(first->getGLShaderProgram(), second->getGLShaderProgram());
    EXPECT_EQ(first->getVirtualRenderer()->getGLProgramState(), second->getVirtualRenderer()->getGLProgramState());
    EXPECT_EQ(first->getContentSize(), first->getVirtualRenderer()->getContentSize());

    EXPECT_EQ(first->getRate(), 0.f);
    EXPECT_EQ(queuedRate(*first), 0.f);  // the plain picture
    first->setRate(0.35f);
    EXPECT_FLOAT_EQ(queuedRate(*first), 0.35f);
    // Setting 0.35 on the first sprite must leave the second at 0, because they share one program
    // state.
    EXPECT_EQ(queuedRate(*second), 0.f);
}

TEST(LighterSprite, MissingPictureGivesNone)
{
    useShippedShaders();
    EXPECT_FALSE(LighterSprite::create("GUI/none.png"));
}

} // namespace
