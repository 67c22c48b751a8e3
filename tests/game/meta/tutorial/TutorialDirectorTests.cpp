/*
 * Plays tutorials without a running loop, so each task can be checked right after the call that
 * should end it. The director hands the steps of a sequence one by one to a runner, saves flags
 * itself and marks the guard as running meanwhile. A waiting step ends when its signal is
 * published, and an adapter turns battle messages into such signals. The remaining tests cover the
 * saved flags and the action bar slots, which keep their state while no view is set.
 */
#include "game/meta/tutorial/ActionBarVisibilityService.h"
#include "game/meta/tutorial/TutorialDirectorService.h"
#include "game/meta/tutorial/TutorialGuardService.h"
#include "game/meta/tutorial/TutorialMessageSignalAdapter.h"
#include "game/meta/tutorial/TutorialOverlays.h"
#include "game/meta/tutorial/TutorialProgressService.h"
#include "game/meta/tutorial/TutorialSignalService.h"
#include "game/meta/tutorial/TutorialStepRunner.h"

#include "engine/async/Clock.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"
#include "framework/services/MessageBrokerService.h"
#include "game/data/messages/BattleMessages.h"
#include "game/data/messages/SkillMessages.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/support/RecordStore.h"

#include <gtest/gtest.h>

namespace Quellmark {
namespace {

// The result is set before the task is handed out, so a caller that awaits it goes on at once.
Engine::Task<> Done()
{
    Engine::CompletionSource<> done;
    done.TrySetResult();
    return done.Task();
}

// Plays the steps it is given as its test says: each waits for its own completion, unless it is done.
class ScriptedRunner final : public ITutorialStepRunner
{
public:
    Engine::Task<> ExecuteAsync(TutorialStep step) override
    {
        // The step is noted before it can throw, so a broken step also counts in Ran.
        Ran.push_back(step.Type);
        if (step.Type == TutorialStepType::HideOverlays)
            throw Engine::ArgumentError("broken step");
        if (step.Type != TutorialStepType::WaitSignal)
            return Done();
        return Waiting.Task();
    }
    void Abandon() override { ++Abandoned; }

