#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine::Ui {
class RectTransform;
}

namespace Tavrik::UiService {

// Keeps an element clear of the parts of the display outside the device's safe area: an element
// anchored to one edge moves by the inset of that edge, and one stretched over its whole parent moves
// and shrinks by half of the top and left insets. It starts again from the element's first placement
// each time, so repeated adjustments do not add up.
class SafeAreaHelperView final : public Engine::Component
{
public:
    SafeAreaHelperView() = default;
    SafeAreaHelperView(const SafeAreaHelperView& other);

    // Leave an axis alone when the element's starting position already lies inside the safe area.
    void SetCheckAreaBounds(bool check) { _checkAreaBounds = check; }
    void SetIgnoreHeight(bool ignore) { _ignoreHeight = ignore; }
    void SetIgnoreWidth(bool ignore) { _ignoreWidth = ignore; }
    // Adjust again every frame.
    void SetOnUpdate(bool everyFrame) { _onUpdate = everyFrame; }
    // The display and its safe area in pixels, and the canvas size in units; read from the UI system when
    // the view wakes.
    void SetScreenAreas(Engine::Rect resolution, Engine::Rect safeArea, Engine::Vector2 referenceResolution);

    void UpdatePositions();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void AllStretchedAnchoring();
    bool CheckHeightAreaBounds(Engine::Vector2 position) const;
    bool CheckWidthAreaBounds(Engine::Vector2 position) const;

    bool _checkAreaBounds = false;
    Engine::Handle<Engine::Ui::RectTransform> _rectTransform;
    bool _ignoreHeight = false;
    bool _ignoreWidth = false;
    bool _onUpdate = false;
    Engine::Vector2 _refResolution;
    Engine::Vector2 _initAnchoredPosition;
    Engine::Vector2 _initSizeDelta;
    Engine::Rect _resolution;
    Engine::Rect _safeArea;
};

} // namespace Tavrik::UiService
