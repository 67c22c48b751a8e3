#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Animator;
class SceneObject;
class Texture;
} // namespace Engine
namespace Engine::Ui {
class Button;
class Image;
class Label;
class RawImage;
} // namespace Engine::Ui

namespace Quellmark {
class CurrencyIconView;
}

namespace Quellmark::Ui {

class ArkLobbyDeckPresenter;

class ArkCurrencyBarView;
class ArkIntroPanelView;
class ArkSeasonResultPanelView;

// The Ark lobby screen's frame: the three panels of which at most one shows (the season intro, the
// previous season's result, the lobby with the deck and the stage), the picture of the intro stage,
// the intro animation with its skip button, and the loading cover over them all. The lobby panel's
// places hold the deck, the decorative battle stage, the stage's start and the side doors (upgrade,
// patrol, ranking, shop). Each setter skips what the template leaves out.
class ArkLobbyView final : public Engine::TemplateBound<ArkLobbyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkLobbyView> Declared{"Quellmark.Ui", "ArkLobbyView"};
    static void DescribeReferences(Engine::ReferenceList<ArkLobbyView>& list);

    const Engine::Handle<Engine::SceneObject>& PanelView() const { return _lobbyPanelView; }
    const Engine::Handle<ArkIntroPanelView>& IntroPanelView() const { return _introPanelView; }
    const Engine::Handle<ArkSeasonResultPanelView>& ResultPanelView() const { return _resultPanelView; }
    const Engine::Handle<Engine::Animator>& IntroAnimator() const { return _introAnimator; }
    const Engine::Handle<Engine::Ui::Button>& SkipButton() const { return _skipButton; }
    const Engine::Handle<Engine::Ui::RawImage>& ArkStageRawImage() const { return _arkStageRawImage; }

    // The lobby panel's places.
    const Engine::Handle<Engine::SceneObject>& DeckPanelSlot() const { return _deckPanelSlot; }
    // The deck's part in its place; empty without one.
    Engine::Handle<ArkLobbyDeckPresenter> DeckPanel() const;
    // The deck's edit mode takes the stage, the battle stage, the doors and the actions' room, and lifts
    // the deck by DeckEditOffsetY; leaving it puts the deck back where the layout has it.
    static constexpr float DeckEditOffsetY = 334.0f;
    void SetDeckEditMode(bool editing);
    bool IsDeckEditMode() const { return _deckEditMode; }
    const Engine::Handle<Engine::SceneObject>& BattleStageSlot() const { return _battleStageSlot; }
    const Engine::Handle<Engine::Ui::Button>& StartButton() const { return _startButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& AttackPowerButton() const { return _attackPowerButton; }
    const Engine::Handle<Engine::Ui::Button>& PatrolButton() const { return _patrolButton; }
    const Engine::Handle<Engine::Ui::Button>& RankingButton() const { return _rankingButton; }
    const Engine::Handle<Engine::Ui::Button>& ShopButton() const { return _shopButton; }
    const Engine::Handle<Engine::Ui::Button>& RuleButton() const { return _ruleButton; }
    const Engine::Handle<Engine::Ui::Button>& RewardListButton() const { return _rewardListButton; }
    const Engine::Handle<Engine::Ui::Button>& StageInfoButton() const { return _stageInfoButton; }
    const Engine::Handle<ArkCurrencyBarView>& CurrencyBar() const { return _currencyBar; }
    const Engine::Handle<CurrencyIconView>& NextRewardIcon() const { return _nextRewardIcon; }

    void SetLoading(bool on);
    void SetPanelActive(bool active);
    void SetIntroActive(bool active);
    void SetResultActive(bool active);
    void SetSkipButtonActive(bool active);
    // The image is on exactly while it has a texture.
    void SetArkStageTexture(std::shared_ptr<Engine::Texture> texture);
    // The decorative battle's picture, its middle band cut to the battle stage's shape; on exactly while
    // it has a texture.
    void SetBattleStageTexture(std::shared_ptr<Engine::Texture> texture);
    bool IsBattleStageShown() const;
    void SetSeasonCountdown(std::string text);
    void SetStageLabel(std::string text);
    // The stage reward gauge: how far the best stage has come towards the next reward, and that reward.
    void SetRewardGauge(std::string progressText, float ratio, bool shown);
    bool IsPanelShown() const;
    bool IsIntroShown() const;
    bool IsAnyPanelShown() const;

private:
    Engine::Handle<Engine::SceneObject> _lobbyPanelView;
    Engine::Handle<Engine::SceneObject> _loadingPanel;
    Engine::Handle<ArkIntroPanelView> _introPanelView;
    Engine::Handle<ArkSeasonResultPanelView> _resultPanelView;
    Engine::Handle<Engine::Animator> _introAnimator;
    Engine::Handle<Engine::Ui::Button> _skipButton;
    Engine::Handle<Engine::Ui::RawImage> _arkStageRawImage;
    Engine::Handle<Engine::SceneObject> _deckPanelSlot;
    Engine::Handle<Engine::SceneObject> _stageBox;
    Engine::Handle<Engine::SceneObject> _doorsBox;
    Engine::Handle<Engine::SceneObject> _actionsBox;
    Engine::Handle<Engine::SceneObject> _battleStageSlot;
    Engine::Handle<Engine::Ui::RawImage> _battleStageImage;
    std::optional<Engine::Vector2> _deckBasePosition;
    bool _deckEditMode = false;
    Engine::Handle<Engine::Ui::Label> _seasonCountdownText;
    Engine::Handle<Engine::Ui::Label> _stageText;
    Engine::Handle<Engine::Ui::Button> _startButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _attackPowerButton;
    Engine::Handle<Engine::Ui::Button> _patrolButton;
    Engine::Handle<Engine::Ui::Button> _rankingButton;
    Engine::Handle<Engine::Ui::Button> _shopButton;
    Engine::Handle<Engine::Ui::Button> _ruleButton;
    Engine::Handle<Engine::Ui::Button> _rewardListButton;
    Engine::Handle<Engine::Ui::Button> _stageInfoButton;
    Engine::Handle<ArkCurrencyBarView> _currencyBar;
    Engine::Handle<Engine::SceneObject> _rewardGauge;
    Engine::Handle<Engine::Ui::Image> _rewardGaugeFill;
    Engine::Handle<Engine::Ui::Label> _nextRewardText;
    Engine::Handle<CurrencyIconView> _nextRewardIcon;
};

} // namespace Quellmark::Ui
