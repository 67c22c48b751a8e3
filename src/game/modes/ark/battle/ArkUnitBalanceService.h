#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IArkUnitBalanceService.h"
#include "game/data/configs/ArkBattleConfigs.h"

#include <string_view>
#include <unordered_map>

namespace Quellmark::Contracts {
class IArkCardEffectContext;
} // namespace Quellmark::Contracts

namespace Quellmark::Modes {

// The Ark season's unit and sub-skill numbers laid over the normal rows while the run state is on, and
// the cards' sub-skill overrides over those.
class ArkUnitBalanceService final : public Contracts::IArkUnitBalanceService
{
public:
    static constexpr std::string_view LogTag = "[Ark]";

    ArkUnitBalanceService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                          const Contracts::IArkSessionState& session, const Contracts::IArkCardEffectContext& cards);

    UnitConfig Apply(const UnitConfig& config) const override;
    UnitSubSkillConfig Apply(const UnitSubSkillConfig& config) const override;

private:
    const Contracts::IArkSessionState& _session;
    const Contracts::IArkCardEffectContext& _cards;
    std::unordered_map<std::int32_t, ArkUnitConfig> _units;
    std::unordered_map<std::int32_t, ArkUnitSubSkillConfig> _subSkills;
};

} // namespace Quellmark::Modes
