/*
 * Exercises a registry that keeps one pool of component instances per string key, cloned from an
 * inactive template. Spawn takes an instance from the key's pool, activates it and hands it the
 * spawn data; Despawn gives it back for the next Spawn. The registry's record of what is out
 * decides whether a return counts, so a second return or a foreign component is refused. One test
 * also counts allocations, to show that reuse costs none.
 */
#include "AllocationCounter.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Quellmark::PrefabPoolRegistry;

struct Marker
{
    int Value = 0;
};

// A pooled component that writes down the spawn data it hears and its returns.
class Pooled final : public Engine::Component,
                     public Tavrik::Services::Pooling::IPoolEntitySpawn<Marker>,
                     public Tavrik::Services::Pooling::IPoolEntityDespawn
{
public:
    explicit Pooled(std::string kind)
        : Kind(std::move(kind))
    {}
    // Cloning copies Kind from the template, which is how the tests tell which template an
    // instance came from.
    Pooled(const Pooled& other) = default;

    void OnSpawn(const Marker& data) override { Heard.push_back(data.Value); }
    void OnDespawn() override { ++Returns; }

    std::string Kind;
    std::vector<int> Heard;
    int Returns = 0;
};

// A pooled component whose hooks allocate nothing.
class Still final : public Engine::Component
{
public:
    // It has no spawn hook, so the registry must also accept spawn data for a component that does
    // not listen for it.
    Still() = default;
    Still(const Still&) = default;
};

// Makes a template on an inactive object, so an active instance shows that the spawn itself
// switched it on.
Handle<Pooled> Sample(const std::string& kind)
{
    auto object = SceneObject::Create("Sample_" + kind);
    object->SetActive(false);
    return object->AddComponent<Pooled>(kind);
}

class PrefabPoolRegistryTest : public testing::Test
{
protected:
    Engine::Loop _loop{std::make_unique<Engine::VirtualClock>()};
    Engine::SceneManager _scenes{_loop};
};

TEST_F(PrefabPoolRegistryTest, SpawnsFromTheKeysPoolAndTheFirstRegistrationWins)
{
    PrefabPoolRegistry<Pooled> registry;
    registry.RegisterPool("Fx/Spark", Sample("spark"), 2);
    // The key is already taken, so this call changes nothing; had it replaced the pool, the spawn
    // below would report the kind "other".
    registry.RegisterPool("Fx/Spark", Sample("other"), 5);
    registry.RegisterPool("Fx/Smoke", Sample("smoke"), 0);

    auto spark = registry.Spawn("Fx/Spark", Marker{7});
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->Kind, "spark");
    EXPECT_TRUE(spark->Owner().IsActiveSelf());
    EXPECT_EQ(spark->Heard, std::vector<int>{7});
    auto smoke = registry.Spawn("Fx/Smoke", Marker{8});
    EXPECT_EQ(smoke->Kind, "smoke");
    EXPECT_EQ(registry.SpawnedCount(), 2u);
    registry.Dispose();
}

TEST_F(PrefabPoolRegistryTest, AnUnregisteredKeyFailsOnSpawnAndGivesNothingOnTrySpawn)
{
    PrefabPoolRegistry<Pooled> registry;
    registry.RegisterPool("Fx/Spark", Sample("spark"), 0);
    // Caught by hand because the message is checked too, and EXPECT_THROW would check only the
    // type.
    try
    {
        (void)registry.Spawn("Fx/Missing", Marker{});
        ADD_FAILURE() << "no error";
    }
    catch (const Engine::ArgumentError& error)
    {
        EXPECT_STREQ(error.what(), "PrefabPoolRegistry: Pool not registered for key 'Fx/Missing'.");
    }
    EXPECT_EQ(registry.SpawnedCount(), 0u);

    // The handle starts out filled, so that finding it empty after the failed TrySpawn proves that
    // the call cleared it.
    Handle<Pooled> instance = registry.Spawn("Fx/Spark", Marker{});
    EXPECT_FALSE(registry.TrySpawn("Fx/Missing", Marker{}, instance));
    EXPECT_FALSE(instance);
    EXPECT_TRUE(registry.TrySpawn("Fx/Spark", Marker{3}, instance));
    ASSERT_TRUE(instance);
    // The first instance is still out, so this is a second one that has heard only 3; a reused one
    // would hold 0 and 3.
    EXPECT_EQ(instance->Heard, std::vector<int>{3});
    registry.Dispose();
}

