/*
 * Switches between the panels and fills them from the services. Each panel's opening method hides
 * the other two, fills and shows its own, and then lifts the loading cover. Control runs from a
 * claimed result to the intro, and from the intro, by its animation or straight away, to the lobby
 * panel. RefreshAll redraws the lobby panel and runs again after popups and deck changes.
 * Coroutines that could outlast an opening compare its number after their awaits and stop if it
 * has changed. The battle stage's cancellation source, completion source and id belong to one load
 * and are replaced together.
 */
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"

#include "engine/animation/Animator.h"
#include "engine/async/Waits.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/meta/profile/ui/FrameDescriptionPopupPresenter.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/slots/IArkUnitSlotService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckPresenter.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/modes/ark/ui/lobby/ArkIntroStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyServiceLookup.h"
#include "game/modes/ark/ui/lobby/ArkRulePopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"
#include "game/modes/ark/ui/lobby/ArkStageRewardGauge.h"
#include "game/platform/DevLog.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/server/wire/ArkRecords.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <array>
#include <limits>

// The lobby's three panels: the season's intro with its animation, the lobby with the deck and the next
// stage, and the previous season's result with its claim.

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

constexpr std::string_view IntroEnterKey = LocalizationKeys::UiArkIntroEnter;
constexpr std::string_view IntroBackKey = LocalizationKeys::UiArkIntroBack;
constexpr std::string_view StageFormatKey = LocalizationKeys::UiArkStageFormat;
constexpr std::string_view ClaimKey = LocalizationKeys::UiArkResultClaim;
constexpr std::string_view RewardTitleKey = LocalizationKeys::UiArkResultRewardTitle;

RewardItem PlainItem(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

// The box id marks the item as a box; Type keeps its default.
RewardItem BoxItem(std::int32_t boxId, std::int32_t amount)
{
    RewardItem item;
    item.Amount = amount;
    item.RandomBoxId = boxId;
    return item;
}

// A missing provider reads the same as a missing row, so callers need a single test.
template <typename T>
std::optional<T> ConfigRow(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t id)
{
    return configs ? Modes::ArkRow<T>(*configs, id) : std::nullopt;
}

} // namespace

Engine::Task<> ArkLobbyPresenter::OpenIntroPanelAsync(bool canEnter)
{
    auto& view = View();
    // Also settles the battle stage's completion source, so an OpenLobbyPanelAsync still waiting
    // for the load can go on and find out whether it is stale.
    StopBattleStage();
    view.SetPanelActive(false);
    view.SetResultActive(false);
    RefreshIntroPanel(canEnter);
    // Done before the panel is shown, so that it appears in the animation's first pose.
    ResetIntroAnimation();
    if (view.ArkStageRawImage())
    {
        // The stage object is built once and kept; ReleaseIntroStage releases it without
        // destroying it, so each opening of the intro acquires it again.
        if (!_introStage)
            _introStage = std::make_unique<ArkIntroStage>();
        view.SetArkStageTexture(_introStage->Acquire());
    }
    view.SetIntroActive(true);
    StartCountdown();
    co_await HideLoadingAfterFramesAsync();
}

void ArkLobbyPresenter::RefreshIntroPanel(bool canEnter)
{
    // Set before the view is tested, because OnIntroEnterClicked reads it to decide what the
    // button does.
    _introCanEnter = canEnter;
    const auto& intro = View().IntroPanelView();
    if (!intro)
        return;
    intro->SetEnterButtonLabel(Localize(canEnter ? IntroEnterKey : IntroBackKey));
    intro->SetBans(_banService ? _banService->BannedUnitIds() : std::vector<std::int32_t>{},
                   ArkRulePopupPresenter::BannedModuleInfos(_banService, _configsProvider, _localization));
    const auto preview = BuildSeasonRewardPreview();
    // The view gets the address of a local, so the pointer holds only until this method returns.
    intro->SetRewardPreview(&preview);
}

void ArkLobbyPresenter::ResetIntroAnimation()
{
    const auto& animator = View().IntroAnimator();
    if (!animator)
        return;
    // The animator is enabled just long enough to take its default state: Play selects it, and an
    // advance of zero seconds applies it without moving time on. Disabled again, it stays in that
    // pose until PlayIntroOrOpenLobby enables it.
    animator->SetEnabled(true);
    if (animator->HasStates())
    {
        animator->Play(animator->DefaultState());
        animator->Advance(0.0f, 0.0f);
    }
    animator->SetEnabled(false);
}

