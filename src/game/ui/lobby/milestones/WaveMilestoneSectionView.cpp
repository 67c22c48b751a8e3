#include "game/ui/lobby/milestones/WaveMilestoneSectionView.h"

#include "engine/animation/Animator.h"
#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/lobby/milestones/BunkerView.h"
#include "game/ui/lobby/milestones/WaveMilestoneBlockView.h"

#include <algorithm>
#include <cmath>

namespace Quellmark::Ui {

namespace {

float SmoothStep(float t)
{
    return t * t * (3 - 2 * t);
}

Engine::Vector2 Between(Engine::Vector3 a, Engine::Vector3 b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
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

bool WaveMilestoneSectionView::HasTrack() const
{
    return _milestoneContent && std::all_of(_blocks.begin(), _blocks.end(), [](const auto& b) { return !!b; });
}

bool WaveMilestoneSectionView::IsUsableBlock(const BlockHandle& block) const
{
    return block && !(_bunkerBlock && block.InstanceId() == _bunkerBlock.InstanceId());
}

// Blocks.

void WaveMilestoneSectionView::ShowStartBlock()
{
    if (_bunkerBlock)
        _bunkerBlock->ShowAsStart();
}

void WaveMilestoneSectionView::BindBlocks(const Snapshots& snapshots, std::optional<std::int32_t> keepEnemyWave)
{
    const int bound = std::min(static_cast<int>(snapshots.size()), MILESTONE_BLOCK_COUNT);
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
    }
}

std::vector<Engine::Task<>> WaveMilestoneSectionView::RewardIconLoads(int count) const
{
    std::vector<Engine::Task<>> loads;
    for (int i = 0; i < std::min(count, MILESTONE_BLOCK_COUNT); ++i)
        if (IsUsableBlock(_blocks[i]))
            loads.push_back(_blocks[i]->GetRewardIconLoadTask());
    return loads;
}

WaveMilestoneSectionView::BlockHandle WaveMilestoneSectionView::BlockShowing(std::int32_t wave, int count) const
{
    for (int i = 0; i < std::min(count, MILESTONE_BLOCK_COUNT); ++i)
        if (IsUsableBlock(_blocks[i]) && _blocks[i]->Wave() == wave)
            return _blocks[i];
    return {};
}

void WaveMilestoneSectionView::ShowUnlockNotice(std::optional<std::int32_t> wave, const std::string& text)
{
    for (const auto& block : _blocks)
    {
        if (!IsUsableBlock(block))
            continue;
        if (wave && block->Wave() == *wave)
            block->SetUnlockNotice(true, &text);
        else
            block->SetUnlockNotice(false, nullptr);
    }
}

// Stage looks and figures.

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

void WaveMilestoneSectionView::ApplyStageLooks(const std::vector<std::shared_ptr<Engine::Sprite>>& tiles,
                                               std::optional<Engine::Color> color)
{
    const int count = static_cast<int>(tiles.size());
    for (int i = 0; i < MILESTONE_BLOCK_COUNT; ++i)
    {
        if (!IsUsableBlock(_blocks[i]))
            continue;
        auto tile = TileIndexOf(i, MILESTONE_BLOCK_COUNT, count);
        _blocks[i]->ApplyTileSprite(tile ? tiles[*tile] : nullptr);
        _blocks[i]->ApplyWaveLabelColor(color);
        ApplyFloor(*_blocks[i], tiles);
    }
    if (_milestoneTopImage && count > 0)
    {
        _milestoneTopImage->SetSprite(tiles.back());
        _milestoneTopImage->SetEnabled(true);
    }
    if (_bunkerBlock)
    {
        if (count > 0)
            _bunkerBlock->ApplyTileSprite(tiles[BunkerBlockTileIndex]);
        ApplyFloor(*_bunkerBlock, tiles);
        _bunkerBlock->SetWaveLabelText("0");
        _bunkerBlock->ApplyWaveLabelColor(color);
    }
}

void WaveMilestoneSectionView::ApplyFloor(WaveMilestoneBlockView& block,
                                          const std::vector<std::shared_ptr<Engine::Sprite>>& tiles)
{
    const int index = block.FloorTileIndex();
    if (index >= 0 && index < static_cast<int>(tiles.size()))
        block.ApplyFloorSprite(tiles[static_cast<std::size_t>(index)]);
}

void WaveMilestoneSectionView::ShowEnemyFigure(const BlockHandle& block, Engine::Handle<Engine::SceneObject> figure,
                                               float yOffset, float scale)
{
    if (auto rect = figure->GetComponent<Engine::Ui::RectTransform>())
    {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetAnchoredPosition({0, yOffset});
        const float size = scale > 0 ? scale : 1.0f;
        figure->Transform().SetLocalScale({size, size});
        figure->Transform().SetLocalRotation(0);
    }
    block->SetEnemyInstance(std::move(figure));
}

// The bunker and the scroll.

void WaveMilestoneSectionView::PlaceBunkerOnStart()
{
    if (_bunker && _bunkerInitialAnchor)
        _bunker->AttachToBlock(_bunkerInitialAnchor);
}

void WaveMilestoneSectionView::PlaceBunkerOn(const BlockHandle& block)
{
    if (_bunker && block)
        _bunker->AttachToBlock(block->Rectangle());
}

WaveMilestoneSectionView::BlockHandle WaveMilestoneSectionView::BunkerHost() const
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

Engine::Handle<Engine::Ui::RectTransform> WaveMilestoneSectionView::Viewport() const
{
    return _viewport ? _viewport : _scrollView->Owner().GetComponent<Engine::Ui::RectTransform>();
}

float WaveMilestoneSectionView::ContentYCentering(Engine::Vector2 worldPoint) const
{
    const auto viewport = Viewport();
    const auto view = viewport->LocalRect();
    float delta = (view.Y + view.Height / 2) - viewport->WorldToLocal(worldPoint).Y;
    auto content = _milestoneContent->WorldCorners();
    const float contentBottom = viewport->WorldToLocal({content[0].X, content[0].Y}).Y;
    const float contentTop = viewport->WorldToLocal({content[1].X, content[1].Y}).Y;
    const float a = (view.Y + view.Height) - contentTop;
    const float b = view.Y - contentBottom;
    if (a <= b)
        delta = std::clamp(delta, a, b);
    return _milestoneContent->AnchoredPosition().Y + delta;
}

std::optional<float> WaveMilestoneSectionView::TargetContentY(const BlockHandle& block) const
{
    if (!block || !_milestoneContent || !Viewport())
        return std::nullopt;
    auto corners = block->Rectangle()->WorldCorners();
    return ContentYCentering(Between(corners[1], corners[2]));
}

void WaveMilestoneSectionView::SetContentY(float y)
{
    const auto position = _milestoneContent->AnchoredPosition();
    _milestoneContent->SetAnchoredPosition({position.X, y});
}

void WaveMilestoneSectionView::ScrollInstantlyToStart()
{
    auto corners = _bunkerInitialAnchor->WorldCorners();
    SetContentY(ContentYCentering(Between(corners[0], corners[2])));
}

void WaveMilestoneSectionView::ScrollInstantlyTo(const BlockHandle& block)
{
    if (auto target = TargetContentY(block))
        SetContentY(*target);
}

Engine::Task<> WaveMilestoneSectionView::EasedScrollToBlockAsync(BlockHandle block, float duration,
                                                                 Engine::CancellationToken token)
{
    auto target = TargetContentY(block);
    if (!target)
        co_return;
    const float start = _milestoneContent->AnchoredPosition().Y;
    if (std::fabs(start - *target) <= 1e-6f * std::max(std::fabs(start), std::fabs(*target)) || duration <= 0)
    {
        SetContentY(*target);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < duration)
    {
        co_await Engine::NextFrame(token);
        if (!IsAlive())
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        SetContentY(start + SmoothStep(t) * (*target - start));
    }
    SetContentY(*target);
}

Engine::Task<> WaveMilestoneSectionView::LinearScrollToBlockAsync(BlockHandle block, Engine::CancellationToken token)
{
    auto target = TargetContentY(block);
    if (!target)
        co_return;
    const float start = _milestoneContent->AnchoredPosition().Y;
    float elapsed = 0;
    while (elapsed < BUNKER_SCROLL_TWEEN_SECONDS)
    {
        co_await Engine::NextFrame(token);
        if (!IsAlive())
            co_return;
        elapsed += Engine::Loop::Current().UnscaledDeltaTime();
        const float t = std::clamp(elapsed / BUNKER_SCROLL_TWEEN_SECONDS, 0.0f, 1.0f);
        SetContentY(start + t * (*target - start));
    }
    SetContentY(*target);
}

void WaveMilestoneSectionView::SetTrackDraggable(bool draggable)
{
    _scrollView->SetEnabled(draggable);
}

// The waits count game time; the scrolls real time.
Engine::Task<bool> WaveMilestoneSectionView::FlyBunkerAsync(BlockHandle destination, BlockHandle claimed,
                                                            Engine::CancellationToken token)
{
    if (!_bunker || !destination)
        co_return false;
    auto stopped = [&] { return token.IsCancellationRequested() || !IsAlive(); };

    if (auto current = BunkerHost())
        co_await EasedScrollToBlockAsync(current, SCROLL_PRE_TAKEOFF_SECONDS, token);
    if (stopped())
        co_return false;
    _bunker->TriggerTakeOff();
    const float takeOff = std::max(0.0f, _bunker->TakeOffDurationSeconds()) + std::max(0.0f, _postTakeOffWaitSeconds);
    if (takeOff > 0)
        co_await Engine::Delay(takeOff, token);
    if (stopped())
        co_return false;
    _bunker->DetachToTransitParent(_bunkerTransitParent ? _bunkerTransitParent
                                                        : Owner().GetComponent<Engine::Ui::RectTransform>());
    co_await LinearScrollToBlockAsync(destination, token);
    if (stopped())
        co_return false;
    _bunker->AttachToBlock(destination->Rectangle());
    if (_preLandWaitSeconds > 0)
        co_await Engine::Delay(_preLandWaitSeconds, token);
    if (stopped())
        co_return false;
    _bunker->TriggerLand();
    const float land = std::max(0.0f, _bunker->LandDurationSeconds());
    const float effect = _vfxActivateAfterLandSeconds < 0 ? 0.0f : std::min(_vfxActivateAfterLandSeconds, land);
    if (effect > 0)
        co_await Engine::Delay(effect, token);
    if (stopped())
        co_return false;
    if (claimed)
        (void)claimed->PlayDespawnEffectAndClearAsync(_enemyHideDelayAfterVfxSeconds, token);
    if (land - effect > 0)
        co_await Engine::Delay(land - effect, token);
    if (stopped())
        co_return false;
    if (claimed)
        claimed->SetEnemySlotActive(false);
    co_return true;
}

// The banner and the next stage.

void WaveMilestoneSectionView::ShowBannerPlaceholder()
{
    _bannerInitialPlaceholder->SetActive(true);
    _bannerText->Owner().SetActive(false);
}

void WaveMilestoneSectionView::RevealBannerLine()
{
    _bannerInitialPlaceholder->SetActive(false);
    _bannerText->Owner().SetActive(true);
}

void WaveMilestoneSectionView::SetBannerText(const std::string& text)
{
    _bannerText->SetText(text);
}

void WaveMilestoneSectionView::PlayBannerOpen()
{
    if (!_bannerAnimator || _bannerOpenTrigger.empty())
        return;
    _bannerAnimator->ResetTrigger(_bannerOpenTrigger);
    _bannerAnimator->SetTrigger(_bannerOpenTrigger);
}

void WaveMilestoneSectionView::SetNextStageShown(bool shown)
{
    auto& root = _nextStageButtonRoot ? *_nextStageButtonRoot : _nextStageButton->Owner();
    if (root.IsActiveSelf() != shown)
        root.SetActive(shown);
}

void WaveMilestoneSectionView::SetNextStageCaption(const std::string& text)
{
    if (_nextStageCaption)
        _nextStageCaption->SetText(text);
}

} // namespace Quellmark::Ui
