/*
 * Tests how a sprite scope holds and gives back references in an asset catalog. Loads start as
 * tasks on the fixture's loop and finish only when frames run, so a test can look at the state
 * between request and result. Hold counts and read counts of the shared catalog show whether
 * references are shared, replaced or released. The order of calls matters: cancelling, replacing
 * or destroying the scope comes before the frames that would finish the load.
 */
#include "game/platform/assets/AssetHandleScopes.h"

#include "support/SpriteCatalogTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

class SpriteHandleScopeTest : public Testing::SpriteCatalogTest
{
protected:
    template <typename T>
    T Finish(const Engine::Task<T>& task)
    {
        // The limit of ten frames keeps a task that never completes from hanging the test run.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i)
            _loop.RunFrames(1);
        return task.Result();
    }

    std::shared_ptr<Engine::AssetCatalog> _assets = MakeCatalog({{"a", "a"}, {"b", "b"}});
};

TEST_F(SpriteHandleScopeTest, PlainLoadsShareOneReferencePerAddress)
{
    SpriteHandleScope scope(_assets);
    EXPECT_EQ(Finish(scope.LoadAsync("unknown")), nullptr);
    EXPECT_EQ(_assets->ReadCount(), 0);

    auto first = scope.LoadAsync("a");
    auto second = scope.LoadAsync("a");
    // No frame has run since the two loads began, so nothing is there to be found yet.
    EXPECT_EQ(scope.TryGet("a"), nullptr);
    ASSERT_NE(Finish(first), nullptr);
    EXPECT_EQ(Finish(second), first.Result());
    EXPECT_EQ(scope.TryGet("a"), first.Result());
    EXPECT_EQ(_assets->HoldCount("a"), 1);

    scope.Dispose();
    EXPECT_FALSE(scope.IsAlive());
    EXPECT_EQ(scope.TryGet("a"), nullptr);
    EXPECT_EQ(_assets->HoldCount("a"), 0);
    EXPECT_EQ(Finish(scope.LoadAsync("a")), nullptr);
}

TEST_F(SpriteHandleScopeTest, TheNewestLoadOfASlotWins)
{
    SpriteHandleScope scope(_assets);
    auto older = scope.LoadOrReplaceAsync("icon", "a");
    auto newer = scope.LoadOrReplaceAsync("icon", "b");
    EXPECT_EQ(Finish(older), nullptr);
    ASSERT_NE(Finish(newer), nullptr);
    EXPECT_EQ(_assets->HoldCount("a"), 0);
    EXPECT_EQ(_assets->HoldCount("b"), 1);

    // Asking for the address that the slot already holds gives the same sprite without a new read.
    const int reads = _assets->ReadCount();
    EXPECT_EQ(Finish(scope.LoadOrReplaceAsync("icon", "b")), newer.Result());
    EXPECT_EQ(_assets->ReadCount(), reads);

    // An empty address empties the slot, while an empty slot name, below, is an error that shows
    // only when the task's result is taken.
    EXPECT_EQ(Finish(scope.LoadOrReplaceAsync("icon", "")), nullptr);
    EXPECT_EQ(_assets->HoldCount("b"), 0);

    auto empty = scope.LoadOrReplaceAsync("", "a");
    EXPECT_THROW(empty.Result(), Engine::ArgumentError);
}

TEST_F(SpriteHandleScopeTest, ALoadThatOutlivesItsScopeGivesItsReferenceBack)
{
    // Declared outside the block so that the tasks outlive the scope that started them.
    Engine::Task<std::shared_ptr<Engine::Sprite>> slot, plain;
    {
        SpriteHandleScope scope(_assets);
        slot = scope.LoadOrReplaceAsync("icon", "a");
        plain = scope.LoadAsync("b");
        scope.ReleaseSlot("unknown");
    }
    EXPECT_EQ(Finish(slot), nullptr);
    EXPECT_EQ(Finish(plain), nullptr);
    EXPECT_EQ(_assets->HoldCount("a"), 0);
    EXPECT_EQ(_assets->HoldCount("b"), 0);
}

// A load is awaited under its token: cancelled, it ends at once, not when the read would have, and the
// reference that the read then gives is let go.
TEST_F(SpriteHandleScopeTest, ACancelledLoadEndsAtOnceAndReleasesItsReference)
{
    SpriteHandleScope scope(_assets);
    Engine::CancellationSource cancel;
    auto slot = scope.LoadOrReplaceAsync("icon", "a", cancel.Token());
    auto plain = scope.LoadAsync("b", cancel.Token());
    cancel.Cancel();
    EXPECT_TRUE(slot.IsCancelled());
    EXPECT_TRUE(plain.IsCancelled());
    for (int i = 0; i < 5; ++i)
        _loop.RunFrames(1);
    EXPECT_EQ(_assets->HoldCount("a"), 0);
    EXPECT_EQ(_assets->HoldCount("b"), 0);
    EXPECT_EQ(scope.TryGet("b"), nullptr);
    EXPECT_NE(Finish(scope.LoadOrReplaceAsync("icon", "a")), nullptr) << "the slot is free for the next load";
}

} // namespace
