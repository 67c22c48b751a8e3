#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/IAncientWeaponService.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
class Animator;
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One of the three battle slots of the ancient weapon sub-tab: locked behind its price, open and empty,
// or holding an equipped weapon's icon. Opening plays the animator's opening state, which ends with the
// lock hidden.
class AncientWeaponSlotView final : public Engine::TemplateBound<AncientWeaponSlotView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponSlotView> Declared{"Quellmark.Ui",
                                                                                       "AncientWeaponSlotView"};
    static constexpr std::string_view OpenStateName = "AncientWeaponSlotView_Open";

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponSlotView>& list);

    std::int32_t SlotIndex() const { return _slotIndex; }
    void SetSlotIndex(std::int32_t index) { _slotIndex = index; }
    void SetState(Contracts::AncientWeaponSlotState state, std::shared_ptr<Engine::Sprite> icon,
                  std::int32_t unlockCost, bool playUnlockAnimation);
    void ApplyOpenAnimation(bool unlocked, bool playUnlockAnimation);
    void SetEquippedIcon(std::shared_ptr<Engine::Sprite> icon);
    void SetClickListener(Engine::Callback<void(std::int32_t)> callback);
    void RemoveClickListener();
    void HandleClick();

protected:
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Ui::Button> _slotButton;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::SceneObject> _emptyOverlay;
    Engine::Handle<Engine::SceneObject> _lockOverlay;
    Engine::Handle<Engine::Ui::Button> _unlockButton;
    Engine::Handle<Engine::Ui::Label> _unlockCostText;
    Engine::Handle<Engine::Animator> _animator;
    std::int32_t _slotIndex = 0;
    Engine::Callback<void(std::int32_t)> _clickCallback;
    bool _wired = false;
};

} // namespace Quellmark::Ui
