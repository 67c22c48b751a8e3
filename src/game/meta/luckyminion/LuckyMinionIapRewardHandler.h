#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark {

class ILuckyMinionService;
class LuckyMinionShopService;

// Pays the tickets of a completed store purchase of a ticket package, whatever the event window or the
// package's limit say by then: the purchase was taken, so it pays. It counts the purchase against the
// package's limit in the same write as the tickets, so that the two are stored, or lost, together.
class LuckyMinionIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionIapRewardHandler> Declared{
        "Quellmark.LuckyMinion", "LuckyMinionIapRewardHandler"};
    LuckyMinionIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                ILuckyMinionService& luckyMinion, LuckyMinionShopService& shop);

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    ILuckyMinionService& _luckyMinion;
    LuckyMinionShopService& _shop;
};

} // namespace Quellmark
