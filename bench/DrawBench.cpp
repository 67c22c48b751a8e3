/*
 * Measures what the engine's sprite drawing costs against a minimal GL renderer that draws the
 * same moving discs over the same backdrop. One Scene owns the sprites and movers; SceneFrame and
 * BareFrame both hold a reference to it and read the current positions whenever they draw.
 * TimeFrame moves the scene by one step, draws with one of the two and waits for the GPU, and
 * RunDrawBench alternates them after a warm-up. The figures printed are medians of wall and thread
 * time, their ratio, the draw calls and the mean allocations of the engine's frames.
 */
#include "DrawBench.h"

#include "AllocationCounter.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/OrthographicView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace Bench {
namespace {

using Engine::Affine2D;
using Engine::Color;
using Engine::Vector2;

// Also fixes the size of BareFrame's index buffer and the count in its second draw call, so
// Scene::Movers must hold exactly this many.
constexpr int SpriteCount = 2000;
constexpr int SpritePixels = 40;
constexpr float PixelsPerUnit = 100;
// Drawn by each renderer and thrown away, so that first-use costs stay out of the medians.
constexpr int WarmFrames = 15;
constexpr int MeasuredFrames = 150;

// Positions are in world units and velocities in units per second; Rotation is in degrees, Spin in
// degrees per second, and Sprite is an index into Scene::Sprites.
struct Mover
{
    Vector2 Position;
    Vector2 Velocity;
    float Rotation;
    float Spin;
    int Sprite;
};

// A round critter-like disc: dark rim, coloured body, one highlight.
Engine::Image Disc(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Engine::Image image(SpritePixels, SpritePixels);
    const float centre = SpritePixels / 2.0f;
    for (int y = 0; y < SpritePixels; ++y)
    {
        for (int x = 0; x < SpritePixels; ++x)
        {
            // Measured from the pixel's middle: column 0 gives 0.5 - 20 = -19.5. Pixels further
            // out than 19.5 are left unwritten, those beyond 16.5 form the rim, and the highlight
            // of radius 4 around (-6, -7) reaches at most about 13.2 from the centre, so it stays
            // clear of the rim.
            const float dx = static_cast<float>(x) + 0.5f - centre;
            const float dy = static_cast<float>(y) + 0.5f - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance > centre - 0.5f)
                continue;
            const bool rim = distance > centre - 3.5f;
            const bool shine = std::hypot(dx + 6, dy + 7) < 4;
            if (rim)
                image.SetPixel(x, y, 20, 18, 46, 255);
            else if (shine)
                image.SetPixel(x, y, 255, 255, 255, 255);
            else
                image.SetPixel(x, y, r, g, b, 255);
        }
    }
    return image;
}

Engine::Image Background(int width, int height)
{
    Engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
    {
        // Runs from 0 to just under 1, so the colour goes from (24, 26, 66) towards (54, 66, 126)
        // and the casts to bytes cannot overflow.
        const float t = static_cast<float>(y) / static_cast<float>(height);
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, static_cast<std::uint8_t>(24 + 30 * t), static_cast<std::uint8_t>(26 + 40 * t),
                           static_cast<std::uint8_t>(66 + 60 * t), 255);
    }
    return image;
}

struct Scene
{
    std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    std::shared_ptr<Engine::Sprite> Backdrop;
    std::vector<Mover> Movers;
    Engine::OrthographicView View;

    // Uses a fixed step instead of measured time, so a slow frame does not change the path of the
    // movers. A mover that crosses an edge has its velocity turned round and goes back on the next
    // step; at the top speed of 2.5 units per second it overshoots by at most about 0.042 units.
    void Step()
    {
        const Engine::Rect visible = View.VisibleRect();
        constexpr float dt = 1.0f / 60.0f;
        for (Mover& mover : Movers)
        {
            mover.Position += mover.Velocity * dt;
            mover.Rotation += mover.Spin * dt;
            if (mover.Position.X < visible.X || mover.Position.X > visible.XMax())
                mover.Velocity.X = -mover.Velocity.X;
            if (mover.Position.Y < visible.Y || mover.Position.Y > visible.YMax())
                mover.Velocity.Y = -mover.Velocity.Y;
        }
    }
};

