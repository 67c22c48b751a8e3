// The Ark lobby as the game builds it: the real templates, art and texts, over a scripted season.

#include "framework/services/MessageBrokerService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/KitScreenTest.h"
#include "support/LogGuard.h"

#include "engine/assets/WorldElements.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/battle/board/ArenaTemplates.h"
#include "game/battle/bunker/BunkerTemplates.h"
#include "game/contracts/IToastService.h"
#include "game/contracts/ITutorialSignalService.h"
#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/tutorial/ITutorialDirectorService.h"
#include "game/contracts/tutorial/ITutorialProgressService.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/messages/EventMessages.h"
#include "game/modes/ark/ArkSlotStubs.h"
#include "game/modes/ark/patrol/IArkPatrolService.h"
#include "game/modes/ark/season/IArkSeasonService.h"
#include "game/modes/ark/stats/IArkStatService.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckPresenter.h"
#include "game/modes/ark/ui/deck/ArkLobbyDeckView.h"
#include "game/modes/ark/ui/lobby/ArkCountdownFormatter.h"
#include "game/modes/ark/ui/lobby/ArkIntroPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyBattleStage.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPanelView.h"
#include "game/modes/ark/ui/lobby/ArkLobbyPresenter.h"
#include "game/modes/ark/ui/lobby/ArkLobbyView.h"
#include "game/modes/ark/ui/lobby/ArkSeasonResultPanelView.h"
#include "game/modes/ark/ui/lobby/ArkStageRewardGauge.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

using Engine::Handle;
using Quellmark::ArkSeasonEnterResult;
using Quellmark::ArkStageRewardConfig;
using Quellmark::RewardItem;
using Quellmark::StageRewardType;
using Quellmark::Ui::ArkCountdownFormatter;
using Quellmark::Ui::ArkLobbyDeckPresenter;
using Quellmark::Ui::ArkLobbyPanelView;
using Quellmark::Ui::ArkLobbyPresenter;
using Quellmark::Ui::ArkLobbyView;
using Quellmark::Ui::ArkStageRewardGauge;
using Tavrik::Services::MainInstaller;

// The season as a test answers it: each entry waits for the test, or throws.
class ScriptedArkSeason final : public Quellmark::Modes::IArkSeasonService
{
public:
    const Quellmark::Server::ArkEnterResponse* LastEnterResponse() const override { return nullptr; }
    bool HasPendingSeasonReward() const override { return pending; }
    bool HasEnteredLobbyThisSeason() const override { return entered; }
    std::int32_t PrevSeasonMaxClearedStage() const override { return prevBest; }
    std::int32_t PrevSeasonRank() const override { return prevRank; }
    std::optional<std::int32_t> DevPrevSeasonRankOverride() const override { return std::nullopt; }
    void SetDevPrevSeasonRankOverride(std::optional<std::int32_t>) override {}
    void RefreshRedDotGate() override {}
    // Called by the lobby when its panel is entered. Later openings see the flag through
    // HasEnteredLobbyThisSeason, since the fake outlives the window.
    void MarkLobbyEntered() override
    {
        entered = true;
        ++marks;
    }
    // Leaves the caller waiting: the returned task finishes when a test sets a result or an
    // exception on the queued source.
    Engine::Task<ArkSeasonEnterResult> EnterSeasonAsync(Engine::CancellationToken) override
    {
        entries.emplace_back();
        return entries.back().Task();
    }
    Engine::Task<Quellmark::ArkSeasonClaimResult> ClaimPreviousSeasonRewardAsync(Engine::CancellationToken) override
    {
        co_return Quellmark::ArkSeasonClaimResult::Failure();
    }
    std::optional<Quellmark::ArkRankingRewardConfig> TryGetPendingRankingReward() const override
    {
        return std::nullopt;
    }
    std::vector<ArkStageRewardConfig> GetPendingStageRewards() const override { return {}; }

    // Completes the newest entry with a successful result. A failing entry is made by setting an
    // exception on entries.back() directly, so IsSuccess is true for whatever passes through here.
    void Answer(bool active, bool isNew, bool hasPending)
    {
        ArkSeasonEnterResult result;
        result.IsSuccess = true;
        result.IsScheduleActive = active;
        result.IsNewSeason = isNew;
        result.HasPendingReward = hasPending;
        entries.back().TrySetResult(result);
    }

    bool pending = false;
    bool entered = false;
    // Tells a call of MarkLobbyEntered apart from a flag that the test set beforehand.
    int marks = 0;
    std::int32_t prevBest = 0;
    std::int32_t prevRank = 0;
    // One source per opening, in order. A test that opens the lobby several times leaves the older
    // ones here, already answered.
    std::deque<Engine::CompletionSource<ArkSeasonEnterResult>> entries;
};

class ScriptedArkProgress final : public Quellmark::Contracts::IArkProgressService
{
public:
    std::int32_t MaxClearedStage() const override { return maxCleared; }
    std::int32_t CurrentStageId() const override
    {
        return Quellmark::Contracts::ArkStageNumbers::ToStageConfigId(maxCleared + 1);
    }
    bool IsAutoProgressEnabled() const override { return false; }
    void SetIsAutoProgressEnabled(bool) override {}
    // The count goes up on a refusal too, which lets a test show that the button reached the
    // service although nothing started.
    bool TryStartStage() override
    {
        ++starts;
        return startAccepted;
    }
    void CommitClear(std::int32_t) override {}

    std::int32_t maxCleared = 0;
    bool startAccepted = false;
    int starts = 0;
};

// Counts the red-dot refreshes that the lobby asks of it; its patrol has nothing to pay.
class SetStats final : public Quellmark::Modes::IArkStatService
{
public:
    std::int32_t UpgradeLevel() const override { return 1; }
    // The one answer a test can change; the other stats are constants.
    std::int32_t TechPower() const override { return power; }
    std::int32_t ModuleTechPowerBonus() const override { return 0; }
    std::int32_t BunkerMaxHp() const override { return 1000; }
    std::int32_t power = 1200;
};

