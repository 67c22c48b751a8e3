/*
 * Shows one tab button's state and animates the change between selected and not. Awake sets the
 * unselected look, which agrees with _lastSelected starting as false, and records the icon's
 * resting place, from which later moves are measured. SetSelected updates the background on each
 * call but starts PlayTransition only on a real change. The icon and label tweens carry this view
 * as their owner, so that a new transition or the view's destruction can stop them together. Lock,
 * visibility and red dot are independent of the selection.
 */
#include "game/ui/kit/tabs/TabButtonView.h"

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/kit/LocalizedTextView.h"
#include "game/ui/kit/RedDotView.h"
#include "game/ui/kit/SampleSprites.h"

namespace Quellmark {

namespace {
const Engine::TemplateClassRegistrar<TabButtonView> registrar{"TabButtonView"};
} // namespace

void TabButtonView::DescribeReferences(Engine::ReferenceList<TabButtonView>& list)
{
    list.Required("button", &TabButtonView::_button);
    list.Optional("backgroundImage", &TabButtonView::_backgroundImage);
    list.Optional("icon", &TabButtonView::_icon);
    list.Optional("labelGroup", &TabButtonView::_labelGroup);
    list.Optional("label", &TabButtonView::_label);
    list.Optional("selectedMarker", &TabButtonView::_selectedMarker);
    list.Optional("lockMark", &TabButtonView::_lockMark);
    list.Optional("redDot", &TabButtonView::_redDot);
    list.Optional("looks", &TabButtonView::_looks);
    list.Value("labelKey", &TabButtonView::_labelKey);
}

void TabButtonView::Awake()
{
    const auto looks = SampleSprites::Take(_looks);
    // The order in the template matters: the selected sprite first, then the normal one. One that
    // is not listed stays null.
    _selectedSprite = looks.size() > 0 ? looks[0] : nullptr;
    _normalSprite = looks.size() > 1 ? looks[1] : nullptr;
    // The unselected look at once, without a transition.
    if (_icon)
    {
        auto iconRect = _icon->Owner().GetComponent<Engine::Ui::RectTransform>();
        // Has to be read before any transition moves the icon, or the raised place would become
        // the resting one.
        _iconRestPosition = iconRect->AnchoredPosition();
        iconRect->SetAnchoredPosition(_iconRestPosition);
    }
    if (_labelGroup)
    {
        // Both transparent and inactive, the same state in which a finished fade-out leaves the
        // group.
        _labelGroup->SetAlpha(0.0f);
        _labelGroup->Owner().SetActive(false);
    }
    if (_selectedMarker)
        _selectedMarker->SetActive(false);
    if (_lockMark)
        _lockMark->SetActive(false);
    if (_backgroundImage && _normalSprite)
        _backgroundImage->SetSprite(_normalSprite);
    if (_label && !_labelKey.empty())
    {
        auto localized = _label->Owner().GetComponent<LocalizedTextView>();
        // The label's own LocalizedTextView is reused when it has one, so that two of them do not
        // write to the same label.
        if (!localized)
            localized = _label->Owner().AddComponent<LocalizedTextView>();
        localized->SetLabel(_label);
        localized->SetKey(_labelKey);
    }
}

void TabButtonView::SetLabel(const std::string& text)
{
    if (_label)
        _label->SetText(text);
}

void TabButtonView::OnDestroy()
{
    // The tweens and the fade's completion callback refer to this view and must not outlive it.
    Engine::Tweens::Kill(this);
}

void TabButtonView::SetSelected(bool selected)
{
    SetSelected(selected, _selectedSprite, _normalSprite);
}

void TabButtonView::SetSelected(bool selected, const std::shared_ptr<Engine::Sprite>& selectedSprite,
                                const std::shared_ptr<Engine::Sprite>& unselectedSprite)
{
    const auto& wanted = selected ? selectedSprite : unselectedSprite;
    // Done before the early return below, so that new sprites reach a button whose selection stays
    // the same.
    if (_backgroundImage && _backgroundImage->Sprite() != wanted)
        _backgroundImage->SetSprite(wanted);
    // Without this, each Select on the bar would restart the animation of every button.
    if (selected == _lastSelected)
        return;
    _lastSelected = selected;
    if (_selectedMarker)
        _selectedMarker->SetActive(selected);
    PlayTransition(selected);
}

void TabButtonView::SetLocked(bool locked, std::string toastKey)
{
    _locked = locked;
    // Replaced on each call, so unlocking without a key also drops the earlier one, and an empty
    // key makes the bar use its default toast.
    _lockedToastKey = std::move(toastKey);
    if (_lockMark)
        _lockMark->SetActive(locked);
}

void TabButtonView::SetHidden(bool hidden)
{
    // Active and hidden being equal means that the two disagree: an active button asked to hide
    // (true and true) is switched off, while one already inactive is left alone.
    if (Owner().IsActiveSelf() == hidden)
        Owner().SetActive(!hidden);
}

void TabButtonView::SetRedDotPath(std::string path)
{
    if (_redDot)
        _redDot->SetNodePath(std::move(path));
}

void TabButtonView::PlayTransition(bool selected)
{
    // An earlier fade-out left running could reach its end after the button was selected again and
    // switch the label off.
    Engine::Tweens::Kill(this);
    if (_icon)
    {
        auto iconRect = _icon->Owner().GetComponent<Engine::Ui::RectTransform>();
        // Measured from the resting place and not from where the icon is now, so quick changes do
        // not add up: with a resting Y of 10 the target is 40 when selected and 10 otherwise.
        auto target = selected ? Engine::Vector2{_iconRestPosition.X, _iconRestPosition.Y + SelectedIconOffsetY}
                               : _iconRestPosition;
        // OutBack overshoots a little and settles when the icon rises; OutQuad brings it back
        // without overshooting.
        Engine::Ui::TweenAnchoredPosition(iconRect, target, TransitionDuration)
            .SetEase(selected ? Engine::Ease::OutBack : Engine::Ease::OutQuad)
            .SetUnscaled()
            .SetOwner(this);
    }
    if (!_labelGroup)
        return;
    // The group has to be active before the fade starts, or the label would not be seen fading in.
    if (selected)
        _labelGroup->Owner().SetActive(true);
    auto fade = Engine::Ui::TweenAlpha(_labelGroup, selected ? 1.0f : 0.0f, TransitionDuration);
    fade.SetEase(Engine::Ease::OutQuad).SetUnscaled().SetOwner(this);
    // The group is switched off only once the fade has ended, so that the label stays visible
    // while it fades.
    if (!selected)
        fade.OnComplete({this, &TabButtonView::OnLabelFadedOut});
}

void TabButtonView::OnLabelFadedOut()
{
    _labelGroup->Owner().SetActive(false);
}

} // namespace Quellmark
