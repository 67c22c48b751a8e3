/*
 * Checks which operations on an observable set are announced, and in what order observers and
 * computed values hear of them. Observers log their name, the element and the update kind, 0 for
 * an addition and 2 for a removal, and a ComputedField over the count marks when dependent values
 * refresh. Further tests cover batches, changes made while the set is being cleared or walked, and
 * custom hashing.
 */
#include "framework/data/ObservableHashSet.h"

#include "engine/core/Error.h"
#include "framework/data/ComputedField.h"
#include "framework/data/Subscriber.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::DataExtensions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Subscriber;
using ::testing::UnorderedElementsAre;

using Kind = ObservableUpdateType;
using IntSet = ObservableHashSet<int>;

struct HashSetTest : ::testing::Test
{
    std::vector<std::string> log;
    Subscriber owner{log};
    IntSet set;
    ComputedField<int> count{[this] { return set.Count(); }};

    IntSet::Observer Observer(std::string name, std::function<void()> then = [] {})
    {
        return owner.Observer<const int&, Kind>(std::move(name), std::move(then));
    }

    void WatchCount() { count.Observe(owner.Observer<const int&, const int&>("Count")); }
};

TEST_F(HashSetTest, AddAndRemoveTellEveryoneOnlyWhenTheSetChanges)
{
    WatchCount();
    set.Observe(Observer("A"));
    set.Observe(Observer("B"));

    EXPECT_TRUE(set.Add(4));
    EXPECT_FALSE(set.Add(4));
    EXPECT_FALSE(set.Remove(5));
    EXPECT_TRUE(set.Remove(4));

    // The refused duplicate and the missing 5 leave no lines. Removals are told in subscription
    // order, A before B, unlike in the list and dictionary.
    EXPECT_THAT(log, ElementsAre("A:4,0", "B:4,0", "Count:0,1", "A:4,2", "B:4,2", "Count:1,0"));
}

TEST_F(HashSetTest, ClearTellsEachElementToAllThenEmptiesThenRunsTheHooksOnce)
{
    set.Add(1);
    set.Add(2);
    WatchCount();
    set.Observe(Observer("A", [&] { EXPECT_EQ(set.Count(), 2) << "observers still see every element"; }));
    set.Observe(Observer("B"));
    log.clear();

    set.Clear();
    // The size is asserted first because the following lines index the log directly. The order of
    // the elements is left open, so B's expected lines are built from A's: "A:1,2" must be
    // followed by "B:1,2".
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].substr(0, 2), "A:");
    EXPECT_EQ(log[1], "B" + log[0].substr(1));
    EXPECT_EQ(log[3], "B" + log[2].substr(1));
    EXPECT_THAT(std::vector<std::string>({log[0], log[2]}), UnorderedElementsAre("A:1,2", "A:2,2"));
    EXPECT_EQ(log[4], "Count:2,0");

    log.clear();
    set.Clear();
    EXPECT_THAT(log, ElementsAre("Count:0,0"));
}

TEST_F(HashSetTest, ChangingTheSetWhileItIsClearedFailsAndLeavesItFull)
{
    set.Add(1);
    set.Add(2);
    // Adding 10 notifies this same observer again, but the second Add finds 10 present and returns
    // false, which ends the recursion.
    set.Observe(Observer("A", [&] { set.Add(10); }));
    EXPECT_THROW(set.Clear(), Engine::InvalidOperationError);
    // Both original elements and the 10 remain, because elements are only taken out after all
    // observers have been told.
    EXPECT_EQ(set.Count(), 3);
}

TEST_F(HashSetTest, BatchesReannounceWhatIsHeldAndAnEmptiedSetStillUpdatesComputedValues)
{
    WatchCount();
    set.Observe(Observer("A"));
    {
        auto batch = set.BeginBatch();
        set.Add(1);
        set.Add(2);
        set.Remove(1);
        EXPECT_THAT(log, IsEmpty());
    }
    // Element 1 came and went unseen. What is held at the end is announced as added, where the
    // dictionary and the list report an update.
    EXPECT_THAT(log, ElementsAre("A:2,0", "Count:0,1"));

    log.clear();
    {
        auto batch = set.BeginBatch();
    }
    EXPECT_THAT(log, ElementsAre("A:2,0", "Count:1,1")) << "an unchanged element is announced again";

    log.clear();
    {
        auto batch = set.BeginBatch();
        set.Clear();
    }
    EXPECT_THAT(log, ElementsAre("Count:1,0"));
    EXPECT_EQ(count.Value(), 0);
}

// Strings that compare equal must hash equal, so the text is lowered before hashing. The cast to
// unsigned char is needed because std::tolower is undefined for negative values other than EOF.
struct CaseBlindHash
{
    std::size_t operator()(const std::string& text) const
    {
        std::string lower;
        for (char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::hash<std::string>{}(lower);
    }
};

struct CaseBlindEqual
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        // The size check must come first: this form of std::equal takes no end for b and would
        // read past a shorter string.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
};

TEST(ObservableHashSet, ConstructionFromElementsOrWithAComparer)
{
    const std::vector<int> repeated{3, 3, 4, 1};
    ObservableHashSet<int> filled{repeated};
    EXPECT_EQ(filled.Count(), 3);
    const IObservableHashSetReader<int>& reader = filled;
    std::vector<int> walked(reader.begin(), reader.end());
    // Repeated elements collapse onto their first occurrence, so 3, 3, 4, 1 is walked as 3, 4, 1.
    EXPECT_THAT(walked, ElementsAre(3, 4, 1));
    EXPECT_THROW(
        {
            for (int element : reader)
                filled.Remove(element);
        },
        Engine::InvalidOperationError);
    // One removal took effect before the walk failed, leaving two of three elements.
    EXPECT_EQ(filled.Count(), 2);

    ObservableHashSet<std::string, CaseBlindHash, CaseBlindEqual> names{CaseBlindHash{}, CaseBlindEqual{}};
    EXPECT_TRUE(names.Add("Ark"));
    EXPECT_FALSE(names.Add("ARK"));
    EXPECT_TRUE(names.Contains("ark"));
}

} // namespace
