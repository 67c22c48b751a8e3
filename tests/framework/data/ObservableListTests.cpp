/*
 * Checks an observable list over a shared vector, and a variant that keeps a list of another
 * element type in step through conversions. Observers log their name, the index, the old value,
 * the new value and the update kind, with an empty string where there is no old or new value. The
 * logs show that additions and updates reach observers in subscription order and removals in
 * reverse, and that computed values are refreshed after them. Other tests change the observers
 * during a removal, end batches, use bad indexes and let a conversion fail partway.
 */
#include "framework/data/ObservableList.h"

#include "engine/core/Error.h"
#include "framework/data/ComputedField.h"
#include "framework/data/ObservableResolverList.h"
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
using StringList = ObservableList<std::string>;

// The list works on the very vector that items points to, so tests can look at the result or
// change it behind the list's back.
struct ListTest : ::testing::Test
{
    std::vector<std::string> log;
    Subscriber owner{log};
    std::shared_ptr<std::vector<std::string>> items = std::make_shared<std::vector<std::string>>();
    StringList list{items};

    StringList::Observer Observer(std::string name, std::function<void()> then = [] {})
    {
        return owner.Observer<std::int32_t, const std::string&, const std::string&, Kind>(std::move(name),
                                                                                          std::move(then));
    }

    // Counts how often the computed values that read the list are told.
    int HookCalls()
    {
        // The computed value is created on the first call, so "Count" lines start from there.
        // Tests call this early for that effect.
        if (!_counter)
        {
            _counter = std::make_unique<ComputedField<int>>([this] { return list.Count(); });
            _counter->Observe(owner.Observer<const int&, const int&>("Count", [this] { ++_hookCalls; }));
        }
        return _hookCalls;
    }

private:
    std::unique_ptr<ComputedField<int>> _counter;
    int _hookCalls = 0;
};

TEST_F(ListTest, AdditionsAndUpdatesGoForwardAndRemovalsBackward)
{
    HookCalls();
    list.Observe(Observer("A"));
    list.Observe(Observer("B"));

    list.Add("x");
    list.Add("y");
    list.Add("z");
    // Assigning an equal value is still announced as an update.
    list.SetItem(1, "y");
    list.RemoveAt(1);
    EXPECT_FALSE(list.Remove("missing"));
    // After y leaves index 1, z moves down into its place, so its removal reports index 1 and not
    // 2.
    EXPECT_TRUE(list.Remove("z"));

    EXPECT_THAT(log, ElementsAre("A:0,,x,0", "B:0,,x,0", "Count:0,1",   //
                                 "A:1,,y,0", "B:1,,y,0", "Count:1,2",   //
                                 "A:2,,z,0", "B:2,,z,0", "Count:2,3",   //
                                 "A:1,y,y,1", "B:1,y,y,1", "Count:3,3", //
                                 "B:1,y,,2", "A:1,y,,2", "Count:3,2",   //
                                 "B:1,z,,2", "A:1,z,,2", "Count:2,1"));
    EXPECT_THAT(*items, ElementsAre("x")) << "the list given is the one changed";
}

TEST_F(ListTest, ClearTellsEachObserverOfEveryElementFromASnapshotThenRunsTheHooksOnce)
{
    list.Add("x");
    list.Add("y");
    HookCalls();
    auto a = Observer("A");
    list.Observe(a);
    // B is told first and of both elements, so this callback runs twice. A still hears everything
    // and neither Late is called, because the clear works from the observers present when it
    // began.
    list.Observe(Observer("B", [&] {
        list.StopObserving(a);
        list.Observe(Observer("Late"));
    }));

    list.Clear();
    EXPECT_THAT(log, ElementsAre("B:0,x,,2", "B:1,y,,2", "A:0,x,,2", "A:1,y,,2", "Count:2,0"));
    EXPECT_TRUE(items->empty());

    log.clear();
    list.Clear();
    EXPECT_THAT(log, ElementsAre("Count:0,0")) << "an empty list runs the hooks all the same";
}

