/*
 * Runs the result screen from its data to the return to the lobby. OnSetData asks the run modes
 * for the steps of a side mode and draws the result; OnOpened resolves the services, decides on
 * the ad offer, applies the stage layout and then hands the steps a ModeScreen through which they
 * act on this presenter. From there the ad button leads to PlayAdAsync, and the lobby button
 * closes the screen and fires the return event. The two flags, reset on each open, keep the bonus
 * and the return from happening twice.
 */
#include "game/ui/battle/gameover/GameOverPresenter.h"

#include "engine/animation/Animator.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameOverScreen.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/IRunMode.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/gameover/GameOverAdRewardLimitService.h"
#include "game/ui/battle/gameover/GameOverView.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<GameOverPresenter> registrar;
const Tavrik::UiService::PresenterRegistrar<IngameAllClearPresenter> allClearRegistrar;

} // namespace

// The screen as the steps of a side mode's result see it, for one open; it outlives the screen harmlessly,
// answering as a screen that is gone.
class GameOverPresenter::ModeScreen final : public Contracts::IGameOverScreen
{
public:
    explicit ModeScreen(GameOverPresenter& presenter)
        : _presenter(&presenter)
        , _destroyToken(presenter.DestroyToken())
    {}

    Contracts::IGameOverLayout* Layout() override
    {
        auto* presenter = _presenter.TryGet();
        return presenter ? presenter->Owner().GetComponent<GameOverView>().TryGet() : nullptr;
    }
    bool IsOpen() const override { return _presenter && _presenter->IsOpen(); }
    bool IsAlive() const override { return static_cast<bool>(_presenter); }
    Engine::CancellationToken DestroyToken() const override { return _destroyToken; }
    void BindUntilClosed(const Engine::Handle<Engine::Ui::Button>& button, Engine::Callback<void()> onClick) override
    {
        if (auto* presenter = _presenter.TryGet())
            presenter->Bind(button, std::move(onClick));
    }
    void ListenUntilClosed(const Engine::Handle<Engine::Ui::Toggle>& toggle,
                           Engine::Callback<void(bool)> onChanged) override
    {
        if (auto* presenter = _presenter.TryGet())
            presenter->Listen(toggle, &Engine::Ui::Toggle::ValueChanged, std::move(onChanged));
    }
    void Close(bool unload) override
    {
        if (auto* presenter = _presenter.TryGet())
            presenter->Close(unload);
    }
    void LeaveToLobby() override
    {
        if (auto* presenter = _presenter.TryGet())
            presenter->OnLobbyClicked();
    }
    // Only fires the return event and leaves the screen open, whereas LeaveToLobby also stops the
    // steps and closes it.
    void ReturnToLobby() override
    {
        if (auto* presenter = _presenter.TryGet())
            presenter->RequestReturnToLobby();
    }

private:
    Engine::Handle<GameOverPresenter> _presenter;
    // Copied at construction, because the presenter can no longer be asked for it once it is gone.
    Engine::CancellationToken _destroyToken;
};

// Gold of 0 or less is left out, so an empty result means there is nothing to double; IsAdOffered
// relies on that.
RewardAmounts GameOverPresenter::GoldBaseOf(const std::optional<RewardAmounts>& totals)
{
    RewardAmounts base;
    if (totals)
        if (auto gold = totals->find(StageRewardType::Gold); gold != totals->end() && gold->second > 0)
            base.emplace(StageRewardType::Gold, gold->second);
    return base;
}

// Adds the amounts type by type: gold 120 with a bonus of gold 120 gives 240, and a type found on
// one side only keeps its amount.
RewardAmounts GameOverPresenter::MergeTotals(const std::optional<RewardAmounts>& base, const RewardAmounts& bonus)
{
    if (!base || base->empty())
        return bonus;
    if (bonus.empty())
        return *base;
    RewardAmounts merged = *base;
    for (const auto& [type, amount] : bonus)
        merged[type] += amount;
    return merged;
}

void GameOverPresenter::OnSetData()
{
    const auto data = Data();
    auto modes = MainInstaller::ResolveOrNull<Contracts::IRunModes>();
    _modeSteps = modes ? modes->ResultScreenSteps(data) : nullptr;
    const bool isFailed = _modeSteps && _modeSteps->IsFailed();
    View().SetResultAndRewards(data.WaveReached, data.MaxWave, data.IsNewRecord, data.IsCleared, isFailed,
                               data.RewardTotals, data.BoxRewards);
    // A first answer from the data alone; OnOpened replaces it once the services and the daily
    // count can be asked.
    View().SetAdRewardVisible(!data.HideAdReward);
}

// Needs the services that OnOpened resolves, and answers false while either of the two is null.
// The limit is asked last, after its null check.
bool GameOverPresenter::IsAdOffered()
{
    const auto data = Data();
    // An offer without gold to double would spend a daily claim on nothing; without an ad service there
    // is no ad to watch.
    return !data.HideAdReward && _adService && _limitService && !GoldBaseOf(data.RewardTotals).empty() &&
           _limitService->RemainingCount() >= 1;
}

