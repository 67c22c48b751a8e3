#include "BattleBench.h"

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "LobbyTour.h"

#include "FeatureCommands.h"
#include "ScreenReader.h"
#include "ScriptRunner.h"

#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/core/Lifetime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/Commands/ICommandService.h"
#include "framework/services/IRngService.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/enemies/IEnemySpawnerService.h"
#include "game/battle/units/IUnitService.h"
#include "game/battle/waves/IWaveService.h"
#include "game/contracts/modes/IHordeRunLauncher.h"
#include "game/contracts/modes/IHordeSessionState.h"
#include "game/data/commands/SkillCommands.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/data/configs/UnitConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/spawn/EnemySpawnRecords.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {
namespace {

using Clock = std::chrono::steady_clock;
using Tavrik::Services::MainInstaller;

// The plain walker of the first stage; it has no skill of its own, so the enemy count stays put.
constexpr std::int32_t BenchEnemyId = 1;
constexpr std::int32_t UnitCount = 11;
constexpr std::array<int, 3> EnemyCounts{100, 300, 1000};
constexpr int MainEnemyCount = 300;
// Seconds of play before each measurement, so that skills, units and enemies are all under way.
constexpr double WarmSeconds = 5;
constexpr int MeasuredFrames = 300;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The processor time that the calling thread has had, which other work on the machine does not swell.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

double Percentile99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

// Times each frame of the loop from its first input hook to the start of its drawing and to its end,
// by the clock and by the main thread's own processor time up to the drawing, and counts the heap
// allocations (and of them those of pools making new entities) and draw calls in between. Its storage
// is reserved up front.
class FrameProbe final
{
public:
    FrameProbe(Engine::Loop& loop, const Engine::Renderer& renderer)
        : _loop(loop)
        , _renderer(renderer)
    {
        _update.reserve(MeasuredFrames);
        _updateCpu.reserve(MeasuredFrames);
        _whole.reserve(MeasuredFrames);
        _allocations.reserve(MeasuredFrames);
        _poolGrowthAllocations.reserve(MeasuredFrames);
        _drawCalls.reserve(MeasuredFrames);
        _loop.AddHook(Engine::FramePhase::Input, Engine::Callback<void()>(this, &FrameProbe::Begin), INT_MIN);
        _loop.AddHook(Engine::FramePhase::Draw, Engine::Callback<void()>(this, &FrameProbe::DrawBegins), INT_MIN);
        _loop.AddHook(Engine::FramePhase::Draw, Engine::Callback<void()>(this, &FrameProbe::End), INT_MAX);
    }
    ~FrameProbe()
    {
        _loop.RemoveHook(Engine::FramePhase::Input, Engine::Callback<void()>(this, &FrameProbe::Begin));
        _loop.RemoveHook(Engine::FramePhase::Draw, Engine::Callback<void()>(this, &FrameProbe::DrawBegins));
        _loop.RemoveHook(Engine::FramePhase::Draw, Engine::Callback<void()>(this, &FrameProbe::End));
    }
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    void Record(bool on)
    {
        _recording = on;
        _open = false;
    }
    void Clear()
    {
        _update.clear();
        _updateCpu.clear();
        _whole.clear();
        _allocations.clear();
        _poolGrowthAllocations.clear();
        _drawCalls.clear();
    }

