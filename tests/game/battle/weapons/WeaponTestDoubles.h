/*
 * Supplies what weapon tests run against: a weapon account that answers from maps, a combat
 * service that records damage and applies it to the enemies, and a battle that owns both together
 * with the board, session and weapon states. A test fills the public members, takes a runtime
 * context from the battle and passes it to the weapon code. The context holds pointers to the
 * battle's members, so a value changed after it was taken still reaches the weapon, and what the
 * weapon does can be read back from the battle. The battle must therefore outlive its contexts.
 */
#pragma once

#include "engine/core/Numbers.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/skills/ListedEnemies.h"
#include "game/battle/support/EffectRecorders.h"
#include "game/battle/support/FixedRng.h"
#include "game/battle/weapons/AncientWeaponRuntimeContext.h"
#include "game/battle/weapons/UnitMatchedWeaponState.h"
#include "game/battle/weapons/WeaponCombatStates.h"
#include "game/contracts/IAncientWeaponService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/RecordingAudioService.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quellmark::WeaponTesting {

// The account's weapons as a test sets them: the slots' weapons, parameter values and levels, effect
// rows and damage. Everything else answers as for a weapon that is not there.
class FakeWeapons final : public Contracts::IAncientWeaponService
{
public:
    // -1 stands for an empty slot. GetSlotState takes an id above 0 as equipped, so 0 reads as
    // open and empty too.
    std::array<std::int32_t, 3> SlotWeapons{-1, -1, -1};
    // Keyed by {weapon id, parameter order}, like the two maps below. The maps are independent: a
    // value set here needs no level or key, and a missing entry reads as 0.
    std::map<std::pair<std::int32_t, std::int32_t>, float> ParamValues;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> ParamLevels;
    // Decides which parameters have a config row. A pair absent here gives nullopt from
    // TryGetParamConfig even when its value and level are set.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> ParamKeys;
    // Keyed by {weapon id, effect key}. Setting a parameter value does not change the effect row
    // of the same key, so a test that needs both sets both.
    std::map<std::pair<std::int32_t, std::string>, float> Effects;
    std::map<std::int32_t, float> Damage;

    bool IsSystemUnlocked() const override { return true; }
    bool IsVisible(std::int32_t) const override { return true; }
    bool IsOwned(std::int32_t) const override { return true; }
    std::vector<AncientWeaponListConfig> GetWeapons() const override { return {}; }
    std::int32_t GetPurchaseCost() const override { return -1; }
    bool TryPurchase(std::int32_t) override { return false; }
    // Uses at(), so a slot outside 0 to 2 throws std::out_of_range; a negative one turns into a
    // huge index and throws as well.
    Contracts::AncientWeaponSlotState GetSlotState(std::int32_t slot) const override
    {
        return SlotWeapons.at(static_cast<std::size_t>(slot)) > 0 ? Contracts::AncientWeaponSlotState::Equipped
                                                                  : Contracts::AncientWeaponSlotState::OpenEmpty;
    }
    // The range is tested first because operator[] does not check it. Slot 3 gives -1, the same
    // answer as an empty slot.
    std::int32_t GetSlotWeaponId(std::int32_t slot) const override
    {
        return slot >= 0 && slot < 3 ? SlotWeapons[static_cast<std::size_t>(slot)] : -1;
    }
    std::int32_t GetSlotUnlockCost(std::int32_t) const override { return -1; }
    bool TryUnlockSlot(std::int32_t) override { return false; }
    bool TryEquip(std::int32_t) override { return false; }
    bool TryUnequip(std::int32_t) override { return false; }
    std::int32_t GetEquippedSlotIndex(std::int32_t) const override { return -1; }
    std::int32_t GetParamLevel(std::int32_t weapon, std::int32_t order) const override
    {
        const auto found = ParamLevels.find({weapon, order});
        return found == ParamLevels.end() ? 0 : found->second;
    }
    std::int32_t GetParamMaxLevel(std::int32_t, std::int32_t) const override { return 0; }
    float GetParamCurrentValue(std::int32_t weapon, std::int32_t order) const override
    {
        const auto found = ParamValues.find({weapon, order});
        return found == ParamValues.end() ? 0 : found->second;
    }
    // The next value equals the current one, in line with a maximum level of 0 and upgrades that
    // are refused.
    float GetParamNextValue(std::int32_t weapon, std::int32_t order) const override
    {
        return GetParamCurrentValue(weapon, order);
    }
    std::int32_t GetParamUpgradeCost(std::int32_t, std::int32_t) const override { return -1; }
    bool CanAffordParamUpgrade(std::int32_t, std::int32_t) const override { return false; }
    bool TryUpgradeParam(std::int32_t, std::int32_t) override { return false; }
    std::optional<AncientWeaponUpgradeParamConfig> TryGetParamConfig(std::int32_t weapon,
                                                                     std::int32_t order) const override
    {
        const auto found = ParamKeys.find({weapon, order});
        if (found == ParamKeys.end())
            return std::nullopt;
        AncientWeaponUpgradeParamConfig row;
        row.WeaponId = weapon;
        row.ParamOrder = order;
        row.EffectKey = found->second;
        return row;
    }
    std::int32_t GetTechPower() const override { return 1; }
    // The view is copied into a std::string because the map's key type owns its text. A missing
    // row gives the caller's fallback, while a row set to 0 gives 0: a test can tell the two apart
    // by passing a fallback other than 0.
    float GetEffectValue(std::int32_t weapon, std::string_view key, float fallback) const override
    {
        const auto found = Effects.find({weapon, std::string(key)});
        return found == Effects.end() ? fallback : found->second;
    }
    // Base and final damage are the same number, which fits the upgrade ratio of 0.
    float GetWeaponBaseDamage(std::int32_t weapon) const override { return GetWeaponDamage(weapon); }
    float GetDamageUpgradeRatio(std::int32_t) const override { return 0; }
    float GetWeaponDamage(std::int32_t weapon) const override
    {
        const auto found = Damage.find(weapon);
        return found == Damage.end() ? 0 : found->second;
    }
    void MarkSubTabEntered() override {}
    bool CanUnlockSlot(std::int32_t) const override { return false; }
    bool CanPurchase(std::int32_t) const override { return false; }
    bool CanUpgradeParamNow(std::int32_t, std::int32_t) const override { return false; }
    bool CanEquipNow(std::int32_t) const override { return false; }
};

