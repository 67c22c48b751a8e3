#pragma once

#include "engine/async/Task.h"
#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <memory>

namespace Quellmark {

class IEnemySpawnerService;
class ISpinningShurikenService;
class IUnitService;
namespace Contracts {
class IUnitMatchedWeaponState;
}

// On every cast the assassin sends spinning shurikens at the nearest enemy, a moment after its stars.
// It never counts as a trigger.
class AssassinSpinningShurikenHandler final : public ISubSkillHandler, public ISubSkillSessionState
{
public:
    static constexpr float MultiShotSpreadDeg = 30;
    static constexpr float SpawnDelaySeconds = 0.2f;

    AssassinSpinningShurikenHandler(ISpinningShurikenService* shurikenService,
                                    const IEnemySpawnerService* enemySpawnerService,
                                    const Contracts::IUnitMatchedWeaponState* matchedWeaponState);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}
    // A volley still waiting when the run ends is dropped.
    void ResetSession() override;

    // 0 without base damage; otherwise at least 1.
    static std::int32_t ResolveDamage(float baseDamage, float damageMultiplier);
    // Straight up when the two points coincide.
    static Engine::Vector2 ResolveDirection(Engine::Vector2 from, Engine::Vector2 to);

private:
    struct Volley
    {
        Engine::Vector2 Origin;
        Engine::Vector2 Direction;
        std::int32_t Count = 1;
        float Speed = 0;
        float Lifetime = 0;
        std::int32_t Damage = 0;
        std::int32_t SourceUnitConfigId = 0;
        bool CanSeeStealth = false;
        bool CanAttackAir = false;
    };

    static Engine::Task<> SpawnAfterDelayAsync(ISpinningShurikenService* shurikens, Volley volley,
                                               std::shared_ptr<const bool> run);

    ISpinningShurikenService& _shurikenService;
    const IEnemySpawnerService& _enemySpawnerService;
    const Contracts::IUnitMatchedWeaponState* _matchedWeaponState;
    std::shared_ptr<bool> _run = std::make_shared<bool>(true);
};

// A chance on every cast, growing with the unit's level, to throw a second fan of stars; the boost
// sub-skill makes that fan larger. Shadow clones do not repeat it.
class AssassinTripleThrowHandler final : public ISubSkillHandler
{
public:
    static constexpr float MaxChancePercent = 100;
    static constexpr std::int32_t DefaultStarCount = 3;
    static constexpr float DefaultSpreadDeg = 20;
    static constexpr float DefaultDamageMultiplier = 1.0f;

    AssassinTripleThrowHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                               const IUnitCollectionService* unitCollectionService,
                               const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                               const IUnitSubSkillStatsResolver* statsResolver);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

    std::int32_t ResolveStarCount(const IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) const;

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IUnitCollectionService& _unitCollectionService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const IUnitSubSkillStatsResolver* _statsResolver;
};

} // namespace Quellmark
