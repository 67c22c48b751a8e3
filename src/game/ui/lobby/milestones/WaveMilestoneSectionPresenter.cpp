/*
 * Runs the lobby's milestone track: it binds snapshots to blocks, loads stage pictures and enemy
 * figures, handles claims, and leads the player on to the next stage. Initialize resolves the
 * services, subscribes, and starts a build that ends with the bunker placed and the track scrolled
 * to it. Later messages rebind the blocks from fresh snapshots. A claim runs as a sequence of
 * claim, flight, reward popup and unlock message, while a stage change fades out, selects, waits
 * for the new looks and fades in. The long tasks share the token of _mainCancellation, and after
 * an await they test it or _cleanedUp before touching the view.
 */
#include "game/ui/lobby/milestones/WaveMilestoneSectionPresenter.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/contracts/IScreenFaderService.h"
#include "game/contracts/IStageBannerService.h"
#include "game/contracts/IStageService.h"
#include "game/contracts/IToastService.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/platform/assets/AssetHandleScopes.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/lobby/milestones/BunkerView.h"
#include "game/ui/lobby/milestones/WaveMilestoneBlockView.h"
#include "game/ui/lobby/units/UnitDetailPopupPresenter.h"

#include <algorithm>
#include <array>
#include <random>

namespace Quellmark::Ui {

namespace {

const Tavrik::UiService::PartRegistrar<WaveMilestoneSectionPresenter> registrar{"WaveMilestoneSectionPresenter"};

} // namespace

using Contracts::ClaimResult;
using Contracts::StageBannerMode;
using Contracts::StageButtonState;
using Contracts::WaveMilestoneState;
using Tavrik::Services::MainInstaller;

namespace {

constexpr float ToastDuration = 1.0f;
// Prefix, stage id and suffix make one key: stage 3 gives "stage.3.planet_name".
constexpr std::string_view StagePlanetNameKeyPrefix = "stage.";
constexpr std::string_view StagePlanetNameKeySuffix = ".planet_name";
constexpr std::string_view NextStageUnlockKey = LocalizationKeys::LobbyMilestoneNextStageUnlock;
constexpr std::string_view NextStageButtonKey = LocalizationKeys::UiLobbyMilestoneBtnNextStage;

// Swallows the cancellation of an awaited step; true when it was cancelled.
template <typename Awaitable>
Engine::Task<bool> CancelledWhile(Awaitable awaitable)
{
    try
    {
        // The awaitable was taken by value, so the coroutine's frame owns it while suspended.
        // Errors other than a cancellation pass through to the caller.
        co_await std::move(awaitable);
    }
    catch (const Engine::CancelledError&)
    {
        co_return true;
    }
    co_return false;
}

// The closest wave's index among the snapshots, the first on ties; -1 for none.
int ClosestWaveIndex(const std::vector<Contracts::WaveMilestoneSnapshot>& snapshots, std::int32_t wave)
{
    int best = -1;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < snapshots.size(); ++i)
    {
        // Widened to 64 bits before the subtraction, so far-apart waves cannot overflow. The
        // strict comparison below keeps the first on ties: for wave 8 among 6 and 10 both
        // distances are 2, and index 0 stays.
        auto distance = std::llabs(static_cast<std::int64_t>(snapshots[i].Wave) - wave);
        if (best < 0 || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

bool AnyClaimed(const std::vector<Contracts::WaveMilestoneSnapshot>& snapshots)
{
    return std::any_of(snapshots.begin(), snapshots.end(),
                       [](const auto& s) { return s.State == WaveMilestoneState::Completed; });
}

} // namespace

void WaveMilestoneSectionPresenter::OnDestroy()
{
    Cleanup();
}

Engine::Task<> WaveMilestoneSectionPresenter::WarmupAsync() const
{
    // Returns at once when no build was started, for instance because a needed service was not
    // there.
    if (_warmupTask)
        co_await *_warmupTask;
}

Engine::Task<> WaveMilestoneSectionPresenter::BunkerSequenceTask() const
{
    // Covers the flight, the opening of the reward popup and, where a stage unlocks, the wait for
    // that popup to close.
    if (_bunkerSequence)
        co_await *_bunkerSequence;
}

void WaveMilestoneSectionPresenter::Initialize()
{
    // A repeated call does not subscribe or build again; it only puts the banner back to its
    // untouched state. After Cleanup the _cleanedUp flag blocks a new start from here.
    if (_initialized || _cleanedUp)
    {
        if (IsStarted())
            ResetBannerFirstTouch();
        return;
    }
    StartTrack();
}

void WaveMilestoneSectionPresenter::StartTrack()
{
    if (!View().HasTrack())
        return;
    _milestones = MainInstaller::ResolveOrNull<Contracts::ILobbyMilestoneService>();
    _toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    _configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _stages = MainInstaller::ResolveOrNull<Contracts::IStageService>();
    _banner = MainInstaller::ResolveOrNull<Contracts::IStageBannerService>();
    _fader = MainInstaller::ResolveOrNull<Contracts::IScreenFaderService>();
    // Milestones, toasts and configs are needed; without one of them _initialized stays false, so
    // a later Initialize tries again. Stages, banner and fader may be missing and are tested where
    // they are used.
    if (!_milestones || !_toasts || !_configs)
        return;
    _catalog = MainInstaller::Resolve<IAssetCatalogAccess>()->Catalog();

    _initialized = true;
    _cleanedUp = false;
    // The token source and the sprite scope must exist before BuildAsync runs: it takes the token
    // in its first line, and LoadStageLooksAsync disposes the scope without a null test.
    _mainCancellation.emplace();
    _stageSprites = std::make_shared<SpriteHandleScope>(_catalog);

    // Subscriptions, button bindings and block listeners all go through _bindings, so that the
    // single End in Cleanup drops them together.
    _bindings.Subscribe<MilestoneProgressChangedMessage>(
        _messageBroker, {this, &WaveMilestoneSectionPresenter::OnMilestoneProgressChanged});
    _bindings.Subscribe<SelectedStageChangedMessage>(_messageBroker,
                                                     {this, &WaveMilestoneSectionPresenter::OnSelectedStageChanged});
    _bindings.Subscribe<StageHighestWaveChangedMessage>(_messageBroker,
                                                        {this, &WaveMilestoneSectionPresenter::OnHighestWaveChanged});
    _bindings.Subscribe<StageClearedMessage>(_messageBroker, {this, &WaveMilestoneSectionPresenter::OnStageCleared});
    _bindings.Subscribe<StageSwitchRequestedMessage>(_messageBroker,
                                                     {this, &WaveMilestoneSectionPresenter::OnStageSwitchRequested});
    _bindings.Observe(_localization->CurrentLanguage(), {this, &WaveMilestoneSectionPresenter::OnLanguageChanged});

    _bindings.Bind(View().BannerButton(), {this, &WaveMilestoneSectionPresenter::OnBannerClicked});
    _bindings.Bind(View().NextStageButton(), {this, &WaveMilestoneSectionPresenter::OnNextStageClicked});
    ResetBannerFirstTouch();
    View().ShowStartBlock();
    // Every block listens from the start, so that a later stage's blocks claim too.
    for (const auto& block : View().Blocks())
        if (View().IsUsableBlock(block))
            _bindings.Listen(block, &WaveMilestoneBlockView::RewardClicked,
                             {this, &WaveMilestoneSectionPresenter::OnRewardClicked});
    _warmupTask = BuildAsync();
}

void WaveMilestoneSectionPresenter::Cleanup()
{
    if (_cleanedUp || !_initialized)
        return;
    // Set before the cancellations below, so that a task resumed by them already sees the section
    // as closed and leaves the view alone. The bindings end next, so no message or tap starts new
    // work halfway through.
    _cleanedUp = true;
    _bindings.End();
    if (_stageSprites)
        _stageSprites->Dispose();
    if (_mainCancellation)
        _mainCancellation->Cancel();
    if (_alignCancellation)
        _alignCancellation->Cancel();
    // Releases the figures that have finished loading. One still in flight is not in the list yet;
    // LoadEnemyFigureAsync releases it itself when it arrives.
    ReleaseEnemyFigures();
    _initialized = false;
}

int WaveMilestoneSectionPresenter::BoundCount(const Snapshots& snapshots) const
{
    // Snapshot i belongs to block i. Snapshots beyond the number of blocks have no place on the
    // track and are left out of loads and lookups.
    return std::min(static_cast<int>(snapshots.size()), MILESTONE_BLOCK_COUNT);
}

Engine::Task<> WaveMilestoneSectionPresenter::BuildAsync()
{
    auto token = _mainCancellation->Token();
    // Bound before any load is awaited, so waves, states and rewards show while pictures and
    // figures are still coming in.
    Rebind(std::nullopt);
    RefreshStageAdvance();
    co_await Engine::WhenAll(LoadEnemyFiguresAsync(token), LoadStageLooksAsync(token));
    if (token.IsCancellationRequested() || _cleanedUp)
        co_return;
    // Comes after Rebind, because binding a block is what sets its reward icon.
    auto icons = View().RewardIconLoads(BoundCount(_milestones->GetAllMilestones()));
    if (!icons.empty())
        co_await Engine::WhenAll(icons);
    if (token.IsCancellationRequested() || _cleanedUp)
        co_return;
    if (co_await CancelledWhile(Engine::NextFrame(token)) || _cleanedUp)
        co_return;
    // The layouts are brought up to date first, since placing the bunker and scrolling both depend
    // on where the blocks ended up.
    Engine::Ui::UiSystem::Current().RebuildLayouts();
    // Read again rather than kept from the start: progress may have changed while the loads were
    // awaited.
    auto snapshots = _milestones->GetAllMilestones();
    PlaceBunker(snapshots);
    ScrollToBunkerPosition(snapshots);
}

void WaveMilestoneSectionPresenter::Rebind(std::optional<std::int32_t> keepEnemyWave)
{
    // With nullopt no claimed block keeps its figure; a wave makes an exception for that one.
    View().BindBlocks(_milestones->GetAllMilestones(), keepEnemyWave);
}

void WaveMilestoneSectionPresenter::RefreshAfterProgress()
{
    // Rebinds and moves the bunker but does not scroll, so the player's place on the track is kept
    // when progress changes.
    Rebind(std::nullopt);
    PlaceBunker(_milestones->GetAllMilestones());
    RefreshBanner();
}

bool WaveMilestoneSectionPresenter::HandlesStage(std::int32_t stageId) const
{
    // Without a stage service there is no selection to compare with, so a message about any stage
    // counts as one for this track.
    return !_stages || stageId == _stages->SelectedStageId();
}

void WaveMilestoneSectionPresenter::OnMilestoneProgressChanged(const MilestoneProgressChangedMessage&)
{
    if (IsStarted())
        RefreshAfterProgress();
}

void WaveMilestoneSectionPresenter::OnHighestWaveChanged(const StageHighestWaveChangedMessage& message)
{
    if (IsStarted() && HandlesStage(message.StageId))
        RefreshAfterProgress();
}

void WaveMilestoneSectionPresenter::OnStageCleared(const StageClearedMessage& message)
{
    if (IsStarted() && HandlesStage(message.StageId))
        RefreshAfterProgress();
}

void WaveMilestoneSectionPresenter::OnSelectedStageChanged(const SelectedStageChangedMessage&)
{
    if (!IsStarted())
        return;
    // Data, bunker, scroll and banner change at once; tiles and figures follow in the task below.
    Rebind(std::nullopt);
    auto snapshots = _milestones->GetAllMilestones();
    PlaceBunker(snapshots);
    ScrollToBunkerPosition(snapshots);
    RefreshBanner();
    // Kept in a member because AdvanceToStageAsync waits for it before it fades the lobby back in.
    _stageLooksTask = RebuildStageAsync(_mainCancellation->Token());
}

Engine::Task<> WaveMilestoneSectionPresenter::RebuildStageAsync(Engine::CancellationToken token)
{
    co_await Engine::WhenAll(LoadStageLooksAsync(token), LoadEnemyFiguresAsync(token));
}

// Stage looks: the tiles named by the stage row and the colour of the wave labels.

std::optional<Engine::Color> WaveMilestoneSectionPresenter::ParseWaveLabelColor(const std::string& text)
{
    // "#FFAA00" is tried as it stands. If " FFAA00 " does not parse after trimming, it is tried
    // again as "#FFAA00". A text that already starts with '#' gets no second try. Empty or
    // unreadable text gives nullopt, which a block's ApplyWaveLabelColor takes as the label's own
    // colour.
    auto trimmed = std::string(Engine::Utf8::Trim(text));
    if (trimmed.empty())
        return std::nullopt;
    if (auto color = Engine::Color::TryParse(trimmed))
        return color;
    if (trimmed.front() != '#')
        return Engine::Color::TryParse("#" + trimmed);
    return std::nullopt;
}

Engine::Task<> WaveMilestoneSectionPresenter::LoadStageLooksAsync(Engine::CancellationToken token)
{
    if (!_stages)
        co_return;
    auto stage = _stages->TryGetStageConfig(_stages->SelectedStageId());
    if (!stage)
        co_return;
    _stageSprites->Dispose();
    // One scope holds one stage's pictures, so the next stage or Cleanup can let go of them in a
    // single call.
    _stageSprites = std::make_shared<SpriteHandleScope>(_catalog);
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (const auto& piece :
         Engine::Utf8::Split(stage->TileSpriteAddressable, std::string(1, StageSpriteAddressSeparator),
                             Engine::Utf8::SplitOptions::TrimAndRemoveEmpty))
        loads.push_back(_stageSprites->LoadAsync(piece, token));
    // Filled in the order of the address list, whichever load finishes first. If the second of
    // three pieces does not load, the third lands at index 1, so an index into this list counts
    // loaded pictures, not listed ones.
    std::vector<std::shared_ptr<Engine::Sprite>> tiles;
    try
    {
        // A piece that does not load is missing, so the later ones move up.
        for (auto& load : loads)
            if (auto sprite = co_await load)
                tiles.push_back(std::move(sprite));
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // The section may have closed while the last picture loaded, so nothing is applied without
    // this test.
    if (token.IsCancellationRequested() || _cleanedUp)
        co_return;
    View().ApplyStageLooks(tiles, ParseWaveLabelColor(stage->WaveLabelColorHex));
}

// Enemy figures: the lobby form of an enemy of each milestone's wave.

std::optional<EnemyConfig> WaveMilestoneSectionPresenter::ChooseEnemy(std::int32_t wave,
                                                                      std::int32_t displayEnemyId) const
{
    try
    {
        // A row found by its id wins even when its prefab address is empty; LoadEnemyFigureAsync
        // then shows no figure, and the pool is not tried. An id of 0, or one without a row, falls
        // through to the pool.
        if (displayEnemyId > 0)
            if (auto row = _configs->TryGetConfig<EnemyConfig>(displayEnemyId))
                return row;
        std::vector<EnemyConfig> pool;
        for (const auto& row : _configs->EnumerateConfigs<EnemyConfig>())
            if (!row.PrefabAddressable.empty())
                pool.push_back(row);
        if (pool.empty())
            return std::nullopt;
        // Seeded with the wave, so that a wave shows the same figure on every visit.
        std::mt19937 random(static_cast<std::uint32_t>(wave));
        // The pick also depends on the size and order of the pool, so adding or removing an enemy
        // with a prefab can change which figure a wave shows. The pool is not empty here, which
        // keeps the upper bound from wrapping below zero.
        return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // A config lookup that reports a missing key counts as having no enemy, so the block stays
        // without a figure and the other blocks still load.
        return std::nullopt;
    }
}

void WaveMilestoneSectionPresenter::ReleaseEnemyFigures()
{
    for (const auto& instance : _enemyInstances)
        if (instance && _catalog)
            _catalog->ReleaseInstance(instance);
    // Cleared along with the release, so that a second call cannot release an instance twice.
    _enemyInstances.clear();
}

Engine::Task<> WaveMilestoneSectionPresenter::LoadEnemyFiguresAsync(Engine::CancellationToken token)
{
    // The old figures go first; otherwise those of the last stage would stand in the slots beside
    // the new ones.
    ReleaseEnemyFigures();
    auto snapshots = _milestones->GetAllMilestones();
    std::vector<Engine::Task<>> loads;
    for (int i = 0; i < BoundCount(snapshots); ++i)
        if (const auto& block = View().Blocks()[i]; View().IsUsableBlock(block))
            loads.push_back(
                LoadEnemyFigureAsync(block, ChooseEnemy(snapshots[i].Wave, snapshots[i].DisplayEnemyId), token));
    if (!loads.empty())
        co_await Engine::WhenAll(loads);
}

Engine::Task<> WaveMilestoneSectionPresenter::LoadEnemyFigureAsync(BlockHandle block, std::optional<EnemyConfig> enemy,
                                                                   Engine::CancellationToken token)
{
    // These reasons to show nothing are settled before anything is instantiated, so there is
    // nothing to give back.
    if (!enemy || enemy->PrefabAddressable.empty() || !block || !block->EnemySlot())
        co_return;
    Engine::Handle<Engine::SceneObject> instance;
    try
    {
        instance = co_await _catalog->InstantiateAsync(enemy->PrefabAddressable + std::string(EnemyUiAddressableSuffix),
                                                       block->EnemySlot()->OwnerHandle(), false);
    }
    catch (const std::exception&)
    {
        // Ends only this figure. An error let through would reach the WhenAll that waits for the
        // whole set.
        co_return;
    }
    if (!instance)
        co_return;
    // The section or the block may have gone during the load. This instance is not in
    // _enemyInstances yet, so ReleaseEnemyFigures would miss it and it has to be released here.
    if (_cleanedUp || token.IsCancellationRequested() || !block)
    {
        _catalog->ReleaseInstance(instance);
        co_return;
    }
    // Listed before it is shown, so that from here on ReleaseEnemyFigures takes care of it.
    _enemyInstances.push_back(instance);
    View().ShowEnemyFigure(block, instance, enemy->LobbyVisualYOffset, enemy->LobbyVisualScale);
}

// Claims.

void WaveMilestoneSectionPresenter::ShowToast(std::string_view key)
{
    _toasts->Show(_localization->Get(key), ToastDuration);
}

void WaveMilestoneSectionPresenter::OnRewardClicked(std::int32_t wave)
{
    if (!IsStarted())
        return;
    // One claim at a time: a claim during the last one's flight would fly the bunker twice at once, and the
    // reward popup it opens at the end would be refused while the first one is up. The block stays claimable.
    if (_bunkerSequence && !_bunkerSequence->IsCompleted())
        return;
    // The claim itself happens here, before any animation: a flight that is stopped later does not
    // undo it.
    const auto outcome = _milestones->TryClaimWithOutcome(wave);
    switch (outcome.Result)
    {
    case ClaimResult::Success:
        // The block is Completed by now and would lose its figure; passing the wave keeps that one
        // in sight for the flight.
        Rebind(wave);
        _bunkerSequence = BunkerSequenceAsync(wave, outcome.ConvertedStoneAmount);
        break;
    // A tap on a reward that is still locked explains the reward instead of refusing with a toast.
    case ClaimResult::Locked: ShowRewardDetail(wave); break;
    case ClaimResult::AlreadyCompleted: break;
    case ClaimResult::PreviousNotClaimed: ShowToast(LocalizationKeys::ToastMilestonePreviousNotClaimed); break;
    case ClaimResult::NotImplemented: ShowToast(LocalizationKeys::ToastMilestoneNotImplemented); break;
    case ClaimResult::StageNotCleared: ShowToast(LocalizationKeys::ToastMilestoneStageNotCleared); break;
    }
}

void WaveMilestoneSectionPresenter::ShowRewardDetail(std::int32_t wave)
{
    for (const auto& block : View().Blocks())
    {
        // Unusable blocks are skipped before their wave is read. The first block with the wave
        // decides, and a wave without a block opens nothing.
        if (!View().IsUsableBlock(block) || block->Wave() != wave)
            continue;
        // The detail tells what the icon shows: the unit's page, or the kind with how many the milestone gives.
        const auto& icon = block->RewardCurrencyIcon();
        if (icon->CurrentUnitConfigId() > 0)
        {
            if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
                ui->OpenUiAsync<UnitDetailPopupPresenter>(UnitDetailData{icon->CurrentUnitConfigId()});
        }
        else
            CurrencyDetailBinder::Show(icon->CurrentType(), icon->CurrentAmount());
        return;
    }
}

std::optional<std::int32_t> WaveMilestoneSectionPresenter::PendingUnlockStage(std::int32_t wave) const
{
    if (!_stages)
        return std::nullopt;
    auto unlockWave = _stages->GetUnlockNextStageWave(_stages->SelectedStageId());
    // A stage without an unlock wave of its own uses its last milestone: with waves 5, 10 and 15
    // and a value of 0, the claim of wave 15 unlocks the next stage.
    if (unlockWave < 1)
    {
        auto snapshots = _milestones->GetAllMilestones();
        if (snapshots.empty())
            return std::nullopt;
        unlockWave = snapshots.back().Wave;
    }
    if (wave != unlockWave)
        return std::nullopt;
    const auto& ids = _stages->GetCatalogStageIds();
    // With stages 1, 2 and 3 and stage 2 selected, the result is 3 if that stage is Unlocked,
    // otherwise nothing. Writing the bound as i + 1 leaves out the last stage, which has no
    // successor, and also holds for an empty list.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i)
        if (ids[i] == _stages->SelectedStageId())
            return _stages->GetState(ids[i + 1]) == StageButtonState::Unlocked ? std::optional(ids[i + 1])
                                                                               : std::nullopt;
    return std::nullopt;
}

// Bunker and scrolling.

int WaveMilestoneSectionPresenter::HostBlockIndexOf(const Snapshots& snapshots, int blockCount)
{
    if (snapshots.empty() || blockCount == 0)
        return -1;
    // The first milestone that is not Completed sets the place; a claimed one after it does not
    // count.
    auto firstOpen = std::find_if(snapshots.begin(), snapshots.end(),
                                  [](const auto& s) { return s.State != WaveMilestoneState::Completed; });
    if (firstOpen == snapshots.end())
        // Every milestone is claimed: the bunker stands on the last one's block.
        return std::min(static_cast<int>(snapshots.size()), blockCount) - 1;
    // With Completed, Completed, Claimable, k is 2 and the bunker stands on block 1. A k of 0
    // means nothing before it is claimed. A k equal to blockCount still gives the last block; a
    // larger one has no block and gives -1.
    const auto k = static_cast<int>(firstOpen - snapshots.begin());
    if (k == 0 || k > blockCount)
        return -1;
    return k - 1;
}

WaveMilestoneSectionPresenter::BlockHandle WaveMilestoneSectionPresenter::HostBlock(const Snapshots& snapshots) const
{
    auto index = HostBlockIndexOf(snapshots, MILESTONE_BLOCK_COUNT);
    return index < 0 ? BlockHandle{} : View().Blocks()[index];
}

// Before the first claim the bunker waits on the start block; from then on on the last claimed one.
void WaveMilestoneSectionPresenter::PlaceBunker(const Snapshots& snapshots)
{
    if (!View().Bunker() || snapshots.empty())
        return;
    if (AnyClaimed(snapshots) || !View().HasStartAnchor())
    {
        // The host can be empty even after a claim, when the first milestone is still open or the
        // claimed run goes past the last block. The bunker then stands on the start.
        if (auto host = HostBlock(snapshots))
            View().PlaceBunkerOn(host);
        else
            View().PlaceBunkerOnStart();
        return;
    }
    View().PlaceBunkerOnStart();
}

void WaveMilestoneSectionPresenter::ScrollInstantlyToWave(std::int32_t wave)
{
    auto index = ClosestWaveIndex(_milestones->GetAllMilestones(), wave);
    // The index counts snapshots, of which there may be more than blocks, so it is tested before
    // it is used on the blocks.
    if (index < 0 || index >= MILESTONE_BLOCK_COUNT)
        return;
    View().ScrollInstantlyTo(View().Blocks()[index]);
}

void WaveMilestoneSectionPresenter::ScrollToBunkerPosition(const Snapshots& snapshots)
{
    // The same test as in PlaceBunker, so that the track scrolls to where the bunker was put.
    if (!AnyClaimed(snapshots) && View().HasStartAnchor())
    {
        View().ScrollInstantlyToStart();
        return;
    }
    const auto& first = View().Blocks()[0];
    auto host = HostBlock(snapshots);
    // Without a host block the track goes to the first block's wave, or to the milestone closest
    // to wave 0 if that block is missing too.
    ScrollInstantlyToWave(host ? host->Wave() : (first ? first->Wave() : 0));
}

void WaveMilestoneSectionPresenter::AlignToCurrentProgress()
{
    if (!IsStarted() || !View().ScrollView())
        return;
    auto snapshots = _milestones->GetAllMilestones();
    if (snapshots.empty())
        return;
    auto block = HostBlock(snapshots);
    if (!block)
        block = View().Blocks()[0];
    // A newer call replaces a scroll that is still running; two at once would both move the track.
    if (_alignCancellation)
        _alignCancellation->Cancel();
    // Linked to the main source, so that closing the section stops the scroll as well.
    _alignCancellation = Engine::CancellationSource::Linked({_mainCancellation->Token()});
    (void)View().EasedScrollToBlockAsync(block, WaveMilestoneSectionView::SCROLL_PRE_TAKEOFF_SECONDS,
                                         _alignCancellation->Token());
}

// The track takes no drag from the claim until the reward has been shown, however the sequence ends.
Engine::Task<> WaveMilestoneSectionPresenter::BunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones)
{
    auto token = _mainCancellation ? _mainCancellation->Token() : Engine::CancellationToken{};
    View().SetTrackDraggable(false);
    try
    {
        co_await RunBunkerSequenceAsync(wave, convertedStones, token);
    }
    catch (const std::exception&)
    {
        // A stopped or failed flight leaves the claim done; the track only takes touches again.
    }
    // The presenter may have been destroyed while the sequence ran, and its view must not be
    // touched then.
    if (IsAlive())
        View().SetTrackDraggable(true);
}

Engine::Task<> WaveMilestoneSectionPresenter::RunBunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones,
                                                                     Engine::CancellationToken token)
{
    const auto snapshots = _milestones->GetAllMilestones();
    // The snapshots already contain the claim, so the host is the block to fly to. After the third
    // claim in a row the states start with three Completed, and the host is block 2.
    auto destination = HostBlock(snapshots);
    if (!View().Bunker() || !destination)
        co_return;
    auto claimed = View().BlockShowing(wave, BoundCount(snapshots));
    // Settled before the flight, so that a stage or state change during the animation does not
    // alter which unlock is announced.
    auto pending = PendingUnlockStage(wave);
    // Asked again after each await below, since the section can close during any of them.
    auto stopped = [&] { return token.IsCancellationRequested() || _cleanedUp || !IsAlive(); };

    // A flight that returns false ends the sequence here, with neither popup nor unlock message.
    if (!co_await View().FlyBunkerAsync(destination, claimed, token) || stopped())
        co_return;
    auto popup = co_await OpenClaimedRewardAsync(wave, convertedStones, token);
    if (!pending || stopped())
        co_return;
    // The next stage's unlock waits until the player has taken in the reward.
    if (popup)
        co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); }, token);
    // The section may have closed while the popup was open; the unlock is then not announced.
    if (stopped())
        co_return;
    _messageBroker->Publish(StageUnlockCinematicRequestedMessage{.UnlockedStageId = *pending});
}

