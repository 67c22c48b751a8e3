/*
 * Checks which run mode claims a run, how long that claim lasts and which rules the battle reads
 * meanwhile. The fixture binds two switchable side-mode sessions and the mode registry to the
 * global installer; its tests then flip flags and drive BeginRun, Current and EndRun.
 * CurrentRunRules takes no argument and depends on those bindings, so the last test runs without
 * the fixture to see the rules that hold when nothing is bound.
 */
#include "game/states/RunModes.h"

#include "game/battle/support/SwitchedArk.h"
#include "game/battle/support/SwitchedHorde.h"

#include "framework/services/MainInstaller.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Quellmark::Contracts;
using Tavrik::Services::MainInstaller;

// One switch answers for whatever flag is asked about; marking and clearing leave it alone, so
// only a test moves it.
class OneFlag final : public ITutorialProgressService
{
public:
    bool Cleared = true;
    bool IsCompleted(std::string_view) const override { return Cleared; }
    void MarkCompleted(std::string) override {}
    void ClearFlag(std::string_view) override {}
    void ClearAllFlags() override {}
    std::int32_t CompletedFlagsCount() const override { return Cleared ? 1 : 0; }
};

class IdleDirector final : public ITutorialDirectorService
{
public:
    std::optional<std::string> CurrentSequenceId() const override { return std::nullopt; }
    std::int32_t CurrentStepIndex() const override { return -1; }
    Engine::Task<> RunFromConfigAsync(std::string, std::int32_t, bool) override { co_return; }
    void EndCurrentSequence() override {}
};

struct RunModesTest : ::testing::Test
{
    // The members' initializers have run by now, so the pointers bound here are already set.
    RunModesTest()
    {
        MainInstaller::Bind<IArkSessionState>(std::static_pointer_cast<IArkSessionState>(ark));
        MainInstaller::Bind<IHordeSessionState>(std::static_pointer_cast<IHordeSessionState>(horde));
        MainInstaller::Bind<IRunModes>(std::static_pointer_cast<IRunModes>(modes));
    }
    // The bindings are static and would outlive the fixture; the unbound test below needs them
    // gone.
    ~RunModesTest() override { MainInstaller::Clean(); }

    std::shared_ptr<Testing::SwitchedArk> ark = std::make_shared<Testing::SwitchedArk>();
    std::shared_ptr<Testing::SwitchedHorde> horde = std::make_shared<Testing::SwitchedHorde>();
    // Declared before modes, whose initializer hands it to the registry.
    std::shared_ptr<OneFlag> progress = std::make_shared<OneFlag>();
    std::shared_ptr<RunModeRegistry> modes = Quellmark::States::CreateRunModes(
        {.TutorialProgress = progress, .TutorialDirector = std::make_shared<IdleDirector>()});
};

TEST_F(RunModesTest, TheSideModesAreAskedFirstThenTheTutorialAndAStageRunTakesTheRest)
{
    struct Case
    {
        bool Ark;
        bool Horde;
        bool TutorialPending;
        RunModeKind Chosen;
    };
    // The rows with several flags set fix the order: all three give Ark, and Horde with a pending
    // tutorial gives Horde.
    for (const auto& c : {Case{false, false, false, RunModeKind::Normal},
                          Case{false, false, true, RunModeKind::Tutorial}, Case{false, true, true, RunModeKind::Horde},
                          Case{true, true, true, RunModeKind::Ark}, Case{true, false, false, RunModeKind::Ark}})
    {
        ark->Active = c.Ark;
        horde->Active = c.Horde;
        progress->Cleared = !c.TutorialPending;
        EXPECT_EQ(modes->BeginRun().Kind(), c.Chosen) << c.Ark << c.Horde << c.TutorialPending;
        // Lets the mode go, so the next row is chosen with no run kept.
        modes->EndRun();
    }
}

TEST_F(RunModesTest, AModeChosenAtTheStartIsKeptUntilTheRunIsLetGo)
{
    horde->Active = true;
    EXPECT_EQ(modes->BeginRun().Kind(), RunModeKind::Horde);
    // The flags now point at Ark, so an answer of Horde can only come from the kept choice.
    horde->Active = false;
    ark->Active = true;
    EXPECT_TRUE(modes->IsRunKept());
    EXPECT_EQ(modes->Current().Kind(), RunModeKind::Horde);
    EXPECT_FALSE(CurrentRunRules().SkillCopyUnitSummonable) << "the battle reads the kept mode's rules";
    modes->EndRun();
    EXPECT_FALSE(modes->IsRunKept());
    EXPECT_EQ(modes->Current().Kind(), RunModeKind::Ark) << "between runs, the mode that would claim one";
}

TEST(RunModeRulesTest, WithoutModesBoundTheBattleKeepsAStageRunsRules)
{
    const auto& rules = CurrentRunRules();
    EXPECT_TRUE(rules.SkillAutoFire);
    EXPECT_EQ(rules.Background, RunBackground::Stage);
    EXPECT_TRUE(rules.StageBoxesDrop);
}

} // namespace
