#include "game/ui/battle/gameover/GameOverPresenter.h"

#include "engine/animation/Animator.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/flow/GameEvents.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/battle/gameover/GameOverAdRewardLimitService.h"
#include "game/ui/battle/gameover/GameOverView.h"
#include "game/ui/kit/rewards/ShopRewardHelper.h"

#include <fmt/format.h>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<GameOverPresenter> registrar;
const Tavrik::UiService::PresenterRegistrar<IngameAllClearPresenter> allClearRegistrar;

} // namespace

RewardAmounts GameOverPresenter::GoldBaseOf(const std::optional<RewardAmounts>& totals)
{
    RewardAmounts base;
    if (totals)
        if (auto gold = totals->find(StageRewardType::Gold); gold != totals->end() && gold->second > 0)
            base.emplace(StageRewardType::Gold, gold->second);
    return base;
}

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
    const bool isFailed = (data.IsArkRun || data.IsHordeRun) && !data.IsCleared;
    View().SetResultAndRewards(data.WaveReached, data.MaxWave, data.IsNewRecord, data.IsCleared, isFailed,
                               data.RewardTotals, data.BoxRewards);
    View().SetAdRewardVisible(!data.HideAdReward);
}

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

    const auto data = Data();
    View().ApplyDefaultLayout();
    if (data.IsHordeRun)
        View().ApplyHordeLayout(std::string(LocalizationKeys::HordeResultScore),
                                LocalizationServiceExtensions::FormatNumber(*_localization, data.HordeScore, "N0"));
    if (data.IsArkRun)
        SetUpArk(data);
    View().PlayEntryAnimationAsync();
}

void GameOverPresenter::OnClosed()
{
    StopArkCountdown();
}

void GameOverPresenter::SetUpArk(const Contracts::GameOverData& data)
{
    _arkBusy = false;
    _arkProgressService = MainInstaller::ResolveOrNull<Contracts::IArkProgressService>();
    std::string actionKey;
    if (data.CanContinueToNextStage)
        actionKey = LocalizationKeys::UiArkGameResultButtonNextStage;
    else if (data.CanDrawRewardGacha)
        actionKey = LocalizationKeys::UiArkGameResultButtonGacha;
    const bool autoOffered = data.CanContinueToNextStage;
    const bool autoOn = autoOffered && _arkProgressService && _arkProgressService->IsAutoProgressEnabled();
    if (!data.CanContinueToNextStage && _arkProgressService)
        _arkProgressService->SetIsAutoProgressEnabled(false);
    View().ApplyArkLayout(actionKey, !data.CanDrawRewardGacha, autoOffered, autoOn);
    if (!actionKey.empty() && View().ArkActionButton())
        Bind(View().ArkActionButton(), {this, &GameOverPresenter::OnArkActionClicked});
    if (autoOffered && View().ArkAutoProgressToggle())
        Listen(View().ArkAutoProgressToggle(), &Engine::Ui::Toggle::ValueChanged,
               {this, &GameOverPresenter::OnArkAutoProgressChanged});
    if (autoOn)
        StartArkCountdown();
}

void GameOverPresenter::StartArkCountdown()
{
    StopArkCountdown();
    _arkAutoCountdownCts =
        std::make_shared<Engine::CancellationSource>(Engine::CancellationSource::Linked({DestroyToken()}));
    RunArkCountdownAsync(_arkAutoCountdownCts);
}

