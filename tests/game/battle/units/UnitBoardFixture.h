/*
 * Sets up a real UnitService on a small board where everything around it is a quiet double, so
 * that a test sees the effects of the unit code alone. A test picks its unit rows with MakeUnit,
 * adjusts the doubles, and calls Build before anything that touches Session, Commands or Units,
 * which are null until then. After that it moves time with Tick and reads the outcome from the
 * logs, the session or the units' positions. The doubles are shared by reference or pointer with
 * the service, so most settings on them can still be changed while it runs.
 */
#pragma once

#include "engine/async/AsyncTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/support/FixedRng.h"
#include "game/battle/units/ActiveUnit.h"
#include "game/battle/units/IUnitSkillBehaviour.h"
#include "game/battle/units/StationedMovementComponent.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/UnitService.h"
#include "game/battle/weapons/UnitMatchedWeaponState.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITraitEffectService.h"
#include "game/contracts/ITutorialGuardService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/contracts/battle/IDebuffService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/BattleRelics.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using namespace Quellmark;

// Its list is whatever the test puts there: spawning returns an empty handle and adds nothing,
// despawning removes nothing, and a lookup by id finds nothing even for an enemy in the list.
class NoEnemies final : public IEnemySpawnerService
{
public:
    std::vector<Engine::Handle<EnemyFacade>> Enemies;

    Engine::Handle<EnemyFacade> SpawnEnemy(const ScaledEnemyData&, Engine::Vector2, bool) override { return {}; }
    void DespawnEnemy(const Engine::Handle<EnemyFacade>&) override {}
    void DespawnAll() override {}
    const std::vector<Engine::Handle<EnemyFacade>>& ActiveEnemies() const override { return Enemies; }
    Engine::Handle<EnemyFacade> TryGetEnemy(std::int32_t) const override { return {}; }
    void Update(float) override {}
    Engine::Vector2 GetRandomSpawnPosition() override { return {}; }
};

// No health is taken from the model. The overloads with a plain amount report that amount as
// dealt, while those with an attack context or a payload report 0, so the returned damage depends
// on which one the caller uses.
class NoCombat final : public ICombatService
{
public:
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t damage) override { return damage; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, std::int32_t damage,
                                   std::optional<ElementType>) override
    {
        return damage;
    }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const DamagePayload&) override { return 0; }
    void ApplyEnemyAttack(std::int32_t, Engine::Vector2, BunkerAttackerInfo) override {}
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel>, std::int32_t, std::int32_t) override { return 0; }
};

// Every debuff is dropped and mind control is reported as refused, so callers take their path for
// a failed attempt.
class NoDebuffs final : public Contracts::IDebuffService
{
public:
    void ApplyDebuff(EnemyModel&, DebuffType, float, float, Engine::Vector2) override {}
    void ApplyKnockback(EnemyModel&, Engine::Vector2, float, float) override {}
    bool ApplyMindControl(EnemyModel&, float, float, std::int32_t, Engine::Vector2, std::int32_t) override
    {
        return false;
    }
    void RemoveAllDebuffs(EnemyModel&) override {}
    void TickDebuffs(EnemyModel&, Engine::Vector2, float) override {}
    void ShowMissText(Engine::Vector2) override {}
};

// Opening a running total gives a default handle and adding to it returns false, so no text is
// ever accepted for accumulation.
class NoDamageTexts final : public Contracts::IDamageTextService
{
public:
    void SetEnabled(bool) override {}
    void ShowDamageText(std::int32_t, Engine::Vector2, FloatingTextStyle) override {}
    void ShowDamageText(std::int32_t, Engine::Vector2, Engine::Color, FloatingTextStyle) override {}
    void ShowLabel(const std::string&, Engine::Vector2, FloatingTextStyle) override {}
    Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2, FloatingTextStyle) override { return {}; }
    bool AccumulateDamage(Contracts::DamageTextHandle, std::int32_t, Engine::Vector2) override { return false; }
    void CloseAccumulatedText(Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}
};

// Keeps the messages in the order shown. Hide does not take one back, so the list is a history and
// not what would be on screen.
class ToastLog final : public Contracts::IToastService
{
public:
    std::vector<std::string> Shown;

    void Show(std::string message, float) override { Shown.push_back(std::move(message)); }
    void Hide() override {}
};

