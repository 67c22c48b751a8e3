/*
 * Changes a tree of scene objects step by step and, after each change, compares the physics
 * world's overlap answers with a direct calculation over every collider the fixture has listed.
 * The fixture keeps its bodies in the order their colliders joined, sweeps a grid of circle and
 * box queries across the board, and works out the expected names from each collider's current
 * centre and radius. Steps build on one another, so their order matters, as does moving a listed
 * body to the end when its collider joins again.
 */
#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Engine::CircleCollider;
using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;
using Names = std::vector<std::string>;

// The world keeps what each circle was worked out from and each parent's world matrix from one query to
// the next, and the tree keeps a box with room around each circle. Whatever it keeps, every query must
// find what a plain test of every collider's own circle finds, in the order the colliders joined.
class PlacementTest : public Testing::PhysicsTest
{
protected:
    // Nothing drops an entry when its object goes, so the lookups test the handle before reading
    // through it.
    struct Body
    {
        Handle<SceneObject> Object;
        Handle<CircleCollider> Collider;
    };

    // Adds to the end of the list, which matches the order of joining only if bodies are made one
    // after another through this method. The returned reference lasts until the list next grows or
    // loses an entry. An empty parent handle makes a body without a parent.
    Body& AddBody(const std::string& name, const Handle<SceneObject>& parent, Vector2 local, float radius,
                  Vector2 offset = {})
    {
        auto object = SceneObject::Create(name, parent);
        object->Transform().SetLocalPosition({local.X, local.Y, 0.0f});
        auto collider = object->AddComponent<CircleCollider>();
        collider->SetRadius(radius);
        collider->SetOffset(offset);
        _bodies.push_back({object, collider});
        return _bodies.back();
    }

    // The result of the search is used unchecked, so the name must belong to a listed body whose
    // object still exists. With equal names the first one wins, which is why a later body needs a
    // name of its own.
    Body& BodyNamed(const std::string& name)
    {
        return *std::find_if(_bodies.begin(), _bodies.end(),
                             [&](const Body& body) { return body.Object && body.Object->Name() == name; });
    }

    // A collider that joins anew goes to the end of the order.
    void Rejoined(const std::string& name)
    {
        const auto at = std::find_if(_bodies.begin(), _bodies.end(),
                                     [&](const Body& body) { return body.Object && body.Object->Name() == name; });
        // Copied out first, since the erase shifts the later entries down over this one.
        auto body = *at;
        _bodies.erase(at);
        _bodies.push_back(body);
    }

    // Circle and box queries over a grid across the board, each held to the plain test of every circle;
    // a collider within a hair of a query's edge may fall either way, so such a query is not counted.
    // Returns how many queries were held.
    int HoldEveryQuery(const std::string& step)
    {
        // From -9 to 9 in steps of 0.75 makes 25 points each way. The step is exact in binary, so
        // the sums do not drift and the last row and column are included: 25 * 25 points with two
        // shapes give 1250 queries a sweep.
        int held = 0;
        for (float y = -9.0f; y <= 9.0f; y += 0.75f)
        {
            for (float x = -9.0f; x <= 9.0f; x += 0.75f)
            {
                const Vector2 point{x, y};
                held += HoldCircle(point, 0.6f, step);
                held += HoldBox(point, {1.3f, 0.5f}, 35.0f, step);
            }
        }
        // This also covers bodies that ended up off the grid or whose nearby queries were left out
        // for lying on an edge. Other circles may cover the same point, so it looks for the one
        // name and does not compare the whole list.
        for (const auto& body : _bodies)
        {
            if (!Live(body))
                continue;
            // Its own centre finds it whatever the edges do.
            const auto names = NamesOf(World().OverlapCircle(body.Collider->WorldCenter(), 0.0f));
            EXPECT_NE(std::find(names.begin(), names.end(), body.Object->Name()), names.end())
                << step << ": " << body.Object->Name() << " at its own centre";
        }
        return held;
    }

private:
    // A circle that is not a number or endless is in no query.
    static bool Live(const Body& body)
    {
        // The handle has to be tested first, as the other two calls go through it. A doomed
        // collider counts as gone even while its handle is still set.
        if (!body.Collider || !body.Collider->IsActiveAndEnabled() || body.Collider->IsDoomed())
            return false;
        const auto center = body.Collider->WorldCenter();
        // A body that fails here is left out of the expected names, so a query that still reports
        // it fails the comparison.
        return std::isfinite(center.X) && std::isfinite(center.Y) && std::isfinite(body.Collider->WorldRadius());
    }

