/*
 * Tests nested regions, splits, wait states and task waits by comparing the order in which a
 * chart's actions run. A setup callback declares states through a factory, Run makes the first
 * move, and events or completions cause the later ones. Wait states are finished through an
 * activity the test keeps, task waits through the fixture's completion source. Several tests
 * complete these late, twice or from inside their own action, to pin down when a completion may
 * still move the chart.
 */
#include "framework/statechart/ChartTestSupport.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tavrik::StatechartMachine;
using Strings = std::vector<std::string>;

// The three events are members, so they outlive the charts that tests create as locals.
class RegionTest : public Testing::ChartTest
{
protected:
    // A wait action that keeps the activity it is handed.
    Engine::Callback<void(std::shared_ptr<IWaitActivity>)> Keep(std::shared_ptr<IWaitActivity>* slot, std::string text)
    {
        // The caller's slot is written on each visit, so it has to live as long as the chart may
        // enter the state. A later visit overwrites the earlier activity.
        return {Engine::OwnerRef(_owner), [this, slot, text](std::shared_ptr<IWaitActivity> activity) {
                    Journal().push_back(text);
                    *slot = std::move(activity);
                }};
    }
    // A task action that starts a new task on every call and counts the calls.
    Engine::Callback<Engine::Task<>()> StartTask(std::string text)
    {
        return {Engine::OwnerRef(_owner), [this, text] {
                    Journal().push_back(text);
                    // A fresh source replaces the previous one, so _task always completes the task
                    // started last.
                    _task = Engine::CompletionSource<>();
                    return _task.Task();
                }};
    }

    Event _go{"go"};
    Event _back{"back"};
    Event _leave{"leave"};
    Engine::CompletionSource<> _task;
};

TEST_F(RegionTest, ANestWithoutFinalLeavesOnlyThroughALeaveStateOrItsOwnEvent)
{
    auto chart = Make([&](IStateFactory& f) {
        auto nest = f.Nest("Battle");
        auto after = f.State("After");
        auto over = f.State("Over");
        f.Initial("I")->Transition().Target(nest);
        nest->OnEnter(Note("enter Battle"));
        nest->OnExit(Note("exit Battle"));
        nest->Event(_back).Target(after);
        // The region has no final state, so the completion target set below is not reached. The
        // nest is left through its own event or through the leave state inside.
        nest->Nest([&](IStateFactory& r) {
                auto fighting = r.State("Fighting");
                auto leave = r.Leave("ToOver");
                r.Initial("RI")->Transition().Target(fighting);
                fighting->OnEnter(Note("enter Fighting"));
                fighting->OnExit(Note("exit Fighting"));
                fighting->Event(_leave).Target(leave);
                leave->OnEnter(Note("enter ToOver"));
                leave->Transition().OnTransition(Note("leaving")).Target(over);
            })
            .Target(after);
        after->Event(_go).Target(nest);
        after->OnEnter(Note("enter After"));
        over->OnEnter(Note("enter Over"));
    });
    chart->Run();
    EXPECT_EQ(Take(), (Strings{"enter Battle", "enter Fighting"}));
    chart->Trigger(_go);
    // Nothing inside the nest listens to this event; it is dropped and not kept for After, which
    // would react to it.
    EXPECT_TRUE(Journal().empty());
    chart->Trigger(_back);
    // On the nest's own event the inner state exits first, then the nest, and only then is the
    // target entered.
    EXPECT_EQ(Take(), (Strings{"exit Fighting", "exit Battle", "enter After"}));
    chart->Trigger(_go);
    EXPECT_EQ(Take(), (Strings{"enter Battle", "enter Fighting"})) << "a region restarts on every entry";
    chart->Trigger(_leave);
    // The leave state is entered while the nest is still active. The nest exits next, and then the
    // leave state's own transition runs to a state outside.
    EXPECT_EQ(Take(), (Strings{"exit Fighting", "enter ToOver", "exit Battle", "leaving", "enter Over"}));
}