// Answers with fixed or empty values, so that the number of badge refreshes is the only thing that
// varies.
class CountedPatrol final : public Quellmark::Modes::IArkPatrolService
{
public:
    std::int32_t MaxAccumulationHours() const override { return 8; }
    std::int32_t MaxFastCharges() const override { return 4; }
    float FastChargeIntervalHours() const override { return 1.0f; }
    bool IsFastAdRequired() const override { return false; }
    bool HasClaimableRewards() const override { return false; }
    void InitializeForSeason(Engine::DateTime) override {}
    Quellmark::ArkPatrolStatus GetStatus() override { return {}; }
    std::vector<Quellmark::ArkGrantedReward> CalculateAccumulatedRewards() const override { return {}; }
    std::vector<Quellmark::ArkGrantedReward> CalculateHourlyRewards() const override { return {}; }
    Quellmark::ArkPatrolClaimResult ClaimAccumulated() override { return {}; }
    Engine::Task<Quellmark::ArkPatrolClaimResult> ExecuteFastAsync() override
    {
        co_return Quellmark::ArkPatrolClaimResult{};
    }
    void RefreshRedDot() override { ++redDots; }

    int redDots = 0;
};

// A deck of the bunker alone, its other positions locked for good; counts the red-dot refreshes.
class CountedSlots final : public Testing::ArkStubSlots
{
public:
    // Position 2 alone is unlocked. The deck tests below show it to be the bunker's, since filling
    // the free positions passes over it.
    CountedSlots() { Unlocked = {2}; }
    void RefreshSlotUnlockRedDot() override { ++redDots; }

    int redDots = 0;
};

// A deck whose unlocked positions hold what the taps put there; it records each equip and unequip.
class DeckSlots final : public Testing::ArkStubSlots
{
public:
    // An absent entry reads as 0, which is how an empty position is told from an occupied one; a
    // unit with id 0 would look like no unit.
    std::int32_t GetEquippedUnit(std::int32_t slotIndex) override
    {
        const auto found = units.find(slotIndex);
        return found == units.end() ? 0 : found->second;
    }
    // Accepts every unit and overwrites what the position held. The change is recorded as "equip 7
    // at 0", unit first and position second.
    bool EquipUnit(std::int32_t slotIndex, std::int32_t unitId) override
    {
        changes.push_back("equip " + std::to_string(unitId) + " at " + std::to_string(slotIndex));
        units[slotIndex] = unitId;
        return true;
    }
    // The call is recorded even when the position was empty; the return value tells whether a unit
    // was really taken out.
    bool UnequipUnit(std::int32_t slotIndex) override
    {
        changes.push_back("unequip " + std::to_string(slotIndex));
        return units.erase(slotIndex) == 1;
    }

    // A test may fill this before opening the deck to start with occupied positions.
    std::map<std::int32_t, std::int32_t> units;
    std::vector<std::string> changes;
};

class KeptToasts final : public Quellmark::Contracts::IToastService
{
public:
    // Keeps the text and ignores the duration, so the last entry is the newest toast.
    void Show(std::string message, float) override { shown.push_back(std::move(message)); }
    void Hide() override {}
    std::vector<std::string> shown;
};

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

    // A sequence counts as running from RunFromConfigAsync until EndCurrentSequence or a test
    // resets it; the fake does not end one by itself.
    std::optional<std::string> CurrentSequenceId() const override { return current; }
    // Step 0 while a sequence is set and -1 when none is, with no steps in between.
    std::int32_t CurrentStepIndex() const override { return current ? 0 : -1; }
    // The journal line is put together before sequenceId is moved into current, because the string
    // may be empty after the move.
    Engine::Task<> RunFromConfigAsync(std::string sequenceId, std::int32_t startIndex, bool ignoreFlag) override
    {
        journal.push_back("run " + sequenceId + " from " + std::to_string(startIndex) + (ignoreFlag ? " again" : ""));
        current = std::move(sequenceId);
        co_return;
    }
    void EndCurrentSequence() override { current.reset(); }

    // Both waits complete at once, so nothing that awaits a signal here is held up.
    Engine::Task<> WaitForSignalAsync(std::string_view) override { co_return; }
    Engine::Task<> WaitForSignalAsync(std::string_view, Engine::Callback<void()>) override { co_return; }
    void Publish(std::string_view signal) override { journal.push_back("tell " + std::string(signal)); }
    // Reports that the signal was pending whatever its name, and notes that it was asked for.
    bool TryConsumePending(std::string_view signal) override
    {
        journal.push_back("take " + std::string(signal));
        return true;
    }

    std::set<std::string, std::less<>> flags;
    std::optional<std::string> current;
    // Starts and signals share one list, so a test can check their order across the interfaces and
    // not just their number.
    std::vector<std::string> journal;
};

class ArkLobbyTest : public Testing::KitScreenTest
{
protected:
    // Runs after the member initialisers have built the fakes. The services are bound here, ahead
    // of every test body, because the presenter meets them once Open creates it.
    ArkLobbyTest()
    {
        UseRewardIcons();
        MainInstaller::Bind<Quellmark::Modes::IArkSeasonService>(
            std::static_pointer_cast<Quellmark::Modes::IArkSeasonService>(season));
        MainInstaller::Bind<Quellmark::Contracts::IArkProgressService>(
            std::static_pointer_cast<Quellmark::Contracts::IArkProgressService>(progress));
        MainInstaller::Bind<Quellmark::Contracts::IToastService>(
            std::static_pointer_cast<Quellmark::Contracts::IToastService>(toasts));
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
    }

    // Opens the window and leaves its season entry waiting. Callers use season->Answer right after
    // this, which needs that entry to be in the queue, so the frames run here are part of the
    // contract.
    Handle<ArkLobbyPresenter> Open()
    {
        auto open = service->OpenUiAsync<ArkLobbyPresenter>();
        // Ten frames is a limit and not a fixed wait: the loop ends as soon as the open task is
        // complete.
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        auto lobby = open.Result();
        view = lobby->Owner().GetComponent<ArkLobbyView>();
        loop.RunFrames(2);
        return lobby;
    }

    enum class Panel
    {
        None,
        Intro,
        Result,
        Lobby
    };

