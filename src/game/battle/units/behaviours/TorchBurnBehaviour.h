#pragma once

#include "engine/core/Vector2.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/battle/units/IUnitSkillEngine.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark {

struct BurnTickAttackState;
struct DamagePayload;
struct EffectiveUnitStats;

// The torch's cast: its flame thrower sprays one flame (three with the spread sub-skill) at a target.
// The cast's damage is split into ticks over the flame's life, dealt to every enemy inside the flames,
// and every tick burns them again. The ticks live on the unit and advance with `Tick`.
class TorchBurnBehaviour final : public IUnitSkillBehaviour
{
public:
    static constexpr float BurnReapplyDuration = 3;
    static constexpr float BurnReapplyValue = 0.03f;
    static constexpr float DozIreFireVfxBaseLength = 5;
    static constexpr float VfxYForwardCorrectionDeg = 90;
    static constexpr float DozIreFireFallbackCapsuleLength = 4;
    static constexpr float DozIreFireFallbackCapsuleRadius = 1;
    static constexpr float DozIreFireTickInterval = 0.2f;
    static constexpr float MinDozIreFireTickInterval = 0.05f;
    static constexpr float BurnAttackDurationMultiplier = 2;
    static constexpr float TorchTripleFlameSideAngleFallbackDeg = 45;
    static constexpr std::int32_t TorchTripleFlameCountFallback = 3;

    struct Capsule
    {
        float Length = 0;
        float Radius = 0;
    };
    struct Spread
    {
        std::int32_t FlameCount = 1;
        float SpreadDeg = 0;
    };
    struct Segment
    {
        Engine::Vector2 Start;
        Engine::Vector2 End;
    };

    TorchBurnBehaviour(IUnitSkillEngine& engine, UnitHitServices hits, Contracts::IDebuffService* debuffs,
                       Contracts::IVfxService* vfx);
    ~TorchBurnBehaviour() override;

    UnitSkillType Type() const override { return UnitSkillType::BurnDamageAndReapply; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    void Tick(ActiveUnit& unit, float deltaTime);

    Capsule ResolveDozIreFireCapsule() const;
    float ComputeAttackActionSpeed(const ActiveUnit& unit) const;
    Spread ResolveBurnFlameSpread(const EffectiveUnitStats& stats) const;
    static Segment GetCapsuleEndpoints(Engine::Vector2 origin, Engine::Vector2 forward, float length, float radius);
    void StartBurnTickAttack(ActiveUnit& unit, float capRadius, const DamagePayload& basePayload,
                             std::int32_t totalDamage, float burnDuration, std::optional<ElementType> unitElement,
                             float attackDuration, float attackSpeed);
    static float GetBurnTickInterval(const ActiveUnit& unit, float attackSpeed);

private:
    Engine::Handle<EnemyFacade> SelectTarget(const ActiveUnit& unit, Engine::Vector2 origin, float range) const;
    void ApplyNextTick(ActiveUnit& unit);
    static void EndBurn(ActiveUnit& unit);
    void ApplyBurnTickOnce(ActiveUnit& unit, const BurnTickAttackState& state);
    void ApplyBurnTickToEnemy(const ActiveUnit& unit, const BurnTickAttackState& state,
                              const Engine::Handle<EnemyFacade>& enemy);
    // The tick of `_burnTickUnit` and `_burnTickState` on one enemy of a flame; the deduped form skips
    // an enemy that another flame of the same tick has reached.
    void ApplyBurnTickToCurrentEnemy(const Engine::Handle<EnemyFacade>& enemy);
    void ApplyBurnTickToCurrentEnemyDeduped(const Engine::Handle<EnemyFacade>& enemy);

    IUnitSkillEngine& _engine;
    UnitHitServices _hits;
    Contracts::IDebuffService* _debuffs;
    Contracts::IVfxService* _vfx;
    // The enemies that one tick has already reached through another flame; a tick reaches few.
    std::vector<const void*> _burnTickDedupe;
    // The copies that the ticks work on, one a tick under way (a hit may start another unit's tick), kept
    // with their lists' storage from tick to tick.
    std::list<BurnTickAttackState> _tickCopies;
    std::size_t _tickDepth = 0;
    // Made once, so that a tick allocates no closure for its flame queries.
    IUnitSkillEngine::EnemyAction _burnTickApply;
    IUnitSkillEngine::EnemyAction _burnTickApplyDeduped;
    // The flame's effect key, made once: it is longer than a string holds in place.
    const std::string _fireKey;
    const ActiveUnit* _burnTickUnit = nullptr;
    const BurnTickAttackState* _burnTickState = nullptr;
};

} // namespace Quellmark
