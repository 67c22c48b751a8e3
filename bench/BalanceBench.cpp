/*
 * Plays whole battles on a prepared account and prints their balance figures as lines of text.
 * Each run builds a game over edited account tables, taps through the lobby into the battle, and
 * only then resolves the battle's services. The stage is then played either by the autoplay
 * command or by a lone player that is asked for one decision per step. Damage is read from the
 * tracking service once the battle is over, while a frame hook sums how long skills were held. A
 * missing service, a missing command or a battle that never ends raises an error instead of
 * printing a figure.
 */
#include "BalanceBench.h"

#include "BenchGame.h"

#include "FeatureCommands.h"
#include "ScreenReader.h"
#include "ScriptRunner.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Lifetime.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/skills/IGachaForceResultService.h"
#include "game/battle/skills/IGachaService.h"
#include "game/battle/stats/IDpsTrackingService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/upgrades/IInGameUnitUpgradeService.h"
#include "game/battle/upgrades/ISkillElementUpgradeRegistry.h"
#include "game/battle/upgrades/ISkillElementUpgradeService.h"
#include "game/data/commands/SkillCommands.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/PlayerModel.h"
#include "game/data/models/SkillInventoryModel.h"
#include "game/data/models/WaveModel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Bench {
namespace {

using Tavrik::Services::MainInstaller;

// The game time between two of the lone player's decisions, as autoplay's.
constexpr double StepSeconds = 0.25;
// Longer than the first stage takes with every wave held to its end.
constexpr double StageLimitSeconds = 1500;
// The copies of the skill a handed run holds from the start: what one merge takes.
constexpr std::int32_t HandedCopies = 3;

// The account's tables as a settled player's: the accounts have cleared only the first battle's tutorial,
// and the lobby would start the next one, or force the first purchase's offer, over the battle button.
std::vector<std::pair<std::string, std::string>> AccountTables(BalanceAccount account)
{
    // The saved tutorial table is taken out first, so SettledPlayerTables receives none of the
    // account's own tutorial state.
    auto tables = ReadAccountTables(account == BalanceAccount::Veteran ? "veteran" : "graduate");
    std::erase_if(tables, [](const auto& table) { return table.first == "tutorial"; });
    return SettledPlayerTables(std::move(tables));
}

// Turns an unbound service into an error, so callers use the result without a null check. In this
// file it is called only after StartBattle has returned.
template <typename T>
std::shared_ptr<T> Bound()
{
    auto service = MainInstaller::ResolveOrNull<T>();
    if (!service)
        throw Engine::Error("a battle service is not bound");
    return service;
}

bool Shown(const Playtest::ScriptRunner& runner, std::string_view name)
{
    return !runner.Screen().Find(name).empty();
}

// Sums the copies held of each skill over the game time of the battle, frame by frame.
class CopySeconds final
{
public:
    // INT_MAX places the sample after the other late-update hooks, so it sees the counts that the
    // frame ends with. The session is held by reference and must outlive this object.
    explicit CopySeconds(Quellmark::IGameSessionModel& session)
        : _session(session)
    {
        Engine::Loop::Current().AddHook(Engine::FramePhase::LateUpdate,
                                        Engine::Callback<void()>(this, &CopySeconds::Sample), INT_MAX);
    }
    ~CopySeconds()
    {
        // The loop would otherwise go on calling a destroyed object. The callback has to name the
        // same object and method as the one added.
        Engine::Loop::Current().RemoveHook(Engine::FramePhase::LateUpdate,
                                           Engine::Callback<void()>(this, &CopySeconds::Sample));
    }
    // The hook is tied to this object's address: a copy would never be sampled, yet its destructor
    // would try to remove a hook it had not added.
    CopySeconds(const CopySeconds&) = delete;
    CopySeconds& operator=(const CopySeconds&) = delete;

