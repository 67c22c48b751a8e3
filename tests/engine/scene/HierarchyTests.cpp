/*
 * Builds small object trees and checks what follows from an object's place in them: world
 * placement, activation, lookup, cloning and membership of a scene. Recorder components write the
 * hooks they receive into a shared journal, which tests clear before the step they want to
 * observe. Destruction takes effect in two steps, so an object from an unloaded scene is doomed at
 * once, but its handle turns false only after a frame has run.
 */
#include "SceneTestSupport.h"

#include "engine/core/Error.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Testing::Recorder;
using Notes = std::vector<std::string>;

using HierarchyTest = Testing::SceneTest;

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
}

// Compares bit patterns because == treats 0.0f and -0.0f as equal and would miss a changed sign.
// The -0.0f case has a sine of -0.0f, and 1e-30f is a turn too small to alter the cosine but still
// gives a nonzero sine, so it must not be handled as unturned.
TEST(AffineTest, ComposesTheSameBitsAsTheLibrarysSineAndCosine)
{
    // Unturned objects skip the library's sine and cosine; signed zeros and all, nothing may change.
    for (const float degrees : {0.0f, -0.0f, 30.0f, -90.0f, 1e-30f})
    {
        const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
        const auto m = Engine::Affine2D::Compose({1.5f, -2.0f}, degrees, {2.0f, -3.0f});
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // Scale is applied before rotation: the x axis (A, B) carries the x scale and the y axis
        // (C, D) the y scale. The products are written out in full so that their signed zeros
        // match too.
        const Engine::Affine2D expected{cosine * 2.0f, sine * 2.0f, -sine * -3.0f, cosine * -3.0f, 1.5f, -2.0f};
        for (const auto [actual, wanted] : {std::pair{m.A, expected.A},
                                            {m.B, expected.B},
                                            {m.C, expected.C},
                                            {m.D, expected.D},
                                            {m.Tx, expected.Tx},
                                            {m.Ty, expected.Ty}})
            EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(wanted)) << degrees;
    }
}

TEST_F(HierarchyTest, WorldPlacementThroughParents)
{
    auto parent = SceneObject::Create("Parent");
    parent->Transform().SetLocalPosition({10, 0, 1});
    parent->Transform().SetLocalRotation(90);
    parent->Transform().SetLocalScale({2, 2});
    auto child = SceneObject::Create("Child", parent);
    child->Transform().SetLocalPosition({1, 0, 2});
    child->Transform().SetLocalRotation(30);

    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0),
    // giving (10, 2). Depth is simply added, 1 + 2 = 3, and the turns add up to 120.
    ExpectNear(child->Transform().Position(), {10, 2, 3});
    EXPECT_NEAR(child->Transform().Rotation(), 120, 1e-4f);
    // Setting a world position runs the parent's placement backwards: (8, 0) - (10, 0) = (-2, 0),
    // turned back by 90 degrees to (0, 2), then halved to (0, 1). Depth becomes 0 - 1 = -1.
    child->Transform().SetPosition({8, 0, 0});
    ExpectNear(child->Transform().LocalPosition(), {0, 1, -1});

    // A negative x scale mirrors what is under it: positions flip and turns go the other way.
    parent->Transform().SetLocalRotation(0);
    parent->Transform().SetLocalScale({-1, 1});
    child->Transform().SetLocalPosition({3, 1, 0});
    ExpectNear(child->Transform().Position(), {7, 1, 1});
    EXPECT_NEAR(child->Transform().Rotation(), 330, 1e-4f);
    // The child's own turn sends (1, 0) to (0.866, 0.5), and the parent's mirror then flips x. A
    // plain turn by the 330 degrees above would give (0.866, -0.5), so a direction under a mirror
    // cannot be worked out from Rotation() alone.
    auto direction = child->Transform().TransformDirection({1, 0});
    EXPECT_NEAR(direction.X, -0.8660254f, 1e-4f);
    EXPECT_NEAR(direction.Y, 0.5f, 1e-4f);
}

