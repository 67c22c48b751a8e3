/*
 * Counts the particles a ParticleSystem holds after a given number of frames, and checks its
 * quads' corners and its allocations. The tests build a system through System(), step virtual time
 * with Frames() and read the result. Frames(60) is one second, so a rate of 60 gives one birth a
 * frame. Expected counts rest on every frame run so far, so adding or moving a Frames() call
 * shifts the figures after it.
 */
#include "AllocationCounter.h"
#include "AnimationTestSupport.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace Testing {
namespace {

using Engine::Handle;
using Engine::ParticleSystem;
using Engine::SceneObject;

class ParticleSystemTest : public AnimationTest
{
protected:
    ParticleSystemTest() { ParticleSystem::SeedAll(7); }

    // A system configured before it wakes, as a template builds it.
    Handle<ParticleSystem> System(const Handle<SceneObject>& object, const Engine::ParticleSettings& settings)
    {
        // Puts back the state it found instead of switching on: the copy test passes an inactive
        // template, which must stay asleep.
        const bool active = object->IsActiveSelf();
        object->SetActive(false);
        auto system = object->AddComponent<ParticleSystem>();
        system->Settings() = settings;
        object->SetActive(active);
        return system;
    }

    // Counts at the end of each second from where the test stands: after 60 earlier frames, three
    // seconds give the counts at 2, 3 and 4 s.
    std::vector<std::size_t> CountsEverySecondFor(const Handle<ParticleSystem>& system, int seconds)
    {
        std::vector<std::size_t> counts;
        for (int i = 0; i < seconds; ++i)
        {
            Frames(60);
            counts.push_back(system->ParticleCount());
        }
        return counts;
    }

    // One particle of size 1 that stays where it is born.
    static Engine::ParticleSettings OneStillParticle()
    {
        // With rate 0 the burst is the sole source, and equal ends of each range take chance out,
        // so quad corners can be compared exactly.
        Engine::ParticleSettings settings;
        settings.Loop = false;
        settings.EmissionRate = 0;
        settings.Bursts = {{0, 1}};
        settings.StartSpeed = {0, 0};
        settings.StartSize = {1, 1};
        settings.StartLifetime = {10, 10};
        return settings;
    }

