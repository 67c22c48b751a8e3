/*
 * Sets up a whole battle without a screen for the enemy and wave tests: shipped configs, a
 * session, commands, a pool per enemy kind, the spawner and the wave service. A test starts a
 * stage, runs frames with Run and then looks at the session, the spawner's enemies or the bunker
 * hits that the recording combat service has kept. Damage to enemies goes through the command
 * service, so the session's own rules decide on health and death. The members are built from one
 * another, so their order matters.
 */
#pragma once

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/JsonValue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/ConfigsProvider.h"
#include "framework/services/CommandService.h"
#include "framework/services/MessageBrokerService.h"
#include "framework/services/RngService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/damage/ICombatService.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemySpawnerService.h"
#include "game/battle/waves/WaveService.h"
#include "game/contracts/battle/IDissolveService.h"
#include "game/data/commands/DamageEnemyCommand.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/EnemyConfigs.h"
#include "game/data/configs/InitialStateConfigs.h"
#include "game/data/models/DebuffContainer.h"
#include "game/data/models/EnemyModel.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Quellmark::Testing {

// Rows of the shipped enemy table: a plain walker and a self-destructing one.
constexpr std::int32_t Grub = 1;
constexpr std::int32_t Hopper = 7;

// The test shares the instance with whatever container it adds it to, so it can still look at it
// afterwards.
inline std::shared_ptr<DebuffInstance> Debuff(DebuffType type, float duration = 100.0f)
{
    auto debuff = std::make_shared<DebuffInstance>();
    debuff->Initialize(type, duration, 0.0f);
    return debuff;
}

// The shipped config tables that the waves and enemies read; `waveRows`, when given, replaces the
// shipped wave table.
inline std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> LoadBattleConfigs(std::string waveRows = {})
{
    namespace fs = std::filesystem;
    // Without the variable the content folder is looked for under the working directory.
    const char* source = std::getenv("QUELLMARK_SOURCE_DIR");
    const auto folder = fs::path(source ? source : ".") / "content" / "configs";
    auto configs = std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    for (const char* table : {"EnemyConfigs", "BossSkillConfigs", "EnemySkillConfigs", "WaveConfigs", "StageConfigs",
                              "BoardConfigs", "PlayerConfigs", "EffectQualityConfigs", "EffectQualitySkipConfigs"})
    {
        // Binary mode hands the parser the file's bytes without any translation of line ends.
        std::ifstream file(folder / (std::string(table) + ".json"), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // Just the wave table can be replaced; the other tables come from the shipped files even
        // when rows are given.
        const bool replaced = !waveRows.empty() && std::string_view(table) == "WaveConfigs";
        const auto json = Engine::JsonValue::Parse(replaced ? waveRows : text.str());
        // A table name that yields no asset stops the set-up here with that name, before a test
        // can run on half a configuration.
        auto asset = ConfigTables::AssetFromJson(table, &json);
        if (!asset)
            throw std::runtime_error(std::string("no table ") + table);
        asset->RegisterTo(*configs);
    }
    return configs;
}

// Every bunker hit an enemy lands, and enemy-on-enemy hits that go through the damage command.
class RecordingCombat final : public ICombatService
{
public:
    struct Hit
    {
        std::int32_t Damage = 0;
        BunkerAttackerInfo Attacker;
    };

    // Keeps a reference, so the command service has to outlive this object; in the battle below it
    // is declared earlier for that reason.
    explicit RecordingCombat(Tavrik::Services::Commands::ICommandService<GameSessionModel>& commands)
        : _commands(commands)
    {}

    std::vector<Hit> BunkerHits;

    // Returns the damage asked for, not the health lost: a hit of 10 on an enemy with 4 left still
    // reports 10.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage) override
    {
        _commands.ExecuteCommand(DamageEnemyCommand{.Target = target, .Damage = damage});
        return damage;
    }
    // The element is dropped, so no resistance or weakness changes the number.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel> target, std::int32_t damage,
                                   std::optional<ElementType>) override
    {
        return ApplyDirectDamage(std::move(target), damage);
    }
    // Hits described by a context or a payload change nothing and report 0; the plain overloads
    // are the ones that reach the target.
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const AttackContext&) override { return 0; }
    std::int32_t ApplyDirectDamage(std::shared_ptr<EnemyModel>, const DamagePayload&) override { return 0; }
    // The hit is written down and the bunker's health stays as it was, so a test reads BunkerHits
    // and not the session. The position is not kept.
    void ApplyEnemyAttack(std::int32_t damage, Engine::Vector2, BunkerAttackerInfo attacker) override
    {
        BunkerHits.push_back({damage, attacker});
    }
    std::int32_t ApplyEnemyVsEnemyAttack(std::shared_ptr<EnemyModel> target, std::int32_t damage, std::int32_t) override
    {
        // Null is tested first, as the next test reads the target. A dead target or damage of 0 or
        // less sends no command, so an enemy can't be killed twice this way.
        if (!target || !target->IsAlive.Value() || damage <= 0)
            return 0;
        return ApplyDirectDamage(std::move(target), damage);
    }

private:
    Tavrik::Services::Commands::ICommandService<GameSessionModel>& _commands;
};

