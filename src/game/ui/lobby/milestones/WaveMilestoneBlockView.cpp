/*
 * Shows one milestone snapshot on scene objects wired by a template, and passes reward taps on
 * with the wave that was bound last. Awake records the template's own tile and label colour, so it
 * has to run before the Apply methods, which fall back to those values. Bind may run again at each
 * change of progress; it leaves the tile, the floor and the unlock notice as they are. The enemy
 * figure is held as a handle only: this code hides and forgets it but does not release it.
 */
#include "game/ui/lobby/milestones/WaveMilestoneBlockView.h"

#include "engine/animation/Animator.h"
#include "engine/assets/TemplateClasses.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"

namespace Quellmark::Ui {

namespace {

const Engine::TemplateClassRegistrar<WaveMilestoneBlockView> registrar{"WaveMilestoneBlockView"};

} // namespace

using Contracts::WaveMilestoneState;

namespace {

// Asked for with HasTrigger before it is set, because a figure's animator need not have it.
constexpr std::string_view IdleTrigger = "Idle";

} // namespace

void WaveMilestoneBlockView::DescribeReferences(Engine::ReferenceList<WaveMilestoneBlockView>& list)
{
    // Required references are used without a test in the methods below; the optional floor and
    // despawn effect are tested at each use.
    list.Required("enemySlot", &WaveMilestoneBlockView::_enemySlot);
    list.Required("rewardBubbleRoot", &WaveMilestoneBlockView::_rewardBubbleRoot);
    list.Required("rewardCurrencyIcon", &WaveMilestoneBlockView::_rewardCurrencyIcon);
    list.Required("lockIcon", &WaveMilestoneBlockView::_lockIcon);
    list.Required("unlockNoticeRoot", &WaveMilestoneBlockView::_unlockNoticeRoot);
    list.Required("unlockNoticeLabel", &WaveMilestoneBlockView::_unlockNoticeLabel);
    list.Required("claimableOverlay", &WaveMilestoneBlockView::_claimableOverlay);
    list.Required("waveLabel", &WaveMilestoneBlockView::_waveLabel);
    list.Required("rewardButton", &WaveMilestoneBlockView::_rewardButton);
    list.Required("tileImage", &WaveMilestoneBlockView::_tileImage);
    list.Optional("floorImage", &WaveMilestoneBlockView::_floorImage);
    list.Value("floorTileIndex", &WaveMilestoneBlockView::_floorTileIndex);
    list.Optional("despawnEffect", &WaveMilestoneBlockView::_despawnEffect);
}

void WaveMilestoneBlockView::Awake()
{
    _rectangle = Owner().GetComponent<Engine::Ui::RectTransform>();
    _rewardButton->AddListener({this, &WaveMilestoneBlockView::OnRewardButtonClicked});
    // Sprite and enabled flag are kept as a pair: a template may leave the tile image switched
    // off, and ApplyTileSprite without a sprite has to bring back that state too.
    _defaultTileSprite = _tileImage->Sprite();
    _defaultTileEnabled = _tileImage->IsEnabled();
    // A floor is drawn once the stage gives it a picture.
    if (_floorImage && !_floorImage->Sprite())
        _floorImage->SetEnabled(false);
    _defaultWaveLabelColor = _waveLabel->Color();
    if (_despawnEffect)
        _despawnEffect->SetActive(false);
}

void WaveMilestoneBlockView::OnDestroy()
{
    // The object and method given here must match the pair added in Awake, or the listener would
    // not be found.
    if (_rewardButton)
        _rewardButton->RemoveListener({this, &WaveMilestoneBlockView::OnRewardButtonClicked});
    _rewardClicked.Clear();
}

void WaveMilestoneBlockView::OnRewardButtonClicked()
{
    _rewardClicked.Invoke(_wave);
}

void WaveMilestoneBlockView::Bind(const Contracts::WaveMilestoneSnapshot& snapshot, bool keepEnemyVisibleOnCompleted)
{
    _wave = snapshot.Wave;
    _state = snapshot.State;
    _rewardType = snapshot.RewardType;
    _rewardUnitConfigId = snapshot.UnitConfigId;
    _rewardAmount = snapshot.RewardAmount;
    _waveLabel->SetText(std::to_string(snapshot.Wave));
    const bool completed = snapshot.State == WaveMilestoneState::Completed;
    _rewardBubbleRoot->SetActive(!completed);
    // A claimed block normally loses its figure. The flag keeps it in sight for the wave just
    // claimed, while the bunker is still on its way.
    _enemySlot->Owner().SetActive(!completed || keepEnemyVisibleOnCompleted);
    // A unit id above 0 wins over the reward's type and amount. With id 12 the icon shows that
    // unit, and the amount is only remembered in _rewardAmount.
    if (snapshot.UnitConfigId > 0)
        _rewardCurrencyIcon->SetUnitData(snapshot.UnitConfigId);
    else
        _rewardCurrencyIcon->SetData(snapshot.RewardType, snapshot.RewardAmount);
    // One state drives both objects, so lock and overlay are never on together; a Completed block
    // shows neither.
    _lockIcon->SetActive(snapshot.State == WaveMilestoneState::Locked);
    _claimableOverlay->SetActive(snapshot.State == WaveMilestoneState::Claimable);
}

Engine::Task<> WaveMilestoneBlockView::GetRewardIconLoadTask() const
{
    co_await _rewardCurrencyIcon->GetIconLoadTask();
}

void WaveMilestoneBlockView::SetUnlockNotice(bool visible, const std::string* text)
{
    _unlockNoticeRoot->SetActive(visible);
    // Showing the notice with a null text leaves the label's last text in place.
    if (visible && text)
        _unlockNoticeLabel->SetText(*text);
}

bool WaveMilestoneBlockView::IsUnlockNoticeShown() const
{
    return _unlockNoticeRoot->IsActiveSelf();
}

const std::string& WaveMilestoneBlockView::UnlockNoticeText() const
{
    return _unlockNoticeLabel->Text();
}

void WaveMilestoneBlockView::ShowAsStart()
{
    // Only the visuals change. _wave and _state keep their values, so a later Bind turns the block
    // back into an ordinary one.
    _rewardBubbleRoot->SetActive(false);
    _claimableOverlay->SetActive(false);
    _lockIcon->SetActive(false);
    _enemySlot->Owner().SetActive(false);
    _waveLabel->SetText("0");
}

void WaveMilestoneBlockView::SetEnemySlotActive(bool active)
{
    _enemySlot->Owner().SetActive(active);
}

bool WaveMilestoneBlockView::IsEnemySlotActive() const
{
    return _enemySlot->Owner().IsActiveSelf();
}

void WaveMilestoneBlockView::ApplyTileSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    if (sprite)
    {
        _tileImage->SetSprite(std::move(sprite));
        _tileImage->SetEnabled(true);
        return;
    }
    // No sprite means back to the template's look, so a stage without a tile does not keep the
    // picture of the stage before it.
    _tileImage->SetSprite(_defaultTileSprite);
    _tileImage->SetEnabled(_defaultTileEnabled);
}