Engine::Task<> GameOverPresenter::RunArkCountdownAsync(std::shared_ptr<Engine::CancellationSource> source)
{
    auto life = Lifetime().Watch();
    const auto token = source->Token();
    try
    {
        for (auto remaining = ArkAutoCountdownSeconds; remaining > 0; --remaining)
        {
            View().SetArkActionLabel(std::string(LocalizationKeys::UiArkGameResultButtonNextStageCountdown),
                                     {Engine::FormatArg(remaining)});
            co_await Engine::RealDelay(1.0, token);
        }
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    if (life.expired() || token.IsCancellationRequested())
        co_return;
    StartNextArkStage();
}

void GameOverPresenter::StopArkCountdown()
{
    if (_arkAutoCountdownCts)
    {
        _arkAutoCountdownCts->Cancel();
        _arkAutoCountdownCts.reset();
    }
    if (Data().CanContinueToNextStage && Owner().GetComponent<GameOverView>())
        View().SetArkActionLabel(std::string(LocalizationKeys::UiArkGameResultButtonNextStage), {});
}

void GameOverPresenter::OnArkAutoProgressChanged(bool on)
{
    if (_arkProgressService)
        _arkProgressService->SetIsAutoProgressEnabled(on);
    if (on)
        StartArkCountdown();
    else
        StopArkCountdown();
}

void GameOverPresenter::StartNextArkStage()
{
    if (_arkBusy || !IsOpen())
        return;
    if (!_arkProgressService)
    {
        DevLog::LogError("[Ark] IArkProgressService 를 해석하지 못해 다음 스테이지로 갈 수 없습니다.");
        OnLobbyClicked();
        return;
    }
    _arkBusy = true;
    View().SetArkButtonsInteractable(false);
    if (_arkProgressService->TryStartStage())
    {
        Close(true);
        return;
    }
    _arkBusy = false;
    View().SetArkButtonsInteractable(true);
}

void GameOverPresenter::OnAdRewardClicked()
{
    if (_bonusClaimed)
        return;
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
    View().SetAdRewardButtonInteractable(false);
    const bool earned = co_await adService->ShowRewardedAdAsync(AdPlacement);
    if (earned)
    {
        limit->RegisterClaim();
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
    if (IsAlive())
        View().SetAdRewardButtonInteractable(true);
}

void GameOverPresenter::OnLobbyClicked()
{
    if (!IsOpen())
        return;
    StopArkCountdown();
    Close(true);
    RequestReturnToLobby();
}

void GameOverPresenter::OnArkActionClicked()
{
    StopArkCountdown();
    if (_arkBusy || !IsOpen())
        return;
    if (Data().CanContinueToNextStage)
    {
        StartNextArkStage();
        return;
    }
    _arkBusy = true;
    View().SetArkButtonsInteractable(false);
    (void)ShowRewardGachaAsync();
}

// The pick opens by its name, so that the result screen does not link the Ark shop's screens; the way
// back to the lobby waits until it has closed.
Engine::Task<> GameOverPresenter::ShowRewardGachaAsync()
{
    auto token = DestroyToken();
    Close();
    try
    {
        auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
        const auto type = Tavrik::UiService::PresenterTypes::Find(Contracts::ArkShopScreens::GachaResultPopup);
        if (!ui || !type)
            throw Engine::InvalidOperationError("the Ark gacha's pick is not in this game");
        Contracts::ArkGachaResultPopupData data;
        data.GachaId = ArkRewardGachaId;
        data.HasRefreshContext = true;
        auto popup = co_await ui->OpenUiAsync(*type, data, token);
        co_await ShopRewardHelper::WaitUntilClosed(popup);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    catch (const std::exception& error)
    {
        DevLog::LogError(fmt::format("[Ark] could not open the reward pick: {}", error.what()));
    }
    RequestReturnToLobby();
}

void GameOverPresenter::RequestReturnToLobby()
{
    if (_returnRequested)
        return;
    _returnRequested = true;
    if (_statechart)
        _statechart->Trigger(Contracts::GameEvents::ReturnToLobby);
}

Engine::Task<> IngameAllClearPresenter::PlayAndWaitAsync()
{
    if (auto animator = Owner().GetComponent<Engine::Animator>())
        animator->Play(animator->DefaultState(), 0);
    co_await Engine::RealDelay(_displayDurationSeconds);
}

} // namespace Quellmark::Ui
