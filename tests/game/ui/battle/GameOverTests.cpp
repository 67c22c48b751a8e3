// The game-over screen with its daily ad limit, over a scripted ad and reward service.

#include "BattleScreenTest.h"
#include "engine/async/Waits.h"
#include "engine/device/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "framework/services/DataService.h"
#include "framework/services/TimeService.h"
#include "game/contracts/IAdService.h"
#include "game/contracts/IStageRewardService.h"
#include "game/contracts/lobby/ISkinDetailPopup.h"
#include "game/contracts/modes/IArkProgressService.h"
#include "game/contracts/modes/RunModeRegistry.h"
#include "game/data/configs/ShopConfigs.h"
#include "game/data/records/PurchaseRecords.h"
#include "game/modes/ark/ArkRunMode.h"
#include "game/modes/horde/HordeRunMode.h"
#include "game/modes/normal/NormalRunMode.h"
#include "game/ui/battle/gameover/GameOverAdRewardLimitService.h"
#include "game/ui/battle/gameover/GameOverPresenter.h"
#include "game/ui/battle/gameover/GameOverView.h"
#include "game/ui/kit/rewards/CurrencyIconView.h"
#include "game/ui/kit/rewards/ItemDetailPopupPresenter.h"

#include <gtest/gtest.h>

