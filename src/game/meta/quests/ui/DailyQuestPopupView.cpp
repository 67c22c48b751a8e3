/*
 * Holds the popup's widgets and turns the presenter's plain values into bar fill, counting
 * numbers, timer text and list layout. Milestone boxes and the drag notifier are found on first
 * request and then kept. Points can be set at once or animated, and both ways first stop the count
 * that is running, so the last call decides what is shown.
 */
#include "game/meta/quests/ui/DailyQuestPopupView.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "game/meta/quests/ui/DailyQuestCellView.h"
#include "game/meta/quests/ui/MilestoneBoxView.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/ScrollDragSkipNotifier.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Quellmark {

namespace {

// The part of the bar to fill: 40 of 100 gives 0.4, and 130 of 100 stays at 1. A maximum below 1
// gives 0 and avoids dividing by zero.
float Ratio(std::int32_t current, std::int32_t max)
{
    return max < 1 ? 0.0f : std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.0f, 1.0f);
}

} // namespace

void DailyQuestPopupView::DescribeReferences(Engine::ReferenceList<DailyQuestPopupView>& list)
{
    list.Optional("closeButton", &DailyQuestPopupView::_closeButton);
    list.Optional("pointFill", &DailyQuestPopupView::_pointFill);
    list.Optional("totalPointText", &DailyQuestPopupView::_pointText);
    list.Optional("milestoneBoxes", &DailyQuestPopupView::_milestoneBoxRow);
    list.Optional("timerText", &DailyQuestPopupView::_timerText);
    // The list content and the cell prefab are the only required references, and they are used
    // without a check when the list is built and laid out.
    list.Required("questListContent", &DailyQuestPopupView::_questListContent);
    list.Required("questCellPrefab", &DailyQuestPopupView::_questCellPrefab);
    list.Optional("questScroll", &DailyQuestPopupView::_questScroll);
}

// Returns an empty handle when the popup's object has no frame.
Engine::Handle<Engine::Ui::Button> DailyQuestPopupView::DimBackground() const
{
    auto frame = Owner().GetComponent<PopupFrame>();
    return frame ? frame->Background() : Engine::Handle<Engine::Ui::Button>();
}

// Collects at most one box per child of the row, in child order, and the presenter pairs them with
// the milestones by that order. The flag is set only once there is a row, and it keeps a row
// without boxes from being searched again; boxes added later are not picked up.
const std::vector<Engine::Handle<MilestoneBoxView>>& DailyQuestPopupView::MilestoneBoxes()
{
    if (!_boxesFound && _milestoneBoxRow)
    {
        _boxesFound = true;
        for (std::size_t i = 0; i < _milestoneBoxRow->ChildCount(); ++i)
            if (auto box = _milestoneBoxRow->Child(i)->GetComponentInChildren<MilestoneBoxView>(true))
                _milestoneBoxes.push_back(box);
    }
    return _milestoneBoxes;
}

// Uses the notifier on the scroll's object or adds one, so the template need not carry it. Without
// a scroll it returns null.
ScrollDragSkipNotifier* DailyQuestPopupView::QuestScrollDragNotifier()
{
    if (!_questScrollDragNotifier && _questScroll)
    {
        _questScrollDragNotifier = _questScroll->Owner().GetComponent<ScrollDragSkipNotifier>();
        if (!_questScrollDragNotifier)
            _questScrollDragNotifier = _questScroll->Owner().AddComponent<ScrollDragSkipNotifier>();
    }
    return _questScrollDragNotifier.TryGet();
}

// A count still running would go on writing its own numbers over this text, so it is stopped
// first; the fill is given a duration of zero to land at once.
void DailyQuestPopupView::SetPoint(std::int32_t currentPoint, std::int32_t maxPoint)
{
    UiAnimationUtility::KillAll(this);
    if (_pointFill)
        UiAnimationUtility::FillAmountTo(_pointFill, Ratio(currentPoint, maxPoint), 0.0f);
    SetPlainText(_pointText, std::to_string(currentPoint));
}

// Counts from the number now on the label, so a claim during an earlier count goes on from what
// the player sees: with "35" shown and a new total of 55 it runs from 35 to 55.
Engine::Task<> DailyQuestPopupView::SetPointAnimatedAsync(std::int32_t currentPoint, std::int32_t maxPoint)
{
    UiAnimationUtility::KillAll(this);
    int shown = 0;
    if (_pointText)
    {
        const auto& text = _pointText->Text();
        // A label that does not begin with a number, such as an empty one, fails to parse, and the
        // count then starts from 0.
        if (std::from_chars(text.data(), text.data() + text.size(), shown).ec != std::errc{})
            shown = 0;
    }
    if (_pointFill)
        UiAnimationUtility::FillAmountTo(_pointFill, Ratio(currentPoint, maxPoint), PointAnimationDuration);
    co_await UiAnimationUtility::IntCountAsync(_pointText, shown, currentPoint, PointAnimationDuration, this);
}

// Content without a layout group is left as it is.
void DailyQuestPopupView::SetQuestListLayoutEnabled(bool enabled)
{
    if (auto layout = _questListContent->GetComponent<Engine::Ui::LayoutGroup>())
        layout->SetEnabled(enabled);
}

void DailyQuestPopupView::RebuildQuestListLayoutImmediate()
{
    if (auto rect = _questListContent->GetComponent<Engine::Ui::RectTransform>())
        Engine::Ui::UiLayout::Rebuild(*rect);
}

// The format carries a "{0}" where the time goes: "Left: {0}" with "05:12:09" gives "Left:
// 05:12:09", and a bare "{0}" gives the time alone.
void DailyQuestPopupView::SetTimer(const std::string& timerString, const std::string& format)
{
    const std::array args{Engine::FormatArg(timerString)};
    SetPlainText(_timerText, Engine::FormatComposite(format, args));
}

float DailyQuestPopupView::PointShown() const
{
    return _pointFill ? _pointFill->FillAmount() : 0.0f;
}

std::string DailyQuestPopupView::PointTextShown() const
{
    return _pointText ? _pointText->Text() : std::string();
}

void DailyQuestPopupView::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
    // The fill, unlike the count, is not started with this view as its owner, so it gets a call of
    // its own: a fill of zero length to the amount shown now, which leaves the bar where it is.
    if (_pointFill)
        UiAnimationUtility::FillAmountTo(_pointFill, _pointFill->FillAmount(), 0.0f);
}

} // namespace Quellmark
