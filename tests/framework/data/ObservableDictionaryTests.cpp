/*
 * Drives an observable dictionary, and a variant that mirrors a second store through conversions,
 * and checks the exact order in which observers hear of changes. Observers made through a
 * Subscriber append their name, the key, the old value, the new value and the update kind to a
 * log, which the tests compare after the operations. The kind prints as 0 for an addition, 1 for
 * an update and 2 for a removal, and a missing old or new int prints as 0. A ComputedField reading
 * the count shows when dependent values refresh relative to the observers.
 */
#include "framework/data/ObservableDictionary.h"

#include "engine/core/Error.h"
#include "framework/data/ComputedField.h"
#include "framework/data/ObservableResolverDictionary.h"
#include "framework/data/Pair.h"
#include "framework/data/Subscriber.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::DataExtensions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Subscriber;

using Kind = ObservableUpdateType;
using Flag = ObservableUpdateFlag;
using IntDictionary = ObservableDictionary<int, int>;

// The store is shared with the dictionary, so a test can inspect the entries directly. Declaration
// order matters: owner refers to log, dictionary takes store, and count reads dictionary through
// this, so the members must be built in this order and are destroyed in reverse.
struct DictionaryTest : ::testing::Test
{
    std::vector<std::string> log;
    Subscriber owner{log};
    std::shared_ptr<IntDictionary::Store> store = std::make_shared<IntDictionary::Store>();
    IntDictionary dictionary{store};
    ComputedField<int> count{[this] { return dictionary.Count(); }};

    // The log line is written before then runs, so a callback that throws or changes the observers
    // still leaves its own line.
    IntDictionary::Observer Observer(std::string name, std::function<void()> then = [] {})
    {
        return owner.Observer<const int&, const int&, const int&, Kind>(std::move(name), std::move(then));
    }

    void WatchCount() { count.Observe(owner.Observer<const int&, const int&>("Count")); }
};

TEST_F(DictionaryTest, TheFlagChoosesWhichObserversHear)
{
    dictionary.Observe(Observer("All"));
    dictionary.Observe(1, Observer("One"));
    dictionary.Observe(2, Observer("Two"));
    WatchCount();

    dictionary.Add(1, 10);
    EXPECT_THAT(log, ElementsAre("One:1,0,10,0", "Count:0,1")) << "per-key observers only, by default";

    // With Both, key observers come before the general ones, and the unchanged value 10 is still
    // announced. With UpdateOnly, "One" stays silent and only "All" hears. The computed count
    // refreshes under either flag.
    log.clear();
    dictionary.SetObservableUpdateFlag(Flag::Both);
    dictionary.SetItem(1, 10);
    dictionary.SetObservableUpdateFlag(Flag::UpdateOnly);
    dictionary.InvokeUpdate(1);
    EXPECT_THAT(log, ElementsAre("One:1,10,10,1", "All:1,10,10,1", "Count:1,1", "All:1,10,10,1", "Count:1,1"));

    // SetItem replaces existing entries only and must not insert key 3. Add is the opposite: a
    // second Add for key 1 throws and the stored 10 survives.
    EXPECT_THROW(dictionary.SetItem(3, 1), Engine::KeyNotFoundError);
    EXPECT_FALSE(store->contains(3));
    EXPECT_THROW(dictionary.Add(1, 11), Engine::DuplicateKeyError);
    EXPECT_EQ(dictionary[1], 10);
}

TEST_F(DictionaryTest, RemovalsGoFromTheLastObserverToTheFirstWithTheEntryGone)
{
    dictionary.SetObservableUpdateFlag(Flag::Both);
    dictionary.Add(1, 10);
    auto first = Observer("First");
    bool removing = true;
    dictionary.Observe(1, first);
    dictionary.Observe(1, Observer("Second"));
    // This callback also runs for the later Add, so removing states which answer is right: the key
    // must be absent during a removal and present during an addition. Dropping First here, before
    // the backward walk reaches it, keeps First out of the log.
    dictionary.Observe(1, Observer("Third", [&] {
                           EXPECT_NE(dictionary.ContainsKey(1), removing);
                           dictionary.StopObserving(first);
                       }));
    dictionary.Observe(Observer("All"));
    WatchCount();

    EXPECT_FALSE(dictionary.Remove(7));
    EXPECT_TRUE(dictionary.Remove(1));
    EXPECT_THAT(log, ElementsAre("Third:1,10,0,2", "Second:1,10,0,2", "All:1,10,0,2", "Count:1,0"));

    log.clear();
    removing = false;
    dictionary.Add(1, 5);
    EXPECT_THAT(log, ElementsAre("Second:1,0,5,0", "Third:1,0,5,0", "All:1,0,5,0", "Count:0,1"))
        << "a key's observers outlive its entry";
}