    // Tells which panel is up, with the lobby tried first and the result last. None means that no
    // panel is showing, as while the entry waits.
    Panel Shown() const
    {
        if (view->IsPanelShown())
            return Panel::Lobby;
        if (view->IsIntroShown())
            return Panel::Intro;
        if (view->ResultPanelView()->Owner().IsActiveInHierarchy())
            return Panel::Result;
        return Panel::None;
    }

    // Looks at the cover's state in the hierarchy, so a cover under an inactive parent counts as
    // hidden.
    bool Loading() const { return view->Owner().FindChild("Loading")->IsActiveInHierarchy(); }

    // True once the lobby has closed and been let go, its objects with it.
    bool LetGo(const Handle<ArkLobbyPresenter>& lobby)
    {
        // Stops when the handle empties. The limit of 120 frames turns a lobby that is kept into a
        // failed check and not an endless loop.
        for (int i = 0; i < 120 && lobby; ++i)
            loop.RunFrame();
        // Destroys the objects already marked for it, so that the check below does not depend on
        // when the next clean-up would come.
        scenes.DestroyDoomed();
        const auto loaded = service->GetLoadedPresenters();
        return !lobby && std::none_of(loaded.begin(), loaded.end(), [](const auto& instance) {
            return instance.Type.SimpleName() == "ArkLobbyPresenter";
        });
    }

    // What the window shows, drawn now.
    Engine::Image Picture()
    {
        // The target takes the window's present size, so two pictures can be compared only if the
        // size has not changed in between.
        const auto size = ui.DisplaySize();
        Engine::RenderTarget target(size.Width, size.Height);
        renderer->BeginFrame(0);
        ui.Draw(*renderer, textRenderer.get(), &target);
        return Engine::ReadPixels(&target, size.Width, size.Height);
    }

    // Shared with the installer and held here as well, so tests can script the services and read
    // their counters while the lobby uses them.
    std::shared_ptr<ScriptedArkSeason> season = std::make_shared<ScriptedArkSeason>();
    std::shared_ptr<ScriptedArkProgress> progress = std::make_shared<ScriptedArkProgress>();
    std::shared_ptr<KeptToasts> toasts = std::make_shared<KeptToasts>();
    Handle<ArkLobbyView> view;
};

// The way back from a run waits on the entry: done before any opening, then done once a panel shows.
TEST_F(ArkLobbyTest, TheSeasonEntryTaskCompletesOnceAPanelIsOnScreen)
{
    // Loading builds the presenter without opening it. No season entry is under way then, so its
    // task must already be complete, or a caller waiting on it would hang.
    auto idle = service->LoadUiAsync<ArkLobbyPresenter>();
    loop.RunFrames(2);
    EXPECT_TRUE(idle.Result()->SeasonEntryTask().IsCompleted());

    auto lobby = Open();
    // Taken before the answer, so this is the task of the opening under way. It must stay open
    // while the cover is up.
    const auto entry = lobby->SeasonEntryTask();
    EXPECT_FALSE(entry.IsCompleted());
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Shown(), Panel::None);
    season->Answer(true, true, false);
    // One frame after the answer the task is still open, as it stands for a panel on screen and
    // not for the server's reply. Three more frames are enough for the panel.
    loop.RunFrame();
    EXPECT_FALSE(entry.IsCompleted());
    loop.RunFrames(3);
    EXPECT_TRUE(entry.IsCompleted());
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Shown(), Panel::Intro);
    EXPECT_TRUE(lobby->IsIntroCanEnter());
    Screenshot("ark-lobby-intro");
}

// One opening per row, over the same fakes.
TEST_F(ArkLobbyTest, TheEntryChoosesThePanelByTheScheduleTheSeasonAndTheProgress)
{
    // An active, known season goes to the lobby if a stage is cleared or the lobby was entered
    // before; either is enough, and a pending reward does not stop it. A new season shows the
    // result when a reward is pending and otherwise an intro that can be entered, even with 3
    // stages cleared. Without an active schedule it is the result again if a reward is pending,
    // else an intro that cannot be entered.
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
        // Both values are set anew for each row, because the fakes outlive the window and a lobby
        // shown for an earlier row may have marked the season as entered.
        progress->maxCleared = c.MaxCleared;
        season->entered = c.Entered;
        auto lobby = Open();
        season->Answer(c.Active, c.IsNew, c.Pending);
        loop.RunFrames(4);
        EXPECT_EQ(Shown(), c.Expected) << c.Active << c.IsNew << c.MaxCleared << c.Entered << c.Pending;
        if (c.Expected == Panel::Intro)
            EXPECT_EQ(lobby->IsIntroCanEnter(), c.CanEnter);
        // The window must be closed before the next row, so that the next Open starts an entry of
        // its own for Answer to complete.
        service->CloseUi<ArkLobbyPresenter>();
        loop.RunFrames(2);
    }
}

// Entering the lobby panel marks the season, so the next opening skips the intro's animation.
TEST_F(ArkLobbyTest, TheIntroLeadsIntoTheLobbyOnceAndAClosedIntroLeavesForGood)
{
    // The first half enters from an active new season. The second half opens again with the
    // schedule over, where the same button leads out.
    auto lobby = Open();
    season->Answer(true, true, false);
    loop.RunFrames(4);
    lobby->OnIntroEnterClicked();
    // Long enough for the intro's animation to run out and the lobby panel to take its place.
    loop.RunFrames(300);
    EXPECT_TRUE(season->entered);
    EXPECT_EQ(Shown(), Panel::Lobby);

    service->CloseUi<ArkLobbyPresenter>();
    loop.RunFrames(2);
    lobby = Open();
    // No active schedule and no pending reward gives the intro that cannot be entered, although
    // the season is marked as entered by now.
    season->Answer(false, false, false);
    loop.RunFrames(4);
    EXPECT_EQ(Shown(), Panel::Intro);
    // On this intro the click closes the window and leads to no lobby panel.
    lobby->OnIntroEnterClicked();
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->IsOpen());
}

