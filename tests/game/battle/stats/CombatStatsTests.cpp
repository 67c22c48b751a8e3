/*
 * Checks the static damage tracker, the service that feeds it and the battle log recorders.
 * Tracker tests share one pattern: change the tracker, let virtual time pass, then read a fresh
 * snapshot. The tracker's state is static and outlives a test, so the fixture clears it each time.
 * The service test drives presence through a message broker and the session's skill inventory, and
 * reads the outcome from the same tracker. The log test needs no clock and therefore runs outside
 * the fixture.
 */
#include "game/battle/stats/CombatDpsTracker.h"
#include "game/battle/stats/CombatLogs.h"
#include "game/battle/stats/DpsTrackingService.h"

#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/models/GameSessionModel.h"
#include "game/data/support/MessageLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quellmark {
namespace {

constexpr SkillId Fire1{ElementType::Fire, 1};
constexpr SkillId Ice2{ElementType::Ice, 2};

// The tracker's clock is the loop's game time, moved on here a frame at a time.
class CombatStatsTest : public ::testing::Test
{
protected:
    CombatStatsTest()
    {
        auto clock = std::make_unique<Engine::VirtualClock>();
        // The raw pointer is taken before the move, because the loop owns the clock afterwards and
        // this is the only way left to move time on.
        _clock = clock.get();
        _loop = std::make_unique<Engine::Loop>(std::move(clock));
        _loop->RunFrame();
        // Totals and open spans of the previous test would otherwise show up in this one.
        CombatDpsTracker::Reset();
    }

    // The whole interval passes in one frame. The frame is needed as well as the clock, since the
    // tracker reads the loop's time.
    void Advance(double seconds)
    {
        _clock->Advance(seconds);
        _loop->RunFrame();
    }

    // Each call takes a new snapshot, so a result kept in a variable does not follow later
    // changes.
    static std::vector<DpsSourceSnapshot> Skills()
    {
        std::vector<DpsSourceSnapshot> buffer;
        CombatDpsTracker::SnapshotSkills(buffer);
        return buffer;
    }

    static std::vector<DpsSourceSnapshot> Units()
    {
        std::vector<DpsSourceSnapshot> buffer;
        CombatDpsTracker::SnapshotUnits(buffer);
        return buffer;
    }

private:
    // Points into the clock owned by `_loop` and is valid only as long as the loop is.
    Engine::VirtualClock* _clock = nullptr;
    std::unique_ptr<Engine::Loop> _loop;
};

TEST_F(CombatStatsTest, HitsCountWithoutMakingASourcePresentAndNothingStartsTheClock)
{
    // A hit of zero damage and a hit from unit 0 are both dropped: neither makes an entry nor
    // starts the clock.
    CombatDpsTracker::AddSkillDamage(Fire1, 0);
    CombatDpsTracker::AddUnitDamage(0, 50);
    EXPECT_TRUE(Skills().empty());
    EXPECT_TRUE(Units().empty());
    Advance(2);
    EXPECT_EQ(CombatDpsTracker::ElapsedSeconds(), 0) << "the clock starts only with a counted hit";

    CombatDpsTracker::AddUnitDamage(5, 40);
    CombatDpsTracker::AddUnitDamage(5, 60);
    // This second counts as elapsed time since the first hit, but not as active time, because
    // damage alone opens no span.
    Advance(1);
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(Units()[0], (DpsSourceSnapshot{.ConfigId = 5, .TotalDamage = 100, .HitCount = 2, .ActiveSeconds = 0}));
    EXPECT_NEAR(CombatDpsTracker::ElapsedSeconds(), 1.0, 1e-3);

    // The active time starts here, so the next two seconds give 2.0 and not the 3.0 since the
    // first hit.
    CombatDpsTracker::SetUnitActive(5, true);
    Advance(2);
    EXPECT_NEAR(Units()[0].ActiveSeconds, 2.0, 1e-3);
}

TEST_F(CombatStatsTest, PresenceSpansOpenOnceCloseTogetherAndIgnoreUnknownSources)
{
    const auto before = CombatDpsTracker::Version();
    CombatDpsTracker::SetSkillActive(Ice2, false);
    EXPECT_TRUE(Skills().empty()) << "closing a source never seen records nothing";
    EXPECT_EQ(CombatDpsTracker::Version(), before);

    // Fire1 opens at 0 s and Ice2 at 1 s, and both close at 2 s, which gives spans of 2 s and 1 s.
    // The five seconds after the close add nothing.
    CombatDpsTracker::SetSkillActive(Fire1, true);
    Advance(1);
    CombatDpsTracker::SetSkillActive(Fire1, true);
    CombatDpsTracker::SetSkillActive(Ice2, true);
    Advance(1);
    CombatDpsTracker::AddSkillDamage(Ice2, 7);
    CombatDpsTracker::DeactivateAllSkills();
    Advance(5);

    const auto skills = Skills();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].ConfigId, Fire1.ToConfigId()) << "in the order first seen";
    EXPECT_NEAR(skills[0].ActiveSeconds, 2.0, 1e-3) << "a second activation does not restart the span";
    EXPECT_NEAR(skills[1].ActiveSeconds, 1.0, 1e-3);
    EXPECT_EQ(skills[1].TotalDamage, 7) << "the totals stay";
}

