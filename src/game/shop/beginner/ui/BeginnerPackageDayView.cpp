/*
 * Shows one day of a package as a label, a row of reward icons and two state marks. The caller
 * decides whether the day is claimed or claimable; the view works out neither. Icon cells are
 * reused between fills, so their data is set on each fill, but their tap handlers only when they
 * are made.
 */
#include "game/shop/beginner/ui/BeginnerPackageDayView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/configs/ProductConfigs.h"
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"
#include "game/ui/kit/lists/CellListView.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/SkillDetailIconBinder.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
// Registers the class during static initialisation; templates must use exactly this name.
const Engine::TemplateClassRegistrar<BeginnerPackageDayView> registrar{"BeginnerPackageDayView"};
} // namespace

void BeginnerPackageDayView::DescribeReferences(Engine::ReferenceList<BeginnerPackageDayView>& list)
{
    // The strings are the names a template uses for its parts. As all four are optional, a handle
    // may stay empty and has to be tested before use.
    list.Optional("dayText", &BeginnerPackageDayView::_dayText);
    list.Optional("rewardList", &BeginnerPackageDayView::_rewardList);
    list.Optional("claimableFrame", &BeginnerPackageDayView::_claimableFrame);
    list.Optional("claimedOverlay", &BeginnerPackageDayView::_claimedOverlay);
}

void BeginnerPackageDayView::SetDayLabel(std::string text)
{
    if (_dayText)
        _dayText->SetText(std::move(text));
}

void BeginnerPackageDayView::SetRewards(const std::vector<BeginnerPackageRewardConfig>& rewards, bool claimed,
                                        bool claimable)
{
    if (_rewardList)
    {
        // Read before `Show`, which may make more cells. With 3 cells made and 5 rewards, indexes
        // 3 and 4 are new and get bound, while 0 to 2 keep their handlers. The callback captures
        // `rewards` by reference, so it must not outlive this call.
        const std::size_t madeBefore = _rewardList->MadeCount();
        _rewardList->Show(rewards.size(), [this, &rewards, madeBefore](Engine::SceneObject& cell, std::size_t index) {
            auto icon = cell.GetComponent<CurrencyIconView>();
            if (!icon)
                return;
            // Cells are kept from one fill to the next: each is bound once, when it is made.
            if (index >= madeBefore)
                BindDetails(*icon);
            const auto& line = rewards[index];
            // The first match wins, so a line with both a box id and a skill id shows the box. A
            // box amount of 0 is shown as 1; skill and currency amounts pass unchanged.
            if (line.RandomBoxId > 0)
                icon->SetRandomBoxData(line.RandomBoxId, std::max(line.RewardAmount, 1));
            else if (line.SkillConfigId > 0)
                icon->SetSkillData(line.SkillConfigId, line.RewardAmount);
            else
                icon->SetData(line.RewardType, line.RewardAmount);
        });
    }
    if (_claimedOverlay)
        _claimedOverlay->SetActive(claimed);
    if (_claimableFrame)
        _claimableFrame->SetActive(claimable);
}

// Call this once per icon: a second call would add the click handler again, and one tap would be
// answered twice.
void BeginnerPackageDayView::BindDetails(CurrencyIconView& icon)
{
    CurrencyDetailBinder::Bind(&icon);
    SkillDetailIconBinder::Bind(&icon);
    SkinDetailBinder::Bind(&icon);
    icon.RandomBoxClicked.Add({this, &BeginnerPackageDayView::OnRandomBoxClicked});
}

void BeginnerPackageDayView::OnRandomBoxClicked(std::int32_t randomBoxId)
{
    RandomBoxDetailBinder::Show(randomBoxId);
}

} // namespace Quellmark::Ui