// The ban box closes up to the rows it shows and the reward box follows it; both rows bring back the
// box as laid out.
TEST_F(ArkLobbyTest, TheBanBoxTakesTheHeightOfTheRowsItShows)
{
    auto lobby = Open();
    season->Answer(true, true, false);
    loop.RunFrames(4);
    ASSERT_EQ(Shown(), Panel::Intro);
    const auto panel = view->IntroPanelView();
    const auto box = panel->Owner().FindChild("Bans")->GetComponent<Engine::Ui::RectTransform>();
    const auto rewards = panel->Owner().FindChild("Rewards")->GetComponent<Engine::Ui::RectTransform>();
    const auto units = panel->Owner().FindChild("Bans/Units");
    const auto modules = panel->Owner().FindChild("Bans/Modules");
    const std::vector<std::tuple<std::int32_t, std::string, std::string>> oneModule{{7, "", "Module"}};
    const std::vector<std::tuple<std::int32_t, std::string, std::string>> noModule;

    // Both rows filled gives the full layout, and the values read next are what the later steps
    // are held against.
    panel->SetBans({3, 5}, oneModule);
    const float fullHeight = box->Size().Y;
    // The box's position less its height is its lower edge, and taking off the rewards' position
    // leaves the gap. With the box at -100, 200 high, and the rewards at -320, that is -100 - 200
    // + 320 = 20.
    const float fullGap = box->AnchoredPosition().Y - fullHeight - rewards->AnchoredPosition().Y;
    const float unitsY = units->GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().Y;

    panel->SetBans({3}, noModule);
    const float oneRowHeight = box->Size().Y;
    EXPECT_LT(oneRowHeight, fullHeight);
    EXPECT_TRUE(units->IsActiveSelf());
    EXPECT_FALSE(modules->IsActiveSelf());
    // The height has shrunk but the gap has not, so the reward box must have moved up by what the
    // ban box lost.
    EXPECT_FLOAT_EQ(box->AnchoredPosition().Y - oneRowHeight - rewards->AnchoredPosition().Y, fullGap);

    // With the modules alone the box is as high as with the units alone, and the modules row moves
    // up to where the units row stood, leaving no hole above it.
    panel->SetBans({}, oneModule);
    EXPECT_FLOAT_EQ(box->Size().Y, oneRowHeight);
    EXPECT_FALSE(units->IsActiveSelf());
    EXPECT_FLOAT_EQ(modules->GetComponent<Engine::Ui::RectTransform>()->AnchoredPosition().Y, unitsY);

    // Going back to both rows after two shorter layouts must give the first height and gap again,
    // so the layout is worked out from its original values and shifts do not add up.
    panel->SetBans({3}, oneModule);
    EXPECT_FLOAT_EQ(box->Size().Y, fullHeight);
    EXPECT_TRUE(units->IsActiveSelf() && modules->IsActiveSelf());
    EXPECT_FLOAT_EQ(box->AnchoredPosition().Y - fullHeight - rewards->AnchoredPosition().Y, fullGap);
}

// A refused start keeps the lobby and says nothing more; an accepted one tells the tutorial and closes.
TEST_F(ArkLobbyTest, ARefusedStartKeepsTheLobbyAndAnAcceptedOneClosesIt)
{
    // Entered before, and answered below as an active season that is not new: this is the shortest
    // way to the lobby panel, and many tests here use it.
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(4);
    ASSERT_EQ(Shown(), Panel::Lobby);
    // The progress service refuses by default. The count shows that the button did ask it, and the
    // lobby has to stay open.
    view->PanelView()->StartButton()->Click();
    EXPECT_EQ(progress->starts, 1);
    EXPECT_TRUE(lobby->IsOpen());
    // From here the same button succeeds, and the lobby must be released and not only hidden.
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
    // Both openings go through the same steps and the same number of frames, so that the two
    // pictures are taken at the same point.
    const auto openOnThePanel = [this] {
        auto lobby = Open();
        season->Answer(true, false, false);
        loop.RunFrames(30);
        return lobby;
    };
    auto lobby = openOnThePanel();
    ASSERT_EQ(Shown(), Panel::Lobby);
    // Taken before the click, since the starting lobby closes and its objects go.
    const auto before = Picture();
    view->PanelView()->StartButton()->Click();
    ASSERT_TRUE(LetGo(lobby));

    auto again = openOnThePanel();
    EXPECT_EQ(Shown(), Panel::Lobby);
    const auto after = Picture();
    // The sizes are asserted first because the comparison reads as many values from the second
    // picture as the first one has.
    ASSERT_EQ(after.Width(), before.Width());
    ASSERT_EQ(after.Height(), before.Height());
    // Four values per pixel, so a picture of 1080 by 1920 compares 4 * 1080 * 1920 = 8,294,400 of
    // them with no tolerance.
    EXPECT_TRUE(std::equal(before.Data(), before.Data() + 4 * before.Width() * before.Height(), after.Data()));

    again->OnCloseClicked();
    loop.RunFrames(30);
    // After a close by the back button the handle must still be valid though the window is shut,
    // unlike after a start, where LetGo expects it to be empty.
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->IsOpen());
    // The same presenter comes back, which shows that it was kept and not rebuilt.
    EXPECT_EQ(Open(), again);
}

