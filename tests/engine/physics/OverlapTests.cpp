/*
 * Checks which circle colliders a physics world reports for circle, box and collider-shaped
 * queries. Each test places named circles through the fixture, asks the world, and compares the
 * names found, in result order, with a list worked out by hand. The distances are chosen close to
 * the edge between hit and miss, so small changes to a place, a radius or a query size can turn an
 * expected answer round.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::CircleCollider;
using Engine::QueryFilter;
using Engine::SceneObject;
using Engine::Vector2;
using Names = std::vector<std::string>;

using OverlapTest = Testing::PhysicsTest;

TEST_F(OverlapTest, CircleFindsCirclesThatTouchOrCross)
{
    struct Case
    {
        Vector2 Position;
        float Radius;
        bool Expected;
    };
    // The query below has radius 2 at the origin, so a circle counts when its distance is at most
    // 2 plus its own radius: 3.0 against 2 + 1 touches, and 2.5 against 2 + 0.6 crosses.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.1f, true},   // inside
        {{3.0f, 0.0f}, 1.0f, true},   // touching the edge from outside
        {{3.01f, 0.0f}, 1.0f, false}, // just apart
        {{0.0f, -2.5f}, 0.6f, true},  // crossing the edge
        {{1.5f, 1.5f}, 0.5f, true},   // diagonal, 2.12 apart
        {{1.8f, 1.8f}, 0.5f, false},  // diagonal, 2.55 apart
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        AddCircle("c" + std::to_string(i), cases[i].Position, cases[i].Radius);

    // Kept in the order the circles were added, because the comparison is of whole lists and not
    // of sets.
    Names expected;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        if (cases[i].Expected)
            expected.push_back("c" + std::to_string(i));
    }
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 2.0f)), expected);
    EXPECT_TRUE(World().OverlapCircle({50.0f, 50.0f}, 2.0f).IsEmpty());
}

TEST_F(OverlapTest, ColliderFollowsWorldPositionOffsetAndScale)
{
    auto parent = SceneObject::Create("Board");
    parent->Transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->Transform().SetLocalScale({2.0f, 2.0f});
    auto child = SceneObject::Create("Enemy", parent);
    child->Transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto collider = child->AddComponent<CircleCollider>();
    collider->SetRadius(0.5f);
    // The parent's scale of 2 reaches the child's place, the offset and the radius: x is 10 + 2 *
    // 1, y is 2 * 1, and the radius is 2 * 0.5.
    collider->SetOffset({0.0f, 1.0f});

    // Centre (12, 2), radius 1.
    EXPECT_EQ(collider->WorldCenter().X, 12.0f);
    EXPECT_EQ(collider->WorldCenter().Y, 2.0f);
    EXPECT_EQ(collider->WorldRadius(), 1.0f);
    // A query of radius 0 tests a single point, here 0.95 from the centre and so just inside the
    // circle.
    EXPECT_EQ(World().OverlapCircle({12.0f, 2.95f}, 0.0f).Count(), 1u);
    // The collider's lowest point is at y 1 and this query reaches up to 0.9, which leaves a gap
    // of 0.1.
    EXPECT_TRUE(World().OverlapCircle({12.0f, 0.0f}, 0.9f).IsEmpty());

    // Only the parent changes, yet the circle must move to (10.5, 0.5) and shrink to radius 0.25.
    parent->Transform().SetLocalScale({0.5f, 0.5f});
    EXPECT_TRUE(World().OverlapCircle({12.0f, 2.95f}, 0.0f).IsEmpty());
    EXPECT_EQ(World().OverlapCircle({10.5f, 0.5f}, 0.0f).Count(), 1u);
}

TEST_F(OverlapTest, BoxIsFullSizeAndTurnsAboutItsCentre)
{
    AddCircle("right", {2.2f, 0.0f}, 0.2f);   // touches the right edge of a 4 x 1 box
    AddCircle("beyond", {2.21f, 0.0f}, 0.2f); // 0.01 past it: no skin around the box
    AddCircle("above", {0.0f, 1.0f}, 0.4f);   // 0.1 clear of the top edge
    // The box corner is at (2, 0.5), about 0.14 from this centre, which is more than the radius of
    // 0.1.
    AddCircle("corner", {2.1f, 0.6f}, 0.1f);  // off the corner: its bounds overlap, the shape not

    EXPECT_EQ(NamesOf(World().OverlapBox({0.0f, 0.0f}, {4.0f, 1.0f}, 0.0f)), (Names{"right"}));
    // Standing upright the box reaches y 2 and x 0.5.
    EXPECT_EQ(NamesOf(World().OverlapBox({0.0f, 0.0f}, {4.0f, 1.0f}, 90.0f)), (Names{"above"}));
    // A thin bar through (1, 0.5): turned counter-clockwise it passes 0.96 from "above", turned clockwise 0.25.
    EXPECT_TRUE(World().OverlapBox({1.0f, 0.5f}, {4.0f, 0.2f}, 45.0f).IsEmpty());
    // The bar's middle line runs 0.354 from the centre of "above"; less half the thickness, 0.1,
    // that leaves 0.25, within its radius of 0.4.
    EXPECT_EQ(NamesOf(World().OverlapBox({1.0f, 0.5f}, {4.0f, 0.2f}, -45.0f)), (Names{"above"}));
}

TEST_F(OverlapTest, FiltersByCategoryAndMaskBothWays)
{
    constexpr std::uint32_t enemy = 1u << 1;
    constexpr std::uint32_t projectile = 1u << 2;
    constexpr std::uint32_t player = 1u << 3;
    // All three circles lie within reach of every query here, so the filters alone decide the
    // answers.
    AddCircle("enemy", {0.0f, 0.0f}, 0.5f, enemy, projectile | player);
    AddCircle("bunker", {0.5f, 0.0f}, 0.5f, player, enemy | projectile);
    AddCircle("deaf", {-0.5f, 0.0f}, 0.5f, enemy, player);

    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f)), (Names{"enemy", "bunker", "deaf"}));
    // The category left at its default gets past the mask of "deaf", which lists only player, so
    // the query's mask does the choosing.
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f, QueryFilter{.Mask = enemy})), (Names{"enemy", "deaf"}));
    // A projectile's query reaches only enemies that listen to projectiles.
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f, QueryFilter{projectile, enemy})), (Names{"enemy"}));
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f, QueryFilter{projectile, player})), (Names{"bunker"}));
    // An empty mask shares no bit with any category.
    EXPECT_TRUE(World().OverlapCircle({0.0f, 0.0f}, 1.0f, QueryFilter{.Mask = 0}).IsEmpty());
}

TEST_F(OverlapTest, ColliderQueryUsesItsOwnFilterAndLeavesItselfOut)
{
    constexpr std::uint32_t enemy = 1u << 1;
    constexpr std::uint32_t player = 1u << 3;
    auto bunker = AddCircle("bunker", {0.0f, 0.0f}, 1.0f, player, enemy);
    AddCircle("near", {1.5f, 0.0f}, 0.5f, enemy, player);
    AddCircle("far", {3.0f, 0.0f}, 0.5f, enemy, player);
    AddCircle("other bunker", {0.0f, 1.0f}, 0.5f, player, enemy);

    // "near" touches at exactly 1 + 0.5 and "far" is out of reach. "other bunker" overlaps, but
    // its player category is not in the mask of enemy that the query takes from the bunker.
    EXPECT_EQ(NamesOf(World().OverlapCollider(*bunker)), (Names{"near"}));
}

TEST_F(OverlapTest, InvalidShapesFindNothing)
{
    // This circle covers the origin, so an empty answer from a query placed there comes from the
    // bad value and not from an empty board.
    AddCircle("a", {0.0f, 0.0f}, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(World().OverlapCircle({0.0f, 0.0f}, -1.0f).IsEmpty());
    EXPECT_TRUE(World().OverlapCircle({nan, 0.0f}, 1.0f).IsEmpty());
    EXPECT_TRUE(World().OverlapBox({0.0f, 0.0f}, {-1.0f, 1.0f}, 0.0f).IsEmpty());
    EXPECT_TRUE(World().OverlapBox({0.0f, 0.0f}, {1.0f, 1.0f}, nan).IsEmpty());

    // A collider thrown to infinity leaves the tree instead of breaking it, and comes back when placed again.
    auto lost = AddCircle("lost", {0.0f, 0.0f}, 1.0f);
    lost->Owner().Transform().SetPosition({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f)), (Names{"a"}));
    lost->Owner().Transform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f)), (Names{"a", "lost"}));
}

} // namespace
