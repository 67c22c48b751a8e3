#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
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

} // namespace
