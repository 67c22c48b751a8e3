#include "game/ui/kit/feedback/ToastService.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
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
    _panel->Owner().SetActive(true);
    // A killed sequence never completes, so only the newest toast puts the panel away.
    Tween().PlayLifecycle(duration).OnComplete({this, &ToastView::Deactivate});
}

void ToastView::Deactivate()
{
    _panel->Owner().SetActive(false);
}

void ToastService::Show(std::string message, float duration)
{
    if (auto* view = _view.TryGet())
        view->Show(std::move(message), duration);
}

} // namespace Quellmark