// The fight behind the panel loads once the lobby panel shows and is given back with the close; the deck's
// edit mode lifts the deck by 334 and keeps the fight in view in the room above it, up to where the
// panel's top began, its picture undistorted; leaving it puts both back.
TEST_F(ArkLobbyTest, TheBattleStagePlaysBehindTheLobbyPanelAndTheEditModeLiftsTheDeck)
{
    // The templates and world elements are registered before the lobby opens, as its battle stage
    // is built from them.
    Engine::RegisterWorldElements();
    Quellmark::BunkerTemplates::Register();
    Quellmark::ArenaTemplates::Register();
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    // The cover lifts only over a lobby whose battle stage is in place.
    for (int frame = 0; frame < 20; ++frame)
    {
        // Checked frame by frame, so the stage is looked at on the very frame the cover lifts. A
        // single check after a long wait would miss a stage that arrives late.
        loop.RunFrame();
        if (!Loading())
        {
            ASSERT_NE(lobby->BattleStage(), nullptr);
            EXPECT_TRUE(lobby->BattleStage()->IsLoaded()) << "frame " << frame;
            break;
        }
    }
    // Lets the panel settle before the positions at rest are read below.
    loop.RunFrames(20);
    ASSERT_EQ(Shown(), Panel::Lobby);
    ASSERT_NE(lobby->BattleStage(), nullptr);
    EXPECT_TRUE(lobby->BattleStage()->IsLoaded());
    EXPECT_TRUE(view->IsBattleStageShown());

    // What moves is the parent of the deck's view, so the position is read there.
    const auto& panel = view->PanelView();
    const auto deck = panel->DeckView()->Owner().Parent()->GetComponent<Engine::Ui::RectTransform>();
    const auto home = deck->AnchoredPosition();
    const auto topGroup = panel->Owner().FindChild("Top");
    const auto top = topGroup->GetComponent<Engine::Ui::CanvasGroup>();
    const auto slot = view->BattleStageSlot()->GetComponent<Engine::Ui::RectTransform>();
    const auto picture = view->BattleStageSlot()->FindChild("Picture")->GetComponent<Engine::Ui::RawImage>();
    // Turns a rectangle's own corners into world coordinates, because the slot, the deck and the
    // top group have different parents and their local values can't be compared.
    const auto worldRect = [](const Engine::Ui::RectTransform& rect) {
        const auto local = rect.LocalRect();
        return Engine::Rect::FromMinMax(rect.LocalToWorld(local.Min()), rect.LocalToWorld(local.Max()));
    };
    // The slot and the picture's cut-out at rest, which leaving the edit mode has to restore.
    const auto slotHome = worldRect(*slot);
    const auto uvHome = picture->UvRect();
    // Edit mode is switched on twice to show that the lift is measured from the home position.
    // With a lift of 334, a home of 100 gives 434 both times, not 768 after the second.
    for (int twice = 0; twice < 2; ++twice)
    {
        view->SetDeckEditMode(true);
        EXPECT_FLOAT_EQ(deck->AnchoredPosition().Y, home.Y + ArkLobbyPanelView::DefaultSlotBoxEditOffsetY);
        EXPECT_FLOAT_EQ(deck->AnchoredPosition().X, home.X);
    }
    EXPECT_TRUE(panel->IsEditMode());
    EXPECT_TRUE(panel->DeckView()->IsEditMode());
    EXPECT_TRUE(view->IsBattleStageShown());
    const auto positions = panel->DeckView()->Owner().FindChild("Deck")->GetComponent<Engine::Ui::RectTransform>();
    const auto slotEditing = worldRect(*slot);
    // The slot's lower edge is at or above the deck's upper edge, so the lifted deck does not
    // cover the fight.
    EXPECT_GE(slotEditing.Y, worldRect(*positions).YMax());
    // The slot's upper edge reaches the upper edge of the top group, whose room is free while it
    // is faded out.
    EXPECT_NEAR(slotEditing.YMax(), worldRect(*topGroup->GetComponent<Engine::Ui::RectTransform>()).YMax(), 0.01f);
    EXPECT_GT(slotEditing.Height, slotHome.Height);
    const auto uvEditing = picture->UvRect();
    const auto size = slot->Size();
    // The cut-out has the same proportions as the slot, which keeps a square source undistorted: a
    // slot of 1000 by 800 has the ratio 1.25, as does a cut-out of 1.0 by 0.8.
    EXPECT_NEAR(uvEditing.Width / uvEditing.Height, size.X / size.Y, 1e-4f);
    // The left edge plus half the width is the middle, so the picture stays centred sideways
    // whatever its zoom.
    EXPECT_NEAR(uvEditing.X + uvEditing.Width * 0.5f, 0.5f, 1e-5f);
    // Beside the deck and above it the bunker's range ring shows whole.
    const auto ring = lobby->BattleStage()->RangeRingBand();
    ASSERT_TRUE(ring);
    // At rest and in edit mode alike, the cut-out must reach from the ring's bottom or lower to
    // its top or higher. It must also stay within 0 to 1, or it would sample beyond the picture's
    // edge.
    for (const auto& uv : {uvHome, uvEditing})
    {
        EXPECT_LE(uv.Y, ring->Bottom);
        EXPECT_GE(uv.YMax(), ring->Top);
        EXPECT_GE(uv.Y, 0.0f);
        EXPECT_LE(uv.YMax(), 1.0f);
    }
    EXPECT_FALSE(panel->StartButton()->Owner().IsActiveInHierarchy());
    // The top group is faded out and stays active, so it must also stop blocking input; otherwise
    // unseen controls would still catch taps.
    EXPECT_FLOAT_EQ(top->Alpha(), 0.0f);
    EXPECT_FALSE(top->BlocksInput());
    // Leaving must undo each change: the deck's lift, the slot's size, the picture's cut-out, the
    // start button and the top group.
    view->SetDeckEditMode(false);
    EXPECT_FLOAT_EQ(deck->AnchoredPosition().Y, home.Y);
    EXPECT_TRUE(view->BattleStageSlot()->IsActiveSelf());
    const auto slotBack = worldRect(*slot);
    EXPECT_FLOAT_EQ(slotBack.Y, slotHome.Y);
    EXPECT_FLOAT_EQ(slotBack.Height, slotHome.Height);
    EXPECT_FLOAT_EQ(picture->UvRect().Height, uvHome.Height);
    EXPECT_TRUE(panel->StartButton()->Owner().IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(top->Alpha(), 1.0f);
    EXPECT_TRUE(top->BlocksInput());

    // The closed lobby is still reachable here, which lets the test see that its stage was
    // unloaded and holds no instances.
    service->CloseUi<ArkLobbyPresenter>();
    loop.RunFrames(2);
    EXPECT_FALSE(lobby->BattleStage()->IsLoaded());
    EXPECT_EQ(lobby->BattleStage()->InstanceCount(), 0u);
    EXPECT_FALSE(view->IsBattleStageShown());
}

// The sub gauge counts the stages towards the next reward within its range; the main gauge's width is
// the share of the rewards claimed, of the width the layout gives it.
TEST_F(ArkLobbyTest, ThePanelsGaugesKeepTheirRangesAndTheMainGaugeTheLaidOutWidth)
{
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(4);
    ASSERT_EQ(Shown(), Panel::Lobby);
    const auto& panel = view->PanelView();
    const auto slider =
        panel->Owner().FindChild("Stage/RewardBox/Gauge/SubBar/Sub")->GetComponent<Engine::Ui::Slider>();
    ASSERT_TRUE(slider);
    // Four of four claimed fills the main gauge, so the width read next is the laid-out one and
    // the cases below are shares of it.
    panel->SetStageProgress(0, 10, 4, 4);
    const float full = panel->MainStageGaugeWidth();
    ASSERT_GT(full, 0.0f);

    // The width is a fraction of the full gauge, not units, while max and value are the slider's
    // own numbers.
    struct Case
    {
        std::int32_t cleared, next, claimed, total;
        float max, value, width;
    };
    // A next stage of 0 still gives a range of 0 to 1, so the slider keeps a real range, and a
    // total of 0 gives width 0 without a division. Input outside the range is held at its ends: -3
    // cleared reads 0, 12 of 10 reads 10, -1 claimed is empty and 9 of 4 is full. In between, 1 of
    // 4 is 0.25.
    const std::vector<Case> cases{{5, 0, 2, 0, 1, 0, 0},
                                  {-3, 10, -1, 4, 10, 0, 0},
                                  {3, 10, 9, 4, 10, 3, 1},
                                  {4, 10, 1, 4, 10, 4, 0.25f},
                                  {12, 10, 2, 4, 10, 10, 0.5f}};
    for (const auto& c : cases)
    {
        panel->SetStageProgress(c.cleared, c.next, c.claimed, c.total);
        EXPECT_FLOAT_EQ(slider->MinValue(), 0.0f);
        EXPECT_FLOAT_EQ(slider->MaxValue(), c.max) << c.cleared << " of " << c.next;
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.cleared << " of " << c.next;
        EXPECT_FLOAT_EQ(panel->MainStageGaugeWidth(), full * c.width) << c.claimed << " of " << c.total;
    }
}

// Each door under the stage names itself on one line that keeps clear of its button's dark outline (10 units), in every
// language: German's "Belohnungen" among them.
TEST_F(ArkLobbyTest, TheDoorCaptionsKeepClearOfTheirButtonsOutlines)
{
    // Two units more than the outline on each side, so a button 200 wide leaves its caption 200 -
    // 2 * 12 = 176.
    constexpr float Margin = 12;
    season->entered = true;
    // A phone's window, whose pixels the type is laid out on.
    ui.SetDrawableSize({540, 960});
    for (const char* language : {"ko", "en", "ja", "zh-TW", "de"})
    {
        SCOPED_TRACE(language);
        // The language is set before the lobby opens, so the captions are laid out with its texts
        // from the start.
        UseLanguage(language);
        auto lobby = Open();
        season->Answer(true, false, false);
        loop.RunFrames(4);
        ASSERT_EQ(Shown(), Panel::Lobby);
        for (const char* door :
             {"patrolButton", "rankingButton", "shopButton", "rewardListButton", "attackPowerButton"})
        {
            SCOPED_TRACE(door);
            // Found by the object's id among all the view's rectangles, so the check does not
            // depend on where in the panel a door sits.
            const Engine::SceneObject* button = nullptr;
            for (const auto& rect : view->Owner().GetComponentsInChildren<Engine::Ui::RectTransform>(true))
                if (rect->Owner().Id() == door)
                    button = &rect->Owner();
            ASSERT_TRUE(button);
            const auto caption = button->FindChild("Caption")->GetComponent<Engine::Ui::Label>();
            const auto& layout = caption->Layout();
            // Asserted and not just expected, because the width below is read from the first line.
            ASSERT_EQ(layout.Lines.size(), 1u) << caption->Text();
            // Checked apart from the line count, as a caption can be on one line and still be too
            // large for its box.
            EXPECT_FALSE(layout.Overflowing) << caption->Text();
            const float width = button->GetComponent<Engine::Ui::RectTransform>()->Size().X;
            EXPECT_LE(layout.Lines[0].Width, width - 2 * Margin) << caption->Text();
        }
        // The next language's lobby is built anew, with the next texts.
        service->CloseUi<ArkLobbyPresenter>();
        // The close gets time to finish before the unload. The unload is needed because a closed
        // lobby is kept built, and the next Open would bring it back with the previous language's
        // captions.
        loop.RunFrames(30);
        service->UnloadUi<ArkLobbyPresenter>();
        loop.RunFrames(2);
    }
    // Puts the window back to the larger size once all the languages are done.
    ui.SetDrawableSize({1080, 1920});
}

// The patrol's and the deck's badges are worked out again whenever the lobby redraws.
TEST_F(ArkLobbyTest, TheLobbyRedrawsThePatrolAndTheSlotUnlockBadges)
{
    // Both counting services are bound before the lobby opens, so that they are the ones it asks
    // for badges.
    const auto patrol = std::make_shared<CountedPatrol>();
    const auto slots = std::make_shared<CountedSlots>();
    MainInstaller::Bind<Quellmark::Modes::IArkPatrolService>(
        std::static_pointer_cast<Quellmark::Modes::IArkPatrolService>(patrol));
    MainInstaller::Bind<Quellmark::Modes::IArkUnitSlotService>(
        std::static_pointer_cast<Quellmark::Modes::IArkUnitSlotService>(slots));
    season->entered = true;
    Open();
    season->Answer(true, false, false);
    loop.RunFrames(5);
    ASSERT_EQ(Shown(), Panel::Lobby);
    // At least one refresh is asked for and not an exact number, since the lobby is free to redraw
    // more than once while it opens.
    EXPECT_GE(patrol->redDots, 1);
    EXPECT_GE(slots->redDots, 1);
}

// An upgrade bought while the lobby is open shows the new tech power on its panel.
TEST_F(ArkLobbyTest, AnUpgradeShowsTheNewTechPowerOnTheOpenPanel)
{
    // A working broker is needed so that a published message reaches the open lobby.
    const auto broker = std::make_shared<Tavrik::Services::MessageBrokerService>();
    // The broker bound before is removed first, and both steps come before Open, so that the lobby
    // subscribes to the same broker the test publishes on.
    MainInstaller::Clean<Tavrik::Services::IMessageBrokerService>();
    MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(
        std::static_pointer_cast<Tavrik::Services::IMessageBrokerService>(broker));
    const auto stats = std::make_shared<SetStats>();
    MainInstaller::Bind<Quellmark::Modes::IArkStatService>(
        std::static_pointer_cast<Quellmark::Modes::IArkStatService>(stats));
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(5);
    ASSERT_EQ(Shown(), Panel::Lobby);
    const auto& label = view->PanelView()->AttackPowerText();
    ASSERT_TRUE(label);
    // The starting value of the stats fake, which shows that the label was filled from the service
    // before any message.
    EXPECT_EQ(label->Text(), "1200");
    // Changing the number alone tells nobody. The message published next is what makes the panel
    // read the service again.
    stats->power = 1350;
    broker->Publish(Quellmark::ArkStatUpgradedMessage{.NewLevel = 2});
    // No frame runs between the message and this check, so the label has to be updated within
    // Publish. The text comes from the stats service, as the message is given just a level.
    EXPECT_EQ(label->Text(), "1350");
}

// A tap on the next reward's icon opens its detail.
TEST_F(ArkLobbyTest, ATapOnTheNextRewardOpensItsDetail)
{
    season->entered = true;
    auto lobby = Open();
    season->Answer(true, false, false);
    loop.RunFrames(5);
    ASSERT_EQ(Shown(), Panel::Lobby);
    // The reward is put on the panel by hand, so the test does not depend on which reward the
    // stage rows would offer next.
    Quellmark::RewardItem gold;
    gold.Type = StageRewardType::Gold;
    gold.Amount = 300;
    const auto& panel = view->PanelView();
    panel->SetNextReward(gold);
    const auto& icon = panel->NextRewardIcon();
    ASSERT_TRUE(icon);
    icon->Owner().FindChild("Tap")->GetComponent<Engine::Ui::Button>()->Click();
    // The popup opens over some frames; the loop gives it up to ten and stops as soon as it is
    // visible.
    for (int i = 0; i < 10 && !service->IsVisible<Quellmark::ItemDetailPopupPresenter>(); ++i)
        loop.RunFrame();
    ASSERT_TRUE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>());
    // The popup must carry the tapped reward, not merely be open.
    EXPECT_EQ(service->GetUi<Quellmark::ItemDetailPopupPresenter>()->Data().Type, StageRewardType::Gold);
}

