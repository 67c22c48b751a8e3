#include "engine/render/Renderer.h"

#include "engine/core/Error.h"
#include "engine/render/DrawBatching.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/Mesh.h"
#include "engine/render/MirroredRect.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePrograms.h"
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

using namespace Batching;

namespace {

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

// The corners of every quad, in the order of its two triangles.
constexpr std::array<std::uint32_t, 6> QuadCorners{0, 1, 2, 0, 2, 3};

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
    // The pass's vertices are the first VertexCount of these, which keep their size from pass to
    // pass, so that a draw writes its own in place.
    std::vector<PlainVertex> Vertices;
    std::uint32_t VertexCount = 0;
    std::vector<VertexExtras> Extras;
    std::vector<std::uint32_t> SourceIndices;
    std::vector<std::uint32_t> Indices;
    std::vector<Item> Items;
    std::vector<SortEntry> Order;
    Batching::DrawBatcher Batcher;
    std::vector<Run> Runs;
    // Index 0 is "no clip": the pass's viewport.
    std::vector<PixelRect> Clips;
    std::uint32_t CurrentClip = 0;
    RenderStats Stats;

    // Room for `count` more vertices of the pass, to be written.
    PlainVertex* AddVertices(std::uint32_t count)
    {
        const std::size_t needed = std::size_t{VertexCount} + count;
        if (needed > Vertices.size())
            Vertices.resize(std::max(needed, Vertices.size() * 2));
        PlainVertex* added = Vertices.data() + VertexCount;
        VertexCount += count;
        return added;
    }
    void Submit(const Texture* texture, std::uint32_t firstVertex, std::uint32_t firstExtras, std::uint32_t firstIndex,
                bool quad, const SortKey& key, const DrawStyle& style, const DrawBounds& bounds);
    void UseProgram(const SpriteProgram& program, GLuint texture, float textureWidth, float textureHeight);
    PixelRect ClipToPixels(const Rect& rect) const;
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
    s.VertexCount = 0;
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
    // Filled where they lie rather than copied in whole from a value put together beside them, whose
    // pieces the copy's wider reads would wait on.
    const SortEntry entry = Pack(key, static_cast<std::uint32_t>(Items.size()));
    SortEntry& order = Order.emplace_back();
    order.High = entry.High;
    order.Low = entry.Low;
    Item& item = Items.emplace_back();
    item.Texture = source->Handle();
    item.TextureWidth = static_cast<float>(source->Width());
    item.TextureHeight = static_cast<float>(source->Height());
    item.Clip = CurrentClip;
    item.FirstVertex = firstVertex;
    item.VertexCount = VertexCount - firstVertex;
    item.FirstExtras = firstExtras;
    item.FirstIndex = firstIndex;
    item.IndexCount = indexCount;
    item.Quad = quad;
    item.NeedsEffects = NeedsEffects(style);
    item.Bounds = bounds;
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
    const std::uint32_t first = s.VertexCount;
    PlainVertex* out = s.AddVertices(4);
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
    const std::uint32_t first = s.VertexCount;
    const auto firstExtras = static_cast<std::uint32_t>(s.Extras.size());
    const auto firstIndex = static_cast<std::uint32_t>(s.SourceIndices.size());
    const bool needsEffects = NeedsEffects(style);
    PlainVertex* out = s.AddVertices(static_cast<std::uint32_t>(mesh.Vertices().size()));
    for (const MeshVertex& vertex : mesh.Vertices())
    {
        const Color tint = vertex.Color * style.Tint;
        *out++ = {vertex.Position.X, vertex.Position.Y, vertex.Uv.X, vertex.Uv.Y, TintOf(tint, style)};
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
            else if (item.Quad)
                // A quad's four vertices in a copy of known size, which goes in line.
                std::memcpy(reinterpret_cast<PlainVertex*>(out) + written, &Vertices[item.FirstVertex],
                            4 * sizeof(PlainVertex));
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

    s.Batcher.SortDraws(s.Order);
    s.Batcher.GroupIntoBatches(s.Order, s.Items);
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
