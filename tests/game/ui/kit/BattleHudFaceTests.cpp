#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/battle/BattleHudFace.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using Engine::SceneObject;

class BattleHudFaceTest : public SceneTest
{};

TEST_F(BattleHudFaceTest, TheBossBarFillsToTheHealthOverItsMaximumTakenAsFloats)
{
    auto object = SceneObject::Create("BossHp");
    object->AddComponent<Engine::Ui::RectTransform>();
    const auto fill = object->AddComponent<Engine::Ui::Image>();
    struct Case
    {
        std::int64_t Current;
        std::int64_t Max;
        float Fill;
    };
    // Past 2^24 the health rounds as a float before the division: 16777217 reads 16777216, a step further
    // from the full bar than the double quotient narrowed afterwards.
    for (const Case& c : {Case{3, 4, 0.75f}, Case{16777217, 16777218, 0.99999988f}, Case{5, 0, 0.0f}, Case{7, 5, 1.0f},
                          Case{-1, 5, 0.0f}})
    {
        Quellmark::Ui::BattleHudFace::ShowBossHealth(fill, c.Current, c.Max);
        EXPECT_EQ(fill->FillAmount(), c.Fill) << c.Current << "/" << c.Max;
    }
    object->Destroy();
}

} // namespace
} // namespace Testing