// After a day of play a span of 10 ms still reads 10 ms, and so does the time since the first hit.
TEST_F(CombatStatsTest, AShortSpanLateInALongSessionKeepsItsLength)
{
    // At 86,400 s neighbouring 32-bit floats lie about 0.0078 s apart, so a time held in one could
    // not meet the tolerance of 1e-6 used below.
    Advance(24 * 3600);
    CombatDpsTracker::SetSkillActive(Fire1, true);
    Advance(0.010);
    CombatDpsTracker::SetSkillActive(Fire1, false);
    ASSERT_EQ(Skills().size(), 1u);
    EXPECT_NEAR(Skills()[0].ActiveSeconds, 0.010, 1e-6);
    // No damage is recorded in this test, so opening a span is enough to start the elapsed time.
    EXPECT_NEAR(CombatDpsTracker::ElapsedSeconds(), 0.010, 1e-6);
}

TEST_F(CombatStatsTest, TheServiceFollowsHeldSkillsAndSummonedUnitsOnlyWhileTracking)
{
    ::Testing::MessageLog broker;
    GameSessionModel session{PlayerConfig{.MaxHp = 100}};
    session.SkillInventory().InitializeSlots({Fire1, Ice2});
    // Only Fire1 is held at first; Ice2 has a slot but is not yet marked as present.
    session.SkillInventory().UpdateSlot(Fire1, 1, 0, 0);
    DpsTrackingService service(broker, session);
    // Recorded before the start so that the reset has something to remove: if it survived, two
    // skills would be listed below instead of one.
    CombatDpsTracker::AddSkillDamage(Ice2, 99);

    service.Start();
    EXPECT_TRUE(service.IsTracking());
    ASSERT_EQ(Skills().size(), 1u) << "Start resets, then marks what is held";
    broker.Publish(UnitSummonedMessage{.UnitConfigId = 4, .IsSummoned = true});
    session.SkillInventory().UpdateSlot(Ice2, 1, 0, 0);
    const auto version = service.Version();
    // A reset at this point would lose the spans of unit 4 and Ice2, which began after the first
    // start.
    service.Start();
    EXPECT_EQ(service.Version(), version) << "a second start changes nothing";
    Advance(3);

    service.Stop();
    // The stopped service no longer reacts to this message, so the unit's span runs on for 3 + 1 =
    // 4 seconds.
    broker.Publish(UnitSummonedMessage{.UnitConfigId = 4, .IsSummoned = false});
    Advance(1);
    EXPECT_NEAR(Units()[0].ActiveSeconds, 4.0, 1e-3) << "after the stop the span stays open";
    EXPECT_EQ(Skills().size(), 2u);

    // Starting after a stop does reset again. The held skills open new spans, which the emptied
    // inventory closes at the same moment, so the second that follows adds nothing to them.
    service.Start();
    session.SkillInventory().Reset();
    Advance(1);
    for (const auto& skill : Skills())
        EXPECT_NEAR(skill.ActiveSeconds, 0.0, 1e-3) << "emptying the inventory closes every skill span";
}

TEST(CombatLogsTest, KeepsTheNewestEntriesNumberedFromOneAndClearsOnlyWhatItHas)
{
    DamageLogRecorder log;
    // One record more than the log holds: the entry with id 1 is dropped, leaving ids 2 to 501.
    for (int i = 0; i < 501; ++i)
        log.Record(Fire1, 7, false, ElementType::Ice, 10, 20, DamageFormulaInput{}, 5, 100, 5);
    EXPECT_EQ(log.Count(), 500);
    EXPECT_EQ(log.Snapshot().front().Id, 2);
    EXPECT_EQ(log.Snapshot().back().Id, 501);

    // The version moves only when the content changes, so a reader can compare it to tell whether
    // a new snapshot is needed.
    const auto version = log.Version();
    log.Clear();
    EXPECT_EQ(log.Count(), 0);
    EXPECT_GT(log.Version(), version);
    const auto cleared = log.Version();
    log.Clear();
    EXPECT_EQ(log.Version(), cleared) << "clearing an empty log changes nothing";
    log.Record(Fire1, 7, false, ElementType::Ice, 10, 20, DamageFormulaInput{}, 5, 100, 5);
    EXPECT_EQ(log.Snapshot().front().Id, 502) << "ids go on counting";

    // A capacity of zero is replaced by the default one.
    EXPECT_EQ(BunkerDamageLogRecorder(0).Capacity(), BunkerDamageLogRecorder::DefaultCapacity);
    BunkerDamageLogRecorder bunker(2);
    // The damage falls in stages from 100 to 80, 60 and 50, so the relic takes 20, the aegis 20
    // and the equipment 10.
    bunker.Record(BunkerAttackerInfo{}, std::nullopt, 100, 80, 60, 50, false, 950);
    const auto entry = bunker.Snapshot().front();
    EXPECT_EQ(entry.AttackerName, "");
    EXPECT_EQ(entry.RelicReduced(), 20);
    EXPECT_EQ(entry.AegisReduced(), 20);
    EXPECT_EQ(entry.EquippedReduced(), 10);

    UnitSkillLogRecorder casts;
    // A cast recorded with a null effect still yields a readable, empty list, while a single
    // effect becomes a list of one.
    casts.Record(3, "Miner", UnitSkillType::None, 100, nullptr, "");
    casts.Record(3, "Miner", UnitSkillType::None, 100, UnitSkillEffect{.Type = UnitSkillEffectType::MineralGain}, "");
    EXPECT_TRUE(casts.Snapshot()[0].Effects->empty());
    EXPECT_EQ(casts.Snapshot()[1].Effects->size(), 1u);
    EXPECT_FALSE(UnitSkillLog::GetDamageFormula(123456).has_value());
}

} // namespace
} // namespace Quellmark