namespace {

using Engine::DateTime;
using Quellmark::RewardAmounts;
using Quellmark::StageRewardType;
using Quellmark::Contracts::GameOverData;
using Quellmark::Ui::GameOverAdRewardLimitService;
using Quellmark::Ui::GameOverPresenter;
using Quellmark::Ui::GameOverView;
using Quellmark::Ui::IGameOverAdRewardLimitService;
using Tavrik::Services::MainInstaller;

// Earns every ad it is asked for, once the test lets it finish.
class ScriptedAds final : public Quellmark::Contracts::IAdService
{
public:
    // The placement is taken by value, so the coroutine owns its copy across the wait. It is
    // recorded before the wait, which means an ad counts as requested even if the screen goes away
    // meanwhile.
    Engine::Task<bool> ShowRewardedAdAsync(std::string placement) override
    {
        Placements.push_back(placement);
        // This one frame is the gap in which a test can close and unload the screen while the ad
        // is still pending.
        co_await Engine::NextFrame();
        co_return Earned;
    }
    std::vector<std::string> Placements;
    bool Earned = true;
};

// Grants what it is asked for and says so.
class RecordingRewards final : public Quellmark::Contracts::IStageRewardService
{
public:
    // Ignores its arguments and hands back the result of the last bonus grant, which is empty
    // until there has been one.
    const RewardAmounts& ApplyGameOverRewards(std::int32_t, std::int32_t) override { return _granted; }
    // The returned reference points at a member that the next call overwrites, while Grants keeps
    // a copy of each result. The base must not be that same member, because it is cleared before
    // the base is read.
    const RewardAmounts& GrantBonusRewards(const RewardAmounts& base, std::int32_t multiplier) override
    {
        _granted.clear();
        // Entries without a positive amount are dropped: {Gold 300, Experience 0} with multiplier
        // 1 grants {Gold 300}.
        for (const auto& [type, amount] : base)
            if (multiplier > 0 && amount > 0)
                _granted[type] = amount * multiplier;
        // Recorded even when nothing was granted, so the size of Grants is the number of calls.
        Grants.push_back(_granted);
        return _granted;
    }
    std::vector<RewardAmounts> Grants;

private:
    RewardAmounts _granted;
};

// The Ark ladder as the result screen sees it: the auto-progress switch and the start of the next stage.
class RecordingArkProgress final : public Quellmark::Contracts::IArkProgressService
{
public:
    std::int32_t MaxClearedStage() const override { return 11; }
    std::int32_t CurrentStageId() const override { return 12; }
    bool IsAutoProgressEnabled() const override { return AutoProgress; }
    void SetIsAutoProgressEnabled(bool enabled) override { AutoProgress = enabled; }
    // Counts attempts, not successes: a start refused through StartSucceeds still raises Starts.
    // The stage numbers above stay the same either way.
    bool TryStartStage() override
    {
        ++Starts;
        return StartSucceeds;
    }
    void CommitClear(std::int32_t) override {}
    bool AutoProgress = false;
    bool StartSucceeds = true;
    int Starts = 0;
};

// Records the skins whose detail a tap opened.
class RecordedSkinDetails final : public Quellmark::Contracts::ISkinDetailPopup
{
public:
    void Show(std::int32_t skinId, std::int32_t) override { Shown.push_back(skinId); }
    std::vector<std::int32_t> Shown;
};

// Binds the scripted services and the real daily limit but opens no screen. Each test builds its
// own GameOverData and passes it to OpenResult, or checks the limit directly.
class GameOverTest : public Testing::BattleScreenTest
{
protected:
    GameOverTest()
    {
        // One minute before midnight UTC, so a test can reach the next date by moving the clock
        // two minutes.
        time->SetInitialTime(DateTime::FromParts(2026, 12, 28, 23, 59, 0, 0, Engine::DateTimeKind::Utc));
        std::vector<Quellmark::CurrencyDescriptorConfig> descriptors;
        for (const auto& [type, icon] : {std::pair{StageRewardType::Gold, "reward_gold"},
                                         std::pair{StageRewardType::Experience, "reward_experience"}})
        {
            Quellmark::CurrencyDescriptorConfig row;
            // The row's id is the numeric value of its reward type, and the table is keyed by that
            // id. Gold and Experience are the only types with a row here.
            row.Id = static_cast<std::int32_t>(type);
            row.Type = type;
            row.IconAddressable = icon;
            row.Description = "What it is for.";
            descriptors.push_back(row);
        }
        configs->AddConfigs<Quellmark::CurrencyDescriptorConfig>([](const auto& row) { return row.Id; }, descriptors);
        // The fixture keeps its own pointer to this limit, so a test reads the same count that the
        // screen spends.
        MainInstaller::Bind<IGameOverAdRewardLimitService>(
            std::static_pointer_cast<IGameOverAdRewardLimitService>(limit));
        MainInstaller::Bind<Quellmark::Contracts::IAdService>(
            std::static_pointer_cast<Quellmark::Contracts::IAdService>(ads));
        MainInstaller::Bind<Quellmark::Contracts::IStageRewardService>(
            std::static_pointer_cast<Quellmark::Contracts::IStageRewardService>(rewards));
        // The side modes lay out and lead on from their own results.
        auto modes = std::make_shared<Quellmark::Contracts::RunModeRegistry>();
        // All three modes are registered because the tests open results of stage, Ark and Horde
        // runs through the same screen.
        modes->Register(std::make_shared<Quellmark::Modes::ArkRunMode>());
        modes->Register(std::make_shared<Quellmark::Modes::HordeRunMode>());
        modes->Register(std::make_shared<Quellmark::Modes::NormalRunMode>());
        MainInstaller::Bind<Quellmark::Contracts::IRunModes>(
            std::static_pointer_cast<Quellmark::Contracts::IRunModes>(modes));
    }

    // Waits up to ten frames for the screen to load, then runs 60 more so that its opening has
    // played out before the test looks at it. Anything timed on the screen has therefore already
    // run for those frames.
    Engine::Handle<GameOverView> OpenResult(GameOverData data)
    {
        auto open = service->OpenUiAsync<GameOverPresenter>(data);
        for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
            loop.RunFrame();
        loop.RunFrames(60);
        return open.Result()->Owner().GetComponent<GameOverView>();
    }

    // A run with some experience in every case, so even RunWithGold(0) is not an empty result; its
    // gold entry exists with amount 0.
    static GameOverData RunWithGold(std::int32_t gold)
    {
        GameOverData data;
        data.WaveReached = 12;
        data.MaxWave = 30;
        data.RewardTotals = RewardAmounts{{StageRewardType::Gold, gold}, {StageRewardType::Experience, 40}};
        return data;
    }

    // The record as the save holds it.
    Quellmark::GameOverAdRewardData Stored()
    {
        // Reads through a new DataService over the same preferences, so the answer is what was
        // written to storage and not what the fixture's own service holds in memory.
        return *Tavrik::Services::DataService(preferences).LoadData<Quellmark::GameOverAdRewardData>();
    }

