/*
 * Draws a dark layer over the view's rectangle with up to two soft-edged holes, and decides by the
 * same holes which touches it takes. The signed distance from a point to a hole's edge serves
 * both: the touch test reads its sign, and the mask bake turns it into coverage. Setting holes
 * marks the mask dirty, and the next visible draw bakes it into a small texture that is stretched
 * over the view. The overlay's alpha stays out of the mask, so a fade needs no new bake.
 */
#include "game/ui/tutorial/TutorialHighlightView.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Quellmark {

namespace {

float Length(Engine::Vector2 v)
{
    return std::sqrt(v.X * v.X + v.Y * v.Y);
}

// Canvas units per texel of the baked mask; its edge is blended by the sampler.
constexpr float MaskTexel = 8.0f;

} // namespace

float SdfMath::Box(Engine::Vector2 p, Engine::Vector2 h)
{
    // Outside, the positive parts of q give the distance to the nearest side or corner; inside,
    // the larger negative part gives the depth. With h = (50, 20), p = (53, 24) gives q = (3, 4)
    // and 5, while p = (40, 0) gives q = (-10, -20) and -10.
    const Engine::Vector2 q{std::abs(p.X) - h.X, std::abs(p.Y) - h.Y};
    return Length({std::max(q.X, 0.0f), std::max(q.Y, 0.0f)}) + std::min(std::max(q.X, q.Y), 0.0f);
}

float SdfMath::RoundedBox(Engine::Vector2 p, Engine::Vector2 h, float radius)
{
    // The radius is held to the shorter half side: h = (50, 20) with radius 30 gives r = 20, a
    // capsule. The box is shrunk by r and r is taken off the distance again, which rounds the
    // corners without moving the sides.
    const float r = std::min(radius, std::min(h.X, h.Y));
    const Engine::Vector2 q{std::abs(p.X) - h.X + r, std::abs(p.Y) - h.Y + r};
    return std::min(std::max(q.X, q.Y), 0.0f) + Length({std::max(q.X, 0.0f), std::max(q.Y, 0.0f)}) - r;
}

float SdfMath::Circle(Engine::Vector2 p, float radius)
{
    return Length(p) - radius;
}

float TutorialHighlightHoleParams::DistanceTo(Engine::Vector2 localPoint) const
{
    const Engine::Vector2 p{localPoint.X - CenterLocal.X, localPoint.Y - CenterLocal.Y};
    // The shape is a whole number kept in a float, so it is split at the halves: 0 is the box, 1
    // the rounded box, 2 and above the circle, whose radius is the half width alone.
    if (Shape < 0.5f)
        return SdfMath::Box(p, HalfExtentsLocal);
    if (Shape < 1.5f)
        return SdfMath::RoundedBox(p, HalfExtentsLocal, CornerRadius);
    return SdfMath::Circle(p, HalfExtentsLocal.X);
}

void TutorialHighlightView::Awake()
{
    Graphic::Awake();
    SetTouchFilter({this, &TutorialHighlightView::TakesTouch});
}

void TutorialHighlightView::SetHole(Engine::Vector2 center, Engine::Vector2 halfExtents, float shape,
                                    float cornerRadius)
{
    _holes[0] = {center, halfExtents, shape, cornerRadius};
    _activeHoleCount = 1;
    _maskDirty = true;
    UpdateMaterial();
}

void TutorialHighlightView::SetHoles(const std::array<TutorialHighlightHoleParams, 2>& holes, std::int32_t count)
{
    _holes[0] = holes[0];
    if (count >= 2)
        _holes[1] = holes[1];
    // A count of zero or less still gives one hole. The second slot then keeps its old values, and
    // the loops over active holes don't reach it.
    _activeHoleCount = count >= 2 ? 2 : 1;
    _maskDirty = true;
    UpdateMaterial();
}

void TutorialHighlightView::SetOverlayAlpha(float alpha)
{
    // The mask stays valid here, since Draw applies the alpha as a tint.
    _overlayAlpha = alpha;
    UpdateMaterial();
}

Engine::Vector2 TutorialHighlightView::HoleCenterLocal() const
{
    return _activeHoleCount > 0 ? _holes[0].CenterLocal : Engine::Vector2{};
}

Engine::Vector2 TutorialHighlightView::HoleSizeLocal() const
{
    return _activeHoleCount > 0 ? _holes[0].HalfExtentsLocal : Engine::Vector2{};
}

float TutorialHighlightView::HoleShape() const
{
    return _activeHoleCount > 0 ? _holes[0].Shape : 0;
}

