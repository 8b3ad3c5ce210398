#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class GLProgram;

// Draws with the current GL context (ES 2 or desktop GL). A frame visits the
// scene into a render queue, then draws runs of consecutive quads that share
// texture, program (and uniform values) and blend function with one draw
// call each. Design points map onto the Director's visible area.
class GLRenderer : public Renderer {
public:
    // Null (logged) when no usable GL context is current.
    static std::unique_ptr<GLRenderer> create();
    ~GLRenderer() override;

    void drawScene(Scene& scene) override;
    // Draws queued quads over a cleared frame, mapping `visible` (world
    // rectangle) onto the whole drawable.
    void drawQueue(const RenderQueue& queue, const Rect& visible);

    // Figures of the last frame drawn.
    int getDrawCallCount() const override { return drawCalls_; }
    int getQuadCount() const { return quads_; }

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    // The frame just drawn (the back buffer), rows top first, opaque.
    Image readPixels() const;

private:
    GLRenderer() = default;
    bool init();
    struct Batch;
    void drawBatch(const RenderQueue& queue, const Batch& batch);
    void useClip(const RenderQueue& queue, uint32_t clip);
    void useProgram(GLProgram* program);

    RenderQueue queue_;
    RefPtr<GLProgram> spriteProgram_;
    RefPtr<GLProgram> colorProgram_;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t vertexArray_ = 0;
    struct Vertex;
    std::vector<Vertex> vertices_;
    float mvp_[16] = {};
    Rect visible_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::vector<GLProgram*> programsWithMvp_;
    GLProgram* currentProgram_ = nullptr;
    int drawCalls_ = 0;
    int quads_ = 0;
    Color4F clearColor_{0.f, 0.f, 0.f, 1.f};
};

} // namespace eng
