// The Ark lobby's opening through the season entry, its intro and its tutorial, and its close when a
// stage starts.
#include "game/modes/ark/ui/lobby/ArkLobbyTest.h"

#include "support/LogGuard.h"

#include "engine/ui/Button.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using Quellmark::Ui::ArkLobbyPresenter;
using Tavrik::Services::MainInstaller;
using Testing::ArkLobbyTest;

// The Ark tutorial's side of the lobby: the flags, the sequences asked for and the signals told and taken.
class ArkTutorialRecord final : public Quellmark::Contracts::ITutorialProgressService,
                                public Quellmark::Contracts::ITutorialDirectorService,
                                public Quellmark::Contracts::ITutorialSignalService
{
public:
    bool IsCompleted(std::string_view flagId) const override { return flags.contains(std::string(flagId)); }
    void MarkCompleted(std::string flagId) override { flags.insert(std::move(flagId)); }
    void ClearFlag(std::string_view flagId) override { flags.erase(std::string(flagId)); }
    void ClearAllFlags() override { flags.clear(); }
    std::int32_t CompletedFlagsCount() const override { return static_cast<std::int32_t>(flags.size()); }

    std::optional<std::string> CurrentSequenceId() const override { return current; }
    std::int32_t CurrentStepIndex() const override { return current ? 0 : -1; }
    Engine::Task<> RunFromConfigAsync(std::string sequenceId, std::int32_t startIndex, bool ignoreFlag) override
    {
        journal.push_back("run " + sequenceId + " from " + std::to_string(startIndex) + (ignoreFlag ? " again" : ""));
        current = std::move(sequenceId);
        co_return;
    }
    void EndCurrentSequence() override { current.reset(); }

    Engine::Task<> WaitForSignalAsync(std::string_view) override { co_return; }
    Engine::Task<> WaitForSignalAsync(std::string_view, Engine::Callback<void()>) override { co_return; }
    void Publish(std::string_view signal) override { journal.push_back("tell " + std::string(signal)); }
    bool TryConsumePending(std::string_view signal) override
    {
        journal.push_back("take " + std::string(signal));
        return true;
    }

    std::set<std::string, std::less<>> flags;
    std::optional<std::string> current;
    std::vector<std::string> journal;
};

// The way back from a run waits on the entry: done before any opening, then done once a panel shows.
TEST_F(ArkLobbyTest, TheSeasonEntryTaskCompletesOnceAPanelIsOnScreen)
{
    auto idle = service->LoadUiAsync<ArkLobbyPresenter>();
    loop.RunFrames(2);
    EXPECT_TRUE(idle.Result()->SeasonEntryTask().IsCompleted());

    auto lobby = Open();
    const auto entry = lobby->SeasonEntryTask();
    EXPECT_FALSE(entry.IsCompleted());
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Shown(), Panel::None);
    season->Answer(true, true, false);
    loop.RunFrame();
    EXPECT_FALSE(entry.IsCompleted());
    loop.RunFrames(3);
    EXPECT_TRUE(entry.IsCompleted());
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Shown(), Panel::Intro);
    EXPECT_TRUE(lobby->IsIntroCanEnter());
    Screenshot("ark-lobby-intro");
}

TEST_F(ArkLobbyTest, TheEntryChoosesThePanelByTheScheduleTheSeasonAndTheProgress)
{
    const struct
    {
        bool Active;
        bool IsNew;
        std::int32_t MaxCleared;
        bool Entered;
        bool Pending;
        Panel Expected;
        bool CanEnter;
    } cases[] = {
        {true, false, 3, false, true, Panel::Lobby, false},  {true, false, 0, true, false, Panel::Lobby, false},
        {true, true, 3, true, true, Panel::Result, false},   {true, true, 3, false, false, Panel::Intro, true},
        {true, false, 0, false, false, Panel::Intro, true},  {false, false, 5, true, true, Panel::Result, false},
        {false, false, 5, true, false, Panel::Intro, false},
    };
    for (const auto& c : cases)
    {
        progress->maxCleared = c.MaxCleared;
        season->entered = c.Entered;
        auto lobby = Open();
        season->Answer(c.Active, c.IsNew, c.Pending);
        loop.RunFrames(4);
        EXPECT_EQ(Shown(), c.Expected) << c.Active << c.IsNew << c.MaxCleared << c.Entered << c.Pending;
        if (c.Expected == Panel::Intro)
            EXPECT_EQ(lobby->IsIntroCanEnter(), c.CanEnter);
        service->CloseUi<ArkLobbyPresenter>();
        loop.RunFrames(2);
    }
}

// Entering the lobby panel marks the season, so the next opening skips the intro's animation.
TEST_F(ArkLobbyTest, TheIntroLeadsIntoTheLobbyOnceAndAClosedIntroLeavesForGood)
{
    auto lobby = Open();
    season->Answer(true, true, false);
    loop.RunFrames(4);
    lobby->OnIntroEnterClicked();
    loop.RunFrames(300);
    EXPECT_TRUE(season->entered);
    EXPECT_EQ(Shown(), Panel::Lobby);

    service->CloseUi<ArkLobbyPresenter>();
    loop.RunFrames(2);
    lobby = Open();
    season->Answer(false, false, false);
    loop.RunFrames(4);
    EXPECT_EQ(Shown(), Panel::Intro);
    lobby->OnIntroEnterClicked();
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->IsOpen());
}