void WaveMilestoneBlockView::ApplyFloorSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    if (!_floorImage || !sprite)
        return;
    _floorImage->SetSprite(std::move(sprite));
    _floorImage->SetEnabled(true);
}

void WaveMilestoneBlockView::ApplyWaveLabelColor(std::optional<Engine::Color> color)
{
    _waveLabel->SetColor(color.value_or(_defaultWaveLabelColor));
}

void WaveMilestoneBlockView::SetWaveLabelText(const std::string& text)
{
    _waveLabel->SetText(text);
}

void WaveMilestoneBlockView::SetEnemyInstance(Engine::Handle<Engine::SceneObject> instance)
{
    _enemyInstance = std::move(instance);
    // An empty handle just forgets the last figure.
    if (!_enemyInstance)
        return;
    auto animator = _enemyInstance->GetComponentInChildren<Engine::Animator>(true);
    if (animator && animator->HasTrigger(IdleTrigger))
        animator->SetTrigger(IdleTrigger);
}

Engine::Task<> WaveMilestoneBlockView::PlayDespawnEffectAndClearAsync(float enemyHideDelay,
                                                                      Engine::CancellationToken cancellation)
{
    if (_despawnEffect)
    {
        // The effect's hiding runs beside the figure's delay and is not awaited. With 0.6 seconds
        // for the effect and a delay of 0.2, the figure goes at 0.2, this task ends, and the
        // effect goes at 0.6.
        _despawnEffect->SetActive(true);
        if (_vfxAutoHideSeconds > 0)
            (void)HideEffectLaterAsync(_vfxAutoHideSeconds, cancellation);
    }
    if (enemyHideDelay > 0)
    {
        try
        {
            co_await Engine::Delay(enemyHideDelay, cancellation);
        }
        catch (const Engine::CancelledError&)
        {
            // A cancelled wait leaves the figure visible and its handle kept.
            co_return;
        }
    }
    // The view may have been destroyed during the delay, so this test comes before members are
    // touched again.
    if (!IsAlive())
        co_return;
    if (_enemyInstance)
        _enemyInstance->SetActive(false);
    // Drops the handle without releasing the instance; the section presenter keeps its own list of
    // figures and releases them from there.
    _enemyInstance = {};
}

Engine::Task<> WaveMilestoneBlockView::HideEffectLaterAsync(float seconds, Engine::CancellationToken token)
{
    try
    {
        co_await Engine::Delay(seconds, token);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    if (IsAlive() && _despawnEffect)
        _despawnEffect->SetActive(false);
}

} // namespace Quellmark::Ui