float TutorialHighlightView::CornerRadius() const
{
    return _activeHoleCount > 0 ? _holes[0].CornerRadius : 0;
}

Engine::SceneObject& TutorialHighlightView::CanvasObject() const
{
    const auto parent = Owner().Parent();
    return parent ? *parent : Owner();
}

void TutorialHighlightView::UpdateMaterial()
{
    const auto rect = ElementRect().LocalRect();
    // At least 1, so that a view without a size doesn't divide by zero.
    const float width = std::max(rect.Width, 1.0f);
    const float height = std::max(rect.Height, 1.0f);
    _material.OverlayColor = {0, 0, 0, _overlayAlpha};
    _material.Softness = DefaultSoftness / width;
    for (std::size_t i = 0; i < 2; ++i)
    {
        // A slot past the active count repeats the first hole.
        const auto& hole = _holes[i < static_cast<std::size_t>(_activeHoleCount) ? i : 0];
        // Taking off the rect's corner makes the centre a fraction of the view: with X = -500 and
        // width 1000, a centre at 0 becomes 0.5.
        _material.HoleCenter[i] = {(hole.CenterLocal.X - rect.X) / width, (hole.CenterLocal.Y - rect.Y) / height};
        _material.HoleSize[i] = {hole.HalfExtentsLocal.X / width, hole.HalfExtentsLocal.Y / height};
        _material.HoleShape[i] = hole.Shape;
        _material.CornerRadius[i] = hole.CornerRadius / width;
    }
    _material.HoleCount = _activeHoleCount;
}

bool TutorialHighlightView::TakesTouch(Engine::Vector2 localPoint) const
{
    if (_overlayAlpha <= 0)
        return false;
    // A point exactly on the edge has distance 0 and is still taken; with no hole set, the whole
    // layer takes touches.
    for (std::int32_t i = 0; i < _activeHoleCount; ++i)
        if (_holes[static_cast<std::size_t>(i)].DistanceTo(localPoint) < 0)
            return false;
    return true;
}

void TutorialHighlightView::BakeMask(int width, int height)
{
    const auto rect = ElementRect().LocalRect();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            // Rows run from the top of the view.
            const Engine::Vector2 point{rect.X + (static_cast<float>(column) + 0.5f) * rect.Width / width,
                                        rect.Y + rect.Height - (static_cast<float>(row) + 0.5f) * rect.Height / height};
            float coverage = 1.0f;
            for (std::int32_t i = 0; i < _activeHoleCount; ++i)
            {
                const float distance = _holes[static_cast<std::size_t>(i)].DistanceTo(point);
                // The edge fades over the softness, half on each side: with 6 units, a distance of
                // -3 gives 0, 0 gives 0.5 and 3 gives 1. The minimum keeps a texel open when
                // either hole opens it.
                coverage = std::min(coverage, std::clamp(distance / DefaultSoftness + 0.5f, 0.0f, 1.0f));
            }
            // Black at full cover, premultiplied: only the alpha carries it.
            pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(column)) *
                       4 +
                   3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    // The texture is kept while its size stays the same, and only its pixels are replaced.
    if (!_mask || _mask->Width() != width || _mask->Height() != height)
        _mask = Engine::Texture::Create(width, height, pixels.data());
    else
        _mask->Update(0, 0, width, height, pixels.data());
}

void TutorialHighlightView::Draw(Engine::Ui::UiDrawContext& context)
{
    const float alpha = _overlayAlpha * context.Alpha;
    if (alpha <= 0)
        return;
    const auto rect = ElementRect().LocalRect();
    // Rounded up, so a width of 1084 gives 136 texels, and never 0, so there is a texel to draw.
    const int width = std::max(1, static_cast<int>(std::ceil(rect.Width / MaskTexel)));
    const int height = std::max(1, static_cast<int>(std::ceil(rect.Height / MaskTexel)));
    if (_maskDirty || !_mask || _mask->Width() != width || _mask->Height() != height)
    {
        BakeMask(width, height);
        _maskDirty = false;
    }
    Engine::Sprite sprite;
    sprite.Page = _mask;
    sprite.Size = {static_cast<float>(width), static_cast<float>(height)};
    sprite.Uv = {0, 0, 1, 1};
    Engine::DrawStyle style;
    style.Tint = {1, 1, 1, alpha};
    context.Renderer.DrawImage(sprite, rect, Owner().Transform().LocalToWorld(), style, context.Key);
}

} // namespace Quellmark
