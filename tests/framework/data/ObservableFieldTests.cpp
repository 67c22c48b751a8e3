/*
 * Checks how a single observable value notifies its observers, how batches hold those
 * notifications back, and how a resolver field works through a getter and a setter. Observers
 * owned by Subscribers log their name, the old value and the new value, and may then run a
 * callback that throws, changes the observer list or assigns again. The expected logs pin down the
 * call order, what a failure leaves behind, and which value counts as the old one. Batches suspend
 * the fields added to them and announce each one when they end, either through Dispose or in their
 * destructor.
 */
#include "framework/data/ObservableField.h"

#include "engine/core/Error.h"
#include "framework/data/ComputedField.h"
#include "framework/data/ObservableResolverField.h"
#include "framework/data/Subscriber.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::DataExtensions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Subscriber;

using IntObserver = IObservableFieldReader<int>::Observer;

// Two subscribers share one log, so tests can end or remove the observers of one owner and see
// that those of the other remain.
struct FieldTest : ::testing::Test
{
    std::vector<std::string> log;
    Subscriber a{log};
    Subscriber b{log};

    IntObserver Observer(Subscriber& owner, std::string name, std::function<void()> then = [] {})
    {
        return owner.Observer<const int&, const int&>(std::move(name), std::move(then));
    }
};

TEST_F(FieldTest, EveryAssignmentNotifiesInSubscriptionOrderEvenWithTheSameValue)
{
    ObservableField<int> field{5};
    field.Observe(Observer(a, "A"));
    field.Observe(Observer(b, "B"));

    field.SetValue(5);
    field.SetValue(7);
    // InvokeUpdate assigns nothing and passes the current 7 as both old and new value.
    field.InvokeUpdate();

    EXPECT_THAT(log, ElementsAre("A:5,5", "B:5,5", "A:5,7", "B:5,7", "A:7,7", "B:7,7"));
    EXPECT_EQ(static_cast<int>(field), 7);
}

TEST_F(FieldTest, InvokeObserveCallsTheNewObserverAtOnceWithTheCurrentValueTwice)
{
    ObservableField<int> field{5};
    field.InvokeObserve(Observer(a, "A"));
    field.SetValue(7);

    EXPECT_THAT(log, ElementsAre("A:5,5", "A:5,7"));

    // The first call comes before the observer is added, so an exception leaves the list
    // unchanged. The dictionary and list tests expect the reverse for a missing key or index:
    // there the observer stays added.
    auto failing = a.Observer<const int&, const int&>("F", [] { throw std::runtime_error("no"); });
    EXPECT_THROW(field.InvokeObserve(failing), std::runtime_error);
    log.clear();
    field.SetValue(8);
    EXPECT_THAT(log, ElementsAre("A:7,8")) << "an observer whose first call fails is not added";
}

TEST_F(FieldTest, RebindChangesTheValueSilently)
{
    ObservableField<int> field{1};
    field.Observe(Observer(a, "A"));
    // The rebound 4 becomes the old value of the next notification although nobody was told of it.
    field.Rebind(4);
    EXPECT_THAT(log, IsEmpty());
    field.SetValue(6);
    EXPECT_THAT(log, ElementsAre("A:4,6"));
}

TEST_F(FieldTest, ObserversChangingTheListDuringANotification)
{
    ObservableField<int> field{0};
    Subscriber c{log};
    IntObserver late = Observer(c, "Late");
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished observer in order to remove it.
    IntObserver self;
    self = Observer(a, "Self", [&] { field.StopObserving(self); });
    field.Observe(Observer(b, "Adder", [&] {
        // Without this condition the second assignment would register Late again.
        if (field.Value() == 1)
            field.Observe(late);
    }));
    field.Observe(self);
    field.Observe(Observer(b, "After"));

    // The one added is called in the same pass; the one after an observer that left is skipped.
    field.SetValue(1);
    EXPECT_THAT(log, ElementsAre("Adder:0,1", "Self:0,1", "Late:0,1"));

    log.clear();
    field.SetValue(2);
    EXPECT_THAT(log, ElementsAre("Adder:1,2", "After:1,2", "Late:1,2"));
}

