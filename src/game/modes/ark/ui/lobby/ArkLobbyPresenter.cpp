#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/modes/ark/ui/ranking/ArkRankingPopupPresenter.h"

#include "engine/animation/Animator.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/ui/Canvas.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/modes/ArkShopScreens.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/IArkScheduleService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/data/models/ArkWalletModel.h"
#include "game/data/models/UserProfileModel.h"
#include "game/data/rewards/RandomBoxRewardItemBuilder.h"
#include "game/meta/profile/ui/FrameDescriptionPopupPresenter.h"
#include "game/modes/ark/ArkProgressStore.h"
#include "game/modes/ark/gacha/IArkGachaService.h"
#include "game/modes/ark/packages/IArkPackageService.h"
#include "game/modes/ark/season/IArkBanService.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckPresenter.h"
#include "game/modes/ark/ui/lobby/ArkCountdownFormatter.h"
#include "game/modes/ark/ui/lobby/ArkCurrencyBarView.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/modes/ark/ui/lobby/ArkIntroStage.h"
#include "game/modes/ark/ui/lobby/ArkRewardListPopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkRulePopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"
#include "game/modes/ark/ui/lobby/ArkStageInfoPopupPresenter.h"
#include "game/modes/ark/ui/lobby/ArkStageRewardGauge.h"
#include "game/modes/ark/ui/lobby/ArkUpgradePopupPresenter.h"
#include "game/platform/DevLog.h"
#include "game/platform/audio/AudioIds.h"
#include "game/platform/audio/IAudioService.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/remote/IRemoteConfigService.h"
#include "game/server/wire/ArkRecords.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include "game/platform/localization/LocalizationKeys.h"
#include <array>
#include <map>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<ArkLobbyPresenter> registrar;

constexpr std::string_view MissingViewError = "[Ark] ArkLobbyPresenter 에 ArkLobbyView 참조가 없습니다.";
constexpr std::string_view MissingSeasonError = "[Ark] IArkSeasonService 미해석으로 아크 진입을 중단했다.";
constexpr std::string_view LobbyPresenterName = "Quellmark.Ui.LobbyPresenter";
constexpr std::string_view RankingLockedKey = LocalizationKeys::UiArkRankingLockedFormat;
constexpr std::string_view IntroEnterKey = LocalizationKeys::UiArkIntroEnter;
constexpr std::string_view IntroBackKey = LocalizationKeys::UiArkIntroBack;
constexpr std::string_view StageFormatKey = LocalizationKeys::UiArkStageFormat;
constexpr std::string_view ClaimKey = LocalizationKeys::UiArkResultClaim;
constexpr std::string_view RewardTitleKey = LocalizationKeys::UiArkResultRewardTitle;
constexpr std::string_view ProgressFormatKey = LocalizationKeys::UiArkProgressFormat;

RewardItem PlainItem(StageRewardType type, std::int32_t amount)
{
    RewardItem item;
    item.Type = type;
    item.Amount = amount;
    return item;
}

RewardItem BoxItem(std::int32_t boxId, std::int32_t amount)
{
    RewardItem item;
    item.Amount = amount;
    item.RandomBoxId = boxId;
    return item;
}

template <typename T>
T* Resolved(T*& field)
{
    if (!field)
        field = MainInstaller::ResolveOrNull<T>().get();
    return field;
}

template <typename T>
std::optional<T> ConfigRow(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t id)
{
    return configs ? Modes::ArkRow<T>(*configs, id) : std::nullopt;
}

} // namespace

ArkLobbyPresenter::ArkLobbyPresenter()
{
    _seasonEntryCompletion.TrySetResult();
}

ArkLobbyPresenter::~ArkLobbyPresenter() = default;

void ArkLobbyPresenter::OnInitialized()
{
    _hasView = static_cast<bool>(Owner().GetComponent<ArkLobbyView>());
    if (!_hasView)
    {
        DevLog::LogError(MissingViewError);
        return;
    }
    EnsureServicesResolved();
    HidePanels();
}

void ArkLobbyPresenter::EnsureServicesResolved()
{
    Resolved(_progressService);
    if (!_messageBroker)
        _messageBroker = MainInstaller::ResolveOrNull<Tavrik::Services::IMessageBrokerService>();
    if (!_localization)
        _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    Resolved(_toastService);
}

