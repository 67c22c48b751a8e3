/*
 * Declares the passive side of the lobby: handles to the template's parts, getters that expose the
 * buttons and sub-views, and setters that take values already worked out and formatted. Data flows
 * inwards through the setters, and the view keeps no copy of the theme, score or count it was
 * given. The handles are filled from the template through DescribeReferences, and the reward cells
 * are then gathered in Awake. Callers should therefore read the getters only after both have
 * happened.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/HordeConfigs.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
// This view belongs to the outer namespace, unlike the three declared below. A forward declaration
// in the wrong namespace would name a different type, and the handle would no longer match the
// real class.
class CurrencyIconView;
}

namespace Quellmark::Ui {

class HordeBossVisualView;
class HordeRewardItemView;
class HordeTierIconView;

// The Horde lobby's face: the theme on show with its difficulty, best score and challenges, its reward
// track, the season tier and the week's time left, and the buttons. Each setter skips what the template
// leaves out.
class HordeLobbyView final : public Engine::TemplateBound<HordeLobbyView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeLobbyView> Declared{"Quellmark.Ui", "HordeLobbyView"};
    // Shown by SetChallengeCount for a count of zero or less.
    static constexpr std::string_view ZeroCountText = "0";
    static void DescribeReferences(Engine::ReferenceList<HordeLobbyView>& list);

    // The getters return the handles as bound, and a template may leave any of these parts out, so
    // a handle has to be tested before use.
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& GameStartButton() const { return _gameStartButton; }
    const Engine::Handle<Engine::Ui::Button>& RankingButton() const { return _rankingButton; }
    const Engine::Handle<Engine::Ui::Button>& PassButton() const { return _passButton; }
    const Engine::Handle<Engine::Ui::Button>& RuleButton() const { return _ruleButton; }
    const Engine::Handle<Engine::Ui::Button>& PurchaseChallengeButton() const { return _purchaseChallengeButton; }
    const Engine::Handle<Engine::Ui::Button>& LeftThemeButton() const { return _leftThemeButton; }
    const Engine::Handle<Engine::Ui::Button>& RightThemeButton() const { return _rightThemeButton; }
    const Engine::Handle<Engine::Ui::Button>& GoToTodayThemeButton() const { return _goToTodayThemeButton; }
    const Engine::Handle<HordeTierIconView>& TierIcon() const { return _tierIcon; }
    const Engine::Handle<CurrencyIconView>& ChallengeCountIcon() const { return _challengeCountIcon; }
    // Empty before Awake, and also when the template has no reward row. The count follows the
    // template and not the reward data, so callers must bound their index by its size.
    const std::vector<Engine::Handle<HordeRewardItemView>>& RewardItems() const { return _rewardItems; }
    const Engine::Handle<HordeBossVisualView>& BossVisual() const { return _bossVisual; }

    // Shows the enemy's figure in the boss frame; done at once without a frame.
    Engine::Task<> ShowBossVisualAsync(EnemyConfig config, Engine::CancellationToken token);
    // Does nothing without a boss frame, so it can be called whether or not a figure was ever
    // shown.
    void ReleaseBossVisual();

    // HordeTier::None hides the tier block and ignores the name.
    void SetTier(HordeTier tier, const std::string& tierName);
    // Swaps the two panels so that one is shown as the other is hidden; the button back to today's
    // theme appears only with the second.
    void SetTodayPanels(bool isToday);
    void SetThemeName(const std::string& text);
    void SetDifficulty(const std::string& text);
    void SetBestScore(const std::string& text);
    void SetGameStartLabel(const std::string& label);
    void SetWeeklyCountdown(const std::string& text);
    void SetOpenTime(const std::string& text);
    // The remaining count is used only when visible is true.
    void SetChallengeCount(std::int32_t remaining, bool visible);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _gameStartButton;
    Engine::Handle<Engine::Ui::Button> _rankingButton;
    Engine::Handle<Engine::Ui::Button> _passButton;
    Engine::Handle<Engine::Ui::Button> _ruleButton;
    Engine::Handle<Engine::Ui::Button> _purchaseChallengeButton;
    Engine::Handle<Engine::Ui::Label> _gameStartButtonText;
    Engine::Handle<Engine::Ui::Button> _leftThemeButton;
    Engine::Handle<Engine::Ui::Button> _rightThemeButton;
    Engine::Handle<Engine::Ui::Button> _goToTodayThemeButton;
    Engine::Handle<HordeTierIconView> _tierIcon;
    Engine::Handle<Engine::Ui::Label> _tierNameText;
    // Root of the tier block, switched as a whole so that the icon and the name appear and vanish
    // together.
    Engine::Handle<Engine::SceneObject> _tierRoot;
    Engine::Handle<Engine::SceneObject> _todayThemePanel;
    Engine::Handle<Engine::SceneObject> _notTodayThemePanel;
    Engine::Handle<Engine::Ui::Label> _themeNameText;
    Engine::Handle<Engine::Ui::Label> _openTimeText;
    Engine::Handle<Engine::Ui::Label> _difficultyText;
    Engine::Handle<Engine::Ui::Label> _bestScoreText;
    // Holds text only when the count is zero or less; above zero the amount is left to the icon
    // below.
    Engine::Handle<Engine::Ui::Label> _challengeCountText;
    Engine::Handle<CurrencyIconView> _challengeCountIcon;
    Engine::Handle<Engine::SceneObject> _challengeCountRoot;
    Engine::Handle<Engine::Ui::Label> _weeklyCountdownText;
    // Parent of the reward cells, needed only to find them.
    Engine::Handle<Engine::SceneObject> _rewardItemRoot;
    // Filled from the row's children and not bound by key, so the order of the cells in the
    // template decides which index each one has.
    std::vector<Engine::Handle<HordeRewardItemView>> _rewardItems;
    Engine::Handle<HordeBossVisualView> _bossVisual;
};

} // namespace Quellmark::Ui
