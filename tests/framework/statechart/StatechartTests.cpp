/*
 * Builds small statecharts from setup lambdas and checks which actions run, in what order, and
 * what gets logged or thrown. In most tests Make turns a lambda into a chart, actions wrapped in
 * Note append their text to a journal, and Take hands back that journal and empties it, so each
 * assertion covers just the steps since the previous Take. Setup only declares states and
 * transitions; nothing moves until Run, and afterwards Trigger feeds in events. InfoLines, unlike
 * Take, keeps accumulating over a whole test.
 */
#include "framework/statechart/ChartTestSupport.h"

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

// GoogleTest creates a new fixture object for each test, so both events and the journal start
// afresh every time. The setup lambdas capture the events by reference from here, and a chart
// recognises them by id, so a test has to trigger these same objects or something carrying their
// id.
class StatechartTest : public Testing::ChartTest
{
protected:
    Event _go{"go"};
    Event _back{"back"};
};

// A state the library did not make.
class ForeignState final : public IState
{
public:
    // The log switch is all that IState demands, so this type can be handed to Target() as a valid
    // non-null pointer and still be refused there.
    bool LogsEnabled() const override { return false; }
    void SetLogsEnabled(bool) override {}
};

// Each row holds one faulty setup, run by the Statechart constructor itself. The comparison is
// against the whole message, so any change in wording, including the state name inside it, must be
// repeated here.
TEST_F(StatechartTest, FaultyDeclarationsFailTheConstructorWithTheirMessage)
{
    struct Case
    {
        const char* Label;
        std::function<void(IStateFactory&)> Setup;
        std::string Message;
    };
    // Rows that are not about the initial state still declare one, often through the comma
    // operator, so that the missing-initial error cannot take the place of the fault being tested.
    const std::vector<Case> cases = {
        {"no initial", [](IStateFactory& f) { f.State("A"); }, "State chart doesn't have initial state"},
        {"second initial",
         [](IStateFactory& f) {
             // The message names the state that already holds the role, so First is reported and
             // not the refused Second. The final-state row works the same way with End.
             f.Initial("First");
             f.Initial("Second");
         },
         "Initial state already set to First"},
        {"second final",
         [](IStateFactory& f) {
             f.Initial("I");
             f.Final("End");
             f.Final("Other");
         },
         "Final state already set to End"},
        {"second transition",
         [](IStateFactory& f) {
             auto initial = f.Initial("I");
             initial->Transition();
             initial->Transition();
         },
         "State I already has a transition defined"},
        {"null enter", [](IStateFactory& f) { f.Initial("I"), f.State("A")->OnEnter({}); },
         "The state A cannot have a null OnEnter action"},
        {"null exit", [](IStateFactory& f) { f.Initial("I")->OnExit({}); },
         "The state I cannot have a null OnExit action"},
        {"null condition", [](IStateFactory& f) { f.Initial("I"), f.Choice("C")->Transition().Condition({}); },
         "The transition cannot have a null condition"},
        {"null transition action", [](IStateFactory& f) { f.Initial("I")->Transition().OnTransition({}); },
         "The transition cannot have a null OnTransition action"},
        {"null target", [](IStateFactory& f) { f.Initial("I")->Transition().Target(nullptr); },
         "The transition cannot have a null target state"},
        {"nesting twice",
         [](IStateFactory& f) {
             f.Initial("I");
             auto nest = f.Nest("N");
             // Both nested charts declare their own initial state, which leaves the repeated Nest
             // call as the only fault.
             nest->Nest([](IStateFactory& r) { r.Initial("RI"); });
             nest->Nest([](IStateFactory& r) { r.Initial("RI"); });
         },
         "State N is nesting multiple times"},
        {"null wait action", [](IStateFactory& f) { f.Initial("I"), f.Wait("W")->WaitingFor({}); },
         "The state W cannot have a null wait action"},
        {"null task action", [](IStateFactory& f) { f.Initial("I"), f.TaskWait("T")->WaitingFor({}); },
         "The state T cannot have a null wait action"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Label);
        try
        {
            // The failure on the next line is reached only when construction succeeds. An
            // exception not derived from Engine::Error passes the handler below and ends the test,
            // so later rows would not run.
            Statechart chart(c.Setup);
            ADD_FAILURE() << "no error";
        }
        catch (const Engine::Error& error)
        {
            EXPECT_EQ(error.what(), c.Message);
        }
    }
}

