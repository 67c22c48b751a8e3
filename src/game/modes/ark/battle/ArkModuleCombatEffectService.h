/*
 * Declares a service that turns the numbers of the active modules into battle effects spread over
 * time. Start and Stop bracket a run and Update drives it. The effects tied to the clock take a
 * reading in seconds rather than the frame step, while mana restore, the stage start choice and
 * the low health choice take none. Numbers are fetched by effect kind and index, and the counters
 * and flags hold the progress of the separate effects between updates.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/data/configs/ArkBattleConfigs.h"

#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace Quellmark {
class GameSessionModel;
struct EnemyDiedMessage;
namespace Contracts {
struct ArenaEnemySnapshot;
class IBattleArena;
class IArkEnemySlowdownState;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkTempCardService;

// The Ark modules that act over a run's time, on the stage clock that the wave runner keeps: damage
// pulses on every enemy, the bunker's regeneration and shields, the growing enemy slowdown, mana
// bonuses, heals on kills and the extra card choices.
class ArkModuleCombatEffectService final : public Contracts::IArkModuleCombatEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkModuleCombatEffectService> Declared{
        "Quellmark.Modes", "ArkModuleCombatEffectService"};
    static constexpr std::string_view PulseVfxAddressable = "VFX_Ark_Module_Enemy_Damage";
    static constexpr std::string_view SlowdownVfxAddressable = "VFX_Ark_Module_Enemy_Slowdown";
    static constexpr float SlowdownVfxFallbackDurationSec = 2.0f;
    // Each index picks one number out of those an effect kind carries, so the same index means
    // different things for different kinds: 1 is the damage percent of a pulse but the rate of the
    // slowdown. An index is only meaningful together with its kind.
    static constexpr std::int32_t PeriodIndex = 0;
    static constexpr std::int32_t PulseDamagePercentIndex = 1;
    static constexpr std::int32_t RegenPercentIndex = 1;
    static constexpr std::int32_t ImmunityCountIndex = 1;
    static constexpr std::int32_t SlowdownRateIndex = 1;
    static constexpr std::int32_t ManaBonusTriggerTimeIndex = 0;
    static constexpr std::int32_t ManaBonusRateIndex = 1;
    static constexpr std::int32_t ManaRestoreLossStepIndex = 0;
    static constexpr std::int32_t KillHealChanceIndex = 0;
    static constexpr std::int32_t KillHealPercentIndex = 1;
    static constexpr std::int32_t StageStartCardCountIndex = 0;
    static constexpr std::int32_t LowHealthCardThresholdIndex = 0;
    static constexpr std::int32_t LowHealthCardCountIndex = 1;
    static constexpr std::int32_t PeriodicCardPerTriggerIndex = 1;
    static constexpr std::int32_t PeriodicCardMaxTotalIndex = 2;

    // The references must outlive the service, which keeps references and not copies.
    struct Services
    {
        const Contracts::IArkSessionState& Session;
        // None looks the bound modules up at each start.
        const Contracts::IArkModuleService* Modules = nullptr;
        GameSessionModel& GameSession;
        Tavrik::Services::Commands::ICommandService<GameSessionModel>& Commands;
        Tavrik::Services::IMessageBrokerService& MessageBroker;
        Contracts::IArkEnemySlowdownState& Slowdown;
        Contracts::IBattleArena& Arena;
        IArkTempCardService& TempCards;
    };

    explicit ArkModuleCombatEffectService(const Services& services);
    // Needs ArenaEnemySnapshot as a complete type where it is defined, because the class holds a
    // vector of them and this header only forward declares the struct.
    ~ArkModuleCombatEffectService() override;

    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

    void Start() override;
    void Stop() override;
    void Update(float deltaTime) override;
    void Dispose() { Stop(); }

private:
    std::optional<float> Value(ArkModuleEffectType type, std::int32_t index) const;
    // The periods of the kind that have passed; none without a period.
    std::optional<std::int32_t> DuePeriods(ArkModuleEffectType type, float seconds) const;
    // Being const, this leaves the counters of the class alone and can only report progress
    // through firedCount, so the caller has to pass the counter that belongs to the same effect
    // kind.
    bool TakeNewPeriod(ArkModuleEffectType type, float seconds, std::int32_t& firedCount) const;
    void RunPulse(float seconds);
    void RunRegeneration(float seconds);
    void RunShield(float seconds);
    void RunSlowdown(float seconds);
    void RunManaBonus(float seconds);
    void RunManaRestore();
    void RunStageStartChoice();
    void RunLowHealthChoice();
    void RunPeriodicChoice(float seconds);
    void HealBunker(float percent);
    void OnEnemyDied(const EnemyDiedMessage& message);

    const Contracts::IArkSessionState& _session;
    const Contracts::IArkModuleService* _givenModules;
    const Contracts::IArkModuleService* _modules = nullptr;
    // Shared ownership keeps a looked-up module service alive while it is in use. A service given
    // from outside is held by plain pointer and has to outlive this object.
    std::shared_ptr<Contracts::IArkModuleService> _boundModules;
    GameSessionModel& _gameSession;
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    Contracts::IArkEnemySlowdownState& _slowdown;
    Contracts::IBattleArena& _arena;
    IArkTempCardService& _tempCards;

    bool _isRunning = false;
    std::int32_t _pulseCount = 0;
    std::int32_t _regenCount = 0;
    std::int32_t _shieldCount = 0;
    std::int32_t _slowdownCount = 0;
    bool _manaBonusApplied = false;
    std::int32_t _manaRestoreSteps = 0;
    bool _stageStartChoiceDone = false;
    bool _lowHealthChoiceDone = false;
    std::int32_t _periodicChoiceCount = 0;
    std::int32_t _periodicChoicesGranted = 0;
    // A generator of its own, so draws made elsewhere do not shift this sequence.
    std::mt19937 _killHealRandom;
    std::vector<Contracts::ArenaEnemySnapshot> _enemies;
    // Declared last and therefore destroyed first, while the other members still exist.
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark::Modes
