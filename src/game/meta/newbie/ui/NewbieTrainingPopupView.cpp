/*
 * Builds, fills and animates the parts of the popup for its presenter. Day tabs are found in the
 * layout, quest rows are cloned and reused, and milestones are built once and kept for later
 * openings. The quest entrance and the milestone intro are coroutines with a cancellation source
 * each, and starting one first stops its earlier run. Quests must be shown before their entrance
 * and milestones built before the intro, since both work on what is already there. Disabling the
 * view stops all of its animations.
 */
#include "game/meta/newbie/ui/NewbieTrainingPopupView.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/newbie/ui/NewbieTrainingDayTab.h"
#include "game/meta/newbie/ui/NewbieTrainingMilestoneView.h"
#include "game/meta/newbie/ui/NewbieTrainingQuestItemView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/fly/UiFlyEffect.h"

#include <algorithm>

namespace Quellmark {

namespace {

// The midpoint of two opposite corners, which holds for a rotated rectangle too: corners (0, 0)
// and (4, 2) give (2, 1).
Engine::Vector2 CentreOf(const Engine::Ui::RectTransform& rect)
{
    const auto corners = rect.WorldCorners();
    return {(corners[0].X + corners[2].X) / 2, (corners[0].Y + corners[2].Y) / 2};
}

} // namespace

void NewbieTrainingPopupView::DescribeReferences(Engine::ReferenceList<NewbieTrainingPopupView>& list)
{
    // The three required parts are used below without a null check; code that touches an optional
    // one has to allow for its absence.
    list.Required("dayTabs", &NewbieTrainingPopupView::_dayTabRow);
    list.Optional("missionScroll", &NewbieTrainingPopupView::_missionScroll);
    list.Required("missionContent", &NewbieTrainingPopupView::_missionContent);
    list.Required("questItemTemplate", &NewbieTrainingPopupView::_questItemTemplate);
    list.Optional("milestoneScroll", &NewbieTrainingPopupView::_milestoneScroll);
    list.Optional("milestoneContainer", &NewbieTrainingPopupView::_milestoneContainer);
    list.Optional("milestoneTemplate", &NewbieTrainingPopupView::_milestoneTemplate);
    list.Optional("closeButton", &NewbieTrainingPopupView::_closeButton);
    list.Optional("premiumButton", &NewbieTrainingPopupView::_premiumButton);
    list.Optional("premiumPriceText", &NewbieTrainingPopupView::_premiumPriceText);
    list.Optional("premiumCompleted", &NewbieTrainingPopupView::_premiumCompleted);
    list.Optional("premiumTitleText", &NewbieTrainingPopupView::_premiumTitleText);
    list.Optional("titleText", &NewbieTrainingPopupView::_titleText);
    list.Optional("descriptionText", &NewbieTrainingPopupView::_descriptionText);
    list.Optional("pointFlyTarget", &NewbieTrainingPopupView::_pointFlyTarget);
    list.Optional("alphaGroup", &NewbieTrainingPopupView::_alphaGroup);
}

// The track's row grows with its milestones from the left edge of what the track scrolls.
void NewbieTrainingPopupView::Awake()
{
    if (!_milestoneScroll || !_milestoneContainer)
        return;
    auto rect = _milestoneContainer->GetComponent<Engine::Ui::RectTransform>();
    // With anchors and pivot on the left edge, added width extends the row to the right and its
    // left edge stays put.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    auto fit = _milestoneContainer->GetComponent<Engine::Ui::SizeToContent>();
    if (!fit)
        fit = _milestoneContainer->AddComponent<Engine::Ui::SizeToContent>();
    // Axis 0, the width, follows the milestones; axis 1, the height, keeps the size it has.
    fit->SetFit(0, Engine::Ui::SizeToContent::Fit::Preferred);
    fit->SetFit(1, Engine::Ui::SizeToContent::Fit::None);
    _milestoneScroll->SetContent(rect);
}

void NewbieTrainingPopupView::SetTitle(const std::string& text)
{
    // The title's own label comes first; without one the text goes to the title of the popup frame
    // on the same object, if there is one.
    if (_titleText)
        SetPlainText(_titleText, text);
    else if (auto frame = Owner().GetComponent<PopupFrame>(); frame && frame->Title())
        SetPlainText(frame->Title(), text);
}

void NewbieTrainingPopupView::SetDescription(const std::string& text)
{
    SetPlainText(_descriptionText, text);
}

void NewbieTrainingPopupView::SetPremiumTitle(const std::string& text)
{
    SetPlainText(_premiumTitleText, text);
}

const std::vector<Engine::Handle<NewbieTrainingDayTab>>& NewbieTrainingPopupView::DayTabs()
{
    // The tabs are searched for once. A flag marks that, not an empty list, so a row without tabs
    // is not searched again on each call.
    if (!_dayTabsFound)
    {
        _dayTabsFound = true;
        // Children without a tab are skipped and leave no gap: if the second child has none, the
        // third child's tab gets index 1 and the id "dayTab2".
        for (std::size_t i = 0; i < _dayTabRow->ChildCount(); ++i)
            if (auto tab = _dayTabRow->Child(i)->GetComponentInChildren<NewbieTrainingDayTab>(true))
            {
                tab->Owner().SetId("dayTab" + std::to_string(_dayTabs.size() + 1));
                _dayTabs.push_back(tab);
            }
    }
    return _dayTabs;
}

std::size_t NewbieTrainingPopupView::DayTabCount()
{
    return DayTabs().size();
}

Engine::Handle<NewbieTrainingDayTab> NewbieTrainingPopupView::DayTab(std::size_t index)
{
    const auto& tabs = DayTabs();
    // An index out of range gives an empty handle, which the callers here treat as a locked tab or
    // as nothing to set up.
    return index < tabs.size() ? tabs[index] : Engine::Handle<NewbieTrainingDayTab>();
}

bool NewbieTrainingPopupView::IsDayTabUnlocked(std::size_t index)
{
    auto tab = DayTab(index);
    return tab && tab->IsUnlocked();
}

void NewbieTrainingPopupView::SetupDayTab(std::size_t index, const std::string& label, bool unlocked,
                                          Engine::Callback<void()> onClick)
{
    if (auto tab = DayTab(index))
        tab->Setup(label, unlocked, std::move(onClick));
}

void NewbieTrainingPopupView::SetDayTabSelected(std::size_t index)
{
    const auto& tabs = DayTabs();
    // Every tab is written, so the earlier choice is cleared in the same pass; an index past the
    // end leaves none selected.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->SetSelected(i == index);
}

void NewbieTrainingPopupView::ClearDayTabListeners()
{
    for (const auto& tab : DayTabs())
        tab->RemoveListeners();
}

// Reuses the rows made so far and clones only what is lacking: 3 quests over 5 existing rows bind
// the first 3 and hide the other 2. `bindItem` is called during this call, so it need not outlive
// it.
void NewbieTrainingPopupView::ShowMissions(
    std::size_t count, const std::function<void(NewbieTrainingQuestItemView&, std::size_t)>& bindItem)
{
    // A running entrance is stopped first, or its slides would go on moving rows that now show
    // other quests.
    StopMissionEntrance();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A row whose object is gone is replaced in its own slot, so the index of every other row
        // stays the same.
        if (i >= _missionItems.size() || !_missionItems[i])
        {
            auto object = Engine::SceneObject::Clone(_questItemTemplate->OwnerHandle(), _missionContent);
            object->Transform().SetLocalScale({1, 1});
            object->Transform().SetLocalPosition({0, 0, 0});
            object->SetId("questItem" + std::to_string(i + 1));
            auto item = object->GetComponent<NewbieTrainingQuestItemView>();
            if (i < _missionItems.size())
                _missionItems[i] = item;
            else
                _missionItems.push_back(item);
        }
        auto& item = _missionItems[i];
        item->Owner().SetActive(true);
        bindItem(*item, i);
        // Each bound row in turn becomes the last child, so the shown rows end up in binding
        // order, after the hidden ones.
        item->Owner().SetSiblingIndex(_missionContent->ChildCount() - 1);
    }
    for (std::size_t i = count; i < _missionItems.size(); ++i)
        if (_missionItems[i])
            _missionItems[i]->Owner().SetActive(false);
    // The layout is rebuilt before the scroll position is set, so that the position applies to the
    // new list's height and not to the old one's.
    if (auto rect = _missionContent->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
    if (_missionScroll)
        _missionScroll->SetVerticalPosition(1);
}

// Makes the milestones on the first call with a count above 0; once there are some, later calls
// return the same list whatever the count. A milestone already placed as the container's first
// child is used for the first tier, and the others are cloned.
const std::vector<Engine::Handle<NewbieTrainingMilestoneView>>&
NewbieTrainingPopupView::BuildMilestones(std::size_t count)
{
    if (count == 0 || !_milestones.empty() || !_milestoneContainer)
        return _milestones;
    Engine::Handle<NewbieTrainingMilestoneView> existing;
    if (_milestoneContainer->ChildCount() > 0)
        existing = _milestoneContainer->Child(0)->GetComponent<NewbieTrainingMilestoneView>();
    for (std::size_t made = 0; made < count; ++made)
    {
        Engine::Handle<NewbieTrainingMilestoneView> view;
        // The placed milestone is taken in the last round, because the last one inserted at the
        // front becomes index 0.
        if (made + 1 == count && existing)
            view = existing;
        else
        {
            if (!_milestoneTemplate)
                break;
            auto object = Engine::SceneObject::Clone(_milestoneTemplate->OwnerHandle(), _milestoneContainer);
            object->Transform().SetLocalScale({1, 1});
            object->Transform().SetLocalPosition({0, 0, 0});
            object->SetActive(true);
            view = object->GetComponent<NewbieTrainingMilestoneView>();
        }
        // Inserting at the front makes the list run against the order of the children. For 3 tiers
        // with a placed milestone E and clones A and B, the list is E, B, A, while the children
        // end as A, B, E once E is moved last below.
        _milestones.insert(_milestones.begin(), view);
    }
    if (existing)
        existing->Owner().SetSiblingIndex(_milestoneContainer->ChildCount() - 1);
    // Ids follow the list, not the children, so "milestone1" is the first tier.
    for (std::size_t i = 0; i < _milestones.size(); ++i)
        _milestones[i]->Owner().SetId("milestone" + std::to_string(i + 1));
    return _milestones;
}

void NewbieTrainingPopupView::SetPremiumState(bool unlocked, const std::string& priceLabel)
{
    // An unlocked track cannot be bought again: the button stops reacting, the completed mark
    // shows and the price is hidden with its old text.
    if (_premiumButton)
        _premiumButton->SetInteractable(!unlocked);
    SetPartActive(_premiumCompleted, unlocked);
    if (_premiumPriceText)
    {
        SetPartActive(_premiumPriceText->OwnerHandle(), !unlocked);
        if (!unlocked)
            SetPlainText(_premiumPriceText, priceLabel);
    }
}

std::string NewbieTrainingPopupView::PremiumPriceShown() const
{
    // Empty when the price label is hidden, even though the label still holds its last text.
    return _premiumPriceText && _premiumPriceText->Owner().IsActiveSelf() ? _premiumPriceText->Text() : std::string();
}

bool NewbieTrainingPopupView::IsPremiumCompletedShown() const
{
    return _premiumCompleted && _premiumCompleted->IsActiveSelf();
}

void NewbieTrainingPopupView::PlayAppear()
{
    if (!_alphaGroup)
        _alphaGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
    // Not awaited. The fade gets `this` as its owner, the same key OnDisable uses to end it.
    if (_alphaGroup)
        UiAnimationUtility::FadeInAsync(_alphaGroup, 1, AppearSeconds, this);
}

void NewbieTrainingPopupView::SetMissionLayoutEnabled(bool enabled)
{
    // Both the arrangement and the content's own sizing are switched, as either could shift the
    // rows during the slide.
    if (auto layout = _missionContent->GetComponent<Engine::Ui::LayoutGroup>())
        layout->SetEnabled(enabled);
    if (auto fitter = _missionContent->GetComponent<Engine::Ui::SizeToContent>())
        fitter->SetEnabled(enabled);
}

void NewbieTrainingPopupView::PlayMissionEntrance()
{
    StopMissionEntrance();
    // A new source for each run, as the one before has been cancelled and its token stays
    // cancelled.
    _entrance = std::make_shared<Engine::CancellationSource>();
    RunMissionEntranceAsync(_entrance->Token());
}

// The layout is off while the quests slide, or it would pull them back into place at once.
Engine::Task<> NewbieTrainingPopupView::RunMissionEntranceAsync(Engine::CancellationToken token)
{
    std::vector<Engine::Handle<NewbieTrainingQuestItemView>> shown;
    // The rows are prepared before the first wait, so none is seen at rest in its final place
    // before it slides in.
    for (const auto& item : _missionItems)
        if (item && item->Owner().IsActiveSelf())
        {
            item->PrepareEntrance();
            shown.push_back(item);
        }
    if (shown.empty())
        co_return;
    try
    {
        // The layout stays on for two more frames, so the rows are placed before it is switched
        // off and the slides begin.
        co_await Engine::NextFrame(token);
        co_await Engine::NextFrame(token);
        SetMissionLayoutEnabled(false);
        float lastDelay = 0;
        int animated = 0;
        for (const auto& item : shown)
        {
            // Checked again after the wait, during which a row may have been destroyed.
            auto rect = item ? item->Rect() : Engine::Handle<Engine::Ui::RectTransform>();
            if (!rect)
                continue;
            // The delay grows only with rows that do slide, so a skipped one leaves no pause.
            // Three rows start at 0, 1 and 2 times the stagger.
            lastDelay = static_cast<float>(animated++) * EntranceStagger;
            UiAnimationUtility::SlideInFromLeftAsync(rect, item->EntranceCanvasGroup(), EntranceOffset, lastDelay,
                                                     EntranceSlideSeconds, _missionContent);
        }
        // The slides are not awaited one by one; waiting for the last start plus one slide's
        // length covers them all before the layout returns.
        co_await Engine::RealDelay(lastDelay + EntranceSlideSeconds, token);
    }
    catch (const Engine::CancelledError&)
    {}
    // Reached after a cancel as well, so the layout is not left off. The content is checked
    // because it may be gone after the waits.
    if (_missionContent)
        SetMissionLayoutEnabled(true);
}

// Puts the list at rest, whether or not an entrance is running. The slides are ended before the
// rows are reset, or a slide still running would move a row again after its reset.
void NewbieTrainingPopupView::StopMissionEntrance()
{
    if (_entrance)
        _entrance->Cancel();
    _entrance.reset();
    UiAnimationUtility::KillAll(_missionContent);
    for (const auto& item : _missionItems)
        if (item)
        {
            UiAnimationUtility::KillAll(item->Rect());
            item->ResetEntrance();
        }
    SetMissionLayoutEnabled(true);
    if (auto rect = _missionContent->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

void NewbieTrainingPopupView::PlayMilestoneScrollIntro(int focusIndex)
{
    StopMilestoneScroll();
    if (!_milestoneScroll || _milestones.empty())
        return;
    _milestoneScroll->StopMovement();
    // The track is put at its end now as well as after the frames waited below, so no other
    // position shows in between.
    _milestoneScroll->SetHorizontalPosition(1);
    _milestoneScrollIntro = std::make_shared<Engine::CancellationSource>();
    RunMilestoneScrollIntroAsync(focusIndex, _milestoneScrollIntro->Token());
}

Engine::Task<> NewbieTrainingPopupView::RunMilestoneScrollIntroAsync(int focusIndex, Engine::CancellationToken token)
{
    try
    {
        co_await Engine::NextFrame(token);
        co_await Engine::NextFrame(token);
        // Set again because the layout may have changed the track's width in the two frames since.
        _milestoneScroll->SetHorizontalPosition(1);
        co_await Engine::RealDelay(MilestoneIntroHoldSeconds, token);
    }
    catch (const Engine::CancelledError&)
    {
        co_return;
    }
    // An index of -1, no milestone reached yet, leaves the track at its right end.
    if (focusIndex < 0 || static_cast<std::size_t>(focusIndex) >= _milestones.size() || !_milestones[focusIndex])
        co_return;
    auto rect = _milestones[focusIndex]->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect || !_milestoneScroll)
        co_return;
    UiAnimationUtility::ScrollHorizontalNormalizedAsync(_milestoneScroll, 1,
                                                        CenteredScrollPosition(*_milestoneScroll, *rect),
                                                        MilestoneIntroScrollSeconds, _milestoneScroll);
}

// Gives the scroll position, from 0 at the left end to 1 at the right, that puts the target in the
// middle of the viewport. With content 1000 wide and a viewport of 400, 600 can scroll: a centre
// 500 from the left edge gives (500 - 200) / 600 = 0.5, and one at 100 gives a negative value,
// clamped to 0.
float NewbieTrainingPopupView::CenteredScrollPosition(const Engine::Ui::ScrollView& scroll,
                                                      const Engine::Ui::RectTransform& target)
{
    const auto& content = scroll.Content();
    const auto* viewport = scroll.ViewportRect();
    if (!content || !viewport)
        return 0;
    const float scrollable = content->Size().X - viewport->Size().X;
    // Content that fits the viewport has nowhere to scroll, and returning here also avoids
    // dividing by zero.
    if (scrollable <= 0)
        return 0;
    const auto centre = content->WorldToLocal(CentreOf(target));
    // The left edge of the content's rectangle is subtracted because local coordinates start at
    // the pivot, which need not lie on that edge.
    const float position = (centre.X - content->LocalRect().Min().X - viewport->Size().X / 2) / scrollable;
    return std::clamp(position, 0.0f, 1.0f);
}

void NewbieTrainingPopupView::StopMilestoneScroll()
{
    // Cancelling ends the waiting coroutine; a glide already started runs on its own and is ended
    // by KillAll on the scroll view.
    if (_milestoneScrollIntro)
        _milestoneScrollIntro->Cancel();
    _milestoneScrollIntro.reset();
    if (_milestoneScroll)
        UiAnimationUtility::KillAll(_milestoneScroll);
}

Engine::Task<> NewbieTrainingPopupView::PlayPointFlyAsync(Engine::Vector3 start,
                                                          Engine::Handle<Engine::Ui::Image> sprite, float size,
                                                          Engine::Handle<Engine::Ui::RectTransform> fallbackTarget)
{
    // The view's own target wins over the one passed in. With no target, no icon or no size this
    // returns without an error, so a caller awaiting it goes on as if the points had landed.
    auto target = _pointFlyTarget ? _pointFlyTarget : fallbackTarget;
    if (!sprite || !sprite->Sprite() || size <= 0 || !target)
        co_return;
    co_await UiFlyEffect::PlayAsync(Owner().GetComponent<Engine::Ui::RectTransform>(), sprite, start, target,
                                    PointFlyIcons, size, PointFlyStartScale, PointFlyArriveScale);
}

// Animations are ended by owner: the first two calls cover the quest rows and the track, and
// `this` covers the fade. The tabs get their scale back so that none reappears at a size left from
// an animation.
void NewbieTrainingPopupView::OnDisable()
{
    StopMissionEntrance();
    StopMilestoneScroll();
    UiAnimationUtility::KillAll(this);
    for (const auto& tab : DayTabs())
        if (tab)
            tab->ResetScale();
}

} // namespace Quellmark
