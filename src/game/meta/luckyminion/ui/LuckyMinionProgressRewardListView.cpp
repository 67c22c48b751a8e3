/*
 * Builds a strip of milestone items, shows the overall progress and scrolls smoothly to a chosen
 * item. BuildItems clones the template, closes the strip with the fixed last item if there is one,
 * and hooks each item so that its click is passed on with the reward id. ScrollToItem counts in
 * the order of that list, so the items must be built before it is called. One cancellation source
 * belongs to the running scroll, and a new scroll, disabling or destroying the view cancels it.
 */
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardListView.h"

#include "engine/async/Loop.h"
#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/meta/luckyminion/ui/LuckyMinionProgressRewardItemView.h"
#include "game/ui/kit/ButtonBinding.h"

#include <algorithm>
#include <string>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<LuckyMinionProgressRewardListView> registrar{"LuckyMinionProgressRewardListView"};
} // namespace

void LuckyMinionProgressRewardListView::DescribeReferences(
    Engine::ReferenceList<LuckyMinionProgressRewardListView>& list)
{
    list.Optional("progressSlider", &LuckyMinionProgressRewardListView::_progressSlider);
    list.Optional("progressText", &LuckyMinionProgressRewardListView::_progressText);
    list.Optional("scrollRect", &LuckyMinionProgressRewardListView::_scrollRect);
    list.Optional("itemContainer", &LuckyMinionProgressRewardListView::_itemContainer);
    list.Optional("itemPrefab", &LuckyMinionProgressRewardListView::_itemPrefab);
    list.Optional("lastItem", &LuckyMinionProgressRewardListView::_lastItem);
}

