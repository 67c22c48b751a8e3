/*
 * Writes a beginner package's texts, button state and day rows into the scene objects a template
 * supplies. Those references are optional, so each setter checks its handle and leaves out what a
 * screen lacks. The day rows are looked up once under the days object and shared by SetDayRewards,
 * which fills a row, and ShowDayCount, which hides the surplus rows, lays out the rest and
 * scrolls. ShowDayCount therefore belongs after the rows are filled, since it measures them.
 */
#include "game/shop/beginner/ui/BeginnerPackageViewBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/shop/beginner/ui/BeginnerPackageDayView.h"
#include "game/ui/kit/RedDotView.h"

#include <algorithm>

namespace Quellmark::Ui {

namespace {
const Engine::TemplateClassRegistrar<BeginnerPackageSingleView> registrar{"BeginnerPackageSingleView"};
} // namespace

void BeginnerPackageSingleView::DescribeReferences(Engine::ReferenceList<BeginnerPackageSingleView>& list)
{
    DescribeBaseReferences(list);
}

void BeginnerPackageViewBase::SetTitle(std::string text)
{
    if (_titleText)
        _titleText->SetText(std::move(text));
}

void BeginnerPackageViewBase::SetDescription(std::string text)
{
    if (_descriptionText)
        _descriptionText->SetText(std::move(text));
}

void BeginnerPackageViewBase::SetActionButton(bool interactable, std::string text)
{
    // Button and label are separate references, so a view may have either one without the other.
    if (_actionButton)
        _actionButton->SetInteractable(interactable);
    if (_actionLabel)
        _actionLabel->SetText(std::move(text));
}

void BeginnerPackageViewBase::SetActionButtonRedDotPath(std::string path)
{
    if (_actionRedDot)
        _actionRedDot->SetNodePath(std::move(path));
}

// The rows are found on first use: the presenter may fill the view before it wakes.
const std::vector<Engine::Handle<BeginnerPackageDayView>>& BeginnerPackageViewBase::DayRows()
{
    // The flag is set only once the days object exists, so an earlier call leaves the search open
    // for a later one. It also lets a search that found no rows count as done. Rows added after
    // the search are not picked up.
    if (!_dayRowsFound && _days)
    {
        _dayRows = _days->GetComponentsInChildren<BeginnerPackageDayView>(true);
        _dayRowsFound = true;
    }
    return _dayRows;
}

void BeginnerPackageViewBase::SetDayRewards(std::size_t dayIndex,
                                            const std::vector<BeginnerPackageRewardConfig>& rewards, bool claimed,
                                            bool claimable, std::string dayLabel)
{
    const auto& rows = DayRows();
    // A package with more days than the screen has rows loses the surplus here without an error.
    if (dayIndex >= rows.size() || !rows[dayIndex])
        return;
    rows[dayIndex]->SetDayLabel(std::move(dayLabel));
    rows[dayIndex]->SetRewards(rewards, claimed, claimable);
}

void BeginnerPackageViewBase::ShowDayCount(std::size_t count, std::size_t shownDayIndex)
{
    const auto& rows = DayRows();
    // Rows are switched on as well as off, because the same view may go from a short package to a
    // longer one.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i])
            rows[i]->Owner().SetActive(i < count);
    // The row of days is what scrolls.
    if (!_days)
        return;
    auto scroll = _days->GetComponent<Engine::Ui::ScrollView>();
    auto row = _days->ChildCount() > 0 ? _days->Child(0) : Engine::Handle<Engine::SceneObject>();
    auto rowRect = row ? row->GetComponent<Engine::Ui::RectTransform>() : Engine::Handle<Engine::Ui::RectTransform>();
    if (!scroll || !rowRect)
        return;
    // Set up once: a scroll view that already has content keeps it along with its anchors. Anchor
    // and pivot at the left edge make the row grow to the right as days are added.
    if (!scroll->Content())
    {
        // As wide as its days, so that those past the viewport can be scrolled to.
        if (!row->GetComponent<Engine::Ui::SizeToContent>())
            row->AddComponent<Engine::Ui::SizeToContent>()->SetFit(0, Engine::Ui::SizeToContent::Fit::Preferred);
        rowRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rowRect->SetPivot({0.0f, 0.5f});
        rowRect->SetAnchoredPosition({0.0f, 0.0f});
        scroll->SetContent(rowRect);
    }
    if (auto rect = _days->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
    // The left end is the resting position for every early return below. A package of 0 days, for
    // instance, asks for index 0 with count 0 and stops at the next test.
    scroll->SetHorizontalPosition(0.0f);
    const auto* viewport = scroll->ViewportRect();
    if (shownDayIndex >= count || shownDayIndex >= rows.size() || !rows[shownDayIndex] || !viewport)
        return;
    auto dayRect = rows[shownDayIndex]->Owner().GetComponent<Engine::Ui::RectTransform>();
    const Engine::Rect content = rowRect->WorldBounds();
    // The scroll position is a fraction of the width that doesn't fit. With content 1000 wide in a
    // viewport of 600, spare is 400: a day starting 200 from the left gives 0.5, and one at 700 is
    // clamped to 1. Without spare width there is nothing to scroll, and the test also prevents a
    // division by zero.
    const float spare = content.Width - viewport->WorldBounds().Width;
    if (dayRect && spare > 0.0f)
        scroll->SetHorizontalPosition(std::clamp((dayRect->WorldBounds().X - content.X) / spare, 0.0f, 1.0f));
}

} // namespace Quellmark::Ui
