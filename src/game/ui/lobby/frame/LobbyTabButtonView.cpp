/*
 * Animates a lobby tab button between its plain and selected looks. Awake records the icon's rest
 * position and hides the label, and SetSelected later swaps the background and starts a transition
 * when the selection changes. The tweens are owned by this object, so a new transition or its
 * destruction can stop them together.
 */
#include "game/ui/lobby/frame/LobbyTabButtonView.h"

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Quellmark::Ui {

void LobbyTabButtonView::DescribeReferences(Engine::ReferenceList<LobbyTabButtonView>& list)
{
    list.Required("button", &LobbyTabButtonView::_button);
    list.Required("backgroundImage", &LobbyTabButtonView::_backgroundImage);
    list.Required("icon", &LobbyTabButtonView::_icon);
    list.Required("labelGroup", &LobbyTabButtonView::_labelGroup);
    list.Required("label", &LobbyTabButtonView::_label);
}

void LobbyTabButtonView::Awake()
{
    auto iconRect = _icon->Owner().GetComponent<Engine::Ui::RectTransform>();
    // Transition targets are computed from this stored position, not from where the icon is at the
    // moment, so interrupted transitions do not add up to a drift.
    _iconRestPosition = iconRect->AnchoredPosition();
    iconRect->SetAnchoredPosition(_iconRestPosition);
    _labelGroup->SetAlpha(0.0f);
    _labelGroup->Owner().SetActive(false);
}

void LobbyTabButtonView::SetLabel(const std::string& text)
{
    _label->SetText(text);
}

void LobbyTabButtonView::OnDestroy()
{
    // Running tweens move this button's parts and may call back into it, so they must not outlive
    // it.
    Engine::Tweens::Kill(this);
}

void LobbyTabButtonView::SetSelected(bool selected, const std::shared_ptr<Engine::Sprite>& selectedSprite,
                                     const std::shared_ptr<Engine::Sprite>& unselectedSprite)
{
    const auto& wanted = selected ? selectedSprite : unselectedSprite;
    // Checked apart from the selection, so sprites that finish loading later reach the button
    // without replaying the transition.
    if (_backgroundImage->Sprite() != wanted)
        _backgroundImage->SetSprite(wanted);
    if (selected == _lastSelected)
        return;
    _lastSelected = selected;
    PlayTransition(selected);
}

void LobbyTabButtonView::PlayTransition(bool selected)
{
    // Stops the previous icon move and label fade before new ones start, so that opposite tweens
    // do not compete after quick taps.
    Engine::Tweens::Kill(this);
    auto iconRect = _icon->Owner().GetComponent<Engine::Ui::RectTransform>();
    // With an offset of 30, an icon resting at Y 5 goes to 35 when selected and back to 5 when
    // deselected; X stays the same.
    auto target =
        selected ? Engine::Vector2{_iconRestPosition.X, _iconRestPosition.Y + SelectedIconOffsetY} : _iconRestPosition;
    Engine::Ui::TweenAnchoredPosition(iconRect, target, TransitionDuration)
        .SetEase(selected ? Engine::Ease::OutBack : Engine::Ease::OutQuad)
        .SetUnscaled()
        .SetOwner(this);
    // The label is activated before it fades in, since an inactive object would not be drawn. On
    // deselection it stays active until the fade completes, then OnLabelFadedOut hides it.
    if (selected)
        _labelGroup->Owner().SetActive(true);
    auto fade = Engine::Ui::TweenAlpha(_labelGroup, selected ? 1.0f : 0.0f, TransitionDuration);
    fade.SetEase(Engine::Ease::OutQuad).SetUnscaled().SetOwner(this);
    if (!selected)
        fade.OnComplete({this, &LobbyTabButtonView::OnLabelFadedOut});
}

void LobbyTabButtonView::OnLabelFadedOut()
{
    _labelGroup->Owner().SetActive(false);
}

} // namespace Quellmark::Ui