    void CloseResult()
    {
        service->CloseUi<GameOverPresenter>();
        // Gives the close its frames before the test opens the next result.
        loop.RunFrames(2);
    }

    // The order of these members matters. They are initialised top to bottom, data is built from
    // preferences, and limit from *data and *time, so moving limit above either would dereference
    // a pointer that is not yet set.
    Engine::MemoryPreferences preferences;
    // Several tests, and RunWithGold, name their GameOverData local data as well; there the name
    // means the result and hides this service.
    std::shared_ptr<Tavrik::Services::DataService> data = std::make_shared<Tavrik::Services::DataService>(preferences);
    std::shared_ptr<Tavrik::Services::TimeService> time = std::make_shared<Tavrik::Services::TimeService>(loop);
    std::shared_ptr<GameOverAdRewardLimitService> limit = std::make_shared<GameOverAdRewardLimitService>(*data, *time);
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<RecordingRewards> rewards = std::make_shared<RecordingRewards>();
};

TEST_F(GameOverTest, ThreeClaimsADayAndAFreshCountOnTheNextUtcDate)
{
    EXPECT_EQ(limit->RemainingCount(), 3);
    for (int i = 0; i < 3; ++i)
        limit->RegisterClaim();
    EXPECT_FALSE(limit->CanClaim());
    EXPECT_EQ(limit->RemainingCount(), 0);
    // A claim beyond the third is still counted in the record, hence 4 below, while the remaining
    // count is held at 0 instead of going to -1.
    limit->RegisterClaim();
    EXPECT_EQ(limit->RemainingCount(), 0) << "never below 0";
    EXPECT_EQ(Stored().LastResetDate, "2026-12-28");
    EXPECT_EQ(Stored().DailyClaimCount, 4);

    time->SetInitialTime(DateTime::FromParts(2026, 12, 29, 0, 1, 0, 0, Engine::DateTimeKind::Utc));
    // No claim is made after the clock moves, so the new date and the zero count found in storage
    // come from the change of day alone.
    EXPECT_EQ(limit->RemainingCount(), 3);
    EXPECT_EQ(Stored().LastResetDate, "2026-12-29");
    EXPECT_EQ(Stored().DailyClaimCount, 0);
}

TEST_F(GameOverTest, AWatchedAdDoublesTheGoldUntilTheDaysClaimsAreSpent)
{
    for (int run = 0; run < 4; ++run)
    {
        SCOPED_TRACE(run);
        auto view = OpenResult(RunWithGold(300));
        // Three claims have been used in runs 0 to 2, and the limit outlives each screen, so the
        // fourth result must hide the offer.
        if (run == 3)
        {
            EXPECT_FALSE(view->IsAdRewardVisible()) << "the fourth of the day is not offered";
            CloseResult();
            break;
        }
        ASSERT_TRUE(view->IsAdRewardVisible());
        view->AdRewardButton()->Click();
        // Covers the frame the ad takes and leaves time for the icons to reach their new amounts.
        loop.RunFrames(60);
        EXPECT_FALSE(view->IsAdRewardVisible());
        // Only the gold is granted, and only the extra share: 300 on top of the 300 the run
        // already had.
        EXPECT_EQ(rewards->Grants.back(), (RewardAmounts{{StageRewardType::Gold, 300}}));
        // Gold shows 300 + 300 = 600, while experience stays at 40 because the ad does not double
        // it.
        for (const auto& icon : view->SpawnedIcons())
            EXPECT_EQ(icon->CurrentAmount(), icon->CurrentType() == StageRewardType::Gold ? 600 : 40);
        CloseResult();
    }
    // Exactly three requests: the run without an offer asked for no ad.
    EXPECT_EQ(ads->Placements, std::vector<std::string>(3, "game_over_reward_2x"));
}

TEST_F(GameOverTest, AnAdEarnedAfterTheScreenWasUnloadedStillGrantsAndCounts)
{
    auto view = OpenResult(RunWithGold(300));
    view->AdRewardButton()->Click();
    // No frame runs between the tap and the unload, so the ad is still pending when the screen
    // goes. The view must not be used after this.
    service->CloseUi<GameOverPresenter>();
    service->UnloadUi<GameOverPresenter>();
    loop.RunFrames(5);
    // One grant, neither lost with the screen nor made twice.
    ASSERT_EQ(rewards->Grants.size(), 1u);
    EXPECT_EQ(rewards->Grants.back(), (RewardAmounts{{StageRewardType::Gold, 300}}));
    EXPECT_EQ(limit->RemainingCount(), 2);
}

TEST_F(GameOverTest, ARunWithoutGoldOffersNoAdAndSpendsNoClaim)
{
    // The experience in this run is not enough for an offer, as the ad doubles gold and there is
    // none.
    auto view = OpenResult(RunWithGold(0));
    EXPECT_FALSE(view->IsAdRewardVisible());
    EXPECT_EQ(limit->RemainingCount(), 3);
}

// An Ark result names the stage reached, not a wave, and offers the next stage, the owed reward pick or
// neither; the lobby hides while a pick is owed, and the auto-progress switch shows with a next stage.
TEST_F(GameOverTest, AnArkResultNamesTheStageAndOffersItsWayOn)
{
    // One row per combination of the two flags. An empty action text means that the action button
    // is hidden.
    struct Case
    {
        bool canContinue;
        bool owesPick;
        const char* action;
        bool lobbyShown;
        bool autoShown;
    };
    auto ark = std::make_shared<RecordingArkProgress>();
    ark->AutoProgress = true;
    MainInstaller::Bind<Quellmark::Contracts::IArkProgressService>(
        std::static_pointer_cast<Quellmark::Contracts::IArkProgressService>(ark));
    UseLanguage("en");
    // The last row has both flags set: the next stage wins the button, but the owed pick still
    // hides the lobby.
    for (const auto& c : {Case{false, false, "", true, false}, Case{false, true, "Reward Draw", false, false},
                          Case{true, false, "Next Stage", true, true}, Case{true, true, "Next Stage", false, true}})
    {
        SCOPED_TRACE(std::string(c.action) + (c.owesPick ? " owing a pick" : ""));
        // Kept off so that no countdown starts during OpenResult's frames. Otherwise the caption
        // would carry a number and the next stage might start by itself.
        ark->AutoProgress = false;
        GameOverData data = RunWithGold(0);
        data.IsArkRun = true;
        // Going on or owing a pick implies a cleared stage; the row with neither stands for a lost
        // one.
        data.IsCleared = c.canContinue || c.owesPick;
        data.HideAdReward = true;
        data.WaveReached = 12;
        data.MaxWave = 300;
        data.CanContinueToNextStage = c.canContinue;
        data.CanDrawRewardGacha = c.owesPick;
        auto view = OpenResult(data);
        const auto root = view->Owner().FindChild("Root");
        EXPECT_EQ(root->FindChild("WaveBox/Title")->GetComponent<Engine::Ui::Label>()->Text(), "Stage Reached");
        const auto action = root->FindChild("Buttons/ArkAction");
        EXPECT_EQ(action->IsActiveSelf(), *c.action != '\0');
        if (*c.action)
            EXPECT_EQ(action->FindChild("Column/Button/Caption")->GetComponent<Engine::Ui::Label>()->Text(), c.action);
        EXPECT_EQ(root->FindChild("Buttons/Lobby")->IsActiveSelf(), c.lobbyShown);
        EXPECT_EQ(root->FindChild("Buttons/ArkAutoProgress")->IsActiveSelf(), c.autoShown);
        CloseResult();
    }
    // A normal run after an Ark one reads its waves again.
    auto view = OpenResult(RunWithGold(10));
    // The Ark title and the switch must not linger from the results shown before this one.
    EXPECT_EQ(view->Owner().FindChild("Root/WaveBox/Title")->GetComponent<Engine::Ui::Label>()->Text(), "Wave Reached");
    EXPECT_FALSE(view->Owner().FindChild("Root/Buttons/ArkAutoProgress")->IsActiveSelf());
    CloseResult();
}

// With auto-progress on the next-stage button counts 3, 2, 1 in real time and starts the stage; the
// switch turned off restores the plain label and starts nothing; a result that cannot go on turns
// auto-progress off.
TEST_F(GameOverTest, AnArkResultCountsDownToTheNextStageWhileAutoProgressIsOn)
{
    auto ark = std::make_shared<RecordingArkProgress>();
    MainInstaller::Bind<Quellmark::Contracts::IArkProgressService>(
        std::static_pointer_cast<Quellmark::Contracts::IArkProgressService>(ark));
    UseLanguage("en");
    GameOverData data = RunWithGold(0);
    data.IsArkRun = true;
    data.IsCleared = true;
    data.HideAdReward = true;
    data.CanContinueToNextStage = true;

    ark->AutoProgress = true;
    // Opened by hand because OpenResult runs 60 further frames, which would use up about the first
    // second of the countdown before the caption could be read.
    auto open = service->OpenUiAsync<GameOverPresenter>(data);
    for (int i = 0; i < 10 && !open.IsCompleted(); ++i)
        loop.RunFrame();
    auto view = open.Result()->Owner().GetComponent<GameOverView>();
    auto caption =
        view->Owner().FindChild("Root/Buttons/ArkAction/Column/Button/Caption")->GetComponent<Engine::Ui::Label>();
    std::vector<std::string> seen;
    // Stops at the first start, or after 240 frames if none comes. The caption is stored only when
    // it changes, so frames showing the same text leave one entry.
    for (int frame = 0; frame < 4 * 60 && ark->Starts == 0; ++frame)
    {
        if (seen.empty() || seen.back() != caption->Text())
            seen.push_back(caption->Text());
        loop.RunFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Next Stage (3)", "Next Stage (2)", "Next Stage (1)"}));
    EXPECT_EQ(ark->Starts, 1);
    loop.RunFrames(2);
    // A start that succeeds closes the screen by itself, without CloseResult.
    EXPECT_FALSE(service->IsVisible<GameOverPresenter>());

    // Switched off during the count: the plain label, and no start.
    ark->Starts = 0;
    // A new show, so the view and the caption are fetched again instead of reusing the earlier
    // handles.
    view = OpenResult(data);
    caption =
        view->Owner().FindChild("Root/Buttons/ArkAction/Column/Button/Caption")->GetComponent<Engine::Ui::Label>();
    // The switch begins on because the service's flag is still set: starting the stage did not
    // clear it.
    ASSERT_TRUE(view->ArkAutoProgressToggle()->IsOn());
    view->ArkAutoProgressToggle()->SetIsOn(false);
    loop.RunFrames(2);
    EXPECT_FALSE(ark->AutoProgress);
    EXPECT_EQ(caption->Text(), "Next Stage");
    // Four seconds at 60 frames a second, longer than the whole count of three, so a countdown
    // left running would have fired by now.
    loop.RunFrames(4 * 60);
    EXPECT_EQ(ark->Starts, 0);
    // A refused start leaves the screen open and its button usable again.
    ark->StartSucceeds = false;
    // A tap starts the stage even with auto-progress off. The fake refuses it, so Starts goes from
    // 0 to 1 while the screen stays.
    view->ArkActionButton()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(ark->Starts, 1);
    EXPECT_TRUE(service->IsVisible<GameOverPresenter>());
    EXPECT_TRUE(view->ArkActionButton()->IsInteractable());
    CloseResult();

    // A lost stage offers no count and switches auto-progress off.
    ark->AutoProgress = true;
    data.IsCleared = false;
    data.CanContinueToNextStage = false;
    view = OpenResult(data);
    // The flag was set to true just before this result opened, so only the screen can have
    // switched it off.
    EXPECT_FALSE(ark->AutoProgress);
    EXPECT_FALSE(view->Owner().FindChild("Root/Buttons/ArkAutoProgress")->IsActiveSelf());
    CloseResult();
}

// A side mode's run that was not cleared reads as a failure; a stage run's result reads its record,
// whether it was cleared or not.
TEST_F(GameOverTest, OnlyASideModesLostRunReadsAsAFailure)
{
    struct Case
    {
        bool ark;
        bool horde;
        bool cleared;
        bool newRecord;
        const char* line;
    };
    UseLanguage("en");
    // For a side mode a lost run outranks a record: Horde with a new record reads as failed when
    // not cleared and as a record when cleared. A stage run ignores the cleared flag.
    for (const auto& c :
         {Case{false, false, false, false, "Battle Over"}, Case{false, false, false, true, "New Record!"},
          Case{true, false, false, false, "Mission Failed"}, Case{false, true, false, true, "Mission Failed"},
          Case{true, false, true, false, "Battle Over"}, Case{false, true, true, true, "New Record!"}})
    {
        SCOPED_TRACE(std::string(c.line) + (c.ark ? " ark" : c.horde ? " horde" : " stage"));
        GameOverData data = RunWithGold(0);
        data.IsArkRun = c.ark;
        data.IsHordeRun = c.horde;
        data.IsCleared = c.cleared;
        data.IsNewRecord = c.newRecord;
        auto view = OpenResult(data);
        EXPECT_EQ(view->Owner().FindChild("Root/Header/Result")->GetComponent<Engine::Ui::Label>()->Text(), c.line);
        CloseResult();
    }
}

TEST_F(GameOverTest, AHordeScoreIsGroupedTheWayTheLanguageWritesIt)
{
    // The same number in both languages, so the test covers the separator, a comma in English and
    // a dot in German, along with the translated wording.
    for (const auto& [language, text] : {std::pair{"en", "Score 1,234,567"}, std::pair{"de", "Punkte: 1.234.567"}})
    {
        // Set before the screen opens, so the title is written in the language under test.
        UseLanguage(language);
        GameOverData data = RunWithGold(0);
        data.IsHordeRun = true;
        data.HideAdReward = true;
        data.HordeScore = 1234567;
        auto view = OpenResult(data);
        EXPECT_EQ(view->Owner().FindChild("Root/WaveBox/Title")->GetComponent<Engine::Ui::Label>()->Text(), text);
        CloseResult();
    }
}

// A reward icon of the result opens its item detail; and each show starts the reward list at its top,
// wherever the last one was scrolled to.
TEST_F(GameOverTest, ARewardIconOpensItsDetailAndTheListStartsAtTheTop)
{
    GameOverData many = RunWithGold(300);
    // Five more types beside gold and experience make seven icons, enough to overflow the list and
    // make it scrollable.
    for (auto type : {StageRewardType::Gem, StageRewardType::RelicKey, StageRewardType::ReinforcementStone,
                      StageRewardType::SkinRankUpStone, StageRewardType::ArkCore})
        (*many.RewardTotals)[type] = 5;
    auto view = OpenResult(many);
    auto list = view->Owner().FindChild("Root/Rewards/List")->GetComponent<Engine::Ui::ScrollView>();
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->VerticalPosition(), 1);
    // Positions run from 1 at the top to 0 at the bottom, so this scrolls to the end.
    list->SetVerticalPosition(0);
    loop.RunFrames(2);
    // Asserted because the last check of the test would prove nothing if the list had never left
    // the top.
    ASSERT_LT(list->VerticalPosition(), 0.5f) << "seven rewards take two rows, more than the list shows";

    auto gold = view->Owner().FindChild("Root/Rewards/List/Icons/RewardIcon_Gold/Tap");
    ASSERT_TRUE(gold);
    gold->GetComponent<Engine::Ui::Button>()->Click();
    // The popup opens asynchronously, so the loop gives it up to ten frames and stops as soon as
    // it shows.
    for (int i = 0; i < 10 && !service->IsVisible<Quellmark::ItemDetailPopupPresenter>(); ++i)
        loop.RunFrames(1);
    ASSERT_TRUE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>());
    EXPECT_EQ(service->GetUi<Quellmark::ItemDetailPopupPresenter>()->Data().Type, StageRewardType::Gold);
    service->CloseUi<Quellmark::ItemDetailPopupPresenter>();
    CloseResult();

