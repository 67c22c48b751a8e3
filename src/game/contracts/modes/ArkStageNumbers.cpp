/*
 * Answers both questions from the stage table and turns a missing store or a thrown std::exception
 * into a plain fallback value, so callers need no error handling of their own.
 */
#include "game/contracts/modes/ArkStageNumbers.h"

#include "framework/data/IConfigsProvider.h"
#include "game/data/configs/ArkBattleConfigs.h"

namespace Quellmark::Contracts {

bool ArkStageNumbers::HasStage(const Tavrik::DataExtensions::IConfigsProvider* configs, std::int32_t stageNumber)
{
    if (!configs)
        return false;
    try
    {
        // Takes either form: 12 and 6012 both look up row 6012.
        return configs->TryGetConfig<ArkStageConfig>(ToStageConfigId(stageNumber)).has_value();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::int32_t ArkStageNumbers::GetTotalStageCount(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    if (!configs)
        return FallbackTotalStageCount;
    try
    {
        const auto count = static_cast<std::int32_t>(configs->GetConfigsList<ArkStageConfig>().size());
        // Counts rows, so a gap in the numbering makes this lower than the highest stage number.
        return count > 0 ? count : FallbackTotalStageCount;
    }
    catch (const std::exception&)
    {
        return FallbackTotalStageCount;
    }
}

} // namespace Quellmark::Contracts