// Mended: an entry that throws must not leave the cover up over a screen that shows nothing.
TEST_F(ArkLobbyTest, AnEntryThatFailsHidesTheCoverAndClosesTheEmptyLobby)
{
    // Has to exist before the entry fails, so that it is in place when the error is logged. It is
    // asked for the count below.
    const Testing::ExpectLogError expected("season entry failed");
    auto lobby = Open();
    // Kept from before the failure: whoever waits on the entry must be released even when it
    // throws.
    const auto entry = lobby->SeasonEntryTask();
    // Fails the waiting entry in place of answering it, as a broken reply would.
    season->entries.back().TrySetException(std::make_exception_ptr(std::runtime_error("broken answer")));
    // The handle is tested before it is used, so the loop also ends if the lobby is released
    // early.
    for (int i = 0; i < 10 && lobby && lobby->IsOpen(); ++i)
        loop.RunFrame();
    EXPECT_EQ(expected.Count(), 1);
    EXPECT_TRUE(entry.IsCompleted());
    // The closed lobby is still there at this point, which the two checks after it need; LetGo
    // then waits for its release.
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->IsOpen());
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(LetGo(lobby));
}

// Mended: a lobby closed while its entry waited opens no tutorial or gacha when the answer comes.
TEST_F(ArkLobbyTest, ALobbyClosedWhileItsEntryWaitsIsLeftAloneByTheAnswer)
{
    // The flag is preset so that the late answer would lead straight to the lobby panel if the
    // presenter still acted on it.
    season->entered = true;
    auto lobby = Open();
    service->CloseUi<ArkLobbyPresenter>();
    loop.RunFrames(2);
    // Closing ends the wait although the season has not answered, so a caller waiting on the entry
    // does not hang.
    EXPECT_TRUE(lobby->SeasonEntryTask().IsCompleted());
    // The answer comes after the close and completes a source whose lobby is already shut.
    season->Answer(true, false, false);
    loop.RunFrames(4);
    // Read from the count because the entered flag was set by the test and would be true either
    // way.
    EXPECT_EQ(season->marks, 0);
    EXPECT_FALSE(view->IsPanelShown());
    EXPECT_FALSE(lobby->IsOpen());
}

