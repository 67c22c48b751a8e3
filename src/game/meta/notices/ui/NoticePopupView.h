#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
class Toggle;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// One notice over the dim: its title, its text, a link button when it has a link, and for an alert a
// switch that silences it for the rest of the day. The close mark, the confirm button and the dim
// each close it. The dim, the body and the title are those of the <Popup> it sits on.
class NoticePopupView final : public Engine::TemplateBound<NoticePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NoticePopupView> Declared{"Quellmark.Ui", "NoticePopupView"};
    static void DescribeReferences(Engine::ReferenceList<NoticePopupView>& list);

    void SetTitle(std::string title);
    void SetContent(std::string content);
    // An empty link hides the button; an empty label keeps the template's caption.
    void SetLink(const std::string& link, std::string label);
    void SetStopTodayVisible(bool visible);
    bool IsStopTodayOn() const;

    // Each adds the view's handler to its button again, so each is balanced by RemoveListeners.
    void SetLinkListener(Engine::Callback<void()> callback);
    void SetCloseListener(Engine::Callback<void()> callback);
    void SetConfirmListener(Engine::Callback<void()> callback);
    void SetBackgroundListener(Engine::Callback<void()> callback);
    void RemoveListeners();

    void Show();
    void Hide();

    const Engine::Handle<Engine::Ui::Button>& LinkButton() const { return _linkButton; }
    const Engine::Handle<Engine::Ui::Toggle>& StopTodayToggle() const { return _stopTodayToggle; }

private:
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    Engine::Handle<Engine::SceneObject> Panel() const;
    void OnLinkClicked();
    void OnCloseClicked();
    void OnConfirmClicked();
    void OnBackgroundClicked();

    Engine::Handle<Engine::Ui::Label> _contentText;
    Engine::Handle<Engine::Ui::Button> _linkButton;
    Engine::Handle<Engine::Ui::Label> _linkText;
    Engine::Handle<Engine::SceneObject> _stopTodayGroup;
    Engine::Handle<Engine::Ui::Toggle> _stopTodayToggle;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Callback<void()> _linkCallback;
    Engine::Callback<void()> _closeCallback;
    Engine::Callback<void()> _confirmCallback;
    Engine::Callback<void()> _backgroundCallback;
};

} // namespace Quellmark::Ui
