#include "game/ui/lobby/milestones/WaveMilestoneSectionView.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/async/Combinators.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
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
#include "game/ui/kit/rewards/ItemAcquirePopupPresenter.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"
#include "game/ui/lobby/milestones/BunkerView.h"
#include "game/ui/lobby/milestones/WaveMilestoneBlockView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<WaveMilestoneSectionView> registrar{"WaveMilestoneSectionView"};

} // namespace

using Contracts::ClaimResult;
using Contracts::StageBannerMode;
using Contracts::StageButtonState;
using Contracts::WaveMilestoneState;
using Tavrik::Services::MainInstaller;

namespace {

constexpr float ToastDuration = 1.0f;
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
        auto distance = std::llabs(static_cast<std::int64_t>(snapshots[i].Wave) - wave);
        if (best < 0 || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

float SmoothStep(float t)
{
    return t * t * (3 - 2 * t);
}

} // namespace

void WaveMilestoneSectionView::DescribeReferences(Engine::ReferenceList<WaveMilestoneSectionView>& list)
{
    list.Required("scrollView", &WaveMilestoneSectionView::_scrollView);
    list.Optional("viewport", &WaveMilestoneSectionView::_viewport);
    list.Required("milestoneContent", &WaveMilestoneSectionView::_milestoneContent);
    list.Optional("milestoneTopImage", &WaveMilestoneSectionView::_milestoneTopImage);
    list.Required("block0", &WaveMilestoneSectionView::_block0);
    list.Required("block1", &WaveMilestoneSectionView::_block1);
    list.Required("block2", &WaveMilestoneSectionView::_block2);
    list.Required("block3", &WaveMilestoneSectionView::_block3);
    list.Required("block4", &WaveMilestoneSectionView::_block4);
    list.Required("block5", &WaveMilestoneSectionView::_block5);
    list.Required("block6", &WaveMilestoneSectionView::_block6);
    list.Required("block7", &WaveMilestoneSectionView::_block7);
    list.Required("block8", &WaveMilestoneSectionView::_block8);
    list.Required("block9", &WaveMilestoneSectionView::_block9);
    list.Required("block10", &WaveMilestoneSectionView::_block10);
    list.Required("block11", &WaveMilestoneSectionView::_block11);
    list.Required("block12", &WaveMilestoneSectionView::_block12);
    list.Required("block13", &WaveMilestoneSectionView::_block13);
    list.Required("block14", &WaveMilestoneSectionView::_block14);
    list.Required("block15", &WaveMilestoneSectionView::_block15);
    list.Required("block16", &WaveMilestoneSectionView::_block16);
    list.Required("block17", &WaveMilestoneSectionView::_block17);
    list.Required("bunkerBlock", &WaveMilestoneSectionView::_bunkerBlock);
    list.Required("bunker", &WaveMilestoneSectionView::_bunker);
    list.Optional("bunkerTransitParent", &WaveMilestoneSectionView::_bunkerTransitParent);
    list.Required("bunkerInitialAnchor", &WaveMilestoneSectionView::_bunkerInitialAnchor);
    list.Required("bannerButton", &WaveMilestoneSectionView::_bannerButton);
    list.Required("bannerText", &WaveMilestoneSectionView::_bannerText);
    list.Required("bannerInitialPlaceholder", &WaveMilestoneSectionView::_bannerInitialPlaceholder);
    list.Optional("bannerAnimator", &WaveMilestoneSectionView::_bannerAnimator);
    list.Required("nextStageButton", &WaveMilestoneSectionView::_nextStageButton);
    list.Optional("nextStageButtonRoot", &WaveMilestoneSectionView::_nextStageButtonRoot);
    list.Optional("nextStageCaption", &WaveMilestoneSectionView::_nextStageCaption);
}

void WaveMilestoneSectionView::Awake()
{
    _blocks = {_block0, _block1,  _block2,  _block3,  _block4,  _block5,  _block6,  _block7,  _block8,
               _block9, _block10, _block11, _block12, _block13, _block14, _block15, _block16, _block17};
    _scrollView->SetContent(_milestoneContent);
    if (_viewport)
        _scrollView->SetViewport(_viewport);
}

void WaveMilestoneSectionView::OnDestroy()
{
    Cleanup();
}

Engine::Task<> WaveMilestoneSectionView::WarmupAsync() const
{
    if (_warmupTask)
        co_await *_warmupTask;
}

Engine::Task<> WaveMilestoneSectionView::BunkerSequenceTask() const
{
    if (_bunkerSequence)
        co_await *_bunkerSequence;
}

void WaveMilestoneSectionView::Initialize()
{
    if (_initialized || _cleanedUp)
    {
        if (IsStarted())
            ResetBannerFirstTouch();
        return;
    }
    StartTrack();
}

void WaveMilestoneSectionView::StartTrack()
{
    if (!_milestoneContent || std::any_of(_blocks.begin(), _blocks.end(), [](const auto& b) { return !b; }))
        return;
    _milestones = MainInstaller::ResolveOrNull<Contracts::ILobbyMilestoneService>();
    _toasts = MainInstaller::ResolveOrNull<Contracts::IToastService>();
    _configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    _localization = MainInstaller::Resolve<ILocalizationService>();
    _messageBroker = MainInstaller::Resolve<Tavrik::Services::IMessageBrokerService>();
    _stages = MainInstaller::ResolveOrNull<Contracts::IStageService>();
    _banner = MainInstaller::ResolveOrNull<Contracts::IStageBannerService>();
    _fader = MainInstaller::ResolveOrNull<Contracts::IScreenFaderService>();
    if (!_milestones || !_toasts || !_configs)
        return;
    _catalog = MainInstaller::Resolve<IAssetCatalogAccess>()->Catalog();

    _initialized = true;
    _cleanedUp = false;
    _mainCancellation.emplace();
    _stageSprites = std::make_shared<SpriteHandleScope>(_catalog);
    _iconSprites = std::make_shared<SpriteHandleScope>(_catalog);

    _messageBroker->Subscribe<MilestoneProgressChangedMessage>(
        {this, &WaveMilestoneSectionView::OnMilestoneProgressChanged});
    _messageBroker->Subscribe<SelectedStageChangedMessage>({this, &WaveMilestoneSectionView::OnSelectedStageChanged});
    _messageBroker->Subscribe<StageHighestWaveChangedMessage>({this, &WaveMilestoneSectionView::OnHighestWaveChanged});
    _messageBroker->Subscribe<StageClearedMessage>({this, &WaveMilestoneSectionView::OnStageCleared});
    _messageBroker->Subscribe<StageSwitchRequestedMessage>({this, &WaveMilestoneSectionView::OnStageSwitchRequested});
    _localization->CurrentLanguage().Observe({this, &WaveMilestoneSectionView::OnLanguageChanged});

    PrepareBanner();
    if (_bunkerBlock)
        _bunkerBlock->ShowAsStart();
    // Every block listens from the start, so that a later stage's blocks claim too.
    for (const auto& block : _blocks)
        if (IsUsableBlock(block))
            block->RewardClicked().Add({this, &WaveMilestoneSectionView::OnRewardClicked});
    _warmupTask = BuildAsync();
}

void WaveMilestoneSectionView::Cleanup()
{
    if (_cleanedUp || !_initialized)
        return;
    _cleanedUp = true;
    if (_messageBroker)
    {
        _messageBroker->Unsubscribe<MilestoneProgressChangedMessage>(this);
        _messageBroker->Unsubscribe<SelectedStageChangedMessage>(this);
        _messageBroker->Unsubscribe<StageHighestWaveChangedMessage>(this);
        _messageBroker->Unsubscribe<StageClearedMessage>(this);
        _messageBroker->Unsubscribe<StageSwitchRequestedMessage>(this);
    }
    if (_localization)
        _localization->CurrentLanguage().StopObservingAll(this);
    if (_bannerButton)
        _bannerButton->RemoveListener({this, &WaveMilestoneSectionView::OnBannerClicked});
    if (_nextStageButton)
        _nextStageButton->RemoveListener({this, &WaveMilestoneSectionView::OnNextStageClicked});
    if (_stageSprites)
        _stageSprites->Dispose();
    if (_iconSprites)
        _iconSprites->Dispose();
    if (_mainCancellation)
        _mainCancellation->Cancel();
    if (_alignCancellation)
        _alignCancellation->Cancel();
    for (const auto& block : _blocks)
        if (block)
            block->RewardClicked().RemoveOwner(this);
    ReleaseEnemyFigures();
    _initialized = false;
}

bool WaveMilestoneSectionView::IsUsableBlock(const BlockHandle& block) const
{
    return block && !(_bunkerBlock && block.InstanceId() == _bunkerBlock.InstanceId());
}

int WaveMilestoneSectionView::BoundCount(const Snapshots& snapshots) const
{
    return std::min(static_cast<int>(snapshots.size()), MILESTONE_BLOCK_COUNT);
}

Engine::Task<> WaveMilestoneSectionView::BuildAsync()
{
    auto token = _mainCancellation->Token();
    Rebind(std::nullopt);
    RefreshStageAdvance();
    co_await Engine::WhenAll(LoadEnemyFiguresAsync(token), LoadStageLooksAsync(token));
    if (token.IsCancellationRequested() || _cleanedUp)
        co_return;
    auto snapshots = _milestones->GetAllMilestones();
    std::vector<Engine::Task<>> icons;
    for (int i = 0; i < BoundCount(snapshots); ++i)
        if (IsUsableBlock(_blocks[i]))
            icons.push_back(_blocks[i]->GetRewardIconLoadTask());
    if (!icons.empty())
        co_await Engine::WhenAll(icons);
    if (token.IsCancellationRequested() || _cleanedUp)
        co_return;
    if (co_await CancelledWhile(Engine::NextFrame(token)) || _cleanedUp)
        co_return;
    Engine::Ui::UiSystem::Current().RebuildLayouts();
    snapshots = _milestones->GetAllMilestones();
    PlaceBunker(snapshots);
    ScrollToBunkerPosition(snapshots);
}

void WaveMilestoneSectionView::Rebind(std::optional<std::int32_t> keepEnemyWave)
{
    auto snapshots = _milestones->GetAllMilestones();
    const int bound = BoundCount(snapshots);
    for (int i = 0; i < MILESTONE_BLOCK_COUNT; ++i)
    {
        const auto& block = _blocks[i];
        if (!IsUsableBlock(block))
            continue;
        // A stage with fewer milestones hides the blocks it does not use.
        block->Owner().SetActive(i < bound);
        if (i >= bound)
            continue;
        block->Bind(snapshots[i], keepEnemyWave && snapshots[i].Wave == *keepEnemyWave);
        block->LoadRewardIcon(_iconSprites, _mainCancellation->Token());
    }
}

void WaveMilestoneSectionView::RefreshAfterProgress()
{
    Rebind(std::nullopt);
    PlaceBunker(_milestones->GetAllMilestones());
    RefreshBanner();
}

bool WaveMilestoneSectionView::HandlesStage(std::int32_t stageId) const
{
    return !_stages || stageId == _stages->SelectedStageId();
}

void WaveMilestoneSectionView::OnMilestoneProgressChanged(const MilestoneProgressChangedMessage&)
{
    if (IsStarted())
        RefreshAfterProgress();
}

void WaveMilestoneSectionView::OnHighestWaveChanged(const StageHighestWaveChangedMessage& message)
{
    if (IsStarted() && HandlesStage(message.StageId))
        RefreshAfterProgress();
}

void WaveMilestoneSectionView::OnStageCleared(const StageClearedMessage& message)
{
    if (IsStarted() && HandlesStage(message.StageId))
        RefreshAfterProgress();
}

void WaveMilestoneSectionView::OnSelectedStageChanged(const SelectedStageChangedMessage&)
{
    if (!IsStarted())
        return;
    Rebind(std::nullopt);
    auto snapshots = _milestones->GetAllMilestones();
    PlaceBunker(snapshots);
    ScrollToBunkerPosition(snapshots);
    RefreshBanner();
    _stageLooksTask = RebuildStageAsync(_mainCancellation->Token());
}

Engine::Task<> WaveMilestoneSectionView::RebuildStageAsync(Engine::CancellationToken token)
{
    co_await Engine::WhenAll(LoadStageLooksAsync(token), LoadEnemyFiguresAsync(token));
}

// Stage looks: the tiles named by the stage row and the colour of the wave labels.

std::optional<int> WaveMilestoneSectionView::TileIndexOf(int block, int blocks, int candidates)
{
    if (candidates == 0)
        return std::nullopt;
    if (candidates < 3)
        return 0;
    if (block == blocks - 1)
        return candidates - 2;
    if (block == 0)
        return 1;
    const int middle = candidates - 4;
    return middle >= 1 ? 2 + (block - 1) % middle : 1;
}

std::optional<Engine::Color> WaveMilestoneSectionView::ParseWaveLabelColor(const std::string& text)
{
    auto trimmed = std::string(Engine::Utf8::Trim(text));
    if (trimmed.empty())
        return std::nullopt;
    if (auto color = Engine::Color::TryParse(trimmed))
        return color;
    if (trimmed.front() != '#')
        return Engine::Color::TryParse("#" + trimmed);
    return std::nullopt;
}

Engine::Task<> WaveMilestoneSectionView::LoadStageLooksAsync(Engine::CancellationToken token)
{
    if (!_stages)
        co_return;
    auto stage = _stages->TryGetStageConfig(_stages->SelectedStageId());
    if (!stage)
        co_return;
    _stageSprites->Dispose();
    _stageSprites = std::make_shared<SpriteHandleScope>(_catalog);
    _tileCandidates.clear();
    std::vector<Engine::Task<std::shared_ptr<Engine::Sprite>>> loads;
    for (const auto& piece :
         Engine::Utf8::Split(stage->TileSpriteAddressable, std::string(1, StageSpriteAddressSeparator),
                             Engine::Utf8::SplitOptions::TrimAndRemoveEmpty))
        loads.push_back(_stageSprites->LoadAsync(piece, token));
    std::vector<std::shared_ptr<Engine::Sprite>> loaded;
    try
    {
        for (auto& load : loads)
            loaded.push_back(co_await load);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    if (token.IsCancellationRequested() || _cleanedUp)
        co_return;
    for (auto& sprite : loaded)
        if (sprite)
            _tileCandidates.push_back(std::move(sprite));

    auto color = ParseWaveLabelColor(stage->WaveLabelColorHex);
    const int count = static_cast<int>(_tileCandidates.size());
    for (int i = 0; i < MILESTONE_BLOCK_COUNT; ++i)
    {
        if (!IsUsableBlock(_blocks[i]))
            continue;
        auto tile = TileIndexOf(i, MILESTONE_BLOCK_COUNT, count);
        _blocks[i]->ApplyTileSprite(tile ? _tileCandidates[*tile] : nullptr);
        _blocks[i]->ApplyWaveLabelColor(color);
    }
    if (_milestoneTopImage && count > 0)
    {
        _milestoneTopImage->SetSprite(_tileCandidates.back());
        _milestoneTopImage->SetEnabled(true);
    }
    if (_bunkerBlock)
    {
        if (count > 0)
            _bunkerBlock->ApplyTileSprite(_tileCandidates[BunkerBlockTileIndex]);
        _bunkerBlock->SetWaveLabelText("0");
        _bunkerBlock->ApplyWaveLabelColor(color);
    }
}

// Enemy figures: the lobby form of an enemy of each milestone's wave.

std::optional<EnemyConfig> WaveMilestoneSectionView::ChooseEnemy(std::int32_t wave, std::int32_t displayEnemyId) const
{
    try
    {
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
        return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    }
    catch (const Engine::KeyNotFoundError&)
    {
        return std::nullopt;
    }
}

void WaveMilestoneSectionView::ReleaseEnemyFigures()
{
    for (const auto& instance : _enemyInstances)
        if (instance && _catalog)
            _catalog->ReleaseInstance(instance);
    _enemyInstances.clear();
}

Engine::Task<> WaveMilestoneSectionView::LoadEnemyFiguresAsync(Engine::CancellationToken token)
{
    ReleaseEnemyFigures();
    auto snapshots = _milestones->GetAllMilestones();
    std::vector<Engine::Task<>> loads;
    for (int i = 0; i < BoundCount(snapshots); ++i)
        if (IsUsableBlock(_blocks[i]))
            loads.push_back(
                LoadEnemyFigureAsync(_blocks[i], ChooseEnemy(snapshots[i].Wave, snapshots[i].DisplayEnemyId), token));
    if (!loads.empty())
        co_await Engine::WhenAll(loads);
}

Engine::Task<> WaveMilestoneSectionView::LoadEnemyFigureAsync(BlockHandle block, std::optional<EnemyConfig> enemy,
                                                              Engine::CancellationToken token)
{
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
        co_return;
    }
    if (!instance)
        co_return;
    if (_cleanedUp || token.IsCancellationRequested() || !block)
    {
        _catalog->ReleaseInstance(instance);
        co_return;
    }
    if (auto rect = instance->GetComponent<Engine::Ui::RectTransform>())
    {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetAnchoredPosition({0, enemy->LobbyVisualYOffset});
        const float scale = enemy->LobbyVisualScale > 0 ? enemy->LobbyVisualScale : 1.0f;
        instance->Transform().SetLocalScale({scale, scale});
        instance->Transform().SetLocalRotation(0);
    }
    _enemyInstances.push_back(instance);
    block->SetEnemyInstance(instance);
}

// Claims.

WaveMilestoneSectionView::BlockHandle WaveMilestoneSectionView::BlockShowing(std::int32_t wave) const
{
    auto snapshots = _milestones->GetAllMilestones();
    for (int i = 0; i < BoundCount(snapshots); ++i)
        if (IsUsableBlock(_blocks[i]) && _blocks[i]->Wave() == wave)
            return _blocks[i];
    return {};
}

void WaveMilestoneSectionView::ShowToast(std::string_view key)
{
    _toasts->Show(_localization->Get(key), ToastDuration);
}

void WaveMilestoneSectionView::OnRewardClicked(std::int32_t wave)
{
    if (!IsStarted())
        return;
    // One claim at a time: a claim during the last one's flight would fly the bunker twice at once, and the
    // reward popup it opens at the end would be refused while the first one is up. The block stays claimable.
    if (_bunkerSequence && !_bunkerSequence->IsCompleted())
        return;
    const auto outcome = _milestones->TryClaimWithOutcome(wave);
    switch (outcome.Result)
    {
    case ClaimResult::Success:
        Rebind(wave);
        _bunkerSequence = BunkerSequenceAsync(wave, outcome.ConvertedStoneAmount);
        break;
    case ClaimResult::Locked: ShowRewardDetail(wave); break;
    case ClaimResult::AlreadyCompleted: break;
    case ClaimResult::PreviousNotClaimed: ShowToast(LocalizationKeys::ToastMilestonePreviousNotClaimed); break;
    case ClaimResult::NotImplemented: ShowToast(LocalizationKeys::ToastMilestoneNotImplemented); break;
    case ClaimResult::StageNotCleared: ShowToast(LocalizationKeys::ToastMilestoneStageNotCleared); break;
    }
}

void WaveMilestoneSectionView::ShowRewardDetail(std::int32_t wave)
{
    for (const auto& block : _blocks)
    {
        if (!IsUsableBlock(block) || block->Wave() != wave)
            continue;
        // The detail tells what the milestone gives and how many. A unit's detail comes with the lobby's
        // unit screens.
        if (block->RewardUnitConfigId() < 1)
            CurrencyDetailBinder::Show(block->RewardType(), block->RewardAmount());
        return;
    }
}

std::optional<std::int32_t> WaveMilestoneSectionView::PendingUnlockStage(std::int32_t wave) const
{
    if (!_stages)
        return std::nullopt;
    auto unlockWave = _stages->GetUnlockNextStageWave(_stages->SelectedStageId());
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
    for (std::size_t i = 0; i + 1 < ids.size(); ++i)
        if (ids[i] == _stages->SelectedStageId())
            return _stages->GetState(ids[i + 1]) == StageButtonState::Unlocked ? std::optional(ids[i + 1])
                                                                               : std::nullopt;
    return std::nullopt;
}

// Bunker and scrolling.

int WaveMilestoneSectionView::HostBlockIndexOf(const Snapshots& snapshots, int blockCount)
{
    if (snapshots.empty() || blockCount == 0)
        return -1;
    auto firstOpen = std::find_if(snapshots.begin(), snapshots.end(),
                                  [](const auto& s) { return s.State != WaveMilestoneState::Completed; });
    if (firstOpen == snapshots.end())
        // Every milestone is claimed: the bunker stands on the last one's block.
        return std::min(static_cast<int>(snapshots.size()), blockCount) - 1;
    const auto k = static_cast<int>(firstOpen - snapshots.begin());
    if (k == 0 || k > blockCount)
        return -1;
    return k - 1;
}

WaveMilestoneSectionView::BlockHandle WaveMilestoneSectionView::HostBlock(const Snapshots& snapshots) const
{
    auto index = HostBlockIndexOf(snapshots, MILESTONE_BLOCK_COUNT);
    return index < 0 ? BlockHandle{} : _blocks[index];
}

WaveMilestoneSectionView::BlockHandle WaveMilestoneSectionView::CurrentHost() const
{
    if (!_bunker)
        return {};
    auto parent = _bunker->ParentObject();
    for (const auto& block : _blocks)
        if (block && block->Rectangle() && parent &&
            block->Rectangle()->OwnerHandle().InstanceId() == parent.InstanceId())
            return block;
    return {};
}

void WaveMilestoneSectionView::PlaceBunker(const Snapshots& snapshots)
{
    if (!_bunker || snapshots.empty())
        return;
    const bool anyClaimed = std::any_of(snapshots.begin(), snapshots.end(),
                                        [](const auto& s) { return s.State == WaveMilestoneState::Completed; });
    if (anyClaimed || !_bunkerInitialAnchor)
    {
        if (auto host = HostBlock(snapshots))
            _bunker->AttachToBlock(host->Rectangle());
        else if (_bunkerInitialAnchor)
            _bunker->AttachToBlock(_bunkerInitialAnchor);
        return;
    }
    _bunker->AttachToBlock(_bunkerInitialAnchor);
}

std::optional<float> WaveMilestoneSectionView::TargetContentY(const BlockHandle& block) const
{
    const auto& viewport = _viewport ? _viewport : _scrollView->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!block || !_milestoneContent || !viewport)
        return std::nullopt;
    const auto& rect = block->Rectangle();
    auto corners = rect->WorldCorners();
    const Engine::Vector2 topMiddle{(corners[1].X + corners[2].X) / 2, (corners[1].Y + corners[2].Y) / 2};
    const float yBlock = viewport->WorldToLocal(topMiddle).Y;
    const auto view = viewport->LocalRect();
    float delta = (view.Y + view.Height / 2) - yBlock;
    auto content = _milestoneContent->WorldCorners();
    const float contentBottom = viewport->WorldToLocal({content[0].X, content[0].Y}).Y;
    const float contentTop = viewport->WorldToLocal({content[1].X, content[1].Y}).Y;
    const float a = (view.Y + view.Height) - contentTop;
    const float b = view.Y - contentBottom;
    if (a <= b)
        delta = std::clamp(delta, a, b);
    return _milestoneContent->AnchoredPosition().Y + delta;
}