TEST_F(RegionTest, ASplitCompletesInTheMoveInWhichItsLastRegionReachesItsFinalState)
{
    auto region = [&](std::string name, const Event& done) {
        // The name is copied because the returned callback outlives this call. The event is held
        // by reference, so it must be one that outlives the setup.
        return [this, name, &done](IStateFactory& r) {
            auto work = r.State(name);
            auto end = r.Final(name + " end");
            r.Initial(name + " I")->Transition().Target(work);
            work->Event(done).Target(end);
            end->OnEnter(Note(name + " done"));
        };
    };
    auto chart = Make([&](IStateFactory& f) {
        auto split = f.Split("Split");
        auto next = f.State("Next");
        f.Initial("I")->Transition().Target(split);
        split->Split(region("left", _go), region("right", _back)).OnTransition(Note("complete")).Target(next);
        next->OnEnter(Note("enter Next"));
    });
    chart->Run();
    chart->Trigger(_go);
    // The left region rests in its final state while the right one still works, so the split has
    // not completed.
    EXPECT_EQ(Take(), Strings{"left done"}) << "one region still works";
    chart->Trigger(_back);
    EXPECT_EQ(Take(), (Strings{"right done", "complete", "enter Next"}));

    Event both("both");
    auto together = Make([&](IStateFactory& f) {
        auto split = f.Split("Split");
        auto next = f.State("Next");
        f.Initial("I")->Transition().Target(split);
        split->Split(region("left", both), region("right", both)).Target(next);
        next->OnEnter(Note("enter Next"));
    });
    together->Run();
    // Both regions hear the same event in one Trigger. The split must not complete after the left
    // one, and needs no further event once the right one is done.
    together->Trigger(both);
    EXPECT_EQ(Take(), (Strings{"left done", "right done", "enter Next"}));
}

TEST_F(RegionTest, TheSplitEntersBeforeItsRegionsAndExitsAfterThem)
{
    auto chart = Make([&](IStateFactory& f) {
        auto split = f.Split("Split");
        auto next = f.State("Next");
        f.Initial("I")->Transition().Target(split);
        split->OnEnter(Note("enter Split"));
        split->OnExit(Note("exit Split"));
        split->Event(_go).Target(next);
        auto region = [this](std::string name, bool exit, bool final) {
            return NestedStateData(
                [this, name](IStateFactory& r) {
                    auto work = r.State(name);
                    r.Initial(name + " I")->Transition().Target(work);
                    work->OnEnter(Note("enter " + name));
                    work->OnExit(Note("exit " + name));
                    r.Final(name + " end")->OnEnter(Note(name + " final"));
                },
                exit, final);
        };
        // The first flag decides whether the current state's exit action runs when the split is
        // left, the second whether the final state is entered. So a gives both lines, b only its
        // final one and c only its exit.
        split->Split(region("a", true, true), region("b", false, true), region("c", true, false));
    });
    chart->Run();
    EXPECT_EQ(Take(), (Strings{"enter Split", "enter a", "enter b", "enter c"}));
    chart->Trigger(_go);
    // The regions are wound up in the order of their declaration, and the split's own exit comes
    // last.
    EXPECT_EQ(Take(), (Strings{"exit a", "a final", "b final", "exit c", "exit Split"}));
}

TEST_F(RegionTest, ARegionStatesMoveWhenTheyAreNestedTwoDeep)
{
    auto chart = Make([&](IStateFactory& f) {
        auto outer = f.Nest("Outer");
        auto done = f.State("Done");
        f.Initial("I")->Transition().Target(outer);
        outer
            ->Nest([&](IStateFactory& r) {
                auto inner = r.Nest("Inner");
                r.Initial("RI")->Transition().Target(inner);
                auto end = r.Final("Outer end");
                inner
                    ->Nest([&](IStateFactory& rr) {
                        auto work = rr.State("Work");
                        rr.Initial("RRI")->Transition().Target(work);
                        // One event has to climb two levels: the inner final state completes
                        // Inner, whose target is the outer final state, which completes Outer and
                        // leads to Done.
                        work->Event(_go).Target(rr.Final("Inner end"));
                    })
                    .Target(end);
            })
            .Target(done);
        done->OnEnter(Note("done"));
    });
    chart->Run();
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"done"});
}

