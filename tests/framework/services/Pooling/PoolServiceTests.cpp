#include "framework/services/Pooling/PoolService.h"

#include "engine/core/Error.h"
#include "framework/services/Pooling/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::Services;
using namespace Tavrik::Services::Pooling;

struct Aim
{
    int Angle = 0;
};

class Bolt final : public IPoolEntitySpawn<Aim>, public IPoolEntityDespawn
{
public:
    // Supplies the name under which the type appears in errors, here "Tavrik.Tests.Bolt".
    static constexpr TypeDeclaration<Bolt> Declared{"Tavrik.Tests", "Bolt"};

    void OnSpawn(const Aim& data) override { Angle = data.Angle; }
    void OnDespawn() override { ++Despawns; }

    int Angle = 0;
    int Despawns = 0;
};

// A second type with no hooks, so the registry can hold two pools at once.
class Spark final
{
public:
    static constexpr TypeDeclaration<Spark> Declared{"Tavrik.Tests", "Spark"};
};

// Counts its disposals and can fail one.
template <typename T>
class CountingPool final : public IObjectPool<T>
{
public:
    using Ref = typename IObjectPool<T>::Ref;

    explicit CountingPool(std::vector<std::string>* journal, std::string name, bool fail = false)
        : _journal(journal)
        , _name(std::move(name))
        , _fail(fail)
    {}

    const Ref& SampleEntity() const override { return _sample; }
    const std::vector<Ref>& SpawnedReadOnly() const override { return _spawned; }
    bool IsSpawned(const typename IObjectPool<T>::Predicate&) const override { return false; }
    void Reset(std::uint32_t, Ref) override {}
    Ref Spawn() override { return nullptr; }
    bool Despawn(bool, const typename IObjectPool<T>::Predicate&) override { return false; }
    bool Despawn(const Ref&) override { return false; }
    std::vector<Ref> Clear() override { return {}; }
    void DespawnAll() override {}
    // Leaves the journal alone, so a line in it means that the overload without arguments was
    // called.
    void Dispose(bool) override {}
    void Dispose() override
    {
        // The name is written before the throw, so the journal shows that the walk reached this
        // pool even when it fails.
        _journal->push_back(_name);
        if (_fail)
            throw std::runtime_error("dispose failed");
    }

protected:
    Ref SpawnWith(const SpawnDataDelivery<T>&) override { return nullptr; }

private:
    std::vector<std::string>* _journal;
    std::string _name;
    bool _fail;
    Ref _sample;
    std::vector<Ref> _spawned;
};

// Makes a pool with a sample and one free Bolt, so the first spawn needs no new entity.
std::shared_ptr<ObjectPool<Bolt>> BoltPool()
{
    return std::make_shared<ObjectPool<Bolt>>(1, ObjectPool<Bolt>::Factory([] { return std::make_shared<Bolt>(); }));
}

TEST(PoolServiceTest, AnUnregisteredTypeHasNoPool)
{
    PoolService pools;
    EXPECT_EQ(pools.TryGetPool<Bolt>(), nullptr);
    // The text is compared as well as the type of the error, which EXPECT_THROW cannot do. The
    // explicit failure covers the case where nothing is thrown.
    try
    {
        pools.GetPool<Bolt>();
        ADD_FAILURE() << "no error";
    }
    catch (const Engine::ArgumentError& error)
    {
        EXPECT_STREQ(error.what(), "The pool was not initialized for the type Tavrik.Tests.Bolt");
    }
    EXPECT_THROW(pools.Spawn<Bolt>(), Engine::ArgumentError);
    EXPECT_THROW(pools.DespawnAll<Bolt>(), Engine::ArgumentError);
    EXPECT_THROW(pools.Dispose<Bolt>(true), Engine::ArgumentError);
}