// Checks the exception types, where the table above checks only the text.
TEST_F(StatechartTest, DeclarationErrorsOfTheirOwnKind)
{
    EXPECT_THROW(Statechart([&](IStateFactory& f) {
                     f.Initial("I");
                     auto a = f.State("A");
                     a->Event(_go);
                     a->Event(_go);
                 }),
                 Engine::DuplicateKeyError);
    EXPECT_THROW(
        Statechart([](IStateFactory& f) { f.Initial("I")->Transition().Target(std::make_shared<ForeignState>()); }),
        Engine::InvalidOperationError);
    // This is the same setup as the first row of the table, so MissingMemberError must remain
    // derived from Engine::Error for that row's handler to catch it.
    EXPECT_THROW(Statechart([](IStateFactory& f) { f.State("A"); }), Engine::MissingMemberError);
}

TEST_F(StatechartTest, TriggersOnlyMoveARunningChartAndAreNeverRemembered)
{
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        auto b = f.State("B");
        f.Initial("I")->Transition().Target(a);
        a->OnEnter(Note("enter A"));
        a->Event(_go).Target(b);
        b->OnEnter(Note("enter B"));
    });
    // The chart has not been run yet, so this trigger is dropped. Had it been kept, the journal
    // after Run would also hold "enter B".
    chart->Trigger(_go);
    EXPECT_TRUE(Journal().empty());
    chart->Run();
    EXPECT_EQ(Take(), Strings{"enter A"});
    chart->Pause();
    chart->Trigger(_go);
    // Running again after a pause resumes in A. The empty journal shows two things: the trigger
    // sent during the pause was not queued, and A's enter action is not repeated.
    chart->Run();
    EXPECT_TRUE(Journal().empty());
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"enter B"});
}

TEST_F(StatechartTest, AMoveExitsRunsTheTransitionThenEntersAndPassesThroughForwardingStates)
{
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        // This state moves on by its own transition without waiting for an event, so a single
        // trigger carries the chart from A through Pass to B, running Pass's enter and exit
        // actions on the way.
        auto pass = f.Transition("Pass");
        auto b = f.State("B");
        auto initial = f.Initial("I");
        initial->OnExit(Note("exit I"));
        initial->Transition().OnTransition(Note("I->A")).Target(a);
        a->OnEnter(Note("enter A"));
        a->OnExit(Note("exit A"));
        // Repeated OnTransition calls add to a list that runs in declaration order; the second
        // does not replace the first.
        a->Event(_go).OnTransition(Note("A->Pass")).OnTransition(Note("A->Pass again")).Target(pass);
        pass->OnEnter(Note("enter Pass"));
        pass->OnExit(Note("exit Pass"));
        pass->Transition().Target(b);
        b->OnEnter(Note("enter B"));
    });
    chart->Run();
    EXPECT_EQ(Take(), (Strings{"exit I", "I->A", "enter A"}));
    // A declares nothing for this event, so the trigger is ignored and A stays current.
    chart->Trigger(_back);
    EXPECT_TRUE(Journal().empty());
    chart->Trigger(_go);
    EXPECT_EQ(Take(), (Strings{"exit A", "A->Pass", "A->Pass again", "enter Pass", "exit Pass", "enter B"}));
}

TEST_F(StatechartTest, ATransitionToItselfRunsNothingAndOneWithoutTargetOnlyItsActions)
{
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        auto b = f.State("B");
        f.Initial("I")->Transition().Target(a);
        a->OnEnter(Note("enter A"));
        a->OnExit(Note("exit A"));
        // Targeting the current state skips its exit and enter actions and also the transition's
        // own action, so "self" must never appear in the journal.
        a->Event(_go).OnTransition(Note("self")).Target(a);
        a->Event(_back).OnTransition(Note("stay"));
        b->OnEnter(Note("enter B"));
    });
    chart->Run();
    Take();
    chart->Trigger(_go);
    EXPECT_TRUE(Journal().empty());
    chart->Trigger(_back);
    // The second trigger shows that a transition without a target leaves A current and can be
    // taken again.
    chart->Trigger(_back);
    EXPECT_EQ(Take(), (Strings{"stay", "stay"}));
}