// The lobby starts the Ark's tutorial for a player who has cleared no stage and has not learnt the Ark,
// once: not over a run of it, and never after its flag; its own opening's signal does not count for it.
TEST_F(ArkLobbyTest, TheArkTutorialStartsOnceForAPlayerWithoutAClearedStage)
{
    // One record is bound under three interfaces, so flags, starts and signals all end up in the
    // same object and the same journal.
    auto tutorial = std::make_shared<ArkTutorialRecord>();
    MainInstaller::Bind<Quellmark::Contracts::ITutorialProgressService>(
        std::static_pointer_cast<Quellmark::Contracts::ITutorialProgressService>(tutorial));
    MainInstaller::Bind<Quellmark::Contracts::ITutorialDirectorService>(
        std::static_pointer_cast<Quellmark::Contracts::ITutorialDirectorService>(tutorial));
    MainInstaller::Bind<Quellmark::Contracts::ITutorialSignalService>(
        std::static_pointer_cast<Quellmark::Contracts::ITutorialSignalService>(tutorial));
    // One whole opening and closing. The journal is emptied first, so what is returned belongs to
    // this visit alone, and the 40 frames leave time for a sequence to start.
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
    // What a visit leaves behind when no tutorial starts: the opening is still told, but nothing
    // is taken or run.
    const std::vector<std::string> told{"tell Tutorial.Ark.Lobby.Opened"};
    season->entered = true;

    // The order matters: the lobby tells that it opened, takes that signal back, and then runs the
    // sequence from its first step. Taken after the start, the signal could already have been met
    // by the sequence.
    EXPECT_EQ(visit(), (std::vector<std::string>{"tell Tutorial.Ark.Lobby.Opened", "take Tutorial.Ark.Lobby.Opened",
                                                 "run TutorialC_Ark from 0"}));
    // The record still holds the sequence from the first visit, as nothing ended it, so this visit
    // must not start a second.
    EXPECT_EQ(visit(), told) << "already running";
    // The running sequence is cleared here, so that the cleared stage is the one reason left for
    // not starting.
    tutorial->current.reset();
    progress->maxCleared = 1;
    EXPECT_EQ(visit(), told) << "a stage cleared";
    // Back to no cleared stage, so that in the last visit the flag alone holds the tutorial back.
    progress->maxCleared = 0;
    tutorial->flags.insert("TutorialC_Ark_Cleared");
    EXPECT_EQ(visit(), told) << "learnt";
}