TEST_F(ListTest, RemovalsDuringARemovalNeitherSkipNorRepeat)
{
    for (const char* element : {"p", "q"})
        list.Add(element);
    log.clear();
    auto a = Observer("A");
    auto b = Observer("B");
    list.Observe(a);
    list.Observe(b);
    // C, called first, removes A from the front and so shifts B down a place. The backward walk
    // must still call B exactly once.
    list.Observe(Observer("C", [&] { list.StopObserving(a); }));
    list.RemoveAt(0);
    EXPECT_THAT(log, ElementsAre("C:0,p,,2", "B:0,p,,2"));

    log.clear();
    // The observers are now B, C, D, E. E removes B, then D removes everyone, so C is never
    // reached.
    list.Observe(Observer("D", [&] { list.StopObservingAll(); }));
    list.Observe(Observer("E", [&] { list.StopObserving(b); }));
    list.RemoveAt(0);
    EXPECT_THAT(log, ElementsAre("E:0,q,,2", "D:0,q,,2"));
}

TEST_F(ListTest, ABatchAnnouncesWhatIsHeldAtItsEndAsUpdated)
{
    HookCalls();
    list.Observe(Observer("A"));
    {
        auto batch = list.BeginBatch();
        list.Add("a");
        list.Add("b");
        list.RemoveAt(0);
        EXPECT_THAT(log, IsEmpty());
    }
    // Only b is left, now at index 0, and it is reported as an update with an empty old value.
    EXPECT_THAT(log, ElementsAre("A:0,,b,1", "Count:0,1"));
}

TEST_F(ListTest, ABatchThatEmptiesTheListStillUpdatesComputedValues)
{
    list.Add("a");
    list.Add("b");
    HookCalls();
    list.Observe(Observer("A"));
    log.clear();
    {
        auto batch = list.BeginBatch();
        list.Clear();
    }
    // No element remains to announce, so A stays silent and only the computed count moves from 2
    // to 0.
    EXPECT_THAT(log, ElementsAre("Count:2,0"));
}

TEST_F(ListTest, InvokeObserveAndIndexErrors)
{
    list.Add("e");
    list.Observe(Observer("A"));
    log.clear();
    // Everyone observing the list is told about index 0, the earlier A included, with "e" as both
    // old and new value.
    list.InvokeObserve(0, Observer("C"));
    EXPECT_THAT(log, ElementsAre("A:0,e,e,1", "C:0,e,e,1"));

    // The new observer is added before the index is checked, so D remains although the call
    // throws.
    EXPECT_THROW(list.InvokeObserve(5, Observer("D")), Engine::IndexOutOfRangeError);
    // Valid indexes run from 0 to Count() - 1, so 1 is already out of range for a single element,
    // and negative ones are rejected as well.
    EXPECT_THROW(list.SetItem(1, "f"), Engine::IndexOutOfRangeError);
    EXPECT_THROW(list.RemoveAt(-1), Engine::IndexOutOfRangeError);
    EXPECT_THROW((void)list[1], Engine::IndexOutOfRangeError);
    log.clear();
    list.InvokeUpdate(0);
    EXPECT_THAT(log, ElementsAre("A:0,e,e,1", "C:0,e,e,1", "D:0,e,e,1")) << "D stayed added";
}

TEST_F(ListTest, SharingCopyingAndWalking)
{
    std::vector<std::string> source{"a", "b"};
    // Built from a span, the list copies the elements, so the "c" pushed onto source later does
    // not show up.
    StringList copied{std::span<const std::string>(source)};
    source.push_back("c");
    EXPECT_EQ(copied.Count(), 2);
    auto snapshot = copied.ReadOnlyList();
    copied.Add("z");
    EXPECT_THAT(snapshot, ElementsAre("a", "b"));
    EXPECT_EQ(copied.IndexOf("z"), 2);
    EXPECT_TRUE(copied.Contains("a"));

    items->push_back("direct");
    EXPECT_THAT(log, IsEmpty()) << "changes made to the shared vector reach nobody";
    EXPECT_EQ(list[0], "direct");

    // A null vector is refused at construction, before any operation could use it.
    EXPECT_THROW(StringList(std::shared_ptr<std::vector<std::string>>()), Engine::ArgumentNullError);
    EXPECT_THROW(
        {
            for (const std::string& element : copied)
                if (element == "a")
                    copied.Add("more");
        },
        Engine::InvalidOperationError);
}

