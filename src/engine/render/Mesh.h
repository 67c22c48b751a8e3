#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct Affine2D;
struct Sprite;

struct MeshVertex
{
    Vector2 Position;
    Vector2 Uv;
    Engine::Color Color = Engine::Color::White();
};

// Triangles built on the CPU before the renderer takes them: sliced and filled images, lines and
// trails. Reused frame to frame, so building keeps its storage once warm.
class MeshBuilder final
{
public:
    void Clear();
    std::uint32_t AddVertex(Vector2 position, Vector2 uv, Color color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Two triangles over corners given counter-clockwise from the bottom left.
    void AddQuad(std::uint32_t bottomLeft, std::uint32_t bottomRight, std::uint32_t topRight, std::uint32_t topLeft);

    std::span<const MeshVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    bool IsEmpty() const { return _indices.empty(); }

private:
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

// Nine patches over `rect` (local units), corners at the sprite's border scaled by `unitsPerPixel`
// and shrunk together where the rectangle is smaller than the two borders. Without a border it is a
// plain quad.
void AppendSliced(MeshBuilder& mesh, const Sprite& sprite, const Rect& rect, const Affine2D& transform, Color color,
                  float unitsPerPixel, bool fillCenter = true);

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial360,
};

// Where a fill starts. Horizontal fills from Left or Right, vertical from Bottom or Top; a radial
// fill starts at the middle of that edge and sweeps round the centre.
enum class FillOrigin
{
    Bottom,
    Right,
    Top,
    Left,
};

struct FillSettings
{
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    // 0 shows nothing, 1 the whole image.
    float Amount = 1;
    bool Clockwise = true;
};

// The part of the sprite over `rect` that `fill` shows, with texture coordinates cut to match.
void AppendFilled(MeshBuilder& mesh, const Sprite& sprite, const Rect& rect, const Affine2D& transform, Color color,
                  const FillSettings& fill);

struct StripPoint
{
    Vector2 Position;
    float Width = 0.1f;
    Engine::Color Color = Engine::Color::White();
};

// A ribbon through the points, `Width` wide at each, as a triangle strip with mitred joins (clamped
// so that sharp turns do not spike). The texture's u runs 0 to 1 along the ribbon and v across it,
// inside the sprite's rectangle when one is given.
void AppendStrip(MeshBuilder& mesh, std::span<const StripPoint> points, const Affine2D& transform,
                 const Sprite* sprite = nullptr);

} // namespace Engine
