/*
 * Fits a rectangle to its canvas. SetDirty does the work: it measures the canvas, asks GetSize for
 * each axis and writes only the sizes that differ. Enabling and a new parent call it directly,
 * while LateUpdate calls it when the canvas no longer has the size recorded by the last fit.
 */
#include "framework/ui/AdjustScreenSizeFitterView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "framework/ui/Approximately.h"

namespace Tavrik::UiService {

// Only the padding is copied. The cached handles and the last canvas size start empty, so a copy
// looks up its own rectangle and canvas.
AdjustScreenSizeFitterView::AdjustScreenSizeFitterView(const AdjustScreenSizeFitterView& other)
    : Component(other)
    , _padding(other._padding)
{}

void AdjustScreenSizeFitterView::OnEnable()
{
    SetDirty();
}

// The layout lays the rectangle out again without the fitter's sizing.
void AdjustScreenSizeFitterView::OnDisable()
{
    Engine::Ui::UiLayout::MarkChanged(OwnRect(), true);
}

void AdjustScreenSizeFitterView::OnParentChanged()
{
    // The new parent may belong to another canvas, so the cached one is dropped before fitting.
    _canvasTransform = {};
    SetDirty();
}

void AdjustScreenSizeFitterView::LateUpdate()
{
    auto* canvas = CanvasRect();
    if (!canvas)
        return;
    const auto size = canvas->Size();
    const Engine::Vector2 moved{size.X - _previousSize.X, size.Y - _previousSize.Y};
    // The limit applies to the squared length, so a change of about 0.00001 units is enough to fit
    // again.
    if (moved.SqrLength() >= 0.0000000001f)
        SetDirty();
}

void AdjustScreenSizeFitterView::SetDirty()
{
    if (!IsActiveAndEnabled())
        return;
    auto* canvas = CanvasRect();
    if (!canvas)
        return;
    const auto canvasSize = canvas->Size();
    _previousSize = canvasSize;
    auto& own = OwnRect();
    const auto sizeDelta = own.SizeDelta();
    const float width = GetSize(0, canvasSize);
    const float height = GetSize(1, canvasSize);
    if (!Approximately(sizeDelta.X, width))
        own.SetSizeWithCurrentAnchors(0, width);
    if (!Approximately(sizeDelta.Y, height))
        own.SetSizeWithCurrentAnchors(1, height);
}

// Picks one axis size in order of priority. With a canvas width of 800 and padding of 20 on both
// sides, 760 is available: a minimum of 900 gives 900, otherwise a flexible size of 600 gives 600.
// With neither, a current width of 900 becomes 760 and one of 500 stays.
float AdjustScreenSizeFitterView::GetSize(int axis, Engine::Vector2 canvasSize)
{
    auto layout = Owner().GetComponent<Engine::Ui::LayoutElement>();
    // Without a layout element, -1 fails both tests below, leaving only the limit by available
    // space.
    const float min = layout ? layout->MinSize(axis) : -1;
    const float flexible = layout ? layout->FlexibleSize(axis) : -1;
    const float available = axis == 0 ? canvasSize.X - static_cast<float>(_padding.Left + _padding.Right)
                                      : canvasSize.Y - static_cast<float>(_padding.Top + _padding.Bottom);
    if (min > 0 && available < min)
        return min;
    if (flexible > 1 && available >= flexible && flexible > min)
        return flexible;
    const auto sizeDelta = OwnRect().SizeDelta();
    const float current = axis == 0 ? sizeDelta.X : sizeDelta.Y;
    // When the padding uses up the whole canvas, nothing is available and the current size is
    // kept.
    if (available > 0 && current > available)
        return available;
    return current;
}

Engine::Ui::RectTransform* AdjustScreenSizeFitterView::CanvasRect()
{
    if (!_canvasTransform)
    {
        auto canvas = Owner().GetComponentInParent<Engine::Ui::Canvas>(true);
        if (canvas)
            _canvasTransform = canvas->Owner().GetComponent<Engine::Ui::RectTransform>();
    }
    return _canvasTransform.TryGet();
}

Engine::Ui::RectTransform& AdjustScreenSizeFitterView::OwnRect()
{
    if (!_rectTransform)
        _rectTransform = Owner().GetComponent<Engine::Ui::RectTransform>();
    // The object must have a RectTransform, as the handle is dereferenced without a check.
    return *_rectTransform;
}

} // namespace Tavrik::UiService
