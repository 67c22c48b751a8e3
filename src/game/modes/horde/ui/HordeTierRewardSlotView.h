#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "game/data/types/RewardItem.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Label;
}

namespace Quellmark::Ui {

class HordeRewardIconRowView;

// One grade of a tier in the ranking's reward tab: its rank band, the least score it asks, its rewards,
// each telling what it is on a tap, and the mark of the grade the player holds.
class HordeTierRewardSlotView final : public Engine::TemplateBound<HordeTierRewardSlotView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<HordeTierRewardSlotView>& list);

    void Bind(const std::string& rangeText, const std::string& conditionText,
              const std::optional<std::vector<RewardItem>>& rewards, bool isMine);

private:
    Engine::Handle<Engine::Ui::Label> _rankRangeText;
    Engine::Handle<Engine::Ui::Label> _conditionText;
    Engine::Handle<HordeRewardIconRowView> _rewardIcons;
    Engine::Handle<Engine::SceneObject> _myRewardIndicator;
};

} // namespace Quellmark::Ui