TEST_F(DictionaryTest, ClearTellsHeldKeysThenEveryEntryThenEmptiesThenRunsTheHooksOnce)
{
    dictionary.SetObservableUpdateFlag(Flag::Both);
    dictionary.Add(1, 10);
    dictionary.Add(2, 20);
    // The store must still hold both entries while observers are told. "Three" watches a key with
    // no entry, so the clear has nothing to report to it.
    dictionary.Observe(1, Observer("One", [&] { EXPECT_EQ(store->size(), 2u); }));
    dictionary.Observe(3, Observer("Three"));
    dictionary.Observe(Observer("All"));
    WatchCount();

    dictionary.Clear();
    EXPECT_THAT(log, ElementsAre("One:1,10,0,2", "All:1,10,0,2", "All:2,20,0,2", "Count:2,0"));

    // A clear of an empty dictionary has no entry to announce, yet the computed count is refreshed
    // from 0 to 0.
    log.clear();
    dictionary.Clear();
    EXPECT_THAT(log, ElementsAre("Count:0,0"));
}

TEST_F(DictionaryTest, BatchesAnnounceEveryEntryAsUpdatedAndAnEmptiedOneStillUpdatesComputedValues)
{
    dictionary.Observe(1, Observer("One"));
    dictionary.Observe(2, Observer("Two"));
    dictionary.Observe(3, Observer("Three"));
    WatchCount();
    {
        auto batch = dictionary.BeginBatch();
        dictionary.Add(1, 10);
        dictionary.Add(2, 20);
        dictionary.Add(3, 30);
        dictionary.Remove(2);
        EXPECT_THAT(log, IsEmpty());
    }
    // Key 2 was added and removed inside the batch, so nobody hears of it. The remaining keys come
    // as updates from 0, not as additions. The count refreshes after each announced entry but
    // already sees the final store, hence 0 to 2 and then 2 to 2.
    EXPECT_THAT(log, ElementsAre("One:1,0,10,1", "Count:0,2", "Three:3,0,30,1", "Count:2,2"));

    log.clear();
    {
        auto batch = dictionary.BeginBatch();
        dictionary.Clear();
    }
    EXPECT_THAT(log, ElementsAre("Count:2,0"));
}

TEST_F(DictionaryTest, InvokeObserveAndStopObserving)
{
    dictionary.Add(1, 10);
    auto twice = Observer("Twice");
    // Registering one observer twice yields two calls, both in a key's list and in the general
    // list.
    dictionary.Observe(1, twice);
    dictionary.Observe(1, twice);
    dictionary.Observe(twice);
    dictionary.Observe(twice);
    dictionary.SetObservableUpdateFlag(Flag::Both);
    // InvokeObserve notifies everyone concerned with key 1, not just the new observer, passing the
    // current 10 as both old and new value.
    dictionary.InvokeObserve(1, Observer("New"));
    EXPECT_THAT(
        log, ElementsAre("Twice:1,10,10,1", "Twice:1,10,10,1", "New:1,10,10,1", "Twice:1,10,10,1", "Twice:1,10,10,1"));

    log.clear();
    // One StopObserving call removes a single registration from the key's list and one from the
    // general list, so one "Twice" is left on each side of "New".
    dictionary.StopObserving(twice);
    dictionary.InvokeUpdate(1);
    EXPECT_THAT(log, ElementsAre("Twice:1,10,10,1", "New:1,10,10,1", "Twice:1,10,10,1"));

    log.clear();
    // Passing a key drops all observers of that key and leaves the general one in place.
    dictionary.StopObserving(1);
    dictionary.InvokeUpdate(1);
    EXPECT_THAT(log, ElementsAre("Twice:1,10,10,1"));

    EXPECT_THROW(dictionary.InvokeObserve(9, Observer("Late")), Engine::KeyNotFoundError);
    log.clear();
    dictionary.Add(9, 90);
    EXPECT_THAT(log, ElementsAre("Late:9,0,90,0", "Twice:9,0,90,0")) << "the observer stayed added";

    log.clear();
    dictionary.StopObservingAll();
    dictionary.InvokeUpdate(9);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(DictionaryTest, ReadsThatCountAndEntriesInInsertionOrder)
{
    // Reading the computed value before key 2 exists matters: the later true shows that a result
    // already computed as false is refreshed by the additions.
    ComputedField<bool> hasTwo{[this] { return dictionary.TryGetValue(2).has_value(); }};
    EXPECT_FALSE(hasTwo.Value());
    for (int key : {3, 1, 2})
        dictionary.Add(key, key * 10);
    EXPECT_TRUE(hasTwo.Value());

    std::vector<int> keys;
    for (const auto& [key, value] : dictionary)
        keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre(3, 1, 2));
    // The accessor hands out the store itself, not a copy, as the equal addresses show.
    EXPECT_EQ(&dictionary.ReadOnlyDictionary(), store.get());
    EXPECT_THROW((void)dictionary[7], Engine::KeyNotFoundError);
}

