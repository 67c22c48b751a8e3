#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/PresenterBindings.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/ui/lobby/hud/OutgameHudView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Quellmark {
struct MembershipStatusChangedMessage;
class IProfileCosmeticModel;
class IStaminaModel;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IProfileCosmeticService;
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

// Keeps the HUD's profile (with the equipped icon and frame), stamina and currency counters live by
// observing their models, and shows the counters that the shown tab's display row asks for. A tap on
// the profile opens it.
class OutgameHudPresenter final : public Tavrik::UiService::ViewPart<OutgameHudView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<OutgameHudPresenter> Declared{"Quellmark.Ui",
                                                                                     "OutgameHudPresenter"};

    // Stamina, gold and gem: the counters of a tab without a display row.
    static CurrencyDisplayConfig DefaultCurrencyVisibility();

    // Where the settings handle points on each tab: right of the main tab leans one way, left the other.
    static float GetSettingsHandleAngle(int tab);

    void Initialize();
    void Cleanup();
    void OnTabChanged(int tab);
    void OnAncientWeaponSubTabChanged(bool shown);
    // What the profile, settings and stamina buttons call, and a currency counter's tap: its detail.
    void OpenProfile();
    void OpenSettings();
    void OpenStamina();
    void ShowCurrencyDetail(StageRewardType type);

    bool IsInitialized() const { return _initialized; }
    int CurrentTabIndex() const { return _currentTabIndex; }

private:
    void ShowProfile();
    void ShowEquippedIcon();
    void ShowEquippedFrame();
    void OnEquippedIconChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnEquippedFrameChanged(const std::int32_t& previous, const std::int32_t& current);
    void ShowStamina();
    void UpdateCountdown(float remainingSeconds);
    void ApplyCurrencyVisibility(int tab);

    void OnNicknameChanged(const std::string& previous, const std::string& current);
    void OnMembershipChanged(const MembershipStatusChangedMessage& message);
    void ShowMembership();
    void OnLevelChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnExperienceChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnStaminaChanged(const std::int32_t& previous, const std::int32_t& current);
    void OnRecoveryChanged(const float& previous, const float& current);

    Tavrik::UiService::PresenterBindings _bindings;
    // Held, so that a lobby closed late at shutdown never reaches a model already gone.
    std::shared_ptr<IUserProfileModel> _profileModel;
    std::shared_ptr<IWalletModel> _wallet;
    std::shared_ptr<IStaminaModel> _staminaModel;
    std::shared_ptr<Contracts::IProfileCosmeticService> _cosmeticService;
    std::shared_ptr<IProfileCosmeticModel> _cosmeticModel;
    std::map<std::int32_t, CurrencyDisplayConfig> _currencyDisplayConfigs;
    bool _initialized = false;
    std::int32_t _lastTimerMinutes = -1;
    std::int32_t _lastTimerSeconds = -1;
    bool _timerShown = false;
    int _currentTabIndex = 2;
    bool _showAncientWeaponCurrency = false;
};

} // namespace Quellmark::Ui
