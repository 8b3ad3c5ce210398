/*
 * Builds sprite programs from a fragment file and shares them through one list that holds a
 * program state for each program, found by file name or by program. SpriteShader::install picks
 * the shared program and puts its state on the sprite; prepareDraw, called before each draw, puts
 * that state back if the sprite has another and then passes the value. The list has no lock, so
 * its users must stay on one thread.
 */
#include "src/objects/CGLProgram.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "src/app/AssetError.h"

#include <vector>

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

namespace {

// The program state every sprite drawn with `program` shares.
struct SharedProgram {
    std::string fragmentFile;  // empty for a program made elsewhere
    eng::RefPtr<eng::GLProgramState> state;
};

std::vector<SharedProgram>& sharedPrograms()
{
    // Never destroyed: sprites held by singletons give their states up at exit.
    static auto* programs = new std::vector<SharedProgram>();
    return *programs;
}

eng::GLProgramState* sharedState(CGLProgram* program)
{
    // Searched by program, so that one given through setProgram also gets a single state for its
    // sprites. The returned pointer survives growth of the vector, which moves the references and
    // not the states.
    for (const SharedProgram& shared : sharedPrograms())
        if (shared.state->getGLProgram() == program) return shared.state.get();
    sharedPrograms().push_back({"", eng::GLProgramState::create(program)});
    return sharedPrograms().back().state.get();
}

CGLProgram* sharedProgram(const std::string& fragmentFile)
{
    // The cast holds because both places that add entries are given a CGLProgram.
    for (const SharedProgram& shared : sharedPrograms())
        if (shared.fragmentFile == fragmentFile) return static_cast<CGLProgram*>(shared.state->getGLProgram());
    eng::RefPtr<CGLProgram> program = CGLProgram::createForSprite(fragmentFile);
    // A failed build is not listed, so the next install with this file tries again.
    if (!program) return nullptr;
    sharedPrograms().push_back({fragmentFile, eng::GLProgramState::create(program.get())});
    return program.get();
}

} // namespace

void SpriteShader::install(eng::Sprite& sprite, const std::string& fragmentFile)
{
    CGLProgram* program = sharedProgram(fragmentFile);
    if (!program) return;
    program_ = program;
    previous_ = sprite.getGLProgramState();
    sprite.setGLProgramState(sharedState(program));
}

void SpriteShader::prepareDraw(eng::Sprite& sprite, float value)
{
    if (!program_) return;
    eng::GLProgramState* state = sprite.getGLProgramState();
    if (!state || state->getGLProgram() != program_.get()) sprite.setGLProgramState(sharedState(program_.get()));
    sprite.setProgramValue(value);
}
