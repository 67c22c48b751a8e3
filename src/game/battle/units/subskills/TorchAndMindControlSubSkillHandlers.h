#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <map>

namespace Quellmark {

class BoardBounds;
class GroundZoneFacade;
class IGroundZoneService;
class IUnitService;
struct UnitSummonedMessage;
namespace Contracts {
class IUnitMatchedWeaponState;
} // namespace Contracts

// While the torch is on the board a burning zone lies around the bunker, or follows the torch when its
// trait says so. Each zone tick hurts what stands in it and may set it alight.
class BrownBearFireZoneHandler final : public ISubSkillHandler, public ISubSkillSessionState
{
public:
    static constexpr const char* FireZonePrefabKey = "Prefabs/VFX/VFX_DozIre_Area";
    static constexpr float BurnReapplyDuration = 3.0f;
    static constexpr float BurnReapplyValue = 0.03f;

    BrownBearFireZoneHandler(IGroundZoneService* groundZoneService, const BoardBounds* boardBounds,
                             Tavrik::Services::IMessageBrokerService* messageBroker,
                             Contracts::ITraitEffectService* traitEffectService);
    ~BrownBearFireZoneHandler() override;
    BrownBearFireZoneHandler(const BrownBearFireZoneHandler&) = delete;
    BrownBearFireZoneHandler& operator=(const BrownBearFireZoneHandler&) = delete;

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return true; }
    bool OnMainSkillCast(IUnitSubSkillContext&, const UnitSubSkillConfig&) override { return false; }
    void OnTick(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config, float deltaTime) override;
    void ResetSession() override;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnUnitSummoned(const UnitSummonedMessage& message);
    bool IsLive(const Engine::Handle<GroundZoneFacade>& zone) const;

    IGroundZoneService& _groundZoneService;
    const BoardBounds& _boardBounds;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::ITraitEffectService* _traitEffectService;
    std::map<std::int32_t, Engine::Handle<GroundZoneFacade>> _activeZones;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

// A chance on cast, growing with the unit's level, to start a steampack on the torch: faster attacks,
// mana and steps, and more damage with the boost sub-skill.
class TorchSteampackHandler final : public ISubSkillHandler
{
public:
    TorchSteampackHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                          const IUnitCollectionService* unitCollectionService,
                          const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                          const IUnitSubSkillStatsResolver* statsResolver,
                          const Contracts::IUnitMatchedWeaponState* matchedWeaponState);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IUnitCollectionService& _unitCollectionService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const IUnitSubSkillStatsResolver* _statsResolver;
    const Contracts::IUnitMatchedWeaponState* _matchedWeaponState;
};

// A chance on cast for the dark priest to take an enemy in reach under its mind control.
class MindControlProcHandler final : public ISubSkillHandler
{
public:
    MindControlProcHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
};

} // namespace Quellmark
