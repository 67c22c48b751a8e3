#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/UiPresenter.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quellmark {
class IAccountService;
class ILocalizationService;
} // namespace Quellmark

namespace Quellmark::Ui {

class AccountDeleteInputPopupView;

// The deletion's typed confirmation: confirm works only while the field holds exactly the keyword,
// and then hands over to the account service, which asks once more before it deletes.
class AccountDeleteInputPopupPresenter final : public Tavrik::UiService::UiPresenter<>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AccountDeleteInputPopupPresenter> Declared{
        "Quellmark.Ui", "AccountDeleteInputPopupPresenter"};
    static constexpr std::string_view DeleteKeyword = "DELETE";

    AccountDeleteInputPopupPresenter() = default;
    AccountDeleteInputPopupPresenter(const AccountDeleteInputPopupPresenter& other)
        : UiPresenter(other)
    {}

    // What the field and the buttons call.
    void InputChanged(std::string text);
    void ConfirmClicked();
    void CancelClicked();

    bool IsProcessing() const { return _isProcessing; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    AccountDeleteInputPopupView* View();
    Engine::Task<> WithdrawAsync();

    Engine::Handle<AccountDeleteInputPopupView> _view;
    std::shared_ptr<IAccountService> _accountService;
    std::shared_ptr<ILocalizationService> _localizationService;
    bool _isProcessing = false;
};

} // namespace Quellmark::Ui
