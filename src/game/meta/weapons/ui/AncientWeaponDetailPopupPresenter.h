#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/weapons/ui/AncientWeaponDetailPopupView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Quellmark {
class AncientWeaponParamValueFormatter;
class SpriteHandleScope;
struct AncientWeaponListConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

// The weapon to show, with the icon its opener already holds (none while it has not loaded).
struct AncientWeaponDetailData
{
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponDetailData> Declared{"Quellmark.Ui",
                                                                                         "AncientWeaponDetailData"};
    std::int32_t WeaponId = 0;
    std::shared_ptr<Engine::Sprite> IconSprite;
};

// Where the player acts on one ancient weapon: buys it (asking first when its matched unit is not
// owned yet), after which the locks over its frames break before it shows as owned; equips or unequips
// it; raises each parameter a level. Every rule and refusal is the weapon service's; the popup refreshes
// itself after each of its own successful actions.
class AncientWeaponDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<AncientWeaponDetailPopupView, AncientWeaponDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AncientWeaponDetailPopupPresenter> Declared{
        "Quellmark.Ui", "AncientWeaponDetailPopupPresenter"};
    static constexpr std::int32_t ParamCount = 3;

    AncientWeaponDetailPopupPresenter();
    ~AncientWeaponDetailPopupPresenter() override;

    void OnCloseClicked();
    void OnPurchaseClicked();
    void OnEquipClicked();
    void OnUnequipClicked();
    void OnParamUpgradeClicked(std::int32_t paramOrder);
    bool IsUnlockCinematicRunning() const { return _unlockCts != nullptr; }

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureServicesResolved();
    void EnsureSpriteScope();
    void RefreshView();
    void ApplyParamFrame(std::int32_t weaponId, std::int32_t paramOrder, bool owned);
    Engine::Task<> LoadParamIconsAsync();
    std::optional<std::string> ResolveMatchedUnitName(const AncientWeaponListConfig& row) const;
    std::optional<AncientWeaponListConfig> FindListRow() const;
    void OpenUnownedUnitWarningPopup(const AncientWeaponListConfig& row);
    void TryPurchaseAndPlayCinematic();
    Engine::Task<> PlayUnlockCinematicAsync(Engine::CancellationToken ct);
    void CancelUnlockCinematic();

    // The services live as long as the game; the popup, kept loaded, must not outlive them by holding them.
    Contracts::IAncientWeaponService* _ancientWeaponService = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    ILocalizationService* _localizationService = nullptr;
    const IUnitCollectionService* _unitCollectionService = nullptr;
    Tavrik::UiService::IUiService* _uiService = nullptr;
    std::unique_ptr<AncientWeaponParamValueFormatter> _valueFormatter;
    std::unique_ptr<Engine::CancellationSource> _unlockCts;
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark::Ui