TEST_F(RegionTest, AWaitStateMovesOnOnceItsActivityAndEverySubActivityAreComplete)
{
    std::shared_ptr<IWaitActivity> activity;
    auto chart = Make([&](IStateFactory& f) {
        auto wait = f.Wait("Spawning");
        auto next = f.State("Next");
        f.Initial("I")->Transition().Target(wait);
        wait->WaitingFor(Keep(&activity, "waiting")).OnTransition(Note("waited")).Target(next);
        wait->Event(_back).OnTransition(Note("own event"));
        next->Event(_go).Target(wait);
    });
    chart->Run();
    EXPECT_EQ(Take(), Strings{"waiting"});
    // The wait state does not listen to this event, so it is dropped.
    chart->Trigger(_go);
    // Splitting adds a part that must be completed too. Completing the activity first returns
    // false and moves nothing; completing the part then returns true and triggers the transition.
    auto sub = activity->Split();
    EXPECT_FALSE(activity->Complete());
    EXPECT_TRUE(Journal().empty());
    chart->Trigger(_back);
    EXPECT_EQ(Take(), Strings{"own event"}) << "an own event without target leaves the activity alone";
    EXPECT_TRUE(sub->Complete());
    EXPECT_EQ(Take(), Strings{"waited"});
    // A repeated call reports true but does not run the transition a second time.
    EXPECT_TRUE(activity->Complete()) << "already completed";
    EXPECT_TRUE(Journal().empty());

    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"waiting"}) << "every visit hands out a fresh activity";
    // The slot now holds the activity of the second visit, which starts incomplete although the
    // first one was finished.
    EXPECT_TRUE(activity->Complete());
    EXPECT_EQ(Take(), Strings{"waited"});
}

TEST_F(RegionTest, AnActivityCompletedInsideItsWaitActionMovesTheChartOnce)
{
    auto chart = Make([&](IStateFactory& f) {
        auto wait = f.Wait("W");
        auto next = f.State("Next");
        f.Initial("I")->Transition().Target(wait);
        // The activity completes while the state is still being entered. The chart must notice
        // this after the action returns and must make the move a single time.
        wait->WaitingFor({Engine::OwnerRef(_owner), [](std::shared_ptr<IWaitActivity> a) { a->Complete(); }})
            .OnTransition(Note("waited"))
            .Target(next);
        next->OnEnter(Note("enter Next"));
    });
    chart->Run();
    EXPECT_EQ(Take(), (Strings{"waited", "enter Next"}));
}

TEST_F(RegionTest, AFailingWaitActionIsLoggedAndTheStateKeepsWaiting)
{
    auto chart = Make([&](IStateFactory& f) {
        auto wait = f.Wait("W");
        f.Initial("I")->Transition().Target(wait);
        wait->WaitingFor(
            {Engine::OwnerRef(_owner), [](std::shared_ptr<IWaitActivity>) { throw std::runtime_error("no"); }},
            "Spawn");
        wait->Event(_go).OnTransition(Note("still here"));
    });
    // Two error lines are expected: one that names the state and the wait action, and one with the
    // text of the exception.
    Testing::ExpectLogError line("Exception in the state 'W', when calling the wait action Spawn from the object");
    Testing::ExpectLogError failure("no");
    chart->Run();
    // The state is still current after the failure, so it goes on hearing its own events.
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"still here"});
    EXPECT_EQ(line.Count(), 1);
}

