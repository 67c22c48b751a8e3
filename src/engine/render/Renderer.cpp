#include "engine/render/Renderer.h"

#include "engine/core/Error.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/Mesh.h"
#include "engine/render/MirroredRect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace Engine {

namespace {

// The plain program's vertex stage: the tint arrives premultiplied, with its alpha already zeroed for
// additive blending, so the texel times the tint is the whole colour.
constexpr const char* PlainVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec3 uRowX;
uniform vec3 uRowY;
out vec2 vUv;
out vec4 vScale;
void main()
{
    vec3 p = vec3(aPosition, 1.0);
    gl_Position = vec4(dot(uRowX, p), dot(uRowY, p), 0.0, 1.0);
    vUv = aUv;
    vScale = aTint;
}
)";

// The flash colour arrives times the tint's alpha, with the flash amount as its alpha. Then
// mix(t * tint, flash * (t * tint).a, amount) is t * vScale + t.a * vFlash, which leaves the
// fragment stage one multiply-add before its effects.
constexpr const char* EffectsVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 aFlash;
layout(location = 4) in vec4 aEffects;
uniform vec3 uRowX;
uniform vec3 uRowY;
out vec2 vUv;
out vec4 vScale;
out vec4 vFlash;
out vec3 vEffects;
void main()
{
    vec3 p = vec3(aPosition, 1.0);
    gl_Position = vec4(dot(uRowX, p), dot(uRowY, p), 0.0, 1.0);
    vUv = aUv;
    float amount = aFlash.a;
    vScale = vec4(aTint.rgb * (1.0 - amount), aTint.a);
    vFlash = vec4(aFlash.rgb * amount, 0.0);
    vEffects = aEffects.xyz;
}
)";

// Tint and texture are premultiplied. The plain program serves every batch without a flashed,
// dissolving or stealthed sprite: a software rasteriser pays for each instruction of the other at
// every pixel, taken or not.
constexpr const char* PlainFragmentSource = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vScale;
out vec4 outColor;
void main()
{
    outColor = texture(uTexture, vUv) * vScale;
}
)";

// Effects: x the dissolve amount, y stealth, z how often the picture was halved as it was read (over
// 255), so that the dissolve's grain follows the picture's own pixels rather than the page's.
constexpr const char* EffectsFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec2 uTextureSize;
uniform float uTime;
in vec2 vUv;
in vec4 vScale;
in vec4 vFlash;
in vec3 vEffects;
out vec4 outColor;

// A hash without sine, which loses its precision on some drivers.
float Hash(vec2 p)
{
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float ValueNoise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x), f.y);
}

void main()
{
    vec4 texel = texture(uTexture, vUv);
    vec4 color = texel * vScale + texel.a * vFlash;
    if (vEffects.x > 0.0)
    {
        vec2 position = vUv * uTextureSize * exp2(floor(vEffects.z * 255.0 + 0.5));
        float noise = ValueNoise(position / 7.0) * 0.7 + ValueNoise(position / 2.5) * 0.3;
        float amount = vEffects.x * 1.05;
        if (noise < amount)
            discard;
        float edge = 1.0 - smoothstep(0.0, 0.07, noise - amount);
        color.rgb = mix(color.rgb, vec3(1.0, 0.54, 0.17) * color.a, edge);
    }
    if (vEffects.y > 0.0)
    {
        float shimmer = 0.5 + 0.5 * sin(uTime * 5.0 + gl_FragCoord.y * 0.15 + gl_FragCoord.x * 0.05);
        color *= 0.25 + 0.15 * shimmer;
    }
    outColor = color;
}
)";

// What the plain program reads of a vertex. A batch without a flashed, dissolving or stealthed draw
// goes to the driver in these, so that its vertex work fetches and carries no colours that the
// program leaves unread.
struct PlainVertex
{
    float X;
    float Y;
    float U;
    float V;
    std::array<std::uint8_t, 4> Tint;
};
static_assert(sizeof(PlainVertex) == 20);

// What the effects program reads besides: the flash colour times the tint's alpha, with the flash
// amount; and the effects, x the dissolve amount, y stealth and z how often the picture was halved
// as it was read. All zeros draw as the plain program does.
struct VertexExtras
{
    std::array<std::uint8_t, 4> Flash;
    std::array<std::uint8_t, 4> Effects;
};

