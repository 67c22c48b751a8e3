#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/IModuleDamageProvider.h"
#include "game/data/configs/ArkBattleConfigs.h"

#include <optional>
#include <random>
#include <unordered_set>
#include <vector>

namespace Quellmark {
class GameSessionModel;
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkUnitSlotService;

// The damage terms of an Ark run's active modules: time, low health, module count and a few drawn units
// raise the units' damage; shields, elements and support units raise the final damage; the bunker's
// reductions lower what it takes. Outside an Ark run every term is neutral.
class ArkModuleDamageProvider final : public Contracts::IModuleDamageProvider
{
public:
    static constexpr std::int32_t TimeBasedPeriodIndex = 0;
    static constexpr std::int32_t TimeBasedRateIndex = 1;
    static constexpr std::int32_t LowHealthThresholdIndex = 0;
    static constexpr std::int32_t LowHealthRateIndex = 1;
    static constexpr std::int32_t ModuleCountRateIndex = 0;
    static constexpr std::int32_t RandomUnitsTriggerTimeIndex = 0;
    static constexpr std::int32_t RandomUnitsTargetCountIndex = 1;
    static constexpr std::int32_t RandomUnitsRateIndex = 2;
    static constexpr std::int32_t ElementRateIndex = 0;
    static constexpr std::int32_t ShieldRateIndex = 0;
    static constexpr std::int32_t SupportRateIndex = 0;
    static constexpr std::int32_t BunkerReductionRateIndex = 0;
    static constexpr std::int32_t SuicideReductionRateIndex = 0;

    // The modules and the deck are bound after the battle; without them they are looked up when used.
    ArkModuleDamageProvider(const Tavrik::DataExtensions::IConfigsProvider& configs,
                            const Contracts::IArkSessionState& session, GameSessionModel& gameSession,
                            const Contracts::IArkModuleService* modules = nullptr,
                            IArkUnitSlotService* slots = nullptr);

    void NotifyBattleStarted() override;
    float GetModuleMultiplier(std::int32_t sourceUnitConfigId) override;
    float GetFinalDamageMultiplier(ElementType attackerElement, std::int32_t sourceUnitConfigId,
                                   bool targetHasShield) override;
    float GetBypassFinalDamageMultiplier(bool targetHasShield) override;
    float GetBunkerDamageMultiplier() override;
    float GetSupportSkillMultiplier() override;
    float GetBunkerIncomingDamageMultiplier(bool isSelfDestruct) override;

    const std::vector<std::int32_t>& DrawnUnits() const { return _drawnUnits; }

private:
    const Contracts::IArkModuleService* Modules() const;
    std::optional<float> Value(ArkModuleEffectType type, std::int32_t index) const;
    // The value when the modules give one above 0.
    std::optional<float> Positive(ArkModuleEffectType type, std::int32_t index) const;
    float LowHealthPercent() const;
    float ShieldFactor(bool targetHasShield) const;

    const Contracts::IArkSessionState& _session;
    GameSessionModel& _gameSession;
    const Contracts::IArkModuleService* _modules;
    IArkUnitSlotService* _slots;
    std::unordered_set<std::int32_t> _supportUnits;
    std::vector<std::int32_t> _drawnUnits;
    std::vector<std::int32_t> _work;
    std::mt19937 _random;
};

} // namespace Quellmark::Modes
