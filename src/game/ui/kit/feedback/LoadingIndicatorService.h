#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/ILoadingIndicatorService.h"

#include <optional>
#include <string>

namespace Engine {
class SceneObject;
}
namespace Engine::Ui {
class Label;
}

namespace Quellmark {

// The spinner popup: the panel that holds the turning spinner, and an optional message under it.
class LoadingSpinnerPopupView final : public Engine::TemplateBound<LoadingSpinnerPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LoadingSpinnerPopupView> Declared{"Quellmark",
                                                                                         "LoadingSpinnerPopupView"};

    static void DescribeReferences(Engine::ReferenceList<LoadingSpinnerPopupView>& list);

    // An empty message hides the label.
    void SetMessage(const std::optional<std::string>& message);
    void Show();
    void Hide();

private:
    Engine::Handle<Engine::SceneObject> _panel;
    Engine::Handle<Engine::SceneObject> _spinner;
    Engine::Handle<Engine::Ui::Label> _messageText;
};

class LoadingSpinnerPopupPresenter final : public Tavrik::UiService::ViewPresenter<LoadingSpinnerPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LoadingSpinnerPopupPresenter> Declared{
        "Quellmark", "LoadingSpinnerPopupPresenter"};

    void SetMessage(std::optional<std::string> message);
    // Hides the panel while another question must be seen, without closing the popup.
    void SetVisualSuspended(bool suspended);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    std::optional<std::string> _pendingMessage;
};

// The counted, blocking loading indicator: the first request opens the spinner, the release of the
// last closes it, so overlapping users need no coordination.
class LoadingIndicatorService final : public Contracts::ILoadingIndicatorService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LoadingIndicatorService> Declared{"Quellmark",
                                                                                         "LoadingIndicatorService"};

    // Throws ArgumentError naming "uiService" without one.
    explicit LoadingIndicatorService(Tavrik::UiService::IUiService* uiService);

    bool IsBlocking() const override { return _count > 0; }
    Engine::Task<> ShowAsync(Engine::CancellationToken cancellation) override;
    void Hide() override;
    void SuspendVisual() override;
    void ResumeVisual() override;

private:
    Engine::Task<> OpenAsync(Engine::CancellationToken cancellation, bool alreadyOpen);
    void PushSuspended();

    Tavrik::UiService::IUiService& _uiService;
    int _count = 0;
    bool _suspended = false;
};

} // namespace Quellmark