TEST_F(FieldTest, DuplicatesAndRemovalBySubscriber)
{
    ObservableField<int> field{0};
    IntObserver a1 = Observer(a, "A1");
    field.Observe(a1);
    field.Observe(Observer(b, "B"));
    field.Observe(a1);
    field.Observe(Observer(a, "A2"));
    field.SetValue(1);
    EXPECT_THAT(log, ElementsAre("A1:0,1", "B:0,1", "A1:0,1", "A2:0,1"));

    log.clear();
    // Only the first of the two registrations goes, so the remaining A1 is called after B.
    field.StopObserving(a1);
    field.SetValue(2);
    EXPECT_THAT(log, ElementsAre("B:1,2", "A1:1,2", "A2:1,2"));

    log.clear();
    // Removal by owner takes out both A1 and A2, which are different observers with the same
    // subscriber.
    field.StopObservingAll(&a);
    field.SetValue(3);
    EXPECT_THAT(log, ElementsAre("B:2,3"));
}

TEST_F(FieldTest, StopObservingAllWithoutSubscriberLeavesComputedValuesFollowing)
{
    ObservableField<int> field{2};
    ComputedField<int> doubled{[&] { return field.Value() * 2; }};
    doubled.Observe(Observer(b, "Doubled"));
    field.Observe(Observer(a, "A"));

    // The link that keeps doubled up to date is not an ordinary observer: A is gone, yet doubled
    // still moves from 4 to 6.
    field.StopObservingAll();
    field.SetValue(3);

    EXPECT_THAT(log, ElementsAre("Doubled:4,6"));
}

TEST_F(FieldTest, AnObserverWhoseOwnerIsGoneIsSkipped)
{
    ObservableField<int> field{0};
    field.Observe(Observer(a, "A"));
    field.Observe(Observer(b, "B"));
    // Ending the owner is enough; the field needs no StopObserving call to pass over its observer.
    a.End();
    field.SetValue(1);
    EXPECT_THAT(log, ElementsAre("B:0,1"));
}

TEST_F(FieldTest, AFailingObserverStopsTheNotificationAndTheValueStays)
{
    ObservableField<int> field{0};
    field.Observe(Observer(a, "A", [] { throw std::runtime_error("boom"); }));
    field.Observe(Observer(b, "B"));
    // The value is stored before anyone is told, so the exception neither undoes the 1 nor lets B
    // be called.
    EXPECT_THROW(field.SetValue(1), std::runtime_error);
    EXPECT_EQ(field.Value(), 1);
    EXPECT_THAT(log, ElementsAre("A:0,1"));
}

TEST_F(FieldTest, ABatchNotifiesOnceWithTheValueFromBeforeIt)
{
    ObservableField<int> changed{1};
    ObservableField<int> untouched{9};
    changed.Observe(Observer(a, "Changed"));
    untouched.Observe(Observer(b, "Untouched"));
    {
        auto batch = changed.BeginBatch();
        batch.Add(untouched);
        changed.SetValue(2);
        changed.SetValue(3);
        EXPECT_THAT(log, IsEmpty());
    }
    // The intermediate 2 is never reported. A field that joined the batch without changing is
    // still announced, with 9 as both values.
    EXPECT_THAT(log, ElementsAre("Changed:1,3", "Untouched:9,9"));
}

TEST_F(FieldTest, SuspensionIsAFlagAndAnEndedBatchStaysEnded)
{
    ObservableField<int> field{1};
    field.Observe(Observer(a, "A"));
    auto first = field.BeginBatch();
    auto second = field.BeginBatch();
    second.Add(field);
    field.SetValue(2);

    // The field was added three times, yet the first batch to end releases it, so suspension is
    // not counted. When the second ends, the field is no longer suspended and nothing is repeated.
    first.Dispose();
    EXPECT_THAT(log, ElementsAre("A:1,2"));
    first.Dispose();
    second.Dispose();
    EXPECT_THAT(log, ElementsAre("A:1,2"));

    // A try block is used instead of EXPECT_THROW because the name carried by the error is checked
    // too.
    try
    {
        first.Add(field);
        FAIL() << "adding to an ended batch";
    }
    catch (const Engine::ObjectDisposedError& error)
    {
        EXPECT_EQ(error.ObjectName(), "ObservableBatch");
    }
    field.SetValue(3);
    EXPECT_THAT(log, ElementsAre("A:1,2", "A:2,3")) << "the refused add did not suspend the field";
}

