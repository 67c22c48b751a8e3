#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/ICurrencyChargeNavigator.h"

#include <string_view>
#include <utility>

namespace Quellmark {

// The guide that a refused purchase opens instead of a toast: it asks whether the player wants more of
// the missing currency, and on yes closes what lies over the lobby and sends the player to the shop
// section that sells it.
class CurrencyChargeNavigator final : public Contracts::ICurrencyChargeNavigator
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<CurrencyChargeNavigator> Declared{"Quellmark",
                                                                                         "CurrencyChargeNavigator"};
    // The lobby's screen by its declared name: the lobby lies above this floor.
    static constexpr std::string_view LobbyPresenterTypeName = "Quellmark.Ui.LobbyPresenter";

    CurrencyChargeNavigator(Tavrik::UiService::IUiService& ui, Tavrik::Services::IMessageBrokerService& messageBroker,
                            const ILocalizationService& localization);

    void ShowInsufficientGuide(ShopSectionKind currency) override;

    // The title and message keys of a currency's guide; any kind but gold and gems reads as stones.
    static std::pair<std::string_view, std::string_view> ResolveKeys(ShopSectionKind currency);

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnChargeConfirmed(ShopSectionKind currency);
    void CloseAllPopupsExceptLobby();

    Engine::LifetimeToken _lifetime;
    Tavrik::UiService::IUiService& _ui;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const ILocalizationService& _localization;
};

} // namespace Quellmark
