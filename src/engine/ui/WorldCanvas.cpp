/*
 * Gives the renderer a world rectangle for a tree of UI elements and draws that tree through the
 * current UiSystem. Enabling and disabling register and unregister the canvas there; each looks
 * the system up anew and does nothing when there is none.
 */
#include "engine/ui/WorldCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine::Ui {

std::optional<Rect> WorldCanvas::WorldBounds(const Affine2D& world) const
{
    auto rect = Owner().GetComponent<RectTransform>();
    if (!rect)
        return std::nullopt;
    const Rect local = rect->LocalRect();
    // All four corners are transformed because a rotated rectangle's extremes can lie at any of
    // them: a 2 by 1 rectangle turned by 90 degrees gives bounds 1 wide and 2 high.
    const Vector2 corners[4] = {world.TransformPoint(local.Min()), world.TransformPoint({local.X, local.YMax()}),
                                world.TransformPoint(local.Max()), world.TransformPoint({local.XMax(), local.Y})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const auto& corner : corners)
    {
        low = Vector2::Min(low, corner);
        high = Vector2::Max(high, corner);
    }
    return Rect::FromMinMax(low, high);
}

void WorldCanvas::Draw(const DrawContext& context)
{
    // Without a UI nothing lays out or draws its elements.
    auto* current = UiSystem::TryCurrent();
    if (!current)
        return;
    auto& ui = *current;
    // Pixels per world unit: a viewport 960 pixels high that shows 10 units gives 96. A view
    // without height falls back to 1 rather than dividing by zero.
    const float pixelScale = context.VisibleWorld.Height > 0
                                 ? static_cast<float>(ui.Frame().Viewport.Height) / context.VisibleWorld.Height
                                 : 1.0f;
    UiDrawContext drawing{context.Renderer, ui.WorldTextRenderer(), ui.Mesh(), 1.0f, pixelScale, context.Key};
    ui.DrawTree(Owner(), drawing);
}

void WorldCanvas::Awake()
{
    // An existing rectangle is kept, so a size or position set before waking survives.
    if (!Owner().GetComponent<RectTransform>())
        Owner().AddComponent<RectTransform>();
}

void WorldCanvas::OnEnable()
{
    if (auto* ui = UiSystem::TryCurrent())
        ui->Register(*this);
}

void WorldCanvas::OnDisable()
{
    if (auto* ui = UiSystem::TryCurrent())
        ui->Unregister(*this);
}

} // namespace Engine::Ui
