#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Tavrik::UiService {

// Space kept free inside the canvas, in canvas units.
struct ScreenPadding
{
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// Sizes its own rectangle to the canvas, less a padding, within the minimum and flexible sizes that its
// layout element gives: a panel that must never be wider or taller than the screen. It re-sizes when it
// is enabled, when its parent changes and when the canvas size changes.
class AdjustScreenSizeFitterView final : public Engine::Component
{
public:
    AdjustScreenSizeFitterView() = default;
    AdjustScreenSizeFitterView(const AdjustScreenSizeFitterView& other);

    const ScreenPadding& Padding() const { return _padding; }
    void SetPadding(ScreenPadding padding) { _padding = padding; }

    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void LateUpdate() override;

private:
    float GetSize(int axis, Engine::Vector2 canvasSize);
    Engine::Ui::RectTransform* CanvasRect();
    Engine::Ui::RectTransform& OwnRect();

    ScreenPadding _padding;
    Engine::Handle<Engine::Ui::RectTransform> _canvasTransform;
    Engine::Handle<Engine::Ui::RectTransform> _rectTransform;
    Engine::Vector2 _previousSize;
};

} // namespace Tavrik::UiService
