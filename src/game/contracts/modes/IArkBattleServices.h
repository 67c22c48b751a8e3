#pragma once

#include "engine/core/Vector2.h"
#include "framework/services/TypeKey.h"

#include <cstdint>
#include <optional>

namespace Quellmark::Contracts {

// What the battle HUD's steampack gauge shows.
struct ArkSteampackHudState
{
    bool IsActive = false;
    float ChargeRatio = 0;
    std::int32_t RemainingShots = 0;
};

// The bunker's own gun in an Ark run: it fires every frame it may, at the target its aim mode picks or
// where the player aims, and charges and bursts the steampack that cards enable.
class IArkBunkerAttackService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkBunkerAttackService> Declared{"Quellmark.Contracts",
                                                                                         "IArkBunkerAttackService"};

    virtual ~IArkBunkerAttackService() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Update(float deltaTime) = 0;
    virtual float Range() const = 0;
    // Ignored for a direction of almost no length.
    virtual void SetManualAimDirection(Engine::Vector2 direction) = 0;
    virtual void ClearManualAim() = 0;
    // Takes the cards in again, keeping the steampack's progress.
    virtual void RefreshCardModifiers() = 0;
    // None unless the gun runs in an Ark run with the steampack enabled.
    virtual std::optional<ArkSteampackHudState> TryGetSteampackState() const = 0;
};

// The player's aim of the bunker's gun in an Ark run: held on the board, the gun fires towards the
// pointer and a marker shows the direction and the reach.
class IArkAimInputService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkAimInputService> Declared{"Quellmark.Contracts",
                                                                                     "IArkAimInputService"};

    virtual ~IArkAimInputService() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Update(float deltaTime) = 0;
};

// The Ark modules that act over a run's time: pulses, regeneration, shields, the slowdown, mana, heals
// on kills and extra card choices.
class IArkModuleCombatEffectService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IArkModuleCombatEffectService> Declared{
        "Quellmark.Contracts", "IArkModuleCombatEffectService"};

    virtual ~IArkModuleCombatEffectService() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Update(float deltaTime) = 0;
};

} // namespace Quellmark::Contracts
