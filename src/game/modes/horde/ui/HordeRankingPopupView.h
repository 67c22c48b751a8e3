/*
 * Declares the view the ranking presenter drives: getters give it the buttons, rows and board to
 * bind, and setters take finished texts and states. Single parts are handles filled from the
 * template, while the three lists are gathered in Awake from the root objects kept beside them.
 */
#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/HordeConfigs.h"

#include <string>
#include <vector>

namespace Engine {
// Named only, as the handles below need no more here; the .cpp includes the full types.
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class LocalizedTextView;
class RankingBoardView;
class RankingRowView;
} // namespace Quellmark

namespace Quellmark::Ui {

class HordeTierIconView;
class HordeTierRewardSlotView;
class HordeTierSelectButtonView;

// The Horde ranking's face: the ranking tab with the podium, the board split into the grade bands of
// the player's tier with the player's row below it, the player's tier and the week's time left; the
// reward tab with a button a tier and a row a grade.
class HordeRankingPopupView final : public Engine::TemplateBound<HordeRankingPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeRankingPopupView> Declared{"Quellmark.Ui",
                                                                                       "HordeRankingPopupView"};
    static void DescribeReferences(Engine::ReferenceList<HordeRankingPopupView>& list);

    // The getters hand out the handles as they are, and one may be empty, as the references are
    // optional.
    const Engine::Handle<Engine::Ui::Button>& RankingTabButton() const { return _rankingTabButton; }
    const Engine::Handle<Engine::Ui::Button>& RewardTabButton() const { return _rewardTabButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // Returned by value, unlike its neighbours, because it is looked up and not stored.
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    // Index 0 is the first place.
    const std::vector<Engine::Handle<RankingRowView>>& TopRankerRows() const { return _topRankerRows; }
    const Engine::Handle<RankingBoardView>& Board() const { return _board; }
    const std::vector<Engine::Handle<HordeTierSelectButtonView>>& TierSelectButtons() const
    {
        // The index is the tier's number, which the presenter casts to HordeTier.
        return _tierSelectButtons;
    }
    // Index 0 is the tier's lowest grade number.
    const std::vector<Engine::Handle<HordeTierRewardSlotView>>& GradeSlots() const { return _gradeSlots; }

    // True shows the ranking tab, false the reward tab.
    void SwitchTab(bool isRankingTab);
    // Empty hides the time left.
    void SetRankingTabKey(std::string key);
    // An empty text switches the time-left part off.
    void SetCountdown(const std::string& text);
    void SetMyTier(HordeTier tier, const std::string& tierText);

protected:
    // Fills the three lists from their roots.
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Button> _rankingTabButton;
    Engine::Handle<Engine::Ui::Button> _rewardTabButton;
    Engine::Handle<Engine::SceneObject> _rankingTabIndicator;
    Engine::Handle<LocalizedTextView> _rankingTabCaption;
    Engine::Handle<Engine::SceneObject> _rewardTabIndicator;
    Engine::Handle<Engine::SceneObject> _rankingTabContent;
    Engine::Handle<Engine::SceneObject> _rewardTabContent;
    // Switched as a whole, so that anything placed beside the time text goes with it.
    Engine::Handle<Engine::SceneObject> _remainTimeRoot;
    Engine::Handle<Engine::Ui::Label> _remainTimeText;
    Engine::Handle<HordeTierIconView> _myTierIcon;
    Engine::Handle<Engine::Ui::Label> _myTierText;
    // Used only to find the rows below.
    Engine::Handle<Engine::SceneObject> _topRankerRoot;
    std::vector<Engine::Handle<RankingRowView>> _topRankerRows;
    Engine::Handle<RankingBoardView> _board;
    // Likewise the root of the tier buttons.
    Engine::Handle<Engine::SceneObject> _tierSelectRoot;
    std::vector<Engine::Handle<HordeTierSelectButtonView>> _tierSelectButtons;
    // Likewise the root of the grade slots.
    Engine::Handle<Engine::SceneObject> _gradeSlotRoot;
    std::vector<Engine::Handle<HordeTierRewardSlotView>> _gradeSlots;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