    const std::vector<double>& UpdateMs() const { return _update; }
    const std::vector<double>& UpdateCpuMs() const { return _updateCpu; }
    const std::vector<double>& FrameMs() const { return _whole; }
    const std::vector<std::uint64_t>& Allocations() const { return _allocations; }
    const std::vector<std::uint64_t>& PoolGrowthAllocations() const { return _poolGrowthAllocations; }
    const std::vector<int>& DrawCalls() const { return _drawCalls; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    void Begin()
    {
        if (!_recording)
            return;
        _open = true;
        _allocationsAtBegin = AllocationCount();
        _poolGrowthAtBegin = PoolGrowthAllocationCount();
        _begin = Clock::now();
        _cpuBegin = ThreadCpuMs();
    }
    void DrawBegins()
    {
        if (!_open)
            return;
        _drawBegin = Clock::now();
        _cpuDrawBegin = ThreadCpuMs();
    }
    void End()
    {
        if (!_open)
            return;
        const auto end = Clock::now();
        _open = false;
        _allocations.push_back(AllocationCount() - _allocationsAtBegin);
        _poolGrowthAllocations.push_back(PoolGrowthAllocationCount() - _poolGrowthAtBegin);
        _update.push_back(Milliseconds(_drawBegin - _begin));
        _updateCpu.push_back(_cpuDrawBegin - _cpuBegin);
        _whole.push_back(Milliseconds(end - _begin));
        _drawCalls.push_back(_renderer.Stats().DrawCalls);
    }

    Engine::Loop& _loop;
    const Engine::Renderer& _renderer;
    bool _recording = false;
    bool _open = false;
    std::uint64_t _allocationsAtBegin = 0;
    std::uint64_t _poolGrowthAtBegin = 0;
    Clock::time_point _begin;
    Clock::time_point _drawBegin;
    double _cpuBegin = 0;
    double _cpuDrawBegin = 0;
    std::vector<double> _update;
    std::vector<double> _updateCpu;
    std::vector<double> _whole;
    std::vector<std::uint64_t> _allocations;
    std::vector<std::uint64_t> _poolGrowthAllocations;
    std::vector<int> _drawCalls;
    Engine::LifetimeToken _lifetime;
};

// Frames that allocate, told apart by what allocated. A pool is never trimmed and makes an entity when
// it has none free, so a frame that meets one more of a kind at once than ever before makes one: a frame
// whose only allocations were made that way grew a pool; any other allocation makes it an allocating frame.
struct FrameKinds
{
    int Allocating = 0;
    int PoolGrowth = 0;
};

FrameKinds KindsOf(const std::vector<std::uint64_t>& allocations, const std::vector<std::uint64_t>& poolGrowth)
{
    FrameKinds kinds;
    for (std::size_t i = 0; i < allocations.size(); ++i)
        if (allocations[i] > poolGrowth[i])
            ++kinds.Allocating;
        else if (allocations[i] > 0)
            ++kinds.PoolGrowth;
    return kinds;
}

struct Figures
{
    double BootMs = 0;
    double UpdateMs = 0;
    double Growth = 0;
    double UpdateCpuMs = 0;
    double GrowthCpu = 0;
    // The update's median by the main thread's own time at the fewest and the most enemies.
    double FewestCpuMs = 0;
    double MostCpuMs = 0;
    std::uint64_t Allocations = 0;
    int AllocatingFrames = 0;
    double AllocatingShare = 0;
    int PoolGrowthFrames = 0;
    int DrawCalls = 0;
    double FrameP99Ms = 0;
    int EnemiesAtEnd = 0;
};

// Holds the battle on show with the whole grid, eleven units and a set number of enemies that neither
// die nor harm the bunker, the waves stopped, and measures its frames.
class BattleLoad final
{
public:
    BattleLoad(const Engine::Renderer& renderer, Figures& figures)
        : _renderer(renderer)
        , _figures(figures)
    {}