// A vertex of a batch that the effects program draws: the plain part and the extras, 28 bytes.
struct Vertex
{
    PlainVertex Plain;
    VertexExtras Extras;
};
static_assert(sizeof(Vertex) == 28);

// The rectangle that a draw's vertices span in the pass's space.
struct DrawBounds
{
    float MinX;
    float MinY;
    float MaxX;
    float MaxY;

    // Edges that touch count, so that a pixel on a shared edge keeps its order.
    bool Overlaps(const DrawBounds& other) const
    {
        return MinX <= other.MaxX && other.MinX <= MaxX && MinY <= other.MaxY && other.MinY <= MaxY;
    }
    void Add(const DrawBounds& other)
    {
        MinX = std::min(MinX, other.MinX);
        MinY = std::min(MinY, other.MinY);
        MaxX = std::max(MaxX, other.MaxX);
        MaxY = std::max(MaxY, other.MaxY);
    }
    void Add(Vector2 point)
    {
        MinX = std::min(MinX, point.X);
        MinY = std::min(MinY, point.Y);
        MaxX = std::max(MaxX, point.X);
        MaxY = std::max(MaxY, point.Y);
    }
};

DrawBounds EmptyBounds()
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    return {infinity, infinity, -infinity, -infinity};
}

struct Item
{
    GLuint Texture;
    float TextureWidth;
    float TextureHeight;
    std::uint32_t Clip;
    std::uint32_t FirstVertex;
    std::uint32_t VertexCount;
    // Where its vertices' extras start, for a draw that needs the effects program (the others' are
    // zeros).
    std::uint32_t FirstExtras;
    // A mesh's own indices, counted from its first vertex; a quad has none of its own.
    std::uint32_t FirstIndex;
    std::uint32_t IndexCount;
    bool Quad;
    bool NeedsEffects;
    DrawBounds Bounds;
};

// The corners of every quad, in the order of its two triangles.
constexpr std::array<std::uint32_t, 6> QuadCorners{0, 1, 2, 0, 2, 3};

constexpr std::uint32_t EndOfBatch = UINT32_MAX;

// Draws in drawing order that share a texture and a clip and go out in one call, with what they span.
struct Batch
{
    GLuint Texture;
    std::uint32_t Clip;
    DrawBounds Bounds;
    std::uint32_t First;
    std::uint32_t Last;
    // The batch before it of the same texture and clip, EndOfBatch when it is the first.
    std::uint32_t Earlier = EndOfBatch;
};

// Draws in drawing order that share a texture and a clip and go out in one call: their range in the
// order, their program and where their vertices and indices lie in the buffers.
struct Run
{
    std::uint32_t Start;
    std::uint32_t End;
    bool Effects;
    // Quads alone draw from the quad index buffer; a run with a mesh from the pass's own indices.
    bool Quads;
    std::uint32_t FirstVertex;
    std::uint32_t FirstIndex;
    std::uint32_t IndexCount;
};

// A sort key packed into two words so that ordering is two integer compares: layer, order and group
// in the first; inner layer, inner order and the submission sequence (the item's index) in the second.
struct SortEntry
{
    std::uint64_t High;
    std::uint64_t Low;

    std::uint32_t Index() const { return static_cast<std::uint32_t>(Low); }
    friend bool operator<(const SortEntry& a, const SortEntry& b)
    {
        return a.High != b.High ? a.High < b.High : a.Low < b.Low;
    }
};

// Layers and orders are held to 16 bits, offset so that negative ones sort first.
std::uint64_t Biased(int value)
{
    return static_cast<std::uint64_t>(std::clamp(value, -32768, 32767) + 32768);
}

SortEntry Pack(const SortKey& key, std::uint32_t index)
{
    return {Biased(key.Layer) << 48 | Biased(key.Order) << 32 | key.Group,
            Biased(key.InnerLayer) << 48 | Biased(key.InnerOrder) << 32 | index};
}

// The value held to 0..1, times 255, rounded half away from zero as lround rounds it, without the
// library call (twelve of them a draw): the product plus a half is exact in double wherever the half
// decides, so the truncation is the rounding. NaN gives 0, as lround's answer for it converts to.
std::uint8_t ToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(static_cast<double>(value * 255.0f) + 0.5);
}

// The tint of a vertex, premultiplied, its alpha zeroed when it adds.
std::array<std::uint8_t, 4> TintOf(const Color& tint, const DrawStyle& style)
{
    const float alpha = std::clamp(tint.A, 0.0f, 1.0f);
    return {ToByte(tint.R * alpha), ToByte(tint.G * alpha), ToByte(tint.B * alpha),
            style.Blend == BlendMode::Additive ? std::uint8_t{0} : ToByte(alpha)};
}

