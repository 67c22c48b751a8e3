/*
 * Fills a fixed set of reward icons from a list of rewards and hides the spare ones. SetRewards
 * gathers the icons below its own object, hidden ones included, connects them to the detail
 * binders on the first call, and then pairs icon and reward by index.
 */
#include "game/ui/kit/rewards/RewardRowView.h"

#include "engine/scene/SceneObject.h"
#include "game/data/types/RewardItem.h"
#include "game/ui/kit/rewards/ArkModuleDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<RewardRowView> registrar{"RewardRowView"};

} // namespace

void RewardRowView::SetRewards(const std::vector<RewardItem>& rewards)
{
    const auto icons = Owner().GetComponentsInChildren<CurrencyIconView>(true);
    // The binders subscribe anew on each call, so binding again at a later refresh would run every
    // tap handler more than once.
    if (!_bound)
    {
        _bound = true;
        for (const auto& icon : icons)
        {
            CurrencyDetailBinder::Bind(icon.TryGet());
            RelicDetailIconBinder::Bind(icon.TryGet());
            ArkModuleDetailBinder::Bind(icon.TryGet());
            RandomBoxDetailIconBinder::Bind(icon.TryGet());
            SkinDetailBinder::Bind(icon.TryGet());
        }
    }
    _shown = 0;
    // With 5 icons and 3 rewards, icons 0 to 2 get data, 3 and 4 hide, and _shown ends at 3.
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        const bool shown = i < rewards.size();
        // An icon stands in a cell of the row, which leaves the row with it.
        auto cell = icons[i]->Owner().Parent();
        (cell && cell.Get() != &Owner() ? *cell : icons[i]->Owner()).SetActive(shown);
        if (!shown)
            continue;
        icons[i]->SetData(rewards[i]);
        ++_shown;
    }
}

} // namespace Quellmark
