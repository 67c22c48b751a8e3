/*
 * Feeds the lobby HUD view from the profile, wallet, stamina and cosmetic models and turns its
 * button taps into opened popups. Initialize looks up the services, pushes each present value once
 * and then registers observers, so that later changes reach the view through the On...Changed
 * handlers. Tab changes take a separate path: they choose a row of counter flags, adjust it for
 * the unit tab and hand it to the view. Observers and button listeners hang on one bindings
 * object, which Cleanup ends; after that Initialize may run again.
 */
#include "game/ui/lobby/hud/OutgameHudPresenter.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/lobby/LobbyTab.h"
#include "game/contracts/shop/IMembershipService.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/models/ProfileCosmeticModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/models/WalletModel.h"
#include "game/meta/profile/ui/ProfilePopupPresenter.h"
#include "game/ui/kit/TimeFormatUtil.h"
#include "game/ui/kit/names/MembershipNameComponent.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/lobby/hud/OutgameHudView.h"
#include "game/ui/lobby/settings/OutgameSettingsPresenter.h"
#include "game/ui/lobby/stamina/StaminaDetailPopupPresenter.h"

#include <cmath>

namespace Quellmark::Ui {

namespace {

// Constructed during static initialisation, so the presenter is registered under this name without
// a call from elsewhere. The text matches the name declared in the class.
const Tavrik::UiService::PartRegistrar<OutgameHudPresenter> registrar{"OutgameHudPresenter"};

} // namespace

using Tavrik::Services::MainInstaller;

namespace {

// Shows a currency and keeps its label live until the bindings end.
template <typename Setter>
void ShowCurrency(Tavrik::DataExtensions::ObservableField<std::int32_t>& field, OutgameHudPresenter* owner,
                  Engine::Handle<OutgameHudView> view, Setter setter, Tavrik::UiService::PresenterBindings& bindings)
{
    ((*view).*setter)(field.Value());
    // The value is set once above and the observer covers changes after that. The handle is
    // captured instead of a reference and tested on each change, because the view may be gone
    // while the binding still stands.
    bindings.Observe(field, {Engine::OwnerRef(owner), [view, setter](const std::int32_t&, const std::int32_t& current) {
                                 if (view)
                                     ((*view).*setter)(current);
                             }});
}

} // namespace

CurrencyDisplayConfig OutgameHudPresenter::DefaultCurrencyVisibility()
{
    CurrencyDisplayConfig config;
    config.ShowStamina = true;
    config.ShowGold = true;
    config.ShowGem = true;
    return config;
}

void OutgameHudPresenter::Initialize()
{
    // A second call before Cleanup does nothing; otherwise every observer would be registered
    // twice.
    if (_initialized)
        return;
    // Any of these may come back null. Each block below tests for its own model, so a missing one
    // leaves its part of the HUD unfilled and the rest still works.
    _profileModel = MainInstaller::ResolveOrNull<IUserProfileModel>();
    _wallet = MainInstaller::ResolveOrNull<IWalletModel>();
    _staminaModel = MainInstaller::ResolveOrNull<IStaminaModel>();
    _cosmeticService = MainInstaller::ResolveOrNull<Contracts::IProfileCosmeticService>();
    _cosmeticModel = MainInstaller::ResolveOrNull<IProfileCosmeticModel>();
    _currencyDisplayConfigs.clear();
    if (auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>())
    {
        // A provider that has no rows of this type must not stop the HUD from opening. The map
        // then stays empty and every tab falls back to DefaultCurrencyVisibility.
        try
        {
            // Keyed by tab number, the key that ApplyCurrencyVisibility looks up. If two rows name
            // the same tab, the later one wins.
            for (const auto& row : configs->EnumerateConfigs<CurrencyDisplayConfig>())
                _currencyDisplayConfigs[row.Tab] = row;
        }
        catch (const Engine::KeyNotFoundError&)
        {
            _currencyDisplayConfigs.clear();
        }
    }

    if (_profileModel)
    {
        ShowProfile();
        _bindings.Observe(_profileModel->Nickname(), {this, &OutgameHudPresenter::OnNicknameChanged});
        _bindings.Observe(_profileModel->Level(), {this, &OutgameHudPresenter::OnLevelChanged});
        _bindings.Observe(_profileModel->Experience(), {this, &OutgameHudPresenter::OnExperienceChanged});
    }
    // Outside the model check below, because the pictures come from the cosmetic service; the
    // model only tells when to ask it again.
    ShowEquippedIcon();
    ShowEquippedFrame();
    if (_cosmeticModel)
    {
        _bindings.Observe(_cosmeticModel->EquippedIconId(), {this, &OutgameHudPresenter::OnEquippedIconChanged});
        _bindings.Observe(_cosmeticModel->EquippedFrameId(), {this, &OutgameHudPresenter::OnEquippedFrameChanged});
    }
    ShowMembership();
    if (auto broker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>())
        _bindings.Subscribe<MembershipStatusChangedMessage>(broker, {this, &OutgameHudPresenter::OnMembershipChanged});
    if (_staminaModel)
    {
        ShowStamina();
        _bindings.Observe(_staminaModel->Current(), {this, &OutgameHudPresenter::OnStaminaChanged});
        _bindings.Observe(_staminaModel->RecoveryRemainingSeconds(), {this, &OutgameHudPresenter::OnRecoveryChanged});
        // Sets the countdown for the present state. With no time left this first call still clears
        // the label, since the remembered minutes and seconds start at -1.
        UpdateCountdown(_staminaModel->RecoveryRemainingSeconds().Value());
    }
    if (_wallet)
    {
        const Engine::Handle<OutgameHudView> view(&View());
        ShowCurrency(_wallet->Gold(), this, view, &OutgameHudView::SetGold, _bindings);
        ShowCurrency(_wallet->Gem(), this, view, &OutgameHudView::SetGem, _bindings);
        ShowCurrency(_wallet->RelicKey(), this, view, &OutgameHudView::SetRelicKey, _bindings);
        ShowCurrency(_wallet->UnidentifiedSkill(), this, view, &OutgameHudView::SetUnidentifiedSkill, _bindings);
        ShowCurrency(_wallet->ReinforcementStone(), this, view, &OutgameHudView::SetReinforcementStone, _bindings);
        ShowCurrency(_wallet->ResonanceStone(), this, view, &OutgameHudView::SetResonanceStone, _bindings);
    }
    // The HUD starts on the main tab. This also overwrites the tab index kept from before an
    // earlier Cleanup.
    ApplyCurrencyVisibility(static_cast<int>(Contracts::LobbyTab::Main));
    View().SetProfileVisible(true);
    View().SetProfileListener({this, &OutgameHudPresenter::OpenProfile});
    View().SetSettingsListener({this, &OutgameHudPresenter::OpenSettings});
    View().SetStaminaListener({this, &OutgameHudPresenter::OpenStamina});
    View().SetCurrencyListener({this, &OutgameHudPresenter::ShowCurrencyDetail});
    // Tied to the bindings like the observers, so the view lets go of its callbacks into this
    // presenter when they end. The handle is tested because the view may be destroyed first.
    _bindings.Add([view = Engine::Handle<OutgameHudView>(&View())] {
        if (view)
            view->RemoveAllListeners();
    });
    _initialized = true;
}

void OutgameHudPresenter::OpenProfile()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<ProfilePopupPresenter>();
}

