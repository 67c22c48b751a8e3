/*
 * Checks two timed locks on the player, a ban on healing and a freeze of skill cooldowns, through
 * the flags they set on the session's player model. Both services are built on the same session
 * and tick service; a test applies a lock, moves time with Frame and reads the flag back.
 */
#include "game/battle/debuffs/HealBanService.h"
#include "game/battle/debuffs/SkillCooldownFreezeService.h"

#include "engine/scene/SceneTestSupport.h"
#include "framework/services/TickService.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/models/PlayerModel.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class PlayerLockTest : public Testing::SceneTest
{
protected:
    ~PlayerLockTest() override
    {
        HealBan.Dispose();
        Freeze.Dispose();
    }

    void Frame(float deltaTime)
    {
        // The clock moves first, so the loop's next frame sees deltaTime as passed.
        Clock().Advance(deltaTime);
        Loop().RunFrame();
    }

    GameSessionModel Session{PlayerConfig{.MaxHp = 100}};
    Tavrik::Services::TickService Ticks{Loop()};
    HealBanService HealBan{Session, Ticks};
    SkillCooldownFreezeService Freeze{Session, Ticks};
};

TEST_F(PlayerLockTest, ARestartReplacesWhatWasLeftEvenWhenShorter)
{
    int changes = 0;
    auto counter = [&changes](const bool&, const bool&) { ++changes; };
    Engine::LifetimeToken owner;
    Session.Player().IsHealBanned.Observe({owner, counter});

    HealBan.Apply(5);
    Frame(1);
    // From here 2 s count, not the 4 s still left of the first call. The flag stays true across
    // the restart, so the observer hears nothing.
    HealBan.Apply(2);
    Frame(1.5f);
    EXPECT_TRUE(Session.Player().IsHealBanned.Value());
    Frame(0.5f);
    EXPECT_FALSE(Session.Player().IsHealBanned.Value()) << "2 s after the second call";
    EXPECT_EQ(changes, 2) << "one change to true and one back";
    EXPECT_FALSE(Session.Player().IsSkillCooldownFrozen.Value());
}

TEST_F(PlayerLockTest, NonPositiveTimesAndPausedFramesChangeNothing)
{
    Freeze.Apply(1);
    Freeze.Apply(0);
    Freeze.Apply(-1);
    // Ten frames of 1 s would outlast the freeze if paused time counted; the one unpaused second
    // below must still be needed to end it.
    Loop().SetTimeScale(0);
    for (int frame = 0; frame < 10; ++frame)
        Frame(1);
    Loop().SetTimeScale(1);
    EXPECT_TRUE(Session.Player().IsSkillCooldownFrozen.Value());
    Frame(1);
    EXPECT_FALSE(Session.Player().IsSkillCooldownFrozen.Value());
    Freeze.Apply(3);
    Freeze.Reset();
    EXPECT_FALSE(Session.Player().IsSkillCooldownFrozen.Value());
}

} // namespace
} // namespace Quellmark
