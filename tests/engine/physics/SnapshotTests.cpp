#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::CircleCollider;
using Engine::Handle;
using Engine::SceneObject;
using Names = std::vector<std::string>;

using SnapshotTest = Testing::PhysicsTest;

TEST_F(SnapshotTest, MovesSpawnsAndRemovalsShowInTheNextQueryOfTheFrame)
{
    auto a = AddCircle("a", {0.0f, 0.0f}, 0.5f);
    auto b = AddCircle("b", {10.0f, 0.0f}, 0.5f);
    auto c = AddCircle("c", {0.5f, 0.0f}, 0.5f);
    auto d = AddCircle("d", {-0.5f, 0.0f}, 0.5f);
    auto e = AddCircle("e", {0.0f, 0.5f}, 0.5f);
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f)), (Names{"a", "c", "d", "e"}));

    b->Owner().Transform().SetPosition({0.0f, -0.5f, 0.0f});
    c->Destroy();
    d->Owner().Destroy();
    e->Owner().SetActive(false);
    a->SetEnabled(false);
    auto f = AddCircle("f", {0.5f, 0.5f}, 0.5f);
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f)), (Names{"b", "f"}));

    Frames(1);
    EXPECT_EQ(World().ColliderCount(), 2u);
    e->Owner().SetActive(true);
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.0f, 0.0f}, 1.0f)), (Names{"b", "f", "e"}));
}

TEST_F(SnapshotTest, OrderIsByJoiningTheWorldWhereverTheCollidersStand)
{
    std::vector<Handle<CircleCollider>> colliders;
    for (int i = 0; i < 8; ++i)
        colliders.push_back(AddCircle("c" + std::to_string(i), {static_cast<float>(7 - i) * 0.1f, 0.0f}, 0.2f));
    // Shuffle them through the tree; the answer keeps the order in which they joined.
    for (int i = 0; i < 8; ++i)
        colliders[i]->Owner().Transform().SetPosition({static_cast<float>((i * 5) % 8) * 0.1f, 0.0f, 0.0f});
    const Names all{"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7"};
    EXPECT_EQ(NamesOf(World().OverlapCircle({0.4f, 0.0f}, 1.0f)), all);

    // Leaving and coming back counts as joining anew.
    colliders[2]->SetEnabled(false);
    colliders[2]->SetEnabled(true);
    EXPECT_EQ(NamesOf(World().OverlapBox({0.4f, 0.0f}, {2.0f, 2.0f}, 30.0f)),
              (Names{"c0", "c1", "c3", "c4", "c5", "c6", "c7", "c2"}));
}

TEST_F(SnapshotTest, ResultsStayWhileNestedQueriesRunAndCollidersChange)
{
    auto a = AddCircle("a", {0.0f, 0.0f}, 0.5f);
    auto b = AddCircle("b", {1.0f, 0.0f}, 0.5f);
    auto c = AddCircle("c", {2.0f, 0.0f}, 0.5f);
    a->SetUserData(Handle<Engine::Object>(&a->Owner()));

    const auto outer = World().OverlapCircle({1.0f, 0.0f}, 2.0f);
    Names inner;
    for (std::size_t i = 0; i < outer.Count(); ++i)
    {
        // The first hit moves the next collider away and destroys the last; the outer snapshot holds them
        // all, while the inner queries see the world as it now is.
        const auto around = World().OverlapCircle(outer[i].Collider->WorldCenter(), 0.6f);
        for (const auto& hit : around)
            inner.push_back(outer[i].Collider->Name() + ">" + hit.Collider->Name());
        if (i == 0)
        {
            b->Owner().Transform().SetPosition({50.0f, 0.0f, 0.0f});
            c->Owner().Destroy();
        }
    }
    EXPECT_EQ(NamesOf(outer), (Names{"a", "b", "c"}));
    EXPECT_EQ(inner, (Names{"a>a", "a>b", "b>b"}));
    EXPECT_EQ(outer[0].UserData, Handle<Engine::Object>(&a->Owner()));
    EXPECT_FALSE(outer[1].UserData);

    // Once the frame ends the destroyed collider's handle in the snapshot tests false.
    Frames(1);
    EXPECT_FALSE(outer[2].Collider);
    EXPECT_TRUE(outer[1].Collider);
}

