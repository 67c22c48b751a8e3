#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/scene/Handle.h"
#include "game/contracts/ILobbyMilestoneService.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

// One block of the milestone track: its wave, its reward in a bubble, a lock, a claimable glow, the
// figure of an enemy of that wave on the stage's tile over the stage's floor, and the notice of the stage
// its milestone unlocks. A tap on the reward raises RewardClicked with the block's wave. Which of the
// stage's pictures is its floor is the template's `floorTileIndex` (none by default).
class WaveMilestoneBlockView final : public Engine::TemplateBound<WaveMilestoneBlockView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<WaveMilestoneBlockView>& list);

    std::int32_t Wave() const { return _wave; }
    Engine::CallbackList<void(std::int32_t)>& RewardClicked() { return _rewardClicked; }
    const Engine::Handle<Engine::Ui::RectTransform>& EnemySlot() const { return _enemySlot; }
    const Engine::Handle<Engine::Ui::RectTransform>& Rectangle() const { return _rectangle; }
    const Engine::Handle<Engine::SceneObject>& EnemyInstance() const { return _enemyInstance; }
    bool IsEnemySlotActive() const;
    bool IsUnlockNoticeShown() const;
    const std::string& UnlockNoticeText() const;
    Contracts::WaveMilestoneState State() const { return _state; }
    StageRewardType RewardType() const { return _rewardType; }
    std::int32_t RewardUnitConfigId() const { return _rewardUnitConfigId; }
    std::int32_t RewardAmount() const { return _rewardAmount; }
    // The kit's icon in the reward bubble: the milestone's unit, or its kind and amount.
    const Engine::Handle<CurrencyIconView>& RewardCurrencyIcon() const { return _rewardCurrencyIcon; }

    void Bind(const Contracts::WaveMilestoneSnapshot& snapshot, bool keepEnemyVisibleOnCompleted);
    void SetUnlockNotice(bool visible, const std::string* text);
    void SetEnemySlotActive(bool active);
    // The bunker's start block: a tile and its number, without reward, lock or figure.
    void ShowAsStart();
    void ApplyTileSprite(std::shared_ptr<Engine::Sprite> sprite);
    // Sets and shows the floor where the block has a floor image; without a sprite nothing changes.
    void ApplyFloorSprite(std::shared_ptr<Engine::Sprite> sprite);
    // The index of the floor among the stage's pictures; -1 for none.
    int FloorTileIndex() const { return _floorTileIndex; }
    void ApplyWaveLabelColor(std::optional<Engine::Color> color);
    void SetWaveLabelText(const std::string& text);
    // Remembers the figure and starts its idle animation.
    void SetEnemyInstance(Engine::Handle<Engine::SceneObject> instance);
    // The reward icon's current load, or a finished task without one.
    Engine::Task<> GetRewardIconLoadTask() const;
    Engine::Task<> PlayDespawnEffectAndClearAsync(float enemyHideDelay, Engine::CancellationToken cancellation);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewardButtonClicked();
    Engine::Task<> HideEffectLaterAsync(float seconds, Engine::CancellationToken token);

    Engine::Handle<Engine::Ui::RectTransform> _rectangle;
    Engine::Handle<Engine::Ui::RectTransform> _enemySlot;
    Engine::Handle<Engine::SceneObject> _rewardBubbleRoot;
    Engine::Handle<CurrencyIconView> _rewardCurrencyIcon;
    Engine::Handle<Engine::SceneObject> _lockIcon;
    Engine::Handle<Engine::SceneObject> _unlockNoticeRoot;
    Engine::Handle<Engine::Ui::Label> _unlockNoticeLabel;
    Engine::Handle<Engine::SceneObject> _claimableOverlay;
    Engine::Handle<Engine::Ui::Label> _waveLabel;
    Engine::Handle<Engine::Ui::Button> _rewardButton;
    Engine::Handle<Engine::Ui::Image> _tileImage;
    Engine::Handle<Engine::Ui::Image> _floorImage;
    int _floorTileIndex = -1;
    Engine::Handle<Engine::SceneObject> _despawnEffect;
    float _vfxAutoHideSeconds = 0.6f;

    std::int32_t _wave = 0;
    Contracts::WaveMilestoneState _state = Contracts::WaveMilestoneState::Locked;
    StageRewardType _rewardType = StageRewardType::None;
    std::int32_t _rewardUnitConfigId = 0;
    std::int32_t _rewardAmount = 0;
    std::shared_ptr<Engine::Sprite> _defaultTileSprite;
    bool _defaultTileEnabled = true;
    Engine::Color _defaultWaveLabelColor = Engine::Color::White();
    Engine::Handle<Engine::SceneObject> _enemyInstance;
    Engine::CallbackList<void(std::int32_t)> _rewardClicked;
};

} // namespace Quellmark::Ui