// A battle board with the real enemy rows, an enemy pool per enemy kind, the spawner and the wave
// service, and no effects, camera or side modes. Given a dissolve service, every enemy's prefab has
// a sprite and a dead enemy dissolves before it goes back to its pool; without one it goes on the
// next update.
struct EnemyBattle
{
    Contracts::IDissolveService* Dissolves = nullptr;
    Engine::Loop Loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager Scenes{Loop};
    Engine::PhysicsWorld Physics;
    // Filled in the constructor's initializer list but at this place in the order: the session and
    // the board below read it while they are built, so it must stay above them.
    std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> Configs;
    Tavrik::Services::MessageBrokerService Broker;
    GameSessionModel Session{Configs->GetConfig<PlayerConfig>()};
    Tavrik::Services::CommandService<GameSessionModel> Commands{Session, Broker};
    // A fixed number gives every battle the same random data, so a test sees the same rolls on
    // each run.
    Tavrik::Services::RngService Rng{Tavrik::Services::RngService::CreateRngData(7)};
    BoardBounds Board{Configs->GetConfig<BoardConfig>()};
    RecordingCombat Combat{Commands};
    PrefabPoolRegistry<EnemyFacade> Pool;
    // Gets the dissolve service, which is set by then because it is the first member; the null
    // arguments are services this battle does without.
    std::shared_ptr<EnemySpawnerService> Spawner =
        std::make_shared<EnemySpawnerService>(Pool, Board, Combat, nullptr, nullptr, Dissolves, nullptr, nullptr,
                                              nullptr, nullptr, Commands, nullptr, nullptr, nullptr);
    std::shared_ptr<WaveService> Waves;

    explicit EnemyBattle(std::string waveRows = {}, Contracts::IDissolveService* dissolves = nullptr)
        : Dissolves(dissolves)
        , Configs(LoadBattleConfigs(std::move(waveRows)))
    {
        for (const auto& row : Configs->GetConfigsList<EnemyConfig>())
        {
            auto prefab = Engine::SceneObject::Create("Prefab_" + row.PrefabAddressable);
            prefab->SetActive(false);
            // The dissolve needs a sprite to work on. With a dissolve service but no sprite, an
            // enemy would go on the next update and the dissolve itself would not be seen.
            if (Dissolves)
                Engine::SceneObject::Create("Body", prefab)->AddComponent<Engine::SpriteRenderer>();
            Pool.RegisterPool(row.PrefabAddressable, prefab->AddComponent<EnemyFacade>(), 0);
        }
        // Built last, when each enemy kind has its pool and the spawner can serve a wave.
        Waves = std::make_shared<WaveService>(*Configs, Broker, *Spawner, Rng, Commands, nullptr, Session, Board,
                                              nullptr, nullptr, nullptr);
    }

    ~EnemyBattle()
    {
        // The waves stop first so that they spawn nothing more, then the living enemies go back to
        // the pool, and the pool is disposed of once nothing is out.
        Waves->Dispose();
        Spawner->DespawnAll();
        Pool.Dispose();
    }

    // A stage's run from its first wave, as the session flow starts it.
    void StartStage(std::int32_t stageId)
    {
        // The stage, the wave index, which counts from 1, and the phase are set before StartWave,
        // which begins from the session's state.
        Session.Wave().CurrentStageId.SetValue(stageId);
        Session.Wave().CurrentWaveIndex.SetValue(1);
        Session.Wave().Phase.SetValue(GamePhase::None);
        Waves->StartWave();
    }

    // Frames of the wave service and then the spawner, as the battle tick runs them.
    void Run(float seconds, float step = 1.0f / 30.0f)
    {
        // Runs whole steps until the time is reached, so it can overshoot: 0.25 s in steps of 0.1
        // s makes three frames, 0.3 s in all. The step must be above 0, or the loop does not end.
        for (float t = 0; t < seconds; t += step)
        {
            // The waves go first, so an enemy they spawn is there for the spawner's update in the
            // same frame.
            Waves->Update(step);
            Spawner->Update(step);
        }
    }

    ScaledEnemyData Data(std::int32_t enemyId) const
    {
        return EnemyConfigExtensions::ToScaledData(Configs->GetConfig<EnemyConfig>(enemyId));
    }

    // Deals exactly the health that is left, straight through the command and past the combat
    // service. The enemy must have a model.
    void Kill(const Engine::Handle<EnemyFacade>& enemy)
    {
        Commands.ExecuteCommand(
            DamageEnemyCommand{.Target = enemy->Model(), .Damage = enemy->Model()->CurrentHp.Value()});
    }

    // Sets the enemy's health to a share of its maximum.
    static void SetHealthPercent(const Engine::Handle<EnemyFacade>& enemy, float percent)
    {
        auto& model = *enemy->Model();
        // Sets the value directly, with no damage command, and cuts off the fraction: 50 percent
        // of 25 gives 12, and 1 percent of 30 gives 0.
        model.CurrentHp.SetValue(static_cast<std::int64_t>(static_cast<double>(model.MaxHp) * percent / 100.0));
    }

    void KillAll()
    {
        // Works on a copy, since a death may change the spawner's list while the loop runs; the
        // test below skips enemies that an earlier death has already taken along.
        const auto enemies = Spawner->ActiveEnemies();
        for (const auto& enemy : enemies)
            if (enemy && enemy->IsAlive())
                Kill(enemy);
    }

    std::size_t LivingCount() const
    {
        std::size_t count = 0;
        // A dead enemy can stay in the list while it dissolves or until the next update, so the
        // list's size alone would count too many.
        for (const auto& enemy : Spawner->ActiveEnemies())
            count += enemy && enemy->IsAlive() ? 1 : 0;
        return count;
    }
};

} // namespace Quellmark::Testing