// The conditions read the flags and the counter through pointers and references when they are
// evaluated, so changing the locals between triggers steers a chart that is already built. The
// locals are declared before the chart and therefore outlive it.
TEST_F(StatechartTest, AChoiceTakesTheFirstTrueConditionElseTheLastFallbackElseRests)
{
    bool first = false;
    bool second = false;
    int asked = 0;
    auto chart = Make([&](IStateFactory& f) {
        auto choice = f.Choice("C");
        auto wait = f.State("Wait");
        f.Initial("I")->Transition().Target(wait);
        wait->Event(_go).Target(choice);
        for (auto [name, flag] : {std::pair{"first", &first}, std::pair{"second", &second}})
        {
            auto target = f.State(name);
            target->OnEnter(Note(name));
            target->Event(_back).Target(wait);
            auto& transition = choice->Transition();
            // Always true, because it increments before comparing; it exists to count how many
            // transitions are examined. Both conditions must hold for the transition to be taken,
            // so the flag below still decides.
            transition.Condition(When([&asked] { return ++asked > 0; }));
            transition.Condition(When([flag] { return *flag; })).Target(target);
        }
        // Having a condition, this last transition does not count as a fallback even though it is
        // never true. That is what lets the chart come to rest in the choice.
        choice->Transition().Condition(When([&asked] {
            ++asked;
            return false;
        }));
    });
    chart->Run();
    first = second = true;
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"first"});
    // Both flags are true, yet the count is 1: evaluation stopped at the first transition that
    // held and never asked the second.
    EXPECT_EQ(asked, 1);
    chart->Trigger(_back);
    first = false;
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"second"});
    chart->Trigger(_back);
    second = false;
    chart->Trigger(_go);
    EXPECT_TRUE(Journal().empty()) << "no condition holds and there is no fallback";
    second = true;
    // The choice declares no event of its own. The trigger just makes it evaluate again, and with
    // second now true it moves on.
    chart->Trigger(_back);
    EXPECT_EQ(Take(), Strings{"second"}) << "any later trigger evaluates again";
}

TEST_F(StatechartTest, TheLastUnconditionedChoiceTransitionIsTheFallback)
{
    // Two transitions carry no condition, and the later one, to "two", wins. The conditioned one
    // declared after them evaluates to false and does not displace it as the fallback.
    auto chart = Make([&](IStateFactory& f) {
        auto choice = f.Choice("C");
        f.Initial("I")->Transition().Target(choice);
        for (const char* name : {"one", "two"})
        {
            auto target = f.State(name);
            target->OnEnter(Note(name));
            choice->Transition().Target(target);
        }
        choice->Transition().Condition(When([] { return false; })).Target(f.State("never"));
    });
    chart->Run();
    EXPECT_EQ(Take(), Strings{"two"});
}

TEST_F(StatechartTest, AFailingConditionReachesTheCallerOfTrigger)
{
    auto chart = Make([&](IStateFactory& f) {
        auto choice = f.Choice("C");
        auto a = f.State("A");
        f.Initial("I")->Transition().Target(a);
        a->Event(_go).Target(choice);
        // The explicit bool return type is needed, since a lambda that only throws would otherwise
        // be deduced to return void. Unlike a throwing action, which is logged while the move
        // continues, a throwing condition propagates out of Trigger.
        choice->Transition().Condition(When([]() -> bool { throw std::runtime_error("bad condition"); }));
    });
    chart->Run();
    EXPECT_THROW(chart->Trigger(_go), std::runtime_error);
}

// Exit, transition and enter actions form three separate lists. A throw ends only its own list, so
// "exit 3", "t2" and "enter 2" are missing from the journal while the next list still starts.
TEST_F(StatechartTest, AFailingActionSkipsTheRestOfItsListButNotTheMove)
{
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        auto b = f.State("B");
        f.Initial("I")->Transition().Target(a);
        a->OnExit(Note("exit 1"));
        a->OnExit(Do([] { throw std::runtime_error("exit broke"); }));
        a->OnExit(Note("exit 3"));
        a->Event(_go)
            .OnTransition(Do([] { throw std::runtime_error("transition broke"); }))
            .OnTransition(Note("t2"))
            .Target(b);
        b->OnEnter(Do([] { throw std::runtime_error("enter broke"); }));
        b->OnEnter(Note("enter 2"));
        b->Event(_back).Target(a);
        a->OnEnter(Note("enter A"));
    });
    chart->Run();
    Take();
    // Every failure yields two error lines, one naming the place and one with the exception's
    // text, hence six expectations for three throws. They are created before the trigger that
    // causes the lines.
    Testing::ExpectLogError exitLine("Exception in the state 'A', OnExit() actions.\n-->> Check the exception log");
    Testing::ExpectLogError exitFailure("exit broke");
    Testing::ExpectLogError transitionLine("Exception in the transition 'A' -> 'B'-->> Check the exception log");
    Testing::ExpectLogError transitionFailure("transition broke");
    Testing::ExpectLogError enterLine("Exception in the state 'B', OnEnter() actions.");
    Testing::ExpectLogError enterFailure("enter broke");
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"exit 1"});
    for (auto* expected : {&exitLine, &exitFailure, &transitionLine, &transitionFailure, &enterLine, &enterFailure})
        EXPECT_EQ(expected->Count(), 1);
    // Only B handles this event, so reaching A's enter action proves that the chart had arrived in
    // B despite the three failures.
    chart->Trigger(_back);
    EXPECT_EQ(Take(), Strings{"enter A"}) << "the move went on to B";
}

