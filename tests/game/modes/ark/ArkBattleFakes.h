/*
 * Stands in for the battle around the ark mode's module effects and card choices, so that both can
 * run without a scene. The fakes answer with fixed or scripted values and note calls in public
 * members, which a test sets beforehand and reads afterwards. Two rigs wire them to the real
 * services: the combat rig is complete once constructed, while the card rig has no service until
 * Make is called. Enemy models are shared between the board, its snapshots and the test, so a
 * model changed in one place is changed for all of them.
 */
#pragma once

#include "framework/data/ConfigTable.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "game/contracts/battle/IBattleArena.h"
#include "game/contracts/battle/IWaveBoard.h"
#include "game/contracts/flow/IGameStatechart.h"
#include "game/contracts/modes/IArkBattleServices.h"
#include "game/contracts/modes/IArkModuleService.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/data/spawn/SkillSpawnRecords.h"
#include "game/data/support/MessageLog.h"
#include "game/data/types/DamagePayload.h"
#include "game/modes/ark/ArkFakeModules.h"
#include "game/modes/ark/ArkSessionState.h"
#include "game/modes/ark/ArkSlotStubs.h"
#include "game/modes/ark/battle/ArkCardEffectContext.h"
#include "game/modes/ark/battle/ArkCardEffectRegistry.h"
#include "game/modes/ark/battle/ArkEnemySlowdownState.h"
#include "game/modes/ark/battle/ArkModuleCombatEffectService.h"
#include "game/modes/ark/battle/ArkTempCardService.h"
#include "game/modes/ark/battle/IArkTempCardService.h"
#include "game/modes/ark/deck/IArkCardService.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Testing {

// Puts a table in place of the one the row type had, rows keyed by `key`, by position from 1 without.
template <typename Row>
void PutArkRows(Tavrik::DataExtensions::IConfigsAdder& configs, std::vector<Row> rows,
                std::function<std::int32_t(const Row&)> key = {})
{
    auto table = std::make_shared<Tavrik::DataExtensions::ConfigTable<Row>>(rows.size());
    // An empty std::function tests false, so without a key function the rows get 1, 2, 3 and so
    // on, and row 0 of the vector is found under 1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        table->Add(key ? key(rows[i]) : static_cast<std::int32_t>(i + 1), rows[i]);
    Tavrik::DataExtensions::ConfigsMap map;
    // The map carries one entry, under the key of this row type, so a call supplies a table for a
    // single type.
    map[Tavrik::DataExtensions::Detail::RowKey<Row>()] = table;
    configs.AddAllConfigs(map);
}

// Effects that are noted by key and never show.
class ArkFakeEffects final : public Quellmark::Contracts::IVfxService
{
public:
    // An effect handle that stays readable after its end: Despawn clears the flag and nothing
    // more, and Replay counts without setting the flag again.
    struct Attached final : Quellmark::Contracts::IAttachedEffect
    {
        bool Active = true;
        std::int32_t Replays = 0;
        bool IsActive() const override { return Active; }
        void Despawn() override { Active = false; }
        void SetMaterialFloat(int, float) override {}
        void SetPosition(Engine::Vector2) override {}
        void SetRotation(float) override {}
        void Replay() override { ++Replays; }
    };

    // Holds the keys of one-off and attached effects together, in the order they were spawned.
    std::vector<std::string> Spawned;
    std::vector<std::shared_ptr<Attached>> AttachedEffects;
    std::map<std::string, float> Lifetimes;