void WaveMilestoneSectionView::ScrollInstantlyToWave(std::int32_t wave)
{
    auto snapshots = _milestones->GetAllMilestones();
    auto index = ClosestWaveIndex(snapshots, wave);
    if (index < 0 || index >= MILESTONE_BLOCK_COUNT)
        return;
    if (auto target = TargetContentY(_blocks[index]))
    {
        auto position = _milestoneContent->AnchoredPosition();
        _milestoneContent->SetAnchoredPosition({position.X, *target});
    }
}

void WaveMilestoneSectionView::ScrollToBunkerPosition(const Snapshots& snapshots)
{
    const bool anyClaimed = std::any_of(snapshots.begin(), snapshots.end(),
                                        [](const auto& s) { return s.State == WaveMilestoneState::Completed; });
    if (!anyClaimed && _bunkerInitialAnchor)
    {
        auto corners = _bunkerInitialAnchor->WorldCorners();
        const auto& viewport = _viewport ? _viewport : _scrollView->Owner().GetComponent<Engine::Ui::RectTransform>();
        const Engine::Vector2 middle{(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};
        const auto view = viewport->LocalRect();
        float delta = (view.Y + view.Height / 2) - viewport->WorldToLocal(middle).Y;
        auto content = _milestoneContent->WorldCorners();
        const float a = (view.Y + view.Height) - viewport->WorldToLocal({content[1].X, content[1].Y}).Y;
        const float b = view.Y - viewport->WorldToLocal({content[0].X, content[0].Y}).Y;
        if (a <= b)
            delta = std::clamp(delta, a, b);
        auto position = _milestoneContent->AnchoredPosition();
        _milestoneContent->SetAnchoredPosition({position.X, position.Y + delta});
        return;
    }
    auto host = HostBlock(snapshots);
    ScrollInstantlyToWave(host ? host->Wave() : (_blocks[0] ? _blocks[0]->Wave() : 0));
}

Engine::Task<> WaveMilestoneSectionView::EasedScrollToBlockAsync(BlockHandle block, float duration,
                                                                 Engine::CancellationToken token)
{
    auto target = TargetContentY(block);
    if (!target)
        co_return;
    const auto start = _milestoneContent->AnchoredPosition();
    auto place = [this, start](float y) { _milestoneContent->SetAnchoredPosition({start.X, y}); };
    if (std::fabs(start.Y - *target) <= 1e-6f * std::max(std::fabs(start.Y), std::fabs(*target)) || duration <= 0)
    {
        place(*target);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < duration)
    {
        co_await Engine::NextFrame(token);
        if (!IsAlive() || _cleanedUp)
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        place(start.Y + SmoothStep(t) * (*target - start.Y));
    }
    place(*target);
}

Engine::Task<> WaveMilestoneSectionView::LinearScrollToWaveAsync(std::int32_t wave, Engine::CancellationToken token)
{
    auto snapshots = _milestones->GetAllMilestones();
    auto index = ClosestWaveIndex(snapshots, wave);
    if (index < 0 || index >= MILESTONE_BLOCK_COUNT)
        co_return;
    auto target = TargetContentY(_blocks[index]);
    if (!target)
        co_return;
    const auto start = _milestoneContent->AnchoredPosition();
    float elapsed = 0;
    while (elapsed < BUNKER_SCROLL_TWEEN_SECONDS)
    {
        co_await Engine::NextFrame(token);
        if (!IsAlive() || _cleanedUp)
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        const float t = std::clamp(elapsed / BUNKER_SCROLL_TWEEN_SECONDS, 0.0f, 1.0f);
        _milestoneContent->SetAnchoredPosition({start.X, start.Y + t * (*target - start.Y)});
    }
    _milestoneContent->SetAnchoredPosition({start.X, *target});
}

void WaveMilestoneSectionView::AlignToCurrentProgress()
{
    if (!IsStarted() || !_scrollView)
        return;
    auto snapshots = _milestones->GetAllMilestones();
    if (snapshots.empty())
        return;
    auto block = HostBlock(snapshots);
    if (!block)
        block = _blocks[0];
    if (_alignCancellation)
        _alignCancellation->Cancel();
    _alignCancellation = Engine::CancellationSource::Linked({_mainCancellation->Token()});
    (void)EasedScrollToBlockAsync(block, SCROLL_PRE_TAKEOFF_SECONDS, _alignCancellation->Token());
}

Engine::Task<> WaveMilestoneSectionView::BunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones)
{
    auto token = _mainCancellation ? _mainCancellation->Token() : Engine::CancellationToken{};
    if (_scrollView)
        _scrollView->SetEnabled(false);
    try
    {
        co_await RunBunkerSequenceAsync(wave, convertedStones, token);
    }
    catch (const std::exception&)
    {
        // A stopped or failed flight leaves the claim done; the track only takes touches again.
    }
    if (IsAlive() && _scrollView)
        _scrollView->SetEnabled(true);
}

