#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/types/RankType.h"
#include "game/ui/kit/ranking/RankingRowView.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Ui {
class Button;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RankingBoardView;
class RankingStageTabView;
class TabBarView;
class TabButtonView;
} // namespace Quellmark

namespace Quellmark::Ui {

// The stage ranking: the title on its band, the season's remaining time, the season, total and best
// tabs, the strip of stage tabs, the podium of the first three players on its backdrop, the board with
// the player's own row below it, what the score means, and the way to the season's rewards. The band
// and the backdrop wear the look of the board shown.
class RankingPopupView final : public Engine::TemplateBound<RankingPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RankingPopupView> Declared{"Quellmark.Ui", "RankingPopupView"};
    static constexpr std::size_t TopRankCount = 3;

    static void DescribeReferences(Engine::ReferenceList<RankingPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Button>& SeasonRewardButton() const { return _seasonRewardButton; }
    // Season, total and best, in the order of `RankType`: the kit's tab bar over the three tabs.
    TabBarView& RankTypeTabs() { return *_rankTypeTabs; }
    RankingStageTabView& StageTabs() { return *_stageTabs; }
    RankingBoardView& Board() { return *_board; }
    // Places 1 to 3 by index 0 to 2.
    const Engine::Handle<RankingRowView>& TopSlot(std::size_t index) const;

    void SetTitle(std::string text);
    void SetRemainingTime(std::string text);
    void SetRemainingTimeVisible(bool visible);
    // The selected board's tab, the stage strip for the boards that have one, and the board's band and
    // backdrop.
    void SetRankTypeTab(RankType type);
    void SetScoreDescription(std::string text);
    void SetSeasonRewardVisible(bool visible);
    // A podium place with its player, or empty.
    void SetTopSlot(std::size_t index, const std::optional<RankingRowData>& row);

protected:
    void Awake() override;

private:
    static void ShowSprite(const Engine::Handle<Engine::Ui::Image>& image,
                           const Engine::Handle<Engine::Ui::Image>& look);

    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::SceneObject> _remainingTimeRoot;
    Engine::Handle<Engine::Ui::Label> _remainingTimeText;
    Engine::Handle<TabButtonView> _seasonTab;
    Engine::Handle<TabButtonView> _totalTab;
    Engine::Handle<TabButtonView> _bestTab;
    Engine::Handle<TabBarView> _rankTypeTabs;
    Engine::Handle<Engine::SceneObject> _stageTabRoot;
    Engine::Handle<RankingStageTabView> _stageTabs;
    Engine::Handle<RankingRowView> _topSlot1;
    Engine::Handle<RankingRowView> _topSlot2;
    Engine::Handle<RankingRowView> _topSlot3;
    Engine::Handle<RankingBoardView> _board;
    Engine::Handle<Engine::SceneObject> _seasonRewardButtonRoot;
    Engine::Handle<Engine::Ui::Button> _seasonRewardButton;
    Engine::Handle<Engine::Ui::Label> _scoreDescText;
    // The band and the backdrop, and the hidden pictures that hold each board's look of them.
    Engine::Handle<Engine::Ui::Image> _topBackgroundImage;
    Engine::Handle<Engine::Ui::Image> _topBackgroundSeasonSprite;
    Engine::Handle<Engine::Ui::Image> _topBackgroundTotalSprite;
    Engine::Handle<Engine::Ui::Image> _topBackgroundBestSprite;
    Engine::Handle<Engine::Ui::Image> _titleBackgroundImage;
    Engine::Handle<Engine::Ui::Image> _titleBackgroundSeasonSprite;
    Engine::Handle<Engine::Ui::Image> _titleBackgroundTotalSprite;
    Engine::Handle<Engine::Ui::Image> _titleBackgroundBestSprite;
};

} // namespace Quellmark::Ui
