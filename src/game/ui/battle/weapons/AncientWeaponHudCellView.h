#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/battle/IAncientWeaponCombatService.h"

#include <climits>
#include <cstdint>
#include <memory>

namespace Engine {
class SceneObject;
struct Sprite;
namespace Ui {
class Button;
class Image;
class Label;
} // namespace Ui
} // namespace Engine

namespace Quellmark::Ui {

// One weapon's cell in the battle HUD: its icon, a fill that shows its cooldown, a glowing border while
// its effect runs and a badge with a stack count or a percentage. A tap calls the one listener set.
class AncientWeaponHudCellView final : public Engine::TemplateBound<AncientWeaponHudCellView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponHudCellView> Declared{"Quellmark.Ui",
                                                                                          "AncientWeaponHudCellView"};

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponHudCellView>& list);

    void SetClickListener(Engine::Callback<void()> callback);
    void RemoveListener();
    // Nothing for no icon: the template's own image stays.
    void SetIcon(std::shared_ptr<Engine::Sprite> icon);
    void UpdateCooldown(float ratio01);
    void SetActiveGlow(bool active);
    void UpdateBadge(Contracts::AncientWeaponBadgeKind kind, std::int32_t value);

    float CooldownFill() const;
    bool IsGlowing() const;
    bool IsBadgeShown() const;
    const std::string& BadgeText() const;

private:
    void HandleClick();

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Image> _cooldownFill;
    Engine::Handle<Engine::SceneObject> _activeBorder;
    Engine::Handle<Engine::SceneObject> _badge;
    Engine::Handle<Engine::Ui::Label> _badgeText;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Callback<void()> _clickCallback;
    Contracts::AncientWeaponBadgeKind _lastBadgeKind = Contracts::AncientWeaponBadgeKind::None;
    std::int32_t _lastBadgeValue = INT_MIN;
};

} // namespace Quellmark::Ui