    // A skill outside the grid reads as 0, matching Sample, which skips such cells.
    double Of(Quellmark::SkillId skill) const
    {
        const auto cell = skill.ToGridIndex();
        return cell >= 0 && cell < Quellmark::SkillId::TotalCells ? _seconds[static_cast<std::size_t>(cell)] : 0;
    }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void Sample()
    {
        // Weighs the frame's length by the copies held: three copies over a frame of 0.02 seconds
        // add 0.06, and over ten seconds they add up to 30.
        const double delta = Engine::Loop::Current().DeltaTime();
        for (const auto& skill : _session.SkillInventory().ActiveSkillIds())
            if (const auto cell = skill.ToGridIndex(); cell >= 0 && cell < Quellmark::SkillId::TotalCells)
                _seconds[static_cast<std::size_t>(cell)] += delta * _session.SkillInventory().GetSlot(skill).Count;
    }

    Quellmark::IGameSessionModel& _session;
    std::array<double, Quellmark::SkillId::TotalCells> _seconds{};
    Engine::LifetimeToken _lifetime;
};

// Into the battle of the selected stage from a fresh start of the account.
void StartBattle(Playtest::ScriptRunner& runner)
{
    // The battle button is tapped only from the lobby, and the wait for the HUD lets callers
    // resolve battle services and read the session straight after this returns.
    StartIntoLobby(runner);
    runner.Tap("battleButton");
    WaitFor(runner, "HudPresenter", 30);
}

// The lone player of one skill: draws its element's first grade and merges its own copies up to the
// skill's grade, the merges led to the skill's element, and buys the element's upgrade.
class LoneSkillPlayer final
{
public:
    explicit LoneSkillPlayer(Quellmark::SkillId skill)
        : _skill(skill)
        , _session(Bound<Quellmark::IGameSessionModel>())
        , _gacha(Bound<Quellmark::IGachaService>())
        , _forced(Bound<Quellmark::IGachaForceResultService>())
        , _upgrade(Bound<Quellmark::ISkillElementUpgradeRegistry>()->Get(skill.Element))
    {
        // Act uses the pointer unchecked, so an element without an upgrade has to stop the run
        // here.
        if (!_upgrade)
            throw Engine::Error("the skill's element has no upgrade");
    }

    // Takes at most one action a call, in a fixed order: merge, then upgrade, then draw. The
    // caller lets game time pass between calls, so each choice is made on fresh state.
    void Act()
    {
        auto& inventory = _session->SkillInventory();
        // Goes from the lowest grade up and stops below the skill's own, so finished copies are
        // never merged away. For a skill of the lowest grade the loop has no turns, and only
        // upgrades and draws remain.
        for (std::int32_t grade = Quellmark::SkillId::MinGrade; grade < _skill.Grade; ++grade)
        {
            const Quellmark::SkillId lower{_skill.Element, grade};
            if (inventory.GetSlot(lower).Count >= _gacha->MergeRequiredCount())
            {
                // The result is set before the merge that is to use it: merging grade 2 copies
                // asks for grade 3 of the same element.
                _forced->SetNextMergeResult({_skill.Element, grade + 1});
                _gacha->MergeSkill(lower);
                return;
            }
        }
        // An upgrade that can be bought comes before a draw, so the draw waits for a later step.
        if (_upgrade->CanUpgrade())
        {
            _upgrade->TryUpgrade();
            return;
        }
        // Both conditions are checked before a result is queued, so that no forced result is left
        // waiting when no draw follows. With a full grid the player simply waits for a merge to
        // make room.
        if (_gacha->CanDraw() && inventory.HasCapacity())
        {
            _forced->EnqueueDrawResults({{_skill.Element, Quellmark::SkillId::MinGrade}});
            _gacha->DrawSkill();
        }
    }

private:
    Quellmark::SkillId _skill;
    std::shared_ptr<Quellmark::IGameSessionModel> _session;
    std::shared_ptr<Quellmark::IGachaService> _gacha;
    std::shared_ptr<Quellmark::IGachaForceResultService> _forced;
    // Not owned. The constructor lets go of the registry right after asking it, so the service
    // must be kept alive elsewhere for as long as this player acts.
    Quellmark::ISkillElementUpgradeService* _upgrade;
};

// The lone player of one unit: puts it on the board and buys the unit upgrade.
class LoneUnitPlayer final
{
public:
    explicit LoneUnitPlayer(std::int32_t unitId)
        : _unitId(unitId)
        , _units(Bound<Quellmark::IUnitService>())
        , _upgrade(Bound<Quellmark::IInGameUnitUpgradeService>())
    {}