// The strip's row is the scroll's content, as wide as its items.
void LuckyMinionProgressRewardListView::Awake()
{
    if (!_scrollRect || !_itemContainer)
        return;
    auto rect = _itemContainer->GetComponent<Engine::Ui::RectTransform>();
    // The row grows from the strip's left edge.
    rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // With the pivot on the left edge, a change of width moves only the right edge.
    rect->SetPivot({0.0f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    _scrollRect->SetContent(rect);
    // The row fits its width to its items; a fitter already on the object keeps its own settings.
    if (!_itemContainer->GetComponent<Engine::Ui::SizeToContent>())
        _itemContainer->AddComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::Preferred);
}

void LuckyMinionProgressRewardListView::OnDisable()
{
    StopScroll();
}

void LuckyMinionProgressRewardListView::OnDestroy()
{
    StopScroll();
    ClearItems();
    _itemClicked.Clear();
}

// The item must not be null. The order of the calls sets the indices that ScrollToItem uses.
void LuckyMinionProgressRewardListView::Hook(const Engine::Handle<LuckyMinionProgressRewardItemView>& item)
{
    item->Clicked().Add({this, &LuckyMinionProgressRewardListView::OnItemClicked});
    _items.push_back(item);
}

void LuckyMinionProgressRewardListView::ClearItems()
{
    for (const auto& item : _items)
    {
        // An item may already be gone, for instance when the whole strip is being destroyed.
        if (!item)
            continue;
        item->Clicked().Remove({this, &LuckyMinionProgressRewardListView::OnItemClicked});
        // The fixed item is not a clone and is used again by the next BuildItems, so it only loses
        // its handler.
        if (item != _lastItem)
            item->Owner().Destroy();
    }
    _items.clear();
}

void LuckyMinionProgressRewardListView::BuildItems(std::int32_t count)
{
    ClearItems();
    if (count <= 0)
    {
        if (_lastItem)
            SetPartActive(_lastItem->OwnerHandle(), false);
        return;
    }
    // The fixed item takes one of the places: a count of 5 makes 4 clones with it and 5 without
    // it.
    const auto made = _lastItem ? count - 1 : count;
    for (std::int32_t i = 0; i < made && _itemPrefab && _itemContainer; ++i)
    {
        auto copy = Engine::SceneObject::Clone(_itemPrefab->OwnerHandle(), _itemContainer);
        // Each item is known by its place ("item0" first), not by the template's id.
        copy->SetId("item" + std::to_string(i));
        copy->SetActive(true);
        // Only a copy that carries the item component is listed and hooked.
        if (auto item = copy->GetComponent<LuckyMinionProgressRewardItemView>())
            Hook(item);
    }
    if (_lastItem)
    {
        // The fixed item closes the strip, after the items made from the template.
        _lastItem->Owner().SetSiblingIndex(_itemContainer ? _itemContainer->ChildCount() : 0);
        SetPartActive(_lastItem->OwnerHandle(), true);
        Hook(_lastItem);
    }
}

void LuckyMinionProgressRewardListView::SetProgress(float normalized, const std::string& totalSpinsText)
{
    // Sets the bar without telling the slider's listeners, after cutting the value to 0 to 1.
    if (_progressSlider)
        _progressSlider->SetValueWithoutNotify(std::clamp(normalized, 0.0f, 1.0f));
    SetPlainText(_progressText, totalSpinsText);
}

void LuckyMinionProgressRewardListView::ScrollToItem(std::int32_t itemIndex)
{
    if (itemIndex < 0 || itemIndex >= static_cast<std::int32_t>(_items.size()) || !_scrollRect)
        return;
    const auto& item = _items[static_cast<std::size_t>(itemIndex)];
    const auto& content = _scrollRect->Content();
    if (!item || !content)
        return;
    // In world units throughout, so that the canvas's scale plays no part.
    const auto* viewportRect = _scrollRect->ViewportRect();
    if (!viewportRect)
        return;
    const auto viewport = viewportRect->WorldBounds();
    const auto whole = content->WorldBounds();
    // A row that fits into the viewport has nowhere to scroll, and equal widths would make the
    // division below divide by zero.
    if (whole.Width <= viewport.Width)
        return;
    const auto cell = item->Owner().GetComponent<Engine::Ui::RectTransform>()->WorldBounds();
    // Puts the item's centre in the middle of the viewport, as a share of the distance the row can
    // travel. With a row of 1000, a viewport of 400 and an item 100 wide that starts at 500, this
    // is (500 + 50 - 200) / 600, about 0.58. The first item would give a negative share and is
    // held at 0.
    const auto target = std::clamp(
        (cell.X - whole.X + cell.Width * 0.5f - viewport.Width * 0.5f) / (whole.Width - viewport.Width), 0.0f, 1.0f);
    // Two scrolls running together would both write the position, so the earlier one ends first.
    StopScroll();
    _scrollCts = std::make_unique<Engine::CancellationSource>();
    (void)SmoothScrollAsync(target, _scrollCts->Token());
}

void LuckyMinionProgressRewardListView::StopScroll()
{
    // The token has to be cancelled before its source is let go, or the running scroll would not
    // be told to stop.
    if (_scrollCts)
        _scrollCts->Cancel();
    _scrollCts.reset();
}

Engine::Task<> LuckyMinionProgressRewardListView::SmoothScrollAsync(float target, Engine::CancellationToken token)
{
    // Starts from where the strip stands now, so a scroll that replaces another one carries on
    // without a jump.
    const float start = _scrollRect->HorizontalPosition();
    float elapsed = 0.0f;
    // Cancellation is a normal end here: the error stops in this method and the strip stays where
    // it had got to.
    try
    {
        while (elapsed < ScrollDuration)
        {
            token.ThrowIfCancellationRequested();
            // Unscaled time keeps the scroll at its own pace when game time is slowed or paused.
            elapsed += Engine::Loop::Current().UnscaledDeltaTime();
            const float t = std::clamp(elapsed / ScrollDuration, 0.0f, 1.0f);
            // A cubic ease-out, fast at first and slow at the end: halfway through the time, t =
            // 0.5 gives 1 - 0.125 = 0.875 of the way.
            const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
            // Checked again in each frame, since the scroll may go away during the wait.
            if (_scrollRect)
                _scrollRect->SetHorizontalPosition(start + eased * (target - start));
            co_await Engine::NextFrame(token);
        }
        // Sets the exact target, free of rounding in the eased steps.
        if (_scrollRect)
            _scrollRect->SetHorizontalPosition(target);
    }
    catch (const Engine::CancelledError&)
    {}
}

void LuckyMinionProgressRewardListView::OnItemClicked(std::int32_t rewardId)
{
    _itemClicked.Invoke(rewardId);
}

} // namespace Quellmark::Ui
