#pragma once

#include "game/contracts/GameForward.h"
#include "game/contracts/ISkinEffectService.h"
#include "game/contracts/ISkinSkillEffectService.h"

namespace Quellmark {

// The skins' collection bonus as an Ark run sees it: no hit points and no damage while the run is
// on; the totals and contributions stay the skins' own for the screens.
class ArkBlockedSkinEffectService final : public Contracts::ISkinEffectService
{
public:
    ArkBlockedSkinEffectService(Contracts::ISkinEffectService& inner, const Contracts::IArkSessionState& ark);

    Contracts::SkinEffectTotals GetTotals(Data::Skins::SkinSlotType slot) override;
    const std::vector<Contracts::SkinEffectContribution>& GetContributions(Data::Skins::SkinSlotType slot) override;
    float GetBunkerHpFlat() override;
    float GetSkinDamageMultiplier() override;

private:
    Contracts::ISkinEffectService& _inner;
    const Contracts::IArkSessionState& _ark;
};

// The skin skills as an Ark run sees them: they add nothing to a skill while the run is on.
class ArkBlockedSkinSkillEffectService final : public Contracts::ISkinSkillEffectService
{
public:
    ArkBlockedSkinSkillEffectService(Contracts::ISkinSkillEffectService& inner, const Contracts::IArkSessionState& ark);

    void ApplyTo(Contracts::SkillResearchBonus& bonus, std::int32_t skillConfigId) override;
    std::optional<Contracts::SkinSkillEffectResolved> TryResolve(std::string_view groupKey,
                                                                 std::int32_t rank) const override;
    const std::vector<Contracts::SkinSkillEffectResolved>& GetActiveEffects() override;

private:
    Contracts::ISkinSkillEffectService& _inner;
    const Contracts::IArkSessionState& _ark;
};

} // namespace Quellmark
