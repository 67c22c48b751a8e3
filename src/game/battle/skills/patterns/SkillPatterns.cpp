#include "game/battle/skills/patterns/SkillPatterns.h"

#include "game/battle/skills/patterns/AreaPatterns.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/DistinctTargetPatterns.h"
#include "game/battle/skills/patterns/InstantStrikePattern.h"
#include "game/battle/skills/patterns/MultiTargetProjectilePattern.h"
#include "game/battle/skills/patterns/OrbitProjectilePattern.h"
#include "game/battle/skills/patterns/StraightProjectilePattern.h"

namespace Quellmark {

void RegisterSkillPatterns(AttackPatternRegistry& registry, IPrefabPool<CircleAreaVfxFacade>& circleAreaVfxPool,
                           IPrefabPool<ProjectileFacade>& projectilePool)
{
    auto straight = std::make_shared<StraightProjectilePattern>();
    registry.Register(AttackPattern::SlowProjectile, straight);
    registry.Register(AttackPattern::FastProjectile, straight);
    registry.Register(AttackPattern::MeleeRectAoE, std::make_shared<MeleeRectAoEPattern>());
    registry.Register(AttackPattern::BaseCenteredCircleAoE,
                      std::make_shared<BaseCenteredCircleAoEPattern>(circleAreaVfxPool));
    registry.Register(AttackPattern::MultiTargetProjectile, std::make_shared<MultiTargetProjectilePattern>());
    registry.Register(AttackPattern::ConeFire, std::make_shared<ConeFirePattern>());
    registry.Register(AttackPattern::InstantStrike, std::make_shared<InstantStrikePattern>());
    registry.Register(AttackPattern::HomingProjectile, std::make_shared<HomingProjectilePattern>());
    registry.Register(AttackPattern::ChainProjectile, std::make_shared<ChainProjectilePattern>());
    registry.Register(AttackPattern::ArcSplitProjectile, std::make_shared<ArcSplitProjectilePattern>());
    registry.Register(AttackPattern::OrbitProjectile, std::make_shared<OrbitProjectilePattern>(projectilePool));
}

} // namespace Quellmark
