#include "game/battle/skills/SkillFiringTestSupport.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

using namespace SkillFiringTesting;

TEST_F(SkillFiringTest, TargetRulesSkipTheMindControlledTheAirAndBreakTiesAsTold)
{
    const auto first = AddEnemy({5, 0});
    const auto second = AddEnemy({0, 5});
    const auto air = AddEnemy({1, 0}, 1000, true);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 5, false), second);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 5, true), air);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false, std::unordered_set<std::int32_t>{}),
              first);
    first->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
    EXPECT_FALSE(TargetSelector::IsTargetable(first, true, true));

    std::vector<Engine::Handle<EnemyFacade>> picked;
    TargetSelector::SelectRandomEnemies({}, spawner.Enemies, 10, 0, rng, picked, true);
    EXPECT_TRUE(picked.empty());
}

// A destroyed enemy left in the list is passed over by every rule, and equal distances and hit points
// fall to the list's order as each rule tells.
TEST_F(SkillFiringTest, TargetRulesPassOverTheDeadAndKeepTheirTieOrders)
{
    const auto dead = AddEnemy({0, 1}, 9000);
    const auto left = AddEnemy({-2, 0}, 500);
    const auto right = AddEnemy({2, 0}, 500);
    const auto top = AddEnemy({0, 2}, 500);
    const auto far = AddEnemy({0, -4}, 700);
    dead->Owner().Destroy();
    Engine::SceneManager::Current().DestroyDoomed();
    ASSERT_FALSE(dead);
    ASSERT_EQ(spawner.Enemies.size(), 5U);

    EXPECT_FALSE(TargetSelector::IsTargetable(dead, true, true));
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 10, {}, false, false), top);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, 10, top, false, false), right);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, {}, spawner.Enemies, 10, {}, false, false), left);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false,
                                                 std::unordered_set<std::int32_t>{left->InstanceId()}),
              right);
    EXPECT_EQ(TargetSelector::SelectHighestHpEnemy(spawner.Enemies, false, false), far);
    EXPECT_EQ(TargetSelector::SelectHighestHpEnemy({}, spawner.Enemies, 3, false, false), left);
    EXPECT_FALSE(TargetSelector::SelectNearestEnemy({0, 9}, spawner.Enemies, 1, false));

    std::vector<Engine::Handle<EnemyFacade>> picked;
    TargetSelector::SelectNearestDistinctEnemies({}, spawner.Enemies, 10, 3, picked, false);
    EXPECT_EQ(picked, (std::vector{left, right, top}));
    TargetSelector::SelectNearestDistinctEnemies({}, spawner.Enemies, 10, 9, picked, false);
    EXPECT_EQ(picked, (std::vector{left, right, top, far}));
    TargetSelector::SelectHighestHpDistinctEnemies({}, spawner.Enemies, 10, 2, picked, false);
    EXPECT_EQ(picked, (std::vector{far, left}));
    TargetSelector::SelectRandomEnemies({}, spawner.Enemies, 10, 9, rng, picked, false);
    EXPECT_EQ(picked, (std::vector{left, right, top, far}));

    // Every one has no neighbour within 1: the spot and the enemy go to the first, and to the nearest.
    const auto spot = TargetSelector::TrySelectDensestPosition({}, spawner.Enemies, 10, 1, false);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->X, -2);
    EXPECT_EQ(TargetSelector::SelectDensestEnemy({}, spawner.Enemies, 10, 1, false, false), left);
}

// An enemy nearer than the one a rule picks is passed over when the rule may not target it: one
// mind-controlled, one hidden from a rule that does not see stealth, one that has fallen but is still
// listed; a rule that sees stealth takes the hidden one first.
TEST_F(SkillFiringTest, TargetRulesPassOverNearerEnemiesTheyMayNotTarget)
{
    const auto fallen = AddEnemy({-0.5f, 0});
    const auto controlled = AddEnemy({1, 0});
    const auto hidden = AddEnemy({0, 1.5f});
    const auto target = AddEnemy({3, 0});
    const auto farther = AddEnemy({0, -4});
    fallen->Model()->IsAlive.SetValue(false);
    controlled->Model()->Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>());
    hidden->Model()->IsStealthed.SetValue(true);
    const auto& enemies = spawner.Enemies;

    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, enemies, 10, {}, false, false), target);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, {}, enemies, 10, {}, false, false), target);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, enemies, false, std::unordered_set<std::int32_t>{}), target);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, enemies, 10, {}, true, false), hidden);
    EXPECT_EQ(TargetSelector::SelectNearestEnemy({}, {}, enemies, 10, {}, true, false), hidden);
    std::vector<Engine::Handle<EnemyFacade>> picked;
    TargetSelector::SelectNearestDistinctEnemies({}, enemies, 10, 1, picked, false);
    EXPECT_EQ(picked, (std::vector{target}));
    TargetSelector::SelectNearestDistinctEnemies({}, enemies, 10, 5, picked, false);
    EXPECT_EQ(picked, (std::vector{target, farther}));
}

