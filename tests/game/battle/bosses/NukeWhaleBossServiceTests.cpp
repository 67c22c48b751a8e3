/*
 * Follows the nuke whale through one whole cycle: two laps around the bunker, a fan of missiles
 * from a point above it, a patrol, a freeze of the skill cooldowns and a second patrol. RunPhase
 * ticks the service until the phase, the segment or the patrol step changes, so each check looks
 * at the place where one leg ended. The second test covers the limits of a step and the hand-over
 * of frames and deaths by the spawner.
 */
#include "game/battle/bosses/NukeWhaleBossService.h"

#include "../enemies/EnemyBattleFixture.h"
#include "framework/services/MainInstaller.h"
#include "game/battle/debuffs/ISkillCooldownFreezeService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quellmark {
namespace {

constexpr std::int32_t NukeWhale = 50;
constexpr std::int32_t NukeMissile = 51;

// Keeps each requested duration in order, so a test can check both how often the cooldowns were
// frozen and for how long. Reset leaves the record as it is.
class RecordingFreeze final : public ISkillCooldownFreezeService
{
public:
    std::vector<float> Applied;
    void Apply(float duration) override { Applied.push_back(duration); }
    void Reset() override {}
};

class NukeWhaleBossServiceTest : public testing::Test
{
protected:
    NukeWhaleBossServiceTest()
    {
        Tavrik::Services::MainInstaller::Bind<Tavrik::DataExtensions::IConfigsProvider>(
            std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider>(Battle.Configs));
    }
    ~NukeWhaleBossServiceTest() override { Tavrik::Services::MainInstaller::Clean(); }

    // A whale whose row leaves every tuning value to the built-in one.
    Engine::Handle<EnemyFacade> SpawnDefaultWhale(Engine::Vector2 position)
    {
        auto whale = Battle.Spawner->SpawnEnemy(Battle.Data(NukeWhale), position, false);
        auto& skill = whale->Model()->SkillConfig;
        // Saved before the config is blanked, as the reset below wipes the missile's id too. The
        // id and the skill type are then put back, since they say what the whale does and are not
        // tuning values.
        const auto missile = skill.SpawnEnemyId;
        skill = BossSkillConfig{};
        skill.Type = BossSkillType::NukeWhaleMissileEmp;
        skill.SpawnEnemyId = missile;
        return whale;
    }

    // Ticks until the whale's phase changes, then gives where it stands relative to the bunker.
    Engine::Vector2 RunPhase(const Engine::Handle<EnemyFacade>& whale, float step = 0.05f)
    {
        // There is no state before the first tick. The values used instead describe a whale at the
        // start of its first lap, so the first leg is waited for like the later ones.
        const auto* state = Whale.FindState(whale->InstanceId());
        const auto phase = state ? state->Phase : NukeWhaleBossService::Phase::Moving;
        const auto segment = state ? state->SegmentIndex : 0;
        const auto patrol = state ? state->PatrolStep : 0;
        // Caps the wait at 20000 steps, 1000 s at the default step, so a whale that is stuck fails
        // the checks that follow instead of hanging the test.
        for (int i = 0; i < 20000; ++i)
        {
            Whale.Tick(whale, step, Battle.Board.PlayerPosition());
            // Looked up again after the tick, because the first tick is what creates the state.
            state = Whale.FindState(whale->InstanceId());
            if (state->Phase != phase || state->SegmentIndex != segment || state->PatrolStep != patrol)
                break;
        }
        return whale->Position() - Battle.Board.PlayerPosition();
    }

    std::vector<Engine::Handle<EnemyFacade>> Missiles() const
    {
        std::vector<Engine::Handle<EnemyFacade>> found;
        for (const auto& enemy : Battle.Spawner->ActiveEnemies())
            if (enemy->IsAlive() && enemy->Model()->ConfigId == NukeMissile)
                found.push_back(enemy);
        return found;
    }