void OutgameHudPresenter::OpenSettings()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<OutgameSettingsPresenter>();
}

void OutgameHudPresenter::OpenStamina()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<StaminaDetailPopupPresenter>();
}

void OutgameHudPresenter::ShowCurrencyDetail(StageRewardType type)
{
    CurrencyDetailBinder::Show(type);
}

void OutgameHudPresenter::Cleanup()
{
    if (!_initialized)
        return;
    _bindings.End();
    _initialized = false;
    // Minutes and seconds are never negative while time remains, so -1 matches no real countdown
    // and the next Initialize is sure to write the label.
    _lastTimerMinutes = -1;
    _lastTimerSeconds = -1;
    _timerShown = false;
}

void OutgameHudPresenter::ShowProfile()
{
    View().SetProfile(_profileModel->Nickname().Value(), _profileModel->Level().Value());
    View().SetExperience(_profileModel->Experience().Value(), _profileModel->MaxExperienceForCurrentLevel());
}

// The icon and frame that the cosmetics give to show; without one the picture stays as it is.
void OutgameHudPresenter::ShowEquippedIcon()
{
    if (!_cosmeticService)
        return;
    if (auto icon = _cosmeticService->TryGetEquippedIcon())
        View().SetIconAddressable(icon->SpriteAddressable);
}

void OutgameHudPresenter::ShowEquippedFrame()
{
    if (!_cosmeticService)
        return;
    if (auto frame = _cosmeticService->TryGetEquippedFrame())
        View().SetFrameAddressable(frame->SpriteAddressable);
}

// The ids are ignored: the service is asked again, as it gives the sprite address that the view
// needs.
void OutgameHudPresenter::OnEquippedIconChanged(const std::int32_t&, const std::int32_t&)
{
    ShowEquippedIcon();
}

void OutgameHudPresenter::OnEquippedFrameChanged(const std::int32_t&, const std::int32_t&)
{
    ShowEquippedFrame();
}

void OutgameHudPresenter::ShowStamina()
{
    View().SetStamina(_staminaModel->Current().Value(), _staminaModel->Max());
}

void OutgameHudPresenter::OnNicknameChanged(const std::string&, const std::string&)
{
    View().SetProfile(_profileModel->Nickname().Value(), _profileModel->Level().Value());
}

void OutgameHudPresenter::OnMembershipChanged(const MembershipStatusChangedMessage&)
{
    ShowMembership();
}