void ArkLobbyPresenter::ResolveSeasonGroup()
{
    Resolved(_seasonService);
    Resolved(_scheduleService);
    Resolved(_banService);
    Resolved(_packageService);
    Resolved(_gachaService);
    Resolved(_remoteConfig);
    if (!_configsProvider)
        _configsProvider = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>().get();
    Resolved(_tutorialSignalService);
    Resolved(_tutorialProgressService);
    Resolved(_tutorialDirectorService);
}

void ArkLobbyPresenter::OnOpened()
{
    if (!_hasView)
        return;
    ++_opening;
    EnsureServicesResolved();
    ResolveSeasonGroup();
    _seasonEntryCompletion = Engine::CompletionSource<>();
    View().SetLoading(true);
    HidePanels();
    BindListeners();
    if (View().CurrencyBar())
        View().CurrencyBar()->Bind(MainInstaller::ResolveOrNull<IArkWalletModel>());
    SetMainLobbyCanvasVisible(false);
    RunSeasonEntryAsync(_opening);
}

// What the open bound ends with the close by itself.
void ArkLobbyPresenter::OnClosed()
{
    _seasonEntryCompletion.TrySetResult();
    if (!_hasView)
        return;
    StopIntroPresentation();
    ReleaseIntroStage();
    SetMainLobbyCanvasVisible(true);
    StopCountdown();
    StopDeck();
    _isClaiming = false;
    _lastEnterResult.reset();
    if (View().CurrencyBar())
        View().CurrencyBar()->Unbind();
    View().SetLoading(false);
}

void ArkLobbyPresenter::OnDestroy()
{
    if (_hasView)
    {
        StopIntroPresentation();
        ReleaseIntroStage();
    }
    StopCountdown();
    UiPresenter::OnDestroy();
}

void ArkLobbyPresenter::HidePanels()
{
    auto& view = View();
    view.SetPanelActive(false);
    view.SetIntroActive(false);
    view.SetResultActive(false);
    view.SetSkipButtonActive(false);
}

void ArkLobbyPresenter::BindListeners()
{
    auto& view = View();
    Bind(view.StartButton(), {this, &ArkLobbyPresenter::OnStartClicked});
    Bind(view.CloseButton(), {this, &ArkLobbyPresenter::OnCloseClicked});
    Bind(view.RuleButton(), {this, &ArkLobbyPresenter::OnRuleClicked});
    Bind(view.RewardListButton(), {this, &ArkLobbyPresenter::OnRewardListClicked});
    Bind(view.StageInfoButton(), {this, &ArkLobbyPresenter::OnStageInfoClicked});
    Bind(view.AttackPowerButton(), {this, &ArkLobbyPresenter::OnAttackPowerClicked});
    Bind(view.RankingButton(), {this, &ArkLobbyPresenter::OnLobbyRankingClicked});
    Bind(view.ShopButton(), {this, &ArkLobbyPresenter::OnShopClicked});
    Bind(view.PatrolButton(), {this, &ArkLobbyPresenter::OnPatrolClicked});
    if (const auto& intro = view.IntroPanelView())
    {
        Bind(intro->RuleButton(), {this, &ArkLobbyPresenter::OnRuleClicked});
        Bind(intro->RewardListButton(), {this, &ArkLobbyPresenter::OnRewardListClicked});
        Bind(intro->RankingButton(), {this, &ArkLobbyPresenter::OnIntroRankingClicked});
        Bind(intro->EnterButton(), {this, &ArkLobbyPresenter::OnIntroEnterClicked});
        Bind(intro->BackButton(), {this, &ArkLobbyPresenter::OnIntroBackClicked});
    }
    if (const auto& result = view.ResultPanelView())
    {
        Bind(result->ClaimButton(), {this, &ArkLobbyPresenter::OnClaimButtonClicked});
        Bind(result->RankingButton(), {this, &ArkLobbyPresenter::OnResultRankingClicked});
    }
    Bind(view.SkipButton(), {this, &ArkLobbyPresenter::OnIntroSkipClicked});
    // The animation's events reach the lobby for its whole life.
    if (!_animatorHeard && view.IntroAnimator())
    {
        view.IntroAnimator()->Events().Add({this, &ArkLobbyPresenter::OnIntroAnimationEvent});
        _animatorHeard = true;
    }
}