    void Run(Playtest::IPlaytestSession& session)
    {
        auto waves = MainInstaller::ResolveOrNull<Quellmark::IWaveService>();
        auto spawner = MainInstaller::ResolveOrNull<Quellmark::IEnemySpawnerService>();
        auto units = MainInstaller::ResolveOrNull<Quellmark::IUnitService>();
        auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
        auto commands =
            MainInstaller::ResolveOrNull<Tavrik::Services::Commands::ICommandService<Quellmark::GameSessionModel>>();
        if (!waves || !spawner || !units || !configs || !commands)
            throw Playtest::ScriptFailure("the battle's services are not bound");

        waves->StopWave();
        HoldEveryGridSkill(*configs, *commands);
        SummonUnits(*units);
        auto enemy = waves->BuildScaledEnemyData(BenchEnemyId);
        enemy.Hp = std::numeric_limits<std::int64_t>::max() / 4;
        enemy.AttackDamage = 0;
        enemy.RangedAttackDamage = 0;
        enemy.MineralReward = 0;

        FrameProbe probe(Engine::Loop::Current(), _renderer);
        std::array<double, EnemyCounts.size()> medians{};
        std::array<double, EnemyCounts.size()> cpuMedians{};
        for (std::size_t i = 0; i < EnemyCounts.size(); ++i)
        {
            SetEnemyCount(*spawner, enemy, EnemyCounts[i]);
            session.Wait(WarmSeconds);
            SetEnemyCount(*spawner, enemy, EnemyCounts[i]);
            probe.Clear();
            probe.Record(true);
            for (int frame = 0; frame < MeasuredFrames; ++frame)
                session.Wait(Engine::Loop::FixedStep);
            probe.Record(false);
            medians[i] = Median(probe.UpdateMs());
            cpuMedians[i] = Median(probe.UpdateCpuMs());
            if (EnemyCounts[i] == MainEnemyCount)
            {
                _figures.UpdateMs = medians[i];
                _figures.UpdateCpuMs = cpuMedians[i];
                _figures.Allocations = Median(probe.Allocations());
                const auto kinds = KindsOf(probe.Allocations(), probe.PoolGrowthAllocations());
                _figures.AllocatingFrames = kinds.Allocating;
                _figures.PoolGrowthFrames = kinds.PoolGrowth;
                _figures.AllocatingShare =
                    probe.Allocations().empty()
                        ? 0.0
                        : static_cast<double>(kinds.Allocating) / static_cast<double>(probe.Allocations().size());
                _figures.DrawCalls = Median(probe.DrawCalls());
                _figures.FrameP99Ms = Percentile99(probe.FrameMs());
                _figures.EnemiesAtEnd = static_cast<int>(spawner->ActiveEnemies().size());
            }
        }
        _figures.Growth = medians.front() > 0 ? medians.back() / medians.front() : 0;
        _figures.GrowthCpu = cpuMedians.front() > 0 ? cpuMedians.back() / cpuMedians.front() : 0;
        _figures.FewestCpuMs = cpuMedians.front();
        _figures.MostCpuMs = cpuMedians.back();
    }

private:
    static void HoldEveryGridSkill(const Tavrik::DataExtensions::IConfigsProvider& configs,
                                   Tavrik::Services::Commands::ICommandService<Quellmark::GameSessionModel>& commands)
    {
        std::array<bool, Quellmark::SkillId::TotalCells> held{};
        for (const auto& row : configs.GetConfigsList<Quellmark::SkillConfig>())
        {
            const auto id = row.ToSkillId();
            const auto cell = id.ToGridIndex();
            if (cell < 0 || cell >= Quellmark::SkillId::TotalCells || held[static_cast<std::size_t>(cell)])
                continue;
            held[static_cast<std::size_t>(cell)] = true;
            commands.ExecuteCommand(Quellmark::AcquireSkillCommand{
                .SkillId = id, .SkillConfigId = row.Id, .MaxCooldown = row.BaseCooldown});
        }
    }

    static void SummonUnits(Quellmark::IUnitService& units)
    {
        std::vector<std::int32_t> roster;
        for (const auto& unit : units.GetAllUnitConfigs())
            if (unit.SkillType != Quellmark::UnitSkillType::SixthTierSkillCopy &&
                static_cast<std::int32_t>(roster.size()) < UnitCount)
                roster.push_back(unit.Id);
        for (const auto id : roster)
            units.ForceSummon(id);
    }

    static void SetEnemyCount(Quellmark::IEnemySpawnerService& spawner, const Quellmark::ScaledEnemyData& enemy,
                              int count)
    {
        while (static_cast<int>(spawner.ActiveEnemies().size()) < count)
            spawner.SpawnEnemy(enemy, spawner.GetRandomSpawnPosition(), false);
        while (static_cast<int>(spawner.ActiveEnemies().size()) > count)
            spawner.DespawnEnemy(spawner.ActiveEnemies().back());
    }