    Handle<SceneObject> root = SceneObject::Create("effect");
};

TEST_F(ParticleSystemTest, RateBurstsAndLifetimeGiveTheCountsOverTime)
{
    Engine::ParticleSettings settings;
    settings.Duration = 2;
    settings.Loop = false;
    settings.EmissionRate = 30;
    settings.StartLifetime = {1.41f, 1.41f};
    settings.Bursts = {{0, 20}, {1, 10}};
    auto system = System(root, settings);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 20u) << "the burst at 0 is out in the first frame";
    Frames(59);
    // In 60 frames 30 births join the burst of 20. The burst of 1 s is not out yet, or this would
    // be 60.
    EXPECT_EQ(system->ParticleCount(), 50u);
    // One is born every second frame. At 2 s: the 43 born since 0.59 s and the burst of 1 s; at 3 s only
    // the 13 born after 1.59 s are left.
    EXPECT_EQ(CountsEverySecondFor(system, 3), (std::vector<std::size_t>{53u, 13u, 0u}));
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndRangesAreKept)
{
    Engine::ParticleSettings settings;
    settings.EmissionRate = 40;
    settings.StartLifetime = {0.2f, 1.0f};
    settings.StartSize = {0.1f, 0.3f};
    auto system = System(root, settings);
    // Set once for both runs: the seed outlives StopAndClear, and the second Play must draw the
    // same sequence from its start.
    system->SetRandomSeed(99);
    system->Play();
    const auto first = CountsEverySecondFor(system, 3);
    Engine::MeshBuilder firstMesh;
    system->AppendQuads(firstMesh, {});

    system->StopAndClear();
    system->Play();
    EXPECT_EQ(CountsEverySecondFor(system, 3), first);
    Engine::MeshBuilder secondMesh;
    system->AppendQuads(secondMesh, {});
    ASSERT_EQ(firstMesh.Vertices().size(), secondMesh.Vertices().size());
    for (std::size_t i = 0; i < firstMesh.Vertices().size(); ++i)
        EXPECT_EQ(firstMesh.Vertices()[i].Position, secondMesh.Vertices()[i].Position);
    // Rate 40 with lifetimes of 0.2 to 1 s keeps about 40 × 0.6 = 24 alive. With the shortest life
    // for all it would be about 8, with the longest about 40, so the bounds catch a range that
    // shrank to one end.
    EXPECT_GT(first.back(), 10u);
    EXPECT_LT(first.back(), 35u);
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack)
{
    Engine::ParticleSettings settings;
    settings.StartDelay = {0.5f, 0.5f};
    settings.Loop = false;
    settings.Duration = 0;
    settings.EmissionRate = 0;
    settings.Bursts = {{0, 8}};
    auto system = System(root, settings);
    // The delay is 30 frames: at 29 nothing is out, yet a waiting system counts as emitting. By
    // frame 31 the burst is out and, with duration 0 and no loop, emission is over.
    Frames(29);
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_TRUE(system->IsEmitting());
    Frames(2);
    EXPECT_EQ(system->ParticleCount(), 8u);
    EXPECT_FALSE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, ControlsReachTheTreeOrTheSystemAlone)
{
    Engine::ParticleSettings settings;
    settings.EmissionRate = 60;
    settings.StartLifetime = {10, 10};
    auto parent = System(root, settings);
    auto child = System(SceneObject::Create("sparks", root), settings);
    Frames(30);
    ASSERT_EQ(child->ParticleCount(), 30u);

    // Passing false confines a call to this system; without it the children are reached too. The
    // parent keeps its 30 particles, which live 10 s, and just stops making more.
    parent->StopEmitting(false);
    Frames(30);
    EXPECT_EQ(parent->ParticleCount(), 30u);
    EXPECT_EQ(child->ParticleCount(), 60u);
    EXPECT_TRUE(parent->IsAlive(false));

    parent->StopEmitting();
    Frames(30);
    EXPECT_EQ(child->ParticleCount(), 60u);
    parent->Clear(false);
    EXPECT_EQ(parent->ParticleCount(), 0u);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());

    parent->Play();
    Frames(30);
    EXPECT_EQ(parent->ParticleCount(), 30u);
    // Play keeps what is still alive: the child goes from 60 to 90, while the parent, cleared
    // before, counts from 0.
    EXPECT_EQ(child->ParticleCount(), 90u);
    parent->StopAndClear();
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, OffThenOnStartsOverAndUnscaledTimeRunsWhilePaused)
{
    Engine::ParticleSettings settings;
    settings.Loop = false;
    settings.EmissionRate = 0;
    settings.Bursts = {{0, 5}};
    settings.StartLifetime = {10, 10};
    settings.UnscaledTime = true;
    auto system = System(root, settings);
    Loop().SetTimeScale(0);
    Frames(90);
    EXPECT_EQ(system->ParticleCount(), 5u);
    // Needs the default Duration to end within the 1.5 s that 90 frames make; the five particles
    // outlive it.
    EXPECT_FALSE(system->IsEmitting());
    root->SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0u);
    root->SetActive(true);
    EXPECT_TRUE(system->IsEmitting());
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, QuadsFollowTheTransformsScaleInLocalSpace)
{
    auto settings = OneStillParticle();
    auto system = System(root, settings);
    Frames(1);
    root->Transform().SetLocalScale({3, 3});
    root->Transform().SetLocalPosition({10, 0, 0});
    Engine::MeshBuilder mesh;
    system->AppendQuads(mesh, system->QuadSpace(root->Transform().LocalToWorld()));
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    // Size 1 reaches 0.5 each way, 1.5 at scale 3, so around x = 10 the quad spans 8.5 to 11.5.
    // The transform changed after the birth, so local particles take it as it is when drawn.
    EXPECT_EQ(mesh.Vertices()[0].Position, (Engine::Vector2{8.5f, -1.5f}));
    EXPECT_EQ(mesh.Vertices()[2].Position, (Engine::Vector2{11.5f, 1.5f}));
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBorn)
{
    auto settings = OneStillParticle();
    settings.Space = Engine::SimulationSpace::World;
    // Must come before the birth, when a world particle takes its scale: size 1 becomes 2, so the
    // corners lie 1 from the origin.
    root->Transform().SetLocalScale({2, 2});
    auto system = System(root, settings);
    Frames(1);
    root->Transform().SetLocalPosition({10, 0, 0});
    Engine::MeshBuilder mesh;
    system->AppendQuads(mesh, system->QuadSpace(root->Transform().LocalToWorld()));
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_EQ(mesh.Vertices()[0].Position, (Engine::Vector2{-1, -1})) << "born at the origin at scale 2";
}