Engine::Task<> WaveMilestoneSectionView::RunBunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones,
                                                                Engine::CancellationToken token)
{
    if (!_bunker)
        co_return;
    auto destination = HostBlock(_milestones->GetAllMilestones());
    if (!destination)
        co_return;
    auto claimed = BlockShowing(wave);
    auto pending = PendingUnlockStage(wave);
    auto stopped = [&] { return token.IsCancellationRequested() || _cleanedUp || !IsAlive(); };

    if (auto current = CurrentHost())
        co_await EasedScrollToBlockAsync(current, SCROLL_PRE_TAKEOFF_SECONDS, token);
    if (stopped())
        co_return;
    _bunker->TriggerTakeOff();
    const float takeOff = std::max(0.0f, _bunker->TakeOffDurationSeconds()) + std::max(0.0f, _postTakeOffWaitSeconds);
    if (takeOff > 0)
        co_await Engine::Delay(takeOff, token);
    if (stopped())
        co_return;
    auto transit = _bunkerTransitParent ? _bunkerTransitParent : Owner().GetComponent<Engine::Ui::RectTransform>();
    _bunker->DetachToTransitParent(transit);
    co_await LinearScrollToWaveAsync(destination->Wave(), token);
    if (stopped())
        co_return;
    _bunker->AttachToBlock(destination->Rectangle());
    if (_preLandWaitSeconds > 0)
        co_await Engine::Delay(_preLandWaitSeconds, token);
    if (stopped())
        co_return;
    _bunker->TriggerLand();
    const float land = std::max(0.0f, _bunker->LandDurationSeconds());
    const float effect = _vfxActivateAfterLandSeconds < 0 ? 0.0f : std::min(_vfxActivateAfterLandSeconds, land);
    if (effect > 0)
        co_await Engine::Delay(effect, token);
    if (stopped())
        co_return;
    if (claimed)
        (void)claimed->PlayDespawnEffectAndClearAsync(_enemyHideDelayAfterVfxSeconds, token);
    if (land - effect > 0)
        co_await Engine::Delay(land - effect, token);
    if (stopped())
        co_return;
    if (claimed)
        claimed->SetEnemySlotActive(false);
    auto popup = co_await OpenClaimedRewardAsync(wave, convertedStones, token);
    if (!pending || stopped())
        co_return;
    // The next stage's unlock waits until the player has taken in the reward.
    if (popup)
        co_await Engine::WaitUntil([popup] { return !popup || !popup->IsOpen(); }, token);
    if (stopped())
        co_return;
    _messageBroker->Publish(StageUnlockCinematicRequestedMessage{.UnlockedStageId = *pending});
}

