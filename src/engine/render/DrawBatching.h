#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine::Batching {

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

inline DrawBounds EmptyBounds()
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
inline std::uint64_t Biased(int value)
{
    return static_cast<std::uint64_t>(std::clamp(value, -32768, 32767) + 32768);
}

// In line: every draw of a pass is packed as it is submitted.
inline SortEntry Pack(const SortKey& key, std::uint32_t index)
{
    return {Biased(key.Layer) << 48 | Biased(key.Order) << 32 | key.Group,
            Biased(key.InnerLayer) << 48 | Biased(key.InnerOrder) << 32 | index};
}

// Puts a pass's draws in order and deals them out to batches; its storage is kept from pass to pass.
class DrawBatcher final
{
public:
    void SortDraws(std::vector<SortEntry>& order);
    void GroupIntoBatches(std::vector<SortEntry>& order, const std::vector<Item>& items);

private:
    bool BatchCovers(const Batch& batch, const DrawBounds& bounds, const std::vector<SortEntry>& order,
                     const std::vector<Item>& items) const;

    // The batching of a pass, kept from pass to pass: the batches, each draw's successor in its
    // batch by place in the order, and the order that comes out.
    std::vector<Batch> Batches;
    std::vector<std::uint32_t> NextInBatch;
    std::vector<SortEntry> Batched;
    // Which of a pass's few keys each of its draws has, as the sort found them.
    std::vector<std::uint8_t> KeyOf;
};

} // namespace Engine::Batching