// Deals the damage asked for and kills what drops to 0; a hook may act after every hit.
class DamageLedger final : public ICombatService
{
public:
    struct Hit
    {
        std::int32_t InstanceId;
        std::int32_t Damage;
        // Empty when the hit came through the overload without an element.
        std::optional<ElementType> Element;
    };
    std::vector<Hit> Hits;
    // Runs inside Land, once the hit is listed and the health and life flag are up to date, so it
    // sees a killed enemy as dead. A hook that deals damage itself re-enters Land, and its hits
    // are listed before the outer call returns.
    std::function<void(EnemyModel&)> OnHit;

    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage) override
    {
        return Land(target, damage, std::nullopt);
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                   std::optional<ElementType> element) override
    {
        return Land(target, damage, element);
    }
    // The context and payload overloads list nothing and leave the health alone, so damage sent
    // through them does not show up in DamageTo.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const DamagePayload&) override { return 0; }
    void ApplyEnemyAttack(std::int32_t, Engine::Vector2, BunkerAttackerInfo) override {}
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }

    // Sums the damage asked for, not the health lost. An enemy with 30 health hit for 50 counts as
    // 50.
    std::int32_t DamageTo(std::int32_t instanceId) const
    {
        std::int32_t total = 0;
        for (const auto& hit : Hits)
            if (hit.InstanceId == instanceId)
                total += hit.Damage;
        return total;
    }

private:
    // Both recording overloads end here. A null or dead target gives 0 and leaves no entry, so
    // Hits holds just the blows that met a living enemy.
    std::int32_t Land(const std::shared_ptr<EnemyModel>& target, std::int32_t damage,
                      std::optional<ElementType> element)
    {
        if (!target || !target->IsAlive.Value())
            return 0;
        Hits.push_back({target->InstanceId, damage, element});
        // The clamp keeps health from going below 0: 30 health less 50 damage ends at 0, while the
        // entry and the return value stay 50. Health is written before the life flag, so code that
        // reacts to the death already reads 0.
        target->CurrentHp.SetValue(std::max<std::int64_t>(0, target->CurrentHp.Value() - damage));
        if (target->CurrentHp.Value() == 0)
            target->IsAlive.SetValue(false);
        if (OnHit)
            OnHit(*target);
        return damage;
    }
};

// A battle for the weapons: a board centred at the origin, its enemies, the session and every state,
// all wired into one runtime context.
struct WeaponBattle
{
    // Members are built in the order they are declared. Commands is constructed from Session and
    // Broker, so it has to stay below both.
    Tavrik::DataExtensions::ConfigsProvider Configs;
    FakeWeapons Weapons;
    DamageLedger Combat;
    SkillTesting::ListedEnemies Enemies;
    Testing::RecordingTexts Texts;
    Testing::RecordingVfx Vfx;
    GameSessionModel Session{PlayerConfig{.MaxHp = 1000}};
    BoardBounds Board{BoardConfig{.EnemySpawnRadius = 12, .ProjectileDirectionY = 1, .DespawnDistance = 20}};
    ::Testing::MessageLog Broker;
    Tavrik::Services::CommandService<GameSessionModel> Commands{Session, Broker};
    ::Testing::FixedRng Rng;
    OverdriveCombatState Overdrive;
    MicroCombatState Micro;
    AegisCombatState Aegis;
    UnitMatchedWeaponState Matched;
    ::Testing::RecordingAudioService Audio;

    // Builds a new set of pointers on each call, but they lead to the same members, so weapon
    // states carry over from one context to the next. Designated initializers must follow the
    // declaration order of the context's fields.
    AncientWeaponRuntimeContext Context()
    {
        return {.Configs = &Configs,
                .Weapons = &Weapons,
                .Combat = &Combat,
                .Enemies = &Enemies,
                .DamageText = &Texts,
                .Session = &Session,
                .Board = &Board,
                .Rng = &Rng,
                .Vfx = &Vfx,
                .Commands = &Commands,
                .MessageBroker = &Broker,
                .OverdriveState = &Overdrive,
                .MicroState = &Micro,
                .AegisState = &Aegis,
                .MatchedWeaponState = &Matched,
                .Audio = &Audio};
    }
};

} // namespace Quellmark::WeaponTesting