TEST_F(ParticleSystemTest, StorageIsSizedOnceAndCapped)
{
    Engine::ParticleSettings settings;
    settings.EmissionRate = 600;
    settings.MaxParticles = 50;
    settings.StartLifetime = {1, 1};
    auto system = System(root, settings);
    // In 2 s at 600 a second, with a life of 1 s, about 600 would be alive without the cap.
    Frames(120);
    EXPECT_EQ(system->ParticleCount(), 50u);
}

// A copy of a template, as a pool makes, takes its particles' room when it is made: its first wake and
// its play allocate nothing.
TEST_F(ParticleSystemTest, ACopyWakesAndPlaysForTheFirstTimeWithoutAllocating)
{
    Engine::ParticleSettings settings;
    settings.EmissionRate = 600;
    settings.MaxParticles = 50;
    settings.StartLifetime = {1, 1};
    root->SetActive(false);
    System(root, settings);
    // Another copy on show first, so that the animation system's list has its room.
    const auto shown = SceneObject::Clone(root);
    shown->SetActive(true);
    Frames(2);
    shown->SetActive(false);
    Frames(1);

    const auto copy = SceneObject::Clone(root);
    // Read after Clone, so that making the copy is left out and just its wake and frames count. At
    // 10 births a frame the 50 places fill within five frames.
    const auto before = Bench::AllocationCount();
    copy->SetActive(true);
    Frames(30);
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->ParticleCount(), 50u);
}

// A pooled effect starts and stops its whole tree at every use: that walk reaches the systems under
// inactive objects too and allocates nothing.
TEST_F(ParticleSystemTest, StartingAndStoppingAWarmTreeReachesEverySystemAndAllocatesNothing)
{
    Engine::ParticleSettings settings;
    settings.EmissionRate = 60;
    settings.StartLifetime = {10, 10};
    auto parent = System(root, settings);
    const auto sparks = SceneObject::Create("sparks", root);
    auto child = System(sparks, settings);
    const auto hidden = SceneObject::Create("embers", sparks);
    auto grandchild = System(hidden, settings);
    hidden->SetActive(false);
    parent->Play();
    Frames(2);
    parent->StopAndClear();

    const auto before = Bench::AllocationCount();
    parent->Play();
    // Kept in bools so that no test macro runs between the two readings of the counter.
    const bool playing = parent->IsAlive();
    parent->StopAndClear();
    const bool stopped = !parent->IsAlive();
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    EXPECT_TRUE(playing);
    EXPECT_TRUE(stopped);

    parent->Play();
    EXPECT_TRUE(grandchild->IsAlive(false));
    // No frame has run since Play, so there are no particles: the tree is alive below purely
    // because the grandchild emits.
    parent->StopEmitting(false);
    child->StopEmitting(false);
    EXPECT_TRUE(parent->IsAlive()) << "the system under the inactive object still emits";
    parent->StopAndClear();
    EXPECT_FALSE(grandchild->IsAlive(false));
}

} // namespace
} // namespace Testing
