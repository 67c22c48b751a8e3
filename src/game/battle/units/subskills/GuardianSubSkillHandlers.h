/*
 * Declares the guardian's sub-skills in two shapes: handlers that act when the unit casts, and
 * binders that react when the bunker's shield absorbs a hit. The handlers are driven through
 * ISubSkillHandler, while each binder listens for BunkerShieldAbsorbedMessage on the message
 * broker. The two shapes meet at the battle form: its binder holds a reference to the handler, so
 * a broken shield and a cast can start the same effect through the same code. The classes do not
 * own the services they are given, so these must outlive them.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Vector2.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/contracts/GameForward.h"

#include <cstdint>

namespace Quellmark {

class BoardBounds;
class EnemyModel;
class IEnemySpawnerService;
class IUnitService;
struct BunkerShieldAbsorbedMessage;

// A chance on cast, growing with the unit's level, to refill the bunker's shield; more layers with the
// stack sub-skill.
class GuardianShieldGrantHandler final : public ISubSkillHandler
{
public:
    // Chances are on a scale of 0 to 100, not 0 to 1.
    static constexpr float MaxChancePercent = 100;
    static constexpr std::int32_t FallbackStackLayers = 2;

    GuardianShieldGrantHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                               const IUnitCollectionService* unitCollectionService,
                               const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                               const IUnitSubSkillStatsResolver* statsResolver);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    // Empty because IsTickHandler returns false; the base declares it pure, so the class could not
    // be created without it.
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IUnitCollectionService& _unitCollectionService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    // Kept as a pointer where its neighbours are references: the type alone does not promise that
    // it is set.
    const IUnitSubSkillStatsResolver* _statsResolver;
};

// The guardian's battle form: stronger, faster and quicker to cast for a while. By chance on cast, on
// every cast with the permanent trait, or, in shield-break mode, when the bunker's last layer breaks.
class GuardianBattleFormHandler final : public ISubSkillHandler
{
public:
    static constexpr float MaxChancePercent = 100;
    // Must stay equal to the constant of the same name in GuardianBattleFormShieldBinder, or cast
    // and shield would disagree on which rows wait for a break.
    static constexpr std::int32_t ShieldBreakTriggerMode = 1;
    // Turns a percent into a share: 25 becomes 0.25.
    static constexpr float PercentToMultiplier = 0.01f;

    GuardianBattleFormHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                              const IUnitCollectionService* unitCollectionService,
                              const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                              Contracts::ITraitEffectService* traitEffectService);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

    // Takes a unit config id instead of a cast context, so it can be called when no cast is under
    // way, as on a shield message.
    bool ApplyBattleForm(std::int32_t unitConfigId, const UnitSubSkillConfig& config, bool refreshIfActive);

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IUnitCollectionService& _unitCollectionService;
    Contracts::ITraitEffectService* _traitEffectService;
};

// Whenever a shield layer takes a hit while a knockback guardian is on the board, the enemies near
// the bunker are thrown back.
class GuardianShieldKnockbackBinder final
{
public:
    // This is a squared length, so it stands for an offset of 0.01; an enemy closer than that
    // gives no usable direction.
    static constexpr float MinOffsetSqr = 0.0001f;
    // Already of length 1, so it can be scaled by a distance just like a normalised offset.
    static constexpr Engine::Vector2 FallbackKnockbackDirection{0, 1};
    static constexpr const char* KnockbackVfxKey = "Prefabs/VFX/VFX_Guardian_KnockBack";

    GuardianShieldKnockbackBinder(Tavrik::Services::IMessageBrokerService* messageBroker,
                                  const IUnitService* unitService, Contracts::IDebuffService* debuffService,
                                  const IEnemySpawnerService* enemySpawnerService, const BoardBounds* boardBounds,
                                  const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                  Contracts::IVfxService* vfxService, const IUnitSubSkillStatsResolver* statsResolver);
    ~GuardianShieldKnockbackBinder();
    // A copy would carry _subscribed over without having a subscription of its own, and its
    // Dispose would act on that false claim.
    GuardianShieldKnockbackBinder(const GuardianShieldKnockbackBinder&) = delete;
    GuardianShieldKnockbackBinder& operator=(const GuardianShieldKnockbackBinder&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    // Static and given the debuff service as an argument, so a knockback can be applied without a
    // binder or its subscription.
    static bool ApplyKnockbackTo(Contracts::IDebuffService* debuffService, EnemyModel* target, Engine::Vector2 offset,
                                 float distance, float duration);

private:
    void OnShieldAbsorbed(const BunkerShieldAbsorbedMessage& message);

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const IUnitService& _unitService;
    Contracts::IDebuffService& _debuffService;
    const IEnemySpawnerService& _enemySpawnerService;
    const BoardBounds& _boardBounds;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    Contracts::IVfxService* _vfxService;
    const IUnitSubSkillStatsResolver* _statsResolver;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

// In shield-break mode, the bunker's last shield layer breaking puts the guardian into its battle form.
class GuardianBattleFormShieldBinder final
{
public:
    static constexpr std::int32_t ShieldBreakTriggerMode = 1;
    // A shield message does not come from a unit's cast, so the guardian has to be named here by
    // its config id.
    static constexpr std::int32_t GuardianUnitConfigId = 8;

    GuardianBattleFormShieldBinder(Tavrik::Services::IMessageBrokerService* messageBroker,
                                   const IUnitService* unitService,
                                   const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                   GuardianBattleFormHandler* battleFormHandler,
                                   const IUnitSubSkillStatsResolver* statsResolver);
    ~GuardianBattleFormShieldBinder();
    GuardianBattleFormShieldBinder(const GuardianBattleFormShieldBinder&) = delete;
    GuardianBattleFormShieldBinder& operator=(const GuardianBattleFormShieldBinder&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnShieldAbsorbed(const BunkerShieldAbsorbedMessage& message);

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const IUnitService& _unitService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    // Not owned: the handler must be destroyed after this binder, or a shield message arriving in
    // between would reach a dead object.
    GuardianBattleFormHandler& _battleFormHandler;
    const IUnitSubSkillStatsResolver* _statsResolver;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
