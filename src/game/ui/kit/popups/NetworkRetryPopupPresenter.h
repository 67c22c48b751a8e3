#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

// The question whether to try a failed network step again, and what each answer runs.
struct NetworkRetryPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<NetworkRetryPopupData> Declared{"Quellmark",
                                                                                       "NetworkRetryPopupData"};
    std::string Message;
    Engine::Callback<void()> OnRetry;
    Engine::Callback<void()> OnCancel;
    bool ShowCancel = false;
    // Empty keeps the cancel button's own caption.
    std::string CancelLabel;
};

class NetworkRetryPopupView final : public Engine::TemplateBound<NetworkRetryPopupView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<NetworkRetryPopupView>& list);

    void SetMessage(std::string text);
    void SetCancelVisible(bool visible);
    void SetCancelLabel(const std::string& label);
    // The title and the two captions, which the scene names by key.
    void SetCaptions(const std::string& title, const std::string& retry, const std::string& cancel);
    void SetRetryListener(Engine::Callback<void()> callback);
    void SetCancelListener(Engine::Callback<void()> callback);
    void RemoveListeners();
    void Show();
    void Hide();

    const Engine::Handle<Engine::Ui::Button>& RetryButton() const { return _retryButton; }
    const Engine::Handle<Engine::Ui::Button>& CancelButton() const { return _cancelButton; }

private:
    void OnRetryClicked();
    void OnCancelClicked();
    Engine::Handle<Engine::SceneObject> Panel() const;

    Engine::Handle<Engine::Ui::Label> _messageText;
    Engine::Handle<Engine::Ui::Button> _retryButton;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Callback<void()> _retryCallback;
    Engine::Callback<void()> _cancelCallback;
};

// Asks the player to retry a server call that kept failing, on behalf of start-up.
class NetworkRetryPopupPresenter final : public Tavrik::UiService::UiPresenter<NetworkRetryPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NetworkRetryPopupPresenter> Declared{
        "Quellmark", "NetworkRetryPopupPresenter"};

    NetworkRetryPopupPresenter() = default;
    NetworkRetryPopupPresenter(const NetworkRetryPopupPresenter&) = default;

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    NetworkRetryPopupView* View();
    void Retry();
    void Cancel();

    Engine::Handle<NetworkRetryPopupView> _view;
};

} // namespace Quellmark