TEST_F(FieldTest, AFailureWhileABatchEndsLeavesTheRestSuspendedUntilDisposedAgain)
{
    ObservableField<int> first{0};
    ObservableField<int> second{0};
    bool fail = true;
    first.Observe(Observer(a, "First", [&] {
        if (fail)
            throw std::runtime_error("boom");
    }));
    second.Observe(Observer(b, "Second"));
    ObservableBatch batch;
    batch.Add(first);
    batch.Add(second);
    first.SetValue(1);
    second.SetValue(2);

    // Fields are released in the order they were added. The first one throws, so the batch stays
    // open and the second remains suspended.
    EXPECT_THROW(batch.Dispose(), std::runtime_error);
    EXPECT_FALSE(batch.IsDisposed());
    second.SetValue(3);
    EXPECT_THAT(log, ElementsAre("First:0,1")) << "the second is still held";

    // The retry finishes only what is left: First is not told again, while Second hears one change
    // from 0, its value before the batch, to 3.
    fail = false;
    batch.Dispose();
    EXPECT_TRUE(batch.IsDisposed());
    EXPECT_THAT(log, ElementsAre("First:0,1", "Second:0,3"));
}

TEST_F(FieldTest, AddingToABatchWhileItEndsFailsAndKeepsItOpen)
{
    ObservableField<int> first{0};
    ObservableField<int> second{0};
    ObservableField<int> joining{0};
    ObservableBatch batch;
    // The observer runs while the batch is ending, so its Add is refused and the exception travels
    // out through Dispose.
    first.Observe(Observer(a, "First", [&] { batch.Add(joining); }));
    second.Observe(Observer(b, "Second"));
    batch.Add(first);
    batch.Add(second);

    EXPECT_THROW(batch.Dispose(), Engine::InvalidOperationError);
    EXPECT_FALSE(batch.IsDisposed());
    // Second is still suspended, so this assignment leaves no line. First logged 0 twice because
    // it was never assigned.
    second.SetValue(1);
    joining.SetValue(1);
    EXPECT_THAT(log, ElementsAre("First:0,0"));
}

TEST_F(FieldTest, ABatchEndedByItsDestructorLogsAFailingObserver)
{
    // The expectation must exist before the batch ends. The destructor reports the failure in the
    // log instead of letting the exception escape, which would normally terminate the program.
    Testing::ExpectLogError expected("An observer failed while a batch ended: boom");
    ObservableField<int> field{0};
    field.Observe(Observer(a, "A", [] { throw std::runtime_error("boom"); }));
    {
        auto batch = field.BeginBatch();
        field.SetValue(1);
    }
    EXPECT_EQ(expected.Count(), 1);
}

TEST_F(FieldTest, AResolverFieldReadsThroughItsGetterAroundTheSetter)
{
    int stored = 10;
    int reads = 0;
    int writes = 0;
    ObservableResolverField<int> field{[&] {
                                           ++reads;
                                           return stored;
                                       },
                                       [&](int value) {
                                           ++writes;
                                           stored = value * 2;
                                       }};
    field.Observe(Observer(a, "A"));

    field.SetValue(4);
    // The getter runs once before the setter to obtain the old 10 and once after it to obtain the
    // new value. The setter doubles 4, so observers see the 8 that was really stored, not the 4
    // that was passed in.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(writes, 1);
    EXPECT_THAT(log, ElementsAre("A:10,8"));

    log.clear();
    {
        auto batch = field.BeginBatch();
        field.SetValue(5);
        field.SetValue(6);
    }
    // The old value is what the getter returned before the batch; the setter turned the last
    // assigned 6 into 12.
    EXPECT_THAT(log, ElementsAre("A:8,12"));

    field.Rebind(99);
    EXPECT_EQ(field.Value(), 12) << "the stored value of the base is never shown";
    int other = 1;
    // Replacing both functions keeps observer A, whose next old value comes from the new getter.
    field.Rebind([&] { return other; }, [&](int value) { other = value; });
    log.clear();
    field.SetValue(2);
    EXPECT_EQ(other, 2);
    EXPECT_THAT(log, ElementsAre("A:1,2"));
}

TEST_F(FieldTest, AStringFieldHandsObserversStableCopies)
{
    ObservableField<std::string> name{"first"};
    std::vector<std::string> seen;
    Subscriber owner{log};
    name.Observe(owner.Observer<const std::string&, const std::string&>("Changer", [&] {
        // The condition ends the recursion, since the nested assignment of "third" calls this
        // observer again.
        if (name.Value() == "second")
            name.SetValue("third");
    }));
    name.Observe(owner.Observer<const std::string&, const std::string&>("Reader"));
    name.SetValue("second");
    // The nested pass runs to its end before the outer one goes on. Reader therefore hears "third"
    // first and then the outer pair "first" and "second", which must stay intact although the
    // field already holds "third".
    EXPECT_THAT(
        log, ElementsAre("Changer:first,second", "Changer:second,third", "Reader:second,third", "Reader:first,second"));
}

} // namespace
