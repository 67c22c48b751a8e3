#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "game/data/configs/HordeConfigs.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {
class RankingRowView;
}

namespace Quellmark::Ui {

class HordeRewardIconRowView;
class HordeTierIconView;

// How the last Horde week ended for the player: the player's row with the final rank, name, score and
// picture, the tier, the group's top rankers and the tier's rewards, with the claim, the standings and
// the close.
class HordeSettlementPopupView final : public Engine::TemplateBound<HordeSettlementPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeSettlementPopupView> Declared{"Quellmark.Ui",
                                                                                          "HordeSettlementPopupView"};
    static void DescribeReferences(Engine::ReferenceList<HordeSettlementPopupView>& list);

    const Engine::Handle<Engine::Ui::Button>& ClaimButton() const { return _claimButton; }
    const Engine::Handle<Engine::Ui::Button>& RankingButton() const { return _rankingButton; }
    const Engine::Handle<Engine::Ui::Button>& CloseButton() const { return _closeButton; }
    const Engine::Handle<Engine::Ui::Label>& RankText() const { return _rankText; }
    const Engine::Handle<RankingRowView>& MyResultRow() const { return _myResultRow; }
    const std::vector<Engine::Handle<RankingRowView>>& TopRankerRows() const { return _topRankerRows; }
    const Engine::Handle<HordeRewardIconRowView>& RewardIcons() const { return _rewardIcons; }
    const Engine::Handle<HordeTierIconView>& TierIcon() const { return _tierIcon; }

    void SetClaimInteractable(bool interactable);
    // The player's final rank, as the rank's own line words it.
    void SetRankText(const std::string& text);
    void SetTier(HordeTier tier, const std::string& tierName);

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Ui::Label> _rankText;
    Engine::Handle<RankingRowView> _myResultRow;
    Engine::Handle<HordeTierIconView> _tierIcon;
    Engine::Handle<Engine::Ui::Label> _tierNameText;
    Engine::Handle<Engine::SceneObject> _topRankerRoot;
    std::vector<Engine::Handle<RankingRowView>> _topRankerRows;
    Engine::Handle<HordeRewardIconRowView> _rewardIcons;
    Engine::Handle<Engine::Ui::Button> _claimButton;
    Engine::Handle<Engine::Ui::Button> _rankingButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
};

} // namespace Quellmark::Ui
