#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupPresenter.h"
#include "game/ui/kit/popups/CommonMessagePopupView.h"

#include <string>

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

// The common message dialog under the retry question's names: its confirm button is the retry button.
class NetworkRetryPopupView final : public CommonMessagePopupView
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NetworkRetryPopupView> Declared{"Quellmark",
                                                                                       "NetworkRetryPopupView"};

    static void DescribeReferences(Engine::ReferenceList<NetworkRetryPopupView>& list);

    // Empty keeps the cancel button's own caption.
    void SetCancelLabel(std::string label) { SetCancelText(std::move(label)); }
    void SetRetryListener(Engine::Callback<void()> callback) { SetConfirmListener(std::move(callback)); }

    const Engine::Handle<Engine::Ui::Button>& RetryButton() const { return ConfirmButton(); }
};

// Asks the player to retry a server call that kept failing, on behalf of start-up.
class NetworkRetryPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<NetworkRetryPopupView, NetworkRetryPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<NetworkRetryPopupPresenter> Declared{
        "Quellmark", "NetworkRetryPopupPresenter"};

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    // The retry question as the common message popup asks it.
    CommonMessagePopupData Question() const;
    void Retry();
    void Cancel();
};

} // namespace Quellmark