// Looks the service up on each call instead of holding it, and passes a null pointer on when there
// is none. Runs once from Initialize and again on each membership message, whose content isn't
// read.
void OutgameHudPresenter::ShowMembership()
{
    const auto memberships = MainInstaller::ResolveOrNull<Contracts::IMembershipService>();
    View().SetNicknameMembership(MembershipNameComponent::PlayerType(memberships.get()));
}

// Redraws the experience bar too, since its maximum belongs to the current level and would
// otherwise be that of the level before.
void OutgameHudPresenter::OnLevelChanged(const std::int32_t&, const std::int32_t&)
{
    ShowProfile();
}

void OutgameHudPresenter::OnExperienceChanged(const std::int32_t&, const std::int32_t& current)
{
    View().SetExperience(current, _profileModel->MaxExperienceForCurrentLevel());
}

void OutgameHudPresenter::OnStaminaChanged(const std::int32_t&, const std::int32_t&)
{
    ShowStamina();
}

void OutgameHudPresenter::OnRecoveryChanged(const float&, const float& current)
{
    UpdateCountdown(current);
}

// Writes the label only when the whole minute or second differs from the last one written, so a
// field that changes many times a second doesn't rebuild the text each time.
void OutgameHudPresenter::UpdateCountdown(float remainingSeconds)
{
    if (remainingSeconds > 0)
    {
        // Both parts are cut down, not rounded: 125.7 gives 2 minutes and 5 seconds, and a
        // following 125.2 gives the same pair and returns early.
        auto minutes = static_cast<std::int32_t>(remainingSeconds / 60.0f);
        auto seconds = static_cast<std::int32_t>(std::fmod(remainingSeconds, 60.0f));
        if (minutes == _lastTimerMinutes && seconds == _lastTimerSeconds)
            return;
        _lastTimerMinutes = minutes;
        _lastTimerSeconds = seconds;
        View().SetStaminaTimer(TimeFormatUtil::ToMinutesSeconds(remainingSeconds));
        _timerShown = true;
        return;
    }
    // Emptied whenever no time remains, also after a last "00:00", so that full stamina shows no timer.
    if (_lastTimerMinutes != 0 || _lastTimerSeconds != 0 || _timerShown)
    {
        // After this the pair is 0 and 0 with nothing shown, so further calls without time left
        // skip the view. The flag is needed because 0.4 seconds also gives 0 and 0, yet leaves a
        // visible label that must be cleared.
        _lastTimerMinutes = 0;
        _lastTimerSeconds = 0;
        _timerShown = false;
        View().SetStaminaTimer({});
    }
}

// Remembers the tab even when it has no row, so that OnAncientWeaponSubTabChanged can apply the
// same tab again.
void OutgameHudPresenter::ApplyCurrencyVisibility(int tab)
{
    _currentTabIndex = tab;
    auto row = _currencyDisplayConfigs.find(tab);
    auto config = row == _currencyDisplayConfigs.end() ? DefaultCurrencyVisibility() : row->second;
    if (tab == static_cast<int>(Contracts::LobbyTab::Unit))
    {
        // On the unit tab the two stones take turns. If the row asks for both, the reinforcement
        // stone shows while the flag is false and the resonance stone while it is true; a stone
        // the row leaves out stays hidden. Only the local copy changes, so the stored row keeps
        // its own flags.
        bool stone = config.ShowReinforcementStone;
        bool resonance = config.ShowResonanceStone;
        config.ShowReinforcementStone = stone && !_showAncientWeaponCurrency;
        config.ShowResonanceStone = resonance && _showAncientWeaponCurrency;
    }
    View().ApplyCurrencyVisibility(config);
}

// The flag is cleared before the counters are applied, because that step reads it; each entry to
// the unit tab thus begins with the reinforcement stone.
void OutgameHudPresenter::OnTabChanged(int tab)
{
    _showAncientWeaponCurrency = false;
    ApplyCurrencyVisibility(tab);
    View().SetProfileVisible(tab == static_cast<int>(Contracts::LobbyTab::Main));
    View().SetSettingsHandleRotation(GetSettingsHandleAngle(tab));
}

float OutgameHudPresenter::GetSettingsHandleAngle(int tab)
{
    // An index that matches no case gets the upright angle of the main tab, so any int may be
    // passed.
    switch (static_cast<Contracts::LobbyTab>(tab))
    {
    case Contracts::LobbyTab::Shop: return 90.0f;
    case Contracts::LobbyTab::Unit: return 45.0f;
    case Contracts::LobbyTab::Skill: return -45.0f;
    case Contracts::LobbyTab::Relic: return -90.0f;
    case Contracts::LobbyTab::Main:
    default: return 0.0f;
    }
}

// Before Initialize only the flag is stored. Afterwards the current tab is applied again, which
// has a visible effect on the unit tab alone.
void OutgameHudPresenter::OnAncientWeaponSubTabChanged(bool shown)
{
    if (_showAncientWeaponCurrency == shown)
        return;
    _showAncientWeaponCurrency = shown;
    if (_initialized)
        ApplyCurrencyVisibility(_currentTabIndex);
}

} // namespace Quellmark::Ui