    // The gap function gives the distance from a point to the edge of the query shape, zero or
    // negative inside it. A false return means some circle was too close to call; the names are
    // then incomplete and must not be used.
    template <typename Gap>
    bool Expected(Gap gap, Names& names) const
    {
        for (const auto& body : _bodies)
        {
            if (!Live(body))
                continue;
            // With a query circle of radius 0.6 and a body of radius 0.3 whose centre is 0.8 away,
            // the gap is 0.2 and the distance -0.1, so the body is expected.
            const float distance = gap(body.Collider->WorldCenter()) - body.Collider->WorldRadius();
            // Rounding here and in the world need not agree to the last bit, so a single circle
            // this near the edge drops the whole query, not just its own name.
            if (std::abs(distance) < 1e-3f)
                return false;
            if (distance < 0.0f)
                names.push_back(body.Object->Name());
        }
        return true;
    }

    // Returns 1 if the query was compared and 0 if it was left out. A failed comparison still
    // counts as held, so the total measures coverage and not success.
    int HoldCircle(Vector2 center, float radius, const std::string& step)
    {
        Names expected;
        if (!Expected([&](Vector2 point) { return (point - center).Length() - radius; }, expected))
            return 0;
        EXPECT_EQ(NamesOf(World().OverlapCircle(center, radius)), expected)
            << step << ": circle at " << center.X << ", " << center.Y;
        return 1;
    }

    int HoldBox(Vector2 center, Vector2 size, float degrees, const std::string& step)
    {
        const float radians = degrees * 3.14159265f / 180.0f;
        const auto gap = [&](Vector2 point) {
            const auto relative = point - center;
            // Turns the point back by the box's angle into the box's own axes. For a box at 90
            // degrees, a point at (0, 1) from the centre becomes (1, 0), which lies along the
            // box's width.
            const Vector2 local{relative.X * std::cos(radians) + relative.Y * std::sin(radians),
                                -relative.X * std::sin(radians) + relative.Y * std::cos(radians)};
            // The size is the full width and height, hence the halves, and an axis on which the
            // point lies within the box adds nothing. For a 1.3 x 0.5 box, a local point (0.95,
            // 0.65) is outside by (0.3, 0.4), a gap of 0.5. Inside the box the gap is 0, so the
            // distance becomes minus the body's radius and still counts as an overlap.
            const Vector2 outside{std::max(std::abs(local.X) - size.X * 0.5f, 0.0f),
                                  std::max(std::abs(local.Y) - size.Y * 0.5f, 0.0f)};
            return outside.Length();
        };
        Names expected;
        if (!Expected(gap, expected))
            return 0;
        EXPECT_EQ(NamesOf(World().OverlapBox(center, size, degrees)), expected)
            << step << ": box at " << center.X << ", " << center.Y;
        return 1;
    }

    // In the order the colliders joined, which is the order in which results are compared.
    std::vector<Body> _bodies;
};

