/*
 * Checks a stored marker, applies the starting grants from the initial state config, and sets the
 * marker as the last step. Stamina, units, skills and research resets go to their own models or
 * services in turn, and an optional one that is null is passed over. The marker's flag is changed
 * in place on the record loaded at the top, so the closing save names only the record type.
 */
#include "game/data/migrations/NewUserStateInitializer.h"

#include "framework/data/IConfigsProvider.h"
#include "framework/services/IDataService.h"
#include "game/data/commands/WalletCommands.h"
#include "game/data/configs/InitialStateConfigs.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/contracts/ISkillCollectionService.h"
#include "game/data/contracts/IUnitCollectionService.h"
#include "game/data/models/SkillInventoryModel.h"
#include "game/data/models/StaminaModel.h"
#include "game/data/records/AccountRecords.h"

namespace Quellmark {

void NewUserStateInitializer::ApplyIfNeeded(
    const Tavrik::DataExtensions::IConfigsProvider& configsProvider, Tavrik::Services::IDataService& dataService,
    StaminaModel& staminaModel, IUnitCollectionService& unitCollectionService, SkillInventoryModel& skillInventory,
    ISkillCollectionService* skillCollectionService,
    Tavrik::Services::Commands::ICommandService<WalletModel>* walletCommandService,
    const std::function<void()>& logFirstOpen)
{
    const auto marker = dataService.LoadData<NewUserStateData>();
    if (marker->InitialStateApplied)
        return;
    // An empty std::function tests false here; calling it would throw std::bad_function_call and
    // stop the grants.
    if (logFirstOpen)
        logFirstOpen();

    const auto initial = configsProvider.GetConfig<InitialStateConfig>();
    staminaModel.SetInitialStamina(initial.InitialStamina);
    for (const std::int32_t unitId : initial.InitialUnitIds)
    {
        // Ids of 0 or less in the list unlock nothing.
        if (unitId > 0)
            unitCollectionService.ForceUnlockUnit(unitId);
    }
    for (const std::int32_t skillConfigId : initial.InitialSkillIds)
    {
        // An id without a skill row is skipped, and the remaining skills are still granted.
        const auto row = configsProvider.TryGetConfig<SkillConfig>(skillConfigId);
        if (!row)
            continue;
        // The inventory and the collection both take the id from ToSkillId, not the config id used
        // for the lookup.
        skillInventory.UpdateSlot(row->ToSkillId(), 1, 0.0f, 0.0f);
        if (skillCollectionService)
            skillCollectionService->UnlockSkill(row->ToSkillId());
    }
    if (walletCommandService && initial.InitialResearchReset > 0)
        walletCommandService->ExecuteCommand(AddResearchResetCommand{.Amount = initial.InitialResearchReset});

    marker->InitialStateApplied = true;
    dataService.SaveData<NewUserStateData>();
}

} // namespace Quellmark
