#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class CanvasGroup;
class InputField;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The deletion's last gate: a warning and a field in which the player types the keyword, confirm,
// cancel, close and the dim behind.
class AccountDeleteInputPopupView final : public Engine::TemplateBound<AccountDeleteInputPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AccountDeleteInputPopupView> Declared{
        "Quellmark.Ui", "AccountDeleteInputPopupView"};
    using Listener = Engine::Callback<void()>;
    static constexpr std::size_t InputCharacterLimit = 10;

    static void DescribeReferences(Engine::ReferenceList<AccountDeleteInputPopupView>& list);

    // Empty without a field.
    std::string InputText() const;

    void SetTitle(const std::string& text);
    void SetWarningMessage(const std::string& text);
    void SetPlaceholder(const std::string& text);
    void SetConfirmText(const std::string& text);
    void SetCancelText(const std::string& text);
    void SetConfirmInteractable(bool interactable);
    // Cancel, the dim and the field; confirm and close keep their own state.
    void SetInteractable(bool interactable);

    void SetInputChangedListener(Engine::Callback<void(std::string)> callback);
    void SetConfirmListener(Listener callback);
    void SetCancelListener(Listener callback);
    void SetCloseListener(Listener callback);
    void SetBackgroundListener(Listener callback);
    void RemoveListeners();

    // Empties the field without a change notice, limits it and gives it the keyboard.
    void Show();
    void Hide();

protected:
    void Awake() override;

private:
    void OnInputChanged(const std::string& text);
    void OnConfirmClicked();
    void OnCancelClicked();
    void OnCloseClicked();
    void OnBackgroundClicked();

    Engine::Handle<Engine::SceneObject> _popupContainer;
    Engine::Handle<Engine::Ui::CanvasGroup> _backgroundCanvasGroup;
    Engine::Handle<Engine::Ui::Button> _backgroundButton;
    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _warningMessageText;
    Engine::Handle<Engine::Ui::InputField> _deleteInputField;
    Engine::Handle<Engine::Ui::Label> _placeholderText;
    Engine::Handle<Engine::Ui::Button> _confirmButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Label> _confirmButtonText;
    Engine::Handle<Engine::Ui::Label> _cancelButtonText;

    Engine::Callback<void(std::string)> _inputChangedCallback;
    Listener _confirmCallback;
    Listener _cancelCallback;
    Listener _closeCallback;
    Listener _backgroundCallback;
};

} // namespace Quellmark::Ui