TEST_F(StatechartTest, ResetReturnsToTheInitialStateWithoutExitActions)
{
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        auto b = f.State("B");
        f.Initial("I")->Transition().Target(a);
        a->OnEnter(Note("enter A"));
        a->Event(_go).Target(b);
        b->OnExit(Note("exit B"));
    });
    chart->Run();
    chart->Trigger(_go);
    Take();
    // The chart rests in B here, so an ordinary move away would have recorded "exit B". Reset also
    // does not advance from the initial state by itself; the next trigger does that, with no new
    // Run.
    chart->Reset();
    EXPECT_TRUE(Journal().empty());
    chart->Trigger(_back);
    EXPECT_EQ(Take(), Strings{"enter A"}) << "the initial state takes any event";
}

TEST_F(StatechartTest, EventsAreKnownByIdNotByName)
{
    // Same name as the fixture's event but a different id, so A does not react to it.
    Event twin("go");
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        f.Initial("I")->Transition().Target(a);
        a->Event(_go).OnTransition(Note("go"));
    });
    chart->Run();
    chart->Trigger(twin);
    EXPECT_TRUE(Journal().empty());
    // The wrapped event keeps the id of the one it was made from, so it is handled just like the
    // original.
    chart->Trigger(StatechartEvent::Of(_go));
    EXPECT_EQ(Take(), Strings{"go"});
    EXPECT_NE(twin.Id(), _go.Id());
}

TEST_F(StatechartTest, AFinalStateEndsTheChart)
{
    auto chart = Make([&](IStateFactory& f) {
        auto end = f.Final("End");
        f.Initial("I")->Transition().Target(end);
        end->OnEnter(Note("end"));
    });
    // This run already passes through to End. The trigger and the second Run that follow add
    // nothing, so its enter action is recorded once.
    chart->Run();
    chart->Trigger(_go);
    chart->Run();
    EXPECT_EQ(Take(), Strings{"end"});
}

TEST_F(StatechartTest, LogLinesNameTheKindTheEventAndTheStates)
{
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        auto b = f.State("B");
        f.Initial("I")->Transition().Target(a);
        a->Event(_go).Target(b);
        a->Event(_back).Target(a);
        b->Event(_back);
    });
    chart->SetLogsEnabled(true);
    chart->Run();
    chart->Trigger(_back);
    chart->Trigger(_go);
    chart->Trigger(_back);
    chart->Trigger(_go);
    // A STOP line with an empty event name marks the chart coming to rest after a move. One with a
    // name, such as the final 'go' in B, marks a trigger the state does not handle. The self
    // transition logs its reason and a stop but no exit or entry, and the transition without a
    // target logs no stop after it.
    EXPECT_EQ(InfoLines(), (Strings{
                               "(InitialState) - Exiting 'I'",
                               "(InitialState) - '' : 'I' -> 'A'",
                               "(SimpleState) - Entering 'A'",
                               "(SimpleState) - '' : ## STOP ## 'A'",
                               "(SimpleState) - 'back' : 'A' -> 'A' because => SimpleState",
                               "(SimpleState) - '' : ## STOP ## 'A'",
                               "(SimpleState) - Exiting 'A'",
                               "(SimpleState) - 'go' : 'A' -> 'B'",
                               "(SimpleState) - Entering 'B'",
                               "(SimpleState) - '' : ## STOP ## 'B'",
                               "(SimpleState) - 'back' : 'B' -> 'only invokes OnTransition()'",
                               "(SimpleState) - 'go' : ## STOP ## 'B'",
                           }));
}