void GameOverPresenter::OnOpened()
{
    // Services fetched with ResolveOrNull can be null and are checked where they are used; the
    // localization is used unchecked by the toasts.
    _statechart = MainInstaller::ResolveOrNull<Contracts::IGameStatechart>();
    _adService = MainInstaller::ResolveOrNull<Contracts::IAdService>();
    _stageRewardService = MainInstaller::ResolveOrNull<Contracts::IStageRewardService>();
    _limitService = MainInstaller::ResolveOrNull<IGameOverAdRewardLimitService>();
    _toastService = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _bonusClaimed = false;
    _returnRequested = false;
    View().SetAdRewardButtonInteractable(true);
    Bind(View().AdRewardButton(), {this, &GameOverPresenter::OnAdRewardClicked});
    Bind(View().LobbyButton(), {this, &GameOverPresenter::OnLobbyClicked});

    const bool offered = IsAdOffered();
    View().SetAdRewardVisible(offered);
    if (offered)
        View().SetAdRewardRemaining(_limitService->RemainingCount(), _limitService->DailyLimit());

    // The stage layout comes first, since the steps lay their own over it; in the other order it
    // would undo theirs.
    View().ApplyDefaultLayout();
    if (_modeSteps)
        _modeSteps->Open(std::make_shared<ModeScreen>(*this));
    View().PlayEntryAnimationAsync();
}

void GameOverPresenter::OnClosed()
{
    if (_modeSteps)
        _modeSteps->Stop();
}

void GameOverPresenter::OnAdRewardClicked()
{
    if (_bonusClaimed)
        return;
    // Asked again at the click, because the offer was decided at opening and the day's count may
    // have changed since.
    if (!_limitService || !_limitService->CanClaim())
    {
        View().SetAdRewardVisible(false);
        return;
    }
    PlayAdAsync();
}

Engine::Task<> GameOverPresenter::PlayAdAsync()
{
    // Held here, so that a reward earned after the screen was unloaded is still granted.
    auto adService = _adService;
    auto limit = _limitService;
    auto rewards = _stageRewardService;
    auto toasts = _toastService;
    auto localization = _localization;
    const auto totals = Data().RewardTotals;
    if (!adService || !limit)
        co_return;
    // Blocks a second tap from starting another ad while this one is awaited.
    View().SetAdRewardButtonInteractable(false);
    const bool earned = co_await adService->ShowRewardedAdAsync(AdPlacement);
    if (earned)
    {
        // Counted only after the reward was earned, so an ad that was broken off costs no daily
        // claim.
        limit->RegisterClaim();
        // A run with 120 gold is granted 120 more, and the view then goes from 120 to 240. Other
        // rewards are not doubled, since the base holds gold alone.
        const RewardAmounts bonus = rewards ? rewards->GrantBonusRewards(GoldBaseOf(totals), 1) : RewardAmounts{};
        if (IsAlive())
        {
            _bonusClaimed = true;
            View().UpdateRewardAmounts(MergeTotals(totals, bonus));
            View().SetAdRewardVisible(false);
        }
        if (toasts)
            toasts->Show(localization->Get(LocalizationKeys::ToastGameOverAdSuccess), 1.0f);
        co_return;
    }
    if (toasts)
        toasts->Show(localization->Get(LocalizationKeys::ToastGameOverAdFail), 1.0f);
    // The failed attempt used up nothing, so the button is given back for another try.
    if (IsAlive())
        View().SetAdRewardButtonInteractable(true);
}

// A click on a screen already closed does nothing. The steps are stopped before the close so that
// they do not go on working on a closing screen; OnClosed stops them too, so Stop must bear a
// second call.
void GameOverPresenter::OnLobbyClicked()
{
    if (!IsOpen())
        return;
    if (_modeSteps)
        _modeSteps->Stop();
    Close(true);
    RequestReturnToLobby();
}

// Both the lobby button and a mode's steps can end up here, so the flag lets only the first
// request of an open reach the statechart.
void GameOverPresenter::RequestReturnToLobby()
{
    if (_returnRequested)
        return;
    _returnRequested = true;
    if (_statechart)
        _statechart->Trigger(Contracts::GameEvents::ReturnToLobby);
}

// The wait has a fixed length and does not follow the animation: without an animator it still
// holds for the full time, and a longer animation is not waited for.
Engine::Task<> IngameAllClearPresenter::PlayAndWaitAsync()
{
    if (auto animator = Owner().GetComponent<Engine::Animator>())
        animator->Play(animator->DefaultState(), 0);
    co_await Engine::RealDelay(_displayDurationSeconds);
}

} // namespace Quellmark::Ui