std::vector<RewardItem> ArkLobbyPresenter::AccumulateStageRewards(const std::vector<ArkStageRewardConfig>& rows,
                                                                  bool withCores)
{
    // Vectors rather than maps keep the order of first appearance. The totals are 64-bit so that
    // the sums cannot overflow before they are clamped.
    std::vector<std::pair<StageRewardType, std::int64_t>> kinds;
    std::vector<std::pair<std::int32_t, std::int64_t>> boxes;
    const auto add = [](auto& list, auto key, std::int64_t amount) {
        for (auto& [k, total] : list)
            if (k == key)
            {
                total += amount;
                return;
            }
        list.emplace_back(key, amount);
    };
    for (const auto& row : rows)
    {
        // A box id wins over the row's type, and a box row counts at least one. Without cores, the
        // rows gold 100, box 7 with amount 0, gold 50 and ArkCore 5 give gold 150 and then box 7
        // once.
        if (row.RandomBoxId >= 1)
            add(boxes, row.RandomBoxId, std::max(row.RewardAmount, 1));
        else if (row.RewardType != StageRewardType::None && (withCores || row.RewardType != StageRewardType::ArkCore) &&
                 row.RewardAmount > 0)
            add(kinds, row.RewardType, row.RewardAmount);
    }
    std::vector<RewardItem> items;
    // Two rows of 2,000,000,000 add up to 4,000,000,000 and come out as 2,147,483,647 instead of
    // wrapping to a negative amount.
    const auto clampTotal = [](std::int64_t total) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
    };
    for (const auto& [type, total] : kinds)
        items.push_back(PlainItem(type, clampTotal(total)));
    for (const auto& [box, total] : boxes)
        items.push_back(BoxItem(box, clampTotal(total)));
    return items;
}

std::vector<RewardItem> ArkLobbyPresenter::BuildSeasonRewardPreview() const
{
    if (!_configsProvider)
        return {};
    // False leaves the Ark cores out of the preview; the result panel passes true and shows them.
    return AccumulateStageRewards(Modes::ArkRows<ArkStageRewardConfig>(*_configsProvider), false);
}

void ArkLobbyPresenter::OnIntroEnterClicked()
{
    // The same button reads as enter or back, so the click follows the flag that RefreshIntroPanel
    // stored with the label.
    if (!_introCanEnter)
    {
        Close();
        return;
    }
    PlayIntroOrOpenLobby();
}

void ArkLobbyPresenter::OnIntroBackClicked()
{
    Close();
}

// The intro plays once a season: entering the lobby panel marks the season as entered.
void ArkLobbyPresenter::PlayIntroOrOpenLobby()
{
    const auto& animator = View().IntroAnimator();
    const bool entered = _seasonService && _seasonService->HasEnteredLobbyThisSeason();
    // Without an animator or its trigger none of the animation's events would come to open the
    // lobby, so the panel opens directly. A missing season service counts as not yet entered.
    if (entered || !animator || !animator->HasTrigger(IntroAnimationTrigger))
    {
        OpenLobbyPanelAsync();
        return;
    }
    // ResetIntroAnimation left the animator disabled. It starts from the default state so that the
    // trigger fires from a known place.
    animator->SetEnabled(true);
    animator->Play(animator->DefaultState());
    animator->SetTrigger(IntroAnimationTrigger);
    // Zero means that no loop is playing. A second click during the animation must not start
    // another loop, since its handle would overwrite the one needed to stop the first.
    if (_rocketLoopHandle != 0)
        return;
    if (ResolveOnce(_audioService))
        _rocketLoopHandle = _audioService->PlaySfxLoop(std::string(AudioIds::Sfx_Ark_Rocket_Loop));
}

void ArkLobbyPresenter::OnIntroAnimationEvent(std::string_view name)
{
    // An event can still arrive after the close; it must not bring up a button or a panel then.
    if (!IsOpen())
        return;
    if (name == ShowSkipEvent)
        View().SetSkipButtonActive(true);
    else if (name == RocketLaunchEvent)
        OnArkRocketLaunch();
    else if (name == IntroEndEvent)
        OnSkipButtonClicked();
}

void ArkLobbyPresenter::OnIntroSkipClicked()
{
    // OpenLobbyPanelAsync stops the presentation too; by then the handle is zero, so that second
    // call does not touch the sound.
    StopIntroPresentation();
    OpenLobbyPanelAsync();
}

