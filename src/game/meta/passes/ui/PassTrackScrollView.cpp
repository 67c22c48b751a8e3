/*
 * Shows the tiers of a pass as rows of a virtual list, which is created on the first update. Data
 * goes down from UpdateContents through the list to each cell, which converts its item for the
 * tier view on the same object. A claim tap comes back up from the tier view to the cell, through
 * the callback in the list's shared context to the scroll view, and out by OnClaimRequested.
 */
#include "game/meta/passes/ui/PassTrackScrollView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/meta/passes/ui/PassRewardItems.h"
#include "game/ui/kit/tracks/RewardSlotView.h"
#include "game/ui/kit/tracks/RewardTrackTierView.h"

#include <string>

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<PassTrackScrollView> registrar{"PassTrackScrollView"};

RewardTrackTier ToTrackTier(const PassTierItemData& item)
{
    RewardTrackTier tier{
        .TierIndex = item.TierIndex,
        .LevelText = std::to_string(item.TierIndex),
        .Reached = item.Reached,
        .NextReached = item.NextReached,
        .IsFirstTier = item.IsFirstTier,
        .IsLastTier = item.IsLastTier,
        .Rewards = {},
    };
    for (const auto& reward : item.Rewards)
        tier.Rewards.push_back(
            {.TrackIndex = reward.TrackIndex, .Reward = PassRewardItems::ToTierItem(reward), .State = reward.State});
    return tier;
}

} // namespace

void PassTierCell::UpdateContent(const PassTierItemData& item)
{
    auto tier = Owner().GetComponent<RewardTrackTierView>();
    if (!tier)
        return;
    BindColumnListeners(*tier);
    // The id follows the tier now shown, so a row that is given tier 5 is called "tier5" until its
    // next update.
    Owner().SetId("tier" + std::to_string(item.TierIndex));
    tier->Show(ToTrackTier(item));
}

// Once per row: the kit's tier raises a claimable reward's tap; a plain kind's detail opens in its slot.
void PassTierCell::BindColumnListeners(RewardTrackTierView& tier)
{
    // UpdateContent runs again whenever the row gets new content; without this flag each run would
    // add another listener and one tap would raise several claims.
    if (_listenersBound)
        return;
    _listenersBound = true;
    tier.ClaimRequested.Add({this, &PassTierCell::HandleClaim});
}

void PassTierCell::HandleClaim(std::int32_t tierIndex, std::int32_t trackIndex)
{
    // The context's callback is empty once the scroll view is destroyed, and the tap is then
    // dropped.
    if (auto* context = Context(); context && context->OnCellClaimClicked)
        context->OnCellClaimClicked(tierIndex, trackIndex);
}

void PassTrackScrollView::DescribeReferences(Engine::ReferenceList<PassTrackScrollView>& list)
{
    list.Required("scroll", &PassTrackScrollView::_scroll);
    list.Required("tierTemplate", &PassTrackScrollView::_tierTemplate);
}

void PassTrackScrollView::RemapReferences(const Engine::CloneMap& map)
{
    TemplateBound::RemapReferences(map);
    // The list is made at run time and is not among the described references, so it is remapped by
    // hand.
    _list = map.Remap(_list);
}

void PassTrackScrollView::OnDestroy()
{
    OnClaimRequested.Clear();
    // The callback holds a pointer to this view, so it is emptied before the list could call it
    // again.
    if (_list)
        _list->Context().OnCellClaimClicked = {};
}

PassTierList* PassTrackScrollView::EnsureList()
{
    if (_list)
        return _list.TryGet();
    // The cell component goes onto the template before the list is attached to it, and only if the
    // template does not carry one yet.
    auto& cellTemplate = _tierTemplate->Owner();
    if (!cellTemplate.GetComponent<PassTierCell>())
        cellTemplate.AddComponent<PassTierCell>();
    _list = _scroll->Owner().AddComponent<PassTierList>();
    VerticalVirtualListLayout::Attach(*_list, _scroll, _tierTemplate->OwnerHandle(), "Tiers");
    _list->Context().OnCellClaimClicked = {this, &PassTrackScrollView::HandleCellClaimClicked};
    return _list.TryGet();
}

void PassTrackScrollView::UpdateContents(std::vector<PassTierItemData> items)
{
    EnsureList()->UpdateContents(std::move(items));
}

void PassTrackScrollView::HandleCellClaimClicked(std::int32_t tierIndex, std::int32_t trackIndex)
{
    OnClaimRequested.Invoke(tierIndex, trackIndex);
}

void PassTrackScrollView::ScrollToTier(int tierIndex, float duration)
{
    // The negative test comes first because the cast would turn -1 into a huge index. A list not
    // yet made counts 0 items, so every index returns here and the pointer below is never empty.
    if (tierIndex < 0 || static_cast<std::size_t>(tierIndex) >= ItemCount())
        return;
    _list->ScrollTo(static_cast<std::size_t>(tierIndex), duration, 0.5f);
}

std::size_t PassTrackScrollView::ItemCount() const
{
    return _list ? _list->ItemCount() : 0;
}

Engine::Handle<RewardTrackTierView> PassTrackScrollView::ShownTier(std::size_t index) const
{
    if (!_list)
        return {};
    // Rows are matched by their list index, not by the tier number in their data, and an inactive
    // row is passed over even if its index matches.
    for (auto& cell : _list->Owner().GetComponentsInChildren<PassTierCell>())
        if (cell->Index() == index && cell->Owner().IsActiveInHierarchy())
            return cell->Owner().GetComponent<RewardTrackTierView>();
    return {};
}

} // namespace Quellmark