Scene MakeScene(Engine::PixelSize drawable)
{
    Scene scene;
    Engine::AtlasBuilder atlas(256, 2);
    const std::array<std::array<std::uint8_t, 3>, 8> colours{{{255, 138, 43},
                                                              {111, 224, 255},
                                                              {255, 225, 77},
                                                              {120, 220, 110},
                                                              {240, 110, 170},
                                                              {160, 120, 240},
                                                              {90, 150, 255},
                                                              {230, 230, 240}}};
    for (std::size_t i = 0; i < colours.size(); ++i)
        atlas.Add("disc" + std::to_string(i), Disc(colours[i][0], colours[i][1], colours[i][2]), {0.5f, 0.5f},
                  PixelsPerUnit);
    // The discs have to end up on one atlas page, because BareFrame binds the first sprite's page
    // for all of them.
    scene.Sprites = atlas.Build();

    Engine::Image backdrop = Background(drawable.Width, drawable.Height);
    // Both the bare blend function and its shader work with colour already multiplied by alpha.
    backdrop.Premultiply();
    scene.Backdrop = Engine::SpriteOfTexture(Engine::Texture::FromImage(backdrop), false, PixelsPerUnit);

    // The second value is half the view's height: a drawable 1,080 pixels high gives 5.4, thus
    // 10.8 units in all, which is also the height of the backdrop at 100 pixels per unit.
    scene.View = {
        {0, 0}, static_cast<float>(drawable.Height) / PixelsPerUnit / 2, {0, 0, drawable.Width, drawable.Height}};
    const Engine::Rect visible = scene.View.VisibleRect();
    // A fixed seed gives the same field on each run of a build. The draws are taken in the order
    // of the code below, so reordering them or adding one changes the whole field.
    std::mt19937 random(20261228);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < SpriteCount; ++i)
    {
        // Speeds fall between 0.5 and 2.5 units per second and spins between -90 and 90 degrees
        // per second. Sprites are dealt out in turn, so with eight discs mover 9 gets sprite 1.
        const float heading = unit(random) * 360.0f;
        const float speed = 0.5f + 2.0f * unit(random);
        scene.Movers.push_back({{visible.X + unit(random) * visible.Width, visible.Y + unit(random) * visible.Height},
                                Vector2::FromAngle(heading) * speed,
                                unit(random) * 360.0f,
                                (unit(random) - 0.5f) * 180.0f,
                                i % static_cast<int>(scene.Sprites.size())});
    }
    return scene;
}

// The engine's way: a scene object with a sprite renderer for the background and for each mover,
// drawn by the scene renderer through the main camera.
class SceneFrame
{
public:
    SceneFrame(Scene& scene, Engine::Window& window)
        : _scene(scene)
        , _sceneRenderer(_loop, _scenes, window, _renderer)
    {
        // Gives the main camera the same half-height as the scene's view, without which the two
        // renderers would draw the sprites at different sizes.
        Engine::Camera::Main()->SetOrthographicSize(scene.View.OrthographicSize);
        auto backdrop = Engine::SceneObject::Create("backdrop")->AddComponent<Engine::SpriteRenderer>();
        backdrop->SetSprite(scene.Backdrop);
        backdrop->SetSortingLayer(-1);
        for (std::size_t i = 0; i < scene.Movers.size(); ++i)
        {
            auto object = Engine::SceneObject::Create("mover");
            auto sprite = object->AddComponent<Engine::SpriteRenderer>();
            sprite->SetSprite(scene.Sprites[static_cast<std::size_t>(scene.Movers[i].Sprite)]);
            // Spreads the movers over orders 0 to 3, so that movers 0, 4 and 8 share one and
            // neighbours in the list do not. BareFrame draws in list order instead.
            sprite->SetSortingOrder(static_cast<int>(i % 4));
            // Entry i belongs to mover i, so the movers must not be added to, removed or reordered
            // once this object is built.
            _transforms.push_back(&object->Transform());
        }
    }

    // Copies the movers' state into the transforms, then lets the scene renderer draw; the copying
    // is part of the measured cost, as filling the vertices is for BareFrame.
    int Draw()
    {
        for (std::size_t i = 0; i < _scene.Movers.size(); ++i)
        {
            const Mover& mover = _scene.Movers[i];
            _transforms[i]->SetLocalPosition({mover.Position.X, mover.Position.Y, 0});
            _transforms[i]->SetLocalRotation(mover.Rotation);
        }
        _sceneRenderer.DrawCameras();
        return _renderer.Stats().DrawCalls;
    }

private:
    Scene& _scene;
    // Members are built in this order whatever the initialiser list says: the scene manager needs
    // the loop, and the scene renderer needs all three before it.
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager _scenes{_loop};
    Engine::Renderer _renderer;
    Engine::SceneRenderer _sceneRenderer;
    std::vector<Engine::Transform*> _transforms;
};

