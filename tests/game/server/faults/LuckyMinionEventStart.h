#pragma once

#include "game/meta/luckyminion/LuckyMinionService.h"
#include "game/server/faults/FaultWorld.h"

#include <memory>
#include <string>

namespace Testing::Faults {

// The Lucky Minion event as one start of the game makes it, over that start's store, server, granter
// and red dots; the call that plays it hands in its own clock, draws, reminders and preferences.
inline std::shared_ptr<Quellmark::LuckyMinionService>
StartLuckyMinionEvent(FaultWorld& world, FaultGame& game, const Tavrik::Services::ITimeService& clock,
                      Tavrik::Services::IRngService& rng, Quellmark::ILocalNotificationGateway& reminders,
                      Engine::IPreferences& preferences)
{
    namespace Paths = Quellmark::Contracts::RedDotPaths;
    for (auto path : {Paths::Lobby_LuckyMinion_Reward, Paths::Lobby_LuckyMinion_SpinSingle,
                      Paths::Lobby_LuckyMinion_SpinMulti, Paths::Lobby_LuckyMinion_Quest})
        game.redDots.RegisterNode(std::string(path));
    auto event = std::make_shared<Quellmark::LuckyMinionService>(Quellmark::LuckyMinionServiceDependencies{
        .ConfigsProvider = &world.Configs(),
        .DataService = &game.stack.Data(),
        .RewardGranter = &game.granter,
        .TimeService = &clock,
        .Rng = &rng,
        .ServerService = &game.stack.Server(),
        .ToastService = &game.toasts,
        .LocalizationService = &game.localization,
        .RedDotService = &game.redDots,
        .MessageBroker = &game.log,
        .PersistGate = &game.stack.Batching(),
        .UserProfile = &game.profile,
        .NotificationGateway = &reminders,
        .Preferences = &preferences,
        .SaveSync = &game.stack.Sync(),
    });
    event->Initialize();
    return event;
}

} // namespace Testing::Faults