TEST(ObservableResolverDictionary, MirrorsItsOriginThroughTheConversions)
{
    std::vector<std::string> log;
    Subscriber owner{log};
    using Mirror = ObservableResolverDictionary<std::string, int, int, int>;
    auto origin = std::make_shared<Mirror::OriginStore>();
    origin->emplace(7, 1);
    bool clearing = false;
    // The two conversions undo each other: origin entry 7 with 1 becomes "7" with 100, and
    // dividing by 100 leads back. A pair that did not match would let changes made through the
    // mirror land on other origin entries.
    Mirror mirror{
        origin,
        [](const std::pair<int, int>& entry) {
            return std::pair<std::string, int>{std::to_string(entry.first), entry.second * 100};
        },
        [](const std::string& key, const int& value) { return std::pair<int, int>{std::stoi(key), value / 100}; }};
    mirror.Observe("8", owner.Observer<const std::string&, const int&, const int&, Kind>("Eight"));
    mirror.Observe("7", owner.Observer<const std::string&, const int&, const int&, Kind>("Seven", [&] {
        if (clearing)
            EXPECT_TRUE(origin->empty()) << "the origin changes first";
    }));
    EXPECT_EQ(mirror["7"], 100);
    EXPECT_THAT(log, IsEmpty());

    // Changes to the origin reach observers in converted form, so 2 and 3 are reported as 200 and
    // 300. In the other direction, "9" with 900 is stored in the origin as 9 with 9.
    mirror.AddOrigin(8, 2);
    mirror.UpdateOrigin(8, 3);
    mirror.Add("9", 900);
    EXPECT_EQ(mirror.GetOriginValue("9"), 9);
    EXPECT_FALSE(mirror.TryGetOriginValue("10").has_value());
    EXPECT_THROW((void)mirror.GetOriginValue("10"), Engine::KeyNotFoundError);
    EXPECT_FALSE(mirror.RemoveOrigin(5));
    EXPECT_TRUE(mirror.RemoveOrigin(8));
    EXPECT_TRUE(mirror.Remove("9"));
    EXPECT_THAT(log, ElementsAre("Eight:8,0,200,0", "Eight:8,200,300,1", "Eight:8,300,0,2"));
    EXPECT_EQ(origin->size(), 1u);

    mirror.SetItem("7", 500);
    EXPECT_EQ(origin->at(7), 1) << "SetItem changes the mirror alone";

    log.clear();
    clearing = true;
    mirror.Clear();
    clearing = false;
    // The old value is the mirror's own 500, not the 100 that the origin's entry would convert to.
    EXPECT_THAT(log, ElementsAre("Seven:7,500,0,2"));

    auto next = std::make_shared<Mirror::OriginStore>();
    next->emplace(8, 4);
    mirror.Rebind(
        next,
        [](const std::pair<int, int>& entry) {
            return std::pair<std::string, int>{std::to_string(entry.first), entry.second};
        },
        [](const std::string& key, const int& value) { return std::pair<int, int>{std::stoi(key), value}; });
    EXPECT_EQ(mirror["8"], 4);
    mirror.SetItem("8", 5);
    // The log gains nothing from Rebind itself. The observer of "8", registered before the clear,
    // survives both and hears the next SetItem.
    EXPECT_THAT(log, ElementsAre("Seven:7,500,0,2", "Eight:8,4,5,1"));
}

TEST(Pair, PrintsAsKeyAndValueInBrackets)
{
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((Pair<int, int>{3, 4}).ToString(), "[3,4]");
}

} // namespace
