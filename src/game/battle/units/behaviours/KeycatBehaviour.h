#pragma once

#include "framework/FrameworkForward.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/battle/units/behaviours/UnitSkillHits.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/SkillId.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Quellmark {

namespace Contracts {
class IAncientWeaponCombatService;
} // namespace Contracts
class EnemyModel;
class KeycatCopyElementView;
class ISkillElementRankTracker;
class ISkillService;
class IUnitSkillEngine;

// The keycat's cast: it copies the sixth-grade skill of the element the player has raised highest in
// this battle (drawn at random a cast ahead in the Ark mode) and fires it as a burst of shots, held or
// not. Sub-skills add a giant second burst, cut every held skill's cooldown, and let it scratch the
// nearest enemy between casts. The state serves one keycat at a time.
class KeycatBehaviour final : public IUnitSkillBehaviour
{
public:
    static constexpr std::int32_t SixthTierGrade = 6;
    static constexpr std::int32_t CopySplitShotCountFallback = 1;
    static constexpr float GiantCopyProbabilityFallback = 10;
    static constexpr float GiantCopyScaleFallback = 2;
    static constexpr float GiantCopyDamageMultiplierFallback = 2;
    static constexpr float CooldownCutSecondsFallback = 1;
    static constexpr float MaxProbabilityPercent = 100;
    static constexpr float ClawCooldownFallback = 3.5f;
    static constexpr float ClawRangeFallback = 2.5f;
    static constexpr float ClawDamageMultiplierFallback = 0.3f;
    static constexpr float ClawHitDelaySeconds = 0.33f;

    struct Services
    {
        const Tavrik::DataExtensions::IConfigsProvider& Configs;
        UnitHitServices Hits;
        Tavrik::Services::IRngService& Rng;
        Tavrik::Services::IMessageBrokerService* MessageBroker = nullptr;
        Contracts::ITraitEffectService* Traits = nullptr;
        Contracts::IVfxService* Vfx = nullptr;
    };

    KeycatBehaviour(IUnitSkillEngine& engine, Services services);

    UnitSkillType Type() const override { return UnitSkillType::SixthTierSkillCopy; }
    void Execute(const std::shared_ptr<ActiveUnit>& unit, const Engine::Handle<EnemyFacade>& primaryTarget) override;
    // Every frame for every unit, before its mana.
    void Tick(const std::shared_ptr<ActiveUnit>& unit, float deltaTime);

    void SetElementRankTracker(ISkillElementRankTracker* tracker) { _rankTracker = tracker; }
    void SetSkillService(ISkillService* skills) { _skills = skills; }
    void SetAncientWeaponCombatService(Contracts::IAncientWeaponCombatService* weapons) { _weapons = weapons; }
    void ClearPendingShots();
    void ResetClawCooldown();

    std::int32_t PendingNormalShots() const { return _pendingNormalShots; }
    std::int32_t PendingGiantShots() const { return _pendingGiantShots; }

private:
    void EnsureStateOwner(const std::shared_ptr<ActiveUnit>& unit);
    // The run draws the copied element at random (Ark) instead of following the element ranks.
    static bool DrawsCopyElement();
    ElementType ResolveCopyElement(ActiveUnit& unit);
    void SetupGiantCopy(const ActiveUnit& unit, float damagePerShot);
    void ApplyCooldownCut(const ActiveUnit& unit);
    void TickPendingShots(float deltaTime);
    void FireNextPendingShot();
    void TickClaw(ActiveUnit& unit, float deltaTime);
    void LandClaw(const ActiveUnit& unit, const Engine::Handle<EnemyFacade>& enemy);
    void DrawArkElement(ActiveUnit& unit);

    IUnitSkillEngine& _engine;
    Services _services;
    ISkillElementRankTracker* _rankTracker = nullptr;
    ISkillService* _skills = nullptr;
    Contracts::IAncientWeaponCombatService* _weapons = nullptr;
    ElementType _arkTelegraphedElement = ElementType::None;
    Engine::Handle<KeycatCopyElementView> _telegraphView;
    std::weak_ptr<const ActiveUnit> _stateOwner;

    SkillId _pendingSkillId;
    std::int32_t _pendingNormalShots = 0;
    float _pendingNormalDamage = 0;
    std::int32_t _pendingGiantShots = 0;
    float _pendingGiantDamage = 0;
    float _pendingGiantScale = 1;
    float _pendingShotIntervalSeconds = 0;
    float _shotTimer = 0;

    float _clawCooldownRemaining = 0;
    Engine::Handle<EnemyFacade> _clawPendingTarget;
    std::shared_ptr<EnemyModel> _clawPendingTargetModel;
    float _clawHitRemaining = 0;
};

} // namespace Quellmark
