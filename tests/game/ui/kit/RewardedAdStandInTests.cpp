// The rewarded ad on a machine without an ad kit: the stand-in sheet opened through the UI service with
// the game's template and texts, driven frame by frame, alone and behind the ad service.

#include "KitScreenTest.h"

#include "engine/ui/Button.h"
#include "game/data/messages/ShopMessages.h"
#include "game/data/support/MessageLog.h"
#include "game/platform/FakeGameSettingsModel.h"
#include "game/platform/ads/MediationAdService.h"
#include "game/platform/ads/RewardedAdSheetPresenter.h"
#include "game/platform/ads/RewardedAdSheetView.h"
#include "game/platform/ads/StandInRewardedAdKit.h"

#include <gtest/gtest.h>

namespace {

using Quellmark::RewardedAdSheetPresenter;
using Quellmark::StandInRewardedAdKit;
using Tavrik::Services::MainInstaller;

class RewardedAdStandInTest : public Testing::KitScreenTest
{
public:
protected:
    RewardedAdStandInTest()
    {
        MainInstaller::Bind<Tavrik::UiService::IUiService>(
            std::static_pointer_cast<Tavrik::UiService::IUiService>(service));
        // Every callback is noted with the frame it came on.
        kit->Initialized.Add({lifetime, [this](std::string) { Note("initialized"); }});
        kit->AdLoaded.Add({lifetime, [this] { Note("loaded"); }});
        kit->AdDisplayFailed.Add({lifetime, [this] { Note("display_failed"); }});
        kit->RewardReceived.Add({lifetime, [this] { Note("reward"); }});
        kit->AdHidden.Add({lifetime, [this] { Note("hidden"); }});
    }

    ~RewardedAdStandInTest() override { lifetime.End(); }

    void Note(std::string what)
    {
        events.push_back(what);
        frames.push_back(loop.FrameCount());
    }

    // Loads an ad and lets the kit report it.
    void Load()
    {
        kit->LoadAd("unit");
        loop.RunFrames(2);
        ASSERT_TRUE(kit->IsAdReady("unit"));
        events.clear();
        frames.clear();
    }

    Engine::Handle<RewardedAdSheetPresenter> Sheet()
    {
        if (!service->IsVisible<RewardedAdSheetPresenter>())
            return {};
        auto sheet = service->GetUi<RewardedAdSheetPresenter>();
        return sheet && sheet->IsOpen() ? sheet : Engine::Handle<RewardedAdSheetPresenter>();
    }

    void Close()
    {
        auto sheet = Sheet();
        ASSERT_TRUE(sheet);
        sheet->Owner().GetComponent<Quellmark::RewardedAdSheetView>()->CloseButton()->Click();
    }

    // Frames at the loop's rate for the given seconds.
    void RunSeconds(float seconds) { loop.RunFrames(static_cast<int>(seconds * loop.TargetFrameRate()) + 1); }

    Engine::LifetimeToken lifetime;
    std::shared_ptr<StandInRewardedAdKit> kit = std::make_shared<StandInRewardedAdKit>();
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;
};

TEST_F(RewardedAdStandInTest, EveryCallbackComesOnALaterFrameAndTheRewardBeforeHidden)
{
    const auto start = loop.FrameCount();
    kit->Initialize();
    kit->LoadAd("unit");
    EXPECT_TRUE(events.empty());
    loop.RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"initialized", "loaded"}));
    for (auto frame : frames)
        EXPECT_GT(frame, start);
    events.clear();
    frames.clear();

    const auto shown = loop.FrameCount();
    kit->ShowAd("unit", "lobby_speed_boost");
    EXPECT_TRUE(events.empty());
    RunSeconds(StandInRewardedAdKit::CountdownSeconds + 0.5f);
    // The count is over, but the sheet tells nothing until it is closed.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(kit->IsAdReady("unit"));
    Close();
    EXPECT_TRUE(events.empty());
    loop.RunFrames(10);
    ASSERT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
    EXPECT_GT(frames[0], shown);
    EXPECT_GT(frames[1], frames[0]);
    EXPECT_FALSE(Sheet());

    // Nothing more comes for that show.
    loop.RunFrames(30);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(RewardedAdStandInTest, AnEarlyCloseEndsTheShowOnceWithoutAReward)
{
    Load();
    kit->ShowAd("unit", "game_over_reward_2x");
    RunSeconds(1.0f);
    Close();
    loop.RunFrames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));

    // A second show asked for while one is on ends by itself, as a failure, and leaves the first alone.
    Load();
    kit->ShowAd("unit", "game_over_reward_2x");
    kit->ShowAd("unit", "game_over_reward_2x");
    loop.RunFrames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"display_failed"}));
    RunSeconds(StandInRewardedAdKit::CountdownSeconds + 0.5f);
    Close();
    loop.RunFrames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"display_failed", "reward", "hidden"}));
}

TEST_F(RewardedAdStandInTest, TheAdServiceAnswersOnceTheSheetIsGone)
{
    Testing::MessageLog log;
    auto& watched = log.Record<Quellmark::AdWatchedMessage>();
    Testing::FakeGameSettingsModel settings;
    auto ads = std::make_shared<Quellmark::MediationAdService>(nullptr, log, settings, kit);
    ads->Start();
    loop.RunFrames(3);
    ASSERT_TRUE(kit->IsAdReady(std::string(Quellmark::MediationAdService::AndroidRewardedUnitId)));

    auto answer = ads->ShowRewardedAdAsync("lobby_speed_boost");
    RunSeconds(StandInRewardedAdKit::CountdownSeconds + 0.5f);
    EXPECT_FALSE(answer.IsCompleted());
    Close();
    EXPECT_FALSE(answer.IsCompleted());
    loop.RunFrames(10);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].Placement, "lobby_speed_boost");

    // The next ad is loaded after the last one was hidden; closed early, it earns nothing.
    loop.RunFrames(3);
    auto early = ads->ShowRewardedAdAsync("lobby_speed_boost");
    RunSeconds(1.0f);
    Close();
    loop.RunFrames(10);
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_FALSE(early.Result());
    EXPECT_EQ(watched.size(), 1u);
    ads->Dispose();
}

} // namespace