// The nearest, ranked, random and densest-spot rules over the places that the spawner keeps (the muzzle's
// aim, the patterns' nearest, nearest distinct, highest distinct and random targets, the snowball's spot)
// pick what their walks reading each enemy's place pick, ties included: on ties in every direction with the earliest
// ones untargetable, with one just past the nearest and at the range's edge, with an enemy whose object is gone, with
// none targetable or none at all, and in a ring crowd about the bunker, from the board's middle, its edge and beyond,
// with and without air, stealth and a range; and whether any targetable enemy stands in range is whether they pick
// anyone.
TEST_F(SkillFiringTest, TheRulesOverKeptPlacesPickWhatTheirWalksOverTheListPick)
{
    struct Case
    {
        const char* Name;
        std::vector<PlacedEnemy> Enemies;
    };
    std::vector<Case> cases{
        {"ties in every direction, the earliest hidden, controlled, fallen or in the air",
         {{{1, 0}, 1000, false, true},
          {{0, 1}, 1000, false, false, true},
          {{-1, 0}, 1000, false, false, false, true},
          {{0, -1}, 1000, true},
          {{0.6f, 0.8f}},
          {{-0.8f, 0.6f}},
          {{0.8f, -0.6f}},
          {{2, 0}}}},
        {"one just past the nearest", {{{3.2f, 0}}, {{3.2000005f, 0}}, {{-3.2f, 0.0001f}}, {{0, -3.2f}}}},
        // From the middle the second's square is a step less than the first's and its root the same.
        {"one nearer by its square but not by its root, listed after", {{{3, 0x1.000006p+0f}}, {{3, 0x1.000004p+0f}}}},
        {"none targetable", {{{1, 1}, 1000, true}, {{2, 2}, 1000, false, true}, {{-1, 0}, 1000, false, false, true}}},
        {"one, far off", {{{-30, 41}}}},
        {"a dozen nearer that may not be targeted, then two on a tie",
         {{{0.5f, 0}, 1000, true},
          {{0, 0.6f}, 1000, false, true},
          {{-0.7f, 0}, 1000, false, false, true},
          {{0, -0.8f}, 1000, false, false, false, true},
          {{0.9f, 0}, 1000, true},
          {{0, 1.0f}, 1000, false, true},
          {{-1.1f, 0}, 1000, false, false, true},
          {{0, -1.2f}, 1000, false, false, false, true},
          {{1.3f, 0}, 1000, true},
          {{0, 1.4f}, 1000, false, true},
          {{-1.5f, 0}, 1000, false, false, true},
          {{0, -1.6f}, 1000, false, false, false, true},
          {{0, 2.5f}},
          {{2.5f, 0}}}},
        // Nine, so that the least distance falls in more than one of the four running minima and in
        // the tail after them.
        {"ties across every fourth place and the tail, the earliest hidden",
         {{{5, 0}},
          {{0, 5}},
          {{4, 4}},
          {{2, 0}, 1000, false, true},
          {{6, 0}},
          {{0, -2}},
          {{-2, 0}},
          {{0, 2}, 1000, true},
          {{2, 0}}}},
        {"none at all", {}},
    };
    std::minstd_rand random(11);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> depth(2.5f, 4.0f);
    std::uniform_int_distribution<int> kind(0, 9);
    Case ring{"a ring crowd about the bunker", {}};
    for (int i = 0; i < 300; ++i)
    {
        const float angle = turn(random);
        const float away = i % 3 == 0 ? 2.5f : depth(random);
        ring.Enemies.push_back({{away * std::cos(angle), away * std::sin(angle)},
                                kind(random) == 0,
                                kind(random) == 1,
                                kind(random) == 2,
                                kind(random) == 3});
    }
    cases.push_back(ring);

    const std::unordered_set<std::int32_t> noExclusions;
    std::vector<Vector2> places;
    TargetSelector::EnemyList kept;
    TargetSelector::EnemyList walked;
    const auto expectSamePicks = [&](Vector2 origin) {
        const auto& enemies = spawner.Enemies;
        SCOPED_TRACE(testing::Message() << "from " << origin.X << ", " << origin.Y);
        // The voidlings' and the controlled enemies' search for a hostile enemy, on screen or anywhere.
        const float infinity = std::numeric_limits<float>::infinity();
        for (const auto onScreen :
             {Engine::Rect{-infinity, -infinity, infinity, infinity}, Engine::Rect{-1, -3.2f, 4.2f, 4.2f}})
            for (const float range : {1.0f, 3.2f, 1e6f, infinity})
                EXPECT_EQ(
                    EnemySpawnerService::FindNearestHostileEnemyInRange(origin, range, enemies, onScreen, &places),
                    EnemySpawnerService::FindNearestHostileEnemyInRange(origin, range, enemies, onScreen))
                    << "hostile, range " << range << ", screen from " << onScreen.X;
        for (const bool air : {false, true})
        {
            EXPECT_EQ(TargetSelector::SelectNearestEnemy(origin, enemies, air, noExclusions, &places),
                      TargetSelector::SelectNearestEnemy(origin, enemies, air, noExclusions));
            for (const float range : {1.0f, 3.2f, 1e6f})
            {
                const auto densest =
                    TargetSelector::TrySelectDensestPosition(origin, enemies, range, 1.5f, air, &places);
                const auto walkedDensest = TargetSelector::TrySelectDensestPosition(origin, enemies, range, 1.5f, air);
                ASSERT_EQ(densest.has_value(), walkedDensest.has_value()) << "range " << range;
                if (densest)
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(*densest), std::bit_cast<std::uint64_t>(*walkedDensest));
                // A firing that strikes only in range asks first whether the rules would pick anyone.
                const bool any = TargetSelector::AnyTargetableInRange(origin, enemies, range, air, &places);
                EXPECT_EQ(any, TargetSelector::AnyTargetableInRange(origin, enemies, range, air));
                EXPECT_EQ(any, static_cast<bool>(TargetSelector::SelectNearestEnemy(origin, enemies, range, air)))
                    << "range " << range;
                for (const bool stealth : {false, true})
                {
                    const auto exclude = enemies.empty() ? TargetSelector::Enemy{} : enemies.back();
                    EXPECT_EQ(
                        TargetSelector::SelectNearestEnemy(origin, enemies, range, exclude, stealth, air, &places),
                        TargetSelector::SelectNearestEnemy(origin, enemies, range, exclude, stealth, air));
                }
                for (const std::int32_t count : {1, 3, 40})
                {
                    TargetSelector::SelectNearestDistinctEnemies(origin, enemies, range, count, kept, air, &places);
                    TargetSelector::SelectNearestDistinctEnemies(origin, enemies, range, count, walked, air);
                    EXPECT_EQ(kept, walked) << "range " << range << ", count " << count;
                    EXPECT_EQ(any, !walked.empty()) << "range " << range << ", count " << count;
                    TargetSelector::SelectHighestHpDistinctEnemies(origin, enemies, range, count, kept, air, &places);
                    TargetSelector::SelectHighestHpDistinctEnemies(origin, enemies, range, count, walked, air);
                    EXPECT_EQ(kept, walked) << "highest, range " << range << ", count " << count;
                    EXPECT_EQ(any, !walked.empty()) << "highest, range " << range << ", count " << count;
                    Tavrik::Services::RngService keptRng{Tavrik::Services::RngService::CreateRngData(5)};
                    Tavrik::Services::RngService walkedRng{Tavrik::Services::RngService::CreateRngData(5)};
                    TargetSelector::SelectRandomEnemies(origin, enemies, range, count, keptRng, kept, air, &places);
                    TargetSelector::SelectRandomEnemies(origin, enemies, range, count, walkedRng, walked, air);
                    EXPECT_EQ(kept, walked) << "random, range " << range << ", count " << count;
                    EXPECT_EQ(keptRng.Range(0, 1000), walkedRng.Range(0, 1000)) << "the draws after";
                }
            }
        }
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        spawner.Enemies.clear();
        auto low = Vector2(1e9f, 1e9f);
        auto high = Vector2(-1e9f, -1e9f);
        for (const auto& placed : test.Enemies)
        {
            const auto enemy = Place(placed);
            low = Vector2::Min(low, enemy->Position());
            high = Vector2::Max(high, enemy->Position());
        }
        places.clear();
        for (const auto& enemy : spawner.Enemies)
            places.push_back(enemy->Position());
        for (const auto origin : {Vector2{}, Vector2{0.4f, -0.4f}, low, high, Vector2{low.X, high.Y} * 1.5f,
                                  Vector2{-50, 0}, Vector2{7, 60}})
            expectSamePicks(origin);
    }
    // The ring crowd is still listed. Nearest of all is one whose object is gone, kept as not a number
    // and passed over as the walk passes over it.
    const auto gone = AddEnemy({0.1f, 0.0f});
    places.push_back({std::numeric_limits<float>::quiet_NaN(), 0.0f});
    gone->Owner().Destroy();
    Engine::SceneManager::Current().DestroyDoomed();
    EXPECT_TRUE(TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false, noExclusions));
    expectSamePicks({});
    // The same places asked again after the nearest falls, hides or is taken over: what may be targeted is
    // read anew each time.
    const std::vector<std::function<void(EnemyModel&)>> changes{
        [](EnemyModel& model) { model.IsAlive.SetValue(false); },
        [](EnemyModel& model) { model.IsStealthed.SetValue(true); },
        [](EnemyModel& model) { model.Debuffs.Set(DebuffType::MindControl, std::make_shared<DebuffInstance>()); }};
    for (const auto& change : changes)
    {
        const auto nearest = TargetSelector::SelectNearestEnemy({}, spawner.Enemies, false, noExclusions, &places);
        ASSERT_TRUE(nearest);
        change(*nearest->Model());
        expectSamePicks({});
    }
}

