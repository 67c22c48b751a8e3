#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <memory>
#include <string>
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

// One upgradable parameter in the weapon detail: its name and icon, its level out of the maximum, its
// value now and after the next level, and the upgrade button with its price. A weapon not owned shows
// its frames locked; buying it breaks the locks.
class AncientWeaponParamFrameView final : public Engine::TemplateBound<AncientWeaponParamFrameView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponParamFrameView> Declared{
        "Quellmark.Ui", "AncientWeaponParamFrameView"};
    static constexpr std::string_view MaxLabel = "Max";
    static constexpr std::string_view ValueDeltaFormat = "{0} <color=#23D420>> {1}</color>";
    static constexpr std::string_view CostFormat = "<sprite name=\"ResonanceStone\">x{0}";
    static constexpr std::string_view InsufficientCostFormat = "<color=#D42C35>{0}</color>";
    static constexpr std::string_view BreakTrigger = "Break";
    static constexpr float DefaultLockBreakDurationSeconds = 2.5f;

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponParamFrameView>& list);

    using UpgradeListener = Engine::Callback<void(std::int32_t)>;

    const Engine::Handle<Engine::Ui::Button>& UpgradeButton() const { return _upgradeButton; }
    // The upgrade button calls back with this frame's parameter order.
    void SetUpgradeListener(std::int32_t paramOrder, UpgradeListener callback);
    void RemoveListener();
    std::int32_t ParamOrder() const { return _paramOrder; }
    void SetData(std::string name, std::shared_ptr<Engine::Sprite> icon, std::string currentText, std::string nextText,
                 std::int32_t level, std::int32_t maxLevel, std::int32_t cost, bool isMax, bool canAfford, bool owned);
    void PlayLockBreak();
    // How long the lock takes to break; 0 without a lock animation.
    float LockBreakDurationSeconds() const;
    void PlayUpgradeEffect();

    std::string ValueText() const;
    std::string CostText() const;
    std::string LevelText() const;
    bool IsLockShown() const;

protected:
    void OnDisable() override;

private:
    void TakeFrameLooks();
    void HandleUpgradeClick();

    Engine::Handle<Engine::Ui::Label> _paramNameText;
    Engine::Handle<Engine::Ui::Image> _paramIconImage;
    Engine::Handle<Engine::Ui::Label> _levelText;
    Engine::Handle<Engine::Ui::Label> _valueText;
    Engine::Handle<Engine::Ui::Label> _costText;
    Engine::Handle<Engine::Ui::Button> _upgradeButton;
    Engine::Handle<Engine::Ui::Image> _frameBackground;
    Engine::Handle<Engine::SceneObject> _upgradeSuccessEffect;
    // Hidden images: the frame of a parameter that can still grow, then that of one at its maximum.
    Engine::Handle<Engine::SceneObject> _frameLooks;
    std::shared_ptr<Engine::Sprite> _upgradeableFrameSprite;
    std::shared_ptr<Engine::Sprite> _maxedFrameSprite;
    bool _looksTaken = false;
    Engine::Handle<Engine::SceneObject> _lockImage;
    Engine::Handle<Engine::Animator> _lockCinematic;
    std::int32_t _paramOrder = 0;
    UpgradeListener _upgradeCallback;
};

} // namespace Quellmark::Ui