    // The same rewards again, so the list is just as long and could still stand where it was left.
    view = OpenResult(many);
    list = view->Owner().FindChild("Root/Rewards/List")->GetComponent<Engine::Ui::ScrollView>();
    EXPECT_FLOAT_EQ(list->VerticalPosition(), 1);
}

// A skin that a stage box gave opens the skin's detail when tapped, and the box's other rewards their own.
TEST_F(GameOverTest, ASkinFromAStageBoxOpensItsDetail)
{
    auto skins = std::make_shared<RecordedSkinDetails>();
    MainInstaller::Bind<Quellmark::Contracts::ISkinDetailPopup>(
        std::static_pointer_cast<Quellmark::Contracts::ISkinDetailPopup>(skins));
    GameOverData run = RunWithGold(300);
    Quellmark::RewardItem gold;
    gold.Type = StageRewardType::Gold;
    gold.Amount = 50;
    gold.SourceBoxId = 1;
    Quellmark::RewardItem skin;
    skin.Amount = 1;
    // The reward type is left at its default: here the skin id tells the icon what to open.
    skin.SkinId = 42;
    skin.SourceBoxId = 1;
    // The order sets the icon names used below: gold at index 0 becomes BoxRewardIcon_0 and the
    // skin at index 1 becomes BoxRewardIcon_1.
    run.BoxRewards = std::vector<Quellmark::RewardItem>{gold, skin};
    auto view = OpenResult(run);
    auto skinIcon = view->Owner().FindChild("Root/Rewards/List/Icons/BoxRewardIcon_1/Tap");
    ASSERT_TRUE(skinIcon);
    skinIcon->GetComponent<Engine::Ui::Button>()->Click();
    loop.RunFrames(2);
    EXPECT_EQ(skins->Shown, std::vector<std::int32_t>{42});
    // The skin goes to its own popup and must not open the item detail as well.
    EXPECT_FALSE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>());

    view->Owner().FindChild("Root/Rewards/List/Icons/BoxRewardIcon_0/Tap")->GetComponent<Engine::Ui::Button>()->Click();
    for (int i = 0; i < 10 && !service->IsVisible<Quellmark::ItemDetailPopupPresenter>(); ++i)
        loop.RunFrames(1);
    EXPECT_TRUE(service->IsVisible<Quellmark::ItemDetailPopupPresenter>());
    // Still the one entry from the first tap, so the gold did not go through the skin popup.
    EXPECT_EQ(skins->Shown.size(), 1u);
    service->CloseUi<Quellmark::ItemDetailPopupPresenter>();
    CloseResult();
    // This binding is made by the test and not by the fixture, so the test removes it again.
    MainInstaller::Clean<Quellmark::Contracts::ISkinDetailPopup>();
}

