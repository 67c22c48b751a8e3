#include "engine/render/Renderer.h"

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

struct Vertex
{
    float X;
    float Y;
    float U;
    float V;
    std::array<std::uint8_t, 4> Tint;
    std::array<std::uint8_t, 4> Flash;
    std::array<std::uint8_t, 4> Effects;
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
    std::uint32_t FirstIndex;
    std::uint32_t IndexCount;
    bool NeedsEffects;
    DrawBounds Bounds;
};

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

// The colour part of a vertex: its tint premultiplied, alpha zeroed when it adds; the flash colour
// times the tint's alpha, with the flash amount; and the effects, x the dissolve amount and y stealth.
struct VertexColors
{
    std::array<std::uint8_t, 4> Tint;
    std::array<std::uint8_t, 4> Flash;
    std::array<std::uint8_t, 4> Effects;
};

// `halvings` is how often the picture drawn was halved as it was read.
VertexColors ColorsOf(const Color& tint, const DrawStyle& style, std::uint8_t halvings = 0)
{
    const MaterialValues& values = style.Values;
    const float alpha = std::clamp(tint.A, 0.0f, 1.0f);
    const bool additive = style.Blend == BlendMode::Additive;
    return {
        {ToByte(tint.R * alpha), ToByte(tint.G * alpha), ToByte(tint.B * alpha),
         additive ? std::uint8_t{0} : ToByte(alpha)},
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

struct Renderer::State
{
    SpriteProgram Plain{PlainVertexSource, PlainFragmentSource};
    SpriteProgram Effects{EffectsVertexSource, EffectsFragmentSource};
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint IndexBuffer = 0;
    std::size_t VertexCapacity = 0;
    std::size_t IndexCapacity = 0;
    std::shared_ptr<Texture> White;

    PassSetup Pass;
    bool InPass = false;
    bool Discarding = false;
    float Seconds = 0;
    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> SourceIndices;
    std::vector<std::uint32_t> Indices;
    std::vector<Item> Items;
    std::vector<SortEntry> Order;
    // The batching of a pass, kept from pass to pass: the batches, each draw's successor in its
    // batch by place in the order, and the order that comes out.
    std::vector<Batch> Batches;
    std::vector<std::uint32_t> NextInBatch;
    std::vector<SortEntry> Batched;
    // Index 0 is "no clip": the pass's viewport.
    std::vector<PixelRect> Clips;
    std::uint32_t CurrentClip = 0;
    RenderStats Stats;

    void Submit(const Texture* texture, std::uint32_t firstIndex, const SortKey& key, const DrawStyle& style,
                const DrawBounds& bounds);
    void SortDraws();
    void UseProgram(const SpriteProgram& program, GLuint texture, float textureWidth, float textureHeight);
    PixelRect ClipToPixels(const Rect& rect) const;
    bool BatchCovers(const Batch& batch, const DrawBounds& bounds) const;
    void GroupIntoBatches();
    void Upload();
    void DrawBatches();
};

Renderer::Renderer()
    : _state(std::make_unique<State>())
{
    State& s = *_state;
    const std::array<std::uint8_t, 16> white{255, 255, 255, 255, 255, 255, 255, 255,
                                             255, 255, 255, 255, 255, 255, 255, 255};
    s.White = Texture::Create(2, 2, white.data());

    glGenVertexArrays(1, &s.VertexArray);
    glGenBuffers(1, &s.VertexBuffer);
    glGenBuffers(1, &s.IndexBuffer);
    glBindVertexArray(s.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.VertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.IndexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, X)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, U)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, Tint)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, Flash)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, Effects)));
    glBindVertexArray(0);

    s.Vertices.reserve(16384);
    s.SourceIndices.reserve(24576);
    s.Indices.reserve(24576);
    s.Items.reserve(4096);
    s.Order.reserve(4096);
    s.Clips.reserve(32);
}