// The main lobby draws nothing under the Ark lobby; with no main lobby loaded there is nothing to hide.
void ArkLobbyPresenter::SetMainLobbyCanvasVisible(bool visible)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    const auto lobby = Tavrik::UiService::PresenterTypes::Find(LobbyPresenterName);
    if (!ui || !lobby)
        return;
    Tavrik::UiService::PresenterHandle presenter;
    try
    {
        presenter = ui->GetUi(*lobby);
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return;
    }
    auto* main = presenter.TryGet();
    if (!main)
        return;
    auto canvas = main->Owner().GetComponent<Engine::Ui::Canvas>();
    if (!canvas)
        canvas = main->Owner().GetComponentInChildren<Engine::Ui::Canvas>(true);
    if (canvas && canvas->IsEnabled() != visible)
        canvas->SetEnabled(visible);
}

bool ArkLobbyPresenter::IsAlive() const
{
    return !DestroyToken().IsCancellationRequested();
}

Engine::Task<> ArkLobbyPresenter::RunSeasonEntryAsync(std::uint64_t opening)
{
    auto completion = _seasonEntryCompletion;
    try
    {
        co_await RunSeasonEntryCoreAsync(opening);
    }
    catch (const Engine::CancelledError&)
    {
        completion.TrySetResult();
        co_return;
    }
    catch (const std::exception& error)
    {
        // A failed entry must not leave the cover up over a screen that shows nothing.
        DevLog::LogError(std::string(LogTag) + " season entry failed: " + error.what());
        if (IsAlive() && IsOpen() && opening == _opening)
        {
            View().SetLoading(false);
            if (!View().IsAnyPanelShown())
                Close();
        }
    }
    completion.TrySetResult();
}

Engine::Task<> ArkLobbyPresenter::RunSeasonEntryCoreAsync(std::uint64_t opening)
{
    if (_remoteConfig && _remoteConfig->ArkForceClose())
    {
        ShowToast(LocalizationKeys::ToastArkMaintenance);
        Close();
        co_return;
    }
    if (!_seasonService)
    {
        DevLog::LogError(MissingSeasonError);
        ShowToast(LocalizationKeys::ToastArkEnterFailed);
        Close();
        co_return;
    }
    auto result = co_await _seasonService->EnterSeasonAsync(DestroyToken());
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    if (!result.IsSuccess)
    {
        View().SetLoading(false);
        Close();
        co_return;
    }
    _lastEnterResult = result;
    if (_packageService)
        _packageService->RefreshState();
    const auto maxCleared = _progressService ? _progressService->MaxClearedStage() : 0;
    if (result.IsScheduleActive)
    {
        if (!result.IsNewSeason && (maxCleared > 0 || _seasonService->HasEnteredLobbyThisSeason()))
            co_await OpenLobbyPanelAsync();
        else if (result.HasPendingReward)
            co_await OpenResultPanelAsync();
        else
            co_await OpenIntroPanelAsync(true);
    }
    else if (result.HasPendingReward)
        co_await OpenResultPanelAsync();
    else
        co_await OpenIntroPanelAsync(false);
}

Engine::Task<> ArkLobbyPresenter::HideLoadingAfterFramesAsync()
{
    for (int i = 0; i < LoadingHideDelayFrames; ++i)
        co_await Engine::EndOfFrame(DestroyToken());
    if (IsAlive())
        View().SetLoading(false);
}

