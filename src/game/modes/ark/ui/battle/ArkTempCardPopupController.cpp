/*
 * Opens the card popup when a selection request arrives, and once at construction for an offer
 * already pending. Both paths go through TryOpenPopup, which checks the service's pending list and
 * the popup's visibility, so a request while the popup is up does nothing. Dispose, called
 * directly or by the destructor, ends the subscription and closes a visible popup.
 */
#include "game/modes/ark/ui/battle/ArkTempCardPopupController.h"

#include "framework/services/IMessageBrokerService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/data/messages/SkillMessages.h"
#include "game/modes/ark/battle/IArkTempCardService.h"
#include "game/modes/ark/ui/battle/ArkTempCardPopupPresenter.h"

namespace Quellmark::Ui {

ArkTempCardPopupController::ArkTempCardPopupController(
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> messageBroker,
    std::shared_ptr<Tavrik::UiService::IUiService> uiService)
    : _messageBroker(std::move(messageBroker))
    , _uiService(std::move(uiService))
    , _tempCardService(Tavrik::Services::MainInstaller::ResolveOrNull<Modes::IArkTempCardService>())
{
    if (_messageBroker)
        _messageBroker->Subscribe<ArkTempCardSelectionRequestedMessage>(
            {this, &ArkTempCardPopupController::OnSelectionRequested});
    // An offer made before the HUD opened is shown at once.
    TryOpenPopup();
}

ArkTempCardPopupController::~ArkTempCardPopupController()
{
    Dispose();
}

void ArkTempCardPopupController::TryOpenPopup()
{
    if (!_tempCardService || !_uiService || _tempCardService->PendingCandidateCardIds().empty() ||
        _uiService->IsVisible<ArkTempCardPopupPresenter>())
        return;
    _uiService->OpenUiAsync<ArkTempCardPopupPresenter>();
}

// The message's content is unused, since the pending list alone tells whether there is an offer.
void ArkTempCardPopupController::OnSelectionRequested(const ArkTempCardSelectionRequestedMessage&)
{
    if (!_disposed)
        TryOpenPopup();
}

void ArkTempCardPopupController::Dispose()
{
    if (_disposed)
        return;
    // Set before the calls below, so a request or a second Dispose arriving during them finds the
    // controller already disposed.
    _disposed = true;
    if (_messageBroker)
        _messageBroker->Unsubscribe<ArkTempCardSelectionRequestedMessage>(this);
    if (_uiService && _uiService->IsVisible<ArkTempCardPopupPresenter>())
        _uiService->CloseUi<ArkTempCardPopupPresenter>();
}

} // namespace Quellmark::Ui
