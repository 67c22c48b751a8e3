#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterBindings.h"
#include "framework/ui/ViewPart.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ILobbyMilestoneService.h"
#include "game/ui/lobby/milestones/WaveMilestoneSectionView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AssetCatalog;
}

namespace Quellmark {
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
} // namespace Quellmark::Contracts

namespace Quellmark::Ui {

// The main tab's track of the selected stage's milestones: it binds the blocks to the milestones and
// the stage's looks and enemy figures to them, claims a tapped reward or says why it cannot, flies the
// bunker to the claimed block and shows the reward, and keeps the banner's line and the way to the next
// stage. The main tab starts it (Initialize, whose first call starts the track and later ones only
// reset the banner's first touch), awaits its warm-up and aligns it; Cleanup ends it, also as it goes.
class WaveMilestoneSectionPresenter final : public Tavrik::UiService::ViewPart<WaveMilestoneSectionView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<WaveMilestoneSectionPresenter> Declared{
        "Quellmark.Ui", "WaveMilestoneSectionPresenter"};
    static constexpr int MILESTONE_BLOCK_COUNT = WaveMilestoneSectionView::MILESTONE_BLOCK_COUNT;
    static constexpr std::string_view EnemyUiAddressableSuffix = "_UI";
    static constexpr char StageSpriteAddressSeparator = '|';

    void Initialize();
    Engine::Task<> WarmupAsync() const;
    // Scrolls, eased, to the bunker's block.
    void AlignToCurrentProgress();
    void Cleanup();

    bool IsStarted() const { return _initialized && !_cleanedUp; }
    bool IsBannerAdvancing() const { return _bannerAdvancing; }
    // The last claim's bunker flight, for whoever waits for it to end.
    Engine::Task<> BunkerSequenceTask() const;
    const std::string& BannerDialogueKey() const { return _bannerDialogueKey; }

    // An HTML colour with or without its number sign; none for blank text or no colour.
    static std::optional<Engine::Color> ParseWaveLabelColor(const std::string& text);
    // The block to stand on for these milestones; -1 for none.
    static int HostBlockIndexOf(const std::vector<Contracts::WaveMilestoneSnapshot>& snapshots, int blockCount);

protected:
    void OnDestroy() override;

private:
    using Snapshots = std::vector<Contracts::WaveMilestoneSnapshot>;
    using BlockHandle = WaveMilestoneSectionView::BlockHandle;

    void StartTrack();
    Engine::Task<> BuildAsync();
    void Rebind(std::optional<std::int32_t> keepEnemyWave);
    int BoundCount(const Snapshots& snapshots) const;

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
    std::optional<std::int32_t> PendingUnlockStage(std::int32_t wave) const;
    void ShowToast(std::string_view key);

    // Bunker and scrolling.
    BlockHandle HostBlock(const Snapshots& snapshots) const;
    void PlaceBunker(const Snapshots& snapshots);
    void ScrollToBunkerPosition(const Snapshots& snapshots);
    void ScrollInstantlyToWave(std::int32_t wave);
    Engine::Task<> BunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones);
    Engine::Task<> RunBunkerSequenceAsync(std::int32_t wave, std::int32_t convertedStones,
                                          Engine::CancellationToken token);
    // The reward popup of a claimed milestone, or the unit's acquire popup; empty without one.
    Engine::Task<Tavrik::UiService::PresenterHandle>
    OpenClaimedRewardAsync(std::int32_t wave, std::int32_t convertedStones, Engine::CancellationToken token);

    // Banner and stage advance.
    void ResetBannerFirstTouch();
    void RefreshBanner();
    void RefreshStageAdvance();
    void ShowLine(std::string key);
    void OnBannerClicked();
    void OnNextStageClicked();
    std::string PlanetNameOf(std::int32_t stageId) const;
    Engine::Task<> AdvanceToStageAsync(std::int32_t stageId);

    std::shared_ptr<Contracts::ILobbyMilestoneService> _milestones;
    std::shared_ptr<Contracts::IToastService> _toasts;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configs;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Contracts::IStageService> _stages;
    std::shared_ptr<Contracts::IStageBannerService> _banner;
    std::shared_ptr<Contracts::IScreenFaderService> _fader;
    std::shared_ptr<Engine::AssetCatalog> _catalog;

    Tavrik::UiService::PresenterBindings _bindings;
    std::vector<Engine::Handle<Engine::SceneObject>> _enemyInstances;
    std::shared_ptr<SpriteHandleScope> _stageSprites;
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
