#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/kit/battle/BattleHudFace.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// What the face of every mode's battle HUD has: the pause and speed buttons, which hand their taps to
// the listeners the HUD gives, the speed icon drawn from the template's sample sprites, the boss bar
// and the bottom panel's safe-area rectangle that the battle's popups stand above. A mode's view
// derives from `Engine::TemplateBound<ItsView, BattleHudView>` and lists these references with
// `DescribeHudReferences` beside its own.
class BattleHudView : public Engine::Component
{
public:
    static constexpr float BlinkThresholdSeconds = BattleHudFace::BlinkThresholdSeconds;
    static constexpr float BlinkIntervalSeconds = BattleHudFace::BlinkIntervalSeconds;

    template <typename Derived>
    static void DescribeHudReferences(Engine::ReferenceList<Derived>& list)
    {
        list.Optional("pauseButton", Member<Derived>(&BattleHudView::_pauseButton));
        list.Optional("speedButton", Member<Derived>(&BattleHudView::_speedButton));
        list.Optional("speedIcon", Member<Derived>(&BattleHudView::_speedIcon));
        list.Optional("speedIcons", Member<Derived>(&BattleHudView::_speedIconSamples));
        list.Optional("bossHpRoot", Member<Derived>(&BattleHudView::_bossHpRoot));
        list.Optional("bossHpSlider", Member<Derived>(&BattleHudView::_bossHpSlider));
        list.Optional("bottomSafeAreaRect", Member<Derived>(&BattleHudView::_bottomSafeAreaRect));
    }

    void SetSpeedStep(std::int32_t stepIndex);
    void SetBossHealthVisible(bool visible);
    void SetBossHealth(std::int64_t current, std::int64_t max);
    void SetPauseListener(Engine::Callback<void()> callback);
    void SetSpeedListener(Engine::Callback<void()> callback);
    void RemoveTimeControlListeners();
    void SetTimeControlButtonsVisible(bool visible);
    // The bottom panel's rise above the screen's foot; 0 without the rectangle.
    float GetBottomPanelSafeAreaOffsetY() const;

    const Engine::Handle<Engine::SceneObject>& BossHpRoot() const { return _bossHpRoot; }
    const Engine::Handle<Engine::Ui::Image>& BossHpSlider() const { return _bossHpSlider; }
    const Engine::Handle<Engine::Ui::Image>& SpeedIcon() const { return _speedIcon; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& SpeedIcons() const { return _speedIcons; }

protected:
    // The boss bar hidden and the speed sprites taken; a mode's view calls it from its Awake.
    void Awake() override;

private:
    template <typename Derived, typename U>
    static Engine::Handle<U> Derived::* Member(Engine::Handle<U> BattleHudView::* member)
    {
        return static_cast<Engine::Handle<U> Derived::*>(member);
    }

    void HandlePauseClick();
    void HandleSpeedClick();

    Engine::Handle<Engine::Ui::Button> _pauseButton;
    Engine::Handle<Engine::Ui::Button> _speedButton;
    Engine::Handle<Engine::Ui::Image> _speedIcon;
    // The speed steps' sprites come from this hidden group's images, in step order.
    Engine::Handle<Engine::SceneObject> _speedIconSamples;
    std::vector<std::shared_ptr<Engine::Sprite>> _speedIcons;
    Engine::Handle<Engine::SceneObject> _bossHpRoot;
    // Drawn as a filled bar.
    Engine::Handle<Engine::Ui::Image> _bossHpSlider;
    Engine::Handle<Engine::Ui::RectTransform> _bottomSafeAreaRect;
    Engine::Callback<void()> _pauseCallback;
    Engine::Callback<void()> _speedCallback;
};

} // namespace Quellmark::Ui