Renderer::~Renderer()
{
    glDeleteBuffers(1, &_state->IndexBuffer);
    glDeleteBuffers(1, &_state->VertexBuffer);
    glDeleteVertexArrays(1, &_state->VertexArray);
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

// `bounds` is what the draw's vertices span, worked out by the caller as it writes them.
void Renderer::State::Submit(const Texture* texture, std::uint32_t firstIndex, const SortKey& key,
                             const DrawStyle& style, const DrawBounds& bounds)
{
    const Texture* source = texture ? texture : White.get();
    Order.push_back(Pack(key, static_cast<std::uint32_t>(Items.size())));
    Items.push_back({source->Handle(), static_cast<float>(source->Width()), static_cast<float>(source->Height()),
                     CurrentClip, firstIndex, static_cast<std::uint32_t>(SourceIndices.size()) - firstIndex,
                     style.Material != MaterialKind::Sprite || style.Values.FlashAmount > 0, bounds});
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
    const VertexColors colors =
        ColorsOf(style.Tint, style, style.Material == MaterialKind::Dissolve ? Halvings(sprite) : 0);
    const auto first = static_cast<std::uint32_t>(s.Vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(s.SourceIndices.size());
    s.Vertices.resize(first + 4);
    Vertex* out = &s.Vertices[first];
    DrawBounds bounds = EmptyBounds();
    auto add = [&](Vector2 p, float fx, float fy) {
        const Vector2 uv = sprite.UvAt(fx, fy);
        *out++ = {p.X, p.Y, uv.X, uv.Y, colors.Tint, colors.Flash, colors.Effects};
        bounds.Add(p);
    };
    add(corners[0], 0, 0);
    add(corners[1], 1, 0);
    add(corners[2], 1, 1);
    add(corners[3], 0, 1);
    s.SourceIndices.resize(firstIndex + 6);
    std::uint32_t* indices = &s.SourceIndices[firstIndex];
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
        *indices++ = first + corner;
    s.Submit(sprite.Page.get(), firstIndex, key, style, bounds);
}

void Renderer::DrawMesh(const Texture* texture, const MeshBuilder& mesh, const DrawStyle& style, const SortKey& key)
{
    if (mesh.IsEmpty())
        return;
    State& s = *_state;
    const auto first = static_cast<std::uint32_t>(s.Vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(s.SourceIndices.size());
    for (const MeshVertex& vertex : mesh.Vertices())
    {
        const VertexColors colors = ColorsOf(vertex.Color * style.Tint, style);
        s.Vertices.push_back({vertex.Position.X, vertex.Position.Y, vertex.Uv.X, vertex.Uv.Y, colors.Tint, colors.Flash,
                              colors.Effects});
    }
    // Only the vertices that its triangles use count towards what the draw spans.
    DrawBounds bounds = EmptyBounds();
    for (std::uint32_t index : mesh.Indices())
    {
        s.SourceIndices.push_back(first + index);
        const Vertex& vertex = s.Vertices[first + index];
        bounds.Add(Vector2{vertex.X, vertex.Y});
    }
    s.Submit(texture, firstIndex, key, style, bounds);
}

void Renderer::State::Upload()
{
    glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
    const std::size_t vertexBytes = Vertices.size() * sizeof(Vertex);
    if (vertexBytes > VertexCapacity)
        VertexCapacity = std::max(vertexBytes, VertexCapacity * 2);
    // Orphaning the store lets the driver hand a fresh one instead of waiting on the last frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), Vertices.data());

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
    const std::size_t indexBytes = Indices.size() * sizeof(std::uint32_t);
    if (indexBytes > IndexCapacity)
        IndexCapacity = std::max(indexBytes, IndexCapacity * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(IndexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), Indices.data());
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

void Renderer::State::DrawBatches()
{
    std::size_t start = 0;
    const SpriteProgram* bound = nullptr;
    GLuint boundTexture = 0;
    std::uint32_t boundClip = UINT32_MAX;
    while (start < Order.size())
    {
        const Item& head = Items[Order[start].Index()];
        std::size_t end = start + 1;
        std::uint32_t count = head.IndexCount;
        bool needsEffects = head.NeedsEffects;
        for (; end < Order.size(); ++end)
        {
            const Item& next = Items[Order[end].Index()];
            if (next.Texture != head.Texture || next.Clip != head.Clip)
                break;
            needsEffects = needsEffects || next.NeedsEffects;
            count += next.IndexCount;
        }
        const SpriteProgram* program = needsEffects ? &Effects : &Plain;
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
        if (head.Clip != boundClip)
        {
            const PixelRect& clip = Clips[head.Clip];
            glScissor(clip.X, clip.Y, clip.Width, clip.Height);
            boundClip = head.Clip;
        }
        // Sorted items' indices were laid out one after another, so a run is one range.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(head.FirstIndex) * sizeof(std::uint32_t)));
        ++Stats.DrawCalls;
        Stats.Triangles += static_cast<int>(count / 3);
        start = end;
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
    s.Indices.clear();
    for (const SortEntry& entry : s.Order)
    {
        Item& item = s.Items[entry.Index()];
        const auto first = static_cast<std::uint32_t>(s.Indices.size());
        s.Indices.insert(s.Indices.end(), s.SourceIndices.begin() + item.FirstIndex,
                         s.SourceIndices.begin() + item.FirstIndex + item.IndexCount);
        item.FirstIndex = first;
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.VertexArray);
    s.Upload();
    {
        // The driver builds and caches its shader variants on the first draws that need them.
        const DriverAllocations driver;
        s.DrawBatches();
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
