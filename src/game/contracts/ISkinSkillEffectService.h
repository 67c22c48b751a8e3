#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/SkillResearchBonus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark::Contracts {

// One skin skill row evaluated at one rank of its body skin group.
struct SkinSkillEffectResolved
{
    std::string GroupKey;
    std::int32_t Rank = 0;
    std::int32_t TargetSkillId = 0;
    float ValueA = 0;
    float ValueB = 0;
    float ValueC = 0;
    std::string NameKey;
    std::string DescriptionKey;
};

// The skin skills: owned body skin groups modify one battle skill each, more strongly at higher
// ranks, composed onto the skill's research bonus.
class ISkinSkillEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ISkinSkillEffectService> Declared{"Quellmark.Contracts",
                                                                                         "ISkinSkillEffectService"};

    virtual ~ISkinSkillEffectService() = default;

    // Folds every active skin skill aimed at the skill (element × 100 + grade) into the bonus.
    virtual void ApplyTo(SkillResearchBonus& bonus, std::int32_t skillConfigId) = 0;
    // The group's first skin skill at the rank, owned or not.
    virtual std::optional<SkinSkillEffectResolved> TryResolve(std::string_view groupKey, std::int32_t rank) const = 0;
    // Ordered by group key.
    virtual const std::vector<SkinSkillEffectResolved>& GetActiveEffects() = 0;
};

} // namespace Quellmark::Contracts