Engine::Task<Tavrik::UiService::PresenterHandle>
WaveMilestoneSectionPresenter::OpenClaimedRewardAsync(std::int32_t wave, std::int32_t convertedStones,
                                                      Engine::CancellationToken token)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // An empty handle means there is no popup to wait for; the caller then goes straight on to the
    // unlock message.
    if (!ui || !_milestones)
        co_return Tavrik::UiService::PresenterHandle();
    const auto snapshots = _milestones->GetAllMilestones();
    const auto snapshot =
        std::find_if(snapshots.begin(), snapshots.end(), [wave](const auto& s) { return s.Wave == wave; });
    if (snapshot == snapshots.end())
        co_return Tavrik::UiService::PresenterHandle();
    // Rewards without a unit id use the popup for a type and an amount; units go to the item popup
    // further down. Both come back as the same kind of handle, so the caller can wait for either
    // to close.
    if (snapshot->UnitConfigId <= 0)
    {
        RewardPopupData data;
        RewardItem reward;
        reward.Type = snapshot->RewardType;
        reward.Amount = snapshot->RewardAmount;
        data.Rewards = {reward};
        auto opened = co_await ui->OpenUiAsync<RewardPopupPresenter>(std::move(data), token);
        co_return Tavrik::UiService::PresenterHandle(opened);
    }
    // The claim has already given the unit; the popup only shows it and the stones a duplicate became.
    ItemAcquirePopupData data;
    data.Kind = AcquireItemKind::Unit;
    data.ItemIds = {snapshot->UnitConfigId};
    data.DisplayOnly = true;
    data.ConvertedStoneAmount = convertedStones;
    auto opened = co_await ui->OpenUiAsync<ItemAcquirePopupPresenter>(std::move(data), token);
    co_return Tavrik::UiService::PresenterHandle(opened);
}

