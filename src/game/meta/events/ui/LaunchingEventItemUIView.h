#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "game/data/configs/PassConfigs.h"

#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class CurrencyIconView;
class RedDotView;

// What one reward of the launching event shows: its row, its stage's name, whether its condition is met
// (it can be claimed or has been) and whether it has been claimed.
struct LaunchingEventItemData
{
    LaunchingEventDataConfig Config;
    std::string StageLabel;
    bool IsCleared = false;
    bool IsClaimed = false;
};

// One reward on the launching event's track: the wave to pass in its bubble, lit once passed, the link
// down to the next reward, the stage's name, and the reward in its box (gold for a featured one, with its
// star) under the lock of one not reached, the mark of one to claim, or the cover of one claimed, and
// its dot. The whole box is its button; the reward's icon opens what the reward is. The looks that the
// template lists as hidden images (the normal and featured box, the lit and unlit bubble) are read once.
class LaunchingEventItemUIView final : public Engine::TemplateBound<LaunchingEventItemUIView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LaunchingEventItemUIView>& list);

    void SetData(const LaunchingEventDataConfig& config, const std::string& stageLabel, bool isCleared, bool isClaimed,
                 Engine::Callback<void()> onClaimClicked, bool showWaveSlider);

    const Engine::Handle<Engine::Ui::Button>& RewardButton() const { return _rewardButton; }
    bool IsLockShown() const;
    bool IsChoiceShown() const;
    bool IsClaimedShown() const;
    bool IsWaveSliderMaskShown() const;
    bool IsWaveBackgroundActive() const;

protected:
    void Awake() override;

private:
    void ReadLooks();

    Engine::Handle<Engine::Ui::Image> _rewardBoxImage;
    Engine::Handle<Engine::Ui::Image> _normalBackground;
    Engine::Handle<Engine::Ui::Image> _highlightBackground;
    Engine::Handle<Engine::Ui::Image> _waveBackgroundImage;
    Engine::Handle<Engine::Ui::Image> _waveBackgroundActive;
    Engine::Handle<Engine::Ui::Image> _waveBackgroundInactive;
    Engine::Handle<Engine::SceneObject> _starStamp;
    Engine::Handle<Engine::SceneObject> _lockIcon;
    Engine::Handle<Engine::SceneObject> _choice;
    Engine::Handle<Engine::SceneObject> _disabledOverlay;
    Engine::Handle<Engine::SceneObject> _waveSliderMask;
    Engine::Handle<Engine::SceneObject> _waveSlider;
    Engine::Handle<Engine::Ui::Label> _stageText;
    Engine::Handle<Engine::Ui::Label> _waveCountText;
    Engine::Handle<Engine::Ui::Label> _rewardCountText;
    Engine::Handle<CurrencyIconView> _rewardIcon;
    Engine::Handle<Engine::Ui::Button> _rewardButton;
    Engine::Handle<RedDotView> _redDot;
    std::shared_ptr<Engine::Sprite> _normalSprite;
    std::shared_ptr<Engine::Sprite> _highlightSprite;
    std::shared_ptr<Engine::Sprite> _waveActiveSprite;
    std::shared_ptr<Engine::Sprite> _waveInactiveSprite;
    bool _looksRead = false;
    bool _detailBound = false;
};

} // namespace Quellmark