Engine::Task<> ArkLobbyPresenter::OpenIntroPanelAsync(bool canEnter)
{
    auto& view = View();
    view.SetPanelActive(false);
    view.SetResultActive(false);
    RefreshIntroPanel(canEnter);
    ResetIntroAnimation();
    if (view.ArkStageRawImage())
    {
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
    _introCanEnter = canEnter;
    const auto& intro = View().IntroPanelView();
    if (!intro)
        return;
    intro->SetEnterButtonLabel(Localize(canEnter ? IntroEnterKey : IntroBackKey));
    intro->SetBans(_banService ? _banService->BannedUnitIds() : std::vector<std::int32_t>{},
                   ArkRulePopupPresenter::BannedModuleInfos(_banService, _configsProvider, _localization));
    const auto preview = BuildSeasonRewardPreview();
    intro->SetRewardPreview(&preview);
}

void ArkLobbyPresenter::ResetIntroAnimation()
{
    const auto& animator = View().IntroAnimator();
    if (!animator)
        return;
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
        if (row.RandomBoxId >= 1)
            add(boxes, row.RandomBoxId, std::max(row.RewardAmount, 1));
        else if (row.RewardType != StageRewardType::None && (withCores || row.RewardType != StageRewardType::ArkCore) &&
                 row.RewardAmount > 0)
            add(kinds, row.RewardType, row.RewardAmount);
    }
    std::vector<RewardItem> items;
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
    return AccumulateStageRewards(Modes::ArkRows<ArkStageRewardConfig>(*_configsProvider), false);
}

void ArkLobbyPresenter::OnIntroEnterClicked()
{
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
    if (entered || !animator || !animator->HasTrigger(IntroAnimationTrigger))
    {
        OpenLobbyPanelAsync();
        return;
    }
    animator->SetEnabled(true);
    animator->Play(animator->DefaultState());
    animator->SetTrigger(IntroAnimationTrigger);
    if (_rocketLoopHandle != 0)
        return;
    if (Resolved(_audioService))
        _rocketLoopHandle = _audioService->PlaySfxLoop(std::string(AudioIds::Sfx_Ark_Rocket_Loop));
}

void ArkLobbyPresenter::OnIntroAnimationEvent(std::string_view name)
{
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
    StopIntroPresentation();
    OpenLobbyPanelAsync();
}

void ArkLobbyPresenter::OnSkipButtonClicked()
{
    OnIntroSkipClicked();
}

void ArkLobbyPresenter::OnArkRocketLaunch()
{
    if (Resolved(_audioService))
        _audioService->PlaySfx(std::string(AudioIds::Sfx_Ark_Rocket_Launch));
}

// The animation goes back to its resting pose, which shows nothing over the panels.
void ArkLobbyPresenter::StopIntroPresentation()
{
    auto& view = View();
    ResetIntroAnimation();
    view.SetSkipButtonActive(false);
    if (_rocketLoopHandle != 0 && Resolved(_audioService))
        _audioService->StopSfxLoop(_rocketLoopHandle);
    _rocketLoopHandle = 0;
}

void ArkLobbyPresenter::ReleaseIntroStage()
{
    View().SetArkStageTexture(nullptr);
    if (_introStage)
        _introStage->Release();
}

Engine::Task<> ArkLobbyPresenter::OpenLobbyPanelAsync()
{
    const auto opening = _opening;
    StartCountdown();
    auto& view = View();
    view.SetIntroActive(false);
    view.SetResultActive(false);
    StopIntroPresentation();
    ReleaseIntroStage();
    view.SetPanelActive(true);
    if (_seasonService)
        _seasonService->MarkLobbyEntered();
    StartDeck();
    RefreshAll();
    co_await HideLoadingAfterFramesAsync();
    // A lobby closed (or opened again) meanwhile takes no gacha popup and no tutorial.
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    TryRestorePendingGacha();
    PublishTutorialSignal(LobbyOpenedSignal);
    TryStartArkTutorial();
}

void ArkLobbyPresenter::RefreshAll()
{
    const auto stageId =
        _progressService ? _progressService->CurrentStageId() : Contracts::ArkStageNumbers::ToStageConfigId(1);
    const auto number = Contracts::ArkStageNumbers::ToStageNumber(stageId);
    const std::array args{Engine::FormatArg(number)};
    View().SetStageLabel(_localization ? _localization->Get(StageFormatKey, args) : std::string(StageFormatKey));
    RefreshRewardGauge();
    RefreshCountdowns();
    if (auto deck = View().DeckPanel())
        deck->Refresh();
}

