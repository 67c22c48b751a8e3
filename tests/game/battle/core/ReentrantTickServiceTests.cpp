/*
 * Tests that a clear asked for in the middle of an update is put off until the walk ends, and that
 * the session registry cleans each target past a failing one. ItemService exposes the protected
 * hooks of ReentrantTickService: Update enters RunUpdate, which calls UpdateInternal, and a
 * request made from OnItem comes back out as ClearAllInternal. Visited and Clears record how far
 * the walk got and how often the clear ran.
 */
#include "game/battle/core/CombatSessionCleanupRegistry.h"
#include "game/battle/core/ReentrantTickService.h"

#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace Quellmark;

// Holds a list of items; its update walks them and runs a hook per item.
class ItemService final : public ReentrantTickService
{
public:
    ItemService()
        : ReentrantTickService("ItemService")
    {}

    void Update(float deltaTime) { RunUpdate(deltaTime); }
    void DespawnAll() { RequestClearAll(); }

    std::vector<int> Items{1, 2, 3, 4};
    std::vector<int> Visited;
    int Clears = 0;
    std::function<void(int)> OnItem;

protected:
    void UpdateInternal(float) override
    {
        for (std::size_t i = 0; i < Items.size(); ++i)
        {
            Visited.push_back(Items[i]);
            if (OnItem)
                OnItem(Items[i]);
            // The walk gives up as soon as a clear is pending, so a request on item 2 leaves
            // Visited at 1, 2 and items 3 and 4 untouched.
            if (ClearPending())
                return;
        }
    }

    void ClearAllInternal() override
    {
        ++Clears;
        Items.clear();
    }
};

TEST(ReentrantTickServiceTest, AClearAskedForDuringTheUpdateWaitsForItAndRunsOnce)
{
    ItemService service;
    service.OnItem = [&service](int item) {
        if (item == 2)
        {
            service.DespawnAll();
            // A second request through the other entry point, so that Clears ending at 1 proves
            // both merge into one deferred clear.
            service.CleanupSession();
            EXPECT_EQ(service.Clears, 0) << "the walk is still going";
        }
    };
    service.Update(0.1f);
    EXPECT_EQ(service.Visited, (std::vector<int>{1, 2}));
    EXPECT_EQ(service.Clears, 1);
    EXPECT_FALSE(service.ClearPending());

    service.DespawnAll();
    EXPECT_EQ(service.Clears, 2) << "outside the update the clear is immediate";
}

TEST(ReentrantTickServiceTest, AThrowingUpdateStillRunsTheClearAndLeavesTheServiceIdle)
{
    ItemService service;
    service.OnItem = [&service](int item) {
        if (item == 1)
            service.DespawnAll();
        // Thrown after the clear was requested on item 1, so the exception leaves UpdateInternal
        // with that clear still pending.
        throw std::runtime_error("hit");
    };
    EXPECT_THROW(service.Update(0.1f), std::runtime_error);
    EXPECT_EQ(service.Clears, 1);
    service.DespawnAll();
    EXPECT_EQ(service.Clears, 2) << "not stuck in its update";
}

class FailingCleanup final : public ICombatSessionCleanup
{
public:
    void CleanupSession() override { throw std::runtime_error("pool gone"); }
    std::string_view CleanupName() const override { return "MineService"; }
};

TEST(CombatSessionCleanupRegistryTest, KeepsEachTargetOnceAndCleansTheRestPastAFailure)
{
    CombatSessionCleanupRegistry registry;
    auto first = std::make_shared<ItemService>();
    auto failing = std::make_shared<FailingCleanup>();
    auto last = std::make_shared<ItemService>();
    registry.Register(first);
    registry.Register(nullptr);
    registry.Register(failing);
    // The null and this repeat of first are both dropped, which leaves three targets from five
    // calls.
    registry.Register(first);
    registry.Register(last);
    EXPECT_EQ(registry.Count(), 3u);

    Testing::ExpectLogError expected("[SessionCleanup] MineService 정리 실패: pool gone");
    registry.CleanupAll();
    EXPECT_EQ(expected.Count(), 1);
    // Registered ahead of the failing target and twice over, yet cleaned once.
    EXPECT_EQ(first->Clears, 1);
    EXPECT_EQ(last->Clears, 1);
}

} // namespace
