/*
 * Checks when a computed field runs its function, when it tells its observers, and how it behaves
 * in batches, chains, disposal and failure. Two source fields feed a sum, a counter shows the
 * evaluations, and named observers write to one shared log, so both the number and the order of
 * recomputes can be asserted. The first read or observation links a computed field to its sources;
 * from then on a source change pushes a recompute.
 */
#include "framework/data/ComputedField.h"

#include "framework/data/ObservableExtensions.h"
#include "framework/data/Subscriber.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::DataExtensions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Subscriber;

struct ComputedTest : ::testing::Test
{
    std::vector<std::string> log;
    Subscriber owner{log};
    ObservableField<int> a{1};
    ObservableField<int> b{2};
    int runs = 0;

    ComputedField<int> Sum()
    {
        return ComputedField<int>([this] {
            // Counts evaluations and not reads, which is how the tests tell a cached answer from a
            // new one.
            ++runs;
            return a.Value() + b.Value();
        });
    }

    // The observers log as name:old,new, so "Sum:3,4" is a step of the sum from 3 to 4.
    IObservableFieldReader<int>::Observer Observer(std::string name)
    {
        return owner.Observer<const int&, const int&>(std::move(name));
    }
};

TEST_F(ComputedTest, ComputesOnFirstReadAndNotAgainUntilASourceChanges)
{
    auto sum = Sum();
    EXPECT_EQ(runs, 0);
    a.SetValue(5);
    EXPECT_EQ(runs, 0) << "never read, so nothing is tracked yet";

    EXPECT_EQ(sum.Value(), 7);
    EXPECT_EQ(sum.Value(), 7);
    EXPECT_EQ(runs, 1);

    a.SetValue(6);
    EXPECT_EQ(runs, 2) << "a computed value recomputes as soon as a source notifies";
    EXPECT_EQ(sum.Value(), 8);
    EXPECT_EQ(runs, 2);
}

TEST_F(ComputedTest, ObserveComputesWithoutCallingAndEveryRecomputeNotifies)
{
    auto sum = Sum();
    // The sources become known only by running the function, so observing costs one run even
    // though the observer is not called yet.
    sum.Observe(Observer("Observe"));
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(log, IsEmpty());

    // There is no earlier value to report at this point, so the current 3 is passed as both old
    // and new.
    sum.InvokeObserve(Observer("Invoke"));
    EXPECT_THAT(log, ElementsAre("Invoke:3,3"));

    log.clear();
    a.SetValue(0);
    b.SetValue(3); // the sum stays 3
    EXPECT_THAT(log, ElementsAre("Observe:3,2", "Invoke:3,2", "Observe:2,3", "Invoke:2,3"));
}

