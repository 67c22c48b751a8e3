#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/ui/kit/RedDotType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

// The badge that buttons, tabs and cells carry: bound to one path of the red-dot tree, it shows the
// node's value as a breathing dot, a count or a new-item mark, and is dark at 0. It resolves the tree
// itself and listens only while it is enabled; a node that did not exist then stays dark until the
// badge is enabled again or rebound.
//
//     <RedDot path="Root/Lobby/UnitTab" type="number" anchor-min="1 1" position="-24 -24"/>
class RedDotView final : public Engine::Component
{
public:
    static constexpr std::string_view OverflowText = "99+";
    static constexpr float DefaultDotBaseScale = 0.7f;
    static constexpr float DefaultDotBreathScale = 0.8f;
    static constexpr float DefaultDotBreathDuration = 0.9f;

    RedDotView() = default;
    RedDotView(const RedDotView& other);

    // Binds another path; an empty one unbinds and darkens the badge.
    void SetNodePath(std::string nodePath);
    const std::string& NodePath() const { return _nodePath; }
    RedDotType DisplayType() const { return _displayType; }

    // What the template builds.
    void Set(RedDotType type, std::string nodePath, Engine::Handle<Engine::SceneObject> defaultDot,
             Engine::Handle<Engine::SceneObject> numberBadge, Engine::Handle<Engine::Ui::Label> numberText,
             Engine::Handle<Engine::SceneObject> newLabel);

    bool IsLit() const;
    bool IsBreathing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    static const std::array<std::string, 100>& CachedNumbers();

    void SubscribeToPath();
    void UnsubscribeFromPath();
    void Show(std::int32_t value);
    void OnValueChanged(std::int32_t value);
    void StartBreathing();
    void StopBreathing();

    std::string _nodePath;
    RedDotType _displayType = RedDotType::Default;
    Engine::Handle<Engine::SceneObject> _defaultDot;
    Engine::Handle<Engine::SceneObject> _numberBadge;
    Engine::Handle<Engine::Ui::Label> _numberText;
    Engine::Handle<Engine::SceneObject> _newLabel;

    // Shared, so that a badge torn down after the services still unsubscribes safely.
    std::shared_ptr<Contracts::IRedDotService> _redDotService;
    std::int32_t _lastDisplayedValue = -1;
    Engine::Tween _defaultDotBreathTween;
};

// Registers the <RedDot> template element, once.
void RegisterRedDotElement();

} // namespace Quellmark
