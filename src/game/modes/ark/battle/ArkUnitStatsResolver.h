#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/battle/UnitStatsResolverDecorator.h"

#include <memory>

namespace Quellmark {

namespace Contracts {
class IArkCardEffectContext;
} // namespace Contracts

// The unit stats in an Ark run: the unit's card modifiers scale them, and the sub-skills its cards grant
// (and the medic's heal, which every Ark run grants) join the ones it has. Outside Ark runs, and for the
// breakdowns and upgrade deltas, the inner resolver answers.
class ArkUnitStatsResolver final : public UnitStatsResolverDecorator
{
public:
    static constexpr std::int32_t MedicUnitConfigId = 5;
    static constexpr std::int32_t MedicArkSubSkillId = 5003;

    ArkUnitStatsResolver(std::shared_ptr<IUnitStatsResolver> inner, const Contracts::IArkSessionState& session,
                         const Contracts::IArkCardEffectContext& cards);

    EffectiveUnitStats Resolve(std::int32_t unitConfigId) override;

private:
    const Contracts::IArkSessionState& _session;
    const Contracts::IArkCardEffectContext& _cards;
};

} // namespace Quellmark