// Colliders under one shared parent, under nested, turned, unevenly scaled and mirrored ones, and under
// parents of their own, more of them than the world keeps matrices for; every change between queries
// is followed by a query over the whole board.
TEST_F(PlacementTest, EveryQueryAfterEveryChangeFindsWhatEachCircleSays)
{
    // Moving the holder carries every body made below except "alone", which has no parent. The
    // nested object hangs two levels down, so a change to the turned one must reach it as well.
    auto holder = SceneObject::Create("holder");
    auto crowd = SceneObject::Create("crowd", holder);
    auto turned = SceneObject::Create("turned", holder);
    turned->Transform().SetLocalPosition({-3.0f, 2.0f, 0.0f});
    turned->Transform().SetLocalRotation(30.0f);
    turned->Transform().SetLocalScale({1.5f, 0.75f});
    auto nested = SceneObject::Create("nested", turned);
    nested->Transform().SetLocalPosition({1.0f, -1.0f, 0.0f});
    // A turn inside an unevenly scaled parent skews the child's axes, so its world matrix is no
    // longer just a turn and a scale.
    nested->Transform().SetLocalRotation(-50.0f);
    auto mirrored = SceneObject::Create("mirrored", holder);
    mirrored->Transform().SetLocalPosition({3.0f, -2.0f, 0.0f});
    mirrored->Transform().SetLocalScale({-1.0f, 1.25f});

    for (int i = 0; i < 12; ++i)
        AddBody("crowd" + std::to_string(i), crowd,
                {-4.0f + 0.7f * static_cast<float>(i), -4.0f + 0.3f * static_cast<float>(i % 5)}, 0.3f);
    AddBody("turned0", turned, {0.5f, 0.5f}, 0.4f, {0.3f, 0.0f});
    AddBody("turned1", turned, {-1.0f, 0.2f}, 0.25f);
    AddBody("nested0", nested, {0.8f, 0.0f}, 0.35f, {0.0f, 0.4f});
    AddBody("mirrored0", mirrored, {1.0f, 0.5f}, 0.45f, {0.2f, 0.1f});
    AddBody("mirrored1", mirrored, {-0.5f, 1.5f}, 0.3f);
    AddBody("alone", {}, {6.0f, 6.0f}, 0.5f);
    std::vector<Handle<SceneObject>> own;
    for (int i = 0; i < 20; ++i)
    {
        own.push_back(SceneObject::Create("own" + std::to_string(i), holder));
        own.back()->Transform().SetLocalPosition(
            {-7.0f + 0.7f * static_cast<float>(i), 7.0f - 0.2f * static_cast<float>(i), 0.0f});
        own.back()->Transform().SetLocalRotation(18.0f * static_cast<float>(i));
        AddBody("ownbody" + std::to_string(i), own.back(), {0.3f, 0.0f}, 0.2f + 0.01f * static_cast<float>(i));
    }
    // Has no collider and no children, so moving it must leave every answer as it was.
    auto bystander = SceneObject::Create("bystander");

    struct Step
    {
        const char* What;
        std::function<void()> Change;
    };
    // Each step starts from what the earlier ones left behind, so moving or removing one changes
    // what the later ones test. The functions hold the locals above by reference and have to run
    // within this test.
    const std::vector<Step> steps{
        {"as made", [] {}},
        {"the holder moves", [&] { holder->Transform().SetPosition({0.6f, -0.4f, 0.0f}); }},
        {"the crowd steps a little",
         [&] {
             // Even-numbered bodies move about 0.05 here, and the odd-numbered ones move about 2.5
             // in the next step, so that a slight move and a long one are each asked about
             // separately.
             for (int i = 0; i < 12; i += 2)
             {
                 auto& transform = BodyNamed("crowd" + std::to_string(i)).Object->Transform();
                 transform.SetLocalPosition(transform.LocalPosition() + Engine::Vector3{0.05f, 0.02f, 0.0f});
             }
         }},
        {"the crowd steps far",
         [&] {
             for (int i = 1; i < 12; i += 2)
             {
                 auto& transform = BodyNamed("crowd" + std::to_string(i)).Object->Transform();
                 transform.SetLocalPosition(transform.LocalPosition() + Engine::Vector3{-1.3f, 2.1f, 0.0f});
             }
         }},
        {"the crowd's parent turns", [&] { crowd->Transform().SetLocalRotation(15.0f); }},
        {"the turned parent turns more", [&] { turned->Transform().SetLocalRotation(75.0f); }},
        {"the turned parent grows unevenly", [&] { turned->Transform().SetLocalScale({0.6f, 1.9f}); }},
        {"the nested parent moves", [&] { nested->Transform().SetLocalPosition({-0.5f, 1.5f, 0.0f}); }},
        {"the mirror flips back", [&] { mirrored->Transform().SetLocalScale({1.0f, -1.25f}); }},
        {"a body turns and grows",
         [&] {
             // This circle sits off its object's origin by (0.3, 0), so the body's own turn moves
             // the circle; one without an offset would stay where it was.
             auto& transform = BodyNamed("turned0").Object->Transform();
             transform.SetLocalRotation(120.0f);
             transform.SetLocalScale({2.0f, 0.5f});
         }},
        {"a body is set in the world",
         [&] { BodyNamed("nested0").Object->Transform().SetPosition({-1.0f, -6.0f, 0.0f}); }},
        {"a body takes another parent as it stands", [&] { BodyNamed("turned1").Object->SetParent(mirrored, true); }},
        {"a body takes another parent where it sits", [&] { BodyNamed("crowd3").Object->SetParent(nested, false); }},
        {"a body leaves its parent", [&] { BodyNamed("mirrored1").Object->SetParent({}, false); }},
        {"a collider is switched off", [&] { BodyNamed("crowd5").Collider->SetEnabled(false); }},
        {"it moves while off", [&] { BodyNamed("crowd5").Object->Transform().SetLocalPosition({2.0f, 2.0f, 0.0f}); }},
        {"it is switched on",
         [&] {
             BodyNamed("crowd5").Collider->SetEnabled(true);
             // Switching on makes the collider join anew, so the fixture's list has to follow or
             // the names would come out in a different order from the world's.
             Rejoined("crowd5");
         }},
        {"an object goes inactive", [&] { BodyNamed("crowd7").Object->SetActive(false); }},
        {"it comes back",
         [&] {
             BodyNamed("crowd7").Object->SetActive(true);
             // Making the object active again also joins its collider anew, even though the
             // collider itself was never switched off.
             Rejoined("crowd7");
         }},
        {"a circle grows and its offset moves",
         [&] {
             // These changes are made on the colliders alone; no transform moves, so they must be
             // noticed without one.
             BodyNamed("crowd8").Collider->SetRadius(0.9f);
             BodyNamed("crowd9").Collider->SetOffset({-0.6f, 0.3f});
         }},
        {"a circle shrinks", [&] { BodyNamed("crowd8").Collider->SetRadius(0.15f); }},
        {"something else moves", [&] { bystander->Transform().SetPosition({1.0f, 1.0f, 0.0f}); }},
        {"nothing moves", [] {}},
        {"the holder turns half round and mirrors",
         [&] {
             // Half a turn and a mirrored x together take (x, y) to (x, -y), so everything under
             // the holder is flipped top to bottom about its place.
             holder->Transform().SetLocalRotation(180.0f);
             holder->Transform().SetLocalScale({-1.0f, 1.0f});
         }},
        {"the parents of their own each turn",
         [&] {
             // The turn grows with the index, from none for the first parent to 133 degrees for
             // the last, so no two of these parents change alike.
             for (std::size_t i = 0; i < own.size(); ++i)
                 own[i]->Transform().SetLocalRotation(own[i]->Transform().LocalRotation() +
                                                      7.0f * static_cast<float>(i));
         }},
        {"a parent of its own is replaced by a new one",
         [&] {
             // No frame passes between the destroying and this step's queries; the next step ends
             // the frame, so the board is asked both before and after. The replacement's body
             // joins last and therefore belongs at the end of the list.
             own[4]->Destroy();
             own[4] = SceneObject::Create("own4again", holder);
             own[4]->Transform().SetLocalPosition({-2.0f, 3.0f, 0.0f});
             AddBody("ownbody4again", own[4], {0.3f, 0.0f}, 0.3f);
         }},
        {"the frame ends", [&] { Frames(1); }},
        {"the turned parent leaves the holder", [&] { turned->SetParent({}, true); }},
        {"the holder moves back",
         [&] {
             // The turned object left the holder in the step before, so its bodies must stay put
             // while the others go back.
             holder->Transform().SetLocalRotation(0.0f);
             holder->Transform().SetLocalScale({1.0f, 1.0f});
             holder->Transform().SetPosition({0.0f, 0.0f, 0.0f});
         }},
    };
    // Counts the compared queries. Each step can give 25 * 25 points * 2 shapes * 2 askings, or
    // 2500, and more than nine tenths of the total is demanded, so that the test cannot pass by
    // leaving most queries out.
    int held = 0;
    for (const auto& step : steps)
    {
        step.Change();
        held += HoldEveryQuery(step.What);
        // Asked again with nothing changed in between, the same.
        held += HoldEveryQuery(std::string(step.What) + ", asked again");
    }
    // Few queries fall on an edge: nearly every one was held.
    EXPECT_GT(held, static_cast<int>(steps.size()) * 2 * 2 * 25 * 25 * 9 / 10);
}