// Banner and stage advance.

void WaveMilestoneSectionPresenter::ResetBannerFirstTouch()
{
    // Nothing else in this code clears the flag, so after one tap the banner counts as touched
    // until Initialize is called again, even across a stage change.
    _bannerFirstTouchDone = false;
    View().ShowBannerPlaceholder();
}

void WaveMilestoneSectionPresenter::RefreshBanner()
{
    // Runs with or without a banner service; only the new dialogue line needs one.
    RefreshStageAdvance();
    if (_banner)
        ShowLine(_banner->PickDialogueKey(_banner->GetCurrentMode()));
}

void WaveMilestoneSectionPresenter::ShowLine(std::string key)
{
    // The key is kept rather than the finished text, so that OnLanguageChanged can show the same
    // line in the new language. An empty key clears the banner.
    _bannerDialogueKey = std::move(key);
    View().SetBannerText(_bannerDialogueKey.empty() ? std::string() : _localization->Get(_bannerDialogueKey));
}

// A cleared stage's banner leads on to the next stage from its second tap; every tap shows a line.
void WaveMilestoneSectionPresenter::OnBannerClicked()
{
    if (!IsStarted() || !_banner)
        return;
    auto mode = _banner->GetCurrentMode();
    // With a next stage ready, the first tap falls through and reveals a line; the second opens
    // the banner and starts the advance without picking a new line. In other modes, or with no
    // stage ready, each tap just shows a line.
    if (mode == StageBannerMode::Cleared)
        if (auto next = _banner->TryGetReadyNextStageId())
        {
            if (_bannerAdvancing)
                return;
            if (_bannerFirstTouchDone)
            {
                View().PlayBannerOpen();
                (void)AdvanceToStageAsync(*next);
                return;
            }
        }
    if (!_bannerFirstTouchDone)
    {
        _bannerFirstTouchDone = true;
        View().RevealBannerLine();
    }
    View().PlayBannerOpen();
    ShowLine(_banner->PickDialogueKey(mode));
}