void ArkLobbyPresenter::OnSkipButtonClicked()
{
    // The animation's own end event arrives here as well, so running to the end and skipping take
    // the same path.
    OnIntroSkipClicked();
}

void ArkLobbyPresenter::OnArkRocketLaunch()
{
    if (ResolveOnce(_audioService))
        _audioService->PlaySfx(std::string(AudioIds::Sfx_Ark_Rocket_Launch));
}

// The animation goes back to its resting pose, which shows nothing over the panels.
void ArkLobbyPresenter::StopIntroPresentation()
{
    auto& view = View();
    ResetIntroAnimation();
    view.SetSkipButtonActive(false);
    if (_rocketLoopHandle != 0 && ResolveOnce(_audioService))
        _audioService->StopSfxLoop(_rocketLoopHandle);
    // Cleared even when no audio service was found, so that the next intro can start its loop.
    _rocketLoopHandle = 0;
}

void ArkLobbyPresenter::ReleaseIntroStage()
{
    // The view lets go of the picture before the stage behind it is released.
    View().SetArkStageTexture(nullptr);
    if (_introStage)
        _introStage->Release();
}

Engine::Task<> ArkLobbyPresenter::OpenLobbyPanelAsync()
{
    // Remembered before the first await; a close and reopen during the waits changes _opening, and
    // this run must then leave the new one alone.
    const auto opening = _opening;
    StartCountdown();
    auto& view = View();
    view.SetIntroActive(false);
    view.SetResultActive(false);
    StopIntroPresentation();
    ReleaseIntroStage();
    // Must come before RefreshAll, because RefreshBattleStage returns at once while the panel is
    // not shown.
    view.SetPanelActive(true);
    if (_seasonService)
        _seasonService->MarkLobbyEntered();
    StartDeck();
    RefreshAll();
    // The cover lifts over the lobby with its battle stage in place.
    const auto settled = _battleStageSettled.Task();
    // The task was taken after RefreshAll, which puts in a new completion source when it starts a
    // load; taken earlier, it would belong to the previous one. Failed and cancelled loads settle
    // it too, so the cover does not stay down because of the decoration.
    co_await settled;
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    co_await HideLoadingAfterFramesAsync();
    // A lobby closed (or opened again) meanwhile takes no gacha popup and no tutorial.
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    TryRestorePendingGacha();
    // Published before the tutorial is tried, because TryStartArkTutorial consumes a copy that is
    // still pending.
    PublishTutorialSignal(LobbyOpenedSignal);
    TryStartArkTutorial();
}

void ArkLobbyPresenter::RefreshAll()
{
    EnsureServicesResolved();
    // The next stage is the best cleared plus one: 12 cleared shows 13, and none cleared shows 1.
    // The addition stops at the largest value instead of overflowing.
    const auto number = _progressService ? Engine::SaturatingAdd(_progressService->MaxClearedStage(), 1) : 1;
    const std::array args{Engine::FormatArg(number)};
    if (const auto& panel = View().PanelView())
    {
        // Without localization the bare number is shown.
        panel->SetStageName(_localization ? _localization->Get(StageFormatKey, args) : std::to_string(number));
        panel->SetStartInteractable(true);
        const auto stats = MainInstaller::ResolveOrNull<Modes::IArkStatService>();
        panel->SetTechPower(stats ? stats->TechPower() : 0);
    }
    RefreshRewardGauge();
    RefreshCountdowns();
    if (auto deck = View().DeckPanel())
        deck->Refresh();
    RefreshBattleStage();
    if (_patrolService)
        _patrolService->RefreshRedDot();
    if (_slotService)
        _slotService->RefreshSlotUnlockRedDot();
}

