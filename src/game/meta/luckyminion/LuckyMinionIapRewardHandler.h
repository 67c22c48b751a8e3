#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/shop/IIapCatalog.h"

namespace Quellmark {

class ILuckyMinionService;

// Pays the tickets of a completed store purchase of a ticket package, whatever the event window or the
// package's limit say by then: the purchase was taken, so it pays.
class LuckyMinionIapRewardHandler final : public Contracts::IIapRewardHandler
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<LuckyMinionIapRewardHandler> Declared{
        "Quellmark.LuckyMinion", "LuckyMinionIapRewardHandler"};
    LuckyMinionIapRewardHandler(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                ILuckyMinionService& luckyMinion);

    Engine::Task<bool> HandleAsync(IapProductConfig config) override;

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    ILuckyMinionService& _luckyMinion;
};

} // namespace Quellmark