    // Summons once a step until the unit's limit is reached, and looks at the upgrade only from
    // then on. The limit is asked again on every call, so a unit found below it is summoned before
    // any further upgrade.
    void Act()
    {
        if (!_units->IsAtSummonLimit(_unitId))
            _units->ForceSummon(_unitId);
        else if (_upgrade->CanUpgrade())
            _upgrade->TryUpgrade();
    }

private:
    std::int32_t _unitId;
    std::shared_ptr<Quellmark::IUnitService> _units;
    std::shared_ptr<Quellmark::IInGameUnitUpgradeService> _upgrade;
};

// A source without an entry in the snapshot counts as zero damage, so a run in which it never
// struck still prints a line.
std::int64_t DamageOf(const std::vector<Quellmark::DpsSourceSnapshot>& sources, std::int32_t configId)
{
    for (const auto& source : sources)
        if (source.ConfigId == configId)
            return source.TotalDamage;
    return 0;
}

// Puts COPIES copies of the skill into the grid, as a draw adds one, without spending anything.
void Hand(std::int32_t configId, std::int32_t copies)
{
    // The copies go through the session's command service, one command each, with the id and
    // cooldown taken from the skill's own table row. An id without a row is an error, since the
    // run would otherwise measure an empty grid under the name of a handed one.
    const auto configs = Bound<Tavrik::DataExtensions::IConfigsProvider>();
    const auto commands = Bound<Tavrik::Services::Commands::ICommandService<Quellmark::GameSessionModel>>();
    for (const auto& row : configs->GetConfigsList<Quellmark::SkillConfig>())
        if (row.Id == configId)
        {
            for (std::int32_t copy = 0; copy < copies; ++copy)
                commands->ExecuteCommand(Quellmark::AcquireSkillCommand{
                    .SkillId = row.ToSkillId(), .SkillConfigId = row.Id, .MaxCooldown = row.BaseCooldown});
            return;
        }
    throw Engine::Error("the skill to hand is not in the skill table");
}

} // namespace

void RunBalanceRanking(Engine::Window& window, BalanceAccount account, std::uint32_t seed)
{
    // Declared first and so destroyed last: the runner and the service pointers below are gone
    // before the game is taken down.
    BenchGame game(window, AccountTables(account), seed, false);
    auto& machine = game.Machine();
    auto* autoplay = Playtest::FeatureCommands::Find("autoplay");
    if (!autoplay)
        throw Engine::Error("the autoplay command is not there");
    Playtest::ScriptRunner runner(machine, machine.Seed, game.FailureShot());
    StartBattle(runner);
    auto session = Bound<Quellmark::IGameSessionModel>();
    auto dps = Bound<Quellmark::IDpsTrackingService>();
    std::vector<Quellmark::DpsSourceSnapshot> skills;
    std::vector<Quellmark::DpsSourceSnapshot> units;
    {
        // Starts counting after the battle is on show, so lobby time adds nothing. The inner block
        // ends the sampling as soon as the skill lines are printed.
        CopySeconds held(*session);
        autoplay->Run(runner, {});
        // Taken after autoplay has returned, so the totals cover the whole of its run.
        dps->SnapshotSkills(skills);
        dps->SnapshotUnits(units);
        for (const auto& skill : skills)
            std::printf("balance_skill seed %u id %d damage %lld copy_seconds %.1f\n", seed, skill.ConfigId,
                        static_cast<long long>(skill.TotalDamage),
                        held.Of(Quellmark::SkillId::FromConfigId(skill.ConfigId)));
    }
    for (const auto& unit : units)
        std::printf("balance_unit seed %u id %d damage %lld seconds %.1f\n", seed, unit.ConfigId,
                    static_cast<long long>(unit.TotalDamage), unit.ActiveSeconds);
    // The outcome is read from the player's state at the end: alive means victory.
    std::printf("balance_run seed %u wave %d outcome %s\n", seed, session->Wave().CurrentWaveIndex.Value(),
                session->Player().IsAlive.Value() ? "victory" : "defeat");
    std::fflush(stdout);
}

