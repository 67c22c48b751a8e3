#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RankingStageTabView;
}

namespace Quellmark::Ui {

class SeasonRankingRewardCellView;

// The season's rewards: a tab a stage that has some, the four place bands of the chosen stage with
// the frame each awards, and the time left in the season.
class SeasonRankingRewardPopupView final : public Engine::TemplateBound<SeasonRankingRewardPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SeasonRankingRewardPopupView> Declared{
        "Quellmark.Ui", "SeasonRankingRewardPopupView"};
    static constexpr int TierCount = 4;

    static void DescribeReferences(Engine::ReferenceList<SeasonRankingRewardPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    // The frame's own dim.
    Engine::Handle<Engine::Ui::Button> DimBackground() const;
    RankingStageTabView& StageTabs() { return *_stageTabs; }
    // Place bands 1 to 4 by index 0 to 3; a band that the template leaves out is empty.
    const Engine::Handle<SeasonRankingRewardCellView>& RewardCell(int tierIndex) const;

    void SetTitle(std::string text);
    void SetRemainingTimeVisible(bool visible);
    void SetRemainingTime(std::string text);

private:
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::SceneObject> _remainingTimeRoot;
    Engine::Handle<Engine::Ui::Label> _remainingTimeText;
    Engine::Handle<RankingStageTabView> _stageTabs;
    Engine::Handle<SeasonRankingRewardCellView> _rewardCell1;
    Engine::Handle<SeasonRankingRewardCellView> _rewardCell2;
    Engine::Handle<SeasonRankingRewardCellView> _rewardCell3;
    Engine::Handle<SeasonRankingRewardCellView> _rewardCell4;
};

} // namespace Quellmark::Ui