void WaveMilestoneSectionPresenter::OnNextStageClicked()
{
    if (!IsStarted() || _bannerAdvancing || !_banner || !_stages)
        return;
    // Looked up again at the tap, because the button may still be showing from an earlier refresh.
    // Unlike the banner, it needs no first tap.
    auto next = _banner->TryGetReadyNextStageId();
    if (next && _stages->GetState(*next) == StageButtonState::Unlocked)
        (void)AdvanceToStageAsync(*next);
}

void WaveMilestoneSectionPresenter::OnStageSwitchRequested(const StageSwitchRequestedMessage& message)
{
    // A request that comes during a running advance is dropped, not queued.
    if (IsStarted() && !_bannerAdvancing)
        (void)AdvanceToStageAsync(message.StageId);
}

std::string WaveMilestoneSectionPresenter::PlanetNameOf(std::int32_t stageId) const
{
    auto planetKey =
        std::string(StagePlanetNameKeyPrefix) + std::to_string(stageId) + std::string(StagePlanetNameKeySuffix);
    // An empty planet name counts as missing. The stage's display name is tried next, and the bare
    // stage id stands in when neither gives a text, so the unlock notice always has something to
    // name.
    if (auto planet = _localization->TryGet(planetKey); planet && !planet->empty())
        return *planet;
    if (_stages)
        if (auto stage = _stages->TryGetStageConfig(stageId))
            if (auto name = _localization->TryGet(stage->DisplayNameKey))
                return name->empty() ? std::to_string(stageId) : *name;
    return std::to_string(stageId);
}

