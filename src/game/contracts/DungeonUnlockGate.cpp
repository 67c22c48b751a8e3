/*
 * Answers from the settings rows whether an account level opens the Horde, the Ark or either. The
 * two level getters read the rows and supply the fallbacks; the other methods build on them and
 * keep no state, so each call asks the configs provider afresh.
 */
#include "game/contracts/DungeonUnlockGate.h"

#include "framework/data/IConfigsProvider.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/configs/HordeConfigs.h"

namespace Quellmark::Contracts {

std::int32_t DungeonUnlockGate::GetHordeUnlockLevel(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    auto row = configs ? configs->TryGetConfig<HordeSettingsConfig>() : std::nullopt;
    return row ? row->UnlockCondition : 0;
}

std::int32_t DungeonUnlockGate::GetArkUnlockLevel(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    auto row = configs ? configs->TryGetConfig<ArkSettingsConfig>() : std::nullopt;
    return row ? row->UnlockPlayerLevel : FallbackArkUnlockLevel;
}

bool DungeonUnlockGate::IsHordeUnlocked(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                        std::int32_t accountLevel)
{
    auto level = GetHordeUnlockLevel(configs);
    // A level below 1 asks for nothing, so a missing row, read as 0, opens the Horde to every
    // account.
    return level < 1 || accountLevel >= level;
}

bool DungeonUnlockGate::IsArkUnlocked(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                      std::int32_t accountLevel)
{
    return accountLevel >= GetArkUnlockLevel(configs);
}

bool DungeonUnlockGate::IsAnyUnlocked(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                      std::int32_t accountLevel)
{
    return IsHordeUnlocked(configs, accountLevel) || IsArkUnlocked(configs, accountLevel);
}

std::int32_t DungeonUnlockGate::GetMinUnlockLevel(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    auto horde = GetHordeUnlockLevel(configs);
    auto ark = GetArkUnlockLevel(configs);
    // With the Ark at 10, a Horde level of 5 gives 5 and one of 12 gives 10; a Horde level of 0
    // also gives 10, since 0 is no level to compare.
    return horde > 0 && horde < ark ? horde : ark;
}

} // namespace Quellmark::Contracts