// The pass that tells a rule whether any kept place is within its reach finds the least squared
// distance, worked out as the rules work it out, and the first place at it: on ties within the running
// minima, between them and with the tail, past places that are not a number or infinitely far, and over
// only the first places asked for.
TEST(TargetSelectorNearestPlace, FindsTheLeastDistanceAndItsFirstPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* Name;
        std::vector<Vector2> Places;
        std::size_t Count;
        bool Found;
        std::size_t Index;
    };
    const std::vector<Case> cases{
        {"none", {}, 0, false, 0},
        {"one", {{3, 4}}, 1, true, 0},
        {"a tie within one running minimum", {{9, 0}, {1, 0}, {9, 0}, {9, 0}, {9, 0}, {1, 0}}, 6, true, 1},
        {"a tie between two, the later lane first", {{9, 0}, {9, 0}, {9, 0}, {0, 1}, {9, 0}, {0, -1}}, 6, true, 3},
        {"the least in the tail", {{9, 0}, {9, 0}, {9, 0}, {9, 0}, {9, 0}, {8, 0}, {0.5f, 0}}, 7, true, 6},
        {"a tie with the tail", {{9, 0}, {9, 0}, {0, 2}, {9, 0}, {9, 0}, {-2, 0}}, 6, true, 2},
        {"not a number and infinitely far first", {{nan, 0}, {infinity, 0}, {0, nan}, {7, 7}, {nan, nan}}, 5, true, 3},
        {"only places not a number or infinitely far", {{nan, 0}, {infinity, 0}, {0, -infinity}}, 3, false, 0},
        {"a nearer one past the count", {{4, 0}, {3, 0}, {2, 0}, {9, 0}, {9, 0}, {1, 0}}, 5, true, 2},
    };
    for (const auto origin : {Vector2{}, Vector2{0.3f, -0.7f}})
        for (const auto& test : cases)
        {
            SCOPED_TRACE(testing::Message() << test.Name << ", from " << origin.X << ", " << origin.Y);
            const auto nearest = TargetSelector::FindNearestPlace(origin, test.Places, test.Count);
            auto least = infinity;
            for (std::size_t i = 0; i < test.Count; ++i)
                if (const auto distance = (origin - test.Places[i]).SqrLength(); distance < least)
                    least = distance;
            EXPECT_EQ(nearest.Found, test.Found);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(nearest.SqrDistance), std::bit_cast<std::uint32_t>(least));
            if (test.Found && origin == Vector2{})
                EXPECT_EQ(nearest.Index, test.Index);
            if (test.Found)
                EXPECT_EQ(std::bit_cast<std::uint32_t>((origin - test.Places[nearest.Index]).SqrLength()),
                          std::bit_cast<std::uint32_t>(least));
        }
}

