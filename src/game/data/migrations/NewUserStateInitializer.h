#pragma once

#include "framework/FrameworkForward.h"
#include "framework/services/Commands/ICommandService.h"

#include <functional>

namespace Quellmark {

class ISkillCollectionService;
class IUnitCollectionService;
class SkillInventoryModel;
class StaminaModel;
class WalletModel;

// Gives a new account its starting stamina, units, skills and research resets once, and marks the
// account so that a later start grants nothing again. Runs last in the composition, after every service
// is bound. A failure leaves the mark unset, so the next start grants again; what is owned stays owned.
class NewUserStateInitializer final
{
public:
    NewUserStateInitializer() = delete;

    // The skill collection, the wallet's commands and the first-open analytics event may be absent.
    static void ApplyIfNeeded(const Tavrik::DataExtensions::IConfigsProvider& configsProvider,
                              Tavrik::Services::IDataService& dataService, StaminaModel& staminaModel,
                              IUnitCollectionService& unitCollectionService, SkillInventoryModel& skillInventory,
                              ISkillCollectionService* skillCollectionService,
                              Tavrik::Services::Commands::ICommandService<WalletModel>* walletCommandService,
                              const std::function<void()>& logFirstOpen);
};

} // namespace Quellmark
