#pragma once

#include "framework/services/TypeKey.h"
#include "game/data/types/CombatTypes.h"

#include <string_view>

namespace Quellmark::Contracts {

// Which cosmetic effects of the battle the player's effect quality level allows; asked at the moment
// an effect is about to show, so a change of level takes hold at once. No answer changes an outcome.
class IEffectQualityPolicy
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IEffectQualityPolicy> Declared{"Quellmark.Contracts",
                                                                                      "IEffectQualityPolicy"};

    virtual ~IEffectQualityPolicy() = default;

    virtual bool ShouldSpawnHitFlash() const = 0;
    virtual bool ShouldSpawnDissolve() const = 0;
    virtual bool ShouldSpawnCosmeticParticle(std::string_view effectKey) const = 0;
    virtual bool ShouldShowDebuffVfx(DebuffType type) const = 0;
};

} // namespace Quellmark::Contracts
