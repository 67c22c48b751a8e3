/*
 * Holds what graphics share: the rectangle they need, the hit test, the layout notices and the
 * tint. Awake adds a missing rectangle, which ElementRect later relies on and throws without.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace Engine::Ui {

RectTransform& Graphic::ElementRect() const
{
    auto rect = Owner().GetComponent<RectTransform>();
    if (!rect)
        throw InvalidOperationError("The graphic on '" + Owner().Name() + "' needs a RectTransform");
    return *rect;
}

bool Graphic::HitTest(Vector2 local) const
{
    // The input flag comes first, so a graphic that takes no touches never looks up its rectangle.
    if (!_inputTarget || !ElementRect().LocalRect().Contains(local))
        return false;
    // A filter whose owner is gone no longer has a say.
    return !_touchFilter.IsAlive() || _touchFilter(local);
}

void Graphic::Awake()
{
    if (!Owner().GetComponent<RectTransform>())
        Owner().AddComponent<RectTransform>();
}

void Graphic::OnEnable()
{
    UiLayout::MarkChanged(*this);
}

void Graphic::OnDisable()
{
    UiLayout::MarkChanged(*this);
}

float Graphic::PreferredSize(int) const
{
    // Negative means no wish; graphics with a size of their own override this.
    return -1.0f;
}

Engine::Color Graphic::DrawColor(const UiDrawContext& context) const
{
    return _color.WithAlpha(_color.A * context.Alpha);
}

} // namespace Engine::Ui