void RunBalanceAlone(Engine::Window& window, BalanceAccount account, std::uint32_t seed, std::int32_t sourceId,
                     BalanceStart start)
{
    // Skill ids start above 100 and unit ids stay far below it, so 203 is played as a skill and 7
    // as a unit.
    const bool isSkill = sourceId >= 100;
    // Checked before the game is built, so a wrong request fails at once.
    if (start == BalanceStart::Handed && !isSkill)
        throw Engine::Error("only a skill can be handed");
    BenchGame game(window, AccountTables(account), seed, false);
    auto& machine = game.Machine();
    Playtest::ScriptRunner runner(machine, machine.Seed, game.FailureShot());
    StartBattle(runner);
    auto session = Bound<Quellmark::IGameSessionModel>();
    // Exactly one of the two is filled, by the kind of source. The loop below relies on this when
    // it takes the unit player wherever there is no skill player.
    std::unique_ptr<LoneSkillPlayer> skillPlayer;
    std::unique_ptr<LoneUnitPlayer> unitPlayer;
    if (isSkill)
        skillPlayer = std::make_unique<LoneSkillPlayer>(Quellmark::SkillId::FromConfigId(sourceId));
    else
        unitPlayer = std::make_unique<LoneUnitPlayer>(sourceId);

    // Hooked up before the copies are handed out, so that their time counts from the first frame
    // they are held.
    const CopySeconds held(*session);
    if (start == BalanceStart::Handed)
        Hand(sourceId, HandedCopies);
    // Remembers that the all-clear screen was seen at some step, because the loop ends on the
    // game-over screen, which by itself does not tell a victory from a defeat.
    bool allClear = false;
    std::int32_t wave = 0;
    // Each turn is one decision followed by a quarter second of play. The step is exact in binary,
    // so the sum does not drift: the turn at 1500 still plays, and the one at 1500.25 throws.
    for (double elapsed = 0; !Shown(runner, "GameOverPresenter"); elapsed += StepSeconds)
    {
        if (elapsed > StageLimitSeconds)
            throw Engine::Error("the battle did not end");
        allClear = allClear || Shown(runner, "IngameAllClearPresenter");
        // Acts only while the HUD is up. The wave is kept from the last such step, so the printed
        // value does not depend on what the session holds after the end.
        if (Shown(runner, "HudPresenter"))
        {
            wave = session->Wave().CurrentWaveIndex.Value();
            if (skillPlayer)
                skillPlayer->Act();
            else
                unitPlayer->Act();
        }
        // Game time moves on here; the checks and the action above all fall between two waits.
        runner.Wait(StepSeconds);
    }
    std::vector<Quellmark::DpsSourceSnapshot> sources;
    auto dps = Bound<Quellmark::IDpsTrackingService>();
    if (isSkill)
        dps->SnapshotSkills(sources);
    else
        dps->SnapshotUnits(sources);
    // A skill's presence is its copy-seconds; a unit's, its seconds on the board.
    double present = 0;
    // A skill's presence comes from the sampler, a unit's from its tracking entry. A unit without
    // an entry keeps the 0.
    if (isSkill)
        present = held.Of(Quellmark::SkillId::FromConfigId(sourceId));
    else
        for (const auto& source : sources)
            if (source.ConfigId == sourceId)
                present = source.ActiveSeconds;
    std::printf("%s seed %u id %d wave %d outcome %s damage %lld present %.1f\n",
                start == BalanceStart::Handed ? "balance_handed" : "balance_alone", seed, sourceId, wave,
                allClear ? "victory" : "defeat", static_cast<long long>(DamageOf(sources, sourceId)), present);
    std::fflush(stdout);
}

