#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/meta/account/IAccountService.h"
#include "game/ui/lobby/account/AccountDataComparisonPopupView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quellmark::Ui {

// Both saves of a link that meets a platform account with a save of its own, and where the answer goes.
struct AccountDataComparisonPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<AccountDataComparisonPopupData> Declared{
        "Quellmark.Ui", "AccountDataComparisonPopupData"};

    std::int32_t GuestLevel = 0;
    std::int32_t GuestGold = 0;
    std::int32_t GuestGem = 0;
    std::int32_t GuestStage = 0;
    // "yyyy-MM-ddTHH:mm:ss".
    std::string GuestLastSaveTime;
    std::int32_t PlatformLevel = 0;
    std::int32_t PlatformGold = 0;
    std::int32_t PlatformGem = 0;
    std::int32_t PlatformStage = 0;
    // As the server sent it.
    std::string PlatformLastSaveTime;
    Engine::Callback<void(AccountDataChoice)> OnChoice;
};

// The choice between keeping this device's data (and linking, which overwrites the platform
// account's) and moving to the platform account's save. It reports once per opening: the first
// choice wins, and closing without one reports Cancel.
class AccountDataComparisonPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<AccountDataComparisonPopupView, AccountDataComparisonPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AccountDataComparisonPopupPresenter> Declared{
        "Quellmark.Ui", "AccountDataComparisonPopupPresenter"};

    AccountDataComparisonPopupPresenter() = default;
    AccountDataComparisonPopupPresenter(const AccountDataComparisonPopupPresenter& other)
        : ViewPresenter(other)
    {}

    // What the buttons call.
    void UseGuest();
    void UsePlatform();

    // "-" for none, "yy.MM.dd" for a date, anything else as it came.
    static std::string FormatSaveTime(const std::string& text);

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void Report(AccountDataChoice choice);

    std::shared_ptr<ILocalizationService> _localizationService;
    bool _choiceMade = false;
};

} // namespace Quellmark::Ui
