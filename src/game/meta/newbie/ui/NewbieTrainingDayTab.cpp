/*
 * Sets the look and the tap of one day tab. Setup decides whether the tab is open and hooks up the
 * button; SetSelected then swaps the raised and flat parts, and does nothing until a Setup has
 * opened the tab. Only the button is a required part, so it is used without a check while the
 * raised, flat and label parts are tested first.
 */
#include "game/meta/newbie/ui/NewbieTrainingDayTab.h"

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/ButtonBinding.h"
#include "game/ui/kit/UiAnimationUtility.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<NewbieTrainingDayTab> registrar{"NewbieTrainingDayTab"};

// Grey levels out of 255, divided as floats: 75 gives about 0.29, where integer division would
// give 0.
constexpr Engine::Color LockedLabelColor{75.0f / 255, 75.0f / 255, 75.0f / 255, NewbieTrainingDayTab::LockedLabelAlpha};
constexpr Engine::Color LockedOffImageColor{100.0f / 255, 100.0f / 255, 100.0f / 255,
                                            NewbieTrainingDayTab::LockedOffImageAlpha};
constexpr float PunchStartScale = 0.9f;
constexpr float PunchPeakScale = 1.08f;
// The two phases together last 0.22 seconds.
constexpr float PunchInSeconds = 0.1f;
constexpr float PunchOutSeconds = 0.12f;

} // namespace

void NewbieTrainingDayTab::DescribeReferences(Engine::ReferenceList<NewbieTrainingDayTab>& list)
{
    list.Required("button", &NewbieTrainingDayTab::_button);
    list.Optional("onObject", &NewbieTrainingDayTab::_onObject);
    list.Optional("offObject", &NewbieTrainingDayTab::_offObject);
    list.Optional("label", &NewbieTrainingDayTab::_label);
    list.Optional("lockIcon", &NewbieTrainingDayTab::_lockIcon);
}

void NewbieTrainingDayTab::Setup(const std::string& label, bool unlocked, Engine::Callback<void()> onClick)
{
    _unlocked = unlocked;
    if (_label)
    {
        _label->SetText(label);
        _label->SetColor(unlocked ? Engine::Color::White() : LockedLabelColor);
    }
    if (_offObject)
        _offObject->SetColor(unlocked ? Engine::Color::White() : LockedOffImageColor);
    SetPartActive(_lockIcon, !unlocked);
    // SetSelected returns early for a locked tab, so the flat look has to be set here, or a tab
    // raised before would stay raised. An open tab gets its raised or flat part from the
    // SetSelected call that follows.
    if (!unlocked)
    {
        SetPartActive(_onObject, false);
        if (_offObject)
            SetPartActive(_offObject->OwnerHandle(), true);
    }
    _button->SetInteractable(true);
    // Setup may run again on the same tab; without this, one tap would also run the callback of
    // the earlier Setup.
    _button->RemoveAllListeners();
    _button->AddListener(std::move(onClick));
}

void NewbieTrainingDayTab::SetSelected(bool selected)
{
    if (!_unlocked)
        return;
    // Read before the part is switched on. Read afterwards it would be true for every selected
    // tab, and the punch would never play.
    const bool wasShown = _onObject && _onObject->IsActiveSelf();
    SetPartActive(_onObject, selected);
    if (_offObject)
        SetPartActive(_offObject->OwnerHandle(), !selected);
    if (selected && !wasShown && _onObject)
        UiAnimationUtility::PlayPunchScale(_onObject->GetComponent<Engine::Ui::RectTransform>(), PunchStartScale,
                                           PunchPeakScale, PunchInSeconds, PunchOutSeconds, _onObject);
}

void NewbieTrainingDayTab::RemoveListeners()
{
    _button->RemoveAllListeners();
}

void NewbieTrainingDayTab::ResetScale()
{
    if (!_onObject)
        return;
    // Stopped before the scale is set, since a punch still running would overwrite it. The punch
    // is started with this same object as its last argument.
    UiAnimationUtility::KillAll(_onObject);
    _onObject->Transform().SetLocalScale({1, 1});
}

bool NewbieTrainingDayTab::IsSelectedShown() const
{
    return _onObject && _onObject->IsActiveSelf();
}

bool NewbieTrainingDayTab::IsLockShown() const
{
    return _lockIcon && _lockIcon->IsActiveSelf();
}

} // namespace Quellmark
