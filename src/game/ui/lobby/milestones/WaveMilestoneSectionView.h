#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/ILobbyMilestoneService.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class AssetCatalog;
struct Sprite;
} // namespace Engine

namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Tavrik::DataExtensions {
class IConfigsProvider;
}

namespace Tavrik::Services {
class IMessageBrokerService;
}

namespace Quellmark {
class ILocalizationService;
class SpriteHandleScope;
enum class Language : std::int32_t;
struct EnemyConfig;
struct MilestoneProgressChangedMessage;
struct SelectedStageChangedMessage;
struct StageClearedMessage;
struct StageHighestWaveChangedMessage;
struct StageSwitchRequestedMessage;
} // namespace Quellmark

namespace Quellmark::Contracts {
class IScreenFaderService;
class IStageBannerService;
class IStageService;
class IToastService;
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

class BunkerView;
class WaveMilestoneBlockView;

// The main tab's scrollable track of the selected stage's milestones: 18 blocks on the stage's tiles,
// each with its reward, lock and enemy figure; the bunker on the block of the last claimed milestone,
// which flies on after each claim; and the banner above, whose lines lead to the next stage once the
// selected one is cleared.
class WaveMilestoneSectionView final : public Engine::TemplateBound<WaveMilestoneSectionView>
{
public:
    static constexpr int MILESTONE_BLOCK_COUNT = 18;
    static constexpr std::string_view EnemyUiAddressableSuffix = "_UI";
    static constexpr char StageSpriteAddressSeparator = '|';
    static constexpr int BunkerBlockTileIndex = 0;
    static constexpr float SCROLL_PRE_TAKEOFF_SECONDS = 0.4f;
    static constexpr float BUNKER_SCROLL_TWEEN_SECONDS = 1.0f;

    static void DescribeReferences(Engine::ReferenceList<WaveMilestoneSectionView>& list);

    // The first call starts the track; later calls only reset the banner's first touch.
    void Initialize();
    Engine::Task<> WarmupAsync() const;
    // Scrolls, eased, to the bunker's block.
    void AlignToCurrentProgress();
    void Cleanup();

    bool IsStarted() const { return _initialized && !_cleanedUp; }
    bool IsBannerAdvancing() const { return _bannerAdvancing; }
    const std::array<Engine::Handle<WaveMilestoneBlockView>, MILESTONE_BLOCK_COUNT>& Blocks() const { return _blocks; }
    const Engine::Handle<BunkerView>& Bunker() const { return _bunker; }
    const Engine::Handle<Engine::Ui::ScrollView>& ScrollView() const { return _scrollView; }
    // The last claim's bunker flight, for whoever waits for it to end.
    Engine::Task<> BunkerSequenceTask() const;
    const std::string& BannerDialogueKey() const { return _bannerDialogueKey; }

    // The tile of block i among `blocks` with `candidates` tile sprites loaded; none for the default.
    static std::optional<int> TileIndexOf(int block, int blocks, int candidates);
    // An HTML colour with or without its number sign; none for blank text or no colour.
    static std::optional<Engine::Color> ParseWaveLabelColor(const std::string& text);
    // The block to stand on for these milestones; -1 for none.
    static int HostBlockIndexOf(const std::vector<Contracts::WaveMilestoneSnapshot>& snapshots, int blockCount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Snapshots = std::vector<Contracts::WaveMilestoneSnapshot>;
    using BlockHandle = Engine::Handle<WaveMilestoneBlockView>;

    void StartTrack();
    Engine::Task<> BuildAsync();
    void Rebind(std::optional<std::int32_t> keepEnemyWave);
    int BoundCount(const Snapshots& snapshots) const;
    bool IsUsableBlock(const BlockHandle& block) const;

    Engine::Task<> LoadStageLooksAsync(Engine::CancellationToken token);
    Engine::Task<> LoadEnemyFiguresAsync(Engine::CancellationToken token);
    Engine::Task<> RebuildStageAsync(Engine::CancellationToken token);
    Engine::Task<> LoadEnemyFigureAsync(BlockHandle block, std::optional<EnemyConfig> enemy,
                                        Engine::CancellationToken token);
    std::optional<EnemyConfig> ChooseEnemy(std::int32_t wave, std::int32_t displayEnemyId) const;
    void ReleaseEnemyFigures();

    void OnMilestoneProgressChanged(const MilestoneProgressChangedMessage& message);
    void OnSelectedStageChanged(const SelectedStageChangedMessage& message);
    void OnHighestWaveChanged(const StageHighestWaveChangedMessage& message);
    void OnStageCleared(const StageClearedMessage& message);
    void OnStageSwitchRequested(const StageSwitchRequestedMessage& message);
    void OnLanguageChanged(const Language& previous, const Language& current);
    void RefreshAfterProgress();
    bool HandlesStage(std::int32_t stageId) const;

    // Claims.
    void OnRewardClicked(std::int32_t wave);
    // The detail of a reward whose wave is not reached yet.
    void ShowRewardDetail(std::int32_t wave);
    BlockHandle BlockShowing(std::int32_t wave) const;
    std::optional<std::int32_t> PendingUnlockStage(std::int32_t wave) const;
    void ShowToast(std::string_view key);

    // Bunker and scrolling.
    BlockHandle HostBlock(const Snapshots& snapshots) const;
    BlockHandle CurrentHost() const;
    void PlaceBunker(const Snapshots& snapshots);
    void ScrollToBunkerPosition(const Snapshots& snapshots);
    std::optional<float> TargetContentY(const BlockHandle& block) const;
    void ScrollInstantlyToWave(std::int32_t wave);
    Engine::Task<> EasedScrollToBlockAsync(BlockHandle block, float duration, Engine::CancellationToken token);
    Engine::Task<> LinearScrollToWaveAsync(std::int32_t wave, Engine::CancellationToken token);
    Engine::Task<> BunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones);
    Engine::Task<> RunBunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones,
                                          Engine::CancellationToken token);
    // The reward popup of a claimed milestone, or the unit's acquire popup; empty without one.
    Engine::Task<Tavrik::UiService::PresenterHandle>
    OpenClaimedRewardAsync(std::int32_t wave, std::int32_t convertedStones, Engine::CancellationToken token);

