#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/shop/firstpurchase/ui/FirstPurchasePopupView.h"

#include <memory>

namespace Quellmark {
struct BeginnerPackageStateChangedMessage;
struct FirstPurchaseStateChangedMessage;
namespace Contracts {
class IFirstPurchaseService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class BeginnerPackageSection;

// The lobby popup of the first-purchase reward: what any first purchase unlocks and its claim, which
// gives the currencies and units at once and then shows each unit in its acquire popup. Below it the
// first beginner package sells itself and pays its days, as in the beginner package popup.
class FirstPurchasePopupPresenter final : public Tavrik::UiService::ViewPresenter<FirstPurchasePopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<FirstPurchasePopupPresenter> Declared{
        "Quellmark.Ui", "FirstPurchasePopupPresenter"};

    FirstPurchasePopupPresenter() = default;
    FirstPurchasePopupPresenter(const FirstPurchasePopupPresenter& other);

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void OnCloseClicked();
    void OnFirstPurchaseClaimClicked();
    void OnFirstPurchaseStateChanged(const FirstPurchaseStateChangedMessage& message);
    void ShowBeginnerPackage();
    void OnBeginnerActionClicked();
    void OnBeginnerStateChanged(const BeginnerPackageStateChangedMessage& message);
    void RefreshFirstPurchase();
    void ShowRewards();

    std::shared_ptr<Contracts::IFirstPurchaseService> _firstPurchase;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _messageBroker;
    std::shared_ptr<ILocalizationService> _localization;
    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    // The first unlocked beginner package; none without one.
    std::shared_ptr<BeginnerPackageSection> _beginner;
};

} // namespace Quellmark::Ui
