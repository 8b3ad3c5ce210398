#pragma once

#include "engine/widgets/ImageView.h"
#include "src/objects/CGLProgram.h"

#include <string>

// A picture that can be brightened: drawn through "Shaders/LighterShader.fsh"
// with its "rate" as the program's value (0 the plain picture, larger values brighter).
class LighterSprite : public eng::ImageView {
public:
    // Null when the picture can't be loaded.
    static eng::RefPtr<LighterSprite> create(const std::string& imageFile);
    bool initWithFile(const std::string& file) override;

    virtual CGLProgram* getGLShaderProgram() const { return shader_.getProgram(); }
    virtual void setGLShaderProgram(CGLProgram* program) { shader_.setProgram(program); }

    // Installs the lighter program on the picture.
    void setShader();
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

    void visit(eng::RenderQueue& queue, const eng::AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    LighterSprite() = default;

private:
    SpriteShader shader_;
    float rate_ = 0.f;
};
