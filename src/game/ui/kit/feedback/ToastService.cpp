/*
 * Shows messages on one reused panel. The service chooses the place from whether a framed popup is
 * open, then the view sets the text, activates the panel and starts its ToastTween. When that
 * sequence completes, Deactivate switches the panel off. Place comes before show, so the panel
 * does not appear where the previous toast stood.
 */
#include "game/ui/kit/feedback/ToastService.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/ui/kit/KitElements.h"
#include "game/ui/kit/feedback/ToastTween.h"

namespace Quellmark {

namespace {

const Engine::TemplateClassRegistrar<ToastView> registrar{"ToastView"};

} // namespace

void ToastView::DescribeReferences(Engine::ReferenceList<ToastView>& list)
{
    list.Required("panel", &ToastView::_panel);
    list.Required("messageText", &ToastView::_messageText);
}

// Finds the tween on the panel, or adds it, on first use and keeps the handle. The panel must
// still exist, as it is dereferenced without a check.
ToastTween& ToastView::Tween()
{
    if (!_toastTween)
    {
        auto& panel = _panel->Owner();
        _toastTween = panel.GetComponent<ToastTween>();
        if (!_toastTween)
            _toastTween = panel.AddComponent<ToastTween>();
        _toastTween->SetTarget(panel.GetComponent<Engine::Ui::RectTransform>());
        _toastTween->SetCanvasGroup(_panel);
    }
    return *_toastTween;
}

void ToastView::Show(std::string message, float duration)
{
    _messageText->SetText(std::move(message));
    // Switched on before the motion starts, because the tween component sits on this same object
    // and its OnDisable kills what it runs.
    _panel->Owner().SetActive(true);
    // A killed sequence never completes, so only the newest toast puts the panel away.
    Tween().PlayLifecycle(duration).OnComplete({this, &ToastView::Deactivate});
}

void ToastView::Hide()
{
    if (!_panel->Owner().IsActiveSelf())
        return;
    // PlayHide kills the show sequence together with its pending Deactivate, so the callback is
    // attached again here.
    Tween().PlayHide().OnComplete({this, &ToastView::Deactivate});
}

void ToastView::Deactivate()
{
    // Switching the object off also runs ToastTween::OnDisable, which brings back the rest scale
    // and alpha for the next toast.
    _panel->Owner().SetActive(false);
}

void ToastView::PlaceOverPopup(bool overPopup)
{
    auto rect = _panel->Owner().GetComponent<Engine::Ui::RectTransform>();
    if (!rect)
        return;
    // Saved once, before the first move. Saving on later calls would record the middle of the
    // screen as the bar place after a toast had stood over a popup.
    if (!_barPlace)
        _barPlace = Place{rect->AnchorMin(), rect->AnchorMax(), rect->AnchoredPosition()};
    if (overPopup)
    {
        // A popup stands in the middle of the screen with its title at the top and its buttons at the bottom.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        return;
    }
    rect->SetAnchors(_barPlace->AnchorMin, _barPlace->AnchorMax);
    rect->SetAnchoredPosition(_barPlace->Position);
}

bool ToastService::AnyFramedPopupOpen()
{
    const auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    if (!ui)
        return false;
    for (const auto& instance : ui->GetLoadedPresenters())
    {
        const auto* presenter = instance.Presenter.TryGet();
        // Being loaded is not enough: the presenter must be open, active in the hierarchy and
        // carry a PopupFrame on its own object. A screen without that frame leaves the toast under
        // the bar.
        if (presenter && presenter->IsOpen() && presenter->Owner().IsActiveInHierarchy() &&
            presenter->Owner().GetComponent<PopupFrame>())
            return true;
    }
    return false;
}

void ToastService::Show(std::string message, float duration)
{
    auto* view = _view.TryGet();
    if (!view)
        return;
    // Decided once per toast; a popup that opens while the toast is up does not move it.
    view->PlaceOverPopup(AnyFramedPopupOpen());
    view->Show(std::move(message), duration);
}

void ToastService::Hide()
{
    if (auto* view = _view.TryGet())
        view->Hide();
}

} // namespace Quellmark
