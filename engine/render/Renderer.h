#pragma once

namespace eng {

class Scene;

// Draws a scene with the current GL context. The Director calls drawScene
// once per frame when a renderer is installed (never when headless).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void drawScene(Scene& scene) = 0;
    // Draw calls the last drawScene made.
    virtual int getDrawCallCount() const = 0;
};

} // namespace eng