    void SpawnEffect(Engine::Vector2, std::string_view effectKey, float, float, float) override
    {
        Spawned.emplace_back(effectKey);
    }
    void SetScaleOverrides(const std::unordered_map<std::string, float>&) override {}
    void RegisterAreaCapsule(const std::string&, float, float) override {}
    // Area capsules are not kept, so a lookup fails even after a registration and leaves both
    // output values untouched.
    bool TryGetAreaCapsule(const std::string&, float&, float&) const override { return false; }
    void RegisterEffectLifetime(const std::string& effectKey, float seconds) override
    {
        Lifetimes[effectKey] = seconds;
    }
    // For an unknown key the output stays as the caller had it, so the returned bool has to be
    // checked before the seconds are used.
    bool TryGetEffectLifetime(const std::string& effectKey, float& seconds) const override
    {
        const auto found = Lifetimes.find(effectKey);
        if (found == Lifetimes.end())
            return false;
        seconds = found->second;
        return true;
    }
    void Update(float) override {}
    void DespawnAll() override {}
    void DespawnWithin(Quellmark::Contracts::WorldRect) override {}
    std::shared_ptr<Quellmark::Contracts::IAttachedEffect>
    SpawnAttached(Engine::Handle<Engine::Transform>, std::string_view effectKey, float, float, bool) override
    {
        return Attach(effectKey);
    }
    std::shared_ptr<Quellmark::Contracts::IAttachedEffect> SpawnAttached(Engine::Vector2, std::string_view effectKey,
                                                                         float, float, float) override
    {
        return Attach(effectKey);
    }

private:
    // Both SpawnAttached overloads end here, so an attached effect is noted the same way whether
    // it follows a transform or a point. The list shares ownership with the caller, which lets a
    // test check Active after the caller has dropped its handle.
    std::shared_ptr<Attached> Attach(std::string_view key)
    {
        Spawned.emplace_back(key);
        AttachedEffects.push_back(std::make_shared<Attached>());
        return AttachedEffects.back();
    }
};

// A board that places every enemy it is given, at the position it is given, and keeps them by
// instance id with a model of their hit points.
class ArkFakeBoard final : public Quellmark::Contracts::IWaveBoard, public Quellmark::Contracts::IBattleArena
{
public:
    struct Placed
    {
        Quellmark::ScaledEnemyData Data;
        Engine::Vector2 Position;
        bool Elite = false;
        std::shared_ptr<Quellmark::EnemyModel> Model;
    };

    // Enemies stay in this map after they die, as nothing in the board erases them. Whether one
    // counts as living is decided by its model's IsAlive, which the queries below check.
    std::map<std::int32_t, Placed> Alive;
    std::int32_t NextId = 1;
    float SpawnRadius = 10;
    float CameraY = 0;
    float Zoom = 0;
    Engine::Vector2 Bunker;
    std::optional<Quellmark::Contracts::WorldRect> Visible;
    Quellmark::Contracts::ArenaPointerState Pointer;
    std::vector<Quellmark::ProjectileSpawnData> Projectiles;
    // Pairs of the target's instance id and the damage dealt, in the order of the hits.
    std::vector<std::pair<std::int32_t, std::int32_t>> DirectHits;
    std::int32_t ShieldLayers = 0;
    std::vector<float> ManaBoosts;
    std::int32_t ManaFills = 0;
    bool Landing = false;
    std::vector<Engine::Vector2> MuzzleAims;
    std::int32_t Recoils = 0;
    ArkFakeEffects Vfx;
    // Runs inside every direct hit, as a kill that ends the run would.
    std::function<void()> OnHit;
    std::vector<std::int32_t> DamageNumbers;
    std::vector<Quellmark::ElementType> DamageElements;

    // IWaveBoard
    std::optional<Quellmark::ScaledEnemyData> ScaleEnemy(std::int32_t, const Quellmark::EnemyScaleFactors&,
                                                         const Quellmark::EnemyScaleFactors&) const override
    {
        // No enemy can be scaled here, so a test builds its ScaledEnemyData itself and passes it
        // to SpawnEnemy.
        return std::nullopt;
    }
    // The pattern type is ignored, and each position asked for is the same point, (0, 3).
    std::unique_ptr<Quellmark::Contracts::ISpawnPositions> SpawnPattern(Quellmark::SpawnPatternType) override
    {
        struct Above final : Quellmark::Contracts::ISpawnPositions
        {
            Engine::Vector2 NextPosition() override { return {0, 3}; }
        };
        return std::make_unique<Above>();
    }
    // Fixed, so that a test can tell this spawn from a pattern's (0, 3).
    Engine::Vector2 RandomSpawnPosition() override { return {3, 0}; }
    // The top anchor follows the bunker: with the bunker at (0, 2) and a radius of 10 it gives (0,
    // 12). Other anchors fall back to the fixed point, wherever the bunker is.
    Engine::Vector2 AnchoredSpawnPosition(Quellmark::SpawnAnchor anchor) override
    {
        return anchor == Quellmark::SpawnAnchor::Top ? Engine::Vector2{Bunker.X, Bunker.Y + SpawnRadius}
                                                     : RandomSpawnPosition();
    }
    std::int32_t SpawnEnemy(const Quellmark::ScaledEnemyData& data, Engine::Vector2 position, bool elite) override
    {
        auto model = std::make_shared<Quellmark::EnemyModel>(data);
        // The model has to carry the same id as its map key, because DirectHits records a hit by
        // the model's id. The counter moves on after the return value is taken, so the first enemy
        // is 1 and the next 2.
        model->InstanceId = NextId;
        Alive[NextId] = {data, position, elite, model};
        return NextId++;
    }
    // A radius of zero or less brings back the default of 10.
    void ApplySpawnRadius(float radius) override { SpawnRadius = radius > 0 ? radius : 10; }
    void ApplyZoom(float size) override { Zoom = size; }

