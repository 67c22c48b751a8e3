#include "../enemies/EnemyBattleFixture.h"

#include "game/battle/effects/EffectQualityPolicyService.h"
#include "game/battle/effects/looks/DissolveService.h"
#include "game/platform/FakeGameSettingsModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace Quellmark {
namespace {

struct Fight
{
    // What the battle holds, once a second: the wave, its clock, the counts, the player's purse and
    // every enemy on the board.
    std::vector<std::string> Course;
    // Frames that end with a dead enemy still dissolving.
    std::int32_t DissolvingFrames = 0;
    std::int32_t Kills = 0;
};

// The first stage on the shipped tables, seeded, for two and a half minutes: every second the oldest
// enemy on the board takes a quarter of its health, and every third second the newest is killed, so
// dead enemies keep leaving the board while others walk on and reach the bunker.
Fight PlaySeededFight(EffectQuality quality)
{
    const auto tables = Testing::LoadBattleConfigs();
    ::Testing::FakeGameSettingsModel settings;
    settings.EffectQualityValue().SetValue(quality);
    EffectQualityPolicyService policy(*tables, settings);
    DissolveService dissolves(&policy);
    Testing::EnemyBattle battle({}, &dissolves);
    battle.StartStage(1);

    Fight fight;
    constexpr float Step = 1.0f / 30.0f;
    for (int frame = 1; frame <= 150 * 30; ++frame)
    {
        battle.Waves->Update(Step);
        battle.Spawner->Update(Step);
        fight.DissolvingFrames += dissolves.ActiveCount() > 0 ? 1 : 0;
        if (frame % 30 != 0)
            continue;
        const auto& enemies = battle.Spawner->ActiveEnemies();
        if (enemies.size() >= 2)
        {
            const auto& oldest = enemies.front();
            battle.Combat.ApplyDirectDamage(oldest->Model(), static_cast<std::int32_t>(std::max<std::int64_t>(
                                                                 1, oldest->Model()->CurrentHp.Value() / 4)));
        }
        if (frame % 90 == 0 && !enemies.empty())
        {
            battle.Kill(enemies.back());
            ++fight.Kills;
        }
        auto& wave = battle.Session.Wave();
        auto& player = battle.Session.Player();
        std::ostringstream line;
        line << std::fixed << std::setprecision(3) << "wave " << wave.CurrentWaveIndex.Value() << " phase "
             << static_cast<int>(wave.Phase.Value()) << " clock " << wave.WaveElapsedSeconds << "/"
             << wave.WaveDurationSeconds << " alive " << wave.EnemiesAlive.Value() << " spawned " << wave.EnemiesSpawned
             << " bunker hits " << battle.Combat.BunkerHits.size() << " minerals " << player.Mineral.Value() << " gas "
             << player.Gas.Value() << ":";
        for (const auto& enemy : battle.Spawner->ActiveEnemies())
            line << " #" << enemy->InstanceId() << " hp " << enemy->Model()->CurrentHp.Value() << " at "
                 << enemy->Position().X << "," << enemy->Position().Y;
        fight.Course.push_back(line.str());
    }
    return fight;
}

// The effect quality changes looks only: the same seeded fight at the highest and the lowest level
// runs the same course, frame by frame, though at the highest the dead dissolve for a while first.
TEST(EffectQualityOutcomeTest, TheSameSeededFightRunsTheSameCourseAtTheHighestAndTheLowestLevel)
{
    const Fight high = PlaySeededFight(EffectQuality::High);
    const Fight low = PlaySeededFight(EffectQuality::Low);

    EXPECT_GT(high.DissolvingFrames, high.Kills * 10) << "the highest level dissolves the dead for a while";
    EXPECT_LT(low.DissolvingFrames * 10, high.DissolvingFrames) << "the lowest level lets each go on the next update";
    ASSERT_GT(high.Kills, 20);
    ASSERT_FALSE(high.Course.empty());
    EXPECT_NE(high.Course.front().substr(0, 7), high.Course.back().substr(0, 7)) << "the fight reaches a later wave";

    ASSERT_EQ(high.Course.size(), low.Course.size());
    for (std::size_t i = 0; i < high.Course.size(); ++i)
        ASSERT_EQ(high.Course[i], low.Course[i]) << "second " << i + 1;
}

} // namespace
} // namespace Quellmark
