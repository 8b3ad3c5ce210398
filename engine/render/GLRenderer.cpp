/*
 * Turns a scene into GL draw calls in two stages: visiting the scene fills a queue of world-space
 * quads, then drawQueue uploads their vertices together and draws them in runs. init must succeed
 * first, since it makes the standard programs and the index buffer the drawing relies on.
 * drawQueue sets the matrix, visible rectangle and program tracking before its batch loop, and
 * useProgram and useClip read them from there. Queue order is kept, so later quads blend over
 * earlier ones.
 */
#include "engine/render/GLRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace eng {

namespace {

// drawBatch hands these offsets to GL as plain numbers (8 for colour, 12 for texture coordinates),
// so a changed layout has to stop the build.
static_assert(sizeof(V2F_C4B_T2F) == 20, "vertex layout must be packed");
static_assert(offsetof(V2F_C4B_T2F, color) == 8 && offsetof(V2F_C4B_T2F, u) == 12, "vertex layout");

// 16-bit indices address 65536 vertices: 16384 quads per draw call.
constexpr int MAX_QUADS_PER_DRAW = 16384;

} // namespace

// A vertex as the GPU reads it: the quad's vertex and its program value.
struct GLRenderer::Vertex {
    V2F_C4B_T2F vertex;
    float value;
};

struct GLRenderer::Batch {
    size_t first = 0;
    size_t count = 0;
    Texture2D* texture = nullptr;
    GLProgramState* state = nullptr;
    uint32_t uniforms = 0;
    BlendFunc blend{};
    uint32_t clip = 0;

    // The uniform index counts only with a custom program, because addQuad sets it only then. The
    // count limit makes quad 16385 of a run start a new batch, which keeps the indices within 16
    // bits.
    bool accepts(const QuadCommand& q) const
    {
        return q.texture == texture && q.program == state && (!state || q.uniforms == uniforms) &&
               q.blend == blend && q.clip == clip && count < size_t(MAX_QUADS_PER_DRAW);
    }
};

std::unique_ptr<GLRenderer> GLRenderer::create()
{
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->init()) return nullptr;
    return renderer;
}