void ArkLobbyPresenter::RefreshBattleStage()
{
    if (!View().IsPanelShown())
        return;
    const auto stageId =
        _progressService ? _progressService->CurrentStageId() : Contracts::ArkStageNumbers::ToStageConfigId(1);
    // RefreshAll runs after every popup, so a stage that is already loaded or loading is kept;
    // otherwise each closed popup would load it again. A load of the same stage that failed is
    // tried again here.
    if (_battleStage && stageId == _battleStageId && (_battleStage->IsLoaded() || _battleStage->IsAcquiring()))
        return;
    // Runs before the fields below are set, because it cancels the old load, settles its
    // completion source and clears the id.
    StopBattleStage();
    if (!_battleStage)
    {
        const auto access = MainInstaller::ResolveOrNull<IAssetCatalogAccess>();
        auto catalog = access ? access->Catalog() : nullptr;
        // The stop above has already settled the completion source, so the lobby opens without the
        // decoration and nobody waits.
        if (!catalog)
            return;
        _battleStage = std::make_unique<ArkLobbyBattleStage>(std::move(catalog));
    }
    _battleStageId = stageId;
    // Linked to the presenter's destruction, so the load is cancelled either by StopBattleStage or
    // at the end of the presenter.
    _battleStageCts = Engine::CancellationSource::Linked({DestroyToken()});
    // The previous source is already done and would let the cover lift at once, so each load gets
    // a new one. It must be in place before the call below, which copies it.
    _battleStageSettled = Engine::CompletionSource<>();
    AcquireBattleStageAsync(_opening, stageId);
}

Engine::Task<> ArkLobbyPresenter::AcquireBattleStageAsync(std::uint64_t opening, std::int32_t stageConfigId)
{
    // The pointer, token and completion source are taken before the first await, because
    // StopBattleStage and a newer load replace the members meanwhile. This run then settles its
    // own source and not that of its successor.
    auto* stage = _battleStage.get();
    const auto token = _battleStageCts->Token();
    auto settled = _battleStageSettled;
    try
    {
        co_await stage->AcquireAsync(_configsProvider, stageConfigId, token);
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation is the ordinary end of a load whose panel closed or whose stage changed, so
        // it is not logged.
        settled.TrySetResult();
        co_return;
    }
    catch (const std::exception& error)
    {
        // The lobby goes on without its decoration.
        DevLog::LogError(std::string(LogTag) + " lobby battle stage failed: " + error.what());
        settled.TrySetResult();
        co_return;
    }
    // The opening number catches a reopened lobby; the token catches a stage change within the
    // same opening, where the number stays the same. The picture is set before the source settles,
    // so the cover lifts with it in place.
    if (IsAlive() && IsOpen() && opening == _opening && !token.IsCancellationRequested())
        View().SetBattleStageTexture(stage->Picture(), stage->RangeRingBand());
    settled.TrySetResult();
}

void ArkLobbyPresenter::StopBattleStage()
{
    if (_battleStageCts)
        _battleStageCts->Cancel();
    _battleStageCts.reset();
    // Frees a waiting OpenLobbyPanelAsync at once, without waiting for the cancelled load to
    // unwind.
    _battleStageSettled.TrySetResult();
    // The view drops the picture before the stage that made it is released. The stage object
    // itself stays for the next load.
    View().SetBattleStageTexture(nullptr);
    if (_battleStage)
        _battleStage->Release();
    _battleStageId = 0;
}

// The deck is a part of the lobby panel: a change that holds, or a popup of its own that closes, redraws
// the whole lobby.
void ArkLobbyPresenter::StartDeck()
{
    auto deck = View().DeckPanel();
    if (!deck)
        return;
    // The handlers are added before Initialize, so a request raised while the deck sets itself up
    // is heard.
    deck->RefreshRequested.Add({this, &ArkLobbyPresenter::RefreshAll});
    deck->EditModeChanged.Add({this, &ArkLobbyPresenter::OnDeckEditModeChanged});
    deck->Initialize();
}

void ArkLobbyPresenter::StopDeck()
{
    auto deck = View().DeckPanel();
    if (!deck)
        return;
    deck->Cleanup();
    // Removal names the same object and method pairs that StartDeck added. Edit mode is then
    // switched off by hand, since the deck can no longer report it.
    deck->RefreshRequested.Remove({this, &ArkLobbyPresenter::RefreshAll});
    deck->EditModeChanged.Remove({this, &ArkLobbyPresenter::OnDeckEditModeChanged});
    View().SetDeckEditMode(false);
}

void ArkLobbyPresenter::OnDeckEditModeChanged(bool editing)
{
    View().SetDeckEditMode(editing);
}