// The deck is a part of the lobby panel: a change that holds, or a popup of its own that closes, redraws
// the whole lobby.
void ArkLobbyPresenter::StartDeck()
{
    auto deck = View().DeckPanel();
    if (!deck)
        return;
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
    const auto gauge =
        ArkStageRewardGauge::Evaluate(_configsProvider, _progressService ? _progressService->MaxClearedStage() : 0);
    auto& view = View();
    if (!gauge.HasRewards())
    {
        view.SetRewardGauge({}, 0.0f, false);
        return;
    }
    const std::array args{Engine::FormatArg(gauge.SubGaugeValue), Engine::FormatArg(gauge.SubGaugeMax)};
    view.SetRewardGauge(_localization ? _localization->Get(ProgressFormatKey, args) : std::string(ProgressFormatKey),
                        gauge.SubGaugeRatio(), true);
    if (const auto& icon = view.NextRewardIcon())
    {
        std::vector<RewardItem> next;
        AppendRewardItem(next, gauge.NextReward.RewardType, gauge.NextReward.RewardAmount,
                         gauge.NextReward.RandomBoxId);
        if (!next.empty())
            icon->SetData(next.front());
    }
}

Engine::Task<> ArkLobbyPresenter::OpenResultPanelAsync()
{
    StopCountdown();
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

    std::int32_t frameId = 0;
    if (const auto reward = _seasonService->TryGetPendingRankingReward())
    {
        std::vector<RewardItem> items;
        AppendRewardItem(items, reward->RewardType1, reward->RewardAmount1, reward->RandomBoxId1);
        AppendRewardItem(items, reward->RewardType2, reward->RewardAmount2, reward->RandomBoxId2);
        AppendRewardItem(items, reward->RewardType3, reward->RewardAmount3, reward->RandomBoxId3);
        AppendRewardItem(items, reward->RewardType4, reward->RewardAmount4, reward->RandomBoxId4);
        std::string frameSprite;
        if (reward->RewardFrameId > 0)
            if (const auto frame = ConfigRow<ProfileFrameConfig>(_configsProvider, reward->RewardFrameId))
                frameSprite = frame->SpriteAddressable;
        panel->SetRankingRewards(&items, std::move(frameSprite));
        frameId = reward->RewardFrameId;
    }
    else
        panel->SetRankingRewards(nullptr, {});
    panel->SetFrameRewardClickHandler(frameId, {this, &ArkLobbyPresenter::OpenFrameDescription});
    panel->SetStageRewards(AccumulateStageRewards(_seasonService->GetPendingStageRewards(), true));
    const auto gauge = ArkStageRewardGauge::Evaluate(_configsProvider, best);
    panel->SetStageProgress(gauge.ClaimedCount, gauge.TotalRewardCount);
    panel->SetClaimButtonState(Localize(ClaimKey), !_isClaiming);
    bool hasBoard = false;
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
    if (_isClaiming)
        return;
    ClaimSeasonRewardAsync(_opening);
}

Engine::Task<> ArkLobbyPresenter::ClaimSeasonRewardAsync(std::uint64_t opening)
{
    const auto& panel = View().ResultPanelView();
    if (!panel || !_seasonService)
        co_return;
    _isClaiming = true;
    panel->SetClaimButtonState(Localize(ClaimKey), false);
    auto claim = co_await _seasonService->ClaimPreviousSeasonRewardAsync(DestroyToken());
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    if (!claim.Success)
    {
        _isClaiming = false;
        panel->SetClaimButtonState(Localize(ClaimKey), true);
        co_return;
    }
    co_await ShowClaimedRewardsPopupAsync(std::move(claim));
    if (!IsAlive() || !IsOpen() || opening != _opening)
        co_return;
    _isClaiming = false;
    View().SetLoading(true);
    co_await OpenIntroPanelAsync(_scheduleService && _scheduleService->IsActive());
}

