#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/battle/units/IUnitSubSkillContext.h"
#include "game/contracts/GameForward.h"
#include "game/contracts/battle/EffectiveUnitStats.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/types/DamagePayload.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Quellmark {

class UnitFacade;

// A torch burn attack in progress: the flame capsules it hits and the ticks it still has to apply.
// The torch's skill fills it at its cast and ticks it down.
struct BurnTickAttackState
{
    std::vector<Engine::Vector2> CapStarts;
    std::vector<Engine::Vector2> CapEnds;
    float CapRadius = 0;
    DamagePayload BasePayload;
    std::int32_t DamagePerTick = 1;
    float BurnDuration = 0;
    std::optional<ElementType> UnitElement;
    std::int32_t RemainingTicks = 0;
    float TickAccumulator = 0;
    float TickInterval = 0;
};

// One unit on the board during a battle: its row and stats, its view, its mana and locks, its buffs
// and the state of the skill it is casting. Shared by reference between the unit service, the buffs,
// the views and the skills, which read and write its fields directly.
class ActiveUnit final : public IUnitSubSkillContext
{
public:
    std::int32_t ConfigId = 0;
    UnitConfig Config;
    std::optional<Engine::Color> DamageTextColor;
    EffectiveUnitStats Stats;
    Engine::Handle<UnitFacade> Facade;
    float CurrentMana = 0;
    float ManaLockRemaining = 0;
    std::int32_t PermanentStacks = 0;
    Engine::Vector3 HomePos;
    bool IsSpawnPresenting = false;
    float SpawnPresentRemaining = 0;
    bool SpawnVfxFired = false;
    float MovementLockRemaining = 0;
    float AttackAnimRemaining = 0;
    Engine::Vector2 CurrentPosition;

    float BerserkRemaining = 0;
    float BerserkMoveSpeedMul = 1;
    float BerserkManaRecoveryMul = 1;
    float SteampackRemaining = 0;
    float SteampackAttackSpeedMul = 1;
    float SteampackManaRecoveryMul = 1;
    float SteampackMoveSpeedMul = 1;
    float SteampackDamageMul = 1;
    std::shared_ptr<Contracts::IAttachedEffect> SteampackVfxHandle;
    float BattleFormRemaining = 0;
    bool BattleFormPermanent = false;
    float BattleFormDamageMul = 1;
    float BattleFormMoveSpeedMul = 1;
    float BattleFormManaRecoveryMul = 1;
    float BunkerEmpowerMul = 1;
    float TapDancerMoveSpeedMul = 1;
    float TapDancerManaRecoveryMul = 1;
    std::shared_ptr<Contracts::IAttachedEffect> TapDancerVfxHandle;
    float ManaRecoveryBuffMul = 1;
    float ExhaustRemaining = 0;
    float ExhaustMul = 1;
    std::shared_ptr<Contracts::IAttachedEffect> ExhaustVfxHandle;
    // Shared by Berserk and Battle Form: whichever started last.
    std::shared_ptr<Contracts::IAttachedEffect> AuraHandle;

    bool IsMining = false;
    std::int32_t MiningGasAmount = 0;
    std::shared_ptr<Contracts::IAttachedEffect> MiningVfxHandle;

    std::optional<BurnTickAttackState> BurnTickAttack;
    // The last finished burn, whose capsule lists the next cast takes over rather than allocating anew.
    BurnTickAttackState SpentBurnTickAttack;
    // Reused by the burn capsules; reallocated when the flame count changes.
    std::vector<Engine::Vector2> BurnCapStartsBuffer;
    std::vector<Engine::Vector2> BurnCapEndsBuffer;

    bool HasFacade() const { return static_cast<bool>(Facade); }
    bool IsBerserkActive() const { return BerserkRemaining > 0; }
    bool IsSteampackActive() const { return SteampackRemaining > 0; }
    bool IsBattleFormActive() const { return BattleFormRemaining > 0; }

    std::int32_t UnitConfigId() const override { return ConfigId; }
    const EffectiveUnitStats& UnitStats() const override { return Stats; }
    Engine::Vector2 Position() const override { return CurrentPosition; }
    float UnitMana() const override { return CurrentMana; }
};

} // namespace Quellmark