// A state's own logs cover the lines of its moves, the entry into their target among them, and none of
// the target's own.
TEST_F(StatechartTest, AStateLogsAloneWhenOnlyItsOwnLogsAreOn)
{
    // The state handles are kept outside the setup lambdas so that logging can be switched on for
    // one state after its chart is built.
    std::shared_ptr<IInitialState> initial;
    auto chart = Make([&](IStateFactory& f) { initial = f.Initial("I"); });
    initial->SetLogsEnabled(true);
    chart->Run();
    EXPECT_EQ(InfoLines(), Strings{"(InitialState) - '' : ## STOP ## 'I'"});

    std::shared_ptr<ISimpleState> a;
    auto moving = Make([&](IStateFactory& f) {
        a = f.State("A");
        f.Initial("I")->Transition().Target(a);
        a->Event(_go).Target(a);
    });
    // The entry into A belongs to the move out of I, whose logs are off, so the first line from
    // this chart is A coming to rest.
    a->SetLogsEnabled(true);
    moving->Run();
    moving->Trigger(_go);
    auto second = Make([&](IStateFactory& f) {
        initial = f.Initial("J");
        initial->Transition().Target(f.State("B"));
    });
    initial->SetLogsEnabled(true);
    second->Run();
    // The first line is still the one from the first chart, since the lines add up across all
    // three. In the last chart J logs the entry into B, but B's own stop line is absent because
    // B's logs are off.
    EXPECT_EQ(InfoLines(), (Strings{
                               "(InitialState) - '' : ## STOP ## 'I'",
                               "(SimpleState) - '' : ## STOP ## 'A'",
                               "(SimpleState) - 'go' : 'A' -> 'A' because => SimpleState",
                               "(SimpleState) - '' : ## STOP ## 'A'",
                               "(InitialState) - Exiting 'J'",
                               "(InitialState) - '' : 'J' -> 'B'",
                               "(SimpleState) - Entering 'B'",
                           }));
}

// An enter action that triggers the chart moves it from the state whose step is running; when that step
// returns, its own result becomes current.
TEST_F(StatechartTest, ATriggerRaisedInsideAnActionIsHandledAtOnceFromTheStateStillCurrent)
{
    // The enter action needs the chart, which does not exist while the setup runs. It captures
    // this pointer by reference, and the pointer is filled in after Make returns and before Run.
    Statechart* self = nullptr;
    auto chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        auto b = f.State("B");
        auto c = f.State("C");
        f.Initial("I")->Transition().Target(a);
        a->OnExit(Note("exit A"));
        a->Event(_go).Target(b);
        a->Event(_back).Target(c);
        b->OnEnter(Note("enter B"));
        b->OnEnter(Do([&] { self->Trigger(_back); }));
        b->OnEnter(Note("enter B done"));
        b->Event(_go).OnTransition(Note("B takes go"));
        c->OnEnter(Note("enter C"));
        c->Event(_go).OnTransition(Note("C takes go"));
    });
    self = chart.get();
    chart->Run();
    chart->Trigger(_go);
    // While B's enter actions run, A is still current, so the inner trigger exits A a second time
    // and enters C. Control then returns to the rest of B's list, giving "enter B done" last.
    EXPECT_EQ(Take(), (Strings{"exit A", "enter B", "exit A", "enter C", "enter B done"}));
    // Both B and C handle this event with different notes, which tells them apart: the outer step
    // finished last, so B replaced C as the current state.
    chart->Trigger(_go);
    EXPECT_EQ(Take(), Strings{"B takes go"});
}

TEST_F(StatechartTest, AChartDroppedInsideItsOwnMoveFinishesThatMoveSafely)
{
    // Declared before the assignment so that the action below can capture the variable itself and
    // release the chart through it.
    std::unique_ptr<Statechart> chart;
    chart = Make([&](IStateFactory& f) {
        auto a = f.State("A");
        auto b = f.State("B");
        auto c = f.State("C");
        f.Initial("I")->Transition().Target(a);
        // The chart object is released by the first action of its own transition. The second
        // action and the entry into B must still run, so what a running move uses has to stay
        // alive until the move ends, independent of the owner's pointer.
        a->Event(_go).OnTransition(Do([&] { chart.reset(); })).OnTransition(Note("after drop")).Target(b);
        b->OnEnter(Note("enter B"));
        b->SetLogsEnabled(true);
        c->OnEnter(Note("never"));
    });
    // With logging on for both the chart and B, the remainder of the move also goes through the
    // logging path after the owner has let go.
    chart->SetLogsEnabled(true);
    chart->Run();
    chart->Trigger(_go);
    EXPECT_EQ(chart, nullptr);
    EXPECT_EQ(Take(), (Strings{"after drop", "enter B"}));
}

} // namespace