    std::vector<TutorialStepType> Ran;
    // The test completes this by hand, also after the sequence has ended, to play a step that
    // wakes late.
    Engine::CompletionSource<> Waiting;
    int Abandoned = 0;
};

class TutorialDirectorTest : public ::testing::Test
{
protected:
    // Built at the first call and then kept, so one test sees the same director before and after a
    // run. It works here without the two services passed as null.
    TutorialDirectorService& Director()
    {
        if (!_director)
            _director = std::make_shared<TutorialDirectorService>(progress, runner, nullptr, &guard, nullptr);
        return *_director;
    }

    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    TutorialProgressService progress{store};
    ScriptedRunner runner;
    TutorialGuardService guard;

private:
    // Declared last and so destroyed first, while the progress, runner and guard it was given
    // still exist.
    std::shared_ptr<TutorialDirectorService> _director;
};

TEST_F(TutorialDirectorTest, SavesFlagsItselfAndEndsIdle)
{
    auto run = Director().RunAsync(
        "Intro", {TutorialStep::WaitSeconds(0), TutorialStep::CompleteFlag("Intro_Done"), TutorialStep::ResumeWave()});
    ASSERT_TRUE(run.IsCompleted());
    // The flag step is done by the director and never reaches the runner, which is why three steps
    // leave two entries.
    EXPECT_EQ(runner.Ran, (std::vector{TutorialStepType::WaitSeconds, TutorialStepType::ResumeWave}));
    EXPECT_TRUE(progress.IsCompleted("Intro_Done"));
    EXPECT_EQ(store.GetData<TutorialProgressData>()->CompletedFlags, std::vector<std::string>{"Intro_Done"});
    EXPECT_FALSE(Director().CurrentSequenceId());
    // An index of -1 means that no step is being played.
    EXPECT_EQ(Director().CurrentStepIndex(), -1);
    EXPECT_FALSE(guard.IsRunning());

    // A saved flag equal to the sequence's id keeps that sequence from playing, so the runner's
    // list stays at two.
    progress.MarkCompleted("Done");
    Director().RunAsync("Done", {TutorialStep::ResumeWave()});
    EXPECT_EQ(runner.Ran.size(), 2u);
}

TEST_F(TutorialDirectorTest, AFailedStepEndsTheSequenceAndPutsItsOverlaysAway)
{
    // Set by hand, as a step might leave it. The end of a failed sequence has to bring it back to
    // 0, or the forced unit would outlast the tutorial.
    guard.SetForcedSummonUnitId(3);
    auto run = Director().RunAsync("Broken", {TutorialStep::HideOverlays(), TutorialStep::ResumeWave()});
    ASSERT_TRUE(run.IsCompleted());
    // The error is kept in the completed task and not thrown at the caller, so whoever starts a
    // sequence has to look at Failure to learn of it.
    EXPECT_TRUE(run.Failure());
    EXPECT_EQ(runner.Ran.size(), 1u);
    EXPECT_EQ(runner.Abandoned, 1);
    EXPECT_FALSE(Director().CurrentSequenceId());
    EXPECT_FALSE(guard.IsRunning());
    EXPECT_EQ(guard.ForcedSummonUnitId(), 0);
}

TEST_F(TutorialDirectorTest, EndingTheSequenceStopsAStepThatWaitsForEver)
{
    auto run = Director().RunAsync("Battle", {TutorialStep::WaitSignal("Never"), TutorialStep::ResumeWave()});
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(Director().CurrentSequenceId(), "Battle");
    EXPECT_TRUE(guard.IsRunning());

    Director().EndCurrentSequence();
    // The run completes although the runner's own task is still open, so code that awaits the
    // sequence is not held up by an abandoned step.
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(runner.Ran.size(), 1u);
    EXPECT_EQ(runner.Abandoned, 1);
    EXPECT_FALSE(Director().CurrentSequenceId());
    EXPECT_FALSE(guard.IsRunning());
    // The step that was left behind may wake later; the sequence does not go on.
    runner.Waiting.TrySetResult();
    EXPECT_EQ(runner.Ran.size(), 1u);
}

// A speech panel that notes the lines it is asked to show and how often it is hidden.
class NotingDialog final : public ITutorialDialogService
{
public:
    Engine::Task<> ShowLineAsync(TutorialDialogLine line) override
    {
        Lines.push_back(line.Text);
        return Done();
    }
    Engine::Task<> ShowLineNoAdvanceAsync(TutorialDialogLine line) override
    {
        // The prefix lets a test tell a line that stays until it is hidden from one shown by
        // ShowLineAsync.
        Lines.push_back("stays: " + line.Text);
        return Done();
    }
    void HideCurrent() override { ++Hidden; }

