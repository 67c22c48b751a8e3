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
        return configs->TryGetConfig<ArkStageConfig>(StageIdOffset + stageNumber).has_value();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::int32_t ArkStageNumbers::GetTotalStageCount(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    if (!configs)
        return FallbackStageCount;
    try
    {
        const auto count = static_cast<std::int32_t>(configs->GetConfigsList<ArkStageConfig>().size());
        return count > 0 ? count : FallbackStageCount;
    }
    catch (const std::exception&)
    {
        return FallbackStageCount;
    }
}

} // namespace Quellmark::Contracts
