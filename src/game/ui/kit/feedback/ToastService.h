#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/IToastService.h"

#include <string>

namespace Engine::Ui {
class CanvasGroup;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

class ToastTween;

// The toast panel of a screen of its own: its message and its show, hold and hide motion. A new toast restarts the
// motion from the start state, and only the newest one's end puts the panel away.
class ToastView final : public Engine::TemplateBound<ToastView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<ToastView>& list);

    void Show(std::string message, float duration);
    void Deactivate();

private:
    ToastTween& Tween();

    Engine::Handle<Engine::Ui::CanvasGroup> _panel;
    Engine::Handle<Engine::Ui::Label> _messageText;
    Engine::Handle<ToastTween> _toastTween;
};

// Shows the toasts of every feature on the one panel that start-up hands it; toasts asked for
// before that are dropped.
class ToastService final : public Contracts::IToastService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ToastService> Declared{"Quellmark", "ToastService"};

    void SetView(Engine::Handle<ToastView> view) { _view = std::move(view); }
    void Show(std::string message, float duration) override;

private:
    Engine::Handle<ToastView> _view;
};

} // namespace Quellmark
