/*
 * Checks the general pool with plain shared objects and no scene. The fixture supplies a sample
 * and an instantiator that names entities a, b, c in the order they are made, and each entity
 * writes its hooks into one journal under its name. Comparing names and journal text therefore
 * shows which entity was reused, which was made anew, and in what order the hooks ran. The free
 * entities behave as a stack, last in first out, while the spawned ones keep their spawn order;
 * many expected values follow from these two rules.
 */
#include "framework/services/Pooling/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::Services::Pooling;

struct Target
{
    int X = 0;
};

// A kind of spawn data that Entity has no hook for.
struct Other
{};

// Writes every hook it hears into a shared journal.
class Entity : public IPoolEntitySpawn<>,
               public IPoolEntitySpawn<Target>,
               public IPoolEntityDespawn,
               public IPoolEntityObject<Entity>
{
public:
    Entity(std::vector<std::string>* journal, std::string name)
        : _journal(journal)
        , Name(std::move(name))
    {}

    void OnSpawn() override { Note("spawn"); }
    void OnSpawn(const Target& data) override { Note("spawn at " + std::to_string(data.X)); }
    void OnDespawn() override
    {
        // Written before the throw, so a failing hook still shows in the journal.
        Note("despawn");
        if (FailDespawn)
            throw std::runtime_error("despawn failed");
    }
    void Init(IObjectPool<Entity>& pool) override
    {
        Note("init");
        Pool = &pool;
    }
    bool Despawn() override { return false; }

    std::vector<std::string>* _journal;
    std::string Name;
    // Stays null until a pool calls Init, which tells a pooled entity from a sample.
    IObjectPool<Entity>* Pool = nullptr;
    bool FailDespawn = false;

private:
    void Note(const std::string& hook) { _journal->push_back(Name + " " + hook); }
};

// Notes how deep in pools' making of entities its spawn is heard.
class DepthWitness : public IPoolEntitySpawn<>
{
public:
    void OnSpawn() override { SpawnedAtDepth = InstantiationDepth; }
    // Starts at -1, a depth no spawn is expected to report, so an unheard hook can be told from
    // one heard at depth 0.
    int SpawnedAtDepth = -1;
};

// Hears only the spawn without data.
class Plain : public IPoolEntitySpawn<>
{
public:
    void OnSpawn() override { ++Spawns; }
    int Spawns = 0;
};

class ObjectPoolTest : public testing::Test
{
protected:
    using Ref = std::shared_ptr<Entity>;

    // Builds the instantiator most tests use. It records the sample it is handed, then makes an
    // entity whose one-letter name tells its place in the making: 'a' + 0 is "a", 'a' + 3 is "d".
    // The lambda keeps a pointer to the fixture, so it must not be called after the fixture is
    // gone.
    ObjectPool<Entity>::Instantiator Maker()
    {
        return {Engine::OwnerRef(_owner), [this](const Ref& sample) {
                    _samplesSeen.push_back(sample);
                    return std::make_shared<Entity>(&_journal, std::string(1, static_cast<char>('a' + _made++)));
                }};
    }
    std::vector<std::string> Take() { return std::exchange(_journal, {}); }

    Engine::LifetimeToken _owner;
    std::vector<std::string> _journal;
    std::vector<Ref> _samplesSeen;
    int _made = 0;
    Ref _sample = std::make_shared<Entity>(&_journal, "sample");
};

TEST_F(ObjectPoolTest, ConstructionMakesFreeEntitiesFromTheSampleAndHandsThemTheirPool)
{
    ObjectPool<Entity> pool(3, _sample, Maker());
    EXPECT_EQ(Take(), (std::vector<std::string>{"a init", "b init", "c init"}));
    EXPECT_EQ(_samplesSeen, (std::vector<Ref>{_sample, _sample, _sample}));
    EXPECT_TRUE(pool.SpawnedReadOnly().empty());
    EXPECT_EQ(pool.SampleEntity(), _sample);
    auto c = pool.Spawn();
    // Making a, b and c ahead leaves c on top of the free stack.
    EXPECT_EQ(c->Name, "c") << "the entity made last is taken first";
    EXPECT_EQ(c->Pool, &pool);
}

TEST_F(ObjectPoolTest, AFactoryMakesTheSampleFirstAndItIsNeverSpawned)
{
    int calls = 0;
    // A factory takes no sample, so the pool calls it once more to get one: three calls for a pool
    // of two, f0 as the sample and f1 and f2 as free entities.
    ObjectPool<Entity> pool(2, ObjectPool<Entity>::Factory(Engine::OwnerRef(_owner), [&] {
                                return std::make_shared<Entity>(&_journal, "f" + std::to_string(calls++));
                            }));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(pool.SampleEntity()->Name, "f0");
    EXPECT_EQ(pool.SampleEntity()->Pool, nullptr);
    std::vector<std::string> spawned;
    for (int i = 0; i < 3; ++i)
        spawned.push_back(pool.Spawn()->Name);
    // The stack gives f2, then f1. The third spawn finds it empty and makes f3, and f0 is passed
    // over because the sample never joins the stack.
    EXPECT_EQ(spawned, (std::vector<std::string>{"f2", "f1", "f3"}));
}

