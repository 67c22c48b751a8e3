#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class Slider;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
class RedDotView;
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkCurrencyBarView;
class ArkLobbyDeckView;

// The Ark lobby's panel: the season's time left and the currencies at the top, the next stage's name
// with its info, the stage reward gauges and the next reward, the stage's enemies, the upgrade door with
// the tech power, the side doors, the start and the way back, and the deck. It owns no rules: the lobby
// decides what it shows. In deck edit mode everything but the deck fades out and gives up its input, and
// the deck rises by the edit offset into the room above. Each setter skips what the template leaves out.
class ArkLobbyPanelView final : public Engine::TemplateBound<ArkLobbyPanelView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkLobbyPanelView> Declared{"Quellmark.Ui", "ArkLobbyPanelView"};
    static void DescribeReferences(Engine::ReferenceList<ArkLobbyPanelView>& list);
    static constexpr float DefaultSlotBoxEditOffsetY = 334.0f;

    const Engine::Handle<ArkLobbyDeckView>& DeckView() const { return _deckView; }
    const Engine::Handle<ArkCurrencyBarView>& CurrencyBar() const { return _currencyBar; }
    const Engine::Handle<Engine::Ui::Button>& StartButton() const { return _startButton; }
    const Engine::Handle<Engine::Ui::Button>& GoToLobbyButton() const { return _goToLobbyButton; }
    const Engine::Handle<Engine::Ui::Button>& AttackPowerButton() const { return _attackPowerButton; }
    const Engine::Handle<Engine::Ui::Label>& AttackPowerText() const { return _attackPowerText; }
    const Engine::Handle<Engine::Ui::Button>& ShopButton() const { return _shopButton; }
    const Engine::Handle<Engine::Ui::Button>& PatrolButton() const { return _patrolButton; }
    const Engine::Handle<Engine::Ui::Button>& RewardListButton() const { return _rewardListButton; }
    const Engine::Handle<Engine::Ui::Button>& RankingButton() const { return _rankingButton; }
    const Engine::Handle<Engine::Ui::Button>& RuleButton() const { return _ruleButton; }
    const Engine::Handle<Engine::Ui::Button>& StageInfoButton() const { return _stageInfoButton; }
    const Engine::Handle<CurrencyIconView>& NextRewardIcon() const { return _nextRewardIcon; }

    // The name box is laid out again at once, so that it fits the new name.
    void SetStageName(std::string stageName);
    void SetSeasonCountdown(std::string text);
    void SetTechPower(std::int32_t techPower);
    // The sub gauge counts the stages cleared towards the next reward; the main gauge's width is the
    // share of the rewards claimed.
    void SetStageProgress(std::int32_t clearedStage, std::int32_t nextRequiredStage, std::int32_t claimedCount,
                          std::int32_t totalRewardCount);
    // The next reward's icon with its count (a tap on it shows the reward's detail); it shows only with a
    // reward.
    void SetNextReward(const std::optional<RewardItem>& reward);
    // Each enemy image in order takes the icon of its index; one without an icon hides, keeping its
    // sprite.
    void SetEnemyIcons(const std::vector<std::shared_ptr<Engine::Sprite>>& icons);
    void SetStartInteractable(bool interactable);
    void SetEditMode(bool editing);
    bool IsEditMode() const { return _isEditMode; }

    float MainStageGaugeWidth() const;

private:
    void SetBox(const Engine::Handle<Engine::SceneObject>& box, const Engine::Handle<Engine::Ui::CanvasGroup>& group,
                bool visible);
    std::vector<Engine::Handle<Engine::Ui::Image>> EnemyImages() const;

    Engine::Handle<ArkLobbyDeckView> _deckView;
    Engine::Handle<ArkCurrencyBarView> _currencyBar;
    Engine::Handle<Engine::Ui::CanvasGroup> _topCanvasGroup;
    Engine::Handle<Engine::SceneObject> _topRoot;
    Engine::Handle<Engine::SceneObject> _stageNameBox;
    Engine::Handle<Engine::Ui::RectTransform> _stageNameLayoutTarget;
    Engine::Handle<Engine::Ui::Label> _stageNameText;
    Engine::Handle<Engine::SceneObject> _stageInfoBox;
    Engine::Handle<Engine::Ui::Label> _seasonCountdownText;
    Engine::Handle<Engine::SceneObject> _enemyBox;
    Engine::Handle<Engine::Ui::CanvasGroup> _enemyListCanvasGroup;
    // The enemy images are this element's images, in order.
    Engine::Handle<Engine::SceneObject> _enemyImages;
    Engine::Handle<Engine::Ui::RectTransform> _slotBox;
    float _slotBoxEditOffsetY = DefaultSlotBoxEditOffsetY;
    Engine::Handle<Engine::SceneObject> _rightButtonBox;
    Engine::Handle<Engine::SceneObject> _buttonBox;
    Engine::Handle<Engine::Ui::CanvasGroup> _buttonBoxCanvasGroup;
    Engine::Handle<Engine::SceneObject> _attackPowerBox;
    Engine::Handle<Engine::Ui::Button> _attackPowerButton;
    Engine::Handle<Engine::Ui::Label> _attackPowerText;
    Engine::Handle<Engine::Ui::CanvasGroup> _attackBoxCanvasGroup;
    Engine::Handle<RedDotView> _attackPowerRedDot;
    Engine::Handle<Engine::Ui::Button> _startButton;
    Engine::Handle<Engine::Ui::Button> _goToLobbyButton;
    Engine::Handle<Engine::Ui::Button> _shopButton;
    Engine::Handle<RedDotView> _shopRedDot;
    Engine::Handle<Engine::Ui::Button> _patrolButton;
    Engine::Handle<RedDotView> _patrolRedDot;
    Engine::Handle<Engine::Ui::Button> _rewardListButton;
    Engine::Handle<Engine::Ui::Button> _rankingButton;
    Engine::Handle<Engine::Ui::Button> _ruleButton;
    Engine::Handle<Engine::Ui::Button> _stageInfoButton;
    Engine::Handle<Engine::Ui::Slider> _subStageGaugeSlider;
    Engine::Handle<Engine::Ui::Image> _mainStageGaugeFill;
    Engine::Handle<CurrencyIconView> _nextRewardIcon;
    bool _nextRewardBound = false;
    Engine::Handle<Engine::SceneObject> _stageRewardBox;

    std::optional<Engine::Vector2> _slotBoxBasePosition;
    std::optional<float> _mainStageGaugeFullWidth;
    bool _isEditMode = false;
};

} // namespace Quellmark::Ui