bool GLRenderer::init()
{
    static_assert(sizeof(Vertex) == 24, "vertex layout must be packed");
    if (!gl::ready()) {
        logError("renderer: no usable GL context is current");
        return false;
    }
    spriteProgram_ = GLProgram::createWithByteArrays(GLProgram::spriteVertexShader(), GLProgram::spriteFragmentShader());
    colorProgram_ = GLProgram::createWithByteArrays(GLProgram::colorVertexShader(), GLProgram::colorFragmentShader());
    if (!spriteProgram_ || !colorProgram_) {
        logError("renderer: the standard programs don't build");
        return false;
    }
    // glUniform calls act on the program in use, so it is bound first. The sampler value then
    // stays in the program object, and drawBatch need not set it again for this program.
    gl::UseProgram(spriteProgram_->getProgram());
    gl::Uniform1i(spriteProgram_->getUniformLocation("u_texture"), 0);

    if (gl::GenVertexArrays) {
        gl::GenVertexArrays(1, &vertexArray_);
        gl::BindVertexArray(vertexArray_);
    }
    gl::GenBuffers(1, &vertexBuffer_);
    gl::GenBuffers(1, &indexBuffer_);
    std::vector<GLushort> indices(size_t(MAX_QUADS_PER_DRAW) * 6);
    for (int q = 0; q < MAX_QUADS_PER_DRAW; ++q) {
        // Two triangles share the edge between corners 1 and 2: quad 1 gives 4, 5, 6 and 6, 5, 7.
        // The last quad, 16383, starts at 65532 and ends at 65535, the largest GLushort.
        const GLushort base = GLushort(q * 4);
        const GLushort quad[6] = {base, GLushort(base + 1), GLushort(base + 2),
                                  GLushort(base + 2), GLushort(base + 1), GLushort(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);
    for (GLuint a : {GLProgram::POSITION, GLProgram::COLOR, GLProgram::TEX_COORD, GLProgram::VALUE})
        gl::EnableVertexAttribArray(a);
    return true;
}

GLRenderer::~GLRenderer()
{
    if (!gl::ready()) return;
    if (vertexBuffer_) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::DeleteBuffers(1, &indexBuffer_);
}

void GLRenderer::drawScene(Scene& scene)
{
    Director* director = Director::getInstance();
    const Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    queue_.clear();
    queue_.setCullRect(visible);
    scene.visit(queue_, AffineTransform::identity(), 0);
    drawQueue(queue_, visible);
}

void GLRenderer::drawQueue(const RenderQueue& queue, const Rect& visible)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    gl::Viewport(0, 0, width, height);
    // glClear respects the scissor box, so a clip left on would keep part of the old frame.
    gl::Disable(GL_SCISSOR_TEST);
    visible_ = visible;
    drawableWidth_ = width;
    drawableHeight_ = height;
    gl::ClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    gl::Clear(GL_COLOR_BUFFER_BIT);

    // Orthographic projection of the visible rectangle, column-major.
    const float l = visible.getMinX(), r = visible.getMaxX(), b = visible.getMinY(), t = visible.getMaxY();
    std::fill(std::begin(mvp_), std::end(mvp_), 0.f);
    // Maps the left edge to -1 and the right edge to 1. With l = 0 and r = 960 the scale is 2/960
    // and the offset in mvp_[12] is -1, so x = 960 gives 2 - 1 = 1. An empty side gives zeros
    // instead of a division by zero.
    mvp_[0] = r > l ? 2.f / (r - l) : 0.f;
    mvp_[5] = t > b ? 2.f / (t - b) : 0.f;
    mvp_[10] = -1.f;
    mvp_[12] = r > l ? -(r + l) / (r - l) : 0.f;
    mvp_[13] = t > b ? -(t + b) / (t - b) : 0.f;
    mvp_[15] = 1.f;
    // The matrix may have changed, so programs need it again this frame. Forgetting the current
    // program forces the first useProgram to bind, whatever was bound in between.
    programsWithMvp_.clear();
    currentProgram_ = nullptr;
    drawCalls_ = 0;

    const std::vector<QuadCommand>& quads = queue.quads();
    quads_ = int(quads.size());
    // An empty queue still gives a cleared frame with zero counts. Past this point the drawBatch
    // after the loop is sure to have at least one quad.
    if (quads.empty()) return;
    vertices_.resize(quads.size() * 4);
    for (size_t i = 0; i < quads.size(); ++i)
        for (int v = 0; v < 4; ++v) vertices_[i * 4 + v] = {quads[i].verts[v], quads[i].programValue};
    if (vertexArray_) gl::BindVertexArray(vertexArray_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl::Enable(GL_BLEND);
    gl::ActiveTexture(GL_TEXTURE0);

    Batch batch;
    for (size_t i = 0; i < quads.size(); ++i) {
        const QuadCommand& q = quads[i];
        if (batch.count && batch.accepts(q)) {
            ++batch.count;
            continue;
        }
        if (batch.count) drawBatch(queue, batch);
        batch = {i, 1, q.texture, q.program, q.uniforms, q.blend, q.clip};
    }
    drawBatch(queue, batch);
    gl::Disable(GL_SCISSOR_TEST);
}

void GLRenderer::useClip(const RenderQueue& queue, uint32_t clip)
{
    if (!clip) {
        gl::Disable(GL_SCISSOR_TEST);
        return;
    }
    // World rectangle to drawable pixels, rounded outwards.
    const Rect& r = queue.clipRects()[clip];
    const float sx = visible_.size.width > 0.f ? float(drawableWidth_) / visible_.size.width : 0.f;
    const float sy = visible_.size.height > 0.f ? float(drawableHeight_) / visible_.size.height : 0.f;
    // World y and scissor y both grow upwards, so nothing is flipped. At 2 pixels a point, a side
    // from 10.25 to 20.25 becomes floor(20.5) = 20 to ceil(40.5) = 41, which keeps partly covered
    // pixels.
    const int x0 = int(std::floor((r.getMinX() - visible_.getMinX()) * sx));
    const int y0 = int(std::floor((r.getMinY() - visible_.getMinY()) * sy));
    const int x1 = int(std::ceil((r.getMaxX() - visible_.getMinX()) * sx));
    const int y1 = int(std::ceil((r.getMaxY() - visible_.getMinY()) * sy));
    gl::Enable(GL_SCISSOR_TEST);
    // A negative size is a GL error that would leave the previous box in force.
    gl::Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void GLRenderer::useProgram(GLProgram* program)
{
    if (program != currentProgram_) {
        gl::UseProgram(program->getProgram());
        currentProgram_ = program;
    }
    // Uniforms live in the program object, so one upload a frame is enough even when batches
    // switch back and forth between programs.
    if (std::find(programsWithMvp_.begin(), programsWithMvp_.end(), program) == programsWithMvp_.end()) {
        gl::UniformMatrix4fv(program->getUniformLocation("u_mvp"), 1, GL_FALSE, mvp_);
        programsWithMvp_.push_back(program);
    }
}

void GLRenderer::drawBatch(const RenderQueue& queue, const Batch& batch)
{
    GLProgram* custom = batch.state ? batch.state->getGLProgram() : nullptr;
    // When a custom program doesn't build, its quads are drawn with a standard program instead of
    // being lost.
    if (custom && custom->ensureBuilt()) {
        useProgram(custom);
        gl::Uniform1i(custom->getUniformLocation("u_texture"), 0);
        // The values come from the queue's snapshot, because batch.state may have changed since
        // its quads were queued.
        for (const UniformValue& u : queue.uniformSnapshots()[batch.uniforms]) {
            const int location = custom->getUniformLocation(u.name);
            if (location < 0) continue;
            switch (u.kind) {
            case UniformValue::Kind::FLOAT: gl::Uniform1f(location, u.f[0]); break;
            case UniformValue::Kind::VEC2: gl::Uniform2f(location, u.f[0], u.f[1]); break;
            case UniformValue::Kind::VEC3: gl::Uniform3f(location, u.f[0], u.f[1], u.f[2]); break;
            case UniformValue::Kind::VEC4: gl::Uniform4f(location, u.f[0], u.f[1], u.f[2], u.f[3]); break;
            case UniformValue::Kind::INT: gl::Uniform1i(location, u.i); break;
            }
        }
    } else {
        useProgram(batch.texture ? spriteProgram_.get() : colorProgram_.get());
    }
    gl::BindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture->getName() : 0);
    gl::BlendFunc(batch.blend.src, batch.blend.dst);
    useClip(queue, batch.clip);

    const size_t stride = sizeof(Vertex);
    // The index buffer always starts at vertex 0, so the attribute pointers move instead: a batch
    // starting at quad 20000 begins at byte 20000 * 4 * 24 = 1920000. One upload can so hold more
    // vertices than 16-bit indices reach.
    const char* base = reinterpret_cast<const char*>(batch.first * 4 * stride);
    gl::VertexAttribPointer(GLProgram::POSITION, 2, GL_FLOAT, GL_FALSE, GLsizei(stride), base);
    gl::VertexAttribPointer(GLProgram::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(stride), base + 8);
    gl::VertexAttribPointer(GLProgram::TEX_COORD, 2, GL_FLOAT, GL_FALSE, GLsizei(stride), base + 12);
    gl::VertexAttribPointer(GLProgram::VALUE, 1, GL_FLOAT, GL_FALSE, GLsizei(stride), base + 20);
    gl::DrawElements(GL_TRIANGLES, GLsizei(batch.count * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
}

// Has to run before the buffers are swapped, as the back buffer's content is undefined afterwards.
// A drawable without area gives an empty image.
Image GLRenderer::readPixels() const
{
    Image image;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    if (width <= 0 || height <= 0) return image;
    std::vector<uint8_t> raw(size_t(width) * height * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.width = width;
    image.height = height;
    image.rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    // GL delivers the bottom row first: with height 3, output row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.rgba.data() + row * y, raw.data() + row * (height - 1 - y), row);
    // Blending writes the alpha channel too, so what was read there says nothing about the
    // visible, opaque picture.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

} // namespace eng
