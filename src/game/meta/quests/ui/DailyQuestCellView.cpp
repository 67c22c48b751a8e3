/*
 * Fills and animates one row of the quest list. The popup clones the cell, gives it an id, texts
 * and state, and later starts its slides; the cell decides nothing about claiming and only shows
 * what it is told. Its slides run under the cell itself as their owner, which is how snapping to
 * rest and destruction can stop them. The getters at the end read the state back from the widgets,
 * not from stored values.
 */
#include "game/meta/quests/ui/DailyQuestCellView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/contracts/IRedDotService.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/UiAnimationUtility.h"

#include <algorithm>

namespace Quellmark {

namespace {
// Constructed during static initialization, so the class is registered under this name without any
// call from elsewhere; templates must use the same string.
const Engine::TemplateClassRegistrar<DailyQuestCellView> registrar{"DailyQuestCellView"};
} // namespace

// All references are optional, so a template may leave out any part, and the methods below check
// the handles they use directly.
void DailyQuestCellView::DescribeReferences(Engine::ReferenceList<DailyQuestCellView>& list)
{
    list.Optional("questNameText", &DailyQuestCellView::_questNameText);
    list.Optional("pointText", &DailyQuestCellView::_pointText);
    list.Optional("countText", &DailyQuestCellView::_countText);
    list.Optional("progressFill", &DailyQuestCellView::_progressFill);
    list.Optional("claimableOverlay", &DailyQuestCellView::_claimableOverlay);
    list.Optional("claimedOverlay", &DailyQuestCellView::_claimedOverlay);
    list.Optional("cellButton", &DailyQuestCellView::_cellButton);
    list.Optional("claimableRedDot", &DailyQuestCellView::_claimableRedDot);
}

// The id also picks the red-dot leaf, so a cell that gets a new id moves its dot to that quest as
// well.
void DailyQuestCellView::SetQuestId(std::int32_t questId)
{
    _questId = questId;
    if (_claimableRedDot)
        _claimableRedDot->SetNodePath(Contracts::RedDotPaths::DailyQuestLeaf(questId));
}

// The text shows the raw count while the bar is clamped: 3 of 5 gives "3/5" and 0.6, 7 of 5 gives
// "7/5" and a full bar. A target below 1 gives an empty bar instead of a division by zero.
void DailyQuestCellView::SetQuestInfo(const std::string& questName, std::int32_t rewardPoint, std::int32_t currentCount,
                                      std::int32_t targetCount)
{
    SetPlainText(_questNameText, questName);
    SetPlainText(_pointText, std::to_string(rewardPoint));
    SetPlainText(_countText, std::to_string(currentCount) + "/" + std::to_string(targetCount));
    if (_progressFill)
        _progressFill->SetFillAmount(
            targetCount < 1
                ? 0.0f
                : std::clamp(static_cast<float>(currentCount) / static_cast<float>(targetCount), 0.0f, 1.0f));
}

// The two overlays are set independently; a quest still under way passes false for both and shows
// neither.
void DailyQuestCellView::SetState(bool isClaimable, bool isClaimed)
{
    if (_claimableOverlay)
        _claimableOverlay->SetActive(isClaimable);
    if (_claimedOverlay)
        _claimedOverlay->SetActive(isClaimed);
}

Engine::Handle<Engine::Ui::RectTransform> DailyQuestCellView::Rect() const
{
    return Owner().GetComponent<Engine::Ui::RectTransform>();
}

// Looked up once and then kept; a template without a group gets one added at the first call, so
// the slides have something to fade.
Engine::Handle<Engine::Ui::CanvasGroup> DailyQuestCellView::CanvasGroup()
{
    if (!_canvasGroup)
    {
        _canvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
        if (!_canvasGroup)
            _canvasGroup = Owner().AddComponent<Engine::Ui::CanvasGroup>();
    }
    return _canvasGroup;
}

Engine::Task<> DailyQuestCellView::PlaySlideInFromRightAsync(float offsetX, float delay, float duration)
{
    // The last argument names this cell as the owner of the slide, the same key that KillAll is
    // given below.
    return UiAnimationUtility::SlideInFromRightAsync(Rect(), CanvasGroup(), offsetX, delay, duration, this);
}

Engine::Task<> DailyQuestCellView::PlaySlideOutToLeftAsync(float offsetX, float duration)
{
    return UiAnimationUtility::SlideOutToLeftAsync(Rect(), CanvasGroup(), offsetX, duration, this);
}

// A slide stopped midway may leave the cell partly transparent, so its alpha is set back to full.
// The position is not touched here: the popup switches the list layout on again and rebuilds it,
// which puts the cell in its place.
void DailyQuestCellView::SnapToRest()
{
    UiAnimationUtility::KillAll(this);
    if (auto group = CanvasGroup())
        group->SetAlpha(1);
}

// Without a fill image this reads 0, the same as an empty bar.
float DailyQuestCellView::ProgressShown() const
{
    return _progressFill ? _progressFill->FillAmount() : 0.0f;
}

std::string DailyQuestCellView::CountTextShown() const
{
    return _countText ? _countText->Text() : std::string();
}

bool DailyQuestCellView::IsClaimableShown() const
{
    return _claimableOverlay && _claimableOverlay->IsActiveSelf();
}

bool DailyQuestCellView::IsClaimedShown() const
{
    return _claimedOverlay && _claimedOverlay->IsActiveSelf();
}

// Stops the slides that still run under this cell, so that none goes on with a destroyed owner.
void DailyQuestCellView::OnDestroy()
{
    UiAnimationUtility::KillAll(this);
}

} // namespace Quellmark
