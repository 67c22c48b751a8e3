#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/battle/units/subskills/ISubSkillHandler.h"
#include "game/contracts/GameForward.h"

#include <cstdint>

namespace Quellmark {

class IInGameUnitUpgradeService;
class IUnitService;
struct UnitSummonedMessage;
namespace Contracts {
class IUnitRowOverrides;
class IModuleDamageProvider;
} // namespace Contracts

inline constexpr const char* MedicManaVfxKey = "Prefabs/VFX/VFX_Medic_Mana";

// What follows a bunker heal that the medic's sub-skill made.
class IMedicBunkerHealFollowUp
{
public:
    virtual ~IMedicBunkerHealFollowUp() = default;

    virtual void OnBunkerHealProcced(IUnitSubSkillContext& ctx) = 0;
};

// A chance on cast, growing with the unit's level, to heal the bunker by a share of its health.
class MedicBunkerHealHandler final : public ISubSkillHandler
{
public:
    static constexpr float MaxChancePercent = 100;

    MedicBunkerHealHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                           const IUnitCollectionService* unitCollectionService,
                           Contracts::IModuleDamageProvider* moduleDamageProvider, IMedicBunkerHealFollowUp* followUp);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IUnitCollectionService& _unitCollectionService;
    Contracts::IModuleDamageProvider* _moduleDamageProvider;
    IMedicBunkerHealFollowUp* _followUp;
};

// A chance on cast to slow the healing of the enemies around the medic.
class MedicWoundInfectionHandler final : public ISubSkillHandler
{
public:
    static constexpr float MaxChancePercent = 100;
    static constexpr float PercentDivisor = 100;

    MedicWoundInfectionHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
};

// Refills mana: by chance on cast, of one other unit or of every unit; or, in linked mode, a flat gift
// to every other unit whenever the medic's bunker heal triggers.
class MedicUnitManaRestoreHandler final : public ISubSkillHandler, public IMedicBunkerHealFollowUp
{
public:
    static constexpr float MaxChancePercent = 100;
    static constexpr std::int32_t TargetModeRandomAllyExcludingSelf = 1;
    static constexpr std::int32_t TargetModeBunkerHealLinked = 2;

    MedicUnitManaRestoreHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                                const IUnitCollectionService* unitCollectionService,
                                const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                Tavrik::Services::IMessageBrokerService* messageBroker,
                                const Contracts::IUnitRowOverrides* rowOverrides);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}
    void OnBunkerHealProcced(IUnitSubSkillContext& ctx) override;

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IUnitCollectionService& _unitCollectionService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    Tavrik::Services::IMessageBrokerService* _messageBroker;
    const Contracts::IUnitRowOverrides* _rowOverrides;
};

// A chance on cast, growing with the unit's level, to blind the healthiest enemy in reach.
class MedicBlindHandler final : public ISubSkillHandler
{
public:
    static constexpr float MaxChancePercent = 100;

    MedicBlindHandler(Tavrik::Services::IRngService* rngService, IUnitService* unitService,
                      const IUnitCollectionService* unitCollectionService);

    std::int32_t SubSkillId() const override;
    bool IsTickHandler() const override { return false; }
    bool OnMainSkillCast(IUnitSubSkillContext& ctx, const UnitSubSkillConfig& config) override;
    void OnTick(IUnitSubSkillContext&, const UnitSubSkillConfig&, float) override {}

private:
    Tavrik::Services::IRngService& _rngService;
    IUnitService& _unitService;
    const IUnitCollectionService& _unitCollectionService;
};

// While a medic with the upgrade bonus is on the board, the in-battle unit upgrade counts extra levels.
class MedicInGameUpgradeBonusBinder final
{
public:
    static constexpr std::int32_t FallbackBonusLevels = 2;

    MedicInGameUpgradeBonusBinder(Tavrik::Services::IMessageBrokerService* messageBroker,
                                  const IUnitService* unitService, IInGameUnitUpgradeService* upgradeService,
                                  const Tavrik::DataExtensions::IConfigsProvider* configsProvider,
                                  const Contracts::IUnitRowOverrides* rowOverrides);
    ~MedicInGameUpgradeBonusBinder();
    MedicInGameUpgradeBonusBinder(const MedicInGameUpgradeBonusBinder&) = delete;
    MedicInGameUpgradeBonusBinder& operator=(const MedicInGameUpgradeBonusBinder&) = delete;

    void Dispose();
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnUnitSummoned(const UnitSummonedMessage& message);
    std::int32_t ResolveBonusLevels() const;

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    const IUnitService& _unitService;
    IInGameUnitUpgradeService& _upgradeService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    const Contracts::IUnitRowOverrides* _rowOverrides;
    bool _subscribed = false;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