    // IBattleArena
    Engine::Vector2 BunkerPosition() const override { return Bunker; }
    float EnemySpawnRadius() const override { return SpawnRadius; }
    Engine::Vector2 DefaultProjectileDirection() const override { return {0, 1}; }
    void ApplyCameraPositionY(float y) override { CameraY = y; }
    std::optional<Quellmark::Contracts::WorldRect> VisibleWorldRect() const override { return Visible; }
    Quellmark::Contracts::ArenaPointerState ReadPointer() const override { return Pointer; }
    void CollectLiveEnemies(std::vector<Quellmark::Contracts::ArenaEnemySnapshot>& into) const override
    {
        // The caller's vector is emptied first, so it can be reused from frame to frame. The
        // snapshots come in ascending order of instance id, since the map is ordered.
        into.clear();
        for (const auto& [id, placed] : Alive)
            if (placed.Model->IsAlive.Value())
                into.push_back({.InstanceId = id, .Position = placed.Position, .Model = placed.Model});
    }
    // Takes the nearest living enemy whatever the aim mode. An enemy exactly at the range still
    // counts, and of two at the same distance the later id wins: with 1 and 2 both at distance 4,
    // the second comparison is 4 <= 4 and replaces the first. With nobody in range the result is
    // nullopt.
    std::optional<Quellmark::Contracts::ArenaEnemySnapshot> SelectTarget(Quellmark::AimMode, Engine::Vector2 origin,
                                                                         float range) override
    {
        std::optional<Quellmark::Contracts::ArenaEnemySnapshot> best;
        float bestDistance = range;
        for (const auto& [id, placed] : Alive)
        {
            const auto distance = (placed.Position - origin).Length();
            if (placed.Model->IsAlive.Value() && distance <= bestDistance)
            {
                bestDistance = distance;
                best = Quellmark::Contracts::ArenaEnemySnapshot{
                    .InstanceId = id, .Position = placed.Position, .Model = placed.Model};
            }
        }
        return best;
    }
    Engine::Handle<Engine::Transform> EnemyTransform(std::int32_t) const override { return {}; }
    std::int32_t ApplyDirectDamage(const std::shared_ptr<Quellmark::EnemyModel>& target,
                                   const Quellmark::DamagePayload& payload) override
    {
        // The cast drops the fraction, so a base of 25 with a coefficient of 0.5 deals 12. The
        // target's hit points are not lowered; a test that wants a kill changes the model itself,
        // for instance in OnHit.
        const auto damage = static_cast<std::int32_t>(payload.BaseDamage * payload.SkillDamageCoefficient);
        DirectHits.emplace_back(target->InstanceId, damage);
        // Called after the hit is noted, so the callback finds it in DirectHits, and before the
        // caller gets the damage, so the caller has to cope with whatever the callback ended.
        if (OnHit)
            OnHit();
        return damage;
    }
    void SpawnProjectile(const Quellmark::ProjectileSpawnData& data) override { Projectiles.push_back(data); }
    bool IsBunkerLanding() const override { return Landing; }
    // There is no muzzle to read a position from, yet aims and recoils sent to it are still noted.
    std::optional<Engine::Vector2> MuzzlePosition() const override { return std::nullopt; }
    Engine::Handle<Engine::Transform> MuzzleTransform() const override { return {}; }
    void AimMuzzle(Engine::Vector2 point) override { MuzzleAims.push_back(point); }
    void PlayMuzzleRecoil() override { ++Recoils; }
    Quellmark::Contracts::IVfxService& Effects() override { return Vfx; }
    // The two lists grow together, so the same index in both belongs to one shown number.
    void ShowDamageNumber(std::int32_t damage, Engine::Vector2, Quellmark::ElementType element) override
    {
        DamageNumbers.push_back(damage);
        DamageElements.push_back(element);
    }
    // Adds up over calls, so two grants of 1 and 2 layers read 3.
    void GrantBunkerShield(std::int32_t layers) override { ShieldLayers += layers; }
    void BoostRandomUnitManaRecovery(float multiplier) override { ManaBoosts.push_back(multiplier); }
    void FillAllUnitsMana() override { ++ManaFills; }
};

