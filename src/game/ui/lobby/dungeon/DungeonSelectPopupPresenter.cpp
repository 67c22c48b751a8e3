/*
 * Fills the dungeon popup's two slots each time it opens and turns taps into closing, a toast or a
 * mode's lobby. OnOpened resolves the services first, because the lock checks, level texts and
 * bindings after it read those members. The Horde's lock comes from its service, the Ark's from
 * comparing the player's level with the unlock gate, while both displayed levels come from the
 * gate. Enter buttons are bound for locked slots too, so the click handlers check the lock again
 * before they close the popup and open a lobby.
 */
#include "game/ui/lobby/dungeon/DungeonSelectPopupPresenter.h"

#include "engine/core/Format.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/DungeonUnlockGate.h"
#include "game/contracts/IRedDotService.h"
#include "game/contracts/IToastService.h"
#include "game/data/contracts/IHordeService.h"
#include "game/data/models/UserProfileModel.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/modes/horde/ui/HordeLobbyPresenter.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/lobby/dungeon/DungeonSlotView.h"

#include <array>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PresenterRegistrar<DungeonSelectPopupPresenter> registrar;

using Tavrik::Services::MainInstaller;

// What each mode's slot shows it pays.
constexpr std::array HordeRewardKinds{StageRewardType::Gold, StageRewardType::Gem, StageRewardType::ReinforcementStone};
constexpr std::array ArkRewardKinds{StageRewardType::ArkGold, StageRewardType::ArkGem, StageRewardType::ArkCore};

// A service found at an earlier opening is kept, and one that was missing is looked up again at
// the next. Afterwards the field may still be null, so users of these fields have to allow for
// that.
template <typename T>
void ResolveOnce(std::shared_ptr<T>& field)
{
    if (!field)
        field = MainInstaller::ResolveOrNull<T>();
}

} // namespace

void DungeonSelectPopupPresenter::ResolveServices()
{
    ResolveOnce(_hordeService);
    ResolveOnce(_arkSeasonService);
    ResolveOnce(_localization);
    ResolveOnce(_userProfile);
    ResolveOnce(_toasts);
    ResolveOnce(_configs);
}

// Without localization the raw key is returned and the level is dropped, so callers get a string
// in either case.
std::string DungeonSelectPopupPresenter::LevelText(std::string_view key, std::int32_t level) const
{
    if (!_localization)
        return std::string(key);
    const std::array args{Engine::FormatArg(level)};
    return _localization->Get(key, args);
}

// The required level itself is enough: at a gate level of 10, level 10 passes and level 9 does
// not. Without a profile there is no level to compare, and the Ark counts as unlocked.
bool DungeonSelectPopupPresenter::IsArkUnlocked() const
{
    return !_userProfile ||
           _userProfile->Level().Value() >= Contracts::DungeonUnlockGate::GetArkUnlockLevel(_configs.get());
}

void DungeonSelectPopupPresenter::OnOpened()
{
    ResolveServices();
    Bind(View().CloseButton(), {this, &DungeonSelectPopupPresenter::CloseClicked});
    Bind(View().DimBackground(), {this, &DungeonSelectPopupPresenter::CloseClicked});
    const auto hordeLevel = Contracts::DungeonUnlockGate::GetHordeUnlockLevel(_configs.get());
    const auto arkLevel = Contracts::DungeonUnlockGate::GetArkUnlockLevel(_configs.get());
    // Without its service the Horde slot gets no lock state, rewards or enter binding and stays as
    // the template made it.
    if (const auto& horde = View().HordeSlot(); horde && _hordeService)
    {
        const bool unlocked = _hordeService->IsUnlocked();
        horde->SetLocked(!unlocked, LevelText(LocalizationKeys::HordeSlotUnlockFormat, hordeLevel));
        horde->SetRedDotPath(unlocked ? std::string(Contracts::RedDotPaths::Lobby_Horde) : std::string());
        horde->SetRewardKinds(HordeRewardKinds);
        Bind(horde->EnterButton(), {this, &DungeonSelectPopupPresenter::HordeEnterClicked});
    }
    if (const auto& ark = View().ArkSlot())
    {
        // The season's schedule mutes the Ark's red dots while the mode is closed.
        if (_arkSeasonService)
            _arkSeasonService->RefreshRedDotGate();
        const bool unlocked = IsArkUnlocked();
        ark->SetLocked(!unlocked, LevelText(LocalizationKeys::DungeonArkUnlockFormat, arkLevel));
        ark->SetRedDotPath(unlocked ? std::string(Contracts::RedDotPaths::Lobby_Ark) : std::string());
        ark->SetRewardKinds(ArkRewardKinds);
        Bind(ark->EnterButton(), {this, &DungeonSelectPopupPresenter::ArkEnterClicked});
    }
    // The comparison is strict, so Ark 10 against Horde 20 puts the Ark first, while 10 against 10
    // gives false and puts the Horde first.
    View().OrderSlots(arkLevel < hordeLevel);
}

void DungeonSelectPopupPresenter::CloseClicked()
{
    Close();
}

void DungeonSelectPopupPresenter::ArkEnterClicked()
{
    // The lock is worked out anew at the tap, not taken from what the slot shows, so a level
    // gained while the popup is open counts.
    if (!IsArkUnlocked())
    {
        if (_toasts)
            _toasts->Show(LevelText(LocalizationKeys::DungeonArkToastLockedFormat,
                                    Contracts::DungeonUnlockGate::GetArkUnlockLevel(_configs.get())),
                          ToastDuration);
        return;
    }
    // The popup closes before the lobby is requested. If there is no UI service, closing is all
    // that happens.
    Close();
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<ArkLobbyPresenter>();
}

void DungeonSelectPopupPresenter::HordeEnterClicked()
{
    if (!_hordeService)
        return;
    // Asks the same service that set the slot's lock in OnOpened. The gate supplies only the level
    // named in the toast.
    if (!_hordeService->IsUnlocked())
    {
        if (_toasts)
            _toasts->Show(LevelText(LocalizationKeys::HordeToastLockedFormat,
                                    Contracts::DungeonUnlockGate::GetHordeUnlockLevel(_configs.get())),
                          ToastDuration);
        return;
    }
    Close();
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<HordeLobbyPresenter>();
}

} // namespace Quellmark::Ui