// The next stage's button while it is ready and open, and the notice on the block whose milestone
// opens it until that milestone is claimed.
void WaveMilestoneSectionPresenter::RefreshStageAdvance()
{
    View().SetNextStageCaption(_localization->Get(NextStageButtonKey));
    auto next = _banner ? _banner->TryGetReadyNextStageId() : std::nullopt;
    // Ready alone is not enough: the next stage must also be in the Unlocked state for the button
    // to show.
    View().SetNextStageShown(next && _stages && _stages->GetState(*next) == StageButtonState::Unlocked);
    // A value below 1 gives no notice here, although PendingUnlockStage then falls back to the
    // last milestone.
    const auto unlockWave = _stages ? _stages->GetUnlockNextStageWave(_stages->SelectedStageId()) : 0;
    bool notice = false;
    if (next && unlockWave > 0)
    {
        auto snapshots = _milestones->GetAllMilestones();
        auto at = std::find_if(snapshots.begin(), snapshots.end(), [&](const auto& s) { return s.Wave == unlockWave; });
        // With unlock wave 20 the notice stays while that milestone is Locked or Claimable and
        // goes once it is Completed. If no snapshot has wave 20, the notice is kept as well.
        notice = at == snapshots.end() || at->State != WaveMilestoneState::Completed;
    }
    std::string text;
    // The notice is true only when next holds a stage, so it can be dereferenced here.
    if (notice)
        text = _localization->Get(NextStageUnlockKey, std::array{Engine::FormatArg(PlanetNameOf(*next))});
    View().ShowUnlockNotice(notice ? std::optional(unlockWave) : std::nullopt, text);
}