TEST(PoolServiceTest, ForwardsSpawnsAndDespawnsToThePoolOfTheType)
{
    PoolService pools;
    auto pool = BoltPool();
    pools.AddPool<Bolt>(pool);
    EXPECT_EQ(pools.TryGetPool<Bolt>(), pool);
    // A second pool for the same type is refused, not swapped in. Replacing it would cut off
    // entities already spawned from the first.
    EXPECT_THROW(pools.AddPool<Bolt>(BoltPool()), Engine::DuplicateKeyError);
    EXPECT_EQ(pools.GetPool<Bolt>(), pool) << "the first pool stays";

    auto bolt = pools.Spawn<Bolt>(Aim{30});
    EXPECT_EQ(bolt->Angle, 30);
    EXPECT_EQ(pool->SpawnedReadOnly().size(), 1u);
    EXPECT_TRUE(pools.Despawn<Bolt>(bolt));
    EXPECT_EQ(bolt->Despawns, 1);
    // The despawned Bolt is the only free one, so it is handed out again and the same object's
    // count goes from 1 to 2.
    pools.Spawn<Bolt>();
    pools.DespawnAll<Bolt>();
    EXPECT_EQ(bolt->Despawns, 2);

    // Disposing by type also takes the pool out of the registry, so the next lookup throws as for
    // a type never added.
    pools.Dispose<Bolt>(true);
    EXPECT_EQ(pool->SampleEntity(), nullptr);
    EXPECT_THROW(pools.GetPool<Bolt>(), Engine::ArgumentError);
}

TEST(PoolServiceTest, ClearAndRemoveForgetPoolsWithoutTouchingThem)
{
    PoolService pools;
    auto pool = BoltPool();
    pools.AddPool<Bolt>(pool);
    std::vector<std::string> journal;
    pools.AddPool<Spark>(std::make_shared<CountingPool<Spark>>(&journal, "spark"));
    // One entity is left spawned, so a Clear or RemovePool that disposed or despawned anything
    // would change the count checked below.
    auto bolt = pool->Spawn();

    auto entries = pools.Clear();
    ASSERT_EQ(entries.size(), 2u);
    // The entries come back in the order the pools were added.
    EXPECT_EQ(entries[0].Type, TypeKey::Of<Bolt>());
    EXPECT_EQ(entries[0].Pool, pool);
    EXPECT_EQ(entries[1].Type, TypeKey::Of<Spark>());
    EXPECT_EQ(pool->SpawnedReadOnly().size(), 1u);
    EXPECT_TRUE(pools.Pools().empty());
    EXPECT_TRUE(journal.empty());

    pools.AddPool<Bolt>(pool);
    pools.RemovePool<Bolt>();
    // Removing a type that is no longer there is no error.
    pools.RemovePool<Bolt>();
    EXPECT_EQ(pool->SpawnedReadOnly().size(), 1u);
}

TEST(PoolServiceTest, DisposeWalksThePoolsInOrderAndStopsAtAFailure)
{
    std::vector<std::string> journal;
    PoolService pools;
    pools.AddPool<Spark>(std::make_shared<CountingPool<Spark>>(&journal, "spark"));
    // The failing pool comes second, so the first is already disposed when the walk stops. Both
    // still stay registered.
    pools.AddPool<Bolt>(std::make_shared<CountingPool<Bolt>>(&journal, "bolt", true));
    EXPECT_THROW(pools.Dispose(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"spark", "bolt"}));
    EXPECT_EQ(pools.Pools().size(), 2u) << "a failed walk leaves the registry as it was";

    PoolService healthy;
    auto pool = BoltPool();
    auto bolt = pool->Spawn();
    healthy.AddPool<Bolt>(pool);
    healthy.Dispose();
    EXPECT_TRUE(healthy.Pools().empty());
    // The pool itself was disposed, not just dropped from the registry: its spawned entity is gone
    // while its sample remains.
    EXPECT_TRUE(pool->SpawnedReadOnly().empty());
    EXPECT_NE(pool->SampleEntity(), nullptr) << "samples are not disposed";
}

} // namespace
