/*
 * Checks a pool whose entities are clones of an object in a scene. The fixture builds a sample
 * under one parent and gives it two components: the pooled one, and one whose hooks write into a
 * shared journal. Each test makes a pool from that sample, spawns and despawns through it, then
 * compares the journal, the parents and the active flags. Tests that destroy objects run a frame
 * before they look at handles or child counts. Expected journal lines hold both the active state
 * and the parent's name, so they pin when in a spawn or despawn the hooks run.
 */
#include "framework/services/Pooling/EngineObjectPool.h"

#include "engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tavrik::Services::Pooling;
using Engine::Handle;
using Engine::SceneObject;

struct Placement
{
    float X = 0;
};

// The pooled component; it hears nothing itself.
class Unit : public Engine::Component
{
public:
    Unit() = default;
    Unit(const Unit&) = default;
};

// Hooks on a second component of the pooled object, noting whether the object was active.
class UnitHooks : public Engine::Component,
                  public IPoolEntitySpawn<>,
                  public IPoolEntitySpawn<Placement>,
                  public IPoolEntityDespawn
{
public:
    explicit UnitHooks(std::vector<std::string>* journal)
        : _journal(journal)
    {}
    // Copying takes the journal pointer along, so a copy writes into the same journal as the
    // component it came from.
    UnitHooks(const UnitHooks&) = default;

    void OnSpawn() override { Note("spawn"); }
    // The cast to int keeps the journal text short: an X of 4 is written as "4", where
    // std::to_string on the float would give "4.000000".
    void OnSpawn(const Placement& data) override { Note("spawn at " + std::to_string(static_cast<int>(data.X))); }
    void OnDespawn() override { Note("despawn"); }

private:
    // Reads the owner's state at the moment the hook runs, so a pool that switched or moved the
    // object before or after the hook would change the text. An object with no parent is written
    // as "under root".
    void Note(const std::string& hook)
    {
        _journal->push_back(hook + (Owner().IsActiveInHierarchy() ? " active" : " inactive") + " under " +
                            (Owner().Parent() ? Owner().Parent()->Name() : std::string("root")));
    }

    std::vector<std::string>* _journal;
};

class EngineObjectPoolTest : public Testing::SceneTest
{
protected:
    EngineObjectPoolTest()
    {
        // With Home at x 10 and the sample at local (1, 2, 0), the sample stands at world x 11 and
        // y 2, the numbers the tests look for on clones.
        _home = SceneObject::Create("Home");
        _home->Transform().SetPosition({10, 0, 0});
        _away = SceneObject::Create("Away");
        auto object = SceneObject::Create("Sample", _home);
        object->Transform().SetLocalPosition({1, 2, 0});
        // The hooks sit on a different component from the pooled Unit, so they are heard only if
        // the pool looks over the whole object.
        object->AddComponent<UnitHooks>(&Journal());
        _sample = object->AddComponent<Unit>();
    }

    // Returns the journal and leaves it empty, so each comparison covers just the hooks heard
    // since the last call.
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

    Handle<SceneObject> _home;
    Handle<SceneObject> _away;
    Handle<Unit> _sample;
};

TEST_F(EngineObjectPoolTest, ConstructionMakesInactiveClonesBesideTheSample)
{
    EngineObjectPool<Unit> pool(2, _sample);
    EXPECT_TRUE(pool.DespawnToSampleParent);
    // The sample is child 0 and the two clones are children 1 and 2. A wrong count ends the test
    // here, before the loop asks for children that may not exist.
    ASSERT_EQ(_home->ChildCount(), 3u);
    for (std::size_t i = 1; i < 3; ++i)
    {
        auto clone = _home->Child(i);
        EXPECT_FALSE(clone->IsActiveSelf());
        EXPECT_EQ(clone->Transform().Position().X, 11.0f);
        EXPECT_EQ(clone->Transform().Position().Y, 2.0f);
    }
    auto spawned = pool.Spawn();
    EXPECT_EQ(spawned->OwnerHandle(), _home->Child(2)) << "the clone made last is taken first";
    EXPECT_NE(spawned, _sample);
}

TEST_F(EngineObjectPoolTest, HooksOnAnyComponentSeeTheObjectActiveAndItGoesHomeAfterDespawn)
{
    EngineObjectPool<Unit> pool(1, _sample);
    Take();
    auto unit = pool.Spawn(Placement{4});
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawn active under Home", "spawn at 4 active under Home"}));
    // Moving the object while it is spawned tells the hook's moment apart from the return: the
    // despawn is heard still active and under Away, and the object is back under Home by the time
    // Despawn returns.
    unit->Owner().SetParent(_away);
    EXPECT_TRUE(pool.Despawn(unit));
    EXPECT_EQ(Take(), std::vector<std::string>{"despawn active under Away"});
    EXPECT_FALSE(unit->Owner().IsActiveSelf());
    EXPECT_EQ(unit->Owner().Parent(), _home);
    EXPECT_EQ(unit->Owner().Transform().Position().X, 11.0f) << "the world placement stays";

    // With the flag off the object is left where it was. The pool holds one object, so this spawn
    // hands out the same one that unit refers to, and its parent can be checked through unit.
    pool.DespawnToSampleParent = false;
    pool.Spawn()->Owner().SetParent(_away);
    pool.DespawnAll();
    EXPECT_EQ(unit->Owner().Parent(), _away);
}