void WaveMilestoneSectionPresenter::OnLanguageChanged(const Language&, const Language&)
{
    if (!IsStarted())
        return;
    // Caption and notice are built from localized texts in code, so they have to be set again for
    // the new language.
    RefreshStageAdvance();
    if (!_bannerDialogueKey.empty())
        View().SetBannerText(_localization->Get(_bannerDialogueKey));
}

Engine::Task<> WaveMilestoneSectionPresenter::AdvanceToStageAsync(std::int32_t stageId)
{
    // Set before the first await, so that further taps and switch requests are turned away during
    // the fade.
    _bannerAdvancing = true;
    auto token = _mainCancellation ? _mainCancellation->Token() : Engine::CancellationToken{};
    try
    {
        if (_fader)
            co_await _fader->FadeOutAsync({}, token);
        if (!token.IsCancellationRequested() && !_cleanedUp)
        {
            // A refused selection changes nothing on the track; the code goes on to the fade-in,
            // as the screen would otherwise stay dark.
            if (_stages && _stages->TrySelect(stageId))
            {
                // The task started by OnSelectedStageChanged is awaited while the screen is faded
                // out, so tiles and figures do not pop in before the player's eyes. Its
                // cancellation is swallowed, and the test below decides whether to go on.
                if (_stageLooksTask)
                    co_await CancelledWhile(*_stageLooksTask);
                // Scrolls once more, because the scroll made at the stage change came before the
                // new pictures and figures were loaded.
                if (!token.IsCancellationRequested() && !_cleanedUp)
                    ScrollToBunkerPosition(_milestones->GetAllMilestones());
            }
            if (_fader)
                co_await _fader->FadeInAsync({}, token);
        }
    }
    catch (const std::exception&)
    {
        // A stopped advance leaves the lobby on whichever stage it reached.
    }
    // Reached after success and failure alike; a flag left set would block each later advance.
    if (IsAlive())
        _bannerAdvancing = false;
}

} // namespace Quellmark::Ui