TEST_F(HierarchyTest, ReparentingKeepsWorldOrLocalPlacement)
{
    auto& journal = Journal();
    auto from = SceneObject::Create("From");
    from->Transform().SetLocalPosition({5, 5});
    auto to = SceneObject::Create("To");
    to->Transform().SetLocalPosition({-5, 0});
    to->Transform().SetLocalRotation(180);
    to->Transform().SetLocalScale({2, 2});
    auto child = SceneObject::Create("Child", from);
    child->Transform().SetLocalPosition({1, 0});
    child->AddComponent<Recorder>(&journal, "child");
    // Adding the recorder to an active object already logged its waking and enabling; dropping
    // those leaves only what reparenting causes.
    journal.clear();

    // World placement is kept by default, so the local one is recomputed: (6, 5) - (-5, 0) = (11,
    // 5), turned back by 180 degrees and halved to (-5.5, -2.5). The local scale has to become 0.5
    // for the world scale to stay 1.
    child->SetParent(to);
    ExpectNear(child->Transform().Position(), {6, 5, 0});
    EXPECT_NEAR(child->Transform().Rotation(), 0, 1e-3f);
    EXPECT_NEAR(child->Transform().LossyScale().X, 1, 1e-4f);
    EXPECT_EQ(journal, (Notes{"child.OnParentChanged"}));

    // Passing false keeps the local (-5.5, -2.5) as it is, so the child jumps to wherever that
    // lies under the new parent.
    child->SetParent(from, false);
    ExpectNear(child->Transform().Position(), {5 + -5.5f, 5 + -2.5f, 0});
    // An object cannot go under its own descendant, as that would close the tree into a loop.
    EXPECT_THROW(from->SetParent(child), Engine::InvalidOperationError);
    EXPECT_EQ(to->ChildCount(), 0u);
    // An empty handle makes the child a root object, here in the boot scene.
    child->SetParent({});
    EXPECT_EQ(child->OwningScene(), &Scenes().BootScene());
}

// Waking is put off until the object and all its ancestors are active. Switching the child on
// under an inactive root changes only its own flag; switching the root on then delivers Awake and
// OnEnable together.
TEST_F(HierarchyTest, ActivationFollowsTheHierarchy)
{
    auto& journal = Journal();
    auto root = SceneObject::Create("Root");
    auto child = SceneObject::Create("Child", root);
    child->SetActive(false);
    child->AddComponent<Recorder>(&journal, "child");
    root->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());

    root->SetActive(true);
    EXPECT_EQ(journal, (Notes{"child.Awake", "child.OnEnable"}));
    root->SetActive(false);
    EXPECT_EQ(journal.back(), "child.OnDisable");
}

// Deliberately unrelated to Component, so that lookups have to work for a type the engine knows
// nothing about.
struct IDamageable
{
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

class Target final : public Engine::Component, public IDamageable
{
public:
    explicit Target(int health)
        : _health(health)
    {}
    int Health() const override { return _health; }

private:
    int _health;
};

class Marker final : public Engine::Component
{};

// The upward search starts at the object itself, which is why the leaf finds its own health of 3
// and not the root's 9. A disabled component is still found. What hides one from the parent and
// children searches is an inactive object, unless true is passed; GetComponent on the object
// itself ignores activity.
TEST_F(HierarchyTest, LookUpByNameTypeAndInterface)
{
    auto root = SceneObject::Create("Root");
    auto middle = SceneObject::Create("Middle", root);
    auto leaf = SceneObject::Create("Leaf", middle);
    leaf->AddComponent<Target>(3);
    middle->AddComponent<Marker>()->SetEnabled(false);
    root->AddComponent<Target>(9);

    EXPECT_EQ(root->FindChild("Middle/Leaf"), leaf);
    EXPECT_FALSE(root->FindChild("Middle/Nothing"));
    EXPECT_EQ(Scenes().FindObject("Leaf"), leaf);
    EXPECT_TRUE(middle->GetComponent<Marker>());
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), middle->GetComponent<Marker>());
    EXPECT_EQ(leaf->GetComponentInParent<IDamageable>()->Health(), 3);
    EXPECT_EQ(root->GetComponentsInChildren<IDamageable>().size(), 2u);

    middle->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<IDamageable>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<IDamageable>(true).size(), 2u);
    EXPECT_FALSE(leaf->GetComponentInParent<Marker>());
    EXPECT_TRUE(leaf->GetComponentInParent<Marker>(true));
    EXPECT_TRUE(leaf->GetComponent<IDamageable>());
    EXPECT_FALSE(leaf->GetComponent<Marker>());
}