TEST_F(SnapshotTest, CloneJoinsTheWorldWithItsOwnUserData)
{
    auto original = AddCircle("enemy", {0.0f, 0.0f}, 0.5f, 2u, 4u);
    auto view = SceneObject::Create("view", original->OwnerHandle());
    original->SetUserData(Handle<Engine::Object>(view.Get()));

    auto copy = SceneObject::Clone(original->OwnerHandle(), {}, true);
    copy->SetName("copy");
    const auto results = World().OverlapCircle({0.0f, 0.0f}, 0.1f, {4u, 2u});
    ASSERT_EQ(NamesOf(results), (Names{"enemy", "copy"}));
    EXPECT_EQ(results[0].UserData, Handle<Engine::Object>(view.Get()));
    EXPECT_EQ(results[1].UserData, Handle<Engine::Object>(copy->FindChild("view").Get()));
    EXPECT_EQ(results[1].Collider->Radius(), 0.5f);
}

// A collider is placed again only when its object, a parent of it or its own circle changed, so every
// way to change one must show in the next query; one that did not change stays where it was.
TEST_F(SnapshotTest, EveryChangeOfAPlacementShowsInTheNextQueryAndTheRestStayPut)
{
    auto board = SceneObject::Create("board");
    auto rig = SceneObject::Create("rig", board);
    auto body = SceneObject::Create("body", rig);
    auto circle = body->AddComponent<CircleCollider>();
    circle->SetRadius(0.5f);
    auto still = AddCircle("still", {5.0f, 5.0f}, 0.5f);
    const auto at = [&](Engine::Vector2 point) {
        return !World().OverlapCircle(point, 0.01f, {1u, CircleCollider::AllBits}).IsEmpty() &&
               NamesOf(World().OverlapCircle(point, 0.01f)).front() == "body";
    };
    ASSERT_TRUE(at({0.0f, 0.0f}));

    struct Step
    {
        const char* What;
        std::function<void()> Change;
        Engine::Vector2 Centre;
    };
    const std::vector<Step> steps{
        {"the board moves", [&] { board->Transform().SetPosition({2.0f, 0.0f, 0.0f}); }, {2.0f, 0.0f}},
        {"the rig moves locally", [&] { rig->Transform().SetLocalPosition({0.0f, 1.0f, 0.0f}); }, {2.0f, 1.0f}},
        {"the body moves locally", [&] { body->Transform().SetLocalPosition({1.0f, 0.0f, 0.0f}); }, {3.0f, 1.0f}},
        {"the rig turns", [&] { rig->Transform().SetLocalRotation(90.0f); }, {2.0f, 2.0f}},
        {"the board turns back", [&] { board->Transform().SetRotation(-90.0f); }, {4.0f, 0.0f}},
        {"the board grows", [&] { board->Transform().SetLocalScale({2.0f, 2.0f}); }, {6.0f, 0.0f}},
        {"the offset moves", [&] { circle->SetOffset({0.0f, 0.5f}); }, {6.0f, 1.0f}},
        {"the body leaves the rig", [&] { body->SetParent({}, false); }, {1.0f, 0.5f}},
        {"the body joins the board as it stands", [&] { body->SetParent(board, true); }, {1.0f, 0.5f}},
        {"the board moves again", [&] { board->Transform().SetPosition({0.0f, 0.0f, 0.0f}); }, {-1.0f, 0.5f}},
    };
    for (const auto& step : steps)
    {
        step.Change();
        const auto centre = circle->WorldCenter();
        EXPECT_NEAR(centre.X, step.Centre.X, 1e-5f) << step.What;
        EXPECT_NEAR(centre.Y, step.Centre.Y, 1e-5f) << step.What;
        EXPECT_TRUE(at(centre)) << step.What;
        EXPECT_EQ(NamesOf(World().OverlapCircle({5.0f, 5.0f}, 0.01f)), (Names{"still"})) << step.What;
    }

    // A larger circle reaches farther at once.
    EXPECT_TRUE(World().OverlapCircle(circle->WorldCenter() + Engine::Vector2{0.9f, 0.0f}, 0.01f).IsEmpty());
    circle->SetRadius(1.0f);
    EXPECT_EQ(NamesOf(World().OverlapCircle(circle->WorldCenter() + Engine::Vector2{0.9f, 0.0f}, 0.01f)),
              (Names{"body"}));
}