TEST_F(GameOverTest, AnEmptyRunShowsTheEmptyNoticeInEveryLanguage)
{
    for (const char* language : {"ko", "en", "ja", "zh-TW", "de"})
    {
        UseLanguage(language);
        // Sets neither reward totals nor box rewards, unlike RunWithGold(0), which would still
        // show its experience.
        GameOverData empty;
        empty.WaveReached = 3;
        empty.MaxWave = 30;
        auto view = OpenResult(empty);
        EXPECT_TRUE(view->Owner().FindChild("Root/Rewards/Empty")->IsActiveSelf());
        EXPECT_TRUE(view->SpawnedIcons().empty());
        CloseResult();
        // 1080 by 1920 is 9:16 and 1080 by 2520 is 9:21, which the ends of the screenshot names
        // repeat. This size is set before the result opens, so OpenResult's frames lay it out.
        ui.SetDrawableSize({1080, 1920});
        auto full = RunWithGold(1200);
        full.IsNewRecord = true;
        OpenResult(full);
        Screenshot(std::string("battle_gameover_") + language + "_916");
        ui.SetDrawableSize({1080, 2520});
        // The size changes while the screen is open, so it needs a frame to lay out again before
        // the second picture.
        loop.RunFrame();
        Screenshot(std::string("battle_gameover_") + language + "_921");
        CloseResult();
    }
}

} // namespace
