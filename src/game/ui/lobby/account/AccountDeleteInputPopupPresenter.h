#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/lobby/account/AccountDeleteInputPopupView.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class IAccountService;
} // namespace Quellmark

namespace Quellmark::Ui {

// The deletion's typed confirmation: confirm works only while the field holds exactly the keyword,
// and then hands over to the account service, which asks once more before it deletes.
class AccountDeleteInputPopupPresenter final : public Tavrik::UiService::ViewPresenter<AccountDeleteInputPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AccountDeleteInputPopupPresenter> Declared{
        "Quellmark.Ui", "AccountDeleteInputPopupPresenter"};
    static constexpr std::string_view DeleteKeyword = "DELETE";

    AccountDeleteInputPopupPresenter() = default;
    AccountDeleteInputPopupPresenter(const AccountDeleteInputPopupPresenter& other)
        : ViewPresenter(other)
    {}

    // What the field and the buttons call.
    void InputChanged(std::string text);
    void ConfirmClicked();
    void CancelClicked();

    bool IsProcessing() const { return _isProcessing; }

protected:
    void OnOpened() override;

private:
    Engine::Task<> WithdrawAsync();

    std::shared_ptr<IAccountService> _accountService;
    std::shared_ptr<ILocalizationService> _localizationService;
    bool _isProcessing = false;
};

} // namespace Quellmark::Ui