// Answers every key with the key itself.
class KeyTexts final : public ILocalizationService
{
public:
    Tavrik::DataExtensions::ObservableField<Language>& CurrentLanguage() override { return _language; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    // The arguments are dropped, so a formatted message also comes out as its bare key and tests
    // can compare toasts with keys.
    std::string Get(std::string_view key, std::span<const Engine::FormatArg>) const override
    {
        return std::string(key);
    }
    // Every key counts as found, so a caller's fallback for missing texts does not run here.
    std::optional<std::string> TryGet(std::string_view key) const override { return std::string(key); }
    void SetLanguage(Language) override {}
    Engine::NumberCulture NumberFormat() const override { return Engine::InvariantCulture; }

private:
    Tavrik::DataExtensions::ObservableField<Language> _language{Language{}};
};

// Unit traits by (unit, effect); every account-wide sum is 0.
class SetTraits final : public Contracts::ITraitEffectService
{
public:
    std::map<std::pair<std::int32_t, TraitEffectType>, std::int32_t> UnitTraits;
    // These two sums can be set by a test and start at 0; the getters read them on each call.
    float MoveSpeedPercent = 0;
    float ManaRecoveryPercent = 0;

    float GetUnitDamagePercent() override { return 0; }
    float GetUnitMoveSpeedPercent() override { return MoveSpeedPercent; }
    float GetManaRecoveryPercent() override { return ManaRecoveryPercent; }
    float GetCriticalRatePercent() override { return 0; }
    float GetCriticalDamagePercent() override { return 0; }
    float GetElementDamagePercent(ElementType) override { return 0; }
    float GetBunkerMaxHpPercent() override { return 0; }
    float GetDamageTakenReductionPercent() override { return 0; }
    std::int32_t GetWaveMineralBonus() override { return 0; }
    std::int32_t GetWaveBunkerHeal() override { return 0; }
    float GetBossDamagePercent() override { return 0; }
    float GetDebuffedEnemyFinalDamagePercent() override { return 0; }
    // A pair that is not in the map gives no value at all, which differs from a pair stored with
    // 0: that one comes back as a trait whose value is 0.
    std::optional<std::int32_t> TryGetUnitTraitValue(std::int32_t unitConfigId, TraitEffectType effectType) override
    {
        const auto found = UnitTraits.find({unitConfigId, effectType});
        return found == UnitTraits.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
    }
    void Invalidate() override {}
};

// The answers are plain fields, so a test can change them between two actions. By default every
// action is allowed and no unit is forced.
class ScriptedGuard final : public Contracts::ITutorialGuardService
{
public:
    bool Allow = true;
    bool Running = false;
    std::int32_t Forced = 0;
    std::vector<std::string> Asked;

    // The key is noted before the answer is given, so refused actions are in the list too.
    bool TryEnterAction(std::string_view actionKey) override
    {
        Asked.emplace_back(actionKey);
        return Allow;
    }
    bool IsRunning() const override { return Running; }
    std::int32_t ForcedSummonUnitId() const override { return Forced; }
};

// Counts its casts and the targets it was handed.
class CountingBehaviour final : public IUnitSkillBehaviour
{
public:
    explicit CountingBehaviour(UnitSkillType type)
        : _type(type)
    {}

    std::int32_t Executions = 0;
    std::function<void()> OnExecute;

    UnitSkillType Type() const override { return _type; }
    // The count goes up before the callback, so OnExecute already sees the running cast included.
    // An empty callback is skipped, since calling an empty std::function throws.
    void Execute(const std::shared_ptr<ActiveUnit>&, const Engine::Handle<EnemyFacade>&) override
    {
        ++Executions;
        if (OnExecute)
            OnExecute();
    }

private:
    UnitSkillType _type;
};

// The defaults give a stationed unit with a mana bar of 10. Fields not set here keep the row's own
// defaults, and a test can alter the returned row before passing it to Build.
inline UnitConfig MakeUnit(std::int32_t id, UnitSkillType type, float mana = 10, float recovery = 10)
{
    UnitConfig row;
    row.Id = id;
    row.SkillType = type;
    row.ManaAmount = mana;
    row.ManaRecoveryRate = recovery;
    row.ManaLockDuration = 1;
    row.DeployType = DeployType::Stationed;
    // Has to equal the key under which Build registers its pool, or the service would have no view
    // for the unit.
    row.PrefabAddressable = "units/Test";
    return row;
}

// A board with the bunker at the origin, posts from the offset rows, and a pool of plain unit views.
// The mana relic's chance in percent; every other relic does nothing.
class ManaRelic final : public BattleRelics
{
public:
    float Chance = 0;