Engine::Task<> ArkLobbyPresenter::ShowClaimedRewardsPopupAsync(ArkSeasonClaimResult claim)
{
    std::optional<std::vector<RewardItem>> items{std::in_place};
    for (const auto& reward : claim.GrantedRewards)
        items->push_back(PlainItem(reward.Type, reward.Amount));
    if (!claim.GrantedBoxes.empty())
    {
        for (const auto& box : claim.GrantedBoxes)
            items->push_back(BoxItem(box.BoxId, box.Count));
        RandomBoxRewardItemBuilder::Append(items, claim.BoxResults);
    }
    if (claim.GrantedFrameId > 0)
        if (const auto frame = ConfigRow<ProfileFrameConfig>(_configsProvider, claim.GrantedFrameId);
            frame && !frame->SpriteAddressable.empty())
        {
            auto item = PlainItem(StageRewardType::None, 1);
            item.Rarity = frame->Rarity;
            item.CustomIconAddressable = frame->SpriteAddressable;
            items->push_back(std::move(item));
        }
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!items || items->empty() || !ui)
        co_return;
    RewardPopupData data;
    data.Rewards = std::move(*items);
    data.TitleKey = std::string(RewardTitleKey);
    auto popup = co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data), DestroyToken());
    while (popup && popup->IsOpen())
        co_await Engine::NextFrame(DestroyToken());
}

void ArkLobbyPresenter::StartCountdown()
{
    StopCountdown();
    _countdownCts = Engine::CancellationSource::Linked({DestroyToken()});
    CountdownLoopAsync(_countdownCts->Token());
}

void ArkLobbyPresenter::StopCountdown()
{
    if (_countdownCts)
        _countdownCts->Cancel();
    _countdownCts.reset();
}

Engine::Task<> ArkLobbyPresenter::CountdownLoopAsync(Engine::CancellationToken token)
{
    while (!token.IsCancellationRequested() && _scheduleService)
    {
        RefreshCountdowns();
        try
        {
            co_await Engine::RealDelay(CountdownPollSeconds, token);
        }
        catch (const Engine::CancelledError&)
        {
            co_return;
        }
    }
}

void ArkLobbyPresenter::RefreshCountdowns()
{
    if (!_scheduleService)
        return;
    auto& view = View();
    if (view.IsIntroShown())
    {
        const auto untilStart = _scheduleService->GetTimeUntilStart();
        view.IntroPanelView()->SetCountdown(ArkCountdownFormatter::Format(
            _localization, untilStart.Ticks() > 0 ? untilStart : _scheduleService->GetTimeRemaining()));
    }
    if (view.IsPanelShown())
        view.SetSeasonCountdown(ArkCountdownFormatter::FormatSeasonRemaining(_localization, _scheduleService));
}

void ArkLobbyPresenter::OnStartClicked()
{
    if (!_progressService)
    {
        ShowToast(LocalizationKeys::ToastArkStageStartFailed);
        return;
    }
    if (!_progressService->TryStartStage())
        return;
    PublishTutorialSignal(StageStartedSignal);
    Close();
}

void ArkLobbyPresenter::OnCloseClicked()
{
    Close();
}

// The shop's gacha result shows a draw still waiting for its pick; it opens by its name.
void ArkLobbyPresenter::TryRestorePendingGacha()
{
    if (!_gachaService || !_gachaService->HasPending())
        return;
    Contracts::ArkGachaResultPopupData data;
    data.GachaId = PendingGachaId;
    data.HasRefreshContext = false;
    OpenNamedPopup(Contracts::ArkShopScreens::GachaResultPopup,
                   std::make_shared<Tavrik::UiService::UiDataRecord<Contracts::ArkGachaResultPopupData>>(data));
}

void ArkLobbyPresenter::TryStartArkTutorial()
{
    if (!Resolved(_tutorialProgressService) || !Resolved(_tutorialDirectorService))
        return;
    if (_tutorialProgressService->IsCompleted(TutorialClearedFlag))
        return;
    if ((_progressService && _progressService->MaxClearedStage() >= 1) ||
        _tutorialDirectorService->CurrentSequenceId() == std::optional<std::string>(TutorialSequenceId))
        return;
    if (Resolved(_tutorialSignalService))
        _tutorialSignalService->TryConsumePending(LobbyOpenedSignal);
    _tutorialDirectorService->RunFromConfigAsync(std::string(TutorialSequenceId), 0, false);
}

void ArkLobbyPresenter::PublishTutorialSignal(std::string_view signal)
{
    if (Resolved(_tutorialSignalService))
        _tutorialSignalService->Publish(signal);
}

void ArkLobbyPresenter::OnRuleClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRulePopupPresenter>(), nullptr);
}