TEST_F(RegionTest, ALeaveForceCompletesTheWaitOfAnotherRegionWithoutItsCallback)
{
    std::shared_ptr<IWaitActivity> activity;
    auto chart = Make([&](IStateFactory& f) {
        auto split = f.Split("Battle");
        auto over = f.State("Over");
        f.Initial("I")->Transition().Target(split);
        split->Split(
            [&](IStateFactory& r) {
                auto wait = r.Wait("Spawning");
                r.Initial("A I")->Transition().Target(wait);
                wait->WaitingFor(Keep(&activity, "waiting")).OnTransition(Note("waited"));
            },
            [&](IStateFactory& r) {
                auto fight = r.State("Fighting");
                auto leave = r.Leave("ToOver");
                r.Initial("B I")->Transition().Target(fight);
                fight->Event(_leave).Target(leave);
                leave->Transition().Target(over);
            });
        over->OnEnter(Note("enter Over"));
    });
    chart->Run();
    EXPECT_EQ(Take(), Strings{"waiting"});
    // The leave ends the whole split, including the region that still waits. Its activity is
    // completed by force, so "waited" is not noted.
    chart->Trigger(_leave);
    EXPECT_EQ(Take(), Strings{"enter Over"});
    // Already complete, so the late call returns true and has no effect on the chart, which is in
    // Over by now.
    EXPECT_TRUE(activity->Complete());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(RegionTest, ALeaveWaitsForARunningTaskAndDropsEventsMeanwhile)
{
    auto chart = Make([&](IStateFactory& f) {
        auto split = f.Split("Battle");
        auto over = f.State("Over");
        f.Initial("I")->Transition().Target(split);
        split->Event(_back).OnTransition(Note("own event")).Target(over);
        split->Split(
            [&](IStateFactory& r) {
                auto load = r.TaskWait("Loading");
                r.Initial("A I")->Transition().Target(load);
                load->OnExit(Note("exit Loading"));
                load->WaitingFor(StartTask("loading")).OnTransition(Note("loaded"));
            },
            [&](IStateFactory& r) {
                auto fight = r.State("Fighting");
                auto leave = r.Leave("ToOver");
                r.Initial("B I")->Transition().Target(fight);
                fight->Event(_leave).Target(leave);
                fight->Event(_go).OnTransition(Note("fighting hears go"));
                leave->Transition().OnTransition(Note("leaving")).Target(over);
            });
        over->OnEnter(Note("enter Over"));
    });
    chart->Run();
    EXPECT_EQ(Take(), Strings{"loading"});
    // The leave state is reached, but a running task cannot be broken off, so the move out of the
    // split is held back.
    chart->Trigger(_leave);
    chart->Trigger(_go);
    // Events sent in the meantime are dropped, not queued. Neither "fighting hears go" nor "own
    // event" appears after the task is done.
    chart->Trigger(_back);
    EXPECT_TRUE(Journal().empty()) << "the split is paused until the task is done";
    _task.TrySetResult();
    // Once the task ends, its state exits without its own transition, so "loaded" is missing, and
    // the held leave continues.
    EXPECT_EQ(Take(), (Strings{"exit Loading", "leaving", "enter Over"}));
}

TEST_F(RegionTest, AnOwnEventOfASplitIsParkedUntilARunningTaskIsDone)
{
    auto chart = Make([&](IStateFactory& f) {
        auto split = f.Nest("Battle");
        auto over = f.State("Over");
        f.Initial("I")->Transition().Target(split);
        split->Event(_back).OnTransition(Note("own event")).Target(over);
        split->Nest([&](IStateFactory& r) {
            auto load = r.TaskWait("Loading");
            r.Initial("A I")->Transition().Target(load);
            load->WaitingFor(StartTask("loading"));
        });
        over->OnEnter(Note("enter Over"));
    });
    chart->Run();
    // Discards the "loading" line of the first move.
    Take();
    // Unlike an event that arrives during a pause, this one starts the move itself. It is accepted
    // at once, but its transition and target wait for the task.
    chart->Trigger(_back);
    chart->Trigger(_go);
    EXPECT_TRUE(Journal().empty());
    _task.TrySetResult();
    EXPECT_EQ(Take(), (Strings{"own event", "enter Over"}));
}

TEST_F(RegionTest, ATopLevelTaskWaitIgnoresEventsAndMovesWhenItsTaskIsDone)
{
    // Held outside the setup, so the test keeps a share of the state beside the chart's own.
    std::shared_ptr<ITaskWaitState> load;
    auto chart = Make([&](IStateFactory& f) {
        load = f.TaskWait("Boot");
        auto title = f.State("Title");
        f.Initial("I")->Transition().Target(load);
        load->WaitingFor(StartTask("booting"), "BootAsync").OnTransition(Note("booted")).Target(title);
        title->OnEnter(Note("enter Title"));
    });
    // Switched on before Run, so that the line for the very first visit is logged as well.
    chart->SetLogsEnabled(true);
    chart->Run();
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"booting"});
    // Pausing stops events, not completions: a task that ends now still moves the chart on.
    chart->Pause();
    _task.TrySetResult();
    EXPECT_EQ(Take(), (Strings{"booted", "enter Title"})) << "a completion moves even a paused chart";
    bool logged = false;
    for (const auto& line : InfoLines())
        logged |= line.find("TaskWait - '' : '") != std::string::npos && line.ends_with(".BootAsync()' => 'Boot'");
    EXPECT_TRUE(logged);
}