TEST_F(ComputedTest, BatchesRecomputeOnce)
{
    auto sum = Sum();
    sum.Observe(Observer("Sum"));
    a.Observe(Observer("A"));
    b.Observe(Observer("B"));
    // Observing has already run the function once; the counter is cleared so that it shows the
    // batch alone.
    runs = 0;

    // The computed value alone in the batch: its sources change freely, it recomputes once at the end.
    {
        // Only the sum is held back: A and B log at once, and the sum's single notice spans the
        // whole batch, from 3 to 30.
        auto batch = sum.BeginBatch();
        a.SetValue(10);
        b.SetValue(20);
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(log, ElementsAre("A:1,10", "B:2,20", "Sum:3,30"));

    // Sources and the computed value together, in that order.
    log.clear();
    runs = 0;
    {
        ObservableBatch batch;
        batch.Add(a);
        batch.Add(b);
        // Added last, so the sum is still held while both sources resume and their notices do not
        // run it. Its own resume then does the one run, 11 + 21 = 32.
        batch.Add(sum);
        a.SetValue(11);
        b.SetValue(21);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(log, ElementsAre("A:10,11", "B:20,21", "Sum:30,32"));

    // Only the sources: each one's resume reaches the computed value, which reads both as they end.
    log.clear();
    runs = 0;
    {
        ObservableBatch batch;
        batch.Add(a);
        batch.Add(b);
        a.SetValue(1);
        b.SetValue(2);
    }
    EXPECT_EQ(runs, 2);
    // The first resume already sees 1 + 2 and reports 32,3. The second runs again and reports 3,3,
    // so an unchanged result does not silence the notice.
    EXPECT_THAT(log, ElementsAre("A:11,1", "Sum:32,3", "B:21,2", "Sum:3,3"));
}

TEST_F(ComputedTest, AReadDuringItsBatchRecomputesAndTheResumeStartsFromThere)
{
    auto sum = Sum();
    sum.Observe(Observer("Sum"));
    {
        auto batch = sum.BeginBatch();
        a.SetValue(10);
        // The read gives 10 + 2 = 12 and becomes the new starting point, so the notice at the end
        // of the batch says 12,30 and the step from 3 to 12 goes unreported.
        EXPECT_EQ(sum.Value(), 12);
        b.SetValue(20);
    }
    EXPECT_THAT(log, ElementsAre("Sum:12,30"));
}

TEST_F(ComputedTest, ABranchNoLongerTakenStillTriggersRecomputes)
{
    ObservableField<bool> useA{true};
    ComputedField<int> pick{[&] {
        ++runs;
        return useA.Value() ? a.Value() : b.Value();
    }};
    EXPECT_EQ(pick.Value(), 1);
    useA.SetValue(false);
    EXPECT_EQ(pick.Value(), 2);
    runs = 0;
    // The function now returns b, but a was recorded by the first run and stays recorded, so its
    // change still costs a run.
    a.SetValue(100);
    EXPECT_EQ(runs, 1);
}

TEST_F(ComputedTest, ChainsRecordTheInnerValueNotItsSources)
{
    auto sum = Sum();
    ComputedField<int> doubled{[&] { return sum.Value() * 2; }};
    doubled.Observe(Observer("Doubled"));
    // Added after `doubled` has hooked onto the sum, yet this observer logs first: here the plain
    // observer hears the change before the dependent value is computed.
    sum.Observe(Observer("Sum"));

    a.SetValue(4);
    EXPECT_THAT(log, ElementsAre("Sum:3,6", "Doubled:6,12"));
}

TEST_F(ComputedTest, OnlyTheInnermostComputationRecordsARead)
{
    ObservableField<int> outerOnly{0};
    int outerRuns = 0;
    ComputedField<int> inner{[&] { return a.Value(); }};
    ComputedField<int> outer{[&] {
        ++outerRuns;
        return inner.Value() + outerOnly.Value();
    }};
    EXPECT_EQ(outer.Value(), 1);
    outerRuns = 0;
    a.SetValue(2); // reaches outer through inner only
    // A second run would mean that outer had also recorded a while inner was reading it.
    EXPECT_EQ(outerRuns, 1);
    a.Value(); // a read outside any computation records nothing
    outerOnly.SetValue(1);
    EXPECT_EQ(outerRuns, 2);
}

TEST_F(ComputedTest, DisposeReleasesEverythingAndKeepsTheLastResult)
{
    auto sum = Sum();
    sum.Observe(Observer("Sum"));
    EXPECT_EQ(sum.Value(), 3);
    sum.Dispose();
    runs = 0;
    a.SetValue(10);
    EXPECT_EQ(runs, 0);
    EXPECT_THAT(log, IsEmpty());
    // The stored 3 comes back, not 10 + 2 = 12, because a disposed field no longer runs its
    // function.
    EXPECT_EQ(sum.Value(), 3);
}

TEST_F(ComputedTest, ComputedValuesAndSourcesMayDieInEitherOrder)
{
    auto source = std::make_unique<ObservableField<int>>(1);
    // The function refers to the source through the captured pointer, so it must not run once the
    // source is reset. Destroying the computed field does not run it.
    auto computed = std::make_unique<ComputedField<int>>([&] { return source->Value(); });
    EXPECT_EQ(computed->Value(), 1);
    source.reset();
    computed.reset(); // lets go without touching the dead source

    ObservableField<int> field{1};
    {
        ComputedField<int> gone{[&] { return field.Value(); }};
        gone.Value();
    }
    field.SetValue(2); // the dead value's hook is left behind, unheard
}

TEST_F(ComputedTest, AFailedComputationStaysStaleAndTriesAgainOnRead)
{
    ObservableField<bool> broken{false};
    ComputedField<int> computed{[&] {
        ++runs;
        if (broken.Value())
            throw std::runtime_error("broken");
        return a.Value();
    }};
    computed.Observe(Observer("C"));
    EXPECT_THROW(broken.SetValue(true), std::runtime_error) << "the failure passes out of the source's notification";

    runs = 0;
    a.SetValue(5);
    EXPECT_EQ(runs, 0) << "stale: changes are ignored until a read";
    // A stale field runs its function again on a read, and the error goes to the reader for as
    // long as its cause remains.
    EXPECT_THROW(computed.Value(), std::runtime_error);
    EXPECT_EQ(runs, 1);

    broken.Rebind(false);
    EXPECT_EQ(computed.Value(), 5);
    EXPECT_THAT(log, IsEmpty()) << "the recovering read notifies nobody";
    // The successful read made the field follow its sources again, so this change is reported,
    // starting from the recovered 5 and not from the 1 held before the failure.
    a.SetValue(6);
    EXPECT_THAT(log, ElementsAre("C:5,6"));
}

TEST_F(ComputedTest, CombinatorsReadTheirSourcesInOrderOnFirstRead)
{
    std::vector<int> seen;
    auto sum = ObservableField<>::Combine(a, b, [&](int x, int y) {
        seen.push_back(x);
        seen.push_back(y);
        return x + y;
    });
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_EQ(sum.Value(), 3);
    EXPECT_THAT(seen, ElementsAre(1, 2));

    sum.Observe(Observer("Sum"));
    // The sum goes to 2 + 2 = 4 here and back to 2 + 1 = 3 on the next line.
    a.SetValue(2);
    b.SetValue(1);
    EXPECT_THAT(log, ElementsAre("Sum:3,4", "Sum:4,3"));

    auto label = ObservableExtensions::Select(sum, [](int value) { return std::to_string(value) + " gold"; });
    EXPECT_EQ(label.Value(), "3 gold");

    ObservableField<int> c{3};
    ObservableField<int> d{4};
    auto four = ObservableExtensions::CombineWith(
        a, b, c, d, [](int w, int x, int y, int z) { return w * 1000 + x * 100 + y * 10 + z; });
    // With a at 2 and b at 1, the digits 2, 1, 3, 4 show that the arguments arrive in the order
    // the sources were passed.
    EXPECT_EQ(four.Value(), 2134);
    auto same = ObservableField<>::Combine(a, a, a, [](int x, int y, int z) { return x + y + z; });
    EXPECT_EQ(same.Value(), 6);
    int reruns = 0;
    same.Observe(owner.Observer<const int&, const int&>("Same", [&] { ++reruns; }));
    a.SetValue(1);
    EXPECT_EQ(reruns, 1) << "one source passed three times is one dependency";
    // With a back at 1 and b at 1 the label reads "2 gold", which is six characters.
    EXPECT_EQ(ObservableField<>::Computed([&] { return label.Value().size(); }).Value(), 6u);
}

} // namespace
