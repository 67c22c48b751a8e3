/*
 * Shows or hides its own scene object as the Ark comes within the player's reach, and opens the
 * Ark lobby through Open. Awake and OnEnable both try to attach the season and level listeners,
 * then RefreshVisibility works the answer out afresh from the release gate, the weekly window, a
 * pending reward and the player's level. The listeners stay attached while the object is hidden,
 * as they can bring it back, and go in OnDestroy.
 */
#include "game/modes/ark/ui/lobby/ArkLobbyOpenButton.h"

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/DungeonUnlockGate.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/messages/EventMessages.h"
#include "game/data/models/UserProfileModel.h"
#include "game/modes/ark/season/ArkReleaseGate.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {
const Engine::TemplateClassRegistrar<ArkLobbyOpenButton> registrar{"ArkLobbyOpenButton"};
} // namespace

void ArkLobbyOpenButton::Awake()
{
    OpenButton::Awake();
    TrySubscribe();
    RefreshVisibility();
}

void ArkLobbyOpenButton::OnEnable()
{
    TrySubscribe();
    RefreshVisibility();
}

void ArkLobbyOpenButton::OnDestroy()
{
    if (_subscribed && _messageBroker)
        _messageBroker->Unsubscribe<ArkSeasonStateChangedMessage>(this);
    _subscribed = false;
    // The observer is removed only while the profile still lives; with an expired pointer there is
    // nothing to detach from, and the flag is cleared either way.
    if (auto profile = _userProfile.lock(); _levelObserved && profile)
        profile->Level().StopObserving({this, &ArkLobbyOpenButton::OnLevelChanged});
    _levelObserved = false;
    _userProfile.reset();
    OpenButton::OnDestroy();
}

// Each flag is set only once its service was found, so a listener without one is tried again at
// the next OnEnable, and one already attached is not added twice.
void ArkLobbyOpenButton::TrySubscribe()
{
    if (!_subscribed)
    {
        _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
        if (_messageBroker)
        {
            _messageBroker->Subscribe<ArkSeasonStateChangedMessage>({this, &ArkLobbyOpenButton::OnSeasonStateChanged});
            _subscribed = true;
        }
    }
    if (!_levelObserved)
    {
        if (auto profile = MainInstaller::ResolveOrNull<IUserProfileModel>())
        {
            profile->Level().Observe({this, &ArkLobbyOpenButton::OnLevelChanged});
            _userProfile = profile;
            _levelObserved = true;
        }
    }
}

void ArkLobbyOpenButton::OnLevelChanged(const std::int32_t&, const std::int32_t&)
{
    RefreshVisibility();
}

void ArkLobbyOpenButton::OnSeasonStateChanged(const ArkSeasonStateChangedMessage&)
{
    RefreshVisibility();
}

// A standard exception from the gate, which may be handed a null provider, turns into the fallback
// settings' level.
std::int32_t ArkLobbyOpenButton::GetArkUnlockLevel()
{
    const auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    try
    {
        return Contracts::DungeonUnlockGate::GetArkUnlockLevel(configs.get());
    }
    catch (const std::exception&)
    {
        return Modes::ArkSettingsFallback::Create().UnlockPlayerLevel;
    }
}

// The weekly window stands whatever the server's schedule says; the server decides at the entry.
void ArkLobbyOpenButton::RefreshVisibility()
{
    bool shown = Modes::ArkReleaseGate::IsReleased;
    if (shown)
    {
        const auto schedule = MainInstaller::ResolveOrNull<Contracts::IArkScheduleService>();
        const auto season = MainInstaller::ResolveOrNull<Modes::IArkSeasonService>();
        if (season)
            season->RefreshRedDotGate();
        // With neither service the release gate's answer stands. With at least one, an open window
        // or a waiting reward is enough, so a reward shows the button even while the window is
        // closed.
        if (schedule || season)
            shown = (schedule && schedule->IsWithinWeeklyWindow()) || (season && season->HasPendingSeasonReward());
        if (shown)
        {
            const auto profile = MainInstaller::ResolveOrNull<IUserProfileModel>();
            // Without a profile the level is not held against the player; with one, the unlock
            // level itself is enough.
            shown = !profile || profile->Level().Value() >= GetArkUnlockLevel();
        }
    }
    if (Owner().IsActiveSelf() != shown)
        Owner().SetActive(shown);
}

void ArkLobbyOpenButton::Open()
{
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        (void)ui->OpenUiAsync<ArkLobbyPresenter>();
}

} // namespace Quellmark::Ui