    Testing::EnemyBattle Battle;
    RecordingFreeze Freeze;
    NukeWhaleBossService Whale{*Battle.Spawner, *Battle.Configs, &Freeze, Battle.Board};
};

void ExpectAt(Engine::Vector2 actual, float x, float y, const char* where)
{
    EXPECT_NEAR(actual.X, x, 1e-3f) << where;
    EXPECT_NEAR(actual.Y, y, 1e-3f) << where;
}

TEST_F(NukeWhaleBossServiceTest, SwimsItsLapsThenFiresAFanPatrolsAndFreezesTheCooldowns)
{
    const auto whale = SpawnDefaultWhale(Battle.Board.PlayerPosition() + Engine::Vector2{0.0f, 8.0f});
    for (int lap = 0; lap < 2; ++lap)
    {
        // The four corners lie 6 from the bunker, as 3 squared plus 5.196152 squared is 9 + 27 =
        // 36. The path crosses from the upper right to the lower left, so it does not simply go
        // round.
        ExpectAt(RunPhase(whale), 3.0f, -5.196152f, "lower right");
        ExpectAt(RunPhase(whale), 3.0f, 5.196152f, "upper right");
        ExpectAt(RunPhase(whale), -3.0f, -5.196152f, "lower left");
        ExpectAt(RunPhase(whale), -3.0f, 5.196152f, "upper left");
    }
    EXPECT_EQ(Whale.FindState(whale->InstanceId())->Phase, NukeWhaleBossService::Phase::Skill1Approach);
    ExpectAt(RunPhase(whale), 0.0f, 3.5f, "the launch point above the bunker");
    EXPECT_TRUE(Missiles().empty());

    // One missile a frame of 0.15 s, fanned evenly from the left, counter-clockwise.
    for (int i = 0; i < 8; ++i)
        Whale.Tick(whale, 0.15f, Battle.Board.PlayerPosition());
    const auto missiles = Missiles();
    ASSERT_EQ(missiles.size(), 8);
    for (std::size_t i = 0; i < missiles.size(); ++i)
    {
        const auto heading = missiles[i]->Model()->InterceptorDirection;
        // Brings the angle from atan2 into 0 to 360. Missile 1 heads at -135, which becomes 225
        // and matches 180 + 45.
        const float degrees = std::fmod(std::atan2(heading.Y, heading.X) * 57.29578f + 360.0f, 360.0f);
        EXPECT_NEAR(degrees, std::fmod(180.0f + 45.0f * static_cast<float>(i), 360.0f), 1e-2f) << "missile " << i;
    }
    EXPECT_EQ(Whale.FindState(whale->InstanceId())->Phase, NukeWhaleBossService::Phase::Patrol1);

    ExpectAt(RunPhase(whale), -2.0f, 3.5f, "patrols left");
    ExpectAt(RunPhase(whale), 2.0f, 3.5f, "then right");
    EXPECT_TRUE(Freeze.Applied.empty());
    ExpectAt(RunPhase(whale), 0.0f, 3.5f, "back at the launch point");
    // One tick after the return is enough to freeze the cooldowns and go on to the second patrol.
    Whale.Tick(whale, 0.05f, Battle.Board.PlayerPosition());
    ASSERT_EQ(Freeze.Applied.size(), 1);
    EXPECT_FLOAT_EQ(Freeze.Applied[0], 5.0f);
    EXPECT_EQ(Whale.FindState(whale->InstanceId())->Phase, NukeWhaleBossService::Phase::Patrol2);
    // Two legs end the second patrol, where the first one took three.
    RunPhase(whale);
    RunPhase(whale);
    EXPECT_EQ(Whale.FindState(whale->InstanceId())->Phase, NukeWhaleBossService::Phase::Moving) << "and starts over";
    EXPECT_EQ(Missiles().size(), 8) << "the patrols fire nothing";
}

TEST_F(NukeWhaleBossServiceTest, ALongStepLandsExactlyOnTheTargetAndTheSpawnerHandsOverItsFrames)
{
    Battle.Spawner->SetNukeWhaleBossService(&Whale);
    const auto bunker = Battle.Board.PlayerPosition();
    // Starts 0.04 above the first corner, inside the 0.05 that counts as reached, so even an
    // update of 0.001 s moves on to the next segment.
    const auto whale = SpawnDefaultWhale(bunker + Engine::Vector2{3.0f, -5.196152f + 0.04f});
    Battle.Spawner->Update(0.001f);
    EXPECT_EQ(Whale.FindState(whale->InstanceId())->SegmentIndex, 1) << "within 0.05 counts as reached";
    whale->SetPosition(bunker + Engine::Vector2{3.0f, 0.0f});
    // The whale is halfway up the right side, and 60 s would carry it far beyond the corner. The
    // step has to end on the target, with no overshoot and no start on the next leg.
    Whale.Tick(whale, 60.0f, bunker);
    ExpectAt(whale->Position() - bunker, 3.0f, 5.196152f, "one long step lands on the target");
    Battle.Kill(whale);
    Battle.Spawner->Update(0.01f);
    EXPECT_EQ(Whale.FindState(whale->InstanceId()), nullptr) << "forgotten at its death";
    // The service is destroyed before the battle, so the spawner lets go of it first.
    Battle.Spawner->SetNukeWhaleBossService(nullptr);
}

} // namespace
} // namespace Quellmark