void ArkLobbyPresenter::RefreshRewardGauge()
{
    const auto& panel = View().PanelView();
    // Without a progress service the gauge keeps what it last showed.
    if (!panel || !_progressService)
        return;
    const auto gauge = ArkStageRewardGauge::Evaluate(_configsProvider, _progressService->MaxClearedStage());
    panel->SetStageProgress(gauge.SubGaugeValue, gauge.SubGaugeMax, gauge.ClaimedCount, gauge.TotalRewardCount);
    if (!gauge.HasRewards())
    {
        // With no rewards in the gauge, the reward shown earlier is cleared and not left standing.
        panel->SetNextReward(std::nullopt);
        return;
    }
    // The next rung's reward shows as it stands; a box shows at least one.
    const auto& reward = gauge.NextReward;
    panel->SetNextReward(reward.RandomBoxId >= 1 ? BoxItem(reward.RandomBoxId, std::max(reward.RewardAmount, 1))
                                                 : PlainItem(reward.RewardType, reward.RewardAmount));
}

Engine::Task<> ArkLobbyPresenter::OpenResultPanelAsync()
{
    // The countdown and the decorative battle do not run under the result panel.
    StopCountdown();
    StopBattleStage();
    auto& view = View();
    view.SetPanelActive(false);
    view.SetIntroActive(false);
    RefreshResultPanel();
    view.SetResultActive(true);
    co_await HideLoadingAfterFramesAsync();
}

void ArkLobbyPresenter::RefreshResultPanel()
{
    const auto& panel = View().ResultPanelView();
    if (!panel || !_seasonService)
        return;
    panel->SetRank(_seasonService->PrevSeasonRank());
    std::string nickname;
    if (auto profile = MainInstaller::ResolveOrNull<IUserProfileModel>())
        nickname = profile->Nickname().Value();
    const auto best = _seasonService->PrevSeasonMaxClearedStage();
    std::string stageText = "-";
    // A best stage of 0 means that none was cleared last season and shows as a dash, as an empty
    // nickname does.
    if (best > 0)
    {
        const std::array args{Engine::FormatArg(best)};
        stageText = _localization ? _localization->Get(StageFormatKey, args) : std::string(StageFormatKey);
    }
    panel->SetUserInfo(nickname.empty() ? std::string("-") : nickname, std::move(stageText));

    std::string iconAddress;
    if (auto cosmetics = MainInstaller::ResolveOrNull<Contracts::IProfileCosmeticService>())
        if (const auto icon = cosmetics->TryGetEquippedIcon())
            iconAddress = icon->SpriteAddressable;
    panel->SetProfileIcon(std::move(iconAddress));

    // Stays 0 without a pending ranking reward; OpenFrameDescription ignores ids below 1, so a
    // click then opens nothing.
    std::int32_t frameId = 0;
    if (const auto reward = _seasonService->TryGetPendingRankingReward())
    {
        // The config row holds four fixed reward slots; AppendRewardItem leaves out the unused
        // ones, so the list has only real rewards.
        std::vector<RewardItem> items;
        AppendRewardItem(items, reward->RewardType1, reward->RewardAmount1, reward->RandomBoxId1);
        AppendRewardItem(items, reward->RewardType2, reward->RewardAmount2, reward->RandomBoxId2);
        AppendRewardItem(items, reward->RewardType3, reward->RewardAmount3, reward->RandomBoxId3);
        AppendRewardItem(items, reward->RewardType4, reward->RewardAmount4, reward->RandomBoxId4);
        std::string frameSprite;
        if (reward->RewardFrameId > 0)
            if (const auto frame = ConfigRow<ProfileFrameConfig>(_configsProvider, reward->RewardFrameId))
                frameSprite = frame->SpriteAddressable;
        // The list is a local of this block, so its address must not be kept. The branch without a
        // reward passes null instead of an empty list.
        panel->SetRankingRewards(&items, std::move(frameSprite));
        frameId = reward->RewardFrameId;
    }
    else
        panel->SetRankingRewards(nullptr, {});
    panel->SetFrameRewardClickHandler(frameId, {this, &ArkLobbyPresenter::OpenFrameDescription});
    panel->SetStageRewards(AccumulateStageRewards(_seasonService->GetPendingStageRewards(), true));
    // The gauge is worked out from last season's best stage, not from the current progress that
    // RefreshRewardGauge uses.
    const auto gauge = ArkStageRewardGauge::Evaluate(_configsProvider, best);
    panel->SetStageProgress(gauge.ClaimedCount, gauge.TotalRewardCount);
    panel->SetClaimButtonState(Localize(ClaimKey), !_isClaiming);
    bool hasBoard = false;
    // The ranking button appears only if the entry's response brought at least one row of last
    // season's board. Each level of the response may be absent and is tested in turn.
    if (_lastEnterResult && _lastEnterResult->Response && _lastEnterResult->Response->PrevRankingInfo)
    {
        const auto& rows = _lastEnterResult->Response->PrevRankingInfo->RankingResult;
        hasBoard = rows && !rows->empty();
    }
    panel->SetRankingButtonVisible(hasBoard);
}