    const Engine::Renderer& _renderer;
    Figures& _figures;
};

// The figures of one Horde run over the frames at its largest crowds.
struct HordePass
{
    int Peak = 0;
    int CrowdFrames = 0;
    // How many of the crowded frames allocate, and their share, which the median hides while under half;
    // how many allocate only as pools make new entities.
    int AllocatingFrames = 0;
    double AllocatingShare = 0;
    int PoolGrowthFrames = 0;
    int WaveReached = 0;
    double UpdateMs = 0;
    double UpdateCpuMs = 0;
    double FrameP99Ms = 0;
    std::uint64_t Allocations = 0;
};

// The frames of a Horde run at its largest crowds: the run plays its own waves against a new player's
// units with the bunker kept whole, so that the crowd grows as a losing run's does, wave on wave.
class HordeLoad final
{
public:
    static constexpr double RunLimitSeconds = 600;
    // The frames whose crowd is at least this share of the largest one count.
    static constexpr double CrowdShare = 0.9;
    // Far above any one frame's hits, yet short enough that the bunker's bar writes its "current/max" as a
    // run's bar does, in the string's own storage: ten digits grouped would make it a heap string.
    static constexpr std::int32_t BunkerHold = 1'000'000;

    explicit HordeLoad(const Engine::Renderer& renderer)
        : _renderer(renderer)
    {}

    // Starts the day's run from the launcher, as the Horde lobby's start does, and plays it.
    HordePass Run(Playtest::IPlaytestSession& session)
    {
        auto launcher = MainInstaller::ResolveOrNull<Quellmark::Contracts::IHordeRunLauncher>();
        auto horde = MainInstaller::ResolveOrNull<Quellmark::Contracts::IHordeSessionState>();
        auto game = MainInstaller::ResolveOrNull<Quellmark::IGameSessionModel>();
        auto spawner = MainInstaller::ResolveOrNull<Quellmark::IEnemySpawnerService>();
        if (!launcher || !horde || !game || !spawner)
            throw Playtest::ScriptFailure("the Horde's services are not bound");
        if (!launcher->TryStartRun())
            throw Playtest::ScriptFailure("the Horde run did not start");
        session.Wait(2);

        HordePass pass;
        FrameProbe probe(Engine::Loop::Current(), _renderer);
        std::vector<int> crowd;
        auto& player = game->Player();
        probe.Record(true);
        for (double played = 0; played < RunLimitSeconds && horde->IsActive(); played += Engine::Loop::FixedStep)
        {
            player.CurrentHp.SetValue(BunkerHold);
            session.Wait(Engine::Loop::FixedStep);
            crowd.push_back(static_cast<int>(spawner->ActiveEnemies().size()));
            pass.WaveReached = std::max(pass.WaveReached, game->Wave().CurrentWaveIndex.Value());
        }
        probe.Record(false);

        const auto frames = std::min(crowd.size(), probe.UpdateMs().size());
        pass.Peak =
            frames == 0 ? 0 : *std::max_element(crowd.begin(), crowd.begin() + static_cast<std::ptrdiff_t>(frames));
        std::vector<double> update;
        std::vector<double> updateCpu;
        std::vector<double> whole;
        std::vector<std::uint64_t> allocations;
        std::vector<std::uint64_t> poolGrowth;
        for (std::size_t i = 0; i < frames; ++i)
            if (crowd[i] >= CrowdShare * pass.Peak)
            {
                update.push_back(probe.UpdateMs()[i]);
                updateCpu.push_back(probe.UpdateCpuMs()[i]);
                whole.push_back(probe.FrameMs()[i]);
                allocations.push_back(probe.Allocations()[i]);
                poolGrowth.push_back(probe.PoolGrowthAllocations()[i]);
            }
        pass.CrowdFrames = static_cast<int>(update.size());
        pass.UpdateMs = Median(update);
        pass.UpdateCpuMs = Median(updateCpu);
        pass.FrameP99Ms = Percentile99(whole);
        pass.Allocations = Median(allocations);
        const auto kinds = KindsOf(allocations, poolGrowth);
        pass.AllocatingFrames = kinds.Allocating;
        pass.PoolGrowthFrames = kinds.PoolGrowth;
        pass.AllocatingShare =
            allocations.empty() ? 0.0
                                : static_cast<double>(pass.AllocatingFrames) / static_cast<double>(allocations.size());
        return pass;
    }