    // Relic 12 is the one that answers with Chance; any other id gives 0.
    float GetEffectValue(std::int32_t relicId) const override { return relicId == 12 ? Chance : 0; }
};

// Fill Behaviours and exchange or reset Guard before Build, because both are read once there.
// Build hands over the guard's raw pointer, so the fixture must keep that same guard alive
// afterwards.
class UnitBoardTest : public LoopTest
{
protected:
    // The rows go in first, then the session and its commands, the view pool and last the service
    // that refers to all of them. The service is built but not started, so a test that relies on
    // its start must call that itself.
    void Build(std::vector<UnitConfig> units, std::int32_t typeLimit = 0)
    {
        _configs.AddConfigs<UnitConfig>([](const UnitConfig& row) { return row.Id; }, units);
        std::vector<UnitSpawnOffsetConfig> offsets;
        // Six posts in a row at (1, -1) to (6, -1), so a unit's x tells which offset row it was
        // given.
        for (std::int32_t slot = 1; slot <= 6; ++slot)
            offsets.push_back({.Id = slot, .OffsetX = static_cast<float>(slot), .OffsetY = -1});
        _configs.AddConfigs<UnitSpawnOffsetConfig>([](const UnitSpawnOffsetConfig& row) { return row.Id; }, offsets);
        PlayerConfig player;
        player.MaxHp = 100;
        player.MaxSummonUnitTypeCount = typeLimit;
        _configs.AddSingletonConfig(player);
        Session = std::make_unique<GameSessionModel>(player);
        // The command service works on the session, so the session has to exist first; the member
        // order also destroys the commands before it.
        Commands = std::make_unique<Tavrik::Services::CommandService<GameSessionModel>>(*Session, Broker);
        _prefab = Engine::SceneObject::Create("TestUnit");
        // The template stays inactive so that it does not act as a unit itself.
        _prefab->SetActive(false);
        auto facade = _prefab->AddComponent<UnitFacade>();
        _prefab->AddComponent<StationedMovementComponent>();
        Pool.RegisterPool("units/Test", facade, 2);
        // The services left null are the ones these tests do without, such as the stats resolver
        // and the sub-skills, so stats come from the plain rows.
        UnitServiceDependencies deps{
            .Configs = _configs,
            .EnemySpawner = Enemies,
            .Combat = Combat,
            .SessionCommands = *Commands,
            .Rng = Rng,
            .Toasts = Toasts,
            .Localization = Texts,
            .Session = *Session,
            .Board = Board,
            .UnitPool = Pool,
            .MessageBroker = &Broker,
            .Debuffs = &Debuffs,
            .DamageTexts = &DamageTexts,
            .Relics = &Relics,
            .StatsResolver = nullptr,
            .SubSkills = nullptr,
            .Vfx = nullptr,
            .TutorialGuard = Guard.get(),
            .ShadowClones = nullptr,
            .SubSkillStats = nullptr,
            .Camera = nullptr,
            .RowOverrides = nullptr,
            .Traits = &Traits,
            .MatchedWeapons = &Weapons,
            .Behaviours = {},
        };
        // Each factory hands back the very object in Behaviours, which lets a test read the counts
        // of the behaviour that the service runs. The pointer is captured by value, as the factory
        // may outlive the loop variable.
        for (auto& behaviour : Behaviours)
            deps.Behaviours.push_back([behaviour](IUnitSkillEngine&) { return behaviour; });
        Units = std::make_shared<UnitService>(std::move(deps));
        Units->SetSpawnPresentationEnabled(false);
    }

    // Sets the slot on the session directly and without a command, so it puts the inventory in a
    // state without going through a draw.
    void Hold(std::int32_t skillConfigId, std::int32_t count)
    {
        Session->SkillInventory().UpdateSlot(SkillId::FromConfigId(skillConfigId), count, 0, 0);
    }

    // Positions follow the order of ActiveUnits, so an index matches between the two. Each unit
    // must have its view.
    std::vector<Engine::Vector3> Posts() const
    {
        std::vector<Engine::Vector3> posts;
        for (const auto& unit : Units->ActiveUnits())
            posts.push_back(unit->Facade->Owner().Transform().Position());
        return posts;
    }

    // The units update first, then the clock moves and the loop runs one frame, so delayed work
    // that falls due in this step resumes after the units' own update.
    void Tick(float seconds)
    {
        Units->Update(seconds);
        Clock().Advance(seconds);
        Frames(1);
    }

    Engine::SceneManager SceneManager{Loop()};
    MessageLog Broker;
    NoEnemies Enemies;
    NoCombat Combat;
    NoDebuffs Debuffs;
    NoDamageTexts DamageTexts;
    FixedRng Rng;
    ToastLog Toasts;
    KeyTexts Texts;
    SetTraits Traits;
    ManaRelic Relics;
    UnitMatchedWeaponState Weapons;
    // Enemies would appear at a radius of 8, beyond the posts, whose farthest lies about 6.1 from
    // the origin.
    BoardBounds Board{BoardConfig{.EnemySpawnRadius = 8, .DespawnDistance = 20}};
    PrefabPoolRegistry<UnitFacade> Pool;
    std::unique_ptr<ScriptedGuard> Guard = std::make_unique<ScriptedGuard>();
    std::vector<std::shared_ptr<IUnitSkillBehaviour>> Behaviours;
    std::unique_ptr<GameSessionModel> Session;
    std::unique_ptr<Tavrik::Services::CommandService<GameSessionModel>> Commands;
    std::shared_ptr<UnitService> Units;

private:
    Tavrik::DataExtensions::ConfigsProvider _configs;
    Engine::Handle<Engine::SceneObject> _prefab;
};

} // namespace Testing