// A gun that never fires and counts how often the cards' change reached it.
class ArkIdleWeapon final : public Quellmark::Contracts::IArkBunkerAttackService
{
public:
    // Lets a test see that a change of cards was passed on to the weapon, and how many times.
    std::int32_t Refreshes = 0;
    void Start() override {}
    void Stop() override {}
    void Update(float) override {}
    float Range() const override { return 1; }
    void SetManualAimDirection(Engine::Vector2) override {}
    void ClearManualAim() override {}
    void RefreshCardModifiers() override { ++Refreshes; }
    std::optional<Quellmark::Contracts::ArkSteampackHudState> TryGetSteampackState() const override
    {
        return std::nullopt;
    }
};

// Counts the defeats and clears it is told of.
class ArkFakeStatechart final : public Quellmark::Contracts::IGameStatechart
{
public:
    // Counters and not flags, so a run that reports its end twice shows 2.
    std::int32_t Defeats = 0;
    std::int32_t Clears = 0;
    void Run() override {}
    void Pause() override {}
    void Reset() override {}
    void Trigger(const Tavrik::StatechartMachine::IStatechartEvent&) override {}
    void TriggerDefeat() override { ++Defeats; }
    void TriggerStageClear() override { ++Clears; }
};

// Keeps the commits of won stages.
class ArkFakeProgress final : public Quellmark::Contracts::IArkProgressService
{
public:
    std::vector<std::int32_t> Commits;
    std::int32_t MaxClearedStage() const override { return 0; }
    // The same stage that ArkTempCardRig begins its session with.
    std::int32_t CurrentStageId() const override { return 6001; }
    bool IsAutoProgressEnabled() const override { return false; }
    void SetIsAutoProgressEnabled(bool) override {}
    bool TryStartStage() override { return false; }
    // A commit is noted and does not raise MaxClearedStage, and a stage committed twice appears
    // twice.
    void CommitClear(std::int32_t stageId) override { Commits.push_back(stageId); }
};

// Offers no extra card choice, and notes the choices it is asked to queue.
class ArkNoChoices final : public Quellmark::Modes::IArkTempCardService
{
public:
    std::vector<std::int32_t> Queued;
    // Stays empty. It is a member because both getters return a reference, which needs an object
    // that outlives the call.
    std::vector<std::int32_t> None;
    const std::vector<std::int32_t>& AcquiredCardIds() const override { return None; }
    const std::vector<std::int32_t>& PendingCandidateCardIds() const override { return None; }
    void StartSession() override {}
    void EndSession() override {}
    // Keeps the count of each request on its own, so two requests for one choice read as 1, 1 and
    // not as 2.
    void EnqueueSelection(std::int32_t count) override { Queued.push_back(count); }
    bool SelectCandidate(std::int32_t) override { return false; }
};

// A run's module effects in combat, over a fake board, fake modules and no card choices.
struct ArkCombatEffectsRig
{
    // The order of the members matters: the command service is built from Game and Log, and the
    // effect service at the end from nearly everything above it. Being last, it is also destroyed
    // first, while the things it was given still exist.
    MessageLog Log;
    ArkFakeBoard Board;
    ArkFakeModules Modules;
    Quellmark::GameSessionModel Game{Quellmark::PlayerConfig{}};
    Tavrik::Services::CommandService<Quellmark::GameSessionModel> Commands{Game, Log};
    // The rig does not begin the session; a test that needs a running one does so itself.
    Quellmark::ArkSessionState Session;
    Quellmark::Modes::ArkEnemySlowdownState Slowdown;
    ArkNoChoices Choices;
    Quellmark::Modes::ArkModuleCombatEffectService Effects{{.Session = Session,
                                                            .Modules = &Modules,
                                                            .GameSession = Game,
                                                            .Commands = Commands,
                                                            .MessageBroker = Log,
                                                            .Slowdown = Slowdown,
                                                            .Arena = Board,
                                                            .TempCards = Choices}};
};

// Every slot open, unit 5 in battle, and the cards of `Slots` on their units.
class ArkFixtureDeck final : public ArkStubSlots, public Quellmark::Modes::IArkCardService
{
public:
    // BattleUnits comes from the slot stub, and a test can replace it after construction.
    ArkFixtureDeck() { BattleUnits = {5}; }

