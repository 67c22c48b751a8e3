#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {
class CellListView;
class CurrencyIconView;
struct BeginnerPackageRewardConfig;
} // namespace Quellmark

namespace Quellmark::Ui {

// One day of a beginner package: its number, its reward icons, the glowing frame of a day to claim
// and the check of a claimed one.
class BeginnerPackageDayView final : public Engine::TemplateBound<BeginnerPackageDayView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<BeginnerPackageDayView>& list);

    void SetDayLabel(std::string text);
    // A box line shows the box, a skill line the skill, any other line its currency.
    void SetRewards(const std::vector<BeginnerPackageRewardConfig>& rewards, bool claimed, bool claimable);

private:
    void BindDetails(CurrencyIconView& icon);
    void OnRandomBoxClicked(std::int32_t randomBoxId);

    Engine::Handle<Engine::Ui::Label> _dayText;
    Engine::Handle<CellListView> _rewardList;
    Engine::Handle<Engine::SceneObject> _claimableFrame;
    Engine::Handle<Engine::SceneObject> _claimedOverlay;
};

} // namespace Quellmark::Ui
