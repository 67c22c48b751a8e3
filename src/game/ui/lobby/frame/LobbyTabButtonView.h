#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One button of the lobby's tab bar: its background shows the selected or the plain sprite, and when
// it becomes selected its icon rises and its label fades in.
class LobbyTabButtonView final : public Engine::TemplateBound<LobbyTabButtonView>
{
public:
    static constexpr float SelectedIconOffsetY = 30.0f;
    static constexpr float TransitionDuration = 0.2f;

    static void DescribeReferences(Engine::ReferenceList<LobbyTabButtonView>& list);

    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }
    const Engine::Handle<Engine::Ui::Image>& Icon() const { return _icon; }
    bool IsSelected() const { return _lastSelected; }
    void SetLabel(const std::string& text);

    // Replaces the background when it differs; plays the transition only when the selection changes.
    void SetSelected(bool selected, const std::shared_ptr<Engine::Sprite>& selectedSprite,
                     const std::shared_ptr<Engine::Sprite>& unselectedSprite);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayTransition(bool selected);
    void OnLabelFadedOut();

    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::Ui::Image> _icon;
    Engine::Handle<Engine::Ui::CanvasGroup> _labelGroup;
    Engine::Handle<Engine::Ui::Label> _label;
    Engine::Vector2 _iconRestPosition;
    bool _lastSelected = false;
};

} // namespace Quellmark::Ui
