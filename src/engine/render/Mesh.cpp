/*
 * Turns sprites and point lists into indexed triangles. The Append functions work out positions in
 * local units, pass them through the transform, and add vertices and then triangles to the
 * caller's MeshBuilder without clearing it, so several shapes can share one mesh. Sliced images
 * and straight fills are made of separate rectangles, radial fills are a fan around the centre,
 * and strips share a pair of vertices at each join. Texture coordinates start as fractions of the
 * sprite, which the sprite maps to its own area.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine {

// Indices handed out earlier mean nothing after this, as numbering starts again from 0.
void MeshBuilder::Clear()
{
    _vertices.clear();
    _indices.clear();
}

// The returned index is the vertex's place in this builder, counting shapes already added;
// triangles must use it rather than a count of their own.
std::uint32_t MeshBuilder::AddVertex(Vector2 position, Vector2 uv, Color color)
{
    _vertices.push_back({position, uv, color});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

// Indices are stored unchecked, so all three must come from AddVertex since the last Clear.
void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void MeshBuilder::AddQuad(std::uint32_t bottomLeft, std::uint32_t bottomRight, std::uint32_t topRight,
                          std::uint32_t topLeft)
{
    // The quad is cut along the diagonal from bottom left to top right, and both halves keep the
    // counter-clockwise order of the corners.
    AddTriangle(bottomLeft, bottomRight, topRight);
    AddTriangle(bottomLeft, topRight, topLeft);
}

namespace {

// Positions along one axis of a sliced image, and the matching fractions of the sprite.
struct SliceStops
{
    std::array<float, 4> Position;
    std::array<float, 4> Fraction;
};

SliceStops Stops(float start, float length, float lowBorder, float highBorder, float spritePixels, float unitsPerPixel)
{
    float low = lowBorder * unitsPerPixel;
    float high = highBorder * unitsPerPixel;
    // Borders too wide for the rectangle shrink by one factor and keep their proportion: 8 and 12
    // units in a length of 10 become 4 and 6, leaving no middle. The second test keeps zero
    // borders out of the division.
    if (low + high > length && low + high > 0)
    {
        const float shrink = length / (low + high);
        low *= shrink;
        high *= shrink;
    }
    // Fractions come from the unshrunk borders, so a squeezed corner still shows its whole
    // artwork. A border of 8 on a sprite 32 pixels wide ends at 0.25.
    const float lowFraction = spritePixels > 0 ? lowBorder / spritePixels : 0;
    const float highFraction = spritePixels > 0 ? highBorder / spritePixels : 0;
    return {{start, start + low, start + length - high, start + length}, {0, lowFraction, 1 - highFraction, 1}};
}

// Each rectangle gets four vertices of its own, because the texture fractions at its corners are
// set independently of its neighbours.
void AddRect(MeshBuilder& mesh, const Sprite& sprite, const Affine2D& transform, Color color, Vector2 min, Vector2 max,
             Vector2 fractionMin, Vector2 fractionMax)
{
    const auto bl = mesh.AddVertex(transform.TransformPoint(min), sprite.UvAt(fractionMin.X, fractionMin.Y), color);
    const auto br =
        mesh.AddVertex(transform.TransformPoint({max.X, min.Y}), sprite.UvAt(fractionMax.X, fractionMin.Y), color);
    const auto tr = mesh.AddVertex(transform.TransformPoint(max), sprite.UvAt(fractionMax.X, fractionMax.Y), color);
    const auto tl =
        mesh.AddVertex(transform.TransformPoint({min.X, max.Y}), sprite.UvAt(fractionMin.X, fractionMax.Y), color);
    mesh.AddQuad(bl, br, tr, tl);
}

// Degrees run counter-clockwise from the positive x axis, with y upwards, matching the cosine and
// sine in PerimeterPoint.
float Angle(FillOrigin origin)
{
    switch (origin)
    {
    case FillOrigin::Bottom: return 270;
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
    }
    return 90;
}

// Where a ray from the centre at `degrees` leaves a box of half-size (halfWidth, halfHeight).
Vector2 PerimeterPoint(float degrees, float halfWidth, float halfHeight)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    // These are the distances along the ray to the vertical and the horizontal sides; the nearer
    // is where it leaves the box. A ray parallel to a side never meets it, hence infinity. For
    // half-sizes 2 and 1 at 45 degrees they are about 2.83 and 1.41, giving the point (1, 1).
    const float tx = std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : INFINITY;
    const float ty = std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : INFINITY;
    const float t = std::min(tx, ty);
    return {dx * t, dy * t};
}

// Builds a fan from the centre through the start point, each corner the sweep passes and the end
// point. Corners need their own vertices, or a triangle would cut straight across them. Expects an
// amount above 0 and at most 1, which AppendFilled ensures.
void AppendRadial(MeshBuilder& mesh, const Sprite& sprite, const Rect& rect, const Affine2D& transform, Color color,
                  const FillSettings& fill, float amount)
{
    const float halfWidth = rect.Width / 2;
    const float halfHeight = rect.Height / 2;
    const Vector2 centre{rect.X + halfWidth, rect.Y + halfHeight};
    const float start = Angle(fill.Origin);
    const float direction = fill.Clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    // The corners that the sweep passes, measured from its start in its own direction.
    std::array<float, 4> corners{};
    const float cornerAngle = std::atan2(halfHeight, halfWidth) * 180.0f / std::numbers::pi_v<float>;
    const std::array<float, 4> absolute{cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    for (std::size_t i = 0; i < 4; ++i)
    {
        // fmod keeps the sign of its input, so negative results are moved up into 0 to 360.
        // Starting at 90 and going clockwise, a corner at 45 becomes 45, while one at 135 becomes
        // -45 and then 315.
        float relative = std::fmod((absolute[i] - start) * direction, 360.0f);
        if (relative < 0)
            relative += 360.0f;
        corners[i] = relative;
    }
    // The fan must meet the corners in sweep order, which depends on the start and direction.
    std::sort(corners.begin(), corners.end());

    auto addPoint = [&](float relative) {
        const Vector2 offset = PerimeterPoint(start + direction * relative, halfWidth, halfHeight);
        const Vector2 local = centre + offset;
        const float fx = rect.Width > 0 ? (local.X - rect.X) / rect.Width : 0;
        const float fy = rect.Height > 0 ? (local.Y - rect.Y) / rect.Height : 0;
        return mesh.AddVertex(transform.TransformPoint(local), sprite.UvAt(fx, fy), color);
    };
    const auto hub = mesh.AddVertex(transform.TransformPoint(centre), sprite.UvAt(0.5f, 0.5f), color);
    auto previous = addPoint(0);
    for (float corner : corners)
    {
        // A corner exactly at the start or the end would repeat that point and add an empty
        // triangle. On a square filled halfway from the top, the sweep is 180, so 45 and 135 are
        // kept and 225 and 315 skipped.
        if (corner <= 0 || corner >= sweep)
            continue;
        const auto next = addPoint(corner);
        mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
    mesh.AddTriangle(hub, previous, addPoint(sweep));
}

} // namespace

void AppendSliced(MeshBuilder& mesh, const Sprite& sprite, const Rect& rect, const Affine2D& transform, Color color,
                  float unitsPerPixel, bool fillCenter)
{
    // Without borders there is no separate centre patch, so fillCenter has no effect here.
    if (sprite.Border.IsEmpty())
    {
        AddRect(mesh, sprite, transform, color, {rect.X, rect.Y}, {rect.XMax(), rect.YMax()}, {0, 0}, {1, 1});
        return;
    }
    const SliceStops x =
        Stops(rect.X, rect.Width, sprite.Border.Left, sprite.Border.Right, sprite.Size.X, unitsPerPixel);
    const SliceStops y =
        Stops(rect.Y, rect.Height, sprite.Border.Bottom, sprite.Border.Top, sprite.Size.Y, unitsPerPixel);
    for (std::size_t row = 0; row < 3; ++row)
    {
        for (std::size_t column = 0; column < 3; ++column)
        {
            if (!fillCenter && row == 1 && column == 1)
                continue;
            // Bands with no extent, from a zero border or from borders that use up the whole
            // length, add no geometry.
            if (x.Position[column + 1] <= x.Position[column] || y.Position[row + 1] <= y.Position[row])
                continue;
            AddRect(mesh, sprite, transform, color, {x.Position[column], y.Position[row]},
                    {x.Position[column + 1], y.Position[row + 1]}, {x.Fraction[column], y.Fraction[row]},
                    {x.Fraction[column + 1], y.Fraction[row + 1]});
        }
    }
}

void AppendFilled(MeshBuilder& mesh, const Sprite& sprite, const Rect& rect, const Affine2D& transform, Color color,
                  const FillSettings& fill)
{
    // Beyond 1, a straight fill would run past the rectangle and the sprite, and a radial one
    // would overlap itself.
    const float amount = std::clamp(fill.Amount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    switch (fill.Method)
    {
    case FillMethod::Horizontal:
    {
        // Any origin but Right fills from the left. An amount of 0.3 from the right covers 0.7 to
        // 1, in both position and texture, so the image is uncovered rather than squeezed.
        const bool fromRight = fill.Origin == FillOrigin::Right;
        const float low = fromRight ? 1 - amount : 0;
        const float high = fromRight ? 1 : amount;
        AddRect(mesh, sprite, transform, color, {rect.X + low * rect.Width, rect.Y},
                {rect.X + high * rect.Width, rect.YMax()}, {low, 0}, {high, 1});
        break;
    }
    case FillMethod::Vertical:
    {
        // Any origin but Top fills from the bottom, including the default Left.
        const bool fromTop = fill.Origin == FillOrigin::Top;
        const float low = fromTop ? 1 - amount : 0;
        const float high = fromTop ? 1 : amount;
        AddRect(mesh, sprite, transform, color, {rect.X, rect.Y + low * rect.Height},
                {rect.XMax(), rect.Y + high * rect.Height}, {0, low}, {1, high});
        break;
    }
    case FillMethod::Radial360: AppendRadial(mesh, sprite, rect, transform, color, fill, amount); break;
    }
}

void AppendStrip(MeshBuilder& mesh, std::span<const StripPoint> points, const Affine2D& transform, const Sprite* sprite)
{
    if (points.size() < 2)
        return;
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const Vector2 step = points[i].Position - points[i - 1].Position;
        total += std::sqrt(step.X * step.X + step.Y * step.Y);
    }
    // The total length divides the distance travelled below, so a strip whose points all coincide
    // must stop here.
    if (total <= 1e-5f)
        return;

    float travelled = 0;
    std::uint32_t previousLeft = 0;
    std::uint32_t previousRight = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // The end points have a segment on one side only; the missing direction stays zero and
        // drops out of the sum.
        const Vector2 incoming = i > 0 ? (points[i].Position - points[i - 1].Position).Normalized() : Vector2{};
        const Vector2 outgoing =
            i + 1 < points.size() ? (points[i + 1].Position - points[i].Position).Normalized() : Vector2{};
        Vector2 tangent = (incoming + outgoing).Normalized();
        // Opposite directions cancel where the ribbon doubles straight back, so the tangent then
        // falls back to a single segment.
        if (tangent == Vector2{})
            tangent = outgoing == Vector2{} ? incoming : outgoing;
        const Vector2 normal{-tangent.Y, tangent.X};
        // Mitre: keep the ribbon's width across each segment, capped at twice the width.
        const Vector2 segment = outgoing == Vector2{} ? incoming : outgoing;
        // This is the cosine of the angle between the join's normal and the segment's, half the
        // turn. A right-angle turn gives about 0.71 and a mitre of 1.41; turns of 120 degrees or
        // more reach the cap of 2.
        const float along = std::abs(normal.X * -segment.Y + normal.Y * segment.X);
        const float mitre = along > 0.5f ? 1.0f / along : 2.0f;
        const Vector2 offset = normal * (points[i].Width * 0.5f * mitre);

        if (i > 0)
        {
            const Vector2 step = points[i].Position - points[i - 1].Position;
            travelled += std::sqrt(step.X * step.X + step.Y * step.Y);
        }
        // Measured by distance, so uneven spacing does not stretch the texture: points at 0, 1 and
        // 4 along a line get 0, 0.25 and 1.
        const float u = travelled / total;
        // The left edge is 1 in sprite fractions but 0 in plain coordinates, so the two cases run
        // across the ribbon in opposite directions.
        const Vector2 uvLeft = sprite ? sprite->UvAt(u, 1) : Vector2{u, 0};
        const Vector2 uvRight = sprite ? sprite->UvAt(u, 0) : Vector2{u, 1};
        const auto left =
            mesh.AddVertex(transform.TransformPoint(points[i].Position + offset), uvLeft, points[i].Color);
        const auto right =
            mesh.AddVertex(transform.TransformPoint(points[i].Position - offset), uvRight, points[i].Color);
        if (i > 0)
            mesh.AddQuad(previousRight, right, left, previousLeft);
        // The next quad reuses this pair, so neighbouring segments meet without a gap.
        previousLeft = left;
        previousRight = right;
    }
}

} // namespace Engine