TEST_F(RegionTest, AFinishedTaskIsTakenOnceAndAFailedOneIsStartedAgainOnTheNextVisit)
{
    bool fail = true;
    auto chart = Make([&](IStateFactory& f) {
        auto load = f.TaskWait("Load");
        auto done = f.State("Done");
        f.Initial("I")->Transition().Target(load);
        load->WaitingFor({Engine::OwnerRef(_owner),
                          [this, &fail]() -> Engine::Task<> {
                              Journal().push_back("start");
                              // The source is finished before its task is returned, so the chart
                              // receives a task that is already done or already failed.
                              Engine::CompletionSource<> source;
                              if (fail)
                                  source.TrySetException(std::make_exception_ptr(std::runtime_error("load failed")));
                              else
                                  source.TrySetResult();
                              return source.Task();
                          }})
            .OnTransition(Note("loaded"))
            .Target(done);
    });
    {
        Testing::ExpectLogError line("Exception in the state 'Load', when calling the task wait action'");
        Testing::ExpectLogError failure("load failed");
        chart->Run();
        EXPECT_EQ(line.Count(), 1);
    }
    // The state stays current after the failure, and an event does not start its task again;
    // "start" appears once.
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"start"}) << "the failed task leaves the state current";
    fail = false;
    chart->Reset();
    // After a reset the first event starts the chart from its initial state. That is a new visit
    // to Load, so the task is started anew and now succeeds.
    chart->Trigger(_go);
    EXPECT_EQ(Take(), (Strings{"start", "loaded"}));
}

TEST_F(RegionTest, AWaitBegunBeforeAResetMovesNothingWhenItCompletes)
{
    std::shared_ptr<IWaitActivity> activity;
    auto chart = Make([&](IStateFactory& f) {
        auto first = f.State("First");
        auto wait = f.Wait("W");
        auto load = f.TaskWait("T");
        f.Initial("I")->Transition().Target(first);
        first->OnEnter(Note("enter First"));
        first->Event(_go).Target(wait);
        first->Event(_back).Target(load);
        wait->WaitingFor(Keep(&activity, "waiting")).OnTransition(Note("waited"));
        load->WaitingFor(StartTask("loading")).OnTransition(Note("loaded"));
    });
    chart->Run();
    chart->Trigger(_go);
    EXPECT_EQ(Take(), (Strings{"enter First", "waiting"}));
    chart->Reset();
    // The chart has left the visit this activity belongs to, so completing it must not run
    // "waited".
    activity->Complete();
    EXPECT_TRUE(Journal().empty());

    chart->Trigger(_back);
    // Two triggers are needed: the first leaves the initial state and enters First, and the second
    // is heard by First and leads to the task wait.
    chart->Trigger(_back);
    EXPECT_EQ(Take(), (Strings{"enter First", "loading"}));
    chart->Reset();
    // The same holds for a task: it finishes after the reset, and "loaded" is not noted.
    _task.TrySetResult();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(RegionTest, AWaitThatCompletesAfterItsChartIsGoneMovesNothing)
{
    std::shared_ptr<IWaitActivity> activity;
    auto chart = Make([&](IStateFactory& f) {
        auto wait = f.Wait("W");
        auto load = f.TaskWait("T");
        f.Initial("I")->Transition().Target(wait);
        wait->WaitingFor(Keep(&activity, "waiting")).Target(load);
        load->WaitingFor(StartTask("loading"));
    });
    chart->Run();
    activity->Complete();
    EXPECT_EQ(Take(), (Strings{"waiting", "loading"}));
    // The chart is destroyed while the task it started is still running and the test still holds
    // the finished activity.
    chart.reset();
    EXPECT_TRUE(activity->Complete());
    // The completion finds no chart to move, and must not touch the destroyed one.
    _task.TrySetResult();
}

TEST_F(RegionTest, AWaitCompletedFromAnActionOfTheMoveItStartsStaysAlive)
{
    std::shared_ptr<IWaitActivity> activity;
    // Declared ahead of the setup because the transition action captures it by reference in order
    // to destroy the chart.
    std::unique_ptr<Statechart> chart;
    chart = Make([&](IStateFactory& f) {
        auto wait = f.Wait("W");
        auto again = f.State("Again");
        f.Initial("I")->Transition().Target(wait);
        wait->WaitingFor(Keep(&activity, "waiting"))
            .OnTransition(Do([&] {
                // Drops the test's last references to the activity and the chart while both are
                // still in the middle of the move. They have to keep themselves alive until it
                // ends.
                activity.reset();
                chart.reset();
            }))
            .Target(again);
        again->OnEnter(Note("enter Again"));
    });
    chart->Run();
    // A plain pointer, because another shared one would keep the activity alive and hide the
    // effect. It must not be used after Complete returns.
    auto held = activity.get();
    std::weak_ptr<IWaitActivity> watch = activity;
    held->Complete();
    // The move runs to its end although its chart was released halfway.
    EXPECT_EQ(Take(), (Strings{"waiting", "enter Again"}));
    // Whatever kept the activity alive during the move has let go of it, so nothing is leaked.
    EXPECT_TRUE(watch.expired());
}

} // namespace