// The lobby opened on its deck, over a slot service whose four positions are unlocked.
class ArkLobbyDeckTapsTest : public ArkLobbyTest
{
protected:
    // Binds the slots before opening, so that the lobby's deck is built over them, and returns the
    // deck that belongs to the lobby's view.
    Engine::Handle<ArkLobbyDeckPresenter> OpenTheDeck()
    {
        MainInstaller::Bind<Quellmark::Modes::IArkUnitSlotService>(
            std::static_pointer_cast<Quellmark::Modes::IArkUnitSlotService>(slots));
        season->entered = true;
        Open();
        season->Answer(true, false, false);
        loop.RunFrames(5);
        // An expectation and not an assertion, because a fatal assertion returns without a value
        // and can't stand in a function that returns a handle.
        EXPECT_EQ(Shown(), Panel::Lobby);
        return view->DeckPanel();
    }

    // Filled by a lambda so that the positions are unlocked before any test body runs. Positions 0
    // to 3 are open, which makes 4 the first locked one.
    std::shared_ptr<DeckSlots> slots = [] {
        auto made = std::make_shared<DeckSlots>();
        made->Unlocked = {0, 1, 2, 3};
        return made;
    }();
};

// The deck's taps through the lobby's own deck: a locked position that is not the next unlock refuses,
// an empty one waits for the list's unit, the bunker's selects the bunker, and an occupied one offers
// its unit to the deselect button.
TEST_F(ArkLobbyDeckTapsTest, TheDecksPositionsAnswerTheirTaps)
{
    const auto deck = OpenTheDeck();
    ASSERT_TRUE(deck);

    // Position 4 is locked: the tap shows a toast and leaves the deck out of edit mode.
    deck->OnSlotClicked(4);
    EXPECT_EQ(toasts->shown,
              std::vector<std::string>{localization->Get(Quellmark::LocalizationKeys::ToastArkSlotLocked)});
    EXPECT_FALSE(deck->IsEditMode());

    // Tapping an empty position enters edit mode and remembers the position, but selects nothing
    // yet.
    deck->OnSlotClicked(0);
    EXPECT_TRUE(deck->IsEditMode());
    EXPECT_EQ(deck->PendingEquipSlotIndex(), 0);
    EXPECT_FALSE(deck->HasSelectedTarget());
    // As a position is waiting, the tap in the list equips the unit right away, without the select
    // button.
    deck->OnUnitListSlotClicked(7);
    EXPECT_EQ(slots->changes, std::vector<std::string>{"equip 7 at 0"});

    // Selecting the bunker drops any waiting position, so a later tap in the list can't land in
    // one chosen earlier.
    deck->OnSlotClicked(slots->BunkerSlotIndex());
    EXPECT_TRUE(deck->HasSelectedTarget());
    EXPECT_EQ(deck->SelectedUnitId(), slots->BunkerTargetId());
    EXPECT_EQ(deck->PendingEquipSlotIndex(), ArkLobbyDeckPresenter::NoSlot);
    EXPECT_EQ(deck->PendingDetachSlotIndex(), ArkLobbyDeckPresenter::NoSlot);
    // The bunker is selected but can't be taken out, so the button answers as if no unit had been
    // chosen.
    deck->OnUnitDeselectClicked();
    EXPECT_EQ(toasts->shown.back(), localization->Get(Quellmark::LocalizationKeys::ToastArkUnitSelectFirst));

    // Position 0 now holds unit 7, so the tap selects that unit and marks its position for taking
    // out, where the same tap on the empty position waited for a unit.
    deck->OnSlotClicked(0);
    EXPECT_EQ(deck->SelectedUnitId(), 7);
    EXPECT_EQ(deck->PendingDetachSlotIndex(), 0);
    deck->OnUnitDeselectClicked();
    EXPECT_EQ(slots->changes.back(), "unequip 0");
    // Once the unit is out the marked position is cleared, so a second press would not try to
    // empty it again.
    EXPECT_EQ(deck->PendingDetachSlotIndex(), ArkLobbyDeckPresenter::NoSlot) << "a change leaves the selection";
}

// The select button puts the chosen list unit into the lowest free unlocked position, never the
// bunker's, and says so when none is free.
TEST_F(ArkLobbyDeckTapsTest, TheSelectButtonFillsTheLowestFreePositionAndRefusesWhenNoneIsLeft)
{
    // Position 0 is taken from the start, so the search for a free one has to pass over it.
    slots->units = {{0, 5}};
    const auto deck = OpenTheDeck();
    ASSERT_TRUE(deck);

    // Pressing the button with nothing selected shows a toast and changes no position.
    deck->OnUnitSelectClicked();
    EXPECT_EQ(toasts->shown,
              std::vector<std::string>{localization->Get(Quellmark::LocalizationKeys::ToastArkUnitSelectFirst)});
    // Position 0 holds unit 5, so unit 8 goes to 1. Position 2 is the bunker's, so unit 9 goes to
    // 3. Unit 10 finds nothing free.
    for (const std::int32_t unit : {8, 9, 10})
    {
        deck->OnUnitListSlotClicked(unit);
        // With no position waiting, a tap in the list merely selects the unit; the button is what
        // places it.
        EXPECT_EQ(deck->SelectedUnitId(), unit);
        deck->OnUnitSelectClicked();
    }
    // Two changes for three presses: the last one was refused before it reached EquipUnit, which
    // would have recorded it.
    EXPECT_EQ(slots->changes, (std::vector<std::string>{"equip 8 at 1", "equip 9 at 3"}));
    EXPECT_EQ(toasts->shown.back(), localization->Get(Quellmark::LocalizationKeys::ToastArkSlotNoMore));
}

} // namespace