// The rules keep each enemy's distance from a point asked twice with nothing moved between. Whatever
// they keep, each rule picks what it picks with nothing kept (asked first, after a move): at the range's
// edge, on ties between enemies hit in any order, with enemies it may not target, and after an enemy
// falls, hides, shows again, is freed from control or destroyed, when the list is reordered or shortened
// with nothing moved, and when an enemy moves.
TEST_F(SkillFiringTest, TargetRulesWithKeptDistancesPickWhatAWalkOverEveryEnemyPicks)
{
    struct Case
    {
        const char* Name;
        std::vector<PlacedEnemy> Enemies;
        Vector2 Origin;
        float Range;
    };
    const std::vector<Case> cases{
        {"on the edge and just past it", {{{4, 0}}, {{0, -4}}, {{4.0001f, 0}}, {{-3, 0}, 2000}, {{0, 4}}}, {}, 4},
        {"ties in every direction, the nearest hidden, controlled, fallen or in the air",
         {{{1, 0}, 500, false, true},
          {{0, 1}, 500, false, false, true},
          {{-1, 0}, 500, false, false, false, true},
          {{0, -1}, 500, true},
          {{2, 0}},
          {{0, 2}},
          {{-2, 0}},
          {{0, -2}, 1000, true}},
         {},
         3},
        {"a crowd around a point off the origin",
         {{{5, 5}}, {{5.5f, 5}}, {{6, 5}, 3000}, {{5, 6}}, {{9, 9}}, {{5, 5}}, {{4.5f, 5}, 3000}, {{-5, -5}}},
         {5, 5},
         1},
        {"nothing in range", {{{8, 0}}, {{0, 8}}}, {}, 2},
        {"none at all", {}, {}, 5},
    };

    auto bumper = Engine::SceneObject::Create("Bumper");
    auto moves = 0.0f;
    // Places something else anew: the next ask of any point is a first one.
    const auto moveSomethingElse = [&] { bumper->Transform().SetPosition({++moves, 0, 0}); };
    const auto name = [](const Engine::Handle<EnemyFacade>& enemy) {
        return enemy ? std::to_string(enemy->InstanceId()) : std::string("-");
    };
    const auto names = [&](const std::vector<Engine::Handle<EnemyFacade>>& enemies) {
        std::string text;
        for (const auto& enemy : enemies)
            text += name(enemy) + " ";
        return text;
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        spawner.Enemies.clear();
        for (const auto& placed : test.Enemies)
            Place(placed);
        const auto& enemies = spawner.Enemies;
        const auto origin = test.Origin;
        const auto range = test.Range;
        const auto first = enemies.empty() ? Engine::Handle<EnemyFacade>{} : enemies.front();
        // Every rule from the case's point, each asked twice; with `walk`, each ask comes after a move, so
        // that nothing kept can serve it.
        const auto picks = [&](bool walk) {
            std::vector<std::string> all;
            const auto twice = [&](const std::function<std::string()>& rule) {
                for (int ask = 0; ask < 2; ++ask)
                {
                    if (walk)
                        moveSomethingElse();
                    all.push_back(rule());
                }
            };
            std::vector<Engine::Handle<EnemyFacade>> picked;
            twice([&] { return name(TargetSelector::SelectNearestEnemy(origin, enemies, range, {}, false, false)); });
            twice([&] { return name(TargetSelector::SelectNearestEnemy(origin, enemies, range, first, true, true)); });
            twice([&] {
                return name(TargetSelector::SelectNearestEnemy(Vector2{9, 9}, origin, enemies, range, {}, true, false));
            });
            twice([&] {
                return name(
                    TargetSelector::SelectNearestEnemy(origin, enemies, true, std::unordered_set<std::int32_t>{2}));
            });
            twice([&] { return name(TargetSelector::SelectHighestHpEnemy(origin, enemies, range, false, true)); });
            twice([&] { return name(TargetSelector::SelectDensestEnemy(origin, enemies, range, 1.5f, true, false)); });
            twice([&] {
                const auto spot = TargetSelector::TrySelectDensestPosition(origin, enemies, range, 1.5f, true);
                return spot ? std::to_string(spot->X) + "," + std::to_string(spot->Y) : std::string("none");
            });
            twice([&] {
                TargetSelector::SelectNearestDistinctEnemies(origin, enemies, range, 3, picked, true);
                return names(picked);
            });
            twice([&] {
                TargetSelector::SelectHighestHpDistinctEnemies(origin, enemies, range, 2, picked, false);
                return names(picked);
            });
            twice([&] {
                Tavrik::Services::RngService draws{Tavrik::Services::RngService::CreateRngData(11)};
                TargetSelector::SelectRandomEnemies(origin, enemies, range, 2, draws, picked, true);
                return names(picked);
            });
            return all;
        };
        const auto expectSame = [](const std::vector<std::string>& kept, const std::vector<std::string>& walked) {
            ASSERT_EQ(kept.size(), walked.size());
            for (std::size_t i = 0; i < kept.size(); ++i)
                EXPECT_EQ(kept[i], walked[i]) << "ask " << i;
        };
        // The distances are kept with nothing moved, the change comes, and the rules are asked again.
        const auto expectSameAsAWalkAfter = [&](const char* change, const std::function<void()>& apply) {
            SCOPED_TRACE(change);
            const auto walkedBefore = picks(true);
            expectSame(picks(false), walkedBefore);
            apply();
            const auto kept = picks(false);
            expectSame(kept, picks(true));
        };

        expectSameAsAWalkAfter("nothing", [] {});
        if (enemies.empty())
            continue;
        expectSameAsAWalkAfter("one falls", [&] { enemies[enemies.size() / 2]->Model()->IsAlive.SetValue(false); });
        expectSameAsAWalkAfter("the first hides or shows", [&] {
            enemies.front()->Model()->IsStealthed.SetValue(!enemies.front()->Model()->IsStealthed.Value());
        });
        expectSameAsAWalkAfter("one is no longer controlled", [&] { enemies.back()->Model()->Debuffs.ClearAll(); });
        expectSameAsAWalkAfter("the first and last change places in the list",
                               [&] { std::swap(spawner.Enemies.front(), spawner.Enemies.back()); });
        expectSameAsAWalkAfter("one is destroyed", [&] {
            spawner.Enemies.back()->Owner().Destroy();
            Engine::SceneManager::Current().DestroyDoomed();
        });
        expectSameAsAWalkAfter("the list is shorter", [&] { spawner.Enemies.pop_back(); });
        // Moved onto the point, a targetable enemy is the nearest (the later one on a tie), whatever was
        // kept of its old place.
        const auto moved = spawner.Enemies.back();
        moved->Model()->IsAlive.SetValue(true);
        moved->Model()->IsStealthed.SetValue(false);
        moved->Model()->Debuffs.ClearAll();
        ASSERT_TRUE(TargetSelector::IsTargetable(moved, false, true));
        expectSameAsAWalkAfter("the last moves onto the point",
                               [&] { moved->Owner().Transform().SetPosition({origin.X, origin.Y, 0}); });
        EXPECT_EQ(TargetSelector::SelectNearestEnemy(origin, enemies, range, {}, false, true), moved);
    }
}

