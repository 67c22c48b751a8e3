/*
 * Puts four services that change how an enemy's sprites look, hit flash, dissolve, stealth and
 * self-destruct warning, through their start, update and end on one enemy with two sprites. Each
 * service files its work under an enemy id and has to give the sprites back their former look,
 * also when the effect is cut short or replaced. The tests with crowds run many ids over the same
 * sprites and count heap allocations: a first round fills the services' stores, and the rounds
 * after it must allocate nothing. Flash and dissolve also ask a quality policy, which a test can
 * switch between calls.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTestSupport.h"
#include "framework/services/Pooling/PoolGrowth.h"
#include "game/battle/effects/looks/DissolveService.h"
#include "game/battle/effects/looks/HitFlashService.h"
#include "game/battle/effects/looks/SelfDestructWarningService.h"
#include "game/battle/effects/looks/StealthService.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using Engine::MaterialKind;

// A quality level whose flash and dissolve switches the test sets.
class SwitchPolicy final : public Contracts::IEffectQualityPolicy
{
public:
    bool ShouldSpawnHitFlash() const override { return HitFlash; }
    bool ShouldSpawnDissolve() const override { return Dissolve; }
    bool ShouldSpawnCosmeticParticle(std::string_view) const override { return true; }
    bool ShouldShowDebuffVfx(DebuffType) const override { return true; }

    bool HitFlash = true;
    bool Dissolve = true;
};

class SpriteLooksTest : public Testing::SceneTest
{
protected:
    SpriteLooksTest()
    {
        _root = Engine::SceneObject::Create("Enemy");
        // A size other than 1 tells a service that restores the enemy's own scale from one that
        // simply resets it.
        _root->Transform().SetLocalScale({1.5f, 1.5f});
        for (const char* name : {"Body", "Head"})
            _renderers.push_back(Engine::SceneObject::Create(name, _root)->AddComponent<Engine::SpriteRenderer>());
    }

    float Flash(std::size_t i = 0) const { return _renderers[i]->Values().FlashAmount; }

    // The services get a pointer to this, so flipping a switch in the middle of a test takes
    // effect at their next start.
    SwitchPolicy _policy;
    Engine::Handle<Engine::SceneObject> _root;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> _renderers;
};

TEST_F(SpriteLooksTest, AHitFlashFadesOutAndASecondHitStartsItAgain)
{
    HitFlashService flashes(&_policy);
    flashes.StartHitFlash(7, _renderers);
    EXPECT_FLOAT_EQ(Flash(1), 1.0f);
    flashes.Update(0.05f);
    // The flash fades in a straight line over 0.08 s: after 0.05 s there is 1 - 0.625 = 0.375
    // left.
    EXPECT_NEAR(Flash(), 1.0f - 0.05f / 0.08f, 1e-5f);
    flashes.StartHitFlash(7, _renderers);
    EXPECT_FLOAT_EQ(Flash(), 1.0f) << "a second hit restarts at full strength";
    // The same id keeps a single entry; with a second one, the older fade would go on writing to
    // the same sprites.
    EXPECT_EQ(flashes.ActiveCount(), 1u);
    flashes.Update(0.04f);
    EXPECT_NEAR(Flash(), 0.5f, 1e-5f);
    // 0.04 + 0.04 = 0.08 s since the restart, the full length of the fade, so the entry goes as
    // well.
    flashes.Update(0.04f);
    EXPECT_EQ(Flash(), 0.0f);
    EXPECT_EQ(flashes.ActiveCount(), 0u);

    _policy.HitFlash = false;
    flashes.StartHitFlash(7, _renderers);
    EXPECT_EQ(Flash(), 0.0f) << "the quality level leaves flashes out";
    EXPECT_EQ(flashes.ActiveCount(), 0u);
}

TEST_F(SpriteLooksTest, ACancelledOrClearedFlashLeavesTheSpritesPlain)
{
    HitFlashService flashes(&_policy);
    // The list in braces is gone after the call, so the service has to keep handles of its own to
    // clear the sprite later.
    flashes.StartHitFlash(1, {_renderers[0]});
    flashes.StartHitFlash(2, {_renderers[1]});
    flashes.CancelHitFlash(1);
    EXPECT_EQ(Flash(0), 0.0f);
    EXPECT_EQ(Flash(1), 1.0f);
    _renderers[1]->Owner().Destroy();
    // Finishes the destruction begun above, so that ClearAll meets a handle whose sprite no longer
    // exists.
    Scenes().DestroyDoomed();
    flashes.ClearAll();
    EXPECT_EQ(flashes.ActiveCount(), 0u) << "a sprite gone meanwhile is skipped";
}

TEST_F(SpriteLooksTest, ADissolveRunsItsCourseAndReportsItsEndOnce)
{
    DissolveService dissolves(&_policy);
    dissolves.StartDissolve(5, _renderers[0]);
    EXPECT_EQ(_renderers[0]->Material(), MaterialKind::Dissolve);
    // A dissolve takes 0.6 s, so 0.3 s is half of it and the second step of 0.3 s completes it.
    dissolves.Update(0.3f);
    EXPECT_NEAR(_renderers[0]->Values().DissolveAmount, 0.5f, 1e-5f);
    EXPECT_TRUE(dissolves.CompletedIds().empty());
    dissolves.Update(0.3f);
    EXPECT_EQ(dissolves.CompletedIds(), std::vector<std::int32_t>{5});
    EXPECT_EQ(_renderers[0]->Material(), MaterialKind::Sprite) << "the pooled enemy gets its own look back";
    dissolves.Update(0.1f);
    // The list holds the ids that the latest update finished, and the next update empties it;
    // whoever returns enemies to their pool has to read it after each update.
    EXPECT_TRUE(dissolves.CompletedIds().empty());

    dissolves.StartDissolve(6, _renderers[1]);
    dissolves.CancelDissolve(6);
    // 1 s would be well past the 0.6 s of a running dissolve, so the silence comes from the
    // cancelling.
    dissolves.Update(1.0f);
    EXPECT_TRUE(dissolves.CompletedIds().empty()) << "a cancelled dissolve is never reported";
    EXPECT_EQ(_renderers[1]->Material(), MaterialKind::Sprite);
}

TEST_F(SpriteLooksTest, WithoutDissolvesOrASpriteTheEnemyGoesOnTheNextUpdate)
{
    DissolveService dissolves(&_policy);
    _policy.Dissolve = false;
    dissolves.StartDissolve(1, _renderers[0]);
    dissolves.StartDissolve(2, {});
    EXPECT_EQ(_renderers[0]->Material(), MaterialKind::Sprite);
    // Even a step of 0 s reports both: an enemy that can't dissolve must still be reported, or
    // nothing would tell its owner to take it away.
    dissolves.Update(0.0f);
    // The id started last comes first here, so the order of the list is not the order of the
    // deaths.
    EXPECT_EQ(dissolves.CompletedIds(), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(SpriteLooksTest, StealthKeepsTheLooksFirstRecordedAndRestoresThem)
{
    StealthService stealth;
    // Gives the second sprite a look other than the usual one, which shows that each sprite gets
    // back its own.
    _renderers[1]->SetMaterial(MaterialKind::Dissolve);
    stealth.ApplyStealth(3, _renderers);
    EXPECT_EQ(_renderers[0]->Material(), MaterialKind::Stealth);
    // Were the looks recorded anew here, Stealth would be stored as the enemy's own and
    // RemoveStealth would leave it hidden.
    stealth.ApplyStealth(3, _renderers);
    stealth.RemoveStealth(3);
    EXPECT_EQ(_renderers[0]->Material(), MaterialKind::Sprite);
    EXPECT_EQ(_renderers[1]->Material(), MaterialKind::Dissolve);
    EXPECT_FALSE(stealth.IsStealthed(3));
}

// A stealth field hides and shows its crowd over and over: once as many have been hidden at once, hiding
// and showing them again allocates nothing.
TEST_F(SpriteLooksTest, HidingAndShowingACrowdAgainAllocatesNothingOnceWarm)
{
    StealthService stealth;
    // Twenty ids share the same two sprites, as it is the number of entries held at once that the
    // service needs room for.
    const auto round = [&](std::int32_t firstId) {
        for (std::int32_t id = firstId; id < firstId + 20; ++id)
            stealth.ApplyStealth(id, _renderers);
        for (std::int32_t id = firstId; id < firstId + 20; ++id)
            stealth.RemoveStealth(id);
    };
    round(1);
    const auto before = Bench::AllocationCount();
    round(100);
    // One entry is still held when ClearAll comes, so clearing must also hand entries back for the
    // next round to use.
    stealth.ApplyStealth(7, _renderers);
    stealth.ClearAll();
    round(200);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_FALSE(stealth.IsStealthed(7));
    EXPECT_FALSE(stealth.IsStealthed(219));
    stealth.ApplyStealth(5, _renderers);
    EXPECT_TRUE(stealth.IsStealthed(5));
    // Entries pass from id to id: an id from an earlier round must not count as hidden because
    // another one now uses its entry.
    EXPECT_FALSE(stealth.IsStealthed(105));
    EXPECT_EQ(_renderers[1]->Material(), MaterialKind::Stealth);
}

// An entry shown again keeps its room for the next kind that needs it: a kind of many sprites hidden
// after one of few finds the room that one of its own kind left, and nothing is allocated.
TEST_F(SpriteLooksTest, AKindOfManySpritesHiddenAfterOneOfFewTakesTheRoomItsKindLeft)
{
    std::vector<Engine::Handle<Engine::SpriteRenderer>> many = _renderers;
    for (const char* name : {"Arm", "Leg", "Tail", "Wing"})
        many.push_back(Engine::SceneObject::Create(name, _root)->AddComponent<Engine::SpriteRenderer>());
    StealthService stealth;
    stealth.ApplyStealth(1, _renderers);
    stealth.ApplyStealth(2, many);
    stealth.RemoveStealth(1);
    // The roomy entry is let go last. A pool that simply handed out the latest entry would give it
    // to the two sprites of id 3, and the six of id 4 would have to grow the small one.
    stealth.RemoveStealth(2);
    const auto before = Bench::AllocationCount();
    stealth.ApplyStealth(3, _renderers);
    stealth.ApplyStealth(4, many);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    for (const auto& renderer : many)
        EXPECT_EQ(renderer->Material(), MaterialKind::Stealth);
    stealth.RemoveStealth(4);
    // This sprite belongs to id 4 alone. The first two were already hidden by id 3 when id 4
    // recorded them, so removing id 4 puts them back to Stealth.
    EXPECT_NE(many[5]->Material(), MaterialKind::Stealth);
    EXPECT_EQ(_renderers[0]->Material(), MaterialKind::Stealth)
        << "the third's, with the same renderers, is still hidden";
}

// The entries let go are the service's pool: one more enemy hidden at once than ever before makes a new
// entry, and all that allocates is marked as the pool's growth, as is a kept entry's room growing for a kind
// of more sprites; taking a kept entry again, and showing every enemy again, allocate nothing.
TEST_F(SpriteLooksTest, OnlyTheStealthPoolsGrowthAllocatesAndItIsMarked)
{
    using Tavrik::Services::Pooling::InstantiationDepth;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> many = _renderers;
    for (const char* name : {"Arm", "Leg", "Tail"})
        many.push_back(Engine::SceneObject::Create(name, _root)->AddComponent<Engine::SpriteRenderer>());
    StealthService stealth;
    struct Counted
    {
        std::uint64_t All;
        std::uint64_t Growth;
    };
    // Runs one step between two readings of both counters: all allocations, and those made while a
    // pool's growth was marked. Equal differences mean that nothing was allocated outside the
    // mark.
    const auto counted = [](auto&& step) {
        const auto before = Bench::AllocationCount();
        const auto growthBefore = Bench::PoolGrowthAllocationCount();
        step();
        return Counted{Bench::AllocationCount() - before, Bench::PoolGrowthAllocationCount() - growthBefore};
    };
    const auto hide = [&](std::int32_t id, const auto& renderers) {
        return counted([&] { stealth.ApplyStealth(id, renderers); });
    };
    const auto showAll = [&](std::initializer_list<std::int32_t> ids) {
        return counted([&] {
            for (const auto id : ids)
                stealth.RemoveStealth(id);
        });
    };

    for (const std::int32_t id : {1, 2})
    {
        const auto made = hide(id, _renderers);
        EXPECT_GT(made.All, 0u) << "enemy " << id;
        EXPECT_EQ(made.Growth, made.All) << "enemy " << id;
    }
    EXPECT_EQ(showAll({1, 2}).All, 0u);
    EXPECT_EQ(hide(3, _renderers).All, 0u) << "a kept entry is taken again";
    EXPECT_EQ(hide(4, _renderers).All, 0u);
    // Ids 3 and 4 hold both entries made so far, so id 5 needs a third.
    const auto third = hide(5, _renderers);
    EXPECT_GT(third.All, 0u);
    EXPECT_EQ(third.Growth, third.All) << "one more at once than ever before is the pool's growth";
    // Three entries now go back where at most two had been kept before, so the room for them has
    // to be set aside when an entry is made and not when it is let go.
    EXPECT_EQ(showAll({3, 4, 5}).All, 0u) << "the kept list holds room for every entry made";

    // No new entry is needed, as three are free, but each has held two sprites so far and this
    // kind has five.
    const auto longer = hide(6, many);
    EXPECT_GT(longer.All, 0u);
    EXPECT_EQ(longer.Growth, longer.All) << "a kept entry's room growing is the pool's growth";
    for (const auto& renderer : many)
        EXPECT_EQ(renderer->Material(), MaterialKind::Stealth);
    EXPECT_EQ(counted([&] { stealth.ClearAll(); }).All, 0u);
    EXPECT_EQ(hide(7, many).All, 0u);
    // The depth is back at 0, so each mark set while the pool grew has been taken off again; one
    // left on would count later allocations as growth.
    EXPECT_EQ(InstantiationDepth, 0);
}

TEST_F(SpriteLooksTest, TheWarningPulsesHarderNearerTheBunkerAndStopRestoresTheSize)
{
    struct Case
    {
        float Intensity;
        float MaxFlash;
        float PulseHz;
        float ScaleAmplitude;
    };
    // An intensity of 1.7 is held at 1, so the last two cases expect the same numbers.
    for (const Case c : {Case{0, 0.35f, 1.5f, 0.02f}, Case{1, 0.95f, 6, 0.09f}, Case{1.7f, 0.95f, 6, 0.09f}})
    {
        // A quarter of the pulse's period is its peak.
        EXPECT_NEAR(SelfDestructWarningService::FlashAmountAt(0.25f / c.PulseHz, c.Intensity), c.MaxFlash, 1e-4f);
        // Three quarters through its period the flash is at its lowest, which is 0: it swings
        // between 0 and the maximum and does not go below.
        EXPECT_NEAR(SelfDestructWarningService::FlashAmountAt(0.75f / c.PulseHz, c.Intensity), 0.0f, 1e-4f);
        // The size swings at a rate of its own, from 9 Hz at intensity 0 to 22 Hz at 1, so its
        // peak is not at the same moment as the flash's.
        const float scaleHz = 9 + 13 * std::min(c.Intensity, 1.0f);
        EXPECT_NEAR(SelfDestructWarningService::ScaleFactorAt(0.25f / scaleHz, c.Intensity), 1 + c.ScaleAmplitude,
                    1e-4f);
    }

    SelfDestructWarningService warnings(&_policy);
    warnings.Apply(9, _root, _renderers, 0.5f, 0.013f);
    // The root is already pulsing at this second call. Taking its size again as the enemy's own
    // would make Stop restore a swollen or shrunken root instead of 1.5.
    warnings.Apply(9, _root, _renderers, 0.5f, 0.013f);
    EXPECT_GT(Flash(), 0.0f);
    EXPECT_EQ(_renderers[0]->Values().FlashColor, SelfDestructWarningService::PulseColor);
    EXPECT_NE(_root->Transform().LocalScale(), (Engine::Vector2{1.5f, 1.5f}));
    warnings.Stop(9);
    EXPECT_EQ(_root->Transform().LocalScale(), (Engine::Vector2{1.5f, 1.5f}));
    EXPECT_EQ(Flash(), 0.0f);

    _policy.HitFlash = false;
    // With flashes switched off the warning leaves the size alone too, not just the color.
    warnings.Apply(9, _root, _renderers, 1.0f, 0.2f);
    EXPECT_EQ(Flash(), 0.0f);
    EXPECT_EQ(_root->Transform().LocalScale(), (Engine::Vector2{1.5f, 1.5f}));
}

// A crowd at the bunker is hit, flashes and nears it again and again: once as many have flashed and
// warned at once, hitting, warning and stopping them allocates nothing, and the flashes still end in turn.
TEST_F(SpriteLooksTest, FlashingAndWarningACrowdAgainAllocatesNothingOnceWarm)
{
    HitFlashService flashes(&_policy);
    SelfDestructWarningService warnings(&_policy);
    const auto round = [&](std::int32_t firstId) {
        for (std::int32_t id = firstId; id < firstId + 20; ++id)
        {
            flashes.StartHitFlash(id, _renderers);
            warnings.Apply(id, _root, _renderers, 0.5f, 0.016f);
        }
        flashes.CancelHitFlash(firstId + 3);
        flashes.Update(0.05f);
        // This flash has had 0.05 s and begins again, so it outlasts the others by that much.
        flashes.StartHitFlash(firstId + 7, _renderers);
        // Each warning took the shared root's size as it found it: the first one's is the enemy's own.
        for (std::int32_t id = firstId + 20; id-- > firstId;)
            warnings.Stop(id);
        flashes.Update(0.05f);
    };
    round(1);
    // After two steps of 0.05 s the others are past 0.08 s, while the one restarted between the
    // steps has had 0.05 s.
    EXPECT_EQ(flashes.ActiveCount(), 1u) << "only the flash hit again is still under way";
    flashes.Update(0.1f);
    const auto before = Bench::AllocationCount();
    round(100);
    warnings.Apply(7, _root, _renderers, 0.5f, 0.016f);
    warnings.ClearAll();
    // Drops the flash that the round left under way, so the next round starts with none.
    flashes.ClearAll();
    round(200);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_EQ(flashes.ActiveCount(), 1u);
    // Stopping in the order of starting would end on the size that the last warning found, which
    // the earlier ones had already changed.
    EXPECT_EQ(_root->Transform().LocalScale(), (Engine::Vector2{1.5f, 1.5f})) << "every warning gave the size back";
    flashes.Update(0.1f);
    EXPECT_EQ(flashes.ActiveCount(), 0u);
    EXPECT_EQ(Flash(), 0.0f);
}

} // namespace
} // namespace Quellmark