// The world-to-clip transform comes in as two rows, each dotted with (x, y, 1), so no full matrix
// is needed for flat sprites.
constexpr const char* BareVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec3 uRowX;
uniform vec3 uRowY;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vec3 p = vec3(aPosition, 1.0);
    gl_Position = vec4(dot(uRowX, p), dot(uRowY, p), 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* BareFragmentSource = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main()
{
    outColor = texture(uTexture, vUv) * vColor;
}
)";

// The least GL that draws the same quads: one buffer filled on the CPU, one call per texture.
class BareFrame
{
public:
    explicit BareFrame(Scene& scene)
        : _scene(scene)
        , _program(BareVertexSource, BareFragmentSource)
    {
        glGenVertexArrays(1, &_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        // While bound, the vertex array records the attribute layout, the buffer each attribute
        // reads and the index buffer. Draw therefore only has to bind the array again.
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, X)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, U)));
        glEnableVertexAttribArray(2);
        // Normalised, so a byte of 255 reaches the shader as 1.0 and white leaves the texture's
        // colour as it is.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, Rgba)));
        std::vector<std::uint32_t> indices;
        // One quad more than there are movers, since quad 0 is the backdrop. Quad 1 gets the
        // indices 4, 5, 6, 4, 6, 7. They never change, so they are uploaded once.
        for (std::uint32_t quad = 0; quad <= SpriteCount; ++quad)
            for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(quad * 4 + corner);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        // Room for the backdrop and all movers, so filling the vertices does not reallocate during
        // a frame.
        _vertices.reserve((SpriteCount + 1) * 4);
    }

    ~BareFrame()
    {
        glDeleteBuffers(1, &_indexBuffer);
        glDeleteBuffers(1, &_vertexBuffer);
        glDeleteVertexArrays(1, &_vertexArray);
    }

    int Draw()
    {
        _vertices.clear();
        // The backdrop has to go in first: the draw calls below take the first six indices for it
        // and the rest for the movers, and later quads cover earlier ones.
        AddQuad(*_scene.Backdrop, {}, 0);
        for (const Mover& mover : _scene.Movers)
            AddQuad(*_scene.Sprites[static_cast<std::size_t>(mover.Sprite)], mover.Position, mover.Rotation);

        const Engine::PixelRect& viewport = _scene.View.Viewport;
        // The engine's renderer draws between two bare frames, so all the GL state this one relies
        // on is set again each time.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _program.Use();
        // Clip x is A * x + C * y + Tx and clip y is B * x + D * y + Ty, hence the way the fields
        // are grouped into rows.
        const Affine2D m = _scene.View.WorldToClip();
        glUniform3f(_program.UniformLocation("uRowX"), m.A, m.C, m.Tx);
        glUniform3f(_program.UniformLocation("uRowY"), m.B, m.D, m.Ty);
        glBindVertexArray(_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        // Replaces the whole store each frame, which lets the driver hand out new memory instead
        // of waiting for a draw that still reads the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _scene.Backdrop->Page->Handle());
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glBindTexture(GL_TEXTURE_2D, _scene.Sprites.front()->Page->Handle());
        // With an index buffer bound, the last argument is a byte offset: six indices of four
        // bytes skip the 24 bytes of the backdrop's quad.
        glDrawElements(GL_TRIANGLES, SpriteCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(6 * sizeof(std::uint32_t)));
        glBindVertexArray(0);
        return 2;
    }

private:
    struct Vertex
    {
        float X;
        float Y;
        float U;
        float V;
        std::array<std::uint8_t, 4> Rgba;
    };

    // Turns the sprite's bounds about its origin, then moves them to `position`: at 90 degrees the
    // point (0.2, 0) becomes (0, 0.2) before the move. The corners go round the quad in order, as
    // the index pattern 0, 1, 2, 0, 2, 3 expects; another order would give crossed triangles.
    void AddQuad(const Engine::Sprite& sprite, Vector2 position, float degrees)
    {
        const Engine::Rect bounds = sprite.Bounds();
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        auto corner = [&](float x, float y, float fx, float fy) {
            const Vector2 uv = sprite.UvAt(fx, fy);
            _vertices.push_back({cosine * x - sine * y + position.X,
                                 sine * x + cosine * y + position.Y,
                                 uv.X,
                                 uv.Y,
                                 {255, 255, 255, 255}});
        };
        corner(bounds.X, bounds.Y, 0, 0);
        corner(bounds.XMax(), bounds.Y, 1, 0);
        corner(bounds.XMax(), bounds.YMax(), 1, 1);
        corner(bounds.X, bounds.YMax(), 0, 1);
    }

    Scene& _scene;
    Engine::ShaderProgram _program;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    std::vector<Vertex> _vertices;
};