// A refused start keeps the lobby and says nothing more; an accepted one tells the tutorial and closes.
TEST_F(ArkLobbyTest, ARefusedStartKeepsTheLobbyAndAnAcceptedOneClosesIt)
{
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(4);
    ASSERT_EQ(Shown(), Panel::Lobby);
    view->PanelView()->StartButton()->Click();
    EXPECT_EQ(progress->starts, 1);
    EXPECT_TRUE(lobby->IsOpen());
    progress->startAccepted = true;
    view->PanelView()->StartButton()->Click();
    EXPECT_TRUE(LetGo(lobby));
}

// A lobby that starts a stage is let go once it has closed, its next open beyond the battle; that open
// builds it afresh, and it shows what it showed before to the pixel. Back keeps it built for an open at
// once.
TEST_F(ArkLobbyTest, ALobbyThatStartsAStageIsLetGoAndBuiltAfreshShowingTheSame)
{
    season->entered = true;
    progress->startAccepted = true;
    const auto openOnThePanel = [this] {
        auto lobby = Open();
        season->Answer(true, false, false);
        loop.RunFrames(30);
        return lobby;
    };
    auto lobby = openOnThePanel();
    ASSERT_EQ(Shown(), Panel::Lobby);
    const auto before = Picture();
    view->PanelView()->StartButton()->Click();
    ASSERT_TRUE(LetGo(lobby));

    auto again = openOnThePanel();
    EXPECT_EQ(Shown(), Panel::Lobby);
    const auto after = Picture();
    ASSERT_EQ(after.Width(), before.Width());
    ASSERT_EQ(after.Height(), before.Height());
    EXPECT_TRUE(std::equal(before.Data(), before.Data() + 4 * before.Width() * before.Height(), after.Data()));

    again->OnCloseClicked();
    loop.RunFrames(30);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->IsOpen());
    EXPECT_EQ(Open(), again);
}

// Mended: an entry that throws must not leave the cover up over a screen that shows nothing.
TEST_F(ArkLobbyTest, AnEntryThatFailsHidesTheCoverAndClosesTheEmptyLobby)
{
    const Testing::ExpectLogError expected("season entry failed");
    auto lobby = Open();
    const auto entry = lobby->SeasonEntryTask();
    season->entries.back().TrySetException(std::make_exception_ptr(std::runtime_error("broken answer")));
    for (int i = 0; i < 10 && lobby && lobby->IsOpen(); ++i)
        loop.RunFrame();
    EXPECT_EQ(expected.Count(), 1);
    EXPECT_TRUE(entry.IsCompleted());
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->IsOpen());
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(LetGo(lobby));
}

// Mended: a lobby closed while its entry waited opens no tutorial or gacha when the answer comes.
TEST_F(ArkLobbyTest, ALobbyClosedWhileItsEntryWaitsIsLeftAloneByTheAnswer)
{
    season->entered = true;
    auto lobby = Open();
    service->CloseUi<ArkLobbyPresenter>();
    loop.RunFrames(2);
    EXPECT_TRUE(lobby->SeasonEntryTask().IsCompleted());
    season->Answer(true, false, false);
    loop.RunFrames(4);
    EXPECT_EQ(season->marks, 0);
    EXPECT_FALSE(view->IsPanelShown());
    EXPECT_FALSE(lobby->IsOpen());
}

// The lobby starts the Ark's tutorial for a player who has cleared no stage and has not learnt the Ark,
// once: not over a run of it, and never after its flag; its own opening's signal does not count for it.
TEST_F(ArkLobbyTest, TheArkTutorialStartsOnceForAPlayerWithoutAClearedStage)
{
    auto tutorial = std::make_shared<ArkTutorialRecord>();
    MainInstaller::Bind<Quellmark::Contracts::ITutorialProgressService>(
        std::static_pointer_cast<Quellmark::Contracts::ITutorialProgressService>(tutorial));
    MainInstaller::Bind<Quellmark::Contracts::ITutorialDirectorService>(
        std::static_pointer_cast<Quellmark::Contracts::ITutorialDirectorService>(tutorial));
    MainInstaller::Bind<Quellmark::Contracts::ITutorialSignalService>(
        std::static_pointer_cast<Quellmark::Contracts::ITutorialSignalService>(tutorial));
    const auto visit = [&] {
        tutorial->journal.clear();
        auto lobby = Open();
        season->Answer(true, false, false);
        loop.RunFrames(40);
        EXPECT_EQ(Shown(), Panel::Lobby);
        service->CloseUi<ArkLobbyPresenter>();
        loop.RunFrames(2);
        return tutorial->journal;
    };
    const std::vector<std::string> told{"tell Tutorial.Ark.Lobby.Opened"};
    season->entered = true;

    EXPECT_EQ(visit(), (std::vector<std::string>{"tell Tutorial.Ark.Lobby.Opened", "take Tutorial.Ark.Lobby.Opened",
                                                 "run TutorialC_Ark from 0"}));
    EXPECT_EQ(visit(), told) << "already running";
    tutorial->current.reset();
    progress->maxCleared = 1;
    EXPECT_EQ(visit(), told) << "a stage cleared";
    progress->maxCleared = 0;
    tutorial->flags.insert("TutorialC_Ark_Cleared");
    EXPECT_EQ(visit(), told) << "learnt";
}

} // namespace