// A query with nothing placed anew or doomed since the one before keeps the tree as it stands, so a
// collider that joins, leaves, comes back or grows with nothing moved must still show in the next one.
TEST_F(SnapshotTest, AColliderThatJoinsLeavesOrGrowsWithNothingMovedShowsInTheNextQuery)
{
    auto first = AddCircle("first", {0.0f, 0.0f}, 0.5f);
    const auto found = [&] { return NamesOf(World().OverlapCircle({0.9f, 0.0f}, 0.1f)); };
    ASSERT_EQ(found(), (Names{}));

    auto second = SceneObject::Create("second");
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"it grows", [&] { first->SetRadius(1.0f); }},
        {"it is switched off", [&] { first->SetEnabled(false); }},
        {"it is switched on", [&] { first->SetEnabled(true); }},
        {"another joins", [&] { second->AddComponent<CircleCollider>()->SetRadius(1.0f); }},
        {"its object goes inactive", [&] { first->Owner().SetActive(false); }},
        {"the other shrinks", [&] { second->GetComponent<CircleCollider>()->SetRadius(0.5f); }},
    };
    const std::vector<Names> expected{{"first"}, {}, {"first"}, {"first", "second"}, {"second"}, {}};
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const auto changes = Engine::Transform::ChangeCount();
        steps[i].second();
        ASSERT_EQ(Engine::Transform::ChangeCount(), changes) << steps[i].first;
        EXPECT_EQ(found(), expected[i]) << steps[i].first;
        EXPECT_EQ(found(), expected[i]) << steps[i].first << ", asked again";
    }
}

// The world asks whether a collider is doomed only of those that a query finds, and the tree may still
// hold a doomed one: each way of dooming one must still show in the next query, with nothing moved.
TEST_F(SnapshotTest, EveryDoomShowsInTheNextQueryWithNothingMoved)
{
    auto rig = SceneObject::Create("rig");
    auto graveyard = SceneObject::Create("graveyard");
    auto own = AddCircle("own", {0.0f, 0.0f}, 0.5f);
    auto object = AddCircle("object", {0.0f, 0.0f}, 0.5f);
    auto child = AddCircle("child", {0.0f, 0.0f}, 0.5f);
    child->Owner().SetParent(rig);
    auto moved = AddCircle("moved", {0.0f, 0.0f}, 0.5f);
    auto kept = AddCircle("kept", {0.0f, 0.0f}, 0.5f);
    const auto found = [&] { return NamesOf(World().OverlapCircle({0.0f, 0.0f}, 0.1f)); };
    ASSERT_EQ(found(), (Names{"own", "object", "child", "moved", "kept"}));

    struct Step
    {
        const char* What;
        std::function<void()> Doom;
        Names Left;
    };
    const std::vector<Step> steps{
        {"a collider is destroyed", [&] { own->Destroy(); }, {"object", "child", "moved", "kept"}},
        {"its object is destroyed", [&] { object->Owner().Destroy(); }, {"child", "moved", "kept"}},
        {"a parent is destroyed", [&] { rig->Destroy(); }, {"moved", "kept"}},
        {"an object without a collider is destroyed", [&] { graveyard->Destroy(); }, {"moved", "kept"}},
        {"one joins a doomed parent", [&] { moved->Owner().SetParent(graveyard); }, {"kept"}},
        {"another component is destroyed", [&] { kept->Owner().AddComponent<CircleCollider>()->Destroy(); }, {"kept"}},
    };
    for (const auto& step : steps)
    {
        step.Doom();
        EXPECT_EQ(found(), step.Left) << step.What;
        EXPECT_EQ(found(), step.Left) << step.What << ", asked again";
    }
}

} // namespace