Engine::Task<Tavrik::UiService::PresenterHandle>
WaveMilestoneSectionView::OpenClaimedRewardAsync(std::int32_t wave, std::int32_t convertedStones,
                                                 Engine::CancellationToken token)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui || !_milestones)
        co_return Tavrik::UiService::PresenterHandle();
    const auto snapshots = _milestones->GetAllMilestones();
    const auto snapshot =
        std::find_if(snapshots.begin(), snapshots.end(), [wave](const auto& s) { return s.Wave == wave; });
    if (snapshot == snapshots.end())
        co_return Tavrik::UiService::PresenterHandle();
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

void WaveMilestoneSectionView::PrepareBanner()
{
    _bannerButton->AddListener({this, &WaveMilestoneSectionView::OnBannerClicked});
    _nextStageButton->AddListener({this, &WaveMilestoneSectionView::OnNextStageClicked});
    ResetBannerFirstTouch();
}

void WaveMilestoneSectionView::ResetBannerFirstTouch()
{
    _bannerFirstTouchDone = false;
    _bannerInitialPlaceholder->SetActive(true);
    _bannerText->Owner().SetActive(false);
}

void WaveMilestoneSectionView::RefreshBanner()
{
    RefreshStageAdvance();
    if (_banner)
        ShowLine(_banner->PickDialogueKey(_banner->GetCurrentMode()));
}

