#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The account popup's face: a row for Apple and one for Google, each with its link or switch button,
// the linked account's e-mail or id with a check mark, or the not-linked note; the delete button;
// close and the dim behind. It shows texts and reports taps.
class AccountManagementPopupView final : public Engine::TemplateBound<AccountManagementPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AccountManagementPopupView> Declared{
        "Quellmark.Ui", "AccountManagementPopupView"};
    using Listener = Engine::Callback<void()>;

    static void DescribeReferences(Engine::ReferenceList<AccountManagementPopupView>& list);

    void SetTitle(const std::string& text);
    void SetDeleteButtonText(const std::string& text);
    // Shows the Apple panel, then the account state on its labels.
    void SetAppleState(bool linked, const std::string& buttonText, const std::string& emailText,
                       const std::string& notLinkedText);
    void SetGoogleState(bool linked, const std::string& buttonText, const std::string& emailText,
                        const std::string& notLinkedText);
    // The platform and delete buttons; close and the dim stay usable.
    void SetInteractable(bool interactable);

    void SetAppleListener(Listener callback);
    void SetGoogleListener(Listener callback);
    void SetDeleteListener(Listener callback);
    void SetCloseListener(Listener callback);
    void SetBackgroundListener(Listener callback);
    void RemoveListeners();

protected:
    void Awake() override;

private:
    struct AccountLabels
    {
        const Engine::Handle<Engine::Ui::Label>& Caption;
        const Engine::Handle<Engine::Ui::Label>& Email;
        const Engine::Handle<Engine::Ui::Label>& NotLinked;
        const Engine::Handle<Engine::SceneObject>& CheckBox;
    };
    static void ApplyState(const AccountLabels& labels, bool linked, const std::string& buttonText,
                           const std::string& emailText, const std::string& notLinkedText);

    void OnAppleClicked();
    void OnGoogleClicked();
    void OnDeleteClicked();
    void OnCloseClicked();
    void OnBackgroundClicked();

    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::SceneObject> _appleAccountPanel;
    Engine::Handle<Engine::Ui::Button> _appleAccountButton;
    Engine::Handle<Engine::Ui::Label> _appleAccountText;
    Engine::Handle<Engine::Ui::Label> _appleAccountEmailText;
    Engine::Handle<Engine::Ui::Label> _appleAccountUnlinkText;
    Engine::Handle<Engine::SceneObject> _appleAccountCheckBox;
    Engine::Handle<Engine::Ui::Button> _googleAccountButton;
    Engine::Handle<Engine::Ui::Label> _googleAccountText;
    Engine::Handle<Engine::Ui::Label> _googleAccountEmailText;
    Engine::Handle<Engine::Ui::Label> _googleAccountUnlinkText;
    Engine::Handle<Engine::SceneObject> _googleAccountCheckBox;
    Engine::Handle<Engine::Ui::Button> _deleteAccountButton;
    Engine::Handle<Engine::Ui::Label> _deleteAccountButtonText;
    Engine::Handle<Engine::Ui::Button> _closeButton;
    Engine::Handle<Engine::Ui::Button> _backgroundButton;

    Listener _appleCallback;
    Listener _googleCallback;
    Listener _deleteCallback;
    Listener _closeCallback;
    Listener _backgroundCallback;
};

} // namespace Quellmark::Ui
