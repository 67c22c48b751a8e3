#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"

#include <memory>

namespace Quellmark {
struct ArkTempCardSelectionRequestedMessage;
}
namespace Quellmark::Modes {
class IArkTempCardService;
}

namespace Quellmark::Ui {

// Held by the Ark HUD while it is open: it opens the temporary card popup whenever the run has an offer
// pending and the popup is not already up, and closes the popup when it is disposed. The queue of
// offers is the temporary card service's; the popup shows the follow-up offers itself.
class ArkTempCardPopupController final
{
public:
    ArkTempCardPopupController(std::shared_ptr<Tavrik::Services::IMessageBrokerService> messageBroker,
                               std::shared_ptr<Tavrik::UiService::IUiService> uiService);
    ~ArkTempCardPopupController();
    ArkTempCardPopupController(const ArkTempCardPopupController&) = delete;
    ArkTempCardPopupController& operator=(const ArkTempCardPopupController&) = delete;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void TryOpenPopup();
    // Only the first call acts.
    void Dispose();

private:
    void OnSelectionRequested(const ArkTempCardSelectionRequestedMessage& message);

    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<Tavrik::UiService::IUiService> _uiService;
    std::shared_ptr<Modes::IArkTempCardService> _tempCardService;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Ui