TEST_F(ObjectPoolTest, SpawnMakesWhatIsMissingAndTellsTheHooksInOrder)
{
    ObjectPool<Entity> pool(0, _sample, Maker());
    auto a = pool.Spawn();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a init", "a spawn"}));
    // The hook without data is heard first, then the one with data; an entity may rely on the
    // first having run.
    auto b = pool.Spawn(Target{7});
    EXPECT_EQ(Take(), (std::vector<std::string>{"b init", "b spawn", "b spawn at 7"}));
    pool.Spawn(Other{});
    EXPECT_EQ(Take(), (std::vector<std::string>{"c init", "c spawn"})) << "a record nobody hears is dropped";

    ObjectPool<Plain> plain(
        0, std::make_shared<Plain>(),
        ObjectPool<Plain>::Instantiator([](const std::shared_ptr<Plain>&) { return std::make_shared<Plain>(); }));
    // Plain has no hook for Target, so the data is dropped and its plain hook is still heard once.
    EXPECT_EQ(plain.Spawn(Target{1})->Spawns, 1);
}

TEST_F(ObjectPoolTest, ADespawnedEntityIsTheNextSpawnedAndGoesBackOnlyOnce)
{
    ObjectPool<Entity> pool(0, _sample, Maker());
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    Take();
    EXPECT_TRUE(pool.Despawn(a));
    // Three refusals follow: an entity already free, a null one and one the pool never made. The
    // stranger shares the journal, so a hook wrongly called on it would show in the comparison
    // below.
    EXPECT_FALSE(pool.Despawn(a));
    EXPECT_FALSE(pool.Despawn(Ref()));
    EXPECT_FALSE(pool.Despawn(std::make_shared<Entity>(&_journal, "stranger")));
    EXPECT_EQ(Take(), std::vector<std::string>{"a despawn"});
    EXPECT_EQ(pool.Spawn(), a);
    // Had the second despawn pushed a again, two callers would now hold the same entity.
    EXPECT_NE(pool.Spawn(), a) << "a stood on the free stack once";
}

TEST_F(ObjectPoolTest, DespawnByConditionTakesTheFirstOrEveryMatchInSpawnOrder)
{
    ObjectPool<Entity> pool(0, _sample, Maker());
    for (int i = 0; i < 4; ++i)
        pool.Spawn();
    Take();
    auto all = [](const Ref&) { return true; };
    EXPECT_FALSE(pool.Despawn(false, [](const Ref& e) { return e->Name == "z"; }));
    // With true the walk ends at the first match, so a goes although the condition holds for all
    // four.
    EXPECT_TRUE(pool.Despawn(true, all));
    EXPECT_EQ(Take(), std::vector<std::string>{"a despawn"});
    // With false every match goes. From b, c and d the condition picks b and d, and c stays
    // spawned.
    EXPECT_TRUE(pool.Despawn(false, [](const Ref& e) { return e->Name != "c"; }));
    EXPECT_EQ(Take(), (std::vector<std::string>{"b despawn", "d despawn"}));
    ASSERT_EQ(pool.SpawnedReadOnly().size(), 1u);
    EXPECT_TRUE(pool.IsSpawned([](const Ref& e) { return e->Name == "c"; }));
    EXPECT_FALSE(pool.IsSpawned([](const Ref& e) { return e->Name == "a"; }));
}

TEST_F(ObjectPoolTest, DespawnAllGoesFromTheLastSpawnedToTheFirst)
{
    ObjectPool<Entity> pool(0, _sample, Maker());
    auto a = pool.Spawn();
    pool.Spawn();
    pool.Spawn();
    Take();
    pool.DespawnAll();
    EXPECT_EQ(Take(), (std::vector<std::string>{"c despawn", "b despawn", "a despawn"}));
    // Despawning c, b, a in that order leaves a on top of the free stack, so a refilled pool hands
    // entities out in their first spawn order again.
    EXPECT_EQ(pool.Spawn(), a);
}

TEST_F(ObjectPoolTest, ClearHandsBackSpawnedThenFreeEntitiesAndForgetsThemQuietly)
{
    ObjectPool<Entity> pool(0, _sample, Maker());
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    auto c = pool.Spawn();
    auto d = pool.Spawn();
    pool.Despawn(c);
    pool.Despawn(d);
    Take();
    // The spawned a and b come in spawn order. Despawning c and then d put d on top of the stack,
    // so the free ones come as d, c.
    EXPECT_EQ(pool.Clear(), (std::vector<Ref>{a, b, d, c}));
    EXPECT_TRUE(_journal.empty());
    EXPECT_TRUE(pool.SpawnedReadOnly().empty());
    // The cleared entities are not reused: a to d were made before, so the next one made is "e".
    EXPECT_EQ(pool.Spawn()->Name, "e");
    EXPECT_EQ(pool.SampleEntity(), _sample);
}

