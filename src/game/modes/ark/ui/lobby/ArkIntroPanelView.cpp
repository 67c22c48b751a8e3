/*
 * Fills the Ark front page with values its caller hands in and shapes the ban box to what it
 * shows. DescribeReferences ties the template's parts to the handles, Awake gathers the reward
 * icons from them, and the setters write to both, so SetRewardPreview has nothing to show on until
 * Awake has run. SetBans takes the longest path: it fills both rows through BindSlots, then lets
 * FitBanBox move the rows, the box and the reward box. The parts are optional, so handles are
 * tested here before they are dereferenced.
 */
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/types/RewardItem.h"
#include "game/modes/ark/ui/deck/ArkBanSlotView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/rewards/CurrencyDetailBinder.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/SkinDetailBinder.h"
#include "game/ui/kit/rewards/UnitDetailIconBinder.h"

namespace Quellmark::Ui {

namespace {
// Nothing refers to this object: constructing it during static initialisation is what registers
// the class, so it must stay although it looks idle.
const Engine::TemplateClassRegistrar<ArkIntroPanelView> registrar{"ArkIntroPanelView"};
} // namespace

void ArkIntroPanelView::DescribeReferences(Engine::ReferenceList<ArkIntroPanelView>& list)
{
    list.Optional("countdownText", &ArkIntroPanelView::_countdownText);
    list.Optional("ruleButton", &ArkIntroPanelView::_ruleButton);
    list.Optional("rewardListButton", &ArkIntroPanelView::_rewardListButton);
    list.Optional("rankingButton", &ArkIntroPanelView::_rankingButton);
    list.Optional("bannedUnitsContainer", &ArkIntroPanelView::_bannedUnitsContainer);
    list.Optional("bannedModulesContainer", &ArkIntroPanelView::_bannedModulesContainer);
    list.Optional("bannedUnitsCanvasGroup", &ArkIntroPanelView::_bannedUnitsCanvasGroup);
    list.Optional("bannedModulesCanvasGroup", &ArkIntroPanelView::_bannedModulesCanvasGroup);
    list.Optional("bansBox", &ArkIntroPanelView::_bansBox);
    list.Optional("rewardsBox", &ArkIntroPanelView::_rewardsBox);
    // Names the parent object of the icons, not a list of them; Awake collects the icons from
    // below it.
    list.Optional("rewardPreviewIcons", &ArkIntroPanelView::_rewardPreviewRoot);
    list.Optional("enterButton", &ArkIntroPanelView::_enterButton);
    list.Optional("enterButtonText", &ArkIntroPanelView::_enterButtonText);
    list.Optional("backButton", &ArkIntroPanelView::_backButton);
}

// The preview's icons are those under their row, in order; each opens what it shows.
void ArkIntroPanelView::Awake()
{
    // A list that is already filled is kept, so a second call does not search again.
    if (_rewardPreviewRoot && _rewardPreviewIcons.empty())
        _rewardPreviewIcons = _rewardPreviewRoot->GetComponentsInChildren<CurrencyIconView>(true);
    for (const auto& icon : _rewardPreviewIcons)
    {
        // Which reward an icon will carry is not known yet, so all three binders are attached to
        // each icon up front.
        CurrencyDetailBinder::Bind(icon.TryGet());
        RandomBoxDetailIconBinder::Bind(icon.TryGet());
        SkinDetailBinder::Bind(icon.TryGet());
    }
}

void ArkIntroPanelView::SetCountdown(std::string text)
{
    SetPlainText(_countdownText, std::move(text));
}

void ArkIntroPanelView::SetEnterButtonLabel(std::string label)
{
    SetPlainText(_enterButtonText, std::move(label));
}

void ArkIntroPanelView::SetRewardPreview(const std::vector<RewardItem>* rewards)
{
    // Runs over the icons, not the rewards, so icons left from a longer list are hidden. With five
    // icons and three rewards, 0 to 2 are filled and 3 and 4 hidden; a null list hides all five.
    for (std::size_t i = 0; i < _rewardPreviewIcons.size(); ++i)
    {
        const auto& icon = _rewardPreviewIcons[i];
        if (!icon)
            continue;
        const bool shown = rewards && i < rewards->size();
        SetPartActive(icon->OwnerHandle(), shown);
        if (shown)
            icon->SetData((*rewards)[i]);
    }
}

void ArkIntroPanelView::SetBans(const std::vector<std::int32_t>& bannedUnitIds,
                                const std::vector<std::tuple<std::int32_t, std::string, std::string>>& bannedModules)
{
    // Both rows are transparent while their cells are copied, filled and moved, and turn opaque
    // only as the last step. An early return added in between would leave them invisible.
    SetCanvasAlpha(_bannedUnitsCanvasGroup, 0.0f);
    SetCanvasAlpha(_bannedModulesCanvasGroup, 0.0f);
    // The row is filled by index, so the cells follow the order of the ids. A cell without the
    // slot component is still shown but stays unfilled.
    BindSlots(_bannedUnitsContainer, bannedUnitIds.size(), [&](const auto& cell, std::size_t index) {
        if (auto slot = cell->template GetComponent<ArkBanSlotView>())
            slot->BindUnit(bannedUnitIds[index]);
    });
    BindSlots(_bannedModulesContainer, bannedModules.size(), [&](const auto& cell, std::size_t index) {
        if (auto slot = cell->template GetComponent<ArkBanSlotView>())
        {
            const auto& [id, icon, name] = bannedModules[index];
            slot->BindModule(id, icon, name);
        }
    });
    // Comes after both rows are bound, and switches a row off as a whole when its list is empty.
    FitBanBox(!bannedUnitIds.empty(), !bannedModules.empty());
    SetCanvasAlpha(_bannedUnitsCanvasGroup, 1.0f);
    SetCanvasAlpha(_bannedModulesCanvasGroup, 1.0f);
}

// The rows stand one under the other from the first row's place; the box ends one row step below the
// last row shown, as it does below the second when both are shown.
void ArkIntroPanelView::FitBanBox(bool unitsShown, bool modulesShown)
{
    const auto unitsRow = _bannedUnitsCanvasGroup
                              ? _bannedUnitsCanvasGroup->Owner().GetComponent<Engine::Ui::RectTransform>()
                              : Engine::Handle<Engine::Ui::RectTransform>{};
    const auto modulesRow = _bannedModulesCanvasGroup
                                ? _bannedModulesCanvasGroup->Owner().GetComponent<Engine::Ui::RectTransform>()
                                : Engine::Handle<Engine::Ui::RectTransform>{};
    // Without the box or either row nothing can be measured, so rows and boxes keep the state and
    // place they have.
    if (!_bansBox || !unitsRow || !modulesRow)
        return;
    auto& placement = _banBoxPlacement;
    // The layout is measured once, on the first call that gets here. Later calls start from these
    // values and not from the current ones, which this method has already changed; otherwise the
    // box would shrink further with each call.
    if (!placement.Read)
    {
        placement.Read = true;
        placement.Height = _bansBox->Size().Y;
        placement.FirstRowY = unitsRow->AnchoredPosition().Y;
        // Signed distance from the first row to the second: rows at -40 and -140 give -100,
        // negative because the second lies lower.
        placement.RowStep = modulesRow->AnchoredPosition().Y - placement.FirstRowY;
        placement.RewardsY = _rewardsBox ? _rewardsBox->AnchoredPosition().Y : 0.0f;
    }
    SetPartActive(unitsRow->OwnerHandle(), unitsShown);
    SetPartActive(modulesRow->OwnerHandle(), modulesShown);
    // Only a shown row uses up a step, so modules alone move up to the first row's place.
    float y = placement.FirstRowY;
    for (const auto& [row, shown] : {std::pair{unitsRow, unitsShown}, std::pair{modulesRow, modulesShown}})
    {
        if (!shown)
            continue;
        row->SetAnchoredPosition({row->AnchoredPosition().X, y});
        y += placement.RowStep;
    }
    // One step for each hidden row, with the sign of RowStep. With a step of -100 and one row
    // hidden this is -100: a box 300 high becomes 200, and the reward box moves up by 100 as the
    // value is subtracted from its Y.
    const float left = static_cast<float>(2 - int{unitsShown} - int{modulesShown}) * placement.RowStep;
    // Axis 1 is the vertical one; the width stays as it is.
    _bansBox->SetSizeWithCurrentAnchors(1, placement.Height + left);
    if (_rewardsBox)
        _rewardsBox->SetAnchoredPosition({_rewardsBox->AnchoredPosition().X, placement.RewardsY - left});
}

void ArkIntroPanelView::SetCanvasAlpha(const Engine::Handle<Engine::Ui::CanvasGroup>& group, float alpha)
{
    if (group)
        group->SetAlpha(alpha);
}

void ArkIntroPanelView::BindSlots(
    const Engine::Handle<Engine::SceneObject>& container, std::size_t count,
    const std::function<void(const Engine::Handle<Engine::SceneObject>&, std::size_t)>& bind)
{
    if (!container)
        return;
    // The count is read anew on each pass, so two cells and a count of five make three copies. The
    // second condition ends the loop for an empty container, which has no first child to copy.
    while (container->ChildCount() < count && container->ChildCount() > 0)
        Engine::SceneObject::Clone(container->Child(0), container);
    for (std::size_t i = 0; i < container->ChildCount(); ++i)
    {
        const auto child = container->Child(i);
        const bool shown = i < count;
        // Set for shown cells too, since a copy may come from a first child that an earlier,
        // shorter call had hidden.
        SetPartActive(child, shown);
        if (shown && bind)
            bind(child, i);
    }
}

} // namespace Quellmark::Ui
