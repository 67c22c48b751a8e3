/*
 * Declares the contract that ends the sound bindings and the class that carries them out. The
 * binder borrows the broker, the audio service and the configs by reference, so all three must
 * outlive it. It is subscribed from construction until the first Dispose, or until destruction if
 * that comes first.
 */
#pragma once

#include "engine/core/Lifetime.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

// The handlers take these by reference, so declarations are enough here; the source file includes
// the definitions because it reads their fields.
struct ArkBunkerFiredMessage;
struct ArkSteampackChangedMessage;
struct BountyEnemyDiedMessage;
struct BountySummonedMessage;
struct EnemyDiedMessage;
struct KeycatCopyCastMessage;
struct LevelUpMessage;
struct PlayerDamagedMessage;
struct PlayerDiedMessage;
struct RelicGachaResultMessage;
struct SkillAcquiredMessage;
struct SkillFiredMessage;
struct SkillMergedMessage;
struct UnitSummonedMessage;
struct WavePhaseChangedMessage;

// Listens for the whole game's life to the events that sound; its one operation ends that.
class ICombatAudioBinder
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ICombatAudioBinder> Declared{"Quellmark", "ICombatAudioBinder"};

    // Virtual, so that deleting through the interface runs the binder's destructor and with it the
    // unsubscribing.
    virtual ~ICombatAudioBinder() = default;
    virtual void Dispose() = 0;
};

// Turns battle and gacha messages into sound effects. It throttles nothing itself: each sound's
// cooldown and voice limit are the only limits.
class CombatAudioBinder final : public ICombatAudioBinder
{
public:
    CombatAudioBinder(Tavrik::Services::IMessageBrokerService& messageBroker, IAudioService& audioService,
                      const Tavrik::DataExtensions::IConfigsProvider& configsProvider);
    ~CombatAudioBinder() override;
    // The broker knows the binder by its address. A copy would carry _subscribed as true although
    // none of its own handlers were registered.
    CombatAudioBinder(const CombatAudioBinder&) = delete;
    CombatAudioBinder& operator=(const CombatAudioBinder&) = delete;

    void Dispose() override;
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void OnEnemyDied(const EnemyDiedMessage& message);
    void OnBountyEnemyDied(const BountyEnemyDiedMessage& message);
    void OnSkillFired(const SkillFiredMessage& message);
    void OnSkillAcquired(const SkillAcquiredMessage& message);
    void OnSkillMerged(const SkillMergedMessage& message);
    void OnUnitSummoned(const UnitSummonedMessage& message);
    void OnBountySummoned(const BountySummonedMessage& message);
    void OnRelicGachaResult(const RelicGachaResultMessage& message);
    void OnLevelUp(const LevelUpMessage& message);
    void OnWavePhaseChanged(const WavePhaseChangedMessage& message);
    void OnPlayerDamaged(const PlayerDamagedMessage& message);
    void OnPlayerDied(const PlayerDiedMessage& message);
    void OnArkBunkerFired(const ArkBunkerFiredMessage& message);
    void OnArkSteampackChanged(const ArkSteampackChangedMessage& message);
    void OnKeycatCopyCast(const KeycatCopyCastMessage& message);

    Tavrik::Services::IMessageBrokerService& _messageBroker;
    IAudioService& _audioService;
    const Tavrik::DataExtensions::IConfigsProvider& _configsProvider;
    // Starts true because the constructor subscribes; Dispose turns it false and nothing sets it
    // again, so a disposed binder cannot be revived.
    bool _subscribed = true;
    // Declared last, hence destroyed first among the members, though after the destructor body has
    // unsubscribed.
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