    // Gives the run up through the pause popup, as a player does, and goes from its result back to the lobby.
    static void GiveUp(Playtest::ScriptRunner& runner)
    {
        GiveUpThroughPause(runner, "HordeHudPresenter/pauseButton");
        runner.Wait(2);
        runner.Tap("GameOverPresenter/lobbyButton");
        WaitFor(runner, "HordeLobbyPresenter", 60);
        runner.Wait(2);
        // The next run starts from the main lobby, as the first did.
        runner.Tap("HordeLobbyPresenter/closeButton");
        for (double waited = 0; !runner.Screen().Find("HordeLobbyPresenter").empty(); waited += Engine::Loop::FixedStep)
        {
            if (waited >= 10)
                throw Engine::Error("the Horde lobby did not close");
            runner.Wait(Engine::Loop::FixedStep);
        }
        runner.Wait(3);
    }

private:
    const Engine::Renderer& _renderer;
};

// A player at the level that opens the dungeon, with the first battle's tutorial and the lobby's done and
// only the starting units, who has every theme open to difficulty 2: its waves send the most enemies of
// any difficulty's (difficulty 1's are fewer), so the run's crowd grows as large as a run's can before its
// bunker falls.
std::vector<std::pair<std::string, std::string>> HordeAccount()
{
    return SettledPlayerTables({
        {"player", R"({"Nickname": "Bench", "Level": 7, "Experience": 0})"},
        {"reviewprompt", R"({"IsPermanentlyDismissed": true, "Level4Fired": true})"},
        {"horde", R"({"ThemeProgresses": [{"ThemeId": 1, "HighestDifficulty": 2},)"
                  R"( {"ThemeId": 2, "HighestDifficulty": 2}, {"ThemeId": 3, "HighestDifficulty": 2},)"
                  R"( {"ThemeId": 4, "HighestDifficulty": 2}, {"ThemeId": 5, "HighestDifficulty": 2}]})"},
    });
}

// The process's peak resident memory since it started or since the last ForgetPeakRss, in MB.
double PeakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    throw Engine::Error("the process's peak resident memory is not known");
}

// Starts the peak over from the resident memory of now.
void ForgetPeakRss()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    if (!clear.flush())
        throw Engine::Error("the process's peak resident memory cannot be started over");
}

} // namespace

void RunBattleBench(Engine::Window& window, Clock::time_point processStart, bool tour)
{
    Figures figures;
    double tourPeakMb = 0;
    double tourTexturesMb = 0;
    // A settled player, so that no guide or offer stands over the lobby's battle button.
    BenchGame game(window, SettledPlayerTables(LobbyTourTables()));
    auto& machine = game.Machine();
    {
        Playtest::ScriptRunner runner(machine, machine.Seed, game.FailureShot());
        figures.BootMs = Milliseconds(StartIntoLobby(runner) - processStart);
        if (tour)
        {
            TourLobby(runner);
            tourPeakMb = PeakRssMb();
            tourTexturesMb = static_cast<double>(Engine::Texture::LiveBytes()) / (1024.0 * 1024.0);
            ForgetPeakRss();
        }
        runner.Tap("battleButton");
        WaitFor(runner, "HudPresenter", 30);
        runner.Wait(2);
        BattleLoad(game.Renderer(), figures).Run(runner);
    }

    std::printf("boot_ms %.0f\n", figures.BootMs);
    std::printf("battle_update_ms %.3f\n", figures.UpdateMs);
    std::printf("battle_growth %.2f\n", figures.Growth);
    std::printf("battle_update_cpu_ms %.3f\n", figures.UpdateCpuMs);
    std::printf("battle_growth_cpu %.2f\n", figures.GrowthCpu);
    std::printf("battle_update_cpu_%d_ms %.3f\n", EnemyCounts.front(), figures.FewestCpuMs);
    std::printf("battle_update_cpu_%d_ms %.3f\n", EnemyCounts.back(), figures.MostCpuMs);
    std::printf("battle_allocations %llu\n", static_cast<unsigned long long>(figures.Allocations));
    std::printf("battle_allocating_frames %d\n", figures.AllocatingFrames);
    std::printf("battle_allocating_share %g\n", figures.AllocatingShare);
    std::printf("battle_pool_growth_frames %d\n", figures.PoolGrowthFrames);
    std::printf("battle_draw_calls %d\n", figures.DrawCalls);
    std::printf("battle_frame_p99_ms %.2f\n", figures.FrameP99Ms);
    std::printf("battle_enemies %d\n", figures.EnemiesAtEnd);
    const double battlePeakMb = PeakRssMb();
    if (tour)
    {
        std::printf("tour_peak_rss_mb %.0f\n", tourPeakMb);
        std::printf("tour_textures_mb %.1f\n", tourTexturesMb);
    }
    std::printf("battle_peak_rss_mb %.0f\n", battlePeakMb);
    std::printf("peak_rss_mb %.0f\n", std::max(tourPeakMb, battlePeakMb));
    std::fflush(stdout);
}

