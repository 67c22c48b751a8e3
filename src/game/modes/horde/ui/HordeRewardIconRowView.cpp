/*
 * Shows a list of rewards on a row of icons, the first reward on the first icon. The icons are
 * searched for once and their clicks hooked once, both on the first SetRewards that finds them;
 * later calls only change what is shown.
 */
#include "game/modes/horde/ui/HordeRewardIconRowView.h"

#include "engine/scene/SceneObject.h"
#include "game/shop/boxes/ui/RandomBoxDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/RelicDetailIconBinder.h"

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<HordeRewardIconRowView> registrar{"HordeRewardIconRowView"};
} // namespace

void HordeRewardIconRowView::DescribeReferences(Engine::ReferenceList<HordeRewardIconRowView>&)
{}

const std::vector<Engine::Handle<CurrencyIconView>>& HordeRewardIconRowView::Icons()
{
    // Looked up at first use and kept; an empty result is searched for again.
    if (_icons.empty())
        _icons = Owner().GetComponentsInChildren<CurrencyIconView>(true);
    return _icons;
}

// Once: a plain kind opens its detail, a box its box's.
void HordeRewardIconRowView::HookDetailBinders()
{
    // Without icons the flag stays unset, so a later call can still hook them.
    if (_bindersHooked || Icons().empty())
        return;
    _bindersHooked = true;
    for (const auto& icon : _icons)
    {
        CurrencyDetailBinder::Bind(icon.TryGet());
        RelicDetailIconBinder::Bind(icon.TryGet());
        // A second Add would make one click open the box's detail twice, hence the flag.
        icon->RandomBoxClicked.Add({this, &HordeRewardIconRowView::OnBoxClicked});
    }
}

void HordeRewardIconRowView::OnBoxClicked(std::int32_t boxId)
{
    RandomBoxDetailBinder::Show(boxId);
}

void HordeRewardIconRowView::SetRewards(const std::optional<std::vector<RewardItem>>& rewards)
{
    HookDetailBinders();
    for (std::size_t i = 0; i < _icons.size(); ++i)
    {
        // No list hides every icon, and rewards beyond the last icon aren't shown.
        const bool shown = rewards && i < rewards->size();
        // An icon stands in a cell of the row, which leaves the row with it.
        auto cell = _icons[i]->Owner().Parent();
        // An icon directly under the row has the row as its parent; switching that off would hide
        // everything, so the icon itself is switched instead.
        auto& part = cell && cell.Get() != &Owner() ? *cell : _icons[i]->Owner();
        if (part.IsActiveSelf() != shown)
            part.SetActive(shown);
        if (shown)
            _icons[i]->SetData((*rewards)[i]);
    }
}

} // namespace Quellmark::Ui
