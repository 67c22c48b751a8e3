#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/IToastService.h"

#include <optional>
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
    // Pops the panel out from where its motion stands and puts it away; nothing while it is away.
    void Hide();
    void Deactivate();
    // Where the next toast stands: under the bar across the top of the screen, where the template puts it, or in
    // the middle of the screen while a popup shows, clear of the popup's title above and its buttons below.
    void PlaceOverPopup(bool overPopup);

private:
    ToastTween& Tween();

    Engine::Handle<Engine::Ui::CanvasGroup> _panel;
    Engine::Handle<Engine::Ui::Label> _messageText;
    Engine::Handle<ToastTween> _toastTween;
    // The template's place under the top bar, kept when the panel first moves.
    struct Place
    {
        Engine::Vector2 AnchorMin;
        Engine::Vector2 AnchorMax;
        Engine::Vector2 Position;
    };
    std::optional<Place> _barPlace;
};

// Shows the toasts of every feature on the one panel that start-up hands it; toasts asked for
// before that are dropped. A toast stands under the top bar, or in the middle of the screen while one of the
// kit's framed popups is open, so that it covers neither a bar nor a popup's title.
class ToastService final : public Contracts::IToastService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ToastService> Declared{"Quellmark", "ToastService"};

    void SetView(Engine::Handle<ToastView> view) { _view = std::move(view); }
    void Show(std::string message, float duration) override;
    void Hide() override;

    // Whether one of the kit's framed popups is open on any layer.
    static bool AnyFramedPopupOpen();

private:
    Engine::Handle<ToastView> _view;
};

} // namespace Quellmark