namespace {

// Shared by the account tables and the printed line, so the stage reported is the one selected.
std::int32_t WeaponStageOf(BalanceAccount account)
{
    return account == BalanceAccount::Veteran ? WeaponStageId : GraduateWeaponStageId;
}

// The account's tables on its weapons' stage, past the lobby's tutorials, with every weapon owned and
// only `weaponId` equipped. An account without a progress table gets one that opens the stages up to it.
std::vector<std::pair<std::string, std::string>> WeaponAccountTables(BalanceAccount account, std::int32_t weaponId)
{
    auto tables = AccountTables(account);
    const auto stage = WeaponStageOf(account);
    // Builds the list of open stages as JSON text: for stage 3 it reads "1, 2, 3", with a
    // separator before every id but the first. The selected stage of 1 is only a starting value
    // that the loop below overwrites.
    if (std::none_of(tables.begin(), tables.end(), [](const auto& table) { return table.first == "progress"; }))
    {
        std::string unlocked;
        for (std::int32_t id = 1; id <= stage; ++id)
            unlocked += (id > 1 ? ", " : "") + std::to_string(id);
        tables.emplace_back("progress",
                            R"({"SchemaVersion": 2, "SelectedStageId": 1, "UnlockedStageIds": [)" + unlocked + "]}");
    }
    // Runs after the table may have been added, so saved and new progress are both pointed at the
    // stage. Only that one field changes; the rest of a saved table is kept, including which
    // stages it has open.
    for (auto& [name, text] : tables)
        if (name == "progress")
        {
            auto progress = Engine::JsonValue::Parse(text);
            progress["SelectedStageId"] = Engine::JsonValue(static_cast<std::int64_t>(stage));
            text = progress.ToText();
        }
    // An empty slot is written as -1, so weapon 4 gives the assignments 4, -1, -1 and weapon 0
    // leaves all three empty.
    const std::string slot = weaponId > 0 ? std::to_string(weaponId) : "-1";
    tables.emplace_back("ancientweapon", R"({"SlotCount": 3, "SystemUnlocked": true, "SubTabEntered": true, )"
                                         R"("OwnedWeaponIds": [1, 2, 3, 4, 5, 6, 7, 8, 9], )"
                                         R"("SlotUnlocked": [true, true, true], "SlotAssignments": [)" +
                                             slot + R"(, -1, -1], "ParamLevels": [], "SeenRedDotKeys": []})");
    return tables;
}

} // namespace

void RunBalanceWeapon(Engine::Window& window, BalanceAccount account, std::uint32_t seed, std::int32_t weaponId)
{
    BenchGame game(window, WeaponAccountTables(account, weaponId), seed, false);
    auto& machine = game.Machine();
    auto* autoplay = Playtest::FeatureCommands::Find("autoplay");
    if (!autoplay)
        throw Engine::Error("the autoplay command is not there");
    Playtest::ScriptRunner runner(machine, machine.Seed, game.FailureShot());
    StartBattle(runner);
    auto session = Bound<Quellmark::IGameSessionModel>();
    // Returns when autoplay is done, and the wave, outcome and health printed below are read from
    // the session after that.
    autoplay->Run(runner, {});
    std::printf("balance_weapon account %s seed %u id %d stage %d wave %d outcome %s hp %d\n",
                account == BalanceAccount::Veteran ? "veteran" : "graduate", seed, weaponId, WeaponStageOf(account),
                session->Wave().CurrentWaveIndex.Value(), session->Player().IsAlive.Value() ? "victory" : "defeat",
                session->Player().CurrentHp.Value());
    // Pushes the line out at once, as output to a pipe or a file is otherwise held in a buffer.
    std::fflush(stdout);
}

} // namespace Bench
