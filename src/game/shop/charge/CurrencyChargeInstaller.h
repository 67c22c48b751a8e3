#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

// What the not-enough-currency guide's installer is given by the composition root.
struct CurrencyChargeInstallerDependencies
{
    Contracts::ServiceBinder& Binder;
    Tavrik::Services::IMessageBrokerService& MessageBroker;
};

// Binds the guide that a refused purchase opens, before the services that refuse. A game built without
// the UI service has no guide: those services then show their toast.
class CurrencyChargeInstaller final
{
public:
    static void Install(const CurrencyChargeInstallerDependencies& context);
};

} // namespace Quellmark
