/*
 * Draws a sprite, or plain white without one, as a simple, sliced or partly filled picture, with
 * optional rounded corners. Draw picks the rectangle through DrawnRect, then either hands the
 * sprite straight to the renderer or builds triangles in the context's mesh and submits them once
 * at the end. Rounded shapes are convex outlines, which lets a linear fill clip them edge by edge
 * and a simple fan triangulate them.
 */
#include "engine/ui/Image.h"

#include "engine/core/Numbers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::Ui {

namespace {

// Ten segments take eleven points, so an uncut rounded outline has 44.
constexpr int SegmentsPerCorner = 10;

Sprite WhiteSprite(const Renderer& renderer)
{
    Sprite sprite;
    sprite.Page = renderer.WhiteTexture();
    sprite.Uv = {0, 0, 1, 1};
    sprite.Size = {1, 1};
    sprite.PixelsPerUnit = 1;
    return sprite;
}

// Keeps the part of a convex polygon inside `rect`.
std::vector<Vector2> ClipTo(std::vector<Vector2> polygon, const Rect& rect)
{
    // One pass per side of the rectangle: points inside are kept, and a crossing point is added
    // wherever an edge changes sides. Each pass works on the result of the one before, and an
    // empty polygon stays empty.
    auto clipEdge = [&](auto inside, auto cross) {
        std::vector<Vector2> out;
        for (std::size_t i = 0; i < polygon.size(); ++i)
        {
            const Vector2 a = polygon[i];
            const Vector2 b = polygon[(i + 1) % polygon.size()];
            const bool aIn = inside(a);
            const bool bIn = inside(b);
            if (aIn)
                out.push_back(a);
            if (aIn != bIn)
                out.push_back(cross(a, b));
        }
        polygon = std::move(out);
    };
    auto atX = [](float x) {
        // Called only when a and b lie on different sides of the line, so their X differ and the
        // division is by a non-zero number. The same holds for Y below.
        return [x](Vector2 a, Vector2 b) { return Vector2{x, a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X)}; };
    };
    auto atY = [](float y) {
        return [y](Vector2 a, Vector2 b) { return Vector2{a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y), y}; };
    };
    clipEdge([&](Vector2 p) { return p.X >= rect.X; }, atX(rect.X));
    clipEdge([&](Vector2 p) { return p.X <= rect.XMax(); }, atX(rect.XMax()));
    clipEdge([&](Vector2 p) { return p.Y >= rect.Y; }, atY(rect.Y));
    clipEdge([&](Vector2 p) { return p.Y <= rect.YMax(); }, atY(rect.YMax()));
    return polygon;
}

// The part of the rectangle that a horizontal or vertical fill shows, or nothing for other
// methods, which Draw passes to AppendFilled.
std::optional<Rect> LinearCut(const Rect& rect, const FillSettings& fill)
{
    const float amount = Clamp01(fill.Amount);
    if (fill.Method == FillMethod::Horizontal)
    {
        const float width = rect.Width * amount;
        // A quarter fill of a 200 wide rectangle is 50 wide; from the right it starts at XMax -
        // 50, from any other origin at the left edge.
        const float x = fill.Origin == FillOrigin::Right ? rect.XMax() - width : rect.X;
        return Rect{x, rect.Y, width, rect.Height};
    }
    if (fill.Method == FillMethod::Vertical)
    {
        const float height = rect.Height * amount;
        const float y = fill.Origin == FillOrigin::Top ? rect.YMax() - height : rect.Y;
        return Rect{rect.X, y, rect.Width, height};
    }
    return std::nullopt;
}

} // namespace

void Image::SetSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    if (sprite == _sprite)
        return;
    _sprite = std::move(sprite);
    UiLayout::MarkChanged(*this);
}

void Image::SetFillAmount(float amount)
{
    // The layout is not told, since the preferred size depends on the sprite alone.
    _fill.Amount = Clamp01(amount);
}

float Image::PreferredSize(int axis) const
{
    if (!_sprite || _sprite->PixelsPerUnit <= 0)
        return -1.0f;
    return (axis == 0 ? _sprite->Size.X : _sprite->Size.Y) / _sprite->PixelsPerUnit;
}

Engine::Rect Image::DrawnRect() const
{
    Engine::Rect rect = ElementRect().LocalRect();
    // A sliced image takes the whole rectangle even when asked to keep its aspect, and a sprite
    // without a size has no aspect to keep.
    if (!_keepAspect || !_sprite || _kind == Kind::Sliced || _sprite->Size.X <= 0 || _sprite->Size.Y <= 0)
        return rect;
    const float aspect = _sprite->Size.X / _sprite->Size.Y;
    Vector2 size = rect.Size();
    // Shrinks the side that is too long: a 200x100 sprite (aspect 2) in a 300x100 rectangle has 3
    // > 2, so the width becomes 200. The tiny minimum avoids dividing by a zero height.
    if (size.X / std::max(size.Y, 1e-6f) > aspect)
        size.X = size.Y * aspect;
    else
        size.Y = size.X / aspect;
    return Rect::FromCenter(rect.Center(), size);
}

