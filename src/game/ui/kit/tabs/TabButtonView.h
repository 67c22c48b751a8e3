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
} // namespace Engine::Ui

namespace Quellmark {

class RedDotView;

// One button of a tab bar (`TabBarView`): selected or not, locked, hidden, with its red dot. When it
// becomes selected its background takes the selected sprite, its selected marker shows, its icon rises
// and its label fades in; the parts that a template leaves out are skipped, and a label outside a
// label group always shows. A locked button shows its lock mark. The background sprites are the
// template's `looks` (selected, then normal) unless a screen hands its own to `SetSelected`. A button
// whose include names a `labelKey` shows that text in the current language; others take `SetLabel`.
//
//     <Include template="kit/TabButton" id="passTabButton"/>
class TabButtonView final : public Engine::TemplateBound<TabButtonView>
{
public:
    static constexpr float SelectedIconOffsetY = 30.0f;
    static constexpr float TransitionDuration = 0.2f;

    static void DescribeReferences(Engine::ReferenceList<TabButtonView>& list);

    const Engine::Handle<Engine::Ui::Button>& Button() const { return _button; }
    const Engine::Handle<Engine::Ui::Image>& Icon() const { return _icon; }
    bool IsSelected() const { return _lastSelected; }
    bool IsLocked() const { return _locked; }
    // The toast that a tap on the locked button shows; empty for the bar's own.
    const std::string& LockedToastKey() const { return _lockedToastKey; }
    void SetLabel(const std::string& text);

    // With the template's own background sprites.
    void SetSelected(bool selected);
    // Replaces the background when it differs; plays the transition only when the selection changes.
    void SetSelected(bool selected, const std::shared_ptr<Engine::Sprite>& selectedSprite,
                     const std::shared_ptr<Engine::Sprite>& unselectedSprite);
    void SetLocked(bool locked, std::string toastKey = {});
    void SetHidden(bool hidden);
    // Binds the red dot to a node of the red-dot tree; an empty path darkens it.
    void SetRedDotPath(std::string path);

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
    Engine::Handle<Engine::SceneObject> _selectedMarker;
    Engine::Handle<Engine::SceneObject> _lockMark;
    Engine::Handle<RedDotView> _redDot;
    Engine::Handle<Engine::SceneObject> _looks;
    std::shared_ptr<Engine::Sprite> _selectedSprite;
    std::shared_ptr<Engine::Sprite> _normalSprite;
    std::string _lockedToastKey;
    std::string _labelKey;
    Engine::Vector2 _iconRestPosition;
    bool _lastSelected = false;
    bool _locked = false;
};

} // namespace Quellmark