// The processor time that the calling thread has had, which other work on the machine does not swell.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FrameTime
{
    double Wall;
    // The main thread's own time up to the hand-over to the driver's threads.
    double Cpu;
};

// Times one step of the scene plus one draw, in milliseconds. Each call moves the scene on, so the
// two renderers draw successive moments of the same motion, not the same one.
template <typename Frame>
FrameTime TimeFrame(Scene& scene, Frame& frame)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    scene.Step();
    frame.Draw();
    glFlush();
    // Read after the flush but before glFinish, so that the wait for the drawing to complete
    // counts only in the wall time. That wait also keeps one renderer's unfinished work from
    // running into the other's frame.
    const double cpu = ThreadCpuMs() - cpuStart;
    glFinish();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), cpu};
}

// Takes a copy, so the caller's list keeps its order. For an even count it returns the upper of
// the two middle values: with 150 entries that is index 75. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void RunDrawBench(Engine::Window& window)
{
    // Declared before both renderers, which keep references to it and so must be destroyed first.
    Scene scene = MakeScene(window.DrawableSize());
    SceneFrame renderer(scene, window);
    BareFrame bare(scene);
    for (int i = 0; i < WarmFrames; ++i)
    {
        TimeFrame(scene, renderer);
        TimeFrame(scene, bare);
    }

    // Frame by frame in turn, so that both see the same load on a shared machine.
    std::vector<double> rendererTimes;
    std::vector<double> bareTimes;
    std::vector<double> rendererCpu;
    std::vector<double> bareCpu;
    for (auto* times : {&rendererTimes, &bareTimes, &rendererCpu, &bareCpu})
        times->reserve(MeasuredFrames);
    std::uint64_t allocations = 0;
    for (int i = 0; i < MeasuredFrames; ++i)
    {
        // Spans the engine's frame alone, the scene's step included; the bare frame and the
        // recording of the times fall outside it.
        const std::uint64_t before = AllocationCount();
        const FrameTime ours = TimeFrame(scene, renderer);
        allocations += AllocationCount() - before;
        const FrameTime theirs = TimeFrame(scene, bare);
        rendererTimes.push_back(ours.Wall);
        rendererCpu.push_back(ours.Cpu);
        bareTimes.push_back(theirs.Wall);
        bareCpu.push_back(theirs.Cpu);
    }
    // TimeFrame drops the count that Draw returns, so one more untimed frame is drawn to get it.
    const int drawCalls = renderer.Draw();
    glFinish();

    const double rendererMs = Median(rendererTimes);
    const double bareMs = Median(bareTimes);
    // Above 1 the engine is the slower: 3 ms against 2 ms prints 1.500. Each median is taken over
    // its own list, so the two need not come from the same turn of the loop.
    std::printf("draw_ratio %.3f\n", rendererMs / bareMs);
    std::printf("draw_frame_ms %.3f\n", rendererMs);
    std::printf("draw_bare_frame_ms %.3f\n", bareMs);
    std::printf("draw_cpu_ms %.3f\n", Median(rendererCpu));
    std::printf("draw_bare_cpu_ms %.3f\n", Median(bareCpu));
    std::printf("draw_calls %d\n", drawCalls);
    // A mean, not a median, so that rare allocations still show: 75 over the 150 frames print as
    // 0.50.
    std::printf("draw_allocations_per_frame %.2f\n",
                static_cast<double>(allocations) / static_cast<double>(rendererTimes.size()));
}

} // namespace Bench
