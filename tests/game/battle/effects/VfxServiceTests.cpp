/*
 * Drives the effect service over a pool of small particle templates and checks how long effects
 * live, who may end them and what comes back for keys that can't be spawned. The fixture registers
 * templates under keys, the service spawns from them unless the policy refuses, and Update ages
 * the effects and returns the finished ones. Most checks compare the pool's spawned count with the
 * state of a handle, since the two can differ until the next Update. The last test reaches the
 * service through messages and counts allocations.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTestSupport.h"
#include "framework/services/MessageBrokerService.h"
#include "game/battle/board/BoardBounds.h"
#include "game/battle/effects/CombatVfxBinder.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/effects/VfxService.h"
#include "game/contracts/battle/IEffectQualityPolicy.h"
#include "game/data/configs/BattleSettingsConfigs.h"
#include "game/data/messages/BattleMessages.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Quellmark {
namespace {

// Builds settings whose timing can be worked out by hand: the delay range has equal ends, so
// nothing random enters it, and with no steady emission the particles come from the burst at time
// 0.
Engine::ParticleSettings OneShot(float delay, float duration, Engine::FloatRange lifetime, bool loop = false)
{
    Engine::ParticleSettings settings;
    settings.StartDelay = {delay, delay};
    settings.Duration = duration;
    settings.StartLifetime = lifetime;
    settings.Loop = loop;
    settings.EmissionRate = 0;
    settings.Bursts = {{0, 2}};
    return settings;
}

class RefusingPolicy final : public Contracts::IEffectQualityPolicy
{
public:
    // The transparent comparator lets a string_view be looked up without building a std::string
    // for it.
    std::set<std::string, std::less<>> Refused;

    bool ShouldSpawnHitFlash() const override { return true; }
    bool ShouldSpawnDissolve() const override { return true; }
    bool ShouldSpawnCosmeticParticle(std::string_view key) const override { return !Refused.contains(key); }
    bool ShouldShowDebuffVfx(DebuffType) const override { return true; }
};

class VfxServiceTest : public Testing::SceneTest
{
protected:
    // A root burst of 1 s with particles of 0.5 s and a child delayed by 0.2 s with particles up to
    // 0.8 s: 2.05 s in all, or 1.55 s when the child loops.
    Engine::Handle<Engine::SceneObject> MakeTemplate(const std::string& name, bool childLoops = false,
                                                     bool rootLoops = false)
    {
        auto root = Engine::SceneObject::Create(name);
        root->AddComponent<Engine::ParticleSystem>(OneShot(0, 1, {0.5f, 0.5f}, rootLoops));
        auto child = Engine::SceneObject::Create("Child", root);
        child->AddComponent<Engine::ParticleSystem>(OneShot(0.2f, 1, {0.5f, 0.8f}, childLoops));
        root->AddComponent<ParticleEffectFacade>();
        // The template itself stays inactive; the tests look at the copies that the pool hands
        // out.
        root->SetActive(false);
        Templates.push_back(root);
        return root;
    }

    void Register(const std::string& key, bool childLoops = false, bool rootLoops = false)
    {
        auto effect = MakeTemplate(key, childLoops, rootLoops);
        Pool.RegisterPool(key, effect->GetComponent<ParticleEffectFacade>(), 0);
    }

    Engine::AnimationSystem Animation{Loop()};
    std::vector<Engine::Handle<Engine::SceneObject>> Templates;
    PrefabPoolRegistry<ParticleEffectFacade> Pool;
    RefusingPolicy Policy;
    // Takes the policy by pointer, so a key added to its refused set during a test counts from the
    // next spawn on.
    VfxService Service{Pool, &Policy};
};

TEST_F(VfxServiceTest, ALifetimeIsTheLongestSystemWithTheMarginAndZeroForALoopingRoot)
{
    // The system that ends last decides: the child's 0.2 + 1 + 0.8 = 2.0 s beats the root's 0 + 1
    // + 0.5 = 1.5 s, and a margin of 0.05 s comes on top. A looping child has no end of its own
    // and is left out, which gives 1.55 s; a looping root, or no object, gives 0.
    EXPECT_NEAR(ParticleEffectFacade::ComputeTotalLifetime(MakeTemplate("A").Get()), 2.05f, 1e-5f);
    EXPECT_NEAR(ParticleEffectFacade::ComputeTotalLifetime(MakeTemplate("B", true).Get()), 1.55f, 1e-5f);
    EXPECT_EQ(ParticleEffectFacade::ComputeTotalLifetime(MakeTemplate("C", false, true).Get()), 0);
    EXPECT_EQ(ParticleEffectFacade::ComputeTotalLifetime(nullptr), 0);
}

TEST_F(VfxServiceTest, AFireAndForgetEffectLivesItsLifetimeOrTheDurationGiven)
{
    Register("Spark");
    Service.SpawnEffect({1, 2}, "Spark");
    // A negative duration counts as none given, so this effect ends with the first one, while the
    // next has 2.5 s in place of its natural 2.05 s.
    Service.SpawnEffect({1, 2}, "Spark", 1, 0, -3);
    Service.SpawnEffect({1, 2}, "Spark", 1, 0, 2.5f);
    EXPECT_EQ(Pool.SpawnedCount(), 3);
    Service.Update(2.0f);
    EXPECT_EQ(Pool.SpawnedCount(), 3);
    Service.Update(0.1f);
    EXPECT_EQ(Pool.SpawnedCount(), 1) << "the natural 2.05 s are over for the two without a duration";
    // 2.0 + 0.1 + 0.45 = 2.55 s, past the 2.5 s asked for.
    Service.Update(0.45f);
    EXPECT_EQ(Pool.SpawnedCount(), 0);
}

TEST_F(VfxServiceTest, ALoopingEffectWithoutADurationEndsOnTheNextUpdate)
{
    Register("Loop", false, true);
    Service.SpawnEffect({0, 0}, "Loop");
    EXPECT_EQ(Pool.SpawnedCount(), 1);
    // The lifetime of a looping root comes out as 0, so any step is enough to end it; a loop that
    // should last needs a duration or a handle.
    Service.Update(0.01f);
    EXPECT_EQ(Pool.SpawnedCount(), 0);
}

TEST_F(VfxServiceTest, TheScaleOverrideMultipliesAndRefusedOrUnknownKeysSpawnNothing)
{
    Register("Spark");
    Register("Smoke");
    Service.SetScaleOverrides({{"Spark", 1.5f}});
    Service.SpawnEffect({3, 4}, "Spark", 2, 30);
    ASSERT_EQ(Pool.SpawnedCount(), 1);
    // The policy is asked at the spawn: the Spark already out is not touched by a refusal made
    // now.
    Policy.Refused.insert("Smoke");
    Service.SpawnEffect({0, 0}, "Smoke");
    Service.SpawnEffect({0, 0}, "");
    Service.SpawnEffect({0, 0}, "Nowhere");
    EXPECT_EQ(Pool.SpawnedCount(), 1);
    // A key without a pool is remembered here instead of raising an error.
    EXPECT_TRUE(Service.MissingKeys().contains("Nowhere"));
    EXPECT_EQ(Service.SpawnAttached(Engine::Vector2{0, 0}, "Smoke", 0, 0, 1), nullptr);
    EXPECT_EQ(Service.SpawnAttached(Engine::Handle<Engine::Transform>(), "Spark", 0, 0, true), nullptr);
}

TEST_F(VfxServiceTest, RegistriesIgnoreEmptyKeysAndNonPositiveLifetimes)
{
    // Starting at 9 shows that a failed lookup writes 0 to its outputs and does not leave them as
    // they were.
    float length = 9;
    float radius = 9;
    float seconds = 9;
    EXPECT_FALSE(Service.TryGetAreaCapsule("Fire", length, radius));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(radius, 0);
    EXPECT_FALSE(Service.TryGetEffectLifetime("Fire", seconds));
    EXPECT_EQ(seconds, 0);

    Service.RegisterAreaCapsule("", 3, 1);
    Service.RegisterAreaCapsule("Fire", 3, 1);
    // The later entry replaces the earlier one, so 5 and 2 are read back below.
    Service.RegisterAreaCapsule("Fire", 5, 2);
    Service.RegisterEffectLifetime("Fire", 1.5f);
    // A lifetime of 0 is dropped and does not erase the 1.5 s already stored; the -1 for Ice is
    // dropped too, so Ice stays unknown.
    Service.RegisterEffectLifetime("Fire", 0);
    Service.RegisterEffectLifetime("Ice", -1);
    EXPECT_TRUE(Service.TryGetAreaCapsule("Fire", length, radius));
    EXPECT_EQ(length, 5);
    EXPECT_EQ(radius, 2);
    EXPECT_TRUE(Service.TryGetEffectLifetime("Fire", seconds));
    EXPECT_EQ(seconds, 1.5f);
    EXPECT_FALSE(Service.TryGetEffectLifetime("Ice", seconds));
}

TEST_F(VfxServiceTest, AnAttachedEffectRidesItsParentCompensatingItsScaleUntilTheParentGoes)
{
    Register("Aura");
    auto parent = Engine::SceneObject::Create("Unit");
    parent->Transform().SetPosition({2, 3, 0});
    // One axis is mirrored and the other almost flat, the two cases that compensating by division
    // has to handle.
    parent->Transform().SetLocalScale({-2, 0.00005f});
    Service.SetScaleOverrides({{"Aura", 1.5f}});
    // Pairs the object's weak pointer with the address of its transform, so the handle can tell
    // when the unit is gone.
    auto transform = Engine::Handle<Engine::Transform>::FromParts(parent->weak_from_this(), &parent->Transform());
    auto handle = Service.SpawnAttached(transform, "Aura", 0, 45, true);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(parent->ChildCount(), 1);
    auto& effect = parent->Child(0)->Transform();
    // The override of 1.5 divided by the parent's -2 gives -0.75, which cancels the mirroring.
    // Dividing by 0.00005 on the other axis would give 30000, so there the 1.5 is kept as it is.
    EXPECT_FLOAT_EQ(effect.LocalScale().X, -0.75f);
    EXPECT_FLOAT_EQ(effect.LocalScale().Y, 1.5f) << "a scale near zero is not inverted";
    EXPECT_FLOAT_EQ(effect.LocalRotation(), 45);
    EXPECT_FLOAT_EQ(effect.Position().X, 2);

    Service.Update(100);
    EXPECT_TRUE(handle->IsActive()) << "without a duration it lives on";
    parent->Destroy();
    // The service notices the missing parent during an update, which is when the handle turns
    // inactive.
    Service.Update(0.01f);
    EXPECT_FALSE(handle->IsActive());
    EXPECT_EQ(Service.ActiveCount(), 0);
    // Nothing is asserted for these two calls: they have to do nothing on a handle whose effect is
    // gone, and a crash would fail the test.
    handle->SetPosition({1, 1});
    handle->Replay();
}

TEST_F(VfxServiceTest, ADespawnedHandleStopsAtOnceAndItsEffectGoesBackOnTheNextUpdate)
{
    Register("Shield");
    auto handle = Service.SpawnAttached(Engine::Vector2{1, 1}, "Shield", 0, 30, 2);
    ASSERT_TRUE(handle->IsActive());
    handle->SetPosition({4, 5});
    EXPECT_EQ(Templates.size(), 1);
    // The handle is switched off at once, but the object stays out until the next update, so the
    // pool still counts 1 right after this.
    handle->Despawn();
    EXPECT_FALSE(handle->IsActive());
    EXPECT_EQ(Pool.SpawnedCount(), 1);
    Service.Update(0.01f);
    EXPECT_EQ(Pool.SpawnedCount(), 0);

    // Here a duration of 0.5 s is given, and the step of 0.6 s ends the effect without a call to
    // Despawn.
    auto timed = Service.SpawnAttached(Engine::Vector2{0, 0}, "Shield", 0.5f, 0, 1);
    Service.Update(0.6f);
    EXPECT_FALSE(timed->IsActive());
    EXPECT_EQ(Pool.SpawnedCount(), 0);
}

TEST_F(VfxServiceTest, DespawnWithinTakesOnlyTheEffectsInsideTheHalfOpenRectangle)
{
    Register("Spark");
    Service.SpawnEffect({0, 0}, "Spark");
    Service.SpawnEffect({2, 1}, "Spark");
    Service.SpawnEffect({1, 2}, "Spark");
    auto inside = Service.SpawnAttached(Engine::Vector2{1, 1}, "Spark", 0, 0, 1);
    // The rectangle runs from 0 up to but not including 2 on both axes: (0, 0) and (1, 1) are
    // taken, while (2, 1) and (1, 2) lie on the far edges and stay. Unlike a handle's Despawn,
    // this returns the objects without waiting for an update.
    Service.DespawnWithin({.XMin = 0, .YMin = 0, .Width = 2, .Height = 2});
    EXPECT_FALSE(inside->IsActive());
    EXPECT_EQ(Pool.SpawnedCount(), 2) << "the right and top edges belong outside";

    auto kept = Service.SpawnAttached(Engine::Vector2{9, 9}, "Spark", 0, 0, 1);
    Service.DespawnAll();
    EXPECT_FALSE(kept->IsActive());
    EXPECT_EQ(Pool.SpawnedCount(), 0);
}

TEST_F(VfxServiceTest, AHandleThatOutlivedItsEffectLeavesTheNextUserOfItsObjectAlone)
{
    Register("Shield");
    auto stale = Service.SpawnAttached(Engine::Vector2{1, 1}, "Shield", 0, 0, 1);
    stale->Despawn();
    Service.Update(0.01f);
    ASSERT_EQ(Pool.SpawnedCount(), 0);
    // The pool's one object goes out again, to someone else.
    Engine::Handle<ParticleEffectFacade> reused;
    ASSERT_TRUE(Pool.TrySpawn("Shield", VfxSpawnData{{2, 2}, 1, 0}, reused));

    // Every call here goes through a handle whose effect has ended. Did one still reach the shared
    // object, the new user's effect would jump to (9, 9), turn by 90 or stop, which the checks
    // below would show.
    stale->SetPosition({9, 9});
    stale->SetRotation(90);
    stale->SetMaterialFloat(1, 0.5f);
    stale->Replay();
    stale->Despawn();
    EXPECT_FALSE(stale->IsActive());
    EXPECT_EQ(reused->Owner().Transform().Position(), (Engine::Vector3{2, 2, 0}));
    EXPECT_FLOAT_EQ(reused->Owner().Transform().Rotation(), 0);
    EXPECT_TRUE(reused->IsPlaying());

    // A refused key or one without a pool gives no handle at all.
    Policy.Refused.insert("Shield");
    EXPECT_EQ(Service.SpawnAttached(Engine::Vector2{0, 0}, "Shield", 0, 0, 1), nullptr);
    EXPECT_EQ(Service.SpawnAttached(Engine::Vector2{0, 0}, "Unknown", 0, 0, 1), nullptr);
    // The test took this one from the pool itself, so it gives it back itself.
    Pool.Despawn(reused);
}

// A crowd at the bunker hits it on most frames, and each hit cracks its rim: once the cracks' pool has
// grown to the cracks that live at once, a hit takes one from it and gives it back allocating nothing.
TEST_F(VfxServiceTest, TheBunkersCracksComeAndGoAllocatingNothingOnceTheirPoolHasGrown)
{
    Register(std::string(CombatVfxBinder::PlayerHitVfxKey));
    Tavrik::Services::MessageBrokerService broker;
    BoardBounds board{BoardConfig{.PlayerPositionX = 0, .PlayerPositionY = -2, .EnemySpawnRadius = 8}};
    CombatVfxBinder binder(broker, &Service, board, nullptr, nullptr);
    const auto hits = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
        {
            // The binder answers this message by spawning a crack through the service; the test
            // does not call the service's spawn methods.
            broker.Publish(PlayerDamagedMessage{.Damage = 3, .RemainingHp = 7, .AttackerPosition = {2, 3}});
            Service.Update(0.1f);
        }
    };
    // Twice a crack's life: the pool and the service's list of live effects have grown by then.
    hits(80);
    // One crack comes per frame of 0.1 s. After 20 updates it is 2.0 s old and still out, after 21
    // it is 2.1 s old and gone, so 20 are out at the end of a frame.
    ASSERT_EQ(Pool.SpawnedCount(), 20u) << "a crack lives 2.05 s";

    const auto before = Bench::AllocationCount();
    // 40 frames are 4 s, long enough for all 20 cracks now out to be returned and replaced.
    hits(40);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_EQ(Pool.SpawnedCount(), 20u);
    // Ends the binder's work while the broker and the service it was given still exist.
    binder.Dispose();
}

} // namespace
} // namespace Quellmark
