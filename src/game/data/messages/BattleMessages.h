/*
 * Plain value messages for the message broker, one struct for each kind of battle event. They
 * carry copies of numbers, flags and positions instead of pointers to live objects, so a hearer
 * can read them whatever has become of the enemy or the run since. Fields have defaults, so one
 * that a publisher leaves out arrives as zero or false and looks like a real value. Three of the
 * messages must go out through PublishSafe, as noted on each.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/IMessageBrokerService.h"
#include "game/data/types/CombatTypes.h"

#include <cstdint>

// What happens to the bunker, the waves and the enemies during a run.

namespace Quellmark {

// A forward declaration is enough here, since From takes the model by reference; its definition is
// needed where the fields are read.
class EnemyModel;

struct PlayerDamagedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PlayerDamagedMessage> Declared{"Quellmark.Data.Messages",
                                                                                      "PlayerDamagedMessage"};

    std::int32_t Damage = 0;
    std::int32_t RemainingHp = 0;
    Engine::Vector2 AttackerPosition{};
    // A flag of its own, because a Damage of 0 alone would not say that invincibility stopped the
    // hit.
    bool IsInvincibleBlocked = false;
};

// A separate type from PlayerDamagedMessage, with shield counts in place of HP; a hearer
// interested in every hit has to handle both.
struct BunkerShieldAbsorbedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BunkerShieldAbsorbedMessage> Declared{
        "Quellmark.Data.Messages", "BunkerShieldAbsorbedMessage"};

    std::int32_t AbsorbedDamage = 0;
    std::int32_t RemainingShields = 0;
    Engine::Vector2 AttackerPosition{};
};

// Both counts are sent, so a hearer gets the change by subtraction: from 1 to 3 is two shields
// more.
struct BunkerShieldAppliedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BunkerShieldAppliedMessage> Declared{
        "Quellmark.Data.Messages", "BunkerShieldAppliedMessage"};

    std::int32_t PreviousShields = 0;
    std::int32_t CurrentShields = 0;
};

struct PlayerHealedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PlayerHealedMessage> Declared{"Quellmark.Data.Messages",
                                                                                     "PlayerHealedMessage"};

    std::int32_t HealAmount = 0;
    // The HP after the heal, not a change to add to a displayed value.
    std::int32_t ResultHp = 0;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct PlayerDiedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<PlayerDiedMessage> Declared{"Quellmark.Data.Messages",
                                                                                   "PlayerDiedMessage"};

    // The two flags are independent: a self-destruct on a boss wave sets both, and an ordinary
    // death sets neither.
    bool KilledBySelfDestruct = false;
    bool KilledOnBossWave = false;
};

// Carries the new value alone; a hearer that wants the difference has to remember the previous
// one.
struct AttackPowerChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<AttackPowerChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                           "AttackPowerChangedMessage"};

    float NewValue = 0.0f;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct WavePhaseChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<WavePhaseChangedMessage> Declared{"Quellmark.Data.Messages",
                                                                                         "WavePhaseChangedMessage"};

    // Value-initialised, so a default-built message has a defined phase.
    GamePhase NewPhase{};
    std::int32_t StageId = 0;
    std::int32_t WaveIndex = 0;
};

// Always published with PublishSafe: its hearers may change their subscriptions.
struct EnemyDiedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<EnemyDiedMessage> Declared{"Quellmark.Data.Messages",
                                                                                  "EnemyDiedMessage"};

    std::int32_t ConfigId = 0;
    std::int32_t MineralReward = 0;
    // Tells apart enemies that share a ConfigId, which is why both are sent.
    std::int32_t InstanceId = 0;
    bool IsBoss = false;
    bool IsActualKill = false;
    // A death told by the enemy's own fields; a mind-controlled enemy's is no actual kill.
    static EnemyDiedMessage From(const EnemyModel& enemy, bool isActualKill);
};

struct BossSpawnedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BossSpawnedMessage> Declared{"Quellmark.Data.Messages",
                                                                                    "BossSpawnedMessage"};

    std::int32_t EnemyConfigId = 0;
    std::int32_t InstanceId = 0;
};

// Names the wave and not the boss; a hearer that needs the enemy's ids finds them in
// EnemyDiedMessage, where IsBoss is set.
struct BossWaveClearedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<BossWaveClearedMessage> Declared{"Quellmark.Data.Messages",
                                                                                        "BossWaveClearedMessage"};

    std::int32_t StageId = 0;
    std::int32_t WaveIndex = 0;
};

// An absolute mark and not an increment, so storing the same message twice does no harm, while
// adding it up would count waves again.
struct MilestoneProgressChangedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<MilestoneProgressChangedMessage> Declared{
        "Quellmark.Data.Messages", "MilestoneProgressChangedMessage"};

    std::int32_t HighestWaveReached = 0;
};

struct RunEndedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<RunEndedMessage> Declared{"Quellmark.Data.Messages",
                                                                                 "RunEndedMessage"};

    std::int32_t StageId = 0;
    std::int32_t WaveReached = 0;
    // Sent along so that a record can be told from the message alone, even if the saved best has
    // been updated by then: wave 12 against 10 is a new best, 10 against 10 is not.
    std::int32_t PreviousBestWave = 0;
    bool HasMaxGradeSkill = false;
};

// The Horde counterpart of RunEndedMessage, keyed by theme and difficulty instead of stage. The
// two share just the IMessage base, so a hearer of every run's end needs both.
struct HordeRunEndedMessage : Tavrik::Services::IMessage
{
    static constexpr Tavrik::Services::TypeDeclaration<HordeRunEndedMessage> Declared{"Quellmark.Data.Messages",
                                                                                      "HordeRunEndedMessage"};

    std::int32_t ThemeId = 0;
    std::int32_t Difficulty = 0;
    // 64 bits wide, like the scores IHordeService takes; a 32-bit copy could not hold a score
    // above 2,147,483,647.
    std::int64_t Score = 0;
    std::int32_t ReachedProgress = 0;
    bool IsCleared = false;
};

} // namespace Quellmark