TEST(ObservableResolverList, KeepsTheOriginListInStep)
{
    std::vector<std::string> log;
    Subscriber owner{log};
    auto origin = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    // The first conversion goes from origin to list, the second from list to origin. Each is
    // needed, since changes can start on either side.
    ObservableResolverList<std::string, int> list{origin, [](const int& value) { return std::to_string(value); },
                                                  [](const std::string& value) { return std::stoi(value); }};
    list.Observe(owner.Observer<std::int32_t, const std::string&, const std::string&, Kind>("A"));
    EXPECT_THAT(list.ReadOnlyList(), ElementsAre("1", "2"));

    list.Add("3");
    list.AddOrigin(4);
    // The arguments are the new value and then the index: the 2 at index 1 becomes 20.
    list.UpdateOrigin(20, 1);
    // This takes the element 1, not an index, and finds it at position 0. That leaves 20, 3, 4, so
    // "3" is then removed at index 1.
    EXPECT_TRUE(list.RemoveOrigin(1));
    EXPECT_TRUE(list.Remove("3"));
    EXPECT_THAT(*origin, ElementsAre(20, 4));
    EXPECT_THAT(list.ReadOnlyList(), ElementsAre("20", "4"));
    EXPECT_THAT(log, ElementsAre("A:2,,3,0", "A:3,,4,0", "A:1,2,20,1", "A:0,1,,2", "A:1,3,,2"));

    list.SetItem(0, "99");
    EXPECT_THAT(list.OriginList(), ElementsAre(20, 4)) << "SetItem changes this list alone";

    EXPECT_FALSE(list.RemoveOrigin(77));
    EXPECT_THROW(list.RemoveAt(5), Engine::IndexOutOfRangeError);

    log.clear();
    list.Clear();
    EXPECT_TRUE(origin->empty());
    // The old value is the list's own "99", not the origin's 20, since the two were allowed to
    // differ above.
    EXPECT_THAT(log, ElementsAre("A:0,99,,2", "A:1,4,,2"));

    auto other = std::make_shared<std::vector<int>>(std::vector<int>{7});
    // Rebinding fills the list from the new vector without telling A, which stays subscribed. The
    // 7 becomes "#7", so "#8" lands at index 1, and the back conversion strips the "#" before
    // storing 8.
    list.Rebind(
        other, [](const int& value) { return "#" + std::to_string(value); },
        [](const std::string& value) { return std::stoi(value.substr(1)); });
    list.Add("#8");
    EXPECT_THAT(*other, ElementsAre(7, 8));
    EXPECT_THAT(log, ElementsAre("A:0,99,,2", "A:1,4,,2", "A:1,,#8,0"));
}

// The origin list changes before the conversion runs, so a conversion that fails leaves the origin
// changed and this list as it was.
TEST(ObservableResolverList, AFailingConversionLeavesTheOriginAlreadyChanged)
{
    auto origin = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    ObservableResolverList<std::string, int> list{origin,
                                                  [](const int& value) {
                                                      if (value < 0)
                                                          throw Engine::ArgumentError("negative");
                                                      return std::to_string(value);
                                                  },
                                                  [](const std::string& value) { return std::stoi(value); }};

    EXPECT_THROW(list.AddOrigin(-3), Engine::ArgumentError);
    EXPECT_THAT(*origin, ElementsAre(1, 2, -3));
    EXPECT_THROW(list.UpdateOrigin(-4, 0), Engine::ArgumentError);
    EXPECT_THAT(*origin, ElementsAre(-4, 2, -3));
    // The -3 has already left the origin when its conversion throws, so the list still holds "1"
    // and "2".
    EXPECT_THROW(list.RemoveOrigin(-3), Engine::ArgumentError);
    EXPECT_THAT(*origin, ElementsAre(-4, 2));
    EXPECT_THAT(list.ReadOnlyList(), ElementsAre("1", "2"));

    // Removing by an element of the origin list itself.
    EXPECT_TRUE(list.RemoveOrigin((*origin)[1]));
    EXPECT_THAT(*origin, ElementsAre(-4));
    EXPECT_THAT(list.ReadOnlyList(), ElementsAre("1"));
}

} // namespace
