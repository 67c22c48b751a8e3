#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// The dialog of every yes-or-no and information question: a title, a message, a confirm button and
// an optional cancel button over a dim that can be tapped. Its texts arrive already in the player's
// language; an empty button text keeps the caption of the template. The dim, the body and the title
// are those of the <Popup> it sits on. A question about what cannot be undone (giving up a battle,
// deleting the account, a paid reset) shows its confirm button in the danger look, which the template
// gives as a hidden `dangerLook` button. The retry question is this dialog with its own captions.
class CommonMessagePopupView : public Engine::TemplateBound<CommonMessagePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CommonMessagePopupView> Declared{"Quellmark",
                                                                                        "CommonMessagePopupView"};

    static void DescribeReferences(Engine::ReferenceList<CommonMessagePopupView>& list);

    void SetTitle(std::string title);
    void SetMessage(std::string message);
    void SetConfirmText(std::string text);
    void SetCancelText(std::string text);
    void SetCancelVisible(bool visible);
    // Red for what cannot be undone, the template's own look otherwise.
    void SetConfirmDanger(bool danger);
    bool IsConfirmDanger() const { return _confirmDanger; }

    // Each adds the view's handler to its button again, so each is balanced by RemoveListeners.
    void SetConfirmListener(Engine::Callback<void()> callback);
    void SetCancelListener(Engine::Callback<void()> callback);
    void SetBackgroundListener(Engine::Callback<void()> callback);
    void RemoveListeners();

    void Show();
    void Hide();

    const Engine::Handle<Engine::Ui::Button>& ConfirmButton() const { return _confirmButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }
    Engine::Handle<Engine::Ui::Button> BackgroundButton() const;
    Engine::Handle<Engine::Ui::Label> TitleText() const;
    const Engine::Handle<Engine::Ui::Label>& MessageText() const { return _messageText; }

protected:
    struct ButtonLook
    {
        std::shared_ptr<Engine::Sprite> Normal;
        std::shared_ptr<Engine::Sprite> Pressed;
        std::shared_ptr<Engine::Sprite> Disabled;
    };

    void OnConfirmClicked();
    void OnCancelClicked();
    void OnBackgroundClicked();
    Engine::Handle<Engine::SceneObject> Panel() const;

    Engine::Handle<Engine::Ui::Label> _messageText;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Handle<Engine::Ui::Label> _confirmText;
    Engine::Handle<Engine::Ui::Label> _cancelText;
    Engine::Callback<void()> _confirmCallback;
    Engine::Callback<void()> _cancelCallback;
    Engine::Callback<void()> _backgroundCallback;
    Engine::Handle<Engine::Ui::Button> _dangerLook;
    // The confirm button's own look, kept when the danger look first replaces it.
    std::optional<ButtonLook> _confirmLook;
    bool _confirmDanger = false;
};

} // namespace Quellmark
