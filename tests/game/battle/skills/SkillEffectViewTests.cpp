/*
 * Checks how skill effects size and place themselves on spawning: a circle fitted to a radius, and
 * an effect that follows a parent object.
 */
#include "engine/scene/SceneTestSupport.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

class SkillEffectViewTest : public Testing::SceneTest
{};

TEST_F(SkillEffectViewTest, ACircleMatchesItsRadiusAndKeepsItsOffsetOnlyForOneUse)
{
    auto object = Engine::SceneObject::Create("Circle");
    auto circle = object->AddComponent<CircleAreaVfxFacade>();
    circle->OnSpawn({.Position = {1, 1}, .TargetRadius = 5, .VisualOffset = {0, 0.3f}, .VisualScale = 0});
    // A scale of 0 counts as 1 here: radius 5 gives 2, and the 1.2 of the second use gives 2 * 1.2
    // = 2.4.
    EXPECT_FLOAT_EQ(object->Transform().LocalScale().X, 2);
    circle->SyncPosition({4, 4});
    EXPECT_FLOAT_EQ(object->Transform().Position().Y, 4.3f);

    circle->OnDespawn();
    circle->OnSpawn({.Position = {4, 4}, .TargetRadius = 5, .VisualOffset = {}, .VisualScale = 1.2f});
    EXPECT_FLOAT_EQ(object->Transform().LocalScale().X, 2.4f);
    // The first use's offset of 0.3 is gone; kept, it would give 4.3.
    EXPECT_FLOAT_EQ(object->Transform().Position().Y, 4);

    circle->SetVisualRadiusAtUnitScale(0);
    // A unit radius of 0 cannot divide 7, so the scale falls back to 1.
    EXPECT_FLOAT_EQ(circle->GetVisualScale(7), 1);
}

TEST_F(SkillEffectViewTest, AnAttachedEffectRidesItsParentAtItsOffset)
{
    auto parent = Engine::SceneObject::Create("Enemy");
    parent->Transform().SetPosition({3, 2, 0});
    auto object = Engine::SceneObject::Create("Shield");
    auto attached = object->AddComponent<AttachedSkillVfxFacade>();
    attached->OnSpawn({.Parent = parent, .LocalOffset = {0, 0.5f}, .LocalScale = 0});
    // An unset scale of 0 becomes 1, since 0 would shrink the effect to nothing.
    EXPECT_FLOAT_EQ(object->Transform().LocalScale().X, 1);
    EXPECT_FLOAT_EQ(object->Transform().Position().X, 3);
    EXPECT_FLOAT_EQ(object->Transform().Position().Y, 2.5f);
}

} // namespace
} // namespace Quellmark