// A view that points at a part of its own hierarchy, and at something outside it.
class Bar final : public Engine::Component
{
public:
    Handle<SceneObject> Fill;
    Handle<SceneObject> Camera;
    // Set by the clone's own Awake. The sample woke inside AddComponent, before its Fill was
    // assigned, so a value merely copied from it would be false.
    bool FillWasSetAtWake = false;

protected:
    // IsChildOf tells the clone's own part from the sample's: a Fill not yet remapped would be
    // set, but would belong to the other tree.
    void Awake() override { FillWasSetAtWake = Fill && Fill->IsChildOf(Owner()); }
    // Fill arrives as a copy of the sample's handle and is exchanged for its counterpart in the
    // clone. Camera is left alone because it lies outside the cloned tree and should stay shared.
    // A new handle to a part of the object's own tree needs a line here as well.
    void RemapReferences(const Engine::CloneMap& map) override { Fill = map.Remap(Fill); }
};

TEST_F(HierarchyTest, CloneCopiesAndRemapsItsOwnReferences)
{
    auto pool = SceneObject::Create("Pool");
    pool->Transform().SetLocalPosition({100, 0});
    auto sample = SceneObject::Create("Bar", pool);
    sample->Transform().SetLocalPosition({1, 2});
    auto fill = SceneObject::Create("Fill", sample);
    auto bar = sample->AddComponent<Bar>();
    bar->Fill = fill;
    bar->Camera = Scenes().MainCamera();

    auto other = SceneObject::Create("Other");
    // With true the copy keeps the sample's world position, 100 + 1 = 101, although its new parent
    // is at the origin. Without it, the local (1, 2) is kept instead, as the second clone shows.
    auto copy = SceneObject::Clone(sample, other, true);
    auto copiedBar = copy->GetComponent<Bar>();
    ASSERT_TRUE(copiedBar);
    EXPECT_NE(copiedBar, bar);
    EXPECT_NE(copy.InstanceId(), sample.InstanceId());
    EXPECT_EQ(copiedBar->Fill, copy->FindChild("Fill"));
    EXPECT_EQ(copiedBar->Camera, Scenes().MainCamera());
    EXPECT_TRUE(copiedBar->FillWasSetAtWake);
    ExpectNear(copy->Transform().Position(), {101, 2, 0});

    auto local = SceneObject::Clone(sample, other);
    ExpectNear(local->Transform().Position(), {1, 2, 0});
}

class NotCopyable final : public Engine::Component
{
public:
    // Has to be spelled out, since declaring any constructor, even a deleted one, stops the
    // language from supplying the default one that AddComponent needs.
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

TEST_F(HierarchyTest, ScenesLoadAdditivelyAndUnloadTheirObjects)
{
    Engine::LifetimeToken owner;
    Handle<SceneObject> stageObject;
    // Runs when the scene is loaded, not when it is registered, so stageObject stays empty until
    // LoadScene fills it through the captured reference.
    Scenes().RegisterScene("Battle", Engine::Callback<void(Engine::Scene&)>(owner, [&](Engine::Scene& scene) {
                               stageObject = scene.CreateObject("Board");
                               SceneObject::Create("Cell", stageObject);
                           }));
    auto& battle = Scenes().LoadScene("Battle");
    auto kept = battle.CreateObject("Music");
    kept->KeepAcrossLoads();
    EXPECT_EQ(Scenes().SceneCount(), 2u);
    EXPECT_EQ(stageObject->OwningScene(), &battle);
    EXPECT_THROW(Scenes().LoadScene("Battle"), Engine::InvalidOperationError);
    EXPECT_THROW(Scenes().LoadScene("Nowhere"), Engine::KeyNotFoundError);

    // Board is doomed with its scene, whereas Music was marked to be kept and moves to the boot
    // scene.
    Scenes().UnloadScene("Battle");
    EXPECT_EQ(Scenes().SceneCount(), 1u);
    EXPECT_TRUE(stageObject->IsDoomed());
    Frames(1);
    EXPECT_FALSE(stageObject);
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->OwningScene(), &Scenes().BootScene());
    EXPECT_TRUE(Scenes().MainCamera());
    EXPECT_THROW(Scenes().UnloadScene(Engine::SceneManager::BootSceneName), Engine::InvalidOperationError);

    // A component that cannot be copied may still be added; it is cloning the object that holds it
    // that throws.
    auto plain = SceneObject::Create("Plain");
    plain->AddComponent<NotCopyable>();
    EXPECT_THROW(SceneObject::Clone(plain), Engine::InvalidOperationError);
}

} // namespace
