#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/ILobbyMilestoneService.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
struct Sprite;
} // namespace Engine

namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollView;
} // namespace Engine::Ui

namespace Quellmark::Ui {

class BunkerView;
class WaveMilestoneBlockView;

// The face of the main tab's milestone track: 18 blocks on the stage's tiles, each with its reward, lock
// and enemy figure; the bunker that stands on a block and flies from one to the next; the scroll that
// carries them; and the banner above with its line and the next stage's button. It shows what its
// presenter hands it and plays the flight and the scrolls; it decides nothing.
class WaveMilestoneSectionView final : public Engine::TemplateBound<WaveMilestoneSectionView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<WaveMilestoneSectionView> Declared{"Quellmark.Ui",
                                                                                          "WaveMilestoneSectionView"};
    using BlockHandle = Engine::Handle<WaveMilestoneBlockView>;
    using Snapshots = std::vector<Contracts::WaveMilestoneSnapshot>;

    static constexpr int MILESTONE_BLOCK_COUNT = 18;
    static constexpr int BunkerBlockTileIndex = 0;
    static constexpr float SCROLL_PRE_TAKEOFF_SECONDS = 0.4f;
    static constexpr float BUNKER_SCROLL_TWEEN_SECONDS = 1.0f;

    static void DescribeReferences(Engine::ReferenceList<WaveMilestoneSectionView>& list);

    // The tile of block i among `blocks` with `candidates` tile sprites loaded; none for the default.
    static std::optional<int> TileIndexOf(int block, int blocks, int candidates);

    // Whether the template gave the content and every block.
    bool HasTrack() const;
    const std::array<BlockHandle, MILESTONE_BLOCK_COUNT>& Blocks() const { return _blocks; }
    const BlockHandle& BunkerBlock() const { return _bunkerBlock; }
    // A block that shows milestones: present, and not the bunker's start block.
    bool IsUsableBlock(const BlockHandle& block) const;
    const Engine::Handle<BunkerView>& Bunker() const { return _bunker; }
    const Engine::Handle<Engine::Ui::ScrollView>& ScrollView() const { return _scrollView; }
    const Engine::Handle<Engine::Ui::Button>& BannerButton() const { return _bannerButton; }
    const Engine::Handle<Engine::Ui::Button>& NextStageButton() const { return _nextStageButton; }

    // Blocks.
    void ShowStartBlock();
    // Binds the first blocks to the snapshots (a block keeps its enemy when its wave is `keepEnemyWave`)
    // and hides those past them.
    void BindBlocks(const Snapshots& snapshots, std::optional<std::int32_t> keepEnemyWave);
    std::vector<Engine::Task<>> RewardIconLoads(int count) const;
    // The first `count` blocks' one showing the wave; empty for none.
    BlockHandle BlockShowing(std::int32_t wave, int count) const;
    // The notice on the block of `wave`, none on the others; no wave takes every notice off.
    void ShowUnlockNotice(std::optional<std::int32_t> wave, const std::string& text);

    // The stage's looks: the tiles in their order (start block, first, middles, last, top) and the
    // wave labels' colour, none for the template's own. A block's floor is the picture at its floor
    // index, wherever that lies in the list.
    void ApplyStageLooks(const std::vector<std::shared_ptr<Engine::Sprite>>& tiles, std::optional<Engine::Color> color);
    // Stretches an enemy's lobby figure over the block's slot, raised and scaled as its row says.
    void ShowEnemyFigure(const BlockHandle& block, Engine::Handle<Engine::SceneObject> figure, float yOffset,
                         float scale);

    // The bunker and the scroll.
    bool HasStartAnchor() const { return static_cast<bool>(_bunkerInitialAnchor); }
    void PlaceBunkerOnStart();
    void PlaceBunkerOn(const BlockHandle& block);
    // The block that the bunker stands on; empty on the start or in flight.
    BlockHandle BunkerHost() const;
    // Brings the bunker's start anchor to the middle of the viewport at once.
    void ScrollInstantlyToStart();
    void ScrollInstantlyTo(const BlockHandle& block);
    // Eased, on real time; at once when it is there already or the duration is not positive.
    Engine::Task<> EasedScrollToBlockAsync(BlockHandle block, float duration, Engine::CancellationToken token);
    void SetTrackDraggable(bool draggable);
    // The bunker's flight after a claim: the scroll back to where it stands, the take-off, the linear
    // scroll to the destination, the landing and the claimed block's enemy taken off. True once it has
    // landed; false when the token or the view's end stopped it on the way.
    Engine::Task<bool> FlyBunkerAsync(BlockHandle destination, BlockHandle claimed, Engine::CancellationToken token);

    // The banner and the next stage.
    void ShowBannerPlaceholder();
    void RevealBannerLine();
    void SetBannerText(const std::string& text);
    void PlayBannerOpen();
    void SetNextStageShown(bool shown);
    void SetNextStageCaption(const std::string& text);

protected:
    void Awake() override;

private:
    static void ApplyFloor(WaveMilestoneBlockView& block, const std::vector<std::shared_ptr<Engine::Sprite>>& tiles);
    Engine::Task<> LinearScrollToBlockAsync(BlockHandle block, Engine::CancellationToken token);
    Engine::Handle<Engine::Ui::RectTransform> Viewport() const;
    // The content's anchored y that brings a point of world space to the viewport's middle, kept inside
    // the content unless the content is shorter than the viewport.
    float ContentYCentering(Engine::Vector2 worldPoint) const;
    std::optional<float> TargetContentY(const BlockHandle& block) const;
    void SetContentY(float y);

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
};

} // namespace Quellmark::Ui
