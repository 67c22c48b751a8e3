#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
}

namespace Quellmark {
class CellListView;
class RankingBoardView;
} // namespace Quellmark

namespace Quellmark::Ui {

class ArkRankingRewardRowView;

// The Ark ranking's face: the board tab (the kit's board, its rows under the rank ranges' headers and the
// player's own row pinned below) and the reward tab (a row a rank range), with the tab bar above them.
class ArkRankingPopupView final : public Engine::TemplateBound<ArkRankingPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkRankingPopupView> Declared{"Quellmark.Ui",
                                                                                     "ArkRankingPopupView"};

    static void DescribeReferences(Engine::ReferenceList<ArkRankingPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& BoardTabButton() const { return _boardTabButton; }
    const Engine::Handle<Engine::Ui::Button>& RewardTabButton() const { return _rewardTabButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundCloseButton() const;
    const Engine::Handle<RankingBoardView>& Board() const { return _board; }

    void SetTabsVisible(bool visible);
    void SwitchTab(bool isBoardTab);
    // Exactly `count` reward rows shown, each bound in order, in the kit's cell list, which keeps the rows
    // it made and hides those past the count.
    void SetRewardRows(std::int32_t count, const Engine::Callback<void(ArkRankingRewardRowView&, std::int32_t)>& bind);
    std::int32_t ShownRewardRowCount() const;
    Engine::Handle<ArkRankingRewardRowView> RewardRow(std::int32_t index) const;

private:
    Engine::Handle<Engine::SceneObject> _tabRoot;
    Engine::Handle<Engine::Ui::Button> _boardTabButton;
    Engine::Handle<Engine::Ui::Button> _rewardTabButton;
    Engine::Handle<Engine::SceneObject> _boardTabIndicator;
    Engine::Handle<Engine::SceneObject> _rewardTabIndicator;
    Engine::Handle<Engine::SceneObject> _boardPanel;
    Engine::Handle<Engine::SceneObject> _rewardPanel;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<RankingBoardView> _board;
    Engine::Handle<CellListView> _rewardList;
};

} // namespace Quellmark::Ui