    // Banner and stage advance.
    void PrepareBanner();
    void ResetBannerFirstTouch();
    void RefreshBanner();
    void RefreshStageAdvance();
    void ShowLine(std::string key);
    void PlayBannerOpen();
    void OnBannerClicked();
    void OnNextStageClicked();
    std::string PlanetNameOf(std::int32_t stageId) const;
    Engine::Task<> AdvanceToStageAsync(std::int32_t stageId);

    Engine::Handle<Engine::Ui::ScrollView> _scrollView;
    Engine::Handle<Engine::Ui::RectTransform> _viewport;
    Engine::Handle<Engine::Ui::RectTransform> _milestoneContent;
    Engine::Handle<Engine::Ui::Image> _milestoneTopImage;
    BlockHandle _block0;
    BlockHandle _block1;
    BlockHandle _block2;
    BlockHandle _block3;
    BlockHandle _block4;
    BlockHandle _block5;
    BlockHandle _block6;
    BlockHandle _block7;
    BlockHandle _block8;
    BlockHandle _block9;
    BlockHandle _block10;
    BlockHandle _block11;
    BlockHandle _block12;
    BlockHandle _block13;
    BlockHandle _block14;
    BlockHandle _block15;
    BlockHandle _block16;
    BlockHandle _block17;
    std::array<BlockHandle, MILESTONE_BLOCK_COUNT> _blocks;
    BlockHandle _bunkerBlock;
    Engine::Handle<BunkerView> _bunker;
    Engine::Handle<Engine::Ui::RectTransform> _bunkerTransitParent;
    Engine::Handle<Engine::Ui::RectTransform> _bunkerInitialAnchor;
    Engine::Handle<Engine::Ui::Button> _bannerButton;
    Engine::Handle<Engine::Ui::Label> _bannerText;
    Engine::Handle<Engine::SceneObject> _bannerInitialPlaceholder;
    Engine::Handle<Engine::Animator> _bannerAnimator;
    Engine::Handle<Engine::Ui::Button> _nextStageButton;
    // What is shown or hidden for the next-stage button; the button's own object without one.
    Engine::Handle<Engine::SceneObject> _nextStageButtonRoot;
    Engine::Handle<Engine::Ui::Label> _nextStageCaption;
    std::string _bannerOpenTrigger = "Open";
    float _postTakeOffWaitSeconds = 0.5f;
    float _preLandWaitSeconds = 0.5f;
    float _vfxActivateAfterLandSeconds = 0.1f;
    float _enemyHideDelayAfterVfxSeconds = 1.0f;

    std::shared_ptr<Contracts::ILobbyMilestoneService> _milestones;
    std::shared_ptr<Contracts::IToastService> _toasts;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configs;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Contracts::IStageService> _stages;
    std::shared_ptr<Contracts::IStageBannerService> _banner;
    std::shared_ptr<Contracts::IScreenFaderService> _fader;
    std::shared_ptr<Engine::AssetCatalog> _catalog;

    std::vector<Engine::Handle<Engine::SceneObject>> _enemyInstances;
    std::shared_ptr<SpriteHandleScope> _stageSprites;
    std::shared_ptr<SpriteHandleScope> _iconSprites;
    std::vector<std::shared_ptr<Engine::Sprite>> _tileCandidates;
    std::optional<Engine::CancellationSource> _mainCancellation;
    std::optional<Engine::CancellationSource> _alignCancellation;
    bool _initialized = false;
    bool _cleanedUp = false;
    std::optional<Engine::Task<>> _warmupTask;
    std::optional<Engine::Task<>> _stageLooksTask;
    std::optional<Engine::Task<>> _bunkerSequence;

    bool _bannerAdvancing = false;
    bool _bannerFirstTouchDone = false;
    std::string _bannerDialogueKey;
};

} // namespace Quellmark::Ui
