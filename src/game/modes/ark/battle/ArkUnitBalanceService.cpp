/*
 * Lays the season's rows over a normal unit or sub-skill config on request. The constructor
 * indexes both tables by id, and each Apply call then asks the session whether the run state is
 * on, so switching it takes effect at the next call without rebuilding anything. Input configs are
 * never altered; callers get a changed copy or the config as it came.
 */
#include "game/modes/ark/battle/ArkUnitBalanceService.h"

#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/contracts/modes/IArkSessionState.h"
#include "game/modes/ark/battle/ArkBattleRows.h"

namespace Quellmark::Modes {

ArkUnitBalanceService::ArkUnitBalanceService(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                             const Contracts::IArkSessionState& session,
                                             const Contracts::IArkCardEffectContext& cards)
    : _session(session)
    , _cards(cards)
{
    for (auto& row : ArkBattleRows<ArkUnitConfig>(configs))
        _units.emplace(row.Id, std::move(row));
    for (auto& row : ArkBattleRows<ArkUnitSubSkillConfig>(configs))
        _subSkills.emplace(row.Id, std::move(row));
}

UnitConfig ArkUnitBalanceService::Apply(const UnitConfig& config) const
{
    if (!_session.IsActive())
        return config;
    const auto found = _units.find(config.Id);
    return found == _units.end() ? config : ApplyTo(found->second, config);
}

UnitSubSkillConfig ArkUnitBalanceService::Apply(const UnitSubSkillConfig& config) const
{
    if (!_session.IsActive())
        return config;
    const auto found = _subSkills.find(config.Id);
    // Card overrides go on last and apply even when the season has no row for this sub-skill.
    const auto laid = found == _subSkills.end() ? config : ApplyTo(found->second, config);
    return _cards.SubSkillOverrides().ApplyTo(laid);
}

} // namespace Quellmark::Modes