// A circle that leaves the numbers and comes back, through its own place or a grandparent's scale, and a
// body that moves onto a parent whose world matrix is the same to the bit as its own parent's, which then
// moves alone: whatever the world kept of the one parent must not stand for the other.
TEST_F(PlacementTest, CirclesOutOfTheNumbersAndTwinParentsAreFollowed)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float endless = std::numeric_limits<float>::infinity();
    auto holder = SceneObject::Create("holder");
    auto twinA = SceneObject::Create("twinA", holder);
    auto twinB = SceneObject::Create("twinB", holder);
    // Equal local values under the same holder give both twins the same world matrix, so only
    // their identity tells them apart.
    for (const auto& twin : {twinA, twinB})
    {
        twin->Transform().SetLocalPosition({1.0f, -1.0f, 0.0f});
        twin->Transform().SetLocalRotation(25.0f);
    }
    AddBody("wanderer", twinA, {0.5f, 0.5f}, 0.4f);
    AddBody("stayer", twinA, {-1.5f, 0.5f}, 0.3f);
    AddBody("other", twinB, {2.0f, 2.0f}, 0.35f);
    AddBody("lost", holder, {-4.0f, 3.0f}, 0.5f);
    // Stands apart from the holder, so a scale or place without a usable number reaches
    // "grandchild" alone and the other bodies must still be found.
    auto grand = SceneObject::Create("grand");
    auto middle = SceneObject::Create("middle", grand);
    AddBody("grandchild", middle, {3.0f, -4.0f}, 0.45f);

    struct Step
    {
        const char* What;
        std::function<void()> Change;
    };
    // The first change of parent keeps the local place, and the twins still coincide, so the
    // circle does not move at all. The next two steps then move one twin each, which shows whose
    // matrix the body is following.
    const std::vector<Step> steps{
        {"as made", [] {}},
        {"a body takes the twin parent where it sits", [&] { BodyNamed("wanderer").Object->SetParent(twinB, false); }},
        {"the twin it joined moves alone", [&] { twinB->Transform().SetLocalPosition({-2.0f, 4.0f, 0.0f}); }},
        {"the twin it left moves alone", [&] { twinA->Transform().SetLocalRotation(-60.0f); }},
        {"it goes back to the first twin, now elsewhere",
         [&] { BodyNamed("wanderer").Object->SetParent(twinA, false); }},
        {"a place that is not a number",
         [&] { BodyNamed("lost").Object->Transform().SetLocalPosition({notANumber, 3.0f, 0.0f}); }},
        {"and back", [&] { BodyNamed("lost").Object->Transform().SetLocalPosition({-4.0f, 3.0f, 0.0f}); }},
        {"a radius that is not a number", [&] { BodyNamed("lost").Collider->SetRadius(notANumber); }},
        {"and back", [&] { BodyNamed("lost").Collider->SetRadius(0.6f); }},
        {"a grandparent scaled without end", [&] { grand->Transform().SetLocalScale({endless, 1.0f}); }},
        {"and back", [&] { grand->Transform().SetLocalScale({1.0f, 1.0f}); }},
        {"a grandparent placed at no number", [&] { grand->Transform().SetLocalPosition({0.0f, notANumber, 0.0f}); }},
        {"and back elsewhere", [&] { grand->Transform().SetLocalPosition({-1.0f, 2.0f, 0.0f}); }},
    };
    int held = 0;
    for (const auto& step : steps)
    {
        step.Change();
        held += HoldEveryQuery(step.What);
    }
    // A body out of the numbers is only left off the expected names and its queries still count,
    // so each step can give 1250 and the bound stays at nine tenths.
    EXPECT_GT(held, static_cast<int>(steps.size()) * 2 * 25 * 25 * 9 / 10);
}

} // namespace