// Whether a draw needs the effects program.
bool NeedsEffects(const DrawStyle& style)
{
    return style.Material != MaterialKind::Sprite || style.Values.FlashAmount > 0;
}

// `halvings` is how often the picture drawn was halved as it was read.
VertexExtras ExtrasOf(const Color& tint, const DrawStyle& style, std::uint8_t halvings = 0)
{
    const MaterialValues& values = style.Values;
    const float alpha = std::clamp(tint.A, 0.0f, 1.0f);
    return {
        {ToByte(values.FlashColor.R * alpha), ToByte(values.FlashColor.G * alpha), ToByte(values.FlashColor.B * alpha),
         ToByte(values.FlashAmount)},
        {style.Material == MaterialKind::Dissolve ? ToByte(values.DissolveAmount) : std::uint8_t{0},
         style.Material == MaterialKind::Stealth ? std::uint8_t{255} : std::uint8_t{0}, halvings, 0},
    };
}

// How often `sprite`'s picture was halved as it was read: its own width over the page's texels of it.
std::uint8_t Halvings(const Sprite& sprite)
{
    const float texels = sprite.Page ? sprite.Uv.Width * static_cast<float>(sprite.Page->Width()) : 0.0f;
    if (texels <= 0 || sprite.Size.X <= texels)
        return 0;
    return static_cast<std::uint8_t>(std::clamp(std::lround(std::log2(sprite.Size.X / texels)), 0L, 7L));
}

// A sprite program with the places of its uniforms.
struct SpriteProgram
{
    SpriteProgram(const char* vertexSource, const char* fragmentSource)
        : Program(vertexSource, fragmentSource)
    {}

    ShaderProgram Program;
    int RowX = Program.UniformLocation("uRowX");
    int RowY = Program.UniformLocation("uRowY");
    int TextureSize = Program.UniformLocation("uTextureSize");
    int Time = Program.UniformLocation("uTime");
};

} // namespace

// A buffer of vertices of one layout that is written afresh each pass, and the vertex arrays that
// read it: one with the quad indices, one with the pass's own.
struct VertexStream
{
    GLuint Buffer = 0;
    std::size_t Capacity = 0;
    std::array<GLuint, 2> Arrays{};
    std::uint32_t Count = 0;
};

struct Renderer::State
{
    SpriteProgram Plain{PlainVertexSource, PlainFragmentSource};
    SpriteProgram Effects{EffectsVertexSource, EffectsFragmentSource};
    // The plain program's vertices and the effects program's.
    VertexStream PlainStream;
    VertexStream EffectsStream;
    // The indices of quads one after another, written once and grown when a pass holds more.
    GLuint QuadIndexBuffer = 0;
    std::uint32_t QuadCapacity = 0;
    // The indices of the runs that hold a mesh, written each pass that has one.
    GLuint IndexBuffer = 0;
    std::size_t IndexCapacity = 0;
    std::shared_ptr<Texture> White;

    PassSetup Pass;
    bool InPass = false;
    bool Discarding = false;
    float Seconds = 0;
    std::vector<PlainVertex> Vertices;
    std::vector<VertexExtras> Extras;
    std::vector<std::uint32_t> SourceIndices;
    std::vector<std::uint32_t> Indices;
    std::vector<Item> Items;
    std::vector<SortEntry> Order;
    // The batching of a pass, kept from pass to pass: the batches, each draw's successor in its
    // batch by place in the order, and the order that comes out.
    std::vector<Batch> Batches;
    std::vector<std::uint32_t> NextInBatch;
    std::vector<SortEntry> Batched;
    std::vector<Run> Runs;
    // Index 0 is "no clip": the pass's viewport.
    std::vector<PixelRect> Clips;
    std::uint32_t CurrentClip = 0;
    RenderStats Stats;

    void Submit(const Texture* texture, std::uint32_t firstVertex, std::uint32_t firstExtras, std::uint32_t firstIndex,
                bool quad, const SortKey& key, const DrawStyle& style, const DrawBounds& bounds);
    void SortDraws();
    void UseProgram(const SpriteProgram& program, GLuint texture, float textureWidth, float textureHeight);
    PixelRect ClipToPixels(const Rect& rect) const;
    bool BatchCovers(const Batch& batch, const DrawBounds& bounds) const;
    void GroupIntoBatches();
    void PlanRuns();
    void GrowQuadIndices(std::uint32_t quads);
    void WriteStream(VertexStream& stream, bool effects);
    void Upload();
    void DrawRuns();
};