void WaveMilestoneSectionView::ShowLine(std::string key)
{
    _bannerDialogueKey = std::move(key);
    _bannerText->SetText(_bannerDialogueKey.empty() ? std::string() : _localization->Get(_bannerDialogueKey));
}

void WaveMilestoneSectionView::PlayBannerOpen()
{
    if (!_bannerAnimator || _bannerOpenTrigger.empty())
        return;
    _bannerAnimator->ResetTrigger(_bannerOpenTrigger);
    _bannerAnimator->SetTrigger(_bannerOpenTrigger);
}

void WaveMilestoneSectionView::OnBannerClicked()
{
    if (!IsStarted() || !_banner)
        return;
    auto mode = _banner->GetCurrentMode();
    if (mode == StageBannerMode::Cleared)
        if (auto next = _banner->TryGetReadyNextStageId())
        {
            if (_bannerAdvancing)
                return;
            if (_bannerFirstTouchDone)
            {
                PlayBannerOpen();
                (void)AdvanceToStageAsync(*next);
                return;
            }
        }
    if (!_bannerFirstTouchDone)
    {
        _bannerFirstTouchDone = true;
        _bannerInitialPlaceholder->SetActive(false);
        _bannerText->Owner().SetActive(true);
    }
    PlayBannerOpen();
    ShowLine(_banner->PickDialogueKey(mode));
}

