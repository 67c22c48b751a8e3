/*
 * Builds the attack pattern objects and puts each into the registry under its pattern key, as a
 * shared pointer. Patterns that draw from a pool or lean on a battle-wide service get it here
 * through the constructor; the rest are built with no arguments. The services given here are
 * passed on by reference or pointer, with no transfer of ownership.
 */
#include "game/battle/skills/patterns/SkillPatterns.h"

#include "game/battle/skills/patterns/AreaPatterns.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/DistinctTargetPatterns.h"
#include "game/battle/skills/patterns/InstantStrikePattern.h"
#include "game/battle/skills/patterns/MultiTargetProjectilePattern.h"
#include "game/battle/skills/patterns/OrbitProjectilePattern.h"
#include "game/battle/skills/patterns/PiercingLaserPattern.h"
#include "game/battle/skills/patterns/RotatingLaserPattern.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"
#include "game/battle/skills/patterns/StrikePatterns.h"

namespace Quellmark {

void RegisterSkillPatterns(AttackPatternRegistry& registry, const SkillPatternServices& services)
{
    // One object serves both speeds, since the speed comes from the skill's row at each firing and
    // the object's only member is a target buffer used within a firing.
    auto straight = std::make_shared<StraightProjectilePattern>();
    registry.Register(AttackPattern::SlowProjectile, straight);
    registry.Register(AttackPattern::FastProjectile, straight);
    registry.Register(AttackPattern::MeleeRectAoE, std::make_shared<MeleeRectAoEPattern>());
    registry.Register(AttackPattern::BaseCenteredCircleAoE,
                      std::make_shared<BaseCenteredCircleAoEPattern>(services.CircleAreaVfxPool));
    registry.Register(AttackPattern::MultiTargetProjectile, std::make_shared<MultiTargetProjectilePattern>());
    registry.Register(AttackPattern::ConeFire, std::make_shared<ConeFirePattern>());
    registry.Register(AttackPattern::InstantStrike, std::make_shared<InstantStrikePattern>());
    registry.Register(AttackPattern::ExpandingCircleAoE,
                      std::make_shared<ExpandingCircleAoEPattern>(services.ExpandingAoEs));
    // The first two services may be null, as their defaults in the services record are. The pool
    // is held there by reference, so its address is never null.
    registry.Register(AttackPattern::PiercingLaser,
                      std::make_shared<PiercingLaserPattern>(services.LaserVfx, services.Vfx, &services.LaserPool));
    registry.Register(AttackPattern::MeteorShower, std::make_shared<MeteorShowerPattern>());
    registry.Register(AttackPattern::LightningStorm, std::make_shared<LightningStormPattern>());
    registry.Register(AttackPattern::HomingProjectile, std::make_shared<HomingProjectilePattern>());
    registry.Register(AttackPattern::ChainProjectile, std::make_shared<ChainProjectilePattern>());
    registry.Register(AttackPattern::ArcSplitProjectile, std::make_shared<ArcSplitProjectilePattern>());
    registry.Register(AttackPattern::Mine, std::make_shared<MinePattern>());
    registry.Register(AttackPattern::SnowballZone, std::make_shared<SnowballZonePattern>());
    registry.Register(AttackPattern::OrbitProjectile,
                      std::make_shared<OrbitProjectilePattern>(services.ProjectilePool));
    // The pattern stores both pools as references, so they must outlive it. The projectile pool
    // also serves the orbit pattern and the laser pool the piercing laser.
    registry.Register(AttackPattern::RotatingLaser,
                      std::make_shared<RotatingLaserPattern>(services.ProjectilePool, services.LaserPool));
}

} // namespace Quellmark