    ArkNoChoices NoChoices;
    std::map<std::int32_t, std::vector<Quellmark::Data::Ark::ArkCardSlotEntry>> Slots;
    std::vector<Quellmark::Data::Ark::ArkCardOwnedEntry> Owned;
    // Returned for a unit without an entry in Slots, so that the reference stays valid and the
    // const lookup adds nothing to the map.
    std::vector<Quellmark::Data::Ark::ArkCardSlotEntry> NoSlots;
    std::vector<Quellmark::ArkCardConfig> Table;

    bool IsSlotUnlocked(std::int32_t) override { return true; }

    std::int32_t GetOwnedCount(std::int32_t) const override { return 0; }
    const std::vector<Quellmark::Data::Ark::ArkCardOwnedEntry>& OwnedCards() const override { return Owned; }
    bool AreParentCardsOwned(std::int32_t) const override { return true; }
    void GrantCard(std::int32_t, std::int32_t) override {}
    std::int32_t GetPlacedCardId(std::int32_t, std::int32_t, std::int32_t) const override { return 0; }
    const std::vector<Quellmark::Data::Ark::ArkCardSlotEntry>& GetCardSlots(std::int32_t unitId) const override
    {
        const auto found = Slots.find(unitId);
        return found == Slots.end() ? NoSlots : found->second;
    }
    bool PlaceCard(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return false; }
    bool TryPlaceCardAuto(std::int32_t, std::int32_t) override { return false; }
    bool RemoveCard(std::int32_t, std::int32_t, std::int32_t) override { return false; }
    void MarkNewCardsSeen(std::int32_t) override {}
    std::vector<Quellmark::ArkActiveCardEffect> CollectBattleCardEffects() const override
    {
        // With no extra cards the result is empty: the cards placed in Slots give no effects here.
        return CollectBattleCardEffects({});
    }
    std::vector<Quellmark::ArkActiveCardEffect>
    CollectBattleCardEffects(const std::vector<std::int32_t>& extra) const override
    {
        std::vector<Quellmark::ArkActiveCardEffect> effects;
        // Each extra id gives one effect for the matching card's unit, with a fixed type and a
        // fixed value of 10 whatever the card's own row says. An id listed twice gives two
        // effects, and one that is not in Table gives none.
        for (const auto id : extra)
            for (const auto& card : Table)
                if (card.Id == id)
                    effects.emplace_back(card.TargetUnitId, Quellmark::ArkCardEffectType::CommonIncreaseDamage, 10.0f);
        return effects;
    }
};

// A run's extra card choices over the fixture's deck, offered from the cards that `Make` is given.
struct ArkTempCardRig
{
    void Make(std::vector<Quellmark::ArkCardConfig> table)
    {
        // Copied here because the next statement moves the rows away; in the other order the deck
        // would be left with a moved-from table.
        Deck.Table = table;
        // The rows are keyed by card id and not by position, so a card is found under the id that
        // the deck's table also uses.
        PutArkRows<Quellmark::ArkCardConfig>(Configs, std::move(table),
                                             [](const Quellmark::ArkCardConfig& row) { return row.Id; });
        // Built after the configs are filled, so the card rows are there from its first use. The
        // deck is passed twice, as the card service and as the slots, so both views agree on the
        // same units and cards.
        Service = std::make_unique<Quellmark::Modes::ArkTempCardService>(Quellmark::Modes::ArkTempCardService::Services{
            .Configs = Configs,
            .Session = Session,
            .Cards = Cards,
            .Weapon = Weapon,
            .MessageBroker = Log,
            .CardService = &Deck,
            .Slots = &Deck,
            .Modules = &Modules,
        });
        // The session is begun first, so the service starts over a run that already has its stage.
        Session.Begin(6001);
        Service->StartSession();
    }

    Tavrik::DataExtensions::ConfigsProvider Configs;
    MessageLog Log;
    ArkFakeModules Modules;
    Quellmark::ArkSessionState Session;
    // The registry is constructed over the configs while they are still empty; the card rows
    // arrive with Make.
    Quellmark::Modes::ArkCardEffectContext Cards{std::make_shared<Quellmark::Modes::ArkCardEffectRegistry>(Configs)};
    ArkIdleWeapon Weapon;
    ArkFixtureDeck Deck;
    // Null until Make has run. As the last member it is destroyed before the session, the deck and
    // the other objects it was given.
    std::unique_ptr<Quellmark::Modes::ArkTempCardService> Service;
};

} // namespace Testing
