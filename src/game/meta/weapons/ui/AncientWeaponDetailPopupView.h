#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RedDotView;
}

namespace Quellmark::Ui {

class AncientWeaponParamFrameView;

// One ancient weapon: its name, icon and description with its numbers filled in, its three parameter
// frames, and the purchase button with its price, or the equip or unequip button.
class AncientWeaponDetailPopupView final : public Engine::TemplateBound<AncientWeaponDetailPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponDetailPopupView> Declared{
        "Quellmark.Ui", "AncientWeaponDetailPopupView"};
    static const Engine::Color UnownedIconColor;
    static constexpr std::string_view CostFormat = "<sprite name=\"ResonanceStone\"> {0}";
    using Frames = std::array<Engine::Handle<AncientWeaponParamFrameView>, 3>;
    using Listener = Engine::Callback<void()>;
    using ParamUpgradeListener = Engine::Callback<void(std::int32_t)>;

    static void DescribeReferences(Engine::ReferenceList<AncientWeaponDetailPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& PurchaseButton() const { return _unlockButton; }
    const Engine::Handle<Engine::Ui::Button>& EquipButton() const { return _equipButton; }
    const Engine::Handle<Engine::Ui::Button>& UnequipButton() const { return _unequipButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    // In parameter order.
    const Frames& ParamFrames() const { return _paramFrames; }

    void SetCloseListener(Listener callback);
    void SetPurchaseListener(Listener callback);
    void SetEquipListener(Listener callback);
    void SetUnequipListener(Listener callback);
    // The frame at position i calls back with the parameter order i + 1.
    void SetParamUpgradeListener(ParamUpgradeListener callback);
    void RemoveListeners();

    void SetHeader(std::string name, std::string description, std::shared_ptr<Engine::Sprite> icon, bool owned);
    void SetParamFrame(std::int32_t paramOrder, std::string name, std::shared_ptr<Engine::Sprite> icon,
                       std::string currentText, std::string nextText, std::int32_t level, std::int32_t maxLevel,
                       std::int32_t cost, bool isMax, bool canAfford, bool owned);
    // A parameter without a row shows no frame.
    void SetParamFrameShown(std::int32_t paramOrder, bool shown);
    bool IsParamFrameShown(std::int32_t paramOrder) const;
    void SetPurchaseState(std::int32_t cost);
    void SetEquipState(std::int32_t weaponId, bool isEquipped);
    // How long the locks take to break.
    float PlayParamLockBreak();
    void PlayParamUpgradeEffect(std::int32_t paramOrder);

    std::string DescriptionText() const;
    bool IsPurchaseShown() const;
    bool IsEquipShown() const;
    bool IsUnequipShown() const;

protected:
    void Awake() override;

private:
    void OnCloseClicked();
    void OnPurchaseClicked();
    void OnEquipClicked();
    void OnUnequipClicked();
    void OnParamUpgradeClicked(std::int32_t paramOrder);

    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<AncientWeaponParamFrameView> _paramFrame1;
    Engine::Handle<AncientWeaponParamFrameView> _paramFrame2;
    Engine::Handle<AncientWeaponParamFrameView> _paramFrame3;
    Engine::Handle<Engine::Ui::Button> _unlockButton;
    Engine::Handle<Engine::Ui::Label> _unlockCostText;
    Engine::Handle<Engine::Ui::Button> _equipButton;
    Engine::Handle<Engine::Ui::Button> _unequipButton;
    Engine::Handle<RedDotView> _equipRedDot;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    // The three frames above, gathered in parameter order when the view wakes.
    Frames _paramFrames;
    Listener _closeCallback;
    Listener _purchaseCallback;
    Listener _equipCallback;
    Listener _unequipCallback;
    ParamUpgradeListener _paramUpgradeCallback;
};

} // namespace Quellmark::Ui
