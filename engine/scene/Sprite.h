#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Texture2D;
class GLProgramState;

// A textured quad showing a sprite frame (or a whole texture).
class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& file);          // texture cache
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);

    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }

    const BlendFunc& getBlendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

    // Program used to draw; null means the standard textured-sprite program.
    GLProgramState* getGLProgramState() const { return programState_.get(); }
    void setGLProgramState(GLProgramState* state);
    // The value the program reads per quad (QuadCommand::programValue), 0 at first.
    float getProgramValue() const { return programValue_; }
    void setProgramValue(float value) { programValue_ = value; }

    void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) override;
    bool isOffScreen(const RenderQueue& queue, const AffineTransform& transform) override;
    // The quad fills the frame's untrimmed size: inside the content box
    // while that is the size.
    bool drawsWithinContentBox() const override;

protected:
    // Where draw puts the frame's quad, in the sprite's own space.
    Rect quadRect() const;

    Sprite();
    ~Sprite() override;

    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<GLProgramState> programState_;
    float programValue_ = 0.f;
};

} // namespace eng