namespace {

void SetUpVertexArray(GLuint array, GLuint buffer, GLuint indices, bool effects)
{
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    const auto stride = static_cast<GLsizei>(effects ? sizeof(Vertex) : sizeof(PlainVertex));
    glEnableVertexAttribArray(0);
    auto place = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, place(offsetof(PlainVertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, place(offsetof(PlainVertex, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, place(offsetof(PlainVertex, Tint)));
    if (!effects)
        return;
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          place(offsetof(Vertex, Extras) + offsetof(VertexExtras, Flash)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          place(offsetof(Vertex, Extras) + offsetof(VertexExtras, Effects)));
}

} // namespace

Renderer::Renderer()
    : _state(std::make_unique<State>())
{
    State& s = *_state;
    const std::array<std::uint8_t, 16> white{255, 255, 255, 255, 255, 255, 255, 255,
                                             255, 255, 255, 255, 255, 255, 255, 255};
    s.White = Texture::Create(2, 2, white.data());

    glGenBuffers(1, &s.QuadIndexBuffer);
    glGenBuffers(1, &s.IndexBuffer);
    for (VertexStream* stream : {&s.PlainStream, &s.EffectsStream})
    {
        glGenBuffers(1, &stream->Buffer);
        glGenVertexArrays(2, stream->Arrays.data());
        const bool effects = stream == &s.EffectsStream;
        SetUpVertexArray(stream->Arrays[0], stream->Buffer, s.QuadIndexBuffer, effects);
        SetUpVertexArray(stream->Arrays[1], stream->Buffer, s.IndexBuffer, effects);
    }
    glBindVertexArray(0);

    s.Vertices.reserve(16384);
    s.Extras.reserve(1024);
    s.SourceIndices.reserve(24576);
    s.Indices.reserve(24576);
    s.Items.reserve(4096);
    s.Order.reserve(4096);
    s.Clips.reserve(32);
}

Renderer::~Renderer()
{
    for (VertexStream* stream : {&_state->PlainStream, &_state->EffectsStream})
    {
        glDeleteVertexArrays(2, stream->Arrays.data());
        glDeleteBuffers(1, &stream->Buffer);
    }
    glDeleteBuffers(1, &_state->IndexBuffer);
    glDeleteBuffers(1, &_state->QuadIndexBuffer);
}

void Renderer::BeginFrame(float seconds)
{
    _state->Seconds = seconds;
    _state->Stats = {};
}

void Renderer::BeginPass(const PassSetup& setup)
{
    State& s = *_state;
    s.Pass = setup;
    s.InPass = true;
    s.Vertices.clear();
    s.Extras.clear();
    s.SourceIndices.clear();
    s.Items.clear();
    s.Order.clear();
    s.Clips.clear();
    s.Clips.push_back(setup.Viewport);
    s.CurrentClip = 0;
}

PixelRect Renderer::State::ClipToPixels(const Rect& rect) const
{
    const Affine2D& m = Pass.ViewToClip;
    const PixelRect& viewport = Pass.Viewport;
    const Vector2 a = m.TransformPoint({rect.X, rect.Y});
    const Vector2 b = m.TransformPoint({rect.XMax(), rect.YMax()});
    auto toPixelX = [&](float clip) { return viewport.X + (clip + 1.0f) * 0.5f * static_cast<float>(viewport.Width); };
    auto toPixelY = [&](float clip) { return viewport.Y + (clip + 1.0f) * 0.5f * static_cast<float>(viewport.Height); };
    const int left = static_cast<int>(std::lround(std::min(toPixelX(a.X), toPixelX(b.X))));
    const int right = static_cast<int>(std::lround(std::max(toPixelX(a.X), toPixelX(b.X))));
    const int bottom = static_cast<int>(std::lround(std::min(toPixelY(a.Y), toPixelY(b.Y))));
    const int top = static_cast<int>(std::lround(std::max(toPixelY(a.Y), toPixelY(b.Y))));
    const int x0 = std::clamp(left, viewport.X, viewport.X + viewport.Width);
    const int x1 = std::clamp(right, viewport.X, viewport.X + viewport.Width);
    const int y0 = std::clamp(bottom, viewport.Y, viewport.Y + viewport.Height);
    const int y1 = std::clamp(top, viewport.Y, viewport.Y + viewport.Height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Renderer::SetClip(const std::optional<Rect>& rect)
{
    State& s = *_state;
    if (!rect)
    {
        s.CurrentClip = 0;
        return;
    }
    const PixelRect pixels = s.ClipToPixels(*rect);
    if (s.Clips[s.CurrentClip] == pixels)
        return;
    s.Clips.push_back(pixels);
    s.CurrentClip = static_cast<std::uint32_t>(s.Clips.size() - 1);
}

// The draw's vertices run from `firstVertex` to the end of the pass's (their extras, when it needs
// the effects program, from `firstExtras`), a mesh's indices from `firstIndex`; `bounds` is what
// the vertices span, worked out by the caller as it writes them.
void Renderer::State::Submit(const Texture* texture, std::uint32_t firstVertex, std::uint32_t firstExtras,
                             std::uint32_t firstIndex, bool quad, const SortKey& key, const DrawStyle& style,
                             const DrawBounds& bounds)
{
    const Texture* source = texture ? texture : White.get();
    const auto indexCount =
        quad ? std::uint32_t{QuadCorners.size()} : static_cast<std::uint32_t>(SourceIndices.size()) - firstIndex;
    Order.push_back(Pack(key, static_cast<std::uint32_t>(Items.size())));
    Items.push_back({source->Handle(), static_cast<float>(source->Width()), static_cast<float>(source->Height()),
                     CurrentClip, firstVertex, static_cast<std::uint32_t>(Vertices.size()) - firstVertex, firstExtras,
                     firstIndex, indexCount, quad, NeedsEffects(style), bounds});
}

void Renderer::DrawSprite(const Sprite& sprite, const Affine2D& transform, const DrawStyle& style, const SortKey& key,
                          bool flipX, bool flipY)
{
    DrawImage(sprite, MirroredRect(sprite.Bounds(), flipX, flipY), transform, style, key);
}

void Renderer::DrawImage(const Sprite& sprite, const Rect& rect, const Affine2D& transform, const DrawStyle& style,
                         const SortKey& key)
{
    DrawQuad(sprite,
             {transform.TransformPoint({rect.X, rect.Y}), transform.TransformPoint({rect.XMax(), rect.Y}),
              transform.TransformPoint({rect.XMax(), rect.YMax()}), transform.TransformPoint({rect.X, rect.YMax()})},
             style, key);
}

void Renderer::DrawQuad(const Sprite& sprite, const std::array<Vector2, 4>& corners, const DrawStyle& style,
                        const SortKey& key)
{
    State& s = *_state;
    const std::array<std::uint8_t, 4> tint = TintOf(style.Tint, style);
    const auto first = static_cast<std::uint32_t>(s.Vertices.size());
    s.Vertices.resize(first + 4);
    PlainVertex* out = &s.Vertices[first];
    DrawBounds bounds = EmptyBounds();
    auto add = [&](Vector2 p, float fx, float fy) {
        const Vector2 uv = sprite.UvAt(fx, fy);
        *out++ = {p.X, p.Y, uv.X, uv.Y, tint};
        bounds.Add(p);
    };
    add(corners[0], 0, 0);
    add(corners[1], 1, 0);
    add(corners[2], 1, 1);
    add(corners[3], 0, 1);
    const auto firstExtras = static_cast<std::uint32_t>(s.Extras.size());
    if (NeedsEffects(style))
        s.Extras.insert(s.Extras.end(), 4,
                        ExtrasOf(style.Tint, style, style.Material == MaterialKind::Dissolve ? Halvings(sprite) : 0));
    s.Submit(sprite.Page.get(), first, firstExtras, 0, true, key, style, bounds);
}

void Renderer::DrawMesh(const Texture* texture, const MeshBuilder& mesh, const DrawStyle& style, const SortKey& key)
{
    if (mesh.IsEmpty())
        return;
    State& s = *_state;
    const auto first = static_cast<std::uint32_t>(s.Vertices.size());
    const auto firstExtras = static_cast<std::uint32_t>(s.Extras.size());
    const auto firstIndex = static_cast<std::uint32_t>(s.SourceIndices.size());
    const bool needsEffects = NeedsEffects(style);
    for (const MeshVertex& vertex : mesh.Vertices())
    {
        const Color tint = vertex.Color * style.Tint;
        s.Vertices.push_back({vertex.Position.X, vertex.Position.Y, vertex.Uv.X, vertex.Uv.Y, TintOf(tint, style)});
        if (needsEffects)
            s.Extras.push_back(ExtrasOf(tint, style));
    }
    // Only the vertices that its triangles use count towards what the draw spans.
    DrawBounds bounds = EmptyBounds();
    for (std::uint32_t index : mesh.Indices())
    {
        s.SourceIndices.push_back(index);
        const PlainVertex& vertex = s.Vertices[first + index];
        bounds.Add(Vector2{vertex.X, vertex.Y});
    }
    s.Submit(texture, first, firstExtras, firstIndex, false, key, style, bounds);
}

// Lays the runs out in the buffers: each run's vertices one after another in its program's stream,
// a run of quads alone starting on a whole quad, so that the shared quad indices reach it; a run with
// a mesh takes indices of its own, the quads' among them.
void Renderer::State::PlanRuns()
{
    Runs.clear();
    Indices.clear();
    PlainStream.Count = 0;
    EffectsStream.Count = 0;
    std::uint32_t quads = 0;
    std::uint32_t start = 0;
    while (start < Order.size())
    {
        const Item& head = Items[Order[start].Index()];
        Run run{start, start, head.NeedsEffects, true, 0, 0, 0};
        std::uint32_t vertices = 0;
        for (; run.End < Order.size(); ++run.End)
        {
            const Item& next = Items[Order[run.End].Index()];
            if (next.Texture != head.Texture || next.Clip != head.Clip)
                break;
            run.Effects = run.Effects || next.NeedsEffects;
            run.Quads = run.Quads && next.Quad;
            run.IndexCount += next.IndexCount;
            vertices += next.VertexCount;
        }
        std::uint32_t& count = run.Effects ? EffectsStream.Count : PlainStream.Count;
        if (run.Quads)
        {
            count = (count + 3) / 4 * 4;
            run.FirstVertex = count;
            run.FirstIndex = count / 4 * QuadCorners.size();
            quads = std::max(quads, (count + vertices) / 4);
        }
        else
        {
            run.FirstVertex = count;
            run.FirstIndex = static_cast<std::uint32_t>(Indices.size());
            std::uint32_t base = count;
            for (std::uint32_t at = run.Start; at < run.End; ++at)
            {
                const Item& item = Items[Order[at].Index()];
                if (item.Quad)
                    for (std::uint32_t corner : QuadCorners)
                        Indices.push_back(base + corner);
                else
                    for (std::uint32_t i = 0; i < item.IndexCount; ++i)
                        Indices.push_back(base + SourceIndices[item.FirstIndex + i]);
                base += item.VertexCount;
            }
        }
        count += vertices;
        Runs.push_back(run);
        start = run.End;
    }
    GrowQuadIndices(quads);
}

void Renderer::State::GrowQuadIndices(std::uint32_t quads)
{
    if (quads <= QuadCapacity)
        return;
    QuadCapacity = std::max({quads, QuadCapacity * 2, std::uint32_t{1024}});
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t{QuadCapacity} * QuadCorners.size());
    for (std::uint32_t quad = 0; quad < QuadCapacity; ++quad)
        for (std::uint32_t corner : QuadCorners)
            indices.push_back(quad * 4 + corner);
    // Written through a binding that no vertex array holds.
    glBindBuffer(GL_COPY_WRITE_BUFFER, QuadIndexBuffer);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

// Writes each of the stream's runs' vertices straight into the buffer, in the runs' order; the gaps
// left to start a run of quads on a whole quad are written as zeros.
void Renderer::State::WriteStream(VertexStream& stream, bool effects)
{
    if (stream.Count == 0)
        return;
    const std::size_t stride = effects ? sizeof(Vertex) : sizeof(PlainVertex);
    const std::size_t bytes = std::size_t{stream.Count} * stride;
    glBindBuffer(GL_ARRAY_BUFFER, stream.Buffer);
    if (bytes > stream.Capacity)
    {
        stream.Capacity = std::max(bytes, stream.Capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.Capacity), nullptr, GL_STREAM_DRAW);
    }
    // The pass's vertices replace the whole store, so the driver need not keep the last pass's.
    auto* out = static_cast<std::byte*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                                                         GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    if (!out)
        throw InvalidOperationError("The vertex buffer could not be mapped");
    std::uint32_t written = 0;
    for (const Run& run : Runs)
    {
        if (run.Effects != effects)
            continue;
        std::memset(out + std::size_t{written} * stride, 0, std::size_t{run.FirstVertex - written} * stride);
        written = run.FirstVertex;
        for (std::uint32_t at = run.Start; at < run.End; ++at)
        {
            const Item& item = Items[Order[at].Index()];
            if (effects)
            {
                auto* to = reinterpret_cast<Vertex*>(out) + written;
                for (std::uint32_t v = 0; v < item.VertexCount; ++v)
                    to[v] = {Vertices[item.FirstVertex + v],
                             item.NeedsEffects ? Extras[item.FirstExtras + v] : VertexExtras{}};
            }
            else
                std::memcpy(reinterpret_cast<PlainVertex*>(out) + written, &Vertices[item.FirstVertex],
                            std::size_t{item.VertexCount} * sizeof(PlainVertex));
            written += item.VertexCount;
        }
    }
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

void Renderer::State::Upload()
{
    WriteStream(PlainStream, false);
    WriteStream(EffectsStream, true);
    if (Indices.empty())
        return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, IndexBuffer);
    const std::size_t indexBytes = Indices.size() * sizeof(std::uint32_t);
    if (indexBytes > IndexCapacity)
    {
        IndexCapacity = std::max(indexBytes, IndexCapacity * 2);
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(IndexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), Indices.data());
}

void Renderer::State::UseProgram(const SpriteProgram& program, GLuint texture, float textureWidth, float textureHeight)
{
    program.Program.Use();
    const Affine2D& m = Pass.ViewToClip;
    glUniform3f(program.RowX, m.A, m.C, m.Tx);
    glUniform3f(program.RowY, m.B, m.D, m.Ty);
    glUniform1f(program.Time, Seconds);
    glUniform2f(program.TextureSize, textureWidth, textureHeight);
    glBindTexture(GL_TEXTURE_2D, texture);
}

bool Renderer::State::BatchCovers(const Batch& batch, const DrawBounds& bounds) const
{
    if (!batch.Bounds.Overlaps(bounds))
        return false;
    for (auto at = batch.First; at != EndOfBatch; at = NextInBatch[at])
        if (Items[Order[at].Index()].Bounds.Overlaps(bounds))
            return true;
    return false;
}

// The draws come in submission order, and a pass holds few distinct keys as a rule (a layer and order
// for each kind of thing on show), so those are sorted alone and the draws dealt out to them in the
// order they came: the same order as a sort by key and submission, in two passes over the draws and
// without the sort's compares. A pass of more keys than that takes the general sort.
void Renderer::State::SortDraws()
{
    if (std::is_sorted(Order.begin(), Order.end()))
        return;
    constexpr std::size_t FewKeys = 16;
    struct Key
    {
        std::uint64_t High;
        std::uint64_t Inner;
        std::uint32_t Count;
        std::uint32_t Start;
    };
    std::array<Key, FewKeys> keys{};
    std::size_t keyCount = 0;
    std::size_t last = 0;
    // The key an entry has, found from the one before it, which it shares as a rule.
    auto find = [&](const SortEntry& entry) -> std::size_t {
        const std::uint64_t inner = entry.Low >> 32;
        if (keyCount > 0 && keys[last].High == entry.High && keys[last].Inner == inner)
            return last;
        for (std::size_t k = 0; k < keyCount; ++k)
            if (keys[k].High == entry.High && keys[k].Inner == inner)
                return last = k;
        return FewKeys;
    };
    for (const SortEntry& entry : Order)
    {
        std::size_t k = find(entry);
        if (k == FewKeys)
        {
            if (keyCount == FewKeys)
            {
                std::sort(Order.begin(), Order.end());
                return;
            }
            k = last = keyCount++;
            keys[k] = {entry.High, entry.Low >> 32, 0, 0};
        }
        ++keys[k].Count;
    }
    // Where each key's draws start once the keys are in order.
    for (std::size_t k = 0; k < keyCount; ++k)
    {
        std::uint32_t start = 0;
        for (std::size_t other = 0; other < keyCount; ++other)
        {
            const bool before =
                keys[other].High != keys[k].High ? keys[other].High < keys[k].High : keys[other].Inner < keys[k].Inner;
            if (before)
                start += keys[other].Count;
        }
        keys[k].Start = start;
    }
    Batched.resize(Order.size());
    for (const SortEntry& entry : Order)
        Batched[keys[find(entry)].Start++] = entry;
    Order.swap(Batched);
}

// Draws that cover no pixel in common look the same in either order, so each draw joins the earliest
// batch of its texture and clip that no later batch's draws overlap it from; draws that overlap keep
// their order. A screen that alternates icons and labels then costs a call per texture rather than
// one per change.
void Renderer::State::GroupIntoBatches()
{
    Batches.clear();
    NextInBatch.assign(Order.size(), EndOfBatch);
    for (std::uint32_t at = 0; at < Order.size(); ++at)
    {
        const Item& item = Items[Order[at].Index()];
        std::size_t joins = Batches.size();
        for (std::size_t b = Batches.size(); b-- > 0;)
        {
            if (Batches[b].Texture == item.Texture && Batches[b].Clip == item.Clip)
            {
                joins = b;
                // No batch before it could take the draw: what lies between no longer matters.
                if (Batches[b].Earlier == EndOfBatch)
                    break;
            }
            if (BatchCovers(Batches[b], item.Bounds))
                break;
        }
        if (joins == Batches.size())
        {
            std::uint32_t earlier = EndOfBatch;
            for (std::size_t b = Batches.size(); b-- > 0;)
                if (Batches[b].Texture == item.Texture && Batches[b].Clip == item.Clip)
                {
                    earlier = static_cast<std::uint32_t>(b);
                    break;
                }
            Batches.push_back({item.Texture, item.Clip, item.Bounds, at, at, earlier});
            continue;
        }
        Batch& batch = Batches[joins];
        NextInBatch[batch.Last] = at;
        batch.Last = at;
        batch.Bounds.Add(item.Bounds);
    }
    Batched.clear();
    for (const Batch& batch : Batches)
        for (auto at = batch.First; at != EndOfBatch; at = NextInBatch[at])
            Batched.push_back(Order[at]);
    Order.swap(Batched);
}

void Renderer::State::DrawRuns()
{
    const SpriteProgram* bound = nullptr;
    GLuint boundArray = 0;
    GLuint boundTexture = 0;
    std::uint32_t boundClip = UINT32_MAX;
    for (const Run& run : Runs)
    {
        const Item& head = Items[Order[run.Start].Index()];
        const SpriteProgram* program = run.Effects ? &Effects : &Plain;
        if (program != bound)
        {
            UseProgram(*program, head.Texture, head.TextureWidth, head.TextureHeight);
            bound = program;
            boundTexture = head.Texture;
        }
        else if (head.Texture != boundTexture)
        {
            glBindTexture(GL_TEXTURE_2D, head.Texture);
            glUniform2f(program->TextureSize, head.TextureWidth, head.TextureHeight);
            boundTexture = head.Texture;
        }
        const GLuint array = (run.Effects ? EffectsStream : PlainStream).Arrays[run.Quads ? 0 : 1];
        if (array != boundArray)
        {
            glBindVertexArray(array);
            boundArray = array;
        }
        if (head.Clip != boundClip)
        {
            const PixelRect& clip = Clips[head.Clip];
            glScissor(clip.X, clip.Y, clip.Width, clip.Height);
            boundClip = head.Clip;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.IndexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.FirstIndex) * sizeof(std::uint32_t)));
        ++Stats.DrawCalls;
        Stats.Triangles += static_cast<int>(run.IndexCount / 3);
    }
}

void Renderer::EndPass()
{
    State& s = *_state;
    if (!s.InPass)
        return;
    s.InPass = false;
    ++s.Stats.Passes;
    if (s.Discarding)
        return;

    BindRenderTarget(s.Pass.Target);
    const PixelRect& viewport = s.Pass.Viewport;
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    if (s.Pass.Clear)
    {
        const Color& c = *s.Pass.Clear;
        glClearColor(c.R * c.A, c.G * c.A, c.B * c.A, c.A);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (s.Items.empty())
        return;

    s.SortDraws();
    s.GroupIntoBatches();
    s.PlanRuns();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    s.Upload();
    {
        // The driver builds and caches its shader variants on the first draws that need them.
        const DriverAllocations driver;
        s.DrawRuns();
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::SetDiscarding(bool discarding)
{
    _state->Discarding = discarding;
}

const RenderStats& Renderer::Stats() const
{
    return _state->Stats;
}

const std::shared_ptr<Texture>& Renderer::WhiteTexture() const
{
    return _state->White;
}

} // namespace Engine
