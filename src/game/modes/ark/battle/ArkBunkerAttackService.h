/*
 * Declares the bunker's gun with its tuning constants and the collaborators it borrows. Callers
 * start it, update it each frame and stop it; in between they may set or clear a manual aim and
 * ask for a refresh when the cards change. The private state falls into the resolved row, the
 * values derived from it and the cards, the steampack with its effects, and the timer and aim
 * flags.
 */
#pragma once

#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/contracts/modes/IArkCardEffectContext.h"
#include "game/data/configs/ArkBattleConfigs.h"
#include "game/data/types/DamagePayload.h"
#include "game/modes/ark/battle/BunkerSteampackRuntime.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Quellmark {
class EnemyModel;
class GameSessionModel;
struct ProjectileSpawnData;
namespace Contracts {
class IBattleArena;
class IModuleDamageProvider;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Modes {

class IArkStatService;

// The bunker's gun in an Ark run. Its damage is the Ark tech power times the cards', the steampack's and
// the modules' factors; its rate, shots, spread, pierce, side shots, splits, bounces, speed and knockback
// come from the weapon row changed by the bunker's cards. Every shot is announced for its sound.
class ArkBunkerAttackService final : public Contracts::IArkBunkerAttackService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ArkBunkerAttackService> Declared{"Quellmark.Modes",
                                                                                        "ArkBunkerAttackService"};

    // Both the id looked up in the weapon table and the id that the built-in gun carries.
    static constexpr std::int32_t DefaultSpecId = 1;
    // Compared with squared lengths, so it stands for a length of 0.01.
    static constexpr float DirectionEpsilonSqr = 0.0001f;
    // Bounds the rate however far cards and steampack raise it: at most one shot per 0.02 of delta
    // time.
    static constexpr float MinAttackInterval = 0.02f;
    // This and the duration below count shots, not time, and apply where the row's own value is
    // below 1.
    static constexpr std::int32_t DefaultSteampackTriggerShots = 450;
    static constexpr std::int32_t DefaultSteampackDurationShots = 70;
    // This key and the two after it are used when the weapon row leaves its own steampack key
    // empty.
    static constexpr std::string_view SteampackMuzzleEffectAddressable = "VFX_Ark_Bunker_MuzzleSteampack";
    static constexpr std::string_view SteampackLoopEffectAddressable = "VFX_Ark_Bunker_Steampack_Loop";
    static constexpr std::string_view SteampackProjectilePrefabAddressable = "Projectile_ArkBunker_Stimpack";
    // The distance between neighbouring main shots, in world units across the firing direction.
    static constexpr float MultiProjectileSpacing = 0.15f;
    static constexpr float VfxYForwardCorrectionDeg = 90.0f;
    static constexpr float MinMuzzleAimSqrMagnitude = 0.0001f;
    static constexpr float MuzzleVfxLocalZDeg = 90.0f;
    static constexpr float AuxiliaryAngleStepDeg = 15.0f;
    static constexpr float OnHitSplitScale = 0.7f;
    // Side shots never use the two split values, since only main shots split.
    static constexpr float OnHitSplitDamageRatio = 0.25f;
    static constexpr std::string_view LogTag = "[Ark]";

    // The service keeps references and raw pointers to these objects, so they must outlive it; the
    // struct itself is only needed during construction.
    struct Services
    {
        const Tavrik::DataExtensions::IConfigsProvider& Configs;
        const Contracts::IArkSessionState& Session;
        Contracts::IBattleArena& Arena;
        Tavrik::Services::IMessageBrokerService& MessageBroker;
        GameSessionModel& GameSession;
        const Contracts::IArkCardEffectContext& Cards;
        // None looks the bound stat service up at each start.
        const IArkStatService* Stats = nullptr;
        // May be absent: then the modules add nothing to the gun.
        Contracts::IModuleDamageProvider* ModuleDamage = nullptr;
    };

    explicit ArkBunkerAttackService(const Services& services);