void ArkLobbyPresenter::OnRewardListClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRewardListPopupPresenter>(), nullptr);
}

void ArkLobbyPresenter::OnStageInfoClicked()
{
    ArkStageInfoPopupData data;
    data.StageConfigId =
        _progressService ? _progressService->CurrentStageId() : Contracts::ArkStageNumbers::ToStageConfigId(1);
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkStageInfoPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkStageInfoPopupData>>(data));
}

void ArkLobbyPresenter::OnAttackPowerClicked()
{
    OpenPopupAndRefreshAsync(
        Tavrik::Services::TypeKey::Of<ArkUpgradePopupPresenter>(),
        std::make_shared<Tavrik::UiService::UiDataRecord<ArkUpgradePopupData>>(ArkUpgradePopupData{.IsHpMode = false}));
}

// The season's intro shows the ranking's rewards alone; the last season's result shows the board that
// its entry brought.
void ArkLobbyPresenter::OnIntroRankingClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRankingPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkRankingPopupData>>(
                                 ArkRankingPopupData{.UsePreviousSeason = false, .RewardOnly = true}));
}

void ArkLobbyPresenter::OnResultRankingClicked()
{
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRankingPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkRankingPopupData>>(
                                 ArkRankingPopupData{.UsePreviousSeason = true, .RewardOnly = false}));
}

void ArkLobbyPresenter::OnLobbyRankingClicked()
{
    if (!_progressService || _progressService->MaxClearedStage() < RankingUnlockClearStage)
    {
        const std::array args{Engine::FormatArg(RankingUnlockClearStage)};
        if (_toastService)
            _toastService->Show(_localization ? _localization->Get(RankingLockedKey, args)
                                              : std::string(RankingLockedKey),
                                ToastDuration);
        return;
    }
    OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey::Of<ArkRankingPopupPresenter>(),
                             std::make_shared<Tavrik::UiService::UiDataRecord<ArkRankingPopupData>>(
                                 ArkRankingPopupData{.UsePreviousSeason = false, .RewardOnly = false}));
}

void ArkLobbyPresenter::OnShopClicked()
{
    Contracts::ArkShopPopupData data;
    data.InitialTab = Contracts::ArkShopPopupTab::Shop;
    OpenNamedPopup(Contracts::ArkShopScreens::ShopPopup,
                   std::make_shared<Tavrik::UiService::UiDataRecord<Contracts::ArkShopPopupData>>(data));
}

void ArkLobbyPresenter::OnPatrolClicked()
{
    OpenNamedPopup(Contracts::ArkShopScreens::PatrolPopup,
                   std::make_shared<Tavrik::UiService::UiDataRecord<Contracts::ArkPatrolPopupData>>(
                       Contracts::ArkPatrolPopupData{}));
}

// The shop's screens are opened by their names, so that the lobby does not link them.
void ArkLobbyPresenter::OpenNamedPopup(std::string_view presenterName,
                                       std::shared_ptr<const Tavrik::UiService::IUiDataRecord> data)
{
    if (const auto type = Tavrik::UiService::PresenterTypes::Find(presenterName))
        OpenPopupAndRefreshAsync(*type, std::move(data));
}

Engine::Task<> ArkLobbyPresenter::OpenPopupAndRefreshAsync(Tavrik::Services::TypeKey type,
                                                           std::shared_ptr<const Tavrik::UiService::IUiDataRecord> data)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        co_return;
    auto popup = data ? co_await ui->OpenUiWithDataAsync(type, std::move(data), DestroyToken())
                      : co_await ui->OpenUiAsync(type, DestroyToken());
    while (popup && popup->IsOpen())
        co_await Engine::NextFrame(DestroyToken());
    if (IsAlive() && IsOpen())
        RefreshAll();
}

void ArkLobbyPresenter::DevOpenResultPanel()
{
    OpenResultPanelAsync();
}

std::string ArkLobbyPresenter::Localize(std::string_view key) const
{
    return _localization ? _localization->Get(key) : std::string(key);
}

void ArkLobbyPresenter::ShowToast(std::string_view key) const
{
    if (_toastService)
        _toastService->Show(Localize(key), ToastDuration);
}

} // namespace Quellmark::Ui