TEST_F(PrefabPoolRegistryTest, AnInstanceGoesBackOnceAndIsReused)
{
    PrefabPoolRegistry<Pooled> registry;
    registry.RegisterPool("Fx/Spark", Sample("spark"), 0);
    auto first = registry.Spawn("Fx/Spark", Marker{1});

    EXPECT_TRUE(registry.Despawn(first));
    EXPECT_FALSE(registry.Despawn(first)) << "already back";
    // The refused second return must not run the despawn hook again, so the count stays at 1.
    EXPECT_EQ(first->Returns, 1);
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    EXPECT_FALSE(registry.Despawn(Sample("stranger"))) << "not from the registry";

    auto again = registry.Spawn("Fx/Spark", Marker{2});
    EXPECT_EQ(again.Get(), first.Get()) << "the free instance is reused, not cloned anew";
    // The pool does not reset the component's own state: the 1 from the first spawn is still there
    // before the 2.
    EXPECT_EQ(again->Heard, (std::vector<int>{1, 2}));
    registry.Dispose();
}

// A spawn that has to make an instance allocates only as its pool grows: the copy, the room for it in the
// pool's lists and the registry's record of it are all marked as that growth. Its return and the next
// spawn allocate nothing.
TEST_F(PrefabPoolRegistryTest, AnInstanceMadeOnDemandIsAllGrowthAndItsReturnAndReuseAllocateNothing)
{
    PrefabPoolRegistry<Still> registry;
    auto object = SceneObject::Create("Sample_still");
    object->SetActive(false);
    registry.RegisterPool("Fx/Still", object->AddComponent<Still>(), 0);
    // As many objects on show and gone first, so that the scene's lists of components have their room.
    for (int i = 0; i < 3; ++i)
        SceneObject::Create("Shown")->AddComponent<Still>()->Owner().Destroy();
    _loop.RunFrames(2);
    std::vector<Handle<Still>> out;
    // Room is reserved up front, since growth of this vector inside the counted span would be an
    // allocation not marked as pool growth and would break the equality below.
    out.reserve(3);
    for (int made = 0; made < 3; ++made)
    {
        // Both counters are running totals, so only the difference across the one Spawn call means
        // anything.
        const auto before = Bench::AllocationCount();
        const auto growthBefore = Bench::PoolGrowthAllocationCount();
        out.push_back(registry.Spawn("Fx/Still", Marker{}));
        // Taken before the expectations run, so that allocations made by the test framework stay
        // out of the figure.
        const auto allocated = Bench::AllocationCount() - before;
        EXPECT_GT(allocated, 0u);
        EXPECT_EQ(Bench::PoolGrowthAllocationCount() - growthBefore, allocated) << "instance " << made;
    }
    // The three returns come before the three spawns, so each spawn finds a free instance, and the
    // handles are overwritten in place.
    const auto before = Bench::AllocationCount();
    for (const auto& instance : out)
        registry.Despawn(instance);
    for (auto& instance : out)
        instance = registry.Spawn("Fx/Still", Marker{});
    EXPECT_EQ(Bench::AllocationCount() - before, 0u);
    registry.Dispose();
}

TEST_F(PrefabPoolRegistryTest, DespawnAllReturnsEverythingAndForgetsTheRecords)
{
    PrefabPoolRegistry<Pooled> registry;
    registry.RegisterPool("Fx/Spark", Sample("spark"), 1);
    registry.RegisterPool("Fx/Smoke", Sample("smoke"), 1);
    auto spark = registry.Spawn("Fx/Spark", Marker{});
    auto smoke = registry.Spawn("Fx/Smoke", Marker{});

    registry.DespawnAll();
    EXPECT_EQ(spark->Returns, 1);
    EXPECT_EQ(smoke->Returns, 1);
    EXPECT_EQ(registry.SpawnedCount(), 0u);
    // The record went with DespawnAll, so a late return by a caller that still holds the handle is
    // refused.
    EXPECT_FALSE(registry.Despawn(spark));
    registry.Dispose();
}

TEST_F(PrefabPoolRegistryTest, DisposeDestroysTheInstancesAndForgetsThePools)
{
    PrefabPoolRegistry<Pooled> registry;
    auto sample = Sample("spark");
    registry.RegisterPool("Fx/Spark", sample, 1);
    auto spark = registry.Spawn("Fx/Spark", Marker{});
    // The object's handle is fetched while the instance is still alive, to look at its state after
    // Dispose.
    auto sparkObject = spark->OwnerHandle();

    registry.Dispose();
    EXPECT_TRUE(sparkObject->IsDoomed());
    EXPECT_TRUE(sample) << "the template stays with its owner";
    EXPECT_FALSE(registry.Despawn(spark));
    // With the pools forgotten, a key that was registered before Dispose now counts as unknown.
    Handle<Pooled> none;
    EXPECT_FALSE(registry.TrySpawn("Fx/Spark", Marker{}, none));
}

} // namespace