    // The weapon row of the game, or the built-in gun without one.
    static ArkBunkerAttackConfig ResolveWeaponRow(const Tavrik::DataExtensions::IConfigsProvider& configs);
    static ArkBunkerAttackConfig BuiltInWeapon();

    void Start() override;
    void Stop() override;
    void Update(float deltaTime) override;
    // Cards do not change the range, so this equals the base row's value; the aim marker takes its
    // length from it.
    float Range() const override { return _effective.Range; }
    void SetManualAimDirection(Engine::Vector2 direction) override;
    // The last direction stays stored, but it is not read while the flag is off.
    void ClearManualAim() override { _manualAim = false; }
    void RefreshCardModifiers() override;
    // Empty while the gun is stopped, the session is inactive or the steampack is not enabled.
    std::optional<Contracts::ArkSteampackHudState> TryGetSteampackState() const override;

    const ArkBunkerAttackConfig& EffectiveRow() const { return _effective; }
    // The current time between shots, including the steampack, so it can change from one shot to
    // the next.
    float AttackInterval() const;
    const BunkerSteampackRuntime& Steampack() const { return _steampack; }
    std::int32_t ShotDamage() const;

private:
    // `fresh` configures the steampack for a new run; otherwise it is reconfigured in the middle
    // of one.
    void RebuildEffectiveRow(bool fresh);
    void Fire(Engine::Vector2 origin, const std::shared_ptr<EnemyModel>& target, Engine::Vector2 aimPoint);
    void SpawnProjectiles(Engine::Vector2 firePosition, Engine::Vector2 aimPoint, std::int32_t damage);
    ProjectileSpawnData ShotOf(const DamagePayload& payload, Engine::Vector2 position, Engine::Vector2 direction,
                               std::int32_t pierce, bool isMain) const;
    void OnSteampackSwitched(Engine::Vector2 origin);
    void PlayMuzzleEffect(const std::string& key, Engine::Vector2 firePosition, Engine::Vector2 aimPoint);
    void StopEffects();
    std::string SteampackKey(const std::string& rowKey, std::string_view fallback) const;
    std::int32_t TechPower() const;

    const Tavrik::DataExtensions::IConfigsProvider& _configs;
    const Contracts::IArkSessionState& _session;
    Contracts::IBattleArena& _arena;
    Tavrik::Services::IMessageBrokerService& _messageBroker;
    GameSessionModel& _gameSession;
    const Contracts::IArkCardEffectContext& _cards;
    const IArkStatService* _stats;
    // Filled by Start only when `_stats` is null, and owned here so that the service stays valid
    // between starts.
    std::shared_ptr<IArkStatService> _boundStats;
    Contracts::IModuleDamageProvider* _moduleDamage;

    // The row as resolved at construction, never changed afterwards. It is declared before
    // `_effective` because the constructor copies it into that member.
    ArkBunkerAttackConfig _base;
    ArkBunkerAttackConfig _effective;
    float _damageMultiplier = 1;
    std::int32_t _auxiliaryProjectileCount = 0;
    // Kept apart from the pierce in `_effective`, which also includes the basic pierce meant for
    // main shots.
    std::int32_t _auxiliaryPierceCount = 0;
    std::int32_t _onHitSplitCount = 0;
    std::int32_t _reflectionCount = 0;
    BunkerSteampackRuntime _steampack;
    std::shared_ptr<Contracts::IAttachedEffect> _steampackLoop;
    // By effect key; the entries are reused from shot to shot and despawned on start and stop.
    std::unordered_map<std::string, std::shared_ptr<Contracts::IAttachedEffect>> _muzzleEffects;
    bool _isRunning = false;
    // Time since the last shot. It keeps growing while no target is in range and does not advance
    // during the landing.
    float _elapsed = 0;
    bool _waitingForLanding = false;
    bool _manualAim = false;
    Engine::Vector2 _manualDirection;
};

} // namespace Quellmark::Modes