// The flag says whether the sample goes with the pool. Destroying it whatever the flag said would leave
// a caller that kept its sample (to build a pool from it again) with a destroyed one, and the pool with a
// sample that no longer exists.
TEST_F(EngineObjectPoolTest, DisposingDestroysTheClonesAndTheSampleOnlyWithIt)
{
    auto first = std::make_unique<EngineObjectPool<Unit>>(2, _sample);
    auto spawned = first->Spawn();
    first->Dispose(false);
    // A frame runs before the handles are tested, so the checks hold whether an object is
    // destroyed at once or during the frame.
    Frames(1);
    EXPECT_FALSE(spawned);
    EXPECT_TRUE(_sample) << "the sample stays while it is not disposed";
    EXPECT_EQ(first->SampleEntity(), _sample);
    EXPECT_EQ(_home->ChildCount(), 1u);

    first->Dispose(true);
    Frames(1);
    EXPECT_FALSE(_sample);
    EXPECT_FALSE(first->SampleEntity());
}

TEST_F(EngineObjectPoolTest, ResetDestroysTheOldClonesAndClonesTheNewSample)
{
    auto other = SceneObject::Create("Other", _away);
    other->AddComponent<Unit>();
    EngineObjectPool<Unit> pool(2, _sample);
    // Leaves one clone spawned and one free, so the count under Home shows that Reset destroys
    // both kinds.
    pool.Spawn();
    pool.Reset(3, other->GetComponent<Unit>());
    Frames(1);
    EXPECT_EQ(_home->ChildCount(), 1u);
    EXPECT_TRUE(_sample);
    // Four children are the new sample, Other, and its three clones.
    ASSERT_EQ(_away->ChildCount(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_FALSE(_away->Child(i)->IsActiveSelf());
}

TEST_F(EngineObjectPoolTest, ObjectsDestroyedBehindThePoolsBackAreForgotten)
{
    EngineObjectPool<Unit> pool(1, _sample);
    auto spawned = pool.Spawn();
    // The one clone made ahead went to the first spawn, so this one is made on demand.
    auto next = pool.Spawn();
    spawned->Owner().Destroy();
    Frames(1);
    EXPECT_FALSE(pool.Despawn(spawned));
    EXPECT_EQ(pool.SpawnedReadOnly().size(), 1u);

    EXPECT_TRUE(pool.Despawn(next));
    // Now the destroyed object is on the free side. The next spawn has to pass over it and make a
    // new clone instead of handing out a dead handle.
    next->Owner().Destroy();
    Frames(1);
    Take();
    auto fresh = pool.Spawn();
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(fresh->Owner().IsActiveSelf());
    EXPECT_EQ(pool.SpawnedReadOnly().size(), 1u) << "the destroyed free entity was dropped";
}

TEST_F(EngineObjectPoolTest, DespawningByConditionSkipsNoEntityAfterADestroyedOne)
{
    EngineObjectPool<Unit> pool(0, _sample);
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    auto c = pool.Spawn();
    // Destroys the first of three spawned entities. Dropping it during the walk must not shift b
    // out of reach, so two despawn hooks, from b and c, are expected.
    a->Owner().Destroy();
    Frames(1);
    Take();
    EXPECT_TRUE(pool.Despawn(false, [](const Handle<Unit>&) { return true; }));
    EXPECT_EQ(Take().size(), 2u);
    EXPECT_TRUE(pool.SpawnedReadOnly().empty());
    EXPECT_FALSE(b->Owner().IsActiveSelf());
    EXPECT_FALSE(c->Owner().IsActiveSelf());
}

TEST_F(EngineObjectPoolTest, ABareObjectPoolClonesAndHooksTheObjectItself)
{
    // Without a component type the pool's entity is the scene object itself, yet the hooks on its
    // components are still heard.
    EngineObjectPool<> pool(1, _sample->OwnerHandle());
    Take();
    auto object = pool.Spawn(Placement{2});
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawn active under Home", "spawn at 2 active under Home"}));
    EXPECT_TRUE(pool.Despawn(object));
    EXPECT_FALSE(object->IsActiveSelf());
    pool.Dispose(false);
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_TRUE(_sample);
}

} // namespace
