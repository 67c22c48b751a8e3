#pragma once

#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/modes/ark/battle/ArkCardEffectRegistry.h"

#include <memory>
#include <unordered_map>

namespace Quellmark::Modes {

// The Ark run's card effects turned into the answers that the bunker weapon, the unit stats and the
// sub-skill rows read. A rebuild runs whole in one call, so a reader never sees half of one.
class ArkCardEffectContext final : public Contracts::IArkCardEffectContext
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkCardEffectContext> Declared{"Quellmark.Modes",
                                                                                      "ArkCardEffectContext"};

    explicit ArkCardEffectContext(std::shared_ptr<const ArkCardEffectRegistry> registry);

    const Contracts::BunkerAttackModifiers& Bunker() const override { return _bunker; }
    const UnitCommonModifiers& GetUnitCommon(std::int32_t unitId) const override;
    const tsl::ordered_set<std::int32_t>& GetGrantedSubSkills(std::int32_t unitId) const override;
    const Contracts::ArkSubSkillOverrides& SubSkillOverrides() const override { return *_overrides; }
    void RebuildFrom(const std::vector<ArkActiveCardEffect>& effects) override;
    void Clear() override;

private:
    std::shared_ptr<const ArkCardEffectRegistry> _registry;
    Contracts::BunkerAttackModifiers _bunker;
    std::unordered_map<std::int32_t, UnitCommonModifiers> _units;
    std::unordered_map<std::int32_t, tsl::ordered_set<std::int32_t>> _grantedSubSkills;
    std::shared_ptr<const Contracts::ArkSubSkillOverrides> _overrides;
};

} // namespace Quellmark::Modes