void WaveMilestoneSectionView::OnNextStageClicked()
{
    if (!IsStarted() || _bannerAdvancing || !_banner || !_stages)
        return;
    auto next = _banner->TryGetReadyNextStageId();
    if (next && _stages->GetState(*next) == StageButtonState::Unlocked)
        (void)AdvanceToStageAsync(*next);
}

void WaveMilestoneSectionView::OnStageSwitchRequested(const StageSwitchRequestedMessage& message)
{
    if (IsStarted() && !_bannerAdvancing)
        (void)AdvanceToStageAsync(message.StageId);
}

std::string WaveMilestoneSectionView::PlanetNameOf(std::int32_t stageId) const
{
    auto planetKey =
        std::string(StagePlanetNameKeyPrefix) + std::to_string(stageId) + std::string(StagePlanetNameKeySuffix);
    if (auto planet = _localization->TryGet(planetKey); planet && !planet->empty())
        return *planet;
    if (_stages)
        if (auto stage = _stages->TryGetStageConfig(stageId))
            if (auto name = _localization->TryGet(stage->DisplayNameKey))
                return name->empty() ? std::to_string(stageId) : *name;
    return std::to_string(stageId);
}

void WaveMilestoneSectionView::RefreshStageAdvance()
{
    if (_nextStageCaption)
        _nextStageCaption->SetText(_localization->Get(NextStageButtonKey));
    auto next = _banner ? _banner->TryGetReadyNextStageId() : std::nullopt;
    const bool showNext = next && _stages && _stages->GetState(*next) == StageButtonState::Unlocked;
    auto& nextRoot = _nextStageButtonRoot ? *_nextStageButtonRoot : _nextStageButton->Owner();
    if (nextRoot.IsActiveSelf() != showNext)
        nextRoot.SetActive(showNext);
    const auto unlockWave = _stages ? _stages->GetUnlockNextStageWave(_stages->SelectedStageId()) : 0;
    bool notice = false;
    if (next && unlockWave > 0)
    {
        auto snapshots = _milestones->GetAllMilestones();
        auto at = std::find_if(snapshots.begin(), snapshots.end(), [&](const auto& s) { return s.Wave == unlockWave; });
        notice = at == snapshots.end() || at->State != WaveMilestoneState::Completed;
    }
    std::string text;
    if (notice)
        text = _localization->Get(NextStageUnlockKey, std::array{Engine::FormatArg(PlanetNameOf(*next))});
    for (const auto& block : _blocks)
    {
        if (!IsUsableBlock(block))
            continue;
        if (notice && block->Wave() == unlockWave)
            block->SetUnlockNotice(true, &text);
        else
            block->SetUnlockNotice(false, nullptr);
    }
}

void WaveMilestoneSectionView::OnLanguageChanged(const Language&, const Language&)
{
    if (!IsStarted())
        return;
    RefreshStageAdvance();
    if (!_bannerDialogueKey.empty())
        _bannerText->SetText(_localization->Get(_bannerDialogueKey));
}

Engine::Task<> WaveMilestoneSectionView::AdvanceToStageAsync(std::int32_t stageId)
{
    _bannerAdvancing = true;
    auto token = _mainCancellation ? _mainCancellation->Token() : Engine::CancellationToken{};
    try
    {
        if (_fader)
            co_await _fader->FadeOutAsync({}, token);
        if (!token.IsCancellationRequested() && !_cleanedUp)
        {
            if (_stages && _stages->TrySelect(stageId))
            {
                if (_stageLooksTask)
                    co_await CancelledWhile(*_stageLooksTask);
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
    if (IsAlive())
        _bannerAdvancing = false;
}

} // namespace Quellmark::Ui
