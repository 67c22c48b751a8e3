#pragma once

#include "framework/FrameworkForward.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/modes/ark/battle/ArkCardEffectAccumulators.h"

#include <tsl/ordered_set.h>

#include <string_view>

namespace Quellmark::Modes {

// The rule book of the Ark card effects: what each effect kind does to the bunker's weapon, to a unit,
// to the sub-skills a unit has, or to the parameters of a sub-skill.
class ArkCardEffectRegistry final
{
public:
    static constexpr float PercentDivisor = 100.0f;
    static constexpr std::int32_t SubSkillGrantBandMin = 50;
    static constexpr std::int32_t SubSkillGrantBandMax = 59;
    static constexpr std::int32_t UnitSpecificBandMin = 200;
    static constexpr std::int32_t UnitSpecificBandMax = 1299;
    static constexpr std::int32_t UnitSpecificBandSize = 100;
    static constexpr std::int32_t SubSkillOverrideSubBandMax = 49;
    static constexpr std::string_view LogTag = "[Ark]";

    explicit ArkCardEffectRegistry(const Tavrik::DataExtensions::IConfigsProvider& configs);

    static bool IsSubSkillGrant(ArkCardEffectType type);
    static bool IsSubSkillOverride(ArkCardEffectType type);

    static void ApplyBunker(BunkerModifierAccumulator& bunker, ArkCardEffectType type, float value);
    static void ApplyUnitCommon(UnitCommonAccumulator& unit, ArkCardEffectType type, float value);
    // Grants the sub-skill named by the value when its row exists.
    void ApplyUnitSubSkillGrant(tsl::ordered_set<std::int32_t>& granted, ArkCardEffectType type, float value) const;
    static void ApplyUnitSubSkillOverride(ArkSubSkillOverrideAccumulator& overrides, ArkCardEffectType type,
                                          float value);

private:
    const Tavrik::DataExtensions::IConfigsProvider& _configs;
};

} // namespace Quellmark::Modes
