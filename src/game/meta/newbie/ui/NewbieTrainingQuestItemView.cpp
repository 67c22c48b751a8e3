/*
 * Fills one reusable quest row and reports clicks on its claim button. Bind takes the quest's
 * values and the caller's callback, then sets every text, bar and overlay anew, so nothing of the
 * previous quest stays on a row bound again. A click passes the row and its stored quest id to
 * that callback; the row itself changes no claim state and waits for the next Bind. The fly source
 * and the entrance methods hand the popup what it needs to animate the row.
 */
#include "game/meta/newbie/ui/NewbieTrainingQuestItemView.h"

#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"
#include "game/ui/kit/rewards/CurrencySpriteHelper.h"

#include <algorithm>

namespace Quellmark {

namespace {

// The string is the name that the template's view attribute uses, so the two have to change
// together.
const Engine::TemplateClassRegistrar<NewbieTrainingQuestItemView> registrar{"NewbieTrainingQuestItemView"};

// Channels of 253, 249 and 118 out of 255, a light yellow.
constexpr Engine::Color CompletedDescriptionColor{253.0f / 255, 249.0f / 255, 118.0f / 255, 1.0f};
constexpr Engine::Color ClaimedDescriptionColor{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace

void NewbieTrainingQuestItemView::DescribeReferences(Engine::ReferenceList<NewbieTrainingQuestItemView>& list)
{
    // Every part is optional, so a template may leave some out; the methods below test a handle
    // before they call through it.
    list.Optional("descriptionText", &NewbieTrainingQuestItemView::_descriptionText);
    list.Optional("progressBar", &NewbieTrainingQuestItemView::_progressBar);
    list.Optional("progressText", &NewbieTrainingQuestItemView::_progressText);
    list.Optional("pointText", &NewbieTrainingQuestItemView::_pointText);
    list.Optional("pointIcon", &NewbieTrainingQuestItemView::_pointIcon);
    list.Optional("claimButton", &NewbieTrainingQuestItemView::_claimButton);
    list.Optional("shortcutButton", &NewbieTrainingQuestItemView::_shortcutButton);
    list.Optional("claimableOverlay", &NewbieTrainingQuestItemView::_claimableOverlay);
    list.Optional("claimedOverlay", &NewbieTrainingQuestItemView::_claimedOverlay);
    list.Optional("canvasGroup", &NewbieTrainingQuestItemView::_canvasGroup);
}

void NewbieTrainingQuestItemView::Bind(
    const std::string& description, std::int32_t current, std::int32_t target, std::int32_t passPoint, bool completed,
    bool claimed, std::int32_t questId,
    Engine::Callback<void(NewbieTrainingQuestItemView*, std::int32_t)> onClaimClicked)
{
    // Stored before the listener is attached, so a click reports the quest bound last.
    _questId = questId;
    _onClaimClicked = std::move(onClaimClicked);
    // The listener is added on the first Bind only. Later binds just swap the callback and the id;
    // adding it again would make one click claim several times.
    if (_claimButton && !_claimListenerAttached)
    {
        _claimListenerAttached = true;
        _claimButton->AddListener({this, &NewbieTrainingQuestItemView::OnClaimButtonClicked});
    }
    // The upper bound is raised to 0 because std::clamp is undefined when its upper bound lies
    // below its lower one, as a negative target would make it. With 7 of 5 the bar gets 5 / 5 = 1,
    // while the text below is still given the raw 7.
    const auto shown = std::clamp(current, 0, std::max(0, target));
    if (_progressBar)
        _progressBar->SetFillAmount(target < 1 ? 0.0f : static_cast<float>(shown) / static_cast<float>(target));
    SetPlainText(_progressText, Engine::FormatValue(current, CurrencySpriteHelper::AmountFormat) + "/" +
                                    Engine::FormatValue(target, CurrencySpriteHelper::AmountFormat));
    SetPlainText(_pointText, "+" + Engine::FormatValue(passPoint, CurrencySpriteHelper::AmountFormat));
    SetPlainText(_descriptionText, description);
    if (_shortcutButton)
        SetPartActive(_shortcutButton->OwnerHandle(), false);

    // Claimed wins over completed: a quest with both flags shows the claimed overlay and grey
    // text, with no claim button or claimable overlay.
    SetPartActive(_claimedOverlay, claimed);
    SetPartActive(_claimableOverlay, !claimed && completed);
    if (_claimButton)
        SetPartActive(_claimButton->OwnerHandle(), !claimed && completed);
    if (_descriptionText)
        _descriptionText->SetColor(claimed     ? ClaimedDescriptionColor
                                   : completed ? CompletedDescriptionColor
                                               : Engine::Color::White());
}

void NewbieTrainingQuestItemView::OnClaimButtonClicked()
{
    if (_onClaimClicked)
        _onClaimClicked(this, _questId);
}

// The larger side stands for the icon's size, so a 40 by 64 icon gives 64. An icon with no extent
// yields nothing, as a missing one does.
std::optional<NewbieTrainingFlySource> NewbieTrainingQuestItemView::TryCaptureFlySource() const
{
    if (!_pointIcon || !_pointIcon->Sprite())
        return std::nullopt;
    const auto size = _pointIcon->ElementRect().Size();
    const float largest = std::max(size.X, size.Y);
    if (largest <= 0)
        return std::nullopt;
    return NewbieTrainingFlySource{_pointIcon->Owner().Transform().Position(), _pointIcon, largest};
}

// Looks first at the template's reference, then for a group already on the object, and adds one
// only when both fail. The result is kept, so later calls return the same group.
Engine::Handle<Engine::Ui::CanvasGroup> NewbieTrainingQuestItemView::EntranceCanvasGroup()
{
    if (!_canvasGroup)
    {
        _canvasGroup = Owner().GetComponent<Engine::Ui::CanvasGroup>();
        if (!_canvasGroup)
            _canvasGroup = Owner().AddComponent<Engine::Ui::CanvasGroup>();
    }
    return _canvasGroup;
}

Engine::Handle<Engine::Ui::RectTransform> NewbieTrainingQuestItemView::Rect() const
{
    return Owner().GetComponent<Engine::Ui::RectTransform>();
}

// Makes the row transparent without deactivating it; it stays so until its group's alpha is
// raised, as ResetEntrance does.
void NewbieTrainingQuestItemView::PrepareEntrance()
{
    EntranceCanvasGroup()->SetAlpha(0);
}

void NewbieTrainingQuestItemView::ResetEntrance()
{
    EntranceCanvasGroup()->SetAlpha(1);
}

bool NewbieTrainingQuestItemView::IsClaimableShown() const
{
    return _claimableOverlay && _claimableOverlay->IsActiveSelf();
}

bool NewbieTrainingQuestItemView::IsClaimedShown() const
{
    return _claimedOverlay && _claimedOverlay->IsActiveSelf();
}

std::string NewbieTrainingQuestItemView::DescriptionShown() const
{
    return _descriptionText ? _descriptionText->Text() : std::string();
}

std::string NewbieTrainingQuestItemView::ProgressTextShown() const
{
    return _progressText ? _progressText->Text() : std::string();
}

float NewbieTrainingQuestItemView::ProgressShown() const
{
    return _progressBar ? _progressBar->FillAmount() : 0.0f;
}

void NewbieTrainingQuestItemView::OnDestroy()
{
    // Removal names the same object and method pair that Bind added, and is skipped if no Bind
    // attached it.
    if (_claimButton && _claimListenerAttached)
        _claimButton->RemoveListener({this, &NewbieTrainingQuestItemView::OnClaimButtonClicked});
    _onClaimClicked = {};
}

} // namespace Quellmark
