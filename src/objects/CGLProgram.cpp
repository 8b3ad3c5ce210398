#include "src/objects/CGLProgram.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "src/app/AssetError.h"

eng::RefPtr<CGLProgram> CGLProgram::createWithByteArrays(const std::string& vertexSource,
                                                         const std::string& fragmentSource)
{
    eng::RefPtr<CGLProgram> program(new CGLProgram());
    return program->initWithByteArrays(vertexSource, fragmentSource) ? program : nullptr;
}

eng::RefPtr<CGLProgram> CGLProgram::createForSprite(const std::string& fragmentFile)
{
    std::optional<std::string> source = eng::FileUtils::getInstance()->getContents(fragmentFile, eng::FileUtils::MAX_TEXT_SIZE);
    if (!source) exitOnMissingAsset(fragmentFile);
    return createWithByteArrays(spriteVertexShader(), *source);
}

void SpriteShader::install(eng::Sprite& sprite, const std::string& fragmentFile)
{
    eng::RefPtr<CGLProgram> program = CGLProgram::createForSprite(fragmentFile);
    if (!program) return;
    program_ = program;
    previous_ = sprite.getGLProgramState();
    sprite.setGLProgramState(eng::GLProgramState::create(program_.get()).get());
}

void SpriteShader::prepareDraw(eng::Sprite& sprite, const char* uniform, float value)
{
    if (!program_) return;
    eng::GLProgramState* state = sprite.getGLProgramState();
    if (!state || state->getGLProgram() != program_.get()) {
        sprite.setGLProgramState(eng::GLProgramState::create(program_.get()).get());
        state = sprite.getGLProgramState();
    }
    state->setUniformFloat(uniform, value);
}
