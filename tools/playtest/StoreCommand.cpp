// store next OUTCOME: the stand-in store does OUTCOME with the next purchase (ask, cancel, fail, pending,
// deferred, double, interrupted); store deliver-deferred: the deferred orders arrive now; store orders:
// prints how many orders wait for their confirmation.

#include "FeatureCommands.h"

#include "engine/core/EnumNames.h"
#include "framework/services/MainInstaller.h"
#include "game/contracts/IIapService.h"
#include "game/shop/store/StandInStoreIapService.h"

#include <fmt/format.h>

#include <map>
#include <string>

namespace Playtest {

namespace {

using Quellmark::Shop::StandInStoreOutcome;

// Each form of the command is tried in turn, and arguments that match none of them end in the
// usage failure.
class StoreCommand final : public IFeatureCommand
{
public:
    void Run(IPlaytestSession& session, std::string_view arguments) override
    {
        // The cast gives null both when nothing is bound and when another store is, so one check
        // covers the two cases. The variable bound stays in scope because store is only a raw
        // pointer into it.
        auto bound = Tavrik::Services::MainInstaller::ResolveOrNull<Quellmark::Contracts::IIapService>();
        auto* store = dynamic_cast<Quellmark::Shop::StandInStoreIapService*>(bound.get());
        if (!store)
            throw ScriptFailure("store: the stand-in store is not bound");
        if (arguments == "deliver-deferred")
        {
            store->DeliverDeferredAsync();
            // Lets half a second of the session's time pass before the next script line, so that
            // the game has frames in which to handle the delivered orders.
            session.Wait(0.5);
            return;
        }
        if (arguments == "orders")
        {
            session.Print(fmt::format("store: {} orders wait", store->UnconfirmedOrders().size()));
            return;
        }
        // Built once, at the first call that gets this far. The transparent comparison std::less<>
        // lets find take a string_view without making a std::string.
        static const std::map<std::string, StandInStoreOutcome, std::less<>> outcomes{
            {"ask", StandInStoreOutcome::Ask},
            {"cancel", StandInStoreOutcome::Cancel},
            {"fail", StandInStoreOutcome::Fail},
            {"pending", StandInStoreOutcome::Pending},
            {"deferred", StandInStoreOutcome::Deferred},
            {"double", StandInStoreOutcome::DoubleDelivery},
            {"interrupted", StandInStoreOutcome::Interrupted},
        };
        constexpr std::string_view Next = "next ";
        // For "next cancel" the lookup key is "cancel". An unknown word, or nothing after the
        // space, finds no entry and falls through to the usage failure.
        if (arguments.starts_with(Next))
            if (auto outcome = outcomes.find(arguments.substr(Next.size())); outcome != outcomes.end())
            {
                store->ScriptNext(outcome->second);
                return;
            }
        throw ScriptFailure("usage: store next ask|cancel|fail|pending|deferred|double|interrupted, store "
                            "deliver-deferred, store orders");
    }
};

const FeatureCommands::Registrar Registered{"store", std::make_shared<StoreCommand>()};

} // namespace

} // namespace Playtest