void Image::AppendRounded(MeshBuilder& mesh, const Engine::Sprite& sprite, const Engine::Rect& rect,
                          const Affine2D& transform, Engine::Color color, std::optional<Engine::Rect> cut) const
{
    // Half the shorter side is the limit, or opposite corners would overlap: a radius of 30 on a
    // 100x40 rectangle becomes 20.
    const float radius = std::min({_cornerRadius, rect.Width * 0.5f, rect.Height * 0.5f});
    std::vector<Vector2> outline;
    // The order must match the angles below: starting at the low-Y right corner, each arc spans
    // the next 90 degrees from -90, so the outline runs round once without crossing itself.
    const Vector2 centres[4] = {{rect.XMax() - radius, rect.Y + radius},
                                {rect.XMax() - radius, rect.YMax() - radius},
                                {rect.X + radius, rect.YMax() - radius},
                                {rect.X + radius, rect.Y + radius}};
    for (int corner = 0; corner < 4; ++corner)
    {
        const float from = -90.0f + 90.0f * static_cast<float>(corner);
        for (int step = 0; step <= SegmentsPerCorner; ++step)
        {
            const float degrees = from + 90.0f * static_cast<float>(step) / SegmentsPerCorner;
            outline.push_back(centres[corner] + Vector2::FromAngle(degrees) * radius);
        }
    }
    if (cut)
        outline = ClipTo(std::move(outline), *cut);
    // The cut may leave nothing with an area.
    if (outline.size() < 3)
        return;
    auto vertex = [&](Vector2 point) {
        // Measured against the whole rectangle, not the cut, so a partial fill reveals part of the
        // sprite instead of squeezing all of it in.
        const float u = rect.Width > 0 ? (point.X - rect.X) / rect.Width : 0.0f;
        const float v = rect.Height > 0 ? (point.Y - rect.Y) / rect.Height : 0.0f;
        return mesh.AddVertex(transform.TransformPoint(point), sprite.UvAt(u, v), color);
    };
    // A fan from the first point covers the shape only because it is convex; n points give n - 2
    // triangles.
    const auto first = vertex(outline[0]);
    auto previous = vertex(outline[1]);
    for (std::size_t i = 2; i < outline.size(); ++i)
    {
        const auto next = vertex(outline[i]);
        mesh.AddTriangle(first, previous, next);
        previous = next;
    }
}

void Image::Draw(UiDrawContext& context)
{
    const Engine::Color color = DrawColor(context);
    if (color.A <= 0.0f)
        return;
    // Kept in a local because `sprite` below may refer to it until the end of the draw.
    const Engine::Sprite white = WhiteSprite(context.Renderer);
    const Engine::Sprite& sprite = _sprite ? *_sprite : white;
    const Engine::Rect rect = DrawnRect();
    const Affine2D transform = Owner().Transform().LocalToWorld();
    DrawStyle style;
    const SortKey& key = context.Key;
    auto& mesh = context.Mesh;
    // The mesh comes with the context and may still hold earlier triangles.
    mesh.Clear();
    const bool rounded = _cornerRadius > 0.0f;
    switch (_kind)
    {
    case Kind::Simple:
        if (!rounded)
        {
            // Here the colour travels as the style's tint; the mesh paths put it into their
            // vertices instead and leave the style alone.
            style.Tint = color;
            context.Renderer.DrawImage(sprite, rect, transform, style, key);
            return;
        }
        AppendRounded(mesh, sprite, rect, transform, color, std::nullopt);
        break;
    case Kind::Sliced:
        // Units per sprite pixel: 100 pixels per unit with a multiplier of 2 gives 0.005, so a
        // larger multiplier makes the borders thinner.
        AppendSliced(mesh, sprite, rect, transform, color,
                     1.0f / std::max(sprite.PixelsPerUnit * _pixelsPerUnitMultiplier, 1e-6f));
        break;
    case Kind::Filled:
        if (_fill.Amount <= 0.0f)
            return;
        if (auto cut = LinearCut(rect, _fill); cut && rounded)
            AppendRounded(mesh, sprite, rect, transform, color, cut);
        else
            AppendFilled(mesh, sprite, rect, transform, color, _fill);
        break;
    }
    if (!mesh.IsEmpty())
        context.Renderer.DrawMesh(sprite.Page.get(), mesh, style, key);
}

} // namespace Engine::Ui
