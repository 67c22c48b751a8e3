/*
 * Fires laser lines through the service and follows two numbers, the service's active lines and
 * the pool's spawned objects, to tell who owns a line and when it goes back. The fixture puts one
 * sample line into the pool that the service draws from, and the tests move time on by calling
 * Update.
 */
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTestSupport.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/LaserVfxService.h"
#include "game/platform/pools/PrefabPoolRegistry.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class LaserVfxServiceTest : public Testing::SceneTest
{
protected:
    LaserVfxServiceTest()
    {
        auto line = Engine::SceneObject::Create("LaserLine");
        line->AddComponent<Engine::LineRenderer>();
        auto facade = line->AddComponent<LaserLineFacade>();
        line->SetActive(false);
        Sample = line;
        // The members, the service among them, were built before this body runs, so the service
        // has to look the key up when it spawns a line and not when it is constructed.
        Pool.RegisterPool(std::string(LaserVfxService::PrefabKey), facade, 0);
    }

    Engine::Handle<Engine::SceneObject> Sample;
    PrefabPoolRegistry<LaserLineFacade> Pool;
    LaserVfxService Service{Pool};
};

// A fired line, zero long included, lives 0.3 s and then goes back to its pool.
TEST_F(LaserVfxServiceTest, AFiredLineLivesItsTimeWhateverItsLength)
{
    for (const float length : {5.0f, 0.0f})
    {
        SCOPED_TRACE(length);
        Service.SpawnLaser({0, 0}, {1, 0}, length);
        ASSERT_EQ(Pool.SpawnedCount(), 1u);
        ASSERT_EQ(Service.ActiveCount(), 1u);
        Service.Update(0.25f);
        ASSERT_EQ(Service.ActiveCount(), 1u);
        // Clears the line so that the next length starts from nothing; otherwise the counts of 1
        // above would read 2.
        Service.DespawnAll();
    }

    Service.SpawnLaser({0, 0}, {1, 0}, 5);
    Service.Update(0.25f);
    EXPECT_EQ(Service.ActiveCount(), 1u);
    // 0.25 + 0.06 = 0.31 s, just past the line's 0.3 s.
    Service.Update(0.06f);
    EXPECT_EQ(Service.ActiveCount(), 0u);
    EXPECT_EQ(Pool.SpawnedCount(), 0u);
}

// A line that a pattern took from the pool itself is that pattern's to return.
TEST_F(LaserVfxServiceTest, DespawnAllLeavesTheLinesAPatternTookFromThePool)
{
    Service.SpawnLaser({0, 0}, {0, 1}, 3);
    auto own = Pool.Spawn(LaserVfxService::PrefabKey, LaserLineSpawnData{{1, 1}, {2, 2}, 10});
    ASSERT_EQ(Pool.SpawnedCount(), 2u);
    Service.DespawnAll();
    EXPECT_EQ(Service.ActiveCount(), 0u);
    EXPECT_EQ(Pool.SpawnedCount(), 1u);
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_EQ(own->EndPosition(), Engine::Vector2(2, 2));
}

} // namespace
} // namespace Quellmark