    std::vector<std::string> Lines;
    int Hidden = 0;
};

TEST(TutorialStepRunnerTest, AGuidedActionGuidesUntilItsSignalUnlessTheActionWasDoneAlready)
{
    TutorialSignalService signals;
    TutorialGuardService guard;
    NotingDialog dialog;
    const auto runner = std::make_shared<TutorialStepRunner>(
        TutorialStepRunnerServices{.Dialog = &dialog, .Signals = &signals, .Guard = &guard});
    // The option string is split at ";" and ends up in the guard: "gacha.draw" among the allowed
    // actions and 1 as the forced unit.
    const auto step = TutorialStep::GuidedAction(
        TutorialDialogLine("Tap", "", "guide", false, false, TutorialDialogAnchor::Default), "Tutorial.Gacha.Drawn",
        "allowedActions=gacha.draw;forceUnitSummonId=1", HighlightShape::RoundedRectangle, 20, {});

    // Drawn before the step began: it ends at once and shows and sets nothing.
    signals.Publish("Tutorial.Gacha.Drawn");
    EXPECT_TRUE(runner->ExecuteAsync(step).IsCompleted());
    EXPECT_TRUE(dialog.Lines.empty());
    EXPECT_FALSE(guard.IsRunning());

    // The first run used up the remembered publication, so the same step now has to wait, and only
    // now does it set the guard and show its line.
    auto guided = runner->ExecuteAsync(step);
    EXPECT_FALSE(guided.IsCompleted());
    EXPECT_TRUE(guard.IsRunning());
    EXPECT_EQ(guard.AllowedActions().count("gacha.draw"), 1u);
    EXPECT_EQ(guard.ForcedSummonUnitId(), 1);
    EXPECT_EQ(dialog.Lines, std::vector<std::string>{"stays: Tap"});

    signals.Publish("Tutorial.Gacha.Drawn");
    EXPECT_TRUE(guided.IsCompleted());
    EXPECT_EQ(dialog.Hidden, 1);
    EXPECT_TRUE(guard.AllowedActions().empty());
    EXPECT_EQ(guard.ForcedSummonUnitId(), 0);
    EXPECT_FALSE(signals.TryConsumePending("Tutorial.Gacha.Drawn")) << "the waiting step took the publication";
}

TEST(TutorialSignalServiceTest, RemembersAPublicationOnceAndNamesExactly)
{
    TutorialSignalService signals;
    // Two publications without a waiter leave one memory, not two: the first wait takes it and the
    // second has to wait.
    signals.Publish("Tutorial.Skill.Merged");
    signals.Publish("Tutorial.Skill.Merged");
    EXPECT_TRUE(signals.WaitForSignalAsync("Tutorial.Skill.Merged").IsCompleted());
    EXPECT_FALSE(signals.WaitForSignalAsync("Tutorial.Skill.Merged").IsCompleted());

    // Names are compared with their case, so "Tutorial.X" does not wake this waiter and stays
    // pending instead. An empty name, as in the last check, completes at once.
    auto lower = signals.WaitForSignalAsync("tutorial.x");
    signals.Publish("Tutorial.X");
    EXPECT_FALSE(lower.IsCompleted());
    EXPECT_TRUE(signals.TryConsumePending("Tutorial.X"));
    EXPECT_FALSE(signals.TryConsumePending("Tutorial.X"));
    EXPECT_TRUE(signals.WaitForSignalAsync("").IsCompleted());
}

TEST(TutorialSignalServiceTest, RunsEveryCallbackBeforeAnyWaiterGoesOn)
{
    TutorialSignalService signals;
    std::vector<std::string> order;
    auto first = signals.WaitForSignalAsync(
        "S", Engine::Callback<void()>(Engine::OwnerRef{}, [&] { order.push_back("callback 1"); }));
    auto second = signals.WaitForSignalAsync(
        "S", Engine::Callback<void()>(Engine::OwnerRef{}, [&] { order.push_back("callback 2"); }));
    // The list and the name are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while captures live only as long as the lambda object.
    auto watch = [](Engine::Task<> task, std::vector<std::string>* log, std::string name) -> Engine::Task<> {
        co_await task;
        log->push_back(name);
    };
    auto a = watch(first, &order, "waiter 1");
    auto b = watch(second, &order, "waiter 2");
    // One publication serves both waits and leaves nothing pending. The callbacks run inside
    // Publish before either task is completed, so a waiter that goes on can count on every
    // callback having run.
    signals.Publish("S");
    EXPECT_EQ(order, (std::vector<std::string>{"callback 1", "callback 2", "waiter 1", "waiter 2"}));
    EXPECT_FALSE(signals.TryConsumePending("S"));
}

TEST(TutorialMessageSignalAdapterTest, TurnsBattleMessagesIntoSignals)
{
    Tavrik::Services::MessageBrokerService broker;
    TutorialSignalService signals;
    TutorialMessageSignalAdapter adapter(broker, signals, nullptr);
    adapter.Initialize();
    // A repeated call is accepted, and the signals checked below come out the same.
    adapter.Initialize();

    EnemyDiedMessage boss;
    boss.ConfigId = 901;
    boss.IsBoss = true;
    broker.Publish(boss);
    UnitSummonedMessage refused;
    refused.UnitConfigId = 1;
    // A summon that did not happen must not raise the signal, or a guided step would end without
    // its action.
    refused.IsSummoned = false;
    broker.Publish(refused);
    SkillElementUpgradeChangedMessage upgrade;
    upgrade.Element = ElementType::Thunder;
    broker.Publish(upgrade);

    // A boss's death gives two signals, one with its config id and one for any boss, so a step can
    // wait for either.
    EXPECT_TRUE(signals.TryConsumePending("Tutorial.Enemy.901.Died"));
    EXPECT_TRUE(signals.TryConsumePending("Tutorial.Enemy.AnyBoss.Died"));
    EXPECT_FALSE(signals.TryConsumePending("Tutorial.Unit.Summoned"));
    EXPECT_TRUE(signals.TryConsumePending("Tutorial.Upgrade.Thunder.Done"));
    adapter.Dispose();
}

TEST(TutorialGuardTest, AllowsEveryActionAndForgetsItsStepWhenItStops)
{
    TutorialGuardService guard;
    EXPECT_TRUE(guard.TryEnterAction("gacha.draw"));
    guard.SetRunning(true);
    // The empty name is dropped, which leaves one allowed action.
    guard.SetAllowedActions({"gacha.merge:101", ""});
    guard.SetForcedSummonUnitId(1);
    // This action is not in the allowed list and still passes: the guard holds the list but does
    // not refuse by it.
    EXPECT_TRUE(guard.TryEnterAction("unit.summon:5"));
    EXPECT_EQ(guard.AllowedActions().size(), 1u);
    guard.SetRunning(false);
    EXPECT_TRUE(guard.AllowedActions().empty());
    EXPECT_EQ(guard.ForcedSummonUnitId(), 0);

    auto& disabled = TutorialGuardService::Disabled();
    // This guard ignores SetRunning, so no caller can switch it on for others that use it.
    disabled.SetRunning(true);
    EXPECT_FALSE(disabled.IsRunning());
}

TEST(TutorialProgressTest, SavesEachChangeOnceAndComparesExactly)
{
    Engine::MemoryPreferences preferences;
    Testing::RecordStore store{preferences};
    TutorialProgressService progress(store);
    // Clearing when no flag is set changes nothing and so saves nothing; for the same reason
    // marking a flag twice below gives one save.
    progress.ClearAllFlags();
    EXPECT_TRUE(store.Saved.empty());
    progress.MarkCompleted("TutorialA_Cleared");
    progress.MarkCompleted("TutorialA_Cleared");
    EXPECT_EQ(store.Saved.size(), 1u);
    EXPECT_FALSE(progress.IsCompleted("tutoriala_cleared"));
    EXPECT_FALSE(progress.IsCompleted(""));
    progress.ClearFlag("TutorialA_Cleared");
    EXPECT_EQ(progress.CompletedFlagsCount(), 0);
    EXPECT_TRUE(store.GetData<TutorialProgressData>()->CompletedFlags.empty());
}

class RecordingSlots final : public Contracts::IActionBarSlotView
{
public:
    void SetSlotVisible(Contracts::ActionBarSlot slot, bool visible) override { Calls.emplace_back(slot, visible); }
    std::vector<std::pair<Contracts::ActionBarSlot, bool>> Calls;
};

TEST(ActionBarVisibilityTest, AppliesTheWantedSlotsToTheNextActionBar)
{
    ActionBarVisibilityService visibility;
    // No view exists yet. The service keeps the wanted state and plays it back in SetView, one
    // call for each of the five slots, so a new action bar does not depend on when it appears.
    visibility.ResetForTutorial();
    visibility.SetSlotVisible(Contracts::ActionBarSlot::Bounty, true);
    RecordingSlots bar;
    visibility.SetView(&bar);
    ASSERT_EQ(bar.Calls.size(), 5u);
    EXPECT_EQ(bar.Calls[0], std::pair(Contracts::ActionBarSlot::GachaCreate, true));
    EXPECT_EQ(bar.Calls[3], std::pair(Contracts::ActionBarSlot::Bounty, true));
    EXPECT_EQ(bar.Calls[4], std::pair(Contracts::ActionBarSlot::Craft, false));
    // Without a view the later change reaches nobody and the bar's calls stay at five. The service
    // holds a plain pointer, so a view has to be cleared before it is destroyed.
    visibility.ClearView();
    visibility.ShowAllSlots();
    EXPECT_EQ(bar.Calls.size(), 5u);
    // Slot names are matched without regard to case, unlike flags and signals, and an unknown name
    // gives no value.
    EXPECT_EQ(ActionBarVisibilityService::TryParseSlot("craft"), Contracts::ActionBarSlot::Craft);
    EXPECT_FALSE(ActionBarVisibilityService::TryParseSlot("Nothing"));
}

} // namespace
} // namespace Quellmark