// The hit that every area of a skill deals to each enemy it covers.
TEST_F(SkillFiringTest, TheStandardHitDecidesItsBonusFirstAndRollsTheDebuffEvenWithoutDamage)
{
    struct Case
    {
        const char* Name;
        DebuffType Debuff;
        float Chance;
        float Draw;
        float Coefficient;
        Vector2 Enemy;
        // What the debuffs heard and the numbers shown.
        std::size_t Applied;
        std::int32_t Draws;
        std::vector<std::string> Shown;
    };
    const std::vector<Case> cases{
        {"a sure debuff draws nothing", DebuffType::Slow, 1, 0.9f, 1, {1, 0}, 1, 0, {"10/IceDamage"}},
        {"a draw equal to the chance applies", DebuffType::Slow, 0.5f, 0.5f, 1, {1, 0}, 1, 1, {"10/IceDamage"}},
        {"a draw above it does not", DebuffType::Slow, 0.5f, 0.6f, 1, {1, 0}, 0, 1, {"10/IceDamage"}},
        {"no damage, no number, yet the roll", DebuffType::Slow, 1, 0, 0, {1, 0}, 1, 0, {}},
        {"no debuff, no draw", DebuffType::None, 0.5f, 0, 1, {1, 0}, 0, 0, {"10/IceDamage"}},
        {"a push from the player's own spot has no direction",
         DebuffType::Knockback,
         1,
         0,
         1,
         {0, 0},
         1,
         0,
         {"10/IceDamage"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        spawner.Enemies.clear();
        const auto enemy = AddEnemy(test.Enemy);
        auto row = Row(201, AttackPattern::SlowProjectile);
        row.DebuffType = test.Debuff;
        row.DebuffChance = test.Chance;
        row.DebuffValue = 2;
        row.DebuffDuration = 3;
        ::Testing::FixedRng draws;
        draws.Fraction = test.Draw;
        SkillTesting::RecordingDebuffs debuffs;
        Testing::RecordingTexts texts;
        auto context = Context(row, 1, 2);
        context.SkillDamageCoefficient = test.Coefficient;
        context.RngService = &draws;
        context.DebuffService = &debuffs;
        context.DamageTextService = &texts;
        AoEDamageHelper::ApplyCircleAoE({0, 0}, 2, context);
        ASSERT_EQ(debuffs.Calls.size(), test.Applied);
        EXPECT_EQ(draws.Draws, test.Draws);
        EXPECT_EQ(texts.Shown, test.Shown);
        if (test.Applied > 0)
        {
            EXPECT_EQ(debuffs.Calls[0].Type, test.Debuff);
            EXPECT_FLOAT_EQ(debuffs.Calls[0].Duration, 3);
            EXPECT_FLOAT_EQ(debuffs.Calls[0].Value, 2);
            EXPECT_EQ(debuffs.Calls[0].Direction, Vector2::Zero());
        }
        enemy->Owner().Destroy();
    }

    // The bonus against a debuff holds for an enemy that had it when hit, even when the hit takes it away.
    spawner.Enemies.clear();
    const auto slowed = AddEnemy({1, 0});
    slowed->Model()->Debuffs.Set(DebuffType::Slow, std::make_shared<DebuffInstance>());
    auto row = Row(201, AttackPattern::SlowProjectile);
    row.BonusVsDebuff = true;
    row.BonusDebuffTarget = DebuffType::Slow;
    Testing::RecordingTexts texts;
    auto context = Context(row, 1, 2);
    context.DamageTextService = &texts;
    combat.OnHit = [&slowed] { slowed->Model()->Debuffs.Clear(DebuffType::Slow); };
    AoEDamageHelper::ApplyCircleAoE({0, 0}, 2, context);
    EXPECT_EQ(texts.Shown, (std::vector<std::string>{"10/CriticalDamage"}));
}

// Two pairs with one neighbour each: the spot goes to the pair listed first, the enemy to the nearer pair.
TEST_F(SkillFiringTest, TheDensestSpotBreaksTiesByListOrderAndTheDensestEnemyByDistance)
{
    const auto far = AddEnemy({6, 0});
    AddEnemy({6.5f, 0});
    const auto near = AddEnemy({0, 3});
    AddEnemy({0, 3.5f});
    const auto spot = TargetSelector::TrySelectDensestPosition({}, spawner.Enemies, 10, 1, false);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->X, far->Position().X);
    EXPECT_EQ(TargetSelector::SelectDensestEnemy({}, spawner.Enemies, 10, 1, false, false), near);
    EXPECT_FALSE(TargetSelector::TrySelectDensestPosition({}, spawner.Enemies, 2, 1, false));
}

// One pattern serves both straight values and is listed for each; a value registered again is replaced in
// place, and a purge target is listed once.
TEST_F(SkillFiringTest, TheRegistryListsAPatternPerValueAndEachPurgeTargetOnce)
{
    PrefabPoolRegistry<ProjectileFacade> pool;
    auto straight = std::make_shared<StraightProjectilePattern>();
    auto orbit = std::make_shared<OrbitProjectilePattern>(pool);
    auto strike = std::make_shared<InstantStrikePattern>();
    AttackPatternRegistry registry(4);
    registry.Register(AttackPattern::SlowProjectile, straight);
    registry.Register(AttackPattern::OrbitProjectile, orbit);
    registry.Register(AttackPattern::FastProjectile, straight);
    registry.Register(AttackPattern::OrbitProjectile, orbit);
    registry.Register(AttackPattern::SlowProjectile, strike);
    EXPECT_EQ(registry.Patterns(), (std::vector<IAttackPattern*>{strike.get(), orbit.get(), straight.get()}));
    EXPECT_EQ(registry.TryGet(AttackPattern::FastProjectile), straight.get());
    EXPECT_EQ(registry.TryGet(AttackPattern::Mine), nullptr);
    ASSERT_EQ(registry.LaunchedPurgeTargets().size(), 1u);
    EXPECT_EQ(registry.LaunchedPurgeTargets()[0], orbit.get());
}

TEST_F(SkillFiringTest, ExtraStraightShotsAtOneTargetLeaveFromBesideTheAimLine)
{
    AddEnemy({0, 4});
    StraightProjectilePattern pattern;
    ASSERT_TRUE(pattern.Execute(Context(Row(201, AttackPattern::SlowProjectile), 3, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 3u);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].SpawnPosition.X, 0);
    for (std::size_t i : {1u, 2u})
    {
        EXPECT_NEAR(projectiles.Spawned[i].SpawnPosition.X, -0.18f, 1e-5f);
        EXPECT_NEAR(projectiles.Spawned[i].Direction.X, 0.18f / std::sqrt(0.18f * 0.18f + 16), 1e-4f);
    }
}

TEST_F(SkillFiringTest, ProjectilePatternsShapeTheirShots)
{
    const auto near = AddEnemy({0, 4.5f});
    HomingProjectilePattern homing;
    ASSERT_TRUE(homing.Execute(Context(Row(101, AttackPattern::HomingProjectile), 2, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 2u);
    EXPECT_NEAR(projectiles.Spawned[0].Direction.X, std::sin(45 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(projectiles.Spawned[1].Direction.X, -std::sin(45 * 3.14159265f / 180), 1e-4f);
    EXPECT_EQ(projectiles.Spawned[1].TargetInstanceId, near->InstanceId());

    projectiles.Spawned.clear();
    auto arcRow = Row(103, AttackPattern::ArcSplitProjectile);
    arcRow.ProjectileSpeed = 3;
    ArcSplitProjectilePattern arc;
    ASSERT_TRUE(arc.Execute(Context(arcRow, 1, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 1u);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].Speed, 5);
    EXPECT_EQ(projectiles.Spawned[0].SplitCount, 3);

    projectiles.Spawned.clear();
    auto chainRow = Row(303, AttackPattern::ChainProjectile);
    chainRow.ChainCount = 3;
    chainRow.BaseRange = 6;
    ChainProjectilePattern chain;
    ASSERT_TRUE(chain.Execute(Context(chainRow, 0, 7)));
    ASSERT_EQ(projectiles.Spawned.size(), 1u);
    EXPECT_EQ(projectiles.Spawned[0].ChainCount, 3);
    EXPECT_FLOAT_EQ(projectiles.Spawned[0].ChainRange, 6);

    EXPECT_FALSE(homing.Execute(Context(Row(101, AttackPattern::HomingProjectile), 1, 2)));
}

TEST_F(SkillFiringTest, AreaPatternsHitWhatTheirShapeCovers)
{
    const auto inside = AddEnemy({0, 2});
    const auto behind = AddEnemy({0, -3});
    ConeFirePattern cone;
    auto coneRow = Row(104, AttackPattern::ConeFire);
    coneRow.FanAngle = 90;
    ASSERT_TRUE(cone.Execute(Context(coneRow, 1, 4)));
    ASSERT_EQ(combat.Hits.size(), 1u);
    EXPECT_EQ(combat.Hits[0].InstanceId, inside->InstanceId());
    // Half way to the cone's edge: the coefficient times 1.
    EXPECT_FLOAT_EQ(combat.Hits[0].Coefficient, 1.0f);

    combat.Hits.clear();
    MeleeRectAoEPattern melee;
    ASSERT_TRUE(melee.Execute(Context(Row(202, AttackPattern::MeleeRectAoE), 3, 2.5f)));
    EXPECT_EQ(combat.Hits.size(), 3u);

    combat.Hits.clear();
    InstantStrikePattern strike;
    ASSERT_TRUE(strike.Execute(Context(Row(301, AttackPattern::InstantStrike), 1, 6)));
    ASSERT_EQ(combat.Hits.size(), 1u);
    (void)behind;
}

// A pattern that says it strikes only a targetable enemy in its range is not prepared while none
// stands there: its firing would fail then, with nothing spawned, hit or drawn, as each does here.
TEST_F(SkillFiringTest, APatternThatStrikesOnlyInRangeFailsAndDrawsNothingWithNoOneThere)
{
    struct Layout
    {
        const char* Name;
        std::vector<PlacedEnemy> Enemies;
    };
    const std::vector<Layout> layouts = {
        {"none at all", {}},
        {"one just past the range", {{.At = {0, 4.01f}}}},
        {"in range but in the air", {{.At = {0, 2}, .Air = true}}},
        {"in range but hidden", {{.At = {0, 2}, .Hidden = true}}},
        {"in range but controlled", {{.At = {0, 2}, .Controlled = true}}},
        {"in range but fallen", {{.At = {0, 2}, .Fallen = true}}},
    };
    StraightProjectilePattern straight;
    HomingProjectilePattern homing;
    ArcSplitProjectilePattern arc;
    ChainProjectilePattern chain;
    ConeFirePattern cone;
    MeleeRectAoEPattern melee;
    InstantStrikePattern strike;
    MultiTargetProjectilePattern multi;
    SnowballZonePattern snowball;
    const std::vector<std::pair<IAttackPattern*, AttackPattern>> patterns = {
        {&straight, AttackPattern::SlowProjectile}, {&homing, AttackPattern::HomingProjectile},
        {&arc, AttackPattern::ArcSplitProjectile},  {&chain, AttackPattern::ChainProjectile},
        {&cone, AttackPattern::ConeFire},           {&melee, AttackPattern::MeleeRectAoE},
        {&strike, AttackPattern::InstantStrike},    {&multi, AttackPattern::MultiTargetProjectile},
        {&snowball, AttackPattern::SnowballZone},
    };
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.Name);
        spawner.Enemies.clear();
        for (const auto& placed : layout.Enemies)
            Place(placed);
        for (const auto& [pattern, kind] : patterns)
        {
            SCOPED_TRACE(static_cast<int>(kind));
            ASSERT_TRUE(pattern->StrikesOnlyInRange());
            auto row = Row(201, kind);
            row.TickInterval = 1;
            auto context = Context(row, 2, 4);
            context.ResearchBonus.RapidFireEvery = 1;
            context.ResearchBonus.RapidFireCount = 2;
            ASSERT_FALSE(TargetSelector::AnyTargetableInRange(context.PlayerPosition, context.EnemyViews(),
                                                              context.FinalRange, context.CanAttackAir));
            const auto draw = rng.PeekRange(0, 1 << 30);
            for (int firing = 0; firing < 2; ++firing)
                EXPECT_FALSE(pattern->Execute(context));
            EXPECT_EQ(rng.PeekRange(0, 1 << 30), draw);
            EXPECT_TRUE(projectiles.Spawned.empty());
            EXPECT_TRUE(combat.Hits.empty());
        }
    }
    // And one standing in range is struck.
    spawner.Enemies.clear();
    AddEnemy({0, 2});
    EXPECT_TRUE(straight.Execute(Context(Row(201, AttackPattern::SlowProjectile), 1, 4)));
}

TEST_F(SkillFiringTest, TheStandingCirclePulsesOnItsCooldownFromTheFirstUpdate)
{
    AddEnemy({1, 0});
    PrefabPoolRegistry<CircleAreaVfxFacade> pool;
    BaseCenteredCircleAoEPattern circle(pool);
    auto row = Row(203, AttackPattern::BaseCenteredCircleAoE);
    row.BaseCooldown = 0.05f;
    row.AreaEffectAddressable = "missing";
    const auto context = Context(row, 1, 3);
    circle.ActivatePersistent(context);
    EXPECT_FALSE(circle.HasView());
    circle.UpdatePersistent(context, 0.01f);
    EXPECT_EQ(combat.Hits.size(), 1u);
    circle.UpdatePersistent(context, 0.05f);
    EXPECT_EQ(combat.Hits.size(), 1u);
    circle.UpdatePersistent(context, 0.05f);
    EXPECT_EQ(combat.Hits.size(), 2u);

    auto still = Context(row, 1, 0);
    circle.UpdatePersistent(still, 1);
    EXPECT_EQ(combat.Hits.size(), 2u);

    // A research blast that ends the stage switches the circle off; the pulse due in that frame stays away.
    combat.Hits.clear();
    auto blasting = Context(row, 1, 3);
    blasting.ResearchBonus.PeriodicBlastInterval = 0.1f;
    circle.ActivatePersistent(blasting);
    combat.OnHit = [&circle] { circle.DeactivatePersistent(); };
    circle.UpdatePersistent(blasting, 0.1f);
    EXPECT_EQ(combat.Hits.size(), 1u);
}

TEST_F(SkillFiringTest, ABurstFiresItsShotsOverItsDurationAndStopsWithItsSkill)
{
    AddEnemy({0, 3});
    MultiTargetProjectilePattern pattern;
    auto context = Context(Row(205, AttackPattern::MultiTargetProjectile), 1, 8);
    context.ResearchBonus.RapidFireEvery = 1;
    context.ResearchBonus.RapidFireCount = 4;
    context.ResearchBonus.RapidFireDuration = 1;
    ASSERT_TRUE(pattern.Execute(context));
    EXPECT_EQ(projectiles.Spawned.size(), 1u);
    ASSERT_TRUE(pattern.Execute(context));
    EXPECT_EQ(projectiles.Spawned.size(), 2u);
    pattern.Tick(0.25f);
    EXPECT_EQ(projectiles.Spawned.size(), 3u);
    pattern.RemoveSkillPending(context.SkillId);
    pattern.Tick(1);
    EXPECT_EQ(projectiles.Spawned.size(), 3u);
}

} // namespace
} // namespace Quellmark