void ArkLobbyPresenter::AppendRewardItem(std::vector<RewardItem>& items, StageRewardType type, std::int32_t amount,
                                         std::int32_t randomBoxId)
{
    // Box 4 with amount 0 gives one box; a plain kind with amount 0, or kind None with amount 5,
    // gives nothing.
    if (randomBoxId >= 1)
        items.push_back(BoxItem(randomBoxId, std::max(amount, 1)));
    else if (type != StageRewardType::None && amount >= 1)
        items.push_back(PlainItem(type, amount));
}

void ArkLobbyPresenter::OpenFrameDescription(std::int32_t frameId)
{
    if (frameId < 1)
        return;
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<FrameDescriptionPopupPresenter>(FrameDescriptionData{.FrameId = frameId});
}

void ArkLobbyPresenter::OnClaimButtonClicked()
{
    // A second click while the server is still answering must not send a second claim.
    if (_isClaiming)
        return;
    ClaimSeasonRewardAsync(_opening);
}

Engine::Task<> ArkLobbyPresenter::ClaimSeasonRewardAsync(std::uint64_t opening)
{
    const auto& panel = View().ResultPanelView();
    if (!panel || !_seasonService)
        co_return;
    // Set before the await, so that OnClaimButtonClicked sees it as soon as control returns to the
    // player.
    _isClaiming = true;
    panel->SetClaimButtonState(Localize(ClaimKey), false);
    auto claim = co_await _seasonService->ClaimPreviousSeasonRewardAsync(DestroyToken());
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    // A failed claim gives the button back, so the player can try again on the same panel.
    if (!claim.Success)
    {
        _isClaiming = false;
        panel->SetClaimButtonState(Localize(ClaimKey), true);
        co_return;
    }
    // Waits until the popup has closed, so the intro does not open behind it.
    co_await ShowClaimedRewardsPopupAsync(std::move(claim));
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    _isClaiming = false;
    // The cover hides the change of panels; OpenIntroPanelAsync lifts it at its end.
    View().SetLoading(true);
    // Without a schedule service, or with no active season, the intro's button leads back instead
    // of in.
    co_await OpenIntroPanelAsync(_scheduleService && _scheduleService->IsActive());
}

Engine::Task<> ArkLobbyPresenter::ShowClaimedRewardsPopupAsync(ArkSeasonClaimResult claim)
{
    // Optional because RandomBoxRewardItemBuilder::Append takes the list in that form; it is
    // tested for a value again before the popup uses it.
    std::optional<std::vector<RewardItem>> items{std::in_place};
    for (const auto& reward : claim.GrantedRewards)
        items->push_back(PlainItem(reward.Type, reward.Amount));
    if (!claim.GrantedBoxes.empty())
    {
        // The boxes go in first, since Append works on the list together with their results.
        for (const auto& box : claim.GrantedBoxes)
            items->push_back(BoxItem(box.BoxId, box.Count));
        RandomBoxRewardItemBuilder::Append(items, claim.BoxResults);
    }
    if (claim.GrantedFrameId > 0)
        if (const auto frame = ConfigRow<ProfileFrameConfig>(_configsProvider, claim.GrantedFrameId);
            frame && !frame->SpriteAddressable.empty())
        {
            // A frame has no reward kind of its own, so it goes in as one item of kind None with
            // its own icon and rarity. A frame without a sprite is left out by the test above.
            auto item = PlainItem(StageRewardType::None, 1);
            item.Rarity = frame->Rarity;
            item.CustomIconAddressable = frame->SpriteAddressable;
            items->push_back(std::move(item));
        }
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // With nothing to show the wait ends at once, and the claim goes on to the intro without a
    // popup.
    if (!items || items->empty() || !ui)
        co_return;
    RewardPopupData data;
    data.Rewards = std::move(*items);
    data.TitleKey = std::string(RewardTitleKey);
    auto popup = co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data), DestroyToken());
    // Returns only after the popup has closed, which is what ClaimSeasonRewardAsync relies on.
    while (popup && popup->IsOpen())
        co_await Engine::NextFrame(DestroyToken());
}

} // namespace Quellmark::Ui
