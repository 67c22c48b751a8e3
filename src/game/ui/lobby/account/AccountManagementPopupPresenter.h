#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/account/IAccountService.h"
#include "game/ui/lobby/account/AccountManagementPopupView.h"

#include <memory>

namespace Quellmark::Ui {

// The account popup behind the settings' account button: links Apple or Google, or switches to the
// account linked to one, and leads to the deletion. The account service does the work and tells the
// player how it went; this popup only guards against a second tap while one runs.
class AccountManagementPopupPresenter final : public Tavrik::UiService::ViewPresenter<AccountManagementPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AccountManagementPopupPresenter> Declared{
        "Quellmark.Ui", "AccountManagementPopupPresenter"};

    AccountManagementPopupPresenter() = default;
    AccountManagementPopupPresenter(const AccountManagementPopupPresenter& other)
        : ViewPresenter(other)
    {}

    // What the buttons call.
    void AppleClicked();
    void GoogleClicked();
    void DeleteClicked();
    void CloseClicked();

    // The link's conflict callback: shows both saves and answers the player's choice.
    Engine::Task<AccountDataChoice> ShowComparisonPopupAsync(Server::AccountPlatformLoginData platformData);

    bool IsProcessing() const { return _isProcessing; }

protected:
    void OnOpened() override;

private:
    void RefreshRows();
    Engine::Task<> RunPlatformAsync(AccountPlatform platform);

    std::shared_ptr<IAccountService> _accountService;
    std::shared_ptr<ILocalizationService> _localizationService;
    bool _isProcessing = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Quellmark::Ui