void RunBootBench(Engine::Window& window, Clock::time_point processStart)
{
    BenchGame game(window, {});
    auto& machine = game.Machine();
    Playtest::ScriptRunner runner(machine, machine.Seed, game.FailureShot());
    if (runner.Run({}) != 0)
        throw Engine::Error("the game did not start");
    WaitFor(runner, "touchToStartLabel", 60);
    const auto shown = Clock::now();
    const double mainCpuMs = ThreadCpuMs();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double processCpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("boot_ms %.0f\n", Milliseconds(shown - processStart));
    std::printf("boot_cpu_ms %.0f\n", mainCpuMs);
    std::printf("boot_process_cpu_ms %.0f\n", processCpuMs);
    std::fflush(stdout);
}

void RunHordeBench(Engine::Window& window)
{
    // Only the software rasteriser's share is left out: each frame goes through all of drawing.
    BenchGame game(window, HordeAccount(), 1, false);
    auto& machine = game.Machine();
    Playtest::ScriptRunner runner(machine, machine.Seed, game.FailureShot());
    StartIntoLobby(runner);
    runner.Wait(3);
    HordeLoad load(game.Renderer());
    // The session's first run fills the pools to its crowd, as the battle bench's warm-up does, and the
    // second run of the day is the one measured. The second replays the first's draws of the shared
    // generator, so that its crowd is the first's kind by kind: drawn afresh, it can bring more of one kind
    // than the first did, and each one more is a new instance of that kind's pool, a first again.
    auto rng = MainInstaller::ResolveOrNull<Tavrik::Services::IRngService>();
    if (!rng)
        throw Engine::Error("the shared generator is not bound");
    const auto drawn = rng->Counter();
    const HordePass cold = load.Run(runner);
    HordeLoad::GiveUp(runner);
    rng->Restore(drawn);
    const HordePass warm = load.Run(runner);
    std::printf("horde_enemies_peak %d\n", warm.Peak);
    std::printf("horde_update_ms %.3f\n", warm.UpdateMs);
    std::printf("horde_update_cpu_ms %.3f\n", warm.UpdateCpuMs);
    std::printf("horde_frame_p99_ms %.2f\n", warm.FrameP99Ms);
    std::printf("horde_allocations %llu\n", static_cast<unsigned long long>(warm.Allocations));
    std::printf("horde_crowd_frames %d\n", warm.CrowdFrames);
    // In full: one frame of thirty thousand reads 3.4e-05, not a rounded 0.
    std::printf("horde_allocating_share %g\n", warm.AllocatingShare);
    std::printf("horde_allocating_frames %d\n", warm.AllocatingFrames);
    std::printf("horde_pool_growth_frames %d\n", warm.PoolGrowthFrames);
    std::printf("horde_wave_reached %d\n", warm.WaveReached);
    std::printf("horde_cold_enemies_peak %d\n", cold.Peak);
    std::printf("horde_cold_crowd_frames %d\n", cold.CrowdFrames);
    std::printf("horde_cold_wave_reached %d\n", cold.WaveReached);
    std::printf("horde_cold_allocating_frames %d\n", cold.AllocatingFrames);
    std::printf("horde_cold_pool_growth_frames %d\n", cold.PoolGrowthFrames);
    std::fflush(stdout);
}

} // namespace Bench