TEST_F(ObjectPoolTest, DisposeKeepsTheSampleUnlessAskedAndResetStartsOverFromANewSample)
{
    ObjectPool<Entity> pool(2, _sample, Maker());
    pool.Spawn();
    pool.Dispose(false);
    EXPECT_EQ(pool.SampleEntity(), _sample);
    // The pool made a and b ahead and spawned b. Dispose let go of both, so this spawn makes the
    // third entity from the sample that was kept.
    EXPECT_EQ(pool.Spawn()->Name, "c");
    pool.Dispose(true);
    EXPECT_EQ(pool.SampleEntity(), nullptr);
    EXPECT_TRUE(pool.SpawnedReadOnly().empty());

    auto other = std::make_shared<Entity>(&_journal, "other");
    // Drops the samples noted so far, so the list below shows only what Reset passed to the
    // instantiator.
    _samplesSeen.clear();
    pool.Reset(2, other);
    EXPECT_EQ(_samplesSeen, (std::vector<Ref>{other, other}));
    EXPECT_EQ(pool.SampleEntity(), other);
    // Reset made d and e ahead, and e is on top.
    EXPECT_EQ(pool.Spawn()->Name, "e");
}

TEST_F(ObjectPoolTest, TheSpawnedViewIsLiveAndAFailingHookKeepsWhatWasDone)
{
    ObjectPool<Entity> pool(0, _sample, Maker());
    // Bound before anything is spawned; the reference follows the pool's own list, so later spawns
    // and despawns show through it.
    const auto& view = pool.SpawnedReadOnly();
    auto a = pool.Spawn();
    ASSERT_EQ(view.size(), 1u);
    a->FailDespawn = true;
    // The exception reaches the caller, but the entity has by then left the spawned list and
    // joined the free stack. It is neither lost nor still counted as spawned.
    EXPECT_THROW(pool.Despawn(a), std::runtime_error);
    EXPECT_TRUE(view.empty());
    a->FailDespawn = false;
    EXPECT_EQ(pool.Spawn(), a) << "it went back before its hook failed";
}

TEST_F(ObjectPoolTest, NullEntitiesFromTheInstantiatorAreDropped)
{
    int calls = 0;
    // Calls 1 and 2 happen during construction and give null. Spawn passes over both and makes
    // call 3, so a caller gets an entity and not a null from the stack.
    ObjectPool<Entity> pool(2, _sample, ObjectPool<Entity>::Instantiator(Engine::OwnerRef(_owner), [&](const Ref&) {
                                return ++calls <= 2 ? Ref() : std::make_shared<Entity>(&_journal, "made");
                            }));
    auto first = pool.Spawn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(calls, 3) << "two nulls stood on the stack and the third call made one";
}

// The making of an entity on demand is marked, so that an allocation count can tell a pool's growth
// from other work; making ahead at construction, a spawn that reuses a free entity and the spawn hooks
// are not.
TEST_F(ObjectPoolTest, OnlyAnEntityMadeOnDemandIsMarkedAsThePoolsGrowth)
{
    using Witness = std::shared_ptr<DepthWitness>;
    std::vector<int> madeAtDepth;
    // The instantiator captures this by reference, so the test can make it fail later on the same
    // pool.
    bool failMaking = false;
    ObjectPool<DepthWitness> pool(1, std::make_shared<DepthWitness>(),
                                  ObjectPool<DepthWitness>::Instantiator(Engine::OwnerRef(_owner), [&](const Witness&) {
                                      madeAtDepth.push_back(InstantiationDepth);
                                      if (failMaking)
                                          throw std::runtime_error("cannot make");
                                      return std::make_shared<DepthWitness>();
                                  }));
    // The first spawn takes the entity made ahead and the second finds nothing free. The recorded
    // depths are therefore 0 for the first making and 1 for the second.
    auto ahead = pool.Spawn();
    auto grown = pool.Spawn();
    EXPECT_EQ(madeAtDepth, (std::vector<int>{0, 1}));
    EXPECT_EQ(ahead->SpawnedAtDepth, 0);
    EXPECT_EQ(grown->SpawnedAtDepth, 0) << "its spawn hook is no part of the growth";
    EXPECT_EQ(InstantiationDepth, 0);

    pool.Despawn(grown);
    // Puts the marker back, so the 0 checked below must come from the new spawn and not from the
    // earlier one.
    grown->SpawnedAtDepth = -1;
    EXPECT_EQ(pool.Spawn(), grown);
    EXPECT_EQ(madeAtDepth.size(), 2u) << "a reuse makes nothing";
    EXPECT_EQ(grown->SpawnedAtDepth, 0);

    failMaking = true;
    // Both entities are out, so this spawn has to call the instantiator, which throws. The mark
    // must be undone on that path too, or later work would be counted as growth.
    EXPECT_THROW(pool.Spawn(), std::runtime_error);
    EXPECT_EQ(InstantiationDepth, 0) << "a making that throws leaves no mark";
}

} // namespace
